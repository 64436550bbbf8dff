// The host program as a user starts it: a copy of the program with its plugin
// library and a fixture "data/app.so" in a fresh directory, started with raw
// command-line bytes, its exit code, stderr and the fixture's record checked.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The test's own environment, copied into the child's so it runs under the same settings plus the
// fixture's variables.
extern char **environ;

namespace {

// The program, its plugin library and (when given) an application library
// as "data/app.so", in a directory of their own.
class HostLayout {
public:
    // Copies the program and its plugin library into a fresh temporary directory. An empty
    // appLibrary leaves out data/app.so, giving a layout with no application.
    explicit HostLayout(const QString &appLibrary) {
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_TRUE(QFile::copy(QStringLiteral(TAVRINOR_HOST_PROGRAM), program()));
        const QFileInfo plugin(QStringLiteral(TAVRINOR_HOST_PLUGIN));
        EXPECT_TRUE(QFile::copy(plugin.absoluteFilePath(), m_dir.filePath(plugin.fileName())));
        if (!appLibrary.isEmpty()) placeAppLibrary(m_dir.path(), appLibrary);
    }

    // Static so a library can also be placed in a directory that is not a layout, such as a
    // working directory in which the program must not look.
    static void placeAppLibrary(const QString &directory, const QString &appLibrary) {
        EXPECT_TRUE(QDir(directory).mkpath(QStringLiteral("data")));
        EXPECT_TRUE(QFile::copy(appLibrary, directory + QStringLiteral("/data/app.so")));
    }

    QString path() const { return m_dir.path(); }
    QString program() const { return m_dir.filePath(QStringLiteral("universal_app_tavrinor")); }
    QString appLibrary() const { return m_dir.filePath(QStringLiteral("data/app.so")); }

private:
    // Removed together with its contents when the layout is destroyed.
    QTemporaryDir m_dir;
};

struct HostRun {
    // Stays -1 when the program could not be started.
    int exitCode = -1;
    std::string standardError;
    std::vector<QJsonObject> record;  // the fixture's entries, in order

    // Returns the first entry with this event name, or null. The pointer refers into record and is
    // valid only as long as this HostRun.
    const QJsonObject *entry(const char *event) const {
        for (const QJsonObject &e : record)
            if (e.value(QStringLiteral("event")).toString() == QLatin1String(event)) return &e;
        return nullptr;
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const QJsonObject &e : record) out.push_back(e.value(QStringLiteral("event")).toString().toStdString());
        return out;
    }
};

// Starts the program with exactly these argument bytes (so that a malformed
// one reaches it as it is) and waits for its end, killing it after 60 s.
HostRun runProgram(const HostLayout &layout, const std::vector<std::string> &arguments,
                   const std::vector<std::string> &extraEnvironment, const QString &workingDirectory = {}) {
    // Holds the record and the captured stderr; both are read back before it is removed at return.
    QTemporaryDir scratch;
    const std::string recordPath = scratch.filePath(QStringLiteral("record.jsonl")).toStdString();
    const std::string errorPath = scratch.filePath(QStringLiteral("stderr.txt")).toStdString();
    const std::string program = layout.program().toStdString();

    std::vector<std::string> environment;
    for (char **variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    environment.push_back("TAVRINOR_HOST_FIXTURE_RECORD=" + recordPath);
    // Gives the child a runtime directory of its own inside the scratch directory.
    environment.push_back("XDG_RUNTIME_DIR=" + scratch.path().toStdString());
    // Extra variables are appended after the inherited ones.
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());

    // argv and envp point into program, arguments and environment. None of these change again
    // before the spawn, so the pointers stay valid.
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments) argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (std::string &variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stderr goes to a file, created or truncated, so the test can search it
    // afterwards.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string directory = (workingDirectory.isEmpty() ? layout.path() : workingDirectory).toStdString();
    // The working directory is the layout's own unless the test passes another.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

    HostRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << program;
    if (spawned != 0) return run;

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls every 10 ms instead of blocking, so a hung program can be killed at the deadline and
    // still be reaped.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program did not end within 60 s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A program ended by a signal is reported as 128 plus the signal number, for example 137 after
    // SIGKILL, so it never reads like an ordinary exit code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    QFile errors(QString::fromStdString(errorPath));
    if (errors.open(QIODevice::ReadOnly)) run.standardError = errors.readAll().toStdString();
    QFile record(QString::fromStdString(recordPath));
    if (record.open(QIODevice::ReadOnly)) {
        // Each nonempty line is one JSON object; the empty piece after the final newline is
        // skipped.
        for (const QByteArray &line : record.readAll().split('\n'))
            if (!line.isEmpty()) run.record.push_back(QJsonDocument::fromJson(line).object());
    }
    return run;
}

