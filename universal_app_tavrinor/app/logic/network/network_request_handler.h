#pragma once

#include <QCoroTask>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "shared/remote_exception.h"
#include "shared/result.h"

// The one place where a failed backend call turns into what the user is told.
// A service hands it the call; it yields the success value, or nothing after
// a failure, which it reports and passes to the caller's `onError`. A failure
// value never reaches the caller as an exception; an exception thrown by the
// call itself passes through.
//
// This first form reports a failure to the log only; the localised error
// snack bar is shown here once the navigation service exists, and callers
// already say whether they want it (`showSnackBarError`).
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
        reportFailure(result.error(), showSnackBarError);
        if (onError) onError(result.error());
        co_return std::nullopt;
    }

private:
    static void reportFailure(const RemoteExceptionPtr &error, bool showSnackBarError);
};
