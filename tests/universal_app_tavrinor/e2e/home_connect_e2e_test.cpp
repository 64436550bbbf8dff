// The home page in a real window (tests/universal_app_tavrinor/e2e/support/):
// sign-in, then connect and disconnect with the home page's button, and the
// time to the first frame.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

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

class HomeWindow : public e2e::RealWindow {
protected:
    HomeWindow() : RealWindow(QStringLiteral("home")) {}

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

    std::vector<nlohmann::json> calls(const char *method) const { return daemonCalls(method); }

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
};

}  // namespace

TEST_F(HomeWindow, SignInThenConnectAndDisconnectWithTheButton) {
    ASSERT_TRUE(startProgram()) << output.toStdString();
    // The terms accepted, the notifications page passed, the account signed in.
    ASSERT_TRUE(signIn());

    // Home with the first proxy chosen: the button offers "ON" on green.
    ASSERT_TRUE(waitForLook(Look::off)) << "the button never showed ON: " << lookName(buttonLook());
    QTest::qWait(500);  // the card and the address settle
    saveStep(QStringLiteral("home_off"));
    const QPoint button = kButton;

    // A tap connects: pending while the engine starts, StartService with a
    // profile that selects the proxy, then "OFF" on red.
    QElapsedTimer tapTimer;
    tapTimer.start();
    ASSERT_TRUE(click(button));
    double firstTapToStartMs = -1;
    ASSERT_TRUE(waitForLook(Look::pending)) << "the button never spun";
    saveStep(QStringLiteral("pending"));
    ASSERT_TRUE(test::waitUntil([&] { return !calls("StartService").empty(); }, kStepMs)) << "no StartService";
    firstTapToStartMs = double(tapTimer.nsecsElapsed()) / 1e6;
    EXPECT_EQ(selectedTag(calls("StartService").front()), "http-101");
    ASSERT_TRUE(waitForLook(Look::on)) << "the button never read OFF: " << lookName(buttonLook());
    QTest::qWait(300);
    saveStep(QStringLiteral("on"));

    // A tap disconnects: StopService, then "ON" again.
    ASSERT_TRUE(click(button));
    ASSERT_TRUE(test::waitUntil([&] { return !calls("StopService").empty(); }, kStepMs)) << "no StopService";
    ASSERT_TRUE(waitForLook(Look::off)) << "the button never read ON again: " << lookName(buttonLook());
    saveStep(QStringLiteral("off_again"));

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
    // The output and the files are searched for the secrets at the end (TearDown).
}

// The time from the program's start to its first frame, as the program logs
// it, over five starts in fresh homes.
TEST_F(HomeWindow, StartToFirstFrame) {
    std::vector<double> firstFrames;
    static const QRegularExpression line(QStringLiteral("First frame (\\d+) ms after process start"));
    for (int round = 0; round < 5; ++round) {
        QTemporaryDir fresh;
        program.setProcessEnvironment(environmentFor(fresh.path()));
        output.clear();
        ASSERT_TRUE(startProgram()) << output.toStdString();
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

// Back in front after another window had the focus, the program asks again
// for the address the user is seen with (the IP-information service, "/").
TEST_F(HomeWindow, AResumeLooksUpTheAddressAgain) {
    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(waitForLook(Look::off)) << "the home page never showed: " << lookName(buttonLook());
    const auto lookUps = [&] {
        int count = 0;
        for (const auto &request : backend.requests()) count += request.value("path", std::string()) == "/";
        return count;
    };
    ASSERT_TRUE(test::waitUntil([&] { return lookUps() >= 1; }, kStepMs)) << "no address looked up";
    QTest::qWait(500);  // the first look-ups settle
    const int before = lookUps();
    ASSERT_TRUE(takeFocus());
    QTest::qWait(1000);  // the program turns inactive
    ASSERT_TRUE(giveFocusBack());
    EXPECT_TRUE(test::waitUntil([&] { return lookUps() > before; }, kStepMs)) << "no look-up after the resume";
    saveStep(QStringLiteral("resumed"));
}

// A guest: the first-run pages, then the guest link under "Log in"; the
// sidebar's three tabs (servers, settings, support) lead to their pages.
TEST_F(HomeWindow, AGuestGoesThroughTheSidebar) {
    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(enterAsGuest());
    ASSERT_TRUE(test::waitUntil([&] { return sidebarTabs().size() == 3; }, kStepMs))
        << "the sidebar shows " << sidebarTabs().size() << " tabs";
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("guest_home"));
    for (const int index : {2, 1, 0}) {
        ASSERT_TRUE(openSidebarTab(index)) << "tab " << index;
        saveStep(QStringLiteral("guest_tab_%1").arg(index));
    }

    // Nothing was opened in a browser; what the program's PATH offers as the
    // system's URL opener records what it is asked to open.
    EXPECT_EQ(openedUrls(), QStringList());
    QProcess shell;
    shell.setProcessEnvironment(program.processEnvironment());
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xdg-open \"$0\""),
                                       QStringLiteral("https://tavrinor.test/more?a=1&b=2")});
    ASSERT_TRUE(shell.waitForFinished(kStepMs));
    EXPECT_EQ(openedUrls(), QStringList{QStringLiteral("https://tavrinor.test/more?a=1&b=2")});
}
