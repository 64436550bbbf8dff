/*
 * Keeps the state of the balance and top-up screens on top of the shared BalanceService. The
 * constructor binds the store's balance, partner balance and paging flag to the service's
 * observables, so they follow each answer until dispose removes those bindings. The top-up form
 * goes from the amount field to a chosen payment system and then to a chosen method. The
 * shown-methods model is rebuilt from the system's methods or from the last search hits whenever
 * either changes. A payment asks the service for a page address, opens only web addresses through
 * the main service, and sets the mark that refreshAfterExternalPayment later uses to reload the
 * balance and the first page of operations.
 */
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"

#include <QPointer>
#include <QUrl>

#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/balance/payment_rules.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

const QString kBalanceStoreTag = QStringLiteral("BalanceStore");

// Each role reads one field of a method, under the name QML uses for it.
QList<ListModel<PaymentMethodModel>::Role> methodRoles() {
    return {{"methodId", [](const PaymentMethodModel &m) { return QVariant(m.id); }},
            {"nameEn", [](const PaymentMethodModel &m) { return QVariant(m.nameEn); }},
            {"nameRu", [](const PaymentMethodModel &m) { return QVariant(m.nameRu); }},
            {"descriptionEn", [](const PaymentMethodModel &m) { return QVariant(m.descriptionEn); }},
            {"descriptionRu", [](const PaymentMethodModel &m) { return QVariant(m.descriptionRu); }},
            {"iconPath", [](const PaymentMethodModel &m) { return QVariant(m.iconPath); }},
            {"iconPath2", [](const PaymentMethodModel &m) { return QVariant(m.iconPath2); }}};
}

// The texts given, or the program's at this moment (English without any).
const AppLocalizations &wording(const AppLocalizations *texts) {
    // Explicit texts come first, then the locator's current localization when a
    // LocalizationService is registered, and English as the last resort.
    if (texts) return *texts;
    ServiceLocator &locator = serviceLocator();
    if (locator.isRegistered<LocalizationService>()) return locator.get<LocalizationService>()->current();
    return AppLocalizations::english();
}

void showError(const QString &text) {
    // With no navigation, the error is dropped and nothing is shown.
    if (const auto navigation = appNavigation()) navigation->showSnackBar(text, SnackBarType::error, 3);
}

// A payment page is a web page: an absolute http(s) address with a host.
// The opener also takes mail and messenger links, which a payment address
// must never be.
bool isWebPage(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

}  // namespace

BalanceStore::BalanceStore(std::shared_ptr<BalanceService> balanceService, std::shared_ptr<MainService> mainService)
    : m_balanceService(std::move(balanceService)),
      m_mainService(std::move(mainService)),
      m_shownMethods(methodRoles()) {
    // The bindings capture the raw pointer, which stays valid because the store holds the
    // service's shared_ptr for its whole life.
    BalanceService *service = m_balanceService.get();
    m_currentBalance.setBinding([service] { return service->balanceBindable().value(); });
    // The balance and the partner balance both come from m_currentBalance, so a new answer from
    // the service reaches both in one step.
    m_balance.setBinding([this] { return m_currentBalance.value().balance; });
    m_partnerBalance.setBinding([this] { return m_currentBalance.value().partnerBalance; });
    m_isMoreOperations.setBinding([service] { return service->isMoreOperationsBindable().value(); });
}

BalanceStore::~BalanceStore() = default;

void BalanceStore::changePaymentSystem(const PaymentModel &system) {
    // The search hits are not recomputed here, so while search text is present the shown list
    // keeps the hits found for the previous system.
    m_paymentSystem = system;
    showShownMethods();
}

void BalanceStore::changePaymentMethod(const PaymentMethodModel &method) { m_paymentMethod = method; }

void BalanceStore::changePaymentMethodAt(int row) {
    // A row outside the list, such as -1 or size(), is ignored. The row indexes the shown list, so
    // during a search row 0 is the first hit, not the system's first method.
    if (row < 0 || row >= m_shownMethods.size()) return;
    changePaymentMethod(m_shownMethods.items()[row]);
}

void BalanceStore::resetPaymentMethod() { m_paymentMethod = PaymentMethodModel{}; }

void BalanceStore::setFindPaymentSystemText(const QString &text) {
    // This only sets the text that decides which source the shown list uses. The hits themselves
    // come from searchPaymentSystem.
    m_fintpaymentSystemController = text;
    showShownMethods();
}

void BalanceStore::searchPaymentSystem(const QString &text) {
    // Matching runs against the chosen system's methods, so "vi" matches a nameEn of "Visa". An
    // empty text leaves no hits.
    m_findPaymentSystemList.clear();
    if (!text.isEmpty()) {
        for (const PaymentMethodModel &method : paymentSystem().methods)
            if (method.nameEn.contains(text, Qt::CaseInsensitive) || method.nameRu.contains(text, Qt::CaseInsensitive))
                m_findPaymentSystemList.append(method);
    }
    showShownMethods();
}

void BalanceStore::changeSearchText(const QString &text) {
    // Each step rebuilds the shown list, and the second rebuild sees both the new text and the new
    // hits.
    setFindPaymentSystemText(text);
    searchPaymentSystem(text);
}

void BalanceStore::clearSearch() {
    // The hits list is left as it is, but with an empty search text the shown list falls back to
    // all of the system's methods.
    m_searchController.clear();
    setFindPaymentSystemText(QString());
}

void BalanceStore::showShownMethods() {
    // Search hits can be empty, and then so is the shown list.
    m_shownMethods.setItems(fintpaymentSystemController().isEmpty() ? paymentSystem().methods
                                                                    : m_findPaymentSystemList);
}

