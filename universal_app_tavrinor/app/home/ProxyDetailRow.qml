import QtQuick
import Tavrinor

// One row of the details page: the label at the left, the value at the
// right (or a country with its flag), a copy icon after a copyable value.
// A row with `rowTapAction` is tappable as a whole.
CustomInkWell {
    id: root
    objectName: "proxyDetailRow"

    property string label
    property string value
    property string countryCode
    property color labelColor: AppTheme.secondaryText
    property color valueColor: AppTheme.white
    property var copyAction: null
    property var rowTapAction: null

    implicitHeight: 44
    tapAction: typeof rowTapAction === "function" ? rowTapAction
               : typeof copyAction === "function" ? copyAction : null

    AppText {
        objectName: "rowLabel"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * 0.4
        text: root.label
        textStyle: AppTheme.textScheme.body14Regular
        color: root.labelColor
        elide: Text.ElideRight
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        CountryNameWithFlagWidget {
            visible: root.countryCode !== ""
            anchors.verticalCenter: parent.verticalCenter
            code: root.countryCode
        }
        AppText {
            objectName: "rowValue"
            visible: root.countryCode === ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width * 0.55)
            text: root.value
            textStyle: AppTheme.textScheme.body14Regular
            color: root.valueColor
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignRight
        }
        ImageIcon {
            objectName: "copyIcon"
            visible: typeof root.copyAction === "function"
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            path: "assets/icons/copy_2.svg"
            color: AppTheme.secondaryText
        }
    }
}
