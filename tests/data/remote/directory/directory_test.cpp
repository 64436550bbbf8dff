/*
 * Tests the directory repository, which serves the countries list and content pages. Calls go
 * through DirectoryRepositoryImpl, DirectoryRemoteDataSource, DirectoryApiService and
 * DirectoryAppServerApiClient to a fake backend. The tests check which JSON shapes decode, that
 * the wrong ones fail as unknown errors, that directory calls carry no token even when signed in,
 * and that a 401 comes back as the answer. A last test puts a hand-written DirectoryDataSource in
 * place of the remote source to show the repository passes calls and results through unchanged.
 */
#include <gtest/gtest.h>

#include "data/network/clients/directory_app_server_api_client.h"
#include "data/network/clients/orders_app_server_api_client.h"
#include "data/remote/directory/directory_remote_data_source.h"
#include "data/remote/directory/directory_repository_impl.h"
#include "data/remote/remote_test_support.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;

namespace {

class DirectoryTest : public remotetest::OneBackend {
protected:
    // The API client is built from the switcher alone, unlike the tokenClient used for orders, so
    // it has no token to attach to requests.
    void SetUp() override {
        OneBackend::SetUp();
        repository = std::make_shared<DirectoryRepositoryImpl>(std::make_shared<DirectoryRemoteDataSource>(
            std::make_shared<DirectoryApiService>(std::make_shared<DirectoryAppServerApiClient>(switcher))));
    }

    std::shared_ptr<DirectoryRepository> repository;
};

}  // namespace

TEST_F(DirectoryTest, CountriesComeFromTheCountriesListOnly) {
    answer("GET", QStringLiteral("/landing/countries"), FakeRoute::json(200, json::parse(R"({"countries": [
               {"code": "de", "name_en": "Germany", "name_ru": "Германия", "name_local": "Deutschland",
                "flag_url": "https://example.com/de.svg"},
               {"code": "nl"}]})")));
    const auto countries = test::await(repository->fetchCountries());
    ASSERT_TRUE(countries.isSuccess());
    // The second country sends only a code, and its expected model shows that the missing names
    // and flag URL stay empty.
    EXPECT_EQ(countries.value(), (QList<CountryModel>{{.code = "de",
                                                       .nameEn = "Germany",
                                                       .nameRu = QStringLiteral("Германия"),
                                                       .nameLocal = "Deutschland",
                                                       .flagUrl = "https://example.com/de.svg"},
                                                      {.code = "nl"}}));

    // An empty countries array is a success with an empty list, not an error.
    answer("GET", QStringLiteral("/landing/countries"), FakeRoute::json(200, {{"countries", json::array()}}));
    EXPECT_EQ(test::await(repository->fetchCountries()).value(), QList<CountryModel>{});

    struct Case {
        const char *name;
        json body;
    };
    // Each body is a 200 with the wrong shape, and each one must fail as unknown. One wrongly
    // typed field in one element fails the whole list, not just that country.
    const std::vector<Case> failing = {
        {"bare array", json::array({{{"code", "de"}}})},
        {"object without countries", json::object()},
        {"countries as an object", {{"countries", {{"code", "de"}}}}},
        {"element not an object", {{"countries", {"de"}}}},
        {"name as a number", {{"countries", {{{"code", "de"}, {"name_en", 1}}}}}},
    };
    for (const auto &c : failing) {
        answer("GET", QStringLiteral("/landing/countries"), FakeRoute::json(200, c.body));
        remotetest::expectUnknown(test::await(repository->fetchCountries()).error(), false, c.name);
    }
}

