// skql_hub: a public room hub. Devices open rooms on it with a hello (create flag) and join them
// by code from anywhere. Runs until SIGINT or SIGTERM; every limit is an option.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/core/diag.h"
#include "host/net/hub.h"
#include "host/platform/socket.h"
#include "host/platform/stop_signal.h"

namespace {

// Command-line front end of the hub: it turns the options into a hub_settings, creates one hub and
// polls it on the main thread until a stop is requested. Numbers pass through parse_int into
// locals of main, which are copied into the settings once the option loop is over, so the order of
// the options does not matter. The defaults quoted in the usage text are typed in by hand and must
// follow any change to the real ones.
void usage(std::FILE* out) {
  std::fprintf(out,
               "usage: skql_hub [options]\n"
               "  --port N                   TCP port (default 27313; 0 = any)\n"
               "  --bind ADDR                listen address (default 0.0.0.0)\n"
               "  --discovery                also answer LAN discovery on UDP port 27313\n"
               "  --discovery-port N         UDP port for LAN discovery (default 27313)\n"
               "  --max-connections N        at most N connections (0 or 510 and more: 510)\n"
               "  --max-per-address N        connections per peer address (default 4; 0 = no limit)\n"
               "  --max-rooms N              rooms in use at once (0 or 256: 256)\n"
               "  --max-rooms-per-address N  rooms one address holds: opened, or sat in alone (default 2; 0 = no limit)\n"
               "  --recv-kib N               receive limit per connection, KiB/s (0 = none)\n"
               "  --recv-kib-total N         receive limit of the hub, KiB/s (0 = none)\n"
               "  --hello-timeout-ms N       drop connections in no room after N ms (default 10000)\n"
               "  --send-timeout-ms N        drop members whose output stalls N ms (default 10000)\n"
               "  --send-queue-kib N         drop members with more than N KiB waiting (default 1024)\n");
}

// On failure *out keeps its value. An empty text is turned away first, because strtol would read
// it as 0 with nothing left over; "12x" gives 12 with end at the x, which the *end test rejects.
bool parse_int(const char* text, long min, long max, long* out) {
  if (!text || !*text) return false;
  // strtol sets errno on overflow but never clears it, so an old error would make a good number
  // fail.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  *out = v;
  return true;
}

}  // namespace

// Exit status: 0 after a stop or --help, 1 when the hub cannot be created, 2 for a bad option.
int main(int argc, char** argv) {
  hub_settings s = hub_public_settings();
  long port = HUB_DEFAULT_PORT;
  bool discovery = false;

  struct int_option {
    const char* name;
    long min, max;
    long* target;
  };
  // All of these are written back to the settings below, given or not. Those that start at 0
  // therefore replace whatever hub_public_settings chose, while the others keep its value unless
  // an option changes it.
  long max_conn = 0, per_addr = s.max_connections_per_address, max_rooms = 0,
       rooms_per_addr = s.max_rooms_per_address, recv_kib = 0,
       recv_total = 0, hello_ms = s.hello_timeout_ms, send_ms = s.send_timeout_ms,
       queue_kib = static_cast<long>(s.send_queue_limit / 1024), disc_port = HUB_DISCOVERY_PORT;
  const int_option options[] = {
      {"--port", 0, 65535, &port},
      {"--discovery-port", 0, 65535, &disc_port},
      {"--max-connections", 0, 1000000, &max_conn},
      {"--max-per-address", 0, 1000000, &per_addr},
      {"--max-rooms", 0, HUB_MAX_ROOMS, &max_rooms},
      {"--max-rooms-per-address", 0, HUB_MAX_ROOMS, &rooms_per_addr},
      {"--recv-kib", 0, 2000000, &recv_kib},
      {"--recv-kib-total", 0, 2000000, &recv_total},
      {"--hello-timeout-ms", 0, 86400000, &hello_ms},
      {"--send-timeout-ms", 0, 86400000, &send_ms},
      // A queue must hold at least one largest frame.
      {"--send-queue-kib", 71, 1 << 20, &queue_kib},
  };

  // Options take effect from left to right: a repeated one overrides the earlier, and --help ends
  // the run only if nothing before it was wrong.
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      usage(stdout);
      return 0;
    }
    if (std::strcmp(a, "--discovery") == 0) {
      discovery = true;
      continue;
    }
    if (std::strcmp(a, "--bind") == 0) {
      if (i + 1 >= argc || !platform::ipv4_parse(argv[i + 1], &s.bind_address)) {
        diag_print("net", diag_level::warning, "skql_hub: --bind needs an IPv4 address\n");
        return 2;
      }
      ++i;
      continue;
    }
    bool known = false;
    for (const int_option& o : options) {
      // The whole name must match, so "--recv-kib-total" is not taken for "--recv-kib", and
      // "--port=5" ends up as an unknown option.
      if (std::strcmp(a, o.name) != 0) continue;
      known = true;
      if (i + 1 >= argc || !parse_int(argv[i + 1], o.min, o.max, o.target)) {
        diag_print("net", diag_level::warning, "skql_hub: %s needs a whole number from %ld to %ld\n", o.name, o.min,
                   o.max);
        return 2;
      }
      ++i;
      break;
    }
    if (!known) {
      diag_print("net", diag_level::warning, "skql_hub: unknown option '%s'\n", a);
      usage(stderr);
      return 2;
    }
  }

  // The casts lose nothing parsed above: the largest maximum in the table, 86400000, fits an int,
  // and ports stop at 65535.
  s.max_connections = static_cast<int>(max_conn);
  s.max_connections_per_address = static_cast<int>(per_addr);
  s.max_rooms = static_cast<int>(max_rooms);
  s.max_rooms_per_address = static_cast<int>(rooms_per_addr);
  s.recv_kib_per_connection = static_cast<int>(recv_kib);
  s.recv_kib_total = static_cast<int>(recv_total);
  s.hello_timeout_ms = static_cast<int>(hello_ms);
  s.send_timeout_ms = static_cast<int>(send_ms);
  s.send_queue_limit = static_cast<std::size_t>(queue_kib) * 1024;
  s.discovery_port = static_cast<u16>(disc_port);
  // Copied only after the loop, so that discovery follows --bind wherever it stood on the command
  // line.
  s.discovery_bind_address = s.bind_address;

  // One descriptor per connection, plus the listen and discovery sockets and some slack.
  platform::raise_open_file_limit(HUB_MAX_CONNECTIONS + 64);
  platform::install_stop_signal_handlers();
  hub* h = hub_create(static_cast<u16>(port), discovery ? 1 : 0, 1, s);
  if (!h) {
    diag_print("net", diag_level::warning, "skql_hub: cannot listen on TCP port %ld\n", port);
    return 1;
  }
  char addr[16];
  platform::ipv4_text(s.bind_address, addr, sizeof addr);
  // The port is asked of the hub because --port 0 lets the system pick one; this line is then
  // where the real number can be read.
  hub_log("hub: listening on %s:%u", addr, static_cast<unsigned>(hub_port(h)));
  while (!platform::stop_requested()) hub_poll(h, s.poll_wait_ms);
  // Flushed before the stopping line, so that line stays the last of a normal run. hub_start is
  // not used here, so this thread is the one that polls and may touch the hub.
  hub_log_flush(h);
  hub_log("hub: stopping");
  hub_destroy(h);
  return 0;
}
