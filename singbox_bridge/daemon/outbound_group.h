#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One member of an outbound group.
struct OutboundGroupItem {
    QString tag;
    // Local time of the member's last URL test; none when no test has run.
    std::optional<QDateTime> urlTestTime;
    // The delay that test measured, as the daemon reports it.
    qint64 urlTestDelay = 0;

    friend bool operator==(const OutboundGroupItem &, const OutboundGroupItem &) = default;
};

// One outbound group of the running profile.
struct OutboundGroup {
    QString tag;
    QString selected;  // tag of the member currently selected
    QList<OutboundGroupItem> items;

    friend bool operator==(const OutboundGroup &, const OutboundGroup &) = default;
};
