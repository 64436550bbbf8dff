/*
 * Sorts an image reference into one ImageSourceKind by prefix checks tried in a fixed order, and
 * decodes the payload of data URIs on the way. classifyImageSource uses decodeDataUri for both
 * data kinds; for SVG it also drops a payload that is not valid UTF-8, so an empty data value
 * covers both a bad encoding and bad text.
 */
#include "universal_app_tavrinor/app/common_widgets/image_source.h"

#include <QStringDecoder>

std::optional<QByteArray> decodeDataUri(const QString &source, bool base64) {
    const qsizetype comma = source.lastIndexOf(QLatin1Char(','));
    // Without a comma there is no payload, and the URI fails.
    if (comma < 0) {
        return std::nullopt;
    }
    const QByteArray payload = source.mid(comma + 1).toUtf8();
    if (!base64) {
        return QByteArray::fromPercentEncoding(payload);
    }
    // AbortOnBase64DecodingErrors makes any invalid character fail the whole decode instead of
    // being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

ImageSource classifyImageSource(const QString &source) {
    ImageSource result;
    // Must be tested before the "data:image" prefix below, which every SVG data URI also matches.
    if (source.startsWith(QLatin1String("data:image/svg"))) {
        result.kind = ImageSourceKind::svgData;
        result.data = decodeDataUri(source, source.contains(QLatin1String(";base64")));
        // The SVG text is read as UTF-8; a payload that is not is a failure.
        if (result.data) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8(*result.data);
            if (utf8.hasError()) {
                result.data.reset();
            }
        }
        return result;
    }
    if (source.startsWith(QLatin1String("data:image"))) {
        result.kind = ImageSourceKind::rasterData;
        // Raster data is decoded as base64 whatever the URI says.
        result.data = decodeDataUri(source, true);
        return result;
    }
    if (source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"))) {
        result.url = QUrl(source);
        const bool svg = result.url.isValid() && result.url.path().toLower().endsWith(QLatin1String(".svg"));
        result.kind = svg ? ImageSourceKind::networkSvg : ImageSourceKind::networkRaster;
        return result;
    }
    if (source.startsWith(QLatin1Char('/'))) {
        result.kind = ImageSourceKind::unsupported;
        return result;
    }
    // Case-sensitive and no dot needed: "a.svg" and "asvg" are SVG assets, "a.SVG" a raster asset.
    result.kind = source.endsWith(QLatin1String("svg")) ? ImageSourceKind::svgAsset : ImageSourceKind::rasterAsset;
    return result;
}
