import QtQuick
import Tavrinor

// "ID <number>" with the copy icon: copies the number once per 1.5 s.
Row {
    id: root
    objectName: "copyOrderIdButton"

    property int orderId: 0

    spacing: 6

    OrderIdCopier { id: copier }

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

    CustomInkWell {
        objectName: "copyOrderIdTap"
        parent: root
        width: root.width
        height: root.height
        tapAction: function() { copier.copy(root.orderId) }
    }
}
