#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "domain/entities/message_model.h"
#include "domain/entities/ticket_model.h"
#include "shared/enums/support_department_type.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/enums/app_enums.h"
#include "universal_app_tavrinor/app/logic/tickets/tickets_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

// The service's tickets whose subject contains the search text (trimmed,
// case-blind); every ticket while the search is empty.
class TicketSearchModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TicketSearchModel(QObject *parent = nullptr) : QSortFilterProxyModel(parent) {}
    void setQuery(const QString &query);

    // The query a search text stands for: trimmed and lower-cased.
    static QString queryOf(const QString &searchText) { return searchText.trimmed().toLower(); }
    static bool matches(const TicketModel &ticket, const QString &query) {
        return query.isEmpty() || ticket.name.toLower().contains(query);
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_query;
};

// The support ticket workspace: the ticket list with its search on one side,
// and either the form of a new ticket (mode create) or the conversation of
// the selected ticket with its reply field (mode details). The list is the
// service's; the store keeps the fields, the mode, the selected ticket with
// its messages (merged, by id), and the loading and paging flags. The main
// shell creates it at its first lookup and disposes it when the main flow is
// left.
//
// Every asynchronous action checks after its await that the store still
// exists and still shows the same ticket before it writes: a late page never
// lands in another ticket's conversation, and a store dropped meanwhile is
// never touched.
class TicketsStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main shell provides the tickets store")
    Q_PROPERTY(AppEnums::TicketUiMode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(int selectedDepartment READ selectedDepartmentIndex NOTIFY selectedDepartmentChanged)
    Q_PROPERTY(QVariantMap selectedTicket READ selectedTicketMap NOTIFY selectedTicketChanged)
    Q_PROPERTY(ListModelBase *selectedTicketMessages READ selectedTicketMessagesModel CONSTANT)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY titleTextChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY messageTextChanged)
    Q_PROPERTY(bool isLoadingCreateTicket READ isLoadingCreateTicket NOTIFY isLoadingCreateTicketChanged)
    Q_PROPERTY(bool isLoadingMessages READ isLoadingMessages NOTIFY isLoadingMessagesChanged)
    Q_PROPERTY(bool isSendingReply READ isSendingReply NOTIFY isSendingReplyChanged)
    Q_PROPERTY(bool isLoadingMoreMessages READ isLoadingMoreMessages NOTIFY isLoadingMoreMessagesChanged)
    Q_PROPERTY(bool isMoreMessages READ isMoreMessages NOTIFY isMoreMessagesChanged)
    Q_PROPERTY(ListModelBase *ticketsList READ ticketsListModel CONSTANT)
    Q_PROPERTY(bool isMoreTickets READ isMoreTickets NOTIFY isMoreTicketsChanged)
    Q_PROPERTY(bool isInitTickets READ isInitTickets NOTIFY isInitTicketsChanged)
    Q_PROPERTY(bool isLoadingMoreTickets READ isLoadingMoreTickets NOTIFY isLoadingMoreTicketsChanged)
    Q_PROPERTY(QAbstractItemModel *tickets READ ticketsModel CONSTANT)
    Q_PROPERTY(bool isCreateTicketValid READ isCreateTicketValid NOTIFY isCreateTicketValidChanged)
    Q_PROPERTY(TextFieldState *searchController READ searchController CONSTANT)
    Q_PROPERTY(TextFieldState *titleController READ titleController CONSTANT)
    Q_PROPERTY(TextFieldState *messageController READ messageController CONSTANT)
    Q_PROPERTY(TextFieldState *replyController READ replyController CONSTANT)
