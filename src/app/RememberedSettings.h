#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

namespace zerlok {

// What the tool remembers from one run to the next, in the desktop's usual place for settings
// (~/.config/zerlok-tool/zerlok-tool.conf): the last addresses connected to, the last "Diretório"
// and the window's position. Switched off (nothing read, nothing written) it remembers nothing.
class RememberedSettings {
public:
    static constexpr int kRecentAddresses = 10;

    explicit RememberedSettings(bool on);
    ~RememberedSettings();

    // Newest first.
    QStringList recentAddresses() const;
    void rememberAddress(const QString& address);
    QString directory() const;
    void rememberDirectory(const QString& directory);
    std::optional<QPoint> windowPosition() const;
    void rememberWindowPosition(QPoint position);

private:
    std::unique_ptr<QSettings> settings_; // none when switched off
};

} // namespace zerlok
