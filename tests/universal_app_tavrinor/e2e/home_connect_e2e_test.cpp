// The program as a user meets it, end to end in a real window: the host
// program (build/bin/universal_app_tavrinor) in a fresh home, in this test's
// X display (xvfb-run), against the fake_backend program over TLS and the
// fake daemon's service, both on free loopback ports and reached only
// through the TAVRINOR_* settings. Input goes only through X (xdotool); each
// step waits, within a bound, for its effect: a preference written, a
// request in the backend's log, a call in the daemon's journal, or the
// button's look on the screen. A PNG per step under build/screenshots/.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <xcb/xcb.h>

#include "fixtures/fake_daemon/fake_daemon.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"
#include "universal_app_tavrinor/support/screenshot.h"

namespace {

const QString kEmail = QStringLiteral("e2e@tavrinor.test");
const QString kPassword = QStringLiteral("E2e-Secret-4417");
// The demo data set's secrets: its tokens and its proxies' passwords.
const QStringList kDemoSecrets = {QStringLiteral("demo-access-token"), QStringLiteral("demo-refresh-token"),
                                  QStringLiteral("Pw799819"), QStringLiteral("Pw807738"), QStringLiteral("Pw815657")};

// The program's window: it opens at (10, 10) with 890 x 625 logical pixels.
const QRect kWindow(10, 10, 890, 625);
constexpr int kStepMs = 30000;  // room for each step on a loaded machine
// A column through the first-run and sign-in controls, just inside their left edge.
constexpr int kFormX = 262;
// The connect button's centre: the middle of the page area (right of the
// sidebar's 88 px and the panel's 388), below the exit address block.
const QPoint kButton(683, 267);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// What the connect button shows, read from the screen.
enum class Look { none, off, pending, on };
const char *lookName(Look look) {
    switch (look) {
        case Look::off:
            return "off";
        case Look::pending:
            return "pending";
        case Look::on:
            return "on";
        case Look::none:
            break;
    }
    return "none";
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}), 0)
            << "xdotool is missing (scripts/install-deps.sh installs it)";
        QProcessEnvironment backendEnv = QProcessEnvironment::systemEnvironment();
        backendEnv.insert(QStringLiteral("FAKE_BACKEND_DEMO_PASSWORD"), kPassword);
        ASSERT_TRUE(backend.start(nlohmann::ordered_json::array(), {QStringLiteral("--demo"), kEmail}, backendEnv));

        // The daemon as an installed service on a port of its own; its engine
        // takes a moment to start, so the button shows the pending state.
        daemon.setConfig({{"startDelayMs", 1500}, {"maxLifetimeMs", 600000}});
        daemonPort = test::freeLocalPort();
        ASSERT_EQ(QProcess::execute(test::FakeDaemon::executablePath(),
                                    {QStringLiteral("service"), QStringLiteral("install"), QStringLiteral("--listen"),
                                     QStringLiteral("127.0.0.1:%1").arg(daemonPort)}),
                  0);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();  // the daemon's home included
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("LANGUAGE"));
        env.remove(QStringLiteral("LC_ALL"));
        for (const char *name : {"TAVRINOR_API_HOST_PRIMARY", "TAVRINOR_API_HOST_FALLBACK", "TAVRINOR_API_HOST_DEVELOP",
                                 "TAVRINOR_IP_INFO_HOST", "TAVRINOR_IP_ECHO_HOST", "TAVRINOR_SPEED_TEST_HOST"})
            env.insert(QString::fromLatin1(name), backend.hostPort());
        env.insert(QStringLiteral("TAVRINOR_EXTRA_CA_FILE"), backend.caFile());
        env.insert(QStringLiteral("TAVRINOR_DAEMON_CONTROL_PORT"), QString::number(daemonPort));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setProgram(test::binaryDir() + QStringLiteral("/bin/universal_app_tavrinor"));
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        // The program's output beside the pictures, for a failure's reader.
        readOutput();
        QFile log(qEnvironmentVariable("TAVRINOR_SCREENSHOT_DIR") + QStringLiteral("/e2e_program_output.txt"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) log.write(output.toUtf8());
        // The daemon's journal by time, without the requests (a profile holds proxy passwords).
        QFile journal(qEnvironmentVariable("TAVRINOR_SCREENSHOT_DIR") + QStringLiteral("/e2e_daemon_journal.txt"));
        if (journal.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (auto entry : daemon.journal()) {
                entry.erase("request");
                journal.write(QByteArray::fromStdString(entry.dump() + "\n"));
            }
        QFile requests(qEnvironmentVariable("TAVRINOR_SCREENSHOT_DIR") + QStringLiteral("/e2e_backend_requests.txt"));
        if (requests.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const auto &request : backend.requests())
                requests.write(QByteArray::fromStdString(request.value("method", std::string()) + " " +
                                                         request.value("path", std::string()) + "\n"));
        QProcess::execute(test::FakeDaemon::executablePath(), {QStringLiteral("service"), QStringLiteral("uninstall")});
    }

    void readOutput() { output += QString::fromUtf8(program.readAll()); }

    bool waitForOutput(const QString &text) {
        test::waitUntil(
            [&] {
                readOutput();
                return output.contains(text) || program.state() == QProcess::NotRunning;
            },
            kStepMs);
        return output.contains(text);
    }

    QImage window() const {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(kWindow).convertToFormat(
            QImage::Format_RGB32);
    }

    void saveStep(const QString &name) {
        QString error;
        EXPECT_FALSE(apptest::saveScreenshot(window(), QStringLiteral("e2e_") + name, &error).isEmpty())
            << error.toStdString();
    }

    // Waits until the window shows something else than `before` and then
    // holds still for a moment (a page change and its settling).
    bool waitForNewScreen(const QImage &before) {
        QImage last;
        QElapsedTimer still;
        return test::waitUntil(
            [&] {
                const QImage now = window();
                if (now == before) return false;
                if (now != last) {
                    last = now;
                    still.restart();
                    return false;
                }
                return still.elapsed() > 400;
            },
            kStepMs);
    }

    static bool xdo(const QStringList &arguments) {
        return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    }
    // A left click at a point of the window. Without --sync: that waits for
    // the pointer to move, which it never does when it is there already.
    static bool click(QPoint at) {
        return xdo({QStringLiteral("mousemove"), QString::number(kWindow.x() + at.x()),
                    QString::number(kWindow.y() + at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    static bool type(const QString &text) {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), text});
    }

    // The middle of the n-th run (from the top, counting from 0) of at least
    // `minimum` pixels down the column x that `matches`: where a control
    // lies, found on the screen rather than assumed.
    std::optional<QPoint> findRun(int x, const std::function<bool(const QColor &)> &matches, int n,
                                  int minimum = 30) const {
        const QImage image = window();
        int start = -1;
        for (int y = 0; y <= image.height(); ++y) {
            const bool inside = y < image.height() && matches(image.pixelColor(x, y));
            if (inside && start < 0) start = y;
            if (!inside && start >= 0) {
                if (y - start >= minimum && n-- == 0) return QPoint(x, (start + y) / 2);
                start = -1;
            }
        }
        return std::nullopt;
    }
    // The yellow of the main buttons ("Accept", "Continue", "Log in").
    static bool isButtonYellow(const QColor &c) { return c.red() > 220 && c.green() > 170 && c.blue() < 90; }
    // The fill of the text fields.
    static bool isFieldFill(const QColor &c) {
        return std::abs(c.red() - 31) < 8 && std::abs(c.green() - 34) < 8 && std::abs(c.blue() - 41) < 8;
    }
    bool clickFound(const std::optional<QPoint> &at, const char *what) {
        if (!at) {
            saveStep(QStringLiteral("failed_finding_") + QLatin1String(what));
            return false;
        }
        return click(*at);
    }

    static Look glow(const QColor &c) {
        if (c.green() - std::max(c.red(), c.blue()) > 30) return Look::off;
        if (c.red() - std::max(c.green(), c.blue()) > 30) return Look::on;
        return Look::none;
    }

    // The button's look: the glow's colour below the centre, and white text
    // in the middle unless the spinner turns there.
    Look buttonLook() const {
        const QImage image = window();
        const QPoint *centre = &kButton;
        const Look colour = glow(image.pixelColor(centre->x(), centre->y() + 50));
        int white = 0;
        for (int y = centre->y() - 22; y < centre->y() + 2; ++y)
            for (int x = centre->x() - 25; x < centre->x() + 25; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200) ++white;
            }
        if (colour == Look::off && white < 10) return Look::pending;
        return colour;
    }

    // A picture of the window is kept when the look never comes.
    bool waitForLook(Look look) {
        if (test::waitUntil([&] { return buttonLook() == look; }, kStepMs)) return true;
        if (program.state() == QProcess::NotRunning)
            ADD_FAILURE() << "the program ended: status " << int(program.exitStatus()) << ", code "
                          << program.exitCode();
        else
            saveStep(QStringLiteral("failed_waiting_for_") + QLatin1String(lookName(look)));
        return false;
    }

    std::vector<nlohmann::json> calls(const char *method) const { return daemon.entries("call", method); }

    bool backendReceived(const QString &method, const QString &pathEnd) {
        for (const auto &request : backend.requests())
            if (QString::fromStdString(request.value("method", std::string())) == method &&
                QString::fromStdString(request.value("path", std::string())).endsWith(pathEnd))
                return true;
        return false;
    }

    // The selector's chosen outbound in the profile of a StartService call.
    static std::string selectedTag(const nlohmann::json &call) {
        const auto profile =
            nlohmann::json::parse(call["request"].value("configContent", std::string("{}")), nullptr, false);
        if (!profile.is_object()) return {};
        for (const auto &outbound : profile.value("outbounds", nlohmann::json::array()))
            if (outbound.value("type", std::string()) == "selector" && outbound.contains("outbounds") &&
                !outbound["outbounds"].empty())
                return outbound.value("default", outbound["outbounds"][0].get<std::string>());
        return {};
    }

    // Closes the window as a window manager's close button does
    // (WM_DELETE_WINDOW), through this test's own X connection.
    bool closeWindow() {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(program.processId())});
        search.waitForFinished(10000);
        const QStringList ids = QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (ids.isEmpty() || !x11) return false;
        xcb_connection_t *connection = x11->connection();
        auto atom = [&](const char *name) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
            const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(reply);
            return value;
        };
        const xcb_atom_t protocols = atom("WM_PROTOCOLS");
        const xcb_atom_t deleteWindow = atom("WM_DELETE_WINDOW");
        for (const QString &id : ids) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = id.toUInt();
            event.type = protocols;
            event.data.data32[0] = deleteWindow;
            event.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char *>(&event));
        }
        xcb_flush(connection);
        return true;
    }

    // Every file under the fresh home, searched for the secrets in the clear.
    QStringList filesHolding(const QStringList &secrets) const {
        QStringList found;
        QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray content = file.readAll();
            for (const QString &secret : secrets)
                if (content.contains(secret.toUtf8())) found << path + QStringLiteral(": ") + secret;
        }
        return found;
    }

    QTemporaryDir home;
    fake::FakeBackendProcess backend;
    test::FakeDaemon daemon;
    quint16 daemonPort = 0;
    QProcess program;
    QString output;
};

}  // namespace

