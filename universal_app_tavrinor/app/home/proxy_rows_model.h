#pragma once

#include <QByteArray>
#include <QHash>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class CountryNames;
class ProxyService;
class Tr;

// One of the proxy lists as its rows show it: every row and role of
// `sourceModel` (the store's bought or MTProto list, row by row as it
// changes), and the values the rows display, worked out here so that a
// delegate only binds them:
// - "countryName": the directory's English name of "countryId", empty while
//   the directory does not know it;
// - "countryLabel": that name, or the code in upper case until it is known;
// - "badge": the time-left badge (a `timeBadge`) of a bought proxy (by its
//   "dateEnd") or of an MTProto proxy (by its "endDate"), as of when read;
// - "typeLabel": the product of a bought proxy ("IPv4VIP") by "ipType" and
//   "ipVersion";
// - "todaysTraffic": the bytes a bought proxy ("proxyId") downloaded today.
// They change in place (a change of those roles on every row, no reset)
// when the language changes, when the traffic changes and when the
// countries arrive or change.
//
// In QML the language, the traffic and the countries are the run's (the
// directory's list unless `countries` is given).
class ProxyRowsModel : public QIdentityProxyModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant countries READ countries WRITE setCountries NOTIFY countriesChanged)
public:
    enum class Shown { countryName, countryLabel, badge, typeLabel, todaysTraffic };
    Q_ENUM(Shown)
    // The role of a shown value: far above the source's roles.
    static int roleOf(Shown shown) { return kFirstShownRole + int(shown); }

    explicit ProxyRowsModel(QObject *parent = nullptr);
    ~ProxyRowsModel() override;

    // What the shown values follow (for a model made in C++); null: English,
    // no traffic.
    void setTexts(Tr *tr);
    void setTraffic(ProxyService *proxies);
    QVariant countries() const;
    void setCountries(const QVariant &countries);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void countriesChanged();

private:
    static constexpr int kFirstShownRole = Qt::UserRole + 1000;

    QVariant shown(const QModelIndex &sourceIndex, Shown value) const;
    QVariant sourceValue(const QModelIndex &sourceIndex, const QByteArray &role) const;
    // A change of `values` on every row.
    void refresh(const QList<Shown> &values);

    QPointer<Tr> m_tr;
    QPointer<ProxyService> m_proxies;
    CountryNames *m_countries;
    bool m_countriesGiven = false;
    // The source's roles by name (a QML list model learns its roles late).
    mutable QHash<QByteArray, int> m_sourceRoles;
};
