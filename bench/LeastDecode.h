#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio> // jpeglib.h uses FILE and size_t without including their headers
#include <vector>

#include <jpeglib.h>

#include "AlternatingTurns.h"
#include "protocol/Frame.h"

namespace zerlok::bench {

// libjpeg-turbo's decompressor with its standard error handling, the header of `jpeg` read and
// its output in the display's pixel layout (4 bytes a pixel). For the benchmarks' bare decodes of
// valid frames only: an error ends the process.
class BareJpeg {
public:
    explicit BareJpeg(const Bytes& jpeg);
    ~BareJpeg();
    BareJpeg(const BareJpeg&) = delete;
    BareJpeg& operator=(const BareJpeg&) = delete;

    jpeg_decompress_struct& info() { return cinfo_; }
    // Reads the `rows` output rows from the current one on into `pixels`, one after the other.
    void readRows(std::uint8_t* pixels, JDIMENSION rows);

private:
    jpeg_error_mgr errors_{};
    jpeg_decompress_struct cinfo_{};
};

// The least work libjpeg-turbo can do to produce what Image1 shows of a 1600 x 1200 video frame,
// into a plain buffer with nothing around it: the bound of the tool's display decode. With
// "Redimensionar" not ticked, the middle part alone: its columns cropped (jpeg_crop_scanline),
// the rows above it skipped (jpeg_skip_scanlines, which still decodes their Huffman data but
// neither their coefficients nor their colours) and the decode stopped after its last row.
// Ticked, the whole frame at the DCT scale 1/2, which is Image1's 800 x 600. False when the frame
// is not one that these decodes fit.
bool leastDisplayDecode(const Bytes& frame, bool stretchChecked, std::vector<std::uint8_t>& pixels);

// Work that decodes the 1600 x 1200 video frames (SceneFrames.h) as leastDisplayDecode does, from
// the one at `first` on, after `pause` asleep before each: the anchor of every 1600 x 1200 video
// figure.
FrameWork leastDecodesOfLargeVideo(bool stretchChecked, std::size_t first,
                                   std::chrono::milliseconds pause = std::chrono::milliseconds(0));

} // namespace zerlok::bench
