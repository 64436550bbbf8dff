/*
 * Backs the support screen. It shows the service's ticket list through a search proxy, keeps the
 * open ticket's conversation in its own message model, and binds its texts to the search, title
 * and message controllers. The UI switches between create mode and details mode; each switch bumps
 * m_conversation, and every message load checks that counter, the selected id and the mode after
 * it resumes, so a late page never lands in another conversation. The start* methods spawn the
 * coroutines, and disposeControllers cuts the bindings and the search connection once.
 */
#include "universal_app_tavrinor/app/logic/tickets/tickets_store.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>

#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/text_form.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

namespace {

// Roles of the conversation model; isManager is true when the message carries a manager, and
// managerName is empty otherwise.
QList<ListModel<MessageModel>::Role> messageRoles() {
    return {{"messageId", [](const MessageModel &m) { return QVariant(m.id); }},
            {"text", [](const MessageModel &m) { return QVariant(m.text); }},
            {"created", [](const MessageModel &m) { return QVariant(m.created); }},
            {"isManager", [](const MessageModel &m) { return QVariant(m.manager.has_value()); }},
            {"managerName", [](const MessageModel &m) { return QVariant(m.manager ? m.manager->name : QString()); }},
            {"viewed", [](const MessageModel &m) { return QVariant(m.viewed); }}};
}

// A page of exactly kMessagePageSize messages may have a successor; a shorter one ends the
// conversation's paging.
bool isFullPage(const QList<MessageModel> &page) { return page.size() == TicketsStore::kMessagePageSize; }

}  // namespace

void TicketSearchModel::setQuery(const QString &query) {
    // Setting the same query again skips the refiltering.
    if (query == m_query) return;
    m_query = query;
    invalidateRowsFilter();
}

bool TicketSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
    if (m_query.isEmpty()) return true;
    const auto *tickets = static_cast<const ListModel<TicketModel> *>(sourceModel());
    // The source is the service's ticket ListModel set in the constructor; rows at or past its
    // size are rejected rather than indexed.
    return sourceRow < tickets->size() && matches(tickets->items()[sourceRow], m_query);
}

TicketsStore::TicketsStore(std::shared_ptr<TicketsService> ticketsService, QObject *parent)
    : QObject(parent), m_ticketsService(std::move(ticketsService)), m_messages(messageRoles()) {
    m_search.setSourceModel(m_ticketsService->ticketsModel());
    // The three texts follow their controllers through bindings until disposeControllers takes the
    // bindings away.
    m_searchText.setBinding([this] { return m_searchController.bindableText().value(); });
    m_titleText.setBinding([this] { return m_titleController.bindableText().value(); });
    m_messageText.setBinding([this] { return m_messageController.bindableText().value(); });
    m_isCreateTicketValid.setBinding(
        [this] { return !m_titleText.value().trimmed().isEmpty() && !m_messageText.value().trimmed().isEmpty(); });
    // Each search edit is normalized by queryOf and refilters the proxy.
    connect(this, &TicketsStore::searchTextChanged, this,
            [this] { m_search.setQuery(TicketSearchModel::queryOf(searchText())); });
    TicketsService *service = m_ticketsService.get();
    // The captured raw pointer stays valid because the store's shared pointer keeps the service
    // alive as long as the store and its bindings.
    m_isMoreTickets.setBinding([service] { return service->bindableIsMoreTickets().value(); });
    m_isInitTickets.setBinding([service] { return service->bindableIsInitTickets().value(); });
    // Each construction starts a clearing load of the first ticket page, which is not awaited.
    spawn(m_ticketsService->init());
}

TicketsStore::~TicketsStore() = default;

// The selected ticket under the same keys as the list's roles.
QVariantMap TicketsStore::selectedTicketMap() const {
    const TicketModel ticket = selectedTicket();
    return {{QStringLiteral("ticketId"), ticket.id},
            {QStringLiteral("name"), ticket.name},
            {QStringLiteral("created"), ticket.created},
            {QStringLiteral("updated"), ticket.updated},
            {QStringLiteral("state"), int(ticket.state)},
            {QStringLiteral("department"), ticket.department},
            {QStringLiteral("hasNewMessages"), ticket.hasNewMessages}};
}

