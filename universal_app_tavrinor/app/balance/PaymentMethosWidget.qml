import QtQuick
import QtQuick.Controls.Basic
import Tavrinor

// One payment method as a selectable glass row: its icon, its name in the
// interface's language (no fallback to the other), an information icon whose
// tap shows the description as a tooltip, and the round selection mark at
// the end.
LiquidGlassWidget {
    id: root
    objectName: "paymentMethosWidget"

    property var method: ({})
    property var tapAction: null
    property bool selected: false
    property bool isDesktop: true

    readonly property string description: PaymentRules.description(method.descriptionEn || "",
                                                                    method.descriptionRu || "", Tr.language)

    implicitHeight: Math.max(row.implicitHeight, mark.height) + 32

    CustomInkWell {
        anchors.fill: parent
        tapAction: root.tapAction
    }

    Row {
        id: row
        x: 32
        width: parent.width - 64 - mark.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        PaymentIconWidget {
            objectName: "paymentMethodIcon"
            anchors.verticalCenter: parent.verticalCenter
            path: root.method.iconPath ? root.method.iconPath : (root.method.iconPath2 || "")
            fallbackPath: root.method.iconPath2 || ""
            iconHeight: 20
            iconWidth: 20
        }
        Item { width: 16; height: 1 }
        AppText {
            objectName: "paymentMethodName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - 36 - (info.visible ? 24 : 0))
            text: PaymentRules.name(root.method.nameEn || "", root.method.nameRu || "", Tr.language)
            textStyle: AppTheme.textScheme.body14Medium
            color: AppTheme.white
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Item { visible: info.visible; width: 8; height: 1 }
        ImageIcon {
            id: info
            objectName: "paymentMethodInfo"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.description !== ""
            path: "assets/icons/info.svg"
            size: 16
            color: AppTheme.muted

            // A tap shows the description and the next one hides it (so does
            // a press elsewhere); the pointer passing over opens nothing,
            // or the first tap would hide what it came to show.
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: tip.visible = !tip.visible
            }
            ToolTip {
                id: tip
                objectName: "paymentMethodTip"
                text: root.description
            }
        }
    }

    RadioButtonWidget {
        id: mark
        objectName: "paymentMethodMark"
        anchors.right: parent.right
        anchors.rightMargin: 32
        anchors.verticalCenter: parent.verticalCenter
        selected: root.selected
        tapAction: root.tapAction
    }
}
