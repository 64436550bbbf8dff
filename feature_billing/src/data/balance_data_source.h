/*
 * Declares where the billing figures come from: balance, paged payment operations, the
 * subscription price groups, payment methods, order amount, order creation, payment, and the
 * partner programme's info and coupons, each answered as a Result.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "domain/entities/pagination_response_model.h"
#include "feature_billing/src/domain/entities/balance_model.h"
#include "feature_billing/src/domain/entities/calc_amount_model.h"
#include "feature_billing/src/domain/entities/groupe_info_sub_model.h"
#include "feature_billing/src/domain/entities/operation_model.h"
#include "feature_billing/src/domain/entities/partner_coupons_model.h"
#include "feature_billing/src/domain/entities/partner_program_info_model.h"
#include "feature_billing/src/domain/entities/payment_model.h"
#include "shared/request_maps.h"
#include "shared/result.h"

// Where the billing figures come from.
class BalanceDataSource {
public:
    virtual ~BalanceDataSource() = default;

    virtual QCoro::Task<Result<BalanceModel>> fetchBalance() = 0;
    virtual QCoro::Task<Result<PaginationResponseModel<OperationModel>>> fetchOperations(QueryMap query) = 0;
    // One group per subscription type; the remote implementation always includes an mtproxy group,
    // adding one when the price table lacks it.
    virtual QCoro::Task<Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() = 0;
    virtual QCoro::Task<Result<QList<PaymentModel>>> fetchPaymentMethods() = 0;
    // The remote implementation uses the first amount the backend returns and fails on an empty
    // list.
    virtual QCoro::Task<Result<CalcAmountModel>> calcOrderAmount(BodyMap body) = 0;
    // The remote implementation logs the answer and yields true for any answer.
    virtual QCoro::Task<Result<bool>> createOrder(BodyMap body) = 0;
    // The text is the payment page address; the remote implementation accepts only an absolute
    // http or https address with a host.
    virtual QCoro::Task<Result<QString>> pay(BodyMap body) = 0;
    virtual QCoro::Task<Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() = 0;
    virtual QCoro::Task<Result<PartnerCouponsModel>> fetchPartnerCoupons() = 0;
    // The remote implementation ignores the answer body and yields true.
    virtual QCoro::Task<Result<bool>> createPartnerCoupon() = 0;
};
