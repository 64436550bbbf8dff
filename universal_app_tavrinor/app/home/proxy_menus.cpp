/*
 * Builds the entries of the proxy list's menus as plain values in ProxyMenus and hands them to QML
 * through the ProxyMenuTexts singleton. Each ProxyMenuTexts method checks or converts its QML
 * arguments, takes the catalogue of the current language from texts(), calls the ProxyMenus
 * function of the same name and turns the result into a QVariantList of ProxyMenuEntry gadgets.
 * The catalogue is read at each call, so a menu built after a language change already uses the new
 * texts.
 */
#include "universal_app_tavrinor/app/home/proxy_menus.h"

#include <QQmlEngine>

#include "shared/enum_traits.h"
#include "shared/enums/renewal_periods.h"
#include "universal_app_tavrinor/app/home/proxy_row_rules.h"
#include "universal_app_tavrinor/app/logic/enums/enum_titles.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/i18n/tr.h"

namespace ProxyMenus {

QList<ProxyMenuEntry> actionMenu(bool isForAllProxy, bool withAddProxy, const AppLocalizations &texts) {
    // The lambda captures isForAllProxy, so every action's title follows whether the menu is for
    // one proxy or for all; the entry's value is the ActionWithProxy index, which QML hands back
    // with the "action" command.
    const auto action = [&](int group, ActionWithProxy value) {
        return ProxyMenuEntry{group, title(value, texts, isForAllProxy), true, QStringLiteral("action"), int(value)};
    };
    QList<ProxyMenuEntry> entries;
    // "Add proxy" is appended only when withAddProxy is set and sits in group 0, ahead of "Notes"
    // when both are present.
    if (withAddProxy) entries.append({0, texts.proxyMenuAddProxy(), true, QStringLiteral("addProxy"), 0});
    if (!isForAllProxy) entries.append(action(0, ActionWithProxy::notes));
    // Change type, auto-extend and extend make group 1 in both kinds of menu, always in this
    // order.
    for (ActionWithProxy value : {ActionWithProxy::changeType, ActionWithProxy::autoExtend, ActionWithProxy::extend})
        entries.append(action(1, value));
    if (!isForAllProxy) entries.append(action(2, ActionWithProxy::moreDetails));
    return entries;
}

QList<ProxyMenuEntry> periodMenu(std::optional<qint64> currentPeriod, bool withDisconnect,
                                 const AppLocalizations &texts) {
    QList<ProxyMenuEntry> entries;
    // One entry per renewal period, in the order renewalPeriods() gives. Comparing days with an
    // empty optional is always unequal, so with no known period every entry is enabled; with
    // currentPeriod 30 only the 30-day entry is disabled.
    for (qint64 days : renewalPeriods())
        entries.append({0, texts.proxyMenuPeriodDays(QString::number(days)), days != currentPeriod,
                        QStringLiteral("period"), int(days)});
    // value_or(0) makes an unknown period behave like 0, so "Disconnect" appears only when
    // withDisconnect is set and a nonzero current period is known.
    if (withDisconnect && currentPeriod.value_or(0) != 0)
        entries.append({0, texts.proxyMenuDisconnect(), true, QStringLiteral("disconnect"), 0});
    return entries;
}

QList<ProxyMenuEntry> protocolMenu(const QList<TypeProxyEnum> &protocols) {
    QList<ProxyMenuEntry> entries;
    for (TypeProxyEnum protocol : protocols)
        entries.append(
            {0, ProxyRowRules::protocolLabel(protocol).toUpper(), true, QStringLiteral("protocol"), int(protocol)});
    return entries;
}

QList<ProxyMenuEntry> localProxyMenu(const AppLocalizations &texts) {
    return {{0, texts.proxyMenuEdit(), true, QStringLiteral("edit"), 0},
            {0, texts.proxyMenuDelete(), true, QStringLiteral("delete"), 0}};
}

QString localProxyMenuCancel(const AppLocalizations &texts) { return texts.proxyMenuBack(); }

// The count is formatted as a plain number before it goes into the catalogue's text, e.g. 3 gives
// "3".
QString bulkLabel(ActionWithProxy action, qint64 count, const AppLocalizations &texts) {
    const QString n = QString::number(count);
    switch (action) {
        case ActionWithProxy::changeType:
            return texts.proxyBulkChangeType(n);
        case ActionWithProxy::autoExtend:
            return texts.proxyBulkAutoExtend(n);
        case ActionWithProxy::extend:
            return texts.proxyBulkExtend(n);
        case ActionWithProxy::notes:
        // Notes and more details have no bulk text and fall through to the empty string.
        case ActionWithProxy::moreDetails:
            break;
    }
    return {};
}

QVariantList toVariantList(const QList<ProxyMenuEntry> &entries) {
    QVariantList list;
    for (const ProxyMenuEntry &entry : entries) list.append(QVariant::fromValue(entry));
    return list;
}

}  // namespace ProxyMenus

ProxyMenuTexts::ProxyMenuTexts(Tr *tr, QObject *parent) : QObject(parent), m_tr(tr) {}

ProxyMenuTexts *ProxyMenuTexts::create(QQmlEngine *engine, QJSEngine *) {
    // The singleton is parented to the engine and uses the run's Tr from AppRoot.
    return new ProxyMenuTexts(AppRoot::of(engine).tr(), engine);
}

const AppLocalizations &ProxyMenuTexts::texts() const {
    // Falls back to English when no Tr was given or it has been destroyed, since the QPointer then
    // reads null.
    return m_tr ? m_tr->localizations() : AppLocalizations::english();
}

QVariantList ProxyMenuTexts::actionMenu(bool isForAllProxy, bool withAddProxy) const {
    return ProxyMenus::toVariantList(ProxyMenus::actionMenu(isForAllProxy, withAddProxy, texts()));
}

QVariantList ProxyMenuTexts::periodMenu(int currentPeriod, bool withDisconnect) const {
    // QML passes a plain int, and any negative value means no period is known: -1 gives nullopt,
    // so every period stays enabled and no "Disconnect" is offered.
    const auto current = currentPeriod < 0 ? std::nullopt : std::optional<qint64>(currentPeriod);
    return ProxyMenus::toVariantList(ProxyMenus::periodMenu(current, withDisconnect, texts()));
}

QVariantList ProxyMenuTexts::protocolMenu(const QVariantList &protocolIndexes) const {
    QList<TypeProxyEnum> protocols;
    for (const QVariant &index : protocolIndexes) {
        const int value = index.toInt();
        // Values outside TypeProxyEnum's range are dropped, e.g. [0, 99, -1] keeps only 0; the
        // order of the rest is kept.
        if (value >= 0 && value < enumValues<TypeProxyEnum>().size()) protocols.append(TypeProxyEnum(value));
    }
    return ProxyMenus::toVariantList(ProxyMenus::protocolMenu(protocols));
}

QVariantList ProxyMenuTexts::localProxyMenu() const {
    return ProxyMenus::toVariantList(ProxyMenus::localProxyMenu(texts()));
}

QString ProxyMenuTexts::localProxyMenuCancel() const { return ProxyMenus::localProxyMenuCancel(texts()); }

QString ProxyMenuTexts::bulkLabel(int actionIndex, int count) const {
    // Rejects indexes below zero or above moreDetails's before the cast, returning empty text.
    if (actionIndex < 0 || actionIndex > int(ActionWithProxy::moreDetails)) return {};
    return ProxyMenus::bulkLabel(ActionWithProxy(actionIndex), count, texts());
}
