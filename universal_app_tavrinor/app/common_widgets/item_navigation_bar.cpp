/*
 * Keeps one table of the navigation tabs, indexed by ItemNavigationBar, and answers every lookup
 * from it: payload and fetchName for C++, NavigationBarItems' static methods and names list for
 * QML. A QML value out of range falls back to the first row instead of failing. names() reads each
 * tab's text through a pointer to an AppLocalizations member, and namesChanged follows Tr::changed
 * so QML reads the list again when the language changes.
 */
#include "universal_app_tavrinor/app/common_widgets/item_navigation_bar.h"

#include <array>

#include "universal_app_tavrinor/i18n/tr.h"

namespace {

using Text = QString (AppLocalizations::*)() const;

struct Row {
    ItemNavigationBarPayload payload;
    Text name;
};

// A tab's index is its position in the enumeration.
constexpr int tab(ItemNavigationBar item) { return int(item); }

// In the enumeration's order.
const std::array<Row, 8> &rows() {
    using L = AppLocalizations;
    using I = ItemNavigationBar;
    // Built once on first use. By the payload's field order the first path is selectedIcon and the
    // second icon, and each row's tabIndex equals its position.
    static const std::array<Row, 8> table{{
        {{"assets/icons/serversFilled.svg", "assets/icons/servers.svg", tab(I::homeBar), "/home", true},
         &L::navBarServers},
        {{"assets/icons/walletFilled.svg", "assets/icons/wallet.svg", tab(I::subscriptionsBar), "/subsriptions", false},
         &L::navBarBuy},
        {{"assets/icons/ordersFilled.svg", "assets/icons/orders.svg", tab(I::ordersBar), "/orders", false},
         &L::navBarOrders},
        {{"assets/icons/gearFilled.svg", "assets/icons/gear.svg", tab(I::settingsBar), "/settings", false},
         &L::navBarSettings},
        {{"assets/icons/walletSimple.svg", "assets/icons/walletSimple.svg", tab(I::balanceBar), "/balance", false},
         &L::navBarBalance},
        {{"assets/icons/color_person.svg", "assets/icons/person.svg", tab(I::personalSettings), "/operations", false},
         &L::navBarProfile},
        {{"assets/icons/gearFilled.svg", "assets/icons/gear.svg", tab(I::settingsDesktop), "/type_proxy", false},
         &L::navBarSettings},
        {{"assets/icons/color_chat.svg", "assets/icons/chat.svg", tab(I::chatBar), "/jivo_chat", false},
         &L::navBarSupport},
    }};
    return table;
}

// The row of a QML value; the first one for a value out of range.
const Row &rowAt(int item) {
    const auto &table = rows();
    // The check keeps at() from throwing: -1 or 8 both give row 0, the home tab.
    return table.at(item >= 0 && std::size_t(item) < table.size() ? std::size_t(item) : 0);
}

}  // namespace

const ItemNavigationBarPayload &payload(ItemNavigationBar item) { return rowAt(int(item)).payload; }

QString fetchName(ItemNavigationBar item, const AppLocalizations &localizations) {
    return (localizations.*rowAt(int(item)).name)();
}

NavigationBarItems::NavigationBarItems(Tr &tr, QObject *parent) : QObject(parent), m_tr(tr) {
    connect(&m_tr, &Tr::changed, this, &NavigationBarItems::namesChanged);
}

QStringList NavigationBarItems::names() const {
    QStringList list;
    // One name per row in table order, so names[i] belongs to the tab whose value is i.
    for (const Row &row : rows()) list.append((m_tr.localizations().*row.name)());
    return list;
}

QString NavigationBarItems::icon(int item) { return rowAt(item).payload.icon; }
QString NavigationBarItems::selectedIcon(int item) { return rowAt(item).payload.selectedIcon; }
int NavigationBarItems::tabIndex(int item) { return rowAt(item).payload.tabIndex; }
QString NavigationBarItems::route(int item) { return rowAt(item).payload.route; }
bool NavigationBarItems::phoneBackground(int item) { return rowAt(item).payload.phoneBackground; }
