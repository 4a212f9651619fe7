// Fuzz target over the movie reader: the PSMF header's fields through the firmware's stream
// size query, then the program-stream demultiplexer over the input as a movie put whole. Every
// payload it hands to a decoder must lie inside what was put, and each track must come to its
// end or to a wait for more data.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/audio/mpeg_stream.h"
#include "host/audio/mpeg_test_support.h"
#include "host/platform/fuzz_support.h"

namespace {

void drain(mpeg_stream& s, mpeg_track track) {
  const u8* first = s.buffer.get();
  for (int k = 0; k < 100000; ++k) {
    const mpeg_payload p = mpeg_demux_next(s, track);
    if (!p.data || p.length == 0) return;
    if (p.data < first || p.length > s.fill || static_cast<u64>(p.data - first) > s.fill - p.length) std::abort();
  }
  std::abort();  // a demultiplexer that never ends the stream
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool memory = psp_mem_init() == 0;
  if (!memory) platform::fuzz_setup_failed("no guest memory");
  using namespace mpeg_test;
  const std::size_t header = size < 2048 ? size : 2048;
  std::memset(psp_mem_translate(SCRATCH, 2048), 0, 2048);
  psp_mem_write(SCRATCH, data, header);
  call(sceMpegQueryStreamSize, {SCRATCH, OUT_WORD});

  mpeg_stream s;
  s.buffer.reset(new u8[size ? size : 1]);
  if (size) std::memcpy(s.buffer.get(), data, size);
  s.fill = s.capacity = size;
  drain(s, mpeg_track::video);
  drain(s, mpeg_track::audio);
  return 0;
}
