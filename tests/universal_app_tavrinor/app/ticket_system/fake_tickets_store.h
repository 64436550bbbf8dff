#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "universal_app_tavrinor/app/logic/tickets/tickets_store.h"

// The tickets store as a view test sets it: the listed tickets, the shown
// conversation, the mode, the selection and the flags are given; the actions
// the views call are recorded in order ("openTicket 2", "startLoadTickets",
// "startLoadMoreMessages", "startSendReply", "startCreateTicket",
// "changeDepartment 2", "clearSearch", "openCreateTicket"). The department
// and the search are changed as the real store changes them.
class FakeTicketsStore : public TicketsStore {
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
public:
    // Over a tickets service of its own on the test locator's use cases.
    explicit FakeTicketsStore(QObject *parent = nullptr);

    // [{id, name, state ("open", "waiting", "closed")}], in the list's order.
    Q_INVOKABLE void setTickets(const QVariantList &tickets);
    // [{id, text, created, manager (a staff member's name; absent: the
    // user's)}], oldest first as the store keeps them.
    Q_INVOKABLE void setMessages(const QVariantList &messages);
    // mode ("create", "details"), selected (a listed ticket's id; 0: none),
    // isLoadingMoreTickets, isLoadingMessages, isLoadingMoreMessages,
    // isSendingReply, isLoadingCreateTicket. Absent values: create, none, false.
    Q_INVOKABLE void setValues(const QVariantMap &values);

    QStringList calls() const { return m_calls; }
    Q_INVOKABLE void clearCalls() {
        m_calls.clear();
        emit callsChanged();
    }

    using TicketsStore::changeDepartment;
    using TicketsStore::openTicket;
    void openTicket(int row) override { record(QStringLiteral("openTicket %1").arg(row)); }
    void openCreateTicket() override { record(QStringLiteral("openCreateTicket")); }
    void startLoadTickets() override { record(QStringLiteral("startLoadTickets")); }
    void startLoadMoreMessages() override { record(QStringLiteral("startLoadMoreMessages")); }
    void startSendReply() override { record(QStringLiteral("startSendReply")); }
    void startCreateTicket() override { record(QStringLiteral("startCreateTicket")); }
    void changeDepartment(int index) override {
        record(QStringLiteral("changeDepartment %1").arg(index));
        TicketsStore::changeDepartment(index);
    }
    void clearSearch() override {
        record(QStringLiteral("clearSearch"));
        TicketsStore::clearSearch();
    }

    // Makes the type known to QML tests as TavrinorTest.FakeTicketsStore.
    static void registerForQml();

signals:
    void callsChanged();

private:
    void record(const QString &call) {
        m_calls << call;
        emit callsChanged();
    }
    QStringList m_calls;
};
