// The MPEG library's records, set-up and queries, the ring-buffer protocol with the game's
// callback, the host copy of the movie and its demultiplexer, and access units. Only the CPU
// token holder runs these handlers (the ring callback nests on the same thread).
#include "host/audio/mpeg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/audio/mpeg_stream.h"
#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/platform/process.h"

namespace {

constexpr u32 PSMF_HEADER_BYTES = 96;
constexpr u32 TICKS_PER_FRAME = 3003;      // 90 kHz ticks of one 29.97 Hz picture
constexpr u32 TICKS_PER_AUDIO_FRAME = 4180;
constexpr u32 FIRST_PTS = 90000;
constexpr u64 BUFFER_FIRST_CAPACITY = 0x100000;
constexpr u64 COMPACT_AFTER = 0x100000;
constexpr u64 AUDIO_LAG_LIMIT = 0x200000;
constexpr u32 STREAM_ID_FIRST = 4096;
constexpr u32 AVC_ES_BYTES = 2048, ATRAC_ES_BYTES = 2112, ATRAC_OUT_BYTES = 8192;

mpeg_stream s_streams[MPEG_STREAMS];
u32 s_next_stream_id = STREAM_ID_FIRST;
mpeg_settings s_settings;
mpeg_video_factory s_video_factory = platform::open_h264_decoder;
mpeg_audio_factory s_audio_factory = platform::open_audio_decoder;
mpeg_host_hooks s_hooks{};

bool mapped(u32 address, u64 length) { return address != 0 && psp_mem_translate(address, length) != nullptr; }
void store_if(u32 address, u32 value) {
  if (mapped(address, 4)) psp_store_u32(address, value);
}
u32 be32(const u8* p) {
  return static_cast<u32>(p[0]) << 24 | static_cast<u32>(p[1]) << 16 | static_cast<u32>(p[2]) << 8 | p[3];
}

// A 64-bit time stamp, low word first.
void store_stamp(u32 address, u64 value) {
  store_if(address, static_cast<u32>(value));
  store_if(address + 4, static_cast<u32>(value >> 32));
}
void write_au(u32 au, u64 pts, u64 dts) {
  store_stamp(au, pts);
  store_stamp(au + 8, dts);
}
constexpr u64 NO_STAMP = ~0ull;

// The PSMF header at `header`: the stream offset, or 0 when there is none. The first header a
// record sees sets its size, frame count and bytes per frame.
u32 parse_psmf(u32 header, mpeg_stream* s) {
  const u8* h = psp_mem_translate(header, PSMF_HEADER_BYTES);
  if (!h || std::memcmp(h, "PSMF", 4) != 0) return 0;
  const u32 offset = be32(h + 8), size = be32(h + 12);
  if (s && !s->parsed) {
    const u32 first = be32(h + 86), last = be32(h + 92);
    s->frame_count = last > first ? (last - first) / TICKS_PER_FRAME + 1 : 1;
    s->bytes_per_frame = std::max<u32>(size / s->frame_count, 512);
    s->stream_size = size;
    s->stream_offset = offset;
    s->parsed = 1;
    diag_print("audio", diag_level::note, "mpeg: PSMF stream 0x%X bytes at 0x%X, %u frames (%s)\n", size, offset,
               s->frame_count, "FFmpeg");
    std::fflush(stdout);
  }
  return offset;
}

bool all_put(const mpeg_stream& s) {
  return s.parsed && s.bytes_put >= static_cast<u64>(mpeg_stream_start(s)) + s.stream_size;
}

// The stream a ring belongs to: the one it is tied to, else the one its +40 names (now tied).
mpeg_stream* stream_of_ring(u32 ring) {
  for (mpeg_stream& s : s_streams) {
    if (s.in_use && s.tied_ring == ring) return &s;
  }
  const u32 handle_address = psp_load_u32(ring + 40);
  mpeg_stream* s = handle_address ? mpeg_find(handle_address) : nullptr;
  if (s) s->tied_ring = ring;
  return s;
}

// The record of the handle in a0, or null with v0 = -1.
mpeg_stream* stream_arg() {
  mpeg_stream* s = mpeg_find(arg_u32(0));
  if (!s) set_v0(0xFFFFFFFF);
  return s;
}

void buffer_append(mpeg_stream& s, const u8* bytes, u64 length) {
  u64 oldest = s.video_pos;
  if (s.video) {
    if (s.audio_pos + AUDIO_LAG_LIMIT < s.video_pos) s.audio_pos = s.video_pos;  // sound that far behind is given up
    oldest = std::min(s.audio_pos, s.video_pos);
  }
  if (oldest > COMPACT_AFTER && s.fill < 2 * oldest) {
    std::memmove(s.buffer.get(), s.buffer.get() + oldest, s.fill - oldest);
    s.fill -= oldest;
    s.video_pos -= oldest;
    s.audio_pos = s.audio_pos >= oldest ? s.audio_pos - oldest : 0;
  }
  if (s.fill + length > s.capacity) {
    u64 capacity = s.capacity ? s.capacity : BUFFER_FIRST_CAPACITY;
    while (capacity < s.fill + length) capacity *= 2;
    std::unique_ptr<u8[]> grown(new (std::nothrow) u8[capacity]);
    if (!grown) return;  // this data is lost; the movie goes on with what it has
    if (s.fill) std::memcpy(grown.get(), s.buffer.get(), s.fill);
    s.buffer = std::move(grown);
    s.capacity = capacity;
  }
  std::memcpy(s.buffer.get() + s.fill, bytes, length);
  s.fill += length;
}

u64 pes_stamp(const u8* p) {
  return (static_cast<u64>((p[0] >> 1) & 7) << 30) | (static_cast<u64>(p[1]) << 22) |
         (static_cast<u64>(p[2] >> 1) << 15) | (static_cast<u64>(p[3]) << 7) | (p[4] >> 1);
}

void clear_record(mpeg_stream& s) {
  mpeg_stream_release(s);
  s = mpeg_stream{};
}

}  // namespace

