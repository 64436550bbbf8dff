#include "universal_app_tavrinor/app/theme/app_fonts.h"

#include <QFontDatabase>
#include <QResource>

#include "shared/log.h"

namespace AppFonts {

QStringList files() {
    const QString dir = QStringLiteral(":/tavrinor/fonts/");
    QStringList paths;
    for (const char *name : {"SourceSansPro-Regular.ttf", "SourceSansPro-Semibold.ttf", "SourceSansPro-Bold.ttf",
                             "SourceSansPro-Black.ttf", "Raleway-Bold.ttf", "Raleway-ExtraBold.ttf"})
        paths.append(dir + QLatin1String(name));
    return paths;
}

namespace {

// The file's bytes: the resource itself when it is stored uncompressed (the
// library is never unloaded, so the font database may keep pointing into
// it), else a decompressed copy.
QByteArray fontData(const QString &path) {
    const QResource resource(path);
    if (!resource.isValid()) return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    return resource.uncompressedData();
}

}  // namespace

void load() {
    static const bool loaded = [] {
        for (const QString &path : files()) {
            const QByteArray data = fontData(path);
            if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
                Log::w(QStringLiteral("The font %1 could not be loaded").arg(path), QStringLiteral("theme"));
        }
        return true;
    }();
    Q_UNUSED(loaded)
}

}  // namespace AppFonts
