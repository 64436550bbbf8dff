import QtQuick
import Tavrinor

// Stands for RegistrationView until its screen arrives.
RoutePage {
    objectName: "registrationView"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "RegistrationView"
    }
}
