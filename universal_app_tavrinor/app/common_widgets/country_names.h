#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QAbstractItemModel;

// The English names of countries by code, taken from a list of countries and
// kept up to date with it: a list model with the roles "code" and "nameEn"
// (the directory's list, which fills after the screens are built) or a plain
// list of {code, nameEn} maps. `changed` follows every change of the names, so
// a label or a row shows a name as soon as the list holds it.
//
// In QML, `code` picks one country: `known` and `name` are its values.
class CountryNames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant countries READ countries WRITE setCountries NOTIFY countriesChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
public:
    explicit CountryNames(QObject *parent = nullptr);
    ~CountryNames() override;

    QVariant countries() const { return m_countries; }
    void setCountries(const QVariant &countries);
    QString code() const { return m_code; }
    void setCode(const QString &code);

    // `code`'s English name, empty while the list does not hold it.
    QString nameOf(const QString &code) const { return m_names.value(code); }
    bool contains(const QString &code) const { return m_names.contains(code); }

    bool known() const { return contains(m_code); }
    QString name() const { return nameOf(m_code); }

signals:
    void countriesChanged();
    void codeChanged();
    // The names changed, or `code` did.
    void changed();

private:
    void follow(QAbstractItemModel *model);
    void reread();

    QVariant m_countries;
    QString m_code;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    QHash<QString, QString> m_names;
};
