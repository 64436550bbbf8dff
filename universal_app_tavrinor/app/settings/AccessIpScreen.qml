import QtQuick
import Tavrinor

// "/accept_ip": the user's allowed IP addresses as removable chips, and a
// field with "Add" for a new one. The address is not checked here: the
// backend decides what it accepts. The list, the field and the flags are the
// settings store's; the page keeps nothing of its own.
RoutePage {
    id: page
    objectName: "accessIpScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null

    SettingsPageFrame {
        // While the initial load runs: five placeholders.
        Flickable {
            objectName: "accessIpLoading"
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
            objectName: "accessIpContent"
            visible: page.store !== null && !page.store.isInitUser
            anchors.fill: parent

            AccessipListWidget {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: bottomBlock.top
                store: page.store
            }

            Column {
                id: bottomBlock
                objectName: "accessIpBottomBlock"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.bottomMargin: 16
                spacing: 16

                AppText {
                    objectName: "accessIpHint"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Tr.accessIpHint
                    textStyle: AppTheme.textScheme.body13Regular
                    color: AppTheme.secondaryText
                }
                AppText {
                    objectName: "accessIpDelay"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Tr.settingsChangesDelay
                    textStyle: AppTheme.textScheme.body13Regular
                    color: AppTheme.error
                }
                DefaultTextField {
                    objectName: "accessIpField"
                    width: parent.width
                    controller: page.store ? page.store.ipController : null
                    maxLines: 1
                }
                DefaultTextButtonWidget {
                    objectName: "accessIpAddButton"
                    width: parent.width
                    type: WidgetEnums.ButtonType.primary
                    text: Tr.add
                    isLoading: page.store !== null && page.store.isLoadingAddIP
                    tapAction: function () {
                        const ip = page.store.ipController.text
                        if (ip.length > 0)
                            page.store.startCreateAccessIP(ip)
                    }
                }
            }
        }
    }
}
