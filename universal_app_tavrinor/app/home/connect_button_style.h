#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "shared/enums/state_proxy.h"

class AppLocalizations;
class QQmlEngine;
class QJSEngine;

// How the connect button looks in one state. The button decides nothing:
// every tap goes to the store, which ignores it while pending or disabled.
struct ConnectButtonLook {
    bool raised = true;    // drop shadow, dark gradient and the first inner ring; else a flat disc
    QColor glow;           // the status glow's colour; invalid: no glow
    QColor edge;           // the edge colour of the inner rings
    bool spinner = false;  // the turning picture in place of the texts
    QString title;         // "ON" / "OFF" in every language; empty with the spinner
    QString subtitle;      // what a tap does, translated; empty with the spinner
    QColor textColor;      // the title's and the subtitle's colour

    bool operator==(const ConnectButtonLook &) const = default;
};

// The connect button's table by state, for C++ and for QML
// (`ConnectButtonStyle.look(state, Tr.language)`).
class ConnectButtonStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // One full turn of the spinner, in milliseconds.
    Q_PROPERTY(int spinnerPeriodMs READ spinnerPeriodMs CONSTANT)
public:
    static ConnectButtonStyle *create(QQmlEngine *, QJSEngine *);

    static ConnectButtonLook look(StateProxy state, const AppLocalizations &texts);
    static int spinnerPeriodMs() { return 3000; }

    // `state`: a StateProxy (as a store's property reads in QML: its number)
    // or its name; an unknown value looks disabled. `language`: "ru" for the
    // Russian texts, else English. {raised, hasGlow, glow, glowInner,
    // glowOuter, edge, spinner, title, subtitle, textColor}
    Q_INVOKABLE static QVariantMap lookFor(const QVariant &state, const QString &language);
    static StateProxy stateFrom(const QVariant &state);

private:
    ConnectButtonStyle() = default;
};
