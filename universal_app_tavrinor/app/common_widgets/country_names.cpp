/*
 * Keeps a table of English names by country code, built from either an item model or a plain list
 * of maps, and rebuilds it whenever that model reports a change. setCountries unwraps a script
 * value, rewires the model signals through follow and then rebuilds through reread. reread emits
 * changed only when the table really differs, and setCode emits it too, so bindings to name and
 * known refresh in both cases.
 */
#include "universal_app_tavrinor/app/common_widgets/country_names.h"

#include <QAbstractItemModel>
#include <QJSValue>
#include <utility>

CountryNames::CountryNames(QObject *parent) : QObject(parent) {}

CountryNames::~CountryNames() = default;

void CountryNames::setCountries(const QVariant &countries) {
    // A list from QML arrives as a script value.
    const QVariant value =
        countries.userType() == qMetaTypeId<QJSValue>() ? countries.value<QJSValue>().toVariant() : countries;
    // A value that holds no item model gives a null model here, and reread then reads the value as
    // a plain list.
    QAbstractItemModel *model = qobject_cast<QAbstractItemModel *>(value.value<QObject *>());
    // Setting the same model again keeps its connections and table and emits nothing; a plain list
    // is always taken anew, since its model is null.
    if (model && model == m_model) return;
    m_countries = value;
    follow(model);
    reread();
    emit countriesChanged();
}

void CountryNames::setCode(const QString &code) {
    if (code == m_code) return;
    m_code = code;
    emit codeChanged();
    emit changed();
}

void CountryNames::follow(QAbstractItemModel *model) {
    // std::exchange empties the list before disconnecting, so a replaced model stops calling
    // reread once a new value is followed.
    for (const auto &connection : std::exchange(m_connections, {})) disconnect(connection);
    m_model = model;
    if (!model) return;
    // Every change of the rows; the directory fills its list a page at a time.
    const auto again = [this] { reread(); };
    m_connections << connect(model, &QAbstractItemModel::rowsInserted, this, again);
    m_connections << connect(model, &QAbstractItemModel::rowsRemoved, this, again);
    m_connections << connect(model, &QAbstractItemModel::dataChanged, this, again);
    m_connections << connect(model, &QAbstractItemModel::modelReset, this, again);
    m_connections << connect(model, &QAbstractItemModel::layoutChanged, this, again);
    m_connections << connect(model, &QObject::destroyed, this, again);
}

void CountryNames::reread() {
    QHash<QString, QString> names;
    if (m_model) {
        const QHash<int, QByteArray> roles = m_model->roleNames();
        // key() returns -1 when the model has no "code" role; the loop condition then stops at
        // once and the table stays empty.
        const int codeRole = roles.key(QByteArrayLiteral("code"), -1);
        const int nameRole = roles.key(QByteArrayLiteral("nameEn"), -1);
        // rowCount is asked on every pass, so the loop always reads the rows the model holds at
        // that moment.
        for (int row = 0; codeRole >= 0 && row < m_model->rowCount(); ++row) {
            const QModelIndex at = m_model->index(row, 0);
            // The first country of a code wins, as in a search from the top.
            const QString code = m_model->data(at, codeRole).toString();
            if (!names.contains(code)) names.insert(code, m_model->data(at, nameRole).toString());
        }
    } else {
        // A value that is not a list gives an empty list, and so an empty table.
        for (const QVariant &country : m_countries.toList()) {
            const QVariantMap values = country.toMap();
            const QString code = values.value(QStringLiteral("code")).toString();
            // As with the model, a repeated code keeps the first name: rows "X"/"A" then "X"/"B"
            // give X → "A".
            if (!names.contains(code)) names.insert(code, values.value(QStringLiteral("nameEn")).toString());
        }
    }
    // An unchanged table emits nothing, so a burst of model signals that changes no name costs no
    // rebinding.
    if (names == m_names) return;
    m_names = std::move(names);
    emit changed();
}
