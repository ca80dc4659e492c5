#pragma once

#include <vector>

#include "protocol/Frame.h"

namespace zerlok::bench {

// The JPEG video frames the simulator sends of its moving scene at `width` x `height`, at the
// quality the tool asks for by default ("Qld" 100), one per scene step.
const std::vector<Bytes>& sceneFrames(int width, int height);

} // namespace zerlok::bench
