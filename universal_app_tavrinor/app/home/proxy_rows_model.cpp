/*
 * Wraps one proxy list model in a QIdentityProxyModel that passes every source row and role
 * through and adds five computed roles from Qt::UserRole + 1000 upward. data() sends those roles
 * to shown(), which reads the source's values by role name through sourceValue and turns them into
 * display values with ProxyRowRules, CountryNames and ProxyService. componentComplete wires in the
 * run's Tr, ProxyService and, unless countries was set, the directory's country list. Each of
 * these announces a change through refresh, which emits dataChanged for just the affected roles on
 * all rows instead of a reset.
 */
#include "universal_app_tavrinor/app/home/proxy_rows_model.h"

#include <QDateTime>
#include <QQmlEngine>

#include "shared/enum_traits.h"
#include "universal_app_tavrinor/app/common_widgets/country_names.h"
#include "universal_app_tavrinor/app/home/proxy_row_rules.h"
#include "universal_app_tavrinor/app/logic/directory/directory_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/i18n/tr.h"

namespace {

// data() treats roles from kFirstShownRole up to kFirstShownRole plus this array's size as
// computed, so it needs one entry for each Shown value.
constexpr std::pair<ProxyRowsModel::Shown, const char *> kShownNames[] = {
    {ProxyRowsModel::Shown::countryName, "countryName"},
    {ProxyRowsModel::Shown::countryLabel, "countryLabel"},
    {ProxyRowsModel::Shown::badge, "badge"},
    {ProxyRowsModel::Shown::typeLabel, "typeLabel"},
    {ProxyRowsModel::Shown::todaysTraffic, "todaysTraffic"},
};

}  // namespace

ProxyRowsModel::ProxyRowsModel(QObject *parent) : QIdentityProxyModel(parent), m_countries(new CountryNames(this)) {
    // New or changed country names affect both country roles on every row.
    connect(m_countries, &CountryNames::changed, this, [this] { refresh({Shown::countryName, Shown::countryLabel}); });
    // The source's roles are read again whenever it may have learnt new ones.
    const auto forgetRoles = [this] { m_sourceRoles.clear(); };
    // Clearing the name cache on a source swap, on inserted rows and on a reset makes sourceValue
    // rebuild it on the next read, after the source may have learnt new roles.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, forgetRoles);
    connect(this, &QAbstractItemModel::rowsInserted, this, forgetRoles);
    connect(this, &QAbstractItemModel::modelReset, this, forgetRoles);
}

ProxyRowsModel::~ProxyRowsModel() = default;

void ProxyRowsModel::setTexts(Tr *tr) {
    // Drops the previous Tr's connections so an old catalogue no longer triggers refreshes.
    if (m_tr) disconnect(m_tr, nullptr, this, nullptr);
    m_tr = tr;
    if (tr) connect(tr, &Tr::changed, this, [this] { refresh({Shown::badge}); });
    // Refreshes at once so the badges are read again with the new catalogue.
    refresh({Shown::badge});
}

void ProxyRowsModel::setTraffic(ProxyService *proxies) {
    if (m_proxies) disconnect(m_proxies, nullptr, this, nullptr);
    m_proxies = proxies;
    if (proxies)
        connect(proxies, &ProxyService::todaysTrafficChanged, this, [this] { refresh({Shown::todaysTraffic}); });
    refresh({Shown::todaysTraffic});
}

QVariant ProxyRowsModel::countries() const { return m_countries->countries(); }

void ProxyRowsModel::setCountries(const QVariant &countries) {
    // Marks the countries as chosen by the caller, so componentComplete does not replace them with
    // the directory's list.
    m_countriesGiven = true;
    m_countries->setCountries(countries);
    emit countriesChanged();
}

