import QtQuick
import Tavrinor

// "/language": Russian or English for the whole interface, each named in
// itself beside its flag. A tap on the other row switches every text at once
// and keeps the choice for the next start.
RoutePage {
    id: page
    objectName: "languageScreen"

    SettingsChoiceList {
        rows: SettingsRows.languageRows
        isSelected: function (row) { return LocaleStore.selectedLanguage === row.value }
        choose: function (row) { LocaleStore.changeLocalization(row.value) }
        // Flags 24 by 16 with square corners; the row is the holder's.
        leading: CountryFlagWidget {
            objectName: "languageFlag"
            width: 24
            height: 16
            code: parent ? parent.row.flagCode : ""
        }
    }
}
