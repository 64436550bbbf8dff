#include "data/mock/mock_payload.h"

#include "data/network/mappers/transport_exception_mapper.h"
#include "shared/log.h"

namespace MockPayload {

void logCreationFailure(const QString &dataSourceName) {
    const RootException root = TransportExceptionMapper::rootOf(std::current_exception());
    Log::e(QStringLiteral("Error while creating ") + dataSourceName + QStringLiteral(": ") + root.message);
    Log::e(QStringLiteral("Stack trace: ") + root.type);
}

}  // namespace MockPayload
