import QtQuick
import Tavrinor

// One subscription type's card: badge, name and description with the
// type's icon, the first period with the price of one proxy, and the
// button line ("Select" on the other cards).
SubscriptionDetailsWidget {
    id: root
    objectName: "subscriptionCard"

    property int type: 0
    property int period: 0
    property double price: 0
    property bool selected: false
    property var tapAction: null

    readonly property var icons: ["assets/icons/group.svg", "assets/icons/serverCloud.svg",
                                  "assets/icons/server.svg", "assets/icons/telegram.svg"]

    badge: [Tr.subscriptionTitleShared, Tr.subscriptionTitleDedicated, Tr.subscriptionTitleDedicated,
            Tr.subscriptionTitleMtproxy][type] || ""
    height: column.implicitHeight + 11

    CustomInkWell {
        anchors.fill: parent
        tapAction: root.tapAction
    }

    Column {
        id: column
        width: parent.width
        topPadding: 22
        bottomPadding: 6

        Item {
            width: column.width
            height: 56
            Column {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: icon.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                AppText {
                    objectName: "subscriptionName"
                    width: parent.width
                    text: [Tr.subscriptionNameIpv4, Tr.subscriptionNameIpv4vip, Tr.subscriptionNameIpv6,
                           Tr.subscriptionNameMtproxy][root.type] || ""
                    textStyle: AppTheme.textScheme.body18Bold
                    color: AppTheme.white
                }
                AppText {
                    width: parent.width
                    text: root.type === 3 ? Tr.subscriptionDescriptionMtproxy : Tr.subscriptionDescriptionProxy
                    textStyle: AppTheme.textScheme.body13Regular
                    color: AppTheme.secondaryText
                    wrapMode: Text.WordWrap
                }
            }
            ImageIcon {
                id: icon
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                path: root.icons[root.type] || ""
                size: 32
                color: AppTheme.muted
            }
        }
        Divider { width: column.width }
        Item {
            width: column.width
            height: 44
            AppText {
                objectName: "subscriptionPeriod"
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                visible: root.period > 0
                text: root.period + " " + PurchaseRules.dayWord(root.period, Tr.language)
                textStyle: AppTheme.textScheme.body14Regular
                color: AppTheme.white
            }
            AppText {
                objectName: "subscriptionPrice"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: PurchaseRules.amountText(root.price)
                textStyle: AppTheme.textScheme.body16Bold
                color: AppTheme.white
            }
        }
        Divider { width: column.width }
        Item {
            width: column.width
            height: 44
            AppText {
                objectName: "subscriptionButton"
                anchors.centerIn: parent
                text: root.selected ? Tr.purchaseSelectParameters : Tr.purchaseSelect
                textStyle: AppTheme.textScheme.body14Medium
                color: root.selected ? AppTheme.disabledText : AppTheme.accent
            }
        }
    }
}
