import QtQuick
import Tavrinor

// One row of the filter screen: the title, an optional action text at the
// right, and chips for the first items (selected ones highlighted). A tap
// on a chip reports its item; the caller keeps the selection. The action
// text runs `actionTapAction`, else opens the multi-select sheet, which
// reports its whole selection through `applyAction`.
Column {
    id: root
    objectName: "itemFilterWidget"

    property var items: []
    property string title
    property var selectedItems: []
    property var labelOf: function (item) { return String(item) }
    property var tapAction: null
    property var applyAction: function (items) {}
    property string actionText
    property var actionTapAction: null
    property bool multiSelect: false
    // null: no exclude switch in the sheet.
    property var isExclude: null
    property var excludeToggleAction: null
    property int visibleChips: 3
    // 0: unlimited.
    property int maxSelected: 0
    property bool countryMode: false
    property string description
    property string extraChipText

    spacing: 8

    FilterSelection {
        id: shown
        items: root.selectedItems
    }

    function openSheet() {
        NavigationService.openBottomSheet("MultiSelectWidget", {
            source: root, items: root.items, selectedItems: root.selectedItems, title: root.title,
            multiSelect: root.multiSelect, isExclude: root.isExclude, description: root.description,
            maxSelected: root.maxSelected, countryMode: root.countryMode
        })
    }

    Item {
        width: parent.width
        height: Math.max(titleText.height, actionLink.height)

        AppText {
            id: titleText
            objectName: "filterTitle"
            width: parent.width - actionLink.width - 8
            text: root.title
            textStyle: AppTheme.textScheme.body16SemiBold
            elide: Text.ElideRight
        }
        CustomInkWell {
            id: actionLink
            objectName: "filterAction"
            anchors.right: parent.right
            visible: root.actionText !== ""
            width: visible ? actionLabel.implicitWidth : 0
            height: actionLabel.implicitHeight
            tapAction: function () {
                if (typeof root.actionTapAction === "function")
                    root.actionTapAction()
                else
                    root.openSheet()
            }
            AppText {
                id: actionLabel
                text: root.actionText
                textStyle: AppTheme.textScheme.body13SemiBold
                color: AppTheme.accent
            }
        }
    }

    Flow {
        objectName: "filterChips"
        width: parent.width + 12
        height: Math.max(0, implicitHeight - 8)

        Item {
            visible: root.extraChipText !== ""
            width: visible ? extraChip.width + 12 : 0
            height: visible ? extraChip.height + 8 : 0
            FilterChip {
                id: extraChip
                objectName: "filterExtraChip"
                text: root.extraChipText
                selected: true
            }
        }

        Repeater {
            model: shown.rowChips(root.items, root.visibleChips)
            Item {
                id: entry
                required property var modelData
                width: chip.width + 12
                height: chip.height + 8
                FilterChip {
                    id: chip
                    text: root.labelOf(entry.modelData)
                    // read again whenever the selection changes
                    selected: shown.items, shown.contains(entry.modelData)
                    tapAction: function () {
                        if (typeof root.tapAction === "function")
                            root.tapAction(entry.modelData)
                    }
                }
            }
        }
    }
}
