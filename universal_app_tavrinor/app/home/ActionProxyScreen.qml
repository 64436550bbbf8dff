import QtQuick
import Tavrinor

// The bulk action page: tick bought proxies, then apply the action (change
// the protocol, set the automatic renewal or renew for `period` days) from
// the sheet at the bottom. "Select all" ticks every loaded proxy; Cancel
// leaves (through `screenState`, the way back to the list, when given; else
// by a pop) without ticks.
RoutePage {
    id: page
    objectName: "actionProxyScreen"

    // An ActionWithProxy index, and days.
    required property int action
    required property int period
    // The way back to the list page; null: the router's pop.
    property MyProxyScreenState wayBack: null
    readonly property MyProxyScreenState screenState: wayBack ? wayBack : ownState

    readonly property ProxyStore store: routeScope ? routeScope.get("ProxyStore") : null

    // Opened as a route of its own: the page prepares its action itself.
    MyProxyScreenState {
        id: ownState
        store: page.wayBack ? null : page.store
        Component.onCompleted: if (!page.wayBack) startBulk(page.action, page.period)
    }

    // Left by a pop: no tick stays.
    onPopped: if (store) store.clearSelectedProxyList()

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 44

        TextButtonWidget {
            objectName: "selectAllButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            type: WidgetEnums.ButtonType.quaternary
            size: WidgetEnums.ButtonSize.small
            foregroundColor: AppTheme.accent
            text: Tr.proxyBulkSelectAll
            tapAction: () => { if (page.store) page.store.selectAllProxy() }
        }
    }

    ProxyListWidget {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        store: page.store
        // As much free space below the last row as the sheet is high (in
        // whole pixels, as the list lays out), so that the sheet never covers it.
        bottomPadding: Math.ceil(sheet.height)
    }

    SelectProxyActionMenuWidget {
        id: sheet
        objectName: "bulkActionSheet"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        label: {
            Tr.language
            return ProxyMenuTexts.bulkLabel(page.action, page.store ? page.store.selectedProxyList.count : 0)
        }
        tapAction: () => {
            page.screenState.applyBulk()
            if (!page.wayBack && page.action !== AppEnums.ActionWithProxy.changeType)
                NavigationService.pop()
        }
        cancelAction: () => {
            page.screenState.closeBulk()
            if (!page.wayBack)
                NavigationService.pop()
        }
    }
}
