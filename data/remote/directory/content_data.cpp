/*
 * Reads and writes the "/content" body, whose only field is the optional text under "content".
 */
#include "data/remote/directory/content_data.h"

#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/json_writers.h"

ContentData ContentData::fromJson(const nlohmann::ordered_json &object) {
    return ContentData{.content = JsonReaders::readText(object, "content")};
}

nlohmann::ordered_json ContentData::toJson() const { return {{"content", JsonWriters::value(content)}}; }
