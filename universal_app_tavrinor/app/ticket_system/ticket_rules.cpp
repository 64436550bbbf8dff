/*
 * Implements the support area's display rules with AppTheme colours, and turns department rows
 * into QVariant values for the QML singleton.
 */
#include "universal_app_tavrinor/app/ticket_system/ticket_rules.h"

#include "universal_app_tavrinor/app/theme/app_theme.h"

namespace TicketRules {

QColor dotColorAt(int statePosition) {
    // Compares by position, so any int that QML passes gets a colour: anything but open or waiting
    // falls through to muted.
    if (statePosition == int(TicketState::open)) return AppTheme::success();
    if (statePosition == int(TicketState::waiting)) return AppTheme::accent();
    return AppTheme::muted();
}

Bubble bubble(bool fromStaff) {
    QColor color = fromStaff ? AppTheme::pageBackground() : AppTheme::raised();
    // Staff bubbles get 60% opacity over the page background; the user's get 40% over the raised
    // colour.
    color.setAlphaF(fromStaff ? 0.6f : 0.4f);
    return Bubble{.alignRight = !fromStaff, .color = color};
}

QList<DepartmentRow> departmentRows(SupportDepartmentType current) {
    QList<DepartmentRow> rows;
    for (SupportDepartmentType department : enumValues<SupportDepartmentType>()) {
        const bool isCurrent = department == current;
        rows.append(DepartmentRow{.department = int(department),
                                  .current = isCurrent,
                                  .color = isCurrent ? AppTheme::warning() : AppTheme::white()});
    }
    return rows;
}

}  // namespace TicketRules

TicketRows *TicketRows::create(QQmlEngine *, QJSEngine *) { return new TicketRows; }

QVariantList TicketRows::departmentRows(int current) {
    QVariantList rows;
    for (const TicketRules::DepartmentRow &row : TicketRules::departmentRows(SupportDepartmentType(current)))
        rows.append(QVariant::fromValue(row));
    return rows;
}