// ---- Shared with the decoding half ---------------------------------------------------------

mpeg_stream* mpeg_find(u32 handle_address) {
  if (!mapped(handle_address, 4)) return nullptr;
  const u32 handle = psp_load_u32(handle_address);
  for (mpeg_stream& s : s_streams) {
    if (s.in_use && s.handle == handle) return &s;
  }
  return nullptr;
}

const mpeg_settings& mpeg_current_settings() { return s_settings; }
mpeg_video_factory mpeg_video_maker() { return s_video_factory; }
mpeg_audio_factory mpeg_audio_maker() { return s_audio_factory; }
const mpeg_host_hooks& mpeg_hooks() { return s_hooks; }

u32 mpeg_ring_of(const mpeg_stream& s) { return s.tied_ring ? s.tied_ring : s.ring; }

void mpeg_update_ring_waiting(const mpeg_stream& s) {
  if (s.tied_ring) psp_store_u32(s.tied_ring + 12, (s.pending + MPEG_PACKET_BYTES - 1) / MPEG_PACKET_BYTES);
}

void mpeg_stream_release(mpeg_stream& s) {
  s.video.reset();
  s.buffer.reset();
  s.fill = s.capacity = s.video_pos = 0;
  s.video_flushed = s.video_ended = false;
  s.audio.reset();
  s.assembly.reset();
  s.assembly_length = s.assembly_capacity = 0;
  s.audio_pos = 0;
  s.audio_unavailable = false;
}

