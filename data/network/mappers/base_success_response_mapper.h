#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "shared/enums/success_response_mapper_type.h"
#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/response_type_error.h"

// Turns a JSON object into a record; may throw on members of the wrong type.
template <typename T>
using Decoder = std::function<T(const nlohmann::ordered_json &)>;

// Maps a success body to the caller's result type R, with items of type T.
// A result that is not an R, a decoder failure or a member of the wrong type
// throws (and reaches the caller as a RemoteException of kind unknown).
template <typename T, typename R>
class BaseSuccessResponseMapper {
public:
    virtual ~BaseSuccessResponseMapper() = default;
    virtual R map(const nlohmann::ordered_json &body, const Decoder<T> &decoder) const = 0;

    // A new mapper of the type's row: dataJsonObject → DataJsonObjectResponseMapper, ...
    static std::unique_ptr<BaseSuccessResponseMapper> fromType(SuccessResponseMapperType type);

protected:
    static T decodeItem(const nlohmann::ordered_json &item, const Decoder<T> &decoder, const char *what) {
        return decoder(JsonReaders::requireObject(item, what));
    }
    static QList<T> decodeList(const nlohmann::ordered_json &list, const Decoder<T> &decoder, const char *what) {
        if (!list.is_array()) throw JsonTypeError(std::string(what) + ": expected a list, got " + list.type_name());
        QList<T> items;
        items.reserve(static_cast<qsizetype>(list.size()));
        for (const auto &element : list) items.append(decodeItem(element, decoder, "list element"));
        return items;
    }
    // The body itself as a list of items, or nothing for an empty body.
    static std::optional<QList<nlohmann::ordered_json>> bodyAsList(const nlohmann::ordered_json &body) {
        if (body.is_null()) return std::nullopt;
        if (!body.is_array()) throw ResponseTypeError(std::string("expected a list body, got ") + body.type_name());
        return QList<nlohmann::ordered_json>(body.begin(), body.end());
    }
};

#include "data/network/mappers/data_json_array_response_mapper.h"
#include "data/network/mappers/data_json_object_response_mapper.h"
#include "data/network/mappers/data_json_object_without_data_response_mapper.h"
#include "data/network/mappers/json_array_response_mapper.h"
#include "data/network/mappers/json_object_response_mapper.h"
#include "data/network/mappers/pagination_data_json_array_response_mapper.h"

template <typename T, typename R>
std::unique_ptr<BaseSuccessResponseMapper<T, R>> BaseSuccessResponseMapper<T, R>::fromType(
    SuccessResponseMapperType type) {
    switch (type) {
        case SuccessResponseMapperType::dataJsonObject:
            return std::make_unique<DataJsonObjectResponseMapper<T, R>>();
        case SuccessResponseMapperType::paginationDataJsonArray:
            return std::make_unique<PaginationDataJsonArrayResponseMapper<T, R>>();
        case SuccessResponseMapperType::dataJsonObjectWithoutData:
            return std::make_unique<DataJsonObjectWithoutDataResponseMapper<T, R>>();
        case SuccessResponseMapperType::dataJsonArray:
            return std::make_unique<DataJsonArrayResponseMapper<T, R>>();
        case SuccessResponseMapperType::jsonObject:
            return std::make_unique<JsonObjectResponseMapper<T, R>>();
        case SuccessResponseMapperType::jsonArray:
            return std::make_unique<JsonArrayResponseMapper<T, R>>();
    }
    throw std::invalid_argument("unknown SuccessResponseMapperType");
}
