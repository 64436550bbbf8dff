/*
 * Tests the calendar's date-range helpers. It parses and formats "dd.MM.yyyy — dd.MM.yyyy" text,
 * builds the eleven-year calendar window with its month index, and lays out the month grid whose
 * cells carry range and rounding flags. Parsing runs as a parameterised suite over kParseCases,
 * and each case's description becomes its test name.
 */
#include "universal_app_tavrinor/app/common_widgets/date_range.h"

#include <gtest/gtest.h>

namespace {

// One parse input with the range it should give, or nullopt when the text must be rejected.
struct ParseCase {
    const char *name;
    const char *text;
    std::optional<DateRange> range;
};

DateRange range(int y1, int m1, int d1, int y2, int m2, int d2) { return {QDate(y1, m1, d1), QDate(y2, m2, d2)}; }

// An em dash, en dash or hyphen separates the days, with or without blanks. Days need two digits
// and years four, each date must exist, the end may not precede the start, and nothing may trail.
const ParseCase kParseCases[] = {
    {"em dash with blanks", "01.02.2024 — 10.02.2024", range(2024, 2, 1, 2024, 2, 10)},
    {"bare hyphen", "01.02.2024-10.02.2024", range(2024, 2, 1, 2024, 2, 10)},
    {"en dash with blanks", "01.02.2024 – 10.02.2024", range(2024, 2, 1, 2024, 2, 10)},
    {"blanks around the text", "  01.02.2024 —10.02.2024 ", range(2024, 2, 1, 2024, 2, 10)},
    {"one day", "05.03.2024 - 05.03.2024", range(2024, 3, 5, 2024, 3, 5)},
    {"across a year", "30.12.2023 — 02.01.2024", range(2023, 12, 30, 2024, 1, 2)},
    {"29 February of a leap year", "29.02.2024 — 01.03.2024", range(2024, 2, 29, 2024, 3, 1)},
    {"29 February of a common year", "29.02.2023 — 01.03.2023", std::nullopt},
    {"31 February", "31.02.2024 — 01.03.2024", std::nullopt},
    {"31 April", "01.04.2024 — 31.04.2024", std::nullopt},
    {"end before start", "10.02.2024 — 01.02.2024", std::nullopt},
    {"three parts", "01.02.2024 — 05.02.2024 — 10.02.2024", std::nullopt},
    {"one part", "01.02.2024", std::nullopt},
    {"the first day typed only", "01.02.2024 — ", std::nullopt},
    {"trailing characters", "01.02.2024 — 10.02.2024x", std::nullopt},
    {"one-digit day", "1.02.2024 — 10.02.2024", std::nullopt},
    {"two-digit year", "01.02.24 — 10.02.24", std::nullopt},
    {"month 13", "01.13.2024 — 10.02.2025", std::nullopt},
    {"empty", "", std::nullopt},
};

class DateRangeParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DateRangeParse, GivesTheRangeOrNone) {
    const ParseCase &c = GetParam();
    EXPECT_EQ(DateRangeText::parse(QString::fromUtf8(c.text)), c.range) << c.text;
}