mpeg_payload mpeg_demux_next(mpeg_stream& s, mpeg_track track) {
  const bool video = track == mpeg_track::video;
  u64& pos = video ? s.video_pos : s.audio_pos;
  const u8* b = s.buffer.get();
  while (s.fill >= 6 && pos <= s.fill - 6) {
    if (!(b[pos] == 0 && b[pos + 1] == 0 && b[pos + 2] == 1)) {
      ++pos;
      continue;
    }
    const u8* p = b + pos;
    const u8 id = p[3];
    if (id == 0xBA) {  // pack header
      if (s.fill - pos < 14) break;
      pos += 14 + (p[13] & 7);
      continue;
    }
    if (id == 0xB9) {  // end code
      pos += 4;
      continue;
    }
    const u64 size = 6 + (static_cast<u64>(p[4]) << 8 | p[5]);
    if (s.fill - pos < size) break;
    pos += size;
    const bool wanted = video ? (id >= 0xE0 && id <= 0xEF) : id == 0xBD;
    if (!wanted || size < 9) continue;
    if ((p[7] & 0x80) && size > 13) {
      const u64 pts = pes_stamp(p + 9);
      if (video && !s.video_pts_seen) {
        s.first_video_pts = pts;
        s.video_pts_seen = true;
      } else if (!video && !s.audio_pts_seen) {
        s.first_audio_pts = pts;
        s.audio_pts_seen = true;
      }
      if (s_settings.trace && video && !s.video_pes_traced) {
        s.video_pes_traced = true;
        diag_print("audio", diag_level::warning, "mpeg: first video PES 0x%02X pts %llu (%.3f s)\n", id,
                   static_cast<unsigned long long>(pts), static_cast<double>(pts) / 90000.0);
      }
    }
    // An empty payload is skipped too: handed on, it would read as the end of the stream.
    const u64 start = 9 + static_cast<u64>(p[8]) + (video ? 0 : 4);
    if (size <= start) continue;
    if (s_settings.trace && !video && (p[7] & 0x80) && size > 13) {
      const u8 substream = p[9 + p[8]];
      if (!s.audio_pes_traced[substream]) {
        s.audio_pes_traced[substream] = true;
        const u64 pts = pes_stamp(p + 9);
        diag_print("audio", diag_level::warning, "mpeg: first audio PES substream 0x%02X pts %llu (%.3f s)\n",
                   substream, static_cast<unsigned long long>(pts), static_cast<double>(pts) / 90000.0);
      }
    }
    return {p + start, size - start};
  }
  static const u8 NOTHING_LEFT = 0;  // the end of a stream whose buffer holds nothing
  return {all_put(s) ? (b ? b + std::min(pos, s.fill) : &NOTHING_LEFT) : nullptr, 0};
}

bool mpeg_has_data(const mpeg_stream& s) {
  if (s.video && !s.video_unavailable && !s.video_ended && all_put(s)) return true;
  return s.tied_ring && psp_load_u32(s.tied_ring + 4) != 0 && psp_load_u32(s.tied_ring + 12) != 0;
}

bool mpeg_avc_exhausted(const mpeg_stream& s) {
  if (!s.parsed) return false;
  if (s.video && !s.video_unavailable) return s.video_ended;
  return s.video_frames >= s.frame_count || (all_put(s) && s.pending == 0);
}

void mpeg_set_host_hooks(const mpeg_host_hooks& hooks) { s_hooks = hooks; }

void mpeg_set_decoder_factories(mpeg_video_factory video, mpeg_audio_factory audio) {
  s_video_factory = video ? video : platform::open_h264_decoder;
  s_audio_factory = audio ? audio : platform::open_audio_decoder;
}

void mpeg_clear() {
  for (mpeg_stream& s : s_streams) clear_record(s);
}

// ---- Firmware handlers ----------------------------------------------------------------------

// int sceMpegInit() -> 0
void sceMpegInit() {
  mpeg_clear();
  set_v0(0);
}

// int sceMpegFinish() -> 0
void sceMpegFinish() { set_v0(0); }

// int sceMpegQueryMemSize(int mode) -> the data area the library wants
void sceMpegQueryMemSize() { set_v0(0x10000); }

// int sceMpegRingbufferQueryMemSize(int packets) -> guest bytes for that many packets
void sceMpegRingbufferQueryMemSize() { set_v0(arg_u32(0) * MPEG_RING_PACKET_MEM); }

// int sceMpegRingbufferConstruct(SceMpegRingbuffer* ring, int packets, void* data, int size,
//     callback, void* argument) -> 0, 0x80020323 unmapped ring, 0x80610022 data area too small
void sceMpegRingbufferConstruct() {
  const u32 ring = arg_u32(0), packets = arg_u32(1), data = arg_u32(2), size = arg_u32(3);
  if (!mapped(ring, 44)) return set_v0(MPEG_ERROR_RING_UNMAPPED);
  if (packets < 0x100000 && size < packets * MPEG_RING_PACKET_MEM) return set_v0(MPEG_ERROR_NO_MEMORY);
  psp_store_u32(ring + 0, packets);
  psp_store_u32(ring + 4, 0);
  psp_store_u32(ring + 8, 0);
  psp_store_u32(ring + 12, 0);
  psp_store_u32(ring + 16, MPEG_PACKET_BYTES);
  psp_store_u32(ring + 20, data);
  psp_store_u32(ring + 24, arg_u32(4));
  psp_store_u32(ring + 28, arg_u32(5));
  psp_store_u32(ring + 32, data + packets * MPEG_PACKET_BYTES);
  psp_store_u32(ring + 40, 0);
  set_v0(0);
}

