// The SAS voice synthesizer: voice records, VAG decoding through guest memory, pitch stepping,
// the four-stage envelope and the grain mix. Only the CPU token holder runs these handlers.
#include "host/audio/sas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/audio/vag.h"
#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/platform/process.h"

namespace {

enum envelope_state : s32 { ENV_OFF, ENV_ATTACK, ENV_DECAY, ENV_SUSTAIN, ENV_RELEASE };

constexpr s32 PITCH_ONE = 4096;
constexpr s32 DEFAULT_ATTACK = 0x1000000;
constexpr s32 DEFAULT_DECAY = 0x200000;
constexpr s32 DEFAULT_SUSTAIN = 0x30000000;
constexpr s32 DEFAULT_RELEASE = 0x400000;
constexpr u32 DEFAULT_GRAIN = 256;
constexpr u32 DEFAULT_RATE = 44100;

struct sas_voice {
  u32 sample_address;
  s32 sample_size;
  s32 loop;
  s32 read_position;
  s32 loop_position;
  s32 data_ended;
  s32 sample_index;
  s32 history1;
  s32 history2;
  s16 samples[VAG_BLOCK_SAMPLES];
  s32 block_valid;
  s32 pitch;
  u32 pitch_phase;
  s32 left_volume;
  s32 right_volume;
  s32 envelope_state;
  s32 envelope_height;
  s32 attack_rate;
  s32 decay_rate;
  s32 sustain_level;
  s32 release_rate;
  s32 playing;
  s32 ended;
  s32 paused;
};

struct sas_settings {
  u32 grain;
  u32 voice_count;
  u32 output_mode;
  u32 sample_rate;
  u64 core_calls;
  u64 nonzero_frames;
};

sas_voice s_voices[SAS_VOICES];
sas_settings s_sas;

bool trace_on() {
  static const bool on = diag_trace_on("tarrow_sas");
  return on;
}

s32 clamp_s32(s32 v, s32 lo, s32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

void clear_decoding(sas_voice& v) {
  v.read_position = 0;
  v.loop_position = 0;
  v.data_ended = 0;
  v.sample_index = 0;
  v.history1 = 0;
  v.history2 = 0;
  v.block_valid = 0;
}

void end_voice(sas_voice& v) {
  v.playing = 0;
  v.ended = 1;
}

// Decodes the block at the read position; false (no block) at the end of the data.
bool decode_next_block(sas_voice& v) {
  if (v.data_ended) return false;
  if (static_cast<s64>(v.read_position) + VAG_BLOCK_BYTES > v.sample_size) return false;
  const u32 address = v.sample_address + static_cast<u32>(v.read_position);
  u8 block[VAG_BLOCK_BYTES];
  if (const u8* host = psp_mem_translate(address, VAG_BLOCK_BYTES)) {
    std::memcpy(block, host, VAG_BLOCK_BYTES);
  } else {
    // Byte by byte so an unmapped byte is reported and reads as zero.
    for (int i = 0; i < VAG_BLOCK_BYTES; ++i) block[i] = static_cast<u8>(psp_load_u8(address + i));
  }
  if (block[1] == VAG_FLAGS_STOP) return false;
  if (block[1] & VAG_FLAG_LOOP_START) v.loop_position = v.read_position;
  vag_decode_block(block, &v.history1, &v.history2, v.samples);
  v.read_position += VAG_BLOCK_BYTES;
  if (block[1] & VAG_FLAG_END) {
    if ((block[1] & VAG_FLAG_REPEAT) && v.loop) {
      v.read_position = v.loop_position;
    } else {
      v.data_ended = 1;
    }
  }
  v.block_valid = 1;
  return true;
}

// Steps one output frame through the samples by the pitch: at most 4 samples (pitch <= 0x4000),
// so at most one block boundary per frame. False when the voice ran off its data.
inline bool advance_sample(sas_voice& v, s32& index, u32& phase, u32 pitch) {
  phase += pitch;
  index += static_cast<s32>(phase >> 12);
  phase &= PITCH_ONE - 1;
  if (index < VAG_BLOCK_SAMPLES) return true;
  index -= VAG_BLOCK_SAMPLES;
  return decode_next_block(v);
}

// Mixes the voice into the grain's accumulators until the grain is full or the voice ends. The
// hot fields live in locals, so the loop keeps them in registers.
void mix_voice(sas_voice& v, s32* left, s32* right, u32 grain) {
  if (!v.block_valid || v.sample_index >= VAG_BLOCK_SAMPLES) {
    v.sample_index = 0;
    if (!decode_next_block(v)) return end_voice(v);
  }
  s32 index = v.sample_index;
  u32 phase = v.pitch_phase;
  s32 state = v.envelope_state;
  s32 height = v.envelope_height;
  const u32 pitch = static_cast<u32>(v.pitch);
  const s32 left_volume = v.left_volume;
  const s32 right_volume = v.right_volume;
  bool playing = true;
  for (u32 j = 0; j < grain && playing; ++j) {
    if (state == ENV_SUSTAIN) {
      // The usual case: a constant height to the grain's end, without the envelope steps.
      const s32 gain = height >> 18;
      for (; j < grain; ++j) {
        const s32 value = (v.samples[index] * gain) >> 12;
        left[j] += (value * left_volume) >> 12;
        right[j] += (value * right_volume) >> 12;
        if (!advance_sample(v, index, phase, pitch)) {
          playing = false;
          break;
        }
      }
      break;
    }
    const s32 x = v.samples[index];
    switch (state) {
      case ENV_ATTACK:
        height += v.attack_rate;
        if (height >= SAS_ENVELOPE_MAX) {
          height = SAS_ENVELOPE_MAX;
          state = ENV_DECAY;
        }
        break;
      case ENV_DECAY:
        height -= v.decay_rate;
        if (height <= v.sustain_level) {
          height = v.sustain_level;
          state = ENV_SUSTAIN;
        }
        break;
      case ENV_RELEASE:
        height -= v.release_rate;
        if (height <= 0) {
          height = 0;
          state = ENV_OFF;
          playing = false;
        }
        break;
      default:
        break;
    }
    if (!playing) break;
    // Height >> 18 is at most 4096; x * 4096 >> 12 keeps the sample's own range.
    const s32 value = (x * (height >> 18)) >> 12;
    left[j] += (value * left_volume) >> 12;
    right[j] += (value * right_volume) >> 12;
    if (!advance_sample(v, index, phase, pitch)) {
      playing = false;
      break;
    }
  }
  v.sample_index = index;
  v.pitch_phase = phase;
  v.envelope_state = state;
  v.envelope_height = height;
  if (!playing) end_voice(v);
}

s32 clamp16(s32 v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }

void sas_core(u32 out, bool mix) {
  if (out == 0) return;
  const u32 grain = s_sas.grain;
  s32 left[SAS_MAX_GRAIN];
  s32 right[SAS_MAX_GRAIN];
  std::memset(left, 0, grain * sizeof(s32));
  std::memset(right, 0, grain * sizeof(s32));
  int playing = 0;
  for (u32 n = 0; n < s_sas.voice_count; ++n) {
    sas_voice& v = s_voices[n];
    if (!v.playing || v.paused || v.sample_address == 0) continue;
    mix_voice(v, left, right, grain);
    if (v.playing) ++playing;
  }
  u32 address = out;
  for (u32 j = 0; j < grain; ++j, address += 4) {
    s32 l = clamp16(left[j]);
    s32 r = clamp16(right[j]);
    if (mix) {
      l = clamp16(l + static_cast<s16>(psp_load_u16(address)));
      r = clamp16(r + static_cast<s16>(psp_load_u16(address + 2)));
    }
    psp_store_u16(address, static_cast<u32>(l));
    psp_store_u16(address + 2, static_cast<u32>(r));
    if (l != 0 || r != 0) ++s_sas.nonzero_frames;
  }
  const u64 call = ++s_sas.core_calls;
  if (trace_on() && (call <= 20 || call % 64 == 0)) {
    diag_print("audio", diag_level::warning,
               "sas: Core #%llu out 0x%08X grain %u voices playing %d nonzero so far %llu\n",
               static_cast<unsigned long long>(call), out, grain, playing,
               static_cast<unsigned long long>(s_sas.nonzero_frames));
  }
}

// The voice named by argument 1, or null (v0 = the bad-voice error) when above 31.
sas_voice* voice_arg() {
  const u32 n = arg_u32(1);
  if (n >= SAS_VOICES) {
    set_v0(SAS_ERROR_BAD_VOICE);
    return nullptr;
  }
  return &s_voices[n];
}

}  // namespace

void sas_init() {
  std::memset(s_voices, 0, sizeof s_voices);
  for (sas_voice& v : s_voices) {
    v.pitch = PITCH_ONE;
    v.left_volume = SAS_VOLUME_MAX;
    v.right_volume = SAS_VOLUME_MAX;
  }
  s_sas = sas_settings{DEFAULT_GRAIN, SAS_VOICES, 0, DEFAULT_RATE, 0, 0};
}

u64 sas_core_calls() { return s_sas.core_calls; }
u64 sas_nonzero_frames() { return s_sas.nonzero_frames; }

// int __sceSasInit(core, int grain, int voices, int output_mode, int rate) -> 0
void __sceSasInit() {
  const u32 grain = arg_u32(1);
  const u32 voices = arg_u32(2);
  if (trace_on()) {
    diag_print("audio", diag_level::warning, "sas: Init grain %u voices %u mode %u rate %u\n", grain, voices,
               arg_u32(3), arg_u32(4));
  }
  s_sas.grain = (grain >= 1 && grain <= SAS_MAX_GRAIN) ? grain : DEFAULT_GRAIN;
  s_sas.voice_count = (voices >= 1 && voices <= SAS_VOICES) ? voices : SAS_VOICES;
  s_sas.output_mode = arg_u32(3);
  s_sas.sample_rate = arg_u32(4);
  set_v0(0);
}

// int __sceSasSetVoice(core, int voice, void* vag, int size, int loop) -> 0, or 0x80020001
void __sceSasSetVoice() {
  if (trace_on()) {
    diag_print("audio", diag_level::warning, "sas: SetVoice v%u vag 0x%08X size 0x%X loop %u\n", arg_u32(1), arg_u32(2),
               arg_u32(3), arg_u32(4));
  }
  sas_voice* v = voice_arg();
  if (!v) return;
  v->sample_address = arg_u32(2);
  v->sample_size = arg_s32(3);
  v->loop = arg_s32(4);
  clear_decoding(*v);
  set_v0(0);
}

// int __sceSasSetPitch(core, int voice, int pitch) -> 0, or 0x80020001
void __sceSasSetPitch() {
  if (trace_on()) diag_print("audio", diag_level::warning, "sas: SetPitch v%u 0x%X\n", arg_u32(1), arg_u32(2));
  sas_voice* v = voice_arg();
  if (!v) return;
  v->pitch = clamp_s32(arg_s32(2), 0, SAS_PITCH_MAX);
  set_v0(0);
}

// int __sceSasSetVolume(core, int voice, int left, int right) -> 0, or 0x80020001
void __sceSasSetVolume() {
  if (trace_on())
    diag_print("audio", diag_level::warning, "sas: SetVolume v%u l %d r %d\n", arg_u32(1), arg_s32(2), arg_s32(3));
  sas_voice* v = voice_arg();
  if (!v) return;
  v->left_volume = clamp_s32(arg_s32(2), -SAS_VOLUME_MAX, SAS_VOLUME_MAX);
  v->right_volume = clamp_s32(arg_s32(3), -SAS_VOLUME_MAX, SAS_VOLUME_MAX);
  set_v0(0);
}

// int __sceSasSetADSR(core, int voice, int flags, int attack, int decay, int sustain, int release)
//   -> 0, or 0x80020001
void __sceSasSetADSR() {
  sas_voice* v = voice_arg();
  if (!v) return;
  const u32 flags = arg_u32(2);
  if (flags & 1) v->attack_rate = clamp_s32(arg_s32(3), 0, SAS_ENVELOPE_MAX);
  if (flags & 2) v->decay_rate = clamp_s32(arg_s32(4), 0, SAS_ENVELOPE_MAX);
  if (flags & 4) v->sustain_level = clamp_s32(arg_s32(5), 0, SAS_ENVELOPE_MAX);
  if (flags & 8) v->release_rate = clamp_s32(arg_s32(6), 0, SAS_ENVELOPE_MAX);
  set_v0(0);
}

// int __sceSasSetSimpleADSR(core, int voice, int env1, int env2) -> 0, or 0x80020001
// The two words are not decoded: every voice gets the same fixed envelope.
void __sceSasSetSimpleADSR() {
  if (trace_on())
    diag_print("audio", diag_level::warning, "sas: SetSimpleADSR v%u 0x%X 0x%X\n", arg_u32(1), arg_u32(2), arg_u32(3));
  sas_voice* v = voice_arg();
  if (!v) return;
  v->attack_rate = DEFAULT_ATTACK;
  v->decay_rate = DEFAULT_DECAY;
  v->sustain_level = DEFAULT_SUSTAIN;
  v->release_rate = DEFAULT_RELEASE;
  set_v0(0);
}

// int __sceSasSetKeyOn(core, int voice) -> 0, or 0x80020001
void __sceSasSetKeyOn() {
  if (trace_on()) diag_print("audio", diag_level::warning, "sas: KeyOn v%u\n", arg_u32(1));
  sas_voice* v = voice_arg();
  if (!v) return;
  v->playing = 1;
  v->ended = 0;
  v->paused = 0;
  clear_decoding(*v);
  v->pitch_phase = 0;
  v->envelope_state = ENV_ATTACK;
  v->envelope_height = 0;
  if (v->attack_rate == 0) v->attack_rate = DEFAULT_ATTACK;
  set_v0(0);
}

// int __sceSasSetKeyOff(core, int voice) -> 0, or 0x80020001
void __sceSasSetKeyOff() {
  if (trace_on()) diag_print("audio", diag_level::warning, "sas: KeyOff v%u\n", arg_u32(1));
  sas_voice* v = voice_arg();
  if (!v) return;
  v->envelope_state = ENV_RELEASE;
  if (v->release_rate == 0) v->release_rate = DEFAULT_RELEASE;
  set_v0(0);
}

// int __sceSasCore(core, void* out) -> 0
void __sceSasCore() {
  sas_core(arg_u32(1), false);
  set_v0(0);
}

// int __sceSasCoreWithMix(core, void* inout, int left, int right) -> 0; the volumes are unused
void __sceSasCoreWithMix() {
  sas_core(arg_u32(1), true);
  set_v0(0);
}

// int __sceSasGetEndFlag(core) -> bit n set when voice n is not playing
void __sceSasGetEndFlag() {
  u32 bits = 0;
  for (int n = 0; n < SAS_VOICES; ++n) {
    if (!s_voices[n].playing) bits |= 1u << n;
  }
  set_v0(bits);
}

// int __sceSasSetPause(core, int voice_mask, int pause) -> 0
void __sceSasSetPause() {
  const u32 mask = arg_u32(1);
  const s32 pause = arg_s32(2);
  for (int n = 0; n < SAS_VOICES; ++n) {
    if (mask & (1u << n)) s_voices[n].paused = pause;
  }
  set_v0(0);
}

// int __sceSasGetPauseFlag(core) -> bit n set when voice n is paused
void __sceSasGetPauseFlag() {
  u32 bits = 0;
  for (int n = 0; n < SAS_VOICES; ++n) {
    if (s_voices[n].paused) bits |= 1u << n;
  }
  set_v0(bits);
}

// int __sceSasGetEnvelopeHeight(core, int voice) -> the height, 0 for a voice above 31
void __sceSasGetEnvelopeHeight() {
  const u32 n = arg_u32(1);
  set_v0(n < SAS_VOICES ? static_cast<u32>(s_voices[n].envelope_height) : 0);
}

void sas_register() {
  static const hle_function ENTRIES[] = {
      {firmware::__sceSasInit, __sceSasInit},
      {firmware::__sceSasSetVoice, __sceSasSetVoice},
      {firmware::__sceSasSetPitch, __sceSasSetPitch},
      {firmware::__sceSasSetVolume, __sceSasSetVolume},
      {firmware::__sceSasSetADSR, __sceSasSetADSR},
      {firmware::__sceSasSetSimpleADSR, __sceSasSetSimpleADSR},
      {firmware::__sceSasSetKeyOn, __sceSasSetKeyOn},
      {firmware::__sceSasSetKeyOff, __sceSasSetKeyOff},
      {firmware::__sceSasCore, __sceSasCore},
      {firmware::__sceSasCoreWithMix, __sceSasCoreWithMix},
      {firmware::__sceSasGetEndFlag, __sceSasGetEndFlag},
      {firmware::__sceSasSetPause, __sceSasSetPause},
      {firmware::__sceSasGetPauseFlag, __sceSasGetPauseFlag},
      {firmware::__sceSasGetEnvelopeHeight, __sceSasGetEnvelopeHeight},
      {firmware::__sceSasSetADSRmode, hle_return_zero},
      {firmware::__sceSasSetSL, hle_return_zero},
      {firmware::__sceSasSetNoise, hle_return_zero},
      {firmware::__sceSasRevType, hle_return_zero},
      {firmware::__sceSasRevParam, hle_return_zero},
      {firmware::__sceSasRevEVOL, hle_return_zero},
      {firmware::__sceSasRevVON, hle_return_zero},
      {firmware::__sceSasGetOutputmode, hle_return_zero},
  };
  hle_register_functions(ENTRIES);
}
