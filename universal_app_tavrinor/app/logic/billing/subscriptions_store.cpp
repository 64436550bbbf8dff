/*
 * Implements the purchase store. It copies the service's price list into groups, keeps one form
 * per subscription type in three maps keyed by typeKey, and derives every selected* value through
 * bindings over the selected index and those maps. fetchSubscriptions loads the list, then
 * initializeOrderForm fills the forms' missing entries and asks for the MTProto price. Every form
 * change goes through afterFormChange, which drops the coupon and, for the MTProto group,
 * debounces a new server price. The MTProto and coupon prices are each checked against a
 * generation counter after their await, and m_isPurchaseRunning keeps the coupon request and the
 * order from overlapping.
 */
#include "universal_app_tavrinor/app/logic/billing/subscriptions_store.h"

#include <QPointer>
#include <algorithm>

#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/subscriptions/purchase_rules.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

// Tab indices handed to MainService::updateRootName after an order and when opening payment.
constexpr int kOrdersTab = 2;
constexpr int kProfileTab = 5;

// Bounds-checked lookup: a negative or too large indexSub gives no group, so every selected*
// binding falls back to its value for none.
std::optional<GroupeInfoSubModel> groupAt(const SubscriptionsStore::Groups &groups, int index) {
    if (index < 0 || index >= groups.size()) return std::nullopt;
    return groups[index];
}

// Only the first group of a type counts; a later group of the same type never gets a form of its
// own, since forms are keyed by type.
std::optional<GroupeInfoSubModel> firstOfType(const SubscriptionsStore::Groups &groups, SubscriptionType type) {
    for (const GroupeInfoSubModel &group : groups)
        if (group.type == type) return group;
    return std::nullopt;
}

// No period, or no price row for that period and quantity, gives a local total of 0.
double localPrice(const GroupeInfoSubModel &group, std::optional<qint64> period, qint64 quantity) {
    const auto row = period ? PurchaseRules::priceRow(group, *period, quantity) : std::nullopt;
    return row ? PurchaseRules::total(row->periodPrice, quantity) : 0;
}

// Texts passed by the caller win; otherwise the current language is read when the message is
// built, which for afterNextFrame is one frame later.
const AppLocalizations &wording(const AppLocalizations *texts) {
    return texts ? *texts : serviceLocator().get<LocalizationService>()->current();
}

// When appNavigation() gives nothing, the message is dropped.
void showSnackBar(const QString &text, SnackBarType type) {
    if (const auto navigation = appNavigation()) navigation->showSnackBar(text, type);
}

}  // namespace