// int sceMpegRingbufferDestruct(SceMpegRingbuffer* ring) -> 0
void sceMpegRingbufferDestruct() { set_v0(0); }

// int sceMpegCreate(SceMpeg* handle, void* data, int size, SceMpegRingbuffer* ring, int width)
//     -> 0, -1 unmapped handle, 0x80610022 data area too small or no free record
void sceMpegCreate() {
  const u32 handle_address = arg_u32(0), data = arg_u32(1), size = arg_u32(2), ring = arg_u32(3);
  if (!mapped(handle_address, 4)) return set_v0(0xFFFFFFFF);
  if (size <= 0xFFFF) return set_v0(MPEG_ERROR_NO_MEMORY);
  u32 data_end = 0;
  if (mapped(ring, 44)) {
    const u32 packets = psp_load_u32(ring), packet_size = psp_load_u32(ring + 16);
    data_end = psp_load_u32(ring + 32);
    if (packet_size != 0) psp_store_u32(ring + 12, packets - (data_end - psp_load_u32(ring + 20)) / packet_size);
    psp_store_u32(ring + 40, handle_address);
  }
  const u32 handle = data + 48;
  psp_store_u32(handle_address, handle);
  psp_mem_write(handle, "LIBMPEG\0" "001", 12);
  psp_store_u32(data + 60, 0xFFFFFFFF);
  psp_store_u32(data + 64, ring);
  psp_store_u32(data + 68, data_end);
  mpeg_stream* s = nullptr;
  for (mpeg_stream& r : s_streams) {
    if (r.in_use && r.handle == handle) s = &r;
  }
  for (mpeg_stream& r : s_streams) {
    if (!s && !r.in_use) s = &r;
  }
  if (!s) return set_v0(MPEG_ERROR_NO_MEMORY);
  clear_record(*s);
  s->in_use = 1;
  s->handle = handle;
  s->ring = ring;
  s->frame_width = arg_s32(4);
  s->pixel_mode = 3;
  set_v0(0);
}

// int sceMpegDelete(SceMpeg* handle) -> 0
void sceMpegDelete() {
  mpeg_stream* s = stream_arg();
  if (!s) return;
  clear_record(*s);
  set_v0(0);
}

// int sceMpegQueryStreamOffset(SceMpeg* handle, void* header, u32* offset) -> 0, or 0x806101FE
//     for an offset that is 0 or not a whole number of packets
void sceMpegQueryStreamOffset() {
  mpeg_stream* s = stream_arg();
  if (!s) return;
  const u32 offset = parse_psmf(arg_u32(1), s);
  if (offset == 0 || offset % MPEG_PACKET_BYTES != 0) {
    store_if(arg_u32(2), 0);
    return set_v0(MPEG_ERROR_BAD_HEADER);
  }
  store_if(arg_u32(2), offset);
  set_v0(0);
}

// int sceMpegQueryStreamSize(void* header, u32* size) -> 0, or 0x806101FE for a bad header
void sceMpegQueryStreamSize() {
  const u32 header = arg_u32(0);
  const u32 offset = parse_psmf(header, nullptr);
  if (offset == 0 || offset % MPEG_PACKET_BYTES != 0) {
    store_if(arg_u32(1), 0);
    return set_v0(MPEG_ERROR_BAD_HEADER);
  }
  store_if(arg_u32(1), be32(psp_mem_translate(header, PSMF_HEADER_BYTES) + 12));
  set_v0(0);
}

// SceMpegStream* sceMpegRegistStream(SceMpeg* handle, int type, int channel) -> a stream id
void sceMpegRegistStream() {
  if (!stream_arg()) return;
  set_v0(s_next_stream_id++);
}

// int sceMpegUnRegistStream(SceMpegStream* stream) -> 0
void sceMpegUnRegistStream() { set_v0(0); }

// int sceMpegFlushAllStream(SceMpeg* handle) -> 0 (also without a stream)
void sceMpegFlushAllStream() {
  set_v0(0);
  mpeg_stream* s = mpeg_find(arg_u32(0));
  if (!s) return;
  mpeg_stream_release(*s);
  s->video_unavailable = false;
  s->pending = 0;
  if (const u32 ring = mpeg_ring_of(*s); mapped(ring, 44)) {
    psp_store_u32(ring + 4, 0);
    psp_store_u32(ring + 8, 0);
    if (s->parsed) psp_store_u32(ring + 12, 0);
  }
}

