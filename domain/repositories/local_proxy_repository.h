#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "domain/entities/local_proxy_model.h"

// Proxies entered by hand and the current selection. Failures are thrown.
class LocalProxyRepository {
public:
    virtual ~LocalProxyRepository() = default;

    virtual QCoro::Task<QList<LocalProxyModel>> fetchAll() = 0;
    // Both yield the model as stored; the password goes beside the model.
    virtual QCoro::Task<LocalProxyModel> create(LocalProxyModel model, QString password) = 0;
    virtual QCoro::Task<LocalProxyModel> update(LocalProxyModel model, QString password) = 0;
    virtual QCoro::Task<void> deleteProxy(qint64 localId) = 0;
    virtual QCoro::Task<std::optional<QString>> fetchPassword(QString secretId) = 0;
    virtual QCoro::Task<LocalProxyModel> updateEgressIdentity(QString countryCode, qint64 localId,
                                                              QString publicIp) = 0;
    virtual QCoro::Task<std::optional<qint64>> fetchSelectedId() = 0;
    // No value clears the choice.
    virtual QCoro::Task<void> saveSelectedId(std::optional<qint64> localId) = 0;
    virtual QCoro::Task<std::optional<SelectedProxySource>> fetchSelectedSource() = 0;
    virtual QCoro::Task<void> saveSelectedSource(SelectedProxySource source) = 0;
};
