import QtQuick
import Tavrinor

// The frame of a full page: the background picture when asked (the phone
// or the desktop one, scaled to cover), then the header (optional) and the
// body filling the height below it, and an optional floating action at
// `bottomActionLocation` ("endFloat", "centerFloat" or "startFloat").
Item {
    id: root
    objectName: "mainScaffoldScreen"

    required property Component body
    property Component header: null
    property bool showBackground: false
    property bool phoneBackground: false
    property Component bottomAction: null
    property string bottomActionLocation: "endFloat"
    // The page's colour and background picture: what the glass panels of
    // the page (LiquidGlassWidget) blur.
    readonly property Item backgroundLayer: layer

    Item {
        id: layer
        objectName: "scaffoldBackgroundLayer"
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: AppTheme.pageBackground
        }

        ImageBuilder {
            objectName: "scaffoldBackground"
            anchors.fill: parent
            visible: root.showBackground
            source: !root.showBackground ? ""
                  : root.phoneBackground ? "assets/images/background.png" : "assets/images/background_desktop.png"
            fillMode: Image.PreserveAspectCrop
        }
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
        y: parent.height - height - 16
        x: root.bottomActionLocation === "centerFloat" ? Math.round((parent.width - width) / 2)
         : root.bottomActionLocation === "startFloat" ? 16 : parent.width - width - 16
    }
}