SubscriptionsStore::SubscriptionsStore(std::shared_ptr<SubscriptionsService> subscriptionsService,
                                       std::shared_ptr<DirectoryService> directoryService,
                                       std::shared_ptr<BalanceService> balanceService,
                                       std::shared_ptr<ProxyService> proxyService,
                                       std::shared_ptr<OrdersService> ordersService,
                                       std::shared_ptr<MainService> mainService, QObject *parent)
    : QObject(parent),
      m_subscriptionsService(std::move(subscriptionsService)),
      m_directoryService(std::move(directoryService)),
      m_balanceService(std::move(balanceService)),
      m_proxyService(std::move(proxyService)),
      m_ordersService(std::move(ordersService)),
      m_mainService(std::move(mainService)) {
    // Single shot, so each scheduleMtProxyAmountRefresh restarts one countdown: only the last
    // change within the debounce reaches refreshMtProxyAmount.
    m_mtProxyAmountTimer.setSingleShot(true);
    connect(&m_mtProxyAmountTimer, &QTimer::timeout, this, [this] { spawn(refreshMtProxyAmount()); });

    // The service's list is the one shown; a copy of it feeds the computed values.
    m_groups = m_subscriptionsService->subscriptions();
    // The connection is kept so disposeControllers can cut it; after that, groups keeps the last
    // list it had.
    m_listReaction = connect(m_subscriptionsService.get(), &SubscriptionsService::subscriptionsChanged, this,
                             [this] { m_groups = m_subscriptionsService->subscriptions(); });
    connect(&m_couponController, &TextFieldState::textChanged, this, &SubscriptionsStore::onCouponChanged);

    // Every binding below reads groups and indexSub through this lambda, so each one re-runs when
    // the list or the selection changes.
    const auto selected = [this] { return groupAt(m_groups.value(), m_indexSub.value()); };
    m_selectedAmount.setBinding([this, selected] {
        const auto group = selected();
        if (!group) return 0.0;
        // The MTProto total is the server's price, not one computed from the local price rows.
        if (group->type == SubscriptionType::mtproxy) return m_mtProxyAmount.value();
        const QString key = typeKey(group->type);
        const FormNumbers periods = m_periodsMap.value();
        // A form with no period gives priceRow nothing to match; a missing quantity counts as 0.
        const auto period = periods.contains(key) ? std::optional<qint64>(periods.value(key)) : std::nullopt;
        return localPrice(*group, period, m_quantitiesMap.value().value(key, 0));
    });
    m_selectedPricePerUnit.setBinding([this, selected] {
        const auto group = selected();
        if (!group) return QString();
        const QString key = typeKey(group->type);
        const auto price = PurchaseRules::pricePerUnit(*group, m_periodsMap.value().value(key, 0),
                                                       m_quantitiesMap.value().value(key, 0));
        return price ? PurchaseRules::amountText(*price) : QString();
    });
    m_hasSelectedAmount.setBinding([this, selected] {
        const auto group = selected();
        if (!group) return false;
        // For MTProto the amount counts only once the server has priced it above 0.
        if (group->type == SubscriptionType::mtproxy) return m_mtProxyAmount.value() > 0;
        // Other types count as priced as soon as the group has any price row, even when the
        // selected total is 0.
        return !group->prices.isEmpty();
    });
    m_selectedType.setBinding([selected] {
        const auto group = selected();
        return group ? int(group->type) : -1;
    });
    m_selectedPeriods.setBinding([selected] {
        QVariantList periods;
        if (const auto group = selected())
            for (qint64 days : group->periods) periods.append(days);
        return periods;
    });
    m_selectedMaxQuantity.setBinding([selected] {
        const auto group = selected();
        return group ? int(group->maxQuantity) : 0;
    });
    m_selectedQuantityMinimum.setBinding([selected] {
        const auto group = selected();
        // With no group the minimum is 1, the property's default.
        return group ? int(PurchaseRules::quantityMinimum(*group)) : 1;
    });
    m_selectedQuantityOptions.setBinding([selected] {
        QVariantList options;
        if (const auto group = selected())
            for (qint64 quantity :
                 PurchaseRules::quantityOptions(PurchaseRules::quantityMinimum(*group), group->maxQuantity))
                options.append(quantity);
        return options;
    });
    m_selectedPeriod.setBinding([this, selected] {
        const auto group = selected();
        return group ? int(m_periodsMap.value().value(typeKey(group->type), 0)) : 0;
    });
    m_selectedQuantity.setBinding([this, selected] {
        const auto group = selected();
        return group ? int(m_quantitiesMap.value().value(typeKey(group->type), 0)) : 0;
    });
    m_selectedCountry.setBinding([this, selected] {
        const auto group = selected();
        return group ? m_countryMap.value().value(typeKey(group->type)) : QString();
    });
    m_selectedCountController.setBinding([this, selected]() -> TextFieldState * {
        // The controller map is a plain std::map that no binding can observe; reading the revision
        // makes this binding re-run when createCountController adds the selected type's field.
        m_countControllersRevision.value();
        const auto group = selected();
        return group ? countController(typeKey(group->type)) : nullptr;
    });

    // Started without being awaited: the constructor returns before the list arrives.
    spawn(fetchSubscriptions());
}

SubscriptionsStore::~SubscriptionsStore() {
    // The bindings read members that go before the properties do.
    m_selectedCountController.takeBinding();
}

