import QtQuick
import Tavrinor

// The speed test results: one card per measured proxy, in the test's order,
// following the settings store's list.
RoutePage {
    id: page
    objectName: "resultCheckSpeedScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null

    ProxyRowsModel {
        id: rows
        sourceModel: page.store ? page.store.checkResultSpeedList : null
    }

    CustomAppBar {
        id: bar
        objectName: "resultCheckSpeedAppBar"
        width: parent.width
        title: ({ text: Tr.settingsBloksResultCheckSpeed })
        leading: ({ iconPath: "assets/icons/arrowleft.svg", text: Tr.checkResultBackToCheck,
                    tapAction: function () { NavigationService.pop() } })
    }

    ListView {
        id: list
        objectName: "resultCheckSpeedList"
        anchors.top: bar.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: rows
        delegate: SpeedResultWidget {
            width: list.width
        }
    }
}
