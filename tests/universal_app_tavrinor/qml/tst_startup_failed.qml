import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    name: "StartupFailed"
    width: 890
    height: 625
    when: windowShown

    Component {
        id: shellComponent
        StartupShell {}
    }

    function test_aFailedStartShowsTheReasonAndNoRoot() {
        const shell = createTemporaryObject(shellComponent, this)
        TestControl.markFailed("  Preferences could not be read: password=hunter2  ")
        TestControl.markFailed("a later failure changes nothing")
        TestControl.markRunning()
        tryVerify(() => findChild(shell, "startupErrorText") !== null)
        compare(findChild(shell, "startupErrorText").text, "Preferences could not be read: password=***")
        verify(findChild(shell, "startupCloseButton") !== null)
        verify(AppStartup.closeText === "Close" || AppStartup.closeText === "Закрыть")
        compare(findChild(shell, "splashScreen"), null)
    }
}
