import QtQuick
import Tavrinor

// Shrinks its content while `held` (the content's press, which the content
// reports; it handles the tap itself), back when released or cancelled.
Item {
    id: root
    objectName: "pressAnimation"

    default property alias content: holder.data
    // Off: the content is drawn as it is, without feedback.
    property bool animates: true
    property bool held: false

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    transformOrigin: Item.Center
    scale: animates && held ? WidgetStyles.pressedScale : 1.0

    Behavior on scale {
        NumberAnimation {
            duration: WidgetStyles.pressDurationMs
            easing.type: Easing.InOutQuad
        }
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
