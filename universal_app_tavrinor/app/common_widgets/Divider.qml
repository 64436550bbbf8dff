import QtQuick
import Tavrinor

// The thin line of lists and cards: full width, 1 px, no padding.
Rectangle {
    objectName: "divider"
    width: parent ? parent.width : 0
    implicitHeight: 1
    height: 1
    color: AppTheme.card
}
