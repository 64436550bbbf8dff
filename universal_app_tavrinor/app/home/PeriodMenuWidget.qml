import QtQuick
import Tavrinor

// The renewal periods as a menu sheet: one entry per period, the current one
// (when known) greyed and inert, then "Disconnect" when a disconnect action
// is given and the current period is known and not 0.
// Opened as a sheet, it takes its actions from `source` (a sheet's property
// map drops functions): source.selectPeriod(days), source.periodMenuCancelled()
// and, when it has one, source.disconnectAutoRenewal(). The labels are worded
// in the language shown.
ActionMenuBottomSheet {
    id: root
    objectName: "periodMenuWidget"

    property QtObject source: null
    // Days; below 0 when none is known.
    property int currentPeriod: -1
    // The cancel button reads "Back" (the menu it came from reopens).
    property bool backAsCancel: false
    property var selectAction: source && typeof source.selectPeriod === "function"
                               ? (days => root.source.selectPeriod(days)) : null
    property var disconnectAction: source && typeof source.disconnectAutoRenewal === "function"
                                   ? (() => root.source.disconnectAutoRenewal()) : null

    cancelText: backAsCancel ? Tr.proxyMenuBack : Tr.actionMenuCancel
    cancelAction: source && typeof source.periodMenuCancelled === "function"
                  ? (() => root.source.periodMenuCancelled()) : null

    buttons: {
        Tr.language
        return ProxyMenuTexts.periodMenu(root.currentPeriod, root.disconnectAction !== null).map(entry => ({
            text: entry.label,
            tapAction: !entry.enabled ? null
                       : entry.command === "disconnect" ? (() => root.disconnectAction())
                       : root.selectAction ? (() => root.selectAction(entry.value)) : null
        }))
    }
}
