#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <memory>
#include <optional>

#include "feature_billing/src/domain/entities/calc_amount_model.h"
#include "feature_billing/src/domain/entities/groupe_info_sub_model.h"
#include "shared/request_maps.h"
#include "universal_app_tavrinor/app/logic/billing/subscriptions_service.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"

class AppLocalizations;
class BalanceService;
class DirectoryService;
class MainService;
class OrdersService;
class ProxyService;

// The state behind the purchase: the service's price groups, the selected
// one, one order form per subscription type (country, period, quantity and
// the quantity field), the local price of the selected form, the server's
// price of the MTProto form, the coupon and the order itself. The forms are
// keyed by the type's label. The main shell creates it at its first lookup
// and disposes it when the main flow is left.
//
// Only one coupon request or order runs at a time, from its first step to
// its last: a second one asked meanwhile returns at once and sends nothing.
// An applied coupon goes out with the order, so the user is charged the
// total that was shown and checked against the balance.
//
// Every answer is checked after its await: a store dropped or disposed
// meanwhile is never written, and an MTProto or coupon price asked before
// the latest change of that form is dropped (its generation is no longer
// current): a coupon is applied only to the form it was priced for.
class SubscriptionsStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main shell provides the subscriptions store")
    Q_PROPERTY(ListModelBase *subscriptionsList READ subscriptionsListModel CONSTANT)
    Q_PROPERTY(TextFieldState *couponController READ couponController CONSTANT)
    Q_PROPERTY(double couponAmount READ couponAmount NOTIFY calcAmountChanged)
    Q_PROPERTY(double couponInitialAmount READ couponInitialAmount NOTIFY calcAmountChanged)
    Q_PROPERTY(double couponPercent READ couponPercent NOTIFY calcAmountChanged)

public:
    using Groups = QList<GroupeInfoSubModel>;
    using FormNumbers = QHash<QString, qint64>;
    using FormTexts = QHash<QString, QString>;

    static constexpr int kMtProxyDebounceMs = 300;

    // Starts loading the price list (not awaited).
    SubscriptionsStore(std::shared_ptr<SubscriptionsService> subscriptionsService,
                       std::shared_ptr<DirectoryService> directoryService,
                       std::shared_ptr<BalanceService> balanceService, std::shared_ptr<ProxyService> proxyService,
                       std::shared_ptr<OrdersService> ordersService, std::shared_ptr<MainService> mainService,
                       QObject *parent = nullptr);
    ~SubscriptionsStore() override;

    // The form key of a subscription type: its label.
    static QString typeKey(SubscriptionType type);

    const ListModel<GroupeInfoSubModel> &subscriptionsList() const {
        return m_subscriptionsService->subscriptionsList();
    }
    ListModelBase *subscriptionsListModel() { return m_subscriptionsService->subscriptionsListModel(); }
    TextFieldState *couponController() { return &m_couponController; }
    // The quantity field of a type's form; null before the form exists.
    TextFieldState *countController(const QString &key) const;
    double couponAmount() const { return calcAmount().amount; }
    double couponInitialAmount() const { return calcAmount().initialAmount; }
    double couponPercent() const { return calcAmount().coupon.percent; }
    // The coupon the next order carries: the text of the accepted price
    // request while it is applied.
    std::optional<QString> appliedCoupon() const { return m_appliedCoupon; }
    int mtProxyAmountGeneration() const { return m_mtProxyAmountGeneration; }
    bool isDisposed() const { return m_disposed; }

    // The selected group, when indexSub points into the list.
    std::optional<GroupeInfoSubModel> selectedGroup() const;
    bool isMtProxySelected() const;

    // The price list (silent on failure); then the forms when a list is there.
    QCoro::Task<void> fetchSubscriptions();
    // Fills what the forms lack, never overwriting a choice; then the MTProto
    // price unless its form's key is loaded or asked for.
    QCoro::Task<void> initializeOrderForm();

    // The order page's check after it shows: a price list without forms gets them (not awaited).
    Q_INVOKABLE void ensureInitialized();

    Q_INVOKABLE void changeIndexSub(int index);
    Q_INVOKABLE void changeCountry(const QString &code);
    Q_INVOKABLE void changePeriod(int days);
    // A chip or a stepper: the quantity, written into the field.
    Q_INVOKABLE void selectQuantity(int quantity);
    // Each edit of the quantity field: not a number → 0 (the field as typed);
    // else clamped to [0, maximum], the field rewritten only when clamped.
    Q_INVOKABLE void updateQuantityFromInput(const QString &text, int maximum);
    // The field submitted: its number (the minimum when none) clamped to
    // [minimum, maximum], written into the field.
    Q_INVOKABLE void validateQuantityInput(int maximum, int minimum);
    void setSelectedQuantity(qint64 quantity, bool updateField);

    // The order item of one group, keys in the wire order; an absent form
    // entry is null; "coupon" only when one is given.
    BodyMap orderItem(const GroupeInfoSubModel &group, const std::optional<QString> &coupon = std::nullopt) const;

    // The MTProto form's server price: asked 300 ms after its last change.
    void scheduleMtProxyAmountRefresh();
    QCoro::Task<void> refreshMtProxyAmount();
    void resetMtProxyAmount();

    void onCouponChanged();
    Q_INVOKABLE void resetCoupon();
    // The messages are worded in `texts`; without them, in the language in
    // effect when each one shows.
    QCoro::Task<void> applyCoupon(const AppLocalizations *texts = nullptr);
    QCoro::Task<void> buyProxy(const AppLocalizations *texts = nullptr);
    void changeLoadingIndicatorBuyProxy(bool loading) { m_isLoadingBuyProxy = loading; }
    // The balance page with the payment page on top, the Profile tab selected.
    Q_INVOKABLE void openPayment();
    // From QML, not awaited.
    Q_INVOKABLE void startApplyCoupon();
    Q_INVOKABLE void startBuyProxy();

    // The order page was left: countries, coupon and quantity fields cleared;
    // periods and quantities stay.
    Q_INVOKABLE void clearDataOrder();
    void disposeControllers();

