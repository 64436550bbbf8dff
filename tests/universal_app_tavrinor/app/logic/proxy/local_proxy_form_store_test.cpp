/*
 * Drives LocalProxyFormStore, the form that adds or edits an own proxy, against a scripted
 * repository kept in memory. The tests cover validation errors and focus, the coupling of protocol
 * and authentication method, what a save hands the repository, and how the form closes. Each test
 * builds the store with open(), optionally passing a stored record to edit, sets its text
 * controllers and awaits submitLocalProxyForm(). The repository records every create and update
 * together with the password it was given. The fixture's holds can pause a save on "save", so a
 * test can submit twice or drop the store mid-save. SetUp opens the panel on the form's route, so
 * a depth falling from 2 to 1 shows that the form closed itself.
 */
#include "universal_app_tavrinor/app/logic/proxy/local_proxy_form_store.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include "domain/fakes/fake_local_repositories.h"
#include "shared/app_logger.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace storetest {
namespace {

using Method = LocalProxyAuthenticationMethod;

// Padded on both sides so tests can show the password is passed on as typed while other fields are
// trimmed; the log must never contain its trimmed core.
const QString kPassword = QStringLiteral(" pw-Zq81-secret ");

// Own proxies kept in memory: every save written down with its password,
// held while the test holds "save", refused while `failSave` is set.
class ScriptedLocalProxyRepository : public DomainFakes::FakeLocalProxyRepository {
public:
    // The Holds object belongs to the fixture and is shared with the tests, so they can hold and
    // release "save" around a submit.
    explicit ScriptedLocalProxyRepository(Holds &holds) : m_holds(holds) {}

    // One call as it arrived. It is recorded before the hold, so a failed save or one whose store
    // was dropped is still counted.
    struct Save {
        QString operation;
        LocalProxyModel record;
        QString password;
    };
    QList<Save> saves;
    // When set, both create and update throw after the hold, the way a locked database would.
    bool failSave = false;
    // What fetchPassword returns; while empty, an edited record loads no password.
    std::optional<QString> storedPassword;
    // Each secret id that was asked for, so tests can tell which records had their password read.
    QStringList passwordReads;

    // Records the call, waits on the "save" hold, then either throws or returns the record with
    // local id 9 and, when a password is needed, the secret id derived from 9.
    QCoro::Task<LocalProxyModel> create(LocalProxyModel model, QString password) override {
        saves.append({QStringLiteral("create"), model, password});
        auto held = m_holds.pass(QStringLiteral("save"));
        co_await std::move(held);
        if (failSave) throw std::runtime_error("database is locked");
        model.localId = 9;
        if (model.needsPassword()) model.secretId = LocalProxyModel::secretIdFor(9);
        co_return model;
    }
    // Echoes the record back unchanged, so an edit keeps its local id and secret id.
    QCoro::Task<LocalProxyModel> update(LocalProxyModel model, QString password) override {
        saves.append({QStringLiteral("update"), model, password});
        auto held = m_holds.pass(QStringLiteral("save"));
        co_await std::move(held);
        if (failSave) throw std::runtime_error("database is locked");
        co_return model;
    }
    // Returns at once with no hold, so a single settle() is enough for the loaded password to
    // show.
    QCoro::Task<std::optional<QString>> fetchPassword(QString secretId) override {
        passwordReads.append(secretId);
        co_return storedPassword;
    }

private:
    Holds &m_holds;
};

// A record as already saved: local id 4, socks with credentials and a secret id derived from 4.
// Its public ip, country and timestamps must come through an edit unchanged.
LocalProxyModel stored() {
    LocalProxyModel m;
    m.localId = 4;
    m.name = QStringLiteral("office");
    m.host = QStringLiteral("198.51.100.4");
    m.port = 1080;
    m.protocol = TypeProxyEnum::socks;
    m.authenticationMethod = Method::credentials;
    m.username = QStringLiteral("me");
    m.secretId = LocalProxyModel::secretIdFor(4);
    m.publicIp = QStringLiteral("192.0.2.9");
    m.countryCode = QStringLiteral("nl");
    m.createdAt = QStringLiteral("2024-05-01T10:00:00.000");
    m.updatedAt = m.createdAt;
    return m;
}

class LocalProxyFormStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The config is reset and initialised for every test and reset again in TearDown, because
        // one test sets the OS and form factor itself.
        AppPlatformConfig::resetForTesting();
        AppPlatformConfig::init();
        // replace() puts the scripted repository in the locator and returns it typed, so tests can
        // read `saves` directly.
        repository = replace<LocalProxyRepository>(std::make_shared<ScriptedLocalProxyRepository>(holds));
        panel = get<PanelNavigator>();
        // Opening the form's route on the attached panel gives depth 2; a save that closes the
        // form brings it back to 1.
        panel->attachHost();
        panel->open(QStringLiteral("/local_proxy_form"));
        ASSERT_EQ(panel->depth(), 2);
    }
    void TearDown() override {
        // Teardown runs in the reverse of the order in which SetUp and open() built things: store,
        // then panel host, then config.
        store.reset();
        panel->detachHost();
        AppPlatformConfig::resetForTesting();
        StoreTest::TearDown();
    }

    // Each call replaces the store; a record opens the form to edit it, nullopt opens it for a new
    // proxy.
    void open(std::optional<LocalProxyModel> edited = std::nullopt) {
        store =
            std::make_unique<LocalProxyFormStore>(get<ProxyService>(), AppLocalizations::english(), std::move(edited));
    }
    // A form that passes validation.
    void fill() {
        // Non-empty name, host, user and password with port 3128 pass under the default
        // credentials method.
        store->nameController()->setText(QStringLiteral("home"));
        store->hostController()->setText(QStringLiteral("proxy.example.net"));
        store->portController()->setText(QStringLiteral("3128"));
        store->usernameController()->setText(QStringLiteral("me"));
        store->passwordController()->setText(kPassword);
    }
    // The five field errors in form order: name, host, port, username, password.
    QStringList errors() const {
        return {store->nameError(), store->hostError(), store->portError(), store->usernameError(),
                store->passwordError()};
    }

    std::shared_ptr<ScriptedLocalProxyRepository> repository;
    std::shared_ptr<PanelNavigator> panel;
    std::unique_ptr<LocalProxyFormStore> store;
};

