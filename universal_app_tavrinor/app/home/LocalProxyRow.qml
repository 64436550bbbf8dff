import QtQuick
import Tavrinor

// An own proxy's row in a list over the store's own-proxy rows: marked when
// `choice` marks it, a tap makes it pending, its three dots open its menu.
LocalProxyListItemWidget {
    id: row
    objectName: "localProxyRow"

    required property int index
    required property double localId
    required property string name
    required property string host
    required property string protocol
    required property string countryCode
    property ProxyStore store: null
    property PendingProxyChoice choice: null
    property MyProxyScreenState screenState: null

    proxy: ({ name: row.name, host: row.host, protocol: row.protocol, countryCode: row.countryCode })
    downloadedBytes: {
        if (!store)
            return 0
        store.localTrafficRevision
        return store.downloadedBytesForLocalId(localId)
    }
    selected: choice !== null && choice.markedLocalId === localId
    tapAction: () => row.choice.tapLocal(row.localId)
    menuAction: () => row.screenState.openLocalMenu(row.localId)
}
