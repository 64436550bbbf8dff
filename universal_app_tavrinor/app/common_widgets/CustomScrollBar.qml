import QtQuick
import QtQuick.Controls.Basic
import Tavrinor

// The thin accent scroll bar around a scrollable child. `flickable` is the
// child's Flickable (a ListView, a Flickable) whose position the bar shows
// and drags. From the end of the first frame on (`ready`), and while the
// content is taller than its view (`overflows`), the bar is drawn at the
// right edge inside `padding`: a 3-px thumb at least 24 px long over its
// track, both steady (no fading). Content that fits has no bar beside it.
Item {
    id: root
    objectName: "customScrollBar"

    property Flickable flickable: null
    property real padding: 0
    property color trackColor: AppTheme.muted
    property bool ready: false
    // Something to scroll: the content, margins included, is taller than the
    // view by more than half a pixel (a rounding is no overflow).
    readonly property bool overflows: flickable !== null && flickable.height > 0
        && flickable.visibleArea.heightRatio < 1
        && flickable.height * (1 / flickable.visibleArea.heightRatio - 1) > 0.5
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }

    // Becomes ready once, when the first frame after creation is done.
    Connections {
        target: root.Window.window
        enabled: !root.ready
        function onFrameSwapped() { root.ready = true }
    }

    ScrollBar {
        id: bar
        objectName: "customScrollBarBar"
        visible: root.ready && root.overflows
        orientation: Qt.Vertical
        policy: ScrollBar.AlwaysOn
        interactive: true
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: root.padding
        padding: 0
        width: 3
        size: root.flickable ? Math.min(1, root.flickable.visibleArea.heightRatio) : 1
        position: root.flickable ? root.flickable.visibleArea.yPosition : 0
        minimumSize: height > 0 ? Math.min(1, 24 / height) : 0
        onPositionChanged: {
            if (pressed && root.flickable)
                root.flickable.contentY = position * root.flickable.contentHeight + root.flickable.originY
        }

        contentItem: Rectangle {
            objectName: "customScrollBarThumb"
            implicitWidth: 3
            radius: 999
            color: AppTheme.accent
        }
        background: Rectangle {
            objectName: "customScrollBarTrack"
            implicitWidth: 3
            radius: 999
            color: root.trackColor
        }
    }
}
