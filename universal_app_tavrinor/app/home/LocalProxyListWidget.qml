import QtQuick
import Tavrinor

// A guest's list: own proxies only, not paged.
CustomScrollBar {
    id: root
    objectName: "localProxyList"

    property ProxyStore store: null
    property PendingProxyChoice choice: null
    property MyProxyScreenState screenState: null

    flickable: list

    ListView {
        id: list
        objectName: "localProxyListView"
        anchors.fill: parent
        anchors.rightMargin: 10
        topMargin: 8
        bottomMargin: root.choice && root.choice.showsSelect ? 60 : 14
        spacing: 4
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.store ? root.store.localProxyList : null
        delegate: LocalProxyRow {
            width: list.width
            store: root.store
            choice: root.choice
            screenState: root.screenState
        }
    }
}
