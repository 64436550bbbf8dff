import QtQuick
import Tavrinor

// The action menu of one bought proxy ("Notes" first, "More details" last) or
// of all of them ("Add proxy" first). Opened as a sheet, it calls back
// source.chooseAction(index), source.addProxy() and source.closeMenu().
ActionMenuBottomSheet {
    id: root
    objectName: "actionProxyMenuWidget"

    property QtObject source: null
    property bool isForAllProxy: true
    property bool withAddProxy: false

    cancelAction: source ? (() => root.source.closeMenu()) : null

    readonly property var entries: {
        Tr.language
        return ProxyMenuTexts.actionMenu(root.isForAllProxy, root.withAddProxy)
    }

    function group(index) {
        return entries.filter(entry => entry.group === index).map(entry => ({
            text: entry.label,
            tapAction: !root.source ? null
                       : entry.command === "addProxy" ? (() => root.source.addProxy())
                       : (() => root.source.chooseAction(entry.value))
        }))
    }

    headButtons: group(0)
    buttons: group(1)
    tailButtons: group(2)
}
