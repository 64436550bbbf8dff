import QtQuick
import Tavrinor

// The four colours a new tag may take, as round swatches 20 px across in the
// order green, blue, red, orange; the chosen one has a white ring. A tap
// chooses the colour in the store, where it stays until another is tapped.
Row {
    id: root
    objectName: "tagColorPicker"

    required property SettingsStore store

    spacing: 8

    Repeater {
        model: SettingsRows.tagSwatches

        Item {
            id: swatch
            required property var modelData
            readonly property bool selected: root.store !== null && root.store.tagColorSelected === modelData.value

            objectName: "tagSwatch_" + modelData.name
            width: 20
            height: 20

            Rectangle {
                objectName: "swatchFill"
                anchors.fill: parent
                radius: width / 2
                color: swatch.modelData.color
            }
            Rectangle {
                objectName: "swatchRing"
                visible: swatch.selected
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2.5
                border.color: AppTheme.white
            }
            CustomInkWell {
                anchors.fill: parent
                borderRadius: 10
                tapAction: function () { root.store.selectedColor(swatch.modelData.value) }
            }
        }
    }
}
