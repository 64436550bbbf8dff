pragma Singleton
import QtQml

// The objectNames that the QML tests of the proxy's sub-pages (details,
// chips editor, notes, own-proxy form) look for.
QtObject {
    readonly property string aboutProxyScreen: "aboutProxyScreen"
    readonly property string autoRenewalRow: "detailRow_autoRenewal"
    readonly property string blockedUntilRow: "detailRow_blockedUntil"
    readonly property string dateStartRow: "detailRow_dateStart"
    readonly property string passwordRow: "detailRow_password"
    readonly property string rowLabel: "rowLabel"
    readonly property string rowValue: "rowValue"
    readonly property string checkProxyButton: "checkProxyButton"
    readonly property string buttonSpinner: "buttonSpinner"
    readonly property string tagsBlock: "tagsBlock"
    readonly property string accessIpsBlock: "accessIpsBlock"
    readonly property string editChipsButton: "editChipsButton"
    readonly property string notesScreen: "notesScreen"
    readonly property string notesEditButton: "notesEditButton"
    readonly property string notesText: "notesText"
    readonly property string notesField: "notesField"
    readonly property string notesCancelButton: "notesCancelButton"
    readonly property string notesSaveButton: "notesSaveButton"
    readonly property string notesCloseButton: "notesCloseButton"
    readonly property string fieldInput: "fieldInput"
    readonly property string fieldCounter: "fieldCounter"
    readonly property string fieldError: "fieldError"
    readonly property string protocolSegments: "protocolSegments"
    readonly property string nameField: "nameField"
    readonly property string hostField: "hostField"
    readonly property string portField: "portField"
    readonly property string usernameField: "usernameField"
    readonly property string passwordField: "passwordField"
    readonly property string authenticationMethodEdit: "authenticationMethodEdit"
    readonly property string submitButton: "localProxySubmitButton"
    readonly property string menuGroup: "menuGroup"
}
