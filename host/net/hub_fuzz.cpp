// Fuzz target over the hub's frame handling: up to four connections of one socketless hub are
// fed hostile byte streams, with clock steps and sweeps in between. Everything the hub queues
// for a connection must parse as whole, valid frames.
//
// Input: byte 0 chooses the connection count (1 + b % 4) and whether the hub opens rooms;
// then records {op, length, bytes...}: op % 8 < 6 feeds `length` bytes to connection op % 4,
// 6 advances the clock by length × 500 ms and runs a pass, 7 drains the outputs. The seeds in
// testdata/fuzz/hub_frames are such records: hellos of up to four members joining room "ROOM",
// then frames of every type, split into records of at most 255 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/net/hub.h"

namespace {

u64 s_now = 1;

void quiet(const char*) {}

void check_frames(const std::vector<u8>& out) {
  relay_frame_reader r;
  if (!r.feed(out.data(), out.size())) std::abort();
  relay_frame_view f;
  relay_frame_reader::status st;
  while ((st = r.next(&f)) == relay_frame_reader::status::frame) {
  }
  if (st == relay_frame_reader::status::broken || r.held() != 0) std::abort();
}

void drain(hub* h, const std::vector<u64>& ids) {
  std::vector<u8> out;
  for (u64 id : ids)
    if (hub_take_output(h, id, &out)) check_frames(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  hub_set_log_sink(quiet);
  hub_settings s;
  s.clock = [] { return s_now; };
  s.send_queue_limit = 96 * 1024;
  s_now = 1;
  hub* h = hub_create_detached(data[0] & 0x10, s);
  char code[8];
  hub_create_room(h, code, (data[0] & 0x20) ? "1234" : "", "fuzz");
  std::vector<u64> ids;
  const int conns = 1 + data[0] % 4;
  for (int i = 0; i < conns; ++i) {
    char addr[16];
    std::snprintf(addr, sizeof addr, "127.0.0.%d", 1 + (i & 1));
    ids.push_back(hub_attach_virtual(h, addr));
  }
  std::size_t pos = 1;
  std::vector<u8> chunk;
  while (pos + 2 <= size) {
    const u8 op = data[pos];
    std::size_t len = data[pos + 1];
    pos += 2;
    if (len > size - pos) len = size - pos;
    chunk.assign(data + pos, data + pos + len);
    // A hello frame naming the room "ROOM" gets the hub's random code, so joins are reachable.
    if (len >= 18 && std::memcmp(chunk.data() + 5, "SKN2", 4) == 0 &&
        std::memcmp(chunk.data() + 10, "ROOM", 4) == 0)
      std::memcpy(chunk.data() + 10, code, 8);
    pos += len;
    switch (op % 8) {
      case 6:
        s_now += static_cast<u64>(len) * 500;
        hub_poll(h, 0);
        break;
      case 7:
        drain(h, ids);
        break;
      default:
        hub_feed(h, ids[op % ids.size()], chunk.data(), chunk.size());
        break;
    }
  }
  drain(h, ids);
  hub_poll(h, 0);
  hub_destroy(h);
  return 0;
}
