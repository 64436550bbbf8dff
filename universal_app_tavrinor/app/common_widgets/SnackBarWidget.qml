import QtQuick
import Tavrinor

// The floating snack bar: 360 px wide, the content centred in 8 px of
// padding, shown for `durationSeconds` (through the time scale) and then
// closed. `closeAction` runs when the close icon is tapped or the time is up.
Item {
    id: root
    objectName: "snackBar"

    property string text
    property int type: WidgetEnums.SnackBarType.normal
    property int durationSeconds: 3
    property var closeAction: null
    property bool open: true

    function close() {
        if (!open)
            return
        open = false
        if (typeof closeAction === "function")
            closeAction()
    }

    width: 360
    height: content.implicitHeight + 16
    visible: open

    SnackBarContentWidget {
        id: content
        anchors.centerIn: parent
        width: implicitWidth
        height: implicitHeight
        text: root.text
        type: root.type
        closeAction: root.close
    }

    Timer {
        objectName: "snackBarTimer"
        interval: WidgetStyles.snackBarDurationMs(root.durationSeconds)
        running: root.open
        onTriggered: root.close()
    }
}
