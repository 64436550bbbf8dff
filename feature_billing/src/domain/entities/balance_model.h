#pragma once

#include "shared/record.h"

// The user's balance in currency units; the partner balance as sent.
struct BalanceModel {
    double balance = 0;
    double partnerBalance = 0;

    TAVRINOR_RECORD(BalanceModel, balance, partnerBalance)
};
