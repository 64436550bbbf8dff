/*
 * Fills a real TicketsStore from plain QVariant data given by QML tests. The store sits on a
 * TicketsService built from the fake locator's use cases; setTickets writes into that service's
 * ticket list, setMessages into the store's message list, and setValues then picks the selection
 * from the tickets already listed and sets the mode and loading flags. The type is registered for
 * QML at application start.
 */
#include "fake_tickets_store.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

#include "shared/enum_traits.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"

FakeTicketsStore::FakeTicketsStore(QObject *parent)
    : TicketsStore(std::make_shared<TicketsService>(apptest::fakeAppLocator().get<AppUseCases>()), parent) {}

void FakeTicketsStore::setTickets(const QVariantList &tickets) {
    QList<TicketModel> list;
    for (const QVariant &item : tickets) {
        const QVariantMap t = item.toMap();
        // An unknown or absent state name falls back to open, and every ticket gets department 1.
        list.append(TicketModel{.id = t.value(QStringLiteral("id")).toLongLong(),
                                .name = t.value(QStringLiteral("name")).toString(),
                                .state = enumFromName(t.value(QStringLiteral("state")).toString(), TicketState::open),
                                .department = 1});
    }
    ticketsService().tickets().setItems(list);
}

void FakeTicketsStore::setMessages(const QVariantList &messages) {
    QList<MessageModel> list;
    for (const QVariant &item : messages) {
        const QVariantMap m = item.toMap();
        MessageModel message{.id = m.value(QStringLiteral("id")).toLongLong(),
                             .text = m.value(QStringLiteral("text")).toString(),
                             .created = m.value(QStringLiteral("created")).toString()};
        // Only a message with a "manager" key counts as a staff message; without it the manager
        // stays unset.
        if (m.contains(QStringLiteral("manager")))
            message.manager = MessageManagerModel{.id = 1, .name = m.value(QStringLiteral("manager")).toString()};
        list.append(message);
    }
    messagesList().setItems(list);
}

void FakeTicketsStore::setValues(const QVariantMap &values) {
    // A missing "selected" reads as 0; the loop keeps the last listed ticket with the id, and with
    // no match the selection stays a default ticket, so setTickets must come first.
    const qint64 selectedId = values.value(QStringLiteral("selected")).toLongLong();
    TicketModel selected;
    for (const TicketModel &ticket : ticketsList().items())
        if (ticket.id == selectedId) selected = ticket;
    const auto flag = [&values](const char *name) { return values.value(QLatin1String(name)).toBool(); };
    // Any mode other than "details", absent included, shows the create form.
    const bool details = values.value(QStringLiteral("mode")).toString() == QLatin1String("details");
    setShown(details ? TicketUiMode::details : TicketUiMode::create, selected);
    // Absent flags read as false.
    setFlags(flag("isLoadingMoreTickets"), flag("isLoadingMessages"), flag("isLoadingMoreMessages"),
             flag("isSendingReply"), flag("isLoadingCreateTicket"));
}

void FakeTicketsStore::registerForQml() { qmlRegisterType<FakeTicketsStore>("TavrinorTest", 1, 0, "FakeTicketsStore"); }

namespace {
// In a QML test's executable the type is there before the first engine.
void registerFakeTicketsStore() { FakeTicketsStore::registerForQml(); }
}  // namespace
// Registering at application start makes the type known before any QML engine loads a test file.
Q_COREAPP_STARTUP_FUNCTION(registerFakeTicketsStore)
