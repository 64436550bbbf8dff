#pragma once

// HTTP method of a REST call and the shape of a success body.
// Index order is part of the contract.
enum class RestMethod { get, post, put, patch, delete_ };

enum class SuccessResponseMapperType {
    dataJsonObject,
    paginationDataJsonArray,
    dataJsonObjectWithoutData,
    dataJsonArray,
    jsonObject,
    jsonArray,
};
