#pragma once

#include "data/network/mappers/base_success_response_mapper.h"
#include "data/network/mappers/data_without_data_response.h"

// The four status members of an object body; the decoder is not used.
template <typename T, typename R>
class DataJsonObjectWithoutDataResponseMapper : public BaseSuccessResponseMapper<T, R> {
public:
    R map(const nlohmann::ordered_json &body, const Decoder<T> &) const override {
        DataWithoutDataResponse response;
        static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(JsonReaders::requireObject(body, "body"));
        return ResponseTypes::cast<R>(std::move(response));
    }
};