public:
    static constexpr int kMessagePageSize = 100;

    // Starts reloading the service's list (not awaited).
    explicit TicketsStore(std::shared_ptr<TicketsService> ticketsService, QObject *parent = nullptr);
    ~TicketsStore() override;

    TicketUiMode mode() const { return m_mode.value(); }
    SupportDepartmentType selectedDepartment() const { return m_selectedDepartment.value(); }
    int selectedDepartmentIndex() const { return int(selectedDepartment()); }
    TicketModel selectedTicket() const { return m_selectedTicket.value(); }
    QVariantMap selectedTicketMap() const;
    const QList<MessageModel> &selectedTicketMessages() const { return m_messages.items(); }
    ListModelBase *selectedTicketMessagesModel() { return &m_messages; }
    QString searchText() const { return m_searchText.value(); }
    QString titleText() const { return m_titleText.value(); }
    QString messageText() const { return m_messageText.value(); }
    bool isLoadingCreateTicket() const { return m_isLoadingCreateTicket.value(); }
    bool isLoadingMessages() const { return m_isLoadingMessages.value(); }
    bool isSendingReply() const { return m_isSendingReply.value(); }
    bool isLoadingMoreMessages() const { return m_isLoadingMoreMessages.value(); }
    bool isMoreMessages() const { return m_isMoreMessages.value(); }
    const ListModel<TicketModel> &ticketsList() const { return m_ticketsService->tickets(); }
    ListModelBase *ticketsListModel() { return m_ticketsService->ticketsModel(); }
    bool isMoreTickets() const { return m_isMoreTickets.value(); }
    bool isInitTickets() const { return m_isInitTickets.value(); }
    bool isLoadingMoreTickets() const { return m_isLoadingMoreTickets.value(); }
    // The tickets the search shows, in the list's order.
    QList<TicketModel> tickets() const;
    QAbstractItemModel *ticketsModel() { return &m_search; }
    bool isCreateTicketValid() const { return m_isCreateTicketValid.value(); }
    TextFieldState *searchController() { return &m_searchController; }
    TextFieldState *titleController() { return &m_titleController; }
    TextFieldState *messageController() { return &m_messageController; }
    TextFieldState *replyController() { return &m_replyController; }
    qint64 messagesOffset() const { return m_messagesOffset; }

    // Shows the ticket's conversation from its first page (which marks it
    // read); the ticket already shown closes instead (openCreateTicket).
    QCoro::Task<void> openTicket(TicketModel ticket);
    // The actions QML calls are virtual, so that a view test can record them.
    Q_INVOKABLE virtual void openTicket(int row);  // a row of `tickets`
    // The empty new-ticket form.
    Q_INVOKABLE virtual void openCreateTicket();
    // The next ticket page, unless the last was not full or one loads.
    QCoro::Task<void> loadTickets();
    // The next message page of the shown ticket, unless paging ended or a
    // page loads.
    QCoro::Task<void> loadMoreMessages();
    // Sends the reply field's text (trimmed; a blank one is not sent); the
    // field keeps it when sending fails. Reloads the first message page.
    QCoro::Task<void> sendReply();
    // Sends the new ticket; an incomplete form is refused with a message.
    // The messages are in the language of `texts`. While one is being sent
    // another is refused at once (a second press would open a duplicate).
    QCoro::Task<void> createTicket(const AppLocalizations &texts);
    // From QML, not awaited; createTicket in the current language.
    Q_INVOKABLE virtual void startLoadTickets();
    Q_INVOKABLE virtual void startLoadMoreMessages();
    Q_INVOKABLE virtual void startSendReply();
    Q_INVOKABLE virtual void startCreateTicket();
    void changeDepartment(SupportDepartmentType department);
    Q_INVOKABLE virtual void changeDepartment(int index);
    Q_INVOKABLE virtual void clearSearch() { m_searchController.clear(); }
    // Ends the mirroring of the service and of the fields; the service keeps its list.
    void disposeControllers();

    // Every observable and both computed values, "name: value" per line.
    QString toString() const;

    // The merge of a loaded conversation with a new page: one message per
    // positive id (the later one), every other message kept, sorted by id.
    static QList<MessageModel> mergeMessages(const QList<MessageModel> &current, const QList<MessageModel> &page);

