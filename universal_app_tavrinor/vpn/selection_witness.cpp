/*
 * Latches a flag once any outbound-group report shows the watched tag selected in the group
 * "proxy"; the flag never resets.
 */
#include "universal_app_tavrinor/vpn/selection_witness.h"

#include "singbox_bridge/daemon/singbox_client.h"

bool selectsOutbound(const QList<OutboundGroup> &groups, const QString &tag) {
    for (const OutboundGroup &group : groups)
        if (group.tag == QLatin1String(SingboxClient::kProxyGroupTag)) return group.selected == tag;
    return false;
}

SelectionWitness::SelectionWitness(EngineEvents *events, QString tag) : m_tag(std::move(tag)) {
    m_connection =
        QObject::connect(events, &EngineEvents::outboundGroupsChanged, [this](const QList<OutboundGroup> &groups) {
            if (selectsOutbound(groups, m_tag)) m_seen = true;
        });
}

// The handler captures this, so the connection must end before the object does.
SelectionWitness::~SelectionWitness() { QObject::disconnect(m_connection); }
