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
        color: root.active ? AppTheme.withAlpha(AppTheme.debugActive, 0.9) : AppTheme.withAlpha(AppTheme.black, 0.75)
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.white, 0.24)
    }

    ImageIcon {
        anchors.centerIn: parent
        size: 22
        path: root.iconPath
        color: AppTheme.white
    }

    CustomInkWell {
        objectName: "debugButtonTap"
        anchors.fill: parent
        borderRadius: width / 2
        tapAction: root.tapAction
    }
}
