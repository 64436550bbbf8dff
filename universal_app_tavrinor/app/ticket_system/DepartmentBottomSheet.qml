import QtQuick
import Tavrinor

// The departments of a new ticket, in their declared order, the current one
// in amber. Choosing one closes the sheet, then hands the department to the
// widget that opened it (`source.choose`); cancelling changes nothing.
ActionMenuBottomSheet {
    id: root
    objectName: "departmentBottomSheet"

    // The opener, whose choose(department) receives the choice (a function
    // does not survive the navigation service's property map).
    property QtObject source: null
    property int current: 0

    function choose(department) {
        const opener = root.source
        NavigationService.closeTopOverlay()
        if (opener && typeof opener.choose === "function")
            opener.choose(department)
    }

    buttons: TicketRows.departmentRows(root.current).map(row => ({
        text: EnumTitles.supportDepartments[row.department],
        color: row.color,
        tapAction: function () { root.choose(row.department) }
    }))
    cancelAction: function () { NavigationService.closeTopOverlay() }
}
