// The window's service hooks: room status from the rooms, the rest not in this build; see
// shell_hooks.h.
#include "host/shell/shell_hooks.h"

#include <cstdio>

#include "host/core/diag.h"
#include "host/net/relay_link.h"
#include "host/net/rooms.h"

namespace {

diag_limit s_unavailable{"", "services not in this build", 8};

}  // namespace

void room_status_line(char* out, std::size_t capacity) { net_status_line(out, capacity); }
bool room_link_connected() { return link_connected() != 0; }

u64 shell_unavailable(const char* what) {
  const u64 n = s_unavailable.note();
  if (n <= s_unavailable.limit()) {
    std::fprintf(stderr, "%s: not available in this build%s\n", what,
                 n == s_unavailable.limit() ? " (further ones only counted)" : "");
  }
  return n;
}
u64 shell_unavailable_count() { return s_unavailable.count(); }
