/*
 * Provides one fixed date and time text as a compile-time constant.
 */
#pragma once

namespace zerlok {
inline constexpr const char* kBuildStamp = "13/07/2016 19:38:15";
}
