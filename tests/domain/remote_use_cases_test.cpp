/*
 * Checks that the remote use cases are thin wrappers: each passes its arguments to one repository
 * method and returns that method's Result unchanged. Most cases go through
 * expectFailurePassesThrough. The fakes fail by default with a stored failure object, and the
 * helper compares both the returned error and the single call string the fake recorded. A call
 * string is the method name followed by the arguments in the fake's own formatting, so a mismatch
 * also shows when a use case renames, reorders or adds arguments. The remaining tests cover the
 * success path, the two use cases that return plain values, and the settings mock flag.
 */
#include <gtest/gtest.h>

#include "domain/use_cases/auth_use_cases.h"
#include "domain/use_cases/directory_use_cases.h"
#include "domain/use_cases/orders_use_cases.h"
#include "domain/use_cases/proxy_use_cases.h"
#include "domain/use_cases/server_health_use_cases.h"
#include "domain/use_cases/settings_use_cases.h"
#include "domain/use_cases/tickets_use_cases.h"
#include "domain/fakes/fake_repositories.h"
#include "support/test_support.h"

using namespace DomainFakes;

namespace {

// Runs the use case and checks that it hands back the repository's failure
// itself (the same exception object) and the arguments the repository got.
template <typename UseCase, typename Repository, typename... Args>
void expectFailurePassesThrough(const std::shared_ptr<Repository> &repository, const QString &expectedCall,
                                Args... args) {
    // Cleared first so the comparison below sees only this run's call, even though one fake is
    // reused across many use cases.
    repository->calls.clear();
    // Each run builds a fresh use case over the shared repository. The args are passed as copies,
    // in the order the use case's execute takes them.
    const auto result = test::await(UseCase(repository).execute(args...));
    // An ASSERT here returns only from this helper, so the test goes on to the next use case. The
    // expected call string is streamed to identify which one failed.
    ASSERT_TRUE(result.isFailure()) << expectedCall.toStdString();
    EXPECT_EQ(result.error(), repository->failure) << expectedCall.toStdString();
    EXPECT_EQ(repository->calls, QStringList{expectedCall});
}

}  // namespace

TEST(RemoteUseCases, ProxyFailuresPassThroughUnchanged) {
    auto repo = std::make_shared<FakeProxyRepository>();
    const QueryMap query{{"limit", 100}, {"offset", 0}};
    // One query map is reused for the five list-style proxy fetches, and each must reach its own
    // repository method with the map serialized unchanged.
    expectFailurePassesThrough<FetchProxyUseCase>(repo, R"(fetchProxy {"limit":100,"offset":0})", query);
    expectFailurePassesThrough<FetchProxyCountUseCase>(repo, R"(fetchProxyCount {"limit":100,"offset":0})", query);
    expectFailurePassesThrough<FetchProxyIdsUseCase>(repo, R"(fetchProxyIds {"limit":100,"offset":0})", query);
    expectFailurePassesThrough<FetchProxyIpsUseCase>(repo, R"(fetchProxyIps {"limit":100,"offset":0})", query);
    expectFailurePassesThrough<FetchMtProxiesUseCase>(repo, R"(fetchMtProxies {"limit":100,"offset":0})", query);
    // Method names do not always match the use case: FetchTodaysProxyTrafficUseCase calls
    // fetchTodaysTraffic, and PutProxyAccessipUseCase calls putProxyAccessIp.
    expectFailurePassesThrough<FetchTodaysProxyTrafficUseCase>(repo, "fetchTodaysTraffic [1, 2]", QList<qint64>{1, 2});
    expectFailurePassesThrough<EnableProtocolUseCase>(repo, "enableProtocol 5 vless", qint64(5), QString("vless"));
    expectFailurePassesThrough<ChangeTypeProxyUseCase>(repo, R"(changeTypeProxy [{"proxyId":1,"type":"http"}])",
                                                       QList<BodyMap>{{{"proxyId", 1}, {"type", "http"}}});
    expectFailurePassesThrough<PutIdSelectedProxyUseCase>(repo, "putIdSelectedProxy 3", qint64(3));
    // Use cases without arguments record only the method name.
    expectFailurePassesThrough<GetIdSelectedProxyUseCase>(repo, "getIdSelectedProxy");
    expectFailurePassesThrough<PutProxyAccessipUseCase>(repo, R"(putProxyAccessIp {"ids":[1]} 4)",
                                                        BodyMap{{"ids", {1}}}, qint64(4));
    expectFailurePassesThrough<DeleteProxyAccessipUseCase>(repo, R"(deleteProxyAccessIp {"proxy_id":4})",
                                                           QueryMap{{"proxy_id", 4}});
    expectFailurePassesThrough<PutProxyTagsUseCase>(repo, R"(putProxyTags {"ids":[2]} 4)", BodyMap{{"ids", {2}}},
                                                    qint64(4));
    expectFailurePassesThrough<DeleteProxyTagsUseCase>(repo, R"(deleteProxyTags {"tag_id":2})",
                                                       QueryMap{{"tag_id", 2}});
    expectFailurePassesThrough<ChangeNotesUseCase>(repo, R"(changeNotes {"comment":"x"} 4)", BodyMap{{"comment", "x"}},
                                                   qint64(4));
    expectFailurePassesThrough<FetchPublicIpInfoUseCase>(repo, "fetchPublicIpInfo");

    // The other repositories use the helper the same way, each with its own fake, failure and call
    // list.
    auto orders = std::make_shared<FakeOrdersRepository>();
    expectFailurePassesThrough<FetchOrdersUseCase>(orders, R"(fetchOrders {"limit":50})", QueryMap{{"limit", 50}});
    auto directory = std::make_shared<FakeDirectoryRepository>();
    expectFailurePassesThrough<FetchCountriesUseCase>(directory, "fetchCountries");
    expectFailurePassesThrough<FetchContentUseCase>(directory, "fetchContent privacy ru", QString("privacy"),
                                                    QString("ru"));
    auto health = std::make_shared<FakeServerHealthRepository>();
    expectFailurePassesThrough<CheckServerHealthUseCase>(health, "checkServerHealth");
}

