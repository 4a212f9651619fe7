// Movie decoding: H.264 pictures converted straight into the game's frame buffer, ATRAC3plus
// sound frames assembled from the audio payloads (with resynchronisation on a damaged header),
// and the once-per-movie drop of early sound frames that lines sound up with the pictures.
// Only the CPU token holder runs these handlers; the decoders are used from that thread only.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/audio/audio_stream.h"
#include "host/audio/mpeg.h"
#include "host/audio/mpeg_stream.h"
#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/platform/file.h"
#include "host/platform/time.h"

namespace {

constexpr int OUT_FRAMES = 2048;               // stereo frames per sound decode
constexpr u32 OUT_BYTES = OUT_FRAMES * 2 * 2;  // 8,192
// Growth doubles from here until the data fits: 40,000 bytes appended to an empty assembly take
// 65,536.
constexpr u64 ASSEMBLY_FIRST_CAPACITY = 16 * 1024;
// In 16-bit sample units: a peak must exceed 64, about 0.2% of full scale, to count as sound.
constexpr int AUDIBLE = 64;

// Counters and dump state shared by all streams, unlike the per-movie counts in mpeg_stream.
struct decode_state {
  u32 avc_calls = 0, atrac_calls = 0;
  bool audible_seen = false;
  u64 start_us = 0;
  // Owned raw handle: mpeg_decode_reset must close it before overwriting the struct.
  platform::file_handle* dump = nullptr;
  // Remembers a failed open, so the warning is printed once and the open is not retried for every
  // payload.
  bool dump_failed = false;
};
decode_state s_run;

u32 bytes_per_pixel(s32 mode) { return mode == 3 ? 4 : 2; }

// The 16-bit layouts keep red in the lowest bits. Modes 0 to 2 take two bytes a pixel and mode 3
// four, so this mapping and bytes_per_pixel must change together.
platform::picture_format picture_format_of(s32 mode) {
  switch (mode) {
    case 0: return platform::picture_format::bgr565;
    case 1: return platform::picture_format::bgr555;
    case 2: return platform::picture_format::bgr444;
    default: return platform::picture_format::rgba;
  }
}

// The file is opened at the first payload and truncated then. The flush after each payload keeps
// what was written so far on disk if the run stops abruptly.
void dump_payload(const u8* bytes, u64 length) {
  const std::string& path = mpeg_current_settings().dump_path;
  if (path.empty() || s_run.dump_failed) return;
  if (!s_run.dump) {
    s_run.dump = platform::file_open(path, "wb");
    if (!s_run.dump) {
      s_run.dump_failed = true;
      diag_print("audio", diag_level::warning, "mpeg: cannot write %s\n", path.c_str());
      return;
    }
  }
  platform::file_write(s_run.dump, bytes, length);
  platform::file_flush(s_run.dump);
}

// 1 a picture is ready, 0 more data is needed, -1 the video has ended.
int video_receive(mpeg_stream& s) {
  // The decoder is asked before it is fed, because earlier payloads may already have given it a
  // picture. Only when it has none is another payload taken.
  for (;;) {
    const int r = s.video->receive();
    if (r == 1) return 1;
    // Once flushed, a decoder with nothing to give has no more pictures coming, so the same answer
    // that meant "feed me" before now means the end.
    if (r < 0 || s.video_flushed) {
      s.video_ended = true;
      return -1;
    }
    const mpeg_payload p = mpeg_demux_next(s, mpeg_track::video);
    // Worked out before the returns below, so the ring's waiting count is right even when no
    // payload was found.
    s.pending = static_cast<u32>(s.fill - s.video_pos);
    if (!p.data) return 0;
    // At the end of the stream the decoder may still hold pictures. finish() lets them out: one is
    // returned here, the others one per call through the receive at the top of the loop.
    if (p.length == 0) {
      s.video->finish();
      s.video_flushed = true;
      if (s.video->receive() == 1) return 1;
      s.video_ended = true;
      return -1;
    }
    dump_payload(p.data, p.length);
    s.video->feed(p.data, p.length);
  }
}

// A failure is remembered in video_unavailable, so it is reported once per movie and not tried
// again. The flag also makes sceMpegAtracDecode give silence.
bool open_video(mpeg_stream& s) {
  platform::video_open_error why = platform::video_open_error::none;
  std::string error;
  s.video = mpeg_video_maker()(&why, &error);
  if (s.video) return true;
  if (why == platform::video_open_error::no_library) {
    // FFmpeg is missing: the one line names the library to add, not a decoder.
    diag_print("audio", diag_level::warning, "mpeg: %s; the movie plays black\n", error.c_str());
  } else {
    diag_print("audio", diag_level::warning, "mpeg: FFmpeg could not %s; the movie plays black\n",
               why == platform::video_open_error::open_failed ? "open the decoder" : "find an H.264 decoder");
    if (!error.empty()) diag_print("audio", diag_level::warning, "mpeg: (%s)\n", error.c_str());
  }
  s.video_unavailable = true;
  return false;
}

void write_picture(mpeg_stream& s, u32 out, u32 width_arg) {
  const int w = s.video->width(), h = s.video->height();
  if (w <= 0 || h <= 0) return;
  // Stride is in pixels: the game's width, else the stream's, and at least the picture's width so
  // that rows cannot overlap. A 480x272 picture at stride 512 in mode 3 has a pitch of 2,048 bytes
  // and needs 557,056 bytes of guest memory.
  u32 stride = width_arg ? width_arg : static_cast<u32>(s.frame_width);
  if (stride == 0 || stride < static_cast<u32>(w)) stride = static_cast<u32>(w);
  const u64 pitch = static_cast<u64>(stride) * bytes_per_pixel(s.pixel_mode);
  // The whole rectangle must translate, or nothing is written; the caller counts the picture
  // either way.
  if (u8* pixels = psp_mem_translate(out, static_cast<u64>(h) * pitch)) {
    s.video->convert(picture_format_of(s.pixel_mode), pixels, pitch);
  }
}

void trace_picture(const mpeg_stream& s, int r, u32 out, u32 width_arg) {
  ++s_run.avc_calls;
  const mpeg_settings& settings = mpeg_current_settings();
  if (!settings.trace) return;
  const u32 n = s_run.avc_calls;
  // Two consecutive calls out of every 61: 1 and 2, 62 and 63, 123 and 124.
  if ((n - 1) % 61 < 2) {
    u32 display = 0, stride = 0, format = 0;
    if (mpeg_hooks().display_framebuf) mpeg_hooks().display_framebuf(&display, &stride, &format);
    diag_print("audio", diag_level::warning,
               "mpeg: decode #%u got %d frames %u pos 0x%zX len 0x%zX put 0x%llX to 0x%08X width %u mode %d display "
               "0x%08X/%u fmt %u\n",
               n, r, s.video_frames, static_cast<std::size_t>(s.video_pos), static_cast<std::size_t>(s.fill),
               static_cast<unsigned long long>(s.bytes_put), out, width_arg, s.pixel_mode, display, stride, format);
  }
  if (n == 301 && mpeg_hooks().ge_dump_next_lists) mpeg_hooks().ge_dump_next_lists(4);
}

// The sound's lead over the pictures plus the output latency, in whole sound frames.
void synchronise(mpeg_stream& s) {
  // Called for each decoded sound frame, but acts only once, when both tracks have shown a
  // timestamp. Frames decoded before that are played, not dropped.
  if (s.synchronised || !s.video_pts_seen || !s.audio_pts_seen) return;
  s.synchronised = true;
  const double latency_ms = mpeg_current_settings().sync_ms;
  // Timestamps tick at 90 kHz. The comparison also keeps the unsigned subtraction from wrapping
  // when the sound starts later than the pictures.
  const double lead =
      s.first_audio_pts < s.first_video_pts ? static_cast<double>(s.first_video_pts - s.first_audio_pts) / 90000.0 : 0.0;
  const double total = lead + latency_ms / 1000.0;
  // Rounded to the nearest 2,048-sample frame: no lead and 1,250 ms give 26.9, so 27 frames are
  // dropped. A total of zero or less drops none.
  s.audio_drop = total > 0 ? static_cast<s32>(total * 44100.0 / 2048.0 + 0.5) : 0;
  diag_print("audio", diag_level::warning,
             "mpeg: sound starts %.3f s before the pictures, output latency %.0f ms; dropping its first %d frames\n",
             lead, latency_ms, s.audio_drop);
}

// Copies the payload behind the bytes already waiting. False means the allocation failed, and the
// assembly is then unchanged.
bool assembly_append(mpeg_stream& s, const u8* bytes, u64 length) {
  if (s.assembly_length + length > s.assembly_capacity) {
    u64 capacity = s.assembly_capacity ? s.assembly_capacity : ASSEMBLY_FIRST_CAPACITY;
    while (capacity < s.assembly_length + length) capacity *= 2;
    std::unique_ptr<u8[]> grown(new (std::nothrow) u8[capacity]);
    if (!grown) return false;
    if (s.assembly_length) std::memcpy(grown.get(), s.assembly.get(), s.assembly_length);
    s.assembly = std::move(grown);
    s.assembly_capacity = capacity;
  }
  std::memcpy(s.assembly.get() + s.assembly_length, bytes, length);
  s.assembly_length += length;
  return true;
}

// `bytes` must not exceed assembly_length, or the unsigned length wraps. The ranges overlap, hence
// memmove.
void assembly_drop(mpeg_stream& s, u64 bytes) {
  std::memmove(s.assembly.get(), s.assembly.get() + bytes, s.assembly_length - bytes);
  s.assembly_length -= bytes;
}

// Full scale maps to 32,767 and -32,767; the cast cuts towards zero, so 0.5 becomes 16,383.
s16 to_s16(float v) { return static_cast<s16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }

int write_sound(const platform::decoded_audio& frame, s16* out, int max_frames) {
  const int n = std::min(frame.samples, max_frames);
  // Mono sound goes to both sides.
  const int right = frame.channels > 1 ? 1 : 0;
  for (int k = 0; k < n; ++k) {
    float l = 0, r = 0;
    if (frame.layout == platform::sample_layout::planar_float) {
      l = frame.planes[0][k];
      r = frame.planes[right][k];
    } else if (frame.layout == platform::sample_layout::packed_float) {
      l = frame.packed[k * frame.channels];
      r = frame.packed[k * frame.channels + right];
    }
    out[2 * k] = to_s16(l);
    out[2 * k + 1] = to_s16(r);
  }
  return n;
}

// Decodes the next sound frame that is not dropped into `out`: the stereo frames written.
int audio_decode(mpeg_stream& s, s16* out, int max_frames) {
  for (;;) {
    // Read again on each pass, since an append may have replaced the buffer.
    const u8* a = s.assembly.get();
    bool need_more = false;
    if (s.assembly_length >= 2 && a[0] == 0x0F && a[1] == 0xD0) {
      // A header cut short by the end of a packet waits for the rest like the frame's data.
      const u64 units = s.assembly_length > 7 ? (static_cast<u64>(a[2] & 3) << 8 | a[3]) : 0;
      // The ten-bit length field counts 8-byte units less one, after an 8-byte header. Bytes 2 and
      // 3 of 01 17 give 279 units: 2,240 bytes of data in a 2,248-byte frame.
      const u64 data_length = units * 8 + 8, frame_length = units * 8 + 16;
      if (s.assembly_length <= 7 || s.assembly_length < frame_length) {
        need_more = true;
      } else {
        // Opened only at the first whole frame, because the configuration needs that frame's data
        // length.
        if (!s.audio) {
          platform::audio_decoder_config config{platform::audio_codec::atrac3plus, 44100, 2,
                                                static_cast<int>(data_length), nullptr, 0};
          std::string error;
          s.audio = mpeg_audio_maker()(config, &error);
          if (!s.audio) {
            diag_print("audio", diag_level::warning, "mpeg: no ATRAC3+ decoder; the movie is silent\n");
            s.audio_unavailable = true;
            return 0;
          }
        }
        platform::decoded_audio frame;
        const bool decoded = s.audio->decode(a + 8, data_length, &frame);
        // Removed whether or not it decoded; a bad frame left at the front would be tried forever.
        assembly_drop(s, frame_length);
        if (!decoded) continue;
        synchronise(s);
        // Dropped frames are still decoded, so the decoder's state runs on unbroken. One call may
        // pass over several; if the data runs out first, the remaining count carries over to the
        // next call.
        if (s.audio_drop > 0) {
          --s.audio_drop;
          continue;
        }
        return write_sound(frame, out, max_frames);
      }
    } else if (s.assembly_length >= 2) {
      // The search starts at 1 because no header stands at 0, so each pass drops at least one
      // byte. The last byte is kept as it may be the 0F of a header whose D0 comes next: 11 22 33
      // 0F leaves 0F.
      u64 next = 1;
      while (next + 1 < s.assembly_length && !(a[next] == 0x0F && a[next + 1] == 0xD0)) ++next;
      assembly_drop(s, next);  // with no header in sight all but the last byte go
      continue;
    } else {
      need_more = true;
    }
    if (need_more) {
      const mpeg_payload p = mpeg_demux_next(s, mpeg_track::audio);
      // Waiting for data and the end of the stream both give silence; a partial frame stays in the
      // assembly for a later call.
      if (!p.data || p.length == 0) return 0;
      if (!assembly_append(s, p.data, p.length)) return 0;
    }
  }
}

void trace_sound(const mpeg_stream& s, const s16* out, int frames) {
  const mpeg_settings& settings = mpeg_current_settings();
  const u32 n = s_run.atrac_calls;
  int peak = 0;
  // Widened to int so that the absolute value of -32,768 fits.
  for (int k = 0; k < 2 * frames; ++k) peak = std::max(peak, std::abs(static_cast<int>(out[k])));
  if (!settings.trace) return;
  if (peak > AUDIBLE && !s_run.audible_seen) {
    s_run.audible_seen = true;
    diag_print("audio", diag_level::warning, "mpeg: first audible audio at decode #%u (video frame %u)\n",
               s.audio_frames, s.video_frames);
    audio_mark_decoded(audio_clock_us());  // the mixer reports when this sound reaches a channel
  }
  // Calls 1, 101, 201 and so on, comparing wall time since registration with the movie time of
  // each track, to show drift.
  if ((n - 1) % 100 == 0) {
    const double seconds = static_cast<double>(platform::monotonic_us() - s_run.start_us) / 1e6;
    diag_print("audio", diag_level::warning,
               "mpeg: at %.2f s: video %u frames (%.2f s of movie), audio %u frames (%.2f s)\n", seconds,
               s.video_frames, s.video_frames * 3003.0 / 90000.0, s.audio_frames, s.audio_frames * 2048.0 / 44100.0);
  }
  if (n <= 3 || (n - 1) % 100 == 0)
    diag_print("audio", diag_level::warning, "mpeg: audio #%u %d samples, peak %d\n", n, frames, peak);
}

}  // namespace

