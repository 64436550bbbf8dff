import QtQuick
import Qt5Compat.GraphicalEffects
import Tavrinor

// A card of the Buy tab on its glass panel, with the yellow badge (and its
// glow) centred on its top edge. The card's body goes inside (`content`).
// The order form and the countries give `formType` (a SubscriptionType
// index): their badge is that type's name, worded in the language shown.
Item {
    id: root
    objectName: "subscriptionDetails"

    property int formType: -1
    property string badge: formType < 0 ? ""
        : [Tr.subscriptionNameIpv4, Tr.subscriptionNameIpv4vip, Tr.subscriptionNameIpv6,
           Tr.subscriptionTitleMtproxy][formType] || ""
    default property alias content: body.data
    property real contentHeight: body.childrenRect.height

    implicitHeight: contentHeight + 11

    LiquidGlassWidget {
        id: glass
        y: 11
        width: root.width
        height: root.height - 11
        topRadius: 14
        bottomRadius: 14

        Item {
            id: body
            anchors.fill: parent
        }
    }

    // The badge's soft glow: its own colour at 40 %.
    RectangularGlow {
        objectName: "subscriptionBadgeGlow"
        visible: root.badge !== ""
        anchors.fill: badgeBox
        glowRadius: 8
        spread: 0.1
        cornerRadius: badgeBox.radius + glowRadius
        color: AppTheme.withAlpha(AppTheme.accent, 0.4)
    }

    Rectangle {
        id: badgeBox
        objectName: "subscriptionBadge"
        visible: root.badge !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        height: 22
        width: badgeText.implicitWidth + 20
        radius: 8
        color: AppTheme.accent

        AppText {
            id: badgeText
            anchors.centerIn: parent
            text: root.badge
            textStyle: AppTheme.textScheme.compact12Regular
            color: AppTheme.black
        }
    }
}
