/*
 * Backs the date-range bottom sheet. IsoDay passes days to QML as ISO texts, DateRangeSheetState
 * holds the picked start and end and keeps the range field's text in step with taps and typing,
 * and RangeCalendarModel turns the first and last dates into month titles and cell maps. openSheet
 * builds the sheet's properties, awaits the navigation service's result and hands on a range only
 * when both days read back valid. The initial range is applied in componentComplete, after QML has
 * set the sheet's properties.
 */
#include "universal_app_tavrinor/app/common_widgets/date_range_sheet.h"

#include <QJSEngine>
#include <QLocale>
#include <QPointer>
#include <QQmlEngine>

#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

// An invalid date becomes an empty text, and reading an empty text gives an invalid date, so
// "none" survives the round trip.
QString IsoDay::of(const QDate &day) { return day.isValid() ? day.toString(Qt::ISODate) : QString(); }

QDate IsoDay::read(const QString &text) { return QDate::fromString(text, Qt::ISODate); }

DateRangeSheetState::DateRangeSheetState(QObject *parent) : QObject(parent) {}

void DateRangeSheetState::setFirstDate(const QString &day) {
    m_first = IsoDay::read(day);
    emit settingsChanged();
}

void DateRangeSheetState::setLastDate(const QString &day) {
    m_last = IsoDay::read(day);
    emit settingsChanged();
}

void DateRangeSheetState::setInitialDate(const QString &day) {
    m_initialDate = IsoDay::read(day);
    emit settingsChanged();
}

QString DateRangeSheetState::calendarInitialDate() const {
    // Only the start matters here: a start with no end still opens the calendar at the start.
    return m_start.isValid() ? IsoDay::of(m_start) : IsoDay::of(m_initialDate);
}

// Runs after QML has assigned every property. initialStart and initialEnd are plain members
// without setters, so they are read here. The field stays empty unless both parse.
void DateRangeSheetState::componentComplete() {
    const QDate start = IsoDay::read(m_initialStart);
    const QDate end = IsoDay::read(m_initialEnd);
    setRange(start, end);
    m_rangeController.setText(start.isValid() && end.isValid() ? DateRangeText::formatRange({start, end}) : QString());
    emit settingsChanged();
}

void DateRangeSheetState::tapDay(const QString &day) { tapDay(IsoDay::read(day)); }

void DateRangeSheetState::tapDay(const QDate &day) {
    if (!day.isValid()) return;
    // A tap starts a new range, with no end and only that day in the field, when there is no start
    // yet, when a range is already complete, or when the day is before the start. Otherwise the
    // day completes the range: start 03.05.2024 and a tap on 10.05.2024 give "03.05.2024 —
    // 10.05.2024". Tapping the start itself gives a one-day range.
    if (!m_start.isValid() || m_end.isValid() || day < m_start) {
        setRange(day, QDate());
        m_rangeController.setText(DateRangeText::formatDay(day));
        return;
    }
    setRange(m_start, day);
    m_rangeController.setText(DateRangeText::formatRange({m_start, m_end}));
}

void DateRangeSheetState::textEdited(const QString &text) {
    // The first day has just been typed: the separator follows.
    if (!text.contains(QLatin1Char('-')) && !text.contains(QChar(0x2014)) && text.size() == 10) {
        m_rangeController.setText(text + QStringLiteral(" \u2014 "));
        return;
    }
    const std::optional<DateRange> range = DateRangeText::parse(text);
    // An unparsable range, or one outside the first and last dates, clears both ends, so canApply
    // becomes false while the text is wrong.
    if (!range || range->start < m_first || range->end > m_last)
        setRange(QDate(), QDate());
    else
        setRange(range->start, range->end);
}

std::optional<DateRange> DateRangeSheetState::range() const {
    if (!canApply()) return std::nullopt;
    return DateRange{m_start, m_end};
}

QVariant DateRangeSheetState::result() const {
    // An incomplete range gives a null QVariant, which QML sees as null.
    if (!canApply()) return {};
    return QVariantMap{{QStringLiteral("start"), start()}, {QStringLiteral("end"), end()}};
}

void DateRangeSheetState::setRange(const QDate &start, const QDate &end) {
    // rangeChanged fires only on a real change, so a repeated tap or edit that gives the same
    // range does not re-render the calendar.
    if (start == m_start && end == m_end) return;
    m_start = start;
    m_end = end;
    emit rangeChanged();
}

void RangeCalendarModel::setFirstDate(const QString &day) {
    m_first = IsoDay::read(day);
    emit changed();
}

void RangeCalendarModel::setLastDate(const QString &day) {
    m_last = IsoDay::read(day);
    emit changed();
}

QStringList RangeCalendarModel::weekdayLabels() const {
    const QLocale locale(m_localeName);
    QStringList labels;
    // QLocale numbers days 1 (Monday) to 7 (Sunday), matching the grid's Monday-first columns; in
    // English "Mon" becomes "Mo".
    for (int day = 1; day <= 7; ++day) labels.append(locale.dayName(day, QLocale::ShortFormat).left(2));
    return labels;
}

