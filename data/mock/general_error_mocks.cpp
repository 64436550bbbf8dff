#include "data/mock/general_error_mocks.h"

const nlohmann::ordered_json &GeneralErrorMocks::error500() {
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "type": "https://tools.ietf.org/html/rfc9110#section-15.6.1",
        "title": "An error occurred while processing your request.",
        "status": 500,
        "detail": "Непредвиденное исключение"
    })");
    return payload;
}
