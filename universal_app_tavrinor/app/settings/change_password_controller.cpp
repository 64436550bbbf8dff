/*
 * Backs the change-password form. `apply` resets both errors, sets at most one of them, and only
 * when both checks pass sends the password to the settings store. It awaits the store, then
 * empties both fields. Error and field changes are grouped in `PropertyUpdateGroup` scopes.
 */
#include "universal_app_tavrinor/app/settings/change_password_controller.h"

#include "shared/spawn.h"
#include "shared/validators.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

ChangePasswordController::ChangePasswordController(QObject *parent) : QObject(parent) {}

ChangePasswordController::~ChangePasswordController() = default;

void ChangePasswordController::setStore(SettingsStore *store) {
    if (m_store == store) return;
    m_store = store;
    emit storeChanged();
}

QCoro::Task<void> ChangePasswordController::apply() {
    // `busy` is set before the await and reset after it, so a press during the wait returns here.
    if (busy()) co_return;
    const QString password = m_firstField.text();
    {
        const PropertyUpdateGroup together;
        m_firstError = FieldError::none;
        m_secondError = FieldError::none;
        // The repetition is checked before the rule, so an invalid first
        // entry that differs only says the two differ.
        if (password != m_secondField.text()) {
            m_secondError = FieldError::passwordsDiffer;
            co_return;
        }
        if (!isValidPassword(password)) {
            m_firstError = FieldError::invalidPassword;
            co_return;
        }
    }
    // Without a store, valid input stays as typed and `busy` stays false.
    if (!m_store) co_return;
    QPointer<ChangePasswordController> self(this);
    m_busy = true;
    auto updating = m_store->updatePassword(password, SettingsStore::Wording::current());
    co_await std::move(updating);
    // If the controller was destroyed during the wait, nothing of it is touched.
    if (!self) co_return;
    const PropertyUpdateGroup together;
    m_firstField.clear();
    m_secondField.clear();
    m_busy = false;
}

void ChangePasswordController::startApply() { spawn(apply()); }
