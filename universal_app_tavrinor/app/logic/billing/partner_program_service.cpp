/*
 * Loads the partner programme's figures and coupons through the network request handler and stores
 * each answer in an observable that PartnerProgramStore binds to. After each wait, the service
 * checks that it still exists and leaves its values untouched when no answer came. Creating a
 * coupon reloads the coupons before it reports success.
 */
#include "universal_app_tavrinor/app/logic/billing/partner_program_service.h"

#include <QPointer>

#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

QCoro::Task<void> PartnerProgramService::fetch() {
    // Both requests are under way before the first wait.
    auto info = fetchInfo();
    auto coupons = fetchCoupons();
    // The total wait is that of the slower request.
    co_await std::move(info);
    co_await std::move(coupons);
}

QCoro::Task<void> PartnerProgramService::fetchInfo() {
    QPointer<PartnerProgramService> self(this);
    auto useCase = m_useCases.fetchPartnerProgramInfoUseCase;
    // The use case is copied into the lambda, so the request itself does not reach back into this
    // object.
    auto handling = NetworkRequestHandler::handle([useCase] { return useCase->execute(); });
    const std::optional<PartnerProgramInfoModel> info = co_await std::move(handling);
    if (!self || !info) co_return;
    m_info = *info;
}

QCoro::Task<void> PartnerProgramService::fetchCoupons() {
    QPointer<PartnerProgramService> self(this);
    auto useCase = m_useCases.fetchPartnerCouponsUseCase;
    auto handling = NetworkRequestHandler::handle([useCase] { return useCase->execute(); });
    const std::optional<PartnerCouponsModel> answer = co_await std::move(handling);
    if (!self || !answer) co_return;
    // The group makes coupons and canCreateCoupon change together, so the bindings never see a new
    // list with an old flag.
    const PropertyUpdateGroup group;
    m_coupons = QStringList(answer->coupons);
    m_canCreateCoupon = answer->canCreate;
}

QCoro::Task<bool> PartnerProgramService::createCoupon() {
    QPointer<PartnerProgramService> self(this);
    auto useCase = m_useCases.createPartnerCouponUseCase;
    auto handling = NetworkRequestHandler::handle([useCase] { return useCase->execute(); });
    const std::optional<bool> created = co_await std::move(handling);
    // A false answer, a failed request or a destroyed service all yield false, and the coupons are
    // not reloaded.
    if (!self || !created || !*created) co_return false;
    auto reload = fetchCoupons();
    co_await std::move(reload);
    co_return true;
}
