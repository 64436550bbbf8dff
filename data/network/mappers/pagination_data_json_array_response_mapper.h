#pragma once

#include "data/network/mappers/base_success_response_mapper.h"
#include "data/network/mappers/pagination_data_response.h"

// PaginationDataResponse with the envelope's members and every element of
// "data" decoded; without a decoder the body itself (a list or nothing) is the data.
template <typename T, typename R>
class PaginationDataJsonArrayResponseMapper : public BaseSuccessResponseMapper<T, R> {
public:
    R map(const nlohmann::ordered_json &body, const Decoder<T> &decoder) const override {
        if (decoder && body.is_object()) {
            PaginationDataResponse<T> response;
            static_cast<EnvelopeStatus &>(response) = EnvelopeStatus::read(body);
            response.isNext = JsonReaders::readBool(body, "isNext");
            response.page = JsonReaders::readInt(body, "page");
            if (const auto *data = JsonReaders::member(body, "data"))
                response.data = this->decodeList(*data, decoder, "data");
            return ResponseTypes::cast<R>(std::move(response));
        }
        PaginationDataResponse<nlohmann::ordered_json> response;
        response.data = this->bodyAsList(body);
        return ResponseTypes::cast<R>(std::move(response));
    }
};
