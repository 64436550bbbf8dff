/*
 * Backs the chips editor sheet for either tags or allowed IPs. The kind selects, through
 * settingsOf, the chip limit, the texts and the colouring, and every call branches on it. Saved
 * chips are read from the proxy store's detail proxy. A search runs through the settings store and
 * resultsOf reads its candidates once the returned thenable settles. Removing a saved chip and
 * sending the final list go to the proxy store. Texts come from the engine's translator, found in
 * componentComplete, with English when there is none.
 */
#include "universal_app_tavrinor/app/home/proxy_chips_source.h"

#include <QQmlEngine>
#include <stdexcept>

#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/common/qml_thenable.h"
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_detail_value.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"
#include "universal_app_tavrinor/i18n/tr.h"

// Both settings are built once. Tags allow 5 chips, have no warning and use coloured chips.
// Allowed IPs allow 3, carry a warning and use plain colours. Any kind other than tags gets the
// allowed-IPs settings.
const ProxyChipKindSettings &settingsOf(ProxyChipKind kind) {
    static const ProxyChipKindSettings tags{5, [](const AppLocalizations &t) { return t.aboutProxyTags(); },
                                            [](const AppLocalizations &t) { return t.proxyChipsTagsLimit(); }, nullptr,
                                            true};
    static const ProxyChipKindSettings accessIps{
        3, [](const AppLocalizations &t) { return t.aboutProxyAllowedIps(); },
        [](const AppLocalizations &t) { return t.proxyChipsAccessIpsLimit(); },
        [](const AppLocalizations &t) { return t.proxyChipsAccessIpsWarning(); }, false};
    return kind == ProxyChipKind::tags ? tags : accessIps;
}

ProxyChipsSource::ProxyChipsSource(QObject *parent) : QObject(parent) {}

// Title, hint and warning depend on the kind, so textsChanged goes out with kindChanged;
// maxSelected follows kindChanged.
void ProxyChipsSource::setKind(ProxyChipKind kind) {
    if (kind == m_kind) return;
    m_kind = kind;
    emit kindChanged();
    emit textsChanged();
}

void ProxyChipsSource::setProxyStore(ProxyStore *store) {
    m_proxyStore = store;
    emit storesChanged();
}

void ProxyChipsSource::setSettingsStore(SettingsStore *store) {
    m_settingsStore = store;
    emit storesChanged();
}

// Runs after QML has set the properties. Without an engine, or when AppRoot::of throws, m_tr stays
// null and texts() falls back to English. The connection to Tr::changed makes the texts follow a
// language switch.
void ProxyChipsSource::componentComplete() {
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) return;
    try {
        m_tr = AppRoot::of(engine).tr();
    } catch (const std::logic_error &) {
        return;  // an engine without the application: English
    }
    connect(m_tr, &Tr::changed, this, &ProxyChipsSource::textsChanged);
    emit textsChanged();
}

// m_tr is a QPointer, so a destroyed translator also falls back to English.
const AppLocalizations &ProxyChipsSource::texts() const {
    return m_tr ? m_tr->localizations() : AppLocalizations::english();
}

QString ProxyChipsSource::title() const { return settingsOf(m_kind).title(texts()); }
QString ProxyChipsSource::hintText() const { return settingsOf(m_kind).limitText(texts()); }

// Only allowed IPs have a warning; for tags this is an empty string.
QString ProxyChipsSource::warningText() const {
    const auto warning = settingsOf(m_kind).warningText;
    return warning ? warning(texts()) : QString();
}

QVariantList ProxyChipsSource::savedChips() const {
    if (!m_proxyStore) return {};
    // The detail proxy is read on every call, so the result follows the store's current detail
    // proxy; without a store the list is empty.
    const ProxyDetailValue detail = m_proxyStore->detailProxyValue();
    return m_kind == ProxyChipKind::tags ? detail.tags : detail.accessIps;
}

