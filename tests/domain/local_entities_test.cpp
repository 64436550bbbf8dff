/*
 * Checks the local entities: equality and hashing, default values, derived keys and password
 * rules, text forms, and the two-way mapping between enum values and their stored names, including
 * the fallback each parser uses for unknown text.
 */
#include <gtest/gtest.h>

#include "domain/entities/debug_settings_model.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/proxy_traffic_model.h"
#include "domain/entities/session_state.h"

TEST(LocalEntities, LocalProxyModelEqualityAndEmptyInstance) {
    const LocalProxyModel a{
        .localId = 3, .name = "home", .host = "10.0.0.1", .port = 8080, .updatedAt = "2024-01-01T10:00:00.000"};
    LocalProxyModel b = a;
    EXPECT_EQ(a, b);
    // Equal values must hash equally under the same seed.
    EXPECT_EQ(qHash(a, 0), qHash(b, 0));
    // A one-millisecond change in updatedAt breaks equality, so that field takes part in the
    // comparison.
    b.updatedAt = "2024-01-01T10:00:00.001";
    EXPECT_NE(a, b);

    // A default-constructed model is unsaved: localId is 0 and secretId is empty.
    const LocalProxyModel unsaved;
    EXPECT_EQ(unsaved.localId, 0);
    EXPECT_TRUE(unsaved.secretId.isEmpty());
    // secretIdFor places the id after a fixed prefix and a colon, so 42 ends in ":42".
    EXPECT_EQ(LocalProxyModel::secretIdFor(42), "TavrinorLocalProxySecret:42");
    // trafficKey uses the model's own localId, so 3 gives the same key as trafficKeyFor(3).
    EXPECT_EQ(a.trafficKey(), "guest:3");
    EXPECT_EQ(LocalProxyModel::trafficKeyFor(7), "guest:7");
    EXPECT_FALSE(LocalProxyModel{.authenticationMethod = LocalProxyAuthenticationMethod::ipAddress}.needsPassword());
    EXPECT_TRUE(LocalProxyModel{.authenticationMethod = LocalProxyAuthenticationMethod::basicHttp}.needsPassword());
}

TEST(LocalEntities, TextForms) {
    EXPECT_EQ((ProxyTrafficCheckpointModel{"guest:1", 1024}.toString()),
              "ProxyTrafficCheckpointModel(trafficKey: guest:1, singboxDownloadedBytes: 1024)");
    EXPECT_EQ((ProxyTrafficModel{"guest:1", 5}.toString()),
              "ProxyTrafficModel(trafficKey: guest:1, downloadedBytes: 5)");
    EXPECT_EQ(DebugSettingsModel{}.toString(),
              "DebugSettingsModel(isEnabled: false, useMockEndpoint: false, mockIp: , mockPortHttp: 0, "
              "mockPortSocks5: 0, mockUsername: , mockPassword: )");
    // The text form shows that credentials is the default authenticationMethod.
    EXPECT_EQ((LocalProxyModel{.localId = 1, .protocol = TypeProxyEnum::socks}.toString()),
              "LocalProxyModel(localId: 1, name: , host: , port: 0, protocol: TypeProxyEnum.socks, "
              "authenticationMethod: LocalProxyAuthenticationMethod.credentials, username: , secretId: , "
              "publicIp: , countryCode: , createdAt: , updatedAt: )");
    // enumText prefixes the type name, while enumName gives the bare name, as the last check of
    // the next test shows.
    EXPECT_EQ(enumText(SessionState::guest), "SessionState.guest");
    EXPECT_EQ(enumText(SelectedProxySource::local), "SelectedProxySource.local");
    EXPECT_EQ(enumText(LocalProxyAuthenticationMethod::basicHttp), "LocalProxyAuthenticationMethod.basicHttp");
}

TEST(LocalEntities, StoredNamesRoundTrip) {
    // For every value, parsing its enumName gives back that same value.
    for (auto v : enumValues<SessionState>()) EXPECT_EQ(sessionStateFromStoredName(enumName(v)), v);
    for (auto v : enumValues<SelectedProxySource>()) EXPECT_EQ(selectedProxySourceFromStoredName(enumName(v)), v);
    for (auto v : enumValues<LocalProxyAuthenticationMethod>())
        EXPECT_EQ(localProxyAuthenticationMethodFromStoredName(enumName(v)), v);
    for (auto v : enumValues<TypeProxyEnum>()) EXPECT_EQ(localProxyProtocolFromStoredName(enumName(v)), v);
    EXPECT_EQ(enumName(LocalProxyAuthenticationMethod::activeDirectory), "activeDirectory");
}

TEST(LocalEntities, StoredNameFallbacks) {
    // Unknown text, including a stored name in another letter case.
    for (const QString &unknown : {QString("Guest"), QString("LOCAL"), QString(""), QString("bogus")}) {
        // Matching is case-sensitive. An unknown name gives nullopt for the session state, while
        // the other parsers fall back to remote, credentials and http.
        EXPECT_EQ(sessionStateFromStoredName(unknown), std::nullopt) << unknown.toStdString();
        EXPECT_EQ(selectedProxySourceFromStoredName(unknown), SelectedProxySource::remote);
        EXPECT_EQ(localProxyAuthenticationMethodFromStoredName(unknown), LocalProxyAuthenticationMethod::credentials);
        EXPECT_EQ(localProxyProtocolFromStoredName(unknown), TypeProxyEnum::http);
    }
}
