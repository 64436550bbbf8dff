import QtQuick
import Tavrinor

// Stands for ForceUpdatePage until its screen arrives: the version check's update request.
RoutePage {
    objectName: "forceUpdatePage"
    required property var versionCheckData

    ScreenPlaceholder {
        anchors.fill: parent
        title: "ForceUpdatePage"
    }
}
