import QtQuick
import Tavrinor

// The tags or the allowed IPs of the detail proxy, edited in a sheet over
// the window: the chips editor with search over a ProxyChipsSource (given as
// `source`, which carries the callbacks): the proxy's chips to start with,
// the settings store's candidates, a saved chip's removal awaiting its
// detachment, "Add" sending the whole list.
FilterWithSearchWidget {
    id: root
    objectName: "editProxyChipsWidget"

    title: source ? source.title : ""
    hintText: source ? source.hintText : ""
    warningText: source ? source.warningText : ""
    maxSelected: source ? source.maxSelected : 0
    selectedItems: source ? source.savedChips() : []
    applyText: Tr.add

    // The candidates start as all the user's entries the store holds.
    Component.onCompleted: {
        if (source)
            source.searchAction("")
    }
}
