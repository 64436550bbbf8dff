#include "universal_app_tavrinor/e2e/support/real_window.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstring>
#include <xcb/xcb.h>

#include "support/test_support.h"
#include "universal_app_tavrinor/support/screenshot.h"

namespace e2e {

namespace {

// The demo data set's secrets: its tokens and its proxies' passwords.
const QStringList kDemoSecrets = {QStringLiteral("demo-access-token"), QStringLiteral("demo-refresh-token"),
                                  QStringLiteral("Pw799819"), QStringLiteral("Pw807738"), QStringLiteral("Pw815657")};

// The sidebar: its tabs are 60 px wide, 14 px in from the window's left edge.
constexpr int kSidebarLeft = 14;
constexpr int kSidebarRight = 74;

xcb_connection_t *xConnection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
}

// An icon or a name of a tab: white, or the accent of the selected tab.
bool isTabInk(const QColor &c) {
    const bool white = c.red() > 110 && c.green() > 110 && c.blue() > 110;
    const bool accent = c.red() > 200 && c.green() > 150 && c.blue() < 120;
    return white || accent;
}

// The grey of the sign-in view's links ("#cbcbcb", anti-aliased).
bool isLinkGrey(const QColor &c) {
    return c.red() > 120 && std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12;
}

}  // namespace

const QString RealWindow::kEmail = QStringLiteral("e2e@tavrinor.test");
const QString RealWindow::kPassword = QStringLiteral("E2e-Secret-4417");
const QRect RealWindow::kWindow(10, 10, 890, 625);

RealWindow::RealWindow(QString area) : area(std::move(area)) {}

void RealWindow::SetUp() {
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(tools.isValid());
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}), 0)
        << "xdotool is missing (scripts/install-deps.sh installs it)";
    QProcessEnvironment backendEnv = QProcessEnvironment::systemEnvironment();
    backendEnv.insert(QStringLiteral("FAKE_BACKEND_DEMO_PASSWORD"), kPassword);
    // One process: the demo API, the IP information on "/" and the public
    // services (echo, speed test) the proxy check and the speed test reach.
    ASSERT_TRUE(backend.start(nlohmann::ordered_json::array(),
                              {QStringLiteral("--demo"), kEmail, QStringLiteral("--public-services")}, backendEnv));

    // The system's URL opener as the program finds it first on its PATH: it
    // records what it is asked to open.
    ASSERT_TRUE(QDir().mkpath(tools.filePath(QStringLiteral("bin"))));
    QFile opener(tools.filePath(QStringLiteral("bin/xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >>\"" + tools.filePath(QStringLiteral("opened-urls.txt")).toUtf8() +
                 "\"\n");
    opener.close();
    ASSERT_TRUE(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // The daemon as an installed service on a port of its own; its engine
    // takes a moment to start, so the connect button shows the pending state.
    daemon.setConfig({{"startDelayMs", 1500}, {"maxLifetimeMs", 600000}});
    daemonPort = test::freeLocalPort();
    ASSERT_EQ(QProcess::execute(test::FakeDaemon::executablePath(),
                                {QStringLiteral("service"), QStringLiteral("install"), QStringLiteral("--listen"),
                                 QStringLiteral("127.0.0.1:%1").arg(daemonPort)}),
              0);

    program.setProcessEnvironment(environmentFor(home.path()));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setProgram(test::binaryDir() + QStringLiteral("/bin/universal_app_tavrinor"));
}

QProcessEnvironment RealWindow::environmentFor(const QString &homePath) const {
    const QDir dir(homePath);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();  // the daemon's home included
    env.insert(QStringLiteral("HOME"), homePath);
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("LC_ALL"));
    // Links go to the recording opener, never to a browser named elsewhere.
    env.remove(QStringLiteral("BROWSER"));
    env.remove(QStringLiteral("DEFAULT_BROWSER"));
    env.insert(QStringLiteral("PATH"), tools.filePath(QStringLiteral("bin")) + QLatin1Char(':') + env.value("PATH"));
    for (const char *name : {"TAVRINOR_API_HOST_PRIMARY", "TAVRINOR_API_HOST_FALLBACK", "TAVRINOR_API_HOST_DEVELOP",
                             "TAVRINOR_IP_INFO_HOST", "TAVRINOR_IP_ECHO_HOST", "TAVRINOR_SPEED_TEST_HOST"})
        env.insert(QString::fromLatin1(name), backend.hostPort());
    env.insert(QStringLiteral("TAVRINOR_EXTRA_CA_FILE"), backend.caFile());
    env.insert(QStringLiteral("TAVRINOR_DAEMON_CONTROL_PORT"), QString::number(daemonPort));
    // The program's own time (a snack bar's 3 s, its time-outs) runs at the
    // stretch of this test's waits: in a slow build (the sanitizer run) what
    // it shows for a while lasts as long, against the test's steps, as in an
    // ordinary one.
    env.insert(QStringLiteral("TAVRINOR_TIME_SCALE"), QString::number(test::timeStretch()));
    return env;
}

QString RealWindow::artefactPath(const QString &what) const {
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString directory = qEnvironmentVariable("TAVRINOR_SCREENSHOT_DIR");
    if (directory.isEmpty()) directory = QDir(test::binaryDir()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(directory);
    return QDir(directory).filePath(
        QStringLiteral("e2e_%1_%2_%3.txt").arg(area, QString::fromLatin1(test ? test->name() : "test"), what));
}

void RealWindow::TearDown() {
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
    }
    readOutput();

    // No script error of the QML in what the program printed: a binding or
    // a handler that failed leaves a page half drawn or an action undone.
    EXPECT_EQ(qmlScriptErrors(output).join(QLatin1Char('\n')).toStdString(), "") << "the program's QML failed";

    // No secret in the clear in what the program wrote or printed.
    const QStringList searched = secrets();
    for (const QString &secret : searched)
        EXPECT_FALSE(output.contains(secret)) << "output holds " << secret.toStdString();
    EXPECT_EQ(filesHolding(searched), QStringList());

    // The program's output beside the pictures, for a failure's reader.
    QFile log(artefactPath(QStringLiteral("program_output")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) log.write(output.toUtf8());
    // The daemon's journal by time, without the requests (a profile holds proxy passwords).
    QFile journal(artefactPath(QStringLiteral("daemon_journal")));
    if (journal.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (auto entry : daemon.journal()) {
            entry.erase("request");
            journal.write(QByteArray::fromStdString(entry.dump() + "\n"));
        }
    QFile requests(artefactPath(QStringLiteral("backend_requests")));
    if (requests.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const auto &request : backend.requests())
            requests.write(QByteArray::fromStdString(request.value("method", std::string()) + " " +
                                                     request.value("path", std::string()) + "\n"));
    QProcess::execute(test::FakeDaemon::executablePath(), {QStringLiteral("service"), QStringLiteral("uninstall")});
}

// ---- the program

QStringList RealWindow::qmlScriptErrors(const QString &output) {
    QStringList found;
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("TypeError")) || line.contains(QLatin1String("ReferenceError")) ||
            line.contains(QLatin1String("Cannot read property")))
            found << line;
    return found;
}

bool RealWindow::startProgram() {
    program.start();
    return waitForOutput(QStringLiteral("ms after process start"));
}

void RealWindow::readOutput() { output += QString::fromUtf8(program.readAll()); }

bool RealWindow::waitForOutput(const QString &text) {
    test::waitUntil(
        [&] {
            readOutput();
            return output.contains(text) || program.state() == QProcess::NotRunning;
        },
        kStepMs);
    return output.contains(text);
}

std::vector<unsigned> RealWindow::programWindows() const {
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(program.processId())});
    search.waitForFinished(10000);
    std::vector<unsigned> ids;
    for (const QString &id : QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        ids.push_back(id.toUInt());
    return ids;
}

