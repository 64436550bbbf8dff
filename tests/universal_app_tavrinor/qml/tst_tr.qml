import QtQuick
import QtTest
import Tavrinor

TestCase {
    name: "Tr"
    when: windowShown

    Text {
        id: label
        text: Tr.statusProxyDeleted
    }

    Text {
        id: title
        text: EnumTitles.settingsBloks[AppEnums.SettingsBloks.language]
    }

    SignalSpy {
        id: switches
        target: Tr
        signalName: "changed"
    }

    function test_textsFollowTheLanguage() {
        LocaleStore.changeLocalization(AppEnums.LocaleEnum.ru)
        tryCompare(LocaleStore, "selectLocalization", "ru")
        compare(label.text, "Удалённые")
        compare(title.text, "Язык")
        compare(Tr.language, "ru")

        switches.clear()
        LocaleStore.changeLocalization(AppEnums.LocaleEnum.en)
        tryCompare(label, "text", "Deleted")
        compare(title.text, "Language")
        compare(switches.count, 1)
        compare(LocaleStore.selectedLanguage, AppEnums.LocaleEnum.en)

        LocaleStore.changeLocalization(AppEnums.LocaleEnum.en)  // the current one: nothing happens
        compare(switches.count, 1)
    }

    function test_theThemeIsReachable() {
        compare(AppTheme.textScheme.styles.length, 45)
        compare(AppTheme.textScheme.compact16Bold.lineHeight, 20)
        compare(AppTheme.textScheme.compact16SemiBold.lineHeight, 15)
        compare(AppTheme.backgroundColors.length, 14)
        verify(Qt.colorEqual(AppTheme.pageBackground, "#0f1218"))
    }
}
