// The voice commands the driver's tick runs: start with its retrigger guard, admission and
// stealing; release, stop and modify by selection; the oscillator and priority changes.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/voice_command.h"
#include "game_records/eboot/voice_key_change.h"

#include "game/eboot/sound_driver/bank_voice_params.h"
#include "game/eboot/sound_driver/driver_lines.h"
#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/eboot/sound_driver/signed_quotient.h"
#include "game/eboot/sound_driver/tone_params.h"

namespace game::eboot {
namespace {

constexpr u32 PRIORITY_TOP = 127;
constexpr u32 PART_NONE = 0x80;
constexpr u32 SELECTOR_NONE = 255;
constexpr u32 MODE_PHASE_BITS = 0xC0;
constexpr u32 MODE_EFFECT_BITS = 0x0C;
constexpr u32 EFFECT_SEND_SCALE = 16;
constexpr u32 SLOT_ENVELOPE_AND_WAVE_SIZE = SLOT_ENVELOPE | 0x100;  // 0x100 is cleared by the application

// Texts in the game's data: no free voice for a start.

u32 flags_of(u32 record) { return psp_load_u16(record + TONE_PARAMS_FLAGS); }
u32 state_of(u32 voice) { return psp_load_u32(voice + VOICE_SLOT_STATE); }
void set_state(u32 voice, u32 state) { psp_store_u32(voice + VOICE_SLOT_STATE, state); }

// A request volume 0..127 on the 0..4095 scale.
u32 scaled_volume(u32 v) { return signed_quotient(kit::mul(v, 4095), 127); }

// The bend rule: the record's bend is clamped to -8192..8191 (and written back), then scaled by
// the voice's range up or down into cents.
u32 bend_cents(u32 record, u32 voice) {
  s32 bend = kit::as_signed(kit::sext16(psp_load_u16(record + TONE_PARAMS_BEND)));
  if (bend < -8192) bend = -8192;
  if (bend > 8191) bend = 8191;
  const u32 value = static_cast<u32>(bend);
  psp_store_u16(record + TONE_PARAMS_BEND, value);
  if (bend >= 0) return signed_quotient(kit::mul(value, psp_load_u16(voice + VOICE_SLOT_BEND_RANGE_UP)), 8191);
  return signed_quotient(kit::mul(value, psp_load_u16(voice + VOICE_SLOT_BEND_RANGE_DOWN)), 8192);
}

// The selection set-up of release, stop, modify, lfo and priority: a record without the priority
// flag outranks every voice. Returns the mask to use.
u32 outranking_mask(u32 record, u32 mask) {
  if ((flags_of(record) & TONE_PARAMS_SELECT_ANY) == 0) {
    psp_store_u8(record + TONE_PARAMS_PRIORITY, PRIORITY_TOP);
    mask |= VOICE_MATCH_ANY;
  }
  return mask;
}

// A modify: the flagged fields of the record, in this order.
void modify_voice(u32 record, u32 voice) {
  const u32 flags = flags_of(record);
  if (flags & TONE_PARAMS_SET_VOLUME) {
    const s32 v = kit::as_signed(kit::sext16(psp_load_u16(record + TONE_PARAMS_VOLUME)));
    if (v == 0) {
      psp_store_u16(voice + VOICE_SLOT_VOLUME, 0);
    } else if (v > 0 && v < 128) {
      psp_store_u16(voice + VOICE_SLOT_VOLUME, scaled_volume(static_cast<u32>(v)));
    }
  }
  if (flags & TONE_PARAMS_SET_PAN) {
    const s32 v = kit::as_signed(kit::sext16(psp_load_u16(record + TONE_PARAMS_PAN)));
    if (v >= 0 && v < 128) {
      psp_store_u8(voice + VOICE_SLOT_PAN, static_cast<u32>(v));
      psp_store_u8(voice + VOICE_SLOT_MODE, (psp_load_u8(voice + VOICE_SLOT_MODE) & ~MODE_PHASE_BITS) |
                                                  (psp_load_u8(record + TONE_PARAMS_MODE) & MODE_PHASE_BITS));
    }
  }
  if (flags & TONE_PARAMS_SET_PITCH) psp_store_u16(voice + VOICE_SLOT_PITCH_OFFSET, psp_load_u16(record + TONE_PARAMS_PITCH));
  if (flags & TONE_PARAMS_SET_BEND) psp_store_u16(voice + VOICE_SLOT_BEND_CENTS, bend_cents(record, voice));
  if (flags & TONE_PARAMS_SET_PRIORITY) psp_store_u8(voice + VOICE_SLOT_PRIORITY, psp_load_u8(record + TONE_PARAMS_PRIORITY));
  if (flags & TONE_PARAMS_SET_VOLUME_PERCENT) {
    psp_store_u8(voice + VOICE_SLOT_VOLUME_PERCENT, psp_load_u8(record + TONE_PARAMS_VOLUME_PERCENT));
  }
  if (flags & TONE_PARAMS_SET_EFFECT_SEND) psp_store_u16(voice + VOICE_SLOT_EFFECT_SEND, psp_load_u8(record + TONE_PARAMS_EFFECT_SEND));
}

// A priority change: the new or raised priority, then the selector bytes.
void change_keys(u32 change, u32 voice) {
  const u32 flags = psp_load_u16(change + VOICE_KEY_CHANGE_FLAGS);
  if (flags & VOICE_KEY_CHANGE_SET_PRIORITY) {
    psp_store_u8(voice + VOICE_SLOT_PRIORITY, psp_load_u8(change + VOICE_KEY_CHANGE_PRIORITY));
  } else if (flags & VOICE_KEY_CHANGE_RAISE_PRIORITY) {
    const u32 sum = psp_load_u8(voice + VOICE_SLOT_PRIORITY) + psp_load_u8(change + VOICE_KEY_CHANGE_PRIORITY);
    psp_store_u8(voice + VOICE_SLOT_PRIORITY, sum >= 128 ? PRIORITY_TOP : sum);
  }
  if (flags & VOICE_KEY_CHANGE_SET_SELECTOR_1) psp_store_u8(voice + VOICE_SLOT_SELECTOR_1, psp_load_u8(change + VOICE_KEY_CHANGE_SELECTOR_1));
  if (flags & VOICE_KEY_CHANGE_SET_SELECTOR_2) psp_store_u8(voice + VOICE_SLOT_SELECTOR_2, psp_load_u8(change + VOICE_KEY_CHANGE_SELECTOR_2));
}

// Fills a new voice and its slot from a start message (s1); the oscillators are the caller's.
void fill_voice(u32 message, u32 voice) {
  const u32 r = message + VOICE_COMMAND_REQUEST;
  const u32 b = message + VOICE_COMMAND_VOICE;
  const u32 flags = flags_of(r);
  psp_store_u32(voice + VOICE_SLOT_AGE_LIMIT, psp_load_u32(r + TONE_PARAMS_AGE_LIMIT));
  psp_store_u32(voice + VOICE_SLOT_AGE, 0);
  psp_store_u8(voice + VOICE_SLOT_RETRIGGER_GUARD, psp_load_u8(b + BANK_VOICE_PARAMS_GUARD));
  psp_store_u32(voice + VOICE_SLOT_TAG, psp_load_u32(message + VOICE_COMMAND_SERIAL));
  psp_store_u8(voice + VOICE_SLOT_MODE, psp_load_u8(r + TONE_PARAMS_MODE));
  psp_store_u8(voice + VOICE_SLOT_MODE_PREVIOUS, psp_load_u8(r + TONE_PARAMS_MODE));
  psp_store_u8(voice + VOICE_SLOT_PHASE_SIGN, 1);
  psp_store_u8(voice + VOICE_SLOT_PRIORITY, psp_load_u8(r + TONE_PARAMS_PRIORITY));
  psp_store_u8(voice + VOICE_SLOT_PART,
               psp_load_u8(r + TONE_PARAMS_PART) | ((flags & TONE_PARAMS_SELECT_NO_PART) ? PART_NONE : 0));
  psp_store_u8(voice + VOICE_SLOT_KEY, psp_load_u8(r + TONE_PARAMS_KEY));
  psp_store_u8(voice + VOICE_SLOT_SELECTOR_1,
               (flags & TONE_PARAMS_SELECT_SELECTOR_1) ? psp_load_u8(r + TONE_PARAMS_SELECTOR_1) : SELECTOR_NONE);
  psp_store_u8(voice + VOICE_SLOT_SELECTOR_2,
               (flags & TONE_PARAMS_SELECT_SELECTOR_2) ? psp_load_u8(r + TONE_PARAMS_SELECTOR_2) : SELECTOR_NONE);
  psp_store_u32(voice + VOICE_SLOT_SAMPLE_RATE, psp_load_u32(b + BANK_VOICE_PARAMS_SAMPLE_RATE));
  psp_store_u8(voice + VOICE_SLOT_PAN_BASE, psp_load_u8(b + BANK_VOICE_PARAMS_PAN));
  psp_store_u8(voice + VOICE_SLOT_PAN, psp_load_u16(r + TONE_PARAMS_PAN));
  psp_store_u16(voice + VOICE_SLOT_VOLUME_BASE, scaled_volume(psp_load_u8(b + BANK_VOICE_PARAMS_VOLUME)));
  const u32 volume = kit::sext16(psp_load_u16(r + TONE_PARAMS_VOLUME));
  psp_store_u16(voice + VOICE_SLOT_VOLUME, kit::as_signed(volume) > 0 ? scaled_volume(volume) : 0);
  psp_store_u16(voice + VOICE_SLOT_PITCH_BASE, psp_load_u16(b + BANK_VOICE_PARAMS_PITCH));
  psp_store_u16(voice + VOICE_SLOT_PITCH_OFFSET, psp_load_u16(r + TONE_PARAMS_PITCH));
  psp_store_u8(voice + VOICE_SLOT_VOLUME_PERCENT, psp_load_u8(r + TONE_PARAMS_VOLUME_PERCENT));
  psp_store_u16(voice + VOICE_SLOT_BEND_RANGE_DOWN, psp_load_u16(b + BANK_VOICE_PARAMS_BEND_DOWN));
  psp_store_u16(voice + VOICE_SLOT_BEND_RANGE_UP, psp_load_u16(b + BANK_VOICE_PARAMS_BEND_UP));
  psp_store_u16(voice + VOICE_SLOT_BEND_CENTS, 0);
  psp_store_u16(voice + VOICE_SLOT_BEND_CENTS, bend_cents(r, voice));
}

void fill_slot_and_send(u32 message, u32 voice) {
  const u32 r = message + VOICE_COMMAND_REQUEST;
  const u32 b = message + VOICE_COMMAND_VOICE;
  const u32 slot = psp_load_u32(voice + VOICE_SLOT_CHANNEL);
  psp_store_u32(slot + SAS_VOICE_SLOT_WAVE_SIZE, psp_load_u32(b + BANK_VOICE_PARAMS_WAVE_SIZE));
  psp_store_u16(slot + SAS_VOICE_SLOT_ENVELOPE_1, psp_load_u16(b + BANK_VOICE_PARAMS_ENVELOPE_1));
  psp_store_u16(slot + SAS_VOICE_SLOT_ENVELOPE_2, psp_load_u16(b + BANK_VOICE_PARAMS_ENVELOPE_2));
  psp_store_u32(slot + SAS_VOICE_SLOT_WAVE_ADDRESS, psp_load_u32(WAVE_BANK_BASE) + psp_load_u32(b + BANK_VOICE_PARAMS_WAVE));
  psp_store_u32(slot + SAS_VOICE_SLOT_PENDING, psp_load_u32(slot + SAS_VOICE_SLOT_PENDING) | SLOT_ENVELOPE_AND_WAVE_SIZE);
  const u32 mode = psp_load_u8(voice + VOICE_SLOT_MODE);
  psp_store_u16(voice + VOICE_SLOT_EFFECT_SEND,
                (mode & MODE_EFFECT_BITS) ? psp_load_u8(r + TONE_PARAMS_EFFECT_SEND) * EFFECT_SEND_SCALE : 0);
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// 0x088a0db8 voice_start_command: a0 = the start message. A request for a wave some active voice
// still guards is dropped; otherwise its second half, voice_start, goes on. 16-byte frame (our
// choice): ra +12, s0 +8 (the walk's voice), s1 +4 (the message).
KIT_ENTRIES(voice_start_command, inner(0x088a0dd8), inner(0x088a0e18), inner(0x088a10d0));
KIT_BODY(voice_start_command) {
  KIT_BEGIN(voice_start_command);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, voice_list_first_active);
  reg(R_S0) = reg(R_V0);
  KIT_LABEL(0x088a0dd8);  // the guard walk's head
  while (reg(R_S0) != 0) {
    if (psp_load_u32(psp_load_u32(reg(R_S0) + VOICE_SLOT_CHANNEL) + SAS_VOICE_SLOT_WAVE_ADDRESS) ==
            psp_load_u32(WAVE_BANK_BASE) + psp_load_u32(reg(R_S1) + VOICE_COMMAND_VOICE + BANK_VOICE_PARAMS_WAVE) &&
        psp_load_u8(reg(R_S0) + VOICE_SLOT_RETRIGGER_GUARD) != 0) {
      goto shared_exit;  // dropped
    }
    KIT_CALL_NOADDR(2, voice_list_next_active);
    reg(R_S0) = reg(R_V0);
  }
  reg(R_A0) = reg(R_S1) + VOICE_COMMAND_REQUEST;
  // 0x088a0e18 voice_start, the second half (s1 = message, a0 = its request). Admission, the
  // hook, a free voice filled from both records, its first parameters and the key-on; without a
  // free voice three lines are printed.
  KIT_LABEL(0x088a0e18);  // voice_start
  KIT_CALL_NOADDR(11, voice_admit);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S1) + VOICE_COMMAND_REQUEST;
    KIT_CALL_NOADDR(12, voice_start_hook);
    KIT_CALL_NOADDR(13, voice_list_activate);
    reg(R_S0) = reg(R_V0);
    if (reg(R_S0) == 0) {
      SOUND_PRINT_LINES(14, ERROR_HEAD_TEXT, ERROR_PLACE_TEXT, TEXT_NO_FREE_VOICE);
    } else {
      fill_voice(reg(R_S1), reg(R_S0));
      reg(R_A0) = reg(R_S0) + VOICE_SLOT_PITCH_LFO;
      KIT_CALL_NOADDR(17, voice_lfo_clear);
      reg(R_A0) = reg(R_S0) + VOICE_SLOT_VOLUME_LFO;
      KIT_CALL_NOADDR(18, voice_lfo_clear);
      fill_slot_and_send(reg(R_S1), reg(R_S0));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(19, voice_params_update);
      reg(R_A0) = psp_load_u32(reg(R_S0) + VOICE_SLOT_CHANNEL);
      KIT_CALL_NOADDR(20, sas_voice_slot_request_key_on);
      set_state(reg(R_S0), VOICE_KEY_ON);
    }
  }
shared_exit:
  KIT_LABEL(0x088a10d0);  // the exit of the drop and of the start
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a13a4 voice_start_hook: a0 = request ToneParams; v0 = 0, nothing else.
KIT_BODY(voice_start_hook) {
  KIT_ENTER(voice_start_hook);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S0_S1_S2_S3{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};

// 0x088a1268 voice_admit: a0 = request ToneParams; v0 = 1 when the start may go ahead. A group
// limit steals the weakest voices above it; without one an exclusive request releases its
// group. Every path ends with the sweep. 32-byte frame (our choice): s0 = record, s1 = result,
// s2 = voices still to steal, s3 = the weakest voice.
KIT_ENTRIES(voice_admit, inner(0x088a12f8), inner(0x088a1378));
KIT_BODY(voice_admit) {
  KIT_BEGIN(voice_admit);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1_S2_S3);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;  // key-on requested or sounding
  KIT_CALL_NOADDR(1, voice_count_matching);
  reg(R_S1) = 1;
  if (psp_load_u8(reg(R_S0) + TONE_PARAMS_GROUP_LIMIT) != 0) {
    if (reg(R_V0) >= psp_load_u8(reg(R_S0) + TONE_PARAMS_GROUP_LIMIT)) {
      reg(R_S2) = reg(R_V0) + 1 - psp_load_u8(reg(R_S0) + TONE_PARAMS_GROUP_LIMIT);
      KIT_LABEL(0x088a12f8);  // the stealing loop
      while (reg(R_S2) != 0) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(2, voice_find_weakest);
        reg(R_S3) = reg(R_V0);
        reg(R_S2) -= 1;
        if (reg(R_S3) == 0) continue;
        if ((flags_of(reg(R_S0)) & TONE_PARAMS_SELECT_ANY) &&
            psp_load_u8(reg(R_S0) + TONE_PARAMS_PRIORITY) < psp_load_u8(reg(R_S3) + VOICE_SLOT_PRIORITY)) {
          reg(R_S1) = 0;
          break;
        }
        if (state_of(reg(R_S3)) == VOICE_KEY_ON) {
          reg(R_A0) = reg(R_S3);
          KIT_CALL_NOADDR(3, voice_cut);
          set_state(reg(R_S3), VOICE_FINISHED);
        } else {
          set_state(reg(R_S3), VOICE_STOLEN);
        }
      }
    }
  } else if (flags_of(reg(R_S0)) & TONE_PARAMS_SELECT_ANY) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, tone_params_select_mask);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = VOICE_COMMAND_RELEASE;
    KIT_CALL_NOADDR(5, voices_apply_command);
    reg(R_S1) = reg(R_V0);
  }
  KIT_LABEL(0x088a1378);  // the common exit
  KIT_CALL_NOADDR(6, driver_voices_sweep);
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a0360 voices_apply_command: a0 = ToneParams, a1 = mask, a2 = code (release, stop or
// modify). Every matching voice not above the record's priority gets the command; v0 = 0 when a
// matching voice outranked the record, else 1. 32-byte frame (our choice): s0 = record, s1 =
// mask, s2 = code, s3 = result, s4 = the voice.
constexpr kit::frame_layout VOICES_APPLY_COMMAND_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_ENTRIES(voices_apply_command, inner(0x088a03a4));
KIT_BODY(voices_apply_command) {
  KIT_BEGIN(voices_apply_command);
  KIT_FRAME_OPEN(VOICES_APPLY_COMMAND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 1;
  KIT_CALL_NOADDR(1, voice_list_first_active);
  reg(R_S4) = reg(R_V0);
  KIT_LABEL(0x088a03a4);  // the walk's head
  while (reg(R_S4) != 0) {
    if (state_of(reg(R_S4)) != VOICE_IDLE) {
      reg(R_A0) = reg(R_S4) + VOICE_SLOT_TAG;
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(2, voice_matches);
      if (reg(R_V0) != 0) {
        if (psp_load_u8(reg(R_S0) + TONE_PARAMS_PRIORITY) < psp_load_u8(reg(R_S4) + VOICE_SLOT_PRIORITY)) {
          reg(R_S3) = 0;
        } else if (reg(R_S2) == VOICE_COMMAND_RELEASE) {
          if (state_of(reg(R_S4)) == VOICE_KEY_ON) {
            reg(R_A0) = reg(R_S4);
            KIT_CALL_NOADDR(3, voice_cut);
            set_state(reg(R_S4), VOICE_FINISHED);
          } else {
            set_state(reg(R_S4), VOICE_RELEASE);
          }
        } else if (reg(R_S2) == VOICE_COMMAND_STOP) {
          reg(R_A0) = reg(R_S4);
          KIT_CALL_NOADDR(4, voice_cut);
          set_state(reg(R_S4), VOICE_FINISHED);
        } else if (reg(R_S2) == VOICE_COMMAND_MODIFY) {
          modify_voice(reg(R_S0), reg(R_S4));
        }
      }
    }
    KIT_CALL_NOADDR(5, voice_list_next_active);
    reg(R_S4) = reg(R_V0);
  }
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout SOUND_VOICES_COMMAND_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Release, stop and modify share one body: the selection set-up, the command, the sweep (not for
// a modify); v0 = the command's result. 16-byte frame (our choice): s0 = record, then result.
#define SOUND_VOICES_COMMAND(F, CODE, SWEEP)           \
  KIT_BODY(F) {                                        \
    KIT_BEGIN(F);                                      \
    KIT_FRAME_OPEN(SOUND_VOICES_COMMAND_FRAME);        \
    reg(R_S0) = reg(R_A0);                             \
    KIT_CALL_NOADDR(1, tone_params_select_mask);       \
    reg(R_A1) = outranking_mask(reg(R_S0), reg(R_V0)); \
    reg(R_A0) = reg(R_S0);                             \
    reg(R_A2) = CODE;                                  \
    KIT_CALL_NOADDR(2, voices_apply_command);          \
    reg(R_S0) = reg(R_V0);                             \
    if (SWEEP) {                                       \
      KIT_CALL_NOADDR(3, driver_voices_sweep);         \
    }                                                  \
    reg(R_V0) = reg(R_S0);                             \
    KIT_FRAME_RETURN();                                \
    KIT_END();                                         \
  }

// 0x088a13ac voices_release: a0 = ToneParams.
SOUND_VOICES_COMMAND(voices_release, VOICE_COMMAND_RELEASE, true)
// 0x088a140c voices_stop: a0 = ToneParams.
SOUND_VOICES_COMMAND(voices_stop, VOICE_COMMAND_STOP, true)
// 0x088a146c voices_modify: a0 = ToneParams; no sweep.
SOUND_VOICES_COMMAND(voices_modify, VOICE_COMMAND_MODIFY, false)

// 0x088a10e0 voice_release_command: a0 = message; its ToneParams at +8 to voices_release.
KIT_BODY(voice_release_command) {
  KIT_ENTER(voice_release_command);
  reg(R_A0) = reg(R_A0) + 8;
  KIT_TAIL(voices_release);
}

// 0x088a10e8 voice_stop_command: a0 = message; its ToneParams at +8 to voices_stop.
KIT_BODY(voice_stop_command) {
  KIT_ENTER(voice_stop_command);
  reg(R_A0) = reg(R_A0) + 8;
  KIT_TAIL(voices_stop);
}

// 0x088a10f0 voice_modify_command: a0 = message; its ToneParams at +8 to voices_modify.
KIT_BODY(voice_modify_command) {
  KIT_ENTER(voice_modify_command);
  reg(R_A0) = reg(R_A0) + 8;
  KIT_TAIL(voices_modify);
}

// 0x088a10f8 voice_lfo_command: a0 = message. Both oscillators of every matching, playing voice
// not above the record's priority restart from phase 0 with the message's rates and depths.
// 16-byte frame (our choice): s0 = message, s1 = mask, s2 = the voice.
constexpr kit::frame_layout FRAME_OF_VOICE_LFO_COMMAND{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_ENTRIES(voice_lfo_command, inner(0x088a1158), inner(0x088a11d8));
KIT_BODY(voice_lfo_command) {
  KIT_BEGIN(voice_lfo_command);
  KIT_FRAME_OPEN(FRAME_OF_VOICE_LFO_COMMAND);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + 8;
  KIT_CALL_NOADDR(1, tone_params_select_mask);
  reg(R_S1) = outranking_mask(reg(R_S0) + 8, reg(R_V0));
  KIT_CALL_NOADDR(2, voice_list_first_active);
  reg(R_S2) = reg(R_V0);
  KIT_LABEL(0x088a1158);  // the walk's head
  while (reg(R_S2) != 0) {
    if (state_of(reg(R_S2)) != VOICE_IDLE && state_of(reg(R_S2)) != VOICE_FINISHED) {
      reg(R_A0) = reg(R_S2) + VOICE_SLOT_TAG;
      reg(R_A1) = reg(R_S0) + 8;
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(3, voice_matches);
      if (reg(R_V0) != 0 &&
          psp_load_u8(reg(R_S2) + VOICE_SLOT_PRIORITY) <= psp_load_u8(reg(R_S0) + 8 + TONE_PARAMS_PRIORITY)) {
        const u32 pitch = reg(R_S2) + VOICE_SLOT_PITCH_LFO;
        const u32 volume = reg(R_S2) + VOICE_SLOT_VOLUME_LFO;
        psp_store_u32(pitch + VOICE_LFO_PHASE, 0);
        psp_store_u16(pitch + VOICE_LFO_RATE, psp_load_u16(reg(R_S0) + VOICE_COMMAND_LFO_PITCH_RATE));
        psp_store_u16(pitch + VOICE_LFO_DEPTH, psp_load_u16(reg(R_S0) + VOICE_COMMAND_LFO_PITCH_DEPTH));
        psp_store_u32(volume + VOICE_LFO_PHASE, 0);
        psp_store_u16(volume + VOICE_LFO_RATE, psp_load_u16(reg(R_S0) + VOICE_COMMAND_LFO_VOLUME_RATE));
        psp_store_u16(volume + VOICE_LFO_DEPTH, psp_load_u16(reg(R_S0) + VOICE_COMMAND_LFO_VOLUME_DEPTH));
      }
    }
    KIT_CALL_NOADDR(4, voice_list_next_active);
    reg(R_S2) = reg(R_V0);
  }
  KIT_LABEL(0x088a11d8);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a11f0 voice_priority_command: a0 = message; voices_priority_set(+8, +36).
KIT_BODY(voice_priority_command) {
  KIT_ENTER(voice_priority_command);
  reg(R_A1) = reg(R_A0) + VOICE_COMMAND_KEY_CHANGE;
  reg(R_A0) = reg(R_A0) + 8;
  KIT_TAIL(voices_priority_set);
}

// 0x088a14b8 voices_priority_set: a0 = ToneParams, a1 = VoiceKeyChange; the selection set-up,
// then voices_priority_apply; v0 = 0. 16-byte frame (our choice): s0 = record, s1 = change.
KIT_BODY(voices_priority_set) {
  KIT_BEGIN(voices_priority_set);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, tone_params_select_mask);
  reg(R_A1) = outranking_mask(reg(R_S0), reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, voices_priority_apply);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a061c voices_priority_apply: a0 = ToneParams, a1 = mask, a2 = VoiceKeyChange. Every
// matching voice that is not idle gets the change, whatever its priority; v0 = 0. 32-byte frame
// (our choice): s0 = record, s1 = mask, s2 = change, s3 = the voice.
KIT_ENTRIES(voices_priority_apply, inner(0x088a0654));
KIT_BODY(voices_priority_apply) {
  KIT_BEGIN(voices_priority_apply);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1_S2_S3);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, voice_list_first_active);
  reg(R_S3) = reg(R_V0);
  KIT_LABEL(0x088a0654);  // the walk's head
  while (reg(R_S3) != 0) {
    if (state_of(reg(R_S3)) != VOICE_IDLE) {
      reg(R_A0) = reg(R_S3) + VOICE_SLOT_TAG;
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(2, voice_matches);
      if (reg(R_V0) != 0) change_keys(reg(R_S2), reg(R_S3));
    }
    KIT_CALL_NOADDR(3, voice_list_next_active);
    reg(R_S3) = reg(R_V0);
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
