import QtQuick
import Tavrinor

// The application's logo as a picture alone, `logoWidth` wide: what the
// start-up shows before any service exists, and the face of LogoWidget.
Item {
    id: root
    objectName: "logo"

    property real logoWidth: 160

    implicitWidth: logoWidth
    implicitHeight: logo.implicitHeight

    Image {
        id: logo
        objectName: "logoImage"
        width: root.logoWidth
        height: width * 48 / 160
        source: "qrc:/qt/qml/Tavrinor/assets/images/logo.svg"
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        fillMode: Image.PreserveAspectCrop
        smooth: true
    }
}
