import QtQuick
import Tavrinor

// The dark card that groups rows; consecutive cards rounded only at the
// group's ends read as one.
Item {
    id: root
    objectName: "greyContainer"

    property bool roundTop: false
    property bool roundBottom: false
    property real horizontalPadding: 20
    property real verticalPadding: 14
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 2 * horizontalPadding
    implicitHeight: holder.childrenRect.height + 2 * verticalPadding

    RoundedBox {
        anchors.fill: parent
        color: AppTheme.card
        radiusTop: root.roundTop ? 14 : 0
        radiusBottom: root.roundBottom ? 14 : 0
    }

    Item {
        id: holder
        x: root.horizontalPadding
        y: root.verticalPadding
        width: root.width - 2 * root.horizontalPadding
        height: root.height - 2 * root.verticalPadding
    }
}
