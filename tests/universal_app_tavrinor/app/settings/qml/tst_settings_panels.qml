import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The settings and profile panels over fake stores in their route scope.
TestCase {
    id: testCase
    name: "SettingsPanels"
    width: 900
    height: 760
    when: windowShown
    visible: true

    property FakeSettingsStore store: null
    property FakeBalanceStore balance: null

    QtObject {
        id: scope
        function get(name) {
            return name === "SettingsStore" ? testCase.store : name === "BalanceStore" ? testCase.balance : null
        }
    }

    Component {
        id: settingsComponent
        Item {
            anchors.fill: parent
            OverlayHost {}
            SettingsScreen {
                width: 376
                height: 700
                routeScope: scope
            }
        }
    }

    // The panel as the secondary panel holds a top page: as tall as its
    // implicit height, in a place shorter than its rows.
    Component {
        id: shortPlaceComponent
        Item {
            width: 376
            height: 360
            property alias panel: panel
            SettingsScreen {
                id: panel
                width: 376
                height: implicitHeight
                routeScope: scope
            }
        }
    }

    Component {
        id: profileComponent
        Item {
            anchors.fill: parent
            OverlayHost {}
            PersonalDesktopScreen {
                width: 376
                height: 700
                routeScope: scope
            }
        }
    }

    function init() {
        store = SettingsFakes.newSettingsStore()
        balance = SettingsFakes.newBalanceStore()
    }

    function cleanup() {
        LocaleStore.changeLocalization(AppEnums.LocaleEnum.en)
        while (NavigationService.overlays.length > 0)
            NavigationService.closeTopOverlay()
    }

    function titles(panel, group) {
        const rows = findChild(panel, group)
        const result = []
        for (let i = 0; i < rows.children.length; ++i) {
            const title = findChild(rows.children[i], "blockTitle")
            if (title)
                result.push(title.text)
        }
        return result
    }

    function row(panel, name) {
        const item = findChild(panel, name)
        verify(item, name)
        return item
    }

    function test_aGuestSeesNoCheckButtonsAndItsFourRows() {
        store.isGuest = true
        const panel = createTemporaryObject(settingsComponent, testCase)
        verify(!findChild(panel, "checkButtons").visible)
        compare(titles(panel, "settingsBlocks"), ["FAQ", "Language", "Log in", "More options"])
    }

    function test_theLogsRowStandsBeforeMoreOptions_data() {
        return [{ tag: "signed in", guest: false }, { tag: "guest", guest: true }]
    }

    function test_theLogsRowStandsBeforeMoreOptions(data) {
        store.isGuest = data.guest
        const panel = createTemporaryObject(settingsComponent, testCase)
        verify(titles(panel, "settingsBlocks").indexOf("Логи") < 0)
        store.developer = true
        const shown = titles(panel, "settingsBlocks")
        verify(shown.indexOf("Логи") >= 0)
        compare(shown.indexOf("Логи"), shown.indexOf("Language") + 1)
        compare(shown[shown.length - 1], "More options")
    }

    function test_theSelectedRowIgnoresTapsAndAnotherOpensItsPage() {
        const panel = createTemporaryObject(settingsComponent, testCase)
        verify(findChild(panel, "checkButtons").visible)
        const selected = row(panel, "settingsBlock_" + AppEnums.SettingsBloks.partnerProgram)
        compare(findChild(selected, "blockTitle").color, AppTheme.accent)
        mouseClick(selected)
        compare(store.calls, [])
        const faq = row(panel, "settingsBlock_" + AppEnums.SettingsBloks.faq)
        compare(findChild(faq, "blockTitle").color, AppTheme.secondaryText)
        mouseClick(faq)
        compare(store.calls, ["open /faq"])
        tryCompare(findChild(row(panel, "settingsBlock_" + AppEnums.SettingsBloks.faq), "blockTitle"), "color",
                   AppTheme.accent)
    }

    function test_theCheckButtonsOpenTheirPages() {
        const panel = createTemporaryObject(settingsComponent, testCase)
        mouseClick(row(panel, "checkSpeedButton"))
        mouseClick(row(panel, "checkProxyButton"))
        compare(store.calls, ["open /check_speed", "open /check_proxy"])
        compare(findChild(row(panel, "checkProxyButton"), "checkButtonTitle").color, AppTheme.white)
        compare(findChild(row(panel, "checkSpeedButton"), "checkButtonTitle").color, AppTheme.warning)
    }

    function test_fiveTapsOnTheVersionLineOpenTheDeveloperDialog() {
        const panel = createTemporaryObject(settingsComponent, testCase)
        compare(findChild(panel, "versionText").text, "Tavrinor version 1.4.2")
        const area = findChild(panel, "versionTapArea")
        for (let i = 0; i < 4; ++i)
            mouseClick(area)
        compare(NavigationService.overlays.length, 0)
        mouseClick(area, 2, 2)  // its empty area counts too
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].type, "DebugSettingsDialog")
    }

    function test_inAShortPlaceTheRowsScrollToTheVersionLine() {
        const panel = createTemporaryObject(shortPlaceComponent, testCase).panel
        compare(panel.height, 360)
        const version = findChild(panel, "versionText")
        const bottom = () => version.mapToItem(panel, 0, version.height).y
        verify(bottom() > panel.height, "the version line starts below the place")
        const scroll = findChild(panel, "settingsScroll")
        for (let i = 0; i < 10 && bottom() > panel.height; ++i) {
            mouseWheel(scroll, 100, 200, 0, -120)
            wait(50)
        }
        tryVerify(() => bottom() <= panel.height, 2000, "the version line scrolled into the place")
        // A row that started below the place takes its tap where it now shows.
        mouseClick(row(panel, "settingsBlock_" + AppEnums.SettingsBloks.language))
        compare(store.calls, ["open /language"])
    }

    function test_theBalanceHasTwoDecimalsInEitherLanguage_data() {
        return [{ tag: "English", locale: "en", caption: "Your balance" },
                { tag: "Russian", locale: "ru", caption: "Ваш баланс" }]
    }

    function test_theBalanceHasTwoDecimalsInEitherLanguage(data) {
        LocaleStore.changeLocalization(data.locale === "ru" ? AppEnums.LocaleEnum.ru : AppEnums.LocaleEnum.en)
        tryCompare(Tr, "language", data.locale)
        const panel = createTemporaryObject(profileComponent, testCase)
        compare(findChild(panel, "balanceAmount").text + findChild(panel, "balanceCurrency").text, "0.00 $")
        balance.balance = 12.5
        compare(findChild(panel, "balanceAmount").text + findChild(panel, "balanceCurrency").text, "12.50 $")
        compare(findChild(panel, "balanceCaption").text, data.caption)
    }

    function test_deleteAccountIsRedAndNeverHighlighted() {
        const panel = createTemporaryObject(profileComponent, testCase)
        const operations = row(panel, "personalEntry_" + AppEnums.PersonalDesktopSettings.operations)
        compare(findChild(operations, "blockTitle").color, AppTheme.accent)
        mouseClick(operations)  // the highlighted entry opens again
        compare(store.calls, ["personal operations"])
        store.selectedPersonalBlock = AppEnums.PersonalDesktopSettings.deleteAccount
        const deletion = row(panel, "personalEntry_" + AppEnums.PersonalDesktopSettings.deleteAccount)
        compare(findChild(deletion, "blockTitle").color, AppTheme.destructive)
        compare(findChild(row(panel, "personalEntry_" + AppEnums.PersonalDesktopSettings.operations), "blockTitle").color,
                AppTheme.secondaryText)
    }

    function test_topUpCallsTheStore() {
        const panel = createTemporaryObject(profileComponent, testCase)
        mouseClick(row(panel, "topUpButton"))
        compare(store.calls, ["openTopUp"])
    }

    function test_theRowsOpenTheirSheets() {
        const panel = createTemporaryObject(profileComponent, testCase)
        mouseClick(row(panel, "personalEntry_" + AppEnums.PersonalDesktopSettings.logout))
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].type, "LogOutConfirmationSheet")
        compare(NavigationService.overlays[0].properties.source, store)
        NavigationService.closeTopOverlay()
        wait(400)  // the sheet slides away
        mouseClick(row(panel, "personalEntry_" + AppEnums.PersonalDesktopSettings.deleteAccount))
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].type, "AccountDeletionConfirmationSheet")
        compare(store.calls, [])
    }

    Component {
        id: logOutComponent
        LogOutConfirmationSheet {
            width: 400
            source: testCase.store
        }
    }

    function test_logOutNoChangesNothingAndYesSignsOutOnce() {
        const sheet = createTemporaryObject(logOutComponent, testCase)
        mouseClick(row(sheet, "logOutNo"))
        compare(store.calls, [])
        mouseClick(row(sheet, "logOutYes"))
        compare(store.calls, ["logOut"])
    }
}
