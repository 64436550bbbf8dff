/*
 * Holds the chosen items of a filter, either one item or several. Items can be compared through an
 * optional JavaScript equality function. A text field's entry is parsed, or searched for, through
 * JavaScript callbacks, and a popup of results is shown. Every incoming item is unwrapped by
 * plain() before it is compared or stored, and itemsChanged follows every change of the list.
 * Confirmations and searches finish through whenSettled, guarded by a QPointer, since the
 * selection may be gone by then.
 */
#include "universal_app_tavrinor/app/common_widgets/filter_selection.h"

#include "universal_app_tavrinor/app/common_widgets/js_promise.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <algorithm>

namespace {

QJSValue toScript(QObject *owner, const QVariant &value) {
    QJSEngine *engine = qjsEngine(owner);
    // An object that no engine owns gives an undefined value.
    return engine ? engine->toScriptValue(value) : QJSValue();
}

// Items from JavaScript may arrive wrapped as QJSValue: compared and kept
// as plain values (maps, lists, texts, numbers).
QVariant plain(const QVariant &item) {
    if (item.metaType() == QMetaType::fromType<QJSValue>()) return item.value<QJSValue>().toVariant();
    return item;
}

QVariantList plainList(const QVariantList &items) {
    QVariantList out;
    out.reserve(items.size());
    for (const QVariant &item : items) out.append(plain(item));
    return out;
}

QString nameOf(const QVariant &country) { return country.toMap().value(QStringLiteral("nameEn")).toString(); }

}  // namespace

FilterSelection::FilterSelection(QObject *parent) : QObject(parent) {}

void FilterSelection::setItems(const QVariantList &items) {
    m_items = plainList(items);
    emit itemsChanged();
}

bool FilterSelection::equal(const QVariant &a, const QVariant &b) const {
    // The equality function is given both items as script values; without it QVariant's == is
    // used, which compares two maps entry by entry.
    if (m_equality.isCallable()) {
        QJSValue equality = m_equality;
        // QJSValue::call is not const, hence the copy.
        return equality
            .call({toScript(const_cast<FilterSelection *>(this), a), toScript(const_cast<FilterSelection *>(this), b)})
            .toBool();
    }
    return a == b;
}

bool FilterSelection::contains(const QVariant &item) const {
    const QVariant wanted = plain(item);
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const QVariant &selected) { return equal(selected, wanted); });
}

void FilterSelection::toggle(const QVariant &anItem) {
    const QVariant item = plain(anItem);
    if (!m_multiSelect) {
        // In single select, choosing the only chosen item again changes nothing; any other item
        // replaces the whole list.
        if (m_items.size() == 1 && equal(m_items.first(), item)) return;
        setItems({item});
        return;
    }
    if (contains(item)) {
        remove(item);
        return;
    }
    // When full() holds, the first item is dropped before the append, so [a, b, c] with d toggled
    // becomes [b, c, d].
    if (full()) m_items.removeFirst();
    m_items.append(item);
    emit itemsChanged();
}

bool FilterSelection::add(const QVariant &anItem) {
    const QVariant item = plain(anItem);
    // Returns false, with no signal, for a duplicate or when full.
    if (full() || contains(item)) return false;
    m_items.append(item);
    emit itemsChanged();
    return true;
}

void FilterSelection::remove(const QVariant &anItem) {
    const QVariant item = plain(anItem);
    // Every item equal to the given one is removed, not just the first.
    const qsizetype removed = m_items.removeIf([&](const QVariant &selected) { return equal(selected, item); });
    if (removed > 0) emit itemsChanged();
}

void FilterSelection::requestRemoval(const QVariant &item, const QJSValue &confirmation) {
    if (!confirmation.isCallable()) {
        remove(item);
        return;
    }
    QJSValue confirm = confirmation;
    // The confirmation is given the item; only an answer that settles to the boolean true removes
    // it.
    const QJSValue answer = confirm.call({toScript(this, item)});
    QPointer<FilterSelection> self(this);
    whenSettled(this, answer, [self, item](const QJSValue &yes) {
        if (self && yes.isBool() && yes.toBool()) self->remove(item);
    });
}

void FilterSelection::enter(const QJSValue &parse) {
    const QString text = m_field.text();
    // With the list full, the field empty or no parser, nothing happens and the typed text stays.
    if (full() || text.isEmpty() || !parse.isCallable()) return;
    QJSValue parser = parse;
    const QVariantMap parsed = parser.call({QJSValue(text)}).toVariant().toMap();
    // The parser returns a map with either "error", which is shown, or "value", which is appended.
    // The field is cleared in both cases.
    if (parsed.contains(QStringLiteral("error"))) {
        setErrorText(parsed.value(QStringLiteral("error")).toString());
    } else {
        m_items.append(plain(parsed.value(QStringLiteral("value"))));
        emit itemsChanged();
        setErrorText(QString());
    }
    m_field.clear();
}

void FilterSelection::search(const QJSValue &search, const QJSValue &resultsOf) {
    if (!search.isCallable()) return;
    QJSValue searchFunction = search;
    // The search is given the field's text, and the results are read through resultsOf once its
    // answer settles.
    const QJSValue pending = searchFunction.call({QJSValue(m_field.text())});
    QPointer<FilterSelection> self(this);
    whenSettled(this, pending, [self, resultsOf](const QJSValue &) {
        if (self) self->showResults(resultsOf);
    });
}

void FilterSelection::focusGained(const QJSValue &resultsOf) {
    QJSValue getter = resultsOf;
    const QVariantList results = getter.isCallable() ? getter.call().toVariant().toList() : QVariantList();
    // Gaining focus opens the popup only when results are already there.
    if (!results.isEmpty()) showResults(resultsOf);
}

void FilterSelection::showResults(const QJSValue &resultsOf) {
    QJSValue getter = resultsOf;
    m_results = getter.isCallable() ? getter.call().toVariant().toList() : QVariantList();
    // An empty result list closes the popup.
    m_popupOpen = !m_results.isEmpty();
    emit popupChanged();
}

void FilterSelection::pickResult(const QVariant &result) {
    // The field loses focus and is cleared, then the popup closes, so picking a result leaves no
    // text to search again.
    m_field.unfocus();
    add(result);
    m_field.clear();
    closePopup();
}

void FilterSelection::closePopup() {
    // Already closed and empty: no signal.
    if (!m_popupOpen && m_results.isEmpty()) return;
    m_popupOpen = false;
    m_results.clear();
    emit popupChanged();
}

void FilterSelection::setErrorText(const QString &text) {
    if (text == m_errorText) return;
    m_errorText = text;
    emit errorTextChanged();
}

QVariantList FilterSelection::rowChips(const QVariantList &all, int visible) {
    // The first `visible` items; a negative count gives an empty list.
    return plainList(all).mid(0, std::max(0, std::min(visible, int(all.size()))));
}

QVariantList FilterSelection::countryRows(const QVariantList &countries) {
    QVariantList sorted = plainList(countries);
    // The stable sort keeps countries with equal names in input order. QString's < compares code
    // units, not the locale's collation.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QVariant &a, const QVariant &b) { return nameOf(a) < nameOf(b); });
    QVariantList rows;
    QString previous;
    for (const QVariant &country : std::as_const(sorted)) {
        const QString letter = nameOf(country).left(1);
        rows.append(QVariantMap{{QStringLiteral("country"), country},
                                {QStringLiteral("letter"), rows.isEmpty() || letter != previous ? letter : QString()}});
        previous = letter;
    }
    return rows;
}
