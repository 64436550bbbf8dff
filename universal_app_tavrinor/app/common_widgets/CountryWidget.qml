import QtQuick
import Tavrinor

// A country of the pickers: its group letter, its flag and its English name
// in a radio row. `country`: { code, nameEn, flagUrl }.
RadioButtonRowWidget {
    id: root
    objectName: "countryRow"

    property var country: ({})
    property string letter

    horizontalPadding: 20
    verticalPadding: 15
    alternative: true

    titleComponent: Row {
        AppText {
            objectName: "countryLetter"
            width: 30
            height: 20
            text: root.letter
            textStyle: AppTheme.textScheme.body18Black
            color: AppTheme.accent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Item { width: 16; height: 1 }
        ImageBuilder {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 12
            source: root.country.flagUrl || ""
        }
        Item { width: 10; height: 1 }
        AppText {
            objectName: "countryName"
            anchors.verticalCenter: parent.verticalCenter
            text: root.country.nameEn || ""
            textStyle: AppTheme.textScheme.body13SemiBold
            elide: Text.ElideRight
        }
    }
}
