#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "shared/enums/state_proxy.h"

class AppLocalizations;
class QQmlEngine;
class QJSEngine;

// The connection state as QML names it: `StateProxy.StateProxy.on`.
namespace StateProxyForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(StateProxyEnum)
QML_NAMED_ELEMENT(StateProxy)
}  // namespace StateProxyForeign

// How the connect button looks in one state. The button decides nothing:
// every tap goes to the store, which ignores it while pending or disabled.
struct ConnectButtonLook {
    Q_GADGET
    QML_VALUE_TYPE(connectButtonLook)
    Q_PROPERTY(bool raised MEMBER raised)
    Q_PROPERTY(QColor edge MEMBER edge)
    Q_PROPERTY(bool spinner MEMBER spinner)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QColor textColor MEMBER textColor)
    Q_PROPERTY(bool hasGlow READ hasGlow)
    // The glow's radial gradient: from 70 % of the colour to nothing.
    Q_PROPERTY(QColor glowInner READ glowInner)
    Q_PROPERTY(QColor glowOuter READ glowOuter)
public:
    bool raised = true;    // drop shadow, dark gradient and the first inner ring; else a flat disc
    QColor glow;           // the status glow's colour; invalid: no glow
    QColor edge;           // the edge colour of the inner rings
    bool spinner = false;  // the turning picture in place of the texts
    QString title;         // "ON" / "OFF" in every language; empty with the spinner
    QString subtitle;      // what a tap does, translated; empty with the spinner
    QColor textColor;      // the title's and the subtitle's colour

    bool hasGlow() const { return glow.isValid(); }
    QColor glowInner() const;
    QColor glowOuter() const;

    bool operator==(const ConnectButtonLook &) const = default;
};

// The connect button's table by state, for C++ and for QML
// (`ConnectButtonStyle.lookFor(StateProxy.StateProxy.on, Tr.language)`).
class ConnectButtonStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // One full turn of the spinner, in milliseconds.
    Q_PROPERTY(int spinnerPeriodMs READ spinnerPeriodMs CONSTANT)
public:
    static ConnectButtonStyle *create(QQmlEngine *, QJSEngine *);

    // A value outside the enumeration looks disabled.
    static ConnectButtonLook look(StateProxy state, const AppLocalizations &texts);
    static int spinnerPeriodMs() { return 3000; }

    // `language`: "ru" for the Russian texts, else English.
    Q_INVOKABLE static ConnectButtonLook lookFor(StateProxy state, const QString &language);

private:
    ConnectButtonStyle() = default;
};
