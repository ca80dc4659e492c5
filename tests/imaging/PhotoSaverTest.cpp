#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>

#include "imaging/PhotoFileName.h"
#include "imaging/PhotoSaver.h"
#include "imaging/SystemErrorText.h"
#include "protocol/Frame.h"

using namespace zerlok;

namespace {

const QDateTime kTime(QDate(2017, 3, 5), QTime(14, 25, 1));

TEST(PhotoFileName, NamesByFormatAndPlates)
{
    struct Case {
        const char* fileSuffix;
        const char* colourSuffix;
        int format;
        const char* path;
    };
    const Case cases[] = {
        {"", "", 1, "/fotos/12_170305142501.jpg"},
        {"ABC1234_ABC1234", "_B", 1, "/fotos/12_170305142501_ABC1234_ABC1234_B.jpg"},
        {"_0000000", "", 1, "/fotos/12_170305142501__0000000.jpg"},
        {"ABC1234", "", 0, "/fotos/12_170305142501_ABC1234.bmp"},
        {"", "", 2, "/fotos/12_170305142501.byr"},
        {"", "", 3, "/fotos/12_170305142501.bwb"},
        {"", "", 6, "/fotos/12_170305142501.bmp"},
        {"", "", 0, "/fotos/12_170305142501.bmp"},
        {"", "", 9, "/fotos/12_170305142501"},
        {"", "_V", 1, "/fotos/12_170305142501.jpg"}, // colour alone adds nothing
    };
    for (const Case& c : cases)
        for (const char* dir : {"/fotos", "/fotos/", "/fotos\\"}) // a trailing "\\" is a separator too
            EXPECT_EQ(photoFilePath(QString::fromLatin1(dir), 12, kTime, QString::fromLatin1(c.fileSuffix),
                                    QString::fromLatin1(c.colourSuffix), c.format),
                      QString::fromLatin1(c.path));
    const QDateTime late(QDate(2009, 12, 31), QTime(23, 59, 59));
    EXPECT_EQ(photoFilePath("d", 0, late, "", "", 1), QStringLiteral("d/0_091231235959.jpg"));
}

TEST(PhotoFileName, PlateTextsCannotChangeThePath)
{
    struct Case {
        QString text;
        QString safe;
    };
    const Case cases[] = {
        {"ABC1234", "ABC1234"},
        {"../x", "___x"},
        {"..\\..\\etc", "______etc"},
        {"A/B", "A_B"},
        {".", "_"},
        {"a.b", "a.b"},
        {"AB<>:\"|?*", "AB_______"},
        {QString("AB") + QChar(1) + "C" + QChar(0x7F), "AB_C_"},
        {QString::fromUtf8("ÇÃO"), QString::fromUtf8("ÇÃO")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safeNamePart(c.text), c.safe) << c.text.toStdString();
    EXPECT_EQ(photoFilePath("/fotos", 1, kTime, "../../etc/passwd", "/", 1),
              QStringLiteral("/fotos/1_170305142501_______etc_passwd_.jpg"));
    const QString longName = photoFilePath("/fotos", 1, kTime, QString(300, 'X'), "_B", 1);
    EXPECT_LE(QFileInfo(longName).fileName().toUtf8().size(), 200);
}

class PhotoSaverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    SaveResult save(const QString& directory, const Bytes& bytes = {1, 2, 3})
    {
        return saver.save(directory, bytes, 1, "ABC1234", "_B", kTime);
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir dir;
    PhotoSaver saver;
};

TEST_F(PhotoSaverTest, TwoPhotosInOneSecondGetTwoFiles)
{
    const SaveResult first = save(dir.path(), {1, 2, 3});
    const SaveResult second = save(dir.path() + "\\", {4, 5}); // the same directory, typed with "\\"
    ASSERT_EQ(first.status, SaveResult::Status::Saved) << first.error.toStdString();
    ASSERT_EQ(second.status, SaveResult::Status::Saved);
    EXPECT_EQ(first.path, dir.path() + "/0_170305142501_ABC1234_B.jpg");
    EXPECT_EQ(second.path, dir.path() + "/1_170305142501_ABC1234_B.jpg");
    QFile file(first.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(entries().size(), 2);
    EXPECT_EQ(saver.imageCounter(), 2u);
}

TEST_F(PhotoSaverTest, ReplacesAnExistingFile)
{
    QFile old(dir.path() + "/0_170305142501_ABC1234_B.jpg");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and longer photo");
    old.close();
    ASSERT_TRUE(save(dir.path(), {7}).status == SaveResult::Status::Saved);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("\x07"));
}

// An empty directory text builds no name; a missing directory builds one (the counter moves)
// but writes nothing and reports no failure.
TEST_F(PhotoSaverTest, NoDirectoryOrMissingDirectory)
{
    EXPECT_EQ(save("").status, SaveResult::Status::NoDirectory);
    EXPECT_EQ(saver.imageCounter(), 0u);

    const SaveResult missing = save(dir.path() + "/absent");
    EXPECT_EQ(missing.status, SaveResult::Status::MissingDirectory);
    EXPECT_FALSE(missing.failed());
    EXPECT_EQ(saver.imageCounter(), 1u);
    EXPECT_TRUE(entries().isEmpty());

    EXPECT_EQ(save(dir.path()).path, dir.path() + "/1_170305142501_ABC1234_B.jpg");
}

// The directory exists but the file cannot be put in place: the caller gets the reason and no
// file, partial or temporary, is left behind.
TEST_F(PhotoSaverTest, FailedWriteIsReportedAndLeavesNothing)
{
    const QString blocker = dir.path() + "/0_170305142501_ABC1234_B.jpg";
    ASSERT_TRUE(QDir().mkdir(blocker)); // a directory where the photo should go
    const SaveResult result = save(dir.path(), Bytes(100000, 0x42));
    EXPECT_EQ(result.status, SaveResult::Status::WriteFailed);
    EXPECT_TRUE(result.failed());
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(result.message().contains(result.path));
    EXPECT_EQ(entries(), QStringList{QFileInfo(blocker).fileName()});
    EXPECT_TRUE(QFileInfo(blocker).isDir());
}

// Lowers the size of the largest file this process may write while it lives, which holds root
// too. The signal that would end the process at the limit is ignored, so the write that reaches
// it fails (EFBIG) as a write to a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0)
            return;
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        applied_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (applied_)
            ::setrlimit(RLIMIT_FSIZE, &previous_);
        if (previousHandler_ != SIG_ERR)
            std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool applied() const { return applied_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_ERR;
    bool applied_ = false;
};

// The file system refuses the photo part way through, as a full disk does: the caller gets the
// reason, no partial or temporary file is left, and an earlier photo of that name stays whole.
TEST_F(PhotoSaverTest, WriteRefusedPartWayIsReportedAndLeavesNothing)
{
    QFile earlier(dir.path() + "/0_170305142501_ABC1234_B.jpg");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier photo");
    earlier.close();
    SaveResult result;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.applied());
        result = save(dir.path(), Bytes(100000, 0x42));
    }
    EXPECT_EQ(result.status, SaveResult::Status::WriteFailed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(result.message().contains(result.path));
    EXPECT_EQ(entries(), QStringList{QFileInfo(earlier).fileName()});
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("an earlier photo"));
}

TEST(SystemErrorText, CommonCausesInPortugueseOthersAsTheSystemSaysThem)
{
    EXPECT_EQ(systemErrorText(ENOENT, "x"), "arquivo ou diretório não encontrado");
    EXPECT_EQ(systemErrorText(EACCES, "x"), "permissão negada");
    EXPECT_EQ(systemErrorText(ENOSPC, "x"), "disco cheio");
    EXPECT_EQ(systemErrorText(EROFS, "x"), "sistema de arquivos somente para leitura");
    EXPECT_EQ(systemErrorText(EISDIR, "Is a directory"), "Is a directory");
}

} // namespace
