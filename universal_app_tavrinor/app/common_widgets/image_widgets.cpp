#include "universal_app_tavrinor/app/common_widgets/image_widgets.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSvgRenderer>

#include "universal_app_tavrinor/app/common_widgets/svg_cache.h"

namespace {

// The source rides in the address in a form that no URL handling changes.
constexpr auto sourceEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Reads from the compiled-in resource path; an asset that cannot be opened gives nothing, which
// draw turns into a null image.
std::optional<QByteArray> readAsset(const QString &asset) {
    QFile file(ImageWidgets::assetPath(asset));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

// Picks the output size from the picture's own size and the asked one. An empty natural size
// becomes 24x24, which also keeps the divisions below off zero. Example: natural 100x50 asked 0x20
// gives width 100*20/50 = 40, so 40x20; asked 80x80 gives 160x80 by expanding.
QSize targetSize(QSize natural, QSize requested) {
    if (natural.isEmpty()) {
        natural = QSize(24, 24);
    }
    if (requested.width() <= 0 && requested.height() <= 0) {
        return natural;
    }
    if (requested.width() <= 0) {
        // qMax keeps a flat result at least one pixel: natural 1x100 asked height 10 gives
        // 1*10/100 = 0, raised to 1.
        return QSize(qMax(1, natural.width() * requested.height() / natural.height()), requested.height());
    }
    if (requested.height() <= 0) {
        return QSize(requested.width(), qMax(1, natural.height() * requested.width() / natural.width()));
    }
    // Large enough to cover the box; the Image item crops or fits it.
    return natural.scaled(requested, Qt::KeepAspectRatioByExpanding);
}

// An invalid document gives a null image; a valid one is rendered over the whole image, whose
// proportions targetSize chose.
QImage drawSvg(const QByteArray &svg, QSize requested) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    const QSize size = targetSize(renderer.defaultSize(), requested);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's memory is uninitialised, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage drawRaster(const QByteArray &bytes, QSize requested) {
    // fromData detects the format from the bytes; data it cannot decode gives a null image.
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        return {};
    }
    const QSize size = targetSize(image.size(), requested);
    if (size != image.size()) {
        // targetSize has already fixed the proportions, so the scale only stretches to that exact
        // size.
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // In place: an opaque picture only changes its format's name, and a
    // picture with alpha is converted without a second buffer.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// A raster source's bytes (its data, or its asset's file); nothing for any
// other kind or a source that cannot be read.
std::optional<QByteArray> rasterBytes(const ImageSource &image, const QString &source) {
    switch (image.kind) {
        case ImageSourceKind::rasterData:
            return image.data;
        case ImageSourceKind::rasterAsset:
            return readAsset(source);
        default:
            return std::nullopt;
    }
}

// Whether a raster's header names a picture this build can decode (nothing is
// decoded).
bool rasterReadable(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Both must hold: a recognised format and a header that gives valid dimensions.
    return reader.canRead() && reader.size().isValid();
}

// SourceIn keeps each pixel's alpha and replaces its colour with the tint, so the shape stays and
// is filled with one colour.
void tintSourceIn(QImage &image, const QColor &tint) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
}

}  // namespace

// The Texture type makes the engine call requestTexture, which lets the factory release its
// pixels.
ImageWidgetsProvider::ImageWidgetsProvider() : QQuickImageProvider(QQuickImageProvider::Texture) {}

QImage ImageWidgetsProvider::drawId(const QString &id, const QSize &requestedSize) {
    // Neither base64url nor "#aarrggbb" contains a slash, so the first slash separates tint from
    // source; a source that fails to decode becomes an empty string.
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QString tintText = id.left(slash);
    const auto decoded = QByteArray::fromBase64Encoding(id.mid(slash + 1).toLatin1(), sourceEncoding);
    const QString source = decoded ? QString::fromUtf8(*decoded) : QString();
    std::optional<QColor> tint;
    if (tintText != QLatin1String("none")) {
        tint = QColor::fromString(tintText);
    }
    // Only a side exactly zero takes the empty-box route; an unset size from QML is invalid, not
    // zero, and goes to draw, where targetSize uses the natural size.
    return requestedSize.width() == 0 || requestedSize.height() == 0
               ? ImageWidgets::drawForEmptyBox(source, tint, requestedSize)
               : ImageWidgets::draw(source, tint, requestedSize);
}