bool RealWindow::closeWindow() {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(program.processId())});
    search.waitForFinished(10000);
    const QStringList ids = QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    xcb_connection_t *connection = xConnection();
    if (ids.isEmpty() || !connection) return false;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    for (const QString &id : ids) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id.toUInt();
        event.type = protocols;
        event.data.data32[0] = deleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
    return true;
}

bool RealWindow::takeFocus() {
    xcb_connection_t *connection = xConnection();
    if (!connection) return false;
    // Focus on no window at all: keyboard input goes nowhere, as while
    // another program's window is in front.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

bool RealWindow::giveFocusBack() {
    xcb_connection_t *connection = xConnection();
    const std::vector<unsigned> ids = programWindows();
    if (!connection || ids.empty()) return false;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, ids.front(), XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

// ---- the screen

QImage RealWindow::window() const {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(kWindow).convertToFormat(
        QImage::Format_RGB32);
}

void RealWindow::saveStep(const QString &name) {
    QString error;
    static int step = 0;  // counted over the tests of the program: their pictures lie side by side
    const QString picture = QStringLiteral("e2e_%1_%2_%3").arg(area).arg(++step).arg(name);
    EXPECT_FALSE(apptest::saveScreenshot(window(), picture, &error).isEmpty()) << error.toStdString();
}

bool RealWindow::waitForNewScreen(const QImage &before) {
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

std::optional<QPoint> RealWindow::findRun(int x, const std::function<bool(const QColor &)> &matches, int n,
                                          int minimum) const {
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

bool RealWindow::isButtonYellow(const QColor &c) { return c.red() > 220 && c.green() > 170 && c.blue() < 90; }

bool RealWindow::isFieldFill(const QColor &c) {
    return std::abs(c.red() - 31) < 8 && std::abs(c.green() - 34) < 8 && std::abs(c.blue() - 41) < 8;
}

std::vector<QPoint> RealWindow::sidebarTabs() const {
    // Rows with a tab's ink (its icon, then its name 5 px below); the tabs
    // are 10 px apart and their ink keeps more than that from the next one's.
    const QImage image = window();
    std::vector<QPoint> tabs;
    int start = -1, lastInk = -1;
    const auto close = [&] {
        if (start >= 0 && lastInk - start >= 8)
            tabs.push_back(QPoint((kSidebarLeft + kSidebarRight) / 2, (start + lastInk) / 2));
        start = -1;
    };
    for (int y = 24; y < image.height(); ++y) {
        bool ink = false;
        for (int x = kSidebarLeft; x < kSidebarRight && !ink; ++x) ink = isTabInk(image.pixelColor(x, y));
        if (!ink) {
            if (start >= 0 && y - lastInk > 12) close();
            continue;
        }
        if (start < 0) start = y;
        lastInk = y;
    }
    close();
    return tabs;
}

// ---- input

bool RealWindow::xdo(const QStringList &arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool RealWindow::click(QPoint at) {
    return xdo({QStringLiteral("mousemove"), QString::number(kWindow.x() + at.x()),
                QString::number(kWindow.y() + at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool RealWindow::type(const QString &text) {
    return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), text});
}

bool RealWindow::key(const QString &name) { return xdo({QStringLiteral("key"), name}); }

bool RealWindow::clickFound(const std::optional<QPoint> &at, const char *what) {
    if (!at) {
        saveStep(QStringLiteral("failed_finding_") + QLatin1String(what));
        return false;
    }
    return click(*at);
}

// ---- the flows

bool RealWindow::passFirstRun() {
    // The splash (it may hold still for a while on a slow machine), then the
    // terms: "Accept" stores the acceptance. A whole suite starting a dozen
    // windows at once can hold the first frame back longer than one step.
    if (!test::waitUntil([&] { return findRun(kFormX, isButtonYellow, 0).has_value(); }, 2 * kStepMs)) {
        saveStep(QStringLiteral("failed_terms"));
        ADD_FAILURE() << "the terms never showed";
        return false;
    }
    if (!waitForNewScreen(QImage())) return false;
    saveStep(QStringLiteral("terms"));
    QImage before = window();
    if (!clickFound(findRun(kFormX, isButtonYellow, 0), "accept")) return false;
    if (!waitForPreference(QStringLiteral("TavrinorIsAcceptTerms"), true)) {
        ADD_FAILURE() << "the terms were not accepted";
        return false;
    }
    if (!waitForNewScreen(before)) return false;
    saveStep(QStringLiteral("notifications"));

    // "Continue" leads to sign-in.
    before = window();
    if (!clickFound(findRun(kFormX, isButtonYellow, 0), "continue")) return false;
    if (!waitForNewScreen(before)) return false;
    saveStep(QStringLiteral("sign_in"));
    return true;
}

bool RealWindow::signIn(const QString &email, const QString &password) {
    if (!passFirstRun()) return false;
    // E-mail and password typed, "Log in": the backend signs the user in.
    if (!clickFound(findRun(kFormX, isFieldFill, 0), "email") || !type(email)) return false;
    if (!clickFound(findRun(kFormX, isFieldFill, 1), "password") || !type(password)) return false;
    saveStep(QStringLiteral("sign_in_filled"));
    if (!clickFound(findRun(kFormX, isButtonYellow, 0), "log_in")) return false;
    if (!waitForBackend(QStringLiteral("POST"), QStringLiteral("/auth"))) {
        ADD_FAILURE() << "no sign-in reached the backend";
        return false;
    }
    return true;
}

bool RealWindow::enterAsGuest() { return passFirstRun() && tapGuestLink(); }

bool RealWindow::tapGuestLink() {
    // The guest link: the first grey line of text below "Log in", in the
    // middle of the button's width.
    const auto button = findRun(kFormX, isButtonYellow, 0);
    if (!button) return clickFound(button, "log_in");
    const QImage image = window();
    int bottom = button->y();
    while (bottom < image.height() && isButtonYellow(image.pixelColor(kFormX, bottom))) ++bottom;
    int right = kFormX;  // the button's right edge (its label breaks the yellow in the middle)
    for (int x = kFormX; x < image.width(); ++x)
        if (isButtonYellow(image.pixelColor(x, button->y()))) right = x;
    std::optional<QPoint> link;
    int top = -1;
    for (int y = bottom + 2; y < image.height() && !link; ++y) {
        int left = -1;
        for (int x = kFormX; x < right && left < 0; ++x)
            if (isLinkGrey(image.pixelColor(x, y))) left = x;
        if (left >= 0 && top < 0) top = y;
        if (left < 0 && top >= 0) link = QPoint((kFormX + right) / 2, (top + y) / 2);
    }
    if (!clickFound(link, "guest_link")) return false;
    if (!waitForPreference(QStringLiteral("TavrinorSessionState"), "guest")) {
        saveStep(QStringLiteral("failed_entering_as_guest"));
        ADD_FAILURE() << "the guest session was not stored (the link at " << link->x() << ", " << link->y() << ")";
        return false;
    }
    return true;
}

bool RealWindow::logOutFromProfilePanel() {
    // The panel's entries are rows of the cards' fill, right of their titles
    // ("Log out" is the third); a column through the middle of the panel.
    constexpr int kRowsX = 88 + 280;
    constexpr int kPanelCentreX = 88 + 188;
    std::optional<QPoint> row;
    test::waitUntil([&] { return (row = findRun(kRowsX, isFieldFill, 2)).has_value(); }, kStepMs);
    if (!clickFound(row, "log_out")) return false;
    // The sheet's lowest yellow button is "No" ("Top up" lies dimmed under
    // its barrier); "Yes" stands above it.
    std::optional<QPoint> no;
    test::waitUntil(
        [&] {
            for (int n = 0; const auto run = findRun(kPanelCentreX, isButtonYellow, n); ++n) no = run;
            return no && no->y() > 400;
        },
        kStepMs);
    if (!no || no->y() <= 400) {
        saveStep(QStringLiteral("failed_finding_no"));
        ADD_FAILURE() << "no sheet";
        return false;
    }
    if (!click(QPoint(no->x(), no->y() - 66))) return false;
    if (test::waitUntil([&] { return sidebarTabs().empty(); }, kStepMs)) return true;
    saveStep(QStringLiteral("failed_signing_out"));
    ADD_FAILURE() << "still signed in";
    return false;
}

bool RealWindow::openSidebarTabUntil(int index, const std::function<bool()> &shown, const QString &what) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!openSidebarTab(index)) continue;
        if (test::waitUntil(shown, kStepMs / 3)) return true;
    }
    saveStep(QStringLiteral("failed_opening_") + what);
    return false;
}

bool RealWindow::openSidebarTab(int index) {
    std::vector<QPoint> tabs;
    test::waitUntil(
        [&] {
            tabs = sidebarTabs();
            return int(tabs.size()) > index;
        },
        kStepMs);
    if (int(tabs.size()) <= index) {
        saveStep(QStringLiteral("failed_finding_tab_%1").arg(index));
        ADD_FAILURE() << "the sidebar shows " << tabs.size() << " tabs, not tab " << index;
        return false;
    }
    const QImage before = window();
    return click(tabs[size_t(index)]) && waitForNewScreen(before);
}

// ---- what the fakes and the program's files saw

std::vector<nlohmann::ordered_json> RealWindow::backendRequests(const QString &method, const QString &pathEnd) {
    std::vector<nlohmann::ordered_json> found;
    for (const auto &request : backend.requests())
        if (QString::fromStdString(request.value("method", std::string())) == method &&
            QString::fromStdString(request.value("path", std::string())).endsWith(pathEnd))
            found.push_back(request);
    return found;
}

bool RealWindow::backendReceived(const QString &method, const QString &pathEnd) {
    return !backendRequests(method, pathEnd).empty();
}

bool RealWindow::waitForBackend(const QString &method, const QString &pathEnd, int count) {
    return test::waitUntil([&] { return int(backendRequests(method, pathEnd).size()) >= count; }, kStepMs);
}

nlohmann::json RealWindow::preferences() const {
    QFile file(home.filePath(QStringLiteral("XDG_DATA_HOME/universal_app_tavrinor/preferences.json")));
    if (!file.open(QIODevice::ReadOnly)) return nlohmann::json::object();
    const QByteArray text = file.readAll();
    auto parsed = nlohmann::json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

bool RealWindow::waitForPreference(const QString &key, const std::optional<nlohmann::json> &value) {
    const std::string name = key.toStdString();
    return test::waitUntil(
        [&] {
            const nlohmann::json stored = preferences();
            return stored.contains(name) && (!value || stored[name] == *value);
        },
        kStepMs);
}

QStringList RealWindow::openedUrls() const {
    QFile file(tools.filePath(QStringLiteral("opened-urls.txt")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// ---- secrets

void RealWindow::addSecret(const QString &secret) { m_extraSecrets << secret; }

QStringList RealWindow::secrets() const { return QStringList{kPassword} + kDemoSecrets + m_extraSecrets; }

QStringList RealWindow::filesHolding(const QStringList &secrets) const {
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

}  // namespace e2e