// One row of the validation table; an empty error means the text is valid.
struct FieldCase {
    const char *field;  // "host" or "port"
    const char *text;
    const char *error;
};

class LocalProxyFormFieldTest : public LocalProxyFormStoreTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(LocalProxyFormFieldTest, TheFieldIsJudgedAndABadOneTakesTheFocus) {
    open();
    fill();
    // The other fields stay as fill() left them, so only the field under test can fail.
    const bool isHost = QLatin1String(GetParam().field) == QLatin1String("host");
    TextFieldState *field = isHost ? store->hostController() : store->portController();
    field->setText(QString::fromUtf8(GetParam().text));
    // The spy is made after setText, so it counts only focus requests made by the submit.
    QSignalSpy focus(field, &TextFieldState::focusRequested);
    test::await(store->submitLocalProxyForm());

    const QString expected = QString::fromUtf8(GetParam().error);
    EXPECT_EQ(isHost ? store->hostError() : store->portError(), expected);
    // An error must pull focus to its field once and block the save; with no error, exactly one
    // create goes through.
    EXPECT_EQ(focus.count(), expected.isEmpty() ? 0 : 1);
    EXPECT_EQ(repository->saves.size(), expected.isEmpty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LocalProxyFormFieldTest,
                         ::testing::Values(FieldCase{"port", "0", "Enter a port from 1 to 65535"},
                                           FieldCase{"port", "1", ""}, FieldCase{"port", "65535", ""},
                                           FieldCase{"port", "65536", "Enter a port from 1 to 65535"},
                                           FieldCase{"port", "", "Required field"},
                                           FieldCase{"port", "  ", "Required field"},
                                           FieldCase{"host", "-a.com", "Enter a valid IP address or domain"},
                                           FieldCase{"host", "a..com", "Enter a valid IP address or domain"},
                                           FieldCase{"host", "300.1.1.1", ""}, FieldCase{"host", "2001:db8::1", ""},
                                           FieldCase{"host", " ", "Required field"}));

TEST_F(LocalProxyFormStoreTest, AnEmptyFormGetsEveryErrorTheNameTheFocusAndNothingIsSaved) {
    open();
    // With every field empty, only the first field in error, the name, takes focus.
    QSignalSpy nameFocus(store->nameController(), &TextFieldState::focusRequested);
    QSignalSpy hostFocus(store->hostController(), &TextFieldState::focusRequested);
    test::await(store->submitLocalProxyForm());
    EXPECT_EQ(errors(), QStringList(5, QStringLiteral("Required field")));
    EXPECT_EQ(nameFocus.count(), 1);
    EXPECT_EQ(hostFocus.count(), 0);
    EXPECT_TRUE(repository->saves.isEmpty());

    // Passing new host text clears only the host's error and leaves the other four in place.
    store->clearHostError(QStringLiteral("a"));
    EXPECT_EQ(errors(), (QStringList{"Required field", "", "Required field", "Required field", "Required field"}));
}

TEST_F(LocalProxyFormStoreTest, ProtocolAndMethodStayCoupled) {
    open();
    // Choosing basicHttp while socks is set turns the protocol to http. Switching back to socks
    // turns the method to credentials, while ipAddress survives a switch to http.
    store->setProtocol(TypeProxyEnum::socks);
    store->setAuthenticationMethod(Method::basicHttp);
    EXPECT_EQ(store->protocol(), TypeProxyEnum::http);
    EXPECT_EQ(store->authenticationMethod(), Method::basicHttp);

    store->setProtocol(TypeProxyEnum::socks);
    EXPECT_EQ(store->authenticationMethod(), Method::credentials);
    EXPECT_EQ(store->protocol(), TypeProxyEnum::socks);

    store->setAuthenticationMethod(Method::ipAddress);
    store->setProtocol(TypeProxyEnum::http);
    EXPECT_EQ(store->authenticationMethod(), Method::ipAddress);
}

TEST_F(LocalProxyFormStoreTest, ByAddressClearsBothErrorsAndHandsOnNoUserOrPassword) {
    open();
    fill();
    store->usernameController()->setText(QString());
    store->passwordController()->setText(QString());
    test::await(store->submitLocalProxyForm());
    EXPECT_EQ(store->usernameError(), "Required field");
    EXPECT_EQ(store->passwordError(), "Required field");

    store->usernameController()->setText(QStringLiteral("someone"));
    store->passwordController()->setText(kPassword);
    // Switching to ipAddress clears both credential errors at once, and the save below drops the
    // typed user and password.
    store->setAuthenticationMethod(Method::ipAddress);
    EXPECT_EQ(store->usernameError(), "");
    EXPECT_EQ(store->passwordError(), "");
    test::await(store->submitLocalProxyForm());
    ASSERT_EQ(repository->saves.size(), 1);
    EXPECT_EQ(repository->saves[0].record.username, "");
    EXPECT_EQ(repository->saves[0].password, "");
    EXPECT_EQ(repository->saves[0].record.authenticationMethod, Method::ipAddress);
}

TEST_F(LocalProxyFormStoreTest, ActiveDirectoryShowsOnlyTheSnackBar) {
    open();
    // This method is refused at submit with only a snack bar: no field error, no save, and
    // isCreating stays false.
    store->setAuthenticationMethod(Method::activeDirectory);
    test::await(store->submitLocalProxyForm());
    EXPECT_EQ(errors(), QStringList(5, QString()));
    EXPECT_EQ(snackBars,
              (std::vector<ShownSnackBar>{{"Active Directory integration is not supported yet", "error", 3}}));
    EXPECT_TRUE(repository->saves.isEmpty());
    EXPECT_FALSE(store->isCreating());
}

TEST_F(LocalProxyFormStoreTest, ANewProxyIsSavedTrimmedWithThePasswordAsTypedAndTheFormCloses) {
    open();
    fill();
    // The padded name, host and username show that these are trimmed; the password keeps its
    // spaces.
    store->nameController()->setText(QStringLiteral("  home  "));
    store->hostController()->setText(QStringLiteral(" proxy.example.net "));
    store->usernameController()->setText(QStringLiteral(" me "));
    store->setProtocol(TypeProxyEnum::socks);
    test::await(store->submitLocalProxyForm());

    ASSERT_EQ(repository->saves.size(), 1);
    const auto &save = repository->saves[0];
    EXPECT_EQ(save.operation, "create");
    EXPECT_EQ(save.password, kPassword);
    // A new record goes to create with local id 0 and no secret id, because the repository assigns
    // both.
    EXPECT_EQ(save.record.localId, 0);
    EXPECT_EQ(save.record.name, "home");
    EXPECT_EQ(save.record.host, "proxy.example.net");
    EXPECT_EQ(save.record.port, 3128);
    EXPECT_EQ(save.record.username, "me");
    EXPECT_EQ(save.record.protocol, TypeProxyEnum::socks);
    EXPECT_EQ(save.record.secretId, "");
    EXPECT_EQ(save.record.publicIp, "");
    EXPECT_EQ(save.record.countryCode, "");
    // Local time, no zone: the form of the stored records.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)"))
                    .match(save.record.createdAt)
                    .hasMatch())
        << save.record.createdAt.toStdString();
    // A new record's creation and update times are the same value.
    EXPECT_EQ(save.record.updatedAt, save.record.createdAt);
    // Depth back at 1 means the form closed after the save.
    EXPECT_EQ(panel->depth(), 1);
    EXPECT_FALSE(store->isCreating());
    EXPECT_TRUE(snackBars.empty());
    // The service's list of own proxies gains the saved record.
    ASSERT_EQ(get<ProxyService>()->localProxies().size(), 1);
    EXPECT_EQ(get<ProxyService>()->localProxies()[0].name, "home");
}