// The strings of a JSON array, or an empty list for any other value.
QStringList strings(const QJsonValue &value) {
    QStringList out;
    for (const QJsonValue &item : value.toArray()) out.append(item.toString());
    return out;
}

const QString kFixtureApp = QStringLiteral(TAVRINOR_HOST_FIXTURE_APP);
const QString kNoEntryLibrary = QStringLiteral(TAVRINOR_HOST_FIXTURE_NO_ENTRY);

TEST(HostProgram, HandsTheArgumentsToTheApplicationAndShowsItsFixedWindow) {
    HostLayout layout(kFixtureApp);
    // The last argument is malformed UTF-8 passed as raw bytes. AFTER=close makes the fixture
    // close the window after its first frame, so the program ends on its own.
    const HostRun run =
        runProgram(layout, {"a", "b c", "", "Привет", "bad\xC3\x28"}, {"TAVRINOR_HOST_FIXTURE_AFTER=close"});

    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // A clean run must write no error line with the program's prefix.
    EXPECT_EQ(run.standardError.find("universal_app_tavrinor:"), std::string::npos) << run.standardError;
    EXPECT_EQ(run.events(), (std::vector<std::string>{"main", "frame", "shutdown"}));

    const QJsonObject *main = run.entry("main");
    ASSERT_NE(main, nullptr);
    // The program path is not among the arguments, and the malformed one keeps its place as an
    // empty string.
    EXPECT_EQ(strings(main->value("arguments")), (QStringList{"a", "b c", "", QStringLiteral("Привет"), ""}))
        << "in order; the malformed one as an empty text";
    EXPECT_TRUE(main->value("argvTerminated").toBool());
    EXPECT_EQ(main->value("abiVersion").toInt(), 1);
    // Every plugin is registered before the application is entered.
    EXPECT_EQ(strings(main->value("plugins")),
              (QStringList{"NetworkConnectivityPlugin", "FirebaseCorePluginCApi", "LocalizationPlugin",
                           "SingboxBridgePluginCApi", "ObjectDatabasePlugin", "SharingPlugin", "UrlOpenerPlugin"}));
    EXPECT_FALSE(main->value("windowVisible").toBool()) << "shown only after the entry point";
    // An absolute URL with a scheme reaches the probe; the relative one is refused and never
    // delivered.
    EXPECT_TRUE(main->value("urlOpened").toBool());
    EXPECT_FALSE(main->value("relativeUrlOpened").toBool());
    EXPECT_EQ(strings(main->value("urlsSeen")), QStringList{QStringLiteral("tavrinor-fixture://probe/π")});
    EXPECT_EQ(main->value("root").toString(), "registered by the library")
        << main->value("rootError").toString().toStdString();
    // Canonical paths are compared, so the library recorded through dladdr must be the copy in
    // this layout's data directory.
    EXPECT_EQ(QFileInfo(main->value("library").toString()).canonicalFilePath(),
              QFileInfo(layout.appLibrary()).canonicalFilePath());

    const QJsonObject *frame = run.entry("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->value("title").toString(), "universal_app_tavrinor");
    EXPECT_EQ(frame->value("x").toInt(), 10);
    EXPECT_EQ(frame->value("y").toInt(), 10);
    // Width and height equal their minimum and maximum, so the window cannot be resized.
    for (const char *key : {"width", "minWidth", "maxWidth"}) EXPECT_EQ(frame->value(key).toInt(), 890) << key;
    for (const char *key : {"height", "minHeight", "maxHeight"}) EXPECT_EQ(frame->value(key).toInt(), 625) << key;
    EXPECT_FALSE(frame->value("maximizeButton").toBool());
    EXPECT_TRUE(frame->value("minimizeButton").toBool());
    EXPECT_TRUE(frame->value("customized").toBool());
    EXPECT_TRUE(frame->value("visible").toBool());
}

TEST(HostProgram, AFailedStartEndsWithOneAndNamesTheFileOrSymbol) {
    struct Case {
        const char *name;
        QString appLibrary;
        std::vector<std::string> environment;
        std::vector<std::string> expectedInError;  // besides the library's path
        bool entered;
    };
    // Every case must end with exit code 1 and the library's path in stderr. Only the case whose
    // entry point returns 3 enters the application, and none of them reaches shutdown.
    const Case cases[] = {
        {"no library", QString(), {}, {"cannot load the application library"}, false},
        {"no entry point", kNoEntryLibrary, {}, {"has no entry point tavrinor_app_main"}, false},
        {"entry point fails",
         kFixtureApp,
         {"TAVRINOR_HOST_FIXTURE_RESULT=3"},
         {"tavrinor_app_main", "failed with 3"},
         true},
        {"other entry interface",
         kFixtureApp,
         {"TAVRINOR_HOST_FIXTURE_ABI=2"},
         {"entry interface 2", "tavrinor_app_abi_version"},
         false},
    };
    for (const Case &c : cases) {
        HostLayout layout(c.appLibrary);
        const HostRun run = runProgram(layout, {}, c.environment);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.standardError.find("universal_app_tavrinor: "), std::string::npos) << c.name;
        EXPECT_NE(run.standardError.find(layout.appLibrary().toStdString()), std::string::npos)
            << c.name << ": " << run.standardError;
        for (const std::string &part : c.expectedInError)
            EXPECT_NE(run.standardError.find(part), std::string::npos) << c.name << ": " << run.standardError;
        EXPECT_EQ(run.events(), c.entered ? std::vector<std::string>{"main"} : std::vector<std::string>{})
            << c.name << ": never shut down when the entry failed";
    }
}

