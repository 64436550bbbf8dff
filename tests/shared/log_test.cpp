#include <gtest/gtest.h>

#include "shared/log.h"

namespace {
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { appLogger().clearHistory(); }
    const AppLogEntry &last() const { return appLogger().history().last(); }
};
}  // namespace

TEST_F(LogTest, PrefixesAndLevels) {
    struct Case {
        std::function<void()> call;
        AppLogLevel level;
        QString text;
    };
    const Case cases[] = {
        {[] { Log::d(QStringLiteral("hello"), QStringLiteral("FLAVOR")); }, AppLogLevel::debug,
         QStringLiteral("[FLAVOR] 💡 hello")},
        {[] { Log::d(QStringLiteral("hello")); }, AppLogLevel::debug, QStringLiteral("💡 hello")},
        {[] { Log::d(QStringLiteral("x"), QString()); }, AppLogLevel::debug, QStringLiteral("💡 x")},
        {[] { Log::e(QStringLiteral("bad"), QStringLiteral("net")); }, AppLogLevel::error,
         QStringLiteral("[net] 💢 bad")},
    };
    for (const auto &c : cases) {
        c.call();
        EXPECT_EQ(last().level, c.level);
        EXPECT_EQ(last().text, c.text);
    }
}

TEST_F(LogTest, ErrorWithStackTraceGoesToTheErrorHandler) {
    Log::e(QStringLiteral("boom"), QStringLiteral("tag"), QStringLiteral("#0 main"));
    EXPECT_EQ(last().level, AppLogLevel::exception);
    EXPECT_EQ(last().errorObject, QStringLiteral("💢 boom"));
    EXPECT_EQ(last().text, QStringLiteral("[tag] 💢 boom"));
    EXPECT_EQ(last().stackTrace, QStringLiteral("#0 main"));

    AppLog::handle(QStringLiteral("err"), QStringLiteral("trace"), QStringLiteral("Uncaught exception"));
    EXPECT_EQ(last().text, QStringLiteral("Uncaught exception"));
    EXPECT_EQ(last().errorObject, QStringLiteral("err"));
}

TEST_F(LogTest, MockReportLines) {
    Log::requestMock(QStringLiteral("login"), true, QStringLiteral("requestLogin"), QStringLiteral("denied"));
    EXPECT_EQ(last().level, AppLogLevel::error);
    EXPECT_EQ(last().text, QStringLiteral("🔴 METHOD: requestLogin\n🔴 DESCRIPTION: login\n🔴 PARAMETERS: null\n"
                                          "🔴 ERROR: denied"));
    Log::requestMock(QStringLiteral("d"), false, QStringLiteral("m"), std::nullopt, QStringLiteral("{a: 1}"));
    EXPECT_EQ(last().level, AppLogLevel::info);
    EXPECT_EQ(last().text,
              QStringLiteral("🟢 METHOD: m\n🟢 DESCRIPTION: d\n🟢 PARAMETERS: {a: 1}\n🟢 RESPONSE: null"));
}

TEST_F(LogTest, SecretsNeverReachTheHistory) {
    Log::d(QStringLiteral("POST /auth {\"email\":\"a@b.c\",\"password\":\"hunter2\",\"p\":1}"));
    Log::d(QStringLiteral("Authorization: Bearer eyJhbGciOi.secret.token"));
    Log::d(QStringLiteral("{\"access_token\": \"AT-123\", \"refresh_token\":\"RT-456\", \"token\": 789}"));
    Log::d(QStringLiteral("{username: u, password: hunter2, access: AT-1}"));
    Log::requestMock(QStringLiteral("x"), false, QStringLiteral("m"), QStringLiteral("{refresh: RT-9}"));
    Log::e(QStringLiteral("{\"password\":\"hunter2\"}"), {}, QStringLiteral("trace"));
    for (const auto &entry : appLogger().history()) {
        for (const QString &secret :
             {QStringLiteral("hunter2"), QStringLiteral("eyJhbGciOi"), QStringLiteral("AT-123"),
              QStringLiteral("RT-456"), QStringLiteral("789"), QStringLiteral("AT-1"), QStringLiteral("RT-9")}) {
            EXPECT_FALSE(entry.text.contains(secret)) << entry.text.toStdString();
            EXPECT_FALSE(entry.errorObject.contains(secret)) << entry.errorObject.toStdString();
        }
    }
    EXPECT_TRUE(appLogger().history().at(0).text.contains(QStringLiteral("\"email\":\"a@b.c\"")));
    EXPECT_TRUE(appLogger().history().at(1).text.contains(QStringLiteral("Bearer ***")));
}

TEST_F(LogTest, HeaderRedaction) {
    EXPECT_EQ(Redaction::redactHeaderValue(QStringLiteral("Authorization"), QStringLiteral("Bearer abc")),
              QStringLiteral("Bearer ***"));
    EXPECT_EQ(Redaction::redactHeaderValue(QStringLiteral("Content-Type"), QStringLiteral("application/json")),
              QStringLiteral("application/json"));
}
