/*
 * Exercises ServiceLocator's three lifetimes (factory, lazy singleton, given singleton), its
 * errors on unknown or repeated keys, disposal of built lazy singletons on reset or unregister,
 * and the creation observer. A key is a type plus an optional name, so an unnamed and a named
 * registration of one type live side by side. Most tests share the process-wide instance, so each
 * one starts and ends with reset().
 */
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "shared/service_locator.h"

namespace {
struct Service {
    int id;
};
struct Other {};

class ServiceLocatorTest : public ::testing::Test {
protected:
    // A reference to the process-wide instance; without the reset in both SetUp and TearDown,
    // registrations left by one test would collide with the next one's and throw.
    ServiceLocator &locator = ServiceLocator::instance();
    void SetUp() override { locator.reset(); }
    void TearDown() override { locator.reset(); }
};
}  // namespace

TEST_F(ServiceLocatorTest, Lifetimes) {
    int built = 0;
    locator.registerFactory<Service>([&] { return std::make_shared<Service>(Service{++built}); });
    locator.registerLazySingleton<Service>([&] { return std::make_shared<Service>(Service{100 + ++built}); }, "lazy");
    auto single = std::make_shared<Service>(Service{42});
    locator.registerSingleton<Service>(single, "single");

    EXPECT_NE(locator.get<Service>(), locator.get<Service>());  // factory: new each time
    EXPECT_EQ(built, 2);
    auto lazy = locator.get<Service>("lazy");
    // The two factory calls above raised built to 2, so this first lazy build makes it 3 and the
    // id 100 + 3 = 103.
    EXPECT_EQ(lazy->id, 103);
    EXPECT_EQ(locator.get<Service>("lazy"), lazy);  // built once
    EXPECT_EQ(built, 3);
    EXPECT_EQ(locator.get<Service>("single"), single);
}

TEST_F(ServiceLocatorTest, LazySingletonIsNotBuiltUntilAskedFor) {
    bool built = false;
    locator.registerLazySingleton<Service>([&] {
        built = true;
        return std::make_shared<Service>(Service{1});
    });
    EXPECT_FALSE(built);
    EXPECT_TRUE(locator.isRegistered<Service>());
    locator.get<Service>();
    EXPECT_TRUE(built);
}

TEST_F(ServiceLocatorTest, UnknownAndDuplicateRegistrationsThrow) {
    EXPECT_THROW(locator.get<Other>(), std::logic_error);
    locator.registerSingleton<Other>(std::make_shared<Other>(), "remote");
    EXPECT_THROW(locator.get<Other>(), std::logic_error);  // only the named one exists
    EXPECT_NO_THROW(locator.get<Other>("remote"));
    EXPECT_THROW(locator.registerSingleton<Other>(std::make_shared<Other>(), "remote"), std::logic_error);
    EXPECT_NO_THROW(locator.registerSingleton<Other>(std::make_shared<Other>(), "mock"));
    // isRegistered uses the same key as get: the unnamed Other was never registered, only "remote"
    // and "mock".
    EXPECT_FALSE(locator.isRegistered<Other>());
    EXPECT_TRUE(locator.isRegistered<Other>("mock"));
}

TEST_F(ServiceLocatorTest, ResetLazySingletonDisposesAndTheNextGetBuildsAnew) {
    int built = 0;
    std::vector<int> disposed;
    locator.registerLazySingleton<Service>([&] { return std::make_shared<Service>(Service{++built}); }, {},
                                           [&](Service &s) { disposed.push_back(s.id); });

    locator.resetLazySingleton<Service>();  // never built: nothing to dispose
    EXPECT_TRUE(disposed.empty());

    auto first = locator.get<Service>();
    locator.resetLazySingleton<Service>();
    EXPECT_EQ(disposed, std::vector<int>{1});
    EXPECT_EQ(first->id, 1);  // a holder keeps its instance alive
    auto second = locator.get<Service>();
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(locator.get<Service>(), second);

    // Unregistering a built lazy singleton runs its dispose callback too, here on the second
    // instance, id 2.
    locator.unregister<Service>();
    EXPECT_EQ(disposed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(locator.isRegistered<Service>());
}

TEST_F(ServiceLocatorTest, ResetDisposesBuiltSingletonsAndOnlyLazyOnesCanBeReset) {
    int disposed = 0;
    locator.registerLazySingleton<Service>([] { return std::make_shared<Service>(Service{1}); }, "built",
                                           [&](Service &) { ++disposed; });
    locator.registerLazySingleton<Service>([] { return std::make_shared<Service>(Service{2}); }, "idle",
                                           [&](Service &) { ++disposed; });
    locator.registerFactory<Other>([] { return std::make_shared<Other>(); });
    // Only "built" is ever created, so the reset below disposes once; "idle" has no instance and
    // its callback never runs.
    locator.get<Service>("built");

    // Other is a factory and Service has no "missing" name, so both resets throw rather than being
    // ignored.
    EXPECT_THROW(locator.resetLazySingleton<Other>(), std::logic_error);
    EXPECT_THROW(locator.resetLazySingleton<Service>("missing"), std::logic_error);
    locator.reset();
    EXPECT_EQ(disposed, 1);
}

TEST_F(ServiceLocatorTest, CreationObserverSeesEveryBuildInOrder) {
    std::vector<std::pair<std::type_index, std::string>> created;
    // A local locator keeps the observer off the shared instance that the other tests reset.
    ServiceLocator local;
    local.setCreationObserver([&](std::type_index type, const std::string &name) { created.emplace_back(type, name); });
    local.registerLazySingleton<Service>([] { return std::make_shared<Service>(Service{1}); });
    local.registerFactory<Other>([] { return std::make_shared<Other>(); }, "mock");
    local.registerSingleton<Other>(std::make_shared<Other>());

    local.get<Other>("mock");
    local.get<Service>();
    local.get<Service>();  // already built: not reported again
    local.get<Other>();    // given instance: never built here
    // Only the factory call and the first lazy build are reported, each with its type and name, an
    // unnamed registration giving an empty name.
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0], std::make_pair(std::type_index(typeid(Other)), std::string("mock")));
    EXPECT_EQ(created[1], std::make_pair(std::type_index(typeid(Service)), std::string()));
}