// Closes the dump before the state is replaced, and restarts the clock that trace_sound measures
// from.
void mpeg_decode_reset() {
  if (s_run.dump) platform::file_close(s_run.dump);
  s_run = decode_state{};
  s_run.start_us = platform::monotonic_us();
}

// int sceMpegAvcDecode(SceMpeg* handle, SceMpegAu* au, int width, void** buffer, int* result)
//     -> 0 (result 1 when a picture was produced), -1 no stream, 0x80628002 nothing to decode
void sceMpegAvcDecode() {
  mpeg_stream* s = mpeg_find(arg_u32(0));
  if (!s) return set_v0(0xFFFFFFFF);
  const u32 ring = mpeg_ring_of(*s);
  if (ring == 0 || psp_load_u32(ring + 4) == 0 || mpeg_avc_exhausted(*s)) return set_v0(MPEG_ERROR_AVC_DECODE);
  const u32 width_arg = arg_u32(2), out_word = arg_u32(3), result = arg_u32(4);
  // The return value is 0 even without a picture; the game tells by the result word, which is 1
  // only for a picture and is skipped when its address is null or unmapped.
  const auto answer = [&](int produced) {
    if (result != 0 && psp_mem_translate(result, 4)) psp_store_u32(result, produced == 1 ? 1 : 0);
    set_v0(0);
  };
  // The decoder is opened late: until the header is parsed and the buffer reaches the stream's
  // start, the call answers "no picture" and the game tries again.
  if (!s->video_unavailable && !s->video) {
    const u32 start = mpeg_stream_start(*s);
    if (!s->parsed || s->fill < start) return answer(0);
    if (open_video(*s)) {
      // Both tracks start past any header, so it is never demultiplexed and does not count as
      // pending.
      s->video_pos = s->audio_pos = start;
      s->pending = static_cast<u32>(s->fill - start);
    }
  }
  if (s->video_unavailable) {
    // Black pictures at the stream's pace: one estimated frame of data per call.
    ++s->video_frames;
    // Draining the count lets the ring empty as if pictures were decoded. The minimum stops the
    // unsigned value wrapping: 1,000 pending less a 6,000-byte frame gives 0.
    s->pending -= std::min(s->bytes_per_frame, s->pending);
    mpeg_update_ring_waiting(*s);
    trace_picture(*s, 1, 0, width_arg);
    return answer(1);
  }
  const int r = video_receive(*s);
  u32 out = 0;
  if (r == 1) {
    // The argument points to a word holding the frame buffer's address. Without a usable address
    // the picture is still consumed and counted.
    out = out_word != 0 && psp_mem_translate(out_word, 4) ? psp_load_u32(out_word) : 0;
    if (out != 0) write_picture(*s, out, width_arg);
    ++s->video_frames;
  }
  mpeg_update_ring_waiting(*s);
  trace_picture(*s, r, out, width_arg);
  answer(r);
}

