/*
 * Implements failureOf, the catch step behind resultOf, by rethrowing the captured exception to
 * tell a RemoteFailure apart from anything else.
 */
#include "data/network/result_of.h"

#include "data/network/mappers/transport_exception_mapper.h"
#include "data/network/remote_failure.h"

RemoteExceptionPtr ResultOfDetail::failureOf(std::exception_ptr caught, RootCause rootCause) {
    try {
        std::rethrow_exception(caught);
    } catch (const RemoteFailure &failure) {
        return failure.error();
    } catch (...) {
        // Only the kept case pays for a second rethrow inside rootOf to describe what was caught.
        if (rootCause == RootCause::dropped) return RemoteExceptions::unknown();
        return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt,
                                   TransportExceptionMapper::rootOf(caught));
    }
}
