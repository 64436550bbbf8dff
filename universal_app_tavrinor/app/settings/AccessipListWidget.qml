import QtQuick
import Tavrinor

// The allowed IPs as removable chips, paged as the user scrolls. A chip's
// close icon deletes its entry at once, without a question.
ChipListWidget {
    id: root
    objectName: "accessipListWidget"

    required property SettingsStore store

    model: store ? store.accessIpList : null
    idRole: "accessIpId"
    loadingMore: store ? store.isLoadingPaginationAccessip : false
    loadMoreAction: function () { root.store.startLoadAccessips() }
    removeAction: function (id) { root.store.startDeleteAccessIP(id) }
}
