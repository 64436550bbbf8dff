import QtQuick
import Tavrinor

// "/notificationPermission": the second step of the first run. "Continue" is
// the only way on; on the desktop it records notifications as not allowed.
RoutePage {
    id: page
    objectName: "notificationPermissionScreen"

    readonly property SplashStore store: routeScope ? routeScope.get("SplashStore") : null

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        bottomActionLocation: "centerFloat"
        body: Flickable {
            contentWidth: width
            contentHeight: column.height + 90
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: 376
                x: Math.round((parent.width - width) / 2)
                topPadding: 60
                spacing: 16

                ImageBuilder {
                    objectName: "notificationsPicture"
                    width: parent.width
                    height: Math.round(width * 240 / 300)
                    source: "assets/images/notifications_screen.png"
                    fillMode: Image.PreserveAspectFit
                }

                AppText {
                    objectName: "allowNotificationsHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textStyle: AppTheme.textScheme.compact24Bold
                    text: Tr.splashAllowNotifications
                }

                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: AppTheme.secondaryText
                    text: Tr.splashAllowNotificationsText
                }

                Item {
                    width: 1
                    height: Math.round((page.Window.window ? page.Window.window.height : page.height) / 10)
                }
            }
        }
        bottomAction: DefaultTextButtonWidget {
            objectName: "continueButton"
            width: 376
            type: WidgetEnums.ButtonType.primary
            text: Tr.splashContinue
            tapAction: function () { page.store.startAllowNotifications() }
        }
    }
}
