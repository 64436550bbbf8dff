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
        // The flag compiled in for the code; the directory's `flagUrl` only
        // for a code without one (the directory may name no picture at all).
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 12
            CountryFlagWidget {
                id: bundledFlag
                objectName: "countryRowFlag"
                code: root.country.code || ""
            }
            ImageBuilder {
                anchors.fill: parent
                visible: bundledFlag.failed
                source: bundledFlag.failed ? (root.country.flagUrl || "") : ""
                errorComponent: Item {}
            }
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
