#include <gtest/gtest.h>

#include <string>

#include <QDir>

#include "TestPlugins.h"
#include "imaging/PlateLibrary.h"
#include "protocol/Frame.h"

using namespace zerlok;

namespace {

Bytes bytesOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

TEST(PlateLibrary, CallsThePluginWithTheJpeg)
{
    PlateLibrary library;
    ASSERT_TRUE(library.load(test::pluginDir("full"))) << library.errorString().toStdString();
    EXPECT_EQ(library.buildInfo(), QStringLiteral("kavrin-test 1.0"));
    EXPECT_EQ(library.readPlate(bytesOf("\xFF\xD8 LP=ABC1234 \xFF\xD9")), QStringLiteral("ABC1234"));
    EXPECT_EQ(library.readPlate(bytesOf("\xFF\xD8 LP=AB")), QStringLiteral("AB")); // length is passed right
    EXPECT_EQ(library.readPlate(bytesOf("\xFF\xD8 nothing \xFF\xD9")), QString());
    // A plug-in that fills the whole area without a NUL: read up to the area's end only.
    EXPECT_EQ(library.readPlate(bytesOf("FILL")), QString(int(PlateLibrary::kResultSize), QLatin1Char('X')));
    library.unload();
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.readPlate(bytesOf("LP=ABC1234")), QString());
}

// Only an absolute folder holding the file loads; the current directory is never searched.
TEST(PlateLibrary, LoadsOnlyFromTheGivenFolder)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(test::pluginDir("full")));
    PlateLibrary library;
    for (const QString& folder : {QString(), QStringLiteral("."), QStringLiteral("./"), QDir::rootPath() + "nonexistent"}) {
        EXPECT_FALSE(library.load(folder)) << folder.toStdString();
        EXPECT_FALSE(library.isLoaded());
        EXPECT_FALSE(library.errorString().isEmpty());
        EXPECT_FALSE(library.buildInfo().has_value());
    }
    QDir::setCurrent(previous);
}

// A plug-in lacking an export still loads; that export then gives nothing.
TEST(PlateLibrary, MissingExportsGiveNothing)
{
    PlateLibrary noReader;
    ASSERT_TRUE(noReader.load(test::pluginDir("no-reader")));
    EXPECT_EQ(noReader.buildInfo(), QStringLiteral("kavrin-test 1.0"));
    EXPECT_EQ(noReader.readPlate(bytesOf("LP=ABC1234")), QString());

    PlateLibrary noBuildInfo;
    ASSERT_TRUE(noBuildInfo.load(test::pluginDir("no-build-info")));
    EXPECT_FALSE(noBuildInfo.buildInfo().has_value());
    EXPECT_EQ(noBuildInfo.readPlate(bytesOf("LP=ABC1234")), QStringLiteral("ABC1234"));
}

} // namespace
