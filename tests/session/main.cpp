#include <gtest/gtest.h>

#include <QCoreApplication>

// A core application: the session runs without a display, as the command line does.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
