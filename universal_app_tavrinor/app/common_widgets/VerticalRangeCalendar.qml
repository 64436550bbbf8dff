import QtQuick
import Tavrinor

// The months from `firstDate`'s to `lastDate`'s in a vertical list, opened
// near `initialDate`'s month. Taps on days go to `tapAction(day)`; the
// range shown is the caller's (`start`, `end`). Days are "yyyy-MM-dd".
ListView {
    id: root
    objectName: "verticalRangeCalendar"

    property string firstDate
    property string lastDate
    property string start
    property string end
    property string initialDate
    property string localeName: "en"
    property var tapAction: null
    readonly property alias months: months

    clip: true
    spacing: 14
    boundsBehavior: Flickable.StopAtBounds
    model: months.monthCount

    RangeCalendarModel {
        id: months
        firstDate: root.firstDate
        lastDate: root.lastDate
        localeName: root.localeName
    }

    delegate: MonthWheelItem {
        required property int index
        width: ListView.view.width
        calendar: months
        monthIndex: index
        start: root.start
        end: root.end
        tapAction: root.tapAction
    }

    // After the first frame, once: later changes of the initial date do not
    // scroll the list. The month itself goes to the top (months differ in
    // height, so a fixed distance per month would land near it at best).
    Component.onCompleted: Qt.callLater(function () {
        root.positionViewAtIndex(months.indexOf(root.initialDate), ListView.Beginning)
    })
}
