import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The proxy type, notifications and language pages over a fake settings
// store in the route scope and the run's locale store.
TestCase {
    id: testCase
    name: "ChoicePages"
    width: 900
    height: 640
    when: windowShown
    visible: true

    FakeSettingsPageStore {
        id: store
    }

    QtObject {
        id: scope
        function get(name) { return name === "SettingsStore" ? store : null }
    }

    Component {
        id: typeComponent
        TypeProxyScreen { width: 600; height: 400; routeScope: scope }
    }
    Component {
        id: notificationsComponent
        SettingsNotificationsScreen { width: 600; height: 400; routeScope: scope }
    }
    // The language page beside another page, to see every text switch.
    Component {
        id: languageComponent
        Row {
            LanguageScreen { objectName: "languagePage"; width: 400; height: 600; routeScope: scope }
            AccessIpScreen { objectName: "otherPage"; width: 450; height: 600; routeScope: scope }
        }
    }

    function init() {
        store.setValues({})
        store.clearCalls()
    }

    function cleanup() {
        LocaleStore.changeLocalization(AppEnums.LocaleEnum.en)
    }

    // The rows stand in place once the page has been laid out.
    function laidOut(page) {
        tryVerify(() => findChild(page, "choiceRow_" + (page.objectName === "settingsNotificationsScreen" ? 0 : 1)).parent.y > 0,
                  1000, "rows laid out")
        return page
    }

    function rowTitle(page, value) {
        return findChild(findChild(page, "choiceRow_" + value), "radioRowTitleText").text
    }

    function marked(page, value) {
        return findChild(page, "choiceRow_" + value).selected
    }

    function test_theProxyTypesInCapitalsWithTheStoresMarked() {
        store.setValues({ typeProxy: 2 })
        const page = laidOut(createTemporaryObject(typeComponent, testCase))
        compare([0, 1, 2, 3].map(v => rowTitle(page, v)), ["HTTP", "SOCKS5", "SHADOWSOCKS", "VLESS"])
        verify(findChild(page, "choiceRow_4") === null, "no row for not selected")
        compare([0, 1, 2, 3].map(v => marked(page, v)), [false, false, true, false])
    }

    function test_theMarkedRowIgnoresTapsAnotherIsStored() {
        const page = laidOut(createTemporaryObject(typeComponent, testCase))
        mouseClick(findChild(page, "choiceRow_0"))
        compare(store.calls, [], "HTTP is marked")
        mouseClick(findChild(page, "choiceRow_1"))
        compare(store.calls, ["changeProtocol 1"])
    }

    function test_theNotificationRowStoresTheOppositeOfWhatItShows() {
        const page = createTemporaryObject(notificationsComponent, testCase)
        waitForRendering(page)
        compare(rowTitle(page, 0), "Push notifications")
        verify(!marked(page, 0))
        mouseClick(findChild(page, "choiceRow_0"))
        store.setValues({ flagPushNotification: true })
        verify(marked(page, 0))
        mouseClick(findChild(page, "choiceRow_0"))
        compare(store.calls, ["changeFlagPushNotification true", "changeFlagPushNotification false"])
    }

    function test_aLanguageSwitchesEveryVisibleTextAtOnce() {
        const row = createTemporaryObject(languageComponent, testCase)
        const page = laidOut(findChild(row, "languagePage"))
        const other = findChild(row, "otherPage")
        compare(rowTitle(page, 0), "Русский")
        compare(rowTitle(page, 1), "English")
        verify(marked(page, 1))
        compare(findChild(page, "languageFlag").code, "RU")
        mouseClick(findChild(page, "choiceRow_1"))
        compare(LocaleStore.selectedLanguage, AppEnums.LocaleEnum.en, "the marked row takes no tap")

        mouseClick(findChild(page, "choiceRow_0"))
        compare(LocaleStore.selectedLanguage, AppEnums.LocaleEnum.ru)
        verify(marked(page, 0))
        compare(findChild(other, "accessIpDelay").text, "Применение изменений может занимать до 10 минут")
        compare(findChild(findChild(other, "accessIpAddButton"), "buttonText").text, "Добавить")
        compare(rowTitle(page, 0), "Русский")
        compare(rowTitle(page, 1), "English")

        mouseClick(findChild(page, "choiceRow_1"))
        compare(LocaleStore.selectedLanguage, AppEnums.LocaleEnum.en)
        compare(findChild(other, "accessIpDelay").text, "Applying changes may take up to 10 minutes")
        compare(findChild(findChild(other, "accessIpAddButton"), "buttonText").text, "Add")
    }
}