QString RangeCalendarModel::monthTitle(int index) const {
    const QDate month = months().month(index);
    const QLocale locale(m_localeName);
    QString title = locale.standaloneMonthName(month.month(), QLocale::LongFormat) + QStringLiteral(", ") +
                    QString::number(month.year());
    // Some locales give standalone month names in lower case, so the first character is raised
    // here.
    if (!title.isEmpty()) title[0] = title[0].toUpper();
    return title;
}

QVariantList RangeCalendarModel::cells(int index, const QString &start, const QString &end) const {
    // Empty start or end texts read as invalid dates, and the cells then carry no range marks.
    const MonthGrid grid = MonthGrid::of(months().month(index), IsoDay::read(start), IsoDay::read(end));
    QVariantList list;
    list.reserve(grid.cells.size());
    for (const MonthCell &cell : grid.cells)
        list.append(QVariantMap{{QStringLiteral("day"), IsoDay::of(cell.day)},
                                {QStringLiteral("number"), cell.day.day()},
                                {QStringLiteral("inMonth"), cell.inMonth},
                                {QStringLiteral("isStart"), cell.isStart},
                                {QStringLiteral("isEnd"), cell.isEnd},
                                {QStringLiteral("inRange"), cell.inRange},
                                {QStringLiteral("roundLeft"), cell.roundLeft},
                                {QStringLiteral("roundRight"), cell.roundRight},
                                {QStringLiteral("weekend"), cell.weekend}});
    return list;
}

namespace {
// Parameters are taken by value so that they live in the coroutine's frame across the co_await;
// references could dangle once the caller returns.
QCoro::Task<> openSheet(std::shared_ptr<NavigationService> navigation,
                        std::function<void(const DateRange &)> onSelected, std::optional<DateRange> initialRange,
                        QString localeName, QString title) {
    const QDate now = QDate::currentDate();
    const DateRange window = calendarWindow(now);
    const QVariantMap properties{
        {QStringLiteral("firstDate"), IsoDay::of(window.start)},
        {QStringLiteral("lastDate"), IsoDay::of(window.end)},
        {QStringLiteral("initialDate"), IsoDay::of(initialRange ? initialRange->start : now)},
        {QStringLiteral("initialStart"), initialRange ? IsoDay::of(initialRange->start) : QString()},
        {QStringLiteral("initialEnd"), initialRange ? IsoDay::of(initialRange->end) : QString()},
        {QStringLiteral("title"), title},
        {QStringLiteral("localeName"), localeName},
    };
    // Suspends until the sheet closes.
    const QVariant result =
        co_await navigation->showBottomSheetForResult(QStringLiteral("DateRangeBottomSheet"), properties);
    // From QML the result may arrive as a script value.
    const QVariantMap range = result.metaType() == QMetaType::fromType<QJSValue>()
                                  ? result.value<QJSValue>().toVariant().toMap()
                                  : result.toMap();
    const QDate start = IsoDay::read(range.value(QStringLiteral("start")).toString());
    const QDate end = IsoDay::read(range.value(QStringLiteral("end")).toString());
    // A sheet closed without a complete result gives an empty map, and so invalid dates, and
    // onSelected is not called.
    if (start.isValid() && end.isValid() && onSelected) onSelected(DateRange{start, end});
}
}  // namespace

QCoro::Task<> openCalendarBottomSheet(std::function<void(const DateRange &)> onSelected,
                                      std::optional<DateRange> initialRange, QString localeName, QString title) {
    // Uses the process-wide service locator, while CalendarSheets::open takes the locator of its
    // QML engine's AppRoot.
    const auto navigation = serviceLocator().get<NavigationService>();
    co_await openSheet(navigation, std::move(onSelected), std::move(initialRange), std::move(localeName),
                       std::move(title));
}

void CalendarSheets::open(const QJSValue &onSelected, const QVariant &initialRange, const QString &localeName,
                          const QString &title) {
    QQmlEngine *engine = qmlEngine(this);
    // An object not created by a QML engine has none, and the call then does nothing.
    if (!engine) return;
    const auto navigation = AppRoot::of(engine).locator().get<NavigationService>();
    std::optional<DateRange> initial;
    const QVariantMap map = initialRange.toMap();
    const QDate start = IsoDay::read(map.value(QStringLiteral("start")).toString());
    const QDate end = IsoDay::read(map.value(QStringLiteral("end")).toString());
    // An initial range with only one readable day is dropped, and the sheet opens empty at today.
    if (start.isValid() && end.isValid()) initial = DateRange{start, end};
    // The callback is held by copy, and the engine through a QPointer, so a result that arrives
    // after the engine is gone calls nothing.
    auto report = [callback = onSelected, engine = QPointer<QQmlEngine>(engine)](const DateRange &range) mutable {
        if (!engine || !callback.isCallable()) return;
        callback.call({engine->toScriptValue(QVariantMap{{QStringLiteral("start"), IsoDay::of(range.start)},
                                                         {QStringLiteral("end"), IsoDay::of(range.end)}})});
    };
    // open is not a coroutine and cannot await, so the task is handed to spawn, and open itself
    // returns without waiting for the sheet to close.
    spawn(openSheet(navigation, std::move(report), initial, localeName, title));
}
