import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The logo opens the panel through the navigation service and the overlay
// host shows it as a modal dialog.
TestCase {
    id: testCase
    name: "DeveloperPanel"
    width: 800
    height: 600
    when: windowShown
    visible: true

    readonly property string password: "dev-panel-test"  // its digest is the test run's setting

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            OverlayHost {}
            LogoWidget {
                objectName: "logo"
                x: 20
                y: 20
                logoWidth: 160
            }
        }
    }

    function cleanup() {
        while (NavigationService.overlays.length > 0)
            NavigationService.closeTopOverlay()
        TestControl.setSignedIn(false)
    }

    function shownPanel() { return Find.named(testCase.Window.window.contentItem, DebugNames.debugSettingsDialog) }

    // The panel as five taps on the logo open it.
    function openPanel(holder) {
        holder = holder || createTemporaryObject(hostComponent, testCase)
        const area = findChild(holder, "logoTapArea")
        for (let i = 0; i < 5; ++i)
            mouseClick(area)
        verify(findChild(holder, "logo").store.isDialogOpen)
        compare(NavigationService.overlays.length, 1)
        tryVerify(() => shownPanel() !== null, 2000)
        const dialog = shownPanel()
        waitForRendering(dialog)
        return dialog
    }

    function typeText(text) {
        for (const c of text)
            keyClick(c)
    }

    function test_fiveQuickTapsOpenThePanelOnce() {
        const holder = createTemporaryObject(hostComponent, testCase)
        const area = findChild(holder, "logoTapArea")
        const store = findChild(holder, "logo").store
        for (let i = 0; i < 4; ++i)
            mouseClick(area)
        compare(NavigationService.overlays.length, 0)
        mouseClick(area)
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].kind, "dialog")
        compare(NavigationService.overlays[0].type, "DebugSettingsDialog")
        verify(NavigationService.overlays[0].barrierDismissible)
        verify(store.isDialogOpen)
        for (let i = 0; i < 5; ++i)
            store.registerLogoTap()  // taps while it is open do nothing
        compare(NavigationService.overlays.length, 1)
        tryVerify(() => shownPanel() !== null, 2000)
        mouseClick(testCase, 5, testCase.height - 5)  // a tap outside closes it
        tryVerify(() => NavigationService.overlays.length === 0, 2000)
        tryVerify(() => !store.isDialogOpen)
    }

    function test_enterAndLogInDoTheSame_data() {
        return [{ tag: "Enter", byKey: true }, { tag: "Log in", byKey: false }]
    }

    function test_enterAndLogInDoTheSame(data) {
        const dialog = openPanel()
        const store = dialog.logoStore
        const field = findChild(dialog, "debugPasswordField")
        tryVerify(() => field.activeFocus)
        const submit = () => data.byKey ? keyClick(Qt.Key_Return) : mouseClick(findChild(dialog, "debugLogInButton"))
        compare(findChild(dialog, "debugDialogTitle").text, "Developer access")
        typeText("wrong")
        submit()
        verify(findChild(dialog, "debugPasswordError").visible)
        compare(findChild(dialog, "debugPasswordError").text, "Incorrect password")
        verify(!store.isUnlocked)
        field.forceActiveFocus()  // a pressed button may have taken it
        field.selectAll()
        typeText(password)
        submit()
        verify(store.isUnlocked)
        compare(findChild(dialog, "debugDialogTitle").text, "Server environment")
        verify(findChild(dialog, "debugShowLogs").visible)
        verify(!field.visible)
        verify(!TestControl.logged(password))
    }

    function test_theErrorStaysUntilTheFieldIsEdited() {
        const dialog = openPanel()
        const error = findChild(dialog, "debugPasswordError")
        tryVerify(() => findChild(dialog, "debugPasswordField").activeFocus)
        typeText("nope")
        keyClick(Qt.Key_Return)
        verify(error.visible)
        mouseClick(findChild(dialog, "debugLogInButton"))
        verify(error.visible)
        findChild(dialog, "debugPasswordField").forceActiveFocus()
        keyClick("x")
        verify(!error.visible)
    }

    function test_theEyeShowsAndHidesThePassword() {
        const dialog = openPanel()
        const field = findChild(dialog, "debugPasswordField")
        compare(field.echoMode, TextInput.Password)
        compare(field.passwordCharacter, "•")
        mouseClick(findChild(dialog, "debugPasswordEye"))
        compare(field.echoMode, TextInput.Normal)
        mouseClick(findChild(dialog, "debugPasswordEye"))
        compare(field.echoMode, TextInput.Password)
    }

    function test_closingAndReopeningAsksForThePasswordAgain_data() {
        return [{ tag: "Cancel", button: "debugCancelButton", unlock: false },
                { tag: "Close", button: "debugCloseButton", unlock: true }]
    }

    function test_closingAndReopeningAsksForThePasswordAgain(data) {
        const holder = createTemporaryObject(hostComponent, testCase)
        const dialog = openPanel(holder)
        const store = dialog.logoStore
        if (data.unlock) {
            tryVerify(() => findChild(dialog, "debugPasswordField").activeFocus)
            typeText(password)
            keyClick(Qt.Key_Return)
            verify(store.isUnlocked)
        }
        mouseClick(findChild(dialog, data.button))
        compare(NavigationService.overlays.length, 0)
        tryVerify(() => !store.isDialogOpen)
        verify(!store.isUnlocked)
        tryVerify(() => shownPanel() === null, 2000)
        const again = openPanel(holder)
        compare(findChild(again, "debugDialogTitle").text, "Developer access")
        compare(findChild(again, "debugPasswordField").text, "")
    }

    function test_aSignedInUserCannotSwitchInEitherState() {
        TestControl.setSignedIn(true)
        const dialog = openPanel()
        const store = dialog.logoStore
        tryCompare(store, "canSwitchServer", false)
        for (const unlock of [false, true]) {
            if (unlock) {
                tryVerify(() => findChild(dialog, "debugPasswordField").activeFocus)
                typeText(password)
                keyClick(Qt.Key_Return)
                verify(store.isUnlocked)
            }
            const button = findChild(dialog, "debugSwitchServerButton")
            verify(button.visible)
            verify(!button.enabled)
            compare(button.contentItem.opacity, 0.4)
        }
        TestControl.setSignedIn(false)
        tryCompare(store, "canSwitchServer", true)
        verify(findChild(dialog, "debugSwitchServerButton").enabled)
        compare(findChild(dialog, "debugSwitchServerButton").contentItem.opacity, 1)
    }

    function test_theSwitchButtonFlipsTheServer() {
        const dialog = openPanel()
        const store = dialog.logoStore
        const before = store.isUsingProdServer
        const button = findChild(dialog, "debugSwitchServerButton")
        compare(button.text, before ? "Switch to Dev" : "Switch to Production")
        mouseClick(button)
        tryCompare(store, "isUsingProdServer", !before)
        compare(findChild(dialog, "debugCurrentServer").text,
                before ? "Current server: Dev" : "Current server: Production")
        mouseClick(button)
        tryCompare(store, "isUsingProdServer", before)
    }

    function test_theDeveloperSwitchesFollowTheStore() {
        const dialog = openPanel()
        tryVerify(() => findChild(dialog, "debugPasswordField").activeFocus)
        typeText(password)
        keyClick(Qt.Key_Return)
        const logs = findChild(dialog, "debugShowLogsToggle")
        const singBox = findChild(dialog, "debugShowSingBoxLogsToggle")
        compare(logs.checked, DebugStore.isEnabled)
        compare(singBox.checked, false)
        mouseClick(singBox)
        tryCompare(DebugStore, "isSingBoxLogsEnabled", true)
        mouseClick(singBox)
        tryCompare(DebugStore, "isSingBoxLogsEnabled", false)
        const was = DebugStore.isEnabled
        mouseClick(logs)
        tryCompare(DebugStore, "isEnabled", !was)
        DebugStore.updateIsEnabled(was)
        tryCompare(logs, "checked", was)
    }
}
