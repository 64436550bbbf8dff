import QtQuick
import QtQuick.Controls.Basic
import Tavrinor

// A field of the sign-in views: the label above, the hint inside, the
// store's error below (a red border with it). `controller` is the store's
// TextFieldState: the field shows and writes its text. Enter sends nothing;
// a password field starts hidden with a show/hide toggle. It takes the
// properties of the shared text field, which replaces it once that field is
// part of the widget kit.
Column {
    id: root
    objectName: "authTextField"

    property TextFieldState controller: null
    property string label
    property string hintText
    property string errorText
    property bool obscure: false
    property bool revealed: false
    readonly property Item input: textInput

    spacing: 6

    AppText {
        objectName: "fieldLabel"
        text: root.label
        textStyle: AppTheme.textScheme.body13SemiBold
        color: "#cbcbcb"
    }

    Rectangle {
        width: root.width
        height: 44
        radius: 8
        color: "#1e2127"
        border.width: 1
        border.color: root.errorText.length > 0 ? "#ec3641" : textInput.activeFocus ? "#fac637" : "#333842"

        TextField {
            id: textInput
            objectName: "fieldInput"
            anchors.fill: parent
            anchors.rightMargin: root.obscure ? 40 : 0
            leftPadding: 14
            rightPadding: 14
            background: null
            color: "#ffffff"
            placeholderText: root.hintText
            placeholderTextColor: "#5c626d"
            font: AppTheme.textScheme.compact14Regular.font
            echoMode: root.obscure && !root.revealed ? TextInput.Password : TextInput.Normal
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            selectByMouse: true
            text: root.controller ? root.controller.text : ""
            onTextEdited: if (root.controller) root.controller.text = text
            onActiveFocusChanged: if (root.controller) root.controller.hasFocus = activeFocus
        }

        CustomInkWell {
            objectName: "revealToggle"
            visible: root.obscure
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            tapAction: root.obscure ? function () { root.revealed = !root.revealed } : null

            // An eye: open while the text shows, struck through while hidden.
            Rectangle {
                anchors.centerIn: parent
                width: 18
                height: 10
                radius: 5
                color: "transparent"
                border.width: 1.5
                border.color: "#cbcbcb"
                Rectangle {
                    anchors.centerIn: parent
                    width: 4
                    height: 4
                    radius: 2
                    color: "#cbcbcb"
                }
                Rectangle {
                    visible: !root.revealed
                    anchors.centerIn: parent
                    width: 22
                    height: 1.5
                    rotation: -35
                    color: "#cbcbcb"
                }
            }
        }
    }

    AppText {
        objectName: "fieldError"
        width: root.width
        visible: root.errorText.length > 0
        text: root.errorText
        wrapMode: Text.WordWrap
        textStyle: AppTheme.textScheme.body12Regular
        color: "#ec3641"
    }

    Connections {
        target: root.controller
        function onFocusRequested() { textInput.forceActiveFocus() }
        function onUnfocusRequested() { textInput.focus = false }
    }
}
