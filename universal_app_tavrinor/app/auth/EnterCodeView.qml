import QtQuick
import Tavrinor

// Stands for EnterCodeView until its screen arrives.
RoutePage {
    objectName: "enterCodeView"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "EnterCodeView"
    }
}
