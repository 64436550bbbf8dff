import QtQuick
import Tavrinor

// The 50-pixel button. Its colours follow `type`; `contentComponent` is what
// it shows unless it shows the spinner. The decisions (tap, spinner, press
// feedback) are WidgetStyles's.
Item {
    id: root
    objectName: "baseButton"

    property int type: WidgetEnums.ButtonType.primary
    property int size: WidgetEnums.ButtonSize.medium
    property bool isDisabled: false
    property bool isLoading: false
    property var tapAction: null
    property color backgroundColor: WidgetStyles.buttonBackground(type)
    property color foregroundColor: WidgetStyles.buttonForeground(type)
    property Component contentComponent: null

    readonly property bool hasTap: typeof tapAction === "function"
    readonly property bool tapEnabled: WidgetStyles.buttonTapEnabled(type, hasTap, isDisabled)
    readonly property bool showsSpinner: WidgetStyles.buttonShowsSpinner(type, isLoading)
    readonly property bool pressAnimated: hasTap

    implicitHeight: 50
    implicitWidth: Math.max(50, body.implicitWidth + 24)

    // Wrapped in the press feedback only when there is a callback (even a disabled one).
    PressAnimation {
        id: press
        anchors.fill: parent
        animates: root.pressAnimated
        held: inkWell.pressed

        Rectangle {
            id: box
            objectName: "buttonBox"
            width: press.width
            height: press.height
            radius: 12
            color: root.backgroundColor

            CustomInkWell {
                id: inkWell
                anchors.fill: parent
                borderRadius: 12
                tapAction: root.tapEnabled ? root.tapAction : null

                Item {
                    id: body
                    width: parent.width
                    height: parent.height
                    implicitWidth: root.showsSpinner ? spinner.width : (contentLoader.item ? contentLoader.item.implicitWidth : 0)

                    Loader {
                        id: contentLoader
                        anchors.centerIn: parent
                        active: !root.showsSpinner
                        sourceComponent: root.contentComponent
                    }

                    LoadingIndicator {
                        id: spinner
                        objectName: "buttonSpinner"
                        anchors.centerIn: parent
                        visible: root.showsSpinner
                        size: 20
                        color: root.foregroundColor
                    }
                }
            }
        }
    }
}
