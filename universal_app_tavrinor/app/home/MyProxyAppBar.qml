import QtQuick
import Tavrinor

// The proxy list's bar, one line 44 high: the search field, then either the
// filter icon (inert) and the three dots of the menu for all proxies, or a
// guest's "Add".
Item {
    id: root
    objectName: "myProxyAppBar"

    property ProxyStore store: null
    // Given: the signed-in bar's three dots; else `addAction` gives "Add".
    property var menuAction: null
    property var addAction: null

    height: 44

    SearchTextField {
        objectName: "proxySearchField"
        anchors.left: parent.left
        anchors.right: trailing.left
        anchors.rightMargin: root.menuAction ? 60 : 20
        anchors.verticalCenter: parent.verticalCenter
        controller: root.store ? root.store.searchController : null
        changeAction: text => { if (root.store) root.store.setProxySearchQuery(text) }
        clearAction: () => { if (root.store) root.store.clearProxySearch() }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        ImageIcon {
            objectName: "proxyFilterIcon"
            visible: root.menuAction !== null
            path: "assets/icons/filter.svg"
            size: 18
            color: AppTheme.muted
            // The filter stays as it is on the desktop: the icon does nothing.
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }

        ImageIcon {
            objectName: "proxyMenuIcon"
            visible: root.menuAction !== null
            path: "assets/icons/dotsVertical.svg"
            size: 18
            color: AppTheme.muted
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: root.menuAction() }
        }

        TextButtonWidget {
            objectName: "guestAddButton"
            visible: root.addAction !== null
            type: WidgetEnums.ButtonType.quaternary
            size: WidgetEnums.ButtonSize.small
            foregroundColor: AppTheme.secondaryText
            text: Tr.add
            tapAction: root.addAction
        }
    }
}
