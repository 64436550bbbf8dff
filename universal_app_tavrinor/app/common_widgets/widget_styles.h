#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/common_widgets/widget_enums.h"

class QQmlEngine;
class QJSEngine;

// A button's colours: its box and its text (and spinner).
struct ButtonConfig {
    QColor backgroundColor;
    QColor foregroundColor;
};

// A snack bar's colours by its type.
struct SnackBarAppearance {
    QColor bodyBackground;
    QColor accent;
    QColor text;
};

// What a button does with its settings: whether a tap reaches its callback,
// whether it shows the spinner, whether it shrinks while pressed, which
// cursor it shows. Decided here so it is testable without a window.
struct ButtonBehaviour {
    bool tapEnabled = false;
    bool showsSpinner = false;
    bool pressAnimated = false;
    bool pointerCursor = false;
};

// The colour tables and decisions of the shared widgets, for C++ and QML
// (`WidgetStyles.buttonBackground(type)`).
class WidgetStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The press feedback: scale reached while pressed and the time to get there.
    Q_PROPERTY(double pressedScale READ pressedScale CONSTANT)
    Q_PROPERTY(int pressDurationMs READ pressDurationMs CONSTANT)
public:
    using ButtonType = WidgetEnums::ButtonType;
    using SnackBarType = WidgetEnums::SnackBarType;

    static WidgetStyles *create(QQmlEngine *, QJSEngine *);

    static ButtonConfig buttonConfig(ButtonType type);
    static SnackBarAppearance snackBarAppearance(SnackBarType type);
    static ButtonBehaviour buttonBehaviour(ButtonType type, bool hasTap, bool isDisabled, bool isLoading);

    static double pressedScale() { return 0.95; }
    static int pressDurationMs() { return 100; }

    Q_INVOKABLE static QColor buttonBackground(int type) { return buttonConfig(ButtonType(type)).backgroundColor; }
    Q_INVOKABLE static QColor buttonForeground(int type) { return buttonConfig(ButtonType(type)).foregroundColor; }
    Q_INVOKABLE static bool buttonTapEnabled(int type, bool hasTap, bool isDisabled) {
        return buttonBehaviour(ButtonType(type), hasTap, isDisabled, false).tapEnabled;
    }
    Q_INVOKABLE static bool buttonShowsSpinner(int type, bool isLoading) {
        return buttonBehaviour(ButtonType(type), false, false, isLoading).showsSpinner;
    }
    Q_INVOKABLE static QColor snackBarBackground(int type) {
        return snackBarAppearance(SnackBarType(type)).bodyBackground;
    }
    Q_INVOKABLE static QColor snackBarAccent(int type) { return snackBarAppearance(SnackBarType(type)).accent; }
    Q_INVOKABLE static QColor snackBarText(int type) { return snackBarAppearance(SnackBarType(type)).text; }
    // The first country of `countries` (a list model with a "code" role, such
    // as the directory's, or a list of maps with "code") whose code is exactly
    // `code`, as a map of its roles; null when there is none (yet).
    Q_INVOKABLE static QVariant findCountry(const QVariant &countries, const QString &code);
    // A snack bar's shown time in milliseconds, through the time scale.
    Q_INVOKABLE static int snackBarDurationMs(int seconds);

private:
    WidgetStyles() = default;
};
