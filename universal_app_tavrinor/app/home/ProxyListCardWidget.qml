import QtQuick
import Tavrinor

// The frame of every proxy row: the content over the free width, then the
// trailing controls (the more icon and the round selection mark, or a
// checkmark on a selected row without the mark). A glass panel, or a plain
// dark box with `cornerRadius` when flat. A tap anywhere runs `tapAction`;
// without one the card does not react.
Item {
    id: root
    objectName: "proxyListCard"

    property bool selected: false
    property bool showSelection: false
    property var tapAction: null
    property var menuAction: null
    property bool showMenu: typeof menuAction === "function"
    property real cornerRadius: 14
    property bool flat: false
    // What the glass blurs; unless given, the background layer of the page
    // frame the card lies in.
    property Item backdrop: null
    default property alias content: holder.data

    readonly property real leftInset: 30
    readonly property real rightInset: 20
    readonly property real verticalInset: 14

    implicitWidth: 360
    implicitHeight: Math.max(holder.childrenRect.height, trailing.implicitHeight) + 2 * verticalInset

    LiquidGlassWidget {
        id: glass
        anchors.fill: parent
        visible: !root.flat
        backdrop: root.backdrop ? root.backdrop : glass.frameBackdrop()
        topRadius: root.cornerRadius
        bottomRadius: root.cornerRadius
    }

    Rectangle {
        objectName: "proxyListCardFlat"
        anchors.fill: parent
        visible: root.flat
        radius: root.cornerRadius
        color: AppTheme.card
    }

    CustomInkWell {
        objectName: "proxyListCardTap"
        anchors.fill: parent
        tapAction: root.tapAction
    }

    Item {
        id: holder
        objectName: "proxyListCardContent"
        x: root.leftInset
        anchors.verticalCenter: parent.verticalCenter
        width: trailing.x - root.leftInset - (trailing.width > 0 ? 12 : 0)
        height: childrenRect.height
    }

    Row {
        id: trailing
        objectName: "proxyListCardTrailing"
        anchors.right: parent.right
        anchors.rightMargin: root.rightInset
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        CustomInkWell {
            objectName: "proxyRowMenu"
            visible: root.showSelection && root.showMenu
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            tapAction: root.menuAction

            ImageIcon {
                path: "assets/icons/dotsVertical.svg"
                size: 18
                color: AppTheme.secondaryText
            }
        }

        RadioButtonWidget {
            objectName: "proxyRowSelect"
            visible: root.showSelection
            anchors.verticalCenter: parent.verticalCenter
            selected: root.selected
            tapAction: root.tapAction
        }

        ImageIcon {
            objectName: "proxyRowCheckmark"
            visible: !root.showSelection && root.selected
            anchors.verticalCenter: parent.verticalCenter
            path: "assets/icons/checkmark.svg"
            size: 20
            color: AppTheme.accent
        }
    }
}
