import QtQuick
import QtQuick.Shapes
import Tavrinor

// One message of a conversation: a staff member's at the left on the dark
// bubble, the user's at the right on the lighter one, at most 320 px wide,
// with the corner below on its own side square; under it, on the same side,
// the creation time exactly as the service sent it. Both are plain text.
Item {
    id: root
    objectName: "messageBubble"

    property string message
    property string created
    property bool fromStaff: false
    readonly property ticketBubble look: TicketRows.bubble(fromStaff)
    readonly property real radius: 10

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    Column {
        id: column
        objectName: "messageBubbleColumn"
        readonly property real widest: Math.max(0, root.width - 21)
        x: root.look.alignRight ? root.width - width : 0
        width: Math.min(320, widest, Math.max(body.implicitWidth + 28, createdText.implicitWidth))
        spacing: 5

        Item {
            objectName: "messageBubbleBox"
            width: Math.min(parent.width, body.implicitWidth + 28)
            height: body.height + 20
            x: root.look.alignRight ? parent.width - width : 0

            Shape {
                id: bubbleShape
                objectName: "messageBubbleShape"
                anchors.fill: parent
                antialiasing: true
                readonly property real leftBottom: root.look.alignRight ? root.radius : 0
                readonly property real rightBottom: root.look.alignRight ? 0 : root.radius

                ShapePath {
                    fillColor: root.look.color
                    strokeWidth: -1
                    startX: root.radius
                    startY: 0
                    PathLine { x: bubbleShape.width - root.radius; y: 0 }
                    PathArc { x: bubbleShape.width; y: root.radius; radiusX: root.radius; radiusY: root.radius }
                    PathLine { x: bubbleShape.width; y: bubbleShape.height - bubbleShape.rightBottom }
                    PathArc {
                        x: bubbleShape.width - bubbleShape.rightBottom; y: bubbleShape.height
                        radiusX: bubbleShape.rightBottom; radiusY: bubbleShape.rightBottom
                    }
                    PathLine { x: bubbleShape.leftBottom; y: bubbleShape.height }
                    PathArc {
                        x: 0; y: bubbleShape.height - bubbleShape.leftBottom
                        radiusX: bubbleShape.leftBottom; radiusY: bubbleShape.leftBottom
                    }
                    PathLine { x: 0; y: root.radius }
                    PathArc { x: root.radius; y: 0; radiusX: root.radius; radiusY: root.radius }
                }
            }

            AppText {
                id: body
                objectName: "messageText"
                x: 14
                y: 10
                width: Math.min(implicitWidth, column.widest - 28, 320 - 28)
                text: root.message
                textStyle: AppTheme.textScheme.body14Regular
                color: AppTheme.secondaryText
                wrapMode: Text.Wrap
            }
        }

        AppText {
            id: createdText
            objectName: "messageCreated"
            x: root.look.alignRight ? parent.width - width : 0
            text: root.created
            textStyle: AppTheme.textScheme.compact11Regular
            color: AppTheme.white
            opacity: 0.6
        }
    }
}
