#pragma once

// The user's orders.
class OrdersService {};
