import QtQuick
import Tavrinor

// A row of number chips; the chip equal to `chosen` is highlighted; a tap
// calls `selectAction` with its number.
Flow {
    id: root
    objectName: "chipRow"

    property var values: []
    property int chosen: 0
    property var selectAction: null

    spacing: 8

    Repeater {
        model: root.values
        delegate: Rectangle {
            required property var modelData
            readonly property bool isChosen: Number(modelData) === root.chosen
            objectName: "chip" + modelData
            width: chipText.implicitWidth + 24
            height: 32
            radius: 8
            color: isChosen ? AppTheme.accent : AppTheme.card
            AppText {
                id: chipText
                anchors.centerIn: parent
                text: String(modelData)
                textStyle: AppTheme.textScheme.body14Medium
                color: isChosen ? AppTheme.black : AppTheme.white
            }
            CustomInkWell {
                anchors.fill: parent
                borderRadius: 8
                tapAction: root.selectAction ? function() { root.selectAction(Number(modelData)) } : null
            }
        }
    }
}
