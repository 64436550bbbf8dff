#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

// A settings store whose values a test sets and whose page actions it
// records instead of running them ("createAccessIP 10.0.0.1",
// "deleteAccessIP 4", "loadAccessips", "createTeg home 2", "deleteTeg 7",
// "loadTags", "fetchTags", "changeProtocol 1", "changeFlagPushNotification
// true", "selectedColor 3"), over a settings service of its own on the
// test program's fake locator. A chosen colour is also set, as the store
// does.
class FakeSettingsPageStore : public SettingsStore {
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
public:
    explicit FakeSettingsPageStore(QObject *parent = nullptr);

    // By name: isInitUser, isLoadingAddIP, isLoadingPaginationAccessip,
    // isLoadingAddTag, isLoadingPaginationTags, flagPushNotification (bools),
    // typeProxy (a TypeProxyEnum index), tagColorSelected (a TagsColor index,
    // -1 for none). Absent values take their defaults.
    Q_INVOKABLE void setValues(const QVariantMap &values);
    // [{id, value}] and [{id, value, color}] (a colour name).
    Q_INVOKABLE void setAccessIps(const QVariantList &entries);
    Q_INVOKABLE void setTags(const QVariantList &entries);

    QStringList calls() const { return m_calls; }
    Q_INVOKABLE void clearCalls() {
        m_calls.clear();
        emit callsChanged();
    }

    // Makes the type known to QML tests as TavrinorTest.FakeSettingsPageStore.
    static void registerForQml();

    void startChangeProtocol(int type) override { record(QStringLiteral("changeProtocol %1").arg(type)); }
    void startChangeFlagPushNotification(bool value) override {
        record(QStringLiteral("changeFlagPushNotification ") + (value ? "true" : "false"));
    }
    void startCreateAccessIP(const QString &ip) override { record(QStringLiteral("createAccessIP ") + ip); }
    void startCreateTeg(const QString &tag, int color) override {
        record(QStringLiteral("createTeg %1 %2").arg(tag).arg(color));
    }
    void startDeleteAccessIP(qint64 id) override { record(QStringLiteral("deleteAccessIP %1").arg(id)); }
    void startDeleteTeg(qint64 id) override { record(QStringLiteral("deleteTeg %1").arg(id)); }
    void startLoadAccessips() override { record(QStringLiteral("loadAccessips")); }
    void startLoadTags() override { record(QStringLiteral("loadTags")); }
    void startFetchTags() override { record(QStringLiteral("fetchTags")); }
    void selectedColor(int color) override {
        record(QStringLiteral("selectedColor %1").arg(color));
        SettingsStore::selectedColor(color);
    }

signals:
    void callsChanged();

private:
    void record(const QString &call) {
        m_calls << call;
        emit callsChanged();
    }
    QStringList m_calls;
};

// What the settings pages' QML tests set besides the store: the FAQ entries
// of the run's directory service ([{id, question, answer}]).
class SettingsTestControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void setFaq(const QVariantList &entries);
};