TEST_F(LocalProxyFormStoreTest, OnAPhoneASaveClosesTheFormsRouteAndLeavesThePanel) {
    // The config from SetUp is replaced by a phone on Linux; TearDown resets it again.
    AppPlatformConfig::resetForTesting();
    AppPlatformConfig::setOs(AppOS::linux);
    AppPlatformConfig::setFormFactor(AppFormFactor::phone);
    // A router holding the list page and the form, whose guard always allows, serves as the
    // phone's navigation.
    Router router({RouteNode::route(QStringLiteral("/my_proxy"), QStringLiteral("MyProxyScreen")),
                   RouteNode::route(QStringLiteral("/local_proxy_form"), QStringLiteral("LocalProxyFormScreen"))},
                  [] { return true; });
    get<NavigationService>()->setRouter(&router);
    // The guard unsets the router before it leaves scope, so the navigation service keeps no
    // dangling pointer.
    const auto unset = qScopeGuard([this] { get<NavigationService>()->setRouter(nullptr); });
    router.go(QStringLiteral("/my_proxy"));
    router.push(QStringLiteral("/local_proxy_form"));
    ASSERT_EQ(router.currentLocation(), QStringLiteral("/local_proxy_form"));

    open();
    fill();
    test::await(store->submitLocalProxyForm());
    EXPECT_EQ(repository->saves.size(), 1);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/my_proxy"));
    EXPECT_EQ(panel->depth(), 2) << "the panel is the desktop's";
}

