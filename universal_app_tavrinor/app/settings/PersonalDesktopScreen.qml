import QtQuick
import Tavrinor

// The profile panel: the balance with its top-up button, the profile
// entries as one group of rows (every row takes taps, the highlighted one
// too; "Delete account" always red) and the version line at the foot.
RoutePage {
    id: root
    objectName: "personalDesktopScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null
    readonly property BalanceStore balanceStore: routeScope ? routeScope.get("BalanceStore") : null
    readonly property int selected: store ? store.selectedPersonalBlock : -1

    function entryRows(selected, titles) {
        const entries = [AppEnums.PersonalDesktopSettings.operations, AppEnums.PersonalDesktopSettings.account,
                         AppEnums.PersonalDesktopSettings.logout, AppEnums.PersonalDesktopSettings.deleteAccount]
        return entries.map(entry => {
            const destructive = entry === AppEnums.PersonalDesktopSettings.deleteAccount
            const highlighted = !destructive && entry === selected
            return {
                name: "personalEntry_" + entry,
                title: titles[entry],
                titleColor: destructive ? AppTheme.destructive : highlighted ? AppTheme.accent : AppTheme.secondaryText,
                arrow: entry === AppEnums.PersonalDesktopSettings.operations
                       || entry === AppEnums.PersonalDesktopSettings.account,
                arrowColor: highlighted ? AppTheme.accent : AppTheme.white,
                tapAction: () => root.tapEntry(entry)
            }
        })
    }

    function tapEntry(entry) {
        if (entry === AppEnums.PersonalDesktopSettings.logout)
            NavigationService.openBottomSheet("LogOutConfirmationSheet", { source: root.store })
        else if (entry === AppEnums.PersonalDesktopSettings.deleteAccount)
            Adaptive.showAdaptivePanelBottomSheet("AccountDeletionConfirmationSheet", { source: root.store })
        else
            root.store.openSelectedPersonalBlocks(entry)
    }

    Column {
        id: column
        x: 20
        y: 24
        width: root.width - 40

        Column {
            objectName: "balanceBlock"
            width: Math.min(296, parent.width)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0

            AppText {
                objectName: "balanceCaption"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Tr.personalYourBalance
                textStyle: AppTheme.textScheme.body14Regular
                color: AppTheme.secondaryText
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter

                AppText {
                    id: amount
                    objectName: "balanceAmount"
                    text: (root.balanceStore ? root.balanceStore.balance : 0).toFixed(2)
                    textStyle: AppTheme.textScheme.compact24Bold
                }

                AppText {
                    objectName: "balanceCurrency"
                    y: amount.baselineOffset - baselineOffset
                    text: " $"
                    textStyle: AppTheme.textScheme.compact16SemiBold
                }
            }

            Item {
                width: 1
                height: 20
            }

            DefaultTextButtonWidget {
                objectName: "topUpButton"
                width: parent.width
                height: 50
                type: WidgetEnums.ButtonType.primary
                text: Tr.personalTopUp
                tapAction: () => root.store.openTopUp()
            }
        }

        Item {
            width: 1
            height: 40
        }

        BlockRowsWidget {
            objectName: "personalEntries"
            width: parent.width
            rows: root.store ? root.entryRows(root.selected, EnumTitles.personalDesktopSettings) : []
        }
    }

    VersionWidget {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        store: root.store
    }
}