QString SubscriptionsStore::typeKey(SubscriptionType type) { return payload(type).title; }

// find rather than operator[], so a lookup never creates an entry; an absent key gives null.
TextFieldState *SubscriptionsStore::countController(const QString &key) const {
    const auto found = m_countControllerMap.find(key);
    return found == m_countControllerMap.end() ? nullptr : found->second.get();
}

std::optional<GroupeInfoSubModel> SubscriptionsStore::selectedGroup() const { return groupAt(groups(), indexSub()); }

bool SubscriptionsStore::isMtProxySelected() const {
    const auto group = selectedGroup();
    return group && group->type == SubscriptionType::mtproxy;
}

std::optional<GroupeInfoSubModel> SubscriptionsStore::mtProxyGroup() const {
    return firstOfType(groups(), SubscriptionType::mtproxy);
}

// ---- price list and forms

QCoro::Task<void> SubscriptionsStore::fetchSubscriptions() {
    // After each await the QPointer decides whether the store may still be written; the loading
    // flag is only touched when it may.
    QPointer<SubscriptionsStore> self(this);
    m_isLoadingSub = true;
    try {
        auto fetching = m_subscriptionsService->fetchSubscriptions();
        co_await std::move(fetching);
        // An empty list, or a failed load that left the list empty, builds no forms; neither does
        // a disposed store.
        if (self && !m_disposed && !groups().isEmpty()) {
            auto initializing = initializeOrderForm();
            co_await std::move(initializing);
        }
    } catch (...) {
        if (self) m_isLoadingSub = false;
        throw;
    }
    if (self) m_isLoadingSub = false;
}

void SubscriptionsStore::createCountController(const QString &key) {
    // emplace leaves an existing field in place; callers check countController first.
    m_countControllerMap.emplace(key, std::make_unique<TextFieldState>());
    // The bump re-runs the selectedCountController binding, which cannot see the map itself.
    m_countControllersRevision = countControllersRevision() + 1;
}

QCoro::Task<void> SubscriptionsStore::initializeOrderForm() {
    QPointer<SubscriptionsStore> self(this);
    // Countries are fetched only when none are loaded; a store dropped or disposed during that
    // fetch gets no forms.
    if (m_directoryService->countriesList().isEmpty()) {
        auto fetching = m_directoryService->fetchCountries();
        co_await std::move(fetching);
        if (!self || m_disposed) co_return;
    }
    const auto &countries = m_directoryService->countriesList().items();
    // The directory's first country is the default; with no countries the forms get no country,
    // and buyProxy later stops at its select-country message.
    const std::optional<QString> defaultCountry =
        countries.isEmpty() ? std::nullopt : std::optional<QString>(countries.first().code);
    {
        // The three maps are assigned inside one update group, so the bindings see the new forms
        // as a whole rather than one map at a time.
        const PropertyUpdateGroup together;
        // Local copies: only missing keys are added, and each observable is assigned once at the
        // end.
        FormNumbers periods = periodsMap();
        FormNumbers quantities = quantitiesMap();
        FormTexts countryCodes = countryMap();
        for (SubscriptionType type : enumValues<SubscriptionType>()) {
            const auto group = firstOfType(groups(), type);
            // A group without periods can never be ordered: it gets no form.
            if (!group || group->periods.isEmpty()) continue;
            const QString key = typeKey(type);
            if (!periods.contains(key)) periods.insert(key, group->periods.first());
            if (!quantities.contains(key)) {
                // Default quantity: the first quantity of the first price row, else 1; e.g. a
                // first row whose quantities start at 5 gives 5.
                const bool hasFirst = !group->prices.isEmpty() && !group->prices.first().quantity.isEmpty();
                quantities.insert(key, hasFirst ? group->prices.first().quantity.first() : 1);
            }
            if (!countryCodes.contains(key) && defaultCountry) countryCodes.insert(key, *defaultCountry);
            if (!countController(key)) createCountController(key);
            TextFieldState *field = countController(key);
            // Only an empty field is filled with the form's quantity; text already in it stays.
            if (field->text().isEmpty()) field->setText(QString::number(quantities.value(key)));
        }
        m_periodsMap = periods;
        m_quantitiesMap = quantities;
        m_countryMap = countryCodes;
    }
    // Runs after the maps are assigned, so mtProxyKey sees the new country, period and quantity.
    auto refreshing = refreshMtProxyAmount();
    co_await std::move(refreshing);
}

