/*
 * Backs the form for adding or editing one of the user's own proxies: the constructor fills the
 * fields from an edited record and starts loading its password, the setters keep protocol and
 * authentication method consistent, and submitLocalProxyForm unfocuses, validates, builds the
 * record and hands it with the password to the proxy service. Validation writes all five error
 * kinds in one group and focuses the first bad field; each field's edit clears its own error.
 * Awaits hold the service by shared pointer and check a QPointer afterwards, since the store may
 * go with its form meanwhile.
 */
#include "universal_app_tavrinor/app/logic/proxy/local_proxy_form_store.h"

#include <QDateTime>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <iterator>
#include <stdexcept>

#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/text_form.h"
#include "shared/validators.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/stack_trace.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"

namespace {

void showErrorSnackBar(const QString &text) {
    // Without app navigation the message is dropped.
    if (auto navigation = appNavigation()) navigation->showSnackBar(text, SnackBarType::error, 3);
}

// The port as the validator reads it (white space around it, an optional
// "+", "0x" for hexadecimal digits), so that a port the form accepts is the
// port that is saved.
qint64 portValue(const QString &text) {
    // Example: " +0x1F " is trimmed, loses its "+", is read in base 16 as 31. "0x" alone is not
    // longer than two characters, stays base 10, fails to parse and gives 0.
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'+')) digits = digits.mid(1);
    int base = 10;
    if (digits.size() > 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X')) {
        base = 16;
        digits = digits.mid(2);
    }
    return digits.toLongLong(nullptr, base);
}

// The moment's own local time, with milliseconds.
QString localTimestamp(const QDateTime &moment) { return moment.toString(Qt::ISODateWithMs); }

}  // namespace

QString localProxyFieldErrorText(LocalProxyFieldError error, const AppLocalizations &texts) {
    using Words = QString (AppLocalizations::*)() const;
    // In the order of the enumeration.
    static constexpr Words kWords[] = {nullptr, &AppLocalizations::localProxyFormRequiredField,
                                       &AppLocalizations::localProxyFormInvalidHost,
                                       &AppLocalizations::localProxyFormInvalidPort};
    // Ties the table's length to the last enumerator, so adding an error kind without its text
    // does not compile; none maps to nullptr and so to an empty string.
    static_assert(std::size(kWords) == std::size_t(LocalProxyFieldError::invalidPort) + 1);
    const Words words = kWords[std::size_t(error)];
    return words ? (texts.*words)() : QString();
}

LocalProxyFormStore::LocalProxyFormStore(std::shared_ptr<ProxyService> proxyService,
                                         const AppLocalizations &localizations,
                                         std::optional<LocalProxyModel> editedProxy, QObject *parent)
    : QObject(parent),
      m_proxyService(std::move(proxyService)),
      m_localizations(localizations),
      m_editedProxy(std::move(editedProxy)) {
    // A new record keeps empty fields and the default protocol and method.
    if (!m_editedProxy) return;
    const LocalProxyModel &proxy = *m_editedProxy;
    m_nameController.setText(proxy.name);
    m_hostController.setText(proxy.host);
    m_portController.setText(QString::number(proxy.port));
    m_usernameController.setText(proxy.username);
    // Taken as stored: an edited record keeps its combination.
    m_protocol = proxy.protocol;
    m_authenticationMethod = proxy.authenticationMethod;
    // The record carries only the password's secretId; the password itself is fetched separately
    // and written into its field when it arrives.
    if (proxy.authenticationMethod != LocalProxyAuthenticationMethod::ipAddress) spawn(loadPassword(proxy.secretId));
}

LocalProxyFormStore::~LocalProxyFormStore() = default;

QCoro::Task<void> LocalProxyFormStore::loadPassword(QString secretId) {
    const QPointer<LocalProxyFormStore> self(this);
    // A copy of the shared pointer keeps the service alive through the await even if the store is
    // destroyed.
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto fetching = service->fetchLocalProxyPassword(secretId);
    const std::optional<QString> password = co_await std::move(fetching);
    // Read through self only after the check: a destroyed or disposed store, or no password,
    // writes nothing.
    if (!self || self->m_disposed || !password) co_return;
    self->m_passwordController.setText(*password);
}

void LocalProxyFormStore::setProtocol(TypeProxyEnum protocol) {
    PropertyUpdateGroup group;
    m_protocol = protocol;
    // Example: with basicHttp chosen, switching to socks changes the method to credentials, since
    // basicHttp exists only with http.
    if (protocol != TypeProxyEnum::http && authenticationMethod() == LocalProxyAuthenticationMethod::basicHttp)
        m_authenticationMethod = LocalProxyAuthenticationMethod::credentials;
}

void LocalProxyFormStore::setAuthenticationMethod(LocalProxyAuthenticationMethod method) {
    PropertyUpdateGroup group;
    m_authenticationMethod = method;
    if (method == LocalProxyAuthenticationMethod::basicHttp) m_protocol = TypeProxyEnum::http;
    // ipAddress asks for neither user name nor password, so errors left from an earlier attempt
    // would stay visible for fields that no longer count.
    if (method == LocalProxyAuthenticationMethod::ipAddress) {
        m_usernameErrorKind = LocalProxyFieldError::none;
        m_passwordErrorKind = LocalProxyFieldError::none;
    }
}

