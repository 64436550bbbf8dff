#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// Which of the current base URLs the API clients use; one for the process.
// The list itself is read anew on every call (by default
// UrlConstants::appApiBaseUrls), so a flavor switch changes the list under
// the same index.
class ApiBaseUrlSwitcher {
public:
    using UrlList = std::function<QStringList()>;

    explicit ApiBaseUrlSwitcher(UrlList baseUrls = defaultBaseUrls());

    int index() const { return m_index; }
    // The current list, in failover order.
    QStringList baseUrls() const { return m_baseUrls(); }

    // The URL at the index; an index past the end of the list falls back to 0.
    QString activeBaseUrl();
    bool hasFallback() const;
    // Makes `url` active when it is in the list; an unknown URL changes nothing.
    void setActiveUrl(const QString &url);
    // With a fallback and `url` in the list at i: index = (i + 1) mod length,
    // returns the new active URL. Otherwise nothing changes.
    std::optional<QString> switchToNextAfter(const QString &url);
    void resetToPrimary();

    // resetToPrimary as a callback for those that must send the API back to
    // the first URL (storing or reading back a server flavor). Does nothing
    // once the switcher is gone.
    static std::function<void()> resetToPrimaryHook(const std::shared_ptr<ApiBaseUrlSwitcher> &switcher);

    static UrlList defaultBaseUrls();

private:
    UrlList m_baseUrls;
    int m_index = 0;
};