void SubscriptionsStore::ensureInitialized() {
    // Runs only when no form has been filled yet; an existing form means initializeOrderForm has
    // already run on a list.
    if (!groups().isEmpty() && periodsMap().isEmpty()) spawn(initializeOrderForm());
}

// ---- selection and quantity

void SubscriptionsStore::afterFormChange() {
    // Every form change drops a typed or applied coupon, whose price was for the old form; only
    // the MTProto form needs a new server price.
    resetCoupon();
    if (isMtProxySelected()) scheduleMtProxyAmountRefresh();
}

void SubscriptionsStore::changeIndexSub(int index) {
    // An out-of-range index is stored as given; selectedGroup then gives none.
    m_indexSub = index;
    afterFormChange();
}

void SubscriptionsStore::changeCountry(const QString &code) {
    // Without a selected group nothing is written, but the coupon is still reset.
    if (const auto group = selectedGroup()) {
        FormTexts codes = countryMap();
        codes.insert(typeKey(group->type), code);
        m_countryMap = codes;
    }
    afterFormChange();
}

void SubscriptionsStore::changePeriod(int days) {
    if (const auto group = selectedGroup()) {
        FormNumbers periods = periodsMap();
        periods.insert(typeKey(group->type), days);
        m_periodsMap = periods;
    }
    afterFormChange();
}

void SubscriptionsStore::setSelectedQuantity(qint64 quantity, bool updateField) {
    if (const auto group = selectedGroup()) {
        const QString key = typeKey(group->type);
        const PropertyUpdateGroup together;
        FormNumbers quantities = quantitiesMap();
        quantities.insert(key, quantity);
        m_quantitiesMap = quantities;
        // updateField false leaves the field's text as the user typed it.
        if (TextFieldState *field = countController(key); field && updateField)
            field->setText(QString::number(quantity));
    }
    afterFormChange();
}

void SubscriptionsStore::selectQuantity(int quantity) { setSelectedQuantity(quantity, true); }

// E.g. maximum 10: "25" gives 10 and the field is rewritten to "10"; "7" gives 7 and the field
// keeps "7"; "-3" gives 0 and the field becomes "0"; "abc" or "" gives 0 and the field is left
// alone.
void SubscriptionsStore::updateQuantityFromInput(const QString &text, int maximum) {
    bool isNumber = false;
    const qint64 typed = text.toLongLong(&isNumber);
    if (!isNumber) {
        setSelectedQuantity(0, false);
        return;
    }
    // A negative maximum counts as 0, so the clamp range is never empty.
    const qint64 clamped = std::clamp<qint64>(typed, 0, std::max(0, maximum));
    setSelectedQuantity(clamped, clamped != typed);
}

void SubscriptionsStore::validateQuantityInput(int maximum, int minimum) {
    const auto group = selectedGroup();
    if (!group) return;
    const TextFieldState *field = countController(typeKey(group->type));
    if (!field) return;
    bool isNumber = false;
    qint64 typed = field->text().toLongLong(&isNumber);
    if (!isNumber) typed = minimum;
    // E.g. minimum 1 and maximum 10: field "" gives 1, "0" gives 1, "40" gives 10. A maximum below
    // the minimum is raised to it, so the result is never below the minimum.
    setSelectedQuantity(std::clamp<qint64>(typed, minimum, std::max(minimum, maximum)), true);
}

