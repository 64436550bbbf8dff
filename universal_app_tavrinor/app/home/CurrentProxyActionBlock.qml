import QtQuick
import Tavrinor

// One block of the current proxy card's offer: its label centred in amber;
// a tap runs `tapAction`. The last block of the card rounds its bottom corners.
RoundedBox {
    id: root
    objectName: "currentProxyActionBlock"

    property string text
    property var tapAction: null
    property bool last: true
    property real radius: 14

    height: 52
    color: AppTheme.card
    radiusBottom: last ? radius : 0

    AppText {
        objectName: "actionLabel"
        anchors.centerIn: parent
        text: root.text
        textStyle: AppTheme.textScheme.compact15SemiBold
        color: AppTheme.accent
    }

    CustomInkWell {
        anchors.fill: parent
        tapAction: root.tapAction
    }
}
