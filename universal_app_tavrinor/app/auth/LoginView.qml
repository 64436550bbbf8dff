import QtQuick
import Tavrinor

// Stands for LoginView until its screen arrives.
RoutePage {
    objectName: "loginView"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "LoginView"
    }
}
