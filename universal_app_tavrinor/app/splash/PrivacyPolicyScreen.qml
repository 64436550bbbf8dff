import QtQuick
import Tavrinor

// Stands for PrivacyPolicyScreen until its screen arrives.
RoutePage {
    objectName: "privacyPolicyScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "PrivacyPolicyScreen"
    }
}
