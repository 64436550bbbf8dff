import QtQuick
import Tavrinor

// A shadow falling inward from the edges of its parent, displaced by
// `offsetX`/`offsetY`: the ring around the area (grown by `blur` + `spread`),
// blurred with a Gaussian of sigma `blur` and clipped to the area rounded by
// `radius`. The blur of the ring is computed per pixel (the rectangle's
// Gaussian blur is separable), so it needs no effect support.
Canvas {
    id: root
    objectName: "innerShadowBorder"

    property real radius: 20
    property color color: AppTheme.withAlpha(AppTheme.white, 0.4)
    property real blur: 4
    property real offsetX: 0
    property real offsetY: 4
    property real spread: 0

    anchors.fill: parent
    enabled: false  // ignores the pointer

    // The standard normal distribution function.
    function phi(x) {
        const t = 1 / (1 + 0.2316419 * Math.abs(x))
        const d = 0.3989423 * Math.exp(-x * x / 2)
        const p = d * t * (0.3193815 + t * (-0.3565638 + t * (1.781478 + t * (-1.821256 + t * 1.330274))))
        return x > 0 ? 1 - p : p
    }

    // How much of a pixel lies inside the rectangle rounded by `radius`.
    function insideRounded(px, py, w, h, r) {
        r = Math.max(0, Math.min(r, w / 2, h / 2))
        const cx = Math.max(r, Math.min(w - r, px))
        const cy = Math.max(r, Math.min(h - r, py))
        const distance = Math.hypot(px - cx, py - cy)
        return Math.max(0, Math.min(1, r + 0.5 - distance))
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const w = Math.round(width)
        const h = Math.round(height)
        if (w <= 0 || h <= 0)
            return
        const image = ctx.createImageData(w, h)
        const sigma = Math.max(0.0001, blur)
        const alpha = color.a
        for (let y = 0; y < h; ++y) {
            const py = y + 0.5 - offsetY
            const inY = phi((py) / sigma) - phi((py - h) / sigma)
            for (let x = 0; x < w; ++x) {
                const px = x + 0.5 - offsetX
                const inX = phi(px / sigma) - phi((px - w) / sigma)
                const shadow = (1 - inX * inY) * insideRounded(x + 0.5, y + 0.5, w, h, radius)
                const i = 4 * (y * w + x)
                image.data[i] = Math.round(color.r * 255)
                image.data[i + 1] = Math.round(color.g * 255)
                image.data[i + 2] = Math.round(color.b * 255)
                image.data[i + 3] = Math.round(255 * alpha * shadow)
            }
        }
        ctx.drawImage(image, 0, 0)
    }

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onRadiusChanged: requestPaint()
    onColorChanged: requestPaint()
    onBlurChanged: requestPaint()
    onOffsetXChanged: requestPaint()
    onOffsetYChanged: requestPaint()
    onSpreadChanged: requestPaint()
}