QString ProxyChipsSource::labelOf(const QVariant &chip) const {
    return m_kind == ProxyChipKind::tags ? ProxyChips::tagOf(chip).value : ProxyChips::accessIpOf(chip).value;
}

// Chips match by id alone, whatever their labels.
bool ProxyChipsSource::equality(const QVariant &a, const QVariant &b) const {
    return ProxyChips::idOf(a) == ProxyChips::idOf(b);
}

QmlThenable *ProxyChipsSource::searchAction(const QString &text) {
    // Without a settings store the thenable settles at once with an empty value, so the sheet's
    // wait ends; resultsOf then gives an empty list.
    if (!m_settingsStore) return QmlThenable::settledWith({});
    return QmlThenable::awaiting(m_kind == ProxyChipKind::tags ? m_settingsStore->setSearchTags(text)
                                                               : m_settingsStore->setSearchAccessip(text));
}

QVariantList ProxyChipsSource::resultsOf() const {
    QVariantList chips;
    if (!m_settingsStore) return chips;
    // Converts the settings store's latest search results of the kind into chip variants.
    if (m_kind == ProxyChipKind::tags)
        for (const TagsModel &tag : m_settingsStore->searchTags().items()) chips.append(ProxyChips::chipOf(tag));
    else
        for (const AccessIpModel &ip : m_settingsStore->searchAccessips().items()) chips.append(ProxyChips::chipOf(ip));
    return chips;
}

QmlThenable *ProxyChipsSource::removeConfirmation(const QVariant &chip) {
    // A chip counts as saved when its id appears among the detail proxy's chips. For example, id
    // 12 found there waits for the store's delete; a chip picked from the search in this sheet
    // settles true at once.
    const qint64 id = ProxyChips::idOf(chip);
    const QVariantList saved = savedChips();
    const bool isSaved =
        std::any_of(saved.begin(), saved.end(), [id](const QVariant &entry) { return ProxyChips::idOf(entry) == id; });
    // A chip chosen in this sheet and not saved leaves at once: nothing to detach.
    if (!isSaved || !m_proxyStore) return QmlThenable::settledWith(true);
    if (m_kind == ProxyChipKind::tags) return QmlThenable::awaiting(m_proxyStore->deleteTag(ProxyChips::tagOf(chip)));
    return QmlThenable::awaiting(m_proxyStore->deleteAccessip(ProxyChips::accessIpOf(chip)));
}

// spawn starts the store's put without waiting; its outcome is not reported back to the sheet.
void ProxyChipsSource::applyAction(const QVariantList &chips) {
    if (!m_proxyStore) return;
    if (m_kind == ProxyChipKind::tags)
        spawn(m_proxyStore->putTags(ProxyChips::tagsOf(chips)));
    else
        spawn(m_proxyStore->putAccessips(ProxyChips::accessIpsOf(chips)));
}

// Allowed IPs always get the raised background. For tags, the colour name is read from the chip's
// "color" entry after a round trip through tagOf and chipOf; a null theme uses
// AppTheme::getTheme().
QColor ProxyChipsSource::chipBackgroundOf(const QVariant &chip, AppTheme *theme) const {
    if (!settingsOf(m_kind).tagColours) return AppTheme::raised();
    const QString colour = ProxyChips::chipOf(ProxyChips::tagOf(chip)).value(QStringLiteral("color")).toString();
    return parseBackgroundTagColor(colour, theme ? *theme : AppTheme::getTheme());
}

// The theme argument is not used; the tag's text colour depends only on its colour name.
QColor ProxyChipsSource::chipTextColorOf(const QVariant &chip, AppTheme *) const {
    if (!settingsOf(m_kind).tagColours) return AppTheme::white();
    return parseForegroundTagColor(
        ProxyChips::chipOf(ProxyChips::tagOf(chip)).value(QStringLiteral("color")).toString());
}

ProxyStore *ProxyChipsSource::proxyStore() const { return m_proxyStore; }

SettingsStore *ProxyChipsSource::settingsStore() const { return m_settingsStore; }
