import QtQuick
import Tavrinor

// An icon or logo of a payment system or method: a URL, a data URI or a path
// on the backend's host (PaymentRules.assetUrl). An empty path shows nothing;
// one that fails shows the fallback, or nothing without one.
Item {
    id: root
    objectName: "paymentIconWidget"

    property string path
    property real iconHeight: 20
    // 0: as wide as the picture is at that height, at most the height twice.
    property real iconWidth: 0
    property int fillMode: Image.PreserveAspectFit
    property var tint: undefined
    property string fallbackPath

    readonly property string resolved: PaymentRules.assetUrl(path)
    readonly property string resolvedFallback: PaymentRules.assetUrl(fallbackPath)
    readonly property bool usesFallback: primary.failed || resolved === ""
    readonly property string shown: usesFallback ? resolvedFallback : resolved

    visible: shown !== ""
    implicitHeight: visible ? iconHeight : 0
    implicitWidth: visible ? (iconWidth > 0 ? iconWidth : iconHeight * 2) : 0

    ImageBuilder {
        id: primary
        anchors.fill: parent
        visible: !root.usesFallback
        source: root.resolved
        color: root.tint
        fillMode: root.fillMode
        errorComponent: Item {}
    }
    ImageBuilder {
        objectName: "paymentIconFallback"
        anchors.fill: parent
        visible: root.usesFallback && root.resolvedFallback !== ""
        source: visible ? root.resolvedFallback : ""
        color: root.tint
        fillMode: root.fillMode
        errorComponent: Item {}
    }
}
