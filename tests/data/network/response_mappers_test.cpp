/*
 * Unit tests for the mapping layer, run on in-memory json with no network: success bodies decoded
 * into typed envelopes, server error bodies normalised into general messages, transport exceptions
 * turned into remote exceptions, and the integer rules of JsonReaders. Each test calls the static
 * mappers directly. Table-driven tests pair an input with the expected kind, code or messages, and
 * stream the case name so a failing row can be identified.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "data/network/mappers/base_error_response_mapper.h"
#include "data/network/mappers/meta.h"
#include "data/network/mappers/success_body.h"
#include "data/network/mappers/transport_exception_mapper.h"
#include "data/network/remote_failure.h"

using json = nlohmann::ordered_json;

namespace {

// A minimal decodable type: an absent id reads as 0 and an absent name as empty, which is why
// later expectations such as {1, ""} hold.
struct Item {
    qint64 id = 0;
    QString name;
    friend bool operator==(const Item &, const Item &) = default;

    static Item fromJson(const json &j) {
        return Item{JsonReaders::readInt(j, "id").value_or(0), JsonReaders::readText(j, "name").value_or(QString())};
    }
};

// The success body mapped to the shape R stands for.
template <typename R>
R mapWith(const json &body) {
    // The As<R> tag selects the decoding shape, so one helper covers plain objects, lists and
    // envelopes.
    return SuccessBody::map(body, SuccessBody::As<R>{});
}

}  // namespace

TEST(SuccessResponseMappers, JsonObjectDecodesObjectsAndOtherwiseReturnsTheBody) {
    EXPECT_EQ((mapWith<Item>(json{{"id", 7}, {"name", "a"}})), (Item{7, "a"}));
    // With R = json, every body comes back unchanged, whether it is an object, array, string or
    // null.
    for (const json &body : {json{{"k", 1}}, json::array({1, 2}), json("text"), json(nullptr)}) {
        EXPECT_EQ(mapWith<json>(body), body);
    }
}

TEST(SuccessResponseMappers, JsonArrayDecodesEveryElementInOrder) {
    const json body = json::array({{{"id", 1}}, {{"id", 2}, {"name", "b"}}});
    EXPECT_EQ((mapWith<QList<Item>>(body)), (QList<Item>{{1, ""}, {2, "b"}}));
    // An object body comes back unchanged, so a caller that wants a list fails.
    EXPECT_EQ((mapWith<json>(json{{"id", 1}})), (json{{"id", 1}}));
    EXPECT_THROW((mapWith<QList<Item>>(json{{"id", 1}})), BodyShapeError);
    // An object where a list is wanted is a BodyShapeError. A list whose element is a bare number
    // is a JsonTypeError instead.
    EXPECT_THROW((mapWith<QList<Item>>(json::array({1}))), JsonTypeError);
}

TEST(SuccessResponseMappers, DataEnvelopeReadsStatusMembersAndDecodesData) {
    // The body has no errors member, so r.errors stays empty.
    const json body = {{"status", 200.9}, {"success", true}, {"message", "ok"}, {"data", {{"id", 3}}}};
    const auto r = mapWith<DataResponse<Item>>(body);
    EXPECT_EQ(r.status, 200);  // fractions are truncated
    EXPECT_EQ(r.success, true);
    EXPECT_EQ(r.message, QStringLiteral("ok"));
    EXPECT_FALSE(r.errors);
    EXPECT_EQ(r.data, (Item{3, ""}));

    // A text status is a type error, not a silent default. When the body is not an object, as on
    // the next line, the whole body becomes data and the status members stay unset.
    EXPECT_THROW((mapWith<DataResponse<Item>>(json{{"status", "200"}})), JsonTypeError);
    const auto raw = mapWith<DataResponse<json>>(json::array({1}));
    EXPECT_EQ(raw.data, json::array({1}));
    EXPECT_FALSE(raw.status);
}

TEST(SuccessResponseMappers, PaginationAndListEnvelopes) {
    const json page = {{"isNext", true}, {"page", 2}, {"data", {{{"id", 1}}, {{"id", 2}}}}};
    const auto p = mapWith<PaginationDataResponse<Item>>(page);
    EXPECT_EQ(p.isNext, true);
    EXPECT_EQ(p.page, 2);
    EXPECT_EQ(p.data->size(), 2);
    const auto raw = mapWith<PaginationDataResponse<json>>(json::array({1, 2}));
    EXPECT_EQ(raw.data->size(), 2);
    // A null body gives no data at all rather than an empty list.
    EXPECT_FALSE(mapWith<PaginationDataResponse<json>>(nullptr).data);

    // An absent meta gives no Meta. An empty meta object gives a Meta without pageInfo. A
    // "pagy_info" member with next gives PageInfo(4).
    const auto noMeta = mapWith<DataListResponse<Item>>(json{{"data", json::array()}});
    EXPECT_FALSE(noMeta.meta);
    const auto emptyMeta = mapWith<DataListResponse<Item>>(json{{"meta", json::object()}});
    ASSERT_TRUE(emptyMeta.meta);
    EXPECT_FALSE(emptyMeta.meta->pageInfo());
    const auto withNext = mapWith<DataListResponse<Item>>(json{{"meta", {{"pagy_info", {{"next", 4}}}}}});
    EXPECT_EQ(withNext.meta, Meta(PageInfo(4)));
}

TEST(SuccessResponseMappers, WithoutDataNeedsAnObjectAndIgnoresTheDecoder) {
    // Only the status members are read. Any decoder is ignored, and a body that is not an object,
    // here the string "x", is rejected.
    const auto r = mapWith<DataWithoutDataResponse>(json{{"success", false}, {"errors", "bad"}});
    EXPECT_EQ(r.success, false);
    EXPECT_EQ(r.errors, QStringLiteral("bad"));
    EXPECT_THROW((mapWith<DataWithoutDataResponse>("x")), JsonTypeError);
}

TEST(MetaAndPageInfo, TextFormsJsonAndValueEquality) {
    EXPECT_EQ(PageInfo(3).toString(), QStringLiteral("PageInfo(next: 3)"));
    // Absent parts print as null in the text form.
    EXPECT_EQ(Meta().toString(), QStringLiteral("Meta(pageInfo: null)"));
    EXPECT_EQ(Meta(PageInfo()).toString(), QStringLiteral("Meta(pageInfo: PageInfo(next: null))"));
    EXPECT_EQ(Meta(PageInfo(3)).toJson(), (json{{"pagy_info", {{"next", 3}}}}));
    EXPECT_EQ(Meta(PageInfo(3)), Meta::fromJson(json{{"pagy_info", {{"next", 3}}}}));
    // Equal values must hash equally so they can serve as QHash keys.
    EXPECT_EQ(qHash(Meta(PageInfo(3))), qHash(Meta(PageInfo(3))));
    EXPECT_NE(Meta(PageInfo(3)), Meta(PageInfo(4)));
}

TEST(ErrorBodyNormalisation, TableOfBodies) {
    struct Case {
        const char *name;
        json body;
        json expected;
    };
    // Field lists keep only their first message. A map of text values is kept whole, including the
    // non-text code 7. Any body that is not an object is wrapped under "error", and an empty
    // string is kept as it is.
    const std::vector<Case> cases = {
        {"field lists", json{{"email", {"Enter a valid email.", "second"}}, {"password", {"Too short."}}},
         json{{"email", "Enter a valid email."}, {"password", "Too short."}}},
        {"text map kept whole", json{{"detail", "Forbidden."}, {"code", 7}},
         json{{"detail", "Forbidden."}, {"code", 7}}},
        {"text", json("<html>oops</html>"), json{{"error", "<html>oops</html>"}}},
        {"empty text", json(""), json{{"error", ""}}},
        {"number", json(42), json{{"error", 42}}},
        {"list", json::array({"a", "b"}), json{{"error", {"a", "b"}}}},
    };
    for (const auto &c : cases) {
        const ServerError e = BaseErrorResponseMapper::normalize(c.body);
        EXPECT_EQ(e.generalMessages(), c.expected) << c.name;
        // The first key is checked on its own so that the server's key order, not just the
        // content, is confirmed.
        EXPECT_EQ(e.generalMessages().begin().key(), c.expected.begin().key()) << c.name;  // order kept
    }
}

TEST(ErrorBodyNormalisation, FirstEntryDecidesByServerOrder) {
    // Same members, other order: the first value decides the mapper.
    EXPECT_EQ(BaseErrorResponseMapper::normalize(json{{"detail", "x"}, {"field", {"y"}}}).generalMessages(),
              (json{{"detail", "x"}, {"field", {"y"}}}));
    EXPECT_EQ(BaseErrorResponseMapper::normalize(json{{"field", {"y"}}, {"other", {"z"}}}).generalMessages(),
              (json{{"field", "y"}, {"other", "z"}}));
    // These bodies are rejected: an empty object; a list followed by a text value, where the list
    // mapper chosen by the first entry fails on "detail"; an empty list; and a list whose first
    // element is not text.
    for (const json &bad : {json::object(), json{{"field", {"y"}}, {"detail", "x"}}, json{{"field", json::array()}},
                            json{{"field", {1}}}}) {
        EXPECT_THROW(BaseErrorResponseMapper::normalize(bad), ErrorBodyFormatError) << bad.dump();
    }
}

// All three timeouts become timeout. Transport failures keep the exception as root. A badResponse
// with a body becomes serverDefined with its status and messages and no root. A null body gives
// serverUndefined, and so does no response at all, which has code -1.
TEST(TransportExceptionMapping, KindsByTransportType) {
    HttpRequest request;
    request.settings.emplace(HttpSettings{.baseUrl = QStringLiteral("https://127.0.0.1:1/api")});
    request.path = QStringLiteral("/x");
    // Builds a response tied to the same request, so the mapper sees both a status and a body.
    const auto response = [&](int status, json data) {
        HttpResponse r;
        r.request = request;
        r.statusCode = status;
        r.data = std::move(data);
        return r;
    };
    using T = TransportExceptionType;
    using K = RemoteExceptionKind;
    struct Case {
        TransportException error;
        K kind;
        std::optional<qint64> code;
        bool hasRoot;
        json messages;
    };
    const std::vector<Case> cases = {
        {TransportException(T::connectionTimeout, request), K::timeout, std::nullopt, true, json::object()},
        {TransportException(T::sendTimeout, request), K::timeout, std::nullopt, true, json::object()},
        {TransportException(T::receiveTimeout, request), K::timeout, std::nullopt, true, json::object()},
        {TransportException(T::badCertificate, request), K::badCertificate, std::nullopt, true, json::object()},
        {TransportException(T::connectionError, request), K::network, std::nullopt, true, json::object()},
        {TransportException(T::unknown, request), K::unknown, std::nullopt, true, json::object()},
        {TransportException(T::badResponse, request, response(500, "<html>")), K::serverDefined, 500, false,
         json{{"error", "<html>"}}},
        {TransportException(T::badResponse, request, response(400, "")), K::serverDefined, 400, false,
         json{{"error", ""}}},
        {TransportException(T::badResponse, request, response(502, nullptr)), K::serverUndefined, 502, true,
         json::object()},
        {TransportException(T::badResponse, request), K::serverUndefined, -1, true, json::object()},
    };
    for (const auto &c : cases) {
        const RemoteExceptionPtr e = TransportExceptionMapper::map(c.error);
        EXPECT_EQ(e->kind(), c.kind) << c.error.what();
        EXPECT_EQ(e->httpErrorCode(), c.code) << c.error.what();
        EXPECT_EQ(e->rootException().has_value(), c.hasRoot) << c.error.what();
        EXPECT_EQ(e->generalMessages(), c.messages) << c.error.what();
    }
}

// EXPECT_EQ on the pointers compares identity: each cancellation maps to the same shared object.
// An exception whose last constructor argument is refreshTokenFailed maps to that constant even
// though its type is unknown.
TEST(TransportExceptionMapping, SharedConstantsComeOutIdentityEqual) {
    HttpRequest request;
    EXPECT_EQ(TransportExceptionMapper::map(TransportException(TransportExceptionType::cancel, request)),
              RemoteExceptions::cancellation());
    EXPECT_EQ(TransportExceptionMapper::map(TransportException(TransportExceptionType::cancel, request)),
              RemoteExceptions::cancellation());
    EXPECT_EQ(TransportExceptionMapper::map(TransportException(TransportExceptionType::unknown, request, std::nullopt,
                                                               {}, RemoteExceptions::refreshTokenFailed())),
              RemoteExceptions::refreshTokenFailed());
}

TEST(TransportExceptionMapping, AnythingElseIsUnknownWithItsRootCause) {
    // A non-transport exception_ptr maps to unknown and keeps the type name and message as its
    // root.
    const auto e = TransportExceptionMapper::map(std::make_exception_ptr(JsonTypeError("\"id\": expected a number")));
    EXPECT_EQ(e->kind(), RemoteExceptionKind::unknown);
    ASSERT_TRUE(e->rootException());
    EXPECT_EQ(e->rootException()->type, QStringLiteral("JsonTypeError"));
    EXPECT_EQ(e->rootException()->message, QStringLiteral("\"id\": expected a number"));
    // A malformed error body is not mapped: it escapes as it is.
    HttpRequest request;
    HttpResponse r;
    r.statusCode = 400;
    // An empty object fails normalisation, and ErrorBodyFormatError propagates out of map.
    r.data = json::object();
    EXPECT_THROW(TransportExceptionMapper::map(TransportException(TransportExceptionType::badResponse, request, r)),
                 ErrorBodyFormatError);
}

// readInt truncates fractions, while requireInteger rejects every fraction, even 2.0. Both reject
// values outside the qint64 range, strings and booleans.
TEST(JsonReaders, NumbersWithinSixtyFourBitsOnly) {
    struct Case {
        const char *text;
        std::optional<qint64> readInt;         // nullopt: JsonTypeError (or absent for null)
        std::optional<qint64> requireInteger;  // nullopt: JsonTypeError
    };
    const std::vector<Case> cases = {
        {"7", 7, 7},
        {"-7", -7, -7},
        {"2.9", 2, std::nullopt},
        {"-2.9", -2, std::nullopt},
        {"2.0", 2, std::nullopt},
        {"9223372036854775807", 9223372036854775807LL, 9223372036854775807LL},
        {"9223372036854775808", std::nullopt, std::nullopt},   // one past: never wraps to a negative
        {"18446744073709551615", std::nullopt, std::nullopt},  // would read as -1 if wrapped
        {"1e300", std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const json object = {{"n", json::parse(c.text)}};
        if (c.readInt) {
            EXPECT_EQ(JsonReaders::readInt(object, "n"), c.readInt) << c.text;
        } else {
            EXPECT_THROW(JsonReaders::readInt(object, "n"), JsonTypeError) << c.text;
        }
        if (c.requireInteger) {
            EXPECT_EQ(JsonReaders::requireInteger(object["n"], "n"), *c.requireInteger) << c.text;
        } else {
            EXPECT_THROW(JsonReaders::requireInteger(object["n"], "n"), JsonTypeError) << c.text;
        }
    }
    // readInt treats null as absent, but requireInteger rejects it.
    EXPECT_EQ(JsonReaders::readInt({{"n", nullptr}}, "n"), std::nullopt);
    EXPECT_THROW(JsonReaders::requireInteger(nullptr, "n"), JsonTypeError);
}
