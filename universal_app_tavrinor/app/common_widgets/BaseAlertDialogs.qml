import QtQuick
import Tavrinor

// The frame of the simple dialogs: a title, a description and, when there
// is a button text and a callback, a divider and the tappable button text.
Rectangle {
    id: root
    objectName: "baseAlertDialogs"

    property string title
    property string description
    property string buttonText
    property var buttonTapAction: null

    implicitWidth: information.implicitWidth
    implicitHeight: information.implicitHeight
    radius: 14
    color: AppTheme.card
    clip: true

    InformationStateWidget {
        id: information
        width: root.width
        title: root.title
        description: root.description
        buttonText: root.buttonText
        buttonTapAction: root.buttonTapAction
    }
}
