#pragma once

// The user's support tickets and their messages.
class TicketsService {};