QList<TicketModel> TicketsStore::tickets() const {
    // Applies the same normalization and match as the proxy, rebuilt on each call, so row numbers
    // here match the filtered view.
    const QString query = TicketSearchModel::queryOf(searchText());
    if (query.isEmpty()) return ticketsList().items();
    QList<TicketModel> found;
    for (const TicketModel &ticket : ticketsList().items())
        if (TicketSearchModel::matches(ticket, query)) found.append(ticket);
    return found;
}

// Later copies win and the result is sorted by id: current ids 1, 2 and page 2, 3, 0 join as 1, 2,
// 2, 3, 0, keep 1, the second 2, 3 and 0, and sort to 0, 1, 2, 3.
QList<MessageModel> TicketsStore::mergeMessages(const QList<MessageModel> &current, const QList<MessageModel> &page) {
    QList<MessageModel> joined = current + page;
    QList<MessageModel> merged;
    QHash<qint64, qsizetype> lastOfId;
    for (qsizetype i = 0; i < joined.size(); ++i)
        if (joined[i].id > 0) lastOfId.insert(joined[i].id, i);
    for (qsizetype i = 0; i < joined.size(); ++i)
        if (joined[i].id <= 0 || lastOfId.value(joined[i].id) == i) merged.append(joined[i]);
    // The sort is stable, so messages sharing an id (only ids not above 0 can) keep their order,
    // and they come before positive ids.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const MessageModel &a, const MessageModel &b) { return a.id < b.id; });
    return merged;
}

void TicketsStore::openCreateTicket() {
    const PropertyUpdateGroup together;
    // Bumping the conversation makes any message load still running for the previous ticket drop
    // its page.
    ++m_conversation;
    m_mode = TicketUiMode::create;
    m_selectedTicket = TicketModel{};
    m_messages.clear();
    m_isLoadingMoreMessages = false;
    m_isMoreMessages = true;
    m_messagesOffset = 0;
    m_selectedDepartment = SupportDepartmentType::support;
    m_titleController.clear();
    m_messageController.clear();
}

void TicketsStore::showFirstPage(const QList<MessageModel> &page) {
    // Merging with an empty list drops repeats within the page and sorts it by id.
    m_messages.setItems(mergeMessages({}, page));
    // The offset counts messages received, repeats included, e.g. 20 after a first page of 20.
    m_messagesOffset = page.size();
    m_isMoreMessages = isFullPage(page);
}

QCoro::Task<void> TicketsStore::openTicket(TicketModel ticket) {
    if (isShowing(ticket.id)) {
        openCreateTicket();  // a second tap on the open ticket closes it
        co_return;
    }
    QPointer<TicketsStore> self(this);
    const qint64 id = ticket.id;
    quint64 conversation = 0;
    {
        const PropertyUpdateGroup together;
        // Everything is reset and marked as loading in one group before the request starts.
        conversation = ++m_conversation;
        m_mode = TicketUiMode::details;
        m_selectedTicket = ticket;
        m_messages.clear();
        m_isLoadingMoreMessages = false;
        m_isMoreMessages = true;
        m_messagesOffset = 0;
        m_replyController.clear();
        m_isLoadingMessages = true;
    }
    // A page of an earlier opening (of this or another ticket) is dropped
    // and does not end this opening's loading.
    const auto isCurrent = [this, self, id, conversation] {
        return self && m_conversation == conversation && selectedTicket().id == id;
    };
    try {
        auto loading = m_ticketsService->messagesByTicketId(id);
        const QList<MessageModel> page = co_await std::move(loading);
        // A stale page leaves the messages and their paging untouched.
        if (isCurrent() && mode() == TicketUiMode::details) {
            const PropertyUpdateGroup together;
            showFirstPage(page);
        }
    } catch (...) {
        // Only the current opening may lower the loading flag; a newer opening owns it.
        if (isCurrent()) m_isLoadingMessages = false;
        throw;
    }
    if (isCurrent()) m_isLoadingMessages = false;
}

void TicketsStore::openTicket(int row) {
    // The row counts in the filtered list, the one shown while searching; rows out of range are
    // ignored.
    const QList<TicketModel> shown = tickets();
    if (row < 0 || row >= shown.size()) return;
    spawn(openTicket(shown[row]));
}

