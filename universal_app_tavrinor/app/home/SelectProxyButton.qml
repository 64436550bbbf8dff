import QtQuick
import Tavrinor

// "Select" over the bottom of a proxy list while a pending proxy is not the
// current one: hands it to the store and clears the pending choice.
DefaultTextButtonWidget {
    id: root
    objectName: "selectProxyButton"

    property PendingProxyChoice choice: null

    visible: choice !== null && choice.showsSelect
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.leftMargin: 20
    anchors.rightMargin: 20
    anchors.bottomMargin: 14
    type: WidgetEnums.ButtonType.primary
    size: WidgetEnums.ButtonSize.medium
    text: Tr.proxyListSelect
    tapAction: () => root.choice.apply()
}
