import QtQuick
import Tavrinor

// One order: its kind, number, date and time left over its country, days,
// IP count and end date. An Item around the column: the list puts its
// separator into the row's item, which a column would lay out as a row.
Item {
    id: root
    objectName: "orderCard"

    // The order's roles (a row of OrdersStore.ordersList).
    required property var orderId
    required property var createDate
    required property var ipType
    required property var ipVersion
    required property var countryId
    required property var proxyCount
    required property var earliestDateEnd

    readonly property int kind: PurchaseRules.orderKind(ipType, ipVersion)
    readonly property string remaining: PurchaseRules.orderRemaining(String(earliestDateEnd), Tr.language)

    implicitHeight: card.implicitHeight
    height: implicitHeight

    Column {
        id: card
        width: root.width

        GreyContainer {
            width: root.width
            roundTop: true
            Column {
                width: parent.width
                spacing: 8
                Item {
                    width: parent.width
                    height: 22
                    AppText {
                        objectName: "orderKind"
                        anchors.left: parent.left
                        anchors.right: copy.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: [Tr.subscriptionNameIpv4, Tr.subscriptionNameIpv4vip, Tr.subscriptionNameIpv6][root.kind] || ""
                        textStyle: AppTheme.textScheme.body16SemiBold
                        color: AppTheme.white
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    CopyOrderIdButton {
                        id: copy
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        orderId: Number(root.orderId)
                    }
                }
                Item {
                    width: parent.width
                    height: 18
                    AppText {
                        objectName: "orderFrom"
                        anchors.left: parent.left
                        text: Tr.ordersFrom(PurchaseRules.orderDate(root.createDate))
                        textStyle: AppTheme.textScheme.body13Regular
                        color: AppTheme.secondaryText
                    }
                    AppText {
                        objectName: "orderRemaining"
                        anchors.right: parent.right
                        visible: root.remaining !== ""
                        text: Tr.ordersRemaining(root.remaining)
                        textStyle: AppTheme.textScheme.body13Regular
                        color: AppTheme.secondaryText
                    }
                }
            }
        }
        Divider { width: root.width }
        GreyContainer {
            width: root.width
            roundBottom: true
            Column {
                width: parent.width
                spacing: 10
                Repeater {
                    model: 4
                    delegate: Item {
                        required property int index
                        width: parent.width
                        height: 20
                        AppText {
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: [Tr.purchaseCountry, Tr.ordersDays, Tr.ordersIpQuantity, Tr.ordersExpires][index]
                            textStyle: AppTheme.textScheme.body13Regular
                            color: AppTheme.secondaryText
                        }
                        CountryNameWithFlagWidget {
                            visible: index === 0
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            code: String(root.countryId)
                        }
                        AppText {
                            visible: index > 0
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: index === 1 ? PurchaseRules.orderDays(root.createDate, root.earliestDateEnd)
                                : index === 2 ? String(root.proxyCount) : PurchaseRules.orderDate(root.earliestDateEnd)
                            textStyle: AppTheme.textScheme.body13SemiBold
                            color: AppTheme.white
                        }
                    }
                }
            }
        }
    }
}