TEST_F(LocalProxyFormStoreTest, AHexadecimalPortTheFormAcceptsIsSavedAsThatPort) {
    open();
    fill();
    // Padded " 0x50 " is accepted and saved as 80, so the port is trimmed and its hex prefix is
    // read as base 16.
    store->portController()->setText(QStringLiteral(" 0x50 "));
    test::await(store->submitLocalProxyForm());
    ASSERT_EQ(repository->saves.size(), 1);
    EXPECT_EQ(repository->saves[0].record.port, 80);
}

TEST_F(LocalProxyFormStoreTest, EditingKeepsTheRecordsIdentityAndLoadsThePasswordWithoutWaiting) {
    repository->storedPassword = kPassword;
    const LocalProxyModel edited = stored();
    // The form fills from the record at once, and the password read is requested during open()
    // itself, before any event runs.
    open(edited);
    EXPECT_EQ(store->nameController()->text(), "office");
    EXPECT_EQ(store->hostController()->text(), "198.51.100.4");
    EXPECT_EQ(store->portController()->text(), "1080");
    EXPECT_EQ(store->usernameController()->text(), "me");
    EXPECT_EQ(store->protocol(), TypeProxyEnum::socks);
    EXPECT_EQ(repository->passwordReads, QStringList{edited.secretId});
    // The fetched password reaches the field only after settle().
    settle();
    EXPECT_EQ(store->passwordController()->text(), kPassword);

    store->hostController()->setText(QStringLiteral("203.0.113.7"));
    test::await(store->submitLocalProxyForm());
    ASSERT_EQ(repository->saves.size(), 1);
    LocalProxyModel expected = edited;
    expected.host = QStringLiteral("203.0.113.7");
    // Expected is the edited record with the new host and whatever update time the save stamped.
    // Any other field that changes fails the whole-record comparison.
    expected.updatedAt = repository->saves[0].record.updatedAt;
    EXPECT_EQ(repository->saves[0].operation, "update");
    EXPECT_EQ(repository->saves[0].record, expected);
    // The stamp must differ from the stored update time.
    EXPECT_NE(expected.updatedAt, edited.updatedAt);
    EXPECT_EQ(repository->saves[0].password, kPassword);
    EXPECT_EQ(panel->depth(), 1);
}