TEST(HostProgram, LoadsTheLibraryBesideItselfNeverFromTheWorkingDirectory) {
    QTemporaryDir elsewhere;
    HostLayout::placeAppLibrary(elsewhere.path(), kFixtureApp);

    HostLayout own(kFixtureApp);
    // Started in a directory that holds its own data/app.so; the record must still show the copy
    // beside the program.
    const HostRun run = runProgram(own, {}, {"TAVRINOR_HOST_FIXTURE_AFTER=close"}, elsewhere.path());
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    ASSERT_NE(run.entry("main"), nullptr);
    EXPECT_EQ(QFileInfo(run.entry("main")->value("library").toString()).canonicalFilePath(),
              QFileInfo(own.appLibrary()).canonicalFilePath());

    // With none of its own, the one in the working directory is not run either.
    HostLayout bare{QString()};
    const HostRun planted = runProgram(bare, {}, {"TAVRINOR_HOST_FIXTURE_AFTER=close"}, elsewhere.path());
    // With no library beside the program the start fails with 1, and the planted library records
    // nothing.
    EXPECT_EQ(planted.exitCode, 1);
    EXPECT_EQ(planted.events(), std::vector<std::string>{});
}

TEST(HostProgram, TheApplicationCanEndTheProgramWithItsOwnCode) {
    HostLayout layout(kFixtureApp);
    const HostRun run = runProgram(layout, {}, {"TAVRINOR_HOST_FIXTURE_AFTER=exit:1"});
    EXPECT_EQ(run.exitCode, 1);
    // The fixture's exit code 1 becomes the program's, and shutdown still runs after the loop
    // ends.
    EXPECT_EQ(run.events(), (std::vector<std::string>{"main", "frame", "shutdown"}));
}

}  // namespace
