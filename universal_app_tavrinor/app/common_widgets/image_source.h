#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// How an image reference of the client is drawn; the first matching rule
// wins, in this order.
enum class ImageSourceKind {
    svgData,        // "data:image/svg…": base64 or percent-encoded SVG text
    rasterData,     // "data:image…": base64 raster bytes
    networkSvg,     // http(s) URL whose path ends in ".svg" (any case)
    networkRaster,  // any other http(s) URL
    unsupported,    // "/…": file paths are not shown
    svgAsset,       // an asset name ending in "svg" (lower case, no dot needed)
    rasterAsset,    // any other asset name
};

struct ImageSource {
    ImageSourceKind kind = ImageSourceKind::unsupported;
    // The decoded bytes of a data URI (SVG text or raster bytes); nothing
    // when the payload does not decode.
    std::optional<QByteArray> data;
    // The network address of the two network kinds.
    QUrl url;
};

// Reads an image reference (asset path, data URI or URL).
ImageSource classifyImageSource(const QString &source);

// The payload after the last "," of a data URI: base64-decoded when the URI
// says ";base64", else percent-decoded. Nothing when it does not decode.
std::optional<QByteArray> decodeDataUri(const QString &source, bool base64);