TEST_F(LocalProxyFormStoreTest, AnOwnProxyByAddressLoadsNoPasswordAndWithoutOneTheFieldStaysEmpty) {
    LocalProxyModel byAddress = stored();
    // A record authenticated by address needs no password, so opening it reads none.
    byAddress.authenticationMethod = Method::ipAddress;
    byAddress.protocol = TypeProxyEnum::socks;
    open(byAddress);
    EXPECT_EQ(store->authenticationMethod(), Method::ipAddress);
    EXPECT_TRUE(repository->passwordReads.isEmpty());

    // With credentials but no stored password, the field stays empty and submit reports it as
    // required.
    open(stored());
    settle();
    EXPECT_EQ(store->passwordController()->text(), "");
    test::await(store->submitLocalProxyForm());
    EXPECT_EQ(store->passwordError(), "Required field");
}

TEST_F(LocalProxyFormStoreTest, AFailedSaveKeepsTheInputShowsTheMessageAndLogsNoPassword) {
    // Every save throws after its call is recorded.
    repository->failSave = true;
    open();
    fill();
    // History is cleared so that only this submit's log entries are scanned.
    AppLogger::instance().clearHistory();
    test::await(store->submitLocalProxyForm());
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Something went wrong. Please try again!", "error", 3}}));
    EXPECT_FALSE(store->isCreating());
    EXPECT_EQ(panel->depth(), 2);
    EXPECT_EQ(store->nameController()->text(), "home");
    EXPECT_EQ(store->passwordController()->text(), kPassword);
    bool logged = false;
    for (const AppLogEntry &entry : AppLogger::instance().history()) {
        // The trimmed password is searched for, so a logged copy is caught whether or not it kept
        // its padding.
        EXPECT_FALSE(entry.text.contains(kPassword.trimmed())) << entry.text.toStdString();
        EXPECT_FALSE(entry.stackTrace.contains(kPassword.trimmed()));
        // The failure must still be logged, with its context and the exception's text.
        logged = logged || (entry.text.contains(QStringLiteral("save local proxy")) &&
                            entry.text.contains(QStringLiteral("database is locked")));
    }
    EXPECT_TRUE(logged);
    // A failed create adds nothing to the service's list.
    EXPECT_TRUE(get<ProxyService>()->localProxies().isEmpty());
}

TEST_F(LocalProxyFormStoreTest, ASecondSubmitWhileTheFirstRunsCreatesNothingMore) {
    open();
    fill();
    // The first save parks on the hold and keeps the store busy while the second submit runs.
    holds.hold(QStringLiteral("save"));
    auto first = store->submitLocalProxyForm();
    EXPECT_TRUE(store->isCreating());
    // The second submit makes no call to the repository while the first is in progress.
    test::await(store->submitLocalProxyForm());
    holds.release(QStringLiteral("save"));
    test::await(std::move(first));
    EXPECT_EQ(repository->saves.size(), 1);
    EXPECT_FALSE(store->isCreating());
    EXPECT_EQ(panel->depth(), 1);
}

TEST_F(LocalProxyFormStoreTest, AStoreDroppedDuringTheSaveIsLeftAlone) {
    open();
    fill();
    holds.hold(QStringLiteral("save"));
    auto saving = store->submitLocalProxyForm();
    // The store is destroyed while its save waits; releasing the hold lets the save finish with no
    // store left to update.
    store.reset();
    holds.release(QStringLiteral("save"));
    test::await(std::move(saving));
    EXPECT_EQ(repository->saves.size(), 1);
}

TEST_F(LocalProxyFormStoreTest, TheTextFormListsTheValuesInOrder) {
    open();
    // Values in a fixed order, each followed by a comma and newline except the last, enums written
    // as Type.value and the flag as false.
    EXPECT_EQ(store->toString(),
              "protocol: TypeProxyEnum.http,\nauthenticationMethod: LocalProxyAuthenticationMethod.credentials,\n"
              "nameError: ,\nhostError: ,\nportError: ,\nusernameError: ,\npasswordError: ,\nisCreating: false");
}

}  // namespace
}  // namespace storetest
