#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

#include "singbox_bridge/daemon/engine_events.h"

// Whether `groups` has the group "proxy" with `tag` selected.
bool selectsOutbound(const QList<OutboundGroup> &groups, const QString &tag);

// Remembers whether any outbound-group report of the engine since its
// construction showed `tag` selected in the group "proxy": a switch's
// confirmation may arrive before anyone waits for it.
class SelectionWitness {
public:
    SelectionWitness(EngineEvents *events, QString tag);
    ~SelectionWitness();
    SelectionWitness(const SelectionWitness &) = delete;
    SelectionWitness &operator=(const SelectionWitness &) = delete;

    bool seen() const { return m_seen; }

private:
    QString m_tag;
    QMetaObject::Connection m_connection;
    bool m_seen = false;
};
