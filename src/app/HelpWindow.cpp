/*
 * Shows the help, preferring the desktop's manual viewer. showHelp() first asks whether such a
 * viewer exists and tries to open the page in it; if either fails, it builds a window from
 * helpText(). That text joins the version, plug-in and licence details to a section cut out of the
 * embedded README.
 */
#include "app/HelpWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zerlok {
namespace {

} // namespace

// A desktop that opens "man:" addresses (its help viewer) says so through xdg-mime.
bool desktopShowsManualPages()
{
    QProcess query;
    query.start("xdg-mime", {"query", "default", "x-scheme-handler/man"});
    // Blocks for up to 2 s; a missing xdg-mime also ends here. Success with empty output means
    // that no handler is set.
    if (!query.waitForFinished(2000) || query.exitCode() != 0)
        return false;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

namespace {

// The README's section on using the tool, carried in the program.
QString usingTheTool()
{
    QFile readme(":/help/README.md");
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf("\n## Using the tool");
    if (start < 0)
        return {};
    // Searching from start + 1 passes over the heading just found, and "\n### " does not match, so
    // subsections stay in. With start 100 and end 400, the 299 characters from 101 on are taken.
    const qsizetype end = text.indexOf("\n## ", start + 1);
    return text.mid(start + 1, end < 0 ? -1 : end - start - 1);
}

} // namespace

QString helpText(const QString& version, const QString& pluginBuildInfo)
{
    const QString plugin = pluginBuildInfo.isEmpty() ? QStringLiteral("nenhum carregado") : pluginBuildInfo;
    // Both values go into one arg() call, so a "%1" inside the plug-in's text is not replaced in
    // turn. The README is added afterwards and may contain percent signs.
    return QStringLiteral("## Sobre\n\n"
                          "**ZERLOK Service Tool** %1\n\n"
                          "Leitor de placas: %2\n\n"
                          "Licença MIT: pode ser usado, copiado, modificado e distribuído livremente, sem garantia "
                          "(o texto completo está em /usr/share/doc/zerlok-tool/copyright).\n\n"
                          "F1 abre esta ajuda; o manual completo: `man zerlok-tool`.\n\n")
               .arg(version.isEmpty() ? QStringLiteral("(versão desconhecida)") : version, plugin) +
           usingTheTool();
}

QWidget* showHelp(QWidget* parent, const QString& pluginBuildInfo)
{
    if (desktopShowsManualPages() && QDesktopServices::openUrl(QUrl("man:zerlok-tool(1)")))
        return nullptr;
    auto* window = new QDialog(parent);
    // The window deletes itself when closed, so the returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName("helpWindow");
    window->setWindowTitle(QStringLiteral("Ajuda do ZERLOK Service Tool"));
    auto* text = new QTextBrowser(window);
    text->setOpenExternalLinks(true);
    text->setMarkdown(helpText(QCoreApplication::applicationVersion(), pluginBuildInfo));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    window->resize(720, 560);
    window->show();
    return window;
}

} // namespace zerlok
