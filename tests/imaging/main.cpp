#include <gtest/gtest.h>

#include <QGuiApplication>

// Drawing text needs a GUI application; without a display the tests run on Qt's offscreen
// platform (test discovery runs this binary without the test environment).
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
