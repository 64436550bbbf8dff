import QtQuick
import Tavrinor

// Shows the navigation service's current snack bar at the bottom of the
// window: an accent strip in the type's colour, the text (two lines at most)
// and a close button.
Item {
    id: host
    objectName: "snackBarHost"

    readonly property var queue: NavigationService.snackBars

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: 58
    z: 1000

    Component.onCompleted: NavigationService.attachSnackBarHost()
    Component.onDestruction: NavigationService.detachSnackBarHost()

    Item {
        id: snackBar
        objectName: "snackBar"
        readonly property string text: host.queue.text
        readonly property string type: host.queue.type

        visible: host.queue.visible
        width: 360
        height: 58
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom

        Rectangle {
            id: card
            anchors.centerIn: parent
            width: 4 + body.width
            height: 42
            radius: 12
            clip: true
            color: "transparent"

            Row {
                Rectangle {
                    objectName: "snackBarAccent"
                    width: 4
                    height: 42
                    color: snackBar.type === "error" ? "#ec3641"
                         : snackBar.type === "success" ? "#61c67b" : Qt.rgba(0x1e / 255, 0x21 / 255, 0x27 / 255, 0.9)
                }
                Rectangle {
                    id: body
                    width: Math.max(251, Math.min(336, label.implicitWidth + 10 + 24 + 20))
                    height: 42
                    color: Qt.rgba(0x0f / 255, 0x12 / 255, 0x18 / 255, 0.9)

                    Text {
                        id: label
                        objectName: "snackBarText"
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(260, implicitWidth)
                        text: snackBar.text
                        textFormat: Text.PlainText
                        color: "#ffffff"
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    Text {
                        objectName: "snackBarClose"
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        text: "\u2715"
                        color: "#cbcbcb"
                        font.pixelSize: 16
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: host.queue.close()
                        }
                    }
                }
            }
        }
    }
}