TEST_F(RealWindow, SignInThenConnectAndDisconnectWithTheButton) {
    program.start();
    ASSERT_TRUE(waitForOutput(QStringLiteral("ms after process start"))) << output.toStdString();

    // The splash (it may hold still for a while on a slow machine), then the
    // terms: "Accept" stores the acceptance.
    const QString preferences = home.filePath(QStringLiteral("XDG_DATA_HOME/universal_app_tavrinor/preferences.json"));
    ASSERT_TRUE(test::waitUntil([&] { return findRun(kFormX, isButtonYellow, 0).has_value(); }, kStepMs))
        << "the terms never showed";
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("1_terms"));
    QImage before = window();
    ASSERT_TRUE(clickFound(findRun(kFormX, isButtonYellow, 0), "accept"));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QFile file(preferences);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("TavrinorIsAcceptTerms");
        },
        kStepMs))
        << "the terms were not accepted";
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("2_notifications"));

    // "Continue" leads to sign-in.
    before = window();
    ASSERT_TRUE(clickFound(findRun(kFormX, isButtonYellow, 0), "continue"));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("3_sign_in"));

    // E-mail and password typed, "Log in": the backend signs the user in.
    ASSERT_TRUE(clickFound(findRun(kFormX, isFieldFill, 0), "email"));
    ASSERT_TRUE(type(kEmail));
    ASSERT_TRUE(clickFound(findRun(kFormX, isFieldFill, 1), "password"));
    ASSERT_TRUE(type(kPassword));
    saveStep(QStringLiteral("4_sign_in_filled"));
    ASSERT_TRUE(clickFound(findRun(kFormX, isButtonYellow, 0), "log_in"));
    ASSERT_TRUE(
        test::waitUntil([&] { return backendReceived(QStringLiteral("POST"), QStringLiteral("/auth")); }, kStepMs))
        << "no sign-in reached the backend";

    // Home with the first proxy chosen: the button offers "ON" on green.
    ASSERT_TRUE(waitForLook(Look::off)) << "the button never showed ON: " << lookName(buttonLook());
    QTest::qWait(500);  // the card and the address settle
    saveStep(QStringLiteral("5_home_off"));
    const QPoint button = kButton;

    // A tap connects: pending while the engine starts, StartService with a
    // profile that selects the proxy, then "OFF" on red.
    QElapsedTimer tapTimer;
    tapTimer.start();
    ASSERT_TRUE(click(button));
    double firstTapToStartMs = -1;
    ASSERT_TRUE(waitForLook(Look::pending)) << "the button never spun";
    saveStep(QStringLiteral("6_pending"));
    ASSERT_TRUE(test::waitUntil([&] { return !calls("StartService").empty(); }, kStepMs)) << "no StartService";
    firstTapToStartMs = double(tapTimer.nsecsElapsed()) / 1e6;
    EXPECT_EQ(selectedTag(calls("StartService").front()), "http-101");
    ASSERT_TRUE(waitForLook(Look::on)) << "the button never read OFF: " << lookName(buttonLook());
    QTest::qWait(300);
    saveStep(QStringLiteral("7_on"));

    // A tap disconnects: StopService, then "ON" again.
    ASSERT_TRUE(click(button));
    ASSERT_TRUE(test::waitUntil([&] { return !calls("StopService").empty(); }, kStepMs)) << "no StopService";
    ASSERT_TRUE(waitForLook(Look::off)) << "the button never read ON again: " << lookName(buttonLook());
    saveStep(QStringLiteral("8_off_again"));

    // Four more connects, for the time from a tap (the click sent) to the
    // StartService call in the daemon's journal; the first one's included.
    // The journal's times split each road: the client up to the service
    // status probe (a child process), the probe, the profile check (a worker
    // process) and the rest up to StartService.
    std::vector<double> tapToStart{firstTapToStartMs};
    std::vector<double> clientPart, probePart, checkPart;
    const auto lastTime = [&](const char *event, const char *mode, long long after) {
        long long time = -1;
        for (const auto &entry : daemon.journal())
            if (entry.value("event", std::string()) == event && entry.value("mode", std::string()) == mode &&
                entry.value("time", 0LL) >= after)
                time = entry.value("time", 0LL);
        return time;
    };
    for (int round = 0; round < 4; ++round) {
        const size_t starts = calls("StartService").size();
        const size_t stops = calls("StopService").size();
        QElapsedTimer timer;
        timer.start();
        const long long tapAt = QDateTime::currentMSecsSinceEpoch();
        ASSERT_TRUE(click(button));
        ASSERT_TRUE(test::waitUntil([&] { return calls("StartService").size() > starts; }, kStepMs));
        tapToStart.push_back(double(timer.nsecsElapsed()) / 1e6);
        const long long probe = lastTime("service", "service", tapAt);
        const long long worker = lastTime("start", "worker", tapAt);
        const long long checked = lastTime("call", "worker", tapAt);
        if (probe > 0 && worker > probe && checked >= worker) {
            clientPart.push_back(double(probe - tapAt));
            probePart.push_back(double(worker - probe));
            checkPart.push_back(double(checked - worker));
        }
        ASSERT_TRUE(waitForLook(Look::on));
        ASSERT_TRUE(click(button));
        ASSERT_TRUE(test::waitUntil([&] { return calls("StopService").size() > stops; }, kStepMs));
        ASSERT_TRUE(waitForLook(Look::off));
    }
    std::printf("e2e: tap to StartService, median of %zu: %.1f ms (each:", tapToStart.size(), median(tapToStart));
    for (double ms : tapToStart) std::printf(" %.1f", ms);
    std::printf(")\n");
    RecordProperty("tap_to_start_service_median_ms", int(median(tapToStart)));
    std::printf(
        "e2e: of which (medians of the last four): tap to the status probe %.0f ms, the probe to the check "
        "worker %.0f ms, the worker's start and check %.0f ms\n",
        median(clientPart), median(probePart), median(checkPart));

    // The window closed: the program ends with status 0.
    ASSERT_TRUE(closeWindow());
    ASSERT_TRUE(program.waitForFinished(kStepMs)) << "the program did not end after its window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    readOutput();

    const QStringList secrets = QStringList{kPassword} + kDemoSecrets;
    for (const QString &secret : secrets)
        EXPECT_FALSE(output.contains(secret)) << "output holds " << secret.toStdString();
    EXPECT_EQ(filesHolding(secrets), QStringList());
}

