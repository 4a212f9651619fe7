// The window's service hooks: room status from the rooms and the relay link; see shell_hooks.h.
#include "host/shell/shell_hooks.h"

#include "host/net/relay_link.h"
#include "host/net/rooms.h"

void room_status_line(char* out, std::size_t capacity) { net_status_line(out, capacity); }
bool room_link_connected() { return link_connected() != 0; }
