/*
 * Turns a camera's state into the named fields of a report, each with a JSON value and, where it
 * differs, a text for people. missingStatusFields() tells what the camera still has to send, and
 * addStatus() may be called only once that list is empty, because the identity and live values are
 * read from optionals without a check. Settings are the exception: one whose frame is not known is
 * added as unknown. Fields keep the order in which they are added.
 */
#include "cli/StatusReport.h"

#include <QJsonArray>
#include <QStringList>

namespace zerlok::cli {
namespace {

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QJsonArray numbers(std::span<const int> values)
{
    QJsonArray array;
    for (const int v : values)
        array.append(v);
    return array;
}

// Needs at least one value, and for a choice a text that is not empty, as its first character is
// read. A choice whose text starts with a digit becomes a number, taken from the stored value and
// not from the text; other choices become their name.
QJsonValue settingJson(const SettingKey& key, std::span<const int> values)
{
    if (key.kind == ValueKind::Switch)
        return values[0] != 0;
    if (key.kind == ValueKind::Choice) {
        const QString name = valueText(key, values);
        return name.at(0).isDigit() ? QJsonValue(values[0]) : QJsonValue(name);
    }
    return key.count == 1 ? QJsonValue(values[0]) : QJsonValue(numbers(values));
}

void addIdentity(Report& report, const CameraState& s)
{
    // General status and network settings must have come: both are dereferenced unchecked.
    const GeneralStatus& g = *s.general;
    report.add(QStringLiteral("version"), QStringLiteral("%1.%2").arg(g.versionMajor).arg(g.versionMinor));
    report.add(QStringLiteral("model"), modelName(s.model()));
    report.add(QStringLiteral("mac"), macText(s.network->mac));
    report.add(QStringLiteral("ip"), addressText(s.network->ip));
    report.add(QStringLiteral("mask"), addressText(s.network->mask));
    report.add(QStringLiteral("gateway"), addressText(s.network->gateway));
}

void addLiveValues(Report& report, const CameraState& s)
{
    const AcquisitionStatus& a = *s.acquisition;
    report.add(QStringLiteral("daynight_position"), *s.day ? QStringLiteral("day") : QStringLiteral("night"));
    report.add(QStringLiteral("current_level"), qint64(a.currentLevel));
    report.add(QStringLiteral("current_gain"), qint64(a.currentGain));
    report.add(QStringLiteral("current_shutter"), qint64(a.currentShutter));
    report.add(QStringLiteral("input1"), s.general->input1(), onOff(s.general->input1()));
    report.add(QStringLiteral("input2"), s.general->input2(), onOff(s.general->input2()));
    report.add(QStringLiteral("indicator"), *s.indicator, onOff(*s.indicator));
    report.add(QStringLiteral("context"), *s.context ? QStringLiteral("B") : QStringLiteral("A"));
    report.add(QStringLiteral("shutter_1"), qint64(a.shutterFirst));
    report.add(QStringLiteral("shutter_2"), qint64(a.shutterSecond));
    report.add(QStringLiteral("gain_1"), qint64(a.gainFirst));
    report.add(QStringLiteral("gain_2"), qint64(a.gainSecond));
    // Checked for presence as well as model, unlike the values above. Gains of 10, 20 and 30
    // become [10,20,30] in JSON and "10,20,30" as text.
    if (const auto& wb = s.whiteBalanceInUse; wb && s.model() == CameraModel::Zerlok77Extended) {
        const int gains[] = {wb->red, wb->green, wb->blue};
        report.add(QStringLiteral("white_balance_in_use"), numbers(gains),
                   QStringLiteral("%1,%2,%3").arg(wb->red).arg(wb->green).arg(wb->blue));
    }
}

void addMessages(Report& report, const CameraState& s)
{
    // JSON carries the messages themselves, the text only how many there are.
    report.add(QStringLiteral("messages"), QJsonArray::fromStringList(s.messages), QString::number(s.messages.size()));
}

} // namespace

// The list can grow between calls: until the general status gives the version, the model is not
// known and only the first eleven fields are asked for. An empty list still means a complete
// status, because the general status is itself one of the eleven.
std::vector<Field> missingStatusFields(const CameraState& s)
{
    std::vector<Field> missing;
    auto need = [&missing](bool known, Field field) {
        if (!known)
            missing.push_back(field);
    };
    need(s.network.has_value(), Field::NetworkSettings);
    need(s.general.has_value(), Field::GeneralStatus);
    need(s.acquisition.has_value(), Field::AcquisitionStatus);
    need(s.dayNightMode.has_value(), Field::DayNightMode);
    need(s.imageCounts.has_value(), Field::ImageCounts);
    need(s.autoIris.has_value(), Field::AutoIris);
    need(s.context.has_value(), Field::Context);
    need(s.rotation.has_value(), Field::Rotation);
    need(s.weights.has_value(), Field::RegionWeights);
    need(s.day.has_value(), Field::DayNightPosition);
    need(s.indicator.has_value(), Field::Indicator);
    const CameraModel model = s.model();
    // The extended model passes through this block and the next: eleven common fields, six here
    // and three more there make twenty. The other model named here stops at seventeen.
    if (model == CameraModel::Zerlok77 || model == CameraModel::Zerlok77Extended) {
        need(s.colour.has_value(), Field::Colour);
        need(s.whiteBalance.has_value(), Field::WhiteBalance);
        need(s.gamma.has_value(), Field::Gamma);
        need(s.edge.has_value(), Field::Edge);
        need(s.forcedColour.has_value(), Field::ForcedColour);
        need(s.shadow.has_value(), Field::Shadow);
    }
    if (model == CameraModel::Zerlok77Extended) {
        need(s.alternativeGamma.has_value(), Field::AlternativeGamma);
        need(s.alternativeWhiteBalance.has_value(), Field::AlternativeWhiteBalance);
        need(s.whiteBalanceInUse.has_value(), Field::WhiteBalanceInUse);
    }
    return missing;
}

QString modelName(CameraModel model)
{
    switch (model) {
    case CameraModel::Classic: return QStringLiteral("classic");
    case CameraModel::Zerlok77: return QStringLiteral("zerlok77");
    case CameraModel::Zerlok77Extended: return QStringLiteral("zerlok77-daynight");
    default: return QStringLiteral("unknown");
    }
}

QString macText(const MacAddress& mac)
{
    QStringList bytes;
    // Two hexadecimal digits, filled with a zero on the left: 10 becomes "0a", then "0A". Without
    // the fill, bytes below 16 would have one digit.
    for (const std::uint8_t b : mac)
        bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(':');
}

QString addressText(const Octets& address)
{
    return QStringLiteral("%1.%2.%3.%4").arg(address[0]).arg(address[1]).arg(address[2]).arg(address[3]);
}

void addSetting(Report& report, const SettingKey& key, const CameraState& state)
{
    // A frame carries the values of several keys, and a key owns `count` of them from `first` on:
    // with first 1 and count 2 it takes the second and third. The span only points into `values`,
    // which must outlive it.
    const auto values = frameValues(key.frame, state);
    if (!values)
        return report.addUnknown(key.name);
    const auto mine = std::span(*values).subspan(key.first, key.count);
    report.add(key.name, settingJson(key, mine), valueText(key, mine));
}

void addStatus(Report& report, const CameraState& state, qint64 replyMs)
{
    report.add(QStringLiteral("reachable"), true);
    addIdentity(report, state);
    // A setting the model lacks is left out altogether, while one it has but has not reported
    // appears as unknown.
    for (const SettingKey& key : settingKeys())
        if (modelHas(key, state.model()))
            addSetting(report, key, state);
    addLiveValues(report, state);
    addMessages(report, state);
    report.add(QStringLiteral("reply_ms"), replyMs);
}

} // namespace zerlok::cli