TEST_F(DirectoryTest, ContentIsTheTextOrEmpty) {
    struct Case {
        const char *name;
        json body;
        QString content;
    };
    // Null content and missing content both decode to a null QString, so the page comes back empty
    // instead of failing.
    const std::vector<Case> cases = {
        {"text", {{"content", "<p>Policy</p>"}}, QStringLiteral("<p>Policy</p>")},
        {"null", {{"content", nullptr}}, QString()},
        {"missing", json::object(), QString()},
    };
    for (const auto &c : cases) {
        answer("GET", QStringLiteral("/content"), FakeRoute::json(200, c.body));
        const auto content = test::await(repository->fetchContent(QStringLiteral("policy"), "ru"));
        ASSERT_TRUE(content.isSuccess()) << c.name;
        EXPECT_EQ(content.value().content, c.content) << c.name;
    }
    // Taken from the last call in the loop: the query holds key first, then lang, each with its
    // value.
    EXPECT_EQ(lastRequest().query, (QList<QPair<QString, std::optional<QString>>>{{"key", "policy"}, {"lang", "ru"}}));

    // A top-level array fails as unknown, and so does a number in place of the content text. The
    // second case checks only the kind.
    answer("GET", QStringLiteral("/content"), FakeRoute::json(200, json::array()));
    remotetest::expectUnknown(test::await(repository->fetchContent("agreement", "en")).error(), false,
                              "array instead of an object");
    answer("GET", QStringLiteral("/content"), FakeRoute::json(200, {{"content", 5}}));
    EXPECT_EQ(test::await(repository->fetchContent("agreement", "en")).error()->kind(), RemoteExceptionKind::unknown);
}

TEST_F(DirectoryTest, DirectoryRequestsNeverCarryATokenEvenWhenSignedIn) {
    answer("GET", QStringLiteral("/landing/countries"), FakeRoute::json(200, {{"countries", json::array()}}));
    answer("GET", QStringLiteral("/content"), FakeRoute::json(200, json::object()));
    answer("GET", QStringLiteral("/orders"), FakeRoute::json(200, json::array()));
    // Signed in: a token-carrying client sends the stored token.
    test::await(tokenClient<OrdersAppServerApiClient>()->request<json>(RestMethod::get, QStringLiteral("/orders")));
    ASSERT_TRUE(test::await(repository->fetchCountries()).isSuccess());
    ASSERT_TRUE(test::await(repository->fetchContent("policy", "en")).isSuccess());

    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("authorization"), QByteArray("Bearer token-1"));  // signed in
    EXPECT_FALSE(requests[1].header("authorization"));
    EXPECT_FALSE(requests[2].header("authorization"));

    // A 401 on the directory is the answer: no re-login, no repeat.
    answer("GET", QStringLiteral("/content"), FakeRoute::json(401, {{"detail", "no"}}));
    const auto refused = test::await(repository->fetchContent("policy", "en"));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error()->kind(), RemoteExceptionKind::serverDefined);
    // Zero login requests here contrasts with the orders test, where the token client signs in
    // after a 401 and repeats the call.
    EXPECT_EQ(backend.requestCount("POST", api(QStringLiteral("/user/login"))), 0);
}

TEST(DirectoryRepositoryImpl, ForwardsToTheRemoteSource) {
    // The fake source records each call as text, so both the order of the calls and the arguments
    // passed through can be compared afterwards.
    struct Directory : DirectoryDataSource {
        QStringList seen;
        QCoro::Task<Result<QList<CountryModel>>> fetchCountries() override {
            seen << QStringLiteral("countries");
            co_return QList<CountryModel>{{.code = "de"}};
        }
        QCoro::Task<Result<ContentModel>> fetchContent(QString key, QString lang) override {
            seen << key + QLatin1Char(' ') + lang;
            co_return ContentModel{"html"};
        }
    };
    auto directory = std::make_shared<Directory>();
    // The second constructor argument is null, and both forwarding calls still succeed without it.
    DirectoryRepositoryImpl repository(directory, nullptr);
    EXPECT_EQ(test::await(repository.fetchCountries()).value(), QList<CountryModel>{{.code = "de"}});
    EXPECT_EQ(test::await(repository.fetchContent(QStringLiteral("policy"), QStringLiteral("ru"))).value(),
              ContentModel{"html"});
    EXPECT_EQ(directory->seen, (QStringList{"countries", "policy ru"}));
}
