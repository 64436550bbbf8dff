import QtQuick
import Tavrinor

// A field of the own-proxy form: its label over a one-line field that edits
// the store's text; with an error the border turns red and the error stands
// under it. `errorKind` is the store's LocalProxyFieldError, worded here with
// the texts shown at this moment; typing calls `changeAction` (the store's
// clear action of that error).
Column {
    id: root
    objectName: "localProxyFormField"

    property string label
    property TextFieldState controller: null
    property int errorKind: 0
    property bool obscure: false
    property int inputMethodHints: Qt.ImhNone
    property list<TextInputFormatter> inputFormatters
    property var changeAction: null
    property var submitAction: null

    // In the order of LocalProxyFieldError: none, required, invalidHost, invalidPort.
    readonly property string errorText: ["", Tr.localProxyFormRequiredField, Tr.localProxyFormInvalidHost,
                                         Tr.localProxyFormInvalidPort][errorKind] || ""

    spacing: 8

    LocalProxyFormLabel {
        width: parent.width
        text: root.label
    }
    DefaultTextField {
        objectName: "formTextField"
        width: parent.width
        controller: root.controller
        maxLines: 1
        obscure: root.obscure
        errorText: root.errorText
        inputMethodHints: root.inputMethodHints
        inputFormatters: root.inputFormatters
        changeAction: root.changeAction
        submitAction: root.submitAction
    }
}
