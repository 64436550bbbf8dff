import QtQuick
import Tavrinor

// The program's version line at the foot of the settings and profile
// panels; five quick taps anywhere on it open the developer dialog. Its tap
// counter is its own and goes with it.
Item {
    id: root
    objectName: "versionWidget"

    property SettingsStore store: null
    readonly property alias logoStore: logoStore

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 24

    LogoStore {
        id: logoStore
    }

    AppText {
        id: label
        objectName: "versionText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        horizontalAlignment: Text.AlignHCenter
        text: Tr.settingsVersionLabel + " " + (root.store ? root.store.version : "")
        textStyle: AppTheme.textScheme.body13Regular
        color: AppTheme.placeholderText
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }

    MouseArea {
        objectName: "versionTapArea"
        anchors.fill: parent
        onClicked: logoStore.registerLogoTap()
    }
}
