import QtQuick
import Tavrinor

// Stands for LanguageScreen until its screen arrives.
RoutePage {
    objectName: "languageScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "LanguageScreen"
    }
}
