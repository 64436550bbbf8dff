#pragma once

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QEventLoop>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "shared/service_locator.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/support/app_registrations.h"

namespace storetest {

// Holds the operations a test names until it lets them go on.
class Holds : public QObject {
    Q_OBJECT
public:
    void hold(const QString &operation) { m_held.insert(operation); }
    void release(const QString &operation) {
        m_held.remove(operation);
        emit released();
    }
    // Awaited by a fake before it answers.
    QCoro::Task<void> pass(QString operation) {
        while (m_held.contains(operation)) co_await qCoro(this, &Holds::released);
    }

signals:
    void released();

private:
    QSet<QString> m_held;
};

// One snack bar as the queue showed it.
struct ShownSnackBar {
    QString text;
    QString type;
    int seconds = 0;
    friend bool operator==(const ShownSnackBar &, const ShownSnackBar &) = default;
};

inline std::ostream &operator<<(std::ostream &out, const ShownSnackBar &s) {
    return out << s.type.toStdString() << " \"" << s.text.toStdString() << "\" " << s.seconds << " s";
}

// The process's service locator filled as a run fills it, over the
// in-memory fake repositories (a test swaps in its own with `replace`), with
// a navigation service whose snack bars have a host and are recorded; time
// at a fiftieth. Everything is dropped again after the test.
class StoreTest : public ::testing::Test {
protected:
    static constexpr double kTimeScale = 0.02;

    void SetUp() override {
        ServiceLocator &locator = serviceLocator();
        locator.reset();
        apptest::registerAsARun(locator);
        SnackBarQueue &queue = *navigation().snackBars();
        queue.attachHost();
        QObject::connect(&queue, &SnackBarQueue::currentChanged, &m_context, [this, &queue] {
            if (queue.isVisible() && queue.serial() != m_lastSerial) {
                m_lastSerial = queue.serial();
                snackBars.push_back({queue.text(), queue.typeName(), queue.durationInSeconds()});
            }
        });
    }

    void TearDown() override {
        // Lets fire-and-forget work of the test end before its services go,
        // and work that ends with them (a pause of a service) after.
        QCoreApplication::processEvents();
        serviceLocator().reset();
        QCoreApplication::processEvents();
    }

    // The repository `Interface` becomes `repository` for everything built afterwards.
    template <typename Interface, typename Fake>
    std::shared_ptr<Fake> replace(std::shared_ptr<Fake> repository) {
        serviceLocator().unregister<Interface>();
        serviceLocator().registerSingleton<Interface>(repository);
        return repository;
    }

    template <typename T>
    std::shared_ptr<T> get() {
        return serviceLocator().get<T>();
    }

    NavigationService &navigation() { return *serviceLocator().get<NavigationService>(); }

    // Lets `seconds` of scaled time pass on the event loop.
    static void pass(double seconds) {
        QEventLoop loop;
        QTimer::singleShot(TimeScale::ms(qint64(seconds * 1000)), &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Lets queued work run (no time passes).
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    test::ScopedTimeScale timeScale{kTimeScale};
    std::vector<ShownSnackBar> snackBars;
    Holds holds;

private:
    QObject m_context;
    int m_lastSerial = 0;
};

}  // namespace storetest
