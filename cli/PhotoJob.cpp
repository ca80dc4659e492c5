/*
 * Fetches one photo from a camera and reports the file it was saved to. The job picks the format
 * from what the camera's model offers, asks for the photo, notes the id of the one that arrives
 * and waits until the pipeline reports that id as saved. Since the jobs of a run share the
 * pipeline, the id is what ties a result to its job.
 */
#include "cli/PhotoJob.h"

#include "session/PhotoPipeline.h"

namespace zerlok::cli {
namespace {

// In the order of the PhotoFormat values: photoFormatNamed casts a position to the enum and
// photoSaved goes the other way. "raw" is at 3, as is PhotoFormat::Raw. Change both together.
const QStringList kFormatNames = {"jpeg", "bmp", "bmp24", "raw"};

// The item of the format in the list the camera's firmware offers ("BMP", "JPG", then "BMP24"
// from firmware 10 on, "BYR" and "BWB" below), or why the camera has none.
int formatItem(PhotoFormat format, CameraModel model, QString& error)
{
    // Bmp24 and Raw share item 2, because a camera's list holds only one of them in third place.
    // The item is returned even when error is set, so the caller must look at error first.
    const bool classic = model == CameraModel::Classic;
    switch (format) {
    case PhotoFormat::Bmp: return 0;
    case PhotoFormat::Jpeg: return 1;
    case PhotoFormat::Bmp24:
        if (classic)
            error = QStringLiteral("the camera offers no bmp24 (firmware 10 and above)");
        return 2;
    case PhotoFormat::Raw:
        if (!classic)
            error = QStringLiteral("the camera offers no raw format (firmware below 10 only)");
        return 2;
    }
    return 1;
}

} // namespace

std::optional<PhotoFormat> photoFormatNamed(const QString& name)
{
    const qsizetype i = kFormatNames.indexOf(name.toLower());
    if (i < 0)
        return std::nullopt;
    return static_cast<PhotoFormat>(i);
}

PhotoJob::PhotoJob(Target target, int timeoutMs, PhotoFormat format, int quality, PhotoPipeline& pipeline,
                   QObject* parent)
    : CameraJob(std::move(target), timeoutMs, parent), format_(format), quality_(quality), pipeline_(pipeline)
{
}

void PhotoJob::statusComplete()
{
    QString error;
    const int item = formatItem(format_, state().model(), error);
    if (!error.isEmpty())
        return fail(error + QStringLiteral("; no photo was asked for"));
    setWaitingFor(QStringLiteral("the photo"));
    session().setDirectory(pipeline_.directory()); // the camera's log goes beside its photos, as in the window
    session().setPhotoPipeline(&pipeline_);
    session().imageRequests().selectFormat(item);
    session().imageRequests().setQualityText(QString::number(quality_));
    connect(&session(), &CameraSession::imageReceived, this, &PhotoJob::photoArrived);
    connect(&pipeline_, &PhotoPipeline::photoSaved, this, &PhotoJob::photoSaved);
    session().requestPhoto();
}

void PhotoJob::photoArrived(const CameraImage& image)
{
    // Other images and later photos are ignored; photo_ is 0 until the first photo is there.
    if (!image.photo || photo_ != 0)
        return;
    photo_ = image.photoId;
    bytes_ = static_cast<qsizetype>(image.data.size());
    validJpeg_ = image.validJpeg;
    setWaitingFor(QStringLiteral("the photo to be saved"));
}

void PhotoJob::photoSaved(std::uint64_t photo, const SaveResult& result)
{
    // Each job hears of every photo saved. With photo 5 here, a result for photo 6 is another
    // job's. The test for 0 keeps a job that has no photo yet from matching id 0.
    if (photo != photo_ || photo_ == 0)
        return;
    // A status that is neither Saved nor a failure is reported as a missing folder.
    if (result.status != SaveResult::Status::Saved)
        return fail(result.failed() ? result.message() : QStringLiteral("the folder for photos is missing"));
    Report report = reportStart(true);
    report.add(QStringLiteral("file"), result.path);
    report.add(QStringLiteral("bytes"), qint64(bytes_));
    report.add(QStringLiteral("format"), kFormatNames[static_cast<int>(format_)]);
    if (format_ == PhotoFormat::Jpeg)
        report.add(QStringLiteral("complete"), validJpeg_);
    succeed(std::move(report));
}

} // namespace zerlok::cli
