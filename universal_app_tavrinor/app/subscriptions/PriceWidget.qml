import QtQuick
import Tavrinor

// The price of one proxy for the chosen period and quantity; empty when no
// price row holds them.
FormRow {
    objectName: "priceWidget"
    property string price
    title: Tr.purchasePricePerUnit
    value: price
}
