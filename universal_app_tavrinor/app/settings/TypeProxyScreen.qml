import QtQuick
import Tavrinor

// "/type_proxy": the default protocol, one of HTTP, SOCKS5, Shadowsocks and
// VLESS (written in capitals). A tap on another row stores it at once.
RoutePage {
    id: page
    objectName: "typeProxyScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null

    SettingsChoiceList {
        rows: SettingsRows.proxyTypeRows
        isSelected: function (row) { return page.store !== null && page.store.typeProxy === row.value }
        choose: function (row) { page.store.startChangeProtocol(row.value) }
    }
}
