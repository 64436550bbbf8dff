import QtQuick
import Tavrinor

// The desktop's panel bottom sheet as the overlay host shows it: a backdrop
// over the whole area (black at 60 % from 12 px below the top, rounded
// there) that fades in, and the sheet `childType` sliding up from one sheet
// height below to the bottom edge. One value drives both: eased out while
// opening, eased in while closing. A tap on the backdrop slides the sheet
// out and then closes it.
Item {
    id: root
    objectName: "panelBottomSheetOverlay"

    property int overlayKey: -1
    required property string childType
    property var childProperties: ({})
    // 0 closed .. 1 open, already eased.
    property real progress: 0
    property bool closing: false
    property int durationMs: 250
    property Item child: null

    // Slides the sheet out, then closes the overlay.
    function dismiss() {
        if (closing)
            return
        closing = true
        opening.stop()
        closingAnimation.start()
    }

    NumberAnimation {
        id: opening
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: root.durationMs
        easing.type: Easing.OutCubic
        running: true
    }

    // Run backwards in time, ease-in of the reversed value is ease-out of
    // the animation from 1 to 0: the value at time p is (1 - p)^3.
    NumberAnimation {
        id: closingAnimation
        target: root
        property: "progress"
        to: 0
        duration: root.durationMs
        easing.type: Easing.OutCubic
        onFinished: NavigationService.closeOverlay(root.overlayKey)
    }

    Item {
        id: backdrop
        objectName: "panelSheetBackdrop"
        anchors.fill: parent
        opacity: root.progress

        RoundedBox {
            y: 12
            width: parent.width
            height: parent.height - 12
            color: AppTheme.withAlpha(AppTheme.black, 0.6)
            radiusTop: 12
        }

        MouseArea {
            anchors.fill: parent
            onClicked: root.dismiss()
        }
    }

    Item {
        id: sheetHolder
        objectName: "panelSheetHolder"
        width: parent.width
        height: root.child ? root.child.implicitHeight : 0
        y: parent.height - height + (1 - root.progress) * height

        // A tap on the sheet itself stays there.
        MouseArea {
            anchors.fill: parent
        }
    }

    Component.onCompleted: {
        child = PageFactory.createItem(childType, childProperties, sheetHolder)
        if (child) {
            child.width = Qt.binding(() => sheetHolder.width)
            child.height = Qt.binding(() => sheetHolder.height)
        }
    }
    Component.onDestruction: PageFactory.release(child)
}
