/*
 * Checks JsonPreferenceStore, a typed key-value store saved as a JSON file. The tests show that
 * typed values survive reopening in an owner-only file, and that reads of another type or an
 * absent key yield nullopt. An unparsable or unreadable file is set aside and the store starts
 * empty. A failed write keeps values in memory until a later write succeeds, and unwritten changes
 * are saved when the store is destroyed.
 */
#include "data/storage/preference/json_preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "data/storage/storage_test_support.h"
#include "support/test_support.h"

namespace {

using storage_test::PreferenceFolder;

TEST(JsonPreferenceStoreTest, TypedValuesSurviveReopening) {
    PreferenceFolder folder;
    {
        auto store = JsonPreferenceStore::open(folder.filePath());
        // Started together: they share one file write.
        auto a = store->setString(QStringLiteral("text"), QStringLiteral("héllo"));
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this shows integers
        // are kept without going through a double.
        auto b = store->setInt(QStringLiteral("int"), Q_INT64_C(9007199254740993));
        auto c = store->setBool(QStringLiteral("bool"), true);
        auto d = store->setStringList(QStringLiteral("list"), {QStringLiteral("x"), QStringLiteral("y")});
        EXPECT_TRUE(test::await(std::move(a)));
        EXPECT_TRUE(test::await(std::move(b)));
        EXPECT_TRUE(test::await(std::move(c)));
        EXPECT_TRUE(test::await(std::move(d)));
    }
    auto store = JsonPreferenceStore::open(folder.filePath());
    EXPECT_EQ(store->getString(QStringLiteral("text")), QStringLiteral("héllo"));
    EXPECT_EQ(store->getInt(QStringLiteral("int")), Q_INT64_C(9007199254740993));
    EXPECT_EQ(store->getBool(QStringLiteral("bool")), true);
    EXPECT_EQ(store->getStringList(QStringLiteral("list")), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    // The owner can read the file and others cannot.
    EXPECT_TRUE(QFileInfo(folder.filePath()).permissions().testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(QFileInfo(folder.filePath()).permissions().testFlag(QFileDevice::ReadOther));
}

TEST(JsonPreferenceStoreTest, ReadsOfAnotherTypeOrAbsentKeysYieldNone) {
    auto store = JsonPreferenceStore::inMemory();
    EXPECT_TRUE(test::await(store->setString(QStringLiteral("k"), QStringLiteral("5"))));
    // The value is stored as the string "5", and getInt does not convert it.
    EXPECT_EQ(store->getInt(QStringLiteral("k")), std::nullopt);
    EXPECT_EQ(store->getBool(QStringLiteral("k")), std::nullopt);
    EXPECT_EQ(store->getStringList(QStringLiteral("k")), std::nullopt);
    EXPECT_EQ(store->getString(QStringLiteral("absent")), std::nullopt);
    EXPECT_TRUE(test::await(store->remove(QStringLiteral("k"))));
    EXPECT_FALSE(store->contains(QStringLiteral("k")));
    // Removing a key that was never there still yields true.
    EXPECT_TRUE(test::await(store->remove(QStringLiteral("never there"))));
}

TEST(JsonPreferenceStoreTest, UnparsableFilesAreKeptAsideAndTheStoreStartsEmpty) {
    // The cases are a truncated object, a top-level array, and bytes that are not JSON.
    const QByteArray cases[] = {"{\"TavrinorEmailUser\": \"a@b.c\"", "[1, 2, 3]", "\xff\xfe garbage"};
    for (const auto &content : cases) {
        PreferenceFolder folder;
        {
            QFile file(folder.filePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const int warningsBefore = storage_test::countLogged(QStringLiteral("was kept as"));
        auto store = JsonPreferenceStore::open(folder.filePath());
        EXPECT_TRUE(store->keys().isEmpty());
        // keptAsidePath names the set-aside copy, which holds the original bytes unchanged.
        ASSERT_FALSE(store->keptAsidePath().isEmpty());
        QFile aside(store->keptAsidePath());
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), content);
        EXPECT_EQ(storage_test::countLogged(QStringLiteral("was kept as")), warningsBefore + 1);
        // The fresh store saves normally, beside the kept copy.
        EXPECT_TRUE(test::await(store->setBool(QStringLiteral("fresh"), true)));
        // A second store opened on the path reads the fresh file, and the kept copy stays beside
        // it.
        EXPECT_EQ(JsonPreferenceStore::open(folder.filePath())->getBool(QStringLiteral("fresh")), true);
        EXPECT_TRUE(QFile::exists(store->keptAsidePath()));
    }
}

TEST(JsonPreferenceStoreTest, AFileThatCannotBeReadIsKeptAside) {
    PreferenceFolder folder;
    QDir().mkpath(folder.filePath());  // a folder where the file should be
    auto store = JsonPreferenceStore::open(folder.filePath());
    EXPECT_FALSE(store->keptAsidePath().isEmpty());
    // The directory itself is what gets set aside, so keptAsidePath points at a directory.
    EXPECT_TRUE(QFileInfo(store->keptAsidePath()).isDir());
    EXPECT_TRUE(test::await(store->setBool(QStringLiteral("fresh"), true)));
}

TEST(JsonPreferenceStoreTest, AFailedWriteYieldsFalseAndKeepsTheValueInMemory) {
    PreferenceFolder folder;
    auto store = JsonPreferenceStore::open(folder.filePath());
    EXPECT_TRUE(test::await(store->setString(QStringLiteral("kept"), QStringLiteral("on disk"))));
    folder.breakWrites();
    // While writes fail, the set yields false but the value stays readable in memory.
    EXPECT_FALSE(test::await(store->setString(QStringLiteral("k"), QStringLiteral("v"))));
    EXPECT_EQ(store->getString(QStringLiteral("k")), QStringLiteral("v"));
    folder.repairWrites();
    // The next write saves everything, the earlier change included.
    EXPECT_TRUE(test::await(store->setBool(QStringLiteral("later"), true)));
    auto reopened = JsonPreferenceStore::open(folder.filePath());
    EXPECT_EQ(reopened->getString(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_EQ(reopened->getString(QStringLiteral("kept")), QStringLiteral("on disk"));
}

TEST(JsonPreferenceStoreTest, ChangesNotYetWrittenAreSavedWhenTheStoreCloses) {
    PreferenceFolder folder;
    {
        auto store = JsonPreferenceStore::open(folder.filePath());
        // putString changes memory without waiting for a write; the store's destruction at the end
        // of the scope saves it.
        store->putString(QStringLiteral("k"), QStringLiteral("v"));
    }
    EXPECT_EQ(JsonPreferenceStore::open(folder.filePath())->getString(QStringLiteral("k")), QStringLiteral("v"));
}

// A change made in the last turn before the event loop ends: its write waits
// for a turn that never comes, and must not keep the store (and so the write
// its destructor makes) from happening when the store is let go.
TEST(JsonPreferenceStoreTest, AChangeWaitingForItsWriteIsSavedWhenTheStoreIsLetGo) {
    PreferenceFolder folder;
    auto store = JsonPreferenceStore::open(folder.filePath());
    std::weak_ptr<JsonPreferenceStore> watched = store;
    auto writing = store->setString(QStringLiteral("k"), QStringLiteral("v"));
    // Releasing the only owner must destroy the store even though a write is still pending. An
    // expired weak pointer shows the pending write holds no owning reference.
    store.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(JsonPreferenceStore::open(folder.filePath())->getString(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_FALSE(test::await(std::move(writing)));  // the turn comes after all: nothing left to do
}

}  // namespace