QCoro::Task<void> TicketsStore::loadTickets() {
    // The service refuses overlapping pages as well; this check also keeps paging off while the
    // first page loads and after the last page.
    if (!isMoreTickets() || isLoadingMoreTickets() || isInitTickets()) co_return;
    QPointer<TicketsStore> self(this);
    m_isLoadingMoreTickets = true;
    try {
        auto fetching = m_ticketsService->fetchTickets(false);
        co_await std::move(fetching);
    } catch (...) {
        if (self) m_isLoadingMoreTickets = false;
        throw;
    }
    if (self) m_isLoadingMoreTickets = false;
}

QCoro::Task<void> TicketsStore::loadMoreMessages() {
    // Id 0 counts as no selected ticket; a first page still loading also blocks paging, since its
    // offset is not set yet.
    if (!isMoreMessages() || isLoadingMessages() || isLoadingMoreMessages() || selectedTicket().id == 0) co_return;
    QPointer<TicketsStore> self(this);
    const qint64 id = selectedTicket().id;
    const quint64 conversation = m_conversation;
    const auto isCurrent = [this, self, id, conversation] {
        return self && m_conversation == conversation && selectedTicket().id == id;
    };
    m_isLoadingMoreMessages = true;
    try {
        // The offset is read when the request starts; the conversation check below drops the page
        // if the ticket changed meanwhile.
        auto loading = m_ticketsService->messagesByTicketId(id, m_messagesOffset);
        const QList<MessageModel> page = co_await std::move(loading);
        if (isCurrent() && mode() == TicketUiMode::details) {
            const PropertyUpdateGroup together;
            // Merged with the messages already shown, so a message that arrives again is not
            // listed twice.
            m_messages.setItems(mergeMessages(m_messages.items(), page));
            m_messagesOffset += page.size();
            m_isMoreMessages = isFullPage(page);
        }
    } catch (...) {
        if (isCurrent()) m_isLoadingMoreMessages = false;
        throw;
    }
    if (isCurrent()) m_isLoadingMoreMessages = false;
}

QCoro::Task<void> TicketsStore::sendReply() {
    const QString text = m_replyController.text().trimmed();
    // One reply at a time across all tickets; blank text is refused.
    if (text.isEmpty() || isSendingReply() || selectedTicket().id == 0) co_return;
    QPointer<TicketsStore> self(this);
    const qint64 id = selectedTicket().id;
    m_isSendingReply = true;
    try {
        auto sending = m_ticketsService->createTicketMessage(id, text);
        const bool sent = co_await std::move(sending);
        if (!self) co_return;
        if (sent) {
            // The field holds another ticket's draft once that one is open.
            if (selectedTicket().id == id) m_replyController.clear();
            // Reloads from offset 0, which also marks the ticket read up to its newest message.
            auto reloading = m_ticketsService->messagesByTicketId(id);
            const QList<MessageModel> page = co_await std::move(reloading);
            if (!self) co_return;
            // A reload that brings nothing keeps the conversation shown: the
            // ticket has just received a reply, it is not empty.
            if (isShowing(id) && !page.isEmpty()) {
                const PropertyUpdateGroup together;
                // Replaces the conversation with the new first page; pages loaded earlier are
                // dropped and paging restarts from it.
                showFirstPage(page);
            }
        }
    } catch (...) {
        if (self) m_isSendingReply = false;
        throw;
    }
    // Reached only with the store alive, since every path without it returns earlier.
    m_isSendingReply = false;
}

