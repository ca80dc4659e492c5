/*
 * Keeps a few values between runs through QSettings. A null settings_ means switched off: reads
 * then give empty results and writes do nothing.
 */
#include "app/RememberedSettings.h"

#include <QSettings>

namespace zerlok {
namespace {

const QString kAddresses = QStringLiteral("recentAddresses");
const QString kDirectory = QStringLiteral("directory");
const QString kPosition = QStringLiteral("window/position");

} // namespace

RememberedSettings::RememberedSettings(bool on)
{
    if (on)
        settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "zerlok-tool", "zerlok-tool");
}

// Defined here because the header only declares QSettings, and unique_ptr needs the full type to
// delete it.
RememberedSettings::~RememberedSettings() = default;

QStringList RememberedSettings::recentAddresses() const
{
    return settings_ ? settings_->value(kAddresses).toStringList() : QStringList();
}

void RememberedSettings::rememberAddress(const QString& address)
{
    if (!settings_ || address.isEmpty())
        return;
    QStringList addresses = recentAddresses();
    // Removing before prepending moves a known address to the front without a duplicate: A, B, C
    // with C remembered becomes C, A, B. With ten stored, a new one pushes out the oldest.
    addresses.removeAll(address);
    addresses.prepend(address);
    settings_->setValue(kAddresses, addresses.mid(0, kRecentAddresses));
}

QString RememberedSettings::directory() const
{
    return settings_ ? settings_->value(kDirectory).toString() : QString();
}

void RememberedSettings::rememberDirectory(const QString& directory)
{
    if (settings_)
        settings_->setValue(kDirectory, directory);
}

std::optional<QPoint> RememberedSettings::windowPosition() const
{
    // Tells a position never stored from a stored (0, 0).
    if (!settings_ || !settings_->contains(kPosition))
        return std::nullopt;
    return settings_->value(kPosition).toPoint();
}

void RememberedSettings::rememberWindowPosition(QPoint position)
{
    if (settings_)
        settings_->setValue(kPosition, position);
}

} // namespace zerlok
