import QtQuick
import Tavrinor

// The tags as removable chips in their colours, paged as the user scrolls.
// A chip's close icon deletes its tag at once, without a question.
ChipListWidget {
    id: root
    objectName: "tagsListWidget"

    required property SettingsStore store

    model: store ? store.tagsList : null
    idRole: "tagId"
    colorRole: "color"
    loadingMore: store ? store.isLoadingPaginationTags : false
    loadMoreAction: function () { root.store.startLoadTags() }
    removeAction: function (id) { root.store.startDeleteTeg(id) }
}
