/*
 * Tests the guards that turn failures into log entries and crash reports. SetUp clears the log and
 * collects each report through the FirebaseRuntime observer, and entries() finds log entries whose
 * text equals a message exactly. The cases cover an exception escaping a spawned task with and
 * without a live guard, an exception thrown in an event handler, a QML error, Qt messages by
 * level, the previous message handler put back when the guard goes, and a second guard refused
 * while one exists.
 */
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QCoroTimer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "shared/app_logger.h"
#include "shared/spawn.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/error_guards.h"
#include "universal_app_tavrinor/app/logic/startup/firebase_runtime.h"

namespace {

// Enabled from debug level up, so the warning and critical messages below reach the handler.
Q_LOGGING_CATEGORY(testCategory, "tavrinor.test", QtDebugMsg)

struct RecordedReport {
    QString error;
    QString stackTrace;
    std::optional<QString> reason;
};

class ErrorGuardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        appLogger().clearHistory();
        FirebaseRuntime::setObserverForTesting(
            [this](const QString &error, const QString &stack, const std::optional<QString> &reason) {
                reports.push_back({error, stack, reason});
            });
    }
    void TearDown() override { FirebaseRuntime::setObserverForTesting({}); }

    // Matches the whole text exactly, so a test gives the full formatted message, category prefix
    // included.
    QList<AppLogEntry> entries(const QString &message) const {
        QList<AppLogEntry> found;
        for (const AppLogEntry &entry : appLogger().history())
            if (entry.text == message) found << entry;
        return found;
    }

    std::vector<RecordedReport> reports;
};

QCoro::Task<void> failAfterATurn() {
    // The sleep makes the throw happen after spawn has returned, when the task resumes from the
    // event loop.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error("step failed");
}

}  // namespace

TEST_F(ErrorGuardsTest, AnExceptionEscapingASpawnedTaskIsReportedOnce) {
    ErrorGuards guards;
    spawn(failAfterATurn());
    ASSERT_TRUE(test::waitUntil([&] { return !reports.empty(); }));
    // One more pass of events lets any duplicate entry or report arrive before the counts are
    // checked.
    QCoreApplication::processEvents();
    const auto uncaught = entries(QStringLiteral("Uncaught exception"));
    ASSERT_EQ(uncaught.size(), 1);
    EXPECT_EQ(uncaught.first().errorObject, QStringLiteral("step failed"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, QStringLiteral("step failed"));
    // A failure from a spawned task is reported without a reason.
    EXPECT_FALSE(reports[0].reason.has_value());
}

TEST_F(ErrorGuardsTest, WithoutTheGuardASpawnedFailureIsOnlyLogged) {
    { ErrorGuards guards; }
    spawn(failAfterATurn());
    ASSERT_TRUE(test::waitUntil([&] { return !entries(QStringLiteral("Uncaught exception")).isEmpty(); }));
    EXPECT_TRUE(reports.empty());
}

TEST_F(ErrorGuardsTest, AThrowInAnEventHandlerIsAPlatformDispatcherErrorAndTheProcessGoesOn) {
    ErrorGuards guards;
    // Installed with no QML engine.
    guards.installFrameworkHandlers(nullptr);
    QTimer::singleShot(0, [] { throw std::runtime_error("handler failed"); });
    bool later = false;
    // The later timer firing shows the event loop went on after the throw.
    QTimer::singleShot(5, [&] { later = true; });
    ASSERT_TRUE(test::waitUntil([&] { return later; }));
    QCoreApplication::processEvents();
    const auto dispatcher = entries(QStringLiteral("Platform dispatcher error"));
    ASSERT_EQ(dispatcher.size(), 1);
    EXPECT_EQ(dispatcher.first().errorObject, QStringLiteral("handler failed"));
    EXPECT_FALSE(dispatcher.first().stackTrace.isEmpty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, QStringLiteral("handler failed"));
}

TEST_F(ErrorGuardsTest, AQmlErrorIsLoggedWithItsDescriptionAndLocation) {
    ErrorGuards guards;
    QQmlEngine engine;
    guards.installFrameworkHandlers(&engine);
    QQmlComponent component(&engine);
    // The call on the second line fails when the object completes; the entry carries that line in
    // its error object and stack trace, and the report's reason is the description.
    component.setData("import QtQml\nQtObject { Component.onCompleted: missingFunction() }",
                      QUrl(QStringLiteral("file:///guarded/Broken.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object);
    const QString description = QStringLiteral("ReferenceError: missingFunction is not defined");
    ASSERT_TRUE(test::waitUntil([&] { return !entries(description).isEmpty(); }));
    const AppLogEntry entry = entries(description).first();
    EXPECT_EQ(entry.level, AppLogLevel::exception);
    EXPECT_TRUE(entry.errorObject.contains(QStringLiteral("Broken.qml:2"))) << entry.errorObject.toStdString();
    EXPECT_TRUE(entry.stackTrace.startsWith(QStringLiteral("at file:///guarded/Broken.qml:2:")))
        << entry.stackTrace.toStdString();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, description);
}

TEST_F(ErrorGuardsTest, QtMessagesGoToTheLogByLevelAndTheHandlerIsPutBack) {
    {
        ErrorGuards guards;
        guards.installFrameworkHandlers(nullptr);
        // The critical message becomes a "Framework error" entry with a stack trace and one
        // report; the warning becomes an entry prefixed with its category and no report.
        qCCritical(testCategory) << "renderer lost";
        qCWarning(testCategory) << "font missing";
        const auto framework = entries(QStringLiteral("Framework error (tavrinor.test)"));
        ASSERT_EQ(framework.size(), 1);
        EXPECT_EQ(framework.first().errorObject, QStringLiteral("renderer lost"));
        EXPECT_FALSE(framework.first().stackTrace.isEmpty());  // the handler's own call stack
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].reason, QStringLiteral("Framework error (tavrinor.test)"));
        EXPECT_FALSE(entries(QStringLiteral("[tavrinor.test] font missing")).isEmpty());
    }
    // With the guard gone the previous handler is back, so the critical message below adds nothing
    // to the log history.
    appLogger().clearHistory();
    qCCritical(testCategory) << "after the guard";
    EXPECT_TRUE(appLogger().history().isEmpty());
}

TEST_F(ErrorGuardsTest, OnlyOneGuardAtATime) {
    ErrorGuards guards;
    // Creating a second guard while the first exists throws logic_error.
    EXPECT_THROW(ErrorGuards(), std::logic_error);
}
