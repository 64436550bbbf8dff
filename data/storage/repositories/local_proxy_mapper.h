#pragma once

#include <QDateTime>
#include <QString>

#include "data/storage/database/local_proxy_local.h"
#include "domain/entities/local_proxy_model.h"

// Converts between the stored row and the domain model of a local proxy.
class LocalProxyMapper {
public:
    static LocalProxyModel toModel(const LocalProxyLocal &row);
    // Throws std::invalid_argument when a date is not an ISO 8601 date-time.
    static LocalProxyLocal toRow(const LocalProxyModel &model, const QString &secretId);

    // "2024-05-01T13:45:10.123" in local time.
    static QString formatDateTime(const QDateTime &time);
    // ISO 8601; without a zone designator the time is local. Digits below a
    // millisecond are dropped.
    static QDateTime parseDateTime(const QString &text);
};
