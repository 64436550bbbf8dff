import QtQuick
import Tavrinor

// The menu of one own proxy: "Edit", "Delete" (at once, without a question),
// and "Back". Opened as a sheet, it calls back source.editLocalProxy(),
// source.deleteLocalProxy() and source.closeMenu().
ActionMenuBottomSheet {
    id: root
    objectName: "localProxyActionMenu"

    property QtObject source: null

    isDesktop: Adaptive.isDesktop
    cancelText: Tr.proxyMenuBack
    cancelAction: source ? (() => root.source.closeMenu()) : null
    buttons: {
        Tr.language
        return ProxyMenuTexts.localProxyMenu().map(entry => ({
            text: entry.label,
            tapAction: !root.source ? null
                       : entry.command === "edit" ? (() => root.source.editLocalProxy())
                       : (() => root.source.deleteLocalProxy())
        }))
    }
}
