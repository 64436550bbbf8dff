#include "universal_app_tavrinor/app/theme/app_fonts.h"

#include <QFontDatabase>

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

void load() {
    static const bool loaded = [] {
        for (const QString &path : files())
            if (QFontDatabase::addApplicationFont(path) < 0)
                Log::w(QStringLiteral("The font %1 could not be loaded").arg(path), QStringLiteral("theme"));
        return true;
    }();
    Q_UNUSED(loaded)
}

}  // namespace AppFonts
