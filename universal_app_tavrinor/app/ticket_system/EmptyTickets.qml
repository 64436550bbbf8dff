import QtQuick
import Tavrinor

// What the ticket list shows while it has no rows: a yellow-tinted box with
// the heading and a line below it.
Rectangle {
    id: root
    objectName: "emptyTickets"

    implicitWidth: 376
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: AppTheme.withAlpha(AppTheme.accent, 0.2)

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 6

        AppText {
            objectName: "emptyTicketsTitle"
            width: parent.width
            text: Tr.ticketsEmptyTitle
            textStyle: AppTheme.textScheme.body15Bold
            color: AppTheme.accent
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "emptyTicketsText"
            width: parent.width
            text: Tr.ticketsEmptyText
            textStyle: AppTheme.textScheme.body13Regular
            color: AppTheme.white
            wrapMode: Text.Wrap
        }
    }
}
