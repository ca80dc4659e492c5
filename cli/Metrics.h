#pragma once

#include <QByteArray>

#include <vector>

#include "cli/ExporterCamera.h"

namespace zerlok::cli {

// The samples of one scrape in the Prometheus text exposition format (version 0.0.4): each metric
// once with its HELP and TYPE, its samples together, one per camera ("camera" label); a camera
// that is down has only zerlok_up 0 and the age of its last reply.
QByteArray metricsText(const std::vector<const CameraSample*>& samples, double scrapeSeconds);

// The Content-Type of that text.
inline constexpr const char* kMetricsContentType = "text/plain; version=0.0.4; charset=utf-8";

} // namespace zerlok::cli
