/*
 * Exercises LocalProxyRepositoryImpl over a real database and encrypted preferences. Each proxy is
 * a database row, plus a password in the preferences for every authentication method except
 * ipAddress, stored under a key derived from the row id. The tests cover creating, updating,
 * deleting and listing proxies, and the saved selection. A failure table makes either store fail
 * for real, either by breaking the preference folder or by installing a temporary SQL trigger. It
 * shows what each operation throws and which half of the pair it puts back.
 */
#include "data/storage/repositories/local_proxy_repository_impl.h"

#include "data/storage/database/database_error.h"
#include "data/storage/preference/encrypted_preferences.h"
#include "data/storage/preference/encrypted_value_error.h"
#include "data/storage/repositories/local_proxy_state_error.h"
#include "data/storage/repositories/local_storage_fixture.h"
#include "support/test_support.h"

namespace {

using Method = LocalProxyAuthenticationMethod;

// A temporary trigger that aborts every UPDATE on the proxy table, so any row update raises a
// database error; healDatabase drops it by the name injected.
const char *const kFailUpdate =
    "CREATE TEMP TRIGGER injected BEFORE UPDATE ON LocalProxyLocal BEGIN SELECT RAISE(ABORT, 'injected'); END";
// RAISE(IGNORE) silently skips each DELETE, so the statement succeeds yet removes no row, which
// lets tests see how the repository treats a delete that did nothing.
const char *const kIgnoreDelete =
    "CREATE TEMP TRIGGER injected BEFORE DELETE ON LocalProxyLocal BEGIN SELECT RAISE(IGNORE); END";

class LocalProxyRepositoryTest : public LocalStorageFixture {
protected:
    // The repository is built only after the fixture has opened the stores, because it takes the
    // current database and preference pointers.
    void SetUp() override {
        LocalStorageFixture::SetUp();
        rebuild();
    }
    void rebuild() { repository = std::make_unique<LocalProxyRepositoryImpl>(database, preferences); }
    // The repository is dropped before the stores are reopened and rebuilt afterwards, so it never
    // keeps pointers to the old stores.
    void reopenAll() {
        repository.reset();
        reopen();
        rebuild();
    }

    // Builds a model with a fixed host and port, an empty username for ipAddress, and the given
    // text for both timestamps; tests that list several rows give later times to rows they expect
    // later in the list.
    static LocalProxyModel model(const QString &name, Method method,
                                 const QString &created = "2024-05-01T10:00:00.000") {
        LocalProxyModel m;
        m.name = name;
        m.host = QStringLiteral("203.0.113.7");
        m.port = 3128;
        m.protocol = TypeProxyEnum::http;
        m.authenticationMethod = method;
        m.username = method == Method::ipAddress ? QString() : QStringLiteral("user");
        m.createdAt = created;
        m.updatedAt = created;
        return m;
    }
    LocalProxyModel create(const LocalProxyModel &m, const QString &password) {
        return test::await(repository->create(m, password));
    }
    LocalProxyModel update(const LocalProxyModel &m, const QString &password) {
        return test::await(repository->update(m, password));
    }
    // Reads the password straight from the preferences; nullopt means there is no entry under the
    // key.
    std::optional<QString> password(const QString &key) { return test::await(preferences->getLocalProxySecret(key)); }
    QList<LocalProxyModel> all() { return test::await(repository->fetchAll()); }
    // Counts rows in the database directly, including rows that fetchAll leaves out.
    qsizetype rowCount() { return database->getAllLocalProxies().size(); }

    // Runs `action` and checks that it throws `E` with exactly `message`.
    template <typename E, typename Action>
    void expectError(Action &&action, const std::string &message) {
        try {
            action();
            ADD_FAILURE() << "nothing thrown, expected: " << message;
        } catch (const E &e) {
            // Only the exact message passes; an exception of a different type is not caught here
            // and fails the test by itself.
            EXPECT_EQ(std::string(e.what()), message);
        }
    }

