import QtQuick
import Tavrinor

// One payment system as a glass tile: its name, an information icon while
// its methods have names (the icon hands the summary to `infoAction`), and
// its logo drawn in the muted grey. `system` is a row of the store's payment
// systems (name, logoPath, methodNamesEn, methodNamesRu).
LiquidGlassWidget {
    id: root
    objectName: "paymentSystemWidget"

    property var system: ({})
    property var tapAction: null
    property var infoAction: null
    property bool isDesktop: true

    readonly property string summary: PaymentRules.summary(system.methodNamesEn || [], system.methodNamesRu || [],
                                                           Tr.language)

    implicitHeight: Math.max(65, row.implicitHeight + 24)

    CustomInkWell {
        anchors.fill: parent
        tapAction: root.tapAction
    }

    Row {
        id: row
        x: 20
        width: parent.width - 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        AppText {
            objectName: "paymentSystemName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - logo.width - 14 - (info.visible ? 26 : 0))
            text: root.system.name || ""
            textStyle: AppTheme.textScheme.body16SemiBold
            color: AppTheme.white
            elide: Text.ElideRight
        }
        Item {
            visible: info.visible
            width: 10
            height: 1
        }
        ImageIcon {
            id: info
            objectName: "paymentSystemInfo"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.summary !== ""
            path: "assets/icons/info.svg"
            size: 16
            color: AppTheme.muted

            MouseArea {
                anchors.fill: parent
                enabled: typeof root.infoAction === "function"
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: root.infoAction(root.summary)
            }
        }
        Item {
            height: 1
            width: row.width - x - logo.width
        }
        PaymentIconWidget {
            id: logo
            objectName: "paymentSystemLogo"
            anchors.verticalCenter: parent.verticalCenter
            path: root.system.logoPath || ""
            iconHeight: 26
            iconWidth: 80
            tint: AppTheme.muted
        }
    }
}
