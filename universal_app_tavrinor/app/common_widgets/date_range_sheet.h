#pragma once

#include <QCoroTask>
#include <QDate>
#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "universal_app_tavrinor/app/common_widgets/date_range.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"

// Days cross into QML as "yyyy-MM-dd" texts (empty: none), so that no time
// zone moves them.
namespace IsoDay {
QString of(const QDate &day);
QDate read(const QString &text);
}  // namespace IsoDay

// The choice of the date-range sheet while it is open: the days tapped or
// typed and the text of its range field (a TextFieldState the sheet owns).
class DateRangeSheetState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString firstDate READ firstDate WRITE setFirstDate NOTIFY settingsChanged)
    Q_PROPERTY(QString lastDate READ lastDate WRITE setLastDate NOTIFY settingsChanged)
    Q_PROPERTY(QString initialDate READ initialDate WRITE setInitialDate NOTIFY settingsChanged)
    Q_PROPERTY(QString initialStart MEMBER m_initialStart NOTIFY settingsChanged)
    Q_PROPERTY(QString initialEnd MEMBER m_initialEnd NOTIFY settingsChanged)
    Q_PROPERTY(TextFieldState *rangeController READ rangeController CONSTANT)
    Q_PROPERTY(QString start READ start NOTIFY rangeChanged)
    Q_PROPERTY(QString end READ end NOTIFY rangeChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY rangeChanged)
    // Where the calendar opens: the start when set, else the initial date.
    Q_PROPERTY(QString calendarInitialDate READ calendarInitialDate NOTIFY settingsChanged)
public:
    explicit DateRangeSheetState(QObject *parent = nullptr);

    QString firstDate() const { return IsoDay::of(m_first); }
    void setFirstDate(const QString &day);
    QString lastDate() const { return IsoDay::of(m_last); }
    void setLastDate(const QString &day);
    QString initialDate() const { return IsoDay::of(m_initialDate); }
    void setInitialDate(const QString &day);
    TextFieldState *rangeController() { return &m_rangeController; }
    QString start() const { return IsoDay::of(m_start); }
    QString end() const { return IsoDay::of(m_end); }
    bool canApply() const { return m_start.isValid() && m_end.isValid(); }
    QString calendarInitialDate() const;

    void classBegin() override {}
    // Takes the initial range and shows it in the field.
    void componentComplete() override;

    // A tap on a day of the calendar.
    Q_INVOKABLE void tapDay(const QString &day);
    void tapDay(const QDate &day);
    // An edit of the range field by the user.
    Q_INVOKABLE void textEdited(const QString &text);
    // {start, end} as days, or null while the range is not complete.
    Q_INVOKABLE QVariant result() const;

    std::optional<DateRange> range() const;

signals:
    void settingsChanged();
    void rangeChanged();

private:
    void setRange(const QDate &start, const QDate &end);

    QDate m_first;
    QDate m_last;
    QDate m_initialDate;
    QString m_initialStart;
    QString m_initialEnd;
    QDate m_start;
    QDate m_end;
    TextFieldState m_rangeController;
};

// The months of the vertical calendar and what each cell shows.
class RangeCalendarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstDate READ firstDate WRITE setFirstDate NOTIFY changed)
    Q_PROPERTY(QString lastDate READ lastDate WRITE setLastDate NOTIFY changed)
    Q_PROPERTY(QString localeName MEMBER m_localeName NOTIFY changed)
    Q_PROPERTY(int monthCount READ monthCount NOTIFY changed)
    Q_PROPERTY(QStringList weekdayLabels READ weekdayLabels NOTIFY changed)
public:
    explicit RangeCalendarModel(QObject *parent = nullptr) : QObject(parent) {}

    QString firstDate() const { return IsoDay::of(m_first); }
    void setFirstDate(const QString &day);
    QString lastDate() const { return IsoDay::of(m_last); }
    void setLastDate(const QString &day);
    int monthCount() const { return months().count; }
    // Monday to Sunday: the first two characters of each short day name.
    QStringList weekdayLabels() const;

    Q_INVOKABLE int indexOf(const QString &day) const { return months().indexOf(IsoDay::read(day)); }
    // "LLLL, yyyy" in the locale, its first character in upper case.
    Q_INVOKABLE QString monthTitle(int index) const;
    // The cells of month `index`: {day, number, inMonth, isStart, isEnd,
    // inRange, roundLeft, roundRight, weekend}.
    Q_INVOKABLE QVariantList cells(int index, const QString &start, const QString &end) const;

signals:
    void changed();

private:
    CalendarMonths months() const { return CalendarMonths::between(m_first, m_last); }

    QDate m_first;
    QDate m_last;
    QString m_localeName = QStringLiteral("en");
};

// Shows the date-range sheet (its days: eleven years around today) and, when
// it was closed through "Apply", hands the range to `onSelected`; closed any
// other way, nothing. Completes after the sheet has closed.
QCoro::Task<> openCalendarBottomSheet(std::function<void(const DateRange &)> onSelected,
                                      std::optional<DateRange> initialRange, QString localeName, QString title);

// The opener for QML: `CalendarSheets.open(callback, initial, locale, title)`
// with `initial` null or {start, end} and the callback given {start, end}.
class CalendarSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit CalendarSheets(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void open(const QJSValue &onSelected, const QVariant &initialRange, const QString &localeName,
                          const QString &title);
};