    std::unique_ptr<LocalProxyRepositoryImpl> repository;
};

TEST_F(LocalProxyRepositoryTest, CreateStoresRowAndPasswordUnderTheNewId) {
    const auto stored = create(model(QStringLiteral("office"), Method::credentials), QStringLiteral("pw-office"));
    EXPECT_GT(stored.localId, 0);
    // The key is a fixed prefix followed by the new row id, so the password can only be written
    // once the insert has produced that id.
    EXPECT_EQ(stored.secretId, QStringLiteral("TavrinorLocalProxySecret:") + QString::number(stored.localId));
    EXPECT_EQ(password(stored.secretId), QStringLiteral("pw-office"));
    EXPECT_EQ(test::await(repository->fetchPassword(stored.secretId)), QStringLiteral("pw-office"));
    reopenAll();
    EXPECT_EQ(all(), QList<LocalProxyModel>({stored}));
    // The preference file on disk must not contain the password as plain text.
    EXPECT_FALSE(prefFolder.fileText().contains("pw-office"));
}

TEST_F(LocalProxyRepositoryTest, CreateWithIpAddressTouchesNoPassword) {
    const auto stored = create(model(QStringLiteral("ip"), Method::ipAddress), QString());
    EXPECT_TRUE(stored.secretId.isEmpty());
    // Not even the IV list is written, so a proxy without a password leaves the encrypted
    // preferences untouched.
    EXPECT_FALSE(plain->contains(EncryptedPreferences::ivListKey));
    EXPECT_EQ(all(), QList<LocalProxyModel>({stored}));
}

// Each password method is refused both on create and when the existing ipAddress proxy is switched
// to it with an empty password, and the error text mentions the password. Afterwards only the
// first row exists, unchanged, so a refused call writes nothing.
TEST_F(LocalProxyRepositoryTest, AnEmptyPasswordIsRefusedForEveryMethodThatNeedsOne) {
    const auto ip = create(model(QStringLiteral("ip"), Method::ipAddress), QString());
    for (const Method method : {Method::credentials, Method::basicHttp, Method::activeDirectory}) {
        try {
            create(model(QStringLiteral("x"), method), QString());
            ADD_FAILURE() << "create accepted an empty password";
        } catch (const std::invalid_argument &e) {
            EXPECT_NE(std::string(e.what()).find("password"), std::string::npos);
        }
        auto changed = ip;
        changed.authenticationMethod = method;
        EXPECT_THROW(update(changed, QString()), std::invalid_argument);
    }
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(all(), QList<LocalProxyModel>({ip}));
}

TEST_F(LocalProxyRepositoryTest, UpdateMovesBetweenIpAddressAndPasswordMethods) {
    auto stored = create(model(QStringLiteral("p"), Method::credentials), QStringLiteral("pw-1"));
    const QString key = stored.secretId;

    // Same method: same key, new password.
    stored.name = QStringLiteral("renamed");
    // Changing other fields under the same method keeps the key and overwrites the password in
    // place.
    stored = update(stored, QStringLiteral("pw-2"));
    EXPECT_EQ(stored.secretId, key);
    EXPECT_EQ(password(key), QStringLiteral("pw-2"));

    // To ipAddress: the password goes.
    stored.authenticationMethod = Method::ipAddress;
    // Switching to ipAddress clears secretId and removes the entry under the old key.
    stored = update(stored, QString());
    EXPECT_TRUE(stored.secretId.isEmpty());
    EXPECT_EQ(password(key), std::nullopt);

    // Back to a password method: stored under the row's own id.
    stored.authenticationMethod = Method::basicHttp;
    stored = update(stored, QStringLiteral("pw-3"));
    // The key is derived again from localId through secretIdFor; since the id did not change, it
    // equals the earlier key.
    EXPECT_EQ(stored.secretId, LocalProxyModel::secretIdFor(stored.localId));
    EXPECT_EQ(password(stored.secretId), QStringLiteral("pw-3"));
    EXPECT_EQ(all(), QList<LocalProxyModel>({stored}));
    // After three password writes only one IV entry remains, so removed and overwritten passwords
    // leave no extra IVs behind.
    EXPECT_EQ(plain->getStringList(EncryptedPreferences::ivListKey)->size(), 1);
}

TEST_F(LocalProxyRepositoryTest, FetchAllLeavesOutProxiesWhosePasswordIsMissing) {
    const auto ip = create(model(QStringLiteral("ip"), Method::ipAddress, "2024-05-01T10:00:00.000"), QString());
    const auto withPassword =
        create(model(QStringLiteral("pw"), Method::credentials, "2024-05-02T10:00:00.000"), QStringLiteral("secret"));
    // Removing only the password hides the row from fetchAll while rowCount still counts it;
    // writing a password back under the same key makes it visible again.
    ASSERT_TRUE(test::await(preferences->removeLocalProxySecret(withPassword.secretId)));
    EXPECT_EQ(all(), QList<LocalProxyModel>({ip}));
    EXPECT_EQ(rowCount(), 2);
    ASSERT_TRUE(test::await(preferences->saveLocalProxySecret(withPassword.secretId, QStringLiteral("again"))));
    EXPECT_EQ(all(), QList<LocalProxyModel>({ip, withPassword}));
}

TEST_F(LocalProxyRepositoryTest, DeleteRemovesRowAndPasswordAndIdsAreNotReused) {
    create(model(QStringLiteral("a"), Method::ipAddress), QString());
    const auto newest = create(model(QStringLiteral("b"), Method::credentials), QStringLiteral("pw-b"));
    test::await(repository->deleteProxy(newest.localId));
    EXPECT_EQ(password(newest.secretId), std::nullopt);
    EXPECT_EQ(rowCount(), 1);
    reopenAll();
    const auto added = create(model(QStringLiteral("c"), Method::ipAddress), QString());
    // After a delete and a reopen the next id is still above the deleted one, so ids are not
    // reused, even across sessions.
    EXPECT_GT(added.localId, newest.localId);
    // Deleting an id that has no row completes without throwing.
    test::await(repository->deleteProxy(9999));  // unknown: no error
}

TEST_F(LocalProxyRepositoryTest, EgressIdentityChangesOnlyAddressAndCountry) {
    const auto stored = create(model(QStringLiteral("a"), Method::ipAddress), QString());
    const auto changed = test::await(
        repository->updateEgressIdentity(QStringLiteral("NL"), stored.localId, QStringLiteral("198.51.100.4")));
    auto expected = stored;
    expected.countryCode = QStringLiteral("NL");
    expected.publicIp = QStringLiteral("198.51.100.4");
    // Only countryCode and publicIp differ, and the returned model equals what fetchAll lists
    // afterwards.
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(all(), QList<LocalProxyModel>({expected}));
}

TEST_F(LocalProxyRepositoryTest, SelectionIsKeptInThePreferences) {
    EXPECT_EQ(test::await(repository->fetchSelectedId()), std::nullopt);
    test::await(repository->saveSelectedId(12));
    EXPECT_EQ(test::await(repository->fetchSelectedId()), 12);
    test::await(repository->saveSelectedId(std::nullopt));
    EXPECT_EQ(test::await(repository->fetchSelectedId()), std::nullopt);

    EXPECT_EQ(test::await(repository->fetchSelectedSource()), std::nullopt);
    test::await(repository->saveSelectedSource(SelectedProxySource::local));
    // The source is stored as its exact lower-case name.
    EXPECT_EQ(plain->getString(AppPreferences::Keys::selectedProxySource.storedName()), QStringLiteral("local"));
    EXPECT_EQ(test::await(repository->fetchSelectedSource()), SelectedProxySource::local);
    ASSERT_TRUE(
        test::await(plain->setString(AppPreferences::Keys::selectedProxySource.storedName(), QStringLiteral("Local"))));
    // A stored name with different case reads as remote, whereas an absent key reads as nullopt.
    EXPECT_EQ(test::await(repository->fetchSelectedSource()), SelectedProxySource::remote);
}

// The failure table: what is thrown and what stays.

TEST_F(LocalProxyRepositoryTest, UnknownProxiesAreNotFound) {
    auto ghost = model(QStringLiteral("ghost"), Method::credentials);
    ghost.localId = 42;
    // update and updateEgressIdentity both report a missing id with that id in the message, and
    // neither leaves a row or a password behind.
    expectError<LocalProxyStateError>([&] { update(ghost, QStringLiteral("pw")); }, "Local proxy 42 was not found");
    expectError<LocalProxyStateError>(
        [&] { test::await(repository->updateEgressIdentity(QStringLiteral("NL"), 42, QStringLiteral("1.1.1.1"))); },
        "Local proxy 42 was not found");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(password(LocalProxyModel::secretIdFor(42)), std::nullopt);
}

TEST_F(LocalProxyRepositoryTest, CreateRemovesTheRowWhenThePasswordIsNotSaved) {
    prefFolder.breakWrites();
    expectError<LocalProxyStateError>([&] { create(model(QStringLiteral("a"), Method::credentials), "pw-a"); },
                                      "Local proxy secret was not saved");
    prefFolder.repairWrites();
    // The row that was inserted before the password write is removed again, and no password exists
    // under the key for id 1, either now or after reopening.
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(password(LocalProxyModel::secretIdFor(1)), std::nullopt);
    reopenAll();
    EXPECT_EQ(password(LocalProxyModel::secretIdFor(1)), std::nullopt);
}

TEST_F(LocalProxyRepositoryTest, CreateRemovesRowAndPasswordWhenTheSecondRowWriteFails) {
    failDatabase(kFailUpdate);
    // The trigger blocks the row update that follows the insert; the DatabaseError propagates, and
    // afterwards neither the row nor the password already saved for it remains.
    EXPECT_THROW(create(model(QStringLiteral("a"), Method::credentials), QStringLiteral("pw-a")), DatabaseError);
    healDatabase();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(password(LocalProxyModel::secretIdFor(1)), std::nullopt);
}

TEST_F(LocalProxyRepositoryTest, UpdateKeepsRowAndOldPasswordWhenTheNewPasswordIsNotSaved) {
    const auto stored = create(model(QStringLiteral("a"), Method::credentials), QStringLiteral("pw-old"));
    auto changed = stored;
    changed.name = QStringLiteral("changed");
    prefFolder.breakWrites();
    expectError<LocalProxyStateError>([&] { update(changed, QStringLiteral("pw-new")); },
                                      "Local proxy secret was not saved");
    // The failed write leaves the old password in place, both now and after reopening, and the row
    // keeps its old name.
    EXPECT_EQ(password(stored.secretId), QStringLiteral("pw-old"));
    prefFolder.repairWrites();
    EXPECT_EQ(all(), QList<LocalProxyModel>({stored}));
    reopenAll();
    EXPECT_EQ(password(stored.secretId), QStringLiteral("pw-old"));
}

// For a proxy that had a password, the old one is written back; for one that had none, the newly
// saved password is removed again. In both cases the row keeps its previous method, compared as
// the stored enum name.
TEST_F(LocalProxyRepositoryTest, UpdateRestoresThePasswordWhenTheRowWriteFails) {
    struct Case {
        const char *name;
        Method before;
        std::optional<QString> passwordAfter;
    };
    for (const auto &c : {Case{"had a password", Method::credentials, QStringLiteral("pw-old")},
                          Case{"had none", Method::ipAddress, std::nullopt}}) {
        const auto stored = create(model(QStringLiteral("a"), c.before),
                                   c.before == Method::ipAddress ? QString() : QStringLiteral("pw-old"));
        auto changed = stored;
        changed.authenticationMethod = Method::basicHttp;
        failDatabase(kFailUpdate);
        EXPECT_THROW(update(changed, QStringLiteral("pw-new")), DatabaseError) << c.name;
        healDatabase();
        EXPECT_EQ(password(LocalProxyModel::secretIdFor(stored.localId)), c.passwordAfter) << c.name;
        EXPECT_EQ(database->getLocalProxy(stored.localId)->authenticationMethod, enumName(c.before)) << c.name;
    }
}

TEST_F(LocalProxyRepositoryTest, SwitchingToIpAddressIsUndoneWhenThePasswordIsNotRemoved) {
    const auto stored = create(model(QStringLiteral("a"), Method::credentials), QStringLiteral("pw-old"));
    auto changed = stored;
    changed.authenticationMethod = Method::ipAddress;
    prefFolder.breakWrites();
    // The switch is undone when the password cannot be removed, so the listed model and the
    // password are exactly as before.
    expectError<LocalProxyStateError>([&] { update(changed, QString()); }, "Local proxy secret was not removed");
    prefFolder.repairWrites();
    EXPECT_EQ(all(), QList<LocalProxyModel>({stored}));
    EXPECT_EQ(password(stored.secretId), QStringLiteral("pw-old"));
}

TEST_F(LocalProxyRepositoryTest, DeleteKeepsTheRowWhenThePasswordIsNotRemoved) {
    const auto stored = create(model(QStringLiteral("a"), Method::credentials), QStringLiteral("pw-old"));
    prefFolder.breakWrites();
    // When the password cannot be removed, the row is kept and the error names the failed removal.
    expectError<LocalProxyStateError>([&] { test::await(repository->deleteProxy(stored.localId)); },
                                      "Local proxy secret was not removed");
    prefFolder.repairWrites();
    EXPECT_EQ(all(), QList<LocalProxyModel>({stored}));
    EXPECT_EQ(password(stored.secretId), QStringLiteral("pw-old"));
}

TEST_F(LocalProxyRepositoryTest, DeleteWritesThePasswordBackWhenTheRowIsNotRemoved) {
    const auto withPassword = create(model(QStringLiteral("a"), Method::credentials), QStringLiteral("pw-old"));
    const auto ip = create(model(QStringLiteral("b"), Method::ipAddress, "2024-06-01T00:00:00.000"), QString());
    failDatabase(kIgnoreDelete);
    // The trigger makes the delete remove nothing, so the repository saves the password back and
    // reports that the proxy was not removed.
    expectError<LocalProxyStateError>([&] { test::await(repository->deleteProxy(withPassword.localId)); },
                                      "Local proxy was not removed");
    EXPECT_EQ(password(withPassword.secretId), QStringLiteral("pw-old"));
    // Without a password there is nothing to restore and nothing is reported.
    test::await(repository->deleteProxy(ip.localId));
    healDatabase();
    // Once the trigger is dropped, both proxies are still listed with their passwords intact.
    EXPECT_EQ(all(), QList<LocalProxyModel>({withPassword, ip}));
}

TEST_F(LocalProxyRepositoryTest, UnreadablePasswordsFailFetchAllAndUpdateButNotDelete) {
    const auto stored = create(model(QStringLiteral("a"), Method::credentials), QStringLiteral("pw-old"));
    // The entry keyed by the ciphertext is overwritten next, which makes the stored password
    // undecryptable.
    const QString ciphertext = *plain->getString(stored.secretId);
    plain->putString(ciphertext, QStringLiteral("7"));  // IV position out of range
    // A password that cannot be decrypted fails fetchAll and update with EncryptedValueError, and
    // the failed update leaves the row's secretId as it was; delete still removes both the row and
    // the raw entry.
    EXPECT_THROW(all(), EncryptedValueError);
    EXPECT_THROW(update(stored, QStringLiteral("pw-new")), EncryptedValueError);
    EXPECT_EQ(database->getLocalProxy(stored.localId)->secretId, stored.secretId);
    test::await(repository->deleteProxy(stored.localId));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(plain->contains(stored.secretId));
}

TEST_F(LocalProxyRepositoryTest, AProxyWhosePasswordIsMissingCanStillBeDeletedOrSwitched) {
    const auto a = create(model(QStringLiteral("a"), Method::credentials), QStringLiteral("pw-a"));
    const auto b = create(model(QStringLiteral("b"), Method::credentials), QStringLiteral("pw-b"));
    ASSERT_TRUE(test::await(preferences->removeLocalProxySecret(a.secretId)));
    ASSERT_TRUE(test::await(preferences->removeLocalProxySecret(b.secretId)));
    // With both passwords already gone, delete and a switch to ipAddress still succeed, so a
    // missing password is not an error on these paths.
    test::await(repository->deleteProxy(a.localId));
    auto switched = b;
    switched.authenticationMethod = Method::ipAddress;
    const auto stored = update(switched, QString());
    EXPECT_TRUE(stored.secretId.isEmpty());
    EXPECT_EQ(all(), QList<LocalProxyModel>({stored}));
}

TEST_F(LocalProxyRepositoryTest, NoPasswordReachesTheLog) {
    const auto stored = create(model(QStringLiteral("a"), Method::credentials), QStringLiteral("log-probe-1"));
    prefFolder.breakWrites();
    EXPECT_ANY_THROW(update(stored, QStringLiteral("log-probe-2")));
    EXPECT_ANY_THROW(create(model(QStringLiteral("b"), Method::credentials), QStringLiteral("log-probe-3")));
    prefFolder.repairWrites();
    // Failures from update and from create, each with a password in hand, must not put that
    // password into any logged line.
    EXPECT_FALSE(storage_test::loggedText().contains(QStringLiteral("log-probe")));
}

}  // namespace
