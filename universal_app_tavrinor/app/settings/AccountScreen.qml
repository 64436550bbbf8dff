import QtQuick
import Tavrinor

// The account page: the signed-in user's login and the way to the password
// change. A spinner stands in for it while the user loads; the user is
// fetched once per opening while the e-mail is still empty (a failing
// request is tried again at the next opening, not in a loop).
RoutePage {
    id: root
    objectName: "accountScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null

    Component.onCompleted: {
        if (store && store.user.email === "")
            store.startFetchUser()
    }

    LoadingIndicator {
        objectName: "accountSpinner"
        visible: root.store !== null && root.store.isLoadingUser
        anchors.centerIn: parent
        color: AppTheme.white
    }

    Column {
        objectName: "accountContent"
        visible: root.store !== null && !root.store.isLoadingUser
        x: 20
        y: 14
        width: Math.min(root.width - 40, 560)
        spacing: 24

        Rectangle {
            objectName: "loginRow"
            width: parent.width
            height: Math.max(52, email.implicitHeight + 28)
            radius: 14
            color: AppTheme.card

            AppText {
                objectName: "loginCaption"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.accountLogin
                color: AppTheme.secondaryText
            }

            AppText {
                id: email
                objectName: "loginEmail"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width * 0.6)
                horizontalAlignment: Text.AlignRight
                text: root.store ? root.store.user.email : ""
                maximumLineCount: 2
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
            }
        }

        DefaultTextButtonWidget {
            objectName: "changePasswordButton"
            width: 220
            type: WidgetEnums.ButtonType.quaternary
            text: EnumTitles.settingsBloks[AppEnums.SettingsBloks.changePassword]
            tapAction: () => NavigationService.push(root.matchedLocation + "/change_password")
        }
    }
}
