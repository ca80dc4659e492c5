/*
 * Tests how choosePluginDirectory() decides between an administrator's folder and the program's
 * own. AdminFolder builds both in a temporary directory, and each test alters that layout or the
 * expected owner before calling choose(). A result has two parts: the directory to use, and in
 * passedOver the reason why a plug-in that was found is not used. A plug-in that is merely absent
 * leaves that reason empty.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "session/PluginLocation.h"

using namespace zerlok;

namespace {

// Mode 0755: everyone may read and run, only the owner may write. The cases below add a single
// write bit to it.
constexpr QFileDevice::Permissions kOwnerAlone = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther;

// An administrator's folder in a scratch place, holding a plug-in file unless told otherwise; the
// test's own user stands for root.
struct AdminFolder {
    // Members are initialised in the order of declaration, and the paths are built from scratch
    // and folder, so these must stay above them.
    QTemporaryDir scratch;
    QString folder = scratch.filePath("admin");
    QString plugin = folder + "/libkavrinCore.so";
    QString program = scratch.filePath("program");
    uint owner = getuid();

    AdminFolder()
    {
        QDir().mkpath(folder);
        QDir().mkpath(program);
        // Set explicitly because the mode mkpath() gives depends on the umask; one that leaves
        // group write on would get the folder rejected in every test.
        QFile::setPermissions(folder, kOwnerAlone);
        writeFile(plugin);
    }
    static void writeFile(const QString& path)
    {
        QFile file(path);
        // ASSERT_TRUE needs a function that returns void, so it can stand here but not in the
        // constructor. On failure it leaves only this function, and the caller carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a plug-in");
        file.close();
        QFile::setPermissions(path, kOwnerAlone);
    }
    PluginChoice choose(uint asOwner) const { return choosePluginDirectory(folder, program, asOwner); }
};

TEST(PluginLocation, AnAdministratorsPluginComesFirst)
{
    const AdminFolder admin;
    const PluginChoice choice = admin.choose(admin.owner);
    EXPECT_EQ(choice.directory.toStdString(), admin.folder.toStdString());
    EXPECT_TRUE(choice.passedOver.isEmpty()) << choice.passedOver.toStdString();
}

TEST(PluginLocation, WithoutOneTheProgramsFolder)
{
    AdminFolder admin;
    QFile::remove(admin.plugin);
    EXPECT_EQ(admin.choose(admin.owner).directory.toStdString(), admin.program.toStdString());
    EXPECT_TRUE(admin.choose(admin.owner).passedOver.isEmpty());
    // Here the folder itself does not exist, whereas above it exists without the file; both fall
    // back to the program's folder.
    EXPECT_EQ(choosePluginDirectory(admin.scratch.filePath("none"), admin.program, admin.owner).directory.toStdString(),
              admin.program.toStdString());
}

// Anything another user could replace is passed over, and said so.
TEST(PluginLocation, PassesOverAPluginOthersCouldReplace)
{
    const struct {
        const char* what;
        void (*spoil)(AdminFolder&);
        const char* reason;
    } cases[] = {
        {"group-writable file",
         [](AdminFolder& a) { QFile::setPermissions(a.plugin, kOwnerAlone | QFileDevice::WriteGroup); },
         "libkavrinCore.so may be written by others"},
        {"world-writable file",
         [](AdminFolder& a) { QFile::setPermissions(a.plugin, kOwnerAlone | QFileDevice::WriteOther); },
         "libkavrinCore.so may be written by others"},
        {"group-writable folder",
         [](AdminFolder& a) { QFile::setPermissions(a.folder, kOwnerAlone | QFileDevice::WriteGroup); },
         "admin may be written by others"},
        {"link to a file in a world-writable folder",
         [](AdminFolder& a) {
             // The link, its folder and the target file all have sound permissions; only the
             // folder that holds the target is open to others. The check therefore has to follow
             // the link and look at where the real file lies.
             const QString open = a.scratch.filePath("open");
             QDir().mkpath(open);
             QFile::setPermissions(open, kOwnerAlone | QFileDevice::WriteOther);
             AdminFolder::writeFile(open + "/real.so");
             // QFile::link() does not overwrite an existing file, so the plug-in has to go first.
             QFile::remove(a.plugin);
             QFile::link(open + "/real.so", a.plugin);
         },
         "open may be written by others"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, because spoil() changes permissions and files that would
        // carry over to the next.
        AdminFolder admin;
        c.spoil(admin);
        const PluginChoice choice = admin.choose(admin.owner);
        EXPECT_EQ(choice.directory.toStdString(), admin.program.toStdString()) << c.what;
        // The message starts with the path in the administrator's folder, even when the fault lies
        // with the target of a link.
        EXPECT_TRUE(choice.passedOver.startsWith("ignoring " + admin.plugin + ": ")) << choice.passedOver.toStdString();
        EXPECT_TRUE(choice.passedOver.contains(c.reason)) << c.what << ": " << choice.passedOver.toStdString();
    }

    const AdminFolder someoneElses;
    // The files still belong to the test's user, so asking for the next user id makes the owner
    // the only mismatch.
    const PluginChoice choice = someoneElses.choose(someoneElses.owner + 1);
    EXPECT_EQ(choice.directory.toStdString(), someoneElses.program.toStdString());
    EXPECT_TRUE(choice.passedOver.contains("belongs to user")) << choice.passedOver.toStdString();
}

} // namespace
