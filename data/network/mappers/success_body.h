#pragma once

#include <QList>
#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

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

// The six shapes of a success body. Which one a call uses follows from its
// result type (ResponseShape below); a member or element of the wrong JSON
// type throws JsonTypeError, a body of another shape BodyShapeError.
namespace SuccessBody {

namespace detail {
[[noreturn]] inline void wrongShape(const char *expected, const nlohmann::ordered_json &body) {
    throw BodyShapeError(std::string("expected ") + expected + " body, got " + body.type_name());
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

// jsonObject: the record decoded from an object body.
template <JsonRecord T>
T object(const nlohmann::ordered_json &body) {
    if (!body.is_object()) detail::wrongShape("an object", body);
    return T::fromJson(body);
}

// jsonArray: every element of a list body decoded, in order (each must be an object).
template <JsonRecord T>
QList<T> array(const nlohmann::ordered_json &body) {
    if (!body.is_array()) detail::wrongShape("a list", body);
    return detail::decodeList<T>(body, "body");
}

// dataJsonObject: the status members and the decoded "data" of an object
// body; DataResponse<json> holds the whole body as its data.
template <EnvelopeItem T>
DataResponse<T> dataObject(const nlohmann::ordered_json &body) {
    DataResponse<T> response;
    if constexpr (std::same_as<T, nlohmann::ordered_json>) {
        response.data = body;
    } else {
        if (!body.is_object()) detail::wrongShape("an object", body);
        static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(body);
        if (const auto *data = JsonReaders::member(body, "data")) response.data = detail::decodeItem<T>(*data, "data");
    }
    return response;
}

// paginationDataJsonArray: status members, "isNext", "page" and every element
// of "data" decoded; PaginationDataResponse<json> holds the body (a list or
// nothing) as its data.
template <EnvelopeItem T>
PaginationDataResponse<T> paginationDataArray(const nlohmann::ordered_json &body) {
    PaginationDataResponse<T> response;
    if constexpr (std::same_as<T, nlohmann::ordered_json>) {
        response.data = detail::bodyAsList(body);
    } else {
        if (!body.is_object()) detail::wrongShape("an object", body);
        static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(body);
        response.isNext = JsonReaders::readBool(body, "isNext");
        response.page = JsonReaders::readInt(body, "page");
        if (const auto *data = JsonReaders::member(body, "data")) response.data = detail::decodeList<T>(*data, "data");
    }
    return response;
}

// dataJsonObjectWithoutData: the four status members of an object body.
inline DataWithoutDataResponse dataObjectWithoutData(const nlohmann::ordered_json &body) {
    DataWithoutDataResponse response;
    static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(JsonReaders::requireObject(body, "body"));
    return response;
}

// dataJsonArray: every element of "data" decoded and "meta" when present;
// DataListResponse<json> holds the body (a list or nothing) as its data.
template <EnvelopeItem T>
DataListResponse<T> dataArray(const nlohmann::ordered_json &body) {
    DataListResponse<T> response;
    if constexpr (std::same_as<T, nlohmann::ordered_json>) {
        response.data = detail::bodyAsList(body);
    } else {
        if (!body.is_object()) detail::wrongShape("an object", body);
        if (const auto *data = JsonReaders::member(body, "data")) response.data = detail::decodeList<T>(*data, "data");
        if (const auto *meta = JsonReaders::member(body, "meta")) response.meta = Meta::fromJson(*meta);
    }
    return response;
}

}  // namespace SuccessBody

// Which shape a result type R stands for, decided by the compiler:
//   nlohmann::ordered_json      the body as it arrived (jsonObject or jsonArray without a decoder)
//   a JsonRecord T              SuccessBody::object<T>
//   QList<T>                    SuccessBody::array<T>
//   DataResponse<T>             SuccessBody::dataObject<T>
//   PaginationDataResponse<T>   SuccessBody::paginationDataArray<T>
//   DataWithoutDataResponse     SuccessBody::dataObjectWithoutData
//   DataListResponse<T>         SuccessBody::dataArray<T>
// with T a JsonRecord (or nlohmann::ordered_json inside an envelope). Any other
// R has no shape: RestApiClient::request<R> does not compile.
template <typename R>
struct ResponseShape {
    static constexpr bool known = false;
};
template <>
struct ResponseShape<nlohmann::ordered_json> {
    static constexpr bool known = true;
    static nlohmann::ordered_json map(const nlohmann::ordered_json &body) { return body; }
};
template <JsonRecord T>
struct ResponseShape<T> {
    static constexpr bool known = true;
    static T map(const nlohmann::ordered_json &body) { return SuccessBody::object<T>(body); }
};
template <JsonRecord T>
struct ResponseShape<QList<T>> {
    static constexpr bool known = true;
    static QList<T> map(const nlohmann::ordered_json &body) { return SuccessBody::array<T>(body); }
};
template <EnvelopeItem T>
struct ResponseShape<DataResponse<T>> {
    static constexpr bool known = true;
    static DataResponse<T> map(const nlohmann::ordered_json &body) { return SuccessBody::dataObject<T>(body); }
};
template <EnvelopeItem T>
struct ResponseShape<PaginationDataResponse<T>> {
    static constexpr bool known = true;
    static PaginationDataResponse<T> map(const nlohmann::ordered_json &body) {
        return SuccessBody::paginationDataArray<T>(body);
    }
};
template <>
struct ResponseShape<DataWithoutDataResponse> {
    static constexpr bool known = true;
    static DataWithoutDataResponse map(const nlohmann::ordered_json &body) {
        return SuccessBody::dataObjectWithoutData(body);
    }
};
template <EnvelopeItem T>
struct ResponseShape<DataListResponse<T>> {
    static constexpr bool known = true;
    static DataListResponse<T> map(const nlohmann::ordered_json &body) { return SuccessBody::dataArray<T>(body); }
};

// A result type RestApiClient::request can hand back.
template <typename R>
concept ResponseBodyType = ResponseShape<R>::known;
