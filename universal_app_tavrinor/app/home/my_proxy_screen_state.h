#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/logic/enums/app_enums.h"

#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"

// The proxy page's state and the choices of its menus: which page shows (the
// list, or the bulk page with its action and period), which menu is open and
// for which proxy. Every choice makes one store call and opens the next sheet
// or page in the panel. It is the `source` of the sheets it opens (a sheet's
// property map drops functions), and the menus call it back by name:
// chooseAction, addProxy, selectPeriod, periodMenuCancelled, selectProtocol,
// editLocalProxy, deleteLocalProxy, closeMenu.
//
// Created by the page (`MyProxyScreenState { store: root.store }`); when it
// goes while the bulk page shows (a tab switch), the ticks are cleared.
class MyProxyScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProxyStore *store READ store WRITE setStore NOTIFY storeChanged)
    // An ActionWithProxy index; -1 while the list shows.
    Q_PROPERTY(int action READ action NOTIFY actionChanged)
    Q_PROPERTY(int period READ period NOTIFY actionChanged)
    Q_PROPERTY(bool bulk READ bulk NOTIFY actionChanged)
    // The sheet open now ("" none), as opened by this state.
    Q_PROPERTY(QString openMenu READ openMenu NOTIFY openMenuChanged)
    // The bought proxy (0: all proxies) or own proxy of the open menu.
    Q_PROPERTY(double menuProxyId READ menuProxyId NOTIFY openMenuChanged)
    Q_PROPERTY(double menuLocalId READ menuLocalId NOTIFY openMenuChanged)
public:
    explicit MyProxyScreenState(QObject *parent = nullptr);
    ~MyProxyScreenState() override;

    ProxyStore *store() const { return m_store; }
    void setStore(ProxyStore *store);
    int action() const { return m_action; }
    int period() const { return m_period; }
    bool bulk() const { return m_action >= 0; }
    QString openMenu() const { return m_openMenu; }
    double menuProxyId() const { return double(m_menuProxyId); }
    double menuLocalId() const { return double(m_menuLocalId); }

    // The app bar's three dots, a row's three dots, an own row's three dots.
    Q_INVOKABLE void openAllMenu();
    Q_INVOKABLE void openRowMenu(double proxyId);
    Q_INVOKABLE void openLocalMenu(double localId);
    // "Add" of the guest bar and "Add proxy": the empty own-proxy form.
    Q_INVOKABLE void addProxy();

    // The menus' choices.
    Q_INVOKABLE void chooseAction(int actionIndex);
    Q_INVOKABLE void selectPeriod(int days);
    // "Back" of the period menu: the action menu it came from.
    Q_INVOKABLE void periodMenuCancelled();
    Q_INVOKABLE void selectProtocol(int protocolIndex);
    Q_INVOKABLE void editLocalProxy();
    Q_INVOKABLE void deleteLocalProxy();
    Q_INVOKABLE void closeMenu();

    // The bulk page: its entry, and Cancel (back to the list, no ticks).
    Q_INVOKABLE void applyBulk();
    // The bulk page with this action and period, ticks cleared.
    Q_INVOKABLE void startBulk(int actionIndex, int period);
    Q_INVOKABLE void closeBulk();

signals:
    void storeChanged();
    void actionChanged();
    void openMenuChanged();

protected:
    // Where sheets and pages open (the panel's navigator); tests may watch.
    virtual void showSheet(const QString &type, const QVariantMap &properties);
    virtual void hideSheet();
    virtual void openPage(const QString &name, const QVariantMap &arguments = {});

private:
    enum class Menu { none, all, row, period, protocol, bulkProtocol, local };
    void open(Menu menu, const QVariantMap &properties = {});
    void setAction(int action, int period);

    QPointer<ProxyStore> m_store;
    int m_action = -1;
    int m_period = 0;
    // The action whose period menu is open.
    ActionWithProxy m_periodAction = ActionWithProxy::extend;
    QString m_openMenu;
    qint64 m_menuProxyId = 0;
    qint64 m_menuLocalId = 0;
};
