/*
 * Keeps a QML text input and a TextFieldState in step and derives the field's look from its
 * settings. Store text reaches the input through showStateText. User edits come back through
 * onInputTextChanged, which runs formatEdit, writes any corrected text and cursor back, then
 * stores the kept text and emits edited. m_writing marks this object's own writes so they are not
 * taken for user edits, and m_lastText is the last accepted text. When unfocusOnTapOutside is on,
 * an event filter on the focused input's window clears focus after a press outside the tap region.
 */
#include "universal_app_tavrinor/app/common_widgets/text_field_behaviour.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"

namespace {
const QColor kErrorRed(0xFFEC3641u);
const QColor kBorder(0xFF333842u);
const QColor kHint(0xFFCBCBCBu);
const QColor kEye(0xFF4F4F4Fu);
}  // namespace

QString TextInputFormatter::format(const QString &text) const {
    QString out = text;
    // The steps chain, each working on the result of the one before. allow keeps its matches
    // joined: '[0-9]' turns 'a1b2' into '12'. deny then removes its matches, and leadingMatch
    // keeps only the anchored prefix.
    if (!m_allow.isEmpty()) {
        const QRegularExpression allow(m_allow);
        QString kept;
        for (auto it = allow.globalMatch(out); it.hasNext();) kept += it.next().captured(0);
        out = kept;
    }
    if (!m_deny.isEmpty()) out.remove(QRegularExpression(m_deny));
    if (!m_leadingMatch.isEmpty()) {
        const QRegularExpressionMatch leading =
            QRegularExpression(m_leadingMatch)
                .match(out, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        out = leading.hasMatch() ? leading.captured(0) : QString();
    }
    return out;
}

TextFieldBehaviour::TextFieldBehaviour(QObject *parent) : QObject(parent) {}

TextFieldBehaviour::~TextFieldBehaviour() {
    if (m_filteredWindow) m_filteredWindow->removeEventFilter(this);
}

void TextFieldBehaviour::componentComplete() {
    if (m_obscured == m_obscure) return;
    m_obscured = m_obscure;
    emit obscuredChanged();
    emit viewChanged();
}

void TextFieldBehaviour::setState(TextFieldState *state) {
    if (state == m_state) return;
    // Dropping these connections stops the previous state's signals from reaching this field.
    for (const auto &c : std::as_const(m_stateConnections)) disconnect(c);
    m_stateConnections.clear();
    m_state = state;
    if (state) {
        m_stateConnections = {
            connect(state, &TextFieldState::textChanged, this, &TextFieldBehaviour::showStateText),
            connect(state, &TextFieldState::focusRequested, this,
                    [this] {
                        if (m_input) m_input->forceActiveFocus();
                    }),
            connect(state, &TextFieldState::unfocusRequested, this,
                    [this] {
                        if (m_input) m_input->setFocus(false);
                    }),
        };
    }
    // A new state's text and the input's current focus are pushed across at once, not at the next
    // change.
    showStateText();
    onInputFocusChanged();
    emit stateChanged();
}

void TextFieldBehaviour::setInput(QQuickItem *input) {
    if (input == m_input) return;
    for (const auto &c : std::as_const(m_inputConnections)) disconnect(c);
    m_inputConnections.clear();
    m_input = input;
    if (input) {
        // TextField and TextArea both have textChanged(), of different classes.
        m_inputConnections = {
            connect(input, SIGNAL(textChanged()), this, SLOT(onInputTextChanged())),
            connect(input, &QQuickItem::activeFocusChanged, this, &TextFieldBehaviour::onInputFocusChanged),
            connect(input, &QQuickItem::windowChanged, this, &TextFieldBehaviour::updateWindowFilter),
        };
    }
    showStateText();
    onInputFocusChanged();
    emit inputChanged();
}

QQmlListProperty<TextInputFormatter> TextFieldBehaviour::inputFormatters() {
    using List = QQmlListProperty<TextInputFormatter>;
    static constexpr auto of = [](List *list) { return static_cast<TextFieldBehaviour *>(list->object); };
    // QML fills the list through these callbacks. Formatters are held by QPointer, so formatEdit
    // skips any that have been deleted.
    return List(
        this, nullptr, [](List *list, TextInputFormatter *formatter) { of(list)->m_formatters.append(formatter); },
        [](List *list) { return of(list)->m_formatters.size(); },
        [](List *list, qsizetype i) { return of(list)->m_formatters.at(i).data(); },
        [](List *list) { of(list)->m_formatters.clear(); });
}

void TextFieldBehaviour::setInputFormatters(const QList<TextInputFormatter *> &formatters) {
    m_formatters.clear();
    for (TextInputFormatter *formatter : formatters) m_formatters.append(formatter);
}

void TextFieldBehaviour::setObscure(bool obscure) {
    if (obscure == m_obscure) return;
    m_obscure = obscure;
    // obscure feeds both the text size, weight and line count, which notify on settingsChanged,
    // and the suffix, which notifies on viewChanged.
    emit settingsChanged();
    emit viewChanged();
}

void TextFieldBehaviour::setErrorText(const QString &text) {
    if (text == m_errorText) return;
    m_errorText = text;
    emit settingsChanged();
}

void TextFieldBehaviour::setMaximumLength(int length) {
    if (length == m_maximumLength) return;
    m_maximumLength = length;
    emit settingsChanged();
    // viewChanged fires too, because counterText shows the maximum.
    emit viewChanged();
}

void TextFieldBehaviour::setMaxLines(int lines) {
    if (lines == m_maxLines) return;
    m_maxLines = lines;
    emit settingsChanged();
}

void TextFieldBehaviour::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    emit settingsChanged();
}

