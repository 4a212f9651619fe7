// The firmware's Atrac library ("sceAtrac3plus"): ATRAC3 and ATRAC3plus music in RIFF/WAVE
// containers that the game hands over whole in guest memory, decoded frame by frame through a
// platform decoder opened on the first decode. Only the CPU token holder calls in.
#pragma once

#include <memory>
#include <string>

#include "host/core/types.h"
#include "host/platform/audio_decoder.h"

constexpr int ATRAC_STREAMS = 6;
constexpr u32 ATRAC_ERROR_NO_FREE_ID = 0x80630003;
constexpr u32 ATRAC_ERROR_BAD_ID = 0x80630005;
constexpr u32 ATRAC_ERROR_BAD_DATA = 0x80630006;
constexpr u32 ATRAC_ERROR_NO_LOOP = 0x80630021;
constexpr u32 ATRAC_ERROR_ALL_DECODED = 0x80630024;

constexpr int ATRAC3PLUS_FRAME_SAMPLES = 2048;
constexpr int ATRAC3_FRAME_SAMPLES = 1024;

// What the container says. Offsets and sizes are 64-bit, so no chunk size can wrap them; sample
// positions are clamped to the firmware's signed 32-bit range.
struct atrac_format {
  int channels = 0;
  int codec = 0;               // 1 ATRAC3plus, 0 ATRAC3
  u32 block_align = 0;         // bytes per encoded frame
  u32 sample_rate = 0;
  s32 end_sample = -1;         // index of the last sample
  s32 loop_start = -1;         // -1: no loop
  s32 loop_end = -1;
  u32 skip = 0;                // encoder delay, in samples
  u64 data_offset = 0;         // payload of "data" within the buffer
  u64 data_size = 0;           // as the chunk declares it (may pass the buffer's end)
  u64 format_offset = 0;       // payload of "fmt "
  u64 format_size = 0;
  bool has_data = false;
};

// Parses a whole RIFF/WAVE file: false when it is not one or not usable (no "fmt " chunk of
// ATRAC3 or ATRAC3plus with 1 or 2 channels and a non-zero block align).
bool atrac_parse_riff(const u8* bytes, u64 size, atrac_format* out);

// The decoder maker (tests install a fake); null restores the platform's.
using atrac_decoder_factory = std::unique_ptr<platform::audio_decoder> (*)(const platform::audio_decoder_config&,
                                                                          std::string* error);
void atrac_set_decoder_factory(atrac_decoder_factory factory);

// Clears all streams and registers the sceAtrac3plus functions with the firmware registry.
void atrac_register();
// Frees every stream and its decoder (start-up, tests).
void atrac_clear();

// The firmware handlers, registered by atrac_register; declared for tests.
void sceAtracSetDataAndGetID();
void sceAtracReleaseAtracID();
void sceAtracDecodeData();
void sceAtracGetRemainFrame();
void sceAtracGetSoundSample();
void sceAtracGetBitrate();
void sceAtracSetLoopNum();
void sceAtracGetLoopStatus();
void sceAtracGetNextDecodePosition();
void sceAtracGetStreamDataInfo();
