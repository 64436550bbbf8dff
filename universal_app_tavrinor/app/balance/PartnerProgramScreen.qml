import QtQuick
import Tavrinor

// The partner page: the partner balance and income above a glass panel with
// the referral links, the hint, the coupons and the coupon text. Only the
// spinner while the first load runs and no link is known. Everything is the
// partner store's (and the balance store's partner balance).
RoutePage {
    id: page
    objectName: "partnerProgramScreen"

    readonly property PartnerProgramStore store: routeScope ? routeScope.get("PartnerProgramStore") : null
    readonly property BalanceStore balanceStore: routeScope ? routeScope.get("BalanceStore") : null

    LoadingIndicator {
        objectName: "partnerSpinner"
        anchors.centerIn: parent
        visible: page.store !== null && page.store.showsOnlySpinner
        color: AppTheme.accent
        size: 28
    }

    Item {
        objectName: "partnerContent"
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.rightMargin: 20
        anchors.bottomMargin: 14
        visible: page.store !== null && !page.store.showsOnlySpinner

        Column {
            id: header
            objectName: "partnerIncomeHeader"
            width: parent.width
            spacing: 5

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Tr.partnerTotalIncome
                color: AppTheme.secondaryText
                textStyle: AppTheme.textScheme.body14Regular
            }
            AppText {
                objectName: "partnerBalanceText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.store ? (Tr.language, Tr.partnerAmount(page.store.amountText(page.balanceStore ? page.balanceStore.partnerBalance : 0))) : ""
                textStyle: AppTheme.textScheme.compact24Bold
            }
            AppText {
                objectName: "partnerIncomeText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.store ? Tr.partnerIncome + " " + Tr.partnerAmount(page.store.amountText(page.store.totalIncome)) : ""
                color: AppTheme.muted
                textStyle: AppTheme.textScheme.body13Regular
            }
        }

        LiquidGlassWidget {
            id: panel
            objectName: "partnerPanel"
            anchors.top: header.bottom
            anchors.topMargin: 20
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            Flickable {
                id: flickable
                anchors.fill: parent
                anchors.margins: 20
                contentWidth: width
                contentHeight: body.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: body
                    width: flickable.width

                    AppText {
                        text: Tr.partnerYourLink
                        textStyle: AppTheme.textScheme.body16SemiBold
                    }
                    Item { width: 1; height: 14 }

                    Repeater {
                        model: page.store ? page.store.linkFields : []
                        delegate: Column {
                            required property var modelData
                            width: body.width
                            PartnerField {
                                objectName: "partnerLink"
                                width: parent.width
                                value: modelData.value
                                copied: modelData.copied
                                copyAction: () => page.store.startCopy(modelData.value)
                            }
                            Item { width: 1; height: 20 }
                        }
                    }

                    AppText {
                        objectName: "partnerHint"
                        width: body.width
                        text: (Tr.language, Tr.partnerHint(page.store ? page.store.publicSiteHost : "",
                                                           page.store ? page.store.customerPanelHost : ""))
                        color: AppTheme.secondaryText
                        wrapMode: Text.WordWrap
                        textStyle: AppTheme.textScheme.body13Regular
                    }
                    Item { width: 1; height: 25 }
                    AppText {
                        text: Tr.partnerYourCoupons
                        textStyle: AppTheme.textScheme.body16SemiBold
                    }
                    Item { width: 1; height: 14 }

                    Repeater {
                        id: coupons
                        model: page.store ? page.store.couponFields : []
                        delegate: Column {
                            required property var modelData
                            required property int index
                            width: body.width
                            PartnerField {
                                objectName: "partnerCoupon"
                                width: parent.width
                                value: modelData.value
                                copied: modelData.copied
                                showAdd: modelData.showAdd
                                addAction: page.store.isCreatingCoupon ? null : () => page.store.startCreateCoupon()
                                copyAction: modelData.showCopy ? () => page.store.startCopy(modelData.value) : null
                            }
                            Item { width: 1; height: index < coupons.count - 1 ? 20 : 0 }
                        }
                    }

                    Item { width: 1; height: 20 }
                    AppText {
                        objectName: "partnerCouponText"
                        width: body.width
                        text: (Tr.language, Tr.partnerCouponText(String(page.store ? page.store.couponPercent : 0)))
                        color: AppTheme.secondaryText
                        wrapMode: Text.WordWrap
                        textStyle: AppTheme.textScheme.body13Regular
                    }
                }
            }
        }
    }
}
