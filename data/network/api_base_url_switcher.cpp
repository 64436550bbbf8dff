/*
 * Holds one index into a URL list that is fetched from the supplied function on every call.
 * Failover moves the index, and the list may change underneath it.
 */
#include "data/network/api_base_url_switcher.h"

#include <QStringList>

#include "shared/env_constants.h"
#include "shared/log.h"

ApiBaseUrlSwitcher::ApiBaseUrlSwitcher(UrlList baseUrls) : m_baseUrls(std::move(baseUrls)) {}

ApiBaseUrlSwitcher::UrlList ApiBaseUrlSwitcher::defaultBaseUrls() { return &UrlConstants::appApiBaseUrls; }

QString ApiBaseUrlSwitcher::activeBaseUrl() {
    const QStringList urls = baseUrls();
    // The clamp writes back, which is why this method is not const. For example, index 2 becomes 0
    // after the list shrinks to two entries.
    if (m_index >= urls.size()) m_index = 0;
    // value() yields an empty QString when the list is empty.
    return urls.value(m_index);
}

bool ApiBaseUrlSwitcher::hasFallback() const { return baseUrls().size() > 1; }

void ApiBaseUrlSwitcher::setActiveUrl(const QString &url) {
    const qsizetype position = baseUrls().indexOf(url);
    // A URL that is already active writes nothing.
    if (position >= 0 && position != m_index) m_index = static_cast<int>(position);
}

std::optional<QString> ApiBaseUrlSwitcher::switchToNextAfter(const QString &url) {
    const QStringList urls = baseUrls();
    if (urls.size() < 2) return std::nullopt;
    const qsizetype position = urls.indexOf(url);
    if (position < 0) return std::nullopt;
    // With three URLs and a failure on the last one (i = 2), (2 + 1) mod 3 = 0 wraps back to the
    // primary.
    m_index = static_cast<int>((position + 1) % urls.size());
    const QString next = activeBaseUrl();
    Log::w(QStringLiteral("API base URL switched to ") + next, QStringLiteral("Failover"));
    return next;
}

void ApiBaseUrlSwitcher::resetToPrimary() { m_index = 0; }

std::function<void()> ApiBaseUrlSwitcher::resetToPrimaryHook(const std::shared_ptr<ApiBaseUrlSwitcher> &switcher) {
    // It holds only a weak_ptr, so the hook never keeps the switcher alive.
    return [weak = std::weak_ptr<ApiBaseUrlSwitcher>(switcher)] {
        if (const auto s = weak.lock()) s->resetToPrimary();
    };
}
