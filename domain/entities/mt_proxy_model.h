#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "domain/entities/tags_model.h"
#include "shared/record.h"

// One MTProto proxy of the user. The text form shows the secret: never log it.
struct MtProxyModel {
    qint64 id = 0;
    QString ip{};
    qint64 port = 0;
    QString secret{};
    QString url{};
    QString countryId{};
    qint64 orderId = 0;
    qint64 autoRenewal = 0;  // days; 0 = off
    QString startDate{};
    QString endDate{};
    QString suspendedTill{};
    QString comment{};
    QList<TagsModel> tags{};

    TAVRINOR_RECORD(MtProxyModel, id, ip, port, secret, url, countryId, orderId, autoRenewal, startDate, endDate,
                    suspendedTill, comment, tags)
};
