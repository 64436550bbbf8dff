import QtQuick
import Tavrinor

// The quantity row: minus, the store's quantity field and plus; the option
// chips below. A step button past its bound is grey and takes no taps.
FormRow {
    id: root
    objectName: "quantitySelector"

    property SubscriptionsStore store: null
    property int minimum: 1
    property int maximum: 0
    property var options: []
    readonly property int chosen: store ? store.selectedQuantity : 0
    readonly property bool canDecrease: minimum < chosen
    readonly property bool canIncrease: chosen < maximum

    title: Tr.purchaseQuantity
    valueComponent: Row {
        spacing: 6
        Rectangle {
            objectName: "quantityMinus"
            readonly property bool active: root.canDecrease
            width: 32; height: 32; radius: 8
            color: AppTheme.card
            AppText {
                objectName: "quantityMinusSign"
                anchors.centerIn: parent
                text: "−"
                textStyle: AppTheme.textScheme.body18Bold
                color: parent.active ? AppTheme.white : AppTheme.muted
            }
            CustomInkWell {
                anchors.fill: parent
                tapAction: parent.active ? function() { root.store.selectQuantity(root.chosen - 1) } : null
            }
        }
        DefaultTextField {
            objectName: "quantityField"
            width: 72
            fieldHeight: 40
            controller: root.store ? root.store.selectedCountController : null
            textAlignment: Qt.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            inputFormatters: [TextInputFormatter { allow: "[0-9]" }]
            unfocusOnTapOutside: true
            changeAction: function(text) { root.store.updateQuantityFromInput(text, root.maximum) }
            submitAction: function() { root.store.validateQuantityInput(root.maximum, root.minimum) }
        }
        Rectangle {
            objectName: "quantityPlus"
            readonly property bool active: root.canIncrease
            width: 32; height: 32; radius: 8
            color: AppTheme.card
            AppText {
                objectName: "quantityPlusSign"
                anchors.centerIn: parent
                text: "+"
                textStyle: AppTheme.textScheme.body18Bold
                color: parent.active ? AppTheme.white : AppTheme.muted
            }
            CustomInkWell {
                anchors.fill: parent
                tapAction: parent.active ? function() {
                    root.store.selectQuantity(root.chosen < root.minimum ? root.minimum : root.chosen + 1)
                } : null
            }
        }
    }

    ChipRow {
        objectName: "quantityOptions"
        width: root.width
        values: root.options
        chosen: root.chosen
        selectAction: function(quantity) { root.store.selectQuantity(quantity) }
    }
}
