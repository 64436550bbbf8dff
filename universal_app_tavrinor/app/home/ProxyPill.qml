import QtQuick
import Tavrinor

// A small fully rounded label of the proxy rows: a type or protocol badge
// (dark text on the accent yellow) or a time-left badge.
Rectangle {
    id: root
    objectName: "proxyPill"

    property string text
    property color textColor: "#0f1218"

    implicitWidth: label.implicitWidth + 12
    implicitHeight: 18
    radius: height / 2
    color: "#fac637"

    AppText {
        id: label
        objectName: "proxyPillText"
        anchors.centerIn: parent
        text: root.text
        textStyle: AppTheme.textScheme.compact11Bold
        color: root.textColor
    }
}
