/*
 * Turns an order's codes and date strings into card texts, and limits copying of the order number.
 * A copy marks the copier busy, writes the clipboard, shows a notice, then a single-shot timer
 * clears busy. The default constructor defers its clipboard and snack bar lookups to each copy,
 * through the service locator.
 */
#include "universal_app_tavrinor/app/orders/order_card.h"

#include <chrono>

#include "shared/formatters.h"
#include "shared/service_locator.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace OrderCard {

SubscriptionType orderKind(qint64 ipType, qint64 ipVersion) {
    if (ipType == 1 && ipVersion == 4) return SubscriptionType::ipv4vip;
    if (ipType == 2 && ipVersion == 6) return SubscriptionType::ipv6;
    return SubscriptionType::ipv4;
}

QString days(const QString &createDate, const QString &earliestDateEnd) {
    try {
        return QString::number(getPeriodInDays(createDate, earliestDateEnd));
    } catch (const FormatException &) {
        return QStringLiteral("—");
    }
}

std::optional<QString> remaining(const QString &earliestDateEnd, const QDateTime &now, const AppLocalizations &l) {
    // An empty text reads as "no time left", not as a date: nothing to show.
    if (earliestDateEnd.trimmed().isEmpty()) return std::nullopt;
    try {
        const std::chrono::milliseconds left = getRemainingTime(earliestDateEnd, now);
        // A negative span means the end has passed; a span of exactly zero still yields a text.
        if (left.count() < 0) return std::nullopt;
        return getStringDyasAndHours(left, l);
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

}  // namespace OrderCard

OrderIdCopier::OrderIdCopier(QObject *parent)
    : OrderIdCopier([]() -> Clipboard & { return *serviceLocator().get<Clipboard>(); },
                    [](const QString &id) {
                        // The texts are fetched at each copy, so they follow the current language;
                        // when appNavigation() gives nothing, no notice is shown.
                        const AppLocalizations &texts = serviceLocator().get<LocalizationService>()->current();
                        if (const auto navigation = appNavigation()) navigation->showSnackBar(texts.ordersCopied(id));
                    },
                    parent) {}

OrderIdCopier::OrderIdCopier(ClipboardOf clipboard, ShowCopied showCopied, QObject *parent)
    : QObject(parent), m_clipboard(std::move(clipboard)), m_showCopied(std::move(showCopied)) {
    // Single-shot: one timeout after each copy ends the busy time.
    m_busyTimer.setSingleShot(true);
    connect(&m_busyTimer, &QTimer::timeout, this, [this] { setBusy(false); });
}

void OrderIdCopier::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    emit busyChanged();
}

bool OrderIdCopier::copy(qint64 orderId) {
    if (m_busy) return false;
    setBusy(true);
    const QString id = QString::number(orderId);
    try {
        m_clipboard().setText(id);
    } catch (...) {
        setBusy(false);
        throw;
    }
    if (m_showCopied) m_showCopied(id);
    // The 1500 ms busy time passes through TimeScale::ms before it starts the timer.
    m_busyTimer.start(int(TimeScale::ms(kBusyMs)));
    return true;
}
