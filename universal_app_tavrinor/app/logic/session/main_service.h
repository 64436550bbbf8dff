#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <memory>
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AppUseCases;
class ExternalUrlOpener;

// The main window's authorisation flag, selected tab and open-route name;
// the local log-out and the opening of external links.
class MainService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged BINDABLE bindableIsAuth)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged BINDABLE bindableSelectedIndex)
    Q_PROPERTY(QString rootName READ rootName NOTIFY rootNameChanged BINDABLE bindableRootName)
public:
    // Reads the stored authorisation flag at once (not awaited).
    MainService(std::shared_ptr<AppUseCases> useCases, std::shared_ptr<ExternalUrlOpener> urlOpener,
                QObject *parent = nullptr);
    ~MainService() override;

    bool isAuth() const { return m_isAuth.value(); }
    QBindable<bool> bindableIsAuth() const { return &m_isAuth; }
    int selectedIndex() const { return m_selectedIndex.value(); }
    QBindable<int> bindableSelectedIndex() const { return &m_selectedIndex; }
    QString rootName() const { return m_rootName.value(); }
    QBindable<QString> bindableRootName() const { return &m_rootName; }

    // Publishes whether an access token is stored (again after a sign-in).
    QCoro::Task<void> fetchIsAuth();
    // Deletes the stored tokens, the selected-proxy key and the stored
    // protocol choices; false when that failed. The session state, the tab
    // and the screen are left as they are. Never throws.
    QCoro::Task<bool> logOut();
    // Opens a link with the system; false (and the opener not asked) for a
    // text that is no URL, has no scheme or a scheme the application does not
    // open; false when the opener fails or throws (the error is recorded).
    // Whenever it gives false the user is told: "Failed to open link", an
    // error snack bar for 3 s, in the language of that moment.
    Q_INVOKABLE bool openExternalUrl(const QString &text);
    // The open-route name cleared and the tab selected, together.
    Q_INVOKABLE void updateRootName(int index);
    // The first tab and the route "/", together.
    Q_INVOKABLE void resetNavigation();

    // The run's main service opens the link (as openExternalUrl); false when
    // the run has none. For widgets that are no store's (document and FAQ
    // links).
    static bool openWithRun(const QString &text);
    // Tells the user a link could not be opened: "Failed to open link", as
    // the payment page says it. Nothing without a navigation service (a test
    // of the service alone).
    static void reportNotOpened();

signals:
    void isAuthChanged();
    void selectedIndexChanged();
    void rootNameChanged();

private:
    std::shared_ptr<AppUseCases> m_useCases;
    std::shared_ptr<ExternalUrlOpener> m_urlOpener;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(MainService, bool, m_isAuth, false, &MainService::isAuthChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isAuth);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(MainService, int, m_selectedIndex, 0, &MainService::selectedIndexChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_selectedIndex);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(MainService, QString, m_rootName, QStringLiteral("/"),
                                         &MainService::rootNameChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_rootName);
};
