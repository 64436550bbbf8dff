/*
 * Builds the engine of the first-run QML tests. The process's service locator is filled once with
 * the fake repositories, a scripted directory and a recording link opener, then configured as the
 * domain and app layers configure it. An AppRoot on the engine supplies the router that the
 * navigation service drives. The FirstRunTest singleton lets QML set up and read state. Its calls
 * start session and directory work with spawn and return at once, and cleanupTestCase lets that
 * work end before the scene graph's leftovers are freed.
 */
#include "universal_app_tavrinor/app/auth/first_run_qml_setup.h"

#include <QQmlEngine>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "shared/app_logger.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/support/scene_graph_leftovers.h"
#include "universal_app_tavrinor/support/recording_url_opener.h"

namespace {

// The two documents as the test sets them.
class ScriptedDirectoryRepository : public DomainFakes::FakeDirectoryRepository {
public:
    // Answered for the key "policy"; agreement is answered for every other key. Both are empty
    // until setDocuments runs, and reset empties them again.
    QString policy;
    QString agreement;
    // Records the call with its key and language, then answers at once with a successful result;
    // there is no failure path.
    QCoro::Task<Result<ContentModel>> fetchContent(QString key, QString language) override {
        record("fetchContent", key, language);
        co_return Result<ContentModel>(ContentModel{key == QLatin1String("policy") ? policy : agreement});
    }
};

// File-level so that reset and the queries below reach the same opener and directory instances
// that the locator is given.
std::shared_ptr<apptest::RecordingUrlOpener> theOpener = std::make_shared<apptest::RecordingUrlOpener>();
std::shared_ptr<ScriptedDirectoryRepository> theDirectory = std::make_shared<ScriptedDirectoryRepository>();

// Filled once per process: the static lambda runs on the first call only, so qmlEngineAvailable's
// second call and every later call get the same locator without resetting it again. The order
// matters: the fakes are registered first, the directory fake replaces theirs, and both injection
// configurations run last, over the fakes.
ServiceLocator &filledLocator() {
    static ServiceLocator &locator = []() -> ServiceLocator & {
        ServiceLocator &l = serviceLocator();
        l.reset();
        FeatureHooks::registerHooks(l);
        DomainFakes::registerFakeRepositories(l);
        // The directory fake from the set above is dropped first so that theDirectory can be
        // registered in its place.
        l.unregister<DirectoryRepository>();
        l.registerSingleton<DirectoryRepository>(theDirectory);
        l.registerSingleton<ExternalUrlOpener>(theOpener);
        DomainInjection::configureInjection(l);
        AppInjection::configureInjection(l);
        return l;
    }();
    return locator;
}

// The cast is on a reference, so it throws std::bad_cast if the registered AuthRepository is not
// the fake one.
DomainFakes::FakeAuthRepository &authRepository() {
    return dynamic_cast<DomainFakes::FakeAuthRepository &>(*serviceLocator().get<AuthRepository>());
}

}  // namespace

void FirstRunQmlSetup::applicationAvailable() {
    // Console output is silenced unless TAVRINOR_TEST_LOG is set.
    if (!qEnvironmentVariableIsSet("TAVRINOR_TEST_LOG")) appLogger().setConsoleOutput(false);
    AppPlatformConfig::init();
}

void FirstRunQmlSetup::qmlEngineAvailable(QQmlEngine *engine) {
    TavrinorMain::registerQmlModule(*engine);
    AppRoot::Options options;
    options.locator = &filledLocator();
    auto *root = new AppRoot(*engine, options);  // a child of the engine
    // As the start-up does: the stores navigate the run's router.
    filledLocator().get<NavigationService>()->setRouter(&root->router());
    // Each engine gets a new FirstRunTestControl from the factory. The control holds no fields,
    // and all its state lives in the file-level fakes and the locator.
    qmlRegisterSingletonType<FirstRunTestControl>("TavrinorTest", 1, 0, "FirstRunTest",
                                                  [](QQmlEngine *, QJSEngine *) { return new FirstRunTestControl; });
}

// Called after the last test file's window is gone: lets the work the screens
// started end (a store's loads over the fakes), then frees what the scene
// graph still holds.
void FirstRunQmlSetup::cleanupTestCase() {
    // Waits up to the default 10 s, times the time stretch. The result is ignored, so the cleanup
    // goes on even if work is still running.
    test::letSpawnedWorkEnd();
    apptest::releaseSceneGraphLeftovers();
}

void FirstRunTestControl::reset() {
    // Signs out by starting setUnauthorized. The steps after it are plain field clears that take
    // effect at once.
    spawn(serviceLocator().get<SessionService>()->setUnauthorized());
    // Back to the failing backend that every test starts from.
    setBackendSucceeds(false);
    theDirectory->policy.clear();
    theDirectory->agreement.clear();
    theOpener->opened.clear();
    authRepository().calls.clear();
    appLogger().clearHistory();
}

void FirstRunTestControl::enterGuestMode() { spawn(serviceLocator().get<SessionService>()->enterGuestMode()); }

void FirstRunTestControl::setBackendSucceeds(bool succeeds) {
    // A null failure lets the fake auth repository succeed. Otherwise a server-defined remote
    // exception with code 422 is stored as its failure.
    authRepository().failure = succeeds ? nullptr : makeRemoteException(RemoteExceptionKind::serverDefined, 422);
}

// The texts are stored before the fetches start so that both fetches read the new documents. Both
// ask for the English versions through DirectoryService.
void FirstRunTestControl::setDocuments(const QString &policy, const QString &agreement) {
    theDirectory->policy = policy;
    theDirectory->agreement = agreement;
    const auto directory = serviceLocator().get<DirectoryService>();
    spawn(directory->fetchPolicy(QStringLiteral("en")));
    spawn(directory->fetchAgreement(QStringLiteral("en")));
}

// A copy of the fake's record of calls; reset clears it.
QStringList FirstRunTestControl::authRequests() const { return authRepository().calls; }

QStringList FirstRunTestControl::openedLinks() const { return theOpener->opened; }

// Read through the navigation service's router, which qmlEngineAvailable set to the root's router.
QString FirstRunTestControl::location() const {
    return serviceLocator().get<NavigationService>()->router().currentLocation();
}

void FirstRunTestControl::showSnackBar(const QString &text) {
    serviceLocator().get<NavigationService>()->showSnackBar(text);
}

// A linear scan over the whole log history. Entries from earlier tests are absent only because
// reset clears the history.
bool FirstRunTestControl::logged(const QString &text) const {
    for (const AppLogEntry &entry : appLogger().history())
        if (entry.text.contains(text)) return true;
    return false;
}
