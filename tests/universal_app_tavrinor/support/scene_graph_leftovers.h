#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace apptest {

// Qt Quick's software scene graph (the one used offscreen, Qt 6.4) frees the
// texture of an image only in the frame after the image's pixmap is dropped.
// A window's destructor drops the pixmap cache after it has stopped its own
// rendering, so with the last window gone these textures (and the images
// they hold) are never freed, and the leak check at exit reports them. Once
// the last window is gone: the items still waiting for deletion (Qt's views
// drop their delegates with deleteLater, and no event loop runs any more) are
// deleted, a hidden window dropped (which drops the pixmap cache), and one
// frame of another frees the textures.
inline void releaseSceneGraphLeftovers() {
    QQuickWindow window;
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    { QQuickWindow dropsThePixmapCache; }
    window.grabWindow();
}

// Calls releaseSceneGraphLeftovers when it goes: a member declared before the
// windows of a fixture, so it goes after them.
struct SceneGraphLeftovers {
    SceneGraphLeftovers() = default;
    SceneGraphLeftovers(const SceneGraphLeftovers &) = delete;
    SceneGraphLeftovers &operator=(const SceneGraphLeftovers &) = delete;
    ~SceneGraphLeftovers() { releaseSceneGraphLeftovers(); }
};

}  // namespace apptest
