import QtQuick
import Tavrinor

// "/tags": the user's tags as coloured removable chips, and a name field with
// the colour picker inside it and "Add". With no name or no colour chosen,
// "Add" does nothing. The list, the field, the colour and the flags are the
// settings store's; the page's own state only says whether it fetched the
// first page of tags.
RoutePage {
    id: page
    objectName: "tagsProxyScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null

    TagsScreenState {
        id: screenState
        objectName: "tagsScreenState"
        store: page.store
    }

    SettingsPageFrame {
        // While the initial load runs: five placeholders.
        Flickable {
            objectName: "tagsLoading"
            visible: page.store !== null && page.store.isInitUser
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: shimmers.height
            clip: true

            ShimmerWidgetList {
                id: shimmers
                width: parent.width
                count: 5
                boxHeight: 66
            }
        }

        Item {
            objectName: "tagsContent"
            visible: page.store !== null && !page.store.isInitUser
            anchors.fill: parent

            TagsListWidget {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: bottomBlock.top
                store: page.store
            }

            Column {
                id: bottomBlock
                objectName: "tagsBottomBlock"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.bottomMargin: 16
                spacing: 16

                DefaultTextField {
                    objectName: "tagField"
                    width: parent.width
                    controller: page.store ? page.store.tagController : null
                    maxLines: 1
                    suffixComponent: Item {
                        implicitWidth: picker.implicitWidth + 16
                        implicitHeight: picker.implicitHeight

                        TagColorPicker {
                            id: picker
                            anchors.verticalCenter: parent.verticalCenter
                            store: page.store
                        }
                    }
                }
                DefaultTextButtonWidget {
                    objectName: "tagAddButton"
                    width: parent.width
                    type: WidgetEnums.ButtonType.primary
                    text: Tr.add
                    isLoading: page.store !== null && page.store.isLoadingAddTag
                    tapAction: function () {
                        const name = page.store.tagController.text
                        if (name.length > 0 && page.store.tagColorSelected >= 0)
                            page.store.startCreateTeg(name, page.store.tagColorSelected)
                    }
                }
            }
        }
    }
}
