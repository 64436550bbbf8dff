#pragma once

#include <QList>
#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "data/network/mappers/data_list_response.h"
#include "data/network/mappers/data_response.h"
#include "data/network/mappers/data_without_data_response.h"
#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/pagination_data_response.h"

// A transfer record the REST client decodes: `static T fromJson(const
// nlohmann::ordered_json &object)`, which may throw JsonTypeError.
template <typename T>
concept JsonRecord = requires(const nlohmann::ordered_json &object) {
    { T::fromJson(object) } -> std::same_as<T>;
};

// The payload of an envelope: a record, or the JSON itself (no decoding).
template <typename T>
concept EnvelopeItem = JsonRecord<T> || std::same_as<T, nlohmann::ordered_json>;

// A success body that is not of the shape the caller asked for (an object
// where a list was expected, ...). The REST client lets it through as it is,
// like a check of the caller's own, so the data source reports it as its own
// failure (kind unknown, no root cause).
class BodyShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The six shapes of a success body, one function template each. The shape a
// call uses is picked by the compiler from its result type R, through the tag
// argument std::type_identity<R>:
//   nlohmann::ordered_json      the body as it arrived (jsonObject or jsonArray without a decoder)
//   a JsonRecord T              jsonObject: T decoded from an object body
//   QList<T>                    jsonArray: every element of a list body decoded
//   DataResponse<T>             dataJsonObject
//   PaginationDataResponse<T>   paginationDataJsonArray
//   DataWithoutDataResponse     dataJsonObjectWithoutData
//   DataListResponse<T>         dataJsonArray
// with T a JsonRecord (or nlohmann::ordered_json inside an envelope). Any other
// R has no shape, and RestApiClient::request<R> does not compile. A member or
// element of the wrong JSON type throws JsonTypeError, a body of another shape
// BodyShapeError.
namespace SuccessBody {

namespace detail {
[[noreturn]] inline void wrongShape(const char *expected, const nlohmann::ordered_json &body) {
    throw BodyShapeError(std::string("expected ") + expected + " body, got " + body.type_name());
}
inline const nlohmann::ordered_json &requireObjectBody(const nlohmann::ordered_json &body) {
    if (!body.is_object()) wrongShape("an object", body);
    return body;
}
template <JsonRecord T>
T decodeItem(const nlohmann::ordered_json &item, const char *what) {
    return T::fromJson(JsonReaders::requireObject(item, what));
}
template <JsonRecord T>
QList<T> decodeList(const nlohmann::ordered_json &list, const char *what) {
    if (!list.is_array()) throw JsonTypeError(std::string(what) + ": expected a list, got " + list.type_name());
    QList<T> items;
    items.reserve(static_cast<qsizetype>(list.size()));
    for (const auto &element : list) items.append(decodeItem<T>(element, "list element"));
    return items;
}
// The body itself as the list of an envelope: a list, or nothing for no body.
inline std::optional<QList<nlohmann::ordered_json>> bodyAsList(const nlohmann::ordered_json &body) {
    if (body.is_null()) return std::nullopt;
    if (!body.is_array()) wrongShape("a list", body);
    return QList<nlohmann::ordered_json>(body.begin(), body.end());
}
}  // namespace detail

template <typename R>
using As = std::type_identity<R>;

inline nlohmann::ordered_json map(const nlohmann::ordered_json &body, As<nlohmann::ordered_json>) { return body; }

template <JsonRecord T>
T map(const nlohmann::ordered_json &body, As<T>) {
    return T::fromJson(detail::requireObjectBody(body));
}

template <JsonRecord T>
QList<T> map(const nlohmann::ordered_json &body, As<QList<T>>) {
    if (!body.is_array()) detail::wrongShape("a list", body);
    return detail::decodeList<T>(body, "body");
}

// The status members and the decoded "data"; DataResponse<json> holds the whole body as its data.
template <EnvelopeItem T>
DataResponse<T> map(const nlohmann::ordered_json &body, As<DataResponse<T>>) {
    DataResponse<T> response;
    if constexpr (std::same_as<T, nlohmann::ordered_json>) {
        response.data = body;
    } else {
        static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(detail::requireObjectBody(body));
        if (const auto *data = JsonReaders::member(body, "data")) response.data = detail::decodeItem<T>(*data, "data");
    }
    return response;
}

// The status members, "isNext", "page" and every element of "data" decoded;
// PaginationDataResponse<json> holds the body (a list or nothing) as its data.
template <EnvelopeItem T>
PaginationDataResponse<T> map(const nlohmann::ordered_json &body, As<PaginationDataResponse<T>>) {
    PaginationDataResponse<T> response;
    if constexpr (std::same_as<T, nlohmann::ordered_json>) {
        response.data = detail::bodyAsList(body);
    } else {
        static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(detail::requireObjectBody(body));
        response.isNext = JsonReaders::readBool(body, "isNext");
        response.page = JsonReaders::readInt(body, "page");
        if (const auto *data = JsonReaders::member(body, "data")) response.data = detail::decodeList<T>(*data, "data");
    }
    return response;
}

// The four status members of an object body (anything else is a JsonTypeError).
inline DataWithoutDataResponse map(const nlohmann::ordered_json &body, As<DataWithoutDataResponse>) {
    DataWithoutDataResponse response;
    static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(JsonReaders::requireObject(body, "body"));
    return response;
}

// Every element of "data" decoded and "meta" when present; DataListResponse<json>
// holds the body (a list or nothing) as its data.
template <EnvelopeItem T>
DataListResponse<T> map(const nlohmann::ordered_json &body, As<DataListResponse<T>>) {
    DataListResponse<T> response;
    if constexpr (std::same_as<T, nlohmann::ordered_json>) {
        response.data = detail::bodyAsList(body);
    } else {
        detail::requireObjectBody(body);
        if (const auto *data = JsonReaders::member(body, "data")) response.data = detail::decodeList<T>(*data, "data");
        if (const auto *meta = JsonReaders::member(body, "meta")) response.meta = Meta::fromJson(*meta);
    }
    return response;
}

}  // namespace SuccessBody

// A result type RestApiClient::request can hand back: one with a shape above.
template <typename R>
concept ResponseBodyType = requires(const nlohmann::ordered_json &body) {
    { SuccessBody::map(body, SuccessBody::As<R>{}) } -> std::same_as<R>;
};
