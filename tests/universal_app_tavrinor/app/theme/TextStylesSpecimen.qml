import QtQuick
import Tavrinor

// The 45 text styles in order, each with Latin and Cyrillic text, on the page
// background. The outline behind a sample is the style's line box.
Rectangle {
    width: 1240
    height: 1000
    color: AppTheme.pageBackground

    Grid {
        x: 16
        y: 12
        flow: Grid.TopToBottom
        rows: 23
        columnSpacing: 24

        Repeater {
            model: AppTheme.textScheme.styles

            delegate: Item {
                required property var modelData
                required property int index
                width: 588
                height: Math.max(modelData.lineHeight, modelData.pixelSize * 1.3) + 8

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: sample.width
                    height: modelData.lineHeight
                    color: "transparent"
                    border.color: AppTheme.raised
                }

                AppText {
                    id: sample
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    elide: Text.ElideRight
                    textStyle: modelData
                    text: (index + 1) + " " + modelData.name + " · Proxy Прокси Ёё 0123"
                }
            }
        }
    }
}
