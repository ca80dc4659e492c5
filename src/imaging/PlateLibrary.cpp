/*
 * Loads the plate plug-in from one folder and calls its exports through pointers resolved by name
 * at each use. Loading first drops the earlier plug-in and its error state, then checks the folder
 * and the file before the system is asked to load it. Both calls into the plug-in test for a
 * loaded library and a present export, and read the returned text under a length limit.
 */
#include "imaging/PlateLibrary.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <QDir>
#include <QFileInfo>

#include "kavrin_plugin.h"

namespace zerlok {

// The plug-in writes into an area of this size, so a difference from its own header stops the
// build.
static_assert(PlateLibrary::kResultSize == KAVRIN_RESULT_SIZE);

PlateLibrary::~PlateLibrary()
{
    unload();
}

bool PlateLibrary::load(const QString& directory)
{
    unload();
    error_.clear();
    failedToLoad_ = false;
    if (directory.isEmpty() || !QDir::isAbsolutePath(directory)) {
        error_ = QStringLiteral("not an absolute folder: '%1'").arg(directory);
        return false;
    }
    const QString path = QDir(directory).absoluteFilePath(QString::fromLatin1(kFileName));
    if (!QFileInfo(path).isFile()) {
        error_ = QStringLiteral("no plug-in at %1").arg(path);
        return false;
    }
    library_.setFileName(path);
    if (!library_.load()) {
        error_ = library_.errorString();
        // Set only here: a bad folder or a missing file leaves an error text but not this flag.
        failedToLoad_ = true;
        return false;
    }
    return true;
}

void PlateLibrary::unload()
{
    if (library_.isLoaded())
        library_.unload();
}

std::optional<QString> PlateLibrary::buildInfo()
{
    if (!isLoaded())
        return std::nullopt;
    const auto info = reinterpret_cast<kavrin_build_info_fn>(library_.resolve("kavrinBuildInfo"));
    if (!info)
        return std::nullopt;
    const char* text = info();
    if (!text)
        return QString();
    return QString::fromLocal8Bit(text, static_cast<qsizetype>(strnlen(text, kBuildInfoLimit)));
}

QString PlateLibrary::readPlate(std::span<const std::uint8_t> jpeg)
{
    if (!isLoaded())
        return {};
    const auto read = reinterpret_cast<kavrin_read_plate_fn>(library_.resolve("lePlacaFromMemory"));
    if (!read)
        return {};
    const std::int32_t options[KAVRIN_OPTION_COUNT] = {KAVRIN_OPTION_0, KAVRIN_OPTION_1};
    // Zero-filled, so a plug-in that writes nothing yields an empty text.
    char result[kResultSize] = {};
    // The plug-in takes a signed 32-bit length. Limiting the size before the cast keeps it from
    // turning negative: 3000000000 bytes are passed as 2147483647.
    const auto length = static_cast<std::int32_t>(
        std::min<std::size_t>(jpeg.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
    read(jpeg.data(), length, options, result);
    return QString::fromLocal8Bit(result, static_cast<qsizetype>(strnlen(result, kResultSize)));
}

} // namespace zerlok
