/*
 * Fills an envelope's four status members from one object, reading each through the shared
 * optional readers.
 */
#include "data/network/mappers/envelope_status.h"

#include "data/network/mappers/json_readers.h"

// If the argument is not an object, member() finds nothing in it, so all four members come back
// empty.
EnvelopeStatus EnvelopeStatus::read(const nlohmann::ordered_json &object) {
    EnvelopeStatus s;
    s.status = JsonReaders::readInt(object, "status");
    s.success = JsonReaders::readBool(object, "success");
    s.errors = JsonReaders::readText(object, "errors");
    s.message = JsonReaders::readText(object, "message");
    return s;
}
