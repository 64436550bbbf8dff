import QtQuick
import Tavrinor
import TavrinorTest

// The main window's frame around the settings or profile panel over fake
// stores, in a 1280 x 800 window: the sidebar, the panel, the page beside it
// (none, the account page or the password page) and a sheet or dialog over
// all of it.
Item {
    id: root
    property var stores: null          // FakeSidebarStores
    property var settingsStore: null   // FakeSettingsStore
    property var balanceStore: null    // FakeBalanceStore
    property string panel: "settings"  // or "profile"
    property string page: ""           // "", "account" or "password"
    property string overlay: ""        // "", "logOut", "deletion" or "emailSent"
    property bool passwordErrors: false

    width: 1280
    height: 800

    QtObject {
        id: scope
        function get(name) {
            return name === "SettingsStore" ? root.settingsStore : name === "BalanceStore" ? root.balanceStore : null
        }
    }

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        body: Item {
            Row {
                y: 24
                width: parent.width
                height: parent.height - 24
                SidebarWidget {
                    id: sidebar
                    height: parent.height
                    stores: root.stores
                }
                Item {
                    id: panelHolder
                    width: 376
                    height: parent.height
                    Loader {
                        width: parent.width
                        height: root.panel === "settings" ? item.implicitHeight : parent.height
                        sourceComponent: root.panel === "settings" ? settingsPanel : profilePanel
                    }
                }
                Item {
                    width: parent.width - sidebar.width - panelHolder.width
                    height: parent.height
                    Loader {
                        anchors.fill: parent
                        sourceComponent: root.page === "account" ? accountPage
                                       : root.page === "password" ? passwordPage : null
                    }
                }
            }
        }
    }

    Component {
        id: settingsPanel
        SettingsScreen { routeScope: scope }
    }
    Component {
        id: profilePanel
        PersonalDesktopScreen { routeScope: scope }
    }
    Component {
        id: accountPage
        AccountScreen {
            matchedLocation: "/account"
            routeScope: scope
        }
    }
    Component {
        id: passwordPage
        ChangePasswordScreen {
            routeScope: scope
            Component.onCompleted: {
                if (!root.passwordErrors)
                    return
                form.firstField.text = "Secret1x"
                form.secondField.text = "Secret2x"
                form.startApply()
            }
        }
    }

    OverlayHost {
        anchors.fill: parent
    }

    Component.onCompleted: {
        if (overlay === "logOut")
            NavigationService.openBottomSheet("LogOutConfirmationSheet", { source: settingsStore })
        else if (overlay === "deletion")
            Adaptive.showAdaptivePanelBottomSheet("AccountDeletionConfirmationSheet", { source: settingsStore })
        else if (overlay === "emailSent")
            NavigationService.openAlertDialog("AccountDeletionEmailSentDialog", { source: settingsStore }, false)
    }
}
