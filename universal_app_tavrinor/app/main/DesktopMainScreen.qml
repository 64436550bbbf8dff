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
            Row {
                objectName: "desktopMainRow"
                y: 24
                width: parent.width
                height: parent.height - 24

                SidebarWidget {
                    id: sidebar
                    height: parent.height
                    stores: SidebarStores {
                        mainStore: frame.routeScope ? frame.routeScope.get("MainStore") : null
                        settingsStore: frame.routeScope ? frame.routeScope.get("SettingsStore") : null
                    }
                }

                SecondaryPanel {
                    id: panel
                    height: parent.height
                    routeScope: frame.routeScope
                }

                RouteNavigator {
                    objectName: "mainNavigator"
                    width: parent.width - sidebar.width - panel.width
                    height: parent.height
                    source: AppRouter
                    navigatorKey: frame.navigatorKey
                }
            }
        }
    }
}