QQuickTextureFactory *ImageWidgetsProvider::requestTexture(const QString &id, QSize *size, const QSize &requestedSize) {
    QImage image = drawId(id, requestedSize);
    // Set even on failure, to the null image's 0x0.
    if (size) {
        *size = image.size();
    }
    if (image.isNull()) {
        return nullptr;
    }
    // The lambda captures id and size by value and calls a static method, so the factory can
    // repeat the same draw after the provider is gone.
    return new DrawnTextureFactory(std::move(image), [id, requestedSize] { return drawId(id, requestedSize); });
}

// Size and byte count are taken now, before createTexture empties m_image, so textureSize and
// textureByteCount stay right afterwards.
DrawnTextureFactory::DrawnTextureFactory(QImage image, std::function<QImage()> redraw)
    : m_image(std::move(image)),
      m_redraw(std::move(redraw)),
      m_size(m_image.size()),
      m_byteCount(static_cast<int>(m_image.sizeInBytes())) {}

QImage DrawnTextureFactory::image() const {
    QMutexLocker lock(&m_mutex);
    if (!m_image.isNull()) {
        return m_image;
    }
    // Unlocked before redrawing so a slow draw does not block createTexture or holdsPixels; the
    // redrawn picture is not kept.
    lock.unlock();
    return m_redraw();
}

QSGTexture *DrawnTextureFactory::createTexture(QQuickWindow *window) const {
    const QImage pixels = image();
    if (pixels.isNull()) {
        return nullptr;
    }
    QSGTexture *texture = window->createTextureFromImage(pixels, QQuickWindow::TextureCanUseAtlas);
    // Pixels are dropped only once a texture exists; after a failed upload the copy stays for
    // another try.
    if (texture) {
        QMutexLocker lock(&m_mutex);
        m_image = QImage();
    }
    return texture;
}

bool DrawnTextureFactory::holdsPixels() const {
    QMutexLocker lock(&m_mutex);
    return !m_image.isNull();
}

void ImageWidgets::install(QQmlEngine &engine) {
    // A second install on the same engine keeps the provider it has; the engine owns the one
    // added.
    if (!engine.imageProvider(QLatin1String(ImageWidgetsProvider::providerId))) {
        engine.addImageProvider(QLatin1String(ImageWidgetsProvider::providerId), new ImageWidgetsProvider);
    }
}

QUrl ImageWidgets::providerUrl(const QString &source, const std::optional<QColor> &tint) {
    // HexArgb writes #aarrggbb, so the alpha survives the trip through drawId.
    const QString tintText = tint ? tint->name(QColor::HexArgb) : QStringLiteral("none");
    return QUrl(QStringLiteral("image://%1/%2/%3")
                    .arg(QLatin1String(ImageWidgetsProvider::providerId), tintText,
                         QString::fromLatin1(source.toUtf8().toBase64(sourceEncoding))));
}

QString ImageWidgets::assetPath(const QString &asset) { return QStringLiteral(":/qt/qml/Tavrinor/") + asset; }

// A network SVG draws only when SvgCache has its text ready; until then the result is null.
QImage ImageWidgets::draw(const QString &source, const std::optional<QColor> &tint, QSize requested) {
    const ImageSource image = classifyImageSource(source);
    QImage drawn;
    switch (image.kind) {
        case ImageSourceKind::svgData:
            drawn = image.data ? drawSvg(*image.data, requested) : QImage();
            break;
        case ImageSourceKind::rasterData:
        case ImageSourceKind::rasterAsset:
            if (const auto bytes = rasterBytes(image, source)) {
                drawn = drawRaster(*bytes, requested);
            }
            break;
        case ImageSourceKind::networkSvg:
            if (const auto text = SvgCache::instance().readyText(image.url)) {
                drawn = drawSvg(text->toUtf8(), requested);
            }
            break;
        case ImageSourceKind::svgAsset:
            if (const auto bytes = readAsset(source)) {
                drawn = drawSvg(*bytes, requested);
            }
            break;
        case ImageSourceKind::networkRaster:  // the Image item loads it itself
        case ImageSourceKind::unsupported:
            break;
    }
    // Applied after scaling, so the tint covers the final pixels; a null image is left alone.
    if (!drawn.isNull() && tint) {
        tintSourceIn(drawn, *tint);
    }
    return drawn;
}

