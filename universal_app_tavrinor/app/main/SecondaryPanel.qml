import QtQuick
import Tavrinor

// The column between the sidebar and the page: its width and content follow
// the main store's selected tab (SecondaryPanelSections). The panel's
// navigator exists only on the Servers tab: leaving it discards its pages.
Item {
    id: root
    objectName: "secondaryPanel"

    property var routeScope: null
    readonly property MainStore mainStore: routeScope ? routeScope.get("MainStore") : null
    readonly property int index: mainStore ? mainStore.indexNavBar : 0
    readonly property panelSection section: SecondaryPanelSections.sectionFor(index)

    width: section.width
    clip: true

    Loader {
        objectName: "secondaryPanelNavigator"
        anchors.fill: parent
        active: root.section.navigator
        sourceComponent: PanelHost {
            routeScope: root.routeScope
        }
    }

    Item {
        id: holder
        objectName: "secondaryPanelContent"
        anchors.fill: parent
        property Item content: null
        property string type: ""

        function rebuild() {
            const wanted = root.section.navigator ? "" : root.section.type
            if (wanted === type)
                return
            if (content) {
                PageFactory.release(content)
                content = null
            }
            type = wanted
            if (wanted === "")
                return
            content = PageFactory.createItem(wanted, { routeScope: root.routeScope }, holder)
            if (!content)
                return
            // The bindings read the item itself: `content` is null (or the next
            // page) once this one is released, while its bindings may still run.
            const item = content
            if (root.section.atTop) {
                item.anchors.top = holder.top
                item.anchors.horizontalCenter = holder.horizontalCenter
                item.width = Qt.binding(() => item.implicitWidth > 0 ? item.implicitWidth : holder.width)
                item.height = Qt.binding(() => item.implicitHeight > 0 ? item.implicitHeight : holder.height)
            } else {
                item.anchors.fill = holder
            }
        }

        Component.onCompleted: rebuild()
        Component.onDestruction: if (content) PageFactory.release(content)
    }

    onSectionChanged: holder.rebuild()
}