void TextFieldBehaviour::setHasPrefix(bool hasPrefix) {
    if (hasPrefix == m_hasPrefix) return;
    m_hasPrefix = hasPrefix;
    emit settingsChanged();
}

void TextFieldBehaviour::setSuffixIconPath(const QString &path) {
    if (path == m_suffixIconPath) return;
    m_suffixIconPath = path;
    emit viewChanged();
}

void TextFieldBehaviour::setHasSuffixWidget(bool has) {
    if (has == m_hasSuffixWidget) return;
    m_hasSuffixWidget = has;
    emit viewChanged();
}

void TextFieldBehaviour::setUnfocusOnTapOutside(bool unfocus) {
    if (unfocus == m_unfocusOnTapOutside) return;
    m_unfocusOnTapOutside = unfocus;
    // Installs or removes the window filter at once if the input already has focus.
    updateWindowFilter();
    emit settingsChanged();
}

int TextFieldBehaviour::effectiveMaxLines() const {
    // An obscured field is single-line whatever maxLines says; a maxLines of -3 gives 0, meaning
    // unlimited.
    if (m_obscure) return 1;
    return m_maxLines > 0 ? m_maxLines : 0;
}

TextFieldBehaviour::Suffix TextFieldBehaviour::suffix() const {
    // The order settles cases where several apply: obscure first, then an icon path, then a
    // widget.
    if (m_obscure) return Suffix::eye;
    if (!m_suffixIconPath.isEmpty()) return Suffix::icon;
    if (m_hasSuffixWidget) return Suffix::widget;
    return Suffix::none;
}

QString TextFieldBehaviour::suffixIcon() const {
    switch (suffix()) {
        case Suffix::eye:
            // The icon follows the current visibility: eye_off while the text is hidden.
            return m_obscured ? QStringLiteral("assets/icons/eye_off2.svg") : QStringLiteral("assets/icons/eye2.svg");
        case Suffix::icon:
            return m_suffixIconPath;
        case Suffix::widget:
        case Suffix::none:
            break;
    }
    return {};
}

QColor TextFieldBehaviour::suffixIconColor() const { return suffix() == Suffix::eye ? kEye : kHint; }

QColor TextFieldBehaviour::borderColor() const { return hasError() ? kErrorRed : kBorder; }

QColor TextFieldBehaviour::textColor() const { return m_enabled ? QColor(Qt::white) : kHint; }

QString TextFieldBehaviour::counterText() const {
    const qsizetype length = m_state ? m_state->text().size() : 0;
    // For example, 5 characters with maximumLength 100 give '5/100'; with no maximum the right
    // side shows 0 or less.
    return QStringLiteral("%1/%2").arg(length).arg(m_maximumLength);
}

int TextFieldBehaviour::bottomPadding() { return AppPlatformConfig::isDesktop() ? 5 : 0; }

