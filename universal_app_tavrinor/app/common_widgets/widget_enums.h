#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The enumerations of the shared widgets, in index order. QML reaches them as
// `WidgetEnums.ButtonType.primary`.
namespace WidgetEnums {
Q_NAMESPACE
QML_ELEMENT
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// The looks of a button; `disable` only colours it grey, `loading` shows the
// spinner on a transparent button without a tap.
enum class ButtonType { primary, secondary, tertiary, quaternary, destructive, disable, loading, green };
Q_ENUM_NS(ButtonType)

// Every caller passes `medium`; the size does not change the layout.
enum class ButtonSize { small, medium, large };
Q_ENUM_NS(ButtonSize)

enum class SnackBarType { normal, error, success };
Q_ENUM_NS(SnackBarType)

// Where a dialog stands: centred in the window, or centred vertically at its right edge.
enum class DialogEdge { center, rightEdge };
Q_ENUM_NS(DialogEdge)
}  // namespace WidgetEnums