// int sceMpegMallocAvcEsBuf(SceMpeg* handle) -> buffer 1 or 2, 0 when both are taken
void sceMpegMallocAvcEsBuf() {
  mpeg_stream* s = stream_arg();
  if (!s) return;
  for (int k = 0; k < 2; ++k) {
    if (!s->es_buffer[k]) {
      s->es_buffer[k] = 1;
      return set_v0(static_cast<u32>(k + 1));
    }
  }
  set_v0(0);
}

// int sceMpegFreeAvcEsBuf(SceMpeg* handle, void* buffer) -> 0 (also without a stream)
void sceMpegFreeAvcEsBuf() {
  set_v0(0);
  mpeg_stream* s = mpeg_find(arg_u32(0));
  const u32 buffer = arg_u32(1);
  if (s && (buffer == 1 || buffer == 2)) s->es_buffer[buffer - 1] = 0;
}

// int sceMpegInitAu(SceMpeg* handle, void* buffer, SceMpegAu* au) -> 0
void sceMpegInitAu() {
  mpeg_stream* s = stream_arg();
  if (!s) return;
  const u32 buffer = arg_u32(1), au = arg_u32(2);
  const bool video = (buffer == 1 || buffer == 2) && s->es_buffer[buffer - 1];
  write_au(au, 0, video ? 0 : NO_STAMP);
  store_if(au + 16, 0);
  store_if(au + 20, video ? AVC_ES_BYTES : ATRAC_ES_BYTES);
  set_v0(0);
}

// int sceMpegQueryAtracEsSize(SceMpeg* handle, int* es_size, int* out_size) -> 0
void sceMpegQueryAtracEsSize() {
  if (!stream_arg()) return;
  store_if(arg_u32(1), ATRAC_ES_BYTES);
  store_if(arg_u32(2), ATRAC_OUT_BYTES);
  set_v0(0);
}

// int sceMpegRingbufferAvailableSize(SceMpegRingbuffer* ring) -> free packets, or 0x80618009
//     when no stream can be tied to the ring
void sceMpegRingbufferAvailableSize() {
  const u32 ring = arg_u32(0);
  mpeg_stream* s = mapped(ring, 44) ? stream_of_ring(ring) : nullptr;
  if (!s) return set_v0(MPEG_ERROR_RING_NO_STREAM);
  if (s->parsed) mpeg_update_ring_waiting(*s);
  set_v0(psp_load_u32(ring) - psp_load_u32(ring + 12));
}

// int sceMpegRingbufferPut(SceMpegRingbuffer* ring, int wanted, int free) -> packets put, or the
//     callback's negative result when nothing was put
void sceMpegRingbufferPut() {
  const u32 ring = arg_u32(0);
  if (!mapped(ring, 44)) return set_v0(0);
  const s32 packets = static_cast<s32>(psp_load_u32(ring));
  s32 n = std::min(arg_s32(1), arg_s32(2));
  n = std::min(n, packets - static_cast<s32>(psp_load_u32(ring + 12)));
  if (n < 1 || packets <= 0) return set_v0(0);
  mpeg_stream* s = mpeg_find(psp_load_u32(ring + 40));
  if (!s) return set_v0(0xFFFFFFFF);
  s->tied_ring = ring;
  const u32 data = psp_load_u32(ring + 20), callback = psp_load_u32(ring + 24), argument = psp_load_u32(ring + 28);
  s32 total = 0, result = 0;
  for (;;) {
    const u32 w = psp_load_u32(ring + 8) % static_cast<u32>(packets);
    const s32 k = std::min(n, packets - static_cast<s32>(w));
    if (!psp_lookup(callback)) {
      result = -1;
      break;
    }
    const u32 at = data + w * MPEG_PACKET_BYTES;
    {
      guest_register_file saved;
      std::memcpy(&saved, &guest_regs, sizeof saved);
      guest_regs.r[R_A0] = at;
      guest_regs.r[R_A1] = static_cast<u32>(k);
      guest_regs.r[R_A2] = argument;
      guest_regs.r[R_SP] = (guest_regs.r[R_SP] - 64) & ~15u;
      guest_regs.r[R_RA] = 0;
      psp_call_guest(callback);
      result = static_cast<s32>(guest_regs.r[R_V0]);
      std::memcpy(&guest_regs, &saved, sizeof saved);
    }
    if (result < 1) break;
    const s32 m = std::min(k, result);
    const u32 bytes = static_cast<u32>(m) * MPEG_PACKET_BYTES;
    if (psp_load_u32(ring + 4) == 0 && !s->parsed) parse_psmf(at, s);
    if (s->bytes_put == 0) s->header_put = parse_psmf(at, nullptr) != 0;
    if (!s->video_unavailable) {
      if (const u8* filled = psp_mem_translate(at, bytes)) buffer_append(*s, filled, bytes);
    }
    psp_store_u32(ring + 4, psp_load_u32(ring + 4) + static_cast<u32>(m));
    psp_store_u32(ring + 8, psp_load_u32(ring + 8) + static_cast<u32>(m));
    s->bytes_put += bytes;
    s->pending += bytes;
    psp_store_u32(ring + 12, (s->pending + MPEG_PACKET_BYTES - 1) / MPEG_PACKET_BYTES);
    n -= m;
    total += m;
    if (m < k || n < 1) return set_v0(static_cast<u32>(total));
  }
  set_v0(static_cast<u32>(total > 0 || result >= 0 ? total : result));
}

