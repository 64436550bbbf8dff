import QtQuick
import Tavrinor

// "ID <number>" with the copy icon: copies the number once per 1.5 s.
Item {
    id: root
    objectName: "copyOrderIdButton"

    property int orderId: 0

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    OrderIdCopier { id: copier }

    Row {
        id: label
        spacing: 6
        AppText {
            text: "ID " + root.orderId
            textStyle: AppTheme.textScheme.body13SemiBold
            color: AppTheme.white
            anchors.verticalCenter: parent.verticalCenter
        }
        ImageIcon {
            path: "assets/icons/copy.svg"
            size: 16
            color: AppTheme.secondaryText
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    CustomInkWell {
        objectName: "copyOrderIdTap"
        anchors.fill: parent
        tapAction: function() { copier.copy(root.orderId) }
    }
}
