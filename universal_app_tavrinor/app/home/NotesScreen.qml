import QtQuick
import Tavrinor

// The user's note on one bought proxy, in the panel: shown as text, or
// edited in a field of at most 200 characters with its counter. The mode,
// the typed text and the saving flag are the proxy store's.
RoutePage {
    id: page
    objectName: "notesScreen"
    required property var backCallback
    required property bool inPanel

    readonly property ProxyStore store: routeScope ? routeScope.get("ProxyStore") : null
    readonly property bool editing: store ? store.isEditingNotes : false
    readonly property bool saving: store ? store.isSavingNotes : false

    LiquidGlassWidget {
        anchors.fill: parent
        // The page fills the panel: its size is not its content's.
        implicitHeight: 0

        CustomAppBar {
            id: appBar
            objectName: "notesAppBar"
            width: parent.width
            windowWidth: width
            horizontalPadding: page.inPanel ? 16 : 28
            title: ({ text: Tr.notesTitle })
            leading: ({
                iconPath: "assets/icons/arrowleft.svg",
                text: Tr.proxyPagesMyProxies,
                tapAction: function () { page.backCallback() }
            })
            trailing: page.editing ? null : pencil
        }

        Component {
            id: pencil
            CustomInkWell {
                objectName: "notesEditButton"
                implicitWidth: 24
                implicitHeight: 24
                tapAction: function () { page.store.toggleIsEditingNotes() }
                ImageIcon {
                    anchors.centerIn: parent
                    size: 18
                    path: "assets/icons/pencil.svg"
                    color: AppTheme.white
                }
            }
        }

        Flickable {
            objectName: "notesBody"
            anchors.top: appBar.bottom
            anchors.bottom: buttons.top
            anchors.bottomMargin: 12
            x: 16
            width: parent.width - 32
            contentHeight: page.editing ? field.height : noteText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            AppText {
                id: noteText
                objectName: "notesText"
                visible: !page.editing
                width: parent.width
                text: page.store ? page.store.detailProxy.comment : ""
                textFormat: Text.PlainText
                textStyle: AppTheme.textScheme.body14Regular
                wrapMode: Text.Wrap
            }

            DefaultTextField {
                id: field
                objectName: "notesField"
                visible: page.editing
                width: parent.width
                controller: page.store ? page.store.notesController : null
                minLines: 5
                autoHeight: true
                maximumLength: 200
                showCounter: true
                inputMethodHints: Qt.ImhNone
                unfocusOnTapOutside: true
            }
        }

        Column {
            id: buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: 16
            width: parent.width - 32
            spacing: 10

            DefaultTextButtonWidget {
                objectName: "notesCloseButton"
                visible: !page.editing
                width: parent.width
                type: WidgetEnums.ButtonType.secondary
                text: Tr.close
                tapAction: function () { page.backCallback() }
            }
            DefaultTextButtonWidget {
                objectName: "notesCancelButton"
                visible: page.editing
                width: parent.width
                type: WidgetEnums.ButtonType.secondary
                text: Tr.notesCancel
                tapAction: function () { page.store.toggleIsEditingNotes() }
            }
            DefaultTextButtonWidget {
                objectName: "notesSaveButton"
                visible: page.editing
                width: parent.width
                type: WidgetEnums.ButtonType.primary
                text: Tr.notesSaveChanges
                isLoading: page.saving
                tapAction: page.saving ? null : function () { page.store.saveNotesFromPage() }
            }
        }
    }
}
