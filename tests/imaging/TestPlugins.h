#pragma once

#include <QString>

namespace zerlok::test {

// Folder of a test plug-in variant ("full", "no-reader", "no-build-info"), as built by
// plugins/CMakeLists.txt.
inline QString pluginDir(const char* variant)
{
    return QStringLiteral(ZERLOK_TEST_PLUGIN_ROOT) + QLatin1Char('/') + QLatin1String(variant);
}

} // namespace zerlok::test
