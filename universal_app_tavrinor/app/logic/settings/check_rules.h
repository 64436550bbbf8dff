#pragma once

#include <QList>
#include <QString>
#include <chrono>

#include "domain/entities/proxy_check_result_model.h"
#include "shared/enums/type_proxy_enum.h"
#include "universal_app_tavrinor/app/logic/enums/app_enums.h"

// What the proxy check and the speed test pages show of their results,
// worked out without a window. The list models of the settings store give
// these to the rows as roles.
namespace CheckRules {

// The check time of a valid result in seconds, two decimals, from its whole
// milliseconds: 1 999 µs is "0.00", 1 234 567 µs "1.23".
QString checkTimeText(std::chrono::microseconds latency);
// The protocol chip: "HTTP", "SOCKS", or empty (no chip).
QString protocolChip(TypeProxyEnum protocol);

// The results split once by validity, each part in the order of the whole.
struct ValiditySplit {
    QList<ProxyCheckResultModel> valid;
    QList<ProxyCheckResultModel> invalid;
};
ValiditySplit splitByValidity(const QList<ProxyCheckResultModel> &results);

// The speed test's figures. A ping of -1 (not measured, as for VLESS and
// Shadowsocks proxies) reads "—", leaves its bar empty and rates bad, never
// "-1 ms" rated good. A speed of 0 is one the test did not measure (no
// protocol it measures, or a step that failed): it reads "—" too, never
// "0.00", and rates bad.
bool isPingMeasured(qint64 pingMs);
bool isSpeedMeasured(double megabits);
StateProgressIndicator ratePing(qint64 pingMs);        // good ≤ 100, normal ≤ 300, bad above
StateProgressIndicator rateDownload(double megabits);  // good ≥ 60, normal ≥ 10, bad below
StateProgressIndicator rateUpload(double megabits);    // good ≥ 60, normal ≥ 5, bad below
// The bars: a ping fills at 600 ms, a speed at 120 Mbit/s; clamped to 0…1.
double pingFill(qint64 pingMs);
double speedFill(double megabits);
// "42" for a measured ping, a measured speed with two decimals; "—" for
// either when it was not measured.
QString pingText(qint64 pingMs);
QString speedText(double megabits);

}  // namespace CheckRules