// The time from the program's start to its first frame, as the program logs
// it, over five starts in fresh homes.
TEST_F(RealWindow, StartToFirstFrame) {
    std::vector<double> firstFrames;
    static const QRegularExpression line(QStringLiteral("First frame (\\d+) ms after process start"));
    for (int round = 0; round < 5; ++round) {
        QTemporaryDir fresh;
        QProcessEnvironment env = program.processEnvironment();
        env.insert(QStringLiteral("HOME"), fresh.path());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.insert(QString::fromLatin1(name), fresh.filePath(QString::fromLatin1(name)));
        program.setProcessEnvironment(env);
        output.clear();
        program.start();
        ASSERT_TRUE(waitForOutput(QStringLiteral("ms after process start"))) << output.toStdString();
        const auto match = line.match(output);
        ASSERT_TRUE(match.hasMatch()) << output.toStdString();
        firstFrames.push_back(match.captured(1).toDouble());
        ASSERT_TRUE(closeWindow());
        ASSERT_TRUE(program.waitForFinished(kStepMs));
        EXPECT_EQ(program.exitCode(), 0);
    }
    std::printf("e2e: start to first frame, median of 5: %.0f ms (each:", median(firstFrames));
    for (double ms : firstFrames) std::printf(" %.0f", ms);
    std::printf(")\n");
    RecordProperty("start_to_first_frame_median_ms", int(median(firstFrames)));
}
