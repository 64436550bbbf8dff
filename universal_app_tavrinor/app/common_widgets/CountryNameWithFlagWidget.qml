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
    // {code, nameEn} of the country once the list holds it, else null.
    readonly property var country: names.known ? ({ code: root.code, nameEn: names.name }) : null

    CountryNames {
        id: names
        countries: root.countries
        code: root.code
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