// int sceMpegAtracDecode(SceMpeg* handle, SceMpegAu* au, void* buffer, int init) -> 0, -1 no
//     stream; the buffer gets 2,048 stereo frames of signed 16-bit samples (silence without sound)
void sceMpegAtracDecode() {
  mpeg_stream* s = mpeg_find(arg_u32(0));
  if (!s) return set_v0(0xFFFFFFFF);
  u8* out = psp_mem_translate(arg_u32(2), OUT_BYTES);
  int frames = 0;
  if (out) {
    // Cleared first, so every path that yields no sound leaves silence.
    std::memset(out, 0, OUT_BYTES);
    // Sound waits for the video decoder, since opening it is what places audio_pos at the stream's
    // start.
    if (s->video && !s->video_unavailable && !s->audio_unavailable) {
      s16 pcm[OUT_FRAMES * 2] = {};
      frames = audio_decode(*s, pcm, OUT_FRAMES);
      // The whole buffer is copied, so anything past the decoded frames is zero.
      std::memcpy(out, pcm, OUT_BYTES);  // guest samples are little-endian, as the host's
    }
  }
  // Counts calls, silent ones included, so the traced sound time follows what the game asked for.
  ++s->audio_frames;
  ++s_run.atrac_calls;
  if (out) trace_sound(*s, reinterpret_cast<const s16*>(out), frames);
  set_v0(0);
}

