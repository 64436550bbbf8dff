import QtQuick
import Tavrinor

// The glass panel of a settings page: rounded (14), 14 px from the top and
// the bottom of the page area and 20 from its right; the page's content goes
// inside it.
Item {
    id: root
    objectName: "settingsPageFrame"

    default property alias content: holder.data

    anchors.fill: parent

    LiquidGlassWidget {
        id: glass
        objectName: "settingsPageGlass"
        anchors.fill: parent
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        anchors.rightMargin: 20
        topRadius: 14
        bottomRadius: 14

        Item {
            id: holder
            width: glass.width
            height: glass.height
        }
    }
}