TEST(RemoteUseCases, AccountFailuresPassThroughUnchanged) {
    auto auth = std::make_shared<FakeAuthRepository>();
    const BodyMap body{{"email", "a@b.c"}};
    expectFailurePassesThrough<RequestLoginUseCase>(auth, R"(requestLogin {"email":"a@b.c"})", body);
    expectFailurePassesThrough<RequestRegistrationUseCase>(auth, R"(requestRegistration {"email":"a@b.c"})", body);
    expectFailurePassesThrough<RequestRecoveryPasswordUseCase>(auth, R"(requestRecoveryPassword {"email":"a@b.c"})",
                                                               body);
    expectFailurePassesThrough<RequestConfirmationRecoveryPasswordUseCase>(
        auth, R"(requestConfirmationRecoveryPassword {"email":"a@b.c"})", body);
    expectFailurePassesThrough<RequestRefreshTokenUseCase>(auth, "requestRefreshToken");
    expectFailurePassesThrough<AcceptTermsUseCase>(auth, "acceptTerms");
    expectFailurePassesThrough<FetchAcceptTermsUseCase>(auth, "fetchAcceptTerms");

    auto settings = std::make_shared<FakeSettingsRepository>();
    expectFailurePassesThrough<FetchUserUseCase>(settings, "fetchUser");
    // Names differ here too: SetUpdatePasswordUseCase calls updatePassword, CreateTagUseCase calls
    // createTags, DeleteTegUseCase calls deleteTags, ChangeProtocolUseCase calls changeProtokol
    // and DeleteUserUseCase calls deleteAccount.
    expectFailurePassesThrough<SetUpdatePasswordUseCase>(settings, R"(updatePassword {"email":"a@b.c"})", body);
    expectFailurePassesThrough<FetchAccessIpUseCase>(settings, R"(fetchAccessIp {"limit":100})",
                                                     QueryMap{{"limit", 100}});
    expectFailurePassesThrough<CreateAccessIPUseCase>(settings, R"(createAccessIp {"email":"a@b.c"})", body);
    expectFailurePassesThrough<DeleteAccessIPUseCase>(settings, "deleteAccessIp 42", qint64(42));
    expectFailurePassesThrough<FetchTagsUseCase>(settings, R"(fetchTags {"query":"x"})", QueryMap{{"query", "x"}});
    expectFailurePassesThrough<CreateTagUseCase>(settings, R"(createTags {"email":"a@b.c"})", body);
    expectFailurePassesThrough<DeleteTegUseCase>(settings, "deleteTags 7", qint64(7));
    expectFailurePassesThrough<FetchFAQUseCase>(settings, R"(fetchFAQ {"lang":"en"})", QueryMap{{"lang", "en"}});
    expectFailurePassesThrough<FetchProtocolUseCase>(settings, "fetchProtocol");
    expectFailurePassesThrough<ChangeProtocolUseCase>(settings, "changeProtokol socks", QString("socks"));
    expectFailurePassesThrough<FetchFlagPushNotificationUseCase>(settings, "fetchFlagPushNotification");
    expectFailurePassesThrough<ChangeFlagPushNotificationUseCase>(settings, "changeFlagPushNotification true", true);
    // For list arguments the fake records only the element count, so "checkProxy 1" means one
    // CheckProxyModel was forwarded. checkSpeed puts the proxy type's enum name after its count of
    // 2.
    expectFailurePassesThrough<CheckProxyUseCase>(settings, "checkProxy 1",
                                                  QList<CheckProxyModel>{CheckProxyModel{"h", "1"}});
    expectFailurePassesThrough<CheckSpeedUseCase>(settings, "checkSpeed 2 TypeProxyEnum.socks",
                                                  QList<ProxyModel>{ProxyModel{}, ProxyModel{}}, TypeProxyEnum::socks);
    expectFailurePassesThrough<DeleteUserUseCase>(settings, "deleteAccount");

    auto tickets = std::make_shared<FakeTicketsRepository>();
    expectFailurePassesThrough<FetchTicketsUseCase>(tickets, R"(fetchTickets {"limit":20,"offset":0})",
                                                    QueryMap{{"limit", 20}, {"offset", 0}});
    // createTicket records only the model's name, and createTicketMessage records only the message
    // text.
    expectFailurePassesThrough<CreateTicketUseCase>(tickets, "createTicket S", CreateTicketModel{.name = "S"});
    expectFailurePassesThrough<CreateTicketMessageUseCase>(tickets, "createTicketMessage 3 hi", qint64(3),
                                                           CreateTicketMessageModel{"hi"});
    expectFailurePassesThrough<MarkTicketMessagesViewedUseCase>(tickets, "markTicketMessagesViewed 3 99", qint64(3),
                                                                qint64(99));
    // FetchTicketMessagesUseCase is given ticket id 3 and 200, but the repository receives 3, 100,
    // 200, so the use case inserts the value 100 between them itself.
    expectFailurePassesThrough<FetchTicketMessagesUseCase>(tickets, "fetchTicketMessages 3 100 200", qint64(3),
                                                           qint64(200));
}

