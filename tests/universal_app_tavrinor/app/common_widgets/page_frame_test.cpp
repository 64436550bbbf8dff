/*
 * Checks the navigation tabs' table, the sidebar's tab lists and how it routes taps, the adaptive
 * sheet openers, and the paginated rows model. The tab tests read the static payload and name
 * tables directly. The sidebar is tested twice. First it runs over FakeSidebarStores, which
 * records each call a tap makes as a string. Then it runs over a real MainStore and SettingsStore
 * built from the StoreTest service locator, with a RecordingRouter that keeps the current
 * location. That fixture makes the router in SetUp but the stores only in makeStores, so each test
 * can put the session into guest or signed-in state before the stores first read it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "fake_sidebar_stores.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/common_widgets/adaptive.h"
#include "universal_app_tavrinor/app/common_widgets/item_navigation_bar.h"
#include "universal_app_tavrinor/app/common_widgets/paginated_rows_model.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/main/main_store.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"
#include "recording_router.h"

namespace {

using I = ItemNavigationBar;

// ---- the tabs

TEST(ItemNavigationBarTest, EachTabsIndexIsItsPositionAndItsRouteIsSpelledAsTheTableHasIt) {
    // Routes are compared string for string with the table, so any change to a route string there
    // shows up here.
    const std::vector<std::pair<I, QString>> routes{
        {I::homeBar, "/home"},
        {I::subscriptionsBar, "/subsriptions"},
        {I::ordersBar, "/orders"},
        {I::settingsBar, "/settings"},
        {I::balanceBar, "/balance"},
        {I::personalSettings, "/operations"},
        {I::settingsDesktop, "/type_proxy"},
        {I::chatBar, "/jivo_chat"},
    };
    for (const auto &[item, route] : routes) {
        // A tab's index is its enumerator's value. The sidebar's selected index and a tapped
        // item's int therefore mean the same tab.
        EXPECT_EQ(payload(item).tabIndex, int(item));
        EXPECT_EQ(payload(item).route, route);
        // Only the home tab has the phone background.
        EXPECT_EQ(payload(item).phoneBackground, item == I::homeBar);
    }
    // The balance tab uses the same icon whether it is selected or not.
    EXPECT_EQ(payload(I::balanceBar).icon, payload(I::balanceBar).selectedIcon);
    EXPECT_EQ(payload(I::ordersBar).selectedIcon, "assets/icons/ordersFilled.svg");
}

TEST(ItemNavigationBarTest, NamesInBothLanguagesAndBothSettingsTabsAreSettings) {
    const std::vector<std::tuple<I, QString, QString>> names{
        {I::homeBar, "Servers", "Серверы"},
        {I::subscriptionsBar, "Buy", "Купить"},
        {I::ordersBar, "Orders", "Заказы"},
        {I::settingsBar, "Settings", "Настройки"},
        {I::balanceBar, "Balance", "Баланс"},
        {I::personalSettings, "Profile", "Профиль"},
        {I::settingsDesktop, "Settings", "Настройки"},
        {I::chatBar, "Support", "Поддержка"},
    };
    for (const auto &[item, en, ru] : names) {
        EXPECT_EQ(fetchName(item, AppLocalizations::english()), en);
        EXPECT_EQ(fetchName(item, AppLocalizations::russian()), ru);
    }
}

// ---- the sidebar's decisions, over recording stores

TEST(SidebarStoresTest, AGuestHasThreeTabsASignedInUserSixInTheirOrders) {
    // Desktop lists use settingsDesktop and phone lists use settingsBar. The phone list never
    // holds personalSettings, even for a signed-in user.
    EXPECT_EQ(SidebarStores::itemsFor(true), (QList<I>{I::homeBar, I::settingsDesktop, I::chatBar}));
    EXPECT_EQ(SidebarStores::itemsFor(false), (QList<I>{I::homeBar, I::subscriptionsBar, I::ordersBar,
                                                        I::settingsDesktop, I::personalSettings, I::chatBar}));
    EXPECT_EQ(SidebarStores::phoneItemsFor(true), (QList<I>{I::homeBar, I::settingsBar, I::chatBar}));
    EXPECT_EQ(SidebarStores::phoneItemsFor(false),
              (QList<I>{I::homeBar, I::subscriptionsBar, I::ordersBar, I::settingsBar, I::chatBar}));
}

TEST(SidebarStoresTest, EachTapSwitchesToItsOwnTabAndRoute) {
    // The settings and profile taps first select a default block and then switch tabs. Settings
    // goes to the store's settingsRoute, set to "/faq" below. The other tabs switch to routes that
    // differ from the table's, such as "/home_desktop" for home.
    const std::vector<std::pair<I, QStringList>> taps{
        {I::homeBar, {"switchTab 0 /home_desktop"}},
        {I::subscriptionsBar, {"switchTab 1 /create_order"}},
        {I::ordersBar, {"switchTab 2 /orders_desktop"}},
        {I::settingsDesktop, {"selectDefaultSettingsBlock", "switchTab 6 /faq"}},
        {I::personalSettings, {"selectDefaultPersonalBlock", "switchTab 5 /operations"}},
        {I::chatBar, {"switchTab 7 /jivo_chat"}},
        {I::balanceBar, {"switchTab 4 /balance"}},
    };
    for (const auto &[item, calls] : taps) {
        // New stores for each item, so the recorded calls and the signal count belong to that tap
        // alone.
        FakeSidebarStores stores;
        stores.setProperty("settingsRoute", QStringLiteral("/faq"));
        QSignalSpy selected(&stores, &SidebarStores::indexNavBarChanged);
        stores.tap(int(item));
        EXPECT_EQ(stores.calls(), calls) << int(item);
        // Each tap that matches a tab emits indexNavBarChanged exactly once.
        EXPECT_EQ(selected.size(), 1);
    }
    FakeSidebarStores stores;
    // An int that matches no tab makes no call at all.
    stores.tap(42);
    EXPECT_TRUE(stores.calls().isEmpty());
}

TEST(SidebarStoresTest, ThePhoneBarLeavesTheChatToItsOwnerAndUsesTheTableRoutes) {
    FakeSidebarStores stores;
    // tapPhone returns false for the chat tab and records nothing for it. The other two switch to
    // the table's index and route, e.g. settingsBar to 3 and "/settings".
    EXPECT_FALSE(stores.tapPhone(int(I::chatBar)));
    EXPECT_TRUE(stores.tapPhone(int(I::settingsBar)));
    EXPECT_TRUE(stores.tapPhone(int(I::homeBar)));
    EXPECT_EQ(stores.calls(), (QStringList{"switchTab 3 /settings", "switchTab 0 /home"}));
}

// ---- the sidebar over the main shell's real stores

class SidebarOverStoresTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // These are the paths the recording router is built with. The list is a fixed set plus the
        // route of each settings block that starts with '/', with no duplicates.
        QStringList paths{"/splash", "/home", "/home_desktop", "/operations", "/jivo_chat"};
        for (SettingsBloks block : appEnumValues<SettingsBloks>())
            if (payload(block).route.startsWith(QLatin1Char('/')) && !paths.contains(payload(block).route))
                paths << payload(block).route;
        router = std::make_unique<apptest::RecordingRouter>(navigation(), paths);
    }
    // The sidebar stores go first, then the stores it was given. All of this happens before the
    // base teardown removes the services they were built from.
    void TearDown() override {
        stores.reset();
        settings.reset();
        main.reset();
        StoreTest::TearDown();
    }
    // The stores read the session state as they are made, so a test must set that state before
    // calling this.
    void makeStores() {
        main = std::make_unique<MainStore>(MainStore::Services::from(serviceLocator()));
        settings = std::make_unique<SettingsStore>(SettingsStore::Services::from(serviceLocator()));
        stores = std::make_unique<SidebarStores>();
        stores->setMainStore(main.get());
        stores->setSettingsStore(settings.get());
    }

    std::unique_ptr<apptest::RecordingRouter> router;
    std::unique_ptr<MainStore> main;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SidebarStores> stores;
};

TEST_F(SidebarOverStoresTest, SettingsGoesToTheBlockSelectedAfterTheResetAndTheHighlightFollowsTheMainStore) {
    test::await(get<SessionService>()->setAuthenticated());
    makeStores();
    EXPECT_FALSE(stores->isGuest());
    EXPECT_EQ(stores->itemValues().size(), 6);
    // Opening the language block first shows that the tap below replaces any earlier selection.
    settings->openSelectedBlocks(SettingsBloks::language);
    QSignalSpy selected(stores.get(), &SidebarStores::indexNavBarChanged);

    stores->tap(int(I::settingsDesktop));
    // For a signed-in user, the settings tap selects partnerProgram. The router follows that
    // block's route, and main and sidebar agree on index 6.
    EXPECT_EQ(settings->selectedBlock(), SettingsBloks::partnerProgram);
    EXPECT_EQ(main->indexNavBar(), 6);
    EXPECT_EQ(stores->indexNavBar(), 6);
    EXPECT_EQ(router->location(), payload(SettingsBloks::partnerProgram).route);
    // At least one, since the real stores may emit more than once for one tap.
    EXPECT_GE(selected.size(), 1);

    stores->tap(int(I::personalSettings));
    EXPECT_EQ(settings->selectedPersonalBlock(), PersonalDesktopSettings::operations);
    EXPECT_EQ(stores->indexNavBar(), 5);
    EXPECT_EQ(router->location(), "/operations");

    // Another screen switches the tab.
    main->switchTab(0, QStringLiteral("/home"));
    EXPECT_EQ(stores->indexNavBar(), 0);
}

TEST_F(SidebarOverStoresTest, AGuestsSettingsTabOpensTheFirstBlockOfItsList) {
    test::await(get<SessionService>()->enterGuestMode());
    makeStores();
    EXPECT_TRUE(stores->isGuest());
    EXPECT_EQ(stores->itemValues().size(), 3);
    stores->tap(int(I::settingsDesktop));
    // For a guest, the tap selects the first of the blocks visible to a guest, and the router goes
    // to its route.
    EXPECT_EQ(settings->selectedBlock(), settings->visibleVerticalBlocks().first());
    EXPECT_EQ(router->location(), payload(settings->visibleVerticalBlocks().first()).route);
    EXPECT_EQ(main->indexNavBar(), 6);
}

TEST_F(SidebarOverStoresTest, TheTabsFollowTheSessionAndDroppedStoresLeaveAGuestOnTabZero) {
    test::await(get<SessionService>()->enterGuestMode());
    makeStores();
    QSignalSpy tabs(stores.get(), &SidebarStores::isGuestChanged);
    test::await(get<SessionService>()->setAuthenticated());
    EXPECT_GE(tabs.size(), 1);
    EXPECT_EQ(stores->itemValues().size(), 6);
    // The index is moved off 0 first, so the check below shows the fallback to 0 after main is
    // dropped.
    main->switchTab(2, QStringLiteral("/home"));
    settings.reset();
    main.reset();
    // With main and settings gone, the sidebar falls back to a guest on tab 0.
    EXPECT_TRUE(stores->isGuest());
    EXPECT_EQ(stores->indexNavBar(), 0);
    stores->tap(int(I::settingsDesktop));  // nothing to call
}

// ---- the adaptive openers

TEST_F(SidebarOverStoresTest, TheDesktopOpensPanelSheetsThePhoneBottomSheets) {
    NavigationService &nav = navigation();
    auto panel = get<PanelNavigator>();
    nav.attachOverlayHost();
    panel->attachHost();
    // The last argument chooses the desktop behaviour. On desktop, a panel sheet becomes one
    // navigation overlay of kind "panelSheet".
    Adaptive desktop(get<NavigationService>(), panel, true);
    desktop.showAdaptivePanelBottomSheet(QStringLiteral("ActionMenuBottomSheet"), {{"isDesktop", true}});
    ASSERT_EQ(nav.overlays().size(), 1);
    EXPECT_EQ(nav.overlays()[0].toMap()["kind"], "panelSheet");
    EXPECT_EQ(nav.overlays()[0].toMap()["type"], "ActionMenuBottomSheet");
    desktop.showAdaptiveNavigationBottomSheet(QStringLiteral("BaseBottomSheet"), {}, QColor(0, 0, 0, 128));
    // On desktop, a navigation sheet goes to the panel navigator's sheet and adds no overlay, so
    // the count stays at 1.
    EXPECT_EQ(panel->sheet()["type"], "BaseBottomSheet");
    EXPECT_EQ(nav.overlays().size(), 1);

    // On the phone, both openers push plain overlays. The panel sheet gets kind "sheet", which
    // brings the count to 3.
    Adaptive phone(get<NavigationService>(), panel, false);
    phone.showAdaptivePanelBottomSheet(QStringLiteral("A"));
    phone.showAdaptiveNavigationBottomSheet(QStringLiteral("B"));
    ASSERT_EQ(nav.overlays().size(), 3);
    EXPECT_EQ(nav.overlays()[1].toMap()["kind"], "sheet");
    EXPECT_EQ(nav.overlays()[2].toMap()["type"], "B");
    // Both hosts are detached in reverse order of attaching, as the test attached them before
    // opening any sheet.
    panel->detachHost();
    nav.detachOverlayHost();
}

// ---- the paginated list's rows

struct Row {
    int id;
};

// Builds a model with the single role "rowId" and rows whose ids are 0 to count - 1, added in one
// append.
std::unique_ptr<ListModel<Row>> rowsOf(int count) {
    auto model = std::make_unique<ListModel<Row>>(
        QList<ListModel<Row>::Role>{{"rowId", [](const Row &r) { return QVariant(r.id); }}});
    QList<Row> rows;
    for (int i = 0; i < count; ++i) rows.append(Row{i});
    model->append(rows);
    return model;
}

// The list shows its spinner after the rows: loading is no row.
TEST(PaginatedRowsModelTest, WhileLoadingTheRowsAreTheItems) {
    auto source = rowsOf(3);
    PaginatedRowsModel rows;
    rows.setSource(source.get());
    const int idRole = rows.roleNames().key("rowId");
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.itemCount(), 3);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy loading(&rows, &PaginatedRowsModel::isLoadingChanged);
    // Loading changes only the flag. There is no spinner row, no insert and no extra role, so row
    // 2 is still the row with id 2.
    rows.setLoading(true);
    EXPECT_TRUE(rows.isLoading());
    EXPECT_EQ(loading.size(), 1);
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.itemCount(), 3);
    EXPECT_EQ(inserted.size(), 0);
    EXPECT_EQ(rows.data(rows.index(2, 0), idRole), 2);
    EXPECT_FALSE(rows.roleNames().values().contains("isLoadingRow"));
    rows.setLoading(false);
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(removed.size(), 0);
}

TEST(PaginatedRowsModelTest, ANewPageArrivesAsInsertedRows) {
    auto source = rowsOf(100);
    PaginatedRowsModel rows;
    rows.setSource(source.get());
    rows.setLoading(true);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy items(&rows, &PaginatedRowsModel::itemCountChanged);
    QList<Row> page;
    for (int i = 100; i < 200; ++i) page.append(Row{i});
    // A page of 100 rows added to 100 arrives as one rowsInserted for rows 100 to 199, not as a
    // reset. The signal's arguments are parent, first and last.
    source->append(page);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 100);
    EXPECT_EQ(inserted[0][2].toInt(), 199);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(items.size(), 1);
    EXPECT_EQ(rows.rowCount(), 200);
    const int idRole = rows.roleNames().key("rowId");
    EXPECT_EQ(rows.data(rows.index(199, 0), idRole), 199);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    // Replacing one source row gives one dataChanged whose index is that same row.
    source->replace(5, Row{500});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 5);
    EXPECT_EQ(rows.data(rows.index(5, 0), idRole), 500);
    // Destroying the source resets this model to empty.
    source.reset();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(rows.itemCount(), 0);
}

TEST(PaginatedRowsModelTest, AsksWithinTwoHundredPixelsOfTheEndAndNeverWhileLoading) {
    struct Case {
        bool loading;
        double offset, extent;
        bool asks;
    };
    // The model asks once offset >= extent - 200, unless it is loading. For 1000: 799 does not
    // reach 800, so no request; 800 does. With extent 0, both 0 and -150 are at or above -200, so
    // it asks.
    const std::vector<Case> cases{
        {false, 799, 1000, false}, {false, 800, 1000, true}, {false, 1000, 1000, true},
        {true, 1000, 1000, false}, {false, 0, 0, true},      {false, -150, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaginatedRowsModel::shouldLoadMore(c.loading, c.offset, c.extent), c.asks)
            << c.loading << " " << c.offset << " " << c.extent;
}

}  // namespace
