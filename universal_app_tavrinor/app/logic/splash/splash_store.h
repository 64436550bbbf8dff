#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "domain/entities/session_state.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AuthService;
class LocalizationService;
class MainService;
class NotificationService;
class ServerHealthService;
class SessionService;
class ServiceLocator;
class SettingsService;
class VersionCheckService;

// Decides at every start where the user goes: the first-run screens (terms,
// then notifications), the sign-in flow or the main window. On the way it
// restores the session, initialises desktop notifications, checks the
// server's health and renews a signed-in user's token; the version check runs
// beside it and never changes the route.
//
// The splash shell creates it as soon as the shell appears; the start-up runs
// from the event loop right after construction, so the shell's first pages
// exist before anything navigates. The shell may go while the start-up waits
// (the health check, the renewal): every action holds a guard, and a store
// whose shell has gone (disposed, or deleted) writes and navigates nothing.
class SplashStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The splash shell provides the splash store")
    Q_PROPERTY(bool isLoadingAcceptTerms READ isLoadingAcceptTerms NOTIFY isLoadingAcceptTermsChanged)
public:
    struct Services {
        std::shared_ptr<AuthService> auth;
        std::shared_ptr<NotificationService> notifications;
        std::shared_ptr<VersionCheckService> versionCheck;
        std::shared_ptr<ServerHealthService> serverHealth;
        std::shared_ptr<SessionService> session;
        std::shared_ptr<SettingsService> settings;
        // The main state refreshed after a renewal; the texts of the moment.
        std::shared_ptr<MainService> main;
        std::shared_ptr<LocalizationService> localization;

        static Services from(ServiceLocator &locator);
    };

    explicit SplashStore(Services services, QObject *parent = nullptr);
    ~SplashStore() override;

    bool isLoadingAcceptTerms() const { return m_isLoadingAcceptTerms.value(); }

    // The shell has gone: whatever still runs ends without effect.
    void dispose() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

    // The decision once the session state is known.
    QCoro::Task<void> checkPrivacyPolicy(SessionState state);
    // Renews the access token: "/home" on success, else unauthorized and "/login".
    QCoro::Task<void> refreshToken();
    // The terms screen's "Accept": stores the acceptance, then the notification step.
    QCoro::Task<void> onAcceptTerms();
    // The notification step's "Continue".
    QCoro::Task<void> onAllowNotifications();

    // The screens' actions, not awaited.
    Q_INVOKABLE void startAcceptTerms();
    Q_INVOKABLE void startAllowNotifications();

signals:
    void isLoadingAcceptTermsChanged();

private:
    QCoro::Task<void> startup();
    QCoro::Task<void> checkVersion();
    // Notifications are a convenience: a refused registration is logged and
    // the start goes on. False when the store went meanwhile.
    QCoro::Task<bool> initNotifications();

    // Whether `self` may still act: not deleted, its shell not gone.
    static bool isLive(const QPointer<SplashStore> &self) { return self && !self->m_disposed; }

    Services m_services;
    bool m_disposed = false;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SplashStore, bool, m_isLoadingAcceptTerms, false,
                                         &SplashStore::isLoadingAcceptTermsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoadingAcceptTerms);
};
