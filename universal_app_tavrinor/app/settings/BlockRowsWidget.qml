import QtQuick
import Tavrinor

// The rows of a settings or profile panel as one group: the first row has
// rounded top corners, the last rounded bottom corners, transparent gaps
// between them. `rows`: a list of { name, title, titleColor, arrow (bool),
// arrowColor, tapAction (null: the row takes no taps) }.
Column {
    id: root
    objectName: "blockRows"

    property var rows: []

    spacing: 1

    Repeater {
        model: root.rows

        CustomInkWell {
            id: row
            required property var modelData
            required property int index

            objectName: modelData.name
            width: root.width
            height: Math.max(52, title.implicitHeight + 28)
            tapAction: modelData.tapAction

            RoundedBox {
                anchors.fill: parent
                color: AppTheme.card
                radiusTop: row.index === 0 ? 14 : 0
                radiusBottom: row.index === root.rows.length - 1 ? 14 : 0
            }

            AppText {
                id: title
                objectName: "blockTitle"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: arrow.visible ? arrow.left : parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.title
                textStyle: AppTheme.textScheme.body14Regular
                color: row.modelData.titleColor
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }

            ImageIcon {
                id: arrow
                objectName: "blockArrow"
                visible: row.modelData.arrow
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                path: "assets/icons/arrowRigthDesktop.svg"
                size: 16
                color: row.modelData.arrowColor
            }
        }
    }
}
