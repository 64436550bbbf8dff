#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "universal_app_tavrinor/app/logic/debug/debug_service.h"

class QQmlEngine;
class QJSEngine;
class AppLocalizations;
class NavigationService;
class ServiceLocator;

// The debug tools' view of the developer settings, and the proxy engine's
// native log lines, polled every 2 s while the log sheet is open. One for the
// whole run, owned by the application root.
class DebugStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool isSingBoxLogsEnabled READ isSingBoxLogsEnabled NOTIFY isSingBoxLogsEnabledChanged)
    Q_PROPERTY(bool useMockEndpoint READ useMockEndpoint NOTIFY useMockEndpointChanged)
    Q_PROPERTY(QString mockIp READ mockIp NOTIFY mockDataChanged)
    Q_PROPERTY(qint64 mockPortHttp READ mockPortHttp NOTIFY mockDataChanged)
    Q_PROPERTY(qint64 mockPortSocks5 READ mockPortSocks5 NOTIFY mockDataChanged)
    Q_PROPERTY(QString mockUsername READ mockUsername NOTIFY mockDataChanged)
    Q_PROPERTY(QStringList logs READ logs NOTIFY logsChanged)
    Q_PROPERTY(QString logsText READ logsText NOTIFY logsChanged)
    Q_PROPERTY(bool isPolling READ isPolling NOTIFY isPollingChanged)
    // Why the last store of the developer settings failed; empty once a
    // later one succeeded. The developer panel shows it.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)
public:
    // The native log of the connection engine, as text ("\n" between lines).
    using NativeLog = std::function<QString()>;

    // Sheets, snack bars and texts come from `locator`, the run's.
    DebugStore(std::shared_ptr<DebugService> debugService, ServiceLocator &locator, QObject *parent = nullptr);
    ~DebugStore() override;
    static DebugStore *create(QQmlEngine *engine, QJSEngine *);

    bool isEnabled() const { return m_debugService->isEnabled(); }
    bool isSingBoxLogsEnabled() const { return m_debugService->isSingBoxLogsEnabled(); }
    bool useMockEndpoint() const { return m_debugService->useMockEndpoint(); }
    QString mockIp() const { return m_debugService->mockIp(); }
    qint64 mockPortHttp() const { return m_debugService->mockPortHttp(); }
    qint64 mockPortSocks5() const { return m_debugService->mockPortSocks5(); }
    QString mockUsername() const { return m_debugService->mockUsername(); }
    QString mockPassword() const { return m_debugService->mockPassword(); }  // never logged
    QStringList logs() const { return m_logs; }
    QString logsText() const { return m_logs.join(QLatin1Char('\n')); }
    bool isPolling() const { return m_pollTimer != nullptr; }
    bool hasNativeLog() const { return bool(m_nativeLog); }
    QString saveError() const { return m_saveError; }

    // The connection facade whose native log is polled (a ProxyVpnCore); the
    // debug view hands it over. Anything else, or null, changes nothing.
    Q_INVOKABLE void attachVpnCore(QObject *vpnCore);
    // The same for any source of native log text.
    void setNativeLog(NativeLog nativeLog);

    // A store that fails sets `saveError` and emits saveFailed; the two
    // returning a task also pass the error on to their caller.
    Q_INVOKABLE void updateIsEnabled(bool value);
    Q_INVOKABLE void updateSingBoxLogsEnabled(bool value);
    QCoro::Task<void> saveMockData(QString ip, std::optional<qint64> portHttp, std::optional<qint64> portSocks5,
                                   QString username, QString password);
    QCoro::Task<void> resetMockToDefaults();
    Q_INVOKABLE void toggleUseMock();

    void startLogPolling();
    Q_INVOKABLE void stopLogPolling();
    void fetchLogs();
    Q_INVOKABLE void clearLogs();

    // The log button: polls while the native log sheet is open.
    Q_INVOKABLE void openLogPanel();
    // The run's navigation service (null, logged, when it has none) and texts.
    std::shared_ptr<NavigationService> navigation() const;
    const AppLocalizations &texts() const;

    // The mock button: the mock endpoint sheet.
    Q_INVOKABLE void openMockPanel();
    // The sheet's "Copy all logs": closes it, copies the lines, says so.
    Q_INVOKABLE void copyLogs();

signals:
    void isEnabledChanged();
    void isSingBoxLogsEnabledChanged();
    void useMockEndpointChanged();
    void mockDataChanged();
    void logsChanged();
    void isPollingChanged();
    void saveErrorChanged();
    // Each failed store of the developer settings, with its reason.
    void saveFailed(const QString &message);

private:
    // How a store of the settings ended: its error, or none when every value
    // was stored.
    struct Saved {
        std::exception_ptr error;
    };
    // Awaits a store of the settings and records how it ended.
    QCoro::Task<Saved> recordSaving(QCoro::Task<void> saving);
    void setSaveError(const QString &message);

    std::shared_ptr<DebugService> m_debugService;
    ServiceLocator &m_locator;
    NativeLog m_nativeLog;
    QStringList m_logs;
    QTimer *m_pollTimer = nullptr;
    QString m_saveError;
};

// The mock endpoint sheet's form: its own copy of the five values until
// "Save" or "Reset". Lives as long as the sheet.
class MockConnectionForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString ip MEMBER m_ip NOTIFY fieldsChanged)
    Q_PROPERTY(QString portHttp MEMBER m_portHttp NOTIFY fieldsChanged)
    Q_PROPERTY(QString portSocks5 MEMBER m_portSocks5 NOTIFY fieldsChanged)
    Q_PROPERTY(QString username MEMBER m_username NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY fieldsChanged)
    // Set once by the sheet; fills the fields from it.
    Q_PROPERTY(DebugStore *store READ store WRITE setStore NOTIFY storeChanged)
public:
    explicit MockConnectionForm(QObject *parent = nullptr) : QObject(parent) {}

    DebugStore *store() const { return m_store; }
    void setStore(DebugStore *store);

    // The names of the invalid values ("ip", "port_http", "port_socks5",
    // "username", "password"), in that order, of trimmed texts.
    static QStringList invalidNames(const QString &ip, const QString &portHttp, const QString &portSocks5,
                                    const QString &username, const QString &password);

    // "Save" closes the sheet and says "Mock connection saved" only when
    // every value was stored; otherwise the sheet stays with its values.
    Q_INVOKABLE void save();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void toggleUseMock();
    QCoro::Task<void> saveNow();
    QCoro::Task<void> resetNow();

signals:
    void fieldsChanged();
    void storeChanged();
    // Shown in a plain snack bar; nothing was stored.
    void invalidValues(const QString &message);

private:
    void fill();

    QPointer<DebugStore> m_store;
    QString m_ip, m_portHttp, m_portSocks5, m_username, m_password;
};
