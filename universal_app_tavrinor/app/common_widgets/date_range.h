#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// A range of calendar days; both ends belong to it, the start is not after
// the end.
struct DateRange {
    QDate start;
    QDate end;
    bool operator==(const DateRange &) const = default;
};

// The typed form of a range: "dd.MM.yyyy — dd.MM.yyyy".
namespace DateRangeText {
// "dd.MM.yyyy".
QString formatDay(const QDate &day);
// The start, " — " (blank, em dash, blank) and the end.
QString formatRange(const DateRange &range);
// A typed range: two complete, existing "dd.MM.yyyy" days joined by a hyphen,
// en dash or em dash with any blanks around, the end not before the start.
// Anything else gives none.
std::optional<DateRange> parse(const QString &text);
}  // namespace DateRangeText

// The days the calendar offers: 1 January five years before `now`'s year to
// 31 December five years after it, eleven whole years.
DateRange calendarWindow(const QDate &now);

// The months of a calendar from `first`'s month to `last`'s month.
struct CalendarMonths {
    QDate firstMonth;  // the first day of those months
    QDate lastMonth;
    int count = 0;

    static CalendarMonths between(const QDate &first, const QDate &last);
    // The first day of month `index`.
    QDate month(int index) const { return firstMonth.addMonths(index); }
    // The index of `day`'s month, moved into the shown months.
    int indexOf(const QDate &day) const;
};

// One cell of a month's grid.
struct MonthCell {
    QDate day;
    bool inMonth = false;  // only these take part in the range and react to taps
    bool isStart = false;
    bool isEnd = false;
    bool inRange = false;
    // An in-range cell's band is rounded where its neighbour in the row is
    // not in range (the row's edges count as not in range).
    bool roundLeft = false;
    bool roundRight = false;
    bool weekend = false;  // Saturday or Sunday
};

// A month as the calendar draws it: weeks from Monday, the last days of the
// previous month first, the first days of the next month last.
struct MonthGrid {
    int leading = 0;  // days of the previous month in the first row
    int rows = 0;
    QList<MonthCell> cells;

    // `month`: any day of it; start and end: invalid dates when not set.
    static MonthGrid of(const QDate &month, const QDate &start = {}, const QDate &end = {});
};
