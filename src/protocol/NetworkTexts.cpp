/*
 * Converts between the texts of the network dialog and the bytes of the camera's settings. Reading
 * is lenient: networkSettingsOf turns whatever was typed into some value and reports no error. A
 * caller that wants to refuse a bad address has to ask isCompleteAddress first.
 */
#include "protocol/NetworkTexts.h"

namespace zerlok {

Octets addressOctets(const QString& text)
{
    Octets octets{};
    std::size_t next = 0;
    std::uint8_t value = 0;
    auto store = [&] {
        // Groups after the fourth are dropped.
        if (next < octets.size())
            octets[next++] = value;
        value = 0;
    };
    // Other characters are skipped without closing the octet, so "1a2" gives 12. The value wraps
    // at 8 bits: "300" gives 44.
    for (const QChar c : text) {
        if (c == '.')
            store();
        else if (c >= '0' && c <= '9')
            value = static_cast<std::uint8_t>(value * 10 + (c.unicode() - '0'));
    }
    store();
    return octets;
}

bool isCompleteAddress(const QString& text)
{
    const QStringList groups = text.split('.');
    // split keeps empty parts, so "1.2.3." has four groups and fails on the empty one below.
    if (groups.size() != 4)
        return false;
    for (const QString& group : groups) {
        if (group.isEmpty() || group.size() > 3)
            return false;
        for (const QChar c : group)
            if (c < '0' || c > '9')
                return false;
        if (group.toInt() > 255)
            return false;
    }
    return true;
}

std::uint8_t macByte(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // A larger number gives 0 and is not cut to its low byte: "1FF" does not become 0xFF.
    return ok && value <= 0xFF ? static_cast<std::uint8_t>(value) : 0;
}

QString macEditText(const QString& text)
{
    QString kept;
    for (const QChar c : text.toUpper())
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))
            kept.append(c);
    return kept;
}

QString hexByte(std::uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QChar('0')).toUpper();
}

NetworkSettings networkSettingsOf(const NetworkTexts& texts)
{
    NetworkSettings settings;
    settings.ip = addressOctets(texts.ip);
    settings.mask = addressOctets(texts.mask);
    settings.gateway = addressOctets(texts.gateway);
    // Missing texts leave their bytes 0; extra ones are ignored.
    for (std::size_t i = 0; i < settings.mac.size() && i < static_cast<std::size_t>(texts.mac.size()); ++i)
        settings.mac[i] = macByte(texts.mac[static_cast<qsizetype>(i)]);
    return settings;
}

} // namespace zerlok
