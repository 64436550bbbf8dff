import QtQuick
import Tavrinor

// Under the connect button while the engine-log switch is on: the native log
// and mock endpoint buttons. Hands the connection facade to the developer
// store so the log sheet can read the engine's native log.
Item {
    id: root
    objectName: "debugView"

    // The proxy store's connection facade.
    property QtObject vpnCore: null

    visible: DebugStore.isSingBoxLogsEnabled
    implicitWidth: row.implicitWidth + 20
    implicitHeight: visible ? row.implicitHeight + 20 : 0

    onVpnCoreChanged: DebugStore.attachVpnCore(vpnCore)
    Component.onCompleted: DebugStore.attachVpnCore(vpnCore)

    Row {
        id: row
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 10
        spacing: 10

        DebugButton {
            objectName: "debugLogButton"
            iconPath: "assets/icons/bug.svg"
            tapAction: () => DebugStore.openLogPanel()
        }

        DebugButton {
            objectName: "debugMockButton"
            iconPath: "assets/icons/key.svg"
            active: DebugStore.useMockEndpoint
            tapAction: () => DebugStore.openMockPanel()
        }
    }
}
