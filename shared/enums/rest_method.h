#pragma once

#include "shared/enum_traits.h"

// HTTP method of a REST call: GET, POST, PUT, PATCH, DELETE.
TAVRINOR_ENUM(RestMethod, get, post, put, patch, delete_)
