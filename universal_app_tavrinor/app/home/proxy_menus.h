#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "shared/enums/type_proxy_enum.h"
#include "universal_app_tavrinor/app/logic/enums/app_enums.h"

class AppLocalizations;
class QQmlEngine;
class QJSEngine;
class Tr;

// One entry of a proxy menu: the group it stands in (0, 1 or 2, shown in that
// order), its label, whether a tap does anything, and what it chooses: a
// command ("action", "addProxy", "period", "disconnect", "protocol", "edit",
// "delete") with its value (an ActionWithProxy or TypeProxyEnum index, or
// days). A value for QML (`entry.label`).
struct ProxyMenuEntry {
    Q_GADGET
    QML_VALUE_TYPE(proxyMenuEntry)
    Q_PROPERTY(int group MEMBER group)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QString command MEMBER command)
    Q_PROPERTY(int value MEMBER value)
public:
    int group = 0;
    QString label;
    bool enabled = true;
    QString command;
    int value = 0;

    bool operator==(const ProxyMenuEntry &) const = default;
};

// The entries of the proxy list's menus, decided without a window, in the
// language of the catalogue given.
namespace ProxyMenus {

// A bought proxy's menu (`isForAllProxy` false: "Notes" first, "More
// details" last) or the menu for all of them ("Add proxy" first when
// `withAddProxy`).
QList<ProxyMenuEntry> actionMenu(bool isForAllProxy, bool withAddProxy, const AppLocalizations &texts);
// The renewal periods; the one equal to `currentPeriod` is greyed and inert.
// "Disconnect" ends it when `withDisconnect` and a current period other than
// 0 is known.
QList<ProxyMenuEntry> periodMenu(std::optional<qint64> currentPeriod, bool withDisconnect,
                                 const AppLocalizations &texts);
// One entry per protocol, in the order given, its display text in capitals.
QList<ProxyMenuEntry> protocolMenu(const QList<TypeProxyEnum> &protocols);
// An own proxy's menu: "Edit", "Delete" (its cancel reads localProxyMenuCancel).
QList<ProxyMenuEntry> localProxyMenu(const AppLocalizations &texts);
QString localProxyMenuCancel(const AppLocalizations &texts);
// The bulk page's one entry: the action and the count of ticked proxies;
// empty for the actions the page does not offer.
QString bulkLabel(ActionWithProxy action, qint64 count, const AppLocalizations &texts);

// The entries as QML reads them (a list of proxyMenuEntry).
QVariantList toVariantList(const QList<ProxyMenuEntry> &entries);

}  // namespace ProxyMenus

// The menus for QML, in the language shown at the moment of the call (a
// menu is built when its sheet opens): `ProxyMenuTexts.periodMenu(30, true)`.
class ProxyMenuTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // No default constructor: QML calls create().
    explicit ProxyMenuTexts(Tr *tr, QObject *parent = nullptr);
    static ProxyMenuTexts *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QVariantList actionMenu(bool isForAllProxy, bool withAddProxy) const;
    // `currentPeriod` below 0: none is known.
    Q_INVOKABLE QVariantList periodMenu(int currentPeriod, bool withDisconnect) const;
    // Indexes of TypeProxyEnum (a list of numbers); others are left out.
    Q_INVOKABLE QVariantList protocolMenu(const QVariantList &protocolIndexes) const;
    Q_INVOKABLE QVariantList localProxyMenu() const;
    Q_INVOKABLE QString localProxyMenuCancel() const;
    Q_INVOKABLE QString bulkLabel(int actionIndex, int count) const;

private:
    const AppLocalizations &texts() const;
    QPointer<Tr> m_tr;
};
