#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <chrono>

#include "shared/enums/time_unit.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

class AppTheme;

// The word for `count` units, without the number, in the catalogue's
// language. The form follows the Russian plural rule in both languages
// (English 21 gives "day").
QString timePlural(qint64 count, TimeUnit unit, const AppLocalizations &l);

// "1 день 2 часа": the whole days and the remaining whole hours of the
// duration, both always written (name spelled so).
QString getStringDyasAndHours(std::chrono::microseconds duration, const AppLocalizations &l);

// The colours of a tag by the backend's colour name ("red", "orange",
// "green"; anything else is blue), compared exactly.
QColor parseForegroundTagColor(const QString &colorName);
QColor parseBackgroundTagColor(const QString &colorName, const AppTheme &theme);