BodyMap SubscriptionsStore::orderItem(const GroupeInfoSubModel &group, const std::optional<QString> &coupon) const {
    const QString key = typeKey(group.type);
    BodyMap item = BodyMap::object();
    const FormNumbers quantities = quantitiesMap();
    const FormNumbers periods = periodsMap();
    const FormTexts countries = countryMap();
    item["quantity"] = quantities.contains(key) ? BodyMap(quantities.value(key)) : BodyMap(nullptr);
    item["type"] = payload(group.type).orderType.toStdString();
    item["country"] = countries.contains(key) ? BodyMap(countries.value(key).toStdString()) : BodyMap(nullptr);
    item["period"] = periods.contains(key) ? BodyMap(periods.value(key)) : BodyMap(nullptr);
    if (coupon) item["coupon"] = coupon->toStdString();
    return item;
}

// ---- the MTProto price

std::optional<QString> SubscriptionsStore::mtProxyKey() const {
    const QString key = typeKey(SubscriptionType::mtproxy);
    const FormTexts countries = countryMap();
    const FormNumbers periods = periodsMap();
    const FormNumbers quantities = quantitiesMap();
    if (!countries.contains(key) || !periods.contains(key) || !quantities.contains(key)) return std::nullopt;
    if (quantities.value(key) < 1) return std::nullopt;
    // E.g. country "AB", period 30, quantity 2 gives "AB:30:2"; a quantity below 1 counts as
    // incomplete, so an emptied field asks for no price.
    return QStringLiteral("%1:%2:%3").arg(countries.value(key)).arg(periods.value(key)).arg(quantities.value(key));
}

// The generation bump makes a request already sent drop its answer, and both keys are cleared, so
// the next complete form asks again.
void SubscriptionsStore::resetMtProxyAmount() {
    m_mtProxyAmountTimer.stop();
    ++m_mtProxyAmountGeneration;
    m_loadedMtProxyAmountKey.reset();
    m_pendingMtProxyAmountKey.reset();
    const PropertyUpdateGroup together;
    m_mtProxyAmount = 0.0;
    m_isLoadingMtProxyAmount = false;
}

void SubscriptionsStore::scheduleMtProxyAmountRefresh() {
    m_mtProxyAmountTimer.stop();
    // No MTProto group in the list: nothing to price, and the current total stays as it is.
    if (!mtProxyGroup()) return;
    const auto key = mtProxyKey();
    if (!key) {
        resetMtProxyAmount();
        return;
    }
    if (key == m_loadedMtProxyAmountKey) {
        // The shown total already belongs to this form: a running request is dropped.
        ++m_mtProxyAmountGeneration;
        m_pendingMtProxyAmountKey.reset();
        m_isLoadingMtProxyAmount = false;
        return;
    }
    // The same form is already being priced: that request is left to finish rather than restarting
    // the wait.
    if (key == m_pendingMtProxyAmountKey) return;
    // Any older answer or request is void from here: the total shows 0 with the loading flag
    // raised for the debounce and then for the request.
    ++m_mtProxyAmountGeneration;
    m_loadedMtProxyAmountKey.reset();
    m_pendingMtProxyAmountKey.reset();
    {
        const PropertyUpdateGroup together;
        m_mtProxyAmount = 0.0;
        m_isLoadingMtProxyAmount = true;
    }
    m_mtProxyAmountTimer.start(int(TimeScale::ms(kMtProxyDebounceMs)));
}

