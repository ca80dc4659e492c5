/*
 * Turns setting names and typed text into the numbers a camera frame carries, and those numbers
 * back into text. One table, built on first use, drives it all: parsing, range checks, the wording
 * of ranges and status texts read a key's kind, limits, gap, choices and position in its frame.
 * Text passes through a lookup by name, a parse and a range check; whether the camera's model
 * takes the value is a separate question that the parse does not ask. Refusals come back as text,
 * and an empty text means no objection.
 */
#include "session/SettingKeys.h"

#include <QStringList>

#include <algorithm>

namespace zerlok {
namespace {

using F = SettingFrame;

// Values follow from position alone: {"flash", "io"} from 1 gives flash 1 and io 2. A name
// inserted in the middle would therefore shift the value of every name after it.
std::vector<SettingChoice> named(const QStringList& names, int firstValue)
{
    std::vector<SettingChoice> choices;
    for (const QString& name : names)
        choices.push_back({name, firstValue++});
    return choices;
}

// The gap keeps its defaults (1 to 0, which is no gap) and the key takes the first value of its
// frame, unless withGap() or part() is wrapped around it.
SettingKey number(QString name, F frame, int low, int high, QString help, ModelNeed need = ModelNeed::Any)
{
    SettingKey key{.name = std::move(name), .frame = frame};
    key.low = low;
    key.high = high;
    key.need = need;
    key.help = std::move(help);
    return key;
}

// The list must not be empty, since its first and last entries are read. Low and high are only its
// ends, not a promise that all between is valid: io_format runs from 0 to 6 but has no 4 or 5, so
// rangeRefusal() checks choices against the list.
SettingKey choice(QString name, F frame, std::vector<SettingChoice> choices, QString help,
                  ModelNeed need = ModelNeed::Any)
{
    SettingKey key{.name = std::move(name), .frame = frame, .kind = ValueKind::Choice};
    // Both ends are read before the list is moved into the key; afterwards it could no longer be
    // relied on to hold them.
    key.low = choices.front().value;
    key.high = choices.back().value;
    key.choices = std::move(choices);
    key.need = need;
    key.help = std::move(help);
    return key;
}

// Built as a choice so that the names off (0) and on (1) are there for rangeText() and
// valueText(). The kind is changed afterwards, which sends parsing through switchValue() and its
// further spellings.
SettingKey onOff(QString name, F frame, QString help, ModelNeed need = ModelNeed::Any)
{
    SettingKey key = choice(std::move(name), frame, named({"off", "on"}, 0), std::move(help), need);
    key.kind = ValueKind::Switch;
    return key;
}

// A key that fills `count` values of its frame from `first` on.
SettingKey part(SettingKey key, int first, int count = 1)
{
    key.first = first;
    key.count = count;
    return key;
}

// Both bounds belong to the gap: 1 and 6 on a level of 0 to 62 leave 0 and 7 to 62.
SettingKey withGap(SettingKey key, int low, int high)
{
    key.gapLow = low;
    key.gapHigh = high;
    return key;
}

// The position is the value sent: off 0, day 1, night 2.
const QStringList kAlternativeModes = {"off", "day", "night"};

// Names must be lower case with underscores, because findSettingKey() brings only the searched
// name into that form. Keys that share a frame divide its positions: the alternative white balance
// has its mode at 0 and its colours at 1 to 3. A position no key covers would go unchecked in
// frameRangeRefusal().
std::vector<SettingKey> makeKeys()
{
    constexpr ModelNeed Adj = ModelNeed::Adjustments;
    constexpr ModelNeed Alt = ModelNeed::Alternatives;
    return {
        choice("shutter_mode", F::ShutterMode, named({"fixo", "auto", "fd-an"}, 0), "Shutter mode (\"Fixo\", \"Auto\", \"FD/AN\")"),
        choice("gain_mode", F::GainMode, named({"fixo", "auto"}, 0), "Gain mode"),
        choice("daynight", F::DayNightMode, named({"auto", "day", "night", "io"}, 0), "Day/night mode"),
        choice("alt_gain_mode", F::AlternativeGainMode, named(kAlternativeModes, 0), "Alternative maximum gain: off, in DAY or in NIGHT mode", Alt),
        number("shutter", F::Shutter, 0, 2047, "Shutter value of the mode (and day/night position) in use"),
        number("gain", F::Gain, 0, 72, "Gain value of the mode in use"),
        withGap(number("level", F::DesiredLevel, 0, 62, "Desired level"), 1, 6),
        number("delay", F::Delay, 0, 25000, "Delay of the flash and trigger"),
        number("io_quality", F::IoQuality, 0, 100, "Quality of the images taken on the I/O trigger"),
        number("network_count", F::NetworkCount, 0, 16, "Images a request over the network takes"),
        number("io_count", F::IoCount, 0, 16, "Images an I/O trigger takes"),
        choice("flash", F::Flash,
               named({"desativado", "unico", "continuo", "unico-com-delay", "automatico", "auto-com-delay", "cont-modo-night"}, 1),
               "Flash type"),
        choice("trigger", F::Trigger, named({"R", "S", "D", "A", "Ap", "Af", "Af2", "C", "P", "H", "L", "SA"}, 1),
               "Trigger mode (the panel shows Af twice: the second is Af2)"),
        choice("output", F::Output, named({"flash", "io"}, 1), "Output"),
        onOff("output_active", F::OutputActive, "Output active (\"Saída ativa\")"),
        choice("test_pattern", F::TestPattern, named({"normal", "vertical", "horizontal", "diagonal"}, 0), "Test pattern"),
        onOff("hdr", F::Hdr, "HDR"),
        onOff("auto_iris", F::AutoIris, "Auto-iris"),
        onOff("rotation", F::Rotation, "Image turned by 180 degrees"),
        choice("io_format", F::IoFormat, {{"bmp", 0}, {"jpeg", 1}, {"byr", 2}, {"bwb", 3}, {"bmp24", 6}},
               "Format of the images taken on the I/O trigger (byr and bwb below firmware 10, bmp24 from 10)"),
        part(number("weights", F::Weights, 0, 15, "The 16 region weights, row by row from the top"), 0, 16),
        part(number("saturation", F::Colour, 0, 255, "Saturation", Adj), 0),
        part(number("brightness", F::Colour, 0, 255, "Brightness", Adj), 1),
        part(number("contrast", F::Colour, 0, 255, "Contrast", Adj), 2),
        part(number("white_balance", F::WhiteBalance, 0, 255, "White balance red,green,blue (0,0,0: automatic)", Adj), 0, 3),
        withGap(number("gamma", F::Gamma, 0, 255, "Gamma: 0 off, 1 standard curve, 70-255 curve coefficient", Adj), 2, 69),
        number("edge", F::Edge, 0, 3, "Edge enhancement", Adj),
        number("shadow", F::Shadow, 0, 8, "Shadow elimination", Adj),
        onOff("forced_colour", F::ForcedColour, "Colour photos even in NIGHT mode", Adj),
        number("alt_gain", F::AlternativeGain, 0, 72, "Alternative maximum gain", Alt),
        part(choice("alt_gamma_mode", F::AlternativeGamma, named(kAlternativeModes, 0), "Alternative gamma: off, in DAY or in NIGHT mode", Alt), 0),
        part(withGap(number("alt_gamma", F::AlternativeGamma, 0, 255, "Alternative gamma value", Alt), 2, 69), 1),
        part(choice("alt_white_balance_mode", F::AlternativeWhiteBalance, named(kAlternativeModes, 0),
                    "Alternative white balance: off, in DAY or in NIGHT mode", Alt), 0),
        part(number("alt_white_balance", F::AlternativeWhiteBalance, 0, 255, "Alternative white balance red,green,blue", Alt), 1, 3),
    };
}

// Whole names are compared, so "af" finds Af and not Af2. The pointer leads into the key's own
// list and lives no longer than the key.
const SettingChoice* choiceNamed(const SettingKey& key, const QString& text)
{
    for (const SettingChoice& c : key.choices)
        if (c.name.compare(text, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::optional<int> switchValue(const QString& text)
{
    const QString t = text.toLower();
    if (t == "on" || t == "1" || t == "true" || t == "yes")
        return 1;
    if (t == "off" || t == "0" || t == "false" || t == "no")
        return 0;
    return std::nullopt;
}

// Empty parts count: "1,,3" has three parts and fails at the middle one, which is no number. A
// number too large for an int fails the same way. Limits are not looked at here;
// parseSettingValue() checks them afterwards.
std::optional<SettingValues> parseNumbers(const SettingKey& key, const QString& text, QString& error)
{
    const QStringList parts = text.split(',');
    if (parts.size() != key.count) {
        error = key.count == 1 ? QStringLiteral("one number expected")
                               : QStringLiteral("%1 numbers separated by commas expected").arg(key.count);
        return std::nullopt;
    }
    SettingValues values;
    for (const QString& part : parts) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (!ok) {
            error = QStringLiteral("'%1' is not a number").arg(part);
            return std::nullopt;
        }
        values.push_back(v);
    }
    return values;
}

} // namespace

const std::vector<SettingKey>& settingKeys()
{
    // Built once, at the first call, and never changed, so the pointers findSettingKey() hands out
    // stay valid while the program runs.
    static const std::vector<SettingKey> keys = makeKeys();
    return keys;
}

const SettingKey* findSettingKey(const QString& name)
{
    // " White-Balance " becomes "white_balance".
    QString wanted = name.trimmed().toLower();
    wanted.replace('-', '_');
    for (const SettingKey& key : settingKeys())
        if (key.name == wanted)
            return &key;
    return nullptr;
}

// The text first becomes numbers, then these are held against the key's range. For gamma, "50"
// parses but lies in the gap of 2 to 69, so the error reads "50 is out of range (0, 1 or 70-255)".
std::optional<SettingValues> parseSettingValue(const SettingKey& key, const QString& text, QString& error)
{
    std::optional<SettingValues> values;
    if (key.kind == ValueKind::Switch) {
        if (const auto v = switchValue(text))
            values = SettingValues{*v};
    } else if (key.kind == ValueKind::Choice) {
        if (const SettingChoice* c = choiceNamed(key, text.trimmed()))
            values = SettingValues{c->value};
    } else {
        values = parseNumbers(key, text, error);
        // parseNumbers() has already written its reason; going on would replace it with the
        // message meant for names.
        if (!values)
            return std::nullopt;
    }
    if (!values) {
        error = QStringLiteral("'%1' is none of %2").arg(text, rangeText(key));
        return std::nullopt;
    }
    // Written on success too, which clears whatever the caller's error text held before.
    error = rangeRefusal(key, *values);
    return error.isEmpty() ? values : std::nullopt;
}

// Stops at the first value that does not fit and names only that one. An empty span is not
// refused, so the number of values has to be checked elsewhere.
QString rangeRefusal(const SettingKey& key, std::span<const int> values)
{
    for (const int v : values) {
        // Without a gap the bounds are 1 and 0, and every integer is below 1 or above 0, so the
        // gap test passes with no special case.
        const bool fits = key.kind == ValueKind::Number ? v >= key.low && v <= key.high && (v < key.gapLow || v > key.gapHigh)
                                                        : std::any_of(key.choices.begin(), key.choices.end(),
                                                                      [v](const SettingChoice& c) { return c.value == v; });
        if (!fits)
            return QStringLiteral("%1 is out of range (%2)").arg(v).arg(rangeText(key));
    }
    return {};
}

QString frameRangeRefusal(SettingFrame frame, const SettingValues& values)
{
    // Must come before the loop: taking a key's part out of a list that is too short would read
    // past its end.
    if (static_cast<int>(values.size()) != frameSize(frame))
        return QStringLiteral("%1 values where the frame carries %2").arg(values.size()).arg(frameSize(frame));
    for (const SettingKey& key : settingKeys()) {
        if (key.frame != frame)
            continue;
        // Each key sees only its own part. Colour values 10, 300, 5 give "brightness: 300 is out
        // of range (0-255)".
        if (QString why = rangeRefusal(key, std::span(values).subspan(key.first, key.count)); !why.isEmpty())
            return key.name + ": " + why;
    }
    return {};
}

QString rangeText(const SettingKey& key)
{
    if (key.kind != ValueKind::Number) {
        QStringList names;
        for (const SettingChoice& c : key.choices)
            names << c.name;
        return names.join('|');
    }
    const QString range = QStringLiteral("%1-%2");
    if (key.gapLow > key.gapHigh)
        return range.arg(key.low).arg(key.high);
    // Assumes the gap lies strictly inside the range, with at least one valid value on either
    // side.
    QString below = range.arg(key.low).arg(key.gapLow - 1);
    // One or two values below the gap are written out rather than as a range: the level gives "0
    // or 7-62" instead of "0-0 or 7-62", and gamma gives "0, 1 or 70-255".
    if (key.gapLow - 1 == key.low)
        below = QString::number(key.low);
    else if (key.gapLow - 1 == key.low + 1)
        below = QStringLiteral("%1, %2").arg(key.low).arg(key.low + 1);
    return below + " or " + range.arg(key.gapHigh + 1).arg(key.high);
}

// Number keys have no choices, so their values keep their digits.
QString valueText(const SettingKey& key, std::span<const int> values)
{
    QStringList texts;
    for (const int v : values) {
        QString text = QString::number(v);
        for (const SettingChoice& c : key.choices)
            if (c.value == v)
                text = c.name;
        texts << text;
    }
    return texts.join(',');
}

QString frameValuesText(SettingFrame frame, const SettingValues& values)
{
    QStringList pairs;
    // A key whose part reaches past the values is left out, so a short list gives fewer pairs.
    // Alternative gamma values 1, 80 give "alt_gamma_mode=day alt_gamma=80".
    for (const SettingKey& key : settingKeys())
        if (key.frame == frame && key.first + key.count <= static_cast<int>(values.size()))
            pairs << key.name + '=' + valueText(key, std::span(values).subspan(key.first, key.count));
    return pairs.join(' ');
}

// An unknown model has the settings that need nothing and no others; modelRefusal() is stricter
// and turns it down for every key.
bool modelHas(const SettingKey& key, CameraModel model)
{
    switch (key.need) {
    case ModelNeed::Any: return true;
    case ModelNeed::Adjustments: return model == CameraModel::Zerlok77 || model == CameraModel::Zerlok77Extended;
    case ModelNeed::Alternatives: return model == CameraModel::Zerlok77Extended;
    }
    return false;
}

// The values must not be empty for the I/O format, whose first value is read here. Their range is
// not checked.
QString modelRefusal(const SettingKey& key, const SettingValues& values, CameraModel model)
{
    if (model == CameraModel::Unknown)
        return QStringLiteral("the camera has not told its firmware version");
    if (!modelHas(key, model))
        return key.need == ModelNeed::Adjustments
                   ? QStringLiteral("the camera has no adjustments (firmware 10 and above)")
                   : QStringLiteral("the camera has no alternative DAY/NIGHT settings (firmware above 10)");
    // The only setting whose values depend on the model: 2 and 3 (byr, bwb) need a Classic, 6
    // (bmp24) any other known model, while bmp and jpeg pass on all of them.
    if (key.frame == SettingFrame::IoFormat) {
        const bool raw = values[0] == 2 || values[0] == 3;
        if (raw && model != CameraModel::Classic)
            return QStringLiteral("the camera offers no raw format (firmware below 10 only)");
        if (values[0] == 6 && model == CameraModel::Classic)
            return QStringLiteral("the camera offers no bmp24 (firmware 10 and above)");
    }
    return {};
}

} // namespace zerlok
