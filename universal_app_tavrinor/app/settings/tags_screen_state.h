#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

// The tags page's own state: whether it fetches the first page of tags. The
// settings service's initial load fetches that page as well, so the page asks
// only when the list is empty and that load is not running; when the load
// ends with the list still empty while the page is shown, it asks once then.
// Asking while the load runs would append the first page twice. The page
// owns one and gives it the store; it forgets the store when either goes.
class TagsScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(SettingsStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool fetched READ fetched NOTIFY fetchedChanged)
public:
    explicit TagsScreenState(QObject *parent = nullptr);
    ~TagsScreenState() override;

    SettingsStore *store() const { return m_store; }
    // Outside QML the rule runs from here; in QML once the page is built.
    void setStore(SettingsStore *store);
    // Whether this page has asked for the first page.
    bool fetched() const { return m_fetched; }

    void classBegin() override { m_building = true; }
    void componentComplete() override;

signals:
    void storeChanged();
    void fetchedChanged();

private:
    void follow();
    void check();

    QPointer<SettingsStore> m_store;
    QMetaObject::Connection m_loadEnded;
    bool m_building = false;
    bool m_fetched = false;
};
