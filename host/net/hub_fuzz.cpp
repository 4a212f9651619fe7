// Fuzz target over the hub's frame handling: up to four connections of one socketless hub are
// fed hostile byte streams, with clock steps and sweeps in between. Everything the hub queues
// for a connection must parse as whole, valid frames.
//
// Input: byte 0 chooses the connection count (1 + b % 4) and whether the hub opens rooms;
// then records {op, length, bytes...}: op % 8 < 6 feeds `length` bytes to connection op % 4,
// 6 advances the clock by length × 500 ms and runs a pass, 7 drains the outputs.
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

#if defined(SKQL_FUZZ_REPLAY_MAIN)
// Without libFuzzer: replays files given as arguments, else runs `--runs N` (default 10,000)
// inputs made by mutating built-in seeds with a fixed-seed generator. `--write-seeds DIR N`
// writes N unmutated seeds as a starting corpus for libFuzzer.
namespace {

u64 s_rng = 0x2545F4914F6CDD1Dull;
u32 next_rand() {
  s_rng ^= s_rng << 13;
  s_rng ^= s_rng >> 7;
  s_rng ^= s_rng << 17;
  return static_cast<u32>(s_rng >> 11);
}

void add_frame(std::vector<u8>& in, u8 conn, u8 type, const std::vector<u8>& payload) {
  std::vector<u8> f;
  relay_frame_append(f, type, payload.data(), payload.size());
  for (std::size_t at = 0; at < f.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, f.size() - at);
    in.push_back(conn);
    in.push_back(static_cast<u8>(n));
    in.insert(in.end(), f.begin() + static_cast<std::ptrdiff_t>(at),
              f.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
}

std::vector<u8> seed_input() {
  std::vector<u8> in{static_cast<u8>(next_rand())};
  const int members = 1 + static_cast<int>(next_rand() % 4);
  for (int c = 0; c < members; ++c) {
    std::vector<u8> hello(HELLO_BYTES, 0);
    std::memcpy(hello.data(), "SKN2", 4);
    std::memcpy(hello.data() + 5, "ROOM", 4);
    hello[13] = 2;
    hello[18] = static_cast<u8>(c % 3);
    std::memcpy(hello.data() + 19, "nick\x01\x1b", 6);
    std::memcpy(hello.data() + 147, "1234", 4);
    add_frame(in, static_cast<u8>(c), RELAY_HELLO, hello);
  }
  const u8 types[] = {4, 10, 11, 12, 20, 21, 22, 23, 24, 25, 30, 31, 33, 1, 99, 0};
  const int frames = static_cast<int>(next_rand() % 24);
  for (int i = 0; i < frames; ++i) {
    const u8 type = types[next_rand() % sizeof types];
    std::vector<u8> p(next_rand() % 64, 0);
    for (u8& b : p) b = static_cast<u8>(next_rand() % 4 == 0 ? 0xFF : next_rand());
    if (type == 20 && p.size() >= 16 && next_rand() % 2) std::memset(p.data() + 8, 0xFF, 6);
    if (type == 10 || type == 31) p.resize(8 + next_rand() % 200, 'g');
    add_frame(in, static_cast<u8>(next_rand() % 4), type, p);
    if (next_rand() % 8 == 0) {
      in.push_back(6);
      in.push_back(static_cast<u8>(next_rand()));
    }
    if (next_rand() % 8 == 0) {
      in.push_back(7);
      in.push_back(0);
    }
  }
  return in;
}

void mutate(std::vector<u8>& in) {
  const int edits = 1 + static_cast<int>(next_rand() % 8);
  for (int i = 0; i < edits && !in.empty(); ++i) {
    const std::size_t at = next_rand() % in.size();
    switch (next_rand() % 4) {
      case 0: in[at] = static_cast<u8>(next_rand()); break;
      case 1: in[at] ^= static_cast<u8>(1u << (next_rand() % 8)); break;
      case 2: in.erase(in.begin() + static_cast<std::ptrdiff_t>(at)); break;
      default: in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), static_cast<u8>(next_rand())); break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::strtol(argv[++i], nullptr, 10);
      continue;
    }
    if (std::strcmp(argv[i], "--write-seeds") == 0 && i + 2 < argc) {
      const char* dir = argv[i + 1];
      const long n = std::strtol(argv[i + 2], nullptr, 10);
      for (long k = 0; k < n; ++k) {
        const std::vector<u8> in = seed_input();
        char path[4096];
        std::snprintf(path, sizeof path, "%s/seed-%04ld", dir, k);
        std::FILE* f = std::fopen(path, "wb");
        if (!f) {
          std::fprintf(stderr, "hub_fuzz: cannot write %s\n", path);
          return 1;
        }
        std::fwrite(in.data(), 1, in.size(), f);
        std::fclose(f);
      }
      return 0;
    }
    std::FILE* f = std::fopen(argv[i], "rb");
    if (!f) {
      std::fprintf(stderr, "hub_fuzz: cannot open %s\n", argv[i]);
      return 1;
    }
    std::vector<u8> in;
    int c;
    while ((c = std::fgetc(f)) != EOF) in.push_back(static_cast<u8>(c));
    std::fclose(f);
    LLVMFuzzerTestOneInput(in.data(), in.size());
    ++files;
  }
  if (files > 0) return 0;
  for (long r = 0; r < runs; ++r) {
    std::vector<u8> in = seed_input();
    if (r % 4 != 0) mutate(in);
    LLVMFuzzerTestOneInput(in.data(), in.size());
  }
  std::printf("hub_fuzz: %ld runs\n", runs);
  return 0;
}
#endif
