/*
 * Splits an enumeration's stringized value list at commas into trimmed names, keeping their order.
 */
#include "shared/enum_traits.h"

namespace EnumSupport {

QStringList splitNames(const char *valueNames) {
    QStringList names;
    const QStringList parts = QString::fromLatin1(valueNames).split(QLatin1Char(','));
    for (const QString &part : parts) {
        QString name = part.trimmed();
        // Drops one trailing underscore, so `delete_` reads "delete".
        if (name.endsWith(QLatin1Char('_'))) name.chop(1);
        names.append(name);
    }
    return names;
}

}  // namespace EnumSupport
