import QtQuick
import QtQuick.Shapes as Shapes
import Qt5Compat.GraphicalEffects
import Tavrinor

// The large round button of the home page: a raised black circle with rings
// of inner shadow, a dark disc and the status glow (green when a tap
// connects, red when it disconnects, none when there is nothing to connect
// through), the title over what a tap does, or the spinner while a connect
// or disconnect runs. Its look comes from ConnectButtonStyle; every tap goes
// to `tapAction`, which decides.
Item {
    id: root
    objectName: "connectButton"

    // The connection state (a StateProxy value) and the store's tap action.
    property int connectState: StateProxy.StateProxy.disabled
    property var tapAction: null

    readonly property connectButtonLook look: ConnectButtonStyle.lookFor(root.connectState, Tr.language)

    implicitWidth: 160
    implicitHeight: 160

    // The outer drop shadow of the raised look.
    DropShadow {
        objectName: "connectButtonShadow"
        anchors.fill: circle
        source: circle
        visible: root.look.raised
        horizontalOffset: 0
        verticalOffset: 8
        radius: 24
        samples: 49
        color: AppTheme.withAlpha(AppTheme.black, 0.8)
    }

    Rectangle {
        id: circle
        anchors.fill: parent
        radius: width / 2
        color: AppTheme.black
    }

    // The rings: a light rim above (raised only), then the state's edge.
    Item {
        anchors.fill: parent
        visible: root.look.raised
        InnerShadowBorder {
            radius: 80
            color: AppTheme.withAlpha(AppTheme.white, 0.18)
            blur: 3
            offsetY: 2
        }
    }
    InnerShadowBorder {
        objectName: "connectButtonEdge"
        radius: 80
        color: root.look.edge
        blur: 6
        offsetY: -3
    }

    // The disc with the status glow rising from below it.
    Item {
        id: disc
        objectName: "connectButtonDisc"
        anchors.fill: parent
        anchors.margins: 12

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: AppTheme.pageBackground
            gradient: root.look.raised ? discGradient : null
        }
        Gradient {
            id: discGradient
            GradientStop { position: 0; color: AppTheme.connectFaceTop }
            GradientStop { position: 1; color: AppTheme.deepBackground }
        }

        Shapes.Shape {
            objectName: "connectButtonGlow"
            anchors.fill: parent
            visible: root.look.hasGlow
            layer.enabled: true
            layer.samples: 4
            Shapes.ShapePath {
                strokeWidth: -1
                fillGradient: Shapes.RadialGradient {
                    centerX: disc.width / 2
                    centerY: disc.height / 2 * 2.2
                    centerRadius: disc.width * 0.8
                    focalX: centerX
                    focalY: centerY
                    GradientStop { position: 0; color: root.look.glowInner }
                    GradientStop { position: 1; color: root.look.glowOuter }
                }
                startX: disc.width / 2
                startY: 0
                PathArc { x: disc.width / 2; y: disc.height; radiusX: disc.width / 2; radiusY: disc.height / 2 }
                PathArc { x: disc.width / 2; y: 0; radiusX: disc.width / 2; radiusY: disc.height / 2 }
            }
        }

        InnerShadowBorder {
            radius: width / 2
            color: AppTheme.withAlpha(AppTheme.black, 0.6)
            blur: 4
            offsetY: 2
        }
    }

    Column {
        objectName: "connectButtonTexts"
        anchors.centerIn: parent
        visible: !root.look.spinner
        spacing: 2

        AppText {
            objectName: "connectButtonTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.look.title
            color: root.look.textColor
            textStyle: AppTheme.textScheme.compact25Bold
        }
        AppText {
            objectName: "connectButtonSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.look.subtitle
            color: root.look.textColor
            textStyle: AppTheme.textScheme.compact11Bold
        }
    }

    // Turns only while shown: an idle window draws no frames for it.
    ImageIcon {
        id: spinner
        objectName: "connectButtonSpinner"
        anchors.centerIn: parent
        size: 60
        path: "assets/icons/processing_connect.svg"
        visible: root.look.spinner

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: ConnectButtonStyle.spinnerPeriodMs
            loops: Animation.Infinite
            running: spinner.visible
        }
    }

    MouseArea {
        objectName: "connectButtonArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        // The circle only: the corners of the square are outside.
        onClicked: mouse => {
            const dx = mouse.x - width / 2
            const dy = mouse.y - height / 2
            if (dx * dx + dy * dy <= width * width / 4 && root.tapAction)
                root.tapAction()
        }
    }
}
