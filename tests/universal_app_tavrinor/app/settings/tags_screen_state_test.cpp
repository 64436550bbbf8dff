#include "universal_app_tavrinor/app/settings/tags_screen_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "settings/scripted_settings_repository.h"
#include "shared/spawn.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

namespace storetest {
namespace {

using settingstest::ScriptedSettingsRepository;

// The tags page's first-page rule over the real settings store and service,
// with the backend's pages held where a test needs the initial load running.
class TagsScreenStateTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        repository = replace<SettingsRepository>(std::make_shared<ScriptedSettingsRepository>());
        store = std::make_unique<SettingsStore>(SettingsStore::Services::from(serviceLocator()));
    }
    void TearDown() override {
        store.reset();
        StoreTest::TearDown();
    }

    qsizetype tagRequests() const { return repository->calls.filter("fetchTags").size(); }
    std::shared_ptr<SettingsService> settings() { return get<SettingsService>(); }

    // Starts the initial load and holds it at its first page (the access IPs).
    void startHeldLoad() {
        const qsizetype pages = repository->calls.filter("fetchAccessIp").size();
        repository->holdPages = true;
        spawn(settings()->init());
        ASSERT_TRUE(test::waitUntil([&] { return repository->calls.filter("fetchAccessIp").size() == pages + 1; }));
        ASSERT_TRUE(store->isInitUser());
    }
    // Lets the held load go on to its end.
    void finishLoad() {
        repository->holdPages = false;
        repository->pageGate.open();
        ASSERT_TRUE(test::waitUntil([&] { return !store->isInitUser(); }));
        settle();
    }

    std::shared_ptr<ScriptedSettingsRepository> repository;
    std::unique_ptr<SettingsStore> store;
};

TEST_F(TagsScreenStateTest, AnEmptyListWithNoLoadRunningAsksForTheFirstPageOnce) {
    TagsScreenState state;
    state.setStore(store.get());
    ASSERT_TRUE(test::waitUntil([&] { return tagRequests() == 1; }));
    EXPECT_TRUE(state.fetched());
    EXPECT_TRUE(repository->calls.last().contains("\"offset\":0")) << repository->calls.last().toStdString();
    state.setStore(nullptr);
    state.setStore(store.get());  // the list is still empty, but this page has asked already
    settle();
    EXPECT_EQ(tagRequests(), 1);
}

TEST_F(TagsScreenStateTest, AFilledListAsksForNothing) {
    repository->tags.items = {TagsModel{.id = 1, .value = "home"}};
    test::await(settings()->init());
    ASSERT_EQ(store->tagsList().size(), 1);
    const qsizetype before = tagRequests();
    TagsScreenState state;
    state.setStore(store.get());
    settle();
    EXPECT_EQ(tagRequests(), before);
    EXPECT_FALSE(state.fetched());
}

TEST_F(TagsScreenStateTest, DuringTheInitialLoadItWaitsAndAsksOnceOnlyWhenTheLoadLeftTheListEmpty) {
    startHeldLoad();
    TagsScreenState state;
    state.setStore(store.get());
    settle();
    EXPECT_EQ(tagRequests(), 0) << "the load asks for the first page itself";
    finishLoad();
    ASSERT_TRUE(test::waitUntil([&] { return tagRequests() == 2; })) << "the load's page, then the page's one";
    EXPECT_TRUE(state.fetched());
    settle();
    EXPECT_EQ(tagRequests(), 2);
}

TEST_F(TagsScreenStateTest, DuringTheInitialLoadThatFillsTheListItAsksForNothing) {
    repository->tags.items = {TagsModel{.id = 1, .value = "home"}, TagsModel{.id = 2, .value = "work"}};
    startHeldLoad();
    TagsScreenState state;
    state.setStore(store.get());
    finishLoad();
    EXPECT_EQ(tagRequests(), 1);
    EXPECT_EQ(store->tagsList().size(), 2) << "every tag once";
    EXPECT_FALSE(state.fetched());
}

// Run under the sanitizers (label lifetime).
TEST_F(TagsScreenStateTest, APageGoneBeforeTheLoadEndsAsksForNothing) {
    startHeldLoad();
    {
        auto state = std::make_unique<TagsScreenState>();
        state->setStore(store.get());
    }
    finishLoad();
    EXPECT_EQ(tagRequests(), 1) << "only the load's own page";

    // And a store that goes first leaves the page's state alone.
    startHeldLoad();
    TagsScreenState state;
    state.setStore(store.get());
    store.reset();
    EXPECT_EQ(state.store(), nullptr);
    repository->holdPages = false;
    repository->pageGate.open();
    settle();
    EXPECT_FALSE(state.fetched());
}

}  // namespace
}  // namespace storetest
