import QtQuick
import Tavrinor

// The 44-pixel bar of a page: a centred title, a back-style leading action
// and an optional trailing widget, on a transparent background.
// `title`: { text, widget (a Component replacing the text), style };
// `leading`: { iconPath, text, tapAction } or null; `trailing`: a Component.
// The title's text box is half the window wide and wraps to at most three
// lines; the sides get what is left of the window beside the title's
// one-line width, less 40 px, each.
Item {
    id: root
    objectName: "customAppBar"

    property var title: ({ text: "" })
    property var leading: null
    property Component trailing: null
    property real horizontalPadding: 28
    property real titlePaddingLeft: 16
    property real titlePaddingRight: 16
    property real titlePaddingTop: 0
    property real titlePaddingBottom: 0
    // The width the layout is computed from: the window's.
    property real windowWidth: Window.window ? Window.window.width : width

    readonly property TextStyle titleStyle: root.title && root.title.style ? root.title.style
                                                                           : AppTheme.textScheme.body16Bold
    readonly property string titleText: root.title && root.title.text !== undefined ? root.title.text : ""
    readonly property real titleWidth: Math.min(titleMetrics.advanceWidth, windowWidth / 2)
    readonly property real sideWidth: (windowWidth - titleWidth - 40) / 2

    // The width of `text` in `style` on one line, without a width limit.
    function calculateTextWidth(text, style) {
        measure.font = style.font
        measure.text = text
        return measure.advanceWidth
    }

    implicitWidth: windowWidth
    implicitHeight: 44

    TextMetrics {
        id: titleMetrics
        font: root.titleStyle.font
        text: root.titleText
    }

    TextMetrics {
        id: measure
    }

    Loader {
        id: titleLoader
        objectName: "appBarTitle"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: (root.titlePaddingLeft - root.titlePaddingRight) / 2
        anchors.verticalCenterOffset: (root.titlePaddingTop - root.titlePaddingBottom) / 2
        sourceComponent: root.title && root.title.widget ? root.title.widget : titleTextComponent
    }

    Component {
        id: titleTextComponent
        AppText {
            objectName: "appBarTitleText"
            width: root.windowWidth / 2
            text: root.titleText
            textStyle: root.titleStyle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    CustomInkWell {
        id: leadingArea
        objectName: "appBarLeading"
        visible: root.leading !== null && root.leading !== undefined
        x: root.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        // Icon, gap and text on one line, held to the side's width (the text gives way).
        width: Math.min(22 + leadingText.implicitWidth, Math.max(0, root.sideWidth))
        height: 44
        clip: true
        tapAction: root.leading && root.leading.tapAction ? root.leading.tapAction : null

        Row {
            id: leadingRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            ImageIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                path: root.leading && root.leading.iconPath ? root.leading.iconPath : ""
                color: AppTheme.secondaryText
            }

            AppText {
                id: leadingText
                objectName: "appBarLeadingText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, leadingArea.width - 22)
                text: root.leading && root.leading.text ? root.leading.text : ""
                textStyle: AppTheme.textScheme.body14MediumTight
                color: AppTheme.secondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }

    Loader {
        id: trailingLoader
        objectName: "appBarTrailing"
        active: root.trailing !== null
        sourceComponent: root.trailing
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: root.horizontalPadding
        width: item ? Math.min(item.implicitWidth, Math.max(0, root.sideWidth)) : 0
    }
}
