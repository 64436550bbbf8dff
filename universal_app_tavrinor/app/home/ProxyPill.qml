import QtQuick
import Tavrinor

// A small fully rounded label of the proxy rows: a type or protocol badge
// (dark text on the accent yellow) or a time-left badge.
Rectangle {
    id: root
    objectName: "proxyPill"

    property string text
    property color textColor: AppTheme.pageBackground

    implicitWidth: label.implicitWidth + 12
    implicitHeight: 18
    radius: height / 2
    color: AppTheme.accent

    AppText {
        id: label
        objectName: "proxyPillText"
        anchors.centerIn: parent
        text: root.text
        textStyle: AppTheme.textScheme.compact11Bold
        color: root.textColor
    }
}
