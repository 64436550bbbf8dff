// Prints what the build settings and the time scale resolve to, one
// "name=value" line each, and the compiled-in default of the primary host.
#include <cstdio>

#include "shared/build_config.h"
#include "shared/build_config_defaults.h"
#include "shared/time_scale.h"

namespace {
void line(const char *name, const QString &value) { std::printf("%s=%s\n", name, value.toUtf8().constData()); }
}  // namespace

int main() {
    line("overrides", BuildConfig::environmentOverrides() ? QStringLiteral("on") : QStringLiteral("off"));
    line("apiHostPrimaryDefault", QStringLiteral(TAVRINOR_DEFAULT_API_HOST_PRIMARY));
    line("apiHostPrimary", BuildConfig::apiHostPrimary());
    line("flavor", BuildConfig::flavor());
    line("devPanelDigest", BuildConfig::devPanelDigest());
    line("timeScale", QString::number(TimeScale::factor()));
    return 0;
}
