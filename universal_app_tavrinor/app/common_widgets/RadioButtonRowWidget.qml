import QtQuick
import Tavrinor

// A whole clickable row: an optional leading item, the title (or a ready
// title item) and the radio mark at its end. The mark takes no taps of its
// own: a tap anywhere on the row calls `tapAction` once.
Item {
    id: root
    objectName: "radioButtonRow"

    property bool selected: false
    property bool alternative: false
    property var tapAction: null
    property string title
    property Component titleComponent: null
    property Component leadingComponent: null
    property real horizontalPadding: 40
    property real verticalPadding: 15

    implicitWidth: 300
    implicitHeight: Math.max(20, titleLoader.implicitHeight, leadingLoader.implicitHeight) + 2 * verticalPadding

    CustomInkWell {
        anchors.fill: parent
        tapAction: root.tapAction

        Row {
            x: root.horizontalPadding
            width: root.width - 2 * root.horizontalPadding
            height: root.height
            spacing: 0

            Loader {
                id: leadingLoader
                active: root.leadingComponent !== null
                sourceComponent: root.leadingComponent
                anchors.verticalCenter: parent.verticalCenter
            }
            Item {
                visible: leadingLoader.active
                width: 16
                height: 1
            }
            Loader {
                id: titleLoader
                objectName: "radioRowTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - 16 - 20
                sourceComponent: root.titleComponent !== null ? root.titleComponent : titleText
            }
            Item {
                width: 16
                height: 1
            }
            RadioButtonWidget {
                objectName: "radioRowMark"
                anchors.verticalCenter: parent.verticalCenter
                selected: root.selected
                alternative: root.alternative
                enabled: false  // the row takes the tap
            }
        }
    }

    Component {
        id: titleText
        AppText {
            objectName: "radioRowTitleText"
            text: root.title
            textStyle: AppTheme.textScheme.body13SemiBold
            elide: Text.ElideRight
        }
    }
}
