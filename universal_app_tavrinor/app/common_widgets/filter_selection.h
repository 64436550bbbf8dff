#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/logic/common/text_field_state.h"

// The selection a filter widget edits: a copy of the caller's items that the
// caller receives only on "Apply". One rule per widget:
// - the multi-select sheet toggles (`toggle`); single select replaces and
//   keeps, with a maximum the oldest choice gives way;
// - the search sheet appends a picked result while there is room and no equal
//   item (`add`), removes after an optional confirmation, and opens its popup
//   of results after each search;
// - the entry sheet appends what the caller's parser makes of the typed text
//   (`enter`) up to its maximum, or shows the parser's message.
// Items are equal by the caller's `equality` (a function of two items) when
// given, else by their own equality. The sheets' own input is `field`.
class FilterSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(bool multiSelect MEMBER m_multiSelect NOTIFY settingsChanged)
    // 0 or less: no maximum.
    Q_PROPERTY(int maximum MEMBER m_maximum NOTIFY itemsChanged)
    Q_PROPERTY(QJSValue equality READ equality WRITE setEquality NOTIFY settingsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(bool full READ full NOTIFY itemsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(TextFieldState *field READ field CONSTANT)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY popupChanged)
public:
    explicit FilterSelection(QObject *parent = nullptr);

    QVariantList items() const { return m_items; }
    void setItems(const QVariantList &items);
    int count() const { return int(m_items.size()); }
    bool full() const { return m_maximum > 0 && count() >= m_maximum; }
    QJSValue equality() const { return m_equality; }
    void setEquality(const QJSValue &equality) {
        m_equality = equality;
        emit settingsChanged();
    }
    QString errorText() const { return m_errorText; }
    TextFieldState *field() { return &m_field; }
    bool popupOpen() const { return m_popupOpen; }
    QVariantList results() const { return m_results; }

    Q_INVOKABLE bool contains(const QVariant &item) const;
    Q_INVOKABLE void toggle(const QVariant &item);
    // Appends `item` when there is room and no equal item; whether it did.
    Q_INVOKABLE bool add(const QVariant &item);
    // Removes every item equal to `item`.
    Q_INVOKABLE void remove(const QVariant &item);
    // Removes `item` once `confirmation(item)` gives true (a value or a
    // promise of one); without a confirmation at once.
    Q_INVOKABLE void requestRemoval(const QVariant &item, const QJSValue &confirmation);

    // The entry sheet's "Add": nothing when full or with an empty field;
    // else `parse(text as typed)` gives {value} (appended, the message
    // cleared) or {error} (the message shown), and the field is cleared.
    Q_INVOKABLE void enter(const QJSValue &parse);

    // The search sheet after an edit of its field: `search(text)` (a value or
    // a promise) is awaited, then the popup shows `resultsOf()` or closes
    // when there are none.
    Q_INVOKABLE void search(const QJSValue &search, const QJSValue &resultsOf);
    // The field took the focus: the popup opens when there are results.
    Q_INVOKABLE void focusGained(const QJSValue &resultsOf);
    // A result tapped in the popup: the focus leaves the field, the result is
    // added (when there is room and it is new), the field cleared, the popup
    // closed.
    Q_INVOKABLE void pickResult(const QVariant &result);
    Q_INVOKABLE void closePopup();

    // The filter row's chips: the first `visible` of `all` in order.
    Q_INVOKABLE static QVariantList rowChips(const QVariantList &all, int visible);
    // The country sheet's rows: {country, letter}, by name, the letter only
    // where the first letter changes.
    Q_INVOKABLE static QVariantList countryRows(const QVariantList &countries);

signals:
    void itemsChanged();
    void settingsChanged();
    void errorTextChanged();
    void popupChanged();

private:
    bool equal(const QVariant &a, const QVariant &b) const;
    void setErrorText(const QString &text);
    void showResults(const QJSValue &resultsOf);

    QVariantList m_items;
    bool m_multiSelect = true;
    int m_maximum = 0;
    QJSValue m_equality;
    QString m_errorText;
    TextFieldState m_field;
    bool m_popupOpen = false;
    QVariantList m_results;
};