signals:
    void modeChanged();
    void selectedDepartmentChanged();
    void selectedTicketChanged();
    void searchTextChanged();
    void titleTextChanged();
    void messageTextChanged();
    void isLoadingCreateTicketChanged();
    void isLoadingMessagesChanged();
    void isSendingReplyChanged();
    void isLoadingMoreMessagesChanged();
    void isMoreMessagesChanged();
    void isMoreTicketsChanged();
    void isInitTicketsChanged();
    void isLoadingMoreTicketsChanged();
    void isCreateTicketValidChanged();

protected:
    // What a view test's stand-in sets directly: the service's list, the
    // conversation, the mode, the selection and the flags.
    TicketsService &ticketsService() { return *m_ticketsService; }
    ListModel<MessageModel> &messagesList() { return m_messages; }
    void setShown(TicketUiMode mode, const TicketModel &ticket) {
        m_mode = mode;
        m_selectedTicket = ticket;
    }
    void setFlags(bool loadingMoreTickets, bool loadingMessages, bool loadingMoreMessages, bool sendingReply,
                  bool loadingCreateTicket) {
        m_isLoadingMoreTickets = loadingMoreTickets;
        m_isLoadingMessages = loadingMessages;
        m_isLoadingMoreMessages = loadingMoreMessages;
        m_isSendingReply = sendingReply;
        m_isLoadingCreateTicket = loadingCreateTicket;
    }

private:
    bool isShowing(qint64 ticketId) const { return mode() == TicketUiMode::details && selectedTicket().id == ticketId; }
    // The shown conversation becomes the first page (after a reply: kept
    // when that page came back empty).
    void showFirstPage(const QList<MessageModel> &page);
    void applyMorePage(const QList<MessageModel> &page);

    std::shared_ptr<TicketsService> m_ticketsService;
    TextFieldState m_searchController;
    TextFieldState m_titleController;
    TextFieldState m_messageController;
    TextFieldState m_replyController;
    ListModel<MessageModel> m_messages;
    TicketSearchModel m_search;
    qint64 m_messagesOffset = 0;
    quint64 m_conversation = 0;  // bumped at every opening of a conversation
    bool m_disposed = false;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, TicketUiMode, m_mode, TicketUiMode::create,
                                         &TicketsStore::modeChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_mode);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, SupportDepartmentType, m_selectedDepartment,
                                         SupportDepartmentType::support, &TicketsStore::selectedDepartmentChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_selectedDepartment);
    Q_OBJECT_BINDABLE_PROPERTY(TicketsStore, TicketModel, m_selectedTicket, &TicketsStore::selectedTicketChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_selectedTicket);
    Q_OBJECT_BINDABLE_PROPERTY(TicketsStore, QString, m_searchText, &TicketsStore::searchTextChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_searchText);
    Q_OBJECT_BINDABLE_PROPERTY(TicketsStore, QString, m_titleText, &TicketsStore::titleTextChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_titleText);
    Q_OBJECT_BINDABLE_PROPERTY(TicketsStore, QString, m_messageText, &TicketsStore::messageTextChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_messageText);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isLoadingCreateTicket, false,
                                         &TicketsStore::isLoadingCreateTicketChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoadingCreateTicket);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isLoadingMessages, false,
                                         &TicketsStore::isLoadingMessagesChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoadingMessages);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isSendingReply, false,
                                         &TicketsStore::isSendingReplyChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isSendingReply);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isLoadingMoreMessages, false,
                                         &TicketsStore::isLoadingMoreMessagesChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoadingMoreMessages);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isMoreMessages, true,
                                         &TicketsStore::isMoreMessagesChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isMoreMessages);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isMoreTickets, false,
                                         &TicketsStore::isMoreTicketsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isMoreTickets);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isInitTickets, false,
                                         &TicketsStore::isInitTicketsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isInitTickets);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isLoadingMoreTickets, false,
                                         &TicketsStore::isLoadingMoreTicketsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoadingMoreTickets);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsStore, bool, m_isCreateTicketValid, false,
                                         &TicketsStore::isCreateTicketValidChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isCreateTicketValid);
};
