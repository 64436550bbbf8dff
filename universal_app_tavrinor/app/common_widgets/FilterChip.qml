import QtQuick
import Tavrinor

// A choice of the filters: a rounded pill, highlighted in `selectedColor`
// with black text when selected. Not tappable without `tapAction`.
Rectangle {
    id: root
    objectName: "filterChip"

    property string text
    property bool selected: false
    property color selectedColor: AppTheme.accent
    property var tapAction: null

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12
    radius: 30
    color: selected ? selectedColor : AppTheme.raised

    CustomInkWell {
        anchors.fill: parent
        tapAction: root.tapAction

        AppText {
            id: label
            objectName: "filterChipText"
            x: 12
            y: 6
            text: root.text
            textStyle: AppTheme.textScheme.body13SemiBold
            color: root.selected ? AppTheme.black : AppTheme.white
        }
    }
}
