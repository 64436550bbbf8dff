import QtQuick
import Tavrinor

// The caption over a field of the new-ticket form, 10 px below what stands
// above it and 14 px above its field.
Item {
    id: root
    objectName: "createTicketLabel"

    property string text

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 24

    AppText {
        id: label
        y: 10
        width: root.width
        text: root.text
        textStyle: AppTheme.textScheme.compact14SemiBold
        color: AppTheme.white
        elide: Text.ElideRight
    }
}
