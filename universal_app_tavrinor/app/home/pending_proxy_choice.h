#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"

// Which rows of the proxy list show the selection mark and whether "Select"
// is offered, decided without a window from the proxy a tap made pending and
// the store's current proxy.
namespace PendingChoiceRules {

struct Facts {
    bool guest = false;
    // At most one of the two is set.
    std::optional<qint64> pendingRemoteId;
    std::optional<qint64> pendingLocalId;
    bool usesLocalProxy = false;
    // 0: no current bought proxy.
    qint64 currentRemoteId = 0;
    std::optional<qint64> currentLocalId;
};

struct Marks {
    // The row that shows the mark in each section; none: no row.
    std::optional<qint64> remoteId;
    std::optional<qint64> localId;
    bool showsSelect = false;
    bool operator==(const Marks &) const = default;
};

Marks marks(const Facts &facts);

}  // namespace PendingChoiceRules

// The proxy a tap on a row made pending, until "Select" hands it to the
// store: owned by the list's body (`PendingProxyChoice { store: root.store }`),
// so it is lost with the body. Rows bind `markedRemoteId` / `markedLocalId`
// (-1: no row of that section); "Select" shows while `showsSelect`.
// A pending own proxy that is deleted stops being pending; one the search
// hides stays pending.
class PendingProxyChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProxyStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool guest READ guest WRITE setGuest NOTIFY guestChanged)
    Q_PROPERTY(double markedRemoteId READ markedRemoteId NOTIFY marksChanged)
    Q_PROPERTY(double markedLocalId READ markedLocalId NOTIFY marksChanged)
    Q_PROPERTY(bool showsSelect READ showsSelect NOTIFY marksChanged)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY marksChanged)
public:
    explicit PendingProxyChoice(QObject *parent = nullptr);
    ~PendingProxyChoice() override;

    ProxyStore *store() const { return m_store; }
    void setStore(ProxyStore *store);
    bool guest() const { return m_guest; }
    void setGuest(bool guest);
    double markedRemoteId() const { return double(m_marks.remoteId.value_or(-1)); }
    double markedLocalId() const { return double(m_marks.localId.value_or(-1)); }
    bool showsSelect() const { return m_marks.showsSelect; }
    bool hasPending() const { return m_pendingRemoteId || m_pendingLocalId; }

    // A tap on a row: that proxy becomes the pending one (the other kind none).
    Q_INVOKABLE void tapRemote(double proxyId);
    Q_INVOKABLE void tapLocal(double localId);
    // "Select": the pending proxy to the store (not awaited), then nothing pending.
    Q_INVOKABLE void apply();
    Q_INVOKABLE void clear();

signals:
    void storeChanged();
    void guestChanged();
    void marksChanged();

private:
    void recompute();
    void dropDeletedLocal();

    QPointer<ProxyStore> m_store;
    QList<QMetaObject::Connection> m_connections;
    bool m_guest = false;
    std::optional<qint64> m_pendingRemoteId;
    std::optional<qint64> m_pendingLocalId;
    PendingChoiceRules::Marks m_marks;
};