QImage ImageWidgets::drawForEmptyBox(const QString &source, const std::optional<QColor> &tint, QSize requested) {
    const ImageSource image = classifyImageSource(source);
    if (image.kind != ImageSourceKind::rasterData && image.kind != ImageSourceKind::rasterAsset) {
        return draw(source, tint, requested);
    }
    const std::optional<QByteArray> bytes = rasterBytes(image, source);
    if (!bytes || !rasterReadable(*bytes)) {
        return {};
    }
    // One pixel rather than a null image, so the Image item reports no error for a readable
    // raster.
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

// Each setter reruns update only on a real change, so equal writes emit nothing.
void ImageWidgetSource::setSource(const QString &source) {
    if (source != m_source) {
        m_source = source;
        update();
    }
}

void ImageWidgetSource::setTinted(bool tinted) {
    if (tinted != m_tinted) {
        m_tinted = tinted;
        update();
    }
}

void ImageWidgetSource::setTint(const QColor &tint) {
    if (tint != m_tint) {
        m_tint = tint;
        update();
    }
}

bool ImageWidgetSource::drawableOffThread() const {
    switch (m_kind) {
        case ImageSourceKind::svgAsset:
        case ImageSourceKind::rasterAsset:
        case ImageSourceKind::svgData:
        case ImageSourceKind::rasterData:
        case ImageSourceKind::networkSvg:  // its text is read from the cache under a lock
            return true;
        case ImageSourceKind::networkRaster:  // loaded by the Image item itself
        case ImageSourceKind::unsupported:
            return false;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

void ImageWidgetSource::update() {
    // Ends a wait begun by an earlier call, so connections do not pile up and an old document's
    // settling triggers nothing.
    if (m_waitingFor) {
        disconnect(m_waitingFor, nullptr, this, nullptr);
        m_waitingFor = nullptr;
    }
    const ImageSource image = classifyImageSource(m_source);
    m_kind = image.kind;
    const std::optional<QColor> tint = m_tinted ? std::optional<QColor>(m_tint) : std::nullopt;
    // The provider address is made for every kind and kept only if the status ends ready.
    m_imageUrl = ImageWidgets::providerUrl(m_source, tint);
    m_status = Status::ready;
    switch (image.kind) {
        case ImageSourceKind::svgData:
        case ImageSourceKind::rasterData:
            if (!image.data) {
                m_status = Status::error;
            }
            break;
        case ImageSourceKind::networkRaster:
            // A network raster bypasses the provider: the Image loads the URL itself and
            // needsOverlayTint covers the tint.
            m_imageUrl = image.url;
            break;
        case ImageSourceKind::unsupported:
            m_status = Status::error;
            break;
        case ImageSourceKind::networkSvg: {
            SvgDocument *document = SvgCache::instance().load(image.url);
            // A pending document is awaited; its settled signal reruns update, which then finds it
            // ready or failed.
            if (document->state() == SvgDocument::State::pending) {
                m_status = Status::loading;
                m_waitingFor = document;
                connect(document, &SvgDocument::settled, this, &ImageWidgetSource::update);
            } else if (document->state() == SvgDocument::State::failed) {
                m_status = Status::error;
            }
            break;
        }
        case ImageSourceKind::svgAsset:
        case ImageSourceKind::rasterAsset:
            break;
    }
    if (m_source.isEmpty()) {
        m_status = Status::error;  // nothing to draw: the error widget (often an empty box)
    }
    // Any status but ready clears the URL, so the Image loads nothing while loading or in error.
    if (m_status != Status::ready) {
        m_imageUrl = QUrl();
    }
    // Emitted on every run, including the one the settled signal starts.
    emit changed();
}
