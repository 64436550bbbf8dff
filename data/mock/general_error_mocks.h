#pragma once

#include <nlohmann/json.hpp>

// A fixed error body in the problem-details form, parsed once on first use and
// never changed. The settings and directory mocks make sure it exists when
// they are created; nothing reads it further.
class GeneralErrorMocks {
public:
    static const nlohmann::ordered_json &error500();
};
