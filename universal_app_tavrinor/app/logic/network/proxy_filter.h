#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "domain/entities/access_ip_model.h"
#include "domain/entities/country_model.h"
#include "domain/entities/tags_model.h"
#include "shared/enums/ip_type.h"
#include "shared/enums/ip_version.h"
#include "shared/enums/status_proxy.h"
#include "shared/request_maps.h"

// A span of moments, both ends included, as a date-range picker gives it.
struct DateTimeRange {
    QDateTime start;
    QDateTime end;
    friend bool operator==(const DateTimeRange &, const DateTimeRange &) = default;
};

// The proxy list's filter, carried from the proxy store to the proxy service.
struct ProxyFilter {
    StatusProxy status = StatusProxy::active;
    QList<IpVersion> ipVersions{};
    QList<IpType> ipTypes{};
    QList<TagsModel> tags{};
    QList<AccessIpModel> accessIps{};
    QList<QString> ips{};
    QList<qint64> ids{};
    QList<qint64> ports{};
    QList<qint64> orders{};
    QList<CountryModel> countries{};
    bool excludeTags = false;
    bool excludeAccessIps = false;
    bool excludeOrders = false;
    bool excludeCountries = false;
    std::optional<DateTimeRange> createdRange{};
    std::optional<DateTimeRange> endRange{};

    friend bool operator==(const ProxyFilter &, const ProxyFilter &) = default;

    // The query of the proxy list request. "status" always comes first; an IP
    // version or type only when exactly one is chosen (none or both: the
    // backend returns all); each list with an exclusion switch sends the
    // switch and then the list under "<name>_exclude" when it is on, else
    // under "<name>"; the date ranges last, as UTC texts.
    QueryMap toParams() const;

    // A moment as the backend reads it: UTC, milliseconds, a trailing "Z"
    // ("2025-03-01T21:00:00.000Z"); a local moment is converted first.
    static QString utcText(const QDateTime &moment);
};
