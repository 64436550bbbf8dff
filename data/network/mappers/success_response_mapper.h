#pragma once

#include <QList>
#include <concepts>
#include <nlohmann/json.hpp>

#include "data/network/mappers/success_body.h"
#include "shared/enums/success_response_mapper_type.h"

// The success-body mapper of one SuccessResponseMapperType, as an object.
// The REST client needs none: it picks the shape from a call's result type
// (SuccessBody::map). These carry the same mapping under the six names the
// data layer registers, and refuse at compile time a result type of another
// shape.
namespace SuccessBody {

// The shape a result type asks for (the body as it came fits both plain shapes).
template <typename R>
struct ShapeOf {
    static constexpr SuccessResponseMapperType value = SuccessResponseMapperType::jsonObject;
};
template <typename T>
struct ShapeOf<QList<T>> {
    static constexpr SuccessResponseMapperType value = SuccessResponseMapperType::jsonArray;
};
template <typename T>
struct ShapeOf<DataResponse<T>> {
    static constexpr SuccessResponseMapperType value = SuccessResponseMapperType::dataJsonObject;
};
template <typename T>
struct ShapeOf<PaginationDataResponse<T>> {
    static constexpr SuccessResponseMapperType value = SuccessResponseMapperType::paginationDataJsonArray;
};
template <typename T>
struct ShapeOf<DataListResponse<T>> {
    static constexpr SuccessResponseMapperType value = SuccessResponseMapperType::dataJsonArray;
};
template <>
struct ShapeOf<DataWithoutDataResponse> {
    static constexpr SuccessResponseMapperType value = SuccessResponseMapperType::dataJsonObjectWithoutData;
};

template <typename R>
constexpr bool fitsShape(SuccessResponseMapperType type) {
    if constexpr (std::same_as<R, nlohmann::ordered_json>)
        return type == SuccessResponseMapperType::jsonObject || type == SuccessResponseMapperType::jsonArray;
    else
        return ShapeOf<R>::value == type;
}

}  // namespace SuccessBody

template <SuccessResponseMapperType Type>
class SuccessResponseMapper {
public:
    static constexpr SuccessResponseMapperType type = Type;

    // The body as R; JsonTypeError or BodyShapeError as SuccessBody::map throws them.
    template <typename R>
    requires(SuccessBody::fitsShape<R>(Type)) R map(const nlohmann::ordered_json &body)
    const { return SuccessBody::map(body, SuccessBody::As<R>{}); }
};

using DataJsonObjectResponseMapper = SuccessResponseMapper<SuccessResponseMapperType::dataJsonObject>;
using PaginationDataJsonArrayResponseMapper = SuccessResponseMapper<SuccessResponseMapperType::paginationDataJsonArray>;
using DataJsonObjectWithoutDataResponseMapper =
    SuccessResponseMapper<SuccessResponseMapperType::dataJsonObjectWithoutData>;
using DataJsonArrayResponseMapper = SuccessResponseMapper<SuccessResponseMapperType::dataJsonArray>;
using JsonObjectResponseMapper = SuccessResponseMapper<SuccessResponseMapperType::jsonObject>;
using JsonArrayResponseMapper = SuccessResponseMapper<SuccessResponseMapperType::jsonArray>;
