#pragma once

#include <QStringList>
#include <QVariantList>

#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

// The settings store as the panels and account pages read it, with values a
// test sets: the properties below stand in for the store's own of the same
// names (QML finds the derived ones first), and the store's actions the
// pages call are recorded in order instead of run ("open /check_speed",
// "personal account", "openTopUp", "logOut", "fetchUser", "deleteAccount",
// "openEmail").
class FakeSettingsStore : public SettingsStore {
    Q_OBJECT
    Q_PROPERTY(bool isGuest READ fakeGuest WRITE setFakeGuest NOTIFY fakeChanged)
    // Whether the developer settings are on ("Логи" listed).
    Q_PROPERTY(bool developer MEMBER m_developer WRITE setDeveloper NOTIFY fakeChanged)
    Q_PROPERTY(QVariantList visibleVerticalBlocks READ fakeBlocks NOTIFY fakeChanged)
    Q_PROPERTY(int selectedBlock MEMBER m_selectedBlock NOTIFY fakeChanged)
    Q_PROPERTY(int selectedPersonalBlock MEMBER m_selectedPersonal NOTIFY fakeChanged)
    Q_PROPERTY(QString version MEMBER m_version NOTIFY fakeChanged)
    Q_PROPERTY(SettingsUser user READ fakeUser NOTIFY fakeChanged)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY fakeChanged)
    Q_PROPERTY(bool isLoadingUser MEMBER m_loadingUser NOTIFY fakeChanged)
    Q_PROPERTY(bool isDeletingAccount MEMBER m_deleting NOTIFY fakeChanged)
    Q_PROPERTY(bool isAccountDeletionEmailSent MEMBER m_emailSent NOTIFY fakeChanged)
    // A user request ends at the next turn of the event loop without a user.
    Q_PROPERTY(bool fetchFails MEMBER m_fetchFails)
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
public:
    explicit FakeSettingsStore(QObject *parent = nullptr);

    bool fakeGuest() const { return m_guest; }
    void setFakeGuest(bool guest);
    void setDeveloper(bool on);
    QVariantList fakeBlocks() const;
    SettingsUser fakeUser() const { return {m_email.isEmpty() ? 0 : 7, m_email}; }
    QStringList calls() const { return m_calls; }

    Q_INVOKABLE void openSelectedBlocks(int block);
    Q_INVOKABLE void openSelectedPersonalBlocks(int entry);
    Q_INVOKABLE void openTopUp() { record(QStringLiteral("openTopUp")); }
    Q_INVOKABLE void startLogOutRequest() { record(QStringLiteral("logOut")); }
    Q_INVOKABLE void startFetchUser();
    Q_INVOKABLE void startDeleteAccount();
    Q_INVOKABLE void startOpenEmailAfterAccountDeletion() { record(QStringLiteral("openEmail")); }
    // The deletion request ends: the link sent or not.
    Q_INVOKABLE void finishDeletion(bool sent);

signals:
    void fakeChanged();
    void callsChanged();

private:
    void record(const QString &call) {
        m_calls << call;
        emit callsChanged();
    }

    bool m_guest = false;
    bool m_developer = false;
    int m_selectedBlock = int(SettingsBloks::partnerProgram);
    int m_selectedPersonal = int(PersonalDesktopSettings::operations);
    QString m_version = QStringLiteral("1.4.2");
    QString m_email = QStringLiteral("user@example.com");
    bool m_loadingUser = false;
    bool m_deleting = false;
    bool m_emailSent = false;
    bool m_fetchFails = false;
    QStringList m_calls;
};

// The balance store with a balance a test sets.
class FakeBalanceStore : public BalanceStore {
    Q_OBJECT
    Q_PROPERTY(double balance MEMBER m_fakeBalance NOTIFY fakeBalanceChanged)
public:
    FakeBalanceStore();

signals:
    void fakeBalanceChanged();

private:
    double m_fakeBalance = 0;
};

// TavrinorTest.SettingsFakes: new fakes for a QML test (kept by it).
class SettingsFakes : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE FakeSettingsStore *newSettingsStore();
    Q_INVOKABLE FakeBalanceStore *newBalanceStore();
    // Makes the fakes known to QML tests.
    static void registerForQml();
};
