#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/logic/common/text_field_state.h"

class QQuickWindow;

// One rule applied to every edit of a field: keeps only what `allow` matches
// (every match, in order), or removes what `deny` matches, or keeps only the
// match of `leadingMatch` at the start of the text (nothing when it does not
// match there: "^[0-9]*[.,]?[0-9]*" keeps "12" of "12a3"). Patterns are
// regular expressions; an empty one does nothing.
class TextInputFormatter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString allow MEMBER m_allow NOTIFY changed)
    Q_PROPERTY(QString deny MEMBER m_deny NOTIFY changed)
    Q_PROPERTY(QString leadingMatch MEMBER m_leadingMatch NOTIFY changed)
public:
    explicit TextInputFormatter(QObject *parent = nullptr) : QObject(parent) {}
    QString format(const QString &text) const;

signals:
    void changed();

private:
    QString m_allow;
    QString m_deny;
    QString m_leadingMatch;
};

// What the shared text field does, without its look: it keeps the input
// item and the store's TextFieldState in step (the store's text shown, each
// edit written back after the formatters and the maximum length, the focus
// written back, the store's focus requests carried out, a press outside
// taking the focus away when asked), and decides the view: error border,
// obscured text and its eye, suffix, counter, paddings and text colour.
// The field never owns or deletes the state.
class TextFieldBehaviour : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(TextFieldState *state READ state WRITE setState NOTIFY stateChanged)
    // The TextField or TextArea of the field (anything with `text`,
    // `cursorPosition` and `activeFocus`).
    Q_PROPERTY(QQuickItem *input READ input WRITE setInput NOTIFY inputChanged)
    // What counts as inside for the unfocus on a tap outside (the input's
    // box with its suffix); the input when not set.
    Q_PROPERTY(QQuickItem *tapRegion READ tapRegion WRITE setTapRegion NOTIFY inputChanged)
    Q_PROPERTY(QQmlListProperty<TextInputFormatter> inputFormatters READ inputFormatters)
    Q_PROPERTY(bool obscure READ obscure WRITE setObscure NOTIFY settingsChanged)
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY settingsChanged)
    // 0 or less: no maximum.
    Q_PROPERTY(int maximumLength READ maximumLength WRITE setMaximumLength NOTIFY settingsChanged)
    // 0 or less: unlimited.
    Q_PROPERTY(int maxLines READ maxLines WRITE setMaxLines NOTIFY settingsChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool hasPrefix READ hasPrefix WRITE setHasPrefix NOTIFY settingsChanged)
    Q_PROPERTY(QString suffixIconPath READ suffixIconPath WRITE setSuffixIconPath NOTIFY settingsChanged)
    Q_PROPERTY(bool hasSuffixWidget READ hasSuffixWidget WRITE setHasSuffixWidget NOTIFY settingsChanged)
    Q_PROPERTY(bool unfocusOnTapOutside READ unfocusOnTapOutside WRITE setUnfocusOnTapOutside NOTIFY settingsChanged)

    Q_PROPERTY(bool hasError READ hasError NOTIFY settingsChanged)
    Q_PROPERTY(bool obscured READ obscured NOTIFY obscuredChanged)
    Q_PROPERTY(bool singleLine READ singleLine NOTIFY settingsChanged)
    // 0: unlimited.
    Q_PROPERTY(int effectiveMaxLines READ effectiveMaxLines NOTIFY settingsChanged)
    Q_PROPERTY(Suffix suffix READ suffix NOTIFY viewChanged)
    Q_PROPERTY(QString suffixIcon READ suffixIcon NOTIFY viewChanged)
    Q_PROPERTY(QColor suffixIconColor READ suffixIconColor NOTIFY viewChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY settingsChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY settingsChanged)
    Q_PROPERTY(int textPixelSize READ textPixelSize NOTIFY settingsChanged)
    Q_PROPERTY(int textWeight READ textWeight NOTIFY settingsChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY viewChanged)
    Q_PROPERTY(int leftPadding READ leftPadding NOTIFY settingsChanged)
    Q_PROPERTY(int rightPadding READ rightPadding CONSTANT)
    Q_PROPERTY(int bottomPadding READ bottomPadding CONSTANT)
