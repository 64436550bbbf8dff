import QtQuick
import Tavrinor

// An SVG asset in a `size` square, tinted source-in when `color` is set.
Item {
    id: root
    objectName: "imageIcon"

    property string path
    property var color: undefined
    property real size: 24

    implicitWidth: size
    implicitHeight: size

    ImageWidgetSource {
        id: source
        source: root.path
        tinted: root.color !== undefined
        tint: root.color !== undefined ? root.color : AppTheme.black
    }

    Image {
        anchors.fill: parent
        source: source.imageUrl
        sourceSize: Qt.size(root.size, root.size)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
