#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "domain/entities/local_proxy_model.h"
#include "shared/enum_traits.h"
#include "shared/enums/type_proxy_enum.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

class ProxyService;

// Why the form refuses a field; its page words it with the texts shown at
// that moment.
namespace LocalProxyFieldErrorEnum {
Q_NAMESPACE
enum class LocalProxyFieldError { none, required, invalidHost, invalidPort };
Q_ENUM_NS(LocalProxyFieldError)
}  // namespace LocalProxyFieldErrorEnum

using LocalProxyFieldErrorEnum::LocalProxyFieldError;
TAVRINOR_ENUM_NAMES(LocalProxyFieldError, none, required, invalidHost, invalidPort)

// "" for none.
QString localProxyFieldErrorText(LocalProxyFieldError error, const AppLocalizations &texts);

// The store behind the form that adds one of the user's own proxies or edits
// one: the five fields, the chosen protocol and way of authenticating, which
// error each field has (the page words it) and the busy flag. It validates before anything is
// saved, hands the record and its password to the proxy service and closes
// the form. The form creates one store each time it opens (through
// LocalProxyFormStoreFactory) and the store goes with the form.
//
// Errors are written on every attempt and appear only after one; each field
// clears its own error as it is edited. The password never enters the record
// and is never logged.
class LocalProxyFormStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The local proxy form's store comes from LocalProxyFormStoreFactory")
    // The enumerations' indices (TypeProxyEnum, LocalProxyAuthenticationMethod).
    Q_PROPERTY(int protocol READ protocolIndex NOTIFY protocolChanged)
    Q_PROPERTY(int authenticationMethod READ authenticationMethodIndex NOTIFY authenticationMethodChanged)
    // Each field's error (LocalProxyFieldError), and isCreating: the rows at the end of the class.
    Q_PROPERTY(bool isEditMode READ isEditMode CONSTANT)
    Q_PROPERTY(TextFieldState *nameController READ nameController CONSTANT)
    Q_PROPERTY(TextFieldState *hostController READ hostController CONSTANT)
    Q_PROPERTY(TextFieldState *portController READ portController CONSTANT)
    Q_PROPERTY(TextFieldState *usernameController READ usernameController CONSTANT)
    Q_PROPERTY(TextFieldState *passwordController READ passwordController CONSTANT)
public:
    LocalProxyFormStore(std::shared_ptr<ProxyService> proxyService, const AppLocalizations &localizations,
                        std::optional<LocalProxyModel> editedProxy = std::nullopt, QObject *parent = nullptr);
    ~LocalProxyFormStore() override;

    int protocolIndex() const { return int(protocol()); }
    int authenticationMethodIndex() const { return int(authenticationMethod()); }
    // The errors in the store's texts (its text form).
    QString nameError() const { return localProxyFieldErrorText(nameErrorKind(), m_localizations); }
    QString hostError() const { return localProxyFieldErrorText(hostErrorKind(), m_localizations); }
    QString portError() const { return localProxyFieldErrorText(portErrorKind(), m_localizations); }
    QString usernameError() const { return localProxyFieldErrorText(usernameErrorKind(), m_localizations); }
    QString passwordError() const { return localProxyFieldErrorText(passwordErrorKind(), m_localizations); }
    bool isEditMode() const { return m_editedProxy.has_value(); }
    TextFieldState *nameController() { return &m_nameController; }
    TextFieldState *hostController() { return &m_hostController; }
    TextFieldState *portController() { return &m_portController; }
    TextFieldState *usernameController() { return &m_usernameController; }
    TextFieldState *passwordController() { return &m_passwordController; }

    // `http` and `socks` are offered; any protocol but `http` turns
    // `basicHttp` into `credentials`.
    void setProtocol(TypeProxyEnum protocol);
    // `basicHttp` also chooses `http`; `ipAddress` clears the user-name and
    // password errors.
    void setAuthenticationMethod(LocalProxyAuthenticationMethod method);
    Q_INVOKABLE void setProtocolIndex(int index);
    Q_INVOKABLE void setAuthenticationMethodIndex(int index);

    // The fields call these with their new text on every edit.
    Q_INVOKABLE void clearNameError(const QString &text = {});
    Q_INVOKABLE void clearHostError(const QString &text = {});
    Q_INVOKABLE void clearPortError(const QString &text = {});
    Q_INVOKABLE void clearUsernameError(const QString &text = {});
    Q_INVOKABLE void clearPasswordError(const QString &text = {});

    // Called when the field before is submitted.
    Q_INVOKABLE void focusHost(const QString &text = {});
    Q_INVOKABLE void focusPort(const QString &text = {});
    Q_INVOKABLE void focusPassword(const QString &text = {});
    Q_INVOKABLE void unfocusPort(const QString &text = {});
    Q_INVOKABLE void unfocusPassword(const QString &text = {});
    Q_INVOKABLE void unfocusForm();

    // Validates and saves; the form closes after a save.
    QCoro::Task<void> submitLocalProxyForm();
    Q_INVOKABLE void startSubmitLocalProxyForm();
    // Desktop: the secondary panel goes back; phone: the route is popped.
    Q_INVOKABLE void closeLocalProxyForm();
    // Ends the fields' work: nothing loaded later is written into them.
    Q_INVOKABLE void disposeControllers();

    // "protocol: http,\nauthenticationMethod: credentials,\n...isCreating: false".
    QString toString() const;

