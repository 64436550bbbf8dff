/*
 * Pure helpers that turn proxy check and speed test values into texts, ratings and bar fills; they
 * keep no state and call nothing but Qt and the standard library.
 */
#include "universal_app_tavrinor/app/logic/settings/check_rules.h"

#include <algorithm>

namespace CheckRules {

QString checkTimeText(std::chrono::microseconds latency) {
    // duration_cast truncates, so 750 400 µs becomes 750 ms and reads "0.75".
    const qint64 milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(latency).count();
    return QString::number(double(milliseconds) / 1000.0, 'f', 2);
}

QString protocolChip(TypeProxyEnum protocol) {
    switch (protocol) {
        case TypeProxyEnum::http:
            return QStringLiteral("HTTP");
        case TypeProxyEnum::socks:
            return QStringLiteral("SOCKS");
        case TypeProxyEnum::shadowsocks:
        case TypeProxyEnum::vless:
        // Protocols without a chip leave the switch and get the empty string.
        case TypeProxyEnum::none:
            break;
    }
    return {};
}

ValiditySplit splitByValidity(const QList<ProxyCheckResultModel> &results) {
    ValiditySplit split;
    for (const ProxyCheckResultModel &result : results) (result.valid ? split.valid : split.invalid).append(result);
    return split;
}

bool isPingMeasured(qint64 pingMs) { return pingMs >= 0; }
bool isSpeedMeasured(double megabits) { return megabits > 0; }

StateProgressIndicator ratePing(qint64 pingMs) {
    // 100 ms rates good, 101 and 300 normal, 301 bad; -1 is caught by the measured check.
    if (!isPingMeasured(pingMs) || pingMs > 300) return StateProgressIndicator::bad;
    return pingMs <= 100 ? StateProgressIndicator::good : StateProgressIndicator::normal;
}

namespace {
StateProgressIndicator rateSpeed(double megabits, double normalFrom) {
    // For a download 9.9 Mbit/s is bad and 10 normal; the upload uses 5 as the lower bound.
    if (megabits >= 60) return StateProgressIndicator::good;
    return megabits >= normalFrom ? StateProgressIndicator::normal : StateProgressIndicator::bad;
}
}  // namespace

StateProgressIndicator rateDownload(double megabits) { return rateSpeed(megabits, 10); }
StateProgressIndicator rateUpload(double megabits) { return rateSpeed(megabits, 5); }

// 300 ms fills half the bar; 900 ms clamps to a full one.
double pingFill(qint64 pingMs) { return isPingMeasured(pingMs) ? std::clamp(double(pingMs) / 600.0, 0.0, 1.0) : 0.0; }
double speedFill(double megabits) { return std::clamp(megabits / 120.0, 0.0, 1.0); }

namespace {
const QString kUnmeasured = QStringLiteral("—");
}  // namespace

QString pingText(qint64 pingMs) { return isPingMeasured(pingMs) ? QString::number(pingMs) : kUnmeasured; }
QString speedText(double megabits) {
    // 12.5 reads "12.50"; zero and negative speeds read the dash.
    return isSpeedMeasured(megabits) ? QString::number(megabits, 'f', 2) : kUnmeasured;
}

}  // namespace CheckRules
