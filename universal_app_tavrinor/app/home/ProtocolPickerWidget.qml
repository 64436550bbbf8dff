import QtQuick
import QtQuick.Controls
import Tavrinor

// The protocol bar of the chosen proxy: one cell per protocol the proxy
// offers, in its order, the one in use in white; while connected, each
// cell's latency and a button that tests them again (a spinner while a test
// runs). Absent while disabled or without protocols; while a connect or
// disconnect runs it is dimmed and takes no taps. `card` is the home page's
// CurrentProxyCard (CurrentProxyWidget hands it over).
Rectangle {
    id: root
    objectName: "protocolPicker"

    property CurrentProxyCard card: null

    readonly property var cells: card ? card.protocolCells : []
    readonly property bool showsLatency: card !== null && card.showsLatency
    readonly property real padding: 8
    readonly property real gap: 6
    readonly property real testButtonWidth: showsLatency ? 28 : 0
    readonly property real cellWidth: cells.length === 0 ? 0
        : (width - 2 * padding - gap * (cells.length - 1) - (showsLatency ? gap + testButtonWidth : 0)) / cells.length

    visible: card !== null && card.pickerShown
    enabled: card !== null && card.pickerInteractive
    opacity: card ? card.pickerOpacity : 1
    color: AppTheme.card
    implicitWidth: 376
    implicitHeight: showsLatency ? 58 : 44

    Row {
        x: root.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.gap

        Repeater {
            model: root.cells

            delegate: CustomInkWell {
                id: cell
                required property var modelData
                objectName: "protocolCell_" + modelData.label
                width: root.cellWidth
                height: root.height - 12
                tapAction: () => root.card.selectProtocol(cell.modelData.protocol)

                Column {
                    anchors.centerIn: parent
                    spacing: 2

                    AppText {
                        objectName: "protocolLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, root.cellWidth)
                        text: cell.modelData.label
                        textStyle: AppTheme.textScheme.compact13SemiBold
                        color: cell.modelData.color
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    AppText {
                        objectName: "protocolLatency"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: root.showsLatency
                        text: cell.modelData.latencyText
                        textStyle: AppTheme.textScheme.compact12SemiBold
                        color: cell.modelData.latencyColor
                    }
                }
            }
        }

        CustomInkWell {
            id: testButton
            objectName: "latencyTestButton"
            visible: root.showsLatency
            width: root.testButtonWidth
            height: root.height - 12
            tapAction: root.card && !root.card.isTestingLatency ? () => root.card.testLatency() : null

            HoverHandler { id: hover }
            ToolTip.visible: hover.hovered
            ToolTip.text: root.card ? root.card.testLatencyTooltip : ""

            ImageIcon {
                anchors.centerIn: parent
                visible: root.card !== null && !root.card.isTestingLatency
                path: "assets/icons/refresh.svg"
                size: 18
                color: AppTheme.secondaryText
            }
            LoadingIndicator {
                objectName: "latencyTestSpinner"
                anchors.centerIn: parent
                visible: root.card !== null && root.card.isTestingLatency
                size: 14
                color: AppTheme.secondaryText
            }
        }
    }
}