void BalanceStore::openPaymentSystemAt(int row, const QString &matchedLocation) {
    const QList<PaymentModel> &systems = paymentMethodsList().items();
    // A bad row returns silently. An amount that topUpAmount rejects shows the error and leaves
    // the chosen system unchanged.
    if (row < 0 || row >= systems.size()) return;
    if (!PaymentRules::topUpAmount(m_amountController.text())) {
        showError(wording(nullptr).balanceEnterTopUpAmount());
        return;
    }
    // The system is chosen before the push, so the methods page opens on that system's methods.
    changePaymentSystem(systems[row]);
    if (const auto navigation = appNavigation())
        navigation->pushNested(matchedLocation, QStringLiteral("/paymentMethods"), QStringLiteral("/subsriptions"));
}

void BalanceStore::topUpPagePopped() { m_amountController.clear(); }

void BalanceStore::methodsPagePopped() {
    resetPaymentMethod();
    clearSearch();
}

QCoro::Task<void> BalanceStore::loadOperations() {
    // The method returns at once when the last page was short or a page is already loading, so
    // repeated scroll requests cannot stack up. QPointer lets the flag be touched only if the
    // store survived the wait.
    if (!isMoreOperations() || isLoadingPaginationOperations()) co_return;
    QPointer<BalanceStore> self(this);
    // The service outlives the page: hold it, not the store.
    const std::shared_ptr<BalanceService> service = m_balanceService;
    m_isLoadingPaginationOperations = true;
    try {
        auto fetching = service->fetchOperations(false);
        co_await std::move(fetching);
    } catch (...) {
        // On a throw the flag is reset and the error is passed on.
        if (self) m_isLoadingPaginationOperations = false;
        throw;
    }
    if (self) m_isLoadingPaginationOperations = false;
}

// Fire and forget: spawn runs the task without anyone awaiting it.
void BalanceStore::startLoadOperations() { spawn(loadOperations()); }

BodyMap BalanceStore::paymentBody(double amount, qint64 paymentMethodId) {
    BodyMap body = BodyMap::object();
    // For example, 12.5 becomes 1250 here. The result is kept as a double and is not rounded.
    body["amount"] = amount * 100;
    body["payment_method"] = paymentMethodId;
    body["coupon"] = "string";
    return body;
}

QCoro::Task<void> BalanceStore::payment(const AppLocalizations *texts) {
    // A second tap while the first waits would open a second payment page.
    if (isLoadingPayment()) co_return;
    // This reads the same rule openPaymentSystemAt applies. The amount may have changed since the
    // system was chosen.
    const std::optional<double> amount = PaymentRules::topUpAmount(m_amountController.text());
    if (!amount) {
        showError(wording(texts).balanceEnterTopUpAmount());
        co_return;
    }
    // Dropped by the locator meanwhile (a sign-out), the store lives until this ends.
    auto self = shared_from_this();
    const std::shared_ptr<BalanceService> service = m_balanceService;
    // The flag is set before the first await so that the guard above blocks a second tap.
    m_isLoadingPayment = true;
    std::optional<QString> url;
    try {
        auto fetching = service->fetchUrlPayment(paymentBody(*amount, paymentMethodId()));
        url = co_await std::move(fetching);
    } catch (...) {
        m_isLoadingPayment = false;
        throw;
    }
    m_isLoadingPayment = false;
    // No page came (the handler told the user), or its user has signed out.
    if (!url || m_disposed) co_return;
    // The mark is set before openExternalUrl and cleared again below when opening fails.
    m_externalPaymentStarted = true;
    // The address itself may carry a token: it is never logged.
    const bool webPage = isWebPage(*url);
    // On success the task returns with the mark still set.
    if (webPage && m_mainService->openExternalUrl(*url)) co_return;
    Log::w(QStringLiteral("The payment page was not opened"), kBalanceStoreTag);
    m_externalPaymentStarted = false;
    // A web page the system could not open the main service has reported.
    if (!webPage) showError(wording(texts).balanceFailedToOpenLink());
}

// With null texts, the wording is looked up at the moment an error is shown.
void BalanceStore::startPayment() { spawn(payment(nullptr)); }

QCoro::Task<void> BalanceStore::refreshAfterExternalPayment() {
    // The task does nothing unless a payment page was opened and no refresh is running.
    if (!m_externalPaymentStarted || m_isRefreshing) co_return;
    // Dropped by the locator meanwhile, the store lives until this ends.
    auto self = shared_from_this();
    const std::shared_ptr<BalanceService> service = m_balanceService;
    // The mark is cleared before the awaits, so this payment page never starts a second refresh.
    m_externalPaymentStarted = false;
    m_isRefreshing = true;
    try {
        auto balance = service->fetchBalance();
        co_await std::move(balance);
        // The balance is loaded before the operations. fetchOperations(true) empties the list at
        // once and asks for the first page again.
        auto operations = service->fetchOperations(true);
        co_await std::move(operations);
    } catch (...) {
        m_isRefreshing = false;
        throw;
    }
    m_isRefreshing = false;
}

void BalanceStore::dispose() {
    // A second call does nothing.
    if (m_disposed) return;
    m_disposed = true;
    // Both bindings are taken inside one update group, so observers see a single change. The
    // values keep their last state, and the balance and partner balance stay bound to the frozen
    // m_currentBalance.
    const PropertyUpdateGroup together;
    m_currentBalance.takeBinding();
    m_isMoreOperations.takeBinding();
}
