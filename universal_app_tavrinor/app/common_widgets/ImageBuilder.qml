import QtQuick
import Tavrinor

// Any image reference of the client (asset, data URI, URL) as an item. While
// a network SVG downloads nothing is shown; a source that cannot be shown
// gives `errorComponent`, else a box with an error mark.
Item {
    id: root
    objectName: "imageBuilder"

    property string source
    property var color: undefined
    property int fillMode: Image.PreserveAspectCrop
    property Component errorComponent: null
    // Draw off the UI thread where the source allows it (large pictures
    // such as the detailed flags); the item stays empty until it is drawn.
    property bool asynchronous: false

    readonly property bool failed: reader.status === ImageWidgetSource.Status.error
                                   || image.status === Image.Error
    readonly property bool loaded: image.status === Image.Ready

    ImageWidgetSource {
        id: reader
        source: root.source
        tinted: root.color !== undefined
        tint: root.color !== undefined ? root.color : AppTheme.black
    }

    Image {
        id: image
        anchors.fill: parent
        visible: !root.failed && !reader.needsOverlayTint
        source: reader.imageUrl
        sourceSize: Qt.size(root.width, root.height)
        fillMode: root.fillMode
        smooth: true
        asynchronous: reader.needsOverlayTint || (root.asynchronous && reader.drawableOffThread)
    }

    // A network raster is loaded by the Image itself: its tint is laid over
    // it. The overlay is loaded by its file and only then: naming it here
    // would load the effects module with the first picture of any page.
    Loader {
        id: tintOverlay
        anchors.fill: parent
        active: reader.needsOverlayTint && !root.failed
        source: "ImageTintOverlay.qml"

        Binding {
            target: tintOverlay.item
            when: tintOverlay.item !== null
            property: "source"
            value: image
        }

        Binding {
            target: tintOverlay.item
            when: tintOverlay.item !== null
            property: "color"
            value: root.color !== undefined ? root.color : "transparent"
        }
    }

    Loader {
        anchors.fill: parent
        active: root.failed
        sourceComponent: root.errorComponent ? root.errorComponent : defaultError
    }

    Component {
        id: defaultError
        Item {
            objectName: "imageError"
            Text {
                anchors.centerIn: parent
                text: "\u26a0"
                color: AppTheme.secondaryText
                font.pixelSize: Math.max(8, Math.min(parent.width, parent.height) * 0.6)
            }
        }
    }
}
