import QtQuick
import Qt5Compat.GraphicalEffects
import Tavrinor

// The translucent panel behind cards and bars: what lies behind it blurred
// (Gaussian, sigma 4), white at 6 % over that, the content on top; clipped
// to a rounded rectangle whose top and bottom corners are rounded apart.
//
// An item cannot blur its own ancestor, so the blur samples `backdrop`, an
// item drawn behind the panel that is not one of its ancestors: unless given,
// the `backgroundLayer` of the nearest page frame (MainScaffoldScreen) the
// panel lies in, so every glass panel of a page, of the main window's frame
// and of the pages its navigators show blurs the frame's background. Outside
// any frame and without a backdrop the panel is the white fill alone.
Item {
    id: root
    objectName: "liquidGlassWidget"

    property Item backdrop: frameBackdrop()
    property real topRadius: 14
    property real bottomRadius: 14
    // The blur's standard deviation in pixels.
    property real sigma: 4
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    // Where the panel lies on the backdrop; read again when either moves or
    // changes size.
    readonly property rect backdropRect: {
        if (!backdrop)
            return Qt.rect(0, 0, 0, 0)
        void [x, y, width, height, backdrop.width, backdrop.height, parent ? parent.x + parent.y : 0]
        const origin = mapToItem(backdrop, 0, 0)
        return Qt.rect(origin.x, origin.y, width, height)
    }

    // The background layer of the nearest enclosing page frame; read again
    // when the panel or one of its ancestors moves to another parent.
    function frameBackdrop(): Item {
        for (let item = root.parent; item; item = item.parent) {
            if (item instanceof MainScaffoldScreen)
                return (item as MainScaffoldScreen).backgroundLayer
        }
        return null
    }

    ShaderEffectSource {
        id: behind
        objectName: "glassSource"
        anchors.fill: parent
        visible: false
        sourceItem: root.backdrop
        sourceRect: root.backdropRect
        live: true
        hideSource: false
    }

    GaussianBlur {
        id: blurred
        anchors.fill: parent
        visible: false
        source: behind
        deviation: root.sigma
        radius: Math.ceil(2 * root.sigma)
        samples: 2 * Math.ceil(2 * root.sigma) + 1
    }

    RoundedBox {
        id: shape
        anchors.fill: parent
        visible: false
        color: AppTheme.white
        radiusTop: root.topRadius
        radiusBottom: root.bottomRadius
        layer.enabled: true
    }

    OpacityMask {
        objectName: "glassBlur"
        anchors.fill: parent
        visible: root.backdrop !== null
        source: blurred
        maskSource: shape
    }

    RoundedBox {
        objectName: "glassFill"
        anchors.fill: parent
        color: AppTheme.withAlpha(AppTheme.white, 0.06)
        radiusTop: root.topRadius
        radiusBottom: root.bottomRadius
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
