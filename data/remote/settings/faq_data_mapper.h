#pragma once

#include "data/remote/settings/faq_data.h"
#include "domain/entities/faq_model.h"

class FAQDataMapper {
public:
    // id or 0, question or "", answer or "".
    static FAQModel toModel(const FAQData &data);
};
