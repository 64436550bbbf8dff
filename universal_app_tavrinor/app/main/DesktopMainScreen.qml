import QtQuick
import Tavrinor

// The main window's frame around every page of the main shell: on the
// desktop background, 24 px below the top, the sidebar, the secondary panel
// and the page of the shell's navigator in the rest of the width.
Item {
    id: frame
    objectName: "desktopMainScreen"

    required property string navigatorKey
    property var routeScope: null

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        body: Item {
            // Anchors rather than bindings on `parent`: the frame is torn down
            // child first, when a binding would read a parent already gone.
            Row {
                id: row
                objectName: "desktopMainRow"
                anchors.fill: parent
                anchors.topMargin: 24

                SidebarWidget {
                    id: sidebar
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    stores: SidebarStores {
                        mainStore: frame.routeScope ? frame.routeScope.get("MainStore") : null
                        settingsStore: frame.routeScope ? frame.routeScope.get("SettingsStore") : null
                    }
                }

                SecondaryPanel {
                    id: panel
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    routeScope: frame.routeScope
                }

                RouteNavigator {
                    objectName: "mainNavigator"
                    width: Math.max(0, row.width - sidebar.width - panel.width)
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    source: AppRouter
                    navigatorKey: frame.navigatorKey
                }
            }
        }
    }
}
