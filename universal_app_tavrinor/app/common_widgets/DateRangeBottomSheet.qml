import QtQuick
import Tavrinor

// The sheet for a free range of days: the title, the range field (typed as
// "dd.MM.yyyy — dd.MM.yyyy"), the calendar and "Apply", which closes the
// sheet with {start, end} once both are chosen. Days are "yyyy-MM-dd".
BaseBottomSheet {
    id: root
    objectName: "dateRangeBottomSheet"

    property string firstDate
    property string lastDate
    property string initialDate
    property string initialStart
    property string initialEnd
    property string title
    property string localeName: "en"
    readonly property alias sheet: sheet

    readonly property real _windowHeight: Window.window ? Window.window.height : 600

    DateRangeSheetState {
        id: sheet
        firstDate: root.firstDate
        lastDate: root.lastDate
        initialDate: root.initialDate
        initialStart: root.initialStart
        initialEnd: root.initialEnd
    }

    // Taller than the sheet may be: the content scrolls.
    Flickable {
        objectName: "sheetScroll"
        width: parent.width
        height: Math.min(column.implicitHeight, root.maxHeight - 53)
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width

            Item { width: 1; height: 8 }
            AppText {
                objectName: "sheetTitle"
                width: parent.width
                text: root.title
                textStyle: AppTheme.textScheme.body18Bold
                elide: Text.ElideRight
            }
            Item { width: 1; height: 14 }
            DefaultTextField {
                objectName: "rangeField"
                width: parent.width
                controller: sheet.rangeController
                hintText: Tr.dateRangeHint
                maxLines: 1
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                unfocusOnTapOutside: true
                changeAction: function (text) { sheet.textEdited(text) }
            }
            Item { width: 1; height: 10 }
            VerticalRangeCalendar {
                id: calendar
                width: parent.width
                height: 0.58 * root._windowHeight
                firstDate: sheet.firstDate
                lastDate: sheet.lastDate
                start: sheet.start
                end: sheet.end
                initialDate: sheet.calendarInitialDate
                localeName: root.localeName
                tapAction: function (day) { sheet.tapDay(day) }
            }
            Item { width: 1; height: 12 }
            DefaultTextButtonWidget {
                objectName: "applyButton"
                width: parent.width
                type: WidgetEnums.ButtonType.quaternary
                text: Tr.apply
                tapAction: sheet.canApply ? function () { NavigationService.closeTopOverlay(sheet.result()) } : null
            }
        }
    }
}
