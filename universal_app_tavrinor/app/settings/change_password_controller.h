#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/logic/common/observable.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"

class SettingsStore;
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/settings/settings_store.h")

// The change-password page's form: the new password typed twice, an error
// under each field and whether a submission runs. The page creates it and
// it goes with the page; a submission that ends after that leaves nothing
// behind (the answer's message is the settings store's).
class ChangePasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SettingsStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(TextFieldState *firstField READ firstField CONSTANT)
    Q_PROPERTY(TextFieldState *secondField READ secondField CONSTANT)
public:
    // What an error line under a field says; the page words it when shown.
    enum class FieldError { none, passwordsDiffer, invalidPassword };
    Q_ENUM(FieldError)

    explicit ChangePasswordController(QObject *parent = nullptr);
    ~ChangePasswordController() override;

    SettingsStore *store() const { return m_store; }
    void setStore(SettingsStore *store);
    TextFieldState *firstField() { return &m_firstField; }
    TextFieldState *secondField() { return &m_secondField; }

    // Both errors cleared; differing entries mark the second field, an
    // entry the password rule refuses the first; otherwise the password is
    // sent and, once the store has answered, both fields are emptied.
    // A press while a submission runs (its wait included) is ignored: one
    // request, one message, and what was typed meanwhile stays.
    QCoro::Task<void> apply();
    Q_INVOKABLE void startApply();

signals:
    void storeChanged();

private:
    QPointer<SettingsStore> m_store;
    TextFieldState m_firstField;
    TextFieldState m_secondField;

    TAVRINOR_OBSERVABLE(ChangePasswordController, ChangePasswordController::FieldError, firstError, FieldError::none)
    TAVRINOR_OBSERVABLE(ChangePasswordController, ChangePasswordController::FieldError, secondError, FieldError::none)
    TAVRINOR_OBSERVABLE(ChangePasswordController, bool, busy, false)
};