QCoro::Task<void> TicketsStore::createTicket(const AppLocalizations &texts) {
    // The button shows its spinner meanwhile; a second press would open a
    // second, identical ticket.
    if (isLoadingCreateTicket()) co_return;
    if (!isCreateTicketValid()) {
        if (auto navigation = appNavigation())
            navigation->showSnackBar(texts.ticketsCheckFields(), SnackBarType::normal);
        co_return;
    }
    QPointer<TicketsStore> self(this);
    // Texts are trimmed; isCreateTicketValid has already refused blank ones.
    const CreateTicketModel ticket{
        .name = titleText().trimmed(), .text = messageText().trimmed(), .department = selectedDepartment()};
    // Both strings are read before the first suspension, so texts is not used after the await.
    const QString sentTitle = texts.ticketsSentTitle();
    const QString sentText = texts.ticketsSentText();
    m_isLoadingCreateTicket = true;
    bool created = false;
    try {
        auto creating = m_ticketsService->createTicket(ticket);
        created = co_await std::move(creating);
    } catch (...) {
        if (self) m_isLoadingCreateTicket = false;
        throw;
    }
    if (!self) co_return;
    if (created) {
        // The fields are emptied only on success, so a failure keeps the draft for another try.
        m_titleController.clear();
        m_messageController.clear();
        if (auto navigation = appNavigation())
            spawn(
                navigation->showAlertDialog(QStringLiteral("TicketSentDialog"),
                                            {{QStringLiteral("title"), sentTitle}, {QStringLiteral("text"), sentText}},
                                            true, DialogPlacement::atRightEdge()));
    }
    m_isLoadingCreateTicket = false;
}

void TicketsStore::startLoadTickets() { spawn(loadTickets()); }
void TicketsStore::startLoadMoreMessages() { spawn(loadMoreMessages()); }
void TicketsStore::startSendReply() { spawn(sendReply()); }

// Uses the current localization's texts for the snack bar and the dialog.
void TicketsStore::startCreateTicket() { spawn(createTicket(serviceLocator().get<LocalizationService>()->current())); }

void TicketsStore::changeDepartment(SupportDepartmentType department) { m_selectedDepartment = department; }

void TicketsStore::changeDepartment(int index) {
    // Indices outside the enum's values are ignored; a valid index is taken as the enum value
    // itself.
    if (index < 0 || index >= enumValues<SupportDepartmentType>().size()) return;
    changeDepartment(SupportDepartmentType(index));
}

void TicketsStore::disposeControllers() {
    // A second call does nothing.
    if (m_disposed) return;
    m_disposed = true;
    // takeBinding keeps each property's last value but stops it from following the controllers and
    // the service.
    m_searchText.takeBinding();
    m_titleText.takeBinding();
    m_messageText.takeBinding();
    m_isMoreTickets.takeBinding();
    m_isInitTickets.takeBinding();
    // Removes every slot this object connected to its own searchTextChanged.
    disconnect(this, &TicketsStore::searchTextChanged, this, nullptr);
}

QString TicketsStore::toString() const {
    const QStringList lines{
        QStringLiteral("mode: ") + appEnumText(mode()),
        QStringLiteral("selectedDepartment: ") + TextForm::value(selectedDepartment()),
        QStringLiteral("selectedTicket: ") + TextForm::value(selectedTicket()),
        QStringLiteral("selectedTicketMessages: ") + TextForm::value(selectedTicketMessages()),
        QStringLiteral("searchText: ") + searchText(),
        QStringLiteral("titleText: ") + titleText(),
        QStringLiteral("messageText: ") + messageText(),
        QStringLiteral("isLoadingCreateTicket: ") + TextForm::value(isLoadingCreateTicket()),
        QStringLiteral("isLoadingMessages: ") + TextForm::value(isLoadingMessages()),
        QStringLiteral("isSendingReply: ") + TextForm::value(isSendingReply()),
        QStringLiteral("isLoadingMoreMessages: ") + TextForm::value(isLoadingMoreMessages()),
        QStringLiteral("isMoreMessages: ") + TextForm::value(isMoreMessages()),
        QStringLiteral("ticketsList: ") + TextForm::value(ticketsList().items()),
        QStringLiteral("isMoreTickets: ") + TextForm::value(isMoreTickets()),
        QStringLiteral("isInitTickets: ") + TextForm::value(isInitTickets()),
        QStringLiteral("isLoadingMoreTickets: ") + TextForm::value(isLoadingMoreTickets()),
        QStringLiteral("tickets: ") + TextForm::value(tickets()),
        QStringLiteral("isCreateTicketValid: ") + TextForm::value(isCreateTicketValid()),
    };
    // One "name: value" entry per property, the entries joined by a comma and a newline.
    return lines.join(QStringLiteral(",\n"));
}
