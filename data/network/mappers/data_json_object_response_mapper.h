#pragma once

#include "data/network/mappers/base_success_response_mapper.h"
#include "data/network/mappers/data_response.h"

// DataResponse with the envelope's status members and the decoded "data";
// without a decoder (or for a body that is no object) the body itself is the data.
template <typename T, typename R>
class DataJsonObjectResponseMapper : public BaseSuccessResponseMapper<T, R> {
public:
    R map(const nlohmann::ordered_json &body, const Decoder<T> &decoder) const override {
        if (decoder && body.is_object()) {
            DataResponse<T> response;
            static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(body);
            if (const auto *data = JsonReaders::member(body, "data"))
                response.data = this->decodeItem(*data, decoder, "data");
            return ResponseTypes::cast<R>(std::move(response));
        }
        DataResponse<nlohmann::ordered_json> response;
        response.data = body;
        return ResponseTypes::cast<R>(std::move(response));
    }
};
