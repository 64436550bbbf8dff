import QtQuick
import Tavrinor

// The rows of a choice page on its glass panel: 25 px from the top a thin
// dark line, the rows separated by the same lines and one after the last.
// `rows` are settingsChoiceRow values (or objects with value and label);
// `isSelected(row)` marks a row and `choose(row)` is called by a tap on an
// unmarked one (the marked row takes no taps); `leading`, when set, is drawn
// before each row's label with the row as `row`.
SettingsPageFrame {
    id: root

    property var rows: []
    property var isSelected: function (row) { return false }
    property var choose: null
    property Component leading: null
    // Whether a tap on the marked row still counts (a switch row).
    property bool marksToggle: false

    Column {
        objectName: "choiceRows"
        y: 25
        width: parent.width

        Divider { color: AppTheme.black }

        Repeater {
            model: root.rows

            Column {
                id: entry
                required property var modelData
                readonly property bool marked: root.isSelected(modelData)
                width: parent.width

                RadioButtonRowWidget {
                    objectName: "choiceRow_" + entry.modelData.value
                    width: parent.width
                    title: entry.modelData.label
                    selected: entry.marked
                    leadingComponent: root.leading !== null ? leadingHolder : null
                    tapAction: (entry.marked && !root.marksToggle) || typeof root.choose !== "function" ? null
                                                                                                      : function () {
                        root.choose(entry.modelData)
                    }

                    Component {
                        id: leadingHolder
                        Loader {
                            property var row: entry.modelData
                            sourceComponent: root.leading
                        }
                    }
                }
                Divider { color: AppTheme.black }
            }
        }
    }
}