private:
    QCoro::Task<void> loadPassword(QString secretId);
    // Writes all five errors and focuses the first bad field; true when valid.
    bool validateLocalProxyForm();
    static LocalProxyFieldError validateHost(const QString &host);
    static LocalProxyFieldError validatePort(const QString &port);
    LocalProxyModel buildRecord() const;

    std::shared_ptr<ProxyService> m_proxyService;
    const AppLocalizations &m_localizations;
    const std::optional<LocalProxyModel> m_editedProxy;
    TextFieldState m_nameController;
    TextFieldState m_hostController;
    TextFieldState m_portController;
    TextFieldState m_usernameController;
    TextFieldState m_passwordController;
    bool m_disposed = false;

    TAVRINOR_OBSERVABLE_CPP(LocalProxyFormStore, TypeProxyEnum, protocol, TypeProxyEnum::http)
    TAVRINOR_OBSERVABLE_CPP(LocalProxyFormStore, LocalProxyAuthenticationMethod, authenticationMethod,
                            LocalProxyAuthenticationMethod::credentials)
    TAVRINOR_OBSERVABLE(LocalProxyFormStore, LocalProxyFieldError, nameErrorKind, LocalProxyFieldError::none)
    TAVRINOR_OBSERVABLE(LocalProxyFormStore, LocalProxyFieldError, hostErrorKind, LocalProxyFieldError::none)
    TAVRINOR_OBSERVABLE(LocalProxyFormStore, LocalProxyFieldError, portErrorKind, LocalProxyFieldError::none)
    TAVRINOR_OBSERVABLE(LocalProxyFormStore, LocalProxyFieldError, usernameErrorKind, LocalProxyFieldError::none)
    TAVRINOR_OBSERVABLE(LocalProxyFormStore, LocalProxyFieldError, passwordErrorKind, LocalProxyFieldError::none)
    TAVRINOR_OBSERVABLE(LocalProxyFormStore, bool, isCreating, false)
};

// Makes the form's store when the form opens: the proxy service of the run,
// the texts of that moment, and the record to edit (a LocalProxyModel in a
// QVariant) or none. The store is a child of `form` and goes with it.
class LocalProxyFormStoreFactory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit LocalProxyFormStoreFactory(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE LocalProxyFormStore *create(QObject *form, const QVariant &editedProxy = {});
};
