// Atrac music: container parsing, lazy decoder set-up, frame caching with priming after a seek,
// loops and the end of the data. Only the CPU token holder runs these handlers.
#include "host/audio/atrac.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"

namespace {

constexpr s64 S32_MAX = 0x7FFFFFFF;
constexpr int PCM_FRAMES = 2048;

struct atrac_stream {
  u32 in_use;
  u32 buffer_address;
  s32 buffer_size;
  atrac_format format;
  s32 next_sample;
  s32 loops_remaining;  // 0 none, -1 forever, n > 0 that many more
  std::unique_ptr<platform::audio_decoder> decoder;
  s32 cached_frame;
  s32 decoder_failed;
  s16 pcm[PCM_FRAMES * 2];
};

atrac_stream s_streams[ATRAC_STREAMS];
atrac_decoder_factory s_factory = platform::open_audio_decoder;

u32 le16(const u8* p) { return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8); }
u32 le32(const u8* p) { return le16(p) | (le16(p + 2) << 16); }

// Sample positions stay below the largest s32, so that the position after the last sample (end
// + 1) still fits.
constexpr s64 LAST_SAMPLE_MAX = S32_MAX - 1;
s32 clamp_sample(s64 v) { return static_cast<s32>(std::clamp<s64>(v, -1, LAST_SAMPLE_MAX)); }

int frame_samples(const atrac_stream& s) {
  return s.format.codec == 1 ? ATRAC3PLUS_FRAME_SAMPLES : ATRAC3_FRAME_SAMPLES;
}

const char* codec_name(int codec) { return codec == 1 ? "ATRAC3plus" : "ATRAC3"; }

void free_stream(atrac_stream& s) {
  s.decoder.reset();
  s.in_use = 0;
  s.format = atrac_format{};
  s.buffer_address = 0;
  s.buffer_size = 0;
  s.next_sample = 0;
  s.loops_remaining = 0;
  s.cached_frame = -1;
  s.decoder_failed = 0;
}

// The stream of the id in a0, or null with v0 = the bad-id error.
atrac_stream* stream_arg() {
  const u32 id = arg_u32(0);
  if (id >= ATRAC_STREAMS || !s_streams[id].in_use) {
    set_v0(ATRAC_ERROR_BAD_ID);
    return nullptr;
  }
  return &s_streams[id];
}

void store_if(u32 address, u32 value) {
  if (address != 0) psp_store_u32(address, value);
}

bool open_decoder(atrac_stream& s) {
  if (s.decoder_failed) return false;
  if (s.decoder) return true;
  platform::audio_decoder_config config{};
  config.codec = s.format.codec == 1 ? platform::audio_codec::atrac3plus : platform::audio_codec::atrac3;
  config.sample_rate = static_cast<int>(std::min<u32>(s.format.sample_rate, 0x7FFFFFFF));
  config.channels = s.format.channels;
  config.block_align = static_cast<int>(s.format.block_align);
  // ATRAC3 carries its coding set-up in the format's extension: the bytes after the first 18,
  // as many as its 16-bit size at +16 says, within the chunk and the buffer.
  std::vector<u8> extradata;
  const u8* buffer = psp_mem_translate(s.buffer_address, static_cast<u64>(s.buffer_size));
  const u64 fmt = s.format.format_offset;
  if (buffer && s.format.codec == 0 && s.format.format_size > 17 && fmt + 18 <= static_cast<u64>(s.buffer_size)) {
    const u64 declared = le16(buffer + fmt + 16);
    const u64 in_chunk = s.format.format_size - 18;
    const u64 in_buffer = static_cast<u64>(s.buffer_size) - (fmt + 18);
    const u64 size = std::min({declared, in_chunk, in_buffer});
    extradata.assign(buffer + fmt + 18, buffer + fmt + 18 + size);
  }
  config.extradata = extradata.empty() ? nullptr : extradata.data();
  config.extradata_size = extradata.size();
  std::string error;
  s.decoder = s_factory(config, &error);
  if (!s.decoder) {
    if (error.empty()) {
      diag_print("audio", diag_level::warning, "atrac: no %s decoder; the music is silent\n",
                 codec_name(s.format.codec));
    } else {
      diag_print("audio", diag_level::warning, "atrac: no %s decoder (%s); the music is silent\n",
                 codec_name(s.format.codec), error.c_str());
    }
    s.decoder_failed = 1;
    return false;
  }
  s.cached_frame = -1;
  return true;
}