// Setting failure to nullptr makes the fake succeed. It then answers with a page holding one proxy
// with id 1 and isNext true, and with no selected id, and all of these must come back untouched.
TEST(RemoteUseCases, SuccessValuesPassThrough) {
    auto repo = std::make_shared<FakeProxyRepository>();
    repo->failure = nullptr;  // succeed
    const auto page = test::await(FetchProxyUseCase(repo).execute(QueryMap::object()));
    ASSERT_TRUE(page.isSuccess());
    EXPECT_EQ(page.value().items, QList<ProxyModel>{ProxyModel{.id = 1}});
    EXPECT_TRUE(page.value().isNext);
    const auto selected = test::await(GetIdSelectedProxyUseCase(repo).execute());
    ASSERT_TRUE(selected.isSuccess());
    EXPECT_EQ(selected.value(), std::nullopt);  // nothing remembered
}

// Logout and isAuth return bare values rather than Results. The fake answers true and false, and
// both calls are recorded in order.
TEST(RemoteUseCases, LogoutAndIsAuthArePlainValues) {
    auto auth = std::make_shared<FakeAuthRepository>();
    EXPECT_TRUE(test::await(RequestLogoutUseCase(auth).execute()));
    EXPECT_FALSE(test::await(FetchIsAuthUseCase(auth).execute()));
    EXPECT_EQ(auth->calls, (QStringList{"requestLogout", "fetchIsAuth"}));
}

// executeMock passes true as the mock flag, which shows up as the argument in the recorded call.
// The fake's failure still comes back as the result's error.
TEST(RemoteUseCases, FetchSettingsAlwaysAsksForTheMock) {
    auto settings = std::make_shared<FakeSettingsRepository>();
    const auto result = test::await(FetchSettingsUseCase(settings).executeMock());
    EXPECT_EQ(result.error(), settings->failure);
    EXPECT_EQ(settings->calls, QStringList{"fetchSettingsUser true"});
}
