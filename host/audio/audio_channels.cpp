// The sceAudio output channels and the pacing of their blocking outputs. Only the CPU token
// holder touches the channel table; the sink copies each block before it returns.
#include "host/audio/audio_channels.h"

#include <algorithm>
#include <cstdio>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/platform/process.h"
#include "host/platform/time.h"

namespace {

constexpr int TRACED_BLOCKING_OUTPUTS = 4;

struct audio_channel {
  s32 reserved;
  u32 sample_count;  // per block and side
  u32 format;
  u64 deadline_us;   // of its blocking output, on the pacing clock
};

audio_channel s_channels[AUDIO_CHANNEL_COUNT];
audio_sink_fn s_sink = nullptr;
u64 (*s_clock_us)() = platform::monotonic_us;
void (*s_park)(u64 us) = nullptr;  // null: a plain sleep

void park_for(u64 us) {
  if (s_park) {
    s_park(us);
  } else {
    platform::sleep_us(us);
  }
}
bool s_trace = false;
diag_limit s_blocking_trace{"audio", "traced blocking outputs", TRACED_BLOCKING_OUTPUTS};

audio_channel* channel_at(u32 channel) { return channel < AUDIO_CHANNEL_COUNT ? &s_channels[channel] : nullptr; }

// Hands one block to the sink; the reserved flag is not consulted, like the firmware's.
void output(u32 channel, u32 left_volume, u32 right_volume, u32 buffer) {
  const audio_channel* c = channel_at(channel);
  if (!s_sink || !c || c->sample_count == 0) return;
  const int stereo = c->format != AUDIO_FORMAT_MONO;
  const u8* samples = psp_mem_translate(buffer, static_cast<u64>(c->sample_count) * (stereo ? 4 : 2));
  if (!samples) return;
  s_sink(static_cast<int>(channel), samples, c->sample_count, stereo, static_cast<int>(left_volume & 0xFFFF),
         static_cast<int>(right_volume & 0xFFFF));
}

// Lets the channel run at most max(one block, 35 ms) ahead of the clock, parking until then so
// that other guest threads run meanwhile (again when the park ends early).
void pace(u32 channel) {
  audio_channel* c = channel_at(channel);
  if (!c) return;
  const u64 duration = static_cast<u64>(c->sample_count) * 1000000 / AUDIO_SAMPLE_RATE;
  c->deadline_us = std::max(c->deadline_us, s_clock_us()) + duration;
  const u64 lead = std::max(duration, AUDIO_LEAD_US);
  for (u64 now = s_clock_us(); now + lead < c->deadline_us; now = s_clock_us()) park_for(c->deadline_us - lead - now);
}

// Every output answers the channel's block length (0 for an invalid channel).
void answer_length(u32 channel) {
  const audio_channel* c = channel_at(channel);
  set_v0(c ? c->sample_count : 0);
}

void trace_blocking(u32 channel, u32 buffer) {
  if (!s_trace || !s_blocking_trace.print_next()) return;
  const audio_channel* c = channel_at(channel);
  diag_print("audio", diag_level::warning, "audio: OutputBlocking ch %u samples %u buf 0x%08X\n", channel,
             c ? c->sample_count : 0, buffer);
}

// int sceAudioChReserve(int channel, int samples, int format) -> the channel, or 0x80000001 when
//   none is free or the number is above 7; a negative channel takes the first free one
void sceAudioChReserve() {
  s32 channel = arg_s32(0);
  if (channel < 0) {
    channel = -1;
    for (int i = 0; i < AUDIO_CHANNEL_COUNT; ++i) {
      if (!s_channels[i].reserved) {
        channel = i;
        break;
      }
    }
    if (channel < 0) return set_v0(KERR_AUDIO_CHANNEL);
  }
  audio_channel* c = channel_at(static_cast<u32>(channel));
  if (!c) return set_v0(KERR_AUDIO_CHANNEL);
  c->sample_count = arg_u32(1);
  c->format = arg_u32(2);
  c->reserved = 1;
  if (s_trace) {
    diag_print("audio", diag_level::warning, "audio: ChReserve ch %d samples %u format %u\n", channel, c->sample_count,
               c->format);
  }
  set_v0(static_cast<u32>(channel));
}

// int sceAudioChRelease(int channel) -> 0, or 0x80000001 above 7
void sceAudioChRelease() {
  audio_channel* c = channel_at(arg_u32(0));
  if (!c) return set_v0(KERR_AUDIO_CHANNEL);
  c->reserved = 0;
  set_v0(0);
}

// int sceAudioOutput(int channel, int volume, void* buffer) -> the block length
void sceAudioOutput() {
  output(arg_u32(0), arg_u32(1), arg_u32(1), arg_ptr(2));
  answer_length(arg_u32(0));
}

// int sceAudioOutputPanned(int channel, int left, int right, void* buffer) -> the block length
void sceAudioOutputPanned() {
  output(arg_u32(0), arg_u32(1), arg_u32(2), arg_ptr(3));
  answer_length(arg_u32(0));
}

// int sceAudioOutputBlocking(int channel, int volume, void* buffer) -> the block length, once the
//   channel is no further ahead of the clock than its lead
void sceAudioOutputBlocking() {
  const u32 channel = arg_u32(0);
  const u32 buffer = arg_ptr(2);
  trace_blocking(channel, buffer);
  output(channel, arg_u32(1), arg_u32(1), buffer);
  pace(channel);
  answer_length(channel);
}

// int sceAudioOutputPannedBlocking(int channel, int left, int right, void* buffer) -> as above
void sceAudioOutputPannedBlocking() {
  const u32 channel = arg_u32(0);
  const u32 buffer = arg_ptr(3);
  trace_blocking(channel, buffer);
  output(channel, arg_u32(1), arg_u32(2), buffer);
  pace(channel);
  answer_length(channel);
}

// int sceAudioSetChannelDataLen(int channel, int samples) -> 0, or 0x80260003 above 7
void sceAudioSetChannelDataLen() {
  audio_channel* c = channel_at(arg_u32(0));
  if (!c) return set_v0(KERR_AUDIO_CHANNEL_LENGTH);
  c->sample_count = arg_u32(1);
  if (s_trace)
    diag_print("audio", diag_level::warning, "audio: SetChannelDataLen ch %u samples %u\n", arg_u32(0),
               c->sample_count);
  set_v0(0);
}

const hle_function AUDIO_FUNCTIONS[] = {
    {firmware::sceAudioChReserve, sceAudioChReserve},
    {firmware::sceAudioChRelease, sceAudioChRelease},
    {firmware::sceAudioOutput, sceAudioOutput},
    {firmware::sceAudioOutputPanned, sceAudioOutputPanned},
    {firmware::sceAudioOutputBlocking, sceAudioOutputBlocking},
    {firmware::sceAudioOutputPannedBlocking, sceAudioOutputPannedBlocking},
    {firmware::sceAudioGetChannelRestLength, hle_return_zero},
    {firmware::sceAudioSetChannelDataLen, sceAudioSetChannelDataLen},
    {firmware::sceAudioChangeChannelConfig, hle_return_zero},
    {firmware::sceAudioChangeChannelVolume, hle_return_zero},
};

}  // namespace

void audio_channels_reset() {
  for (audio_channel& c : s_channels) c = {};
  s_trace = diag_trace_on("tarrow_sas");
  s_blocking_trace.reset();
}

void sce_audio_set_sink(audio_sink_fn sink) { s_sink = sink; }
void audio_channels_set_park(void (*park)(u64 us)) { s_park = park; }
void audio_channels_set_clock(u64 (*now_us)()) { s_clock_us = now_us ? now_us : platform::monotonic_us; }

u64 audio_channel_deadline(int channel) {
  const audio_channel* c = channel_at(static_cast<u32>(channel));
  return c ? c->deadline_us : 0;
}

void audio_channels_register() {
  hle_register_functions(AUDIO_FUNCTIONS);
}