// Decodes frame k; with `output`, converts it into the PCM buffer. False when the frame lies
// outside the data chunk or the buffer, or the decoder fails.
bool decode_frame(atrac_stream& s, s64 k, bool output) {
  const u64 block = s.format.block_align;
  if (k < 0) return false;
  const u64 start = s.format.data_offset + block * static_cast<u64>(k);
  const u64 end = start + block;
  if (end > s.format.data_offset + s.format.data_size || end > static_cast<u64>(s.buffer_size)) return false;
  const u8* buffer = psp_mem_translate(s.buffer_address, static_cast<u64>(s.buffer_size));
  if (!buffer) return false;
  platform::decoded_audio frame;
  if (!s.decoder->decode(buffer + start, block, &frame)) return false;
  if (!output) return true;
  std::memset(s.pcm, 0, sizeof s.pcm);
  const int channels = s.format.channels;
  const int n = std::clamp(frame.samples, 0, frame_samples(s));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < channels; ++j) {
      const int from = j < frame.channels ? j : 0;
      float v = 0.0f;
      if (frame.layout == platform::sample_layout::planar_float && frame.planes) {
        v = frame.planes[from][i];
      } else if (frame.layout == platform::sample_layout::packed_float && frame.packed) {
        v = frame.packed[static_cast<size_t>(i) * frame.channels + from];
      }
      v = std::clamp(v, -1.0f, 1.0f);  // NaN stays NaN: guard it below
      s.pcm[i * channels + j] = v == v ? static_cast<s16>(v * 32767.0f) : 0;
    }
  }
  return true;
}

void fill_output(atrac_stream& s, u8* out, s32 n) {
  const int spf = frame_samples(s);
  const int channels = s.format.channels;
  std::memset(out, 0, static_cast<size_t>(n) * channels * 2);
  for (s32 v = 0; v < n;) {
    const s64 absolute = static_cast<s64>(s.next_sample) + s.format.skip + v;
    const s64 k = absolute / spf;
    const s32 w = static_cast<s32>(absolute % spf);
    const s32 run = std::min<s32>(n - v, spf - w);
    bool have = k == s.cached_frame;
    if (!have && open_decoder(s)) {
      if (k != static_cast<s64>(s.cached_frame) + 1) {
        // A jump (the first frame, a loop): restart the decoder and prime it with the frame
        // before, since each frame's output overlaps the previous one.
        s.decoder->flush();
        if (k > 0) decode_frame(s, k - 1, false);
      }
      s.cached_frame = -1;
      if (decode_frame(s, k, true) && k <= S32_MAX) {
        s.cached_frame = static_cast<s32>(k);
        have = true;
      }
    }
    if (have) {
      std::memcpy(out + static_cast<size_t>(v) * channels * 2, s.pcm + static_cast<size_t>(w) * channels,
                  static_cast<size_t>(run) * channels * 2);
    }
    v += run;
  }
}

}  // namespace

bool atrac_parse_riff(const u8* bytes, u64 size, atrac_format* out) {
  atrac_format f;
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  f.loop_start = -1;
  f.loop_end = -1;
  if (size < 20) return false;
  bool have_format = false;
  bool have_fact = false;
  for (u64 at = 12; at + 8 <= size;) {
    const u8* chunk = bytes + at;
    const u64 c = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && c >= 16 && at + 24 <= size) {
      const u32 tag = le16(chunk + 8);
      if (tag == 0xFFFE) {
        f.codec = 1;
      } else if (tag == 0x0270) {
        f.codec = 0;
      } else {
        return false;
      }
      f.channels = static_cast<int>(le16(chunk + 10));
      f.sample_rate = le32(chunk + 12);
      f.block_align = le16(chunk + 20);
      f.format_offset = at + 8;
      f.format_size = c;
      have_format = true;
    } else if (std::memcmp(chunk, "fact", 4) == 0 && c >= 4 && at + 12 <= size) {
      f.end_sample = clamp_sample(static_cast<s64>(le32(chunk + 8)) - 1);
      have_fact = true;
      if (c >= 8 && at + 16 <= size) f.skip = le32(chunk + 12);
    } else if (std::memcmp(chunk, "smpl", 4) == 0 && c >= 60 && at + 68 <= size) {
      if (le32(chunk + 36) != 0) {
        f.loop_start = static_cast<s32>(le32(chunk + 52));
        f.loop_end = static_cast<s32>(le32(chunk + 56));
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      f.data_size = c;
      f.data_offset = at + 8;
      f.has_data = true;
      break;
    }
    at += 8 + c + (c & 1);  // chunks are padded to even sizes
  }
  if (!have_format || f.channels < 1 || f.channels > 2 || f.block_align == 0) return false;
  if (!have_fact) {
    const s64 spf = f.codec == 1 ? ATRAC3PLUS_FRAME_SAMPLES : ATRAC3_FRAME_SAMPLES;
    f.end_sample = f.has_data ? clamp_sample(static_cast<s64>(f.data_size / f.block_align) * spf - 1) : -1;
  }
  *out = f;
  return true;
}

