import QtQuick
import Tavrinor

// The sheet for typing items one by one: chips of the entries, a field,
// "Add" (at most ten entries) and "Apply", which reports the entries and
// closes the sheet. `parseAction(text)` gives {value} or {error: message}.
// The entries are a copy of `enteredItems`; closing the sheet otherwise
// reports nothing.
BaseBottomSheet {
    id: root
    objectName: "filterWithEnterWidget"

    // Opened through the navigation service, whose property map drops
    // functions: an object carrying the callbacks below under their names.
    property QtObject source: null
    property var enteredItems: []
    property var parseAction: source && typeof source.parseAction === "function" ? source.parseAction : null
    property var applyAction: source && typeof source.applyAction === "function" ? source.applyAction : null
    property var labelOf: source && typeof source.labelOf === "function" ? source.labelOf : function (item) { return String(item) }
    property string title
    property string hintText

    readonly property real _windowHeight: Window.window ? Window.window.height : 600

    FilterSelection {
        id: entries
        maximum: 10
        Component.onCompleted: items = root.enteredItems.slice()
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
                objectName: "enteredChips"
                width: parent.width
                height: Math.min(chipFlow.height, 0.55 * root._windowHeight)
                contentHeight: chipFlow.height
                clip: true

                Flow {
                    id: chipFlow
                    width: parent.width + 5
                    height: Math.max(0, implicitHeight - 10)
                    Repeater {
                        objectName: "enteredChipRepeater"
                        model: entries.items
                        Item {
                            id: entry
                            required property var modelData
                            width: chip.width + 5
                            height: chip.height + 10
                            BadgeChipWidget {
                                id: chip
                                text: root.labelOf(entry.modelData)
                                backgroundColor: AppTheme.raised
                                textColor: AppTheme.white
                                removeAction: function () { entries.remove(entry.modelData) }
                            }
                        }
                    }
                }
            }

            Item { width: 1; height: 16 }
            DefaultTextField {
                objectName: "entryField"
                width: parent.width
                controller: entries.field
                maxLines: 1
                errorText: entries.errorText
                unfocusOnTapOutside: true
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
            Item { width: 1; height: 16 }
            DefaultTextButtonWidget {
                objectName: "addButton"
                width: parent.width
                type: entries.full ? WidgetEnums.ButtonType.disable : WidgetEnums.ButtonType.primary
                text: Tr.add
                tapAction: function () { entries.enter(root.parseAction) }
            }
            Item { width: 1; height: 12 }
            DefaultTextButtonWidget {
                objectName: "applyButton"
                width: parent.width
                type: WidgetEnums.ButtonType.quaternary
                text: Tr.apply
                tapAction: function () {
                    if (typeof root.applyAction === "function")
                        root.applyAction(entries.items)
                    NavigationService.closeTopOverlay()
                }
            }
        }
    }
}
