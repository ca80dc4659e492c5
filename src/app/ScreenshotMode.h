#pragma once

#include <QString>

namespace zerlok {

class TForm1;

// The run script's pictures of the program. The tool looks for cameras ("Atualizar lista") and,
// when the command line named no camera, picks the first one found and connects as a technician
// would; after a few seconds the main window is saved to `path`. With `withDialogs` the
// adjustments dialog and then the network dialog are opened and each is saved over the main
// window, to "<path without .png>-ajustes.png" and "-rede.png". Then the program quits.
void startScreenshotMode(TForm1& window, const QString& path, bool withDialogs);

} // namespace zerlok
