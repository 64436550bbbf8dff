#pragma once

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "shared/service_locator.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/startup/firebase_runtime.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/support/app_registrations.h"

namespace apptest {

// Holds fakes back until the test lets them go on: a fake awaits
// `qCoro(&gate, &Gate::opened)`.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

// The process's service locator filled as a run fills it up to the
// application block, over the in-memory fake repositories, with a navigation
// service whose snack bars have a host; a quiet request handler; time at a
// fiftieth. Everything is dropped again after the test.
class AppServicesTest : public ::testing::Test {
protected:
    static constexpr double kTimeScale = 0.02;

    void SetUp() override {
        NetworkRequestHandler::resetForTesting();
        ServiceLocator &locator = serviceLocator();
        locator.reset();
        apptest::registerAsARun(locator);
        navigation().attachSnackBarHost();
        FirebaseRuntime::setObserverForTesting(
            [this](const QString &, const QString &, const std::optional<QString> &reason) {
                crashReasons.append(reason.value_or(QStringLiteral("<none>")));
            });
    }

    void TearDown() override {
        FirebaseRuntime::setObserverForTesting({});
        serviceLocator().reset();
        NetworkRequestHandler::resetForTesting();
    }

    template <typename T>
    std::shared_ptr<T> get() {
        return serviceLocator().get<T>();
    }
    // The fake behind a repository interface.
    template <typename Fake, typename Interface>
    Fake &fake() {
        return dynamic_cast<Fake &>(*serviceLocator().get<Interface>());
    }

    DomainFakes::FakeAuthRepository &authRepository() {
        return fake<DomainFakes::FakeAuthRepository, AuthRepository>();
    }

    NavigationService &navigation() { return *serviceLocator().get<NavigationService>(); }
    SnackBarQueue &snackBars() { return *navigation().snackBars(); }
    // How many snack bars were shown so far.
    int snackBarsShown() { return snackBars().serial(); }

    // Lets `seconds` of scaled time pass on the event loop.
    static void pass(double seconds) {
        QEventLoop loop;
        QTimer::singleShot(TimeScale::ms(qint64(seconds * 1000)), &loop, &QEventLoop::quit);
        loop.exec();
    }

    test::ScopedTimeScale timeScale{kTimeScale};
    QStringList crashReasons;
};

}  // namespace apptest
