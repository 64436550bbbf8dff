import QtQuick
import Tavrinor

// One ticket of the list: its subject, two lines at most, and at the right
// an 18 px slot with a dot coloured by the ticket's state or, on the selected
// row, the close icon (a tap on it closes the conversation). The selected
// row's background is drawn at 40 %; the first row rounds its top corners and
// the last its bottom ones, so the rows read as one card.
CustomInkWell {
    id: root
    objectName: "ticketCell"

    property int ticketId: 0
    property string name
    // TicketState's index.
    property int ticketState: 0
    property bool isFirst: false
    property bool isLast: false
    property bool selected: false

    implicitWidth: 376
    implicitHeight: Math.max(subject.implicitHeight, 18) + 28

    RoundedBox {
        objectName: "ticketCellBackground"
        anchors.fill: parent
        color: AppTheme.card
        opacity: root.selected ? 0.4 : 1
        radiusTop: root.isFirst ? 12 : 0
        radiusBottom: root.isLast ? 12 : 0
    }

    AppText {
        id: subject
        objectName: "ticketSubject"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 16 - 12 - slot.width - 16
        text: root.name
        textStyle: AppTheme.textScheme.body14Regular
        color: AppTheme.secondaryText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Item {
        id: slot
        objectName: "ticketStateSlot"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18

        ImageIcon {
            objectName: "ticketCloseIcon"
            anchors.centerIn: parent
            visible: root.selected
            path: "assets/icons/close_ticket.svg"
            size: 16
            color: AppTheme.accent
        }
        Rectangle {
            objectName: "ticketStateDot"
            anchors.fill: parent
            anchors.margins: 4
            visible: !root.selected
            radius: width / 2
            color: TicketRows.dotColor(root.ticketState)
        }
    }
}
