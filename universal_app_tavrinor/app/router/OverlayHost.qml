import QtQuick
import QtQuick.Controls
import Tavrinor

// Shows the navigation service's sheets and dialogs as modal popups over the
// whole window. A popup closed by a tap outside it (where allowed) or by its
// content (NavigationService.closeTopOverlay) completes its caller.
Item {
    id: host
    anchors.fill: parent

    Component.onCompleted: NavigationService.attachOverlayHost()
    Component.onDestruction: NavigationService.detachOverlayHost()

    Repeater {
        model: NavigationService.overlays

        Popup {
            id: popup
            objectName: modelData.kind === "sheet" ? "overlaySheet" : "overlayDialog"
            required property var modelData
            property Item content: null

            parent: Overlay.overlay
            modal: true
            visible: true
            padding: 0
            closePolicy: modelData.barrierDismissible ? Popup.CloseOnPressOutside | Popup.CloseOnEscape : Popup.NoAutoClose
            x: modelData.kind === "sheet" ? 0 : Math.round((parent.width - width) / 2)
            y: modelData.kind === "sheet" ? parent.height - height : Math.round((parent.height - height) / 2)
            width: modelData.kind === "sheet" ? parent.width : implicitWidth
            background: Item {}
            contentItem: Item {
                id: holder
                implicitWidth: popup.content ? popup.content.implicitWidth : 0
                implicitHeight: popup.content ? popup.content.implicitHeight : 0
            }

            Component.onCompleted: {
                content = PageFactory.createItem(modelData.type, modelData.properties, holder)
                if (content)
                    content.width = Qt.binding(() => holder.width)
            }
            Component.onDestruction: PageFactory.release(content)
            onClosed: NavigationService.closeOverlay(modelData.key)
        }
    }
}
