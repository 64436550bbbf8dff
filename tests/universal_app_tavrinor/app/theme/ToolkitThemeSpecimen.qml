import QtQuick
import QtQuick.Controls.Basic
import Tavrinor

// The toolkit's own controls under one toolkit theme (`dark` picks it): a
// text field with a selection and a button, on the page background.
ToolkitThemeScope {
    id: root
    property bool dark: false

    width: 420
    height: 160
    theme: dark ? AppTheme.darkToolkitTheme : AppTheme.lightToolkitTheme

    Rectangle {
        anchors.fill: parent
        color: root.palette.window
    }

    Column {
        x: 20
        y: 20
        spacing: 16

        TextField {
            objectName: "specimenField"
            width: 380
            text: "user@example.com"
            Component.onCompleted: select(0, 4)
        }
        Button {
            objectName: "specimenButton"
            text: "Connect"
        }
    }
}
