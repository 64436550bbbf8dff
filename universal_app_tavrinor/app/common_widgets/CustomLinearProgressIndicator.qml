import QtQuick
import Qt5Compat.GraphicalEffects
import Tavrinor

// The glowing gradient bar: a dark track, the filled fraction `value` with a
// left-to-right gradient of `colors`, a glow and an inner shadow.
Item {
    id: root
    objectName: "linearProgress"

    property real value: 0
    property var colors: [AppTheme.greenButton, AppTheme.success]
    property color glowColor: AppTheme.greenButton
    readonly property real clampedValue: Math.max(0, Math.min(1, value))

    implicitHeight: 8
    implicitWidth: 200

    Rectangle {
        objectName: "progressTrack"
        anchors.fill: parent
        radius: 20
        color: AppTheme.pageBackground
    }

    RectangularGlow {
        objectName: "progressGlow"
        x: fill.x
        y: fill.y
        width: fill.width
        height: fill.height
        visible: fill.width > 0
        glowRadius: 15
        spread: 0.1
        cornerRadius: 20
        color: root.glowColor
    }

    Rectangle {
        id: fill
        objectName: "progressFill"
        width: root.width * root.clampedValue
        height: root.height
        radius: 20
        visible: width > 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: root.colors.length > 0 ? root.colors[0] : "transparent" }
            GradientStop { position: 1.0; color: root.colors.length > 0 ? root.colors[root.colors.length - 1] : "transparent" }
        }

        InnerShadowBorder {
            radius: 20
            color: AppTheme.withAlpha(AppTheme.white, 0.4)
            blur: 4
            offsetX: 0
            offsetY: 4
            spread: 0
        }
    }
}
