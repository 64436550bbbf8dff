#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "domain/entities/ticket_state.h"
#include "shared/enums/support_department_type.h"

class QQmlEngine;
class QJSEngine;

// What the support area shows, decided without a window: a ticket row's dot,
// a message bubble's side and colour, the rows of the department sheet.
namespace TicketRules {

// The dot of a row by the position of its state in TicketState's order:
// the first (open) green, the second (waiting for the user) yellow, the third
// and any later one grey. A state the backend adds later reads as closed.
QColor dotColorAt(int statePosition);
inline QColor dotColor(TicketState state) { return dotColorAt(int(state)); }

// Whether the conversation offers the reply bar: every ticket but a closed one.
inline bool acceptsReplies(int statePosition) { return statePosition != int(TicketState::closed); }

// A message bubble: staff messages stand at the left on the dark colour with
// their bottom-left corner square, the user's at the right on the lighter one
// with their bottom-right corner square. `color` carries its opacity.
struct Bubble {
    Q_GADGET
    QML_VALUE_TYPE(ticketBubble)
    Q_PROPERTY(bool alignRight MEMBER alignRight)
    Q_PROPERTY(QColor color MEMBER color)
public:
    bool alignRight = false;
    QColor color;

    bool operator==(const Bubble &) const = default;
};
Bubble bubble(bool fromStaff);

// One row of the department sheet: the department (its index, for the title
// and the store's changeDepartment), whether it is the current one and the
// colour of its title (amber for the current one).
struct DepartmentRow {
    Q_GADGET
    QML_VALUE_TYPE(departmentRow)
    Q_PROPERTY(int department MEMBER department)
    Q_PROPERTY(bool current MEMBER current)
    Q_PROPERTY(QColor color MEMBER color)
public:
    int department = 0;
    bool current = false;
    QColor color;

    bool operator==(const DepartmentRow &) const = default;
};
// Every department in its declared order, whatever was chosen before.
QList<DepartmentRow> departmentRows(SupportDepartmentType current);

}  // namespace TicketRules

// The rules for QML (`TicketRows.dotColor(state)`).
class TicketRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static TicketRows *create(QQmlEngine *, QJSEngine *);

    // `state`: TicketState's index, as the tickets' "state" role holds it.
    Q_INVOKABLE static QColor dotColor(int state) { return TicketRules::dotColorAt(state); }
    Q_INVOKABLE static bool acceptsReplies(int state) { return TicketRules::acceptsReplies(state); }
    Q_INVOKABLE static TicketRules::Bubble bubble(bool isManager) { return TicketRules::bubble(isManager); }
    // TicketRules::DepartmentRow values; `current`: the store's selectedDepartment.
    Q_INVOKABLE static QVariantList departmentRows(int current);

private:
    TicketRows() = default;
};
