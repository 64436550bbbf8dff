import QtQuick
import Tavrinor

// "/notifications": one switch row for push notifications, marked while the
// stored flag is on and the system allows the application's notifications.
// A tap stores the opposite of what is shown (so while the system disallows,
// each tap stores it on and the row stays unmarked).
RoutePage {
    id: page
    objectName: "settingsNotificationsScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null

    SettingsChoiceList {
        rows: [{ value: 0, label: Tr.settingsPushNotifications }]
        marksToggle: true
        isSelected: function (row) { return page.store !== null && page.store.flagPushNotification }
        choose: function (row) { page.store.startChangeFlagPushNotification(!page.store.flagPushNotification) }
        leading: ImageIcon {
            path: "assets/icons/noticeOn.svg"
            size: 20
            color: AppTheme.white
        }
    }
}
