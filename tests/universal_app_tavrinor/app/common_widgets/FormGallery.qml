import QtQuick
import Tavrinor

// The form widgets on the page background, one page per screenshot.
// `fields`: text-field states owned by the test, filled with sample texts.
Rectangle {
    id: root
    property string page: "fields"
    property var fields: []

    width: 520
    height: page === "calendar" || page === "countrySheet" ? 900 : 640
    color: "#0f1218"

    Loader {
        anchors.fill: parent
        anchors.margins: 20
        sourceComponent: ({
            fields: fieldsPage, search: searchPage, filterRow: filterRowPage, countrySheet: countrySheetPage,
            calendar: calendarPage
        })[root.page]
    }

    Component {
        id: fieldsPage
        Column {
            spacing: 16
            DefaultTextField { width: 480; label: "E-mail"; controller: root.fields[0]; maxLines: 1; hintText: "name@example.com" }
            DefaultTextField {
                width: 480; label: "E-mail"; controller: root.fields[1]; maxLines: 1
                errorText: "Enter a valid e-mail address"
            }
            DefaultTextField { width: 480; label: "Password"; controller: root.fields[2]; obscure: true }
            DefaultTextField {
                width: 480; label: "Message"; controller: root.fields[3]; autoHeight: true; maxLines: 5
                minLines: 3; showCounter: true; maximumLength: 200
            }
            DefaultTextField { width: 480; controller: root.fields[4]; maxLines: 1; enabled: false; hintText: "Disabled" }
        }
    }

    Component {
        id: searchPage
        Column {
            spacing: 16
            SearchTextField { width: 480; controller: root.fields[5] }
            SearchTextField { width: 480; controller: root.fields[6]; clearAction: function () {} }
        }
    }

    Component {
        id: filterRowPage
        Column {
            spacing: 24
            ItemFilterWidget {
                width: 480
                title: "Status"
                actionText: "All"
                items: ["Active", "Expired", "Pending", "Blocked", "Trial"]
                selectedItems: ["Expired"]
            }
            ItemFilterWidget {
                width: 480
                title: "Creation date"
                items: ["Today", "Week", "Month", "Year"]
                selectedItems: []
                extraChipText: "01.02.2024 — 10.02.2024"
            }
            MultiSelectWidget {
                width: 480
                title: "Port"
                isExclude: true
                excludeToggleAction: function () {}
                multiSelect: true
                items: ["80", "443", "1080", "3128", "8080", "8443", "9050"]
                selectedItems: ["443", "8080"]
                description: "Choose the ports to show."
            }
        }
    }

    Component {
        id: countrySheetPage
        MultiSelectWidget {
            width: 480
            title: "Country"
            countryMode: true
            multiSelect: true
            items: [
                { code: "DE", nameEn: "Germany", flagUrl: "assets/flags/de.svg" },
                { code: "AT", nameEn: "Austria", flagUrl: "assets/flags/at.svg" },
                { code: "NL", nameEn: "Netherlands", flagUrl: "assets/flags/nl.svg" },
                { code: "AU", nameEn: "Australia", flagUrl: "assets/flags/au.svg" },
                { code: "GB", nameEn: "Great Britain", flagUrl: "assets/flags/gb.svg" },
                { code: "FR", nameEn: "France", flagUrl: "assets/flags/fr.svg" },
                { code: "FI", nameEn: "Finland", flagUrl: "assets/flags/fi.svg" }
            ]
            selectedItems: [{ code: "AT", nameEn: "Austria", flagUrl: "assets/flags/at.svg" }]
        }
    }

    Component {
        id: calendarPage
        DateRangeBottomSheet {
            width: 480
            title: "Creation date"
            firstDate: "2019-01-01"
            lastDate: "2029-12-31"
            initialDate: "2024-02-15"
            initialStart: "2024-02-22"
            initialEnd: "2024-03-06"
        }
    }
}
