import QtQuick
import Tavrinor

// A menu in a bottom sheet: an optional header, up to three groups of
// tappable rows and a cancel button, 14 px apart. On the desktop the sheet
// has no handle and 20 px above the menu, else a handle and 10 px.
// A group is a list of { text, tapAction, textStyle and color (optional) }.
BaseBottomSheet {
    id: root
    objectName: "actionMenuBottomSheet"

    property var cancelAction: null
    property var headButtons: []
    property var buttons: []
    property var tailButtons: []
    property string cancelText: Tr.actionMenuCancel
    property bool isDesktop: true
    property Component header: null

    showHandle: !isDesktop

    Column {
        width: parent.width
        spacing: 0

        Item {
            objectName: "menuTopPadding"
            width: 1
            height: root.isDesktop ? 20 : 10
        }

        Column {
            id: entries
            objectName: "menuEntries"
            width: parent.width
            spacing: 14

            Loader {
                objectName: "menuHeader"
                active: root.header !== null
                visible: active
                width: parent.width
                sourceComponent: root.header
            }

            Repeater {
                model: [root.headButtons, root.buttons, root.tailButtons].filter(group => group && group.length > 0)

                ContainerButtonsWidget {
                    required property var modelData
                    objectName: "menuGroup"
                    // Not the parent's: a group the Repeater takes away has none.
                    width: entries.width
                    buttons: modelData
                }
            }

            DefaultTextButtonWidget {
                objectName: "menuCancel"
                width: parent.width
                type: WidgetEnums.ButtonType.quaternary
                text: root.cancelText
                tapAction: root.cancelAction
            }
        }
    }
}
