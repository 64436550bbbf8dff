import QtQuick
import Tavrinor

// One operation in three grey blocks: its date, its amount as the backend
// sent it after "$", and its number.
Column {
    id: root
    objectName: "operationWidget"

    required property int index
    required property var operationId
    required property string amount
    required property string payDate

    spacing: 2

    GreyContainer {
        width: root.width
        roundTop: true
        AppText {
            objectName: "operationDate"
            width: parent.width
            text: Tr.balanceFrom + " " + PaymentRules.operationDateText(root.payDate)
            textFormat: Text.PlainText
            textStyle: AppTheme.textScheme.body14Regular
            color: AppTheme.secondaryText
            elide: Text.ElideRight
        }
    }
    GreyContainer {
        width: root.width
        Item {
            width: parent.width
            height: amountText.implicitHeight
            AppText {
                text: Tr.balanceAmount
                textStyle: AppTheme.textScheme.body14Regular
                color: AppTheme.white
            }
            AppText {
                id: amountText
                objectName: "operationAmount"
                anchors.right: parent.right
                text: PaymentRules.amountText(root.amount)
                textFormat: Text.PlainText
                textStyle: AppTheme.textScheme.body14Medium
                color: AppTheme.white
            }
        }
    }
    GreyContainer {
        width: root.width
        roundBottom: true
        AppText {
            objectName: "operationOrder"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.balanceOrder + " " + root.operationId
            textFormat: Text.PlainText
            textStyle: AppTheme.textScheme.body14Medium
            color: AppTheme.accent
        }
    }
}
