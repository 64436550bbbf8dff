import QtQuick
import Qt5Compat.GraphicalEffects
import Tavrinor

// Under the connect button: what the connection is doing and through which
// proxy. Top to bottom: the status block (state, hint or failure, speed),
// the protocol bar of the chosen proxy, and a card that shows the chosen
// proxy (a bought one with the time left under it) or offers the next step
// ("Select", "Add proxy", "Buy proxy"). A loading placeholder while the
// proxy service starts. It only reads the stores and calls their actions.
//
// What a home screen binds (all optional):
//   card        the page's CurrentProxyCard (a test hands in a fake)
//   proxyStore  without a card: the main shell's ProxyStore
//   mainStore   without a card: the main shell's MainStore, for "Buy proxy"
//   phone       the phone form; the desktop form is the only one on this platform
// Its width is the parent's to give (the home column's 376); its height
// follows its content.
Item {
    id: root
    objectName: "currentProxyWidget"

    property ProxyStore proxyStore: null
    property MainStore mainStore: null
    property bool phone: false
    // The card's values and actions (a test hands in a fake).
    property CurrentProxyCard card: ownCard
    // The card in use: the own one while none is given (or after it went).
    readonly property CurrentProxyCard view: card ? card : ownCard

    readonly property bool loading: view.isInitProxy
    readonly property real radius: 14
    readonly property color blockColor: AppTheme.card

    implicitWidth: 376
    implicitHeight: loading ? shimmer.implicitHeight : column.implicitHeight

    CurrentProxyCard {
        id: ownCard
        proxyStore: root.proxyStore
        mainStore: root.mainStore
    }

    ShimmerWidget {
        id: shimmer
        objectName: "currentProxyLoading"
        visible: root.loading
        width: root.width
        boxHeight: 66
    }

    Column {
        id: column
        objectName: "currentProxyContent"
        visible: !root.loading
        width: root.width
        spacing: 1

        // The status block; its bottom corners are rounded when nothing follows.
        RoundedBox {
            id: status
            objectName: "currentProxyStatus"
            width: parent.width
            height: statusColumn.implicitHeight + 32
            color: root.blockColor
            radiusTop: root.radius
            radiusBottom: picker.visible || root.view.cardShown ? 0 : root.radius

            Item {
                id: dot
                objectName: "statusDot"
                x: 20
                y: 16 + (titleText.height - height) / 2
                width: 10
                height: 10

                RectangularGlow {
                    anchors.fill: dotFill
                    glowRadius: 4
                    spread: 0.2
                    cornerRadius: width / 2 + glowRadius
                    color: root.view.dotOuter
                    opacity: 0.6
                }
                Rectangle {
                    id: dotFill
                    anchors.fill: parent
                    radius: width / 2
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: root.view.dotInner }
                        GradientStop { position: 1.0; color: root.view.dotOuter }
                    }
                }
            }

            Column {
                id: statusColumn
                x: dot.x + dot.width + 10
                y: 16
                width: speed.x - x - (speed.visible ? 12 : 0)
                spacing: 4

                AppText {
                    id: titleText
                    objectName: "statusTitle"
                    width: parent.width
                    text: root.view.statusTitle
                    textStyle: AppTheme.textScheme.compact16SemiBold
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "statusText"
                    width: parent.width
                    text: root.view.statusText
                    textStyle: AppTheme.textScheme.compact13Regular
                    color: root.view.statusColor
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }

            AppText {
                id: speed
                objectName: "statusSpeed"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0
                text: root.view.speedText
                textStyle: AppTheme.textScheme.compact15SemiBold
            }
        }

        ProtocolPickerWidget {
            id: picker
            width: parent.width
            card: root.view
        }

        // Nothing to connect through: the next step, and for a signed-in user
        // without any proxy a second block for an own proxy.
        CurrentProxyActionBlock {
            objectName: "currentProxyAction"
            width: parent.width
            visible: root.view.showsActions
            text: root.view.actionLabel
            last: !root.view.secondAddShown
            radius: root.radius
            tapAction: () => root.view.runAction()
        }
        CurrentProxyActionBlock {
            objectName: "currentProxyAddProxy"
            width: parent.width
            visible: root.view.showsActions && root.view.secondAddShown
            text: root.view.addProxyLabel
            last: true
            radius: root.radius
            tapAction: () => root.view.addProxy()
        }

        // The chosen proxy: it takes no taps.
        RoundedBox {
            objectName: "currentProxySummary"
            width: parent.width
            visible: root.view.showsRemoteSummary || root.view.showsLocalSummary
            height: Math.max(remote.height, local.height) + 32
            color: root.blockColor
            radiusBottom: root.view.showsLocalSummary ? root.radius : 0

            ProxyDetail {
                id: remote
                objectName: "currentRemoteProxy"
                x: 20
                y: 16
                width: parent.width - 40
                visible: root.view.showsRemoteSummary
                height: visible ? implicitHeight : 0
                ip: root.view.currentProxy.ip || ""
                countryId: root.view.currentProxy.countryId || ""
                countryName: currentCountry.name
                typeLabel: ProxyRows.typeLabel(root.view.currentProxy.ipType || "", root.view.currentProxy.ipVersion || "")
                showRemainingTime: false

                CountryNames {
                    id: currentCountry
                    countries: DirectoryStore.countriesList
                    code: root.view.currentProxy.countryId || ""
                }
            }
            LocalProxyDetail {
                id: local
                objectName: "currentLocalProxy"
                x: 20
                y: 16
                width: parent.width - 40
                visible: root.view.showsLocalSummary
                height: visible ? implicitHeight : 0
                proxy: root.view.currentLocalProxy
                countryCode: root.view.currentLocalProxy.countryCode || ""
            }
        }
        RoundedBox {
            objectName: "currentProxyTimeLeft"
            width: parent.width
            visible: root.view.showsRemoteSummary
            height: 36
            color: AppTheme.sunken
            radiusBottom: root.radius

            AppText {
                objectName: "timeLeftText"
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: root.view.timeLeft
                textStyle: AppTheme.textScheme.compact13SemiBold
                color: AppTheme.secondaryText
            }
        }
    }
}