void ProxyRowsModel::componentComplete() {
    QQmlEngine *engine = qmlEngine(this);
    // A model made outside a QML engine gets nothing wired here and relies on setTexts, setTraffic
    // and setCountries.
    if (!engine) return;
    AppRoot &root = AppRoot::of(engine);
    setTexts(root.tr());
    if (root.locator().isRegistered<ProxyService>()) setTraffic(root.locator().get<ProxyService>().get());
    if (!m_countriesGiven) {
        m_countries->setCountries(QVariant::fromValue<QObject *>(root.directoryStore()->countriesListModel()));
        emit countriesChanged();
    }
}

QHash<int, QByteArray> ProxyRowsModel::roleNames() const {
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    // The computed names are inserted into the source's hash; a source role with the same number
    // would be replaced by them.
    for (const auto &[value, name] : kShownNames) names.insert(roleOf(value), QByteArray(name));
    return names;
}

QVariant ProxyRowsModel::data(const QModelIndex &index, int role) const {
    // Any role outside the computed range goes straight to the source.
    if (role < kFirstShownRole || role >= kFirstShownRole + int(std::size(kShownNames)))
        return QIdentityProxyModel::data(index, role);
    // Only a valid index of a flat list (no parent) gets a computed value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    return shown(mapToSource(index), Shown(role - kFirstShownRole));
}

QVariant ProxyRowsModel::sourceValue(const QModelIndex &sourceIndex, const QByteArray &role) const {
    if (m_sourceRoles.isEmpty() && sourceModel()) {
        const QHash<int, QByteArray> names = sourceModel()->roleNames();
        // Builds the name-to-role lookup lazily; if the source has no roles yet the cache stays
        // empty and is tried again on the next read.
        for (auto it = names.cbegin(); it != names.cend(); ++it) m_sourceRoles.insert(it.value(), it.key());
    }
    const auto found = m_sourceRoles.constFind(role);
    // A role the source lacks gives an invalid QVariant, which callers read as an empty string or
    // 0.
    return found == m_sourceRoles.cend() ? QVariant() : sourceIndex.data(*found);
}

QVariant ProxyRowsModel::shown(const QModelIndex &sourceIndex, Shown value) const {
    const auto text = [&](const char *role) { return sourceValue(sourceIndex, role).toString(); };
    switch (value) {
        case Shown::countryName:
            return m_countries->nameOf(text("countryId"));
        case Shown::countryLabel: {
            const QString code = text("countryId");
            return ProxyRowRules::mtProxyCountryName(code, m_countries->nameOf(code));
        }
        case Shown::badge: {
            const AppLocalizations &texts = m_tr ? m_tr->localizations() : AppLocalizations::english();
            const QDateTime now = QDateTime::currentDateTimeUtc();
            const QVariant dateEnd = sourceValue(sourceIndex, "dateEnd");
            // A valid "dateEnd" value marks a bought proxy; otherwise the row is read as an
            // MTProto proxy by "endDate".
            return QVariant::fromValue(dateEnd.isValid() ? ProxyRowRules::remoteBadge(dateEnd.toString(), now, texts)
                                                         : ProxyRowRules::mtProxyBadge(text("endDate"), now, texts));
        }
        case Shown::typeLabel:
            return ProxyRowRules::typeLabel(enumFromName(text("ipType"), IpType::dedicated),
                                            enumFromName(text("ipVersion"), IpVersion::four));
        case Shown::todaysTraffic:
            // Without a ProxyService the traffic reads 0; it is returned as a double for QML.
            return double(m_proxies ? m_proxies->todaysTrafficFor(sourceValue(sourceIndex, "proxyId").toLongLong())
                                    : 0);
    }
    return {};
}

void ProxyRowsModel::refresh(const QList<Shown> &values) {
    // With no rows, index(0, 0) would be invalid, so nothing is emitted.
    if (rowCount() == 0) return;
    QList<int> roles;
    for (Shown value : values) roles << roleOf(value);
    // Covers every row of column 0 but names only the given roles, so delegates re-read just those
    // bindings.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), roles);
}
