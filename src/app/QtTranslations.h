#pragma once

class QCoreApplication;

namespace zerlok {

// Puts Qt's own texts (the edits' context menu, the standard buttons) in Brazilian Portuguese, as
// the rest of the program speaks; the translations come with the system's Qt. Returns whether they
// were found.
bool installPortugueseQtTexts(QCoreApplication& app);

} // namespace zerlok
