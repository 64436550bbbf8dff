/*
 * Tests NavigationService's snack bar queue, its use of the router, its overlay dialogs and their
 * placement, and PanelNavigator's page stack and sheet. Most of the behaviour depends on whether a
 * host is attached: without one, requests complete at once or are logged, and detaching a host
 * ends whatever still waits. `started` runs a call in the background so a test can check its
 * result only once the call has ended.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <optional>

#include "shared/app_logger.h"
#include "shared/spawn.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace {

// True if any entry logged since the last clear contains the text.
bool logged(const QString &text) {
    for (const AppLogEntry &entry : appLogger().history())
        if (entry.text.contains(text)) return true;
    return false;
}

template <typename T>
struct Outcome {
    // Stays empty until the task returns, so a test can tell a call that is still waiting from one
    // that has ended.
    std::optional<T> value;
};

// Runs `task` in the background and records its result when it ends.
template <typename T>
std::shared_ptr<Outcome<T>> started(QCoro::Task<T> task) {
    auto outcome = std::make_shared<Outcome<T>>();
    // The task and the outcome come in as arguments, not captures: a coroutine frame keeps its
    // parameters, while captures would die with the temporary lambda.
    spawn([](QCoro::Task<T> t, std::shared_ptr<Outcome<T>> out) -> QCoro::Task<void> {
        out->value = co_await std::move(t);
    }(std::move(task), outcome));
    return outcome;
}

}  // namespace

TEST(SnackBars, WithoutAHostNothingShowsAndTheMissingContextIsLogged) {
    NavigationService service(nullptr);
    // The history is cleared just before the call, so the check sees only this call's entry.
    appLogger().clearHistory();
    service.showSnackBar(QStringLiteral("x"));
    EXPECT_FALSE(service.snackBars()->isVisible());
    EXPECT_TRUE(logged(QStringLiteral("Ошибка: не удалось получить контекст для Snackbar.")));
}

TEST(SnackBars, OneAtATimeEachForItsScaledDuration) {
    // With time scaled by 0.01, the first snack bar's 3 seconds pass quickly enough for waitUntil
    // to see the second.
    test::ScopedTimeScale fast(0.01);
    NavigationService service(nullptr);
    SnackBarQueue &queue = *service.snackBars();
    service.attachSnackBarHost();
    service.showSnackBar(QStringLiteral("first"));
    // This one queues behind "first" (waiting is 1) and shows with its own type and duration once
    // the first ends.
    service.showSnackBar(QStringLiteral("second"), SnackBarType::success, 1);
    ASSERT_TRUE(queue.isVisible());
    EXPECT_EQ(queue.text(), QStringLiteral("first"));
    EXPECT_EQ(queue.type(), SnackBarType::normal);
    EXPECT_EQ(queue.durationInSeconds(), 3);
    EXPECT_EQ(queue.waiting(), 1);

    ASSERT_TRUE(test::waitUntil([&] { return queue.text() == QStringLiteral("second"); }));
    EXPECT_EQ(queue.typeName(), QStringLiteral("success"));
    // Closing the shown snack bar with nothing waiting leaves the queue hidden and empty.
    queue.close();  // the close action
    EXPECT_FALSE(queue.isVisible());
    EXPECT_EQ(queue.waiting(), 0);

    // The type can be given as a name: "error" maps to SnackBarType::error.
    service.showSnackBar(QStringLiteral("third"), QStringLiteral("error"));
    EXPECT_EQ(queue.type(), SnackBarType::error);
    service.detachSnackBarHost();
    EXPECT_FALSE(queue.isVisible());
}

TEST(NavigationServiceTest, NavigatingBeforeTheRouterIsSetIsAProgrammingError) {
    NavigationService service(nullptr);
    // Calling go before setRouter throws std::logic_error; it does not just do nothing.
    EXPECT_THROW(service.go(QStringLiteral("/home")), std::logic_error);
    Router router({RouteNode::route(QStringLiteral("/splash"), QStringLiteral("SplashScreen")),
                   RouteNode::route(QStringLiteral("/login"), QStringLiteral("LoginView"))},
                  [] { return false; });
    service.setRouter(&router);
    // pushReplacement leaves only the login page in the stack, so the pop that follows has nothing
    // beneath it.
    service.pushReplacement(QStringLiteral("/login"));
    EXPECT_EQ(router.pageTypes(), QStringList{QStringLiteral("LoginView")});
    service.pop();  // the last page stays
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/login"));
}

TEST(NavigationServiceTest, DialogsCompleteWhenClosedOrAtOnceWithoutAHost) {
    NavigationService service(nullptr);
    // Without an overlay host the dialog completes at once with an invalid QVariant and adds no
    // overlay entry.
    EXPECT_FALSE(test::await(service.showAlertDialog(QStringLiteral("SomeDialog"))).isValid());
    EXPECT_TRUE(service.overlays().isEmpty());

    service.attachOverlayHost();
    // The entry records kind "dialog" and the barrierDismissible value passed in. The task stays
    // pending until closeOverlay, given the entry's key, hands it true.
    auto dialog = started(service.showAlertDialog(QStringLiteral("SomeDialog"), {{"text", "sure?"}}, false));
    ASSERT_EQ(service.overlays().size(), 1);
    const QVariantMap shown = service.overlays()[0].toMap();
    EXPECT_EQ(shown.value(QStringLiteral("kind")).toString(), QStringLiteral("dialog"));
    EXPECT_FALSE(shown.value(QStringLiteral("barrierDismissible")).toBool());
    EXPECT_FALSE(dialog->value);
    service.closeOverlay(shown.value(QStringLiteral("key")).toInt(), true);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->value.has_value(); }));
    EXPECT_TRUE(dialog->value->toBool());

    bool sheetClosed = false;
    service.showBottomSheet(QStringLiteral("SomeSheet"), {}, [&] { sheetClosed = true; });
    auto pending = started(service.showAlertDialog(QStringLiteral("SomeDialog")));
    EXPECT_EQ(service.overlays().size(), 2);
    // Detaching runs the sheet's close callback and ends the pending dialog with an invalid value.
    service.detachOverlayHost();  // the window went: whoever waits learns it
    EXPECT_TRUE(sheetClosed);
    ASSERT_TRUE(test::waitUntil([&] { return pending->value.has_value(); }));
    EXPECT_FALSE(pending->value->isValid());
}

TEST(NavigationServiceTest, ADialogsEntryTellsWhereItStands) {
    NavigationService service(nullptr);
    service.attachOverlayHost();
    struct {
        const char *name;
        std::function<void()> open;
        const char *placement;
        int margin;
        bool barrierDismissible;
    } cases[] = {
        {"centred by default", [&] { service.openAlertDialog(QStringLiteral("SomeDialog")); }, "center", 0, true},
        {"at the right edge from C++",
         [&] {
             // spawn throws the result away; letSpawnedWorkEnd at the end lets this coroutine
             // finish.
             spawn(service.showAlertDialog(QStringLiteral("SomeDialog"), {}, false, DialogPlacement::atRightEdge()));
         },
         "rightEdge", DialogPlacement::defaultEdgeMargin, false},
        {"at the right edge from QML",
         [&] { service.openPlacedDialog(QStringLiteral("SomeDialog"), {}, true, DialogEdge::rightEdge); }, "rightEdge",
         DialogPlacement::defaultEdgeMargin, true},
        {"with a margin of its own",
         [&] { service.openPlacedDialog(QStringLiteral("SomeDialog"), {}, true, DialogEdge::rightEdge, 12); },
         "rightEdge", 12, true},
        {"centred from QML",
         [&] { service.openPlacedDialog(QStringLiteral("SomeDialog"), {}, true, DialogEdge::center); }, "center", 0,
         true},
    };
    // Each case opens one dialog and closes it again, so the next case sees exactly one entry.
    // Centred dialogs have margin 0; right-edge ones have defaultEdgeMargin unless a margin such
    // as 12 is given.
    for (const auto &c : cases) {
        c.open();
        ASSERT_EQ(service.overlays().size(), 1) << c.name;
        const QVariantMap shown = service.overlays()[0].toMap();
        EXPECT_EQ(shown.value(QStringLiteral("placement")).toString(), QString::fromLatin1(c.placement)) << c.name;
        EXPECT_EQ(shown.value(QStringLiteral("margin")).toInt(), c.margin) << c.name;
        EXPECT_EQ(shown.value(QStringLiteral("barrierDismissible")).toBool(), c.barrierDismissible) << c.name;
        service.closeTopOverlay();
    }
    test::letSpawnedWorkEnd();
}

TEST(PanelNavigatorTest, PagesStackOnTheFirstWhichNeverPops) {
    PanelNavigator panel(nullptr);
    // The first page is there from construction, and pop never removes it, with or without a host.
    EXPECT_EQ(panel.depth(), 1);
    panel.pop();
    EXPECT_EQ(panel.depth(), 1);

    // No navigator yet: logged, nothing pushed, the caller gets no result.
    EXPECT_FALSE(test::await(panel.pushNamed(QStringLiteral("/notes"))).isValid());
    EXPECT_EQ(panel.depth(), 1);

    panel.attachHost();
    panel.pop();
    EXPECT_EQ(panel.depth(), 1);
    // With a host, a push adds an entry whose type is the page's screen and whose properties carry
    // inPanel true. Both pushed tasks have ended once their pages are popped, which the last wait
    // checks.
    auto notes = started(panel.pushNamed(QStringLiteral("/notes")));
    EXPECT_EQ(panel.depth(), 2);
    const QVariantMap top = panel.items().back().toMap();
    EXPECT_EQ(top.value(QStringLiteral("type")).toString(), QStringLiteral("NotesScreen"));
    EXPECT_TRUE(top.value(QStringLiteral("properties")).toMap().value(QStringLiteral("inPanel")).toBool());
    // A name the panel does not know shows the proxy list.
    auto unknown = started(panel.pushNamed(QStringLiteral("/unknown")));
    EXPECT_EQ(panel.depth(), 3);
    EXPECT_EQ(panel.items().back().toMap().value(QStringLiteral("type")).toString(), QStringLiteral("MyProxyScreen"));
    panel.pop();
    panel.pop();
    EXPECT_EQ(panel.depth(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return notes->value.has_value() && unknown->value.has_value(); }));
}

TEST(PanelNavigatorTest, APopNamesThePageThatLeft) {
    PanelNavigator panel(nullptr);
    panel.attachHost();
    // popped carries the key of the entry that left. A pop at depth 1 and a detach of the host
    // emit nothing.
    QSignalSpy popped(&panel, &PanelNavigator::popped);
    panel.open(QStringLiteral("/notes"));
    const QString notesKey = panel.items().back().toMap().value(QStringLiteral("key")).toString();
    panel.pop();
    panel.pop();  // the first page stays, and says nothing
    ASSERT_EQ(popped.count(), 1);
    EXPECT_EQ(popped[0][0].toString(), notesKey);
    panel.open(QStringLiteral("/notes"));
    panel.detachHost();  // the navigator went: no pop
    EXPECT_EQ(popped.count(), 1);
    // Lets spawned work end before the panel is destroyed.
    test::letSpawnedWorkEnd();
}

TEST(PanelNavigatorTest, ASheetYieldsItsResultAndGoesWithTheNavigator) {
    PanelNavigator panel(nullptr);
    panel.attachHost();
    // The sheet's entry can be read through sheet() while it is open. closeSheet's argument
    // becomes the task's result and empties the entry.
    auto sheet = started(panel.showSheet(QStringLiteral("SomeSheet"), {}, QColor(0, 0, 0, 128)));
    EXPECT_EQ(panel.sheet().value(QStringLiteral("type")).toString(), QStringLiteral("SomeSheet"));
    panel.closeSheet(QStringLiteral("picked"));
    ASSERT_TRUE(test::waitUntil([&] { return sheet->value.has_value(); }));
    EXPECT_EQ(sheet->value->toString(), QStringLiteral("picked"));
    EXPECT_TRUE(panel.sheet().isEmpty());

    auto second = started(panel.showSheet(QStringLiteral("SomeSheet")));
    auto page = started(panel.pushNamed(QStringLiteral("/about_proxy")));
    // Detaching ends both the waiting sheet and the pushed page, and leaves depth 1 and no sheet.
    panel.detachHost();
    ASSERT_TRUE(test::waitUntil([&] { return second->value.has_value() && page->value.has_value(); }));
    EXPECT_EQ(panel.depth(), 1);
    EXPECT_TRUE(panel.sheet().isEmpty());
}
