import QtQuick
import Tavrinor

// The signed-in list: bought rows, MTProto rows, own rows, in one paged list
// (a spinner row while a page of bought proxies loads). A tap makes a row the
// pending proxy of `choice`; the three dots open its menu through `screenState`.
PaginatedListView {
    id: root
    objectName: "combinedProxyList"

    property ProxyStore store: null
    property PendingProxyChoice choice: null
    property MyProxyScreenState screenState: null

    // The rows as an object of their own, which the list's `model` takes by
    // id.
    CombinedProxyRows {
        id: rows
        remote: ProxyRowsModel { sourceModel: root.store ? root.store.filteredProxyList : null }
        mt: ProxyRowsModel { sourceModel: root.store ? root.store.mtProxyList : null }
        local: root.store ? root.store.localProxyList : null
    }

    model: rows
    isLoading: store !== null && store.isLoadingPaginationProxy
    loadMoreAction: () => { if (root.store) root.store.loadNextProxyPage() }
    topPadding: 0
    rightPadding: 10
    bottomPadding: choice && choice.showsSelect ? 60 : 14
    boundsBehavior: Flickable.StopAtBounds
    showScrollbar: true
    separatorDelegate: Item { height: 4 }

    // One delegate for the three kinds: the row of the kind, made anew
    // when a reused delegate shows a row of another kind.
    itemDelegate: Item {
        id: holder
        objectName: kind === "remote" ? "remoteProxyRow" : kind === "mt" ? "mtProxyRow" : "localProxyRow"

        required property int index
        required property string kind
        required property var model
        readonly property bool selected: row.item !== null && row.item.selected === true

        height: row.height

        Loader {
            id: row
            width: parent.width
            sourceComponent: holder.kind === "remote" ? remoteRow : holder.kind === "mt" ? mtRow : localRow
        }

        Component {
            id: remoteRow
            ProxyListItemWidget {
                ip: holder.model.ip
                countryId: holder.model.countryId
                countryName: holder.model.countryName
                typeLabel: holder.model.typeLabel
                badge: holder.model.badge
                todaysTraffic: holder.model.todaysTraffic
                showSelection: true
                selected: root.choice !== null && root.choice.markedRemoteId === holder.model.proxyId
                tapAction: () => root.choice.tapRemote(holder.model.proxyId)
                menuAction: () => root.screenState.openRowMenu(holder.model.proxyId)
            }
        }

        Component {
            id: mtRow
            MtProxyListItemWidget {
                proxyId: holder.model.proxyId
                ip: holder.model.ip
                port: holder.model.port
                countryId: holder.model.countryId
                countryLabel: holder.model.countryLabel
                badge: holder.model.badge
            }
        }

        Component {
            id: localRow
            LocalProxyRow {
                index: holder.index
                localId: holder.model.localId
                name: holder.model.name
                host: holder.model.host
                protocol: holder.model.protocol
                countryCode: holder.model.countryCode
                store: root.store
                choice: root.choice
                screenState: root.screenState
            }
        }
    }
}
