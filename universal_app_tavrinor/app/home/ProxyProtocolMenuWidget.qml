import QtQuick
import Tavrinor

// The protocols a proxy (or every ticked proxy) offers, in capitals. Opened as
// a sheet, it calls back source.selectProtocol(index) and source.closeMenu().
// `protocols`: TypeProxyEnum indexes.
ActionMenuBottomSheet {
    id: root
    objectName: "proxyProtocolMenuWidget"

    property QtObject source: null
    property var protocols: []

    cancelAction: source ? (() => root.source.closeMenu()) : null
    buttons: ProxyMenuTexts.protocolMenu(root.protocols).map(entry => ({
        text: entry.label,
        tapAction: root.source ? (() => root.source.selectProtocol(entry.value)) : null
    }))
}
