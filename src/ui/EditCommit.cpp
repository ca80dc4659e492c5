/*
 * Turns the text of a settings edit into the number to send, cleaned and limited on commit or read
 * as it stands.
 */
#include "ui/EditCommit.h"

#include <stdexcept>

namespace zerlok {

QString limitedDigits(const QString& text, int limit)
{
    QString digits;
    for (const QChar c : text)
        if (c >= '0' && c <= '9')
            digits.append(c);
    if (digits.isEmpty())
        return digits;
    // Digits too many for 64 bits fail to convert and count as over the limit.
    bool fits = false;
    const qulonglong value = digits.toULongLong(&fits);
    if (!fits || value > static_cast<qulonglong>(limit))
        return QString::number(limit);
    return digits;
}

std::optional<unsigned> commitEdit(SettingEdit& edit)
{
    const QString digits = limitedDigits(edit.text(), edit.limit());
    if (digits != edit.text())
        edit.setText(digits);
    // An edit left empty is marked too, so showCameraValue does not refill it while the user
    // retypes.
    edit.markPending();
    if (digits.isEmpty())
        return std::nullopt;
    return digits.toUInt();
}

std::optional<unsigned> companionValue(const SettingEdit& edit)
{
    const QString text = edit.text();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + text + "' não é um valor inteiro válido.").toStdString());
    return static_cast<unsigned>(value) & 0xFF;
}

} // namespace zerlok