void LocalProxyFormStore::setProtocolIndex(int index) {
    // Only the indices of http and socks are accepted; any other index is ignored.
    if (index == int(TypeProxyEnum::http) || index == int(TypeProxyEnum::socks)) setProtocol(TypeProxyEnum(index));
}

void LocalProxyFormStore::setAuthenticationMethodIndex(int index) {
    // Any index outside the range from ipAddress to activeDirectory is ignored.
    if (index >= int(LocalProxyAuthenticationMethod::ipAddress) &&
        index <= int(LocalProxyAuthenticationMethod::activeDirectory))
        setAuthenticationMethod(LocalProxyAuthenticationMethod(index));
}

// The new text is not read: every edit clears the field's error until the next submit.
void LocalProxyFormStore::clearNameError(const QString &) { m_nameErrorKind = LocalProxyFieldError::none; }
void LocalProxyFormStore::clearHostError(const QString &) { m_hostErrorKind = LocalProxyFieldError::none; }
void LocalProxyFormStore::clearPortError(const QString &) { m_portErrorKind = LocalProxyFieldError::none; }
void LocalProxyFormStore::clearUsernameError(const QString &) { m_usernameErrorKind = LocalProxyFieldError::none; }
void LocalProxyFormStore::clearPasswordError(const QString &) { m_passwordErrorKind = LocalProxyFieldError::none; }

void LocalProxyFormStore::focusHost(const QString &) { m_hostController.requestFocus(); }
void LocalProxyFormStore::focusPort(const QString &) { m_portController.requestFocus(); }
void LocalProxyFormStore::focusPassword(const QString &) { m_passwordController.requestFocus(); }
void LocalProxyFormStore::unfocusPort(const QString &) { m_portController.unfocus(); }
void LocalProxyFormStore::unfocusPassword(const QString &) { m_passwordController.unfocus(); }

void LocalProxyFormStore::unfocusForm() {
    for (TextFieldState *field :
         {&m_nameController, &m_hostController, &m_portController, &m_usernameController, &m_passwordController})
        field->unfocus();
}

LocalProxyFieldError LocalProxyFormStore::validateHost(const QString &host) {
    // Empty text is reported as required before the host is checked at all.
    if (host.isEmpty()) return LocalProxyFieldError::required;
    return isValidProxyHost(host) ? LocalProxyFieldError::none : LocalProxyFieldError::invalidHost;
}

LocalProxyFieldError LocalProxyFormStore::validatePort(const QString &port) {
    if (port.isEmpty()) return LocalProxyFieldError::required;
    return isValidProxyPort(port) ? LocalProxyFieldError::none : LocalProxyFieldError::invalidPort;
}

bool LocalProxyFormStore::validateLocalProxyForm() {
    using E = LocalProxyFieldError;
    const bool byAddress = authenticationMethod() == LocalProxyAuthenticationMethod::ipAddress;
    {
        PropertyUpdateGroup group;
        // The name needs only a non-blank text; it is not otherwise checked.
        m_nameErrorKind = m_nameController.text().trimmed().isEmpty() ? E::required : E::none;
        m_hostErrorKind = validateHost(m_hostController.text().trimmed());
        m_portErrorKind = validatePort(m_portController.text().trimmed());
        m_usernameErrorKind = byAddress || !m_usernameController.text().trimmed().isEmpty() ? E::none : E::required;
        // The password is not trimmed, unlike the user name: a password of spaces passes, a user
        // name of spaces is required.
        m_passwordErrorKind = byAddress || !m_passwordController.text().isEmpty() ? E::none : E::required;
    }
    // Read back after the group has ended, in the order the fields appear; with the host and the
    // password both bad, only the host gets focus.
    const std::pair<LocalProxyFieldError, TextFieldState *> fields[] = {
        {nameErrorKind(), &m_nameController},         {hostErrorKind(), &m_hostController},
        {portErrorKind(), &m_portController},         {usernameErrorKind(), &m_usernameController},
        {passwordErrorKind(), &m_passwordController},
    };
    for (const auto &[error, field] : fields) {
        if (error == E::none) continue;
        field->requestFocus();
        return false;
    }
    return true;
}

LocalProxyModel LocalProxyFormStore::buildRecord() const {
    // One timestamp for createdAt of a new record and updatedAt, so both are equal on creation.
    const QString now = localTimestamp(QDateTime::currentDateTime());
    const bool byAddress = authenticationMethod() == LocalProxyAuthenticationMethod::ipAddress;
    LocalProxyModel record;
    // An edited record keeps its identity, secret, address data and creation time; a new one
    // leaves them at their defaults.
    if (m_editedProxy) {
        record.localId = m_editedProxy->localId;
        record.secretId = m_editedProxy->secretId;
        record.publicIp = m_editedProxy->publicIp;
        record.countryCode = m_editedProxy->countryCode;
        record.createdAt = m_editedProxy->createdAt;
    } else {
        record.createdAt = now;
    }
    record.name = m_nameController.text().trimmed();
    record.host = m_hostController.text().trimmed();
    // Read from the untrimmed text; portValue trims and parses the same way the validator accepted
    // it.
    record.port = portValue(m_portController.text());
    record.protocol = protocol();
    record.authenticationMethod = authenticationMethod();
    record.username = byAddress ? QString() : m_usernameController.text().trimmed();
    record.updatedAt = now;
    return record;
}

