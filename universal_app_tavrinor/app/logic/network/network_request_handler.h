#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "shared/remote_exception.h"
#include "shared/result.h"

class AppLocalizations;

// What the user is told about a failed backend call, and the reason the
// crash-report hook gets (none for the kinds that are not worth a report).
struct FailureMessage {
    QString text;
    int seconds = 5;
    std::optional<QString> crashReason;

    // The message of `error` in the language of `texts`.
    static FailureMessage of(const RemoteException &error, const AppLocalizations &texts);
};

// The one place where a failed backend call becomes something the user sees.
// A service hands it the call; it yields the success value, or nothing after
// a failure. On a failure it offers the error to the crash-report hook, shows
// the localised error snack bar of the failure's kind unless the caller turned
// it off (for an expired session it first starts the local log-out), and
// calls the caller's `onError` in every case. A failure value never reaches
// the caller as an exception; an exception thrown by the call itself passes
// through.
//
// While one error snack bar's time runs (5 s, 3 s for the expired session),
// every further one is dropped, not queued, whichever operation it comes
// from: a burst of failures shows one message. The texts, the snack bars and
// the log-out are taken from the process's service locator at the moment of
// the failure (the texts of `LocalizationService::current()`, English while
// there is none; without the navigation service nothing is shown, the time
// still runs).
class NetworkRequestHandler {
public:
    using ErrorCallback = std::function<void(const RemoteExceptionPtr &)>;

    template <typename Call>
    using ValueOf = typename std::invoke_result_t<Call &>::value_type::ValueType;

    template <typename Call>
    static QCoro::Task<std::optional<ValueOf<Call>>> handle(Call call, ErrorCallback onError = {},
                                                            bool showSnackBarError = true) {
        // Built on its own line: g++ 12 destroys a co_await operand's
        // temporaries twice when the awaited call throws.
        auto running = call();
        auto result = co_await std::move(running);
        if (result.isSuccess()) co_return std::optional<ValueOf<Call>>(std::move(result).value());
        handleFailure(result.error(), onError, showSnackBarError);
        co_return std::nullopt;
    }

    // handle, with `fallback` in place of nothing after a failure.
    template <typename Call>
    static QCoro::Task<ValueOf<Call>> handleOr(ValueOf<Call> fallback, Call call, bool showSnackBarError = true) {
        auto handling = handle(std::move(call), {}, showSnackBarError);
        std::optional<ValueOf<Call>> answer = co_await std::move(handling);
        co_return answer ? std::move(*answer) : std::move(fallback);
    }

    // The failure path of handle.
    static void handleFailure(const RemoteExceptionPtr &error, const ErrorCallback &onError, bool showSnackBarError);

    // Whether an error snack bar's time is running (further ones are dropped).
    static bool isSuppressingSnackBars();
    // Ends the running time at once; for tests that start from a quiet handler.
    static void resetForTesting();
};
