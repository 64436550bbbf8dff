import QtQuick
import Tavrinor

// The proxy check results: with `withState` (opened by the check page) a
// switch Valid / All / Invalid over the lists taken when the page was built
// and the back label "Check"; without it (from a proxy's details) no switch
// and "Back". The pop empties the store's results.
RoutePage {
    id: page
    objectName: "resultCheckProxyScreen"

    // From the navigation's extra map: true when the check page opened the
    // results, false from the proxy details and without a map.
    property bool withState: false

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null

    ResultCheckProxyState {
        id: resultLists
        store: page.store
    }

    onPopped: {
        if (page.store)
            page.store.clearResultCheckProxy()
    }

    CustomAppBar {
        id: bar
        objectName: "resultCheckProxyAppBar"
        width: parent.width
        title: ({ text: Tr.settingsBloksResultCheckProxy })
        leading: ({ iconPath: "assets/icons/arrowleft.svg",
                    text: page.withState ? Tr.checkResultBackToCheck : Tr.checkResultBack,
                    tapAction: function () { NavigationService.pop() } })
    }

    // The pill switch: the segments 3 : 2 : 3, the selected one raised.
    Rectangle {
        id: filterSwitch
        objectName: "resultFilterSwitch"
        visible: page.withState
        anchors.top: bar.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        height: visible ? 44 : 0
        radius: height / 2
        color: AppTheme.card

        Row {
            anchors.fill: parent
            anchors.margins: 3
            Repeater {
                model: [
                    { name: "resultFilterValid", text: Tr.checkResultValid(String(resultLists.validCount)), weight: 3 },
                    { name: "resultFilterAll", text: Tr.checkResultAll, weight: 2 },
                    { name: "resultFilterInvalid", text: Tr.checkResultInvalid(String(resultLists.invalidCount)), weight: 3 }
                ]
                delegate: CustomInkWell {
                    id: segment
                    required property var modelData
                    required property int index
                    objectName: segment.modelData.name
                    readonly property bool selected: resultLists.filter === segment.index
                    width: (filterSwitch.width - 6) * segment.modelData.weight / 8
                    height: filterSwitch.height - 6
                    tapAction: function () { resultLists.filter = segment.index }

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: segment.selected ? AppTheme.raised : "transparent"
                    }
                    AppText {
                        anchors.centerIn: parent
                        text: segment.modelData.text
                        color: segment.selected ? AppTheme.accent : AppTheme.secondaryText
                        textStyle: AppTheme.textScheme.body14Medium
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "resultCheckProxyList"
        anchors.top: filterSwitch.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: resultLists.shown
        delegate: ResultCheckProxyWidget {
            width: list.width
        }
    }
}