// May be called again: the resets clear the records, read the settings anew and close an open
// dump.
void mpeg_register() {
  mpeg_demux_reset();
  mpeg_decode_reset();
  static const hle_function ENTRIES[] = {
      {firmware::sceMpegInit, sceMpegInit},
      {firmware::sceMpegFinish, sceMpegFinish},
      {firmware::sceMpegQueryMemSize, sceMpegQueryMemSize},
      {firmware::sceMpegRingbufferQueryMemSize, sceMpegRingbufferQueryMemSize},
      {firmware::sceMpegRingbufferConstruct, sceMpegRingbufferConstruct},
      {firmware::sceMpegRingbufferDestruct, sceMpegRingbufferDestruct},
      {firmware::sceMpegCreate, sceMpegCreate},
      {firmware::sceMpegDelete, sceMpegDelete},
      {firmware::sceMpegQueryStreamOffset, sceMpegQueryStreamOffset},
      {firmware::sceMpegQueryStreamSize, sceMpegQueryStreamSize},
      {firmware::sceMpegRegistStream, sceMpegRegistStream},
      {firmware::sceMpegUnRegistStream, sceMpegUnRegistStream},
      {firmware::sceMpegFlushAllStream, sceMpegFlushAllStream},
      {firmware::sceMpegMallocAvcEsBuf, sceMpegMallocAvcEsBuf},
      {firmware::sceMpegFreeAvcEsBuf, sceMpegFreeAvcEsBuf},
      {firmware::sceMpegInitAu, sceMpegInitAu},
      {firmware::sceMpegQueryAtracEsSize, sceMpegQueryAtracEsSize},
      {firmware::sceMpegRingbufferAvailableSize, sceMpegRingbufferAvailableSize},
      {firmware::sceMpegRingbufferPut, sceMpegRingbufferPut},
      {firmware::sceMpegGetAvcAu, sceMpegGetAvcAu},
      {firmware::sceMpegGetAtracAu, sceMpegGetAtracAu},
      {firmware::sceMpegAvcDecode, sceMpegAvcDecode},
      {firmware::sceMpegAvcDecodeStop, sceMpegAvcDecodeStop},
      {firmware::sceMpegAvcDecodeMode, sceMpegAvcDecodeMode},
      {firmware::sceMpegAtracDecode, sceMpegAtracDecode},
  };
  hle_register_functions(ENTRIES);
}
