import QtQuick
import Tavrinor

// The first page of the proxy panel: the signed-in list (bought, MTProto and
// own proxies with "Select"), a guest's list of own proxies, or, while a bulk
// action is being prepared, the bulk page in their place. What its menus do
// is the page's MyProxyScreenState; the pick is each body's PendingProxyChoice.
RoutePage {
    id: page
    objectName: "myProxyScreen"

    readonly property ProxyStore store: routeScope ? routeScope.get("ProxyStore") : null
    // The page's state and its menus' choices (a test may hand in its own).
    property MyProxyScreenState screenState: ownState

    MyProxyScreenState {
        id: ownState
        store: page.store
    }

    Loader {
        id: variant
        objectName: "myProxyVariant"
        anchors.fill: parent
        active: page.store !== null
        sourceComponent: page.screenState.bulk ? bulkVariant : page.store && page.store.isGuest ? guestVariant : signedInVariant
    }

    Component {
        id: signedInVariant
        Item {
            objectName: "myProxySignedIn"

            PendingProxyChoice {
                id: signedInChoice
                store: page.store
            }

            MyProxyAppBar {
                id: bar
                anchors.left: parent.left
                anchors.right: parent.right
                store: page.store
                menuAction: () => page.screenState.openAllMenu()
            }

            // 8 below the bar and the list's own 8, given here: a list
            // that starts away from its top would move at its first layout,
            // and a movement asks for a further page.
            CombinedProxyListWidget {
                anchors.top: bar.bottom
                anchors.topMargin: 16
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                store: page.store
                choice: signedInChoice
                screenState: page.screenState
            }

            SelectProxyButton {
                choice: signedInChoice
            }
        }
    }

    Component {
        id: guestVariant
        Item {
            objectName: "myProxyGuest"

            PendingProxyChoice {
                id: guestChoice
                store: page.store
                guest: true
            }

            MyProxyAppBar {
                id: guestBar
                anchors.left: parent.left
                anchors.right: parent.right
                store: page.store
                addAction: () => page.screenState.addProxy()
            }

            // 8 below the bar, and the list's own 8.
            LocalProxyListWidget {
                anchors.top: guestBar.bottom
                anchors.topMargin: 8
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                store: page.store
                choice: guestChoice
                screenState: page.screenState
            }

            SelectProxyButton {
                choice: guestChoice
            }
        }
    }

    Component {
        id: bulkVariant
        ActionProxyScreen {
            objectName: "actionProxyScreen"
            routeScope: page.routeScope
            action: page.screenState.action
            period: page.screenState.period
            wayBack: page.screenState
        }
    }
}
