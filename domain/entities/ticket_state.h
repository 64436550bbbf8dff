#pragma once

#include "shared/enum_traits.h"

// State of a ticket as shown: open with nothing unread, open with unread staff
// messages, closed. The ticket list colours its marker by index.
TAVRINOR_ENUM(TicketState, open, waiting, closed)
