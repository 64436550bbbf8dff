#include <gtest/gtest.h>

#include "shared/service_locator.h"

namespace {
struct Service {
    int id;
};
struct Other {};

class ServiceLocatorTest : public ::testing::Test {
protected:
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
    EXPECT_FALSE(locator.isRegistered<Other>());
    EXPECT_TRUE(locator.isRegistered<Other>("mock"));
}