void atrac_set_decoder_factory(atrac_decoder_factory factory) {
  s_factory = factory ? factory : platform::open_audio_decoder;
}

void atrac_clear() {
  for (atrac_stream& s : s_streams) free_stream(s);
}

// int sceAtracSetDataAndGetID(void* buffer, int size) -> id, or 0x80630003 (no free id),
//   0x80630006 (buffer not mapped or not a usable file)
void sceAtracSetDataAndGetID() {
  int id = -1;
  for (int i = 0; i < ATRAC_STREAMS && id < 0; ++i) {
    if (!s_streams[i].in_use) id = i;
  }
  if (id < 0) return set_v0(ATRAC_ERROR_NO_FREE_ID);
  const u32 address = arg_u32(0);
  const s32 size = arg_s32(1);
  const u8* buffer = size > 0 ? psp_mem_translate(address, static_cast<u64>(size)) : nullptr;
  atrac_format format;
  if (!buffer || !atrac_parse_riff(buffer, static_cast<u64>(size), &format)) return set_v0(ATRAC_ERROR_BAD_DATA);
  atrac_stream& s = s_streams[id];
  free_stream(s);
  s.in_use = 1;
  s.buffer_address = address;
  s.buffer_size = size;
  s.format = format;
  const u64 in_memory =
      format.has_data && format.data_offset < static_cast<u64>(size) ? static_cast<u64>(size) - format.data_offset : 0;
  diag_print("audio", diag_level::warning,
             "atrac: id %d, %s, %d ch, %u Hz, %d samples (skip %d), loop %d..%d, %u of %u data bytes in memory%s\n", id,
             codec_name(format.codec), format.channels, format.sample_rate,
             static_cast<int>(std::min<s64>(static_cast<s64>(format.end_sample) + 1, S32_MAX)),
             static_cast<int>(format.skip), format.loop_start, format.loop_end, static_cast<u32>(in_memory),
             static_cast<u32>(format.data_size), "");
  set_v0(static_cast<u32>(id));
}

// int sceAtracReleaseAtracID(int id) -> 0, or 0x80630005
void sceAtracReleaseAtracID() {
  atrac_stream* s = stream_arg();
  if (!s) return;
  free_stream(*s);
  set_v0(0);
}

// int sceAtracDecodeData(int id, u16* out, int* samples, int* end, int* remain_frames)
//   -> 0, or 0x80630024 when everything up to the end has been decoded, 0x80630005
void sceAtracDecodeData() {
  atrac_stream* s = stream_arg();
  if (!s) return;
  const u32 out = arg_u32(1);
  const u32 samples_ptr = arg_u32(2);
  const u32 end_ptr = arg_u32(3);
  const u32 remain_ptr = arg_u32(4);
  const bool looping = s->loops_remaining != 0;
  const s32 end = static_cast<s32>(
      std::min<s64>(looping && s->format.loop_end >= 0 ? s->format.loop_end : s->format.end_sample, LAST_SAMPLE_MAX));
  if (s->next_sample > end) {
    store_if(samples_ptr, 0);
    store_if(end_ptr, 1);
    store_if(remain_ptr, 0xFFFFFFFF);
    return set_v0(ATRAC_ERROR_ALL_DECODED);
  }
  const s32 n = static_cast<s32>(std::min<s64>(frame_samples(*s), static_cast<s64>(end) - s->next_sample + 1));
  if (out != 0) {
    if (u8* host = psp_mem_translate(out, static_cast<u64>(n) * s->format.channels * 2)) fill_output(*s, host, n);
  }
  bool finished = false;
  s->next_sample += n;
  if (s->next_sample > end) {
    if (looping && s->format.loop_start >= 0) {
      s->next_sample = s->format.loop_start;
      if (s->loops_remaining > 0) --s->loops_remaining;
    } else {
      finished = true;
    }
  }
  store_if(samples_ptr, static_cast<u32>(n));
  store_if(end_ptr, finished ? 1 : 0);
  store_if(remain_ptr, 0xFFFFFFFF);
  set_v0(0);
}

