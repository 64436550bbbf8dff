#pragma once

#include "data/network/mappers/base_success_response_mapper.h"

// Every element decoded, in order, for a list body when a decoder is given
// (each element must be an object); else the body itself.
template <typename T, typename R>
class JsonArrayResponseMapper : public BaseSuccessResponseMapper<T, R> {
public:
    R map(const nlohmann::ordered_json &body, const Decoder<T> &decoder) const override {
        if (decoder && body.is_array()) return ResponseTypes::cast<R>(this->decodeList(body, decoder, "body"));
        return ResponseTypes::cast<R>(body);
    }
};
