import QtQuick
import Qt5Compat.GraphicalEffects
import Tavrinor

// The round selection mark. It shows `selected` as given; a tap only calls
// `tapAction` (the owner changes the value).
Item {
    id: root
    objectName: "radioButton"

    property bool selected: false
    property bool alternative: false
    property var tapAction: null

    implicitWidth: 20
    implicitHeight: 20

    Rectangle {
        objectName: "radioMark"
        anchors.fill: parent
        radius: width / 2
        visible: root.selected
        gradient: Gradient {
            GradientStop { position: 0.0; color: AppTheme.pageBackground }
            GradientStop { position: 1.0; color: AppTheme.radioRimBottom }
        }
    }

    RadialGradient {
        anchors.fill: parent
        visible: !root.selected
        horizontalRadius: width * 0.7
        verticalRadius: height * 0.7
        source: Rectangle {
            width: root.width
            height: root.height
            radius: root.width / 2
        }
        gradient: Gradient {
            GradientStop { position: 0.0; color: root.alternative ? AppTheme.card : AppTheme.radioFaceTop }
            GradientStop { position: 1.0; color: root.alternative ? AppTheme.radioAlternativeFaceBottom : AppTheme.radioFaceBottom }
        }
    }

    DropShadow {
        anchors.fill: dot
        visible: root.selected
        source: dot
        verticalOffset: 1
        radius: 2
        samples: 5
        color: AppTheme.withAlpha(AppTheme.black, 0.1)
    }

    Rectangle {
        id: dot
        objectName: "radioDot"
        anchors.fill: parent
        anchors.margins: 4
        radius: width / 2
        visible: root.selected
        color: AppTheme.accent
    }

    CustomInkWell {
        anchors.fill: parent
        visible: typeof root.tapAction === "function"
        tapAction: root.tapAction
    }
}
