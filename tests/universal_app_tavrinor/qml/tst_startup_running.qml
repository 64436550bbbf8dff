import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    name: "StartupRunning"
    width: 890
    height: 625
    when: windowShown

    Component {
        id: shellComponent
        StartupShell {}
    }

    function test_theRootAppearsOnceTheStartUpRuns() {
        const shell = createTemporaryObject(shellComponent, this)
        verify(shell)
        compare(findChild(shell, "splashScreen"), null)
        TestControl.markRunning()
        tryVerify(() => findChild(shell, "splashScreen") !== null)
        const root = findChild(shell, "rootNavigator").parent
        compare(root.title, "Tavrinor")
        compare(root.environment, "prod")
        compare(LocaleStore.isPhone, false)
        compare(LocaleStore.isLoadingLocale, false)
        compare(LocaleStore.selectLocalization, LocaleStore.selectedLanguage === AppEnums.LocaleEnum.ru ? "ru" : "en")
        compare(DebugStore.isEnabled, false)
        compare(DirectoryStore.policyContent, "")
        compare(findChild(shell, "startupErrorView"), null)
    }
}
