// The voice parameter computation: a DriverVoice's volumes, pan, pitch and oscillators turned
// into the dry and effect volumes and the pitch word of its SasVoiceSlot; the oscillators and the
// 1,024-step sine they and the pan law read from the game's table.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/part_fader.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/eboot/sound_driver/signed_quotient.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

// One quarter of a sine period in the game's data: 257 signed halfwords.
constexpr u32 SINE_QUARTER = 256;

constexpr u32 SAS_PITCH_UNIT_RATE = 44100;  // Hz at pitch 0x1000
constexpr u32 SAS_PITCH_MAX = 0x3FFF;

constexpr u32 MODE_PHASE_BITS = 0xC0;
constexpr u32 MODE_INVERT_LEFT = 0x80;

u32 voice_byte(u32 offset) { return psp_load_u8(reg(R_S0) + offset); }
u32 voice_half_signed(u32 offset) { return kit::sext16(psp_load_u16(reg(R_S0) + offset)); }

}  // namespace

// 0x088a0a80 voice_lfo_set: a0 = VoiceLfo, a1 = rate, a2 = depth; the phase restarts at 0.
KIT_BODY(voice_lfo_set) {
  KIT_ENTER(voice_lfo_set);
  psp_store_u32(reg(R_A0) + VOICE_LFO_PHASE, 0);
  psp_store_u16(reg(R_A0) + VOICE_LFO_RATE, reg(R_A1));
  psp_store_u16(reg(R_A0) + VOICE_LFO_DEPTH, reg(R_A2));
  KIT_RETURN();
}

// 0x088a0a90 voice_lfo_clear: a0 = VoiceLfo; phase, rate and depth 0.
KIT_BODY(voice_lfo_clear) {
  KIT_ENTER(voice_lfo_clear);
  psp_store_u32(reg(R_A0) + VOICE_LFO_PHASE, 0);
  psp_store_u16(reg(R_A0) + VOICE_LFO_RATE, 0);
  psp_store_u16(reg(R_A0) + VOICE_LFO_DEPTH, 0);
  KIT_RETURN();
}

// 0x088a0a9c voice_lfo_advance: a0 = VoiceLfo; the phase grows by the rate (wrapping).
KIT_BODY(voice_lfo_advance) {
  KIT_ENTER(voice_lfo_advance);
  psp_store_u32(reg(R_A0) + VOICE_LFO_PHASE,
                kit::add(psp_load_u32(reg(R_A0) + VOICE_LFO_PHASE), psp_load_u16(reg(R_A0) + VOICE_LFO_RATE)));
  KIT_RETURN();
}

