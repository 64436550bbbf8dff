#pragma once

#include <QImage>
#include <QQuickView>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "support/test_support.h"

class QQuickItem;
class QQuickWindow;

// The pictures of the screenshot programs: a page laid out in a window, its
// frame waited for, the window saved as a PNG (saveScreenshot). Nothing these
// connect or post outlives the call: the frames are counted on the render
// thread through a connection cut before the call returns, so a window kept
// for the next picture, or dropped straight after, has nothing of theirs.
//
//     apptest::GalleryView view;
//     ASSERT_TRUE(apptest::showPage(view, QUrl("qrc:/gallery/HomeGallery.qml"), {{"page", "on"}}));
//     apptest::savePicture(view, "home_on", {.mustShow = "connectButton", .settleMs = 600});
namespace apptest {

// The window a gallery page is laid out in. Qt Quick draws it on a render
// thread, and QML hears a signal sent from there through a small object
// posted to this thread, which frees itself once delivered, but not when the
// object the signal came from has gone by then: a view dropped while such a
// delivery waits leaves it behind (a leak at exit; a page with a spinner,
// animated on the render thread, always has one waiting). So its end first
// stops its rendering (the render thread is done with it when hide returns)
// and delivers what waits, while the page still stands.
class GalleryView : public QQuickView {
public:
    GalleryView() = default;
    ~GalleryView() override;
};

// What a picture waits for once its page is laid out.
struct PictureWait {
    // The objectName of an item that must be shown first (visible, with a
    // size; in the window's overlay too); empty: none. (An explicit default:
    // g++ 12 warns of a member left out of a designated initializer only
    // when it has none.)
    QString mustShow{};
    // After a frame drawn once everything else holds, this long more (real
    // time, stretched as every wait): the glass, the shadows and sheets
    // sliding in paint over the first frames.
    int settleMs = 300;
};

// Lays out the QML page `source` in `view`, its root given `properties`, and
// shows the view; a failure with the page's first error when it is not ready.
::testing::AssertionResult showPage(QQuickView &view, const QUrl &source, const QVariantMap &properties = {});

// Saves what `window` shows as the picture `name` once `wait.mustShow` is
// shown, no image under the window is still loading and a frame has been
// drawn after that, then `wait.settleMs` later. A test failure when one of
// these never comes or the picture cannot be saved (or is blank). Returns the
// picture (null after a failure), for tests that also read its pixels.
QImage savePicture(QQuickWindow &window, const QString &name, const PictureWait &wait = {});

// Processes events until `window` has drawn a frame after this call (one is
// asked for); false after `timeoutMs` (stretched).
bool waitForFrame(QQuickWindow &window, int timeoutMs = test::kFirstFrameTimeoutMs);

// The first item named `name` in `window` that is shown (visible, with a
// size), popups included; nullptr when none is.
QQuickItem *shownItem(const QQuickWindow &window, const QString &name);

}  // namespace apptest