// gtest names allow only letters, digits and underscores, so "one-digit day" becomes
// "one_digit_day".
INSTANTIATE_TEST_SUITE_P(Cases, DateRangeParse, testing::ValuesIn(kParseCases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(DateRangeTextTest, FormatsWithAnEmDashBetweenBlanksAndParsesItBack) {
    const DateRange r = range(2024, 2, 1, 2024, 12, 31);
    EXPECT_EQ(DateRangeText::formatRange(r), QString::fromUtf8("01.02.2024 — 31.12.2024"));
    EXPECT_EQ(DateRangeText::parse(DateRangeText::formatRange(r)), r);
}

TEST(CalendarWindowTest, ElevenWholeYearsMake132Months) {
    // The window runs from 1 January five years before to 31 December five years after, so 2021 to
    // 2031 gives 132 months. 15 December 2026 is at index (2026 - 2021) * 12 + 11 = 71.
    const DateRange window = calendarWindow(QDate(2026, 12, 15));
    EXPECT_EQ(window.start, QDate(2021, 1, 1));
    EXPECT_EQ(window.end, QDate(2031, 12, 31));
    const CalendarMonths months = CalendarMonths::between(window.start, window.end);
    EXPECT_EQ(months.count, 132);
    EXPECT_EQ(months.month(0), QDate(2021, 1, 1));
    EXPECT_EQ(months.month(131), QDate(2031, 12, 1));
    EXPECT_EQ(months.month(13), QDate(2022, 2, 1));  // carried over December
    EXPECT_EQ(months.indexOf(QDate(2026, 12, 15)), 71);
    EXPECT_EQ(months.indexOf(QDate(2019, 5, 1)), 0);    // before: the first month
    EXPECT_EQ(months.indexOf(QDate(2040, 5, 1)), 131);  // after: the last month
}

struct GridCase {
    QDate month;
    int leading;
    int rows;
};

TEST(MonthGridTest, LeadingDaysFollowTheFirstWeekdayAndRowsTheLength) {
    // Weeks start on Monday, so leading is the first day's weekday minus one. rows covers leading
    // plus the month's days in whole weeks: September 2024 needs 6 + 30 = 36 cells, so six rows.
    const GridCase cases[] = {
        {QDate(2027, 2, 1), 0, 4},   // common-year February from a Monday: exactly four rows
        {QDate(2024, 1, 1), 0, 5},   // Monday
        {QDate(2024, 10, 1), 1, 5},  // Tuesday
        {QDate(2024, 5, 1), 2, 5},   // Wednesday
        {QDate(2024, 2, 1), 3, 5},   // Thursday, leap February
        {QDate(2024, 3, 1), 4, 5},   // Friday
        {QDate(2024, 6, 1), 5, 5},   // Saturday, 30 days fill five rows
        {QDate(2024, 9, 1), 6, 6},   // Sunday
    };
    for (const GridCase &c : cases) {
        const MonthGrid grid = MonthGrid::of(c.month);
        EXPECT_EQ(grid.leading, c.leading) << c.month.toString().toStdString();
        EXPECT_EQ(grid.rows, c.rows) << c.month.toString().toStdString();
        EXPECT_EQ(grid.cells.size(), grid.rows * 7);
        if (c.leading > 0) {
            EXPECT_EQ(grid.cells[0].day, c.month.addDays(-c.leading));
            EXPECT_FALSE(grid.cells[0].inMonth);
        }
        EXPECT_EQ(grid.cells[c.leading].day, c.month);
        EXPECT_TRUE(grid.cells[c.leading].inMonth);
        // Qt numbers Monday as 1, so the cell at index leading has weekday leading + 1.
        EXPECT_EQ(grid.cells[c.leading].day.dayOfWeek(), 1 + c.leading);
    }
}

TEST(MonthGridTest, TheRangeIsMarkedOnlyInTheShownMonthAndRoundedAtRowEdges) {
    // March 2024 begins on a Friday; the range runs from 27 February to 5 March.
    const MonthGrid march = MonthGrid::of(QDate(2024, 3, 1), QDate(2024, 2, 27), QDate(2024, 3, 5));
    ASSERT_EQ(march.leading, 4);
    for (int i = 0; i < march.leading; ++i) EXPECT_FALSE(march.cells[i].inRange) << i;  // February's cells
    const MonthCell &first = march.cells[4];                                            // Fri 1 March
    EXPECT_TRUE(first.inRange);
    EXPECT_TRUE(first.roundLeft);  // its left neighbour is another month's cell
    EXPECT_FALSE(first.roundRight);
    EXPECT_TRUE(march.cells[6].roundRight);  // Sunday ends the row
    EXPECT_TRUE(march.cells[6].weekend);
    EXPECT_TRUE(march.cells[7].roundLeft);  // Monday starts the next row
    const MonthCell &end = march.cells[8];  // Tue 5 March
    EXPECT_TRUE(end.isEnd);
    EXPECT_TRUE(end.roundRight);
    EXPECT_FALSE(march.cells[9].inRange);

    const MonthGrid february = MonthGrid::of(QDate(2024, 2, 1), QDate(2024, 2, 27), QDate(2024, 3, 5));
    // 27 February sits at leading + 26 in February's grid. 29 February, at leading + 28, rounds
    // right because the next cell belongs to March.
    const MonthCell &start = february.cells[february.leading + 26];
    EXPECT_TRUE(start.isStart);
    EXPECT_TRUE(start.roundLeft);
    EXPECT_FALSE(start.roundRight);
    EXPECT_TRUE(february.cells[february.leading + 28].roundRight);  // 29 February, the month's last cell in range
}

TEST(MonthGridTest, ALoneDayIsRoundedOnBothSidesAndAStartAloneIsNoBand) {
    const MonthGrid oneDay = MonthGrid::of(QDate(2024, 3, 1), QDate(2024, 3, 13), QDate(2024, 3, 13));
    const MonthCell &cell = oneDay.cells[oneDay.leading + 12];
    EXPECT_TRUE(cell.isStart && cell.isEnd && cell.inRange && cell.roundLeft && cell.roundRight);

    // An invalid end QDate means only the start is picked: that cell is marked as the start but
    // draws no band.
    const MonthGrid startOnly = MonthGrid::of(QDate(2024, 3, 1), QDate(2024, 3, 13), QDate());
    const MonthCell &startCell = startOnly.cells[startOnly.leading + 12];
    EXPECT_TRUE(startCell.isStart);
    EXPECT_FALSE(startCell.inRange);
}

}  // namespace
