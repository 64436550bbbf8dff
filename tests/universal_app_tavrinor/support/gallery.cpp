#include "universal_app_tavrinor/support/gallery.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <algorithm>
#include <atomic>
#include <memory>

#include "universal_app_tavrinor/support/screenshot.h"

namespace apptest {

namespace {

// Counts the frames `window` swaps while it lives. The window sends
// frameSwapped from its render thread: a direct connection counts there, into
// a counter the connection shares (a late call finds it alive), and nothing is
// posted to the UI thread. The connection is cut when the count goes.
class FrameCount {
public:
    explicit FrameCount(QQuickWindow &window)
        : m_count(std::make_shared<std::atomic<int>>(0)),
          m_connection(QObject::connect(
              &window, &QQuickWindow::frameSwapped, &window, [count = m_count] { ++*count; }, Qt::DirectConnection)) {}
    FrameCount(const FrameCount &) = delete;
    FrameCount &operator=(const FrameCount &) = delete;
    ~FrameCount() { QObject::disconnect(m_connection); }

    // Asks `window` for a frame and processes events until one more is drawn.
    bool waitForNext(QQuickWindow &window, int timeoutMs) const {
        const int seen = *m_count;
        window.update();
        return test::waitUntil([&] { return *m_count > seen; }, timeoutMs);
    }

private:
    std::shared_ptr<std::atomic<int>> m_count;
    QMetaObject::Connection m_connection;
};

// Whether an image under `item` is still loading (flags and pictures are
// drawn off the UI thread).
bool imagesLoading(const QQuickItem *item) {
    constexpr int loading = 2;  // QQuickImageBase::Loading
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == loading) return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), imagesLoading);
}

// A list's delegates are items of the list, not its QObject children: the
// search goes down the item tree.
QQuickItem *shownBelow(QQuickItem *item, const QString &name) {
    if (!item->isVisible()) return nullptr;
    if (item->objectName() == name && item->width() > 0 && item->height() > 0) return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = shownBelow(child, name)) return found;
    return nullptr;
}

}  // namespace

GalleryView::~GalleryView() {
    hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

::testing::AssertionResult showPage(QQuickView &view, const QUrl &source, const QVariantMap &properties) {
    view.setInitialProperties(properties);
    view.setSource(source);
    if (view.status() != QQuickView::Ready)
        return ::testing::AssertionFailure()
               << source.toString().toStdString() << ": " << view.errors().value(0).toString().toStdString();
    view.show();
    return ::testing::AssertionSuccess();
}

QImage savePicture(QQuickWindow &window, const QString &name, const PictureWait &wait) {
    const FrameCount frames(window);
    // Each wait has the room of a first frame: a page's first frame compiles
    // its shaders, which takes seconds on a busy machine.
    constexpr int room = test::kFirstFrameTimeoutMs;
    if (!wait.mustShow.isEmpty() &&
        !test::waitUntil([&] { return shownItem(window, wait.mustShow) != nullptr; }, room)) {
        ADD_FAILURE() << name.toStdString() << ": " << wait.mustShow.toStdString() << " never showed";
        return {};
    }
    if (!test::waitUntil([&] { return !imagesLoading(window.contentItem()); }, room)) {
        ADD_FAILURE() << name.toStdString() << ": an image is still loading";
        return {};
    }
    if (!frames.waitForNext(window, room)) {
        ADD_FAILURE() << name.toStdString() << ": no frame drawn";
        return {};
    }
    if (wait.settleMs > 0) test::waitUntil([] { return false; }, wait.settleMs);
    const QImage picture = window.grabWindow();
    QString error;
    if (saveScreenshot(picture, name, &error).isEmpty()) {
        ADD_FAILURE() << name.toStdString() << ": " << error.toStdString();
        return {};
    }
    return picture;
}

bool waitForFrame(QQuickWindow &window, int timeoutMs) { return FrameCount(window).waitForNext(window, timeoutMs); }

QQuickItem *shownItem(const QQuickWindow &window, const QString &name) {
    return shownBelow(window.contentItem(), name);
}

}  // namespace apptest