public:
    enum class Suffix { none, eye, icon, widget };
    Q_ENUM(Suffix)

    explicit TextFieldBehaviour(QObject *parent = nullptr);
    ~TextFieldBehaviour() override;

    TextFieldState *state() const { return m_state; }
    void setState(TextFieldState *state);
    QQuickItem *input() const { return m_input; }
    void setInput(QQuickItem *input);
    QQuickItem *tapRegion() const { return m_tapRegion; }
    void setTapRegion(QQuickItem *region) {
        m_tapRegion = region;
        emit inputChanged();
    }
    QQmlListProperty<TextInputFormatter> inputFormatters();
    void setInputFormatters(const QList<TextInputFormatter *> &formatters);

    bool obscure() const { return m_obscure; }
    void setObscure(bool obscure);
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text);
    int maximumLength() const { return m_maximumLength; }
    void setMaximumLength(int length);
    int maxLines() const { return m_maxLines; }
    void setMaxLines(int lines);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool hasPrefix() const { return m_hasPrefix; }
    void setHasPrefix(bool hasPrefix);
    QString suffixIconPath() const { return m_suffixIconPath; }
    void setSuffixIconPath(const QString &path);
    bool hasSuffixWidget() const { return m_hasSuffixWidget; }
    void setHasSuffixWidget(bool has);
    bool unfocusOnTapOutside() const { return m_unfocusOnTapOutside; }
    void setUnfocusOnTapOutside(bool unfocus);

    bool hasError() const { return !m_errorText.isEmpty(); }
    bool obscured() const { return m_obscured; }
    bool singleLine() const { return effectiveMaxLines() == 1; }
    int effectiveMaxLines() const;
    Suffix suffix() const;
    QString suffixIcon() const;
    QColor suffixIconColor() const;
    QColor borderColor() const;
    QColor textColor() const;
    int textPixelSize() const { return m_obscure ? 16 : 14; }
    int textWeight() const { return m_obscure ? 700 : 400; }
    QString counterText() const;
    int leftPadding() const { return m_hasPrefix ? 12 : 20; }
    static int rightPadding() { return 20; }
    static int bottomPadding();

    void classBegin() override {}
    // The shown text starts hidden when the field is obscure; later changes
    // of the setting keep what the user chose.
    void componentComplete() override;

    // A tap on the suffix. True when the caller's tap callback is to run;
    // otherwise the eye of an obscured field toggles the shown text.
    Q_INVOKABLE bool tapSuffix(bool hasSuffixTap);

    // An edit `edited` of the text `before`: the formatters in order, then
    // the maximum length (a text already at the maximum refuses more, a
    // longer paste is cut).
    QString formatEdit(const QString &before, const QString &edited) const;
    // The suffix of the search field for its text: the clear icon while
    // there is text, else none.
    Q_INVOKABLE static QString searchSuffixIcon(const QString &text);

signals:
    void stateChanged();
    void inputChanged();
    void settingsChanged();
    void obscuredChanged();
    void viewChanged();
    // After each edit by the user, with the text as kept.
    void edited(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onInputTextChanged();
    void onInputFocusChanged();

private:
    QString inputText() const;
    void writeInput(const QString &text, int cursor);
    void showStateText();
    void updateWindowFilter();

    QPointer<TextFieldState> m_state;
    QPointer<QQuickItem> m_input;
    QPointer<QQuickItem> m_tapRegion;
    QPointer<QQuickWindow> m_filteredWindow;
    QList<QMetaObject::Connection> m_stateConnections;
    QList<QMetaObject::Connection> m_inputConnections;
    QList<QPointer<TextInputFormatter>> m_formatters;
    QString m_lastText;
    bool m_writing = false;
    bool m_obscure = false;
    bool m_obscured = false;
    QString m_errorText;
    int m_maximumLength = 0;
    int m_maxLines = 0;
    bool m_enabled = true;
    bool m_hasPrefix = false;
    QString m_suffixIconPath;
    bool m_hasSuffixWidget = false;
    bool m_unfocusOnTapOutside = false;
};
