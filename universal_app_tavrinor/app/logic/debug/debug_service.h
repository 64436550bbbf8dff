#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <memory>
#include <optional>

#include "domain/entities/debug_settings_model.h"
#include "domain/use_cases/debug_use_cases.h"
#include "shared/flavor.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class ServiceLocator;

// The developer settings of the run: the server flavor the backend calls go
// to, the developer switches and the mock proxy endpoint. Everything but the
// debug-view switch (`isSingBoxLogsEnabled`) is stored; the mock password in
// the encrypted part of the preferences. The mock password is never logged.
class DebugService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int serverFlavor READ serverFlavorIndex NOTIFY serverFlavorChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged BINDABLE bindableIsEnabled)
    Q_PROPERTY(bool isSingBoxLogsEnabled READ isSingBoxLogsEnabled NOTIFY isSingBoxLogsEnabledChanged BINDABLE
                   bindableIsSingBoxLogsEnabled)
    Q_PROPERTY(bool useMockEndpoint READ useMockEndpoint NOTIFY useMockEndpointChanged BINDABLE bindableUseMockEndpoint)
public:
    static constexpr qint64 defaultMockPortHttp = 63072;
    static constexpr qint64 defaultMockPortSocks5 = 63073;

    // The two use cases it reads and stores through: it is needed at start-up,
    // right after the registrations, and must not build the whole bundle.
    struct UseCases {
        std::shared_ptr<FetchDebugSettingsUseCase> fetchDebugSettingsUseCase;
        std::shared_ptr<UpdateDebugSettingsUseCase> updateDebugSettingsUseCase;

        static UseCases from(ServiceLocator &locator);
    };

    // Starts reading the stored values, without waiting.
    explicit DebugService(UseCases useCases, QObject *parent = nullptr);

    Flavor serverFlavor() const { return m_serverFlavor.value(); }
    QBindable<Flavor> bindableServerFlavor() const { return &m_serverFlavor; }
    int serverFlavorIndex() const { return int(serverFlavor()); }
    bool isEnabled() const { return m_isEnabled.value(); }
    QBindable<bool> bindableIsEnabled() const { return &m_isEnabled; }
    bool isSingBoxLogsEnabled() const { return m_isSingBoxLogsEnabled.value(); }
    QBindable<bool> bindableIsSingBoxLogsEnabled() const { return &m_isSingBoxLogsEnabled; }
    bool useMockEndpoint() const { return m_useMockEndpoint.value(); }
    QBindable<bool> bindableUseMockEndpoint() const { return &m_useMockEndpoint; }
    QString mockIp() const { return m_mockIp.value(); }
    QBindable<QString> bindableMockIp() const { return &m_mockIp; }
    qint64 mockPortHttp() const { return m_mockPortHttp.value(); }
    QBindable<qint64> bindableMockPortHttp() const { return &m_mockPortHttp; }
    qint64 mockPortSocks5() const { return m_mockPortSocks5.value(); }
    QBindable<qint64> bindableMockPortSocks5() const { return &m_mockPortSocks5; }
    QString mockUsername() const { return m_mockUsername.value(); }
    QBindable<QString> bindableMockUsername() const { return &m_mockUsername; }
    QString mockPassword() const { return m_mockPassword.value(); }
    QBindable<QString> bindableMockPassword() const { return &m_mockPassword; }

    // Reads the stored record (missing values are the defaults) into the
    // seven stored values at once.
    QCoro::Task<void> fetchDebugSettings();
    // Start-up, right after the registrations: the stored flavor (an unknown
    // stored name counts as none), else the build's, is put in force.
    void fetchServerFlavor();

    // Each changes its value first, then stores the record; a failing write
    // reaches the caller and the value stays changed for this run.
    QCoro::Task<void> updateIsEnabled(bool value);
    // In memory only: off again at every start.
    QCoro::Task<void> updateSingBoxLogsEnabled(bool value);
    QCoro::Task<void> updateUseMockEndpoint(bool value);
    // A missing port keeps its value.
    QCoro::Task<void> updateMockData(QString ip, std::optional<qint64> portHttp, std::optional<qint64> portSocks5,
                                     QString username, QString password);
    QCoro::Task<void> resetMockToDefaults();

    // Stores the other flavor and puts it in force; a flavor that could not be
    // stored throws std::runtime_error("Server environment was not saved") and
    // the flavor stays.
    QCoro::Task<void> switchToOppositeServer();

signals:
    void serverFlavorChanged();
    void isEnabledChanged();
    void isSingBoxLogsEnabledChanged();
    void useMockEndpointChanged();
    void mockDataChanged();

private:
    DebugSettingsModel currentModel() const;
    QCoro::Task<void> storeCurrentModel();

    UseCases m_useCases;
    Q_OBJECT_BINDABLE_PROPERTY(DebugService, Flavor, m_serverFlavor, &DebugService::serverFlavorChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_serverFlavor);
    Q_OBJECT_BINDABLE_PROPERTY(DebugService, bool, m_isEnabled, &DebugService::isEnabledChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isEnabled);
    Q_OBJECT_BINDABLE_PROPERTY(DebugService, bool, m_isSingBoxLogsEnabled, &DebugService::isSingBoxLogsEnabledChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isSingBoxLogsEnabled);
    Q_OBJECT_BINDABLE_PROPERTY(DebugService, bool, m_useMockEndpoint, &DebugService::useMockEndpointChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_useMockEndpoint);
    Q_OBJECT_BINDABLE_PROPERTY(DebugService, QString, m_mockIp, &DebugService::mockDataChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_mockIp);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DebugService, qint64, m_mockPortHttp, defaultMockPortHttp,
                                         &DebugService::mockDataChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_mockPortHttp);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DebugService, qint64, m_mockPortSocks5, defaultMockPortSocks5,
                                         &DebugService::mockDataChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_mockPortSocks5);
    Q_OBJECT_BINDABLE_PROPERTY(DebugService, QString, m_mockUsername, &DebugService::mockDataChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_mockUsername);
    Q_OBJECT_BINDABLE_PROPERTY(DebugService, QString, m_mockPassword, &DebugService::mockDataChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_mockPassword);
};
