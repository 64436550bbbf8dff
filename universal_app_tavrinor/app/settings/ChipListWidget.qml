import QtQuick
import Tavrinor

// The chips of a settings list (allowed IPs, tags): a wrap with a margin of
// 16, 5 px between chips and 10 between lines, always scrollable; a small
// spinner below the chips while the next page loads. Whenever the position
// changes while no page loads and it is within 200 px of the end,
// `loadMoreAction` is called. Each chip shows the row's `value` and its close
// icon calls `removeAction` with the row's `idRole`; `colorRole`, when set,
// names the role with the tag colour the chip is drawn in (white on dark
// grey otherwise).
Flickable {
    id: root
    objectName: "chipList"

    property var model: null
    property string idRole
    property string colorRole
    property bool loadingMore: false
    property var loadMoreAction: null
    property var removeAction: null

    contentWidth: width
    contentHeight: Math.max(column.height, height + 1)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    onContentYChanged: {
        if (loadingMore || typeof loadMoreAction !== "function")
            return
        if (contentY + height >= contentHeight - 200)
            loadMoreAction()
    }

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        bottomPadding: 16

        Flow {
            objectName: "chipFlow"
            width: parent.width
            spacing: 5

            Repeater {
                objectName: "chipRepeater"
                model: root.model

                // The chip and 5 px below it: with the flow's 5, 10 between lines.
                Item {
                    id: cell
                    required property string value
                    required property var model
                    readonly property string colorName: root.colorRole !== "" ? cell.model[root.colorRole] : ""

                    width: chip.width
                    height: chip.height + 5

                    BadgeChipWidget {
                        id: chip
                        objectName: "settingsChip"
                        text: cell.value
                        textColor: root.colorRole !== "" ? SettingsRows.tagForeground(cell.colorName) : AppTheme.white
                        backgroundColor: root.colorRole !== "" ? SettingsRows.tagBackground(cell.colorName)
                                                               : AppTheme.card
                        removeAction: function () {
                            if (typeof root.removeAction === "function")
                                root.removeAction(cell.model[root.idRole])
                        }
                    }
                }
            }
        }

        Item {
            objectName: "chipPageLoading"
            visible: root.loadingMore
            width: parent.width
            height: visible ? 36 : 0

            LoadingIndicator {
                anchors.centerIn: parent
                size: 20
            }
        }
    }
}
