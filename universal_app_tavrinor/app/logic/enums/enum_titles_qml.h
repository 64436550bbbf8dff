/*
 * Declares the QML singleton that exposes enumeration titles as string lists indexed by member
 * value. QML gets it through create(), which hands back the instance held by AppRoot. C++ builds
 * it with a Tr, whose change signal drives the one changed signal that every property notifies on.
 * Each getter computes its list again on every read, so a binding shows the new language as soon
 * as changed fires.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Tr;

// The enumeration titles for QML, in the current language: one list per
// title operation, indexed by the member's value
// (`EnumTitles.settingsBloks[AppEnums.SettingsBloks.faq]`). Follows `Tr`.
class EnumTitles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList settingsBloks READ settingsBloks NOTIFY changed)
    Q_PROPERTY(QStringList personalDesktopSettings READ personalDesktopSettings NOTIFY changed)
    Q_PROPERTY(QStringList actionsWithProxyForAll READ actionsWithProxyForAll NOTIFY changed)
    Q_PROPERTY(QStringList actionsWithProxyForOne READ actionsWithProxyForOne NOTIFY changed)
    Q_PROPERTY(QStringList dateRanges READ dateRanges NOTIFY changed)
    Q_PROPERTY(QStringList ipTypes READ ipTypes NOTIFY changed)
    Q_PROPERTY(QStringList statusProxies READ statusProxies NOTIFY changed)
    Q_PROPERTY(QStringList localProxyAuthenticationMethods READ localProxyAuthenticationMethods NOTIFY changed)
    Q_PROPERTY(QStringList anonymityLevels READ anonymityLevels NOTIFY changed)
    Q_PROPERTY(QStringList subscriptionNames READ subscriptionNames NOTIFY changed)
    Q_PROPERTY(QStringList subscriptionTitles READ subscriptionTitles NOTIFY changed)
    Q_PROPERTY(QStringList subscriptionDescriptions READ subscriptionDescriptions NOTIFY changed)
    Q_PROPERTY(QStringList supportDepartments READ supportDepartments NOTIFY changed)
    Q_PROPERTY(QStringList feedbackTitles READ feedbackTitles NOTIFY changed)
public:
    // No default constructor: QML calls create().
    explicit EnumTitles(Tr &tr, QObject *parent = nullptr);
    // The QML singleton factory; it ignores the script-engine argument.
    static EnumTitles *create(QQmlEngine *engine, QJSEngine *);

    QStringList settingsBloks() const;
    QStringList personalDesktopSettings() const;
    QStringList actionsWithProxyForAll() const;
    QStringList actionsWithProxyForOne() const;
    QStringList dateRanges() const;
    QStringList ipTypes() const;
    QStringList statusProxies() const;
    QStringList localProxyAuthenticationMethods() const;
    QStringList anonymityLevels() const;
    QStringList subscriptionNames() const;
    QStringList subscriptionTitles() const;
    QStringList subscriptionDescriptions() const;
    QStringList supportDepartments() const;
    QStringList feedbackTitles() const;

signals:
    // Shared by every property: one emission makes QML read all fourteen lists again.
    void changed();

private:
    // Maps each value through titleOf with the current catalogue and keeps the order of `values`.
    template <typename Values, typename Title>
    QStringList titles(const Values &values, Title &&titleOf) const;

    // Not owned: the Tr passed to the constructor must live longer than this object.
    Tr &m_tr;
};
