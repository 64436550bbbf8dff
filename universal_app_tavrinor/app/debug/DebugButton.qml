import QtQuick
import Tavrinor

// A round debug button: orange while active, dark otherwise.
Item {
    id: root
    objectName: "debugButton"

    property string iconPath
    property var tapAction: null
    property bool active: false

    implicitWidth: 44
    implicitHeight: 44

    Rectangle {
        id: circle
        objectName: "debugButtonCircle"
        anchors.fill: parent
        radius: width / 2
        color: root.active ? Qt.rgba(1, 0.596, 0, 0.9) : Qt.rgba(0, 0, 0, 0.75)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.24)
    }

    ImageIcon {
        anchors.centerIn: parent
        size: 22
        path: root.iconPath
        color: "white"
    }

    CustomInkWell {
        objectName: "debugButtonTap"
        anchors.fill: parent
        borderRadius: width / 2
        tapAction: root.tapAction
    }
}
