/*
 * Tests NotificationService with a DesktopNotifications subclass that overrides the protected
 * registration step. The subclass counts successful calls, keeps the last settings and can throw
 * once on demand. The tests show that init registers only once across two calls, that the
 * permission questions are answered without registering, that a refused registration reaches the
 * caller and leaves the library uninitialised so the next init tries again, and that the platform
 * singleton registers without error.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/notifications/desktop_notifications.h"
#include "universal_app_tavrinor/app/logic/notifications/notification_service.h"

namespace {

// The library's platform step, recorded; it can be told to fail.
class RecordingNotifications : public DesktopNotifications {
public:
    int registrations = 0;
    bool failNext = false;
    DesktopNotificationSettings last;

protected:
    void registerApplication(const DesktopNotificationSettings &settings) override {
        // failNext is cleared before throwing, so only one call fails.
        if (failNext) {
            failNext = false;
            throw std::runtime_error("registration refused");
        }
        // Counted only after success, so a refused registration does not add to registrations.
        ++registrations;
        last = settings;
    }
};

}  // namespace

TEST(NotificationService, TwoInitsRegisterTheApplicationOnceWithItsNames) {
    RecordingNotifications library;
    NotificationService service(library);
    test::await(service.init());
    // A second init must not register again.
    test::await(service.init());
    EXPECT_EQ(library.registrations, 1);
    EXPECT_EQ(library.last.appName, "Tavrinor");
    EXPECT_EQ(library.last.appUserModelId, "Tavrinor.Tavrinor.Desktop");
    EXPECT_EQ(library.last.activationId, "{2BA00B74-C8D8-4D1C-A142-2E1E890C28E7}");
    ASSERT_TRUE(library.last.onLaunch);
    library.last.onLaunch("action=open");  // nothing to act on
}

TEST(NotificationService, PermissionQuestionsGetTheDesktopAnswers) {
    RecordingNotifications library;
    NotificationService service(library);
    // The answers are a refused permission (false) and an unknown enabled state (nullopt).
    EXPECT_FALSE(test::await(service.requestNotificationPermission()));
    EXPECT_EQ(test::await(service.areNotificationsEnabled()), std::nullopt);
    EXPECT_EQ(library.registrations, 0);  // neither asks the library
}

TEST(NotificationService, ALibraryErrorReachesTheCallerAndTheNextInitTriesAgain) {
    RecordingNotifications library;
    library.failNext = true;
    NotificationService service(library);
    EXPECT_THROW(test::await(service.init()), std::runtime_error);
    // isInitialized stays false after the throw, which is what lets the next init register;
    // registrations then reads 1 because the refused attempt is not counted.
    EXPECT_FALSE(library.isInitialized());
    test::await(service.init());
    EXPECT_EQ(library.registrations, 1);
}

TEST(DesktopNotifications, ThePlatformInstanceRegistersWithoutError) {
    // instance returns the same object on every call.
    EXPECT_EQ(&DesktopNotifications::instance(), &DesktopNotifications::instance());
    NotificationService service(DesktopNotifications::instance());
    test::await(service.init());
    EXPECT_TRUE(DesktopNotifications::instance().isInitialized());
}
