#pragma once

#include "data/network/mappers/base_success_response_mapper.h"

// decoder(body) for an object body when a decoder is given; else the body itself.
template <typename T, typename R>
class JsonObjectResponseMapper : public BaseSuccessResponseMapper<T, R> {
public:
    R map(const nlohmann::ordered_json &body, const Decoder<T> &decoder) const override {
        if (decoder && body.is_object()) return ResponseTypes::cast<R>(decoder(body));
        return ResponseTypes::cast<R>(body);
    }
};
