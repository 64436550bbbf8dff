import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Tavrinor

// The sheet for picking items from a search on the server: chips of the
// picked items, a search field whose results hang above it in a popup, and
// "Apply", which reports the selection and closes the sheet. The selection
// is a copy of `selectedItems`; closing the sheet otherwise reports nothing.
BaseBottomSheet {
    id: root
    objectName: "filterWithSearchWidget"

    // Opened through the navigation service, whose property map drops
    // functions: an object carrying the callbacks below under their names.
    property QtObject source: null
    property var selectedItems: []
    property var applyAction: source && typeof source.applyAction === "function" ? source.applyAction : null
    property var labelOf: source && typeof source.labelOf === "function" ? source.labelOf : function (item) { return String(item) }
    // () => the current results of the search.
    property var resultsOf: source && typeof source.resultsOf === "function" ? source.resultsOf : null
    // (text) => a value or a promise; the results are read when it settles.
    property var searchAction: source && typeof source.searchAction === "function" ? source.searchAction : null
    property int maxSelected: 0
    property string title
    property string hintText
    property string applyText: Tr.apply
    property string warningText
    // (item) => true or false, or a promise of it; null: removed at once.
    property var removeConfirmation: source && typeof source.removeConfirmation === "function" ? source.removeConfirmation : null
    property var chipBackgroundOf: source && typeof source.chipBackgroundOf === "function" ? source.chipBackgroundOf : null
    property var chipTextColorOf: source && typeof source.chipTextColorOf === "function" ? source.chipTextColorOf : null
    // (a, b) => whether two items are the same; null: their own equality.
    property var equality: source && typeof source.equality === "function" ? source.equality : null

    readonly property real _windowHeight: Window.window ? Window.window.height : 600
    readonly property real _popupHeight: popup.opened ? popup.height : 0

    FilterSelection {
        id: selection
        maximum: root.maxSelected
        equality: root.equality
        Component.onCompleted: items = root.selectedItems.slice()
    }

    Connections {
        target: selection.field
        function onHasFocusChanged(hasFocus) {
            if (hasFocus)
                selection.focusGained(root.resultsOf)
        }
    }

    // Taller than the sheet may be: the content scrolls.
    Flickable {
        objectName: "sheetScroll"
        width: parent.width
        height: Math.min(column.implicitHeight, root.maxHeight - 53)
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width

            AppText {
                width: parent.width
                text: root.title
                textStyle: AppTheme.textScheme.body18Bold
                elide: Text.ElideRight
            }
            Item { width: 1; height: 16 }

            Flickable {
                objectName: "selectedChips"
                width: parent.width
                height: Math.min(chipFlow.height, Math.max(0, 0.55 * root._windowHeight - root._popupHeight))
                contentHeight: chipFlow.height
                clip: true

                Flow {
                    id: chipFlow
                    width: parent.width + 5
                    height: Math.max(0, implicitHeight - 10)
                    Repeater {
                        objectName: "selectedChipRepeater"
                        model: selection.items
                        Item {
                            id: entry
                            required property var modelData
                            width: chip.width + 5
                            height: chip.height + 10
                            BadgeChipWidget {
                                id: chip
                                text: root.labelOf(entry.modelData)
                                backgroundColor: typeof root.chipBackgroundOf === "function"
                                                 ? root.chipBackgroundOf(entry.modelData, AppTheme) : AppTheme.raised
                                textColor: typeof root.chipTextColorOf === "function"
                                           ? root.chipTextColorOf(entry.modelData, AppTheme) : AppTheme.white
                                removeAction: function () { selection.requestRemoval(entry.modelData, root.removeConfirmation) }
                            }
                        }
                    }
                }
            }

            Item { objectName: "popupSpace"; width: 1; height: root._popupHeight }
            Item { width: 1; height: 16 }

            DefaultTextField {
                id: searchField
                objectName: "searchField"
                width: parent.width
                controller: selection.field
                maxLines: 1
                enabled: !selection.full
                unfocusOnTapOutside: true
                changeAction: function (text) { selection.search(root.searchAction, root.resultsOf) }
            }

            Item { width: 1; height: 16 }
            AppText {
                width: parent.width
                visible: root.hintText !== ""
                text: root.hintText
                textStyle: AppTheme.textScheme.body13Regular
                color: AppTheme.secondaryText
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "warningText"
                width: parent.width
                visible: root.warningText !== ""
                text: root.warningText
                textStyle: AppTheme.textScheme.body13Regular
                color: AppTheme.destructive
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 16 }
            DefaultTextButtonWidget {
                objectName: "applyButton"
                width: parent.width
                type: WidgetEnums.ButtonType.quaternary
                text: root.applyText
                tapAction: function () {
                    if (typeof root.applyAction === "function")
                        root.applyAction(selection.items)
                    NavigationService.closeTopOverlay()
                }
            }
        }
    }

    // The results above the field, over the whole window; a press outside
    // the list closes it.
    Popup {
        id: popup
        objectName: "searchResultsPopup"
        parent: Overlay.overlay
        visible: selection.popupOpen
        modal: false
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        padding: 16
        width: (Overlay.overlay ? Overlay.overlay.width : root.width) - 40
        height: Math.min(140, (contentItem as ListView).contentHeight + 2 * padding)
        x: (Overlay.overlay ? Overlay.overlay.width : root.width) / 2 - width / 2
        y: searchField.mapToItem(null, 0, 0).y - 4 - height
        onClosed: selection.closePopup()
        background: Rectangle {
            color: AppTheme.card
            border.color: AppTheme.raised
            border.width: 1
            radius: 8
        }
        contentItem: ListView {
            clip: true
            spacing: 4
            model: selection.results
            boundsBehavior: Flickable.StopAtBounds
            delegate: resultDelegate
        }
    }

    // Outside the popup's content item, which is deferred: an id inside it
    // would build it at once.
    Component {
        id: resultDelegate
        CustomInkWell {
            id: result
            objectName: "searchResult"
            required property var modelData
            width: ListView.view.width
            height: resultText.implicitHeight
            tapAction: function () { selection.pickResult(result.modelData) }
            AppText {
                id: resultText
                width: parent.width
                text: root.labelOf(result.modelData)
                textStyle: AppTheme.textScheme.body14Regular
                elide: Text.ElideRight
            }
        }
    }
}
