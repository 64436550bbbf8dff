#include "data/mock/auth_mock_data.h"

// Each payload is kept as the raw JSON text the backend would send and parsed
// on first use (a static local: once, and never changed afterwards).

const QString AuthMockData::testEmail = QStringLiteral("mock-test@example.com");
const QString AuthMockData::testPassword = QStringLiteral("qzvr5086");

const nlohmann::ordered_json &AuthMockData::successLoginJson() {
    // Two HS256-shaped web tokens (424 and 423 characters) over made-up claims
    // and a made-up signature.
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "refresh": "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ0b2tlbl90eXBlIjoicmVmcmVzaCIsImV4cCI6MTc2NzIyNTYwMCwiaWF0IjoxNzY0NTQ3MjAwLCJqdGkiOiJtb2NrLTAxMjM0NTY3ODlhYmNkZWYwMTIzNDU2Nzg5YWJjZGVmMDEyIiwidXNlcl9pZCI6MSwiaXNzIjoidGF2cmlub3ItbW9jayIsImF1ZCI6InRhdnJpbm9yLWRlc2t0b3AiLCJzY29wZSI6InByb3hpZXMgdGlja2V0cyBiaWxsaW5nIHNldHRpbmdzIiwibm90ZSI6Im1hZGUtdXAgc2FtcGxlIGZvciBvZmZsaW5lIGRldmVsb3BtZW50In0.sNeOSSOJfVtYQ9nkdEzLhnApMtNKMGOy4CaiJUrhRwI",
        "access": "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ0b2tlbl90eXBlIjoiYWNjZXNzIiwiZXhwIjoxNzY3MjI1NjAwLCJpYXQiOjE3NjQ1NDcyMDAsImp0aSI6Im1vY2stMDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWYwMTIiLCJ1c2VyX2lkIjoxLCJpc3MiOiJ0YXZyaW5vci1tb2NrIiwiYXVkIjoidGF2cmlub3ItZGVza3RvcCIsInNjb3BlIjoicHJveGllcyB0aWNrZXRzIGJpbGxpbmcgc2V0dGluZ3MiLCJub3RlIjoibWFkZS11cCBzYW1wbGUgZm9yIG9mZmxpbmUgZGV2ZWxvcG1lbnQifQ.qvpSEWAXKT9ttdNZDMw3OuDr_FHIl2UzmnnaZM2jOQo"
    })");
    return payload;
}

const nlohmann::ordered_json &AuthMockData::successRefreshTokenJson() {
    static const nlohmann::ordered_json payload = {{"access", successLoginJson()["access"]}};
    return payload;
}

const nlohmann::ordered_json &AuthMockData::successRegistrationJson() {
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    return payload;
}

const nlohmann::ordered_json &AuthMockData::successRecoveryPasswordJson() { return successRegistrationJson(); }

const nlohmann::ordered_json &AuthMockData::errorLoginJson() {
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "email": ["This field may not be blank."],
        "password": ["This field may not be blank."]
    })");
    return payload;
}

const nlohmann::ordered_json &AuthMockData::errorRegistrationJson() {
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "email": ["This field may not be blank."]
    })");
    return payload;
}

const nlohmann::ordered_json &AuthMockData::errorRecoveryPasswordJson() {
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "email": ["This field may not be blank."]
    })");
    return payload;
}

const nlohmann::ordered_json &AuthMockData::errorVerificationCodeJson() {
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "code": "This field may not be blank."
    })");
    return payload;
}
