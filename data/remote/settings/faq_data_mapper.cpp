/*
 * Converts one help-entry transfer record to its domain model, defaulting every absent field.
 */
#include "data/remote/settings/faq_data_mapper.h"

FAQModel FAQDataMapper::toModel(const FAQData &data) {
    return FAQModel{
        .id = data.id.value_or(0),
        .titleQustion = data.titleQustion.value_or(QString()),
        .titleAnswer = data.titleAnswer.value_or(QString()),
    };
}