QCoro::Task<void> LocalProxyFormStore::submitLocalProxyForm() {
    unfocusForm();
    // activeDirectory is refused before validation, so no field errors are written.
    if (authenticationMethod() == LocalProxyAuthenticationMethod::activeDirectory) {
        showErrorSnackBar(m_localizations.localProxyFormActiveDirectoryUnsupported());
        co_return;
    }
    if (!validateLocalProxyForm()) co_return;
    // A submit while a save is running does nothing.
    if (isCreating()) co_return;
    m_isCreating = true;

    const LocalProxyModel record = buildRecord();
    const QString password =
        authenticationMethod() == LocalProxyAuthenticationMethod::ipAddress ? QString() : m_passwordController.text();
    const QPointer<LocalProxyFormStore> self(this);
    const std::shared_ptr<ProxyService> service = m_proxyService;
    // Read before the await: after it the store, and with it m_localizations, may be gone.
    const QString failureText = m_localizations.localProxyFormSomethingWentWrong();
    bool saved = false;
    try {
        // An edited record is updated, a new one created; both get the password apart from the
        // record.
        auto saving =
            m_editedProxy ? service->updateLocalProxy(record, password) : service->createLocalProxy(record, password);
        co_await std::move(saving);
        saved = true;
    } catch (...) {
        // The error's own text only: the record and the password stay out of the log.
        Log::e(UncaughtErrors::describeCurrentException(), QStringLiteral("save local proxy"), currentStackTrace());
        showErrorSnackBar(failureText);
    }
    // A store destroyed during the save is not touched.
    if (!self) co_return;
    // Closed only after a save; m_isCreating is reset in both cases, so a failed save can be
    // submitted again.
    if (saved) self->closeLocalProxyForm();
    self->m_isCreating = false;
}

void LocalProxyFormStore::startSubmitLocalProxyForm() { spawn(submitLocalProxyForm()); }

void LocalProxyFormStore::closeLocalProxyForm() {
    ServiceLocator &locator = serviceLocator();
    // A phone shows the form as a route of its own; the desktop as a page of
    // the secondary panel.
    if (!AppPlatformConfig::isDesktop()) {
        locator.get<NavigationService>()->pop();
        return;
    }
    // On the desktop without a panel navigator a warning is logged and the form stays open.
    if (!locator.isRegistered<PanelNavigator>()) {
        Log::w(QStringLiteral("No panel navigator: the form stays"), QStringLiteral("navigation"));
        return;
    }
    locator.get<PanelNavigator>()->pop();
}

// Only loadPassword checks the flag; nothing else stops working.
void LocalProxyFormStore::disposeControllers() { m_disposed = true; }

QString LocalProxyFormStore::toString() const {
    const QStringList lines = {
        QStringLiteral("protocol: ") + TextForm::value(protocol()),
        QStringLiteral("authenticationMethod: ") + TextForm::value(authenticationMethod()),
        QStringLiteral("nameError: ") + nameError(),
        QStringLiteral("hostError: ") + hostError(),
        QStringLiteral("portError: ") + portError(),
        QStringLiteral("usernameError: ") + usernameError(),
        QStringLiteral("passwordError: ") + passwordError(),
        QStringLiteral("isCreating: ") + TextForm::value(isCreating()),
    };
    // Joined with ",\n" between lines; the error lines show their texts, empty for none.
    return lines.join(QStringLiteral(",\n"));
}

LocalProxyFormStore *LocalProxyFormStoreFactory::create(QObject *form, const QVariant &editedProxy) {
    // The services of the run whose engine shows the form (a QML test's
    // engine has a locator of its own); without an engine, the program's.
    ServiceLocator *services = &serviceLocator();
    // Without a form, or with one that has no engine, the program's locator is used.
    if (QQmlEngine *engine = form ? qmlEngine(form) : nullptr) {
        try {
            services = &AppRoot::of(engine).locator();
        } catch (const std::logic_error &) {
            // an engine without the application: the program's services
        }
    }
    ServiceLocator &locator = *services;
    std::optional<LocalProxyModel> edited;
    // Any other QVariant, empty or of another type, opens the form for a new record.
    if (editedProxy.metaType() == QMetaType::fromType<LocalProxyModel>()) edited = editedProxy.value<LocalProxyModel>();
    // The store keeps a reference to the texts current at this moment, and becomes a child of the
    // form.
    return new LocalProxyFormStore(locator.get<ProxyService>(), locator.get<LocalizationService>()->current(),
                                   std::move(edited), form);
}
