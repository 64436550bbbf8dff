import QtQuick
import Tavrinor

// Stands for RecoveryPasswordView until its screen arrives.
RoutePage {
    objectName: "recoveryPasswordView"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "RecoveryPasswordView"
    }
}
