import QtQuick
import QtQuick.Controls
import Tavrinor

// Shows the navigation service's sheets and dialogs as modal popups over the
// whole window. A popup closed by a tap outside it (where allowed) or by its
// content (NavigationService.closeTopOverlay) completes its caller. A panel
// sheet covers the window and draws its own backdrop and slide
// (PanelBottomSheetOverlay). A dialog stands where its caller placed it:
// centred, or centred vertically at the right edge, `margin` px from it.
Item {
    id: host
    anchors.fill: parent

    Component.onCompleted: NavigationService.attachOverlayHost()
    Component.onDestruction: NavigationService.detachOverlayHost()

    // An Instantiator, not a Repeater: a popup is not an item.
    Instantiator {
        model: NavigationService.overlays

        delegate: Popup {
            id: popup
            objectName: modelData.kind === "sheet" ? "overlaySheet"
                      : modelData.kind === "panelSheet" ? "overlayPanelSheet" : "overlayDialog"
            required property var modelData
            readonly property bool panelSheet: modelData.kind === "panelSheet"
            property Item content: null

            parent: host.Overlay.overlay
            modal: true
            dim: !panelSheet
            visible: true
            padding: 0
            closePolicy: modelData.barrierDismissible ? Popup.CloseOnPressOutside | Popup.CloseOnEscape : Popup.NoAutoClose
            x: modelData.kind !== "dialog" ? 0
             : modelData.placement === "rightEdge" ? parent.width - width - modelData.margin
             : Math.round((parent.width - width) / 2)
            y: panelSheet ? 0 : modelData.kind === "sheet" ? parent.height - height : Math.round((parent.height - height) / 2)
            width: modelData.kind !== "dialog" ? parent.width : implicitWidth
            height: panelSheet ? parent.height : implicitHeight
            background: Item {}
            // No id inside: the content item is deferred, and an id would
            // build it at once.
            contentItem: Item {
                implicitWidth: popup.content ? popup.content.implicitWidth : 0
                implicitHeight: popup.content ? popup.content.implicitHeight : 0
            }

            Component.onCompleted: {
                content = panelSheet
                        ? PageFactory.createItem("PanelBottomSheetOverlay", {
                              overlayKey: modelData.key, childType: modelData.type,
                              childProperties: modelData.properties }, popup.contentItem)
                        : PageFactory.createItem(modelData.type, modelData.properties, popup.contentItem)
                if (content)
                    content.width = Qt.binding(() => popup.contentItem.width)
                if (content && panelSheet)
                    content.height = Qt.binding(() => popup.contentItem.height)
            }
            Component.onDestruction: PageFactory.release(content)
            onClosed: NavigationService.closeOverlay(modelData.key)
        }
    }
}
