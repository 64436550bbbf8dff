import QtQuick
import Tavrinor

// The application's logo; five quick taps on it open the developer panel.
// Owns its tap counter, which opens the panel itself when the fifth tap
// comes and is dropped with the widget.
Item {
    id: root
    objectName: "logoWidget"

    property real logoWidth: 160
    readonly property alias store: logoStore

    implicitWidth: logoWidth
    implicitHeight: logo.implicitHeight

    LogoStore {
        id: logoStore
    }

    Image {
        id: logo
        objectName: "logoImage"
        width: root.logoWidth
        height: width * 48 / 160
        source: "qrc:/qt/qml/Tavrinor/assets/images/logo.svg"
        sourceSize: Qt.size(width * 2, height * 2)
        fillMode: Image.PreserveAspectCrop
        smooth: true
    }

    MouseArea {
        objectName: "logoTapArea"
        anchors.fill: parent
        onClicked: logoStore.registerLogoTap()
    }
}