// 0x088a0ab0 voice_lfo_value: a0 = VoiceLfo; v0 = sine1024(phase >> 8) * depth / 32768 (signed,
// truncated). 16-byte frame (our choice), s0 = the oscillator.
constexpr kit::frame_layout FRAME_OF_VOICE_LFO_VALUE{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(voice_lfo_value) {
  KIT_BEGIN(voice_lfo_value);
  KIT_FRAME_OPEN(FRAME_OF_VOICE_LFO_VALUE);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::srl(psp_load_u32(reg(R_S0) + VOICE_LFO_PHASE), 8);
  KIT_CALL_NOADDR(1, sine1024);
  reg(R_V0) = signed_quotient(kit::mul(reg(R_V0), psp_load_u16(reg(R_S0) + VOICE_LFO_DEPTH)), 32768);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a0afc sine1024: a0 = angle, 1,024 steps per turn; v0 = the signed sine value from the
// quarter-period table (mirrored for the second quarter, negated for the second half).
KIT_BODY(sine1024) {
  KIT_ENTER(sine1024);
  const u32 r = reg(R_A0) & 1023;
  u32 index = r;
  if (r >= 3 * SINE_QUARTER) {
    index = 1024 - r;
  } else if (r >= 2 * SINE_QUARTER) {
    index = r - 512;
  } else if (r >= SINE_QUARTER) {
    index = 512 - r;
  }
  const u32 value = kit::sext16(psp_load_u16(SINE_TABLE + 2 * index));
  reg(R_V0) = r >= 2 * SINE_QUARTER ? kit::sext16(kit::neg(value)) : value;
  KIT_RETURN();
}

// 0x088a0be4 cosine1024: a0 = angle; sine1024 a quarter turn on.
KIT_BODY(cosine1024) {
  KIT_ENTER(cosine1024);
  reg(R_A0) = kit::add(reg(R_A0), SINE_QUARTER);
  KIT_TAIL(sine1024);
}

// 0x0889fd08 voice_params_update: a0 = DriverVoice. Volume from the instrument, the request, the
// part's gain and the volume oscillator; pan by the sine law; pitch from the three cent terms and
// the pitch oscillator; the phase sign from the mode's top bits. Everything goes to the voice's
// slot with the volume and pitch bits pending; v0 = 0. 32-byte frame (our choice): s0 = voice,
// s1 = volume, s2 = pan angle and then the right volume, s3 = the left volume.
constexpr kit::frame_layout FRAME_OF_VOICE_PARAMS_UPDATE{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_BODY(voice_params_update) {
  KIT_BEGIN(voice_params_update);
  KIT_FRAME_OPEN(FRAME_OF_VOICE_PARAMS_UPDATE);
  reg(R_S0) = reg(R_A0);
  {
    const u32 gain = kit::sext16(psp_load_u16(PART_FADERS + PART_FADER_SIZE * (voice_byte(VOICE_SLOT_PART) & 0xF)));
    const u32 a = signed_quotient(kit::mul(psp_load_u16(reg(R_S0) + VOICE_SLOT_VOLUME_BASE), gain), FADER_FULL);
    const u32 b = signed_quotient(kit::mul(psp_load_u16(reg(R_S0) + VOICE_SLOT_VOLUME), voice_byte(VOICE_SLOT_VOLUME_PERCENT)), 100);
    reg(R_S1) = signed_quotient(kit::mul(a, b), FADER_FULL);
  }
  reg(R_A0) = reg(R_S0) + VOICE_SLOT_VOLUME_LFO;
  KIT_CALL_NOADDR(1, voice_lfo_value);
  reg(R_S1) = kit::add(reg(R_S1), reg(R_V0));
  if (kit::as_signed(reg(R_S1)) < 0) reg(R_S1) = 0;
  if (kit::as_signed(reg(R_S1)) > 4095) reg(R_S1) = 4095;
  {
    u32 q = kit::sub(voice_byte(VOICE_SLOT_PAN_BASE) + voice_byte(VOICE_SLOT_PAN), 64);
    if (kit::as_signed(q) < 0) q = 0;
    if (kit::as_signed(q) > 127) q = 127;
    reg(R_S2) = 2 * q;
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, cosine1024);
  reg(R_S3) = signed_quotient(kit::mul(reg(R_S1), reg(R_V0)), 32767);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(3, sine1024);
  reg(R_S2) = signed_quotient(kit::mul(reg(R_S1), reg(R_V0)), 32767);
  reg(R_A0) = reg(R_S0) + VOICE_SLOT_PITCH_LFO;
  KIT_CALL_NOADDR(4, voice_lfo_value);
  {
    const u32 cents = kit::add(kit::add(kit::add(voice_half_signed(VOICE_SLOT_PITCH_BASE), voice_half_signed(VOICE_SLOT_PITCH_OFFSET)),
                                        voice_half_signed(VOICE_SLOT_BEND_CENTS)),
                               reg(R_V0));
    guest_regs.f[12] = 2.0f;
    guest_regs.f[13] = kit::div_s(static_cast<f32>(kit::as_signed(cents)), 1200.0f);
  }
  KIT_CALL_NOADDR(5, powf);
  {
    const f32 rate = static_cast<f32>(psp_load_u32(reg(R_S0) + VOICE_SLOT_SAMPLE_RATE)) * guest_regs.f[0];
    u32 pitch = kit::mul(kit::trunc_w(rate), 4096) / SAS_PITCH_UNIT_RATE;
    if (pitch >= 0x4000) pitch = SAS_PITCH_MAX;
    const u32 slot = psp_load_u32(reg(R_S0) + VOICE_SLOT_CHANNEL);
    if (psp_load_u32(MONO_OUTPUT) == 0) {
      psp_store_u16(slot + SAS_VOICE_SLOT_VOLUME_LEFT, reg(R_S3));
      psp_store_u16(slot + SAS_VOICE_SLOT_VOLUME_RIGHT, reg(R_S2));
    } else {
      const u32 mean = signed_quotient(kit::add(reg(R_S3), reg(R_S2)), 2);
      psp_store_u16(slot + SAS_VOICE_SLOT_VOLUME_LEFT, mean);
      psp_store_u16(slot + SAS_VOICE_SLOT_VOLUME_RIGHT, mean);
    }
    psp_store_u16(slot + SAS_VOICE_SLOT_EFFECT_LEFT, psp_load_u16(reg(R_S0) + VOICE_SLOT_EFFECT_SEND));
    psp_store_u16(slot + SAS_VOICE_SLOT_EFFECT_RIGHT, psp_load_u16(reg(R_S0) + VOICE_SLOT_EFFECT_SEND));
    psp_store_u32(slot + SAS_VOICE_SLOT_PENDING, psp_load_u32(slot + SAS_VOICE_SLOT_PENDING) | SLOT_VOLUME);
    psp_store_u16(slot + SAS_VOICE_SLOT_PITCH, pitch);
    psp_store_u32(slot + SAS_VOICE_SLOT_PENDING, psp_load_u32(slot + SAS_VOICE_SLOT_PENDING) | SLOT_PITCH);

    // A move of the mode's top bits between 0x00 and 0x80 flips the phase sign.
    const u32 before = voice_byte(VOICE_SLOT_MODE_PREVIOUS) & MODE_PHASE_BITS;
    const u32 now = voice_byte(VOICE_SLOT_MODE) & MODE_PHASE_BITS;
    if ((before == 0x00 && now == 0x80) || (before == 0x80 && now == 0x00)) {
      psp_store_u8(reg(R_S0) + VOICE_SLOT_PHASE_SIGN, kit::neg(voice_byte(VOICE_SLOT_PHASE_SIGN)));
    }
    psp_store_u8(reg(R_S0) + VOICE_SLOT_MODE_PREVIOUS, voice_byte(VOICE_SLOT_MODE));
    const u32 sign = kit::sext8(voice_byte(VOICE_SLOT_PHASE_SIGN));
    psp_store_u16(slot + SAS_VOICE_SLOT_VOLUME_LEFT, kit::mul(kit::sext16(psp_load_u16(slot + SAS_VOICE_SLOT_VOLUME_LEFT)), sign));
    psp_store_u16(slot + SAS_VOICE_SLOT_VOLUME_RIGHT, kit::mul(kit::sext16(psp_load_u16(slot + SAS_VOICE_SLOT_VOLUME_RIGHT)), sign));
    if (voice_byte(VOICE_SLOT_MODE) & MODE_INVERT_LEFT) {
      psp_store_u16(slot + SAS_VOICE_SLOT_VOLUME_LEFT, kit::neg(psp_load_u16(slot + SAS_VOICE_SLOT_VOLUME_LEFT)));
    }
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
