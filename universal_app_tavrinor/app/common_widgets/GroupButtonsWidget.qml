import QtQuick
import Tavrinor

// A segmented control: one cell per label, the one at `selectedIndex`
// highlighted (none for an index outside the labels).
Rectangle {
    id: root
    objectName: "groupButtons"

    property var labels: []
    property int selectedIndex: -1
    property var selectAction: null

    implicitWidth: cells.implicitWidth + 8
    implicitHeight: cells.implicitHeight + 8
    radius: 40
    color: AppTheme.pageBackground
    border.width: 1
    border.color: AppTheme.outline

    Row {
        id: cells
        anchors.centerIn: parent

        Repeater {
            model: root.labels

            Rectangle {
                id: cell
                required property int index
                required property var modelData
                objectName: "groupCell" + index
                readonly property bool selected: index === root.selectedIndex
                width: label.implicitWidth + 28
                height: label.implicitHeight + 9
                radius: 50
                color: selected ? AppTheme.withAlpha(AppTheme.white, 0.1) : "transparent"

                AppText {
                    id: label
                    anchors.centerIn: parent
                    text: cell.modelData
                    textStyle: AppTheme.textScheme.body12SemiBold
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.25
                    color: cell.selected ? AppTheme.white : AppTheme.secondaryText
                    horizontalAlignment: Text.AlignHCenter
                }

                CustomInkWell {
                    anchors.fill: parent
                    tapAction: function () {
                        if (typeof root.selectAction === "function")
                            root.selectAction(index)
                    }
                }
            }
        }
    }
}
