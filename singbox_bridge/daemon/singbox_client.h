#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "singbox_bridge/daemon/singbox_platform_interface.h"

// The one entry point through which the application uses the proxy engine.
// Apart from initialize() and the fixed group tag of selectOutbound() every
// operation forwards to SingboxPlatformInterface::instance(), read at the
// moment of the call; results and failures pass through unchanged. While no
// implementation is installed, every operation fails with StateError
// "SingboxPlatformInterface not initialized".
//
// Instances hold nothing: any number of them behave alike.
class SingboxClient {
public:
    // The selector group of every profile this client starts.
    static constexpr const char *kProxyGroupTag = "proxy";

    // Once per process: installs a fresh platform as the instance (by default
    // the desktop platform from its own library, EnginePlatformModule) and
    // initialises it with the engine directories under the application's
    // cache directory. Concurrent calls share one initialisation; after it
    // succeeded every later call completes at once without contacting
    // anything. A failed initialisation is not kept: the next call tries again.
    QCoro::Task<void> initialize();

    QCoro::Task<void> connect(SessionOptions options);
    QCoro::Task<void> disconnect();
    QCoro::Task<void> checkConfig(QString content);
    // A check to come: its slow start begins now (see SingboxPlatformInterface).
    std::unique_ptr<SingboxPlatformInterface::PreparedCheck> prepareConfigCheck();
    QCoro::Task<void> checkConfig(QString content, std::unique_ptr<SingboxPlatformInterface::PreparedCheck> prepared);
    QCoro::Task<bool> requestVPNPermission();
    QCoro::Task<ServiceState> getServiceState();
    // Selects `outboundTag` in the group "proxy".
    QCoro::Task<void> selectOutbound(QString outboundTag);
    QCoro::Task<void> urlTest(QString groupTag);
    QCoro::Task<void> closeAllConnections();
    QCoro::Task<TrafficStats> getTrafficStats();

    // The installed implementation's engine events (state, groups, faults,
    // log, traffic); a later initialize() installs another implementation
    // with events of its own.
    EngineEvents *events();

    // Makes the implementation that initialize() installs; the default loads
    // the desktop platform with its standard settings. For tests and
    // development runs.
    using PlatformFactory = std::function<std::shared_ptr<SingboxPlatformInterface>()>;
    static void setPlatformFactory(PlatformFactory factory);
    // Drops the installed implementation and the initialisation, keeping the
    // factory: the application's shutdown, before the process exits. The
    // desktop platform's library is loaded after this code, so at exit its
    // globals (gRPC's among them) are torn down first; a platform still
    // installed then would be destroyed on top of them.
    static void release();
    // Forgets the process-wide initialisation and the factory (tests).
    static void resetForTesting();

    // "<cache directory>/singbox_bridge_engine" and so on, from the two directories.
    static EngineOptions engineOptionsFor(const QString &cacheDirectory, const QString &tempDirectory);
};
