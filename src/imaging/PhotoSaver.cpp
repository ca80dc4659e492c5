#include "imaging/PhotoSaver.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include "imaging/PhotoFileName.h"
#include "imaging/SystemErrorText.h"
#include "imaging/TypedDirectory.h"

namespace zerlok {

namespace {

// The reason of the file's last failure, read from errno right after the failing call.
QString failure(const QSaveFile& file, int errnum)
{
    return systemErrorText(errnum, file.errorString());
}

// Empty on success, the reason otherwise. A failed or cancelled QSaveFile removes its
// temporary file and leaves any earlier file of that name untouched.
QString writeWhole(const QString& path, std::span<const std::uint8_t> bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(file, errno);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        const QString reason = failure(file, errno);
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit())
        return failure(file, errno);
    return {};
}

} // namespace

QString SaveResult::message() const
{
    return QStringLiteral("Não foi possível salvar a foto %1: %2").arg(path, error);
}

SaveResult PhotoSaver::save(const QString& directoryText, std::span<const std::uint8_t> bytes, int format,
                            const QString& fileSuffix, const QString& colourSuffix, const QDateTime& now)
{
    SaveResult result;
    result.directory = directoryText;
    if (directoryText.isEmpty())
        return result;
    result.path = photoFilePath(directoryText, imageCounter_++, now, fileSuffix, colourSuffix, format);
    if (!QFileInfo(typedDirectory(directoryText)).isDir()) {
        result.status = SaveResult::Status::MissingDirectory;
        return result;
    }
    result.error = writeWhole(result.path, bytes);
    result.status = result.error.isEmpty() ? SaveResult::Status::Saved : SaveResult::Status::WriteFailed;
    return result;
}

} // namespace zerlok
