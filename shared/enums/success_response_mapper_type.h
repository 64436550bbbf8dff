#pragma once

#include "shared/enum_traits.h"

// Shape of a success body.
TAVRINOR_ENUM(SuccessResponseMapperType, dataJsonObject, paginationDataJsonArray, dataJsonObjectWithoutData,
              dataJsonArray, jsonObject, jsonArray)
