#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <functional>
#include <memory>

#include "domain/entities/session_state.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AppUseCases;

// Owns the session state (unauthorized, guest, authenticated) for the whole
// run and answers whether the main flow may be entered. Every change is
// stored before it is published: whoever sees the new state (the router's
// redirect among them) can rely on it being there at the next start.
class SessionService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY sessionStateChanged)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY sessionStateChanged)
    Q_PROPERTY(bool canAccessMainFlow READ canAccessMainFlow NOTIFY canAccessMainFlowChanged BINDABLE
                   bindableCanAccessMainFlow)
public:
    // Gives the use-case bundle; asked once, at the first restore or change.
    // The router's first question (at the first frame) reads only the state,
    // and must not build the whole domain block with the bundle.
    using UseCasesProvider = std::function<std::shared_ptr<AppUseCases>()>;

    explicit SessionService(UseCasesProvider useCases, QObject *parent = nullptr);
    ~SessionService() override;

    SessionState sessionState() const { return m_sessionState.value(); }
    QBindable<SessionState> bindableSessionState() const { return &m_sessionState; }
    bool isGuest() const { return sessionState() == SessionState::guest; }
    bool isAuthenticated() const { return sessionState() == SessionState::authenticated; }
    // Signed in, or a guest.
    bool canAccessMainFlow() const { return m_canAccessMainFlow.value(); }
    QBindable<bool> bindableCanAccessMainFlow() const { return &m_canAccessMainFlow; }

    // The stored state; with none stored, authenticated when an access token
    // is stored, else unauthorized. Published and yielded.
    QCoro::Task<SessionState> restore();
    QCoro::Task<void> setAuthenticated();
    QCoro::Task<void> setUnauthorized();
    QCoro::Task<void> enterGuestMode();

signals:
    void sessionStateChanged();
    void canAccessMainFlowChanged();

private:
    // Stores first, then publishes; a failure to store reaches the caller and
    // the state stays as it was.
    QCoro::Task<void> setState(SessionState state);
    const AppUseCases &useCases();

    UseCasesProvider m_provideUseCases;
    std::shared_ptr<AppUseCases> m_useCases;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SessionService, SessionState, m_sessionState, SessionState::unauthorized,
                                         &SessionService::sessionStateChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_sessionState);
    Q_OBJECT_BINDABLE_PROPERTY(SessionService, bool, m_canAccessMainFlow, &SessionService::canAccessMainFlowChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_canAccessMainFlow);
};
