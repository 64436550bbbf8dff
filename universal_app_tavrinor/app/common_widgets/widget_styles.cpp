/*
 * Colour tables and small decisions for the shared widgets, used from C++ directly and from QML
 * through one singleton whose invokable wrappers turn an int into the enumeration. Button and
 * snack bar colours come from fixed tables keyed by type. The button's behaviour is worked out
 * from its type and flags. findCountry searches either a list model or a plain list of maps for a
 * country code.
 */
#include "universal_app_tavrinor/app/common_widgets/widget_styles.h"

#include <QAbstractItemModel>
#include <QQmlEngine>
#include <array>

#include "shared/time_scale.h"

namespace {

// QColor::fromRgba reads the value as 0xAARRGGBB, so the top byte is the alpha.
QColor argb(quint32 value) { return QColor::fromRgba(value); }

}  // namespace

// Every engine gets the same instance, built once by the static initialiser; C++ ownership stops
// the QML engine from deleting it.
WidgetStyles *WidgetStyles::create(QQmlEngine *, QJSEngine *) {
    static WidgetStyles *instance = [] {
        auto *styles = new WidgetStyles;
        QQmlEngine::setObjectOwnership(styles, QQmlEngine::CppOwnership);
        return styles;
    }();
    return instance;
}

ButtonConfig WidgetStyles::buttonConfig(ButtonType type) {
    // In the enumeration's order.
    static const std::array<ButtonConfig, 8> configs = {{
        {argb(0xFFFAC637), argb(0xFF000000)},  // primary
        {argb(0xFF1E2127), argb(0xFFFFFFFF)},  // secondary
        {argb(0x00000000), argb(0xFFFFFFFF)},  // tertiary
        {argb(0xFF1E2127), argb(0xFFFAC637)},  // quaternary
        {argb(0xFF1E2127), argb(0xFFEC3641)},  // destructive
        {argb(0xFFCBCBCB), argb(0xFF636363)},  // disable
        {argb(0x00000000), argb(0x00000000)},  // loading
        {argb(0xFF6FCF97), argb(0xFF000000)},  // green
    }};
    // QML passes any int through ButtonType(type), so an index of 8 or more falls back to the
    // primary colours instead of reading past the table.
    const auto index = static_cast<std::size_t>(type);
    return index < configs.size() ? configs[index] : configs[0];
}

SnackBarAppearance WidgetStyles::snackBarAppearance(SnackBarType type) {
    // Only the accent depends on the type; all three types share the body and text colours.
    const QColor body = argb(0xE60F1218);
    switch (type) {
        case SnackBarType::error:
            return {body, argb(0xFFEC3641), argb(0xFFFFFFFF)};
        case SnackBarType::success:
            return {body, argb(0xFF61C67B), argb(0xFFFFFFFF)};
        case SnackBarType::normal:
            break;
    }
    // Reached by normal and by any value outside the enumeration.
    return {body, argb(0xE61E2127), argb(0xFFFFFFFF)};
}

ButtonBehaviour WidgetStyles::buttonBehaviour(ButtonType type, bool hasTap, bool isDisabled, bool isLoading) {
    const bool loadingType = type == ButtonType::loading;
    ButtonBehaviour behaviour;
    // `isLoading` alone keeps the tap: callers that must not run twice also disable.
    behaviour.tapEnabled = hasTap && !isDisabled && !loadingType;
    // Example: type loading with hasTap true gives no tap, a spinner, a press animation and no
    // pointer cursor.
    behaviour.showsSpinner = loadingType || isLoading;
    // A disabled button with a callback still shrinks when pressed.
    behaviour.pressAnimated = hasTap;
    behaviour.pointerCursor = behaviour.tapEnabled;
    return behaviour;
}

// Multiplying in 64 bits keeps a large second count from overflowing int before TimeScale::ms
// scales it; 4 seconds goes in as 4000.
int WidgetStyles::snackBarDurationMs(int seconds) { return static_cast<int>(TimeScale::ms(qint64(seconds) * 1000)); }

QVariant WidgetStyles::findCountry(const QVariant &countries, const QString &code) {
    if (const auto *model = qobject_cast<const QAbstractItemModel *>(countries.value<QObject *>())) {
        const QHash<int, QByteArray> roles = model->roleNames();
        // With no "code" role the key is -1, the loop below never runs and the result is null.
        const int codeRole = roles.key(QByteArrayLiteral("code"), -1);
        for (int row = 0; codeRole >= 0 && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (model->data(index, codeRole).toString() != code) continue;
            QVariantMap country;
            for (auto role = roles.cbegin(); role != roles.cend(); ++role)
                country.insert(QString::fromUtf8(role.value()), model->data(index, role.key()));
            return country;
        }
        // A model with no matching row returns null here and is never read as a list.
        return QVariant::fromValue(nullptr);
    }
    // A value that is neither a model nor a list gives an empty list, and so null.
    for (const QVariant &country : countries.toList()) {
        if (country.toMap().value(QStringLiteral("code")).toString() == code) {
            return country;
        }
    }
    return QVariant::fromValue(nullptr);
}
