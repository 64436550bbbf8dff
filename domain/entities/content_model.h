#pragma once

#include <QString>

#include "shared/record.h"

// One content page of the directory (HTML).
struct ContentModel {
    QString content{};

    TAVRINOR_RECORD(ContentModel, content)
};
