import QtQuick
import Tavrinor

// A stack of buttons without gaps. `buttons`: a list of { type, text, tapAction }.
Column {
    id: root
    objectName: "groupVerticalButtons"

    property var buttons: []

    Repeater {
        model: root.buttons

        DefaultTextButtonWidget {
            required property var modelData
            width: root.width
            type: modelData.type
            text: modelData.text
            tapAction: modelData.tapAction === undefined ? null : modelData.tapAction
        }
    }
}
