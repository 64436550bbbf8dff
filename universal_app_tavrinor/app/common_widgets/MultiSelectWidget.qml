import QtQuick
import Tavrinor

// The sheet of a filter row: the title with an optional exclude switch, the
// choices (chips, or country rows by name with their letters) and "Apply",
// which reports the selection and closes the sheet. The selection is a copy
// of the row's; closing the sheet otherwise reports nothing.
BaseBottomSheet {
    id: root
    objectName: "multiSelectWidget"

    property var items: []
    property var selectedItems: []
    property string title
    // The row that opened the sheet: its callbacks are the sheet's (a
    // function does not survive the navigation service's property map).
    property QtObject source: null
    property var labelOf: source && typeof source.labelOf === "function" ? source.labelOf : function (item) { return String(item) }
    property bool multiSelect: false
    property var isExclude: null
    property var excludeToggleAction: source && typeof source.excludeToggleAction === "function" ? source.excludeToggleAction : null
    property var applyAction: source && typeof source.applyAction === "function" ? source.applyAction : null
    property string description
    property int maxSelected: 0
    property bool countryMode: false

    property bool _exclude: isExclude === true

    FilterSelection {
        id: selection
        multiSelect: root.multiSelect
        maximum: root.maxSelected
        Component.onCompleted: items = root.selectedItems.slice()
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
            spacing: 0

            Item {
                width: parent.width
                height: 30

                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - excludeRow.width
                    text: root.title
                    textStyle: AppTheme.textScheme.body18Bold
                    elide: Text.ElideRight
                }
                Row {
                    id: excludeRow
                    objectName: "excludeSwitch"
                    visible: root.isExclude !== null && root.isExclude !== undefined
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    CustomInkWell {
                        objectName: "excludeIcon"
                        width: 20
                        height: 20
                        tapAction: typeof root.excludeToggleAction === "function" ? function () {
                            root.excludeToggleAction()
                            root._exclude = !root._exclude
                        } : null
                        ImageIcon {
                            objectName: "excludeImage"
                            size: 20
                            path: root._exclude ? "assets/icons/excludeOn.svg" : "assets/icons/excludeOff.svg"
                        }
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Tr.exclude
                        textStyle: AppTheme.textScheme.body13SemiBold
                    }
                }
            }
            Item { width: 1; height: 16 }

            Loader {
                width: parent.width
                sourceComponent: root.countryMode ? countryList : chipList
            }

            Item { visible: root.description !== ""; width: 1; height: 16 }
            AppText {
                objectName: "sheetDescription"
                visible: root.description !== ""
                width: parent.width
                text: root.description
                textStyle: AppTheme.textScheme.body13Regular
                color: AppTheme.secondaryText
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 16 }
            DefaultTextButtonWidget {
                objectName: "applyButton"
                width: parent.width
                type: WidgetEnums.ButtonType.quaternary
                text: Tr.apply
                tapAction: function () {
                    if (typeof root.applyAction === "function")
                        root.applyAction(selection.items)
                    NavigationService.closeTopOverlay()
                }
            }
        }
    }

    Component {
        id: chipList
        Item {
            implicitHeight: flow.height
            Flow {
                id: flow
                width: parent.width + 12
                height: Math.max(0, implicitHeight - 8)
                Repeater {
                    model: root.items
                    Item {
                        id: entry
                        required property var modelData
                        width: chip.width + 12
                        height: chip.height + 8
                        FilterChip {
                            id: chip
                            objectName: "sheetChip"
                            text: root.labelOf(entry.modelData)
                            selectedColor: AppTheme.destructive
                            // read again whenever the selection changes
                            selected: selection.items, selection.contains(entry.modelData)
                            tapAction: function () { selection.toggle(entry.modelData) }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: countryList
        Column {
            Repeater {
                model: selection.countryRows(root.items)
                Column {
                    id: row
                    required property var modelData
                    required property int index
                    width: parent.width
                    Divider { visible: row.index > 0 }
                    CountryWidget {
                        width: parent.width
                        country: row.modelData.country
                        letter: row.modelData.letter
                        // read again whenever the selection changes
                        selected: selection.items, selection.contains(row.modelData.country)
                        tapAction: function () { selection.toggle(row.modelData.country) }
                    }
                }
            }
        }
    }
}
