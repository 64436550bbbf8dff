import QtQuick
import Tavrinor

// Stands for ChangePasswordScreen until its screen arrives.
RoutePage {
    objectName: "changePasswordScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "ChangePasswordScreen"
    }
}
