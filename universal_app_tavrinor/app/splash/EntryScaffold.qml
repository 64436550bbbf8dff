import QtQuick
import Tavrinor

// The page of the screens before sign-in: the desktop background picture, an
// optional header above the body, and an optional action floating centred
// at the bottom. It has the common page frame's properties, which replaces
// it once that frame is part of the widget kit.
Item {
    id: root
    objectName: "entryScaffold"

    required property Component body
    property Component header: null
    property bool showBackground: true
    property Component bottomAction: null

    Rectangle {
        anchors.fill: parent
        color: "#0f1218"
    }

    Image {
        objectName: "scaffoldBackground"
        anchors.fill: parent
        visible: root.showBackground
        source: root.showBackground ? "qrc:/qt/qml/Tavrinor/assets/images/background_desktop.png" : ""
        fillMode: Image.PreserveAspectCrop
    }

    Loader {
        id: headerLoader
        objectName: "scaffoldHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        active: root.header !== null
        sourceComponent: root.header
    }

    Loader {
        objectName: "scaffoldBody"
        anchors.top: headerLoader.active ? headerLoader.bottom : parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: root.body
    }

    Loader {
        objectName: "scaffoldBottomAction"
        active: root.bottomAction !== null
        sourceComponent: root.bottomAction
        y: root.height - height - 16
        x: Math.round((root.width - width) / 2)
    }
}
