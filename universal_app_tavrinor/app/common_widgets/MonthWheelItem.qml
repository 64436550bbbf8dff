import QtQuick
import Tavrinor

// One month of the range calendar: its title and a rounded box with the
// weekday labels and the weeks from Monday. Only days of the month take
// part in the range and answer taps (`tapAction(day)`, day "yyyy-MM-dd").
Column {
    id: root
    objectName: "monthWheelItem"

    property RangeCalendarModel calendar: null
    property int monthIndex: 0
    property string start
    property string end
    property var tapAction: null

    readonly property var cells: calendar ? calendar.cells(monthIndex, start, end) : []
    readonly property color bandColor: AppTheme.calendarColors[0]
    readonly property color markerColor: AppTheme.calendarColors[1]
    readonly property color markedText: AppTheme.calendarColors[2]
    readonly property color dimmedText: AppTheme.calendarColors[3]

    spacing: 14

    AppText {
        objectName: "monthTitle"
        text: root.calendar ? root.calendar.monthTitle(root.monthIndex) : ""
        textStyle: AppTheme.textScheme.body16Bold
    }

    Rectangle {
        width: root.width
        height: body.height + 20
        radius: 14
        color: AppTheme.withAlpha(AppTheme.white, 0.07)

        Column {
            id: body
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 3

            Row {
                Repeater {
                    model: root.calendar ? root.calendar.weekdayLabels : []
                    AppText {
                        required property string modelData
                        width: body.width / 7
                        height: 30
                        text: modelData
                        textStyle: AppTheme.textScheme.body12SemiBold
                        color: AppTheme.white
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }

            Grid {
                columns: 7
                rowSpacing: 3
                columnSpacing: 0

                // One delegate per cell for the month's life: a new range only
                // changes what the cells show.
                Repeater {
                    model: root.cells.length
                    Item {
                        id: cell
                        required property int index
                        readonly property var modelData: root.cells[index] || ({})
                        readonly property bool marked: modelData.isStart || modelData.isEnd || modelData.inRange
                        objectName: modelData.inMonth ? "day-" + modelData.day : "otherMonthDay"
                        width: body.width / 7
                        height: 36

                        // The band, its corners rounded only where the range
                        // begins or ends in this row.
                        Rectangle {
                            objectName: "band"
                            anchors.fill: parent
                            visible: cell.modelData.inRange
                            radius: 8
                            color: root.bandColor
                        }
                        Rectangle {
                            visible: cell.modelData.inRange && !cell.modelData.roundLeft
                            width: parent.width / 2
                            height: parent.height
                            color: root.bandColor
                        }
                        Rectangle {
                            visible: cell.modelData.inRange && !cell.modelData.roundRight
                            x: parent.width / 2
                            width: parent.width / 2
                            height: parent.height
                            color: root.bandColor
                        }
                        Rectangle {
                            objectName: "marker"
                            anchors.fill: parent
                            visible: cell.modelData.isStart || cell.modelData.isEnd
                            radius: 8
                            color: root.markerColor
                        }
                        AppText {
                            anchors.centerIn: parent
                            text: cell.modelData.number
                            textStyle: AppTheme.textScheme.body14Medium
                            color: cell.marked ? root.markedText : !cell.modelData.inMonth ? root.dimmedText : AppTheme.white
                            opacity: cell.modelData.weekend && !cell.marked ? 0.6 : 1
                        }
                        CustomInkWell {
                            anchors.fill: parent
                            tapAction: cell.modelData.inMonth && typeof root.tapAction === "function"
                                       ? function () { root.tapAction(cell.modelData.day) } : null
                        }
                    }
                }
            }
        }
    }
}
