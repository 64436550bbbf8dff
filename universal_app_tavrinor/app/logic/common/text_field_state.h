#pragma once

#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include "universal_app_tavrinor/app/logic/common/observable.h"

// The state of one text input, owned by the store that reads it and bound
// by the field that shows it (the field never owns or deletes it): the text,
// which the field writes on every edit and the store may write or clear;
// whether the input has the focus, which the field writes back; and the
// store's requests to take or give up the focus, which the field carries out.
//
// The text is a bindable property, so a store's values can be bindings on it
// (a text with its spaces removed, a form that is valid once both fields are
// filled). Writing the text it already has changes nothing and signals
// nothing.
class TextFieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A text field's state belongs to its store")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged BINDABLE bindableText)
    Q_PROPERTY(bool hasFocus READ hasFocus WRITE setHasFocus NOTIFY hasFocusChanged)
public:
    explicit TextFieldState(QObject *parent = nullptr) : QObject(parent) {}

    QString text() const { return m_text.value(); }
    void setText(const QString &text) { m_text.setValue(text); }
    QBindable<QString> bindableText() { return &m_text; }
    Q_INVOKABLE void clear() { setText(QString()); }

    bool hasFocus() const { return m_hasFocus; }
    void setHasFocus(bool hasFocus);

    // Asks the bound field to take the focus / to give it up.
    Q_INVOKABLE void requestFocus() { emit focusRequested(); }
    Q_INVOKABLE void unfocus() { emit unfocusRequested(); }

signals:
    void textChanged(const QString &text);
    void hasFocusChanged(bool hasFocus);
    void focusRequested();
    void unfocusRequested();

private:
    Q_OBJECT_BINDABLE_PROPERTY(TextFieldState, QString, m_text, &TextFieldState::textChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_text);
    bool m_hasFocus = false;
};
