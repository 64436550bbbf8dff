#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "shared/enums/subscription_type.h"

class AppLocalizations;
class Clipboard;

// What an order card shows, as plain functions of the order's values.
namespace OrderCard {

// The kind of an order by its codes: 1/4 dedicated IPv4, 2/6 IPv6, any
// other pair shared IPv4 (an order is never MTProto).
SubscriptionType orderKind(qint64 ipType, qint64 ipVersion);

// Whole days from the order's date to its earliest end, "—" when either
// date cannot be read.
QString days(const QString &createDate, const QString &earliestDateEnd);

// Days and hours until the earliest end as of `now`; none once it has
// passed or when the date cannot be read.
std::optional<QString> remaining(const QString &earliestDateEnd, const QDateTime &now, const AppLocalizations &l);

}  // namespace OrderCard

// The order number's copy control: a tap copies the number and shows
// "Copied …"; taps while it is busy (1.5 s from the copy) are ignored. A
// clipboard that fails ends the busy time and passes the failure on.
class OrderIdCopier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    static constexpr int kBusyMs = 1500;
    using ClipboardOf = std::function<Clipboard &()>;
    using ShowCopied = std::function<void(const QString &id)>;

    // The run's clipboard and snack bars, looked up at each copy.
    explicit OrderIdCopier(QObject *parent = nullptr);
    OrderIdCopier(ClipboardOf clipboard, ShowCopied showCopied, QObject *parent = nullptr);

    bool isBusy() const { return m_busy; }
    // False when the tap was ignored.
    Q_INVOKABLE bool copy(qint64 orderId);

signals:
    void busyChanged();

private:
    void setBusy(bool busy);

    ClipboardOf m_clipboard;
    ShowCopied m_showCopied;
    QTimer m_busyTimer;
    bool m_busy = false;
};
