// A stand-in for the application library in the host program's tests. It
// records what it receives and sees into the JSON-lines file named by
// TAVRINOR_HOST_FIXTURE_RECORD, and behaves as the environment asks:
//   TAVRINOR_HOST_FIXTURE_RESULT   what tavrinor_app_main returns (default 0)
//   TAVRINOR_HOST_FIXTURE_ABI      what tavrinor_app_abi_version returns
//   TAVRINOR_HOST_FIXTURE_AFTER    after the first frame: "close" closes the
//                                  window, "exit:N" ends the loop with N

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include "universal_app_tavrinor/app_entry.h"

// Gives the exported functions unmangled C names and default visibility so they can be looked up
// from outside the shared library.
#define FIXTURE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Opens, appends one compact JSON object plus a newline, and closes on every call, so each entry
// is in the file as soon as record returns. With the variable unset or the file not openable,
// nothing is written.
void record(const QJsonObject &entry) {
    QFile file(qEnvironmentVariable("TAVRINOR_HOST_FIXTURE_RECORD"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append)) return;
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

QString ownLibraryPath() {
    Dl_info info{};
    // The address of record lies inside this library, so dladdr names the file this copy was
    // loaded from. The result is an empty string when it cannot.
    if (dladdr(reinterpret_cast<void *>(&record), &info) == 0 || !info.dli_fname) return {};
    return QString::fromUtf8(info.dli_fname);
}

QJsonObject windowState(QQuickWindow *window) {
    return {{"title", window->title()},
            {"x", window->framePosition().x()},
            {"y", window->framePosition().y()},
            {"width", window->width()},
            {"height", window->height()},
            {"minWidth", window->minimumWidth()},
            {"minHeight", window->minimumHeight()},
            {"maxWidth", window->maximumWidth()},
            {"maxHeight", window->maximumHeight()},
            {"maximizeButton", window->flags().testFlag(Qt::WindowMaximizeButtonHint)},
            {"minimizeButton", window->flags().testFlag(Qt::WindowMinimizeButtonHint)},
            {"customized", window->flags().testFlag(Qt::CustomizeWindowHint)},
            {"visible", window->isVisible()}};
}

// Receives the URLs the host's URL opener hands to QDesktopServices.
class UrlProbe : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // Collects each URL delivered through the tavrinor-fixture scheme handler.
    void open(const QUrl &url) { opened.append(url.toString()); }
};

// Both live from the entry point until tavrinor_app_shutdown deletes them.
UrlProbe *g_urlProbe = nullptr;
QQuickItem *g_root = nullptr;

QJsonObject enter(const TavrinorHostContext *context) {
    QJsonObject entry{{"event", "main"}, {"library", ownLibraryPath()}, {"abiVersion", context->abiVersion}};
    QJsonArray arguments;
    for (int i = 0; i < context->argc; ++i) arguments.append(QString::fromUtf8(context->argv[i]));
    entry["arguments"] = arguments;
    // Records whether the argument array ends with a null pointer after argc entries.
    entry["argvTerminated"] = context->argv[context->argc] == nullptr;
    entry["plugins"] = QJsonArray::fromStringList(context->engine->property("tavrinorHostPlugins").toStringList());
    entry["windowVisible"] = context->window->isVisible();

    // The application's opener reaches the system through the host's plugin.
    g_urlProbe = new UrlProbe;
    QDesktopServices::setUrlHandler(QStringLiteral("tavrinor-fixture"), g_urlProbe, "open");
    // openUrl is called only when the host supplied it. urlsSeen is read right after, so it holds
    // only URLs delivered before these calls return.
    entry["urlOpened"] = context->openUrl && context->openUrl("tavrinor-fixture://probe/π");
    entry["relativeUrlOpened"] = context->openUrl && context->openUrl("probe/relative");
    entry["urlsSeen"] = QJsonArray::fromStringList(g_urlProbe->opened);

    // The library's QML module: its types and import path come from here.
    context->engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(context->engine, QUrl(QStringLiteral("qrc:/qt/qml/TavrinorHostFixture/FixtureRoot.qml")));
    QObject *created = component.create();
    g_root = qobject_cast<QQuickItem *>(created);
    // Recorded even on success, where it is empty, so a failed build explains a missing root.
    entry["rootError"] = component.errorString();
    if (g_root) {
        g_root->setParentItem(context->window->contentItem());
        // setParentItem puts the root into the window's scene, while setParent also makes the
        // content item its QObject parent.
        g_root->setParent(context->window->contentItem());
        entry["root"] = g_root->property("probeText").toString();
    }
    return entry;
}

}  // namespace

FIXTURE_EXPORT int tavrinor_app_abi_version() {
    return qEnvironmentVariableIsSet("TAVRINOR_HOST_FIXTURE_ABI")
               ? qEnvironmentVariableIntValue("TAVRINOR_HOST_FIXTURE_ABI")
               : TAVRINOR_APP_ABI_VERSION;
}

FIXTURE_EXPORT int tavrinor_app_main(const TavrinorHostContext *context) {
    record(enter(context));
    const int result = qEnvironmentVariableIntValue("TAVRINOR_HOST_FIXTURE_RESULT");
    // A nonzero result returns before anything is connected, so no frame entry can follow. An
    // unset or non-numeric variable reads as 0.
    if (result != 0) return result;

    QQuickWindow *window = context->window;
    const QString after = qEnvironmentVariable("TAVRINOR_HOST_FIXTURE_AFTER");
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, after] {
            // Static inside the lambda, so only the first swapped frame is recorded however often
            // the slot runs.
            static bool first = true;
            if (!first) return;
            first = false;
            QJsonObject entry = windowState(window);
            entry["event"] = "frame";
            record(entry);
            // Closing or exiting is deferred by a zero timer so it happens after this slot
            // returns. "exit:7" passes 7 to QCoreApplication::exit, and a non-number after the
            // prefix gives 0.
            if (after == QLatin1String("close"))
                QTimer::singleShot(0, window, [window] { window->close(); });
            else if (after.startsWith(QLatin1String("exit:")))
                QTimer::singleShot(0, window, [after] { QCoreApplication::exit(after.mid(5).toInt()); });
        },
        Qt::QueuedConnection);
    return 0;
}

FIXTURE_EXPORT void tavrinor_app_shutdown() {
    record({{"event", "shutdown"}});
    delete g_root;
    g_root = nullptr;
    // The handler is removed before the probe is deleted so the scheme never refers to a freed
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("tavrinor-fixture"));
    delete g_urlProbe;
    g_urlProbe = nullptr;
}

#include "fixture_app.moc"
