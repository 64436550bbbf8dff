/*
 * Maps one wire message to a MessageModel, turning each unset field into 0, empty text or false.
 */
#include "data/remote/tickets/message_data_mapper.h"

MessageModel MessageDataMapper::toModel(const std::optional<MessageData> &data) {
    if (!data) return {};
    std::optional<MessageManagerModel> manager;
    // The manager stays empty unless the record had one; inside it, an unset id or name becomes 0
    // or empty text.
    if (data->manager)
        manager =
            MessageManagerModel{.id = data->manager->id.value_or(0), .name = data->manager->name.value_or(QString())};
    return MessageModel{
        .id = data->id.value_or(0),
        .text = data->text.value_or(QString()),
        .created = data->createDate.value_or(QString()),
        .manager = std::move(manager),
        .viewed = data->viewed.value_or(false),
    };
}
