#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "protocol/Replies.h"

namespace zerlok {

// The texts of the network dialog's edits, as they are sent.
struct NetworkTexts {
    QString ip;
    QString mask;
    QString gateway;
    QStringList mac; // six edits, first byte first
};

// An address edit read as the camera receives it: each dot closes an octet, digits build it (in 8
// bits), the last octet is closed by the end of the text; octets never reached stay 0. So "10.1"
// gives 10, 1, 0, 0 and an empty text four zeros.
Octets addressOctets(const QString& text);

// True for four dot-separated groups of one to three digits, each at most 255.
bool isCompleteAddress(const QString& text);

// A MAC edit's text as a hexadecimal byte ("A" gives 0x0A); an empty or unreadable text gives 0.
std::uint8_t macByte(const QString& text);

// What a MAC edit keeps of its text: upper case, the hexadecimal digits only, in their order.
QString macEditText(const QString& text);

// Two upper-case hexadecimal digits.
QString hexByte(std::uint8_t value);

// The settings the texts give, read as the camera receives them (addressOctets, macByte).
NetworkSettings networkSettingsOf(const NetworkTexts& texts);

} // namespace zerlok
