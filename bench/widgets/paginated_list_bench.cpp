// Flicking the paginated list through the 10,000 rows of the proxy list's
// model, one view height per frame, in the display this runner was started
// on (run it under xvfb-run):
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/widgets/paginated_list_bench
//
// Reports the longest interval between two frames (goal: none over 50 ms),
// the mean, and how many row contents were ever created, which stays near
// the rows one view shows (the view reuses its delegates).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "proxy_pages.h"
#include "shared/app_logger.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"

int main(int argc, char **argv) {
    // Frames on the GUI thread, so an interval is what the user waits.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    appLogger().setConsoleOutput(false);
    AppPlatformConfig::init();
    benchproxies::buildProxyListModel();
    ListModel<ProxyModel> *rows = benchproxies::proxyService().remoteProxyModel();

    QQuickView view;
    TavrinorMain::registerQmlModule(*view.engine());
    new AppRoot(*view.engine(), AppRoot::Options{});  // a child of the engine, over the process's locator
    view.setInitialProperties({{QStringLiteral("proxies"), QVariant::fromValue<QObject *>(rows)}});
    view.setSource(QUrl(QStringLiteral("qrc:/bench/FlickBench.qml")));
    if (view.status() != QQuickView::Ready) {
        std::fprintf(stderr, "%s\n", qPrintable(view.errors().value(0).toString()));
        return 1;
    }
    QObject *list = view.rootObject()->property("list").value<QObject *>();

    std::vector<double> intervals;
    QElapsedTimer clock;
    bool started = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (started) intervals.push_back(clock.nsecsElapsed() / 1e6);
        started = true;
        clock.restart();
        const double height = list->property("height").toDouble();
        const double end = list->property("contentHeight").toDouble() - height;
        const double y = list->property("contentY").toDouble();
        if (y >= end) {
            app.quit();
            return;
        }
        list->setProperty("contentY", std::min(end, y + height));
    });
    view.resize(1000, 700);
    view.show();
    QTimer::singleShot(300000, &app, [&] { app.exit(2); });  // a stuck display
    const int status = app.exec();
    if (status != 0 || intervals.empty()) {
        std::fprintf(stderr, "the flick did not finish\n");
        return 1;
    }

    const double longest = *std::max_element(intervals.begin(), intervals.end());
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / double(intervals.size());
    const int created = view.rootObject()->property("created").toInt();
    const int visible = view.rootObject()->property("visibleRows").toInt();
    std::printf("rows %d, frames %zu\n", rows->rowCount(), intervals.size() + 1);
    std::printf("longest frame interval %.1f ms (goal: at most 50 ms: %s), mean %.1f ms\n", longest,
                longest <= 50 ? "met" : "missed", mean);
    std::printf("row contents created %d for %d rows in view\n", created, visible);
    return 0;
}
