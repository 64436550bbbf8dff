#pragma once

// The program as a user meets it, in a real window: the host program
// (build/bin/universal_app_tavrinor) in a fresh home, in the test's X display
// (xvfb-run), against the fake_backend program over TLS with the demo data
// (and a second one with the public services: the IP echo and the speed
// test) and the fake daemon's service, all on free loopback ports and reached
// only through the TAVRINOR_* settings. Input goes only through X (xdotool);
// each step waits, within a bound, for its effect: a preference written, a
// request in the backend's log, a call in the daemon's journal, or a look on
// the screen. Each area's real-window test is a program of its own
// (tavrinor_add_e2e_test) whose fixture derives from RealWindow and names its
// area; its pictures are "e2e_<area>_<n>_<name>.png" under
// build/screenshots/<test program>/. At the end of every test the program's
// output and every file of its home are searched for the secrets in the
// clear (the account's password, the demo data's tokens and passwords, and
// what the test added), and the output for script errors of the QML.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "fixtures/fake_daemon/fake_daemon.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"

class QColor;

namespace e2e {

class RealWindow : public ::testing::Test {
public:
    // The demo account.
    static const QString kEmail;
    static const QString kPassword;
    // The program's window: it opens at (10, 10) with 890 x 625 logical pixels.
    static const QRect kWindow;
    // Room for each step on a loaded machine (stretched as every wait is).
    static constexpr int kStepMs = 30000;
    // A column through the first-run and sign-in controls, just inside their left edge.
    static constexpr int kFormX = 262;

protected:
    // `area` names the pictures: "e2e_<area>_<n>_<name>.png".
    explicit RealWindow(QString area);

    void SetUp() override;
    void TearDown() override;

    // ---- the program
    // Starts it and waits for its first frame (the line it logs then).
    bool startProgram();
    void readOutput();
    // The lines of `output` that report a script error of the QML (a
    // TypeError, a ReferenceError, "Cannot read property"); the end of every
    // test fails on any.
    static QStringList qmlScriptErrors(const QString &output);
    // Waits for `text` in the program's output (false also when it ended).
    bool waitForOutput(const QString &text);
    // The home folder the program runs in, and an environment for it (the
    // StartToFirstFrame measure starts it in other fresh homes).
    QProcessEnvironment environmentFor(const QString &homePath) const;
    // Closes the window as a window manager's close button does
    // (WM_DELETE_WINDOW), through this test's own X connection.
    bool closeWindow();
    // Takes the keyboard focus from the window (the program turns inactive)
    // and gives it back (the program resumes), through X.
    bool takeFocus();
    bool giveFocusBack();

    // ---- the screen
    QImage window() const;
    // Saves the window as the next picture, "e2e_<area>_<n>_<name>.png" (n
    // counts on over the tests of the program).
    void saveStep(const QString &name);
    // Waits until the window shows something else than `before` and then
    // holds still for a moment (a page change and its settling).
    bool waitForNewScreen(const QImage &before);
    // The middle of the n-th run (from the top, counting from 0) of at least
    // `minimum` pixels down the column x that `matches`: where a control
    // lies, found on the screen rather than assumed.
    std::optional<QPoint> findRun(int x, const std::function<bool(const QColor &)> &matches, int n,
                                  int minimum = 30) const;
    // The yellow of the main buttons ("Accept", "Continue", "Log in").
    static bool isButtonYellow(const QColor &c);
    // The fill of the text fields.
    static bool isFieldFill(const QColor &c);
    // The centres of the sidebar's tabs, from the top; empty without a sidebar.
    std::vector<QPoint> sidebarTabs() const;

    // ---- input
    static bool xdo(const QStringList &arguments);
    // A left click at a point of the window. Without --sync: that waits for
    // the pointer to move, which it never does when it is there already.
    static bool click(QPoint at);
    static bool type(const QString &text);
    // A key by its X name ("Return", "Escape", "ctrl+a").
    static bool key(const QString &name);
    // Clicks `at`, or keeps a picture named after `what` when it was not found.
    bool clickFound(const std::optional<QPoint> &at, const char *what);

    // ---- the flows every area starts with
    // From the start: the terms accepted (stored), the notifications page
    // passed, the sign-in form shown. A picture of each page.
    bool passFirstRun();
    // passFirstRun, then e-mail and password typed and "Log in": true once
    // the backend received the sign-in.
    bool signIn(const QString &email = kEmail, const QString &password = kPassword);
    // passFirstRun, then tapGuestLink.
    bool enterAsGuest();
    // On the sign-in view: the guest link under "Log in"; true once the
    // guest session is stored.
    bool tapGuestLink();
    // With the profile panel shown: "Log out", then "Yes"; true once the
    // sidebar is gone (the sign-in view).
    bool logOutFromProfilePanel();
    // Taps the sidebar's tab `index` (from the top, counting from 0); true
    // once the page changed.
    bool openSidebarTab(int index);
    // openSidebarTab until `shown` holds: a tap while the main window still
    // settles after the sign-in may go unheard, so it is tried three times;
    // a picture `failed_opening_<what>` when it never does.
    bool openSidebarTabUntil(int index, const std::function<bool()> &shown, const QString &what);

    // ---- what the fakes and the program's files saw
    std::vector<nlohmann::ordered_json> backendRequests(const QString &method, const QString &pathEnd);
    bool backendReceived(const QString &method, const QString &pathEnd);
    // Waits until the backend received at least `count` such requests.
    bool waitForBackend(const QString &method, const QString &pathEnd, int count = 1);
    std::vector<nlohmann::json> daemonCalls(const char *method) const { return daemon.entries("call", method); }
    // The program's stored preferences (preferences.json), empty when none.
    nlohmann::json preferences() const;
    // Waits until `key` is stored, and when given with that value.
    bool waitForPreference(const QString &key, const std::optional<nlohmann::json> &value = std::nullopt);
    // The URLs the program asked the system to open (the recording xdg-open
    // first on its PATH), in order.
    QStringList openedUrls() const;

    // ---- secrets
    // Adds to what the end of the test searches the output and the files for.
    void addSecret(const QString &secret);
    QStringList secrets() const;
    // Every file under the home holding one of `secrets` in the clear.
    QStringList filesHolding(const QStringList &secrets) const;

    QString area;
    QTemporaryDir home;
    // Beside the home, not searched for secrets: the recording URL opener and
    // what it recorded.
    QTemporaryDir tools;
    fake::FakeBackendProcess backend;
    test::FakeDaemon daemon;
    quint16 daemonPort = 0;
    QProcess program;
    QString output;

private:
    QString artefactPath(const QString &what) const;
    std::vector<unsigned> programWindows() const;

    QStringList m_extraSecrets;
};

}  // namespace e2e