// initializeOrderForm also calls this directly, without the debounce; the checks are repeated
// because the form may have changed while the timer ran.
QCoro::Task<void> SubscriptionsStore::refreshMtProxyAmount() {
    const auto group = mtProxyGroup();
    if (!group) co_return;
    const auto key = mtProxyKey();
    if (!key) {
        resetMtProxyAmount();
        co_return;
    }
    if (key == m_loadedMtProxyAmountKey) {
        m_isLoadingMtProxyAmount = false;
        co_return;
    }
    if (key == m_pendingMtProxyAmountKey) co_return;
    // The pending key is set before the await, so a schedule for the same form does not start a
    // second request.
    const int generation = ++m_mtProxyAmountGeneration;
    m_pendingMtProxyAmountKey = key;
    m_isLoadingMtProxyAmount = true;
    BodyMap body = BodyMap::object();
    body["orders"] = BodyMap::array({orderItem(*group)});
    QPointer<SubscriptionsStore> self(this);
    // false: a failed price shows no message, and the total just becomes 0.
    auto asking = m_subscriptionsService->calcAmountOrder(std::move(body), false);
    const std::optional<CalcAmountModel> answer = co_await std::move(asking);
    // A newer change or a reset owns the total now.
    if (!self || m_disposed || m_mtProxyAmountGeneration != generation) co_return;
    m_pendingMtProxyAmountKey.reset();
    {
        const PropertyUpdateGroup together;
        // A failure shows 0 and stores no loaded key, so the next change to this same form asks
        // again.
        m_mtProxyAmount = answer ? answer->amount : 0.0;
        m_isLoadingMtProxyAmount = false;
    }
    if (answer) m_loadedMtProxyAmountKey = key;
}

// ---- coupon and purchase

void SubscriptionsStore::onCouponChanged() { m_couponText = m_couponController.text(); }

void SubscriptionsStore::resetCoupon() {
    // A coupon price on its way belongs to the form before this change.
    ++m_couponGeneration;
    const PropertyUpdateGroup together;
    m_isCouponApply = false;
    m_appliedCoupon.reset();
    // Clearing the field also empties couponText, through onCouponChanged.
    m_couponController.clear();
}

QCoro::Task<void> SubscriptionsStore::applyCoupon(const AppLocalizations *texts) {
    const auto group = selectedGroup();
    // A running coupon request or order, or no selected group, sends nothing.
    if (m_isPurchaseRunning || !group) co_return;
    QPointer<SubscriptionsStore> self(this);
    m_isPurchaseRunning = true;
    changeLoadingIndicatorBuyProxy(true);
    // The generation and the text are taken before the request, because the field and the
    // generation may change while it runs.
    const int generation = m_couponGeneration;
    const QString coupon = couponText();
    BodyMap body = BodyMap::object();
    body["coupon"] = coupon.toStdString();
    // The coupon goes out both at the top level and inside the order item.
    body["orders"] = BodyMap::array({orderItem(*group, coupon)});
    std::optional<CalcAmountModel> answer;
    try {
        auto asking = m_subscriptionsService->calcAmountOrder(std::move(body));
        answer = co_await std::move(asking);
    } catch (...) {
        if (self) {
            m_isPurchaseRunning = false;
            changeLoadingIndicatorBuyProxy(false);
        }
        throw;
    }
    if (!self || m_disposed) co_return;
    // A change of the form meanwhile has dropped the typed coupon: this
    // price is for another order and is neither applied nor told.
    const bool isCurrent = generation == m_couponGeneration;
    // A percent of 0 counts as an invalid coupon; a failed request (no answer) shows nothing here
    // beyond the service's own message.
    if (isCurrent && answer && answer->coupon.percent != 0) {
        {
            const PropertyUpdateGroup together;
            m_calcAmount = *answer;
            m_isCouponApply = true;
            m_appliedCoupon = coupon;
            // The field is cleared after the coupon is stored, so the resulting change only
            // empties couponText and appliedCoupon keeps the accepted text.
            m_couponController.clear();
        }
        showSnackBar(wording(texts).purchaseCouponApplied(), SnackBarType::success);
    } else if (isCurrent && answer) {
        showSnackBar(wording(texts).purchaseInvalidCoupon(), SnackBarType::error);
    }
    changeLoadingIndicatorBuyProxy(false);
    m_isPurchaseRunning = false;
}

