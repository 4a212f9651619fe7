// Test support for the MPEG library: PSMF files built around program streams, hand-made PS
// packets, a guest ring callback that reads a host copy of the file, and a player that drives
// the firmware calls the way the game does.
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "host/audio/mpeg.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/hle.h"

namespace mpeg_test {

constexpr u32 RING = 0x08900000, HANDLE = 0x08900100, AU = 0x08900200, ATTR = 0x08900240, OUT_WORD = 0x08900250,
              RESULT = 0x08900260, MODE = 0x08900270, SCRATCH = 0x08900300;
constexpr u32 MPEG_DATA = 0x08910000, RING_DATA = 0x08940000, FRAME = 0x08A00000, PCM = 0x08B00000;
constexpr u32 CALLBACK = 0x08800100, STACK = 0x09F00000;
constexpr u32 RING_PACKETS = 64;

inline void put_be32(std::vector<u8>& v, std::size_t at, u32 x) {
  v[at] = static_cast<u8>(x >> 24);
  v[at + 1] = static_cast<u8>(x >> 16);
  v[at + 2] = static_cast<u8>(x >> 8);
  v[at + 3] = static_cast<u8>(x);
}

// "PSMF", the stream offset 0x800 and the stream's size, the first and last presentation stamps,
// in a 2,048-byte header before the program stream; the file is padded to whole packets.
inline std::vector<u8> psmf_file(const std::vector<u8>& program, u32 first_pts, u32 last_pts) {
  std::vector<u8> file((2048 + program.size() + 2047) / 2048 * 2048, 0);
  std::memcpy(file.data(), "PSMF0015", 8);
  put_be32(file, 8, 0x800);
  put_be32(file, 12, static_cast<u32>(program.size()));
  put_be32(file, 86, first_pts);
  put_be32(file, 92, last_pts);
  if (!program.empty()) std::memcpy(file.data() + 2048, program.data(), program.size());
  return file;
}

// The five bytes of a PES presentation stamp (prefix 0010).
inline void put_pts(std::vector<u8>& v, u64 pts) {
  v.push_back(static_cast<u8>(0x21 | ((pts >> 29) & 0x0E)));
  v.push_back(static_cast<u8>(pts >> 22));
  v.push_back(static_cast<u8>(0x01 | ((pts >> 14) & 0xFE)));
  v.push_back(static_cast<u8>(pts >> 7));
  v.push_back(static_cast<u8>(0x01 | ((pts << 1) & 0xFE)));
}

// A 14-byte MPEG-2 pack header with `stuffing` (0-7) bytes after it.
inline void pack_header(std::vector<u8>& v, int stuffing = 0) {
  const u8 h[14] = {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 0x01, 0x89, 0xC3, static_cast<u8>(0xF8 | stuffing)};
  v.insert(v.end(), h, h + 14);
  v.insert(v.end(), static_cast<std::size_t>(stuffing), 0xFF);
}

// A PES packet: stream id, optional stamp, `extra` header bytes beyond the stamp, then (for
// private stream 1) the 4-byte sub-header with sub-stream `substream`, then the payload.
inline void pes(std::vector<u8>& v, u8 id, const std::vector<u8>& payload, bool with_pts = false, u64 pts = 0,
                int extra = 0, u8 substream = 0) {
  std::vector<u8> body = {0x81, static_cast<u8>(with_pts ? 0x80 : 0), static_cast<u8>((with_pts ? 5 : 0) + extra)};
  if (with_pts) put_pts(body, pts);
  body.insert(body.end(), static_cast<std::size_t>(extra), 0xFF);
  if (id == 0xBD) body.insert(body.end(), {substream, 0, 0, 0});
  body.insert(body.end(), payload.begin(), payload.end());
  v.insert(v.end(), {0, 0, 1, id, static_cast<u8>(body.size() >> 8), static_cast<u8>(body.size())});
  v.insert(v.end(), body.begin(), body.end());
}

// The guest ring callback: fills a0 with a1 packets of the file (fewer at its end), or answers
// the scripted results first.
struct ring_source {
  const std::vector<u8>* file = nullptr;
  std::size_t at = 0;
  std::vector<s32> scripted;  // answered (and nothing copied) before the file is read
  std::vector<std::pair<u32, u32>> calls;  // (address, packets)
  u32 last_sp = 0, last_ra = 1, last_a2 = 0;
};
inline ring_source g_source;

inline void ring_callback() {
  ring_source& s = g_source;
  const u32 to = guest_regs.r[R_A0], packets = guest_regs.r[R_A1];
  s.calls.emplace_back(to, packets);
  s.last_sp = guest_regs.r[R_SP];
  s.last_ra = guest_regs.r[R_RA];
  s.last_a2 = guest_regs.r[R_A2];
  guest_regs.r[R_S0] = 0xDEAD0001;  // the library restores what the callback changes
  if (!s.scripted.empty()) {
    guest_regs.r[R_V0] = static_cast<u32>(s.scripted.front());
    s.scripted.erase(s.scripted.begin());
    return;
  }
  const std::size_t left = s.file ? (s.file->size() - s.at) / 2048 : 0;
  const u32 n = static_cast<u32>(std::min<std::size_t>(packets, left));
  if (n) psp_mem_write(to, s.file->data() + s.at, static_cast<u64>(n) * 2048);
  s.at += static_cast<std::size_t>(n) * 2048;
  guest_regs.r[R_V0] = n;
}

// A firmware call with arguments in a0-a3, t0-t3; the result in v0 (which starts as a marker,
// so a handler that sets no result shows).
inline u32 call(hle_handler handler, std::initializer_list<u32> args) {
  guest_regs.r[R_V0] = 0xDEADBEEF;
  int n = 0;
  for (u32 a : args) {
    guest_regs.r[n < 4 ? R_A0 + n : R_T0 + n - 4] = a;
    ++n;
  }
  handler();
  return guest_regs.r[R_V0];
}

// Guest memory, the ring and one stream with the callback reading `file`.
inline void open_movie(const std::vector<u8>* file, u32 width = 512) {
  psp_mem_init();
  psp_regs_clear();
  psp_function_table_reset();
  psp_register_function(CALLBACK, ring_callback);
  guest_regs.r[R_SP] = STACK;
  g_source = ring_source{};
  g_source.file = file;
  mpeg_register();
  call(sceMpegRingbufferConstruct, {RING, RING_PACKETS, RING_DATA, RING_PACKETS * MPEG_RING_PACKET_MEM, CALLBACK, 0x5A});
  call(sceMpegCreate, {HANDLE, MPEG_DATA, 0x10000, RING, width});
}

// Puts what the ring has room for: the packets put.
inline u32 put_free() {
  const u32 free = call(sceMpegRingbufferAvailableSize, {RING});
  return free > 0 && free <= RING_PACKETS ? call(sceMpegRingbufferPut, {RING, free, free}) : 0;
}

}  // namespace mpeg_test
