/*
 * Formats counts, durations and tag colours for display. timePlural picks one of three catalogue
 * words per unit, using the Russian plural classes that pluralForm computes. getStringDyasAndHours
 * splits a duration into days and hours and passes both through timePlural. The colour helpers map
 * the backend's colour names to theme colours: the foreground comes from AppTheme's static
 * palette, the background from the theme instance given.
 */
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"

#include "universal_app_tavrinor/app/theme/app_theme.h"

namespace {

enum class PluralForm { one, few, many };

// Works on the last two digits. 11 to 14 are always many; otherwise the last digit decides: 1 is
// one, 2 to 4 are few, and the rest are many. So 21 is one, 22 is few, 12 is many and 111 is many.
// The double modulo keeps r100 in 0..99 even for a negative count.
PluralForm pluralForm(qint64 count) {
    const qint64 r100 = ((count % 100) + 100) % 100;
    const qint64 r10 = r100 % 10;
    if (r100 >= 11 && r100 <= 14) return PluralForm::many;
    if (r10 == 1) return PluralForm::one;
    if (r10 >= 2 && r10 <= 4) return PluralForm::few;
    return PluralForm::many;
}

}  // namespace

QString timePlural(qint64 count, TimeUnit unit, const AppLocalizations &l) {
    const PluralForm form = pluralForm(count);
    switch (unit) {
        case TimeUnit::hour:
            return form == PluralForm::one   ? l.timeHourOne()
                   : form == PluralForm::few ? l.timeHourFew()
                                             : l.timeHourMany();
        case TimeUnit::day:
            return form == PluralForm::one   ? l.timeDayOne()
                   : form == PluralForm::few ? l.timeDayFew()
                                             : l.timeDayMany();
        case TimeUnit::month:
            return form == PluralForm::one   ? l.timeMonthOne()
                   : form == PluralForm::few ? l.timeMonthFew()
                                             : l.timeMonthMany();
    }
    // Reached only for a value outside the three units handled above; it gives an empty text.
    return {};
}

QString getStringDyasAndHours(std::chrono::microseconds duration, const AppLocalizations &l) {
    constexpr qint64 kDay = 86'400'000'000;
    constexpr qint64 kHour = 3'600'000'000;
    const qint64 micros = duration.count();
    const qint64 days = micros / kDay;  // truncated toward zero
    // Whole hours minus those already counted as days. For 26.5 hours (95,400,000,000 µs), days is
    // 1, micros / kHour is 26 and hours is 2, which gives "1 <day> 2 <hours>" in the catalogue's
    // words.
    qint64 hours = micros / kHour - 24 * days;
    if (hours < 0) hours += 24;
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::number(days), timePlural(days, TimeUnit::day, l), QString::number(hours),
             timePlural(hours, TimeUnit::hour, l));
}

QColor parseForegroundTagColor(const QString &colorName) {
    if (colorName == QLatin1String("red")) return AppTheme::error();
    if (colorName == QLatin1String("orange")) return AppTheme::warning();
    if (colorName == QLatin1String("green")) return AppTheme::success();
    return AppTheme::information();
}

QColor parseBackgroundTagColor(const QString &colorName, const AppTheme &theme) {
    if (colorName == QLatin1String("red")) return theme.tagRedBackground();
    if (colorName == QLatin1String("orange")) return theme.tagOrangeBackground();
    if (colorName == QLatin1String("green")) return theme.tagGreenBackground();
    return theme.tagBlueBackground();
}
