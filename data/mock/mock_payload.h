#pragma once

#include <QList>
#include <QString>
#include <exception>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "data/network/mappers/json_readers.h"

// How a mock source turns its fixed payloads into entities when it is created.
namespace MockPayload {

// Logs the two entries of a mock that could not be created: "Error while
// creating <dataSourceName>: <the failure>" and "Stack trace: <the
// exception's type>" (C++ keeps no stack trace). Call it from a catch block.
void logCreationFailure(const QString &dataSourceName);

// Runs `build`; a failure is logged with logCreationFailure and propagates,
// so whatever needed the mock is not built.
template <typename Build>
decltype(auto) build(const QString &dataSourceName, Build &&build) {
    try {
        return std::forward<Build>(build)();
    } catch (...) {
        logCreationFailure(dataSourceName);
        throw;
    }
}

// Every element of a list payload, read as an object with Data's record
// reader and mapped, in order. Throws JsonTypeError when `list` is no list.
template <typename Data, typename Map>
auto readList(const nlohmann::ordered_json &list, Map map) {
    QList<std::decay_t<decltype(map(std::declval<const Data &>()))>> models;
    if (!list.is_array()) throw JsonTypeError("mock payload: expected a list, got " + JsonReaders::typeName(list));
    models.reserve(static_cast<qsizetype>(list.size()));
    for (const auto &element : list)
        models.append(map(Data::fromJson(JsonReaders::requireObject(element, "mock payload element"))));
    return models;
}

// The same for the "data" list of a paged payload ({"has_next", "page", "data"}).
template <typename Data, typename Map>
auto readDataList(const nlohmann::ordered_json &payload, Map map) {
    const auto *list = JsonReaders::member(JsonReaders::requireObject(payload, "mock payload"), "data");
    if (!list) throw JsonTypeError("\"data\": expected a list, got nothing");
    return readList<Data>(*list, std::move(map));
}

}  // namespace MockPayload