private:
    std::optional<GroupeInfoSubModel> mtProxyGroup() const;
    // "country:period:quantity" of the MTProto form; none when incomplete.
    std::optional<QString> mtProxyKey() const;
    // Runs `work` after the next frame, unless the store is gone by then.
    void afterNextFrame(std::function<void()> work);
    void afterFormChange();
    void createCountController(const QString &key);

    std::shared_ptr<SubscriptionsService> m_subscriptionsService;
    std::shared_ptr<DirectoryService> m_directoryService;
    std::shared_ptr<BalanceService> m_balanceService;
    std::shared_ptr<ProxyService> m_proxyService;
    std::shared_ptr<OrdersService> m_ordersService;
    std::shared_ptr<MainService> m_mainService;
    QMetaObject::Connection m_listReaction;
    TextFieldState m_couponController;
    std::map<QString, std::unique_ptr<TextFieldState>> m_countControllerMap;
    QTimer m_mtProxyAmountTimer;
    int m_mtProxyAmountGeneration = 0;
    std::optional<QString> m_loadedMtProxyAmountKey;
    std::optional<QString> m_pendingMtProxyAmountKey;
    std::optional<QString> m_appliedCoupon;
    // Bumped by every reset of the coupon (each change of the form): a
    // coupon price asked before it is dropped.
    int m_couponGeneration = 0;
    bool m_isPurchaseRunning = false;  // a coupon request or an order, first step to last
    bool m_disposed = false;

    TAVRINOR_OBSERVABLE_CPP(SubscriptionsStore, Groups, groups)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, bool, isLoadingSub, false)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, int, indexSub, 0)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, QString, couponText)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, bool, isCouponApply, false)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, bool, isLoadingBuyProxy, false)
    TAVRINOR_OBSERVABLE_CPP(SubscriptionsStore, FormNumbers, periodsMap)
    TAVRINOR_OBSERVABLE_CPP(SubscriptionsStore, FormNumbers, quantitiesMap)
    TAVRINOR_OBSERVABLE_CPP(SubscriptionsStore, FormTexts, countryMap)
    TAVRINOR_OBSERVABLE_CPP(SubscriptionsStore, CalcAmountModel, calcAmount)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, double, mtProxyAmount, 0.0)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, bool, isLoadingMtProxyAmount, false)
    // Bumped when a quantity field is created (the selected one may appear).
    TAVRINOR_OBSERVABLE_CPP(SubscriptionsStore, int, countControllersRevision, 0)
    // Computed from the values above.
    TAVRINOR_OBSERVABLE(SubscriptionsStore, double, selectedAmount, 0.0)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, bool, hasSelectedAmount, false)
    // The selected group's type index, -1 for none.
    TAVRINOR_OBSERVABLE(SubscriptionsStore, int, selectedType, -1)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, QVariantList, selectedPeriods)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, int, selectedMaxQuantity, 0)
    // The selected group's quantity minimum (1 for none) and its quantity
    // options (none for no group).
    TAVRINOR_OBSERVABLE(SubscriptionsStore, int, selectedQuantityMinimum, 1)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, QVariantList, selectedQuantityOptions)
    // The selected form: its period (0 when none), quantity (0 when none),
    // country code ("" when none) and quantity field (null when none).
    TAVRINOR_OBSERVABLE(SubscriptionsStore, int, selectedPeriod, 0)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, int, selectedQuantity, 0)
    TAVRINOR_OBSERVABLE(SubscriptionsStore, QString, selectedCountry)
    // The price of one proxy at the selected form's period and quantity, as
    // its text; "" when no price row holds them. Computed here beside the
    // total, so that a screen reads it as one value: a screen function
    // reading the form's values one by one may run while only some of them
    // have taken a new form's values, and keep what it got then.
    TAVRINOR_OBSERVABLE(SubscriptionsStore, QString, selectedPricePerUnit)

public:
    Q_PROPERTY(
        TextFieldState *selectedCountController READ selectedCountController NOTIFY selectedCountControllerChanged)
    TextFieldState *selectedCountController() const { return m_selectedCountController.value(); }
    Q_SIGNAL void selectedCountControllerChanged();

private:
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SubscriptionsStore, TextFieldState *, m_selectedCountController, nullptr,
                                         &SubscriptionsStore::selectedCountControllerChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_selectedCountController);
};
