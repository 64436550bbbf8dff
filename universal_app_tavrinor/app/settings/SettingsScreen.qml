import QtQuick
import Tavrinor

// The settings panel: the speed test and proxy check buttons (not for a
// guest), the settings blocks as one group of rows, the version line. The
// selected block's row is highlighted and takes no taps.
RoutePage {
    id: root
    objectName: "settingsScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null
    readonly property int selected: store ? store.selectedBlock : -1

    // As tall as its rows, but no taller than its place: in a short window
    // the rows scroll, so the last ones and the version line stay reachable.
    readonly property real rowsHeight: column.implicitHeight + 48
    implicitHeight: parent && parent.height > 0 ? Math.min(rowsHeight, parent.height) : rowsHeight

    function blockRows(blocks, selected, titles) {
        return blocks.map(block => ({
            name: "settingsBlock_" + block,
            title: titles[block],
            titleColor: block === selected ? AppTheme.accent : AppTheme.secondaryText,
            arrow: true,
            arrowColor: block === selected ? AppTheme.accent : AppTheme.white,
            tapAction: block === selected ? null : () => root.store.openSelectedBlocks(block)
        }))
    }

    Flickable {
        id: scroller
        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: root.rowsHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 20
            y: 24
            width: root.width - 40
            spacing: 0

            Item {
                objectName: "checkButtons"
                visible: root.store !== null && !root.store.isGuest
                width: parent.width
                height: visible ? checks.height + 20 : 0

                Row {
                    id: checks
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 14

                    Repeater {
                        model: [
                            { block: AppEnums.SettingsBloks.checkSpeed, icon: "assets/icons/speedometr.svg",
                              name: "checkSpeedButton" },
                            { block: AppEnums.SettingsBloks.checkProxy, icon: "assets/icons/checklist.svg",
                              name: "checkProxyButton" }
                        ]

                        CheckContentButtonWidget {
                            required property var modelData
                            objectName: modelData.name
                            title: EnumTitles.settingsBloks[modelData.block]
                            iconPath: modelData.icon
                            selected: root.selected === modelData.block
                            tapAction: () => root.store.openSelectedBlocks(modelData.block)
                        }
                    }
                }
            }

            BlockRowsWidget {
                objectName: "settingsBlocks"
                width: parent.width
                rows: root.store ? root.blockRows(root.store.visibleVerticalBlocks, root.selected,
                                                  EnumTitles.settingsBloks) : []
            }

            VersionWidget {
                width: parent.width
                store: root.store
            }
        }
    }
}
