pragma Singleton
import QtQml

// The objectNames that the QML tests of the developer tools look for
// (`Find.named(item, DebugNames.debugSettingsDialog)`): one list, so a renamed
// item is renamed here once.
QtObject {
    readonly property string debugSettingsDialog: "debugSettingsDialog"
}
