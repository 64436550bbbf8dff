/*
 * Declares the authentication use cases (login, registration, password recovery and its
 * confirmation, token refresh, logout, the signed-in check and terms acceptance) through
 * TAVRINOR_FORWARDING_USE_CASE, each paired with the one AuthRepository member it names.
 */
#pragma once

#include "domain/repositories/auth_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(RequestLoginUseCase, &AuthRepository::requestLogin)
TAVRINOR_FORWARDING_USE_CASE(RequestRegistrationUseCase, &AuthRepository::requestRegistration)
TAVRINOR_FORWARDING_USE_CASE(RequestRecoveryPasswordUseCase, &AuthRepository::requestRecoveryPassword)
TAVRINOR_FORWARDING_USE_CASE(RequestConfirmationRecoveryPasswordUseCase,
                             &AuthRepository::requestConfirmationRecoveryPassword)
TAVRINOR_FORWARDING_USE_CASE(RequestRefreshTokenUseCase, &AuthRepository::requestRefreshToken)
TAVRINOR_FORWARDING_USE_CASE(RequestLogoutUseCase, &AuthRepository::requestLogout)
TAVRINOR_FORWARDING_USE_CASE(FetchIsAuthUseCase, &AuthRepository::fetchIsAuth)
TAVRINOR_FORWARDING_USE_CASE(AcceptTermsUseCase, &AuthRepository::acceptTerms)
TAVRINOR_FORWARDING_USE_CASE(FetchAcceptTermsUseCase, &AuthRepository::fetchAcceptTerms)
