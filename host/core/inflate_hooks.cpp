// The inflater routines of game_hooks.h: zlib streams of the platform's inflater kept by the guest
// address of the game's stream record, each step reading and writing guest memory in place.
#include <map>
#include <mutex>

#include "host/core/diag.h"
#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/platform/inflater.h"

namespace {

diag_limit s_no_inflater("skql", "inflate streams that could not start", 8);

// Guest threads take turns on the CPU token, but the map is the host's: keep it locked anyway.
std::mutex s_lock;
std::map<u32, platform::inflater*> s_streams;

void close_locked(u32 key) {
  const auto found = s_streams.find(key);
  if (found == s_streams.end()) return;
  platform::inflater_close(found->second);
  s_streams.erase(found);
}

}  // namespace

u32 inflate_stream_open(u32 key) {
  std::lock_guard<std::mutex> hold(s_lock);
  // A stream the game never ended (its memory was dropped with its pool) gives way to the new one.
  close_locked(key);
  platform::inflater* stream = platform::inflater_open();
  if (stream == nullptr) {
    s_no_inflater.report("inflate stream at 0x%08x not started: the zlib library is missing or out of memory", key);
    return INFLATE_MEM_ERROR;
  }
  s_streams[key] = stream;
  return INFLATE_STREAM_OK;
}

u32 inflate_stream_step(u32 key, u32 in, u32 in_size, u32 out, u32 out_size, u32 flush, inflate_progress* progress) {
  std::lock_guard<std::mutex> hold(s_lock);
  progress->consumed = progress->produced = 0;
  const auto found = s_streams.find(key);
  if (found == s_streams.end()) return INFLATE_STREAM_ERROR;
  // An empty buffer needs no guest bytes behind it (the library reads or writes none).
  const u8* from = in_size == 0 ? nullptr : psp_mem_translate(in, in_size);
  u8* to = out_size == 0 ? nullptr : psp_mem_translate(out, out_size);
  if ((in_size != 0 && from == nullptr) || (out_size != 0 && to == nullptr)) return INFLATE_STREAM_ERROR;
  std::size_t consumed = 0, produced = 0;
  const int result = platform::inflater_step(found->second, from, in_size, to, out_size, static_cast<int>(flush),
                                             consumed, produced);
  progress->consumed = static_cast<u32>(consumed);
  progress->produced = static_cast<u32>(produced);
  return static_cast<u32>(result);
}

u32 inflate_stream_restart(u32 key) {
  std::lock_guard<std::mutex> hold(s_lock);
  const auto found = s_streams.find(key);
  if (found == s_streams.end()) return INFLATE_STREAM_ERROR;
  return static_cast<u32>(platform::inflater_restart(found->second));
}

void inflate_stream_close(u32 key) {
  std::lock_guard<std::mutex> hold(s_lock);
  close_locked(key);
}

u32 inflate_stream_count() {
  std::lock_guard<std::mutex> hold(s_lock);
  return static_cast<u32>(s_streams.size());
}

void inflate_stream_reset() {
  std::lock_guard<std::mutex> hold(s_lock);
  for (const auto& [key, stream] : s_streams) platform::inflater_close(stream);
  s_streams.clear();
}
