import QtQuick
import Tavrinor

// The bulk page's one-entry sheet at the bottom of its area: the entry names
// the action and the count of ticked proxies; below it "Cancel".
Item {
    id: root
    objectName: "selectProxyActionMenuWidget"

    property string label: ""
    property var tapAction: null
    property var cancelAction: null

    implicitHeight: menu.implicitHeight

    ActionMenuBottomSheet {
        id: menu
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        isDesktop: true
        buttons: [{ text: root.label, tapAction: root.tapAction }]
        cancelAction: root.cancelAction
    }
}
