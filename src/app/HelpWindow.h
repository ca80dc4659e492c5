#pragma once

#include <QString>

class QWidget;

namespace zerlok {

// What F1 shows: the manual page in the desktop's viewer when the desktop has one for manual pages,
// otherwise a window over `parent` with "Sobre" (the version, the plate plug-in's build text, the
// licence) and the README's "Using the tool", keys included. Returns the window it opened, if any.
QWidget* showHelp(QWidget* parent, const QString& pluginBuildInfo);

// Whether the desktop has a viewer for manual pages ("man:" addresses).
bool desktopShowsManualPages();

// The text of the help window, in Markdown.
QString helpText(const QString& version, const QString& pluginBuildInfo);

} // namespace zerlok
