#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "domain/entities/ticket_state.h"
#include "shared/record.h"

// One ticket in the list. The empty ticket stands for no ticket.
struct TicketModel {
    qint64 id = 0;
    QString created{};
    QString updated{};
    QString name{};             // the subject
    QString changeStateDate{};  // always empty: no backend field fills it
    QString lastMessageDate{};  // always empty: no backend field fills it
    TicketState state = TicketState::open;
    qint64 department = 0;  // SupportDepartmentType id
    bool hasNewMessages = false;

    TAVRINOR_RECORD(TicketModel, id, created, updated, name, changeStateDate, lastMessageDate, state, department,
                    hasNewMessages)

    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> created{};
        std::optional<QString> updated{};
        std::optional<QString> name{};
        std::optional<QString> changeStateDate{};
        std::optional<QString> lastMessageDate{};
        std::optional<TicketState> state{};
        std::optional<qint64> department{};
        std::optional<bool> hasNewMessages{};

        TAVRINOR_CHANGES(id, created, updated, name, changeStateDate, lastMessageDate, state, department,
                         hasNewMessages)
    };
    TicketModel copyWith(const Changes &changes) const { return Record::copyWith(*this, changes); }
};
