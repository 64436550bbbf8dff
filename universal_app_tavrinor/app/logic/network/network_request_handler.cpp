#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

#include "shared/enum_traits.h"
#include "shared/log.h"

void NetworkRequestHandler::reportFailure(const RemoteExceptionPtr &error, bool showSnackBarError) {
    // The kind and the HTTP status only: the server's error map may echo
    // what was sent.
    Log::w(QStringLiteral("Request failed: %1, status %2%3")
               .arg(error ? enumText(error->kind()) : QStringLiteral("?"))
               .arg(error && error->httpErrorCode() ? QString::number(*error->httpErrorCode()) : QStringLiteral("none"))
               .arg(showSnackBarError ? QString() : QStringLiteral(" (quiet)")),
           QStringLiteral("NetworkRequestHandler"));
}
