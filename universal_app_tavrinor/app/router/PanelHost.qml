import QtQuick
import Tavrinor

// The secondary panel of the main window: the panel navigator's pages and,
// above them, its sheet. The sheet's tinted area starts 52 px below the top;
// a tap on it closes the sheet, the strip above it and the sheet's own body
// are left alone.
Item {
    id: panel
    objectName: "panelHost"

    property var routeScope: null
    readonly property int sheetTopInset: 52

    clip: true
    Component.onCompleted: PanelNavigator.attachHost(routeScope ? routeScope.get("ProxyStore") : null)
    Component.onDestruction: PanelNavigator.detachHost()

    RouteNavigator {
        objectName: "panelNavigator"
        anchors.fill: parent
        source: PanelNavigator
        navigatorKey: "panel"
        routeScope: panel.routeScope
    }

    Item {
        id: sheetLayer
        objectName: "panelSheet"
        anchors.fill: parent
        visible: PanelNavigator.sheet.key !== undefined
        property Item content: null

        // Taps on the top strip reach nothing below while the sheet is open.
        MouseArea {
            objectName: "panelSheetTopStrip"
            x: 0
            y: 0
            width: parent.width
            height: panel.sheetTopInset
        }

        Rectangle {
            objectName: "panelSheetBarrier"
            x: 0
            y: panel.sheetTopInset
            width: parent.width
            height: parent.height - panel.sheetTopInset
            color: PanelNavigator.sheet.barrierColor !== undefined ? PanelNavigator.sheet.barrierColor : "transparent"

            MouseArea {
                anchors.fill: parent
                onClicked: PanelNavigator.closeSheet()
            }
        }

        Item {
            id: sheetHolder
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: sheetLayer.content ? sheetLayer.content.implicitHeight : 0

            // Below the sheet's content: a tap on its inert parts stays on
            // the sheet instead of reaching the barrier.
            MouseArea {
                objectName: "panelSheetBody"
                anchors.fill: parent
            }
        }

        function rebuild() {
            if (content) {
                PageFactory.release(content)
                content = null
            }
            const sheet = PanelNavigator.sheet
            if (sheet.key === undefined)
                return
            const properties = Object.assign({}, sheet.properties)
            content = PageFactory.createItem(sheet.type, properties, sheetHolder)
            if (content) {
                content.anchors.left = sheetHolder.left
                content.anchors.right = sheetHolder.right
                content.anchors.bottom = sheetHolder.bottom
            }
        }

        Connections {
            target: PanelNavigator
            function onSheetChanged() { sheetLayer.rebuild() }
        }
        Component.onCompleted: rebuild()
    }
}
