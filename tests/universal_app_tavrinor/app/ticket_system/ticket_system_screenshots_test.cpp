/*
 * Takes pictures of the support area in the main window's frame, with a FakeTicketsStore in place
 * of the real one. The fixture sets the platform configuration and the sidebar stores, registers
 * the QML module, builds an AppRoot on the shared fake locator and shows the ticket gallery, then
 * takes the store from the root's "store" property and waits for its first load to end. Each test
 * fills the store with tickets, messages and values, and may open a sheet or dialog before saving
 * a picture. Because the locator is shared by all tests, TearDown closes every overlay and
 * switches back to English so the next test starts from the same state.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "../common_widgets/fake_sidebar_stores.h"
#include "fake_tickets_store.h"
#include "shared/spawn.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// One ticket in the map shape that FakeTicketsStore::setTickets reads.
QVariantMap ticket(qint64 id, const QString &name, const QString &state) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("state"), state}};
}

// One ticket in each state, ids 11 to 13, which the tests pick as the selection.
QVariantList threeTickets() {
    return {
        ticket(11, QStringLiteral("The proxy in Germany does not connect since this morning"), QStringLiteral("open")),
        ticket(12, QStringLiteral("Refund for order 4821"), QStringLiteral("waiting")),
        ticket(13, QStringLiteral("How do I add an allowed IP?"), QStringLiteral("closed"))};
}

// The second message has a manager and so is from staff; the third's time is in a different format
// with an offset, so the chat shows both formats.
QVariantList conversation() {
    const auto message = [](qint64 id, const QString &text, const QString &created, const QString &manager = {}) {
        QVariantMap m{{QStringLiteral("id"), id}, {QStringLiteral("text"), text}, {QStringLiteral("created"), created}};
        if (!manager.isEmpty()) m[QStringLiteral("manager")] = manager;
        return m;
    };
    return {message(1, QStringLiteral("Hello! The proxy 203.0.113.7 stopped answering this morning."),
                    QStringLiteral("2024-03-01 09:12:44")),
            message(2,
                    QStringLiteral("Good morning! We have restarted the server. Please check whether the proxy "
                                   "works for you now."),
                    QStringLiteral("2024-03-01 09:20:03"), QStringLiteral("Anna")),
            message(3, QStringLiteral("It works again, thank you. <b>x</b> stays as typed."),
                    QStringLiteral("2024-03-01T09:31:10+03:00"))};
}

// The support area in the main window's frame over the fake store; `scene`
// sets the store (and opens what lies over the page) before the picture.
class TicketScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        AppPlatformConfig::init();
        stores.setGuest(false);
        stores.setSelectedTab(7);
        TavrinorMain::registerQmlModule(*view.engine());
        AppRoot::Options options;
        options.locator = &apptest::fakeAppLocator();
        new AppRoot(*view.engine(), options);  // a child of the engine
        ASSERT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/gallery/TicketGallery.qml")),
                                      {{QStringLiteral("stores"), QVariant::fromValue<QObject *>(&stores)}}));
        // The gallery is expected to expose a FakeTicketsStore; any other object casts to null and
        // stops the test.
        store = qobject_cast<FakeTicketsStore *>(view.rootObject()->property("store").value<QObject *>());
        ASSERT_NE(store, nullptr);
        // Waiting for the store's first load to end keeps its loading state out of every picture.
        ASSERT_TRUE(test::waitUntil([&] { return !store->isInitTickets(); }));
    }
    void TearDown() override {
        while (!navigation()->overlays().isEmpty()) navigation()->closeTopOverlay();
        setLanguage(LocaleEnum::en);
    }

    static std::shared_ptr<NavigationService> navigation() {
        return apptest::fakeAppLocator().get<NavigationService>();
    }
    static void setLanguage(LocaleEnum language) {
        test::await(apptest::fakeAppLocator().get<LocaleService>()->changeLocalization(language));
    }
    // Once `mustShow` is shown, the window as `name`: images, the glass and
    // the sheets' slide settle over the first frames.
    void save(const char *name, const QString &mustShow = {}) {
        // Waits for the named item to be shown, then lets the window settle 600 ms before saving.
        apptest::savePicture(view, QString::fromLatin1(name), {.mustShow = mustShow, .settleMs = 600});
    }

    FakeSidebarStores stores;
    apptest::GalleryView view;
    FakeTicketsStore *store = nullptr;
};

TEST_F(TicketScreenshots, EmptyPanelAndTheForm) {
    save("tickets_empty");
    store->titleController()->setText(QStringLiteral("The proxy does not connect"));
    store->messageController()->setText(
        QStringLiteral("Since this morning the proxy in Germany answers nothing.\nI have restarted the client."));
    // The fake records the call and forwards it, so the form shows the refund department as the
    // real store would.
    store->changeDepartment(int(SupportDepartmentType::refund));
    store->setTickets(threeTickets());
    save("tickets_form");
}

// The selected ticket 12 is the waiting one; the more-messages flag puts the spinner at the top of
// the chat.
TEST_F(TicketScreenshots, RowsInThreeStatesAndAChatWithTheTopSpinner) {
    store->setTickets(threeTickets());
    store->setValues({{QStringLiteral("mode"), QStringLiteral("details")},
                      {QStringLiteral("selected"), 12},
                      {QStringLiteral("isLoadingMoreMessages"), true}});
    store->setMessages(conversation());
    save("tickets_rows_and_chat", QStringLiteral("ticketChatView"));
}

TEST_F(TicketScreenshots, AClosedTicket) {
    store->setTickets(threeTickets());
    // Ticket 13 is closed, so the chat is shown without a reply bar, with only the first two
    // messages.
    store->setValues({{QStringLiteral("mode"), QStringLiteral("details")}, {QStringLiteral("selected"), 13}});
    store->setMessages(conversation().mid(0, 2));
    save("tickets_closed", QStringLiteral("ticketChatView"));
}

TEST_F(TicketScreenshots, TheDepartmentSheetAndTheSentDialog) {
    store->setTickets(threeTickets());
    store->changeDepartment(int(SupportDepartmentType::refund));
    QQuickItem *department = nullptr;
    // The department widget must be on screen before its sheet can be opened by name.
    ASSERT_TRUE(test::waitUntil(
        [&] { return (department = apptest::shownItem(view, QStringLiteral("departmentWidget"))) != nullptr; }));
    QMetaObject::invokeMethod(department, "openSheet");
    save("tickets_department_sheet", QStringLiteral("departmentBottomSheet"));
    // Closing the sheet first leaves only the dialog over the page in the next picture.
    navigation()->closeTopOverlay();

    // Spawned, not awaited, so the test goes on to take the picture while the dialog is open.
    spawn(navigation()->showAlertDialog(
        QStringLiteral("TicketSentDialog"),
        {{QStringLiteral("title"), QStringLiteral("Thank you for contacting us!")},
         {QStringLiteral("text"), QStringLiteral("Our managers will contact you shortly\nto resolve your questions.")}},
        true, DialogPlacement::atRightEdge()));
    save("tickets_sent_dialog", QStringLiteral("ticketSentDialog"));
}

TEST_F(TicketScreenshots, InRussian) {
    // The language changes before the first picture; TearDown sets English back.
    setLanguage(LocaleEnum::ru);
    save("tickets_empty_ru");
    store->setTickets(threeTickets());
    store->setValues({{QStringLiteral("mode"), QStringLiteral("details")}, {QStringLiteral("selected"), 11}});
    store->setMessages(conversation());
    save("tickets_chat_ru", QStringLiteral("ticketChatView"));
}

}  // namespace
