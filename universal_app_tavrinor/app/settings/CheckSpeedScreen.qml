import QtQuick
import Tavrinor

// The speed test page: the user's bought proxies to tick (shimmering rows
// while they load), the inert filter icon above them, and while any is
// ticked the start button with their number. Start and leaving the page go
// through the page's CheckSpeedScreenState.
RoutePage {
    id: page
    objectName: "checkSpeedScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null
    readonly property ProxyStore proxyStore: routeScope ? routeScope.get("ProxyStore") : null
    // The stores' values and actions as the page shows them; none: the
    // page's own over the route scope's stores (a test hands in a fake).
    property CheckSpeedScreenState screenState: null
    readonly property CheckSpeedScreenState view: screenState ? screenState : ownState
    readonly property int selectedCount: view.selectedCount

    CheckSpeedScreenState {
        id: ownState
        settingsStore: page.screenState ? null : page.store
        proxyStore: page.screenState ? null : page.proxyStore
    }

    ProxyRowsModel {
        id: rows
        sourceModel: page.view.proxyList
    }

    ShimmerWidgetList {
        objectName: "checkSpeedShimmer"
        anchors.fill: parent
        anchors.margins: 20
        visible: page.view.isInitProxy
        boxHeight: 66
    }

    Item {
        id: content
        objectName: "checkSpeedContent"
        anchors.fill: parent
        anchors.margins: 20
        visible: !page.view.isInitProxy
        // Room at the right of the rows and the button for the scroll bar,
        // which they would otherwise run under.
        readonly property real barRoom: 10

        Item {
            id: filterRow
            width: parent.width
            height: 44
            // Inert on the desktop: the phone form opens the proxy filter here.
            ImageIcon {
                objectName: "checkSpeedFilter"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                path: "assets/icons/filter.svg"
                size: 20
                color: AppTheme.white
            }
        }

        CustomScrollBar {
            anchors.top: filterRow.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            flickable: list

            ListView {
                id: list
                objectName: "checkSpeedList"
                anchors.fill: parent
                anchors.rightMargin: content.barRoom
                spacing: 6
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                footer: Item { width: 1; height: page.selectedCount > 0 ? 60 : 0 }
                model: rows
                delegate: ProxyListItemWidget {
                    id: row
                    required property var proxyId
                    width: list.width
                    showSelection: true
                    showTraffic: false
                    selected: page.view.selectedProxyIds.indexOf(row.proxyId) >= 0
                    tapAction: function () { page.view.toggle(row.proxyId) }
                }
            }
        }

        // As wide as the rows: the scroll bar beside them stays clear of it.
        DefaultTextButtonWidget {
            objectName: "checkSpeedStart"
            visible: page.selectedCount > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: content.barRoom
            anchors.bottom: parent.bottom
            type: WidgetEnums.ButtonType.primary
            text: (Tr.language, Tr.speedCheckSelected(String(page.selectedCount)))
            isLoading: page.view.isLoading
            tapAction: function () { page.view.start() }
        }
    }
}
