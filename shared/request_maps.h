#pragma once

#include <nlohmann/json.hpp>

// The maps that callers build for backend requests and that repositories and
// data sources pass on unchanged. Both are JSON objects with text keys whose
// insertion order is kept (that is the order on the wire):
//
//  - BodyMap: a request body, sent as this JSON object.
//  - QueryMap: the query string. A number travels in decimal, a boolean as
//    true / false, a text percent-encoded, an array as its key repeated once
//    per element (ids=1&ids=2), and null as the bare key without "=".
//
// Build them with initializer lists:
//   QueryMap{{"limit", 100}, {"offset", 0}, {"ids", {1, 2}}}
using BodyMap = nlohmann::ordered_json;
using QueryMap = nlohmann::ordered_json;
