import QtQuick
import Tavrinor

// Shows the navigation service's current snack bar at the bottom of the
// window in the widget kit's look: an accent strip in the type's colour, the
// text (two lines at most) and a close button. The queue owns the timing.
Item {
    id: host
    objectName: "snackBarHost"

    readonly property var queue: NavigationService.snackBars

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: snackBar.height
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
        height: content.implicitHeight + 16
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom

        SnackBarContentWidget {
            id: content
            anchors.centerIn: parent
            width: implicitWidth
            height: implicitHeight
            text: snackBar.text
            type: host.queue.typeValue
            closeAction: function () { host.queue.close() }
        }
    }
}
