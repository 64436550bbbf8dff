import QtQuick
import Tavrinor

// The coupon row: the field while no coupon is applied, else the discount.
FormRow {
    id: root
    objectName: "couponWidget"

    property SubscriptionsStore store: null
    readonly property bool applied: !!store && store.isCouponApply

    title: Tr.purchaseCoupon
    value: applied ? Tr.purchaseDiscount(Math.trunc(store.couponPercent)) : ""
    valueComponent: applied ? null : fieldComponent

    Component {
        id: fieldComponent
        DefaultTextField {
            objectName: "couponField"
            width: 200
            fieldHeight: 32
            controller: root.store ? root.store.couponController : null
            maxLines: 1
        }
    }
}