// int sceMpegGetAvcAu(SceMpeg* handle, SceMpegStream* stream, SceMpegAu* au, int* attribute)
//     -> 0, or 0x80618001 when no access unit is there (yet, or any more)
void sceMpegGetAvcAu() {
  mpeg_stream* s = stream_arg();
  if (!s) return;
  const u32 au = arg_u32(2);
  if (s->parsed) mpeg_update_ring_waiting(*s);
  if (!mpeg_has_data(*s)) {
    write_au(au, 0, 0);
    return set_v0(MPEG_ERROR_NO_AU);
  }
  const u64 pts = static_cast<u64>(s->video_frames) * TICKS_PER_FRAME + FIRST_PTS;
  if (mpeg_avc_exhausted(*s)) {
    write_au(au, pts, NO_STAMP);
    return set_v0(MPEG_ERROR_NO_AU);
  }
  write_au(au, pts, pts - TICKS_PER_FRAME);
  store_if(arg_u32(3), 1);
  set_v0(0);
}

// int sceMpegGetAtracAu(SceMpeg* handle, SceMpegStream* stream, SceMpegAu* au, int* attribute)
//     -> 0, or 0x80618001 when no access unit is there
void sceMpegGetAtracAu() {
  mpeg_stream* s = stream_arg();
  if (!s) return;
  const u32 au = arg_u32(2);
  if (s->parsed) mpeg_update_ring_waiting(*s);
  if (!mpeg_has_data(*s) || mpeg_avc_exhausted(*s)) {
    store_stamp(au, 0);
    return set_v0(MPEG_ERROR_NO_AU);
  }
  write_au(au, static_cast<u64>(s->audio_frames) * TICKS_PER_AUDIO_FRAME + FIRST_PTS, NO_STAMP);
  store_if(arg_u32(3), 0);
  set_v0(0);
}

// int sceMpegAvcDecodeStop(SceMpeg* handle, int width, void* buffer, int* status) -> 0
void sceMpegAvcDecodeStop() {
  if (!stream_arg()) return;
  store_if(arg_u32(3), 0);
  set_v0(0);
}

// int sceMpegAvcDecodeMode(SceMpeg* handle, SceMpegAvcMode* mode) -> 0, -1 unmapped record
void sceMpegAvcDecodeMode() {
  mpeg_stream* s = stream_arg();
  if (!s) return;
  const u32 mode = arg_u32(1);
  if (!mapped(mode, 8)) return set_v0(0xFFFFFFFF);
  const u32 pixel_mode = psp_load_u32(mode + 4);
  if (pixel_mode <= 3) s->pixel_mode = static_cast<s32>(pixel_mode);
  set_v0(0);
}

void mpeg_demux_reset() {
  mpeg_clear();
  s_next_stream_id = STREAM_ID_FIRST;
  s_settings = mpeg_settings{};
  s_settings.trace = diag_trace_on("mpeg");
  s_settings.dump_path = platform::env_get("SKQL_DUMP_MPEG");
  const std::string sync = platform::env_get("SKQL_MOVIE_SYNC_MS");
  if (!sync.empty()) s_settings.sync_ms = std::strtod(sync.c_str(), nullptr);
}