QCoro::Task<void> SubscriptionsStore::buyProxy(const AppLocalizations *texts) {
    if (m_isPurchaseRunning) co_return;
    const auto group = selectedGroup();
    if (!group) co_return;
    // A form without a country stops the order before anything is sent.
    if (!countryMap().contains(typeKey(group->type))) {
        showSnackBar(wording(texts).purchaseSelectCountry(), SnackBarType::error);
        co_return;
    }
    QPointer<SubscriptionsStore> self(this);
    m_isPurchaseRunning = true;
    // release clears the flag only when the store still exists.
    const auto release = [this, self] {
        if (self) m_isPurchaseRunning = false;
    };
    try {
        changeLoadingIndicatorBuyProxy(true);
        auto ordering =
            m_subscriptionsService->createOrder(orderItem(*group, isCouponApply() ? m_appliedCoupon : std::nullopt));
        const bool ordered = co_await std::move(ordering);
        if (!self || m_disposed) co_return;
        changeLoadingIndicatorBuyProxy(false);
        // A failed order leaves the form and the coupon as they were; the service has already
        // shown the failure's message.
        if (!ordered) {
            release();
            co_return;
        }
        // After a successful order the coupon is dropped and the forms are refilled; the flag
        // stays raised through the refill, so no second order can start.
        resetCoupon();
        auto initializing = initializeOrderForm();
        co_await std::move(initializing);
        if (!self || m_disposed) co_return;
    } catch (...) {
        if (self) changeLoadingIndicatorBuyProxy(false);
        release();
        throw;
    }
    // These refreshes are started without being awaited, so navigation happens at once.
    spawn(m_proxyService->fetchProxyPage({}, {}, true));
    spawn(m_proxyService->fetchMtProxies());
    spawn(m_balanceService->fetchBalance());
    spawn(m_ordersService->fetchOrders(true));
    // The history of operations lists the charge the next time it shows.
    spawn(m_balanceService->fetchOperations(true));
    m_mainService->updateRootName(kOrdersTab);
    if (const auto navigation = appNavigation()) navigation->go(QStringLiteral("/orders_desktop"));
    // The purchase's news replaces what is showing (the coupon's, most likely)
    // rather than waiting behind it on a page that no longer shows the coupon.
    afterNextFrame([texts] {
        if (const auto navigation = appNavigation()) navigation->snackBars()->close();
        showSnackBar(wording(texts).purchaseProxyPurchased(), SnackBarType::success);
    });
    release();
}

void SubscriptionsStore::openPayment() {
    m_mainService->updateRootName(kProfileTab);
    if (const auto navigation = appNavigation()) navigation->go(QStringLiteral("/operations"));
    afterNextFrame([] {
        if (const auto navigation = appNavigation()) navigation->push(QStringLiteral("/operations/payment"));
    });
}

void SubscriptionsStore::startApplyCoupon() { spawn(applyCoupon()); }

void SubscriptionsStore::startBuyProxy() { spawn(buyProxy()); }

void SubscriptionsStore::afterNextFrame(std::function<void()> work) {
    // Owned by the store: a store dropped before it fires runs nothing.
    QTimer::singleShot(0, this, std::move(work));
}

// ---- clearing and disposal

void SubscriptionsStore::clearDataOrder() {
    // The MTProto total and its keys are reset together with the form's countries.
    resetMtProxyAmount();
    // With the countries gone, an order placed before the forms are filled again stops at the
    // select-country message.
    m_countryMap = FormTexts{};
    m_couponController.clear();
    resetCoupon();
    // Only the fields' text is cleared; the TextFieldState objects stay, so pointers already
    // handed out stay valid.
    for (const auto &[key, field] : m_countControllerMap) field->clear();
}

void SubscriptionsStore::disposeControllers() {
    // A second call does nothing.
    if (m_disposed) return;
    m_disposed = true;
    m_mtProxyAmountTimer.stop();
    // From here the store no longer follows the service's list or the coupon field; tasks still
    // running check m_disposed after their awaits.
    disconnect(m_listReaction);
    disconnect(&m_couponController, &TextFieldState::textChanged, this, &SubscriptionsStore::onCouponChanged);
}
