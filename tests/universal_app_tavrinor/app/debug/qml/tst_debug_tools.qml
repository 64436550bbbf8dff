import QtQuick
import QtQuick.Controls
import QtTest
import Tavrinor
import TavrinorTest

// The debug view opens its sheets through the navigation service and the
// overlay host shows them as modal bottom sheets.
TestCase {
    id: testCase
    name: "DebugTools"
    width: 800
    height: 900
    when: windowShown
    visible: true

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            OverlayHost {}
            SnackBarHost {}
            DebugView {
                objectName: "view"
                width: parent.width
            }
        }
    }

    Component {
        id: logsComponent
        LogsScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        DebugStore.updateSingBoxLogsEnabled(true)
    }

    function cleanup() {
        while (NavigationService.overlays.length > 0)
            NavigationService.closeTopOverlay()
        DebugStore.updateSingBoxLogsEnabled(false)
        if (DebugStore.useMockEndpoint)
            DebugStore.toggleUseMock()
    }

    function shown(name) { return Find.named(testCase.Window.window.contentItem, name) }

    // The sheet of type `type` (its objectName: the type's name in lower camel case).
    function openSheet(holder, button, type) {
        mouseClick(findChild(holder, button))
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].kind, "sheet")
        compare(NavigationService.overlays[0].type, type)
        const name = type.charAt(0).toLowerCase() + type.slice(1)
        tryVerify(() => shown(name) !== null, 2000)
        const sheet = shown(name)
        waitForRendering(sheet)
        return sheet
    }

    // The mock sheet as the key button opens it.
    function openMock(holder) { return openSheet(holder, "debugMockButton", "MockConnectionPanel") }

    function retype(panel, field, text) {
        const input = findChild(panel, field + "Input")
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        for (const c of text)
            keyClick(c)
        return input
    }

    function test_theViewIsHiddenWhileItsSwitchIsOff() {
        DebugStore.updateSingBoxLogsEnabled(false)
        const holder = createTemporaryObject(hostComponent, testCase)
        const view = findChild(holder, "view")
        verify(!view.visible)
        compare(view.height, 0)
        DebugStore.updateSingBoxLogsEnabled(true)
        tryVerify(() => view.visible)
        compare(view.height, 64)
        verify(findChild(holder, "debugLogButton").visible)
    }

    function test_theKeyButtonIsActiveWhileTheMockSwitchIsOn() {
        const holder = createTemporaryObject(hostComponent, testCase)
        const key = findChild(holder, "debugMockButton")
        verify(!key.active)
        const panel = openMock(holder)
        mouseClick(findChild(panel, "mockUseSwitch"))
        tryVerify(() => key.active)
        verify(DebugStore.useMockEndpoint)
        mouseClick(findChild(panel, "mockUseSwitch"))
        tryVerify(() => !key.active)
    }

    function test_saveNamesTheInvalidValuesAndStoresNothing_data() {
        return [
            { tag: "all empty", ip: "", http: "", socks: "", user: "", pw: "",
              message: "Invalid: ip, port_http, port_socks5, username, password" },
            { tag: "0 and 65536", ip: "10.0.0.1", http: "0", socks: "65536", user: "u", pw: "p",
              message: "Invalid: port_http, port_socks5" },
            { tag: "empty HTTP port", ip: "10.0.0.1", http: "", socks: "1", user: "u", pw: "p",
              message: "Invalid: port_http" },
            { tag: "blank user name", ip: "10.0.0.1", http: "1", socks: "2", user: "  ", pw: "p",
              message: "Invalid: username" },
        ]
    }

    function test_saveNamesTheInvalidValuesAndStoresNothing(data) {
        const holder = createTemporaryObject(hostComponent, testCase)
        const panel = openMock(holder)
        const storedIp = DebugStore.mockIp
        const storedPort = DebugStore.mockPortHttp
        retype(panel, "mockIp", data.ip)
        retype(panel, "mockPortHttp", data.http)
        retype(panel, "mockPortSocks5", data.socks)
        retype(panel, "mockUsername", data.user)
        retype(panel, "mockPassword", data.pw)
        mouseClick(findChild(panel, "mockSave"))
        const plain = findChild(panel, "mockPlainSnackBar")
        tryVerify(() => plain.visible)
        compare(plain.text, data.message)
        compare(NavigationService.overlays.length, 1)
        compare(DebugStore.mockIp, storedIp)
        compare(DebugStore.mockPortHttp, storedPort)
    }

    function test_portsMayBeTypedOnlyAsDigits() {
        const holder = createTemporaryObject(hostComponent, testCase)
        const panel = openMock(holder)
        compare(retype(panel, "mockPortHttp", "8a0 8").text, "808")
        compare(findChild(panel, "mockPasswordInput").echoMode, TextInput.Password)
    }

    function test_saveStoresTrimmedValuesAndCloses() {
        const holder = createTemporaryObject(hostComponent, testCase)
        const panel = openMock(holder)
        retype(panel, "mockIp", " 10.9.8.7 ")
        retype(panel, "mockPortHttp", "1")
        retype(panel, "mockPortSocks5", "65535")
        retype(panel, "mockUsername", " dev ")
        retype(panel, "mockPassword", " Qml-Mock-Pw ")
        mouseClick(findChild(panel, "mockSave"))
        tryVerify(() => NavigationService.overlays.length === 0, 2000)  // the sheet closed
        compare(DebugStore.mockIp, "10.9.8.7")
        compare(DebugStore.mockPortHttp, 1)
        compare(DebugStore.mockPortSocks5, 65535)
        compare(DebugStore.mockUsername, "dev")
        compare(NavigationService.snackBars.text, "Mock connection saved")
        verify(!TestControl.logged("Qml-Mock-Pw"))
    }

    function test_resetShowsTheDefaultsAtOnce() {
        const holder = createTemporaryObject(hostComponent, testCase)
        const panel = openMock(holder)
        retype(panel, "mockIp", "1.2.3.4")
        retype(panel, "mockPortHttp", "99")
        mouseClick(findChild(panel, "mockReset"))
        tryCompare(findChild(panel, "mockPortHttpInput"), "text", "63072")
        compare(findChild(panel, "mockPortSocks5Input").text, "63073")
        compare(findChild(panel, "mockIpInput").text, DebugStore.mockIp)
        compare(DebugStore.mockPortHttp, 63072)
    }

    function test_theLogSheetPollsOnlyWhileOpen_data() {
        return [{ tag: "close button", by: "close" }, { tag: "tap outside", by: "outside" },
                { tag: "copy", by: "copy" }]
    }

    function test_theLogSheetPollsOnlyWhileOpen(data) {
        const holder = createTemporaryObject(hostComponent, testCase)
        const copiedBefore = TestControl.copiedTexts().length
        verify(!DebugStore.isPolling)
        const panel = openSheet(holder, "debugLogButton", "DebugLogPanel")
        verify(DebugStore.isPolling)
        compare(findChild(panel, "debugLogCount").text, "Logs  native:0")
        verify(findChild(panel, "debugLogEmpty").visible)
        compare(findChild(panel, "debugLogEmpty").text, "No native logs yet")
        if (data.by === "close")
            mouseClick(findChild(panel, "debugLogClose"))
        else if (data.by === "copy")
            mouseClick(findChild(panel, "debugLogCopy"))
        else
            mouseClick(testCase, 10, 10)  // outside the sheet
        tryVerify(() => NavigationService.overlays.length === 0, 2000)
        verify(!DebugStore.isPolling)
        if (data.by === "copy")
            compare(NavigationService.snackBars.text, "Logs copied to clipboard")
        // The test run's recording clipboard got the copy (and only the copy).
        compare(TestControl.copiedTexts().length, copiedBefore + (data.by === "copy" ? 1 : 0))
    }

    function test_theLogScreenListsTheHistoryAsItGrows() {
        TestControl.logInfo("before the screen")
        const screen = createTemporaryObject(logsComponent, testCase)
        const list = findChild(screen, "logsList")
        const before = list.count
        verify(before > 0)
        TestControl.logInfo("while the screen is shown")
        compare(list.count, before + 1)
        list.positionViewAtEnd()
        waitForRendering(list)
        verify(list.itemAtIndex(list.count - 1) !== null)
    }
}
