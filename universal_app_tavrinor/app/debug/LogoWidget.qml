import QtQuick
import Tavrinor

// The application's logo; five quick taps on it open the developer panel.
// Owns its tap counter, which opens the panel itself when the fifth tap
// comes and is dropped with the widget.
LogoImage {
    id: root
    objectName: "logoWidget"

    readonly property alias store: logoStore

    LogoStore {
        id: logoStore
    }

    MouseArea {
        objectName: "logoTapArea"
        anchors.fill: parent
        onClicked: logoStore.registerLogoTap()
    }
}
