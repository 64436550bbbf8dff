#include <gtest/gtest.h>

#include <QHash>

#include "shared/remote_exception.h"

using json = nlohmann::ordered_json;

TEST(RemoteExceptionTest, TimeoutTextFormPrintsNullsAndFixedErrorCode) {
    const RemoteException e(RemoteExceptionKind::timeout);
    EXPECT_EQ(e.toString().toStdString(),
              "RemoteException: {\n"
              "      kind: RemoteExceptionKind.timeout\n"
              "      httpErrorCode: null,\n"
              "      serverError: null,\n"
              "      rootException: null,\n"
              "      generalServerMessage: {},\n"
              "      generalServerErrorCode: -1,\n"
              "      generalServerErrorId: ,\n"
              "      stackTrace: \n"
              "}");
    EXPECT_EQ(e.type(), AppExceptionType::remote);
}

TEST(RemoteExceptionTest, ServerErrorTextForm) {
    const RemoteException e(RemoteExceptionKind::serverDefined, 400,
                            ServerError(json{{"email", json::array({"Invalid", "Taken"})}, {"error", "Bad"}}),
                            RootException{"TransportException", "bad response", {}});
    const QString text = e.toString();
    EXPECT_TRUE(text.contains(QStringLiteral("      httpErrorCode: 400,\n")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("      serverError: ServerError(generalServerStatusCode: null, generalServerErrorId: null, "
                       "generalMessages: {email: [Invalid, Taken], error: Bad}),\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("      rootException: bad response,\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("      generalServerMessage: {email: [Invalid, Taken], error: Bad},\n")));
}

// Numbers of an error body print through the one JSON text-form printer: huge
// and fractional values come out as written, never through an integer cast.
TEST(RemoteExceptionTest, ServerErrorNumbersInTextForm) {
    const RemoteException e(RemoteExceptionKind::serverDefined, 500,
                            ServerError(json::parse(R"({"limit": 1e300, "low": -1e300, "ratio": 0.5,
                                                        "id": 9007199254740993, "retry": 12.0})")));
    EXPECT_TRUE(e.toString().contains(
        QStringLiteral("generalServerMessage: {limit: 1e+300, low: -1e+300, ratio: 0.5, id: 9007199254740993, "
                       "retry: 12.0},\n")))
        << e.toString().toStdString();
}

TEST(RemoteExceptionTest, GeneralMessagesEmptyWithoutServerError) {
    const RemoteException without(RemoteExceptionKind::network);
    auto messages = without.generalMessages();
    EXPECT_TRUE(messages.is_object());
    EXPECT_TRUE(messages.empty());
    messages["x"] = 1;  // a fresh, modifiable copy
    EXPECT_TRUE(without.generalMessages().empty());

    const RemoteException with(RemoteExceptionKind::serverDefined, 500, ServerError(json{{"error", "boom"}}));
    EXPECT_EQ(with.generalMessages()["error"], "boom");
}

TEST(RemoteExceptionTest, ServerErrorEqualityIgnoresKeyOrderButNotListOrder) {
    const ServerError a(json{{"a", 1}, {"b", json{{"x", json::array({1, 2})}, {"y", "t"}}}});
    const ServerError b(json{{"b", json{{"y", "t"}, {"x", json::array({1, 2})}}}, {"a", 1}});
    const ServerError c(json{{"a", 1}, {"b", json{{"x", json::array({2, 1})}, {"y", "t"}}}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, c);
    EXPECT_NE(a, ServerError(json{{"a", 1}}, 5));
    // Integers compare exactly, an integer and a double by value.
    EXPECT_NE(ServerError(json{{"id", 9007199254740993LL}}), ServerError(json{{"id", 9007199254740992LL}}));
    EXPECT_EQ(ServerError(json{{"n", 1}}), ServerError(json{{"n", 1.0}}));
}

TEST(RemoteExceptionTest, SharedConstantsAreSingleInstances) {
    EXPECT_EQ(RemoteExceptions::cancellation(), RemoteExceptions::cancellation());
    EXPECT_EQ(RemoteExceptions::cancellation()->kind(), RemoteExceptionKind::cancellation);
    EXPECT_FALSE(RemoteExceptions::cancellation()->rootException().has_value());
    EXPECT_EQ(RemoteExceptions::unknown()->kind(), RemoteExceptionKind::unknown);
    EXPECT_EQ(RemoteExceptions::refreshTokenFailed()->kind(), RemoteExceptionKind::refreshTokenFailed);
    // Same contents, different identity.
    EXPECT_NE(makeRemoteException(RemoteExceptionKind::unknown), RemoteExceptions::unknown());
}

TEST(RemoteExceptionTest, KindIndexOrder) {
    const std::pair<RemoteExceptionKind, const char *> table[] = {
        {RemoteExceptionKind::noInternet, "RemoteExceptionKind.noInternet"},
        {RemoteExceptionKind::network, "RemoteExceptionKind.network"},
        {RemoteExceptionKind::serverDefined, "RemoteExceptionKind.serverDefined"},
        {RemoteExceptionKind::serverUndefined, "RemoteExceptionKind.serverUndefined"},
        {RemoteExceptionKind::badCertificate, "RemoteExceptionKind.badCertificate"},
        {RemoteExceptionKind::refreshTokenFailed, "RemoteExceptionKind.refreshTokenFailed"},
        {RemoteExceptionKind::timeout, "RemoteExceptionKind.timeout"},
        {RemoteExceptionKind::cancellation, "RemoteExceptionKind.cancellation"},
        {RemoteExceptionKind::unknown, "RemoteExceptionKind.unknown"},
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(static_cast<int>(table[i].first), i);
        EXPECT_EQ(remoteExceptionKindName(table[i].first).toStdString(), table[i].second);
    }
}
