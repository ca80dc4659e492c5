/*
 * Checks where the camera log is kept, how its lines are stamped and which bytes reach the disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "session/CameraLog.h"

using namespace zerlok;

TEST(CameraLog, PathFollowsTheDirectoryAndTheMac)
{
    QTemporaryDir dir;
    const QString mac = "001A2B3C4D5E";
    const QString expected = dir.path() + "/001A2B3C4D5E_zerlok_log.txt";
    EXPECT_EQ(camera_log::path(dir.path(), mac), expected);
    // A directory that already ends in either kind of slash must not get a second one.
    EXPECT_EQ(camera_log::path(dir.path() + "/", mac), expected);
    EXPECT_EQ(camera_log::path(dir.path() + "\\", mac), expected);
    EXPECT_EQ(camera_log::path("", mac), "");
    // A missing directory gives an empty path, just as an empty one does.
    EXPECT_EQ(camera_log::path(dir.filePath("missing"), mac), "");
}

TEST(CameraLog, LinesAreStampedAndAppended)
{
    const QDateTime when(QDate(2016, 7, 13), QTime(19, 38, 15));
    EXPECT_EQ(camera_log::socketErrorLine(when, 10061), "160713 193815 - Erro de socket 10061");
    EXPECT_EQ(camera_log::cameraMessageLine(when, "Olá"), "160713 193815 Olá");

    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    camera_log::append(path, "primeira");
    camera_log::append(path, QString::fromUtf8("ação ✓"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines end in CR LF and text is stored one byte per character: ç is E7, ã is E3, and the
    // check mark, which has no such byte, becomes a question mark.
    EXPECT_EQ(file.readAll(), QByteArray("primeira\r\na\xE7\xE3o ?\r\n"));
}
