#pragma once

#include <QString>

namespace zerlok {

class TForm1;

// The run script's picture of the program: the tool looks for cameras ("Atualizar lista") and,
// when the command line named no camera, picks the first one found and connects as a technician
// would; after a few seconds the main window is saved to `path` and the program quits.
void startScreenshotMode(TForm1& window, const QString& path);

} // namespace zerlok
