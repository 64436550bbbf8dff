import QtQuick

// A shadow falling inward from the edges of its parent, displaced by
// `offsetX`/`offsetY`: a blurred ring around the area, clipped to the area.
Canvas {
    id: root
    objectName: "innerShadowBorder"

    property real radius: 20
    property color color: Qt.rgba(1, 1, 1, 0.4)
    property real blur: 4
    property real offsetX: 0
    property real offsetY: 4
    property real spread: 0

    anchors.fill: parent
    enabled: false  // ignores the pointer

    function roundedRect(ctx, x, y, w, h, r) {
        r = Math.max(0, Math.min(r, w / 2, h / 2))
        ctx.moveTo(x + r, y)
        ctx.arcTo(x + w, y, x + w, y + h, r)
        ctx.arcTo(x + w, y + h, x, y + h, r)
        ctx.arcTo(x, y + h, x, y, r)
        ctx.arcTo(x, y, x + w, y, r)
        ctx.closePath()
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (width <= 0 || height <= 0)
            return
        ctx.save()
        ctx.beginPath()
        roundedRect(ctx, 0, 0, width, height, radius)
        ctx.clip()
        // The ring is drawn far off the canvas and only its shadow is moved
        // back: the shadow is the blurred ring.
        const far = 4 * (width + height + blur + spread + 100)
        const grow = blur + spread
        ctx.shadowColor = color
        ctx.shadowBlur = 2 * blur
        ctx.shadowOffsetX = far + offsetX
        ctx.shadowOffsetY = offsetY
        ctx.fillStyle = "black"
        ctx.beginPath()
        roundedRect(ctx, -far - grow, -grow, width + 2 * grow, height + 2 * grow, radius + grow)
        roundedRect(ctx, -far, 0, width, height, radius)
        ctx.fillRule = Qt.OddEvenFill
        ctx.fill()
        ctx.restore()
    }

    onRadiusChanged: requestPaint()
    onColorChanged: requestPaint()
    onBlurChanged: requestPaint()
    onOffsetXChanged: requestPaint()
    onOffsetYChanged: requestPaint()
    onSpreadChanged: requestPaint()
}
