#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include "universal_app_tavrinor/app/logic/common/observable.h"

class DebugService;
class NavigationService;
class SessionService;
class ServiceLocator;
class VerifyDevPasswordUseCase;

// The hidden entrance to the developer panel: counts taps on the logo, opens
// the panel on the fifth tap within 3 s of a series' first tap, checks the
// developer password and switches the server flavor. Each widget that offers
// the entrance owns one. The typed password is never kept or logged.
class LogoStore : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool isDialogOpen READ isDialogOpen NOTIFY isDialogOpenChanged)
    Q_PROPERTY(bool isSwitchingServer READ isSwitchingServer NOTIFY isSwitchingServerChanged)
    Q_PROPERTY(bool switchServerFailed READ switchServerFailed NOTIFY switchServerFailedChanged)
    Q_PROPERTY(bool isUnlocked READ isUnlocked NOTIFY isUnlockedChanged)
    Q_PROPERTY(bool hasPasswordError READ hasPasswordError NOTIFY hasPasswordErrorChanged)
    Q_PROPERTY(bool canSwitchServer READ canSwitchServer NOTIFY canSwitchServerChanged)
    Q_PROPERTY(bool isUsingProdServer READ isUsingProdServer NOTIFY isUsingProdServerChanged)
public:
    static constexpr qint64 kTapSeriesMicros = 3'000'000;
    static constexpr int kTapsToOpen = 5;

    // Microseconds on a clock that only moves forward.
    using Clock = std::function<qint64()>;
    static qint64 monotonicMicros();
    // Shows the developer panel for the store; the owner's reaction to
    // `isDialogOpen` turning true.
    using DialogOpener = std::function<void(LogoStore *)>;

    struct Services {
        std::shared_ptr<DebugService> debugService;
        std::shared_ptr<SessionService> sessionService;
        std::shared_ptr<VerifyDevPasswordUseCase> verifyDevPassword;

        static Services from(ServiceLocator &locator);
    };

    // For the logo widget: built with its run's services (of the engine that
    // creates it), the monotonic clock, and the panel shown through the run's
    // navigation service.
    explicit LogoStore(QObject *parent = nullptr);
    LogoStore(Services services, Clock clock, DialogOpener openDialog, QObject *parent = nullptr);
    ~LogoStore() override;

    void classBegin() override;
    void componentComplete() override {}

    bool isDialogOpen() const { return m_isDialogOpen.value(); }
    bool isSwitchingServer() const { return m_isSwitchingServer.value(); }
    bool switchServerFailed() const { return m_switchServerFailed.value(); }
    bool isUnlocked() const { return m_isUnlocked.value(); }
    bool hasPasswordError() const { return m_hasPasswordError.value(); }
    bool canSwitchServer() const { return m_canSwitchServer.value(); }
    bool isUsingProdServer() const { return m_isUsingProdServer.value(); }

    Q_INVOKABLE void registerLogoTap();
    Q_INVOKABLE void verifyPassword(const QString &typed);
    Q_INVOKABLE void clearPasswordError();
    // Does nothing while a switch runs or while a user is signed in; a failed
    // switch becomes `switchServerFailed` and goes no further.
    QCoro::Task<void> switchServer();
    Q_INVOKABLE void startSwitchServer();
    // The panel went away by any means: the next opening starts locked.
    Q_INVOKABLE void closeDialog();

signals:
    void isDialogOpenChanged();
    void isSwitchingServerChanged();
    void switchServerFailedChanged();
    void isUnlockedChanged();
    void hasPasswordErrorChanged();
    void canSwitchServerChanged();
    void isUsingProdServerChanged();

private:
    void init(Services services, Clock clock, DialogOpener openDialog);

    Services m_services;
    Clock m_clock;
    DialogOpener m_openDialog;
    int m_tapCount = 0;
    std::optional<qint64> m_firstTapTime;

    Q_OBJECT_BINDABLE_PROPERTY(LogoStore, bool, m_isDialogOpen, &LogoStore::isDialogOpenChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isDialogOpen);
    Q_OBJECT_BINDABLE_PROPERTY(LogoStore, bool, m_isSwitchingServer, &LogoStore::isSwitchingServerChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isSwitchingServer);
    Q_OBJECT_BINDABLE_PROPERTY(LogoStore, bool, m_switchServerFailed, &LogoStore::switchServerFailedChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_switchServerFailed);
    Q_OBJECT_BINDABLE_PROPERTY(LogoStore, bool, m_isUnlocked, &LogoStore::isUnlockedChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isUnlocked);
    Q_OBJECT_BINDABLE_PROPERTY(LogoStore, bool, m_hasPasswordError, &LogoStore::hasPasswordErrorChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_hasPasswordError);
    Q_OBJECT_BINDABLE_PROPERTY(LogoStore, bool, m_canSwitchServer, &LogoStore::canSwitchServerChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_canSwitchServer);
    Q_OBJECT_BINDABLE_PROPERTY(LogoStore, bool, m_isUsingProdServer, &LogoStore::isUsingProdServerChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isUsingProdServer);
};

// Opens the developer panel for `store` and calls its closeDialog when the
// panel goes away by any means (also the settings' version line uses it).
QCoro::Task<void> showDebugSettingsDialog(std::shared_ptr<NavigationService> navigation, LogoStore *store);
