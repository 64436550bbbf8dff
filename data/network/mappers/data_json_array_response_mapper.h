#pragma once

#include "data/network/mappers/base_success_response_mapper.h"
#include "data/network/mappers/data_list_response.h"

// DataListResponse with every element of "data" decoded and "meta" when
// present; without a decoder the body itself (a list or nothing) is the data.
template <typename T, typename R>
class DataJsonArrayResponseMapper : public BaseSuccessResponseMapper<T, R> {
public:
    R map(const nlohmann::ordered_json &body, const Decoder<T> &decoder) const override {
        if (decoder && body.is_object()) {
            DataListResponse<T> response;
            if (const auto *data = JsonReaders::member(body, "data"))
                response.data = this->decodeList(*data, decoder, "data");
            if (const auto *meta = JsonReaders::member(body, "meta")) response.meta = Meta::fromJson(*meta);
            return ResponseTypes::cast<R>(std::move(response));
        }
        DataListResponse<nlohmann::ordered_json> response;
        response.data = this->bodyAsList(body);
        return ResponseTypes::cast<R>(std::move(response));
    }
};
