/*
 * Converts date ranges to and from their typed "dd.MM.yyyy — dd.MM.yyyy" form and computes the
 * calendar's layout. It gives the window of days offered, the run of months between two dates, and
 * each month's grid of Monday-first weeks with its range marks. All of these are functions of
 * their QDate arguments alone, holding no state between calls.
 */
#include "universal_app_tavrinor/app/common_widgets/date_range.h"

#include <QRegularExpression>

namespace {
const QString kDayFormat = QStringLiteral("dd.MM.yyyy");

// Only the exact form: two digits, two digits, four digits.
std::optional<QDate> parseDay(const QString &text) {
    // Built once; the anchors reject short or padded forms such as "1.2.2024" or "01.02.2024x".
    static const QRegularExpression form(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QDate day(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    // QDate(2024, 2, 31) is invalid, so days that do not exist, like "31.02.2024", give none.
    if (!day.isValid()) return std::nullopt;
    return day;
}
}  // namespace

QString DateRangeText::formatDay(const QDate &day) { return day.toString(kDayFormat); }

QString DateRangeText::formatRange(const DateRange &range) {
    return formatDay(range.start) + QStringLiteral(" \u2014 ") + formatDay(range.end);
}

std::optional<DateRange> DateRangeText::parse(const QString &text) {
    // Day parts contain only digits and dots, so splitting on a hyphen, en dash or em dash with
    // any blanks around gives exactly two parts for a good range. Any extra separator gives more
    // parts and is rejected.
    static const QRegularExpression separator(QStringLiteral("\\s*[-\u2013\u2014]\\s*"));
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() != 2) return std::nullopt;
    const std::optional<QDate> start = parseDay(parts[0]);
    const std::optional<QDate> end = parseDay(parts[1]);
    // A range that starts and ends on the same day is accepted; an end before the start is not.
    if (!start || !end || *end < *start) return std::nullopt;
    return DateRange{*start, *end};
}

DateRange calendarWindow(const QDate &now) {
    // For now = 15.06.2024 this gives 01.01.2019 to 31.12.2029.
    return DateRange{QDate(now.year() - 5, 1, 1), QDate(now.year() + 5, 12, 31)};
}

CalendarMonths CalendarMonths::between(const QDate &first, const QDate &last) {
    CalendarMonths months;
    months.firstMonth = QDate(first.year(), first.month(), 1);
    months.lastMonth = QDate(last.year(), last.month(), 1);
    // Only the year and month count: first 2019-01-20 and last 2029-12-05 give 10 * 12 + 11 + 1 =
    // 132 months.
    months.count = (last.year() - first.year()) * 12 + (last.month() - first.month()) + 1;
    return months;
}

int CalendarMonths::indexOf(const QDate &day) const {
    const int index = (day.year() - firstMonth.year()) * 12 + (day.month() - firstMonth.month());
    // A day before the first month gives 0 and one after the last gives count - 1. The std::max
    // keeps the upper bound at 0 when count is 0 or less.
    return std::clamp(index, 0, std::max(0, count - 1));
}

MonthGrid MonthGrid::of(const QDate &month, const QDate &start, const QDate &end) {
    const QDate first(month.year(), month.month(), 1);
    MonthGrid grid;
    // dayOfWeek runs 1 (Monday) to 7 (Sunday), so this maps Monday to 0 and Sunday to 6. A month
    // that starts on a Wednesday gets 2 leading cells.
    grid.leading = (first.dayOfWeek() + 6) % 7;
    const int used = grid.leading + first.daysInMonth();
    // Rounds up to whole weeks: 6 leading cells plus 31 days is 37, which becomes 42 cells and 6
    // rows.
    const int cellCount = (used + 6) / 7 * 7;
    grid.rows = cellCount / 7;
    const bool hasRange = start.isValid() && end.isValid();
    auto inRange = [&](const QDate &day) { return hasRange && start <= day && day <= end; };
    grid.cells.reserve(cellCount);
    for (int i = 0; i < cellCount; ++i) {
        MonthCell cell;
        // Negative offsets reach back into the previous month, and offsets past the month's end
        // reach into the next.
        cell.day = first.addDays(i - grid.leading);
        cell.inMonth = cell.day.month() == first.month() && cell.day.year() == first.year();
        // Cells outside the month keep every flag false, weekend included, so they never show as
        // part of a range.
        if (cell.inMonth) {
            cell.isStart = cell.day == start;
            cell.isEnd = cell.day == end;
            cell.inRange = inRange(cell.day);
            cell.weekend = cell.day.dayOfWeek() >= 6;
        }
        grid.cells.append(cell);
    }
    // This is a second pass because rounding needs the neighbours' inRange flags, which the first
    // pass sets. cellCount is a multiple of 7, and the column tests short-circuit, so i - 1 and i
    // + 1 are only read inside the row. An out-of-month neighbour counts as not in range, so the
    // band also rounds at the month's edges.
    for (int i = 0; i < cellCount; ++i) {
        MonthCell &cell = grid.cells[i];
        if (!cell.inRange) continue;
        const int column = i % 7;
        cell.roundLeft = column == 0 || !grid.cells[i - 1].inRange;
        cell.roundRight = column == 6 || !grid.cells[i + 1].inRange;
    }
    return grid;
}
