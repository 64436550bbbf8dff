import QtQuick
import Tavrinor

// A country's English name and its flag, for the first country of
// `countries` (the directory's list unless given) whose code is `code`;
// nothing until the list holds it.
Item {
    id: root
    objectName: "countryNameWithFlag"

    property string code
    property var countries: DirectoryStore.countriesList
    property var textStyle: null
    // Counts the list model's changes, so the country is looked up again.
    property int listRevision: 0
    readonly property var country: root.listRevision >= 0 ? WidgetStyles.findCountry(root.countries, root.code) : null

    Connections {
        target: root.countries && typeof root.countries === "object" && !Array.isArray(root.countries)
                ? root.countries : null
        ignoreUnknownSignals: true
        function onItemsChanged() { root.listRevision += 1 }
        function onCountChanged() { root.listRevision += 1 }
    }

    implicitWidth: country ? row.implicitWidth : 0
    implicitHeight: country ? row.implicitHeight : 0

    Row {
        id: row
        visible: root.country !== null
        spacing: 6

        AppText {
            objectName: "countryNameText"
            text: root.country ? root.country.nameEn : ""
            textStyle: root.textStyle ? root.textStyle : AppTheme.textScheme.compact13SemiBold
        }
        CountryFlagWidget {
            anchors.verticalCenter: parent.verticalCenter
            code: root.country ? root.country.code : ""
        }
    }
}
