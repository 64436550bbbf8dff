#pragma once

#include "data/network/mappers/envelope_status.h"

// {"status", "success", "errors", "message"}
struct DataWithoutDataResponse : EnvelopeStatus {};
