/*
 * Checks the line of text that pluginReport() gives for a folder, using prepared test plug-ins, an
 * empty folder and a file that is no library. Where the wording is fixed the whole line is
 * compared; for a failed load only its start and the file path are.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/PluginReport.h"

using namespace zerlok;

namespace {

QString pluginFolder(const char* variant)
{
    // The root macro must expand to a string literal, since it is joined to the "/" at compile
    // time.
    return QStringLiteral(ZERLOK_TEST_PLUGIN_ROOT "/") + QLatin1String(variant);
}

// What --version says of the plug-in: the file loaded with its build text, or why there is none.
TEST(PluginReport, NamesTheLoadedFileAndItsBuildTextOrWhyNoneIsLoaded)
{
    QTemporaryDir empty;
    QTemporaryDir broken;
    QFile notALibrary(broken.filePath("libkavrinCore.so"));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not an ELF file");
    // Closing flushes the buffered text, so the file has its contents when the load is tried.
    notALibrary.close();

    // Four outcomes: loaded with a build text, loaded without one, no file in the folder, and a
    // folder that is not absolute.
    const struct {
        QString folder;
        QString report;
    } cases[] = {
        {pluginFolder("full"),
         "plate plug-in: " + pluginFolder("full") + "/libkavrinCore.so, build \"kavrin-test 1.0\""},
        {pluginFolder("no-build-info"),
         "plate plug-in: " + pluginFolder("no-build-info") + "/libkavrinCore.so, no build text"},
        {empty.path(), "plate plug-in: none (no plug-in at " + empty.path() + "/libkavrinCore.so)"},
        {QString(), "plate plug-in: none (not an absolute folder: '')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pluginReport(c.folder), c.report) << c.folder.toStdString();

    const QString unloadable = pluginReport(broken.path());
    EXPECT_TRUE(unloadable.startsWith("plate plug-in: none (")) << unloadable.toStdString();
    EXPECT_TRUE(unloadable.contains(broken.filePath("libkavrinCore.so"))) << unloadable.toStdString();
}

} // namespace
