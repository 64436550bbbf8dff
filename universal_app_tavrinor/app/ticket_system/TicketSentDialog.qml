import QtQuick
import Tavrinor

// The confirmation of a ticket the service accepted: the title and, 10 px
// below, the text, both centred, in a box 382 px wide. No buttons: a click
// outside closes it.
Rectangle {
    id: root
    objectName: "ticketSentDialog"

    property string title
    property string text

    implicitWidth: 382
    implicitHeight: column.implicitHeight + 48
    radius: 14
    color: AppTheme.card

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 10

        AppText {
            objectName: "ticketSentTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textStyle: AppTheme.textScheme.body16Bold
            color: AppTheme.white
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "ticketSentText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.text
            textStyle: AppTheme.textScheme.body14Regular
            color: AppTheme.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
