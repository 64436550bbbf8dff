import QtQuick
import Tavrinor

// A loading placeholder: a rounded box with a light band sweeping across.
Item {
    id: root
    objectName: "shimmer"

    property real boxHeight: 66

    implicitHeight: 12 + boxHeight
    implicitWidth: 200

    Rectangle {
        id: box
        y: 12
        width: root.width
        height: root.boxHeight
        radius: 10
        color: AppTheme.withAlpha(AppTheme.card, 0.4)
        clip: true

        Rectangle {
            id: band
            width: box.width * 0.6
            height: box.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 0.5; color: AppTheme.withAlpha(AppTheme.card, 0.9) }
                GradientStop { position: 1.0; color: "transparent" }
            }
            NumberAnimation on x {
                from: -band.width
                to: box.width
                duration: 1500
                loops: Animation.Infinite
                running: root.visible
            }
        }
    }
}
