/*
 * Turns the samples of one scrape into a page of gauges. A static table pairs the name and help
 * text of each metric with a function that reads its values out of a camera sample, and
 * metricsText walks that table once per scrape. A function may give several values, told apart by
 * extra labels, or none, in which case the camera has no line for that metric. Adding a per-camera
 * metric therefore means adding one entry to the table.
 */
#include "cli/Metrics.h"

#include <QStringList>

#include <functional>
#include <optional>

#include "cli/StatusReport.h"

namespace zerlok::cli {
namespace {

// A label value with backslash, double quote and line feed escaped.
QString labelValue(const QString& text)
{
    // The backslash goes first: replaced later, it would double the backslashes just put before
    // quotes and line feeds. a"b becomes a\"b; in the other order it would become a\\"b, and the
    // value would end early.
    QString out = text;
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return '"' + out + '"';
}

QString number(double value)
{
    // Ten significant digits, so 1234567 stays "1234567"; the default precision of six would round
    // it to 1.23457e+06.
    return QString::number(value, 'g', 10);
}

struct Family {
    const char* name;
    const char* help;
    // The camera's samples: extra labels (without braces) and value; none when it has no value.
    std::function<std::vector<std::pair<QString, double>>(const CameraSample&)> values;
};

using Values = std::vector<std::pair<QString, double>>;

// The readers dereference parts of the state without testing them, so they run only for a sample
// that is up. A camera that is down yields an empty list and thus no line.
Values whenUp(const CameraSample& s, const std::function<Values(const CameraState&)>& read)
{
    return s.up ? read(s.state) : Values{};
}

const std::vector<Family>& families()
{
    // Built on the first call and kept. The order here is the order of the metrics in the text.
    static const std::vector<Family> all = {
        {"zerlok_up", "Whether the camera answered the scrape's queries in time (1) or not (0).",
         [](const CameraSample& s) { return Values{{{}, s.up ? 1.0 : 0.0}}; }},
        {"zerlok_info", "The camera's firmware version, model and MAC address, as labels.",
         [](const CameraSample& s) {
             return whenUp(s, [](const CameraState& st) {
                 const QString version = QStringLiteral("%1.%2").arg(st.general->versionMajor).arg(st.general->versionMinor);
                 // The information sits in the labels, so the value is a constant 1. The three
                 // texts go into one arg() call, which fills the places in a single pass; a "%1"
                 // inside a model name stays as it is.
                 return Values{{QStringLiteral("version=%1,model=%2,mac=%3")
                                    .arg(labelValue(version), labelValue(modelName(st.model())), labelValue(macText(st.network->mac))),
                                1.0}};
             });
         }},
        {"zerlok_current_shutter", "Shutter value the camera uses now.",
         [](const CameraSample& s) { return whenUp(s, [](const CameraState& st) { return Values{{{}, double(st.acquisition->currentShutter)}}; }); }},
        {"zerlok_current_gain", "Gain the camera uses now.",
         [](const CameraSample& s) { return whenUp(s, [](const CameraState& st) { return Values{{{}, double(st.acquisition->currentGain)}}; }); }},
        {"zerlok_current_level", "Image level the camera measures now.",
         [](const CameraSample& s) { return whenUp(s, [](const CameraState& st) { return Values{{{}, double(st.acquisition->currentLevel)}}; }); }},
        {"zerlok_day_position", "Day/night position: 1 DAY, 0 NIGHT.",
         [](const CameraSample& s) { return whenUp(s, [](const CameraState& st) { return Values{{{}, *st.day ? 1.0 : 0.0}}; }); }},
        {"zerlok_input", "State of the camera's inputs: 1 active, 0 not.",
         [](const CameraSample& s) {
             return whenUp(s, [](const CameraState& st) {
                 // These labels are fixed text with nothing to escape, so they are written with
                 // their quotes instead of going through labelValue.
                 return Values{{"input=\"1\"", st.general->input1() ? 1.0 : 0.0}, {"input=\"2\"", st.general->input2() ? 1.0 : 0.0}};
             });
         }},
        {"zerlok_images_per_request", "Images the camera takes for one request over the network or one I/O trigger.",
         [](const CameraSample& s) {
             return whenUp(s, [](const CameraState& st) {
                 return Values{{"via=\"network\"", double(st.imageCounts->network)}, {"via=\"io\"", double(st.imageCounts->io)}};
             });
         }},
        {"zerlok_reply_latency_seconds", "Time from the scrape's queries to the camera's last awaited reply.",
         [](const CameraSample& s) { return s.up ? Values{{{}, s.latencySeconds}} : Values{}; }},
        {"zerlok_last_reply_age_seconds", "Time since the camera last replied.",
         [](const CameraSample& s) { return s.lastReplyAgeSeconds ? Values{{{}, *s.lastReplyAgeSeconds}} : Values{}; }},
    };
    return all;
}

} // namespace

QByteArray metricsText(const std::vector<const CameraSample*>& samples, double scrapeSeconds)
{
    QString text;
    // Metrics outside, cameras inside: the format wants all lines of a metric together under its
    // heading. The heading is written even when no camera has a value. The sample pointers are
    // dereferenced unchecked and must not be null.
    for (const Family& family : families()) {
        text += QStringLiteral("# HELP %1 %2\n# TYPE %1 gauge\n").arg(family.name, family.help);
        for (const CameraSample* sample : samples) {
            for (const auto& [labels, value] : family.values(*sample)) {
                // For a camera "door" and the extra label input="1" this gives
                // camera="door",input="1"; without extra labels the comma is left out too.
                const QString all = "camera=" + labelValue(sample->camera) + (labels.isEmpty() ? "" : "," + labels);
                text += QStringLiteral("%1{%2} %3\n").arg(family.name, all, number(value));
            }
        }
    }
    // Belongs to the scrape and not to a camera, so it has no labels and stands outside the table.
    // Its closing line feed matters: the format wants one after the last line.
    text += QStringLiteral("# HELP zerlok_scrape_duration_seconds Time this scrape took, all cameras together.\n"
                           "# TYPE zerlok_scrape_duration_seconds gauge\nzerlok_scrape_duration_seconds %1\n")
                .arg(number(scrapeSeconds));
    return text.toUtf8();
}

} // namespace zerlok::cli
