#pragma once

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QtGlobal>
#include <QCoroTask>
#include <memory>
#include <optional>

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/proxy_traffic_model.h"
#include "domain/use_cases/proxy_traffic_use_cases.h"
#include "universal_app_tavrinor/vpn/operation_chain.h"
#include "universal_app_tavrinor/vpn/vpn_traffic_source.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class ServiceLocator;

// Keys of the traffic counts: "guest:<localId>" for one of the user's own
// proxies, "remote:<id>" for a bought one. Only own proxies are counted.
struct ProxyTrafficKey {
    static QString guest(qint64 localId) { return LocalProxyModel::trafficKeyFor(localId); }
    static QString remote(qint64 id) { return QStringLiteral("remote:") + QString::number(id); }
    static bool isLocal(const QString &key) { return key.startsWith(QLatin1String("guest:")); }
};

// Counts the bytes downloaded through each of the user's own proxies and
// keeps the counts in the local database across restarts; publishes the
// engine's current download rate.
//
// The engine reports only a running total since its service started, so the
// service keeps a checkpoint of the last total seen for the tracked proxy and
// adds the growth beyond it; the checkpoint is stored with the count, so the
// bytes downloaded while the application was closed are added when tracking
// of that proxy resumes. A total below the last one means the engine service
// restarted: the whole total is new.
//
// The operations run one after another in call order: a stop and the next
// start never interleave, so a key neither loses its checkpoint nor counts
// bytes twice. Database errors reach the caller. UI thread only.
class VpnTrafficService : public QObject {
    Q_OBJECT
public:
    using TrafficByKey = QHash<QString, qint64>;

private:
    Q_PROPERTY(TrafficByKey downloadedByKey READ downloadedByKey NOTIFY downloadedByKeyChanged BINDABLE
                   bindableDownloadedByKey)
    Q_PROPERTY(qint64 downloadRate READ downloadRate NOTIFY downloadRateChanged BINDABLE bindableDownloadRate)

public:
    struct UseCases {
        std::shared_ptr<FetchProxyTrafficUseCase> fetchProxyTraffic;
        std::shared_ptr<FetchProxyTrafficCheckpointUseCase> fetchProxyTrafficCheckpoint;
        std::shared_ptr<SaveProxyTrafficUseCase> saveProxyTraffic;
        std::shared_ptr<ClearProxyTrafficCheckpointUseCase> clearProxyTrafficCheckpoint;

        static UseCases from(ServiceLocator &locator);
    };

    explicit VpnTrafficService(UseCases useCases, QObject *parent = nullptr);
    ~VpnTrafficService() override;

    // Loads the stored counts once, initialises the facade and subscribes to
    // its traffic reports once.
    QCoro::Task<void> initialize(VpnTrafficSource *facade);
    // After a connect, or when a running connection is found again.
    QCoro::Task<void> startTracking(QString trafficKey, VpnTrafficSource *facade);
    // The running connection moved to another proxy without reconnecting.
    QCoro::Task<void> switchProxy(QString trafficKey, VpnTrafficSource *facade);
    // Writes the tracked count and its checkpoint (the application goes to the background).
    QCoro::Task<void> flush(VpnTrafficSource *facade);
    QCoro::Task<void> stopTracking(VpnTrafficSource *facade);
    // Flushes and drops the subscription; a later initialize subscribes again.
    QCoro::Task<void> dispose(VpnTrafficSource *facade);

    // 0 for a key never counted.
    qint64 downloadedBytes(const QString &trafficKey) const { return m_downloadedByKey.value().value(trafficKey); }

    TrafficByKey downloadedByKey() const { return m_downloadedByKey.value(); }
    QBindable<TrafficByKey> bindableDownloadedByKey() const { return &m_downloadedByKey; }
    // Bytes per second, now.
    qint64 downloadRate() const { return m_downloadRate.value(); }
    QBindable<qint64> bindableDownloadRate() const { return &m_downloadRate; }

    // The key being counted, if any (tests and diagnostics).
    std::optional<QString> activeKey() const { return m_activeKey; }

signals:
    void downloadedByKeyChanged();
    void downloadRateChanged();

private:
    using Self = QPointer<VpnTrafficService>;
    using Facade = QPointer<VpnTrafficSource>;

    QCoro::Task<void> initializeNow(Facade facade);
    QCoro::Task<void> flushNow(Facade facade);
    QCoro::Task<void> persistActive();
    QCoro::Task<void> forgetTracking();
    QCoro::Task<std::optional<VpnTrafficStats>> readStatsFor(QString trafficKey, Facade source);

    void onTraffic(const VpnTrafficStats &stats);
    void applySnapshot(const QString &key, qint64 total);
    void addDelta(const QString &key, qint64 delta);

    UseCases m_useCases;
    std::shared_ptr<OperationChain> m_chain = OperationChain::create();
    QMetaObject::Connection m_subscription;
    std::optional<ProxyTrafficCheckpointModel> m_checkpoint;
    std::optional<QString> m_activeKey;
    qint64 m_lastTotal = 0;
    bool m_loaded = false;

    Q_OBJECT_BINDABLE_PROPERTY(VpnTrafficService, TrafficByKey, m_downloadedByKey,
                               &VpnTrafficService::downloadedByKeyChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_downloadedByKey);
    Q_OBJECT_BINDABLE_PROPERTY(VpnTrafficService, qint64, m_downloadRate, &VpnTrafficService::downloadRateChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_downloadRate);
};
