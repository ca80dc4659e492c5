#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include <QLibrary>
#include <QString>

namespace zerlok {

// The plate-recognition plug-in (`plateLibrary`), loaded from the one folder it is given (for the
// tool, session/PluginLocation.h chooses it). Its ABI is plugins/kavrin_plugin.h. Each export is
// looked up by name when it is used and tested before the call; a missing export behaves as if it
// gave an empty text.
class PlateLibrary {
public:
    static constexpr const char* kFileName = "libkavrinCore.so";
    static constexpr std::size_t kResultSize = 256;       // the result area handed to the plug-in
    static constexpr std::size_t kBuildInfoLimit = 1024;  // longest build text read

    PlateLibrary() = default;
    ~PlateLibrary();
    PlateLibrary(const PlateLibrary&) = delete;
    PlateLibrary& operator=(const PlateLibrary&) = delete;

    // Loads kFileName from `directory` by absolute path: never from the current directory or the
    // library search path. A relative directory or a missing file loads nothing. Returns whether
    // the plug-in is loaded.
    bool load(const QString& directory);
    void unload();
    bool isLoaded() const { return library_.isLoaded(); }
    // Why the last load failed.
    QString errorString() const { return error_; }
    // The plug-in file is there but the system could not load it (a missing dependency, another
    // architecture): worth telling the user, unlike a folder without a plug-in.
    bool failedToLoad() const { return failedToLoad_; }

    // kavrinBuildInfo(): the plug-in's build text for the caption; empty when it returns null,
    // nothing at all when no plug-in is loaded or it lacks the export.
    std::optional<QString> buildInfo();

    // lePlacaFromMemory(jpeg, length, {3, 0}, area): the plate text found, read from the
    // zero-filled kResultSize-byte area up to the first NUL and never beyond it. Empty when none
    // is found, when the export is missing or when nothing is loaded.
    QString readPlate(std::span<const std::uint8_t> jpeg);

private:
    QLibrary library_;
    QString error_;
    bool failedToLoad_ = false;
};

} // namespace zerlok