bool TextFieldBehaviour::tapSuffix(bool hasSuffixTap) {
    // A caller's tap callback takes the tap, so the eye does not toggle.
    if (hasSuffixTap) return true;
    if (m_obscure) {
        m_obscured = !m_obscured;
        emit obscuredChanged();
        emit viewChanged();
    }
    return false;
}

QString TextFieldBehaviour::formatEdit(const QString &before, const QString &edited) const {
    QString out = edited;
    for (const auto &formatter : m_formatters)
        if (formatter) out = formatter->format(out);
    if (m_maximumLength > 0 && out.size() > m_maximumLength) {
        // For example, with a maximum of 5, a before text 'abcde' and an edit 'abcdef' return
        // 'abcde' unchanged. A before text 'abc' pasted up to 'abcdefgh' is cut to 'abcde'.
        if (before.size() >= m_maximumLength) return before;
        out.truncate(m_maximumLength);
    }
    return out;
}

QString TextFieldBehaviour::searchSuffixIcon(const QString &text) {
    return text.isEmpty() ? QString() : QStringLiteral("assets/icons/close.svg");
}

QString TextFieldBehaviour::inputText() const { return m_input ? m_input->property("text").toString() : QString(); }

void TextFieldBehaviour::writeInput(const QString &text, int cursor) {
    // Raising m_writing makes onInputTextChanged ignore the textChanged this write causes. Callers
    // make sure m_input is set.
    m_writing = true;
    m_input->setProperty("text", text);
    // The cursor is clamped to the text as read back, so a position worked out from a longer text
    // stays in range.
    m_input->setProperty("cursorPosition", std::clamp(cursor, 0, int(inputText().size())));
    m_writing = false;
}

void TextFieldBehaviour::showStateText() {
    if (m_state && m_input) {
        const QString text = m_state->text();
        // Writing only when the texts differ leaves the user's cursor alone when the store text is
        // already shown.
        if (inputText() != text) writeInput(text, int(text.size()));
        // m_lastText is read back from the input, so later edits compare against what the input
        // actually holds.
        m_lastText = inputText();
    }
    emit viewChanged();
}

void TextFieldBehaviour::onInputTextChanged() {
    if (m_writing || !m_input) return;
    const QString text = inputText();
    // A text signal that changes nothing since the last accepted text is ignored.
    if (text == m_lastText) return;
    const QString kept = formatEdit(m_lastText, text);
    if (kept != text) {
        // The cursor moves back by the number of characters removed. Typing 'a' at the end of '12'
        // with a digit-only allow gives text '12a' and kept text '12', so the cursor goes to 3 − 1
        // = 2.
        const int cursor = m_input->property("cursorPosition").toInt() - int(text.size() - kept.size());
        writeInput(kept, cursor);
    }
    // A refused edit has already been undone in the input above; the state stays as it was and
    // edited is not emitted.
    if (kept == m_lastText) return;  // refused: nothing changed
    m_lastText = kept;
    if (m_state) m_state->setText(kept);
    emit viewChanged();
    emit edited(kept);
}

void TextFieldBehaviour::onInputFocusChanged() {
    if (m_state && m_input) m_state->setHasFocus(m_input->hasActiveFocus());
    updateWindowFilter();
}

void TextFieldBehaviour::updateWindowFilter() {
    QQuickWindow *wanted =
        (m_unfocusOnTapOutside && m_input && m_input->hasActiveFocus()) ? m_input->window() : nullptr;
    if (wanted == m_filteredWindow) return;
    if (m_filteredWindow) m_filteredWindow->removeEventFilter(this);
    m_filteredWindow = wanted;
    if (wanted) wanted->installEventFilter(this);
}

bool TextFieldBehaviour::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_filteredWindow && m_input &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
        // tapRegion, when set, replaces the input as what counts as inside.
        QQuickItem *region = m_tapRegion ? m_tapRegion.data() : m_input.data();
        const QPointF scenePos = static_cast<QSinglePointEvent *>(event)->scenePosition();
        // The press point is mapped into the region's coordinates; anywhere outside the region
        // drops focus.
        if (!region->contains(region->mapFromScene(scenePos))) m_input->setFocus(false);
    }
    // The event always goes on, so the press still reaches whatever was tapped.
    return QObject::eventFilter(watched, event);
}