// int sceAtracGetRemainFrame(int id, int* remain) -> 0; -1: the whole file is in memory
void sceAtracGetRemainFrame() {
  if (!stream_arg()) return;
  store_if(arg_u32(1), 0xFFFFFFFF);
  set_v0(0);
}

// int sceAtracGetSoundSample(int id, int* end_sample, int* loop_start, int* loop_end) -> 0
void sceAtracGetSoundSample() {
  atrac_stream* s = stream_arg();
  if (!s) return;
  store_if(arg_u32(1), static_cast<u32>(s->format.end_sample));
  store_if(arg_u32(2), static_cast<u32>(s->format.loop_start));
  store_if(arg_u32(3), static_cast<u32>(s->format.loop_end));
  set_v0(0);
}

// int sceAtracGetBitrate(int id, int* kbps) -> 0
void sceAtracGetBitrate() {
  atrac_stream* s = stream_arg();
  if (!s) return;
  // Bits per second of frames of 2,048 (ATRAC3plus) or 1,024 samples.
  const u64 bytes_rate = static_cast<u64>(s->format.block_align) * s->format.sample_rate;
  const u64 bits = s->format.codec == 1 ? bytes_rate >> 8 : bytes_rate >> 7;
  store_if(arg_u32(1), static_cast<u32>(bits / 1000));
  set_v0(0);
}

// int sceAtracSetLoopNum(int id, int count) -> 0, or 0x80630021 when the file has no loop
void sceAtracSetLoopNum() {
  atrac_stream* s = stream_arg();
  if (!s) return;
  if (s->format.loop_start < 0) return set_v0(ATRAC_ERROR_NO_LOOP);
  s->loops_remaining = arg_s32(1);
  set_v0(0);
}

// int sceAtracGetLoopStatus(int id, int* loops_remaining, int* has_loop) -> 0
void sceAtracGetLoopStatus() {
  atrac_stream* s = stream_arg();
  if (!s) return;
  store_if(arg_u32(1), static_cast<u32>(s->loops_remaining));
  store_if(arg_u32(2), s->format.loop_start >= 0 ? 1 : 0);
  set_v0(0);
}

// int sceAtracGetNextDecodePosition(int id, int* sample) -> 0, or 0x80630024 past the end
void sceAtracGetNextDecodePosition() {
  atrac_stream* s = stream_arg();
  if (!s) return;
  if (s->next_sample > s->format.end_sample) return set_v0(ATRAC_ERROR_ALL_DECODED);
  store_if(arg_u32(1), static_cast<u32>(s->next_sample));
  set_v0(0);
}

// int sceAtracGetStreamDataInfo(int id, u8** write, u32* write_size, u32* read_position) -> 0
void sceAtracGetStreamDataInfo() {
  atrac_stream* s = stream_arg();
  if (!s) return;
  store_if(arg_u32(1), s->buffer_address);
  store_if(arg_u32(2), 0);
  store_if(arg_u32(3), static_cast<u32>(s->buffer_size));
  set_v0(0);
}

void atrac_register() {
  atrac_clear();
  static const hle_function ENTRIES[] = {
      {firmware::sceAtracSetDataAndGetID, sceAtracSetDataAndGetID},
      {firmware::sceAtracReleaseAtracID, sceAtracReleaseAtracID},
      {firmware::sceAtracDecodeData, sceAtracDecodeData},
      {firmware::sceAtracGetRemainFrame, sceAtracGetRemainFrame},
      {firmware::sceAtracGetSoundSample, sceAtracGetSoundSample},
      {firmware::sceAtracGetBitrate, sceAtracGetBitrate},
      {firmware::sceAtracSetLoopNum, sceAtracSetLoopNum},
      {firmware::sceAtracGetLoopStatus, sceAtracGetLoopStatus},
      {firmware::sceAtracGetNextDecodePosition, sceAtracGetNextDecodePosition},
      {firmware::sceAtracGetStreamDataInfo, sceAtracGetStreamDataInfo},
  };
  hle_register_functions(ENTRIES);
}
