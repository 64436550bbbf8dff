import QtQuick
import Tavrinor

// Stands for SplashScreen until its screen arrives: the splash's look.
RoutePage {
    objectName: "splashScreen"

    SplashPlaceholder {
        anchors.fill: parent
    }
}
