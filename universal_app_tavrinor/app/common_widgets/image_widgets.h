#pragma once

#include <QColor>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QQuickImageProvider>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "universal_app_tavrinor/app/common_widgets/image_source.h"

class SvgDocument;
class QQmlEngine;

// Draws the client's images for QML at the asked size: SVG (assets, data
// URIs, downloaded documents) through QtSvg, rasters from assets and data
// URIs; tinted source-in when a colour is given. Addresses are made by
// ImageWidgets::providerUrl; a picture that cannot be drawn is no texture
// (the Image item reports an error). A raster asked for at a size with a zero
// side is not decoded (ImageWidgets::drawForEmptyBox). The pictures are
// handed over as DrawnTextureFactory, so once on the screen only the texture
// holds their pixels.
class ImageWidgetsProvider : public QQuickImageProvider {
public:
    ImageWidgetsProvider();
    QQuickTextureFactory *requestTexture(const QString &id, QSize *size, const QSize &requestedSize) override;

    // What the provider draws for an address's id (the part after
    // "image://tavrinor/") at the asked size; null when it cannot be drawn.
    static QImage drawId(const QString &id, const QSize &requestedSize);

    static constexpr const char *providerId = "tavrinor";
};

// A drawn picture for the scene graph. The texture made from it holds the
// pixels (for a window-sized background, megabytes), so the factory lets go
// of its copy once a texture is made, and draws the picture again only when
// asked for it after that (a second window, a scene graph made anew, a
// caller that reads the pixels).
class DrawnTextureFactory : public QQuickTextureFactory {
public:
    DrawnTextureFactory(QImage image, std::function<QImage()> redraw);

    QSGTexture *createTexture(QQuickWindow *window) const override;
    QSize textureSize() const override { return m_size; }
    int textureByteCount() const override { return m_byteCount; }
    // The held copy, or the picture drawn again.
    QImage image() const override;

    // Whether the factory still holds the pixels (no texture made yet).
    bool holdsPixels() const;

private:
    mutable QMutex m_mutex;  // createTexture runs on the render thread
    mutable QImage m_image;
    std::function<QImage()> m_redraw;
    QSize m_size;
    int m_byteCount;
};

// The image helpers: the provider's addresses and its drawing, usable
// without a window.
class ImageWidgets {
public:
    // Adds the provider to an engine (once per engine).
    static void install(QQmlEngine &engine);

    // "image://tavrinor/<tint>/<source>", tint "none" or #aarrggbb.
    static QUrl providerUrl(const QString &source, const std::optional<QColor> &tint);

    // Draws `source` at `requested` (an empty size: the picture's own size;
    // one side zero: that side follows the aspect ratio). Null when the
    // source cannot be drawn (yet).
    static QImage draw(const QString &source, const std::optional<QColor> &tint, QSize requested);
    // What the provider draws for a box with a zero side (`requested`, the
    // Image's source size, is the box's size: an image builder or icon not laid
    // out yet, whose width and height usually arrive one after the other). A
    // raster shows nothing there, so it is only checked, not decoded: one
    // transparent pixel, or null when it cannot be read. Anything else is
    // drawn as draw() does.
    static QImage drawForEmptyBox(const QString &source, const std::optional<QColor> &tint, QSize requested);

    // Where an asset path such as "assets/icons/close.svg" is compiled in.
    static QString assetPath(const QString &asset);
};

// The QML side of the image builder: reads a source and tells the Image
// what to load, or that the error widget stands in. While a network SVG
// downloads the status is `loading` and nothing is shown.
class ImageWidgetSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(bool tinted READ tinted WRITE setTinted NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY changed)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY changed)
    // The Image draws the URL itself (a network raster): a tint is laid over it.
    Q_PROPERTY(bool needsOverlayTint READ needsOverlayTint NOTIFY changed)
    // The provider draws the picture (an asset, a data URI or a downloaded
    // SVG), so it may do so on a loader thread.
    Q_PROPERTY(bool drawableOffThread READ drawableOffThread NOTIFY changed)
public:
    enum class Status { loading, ready, error };
    Q_ENUM(Status)

    explicit ImageWidgetSource(QObject *parent = nullptr) : QObject(parent) {}

    QString source() const { return m_source; }
    void setSource(const QString &source);
    bool tinted() const { return m_tinted; }
    void setTinted(bool tinted);
    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    Status status() const { return m_status; }
    QUrl imageUrl() const { return m_imageUrl; }
    bool needsOverlayTint() const { return m_tinted && m_kind == ImageSourceKind::networkRaster; }
    bool drawableOffThread() const;

signals:
    void changed();

private:
    void update();

    QString m_source;
    bool m_tinted = false;
    QColor m_tint;
    ImageSourceKind m_kind = ImageSourceKind::unsupported;
    Status m_status = Status::error;
    QUrl m_imageUrl;
    QPointer<SvgDocument> m_waitingFor;
};
