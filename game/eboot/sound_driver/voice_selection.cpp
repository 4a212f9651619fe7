// Voice selection: the mask a ToneParams record's flags give, the test of one voice against it,
// the count of matching voices and the weakest one to steal. Walks go over the active list,
// oldest started voice first.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/tone_params.h"

namespace game::eboot {
namespace {

// The selection key a0 is the tag field of a DriverVoice; its other fields lie as in the voice.
u32 voice_of_key(u32 key) { return key - VOICE_SLOT_TAG; }
constexpr u32 PART_NONE = 0x80;

// Texts in the game's data: a mask bit voice_matches does not know.

bool live(u32 voice) {
  const u32 state = psp_load_u32(voice + VOICE_SLOT_STATE);
  return state == VOICE_KEY_ON || state == VOICE_SOUNDING;
}

}  // namespace

// 0x088a014c tone_params_select_mask: a0 = ToneParams; v0 = its selection mask. Of the three part
// flags only one counts: no part, then named part, then part.
KIT_BODY(tone_params_select_mask) {
  KIT_ENTER(tone_params_select_mask);
  const u32 flags = psp_load_u16(reg(R_A0) + TONE_PARAMS_FLAGS);
  u32 mask = 0;
  if (flags & TONE_PARAMS_SELECT_ANY) mask |= VOICE_MATCH_ANY;
  if (flags & TONE_PARAMS_SELECT_NO_PART) {
    mask |= VOICE_MATCH_NO_PART;
  } else if (flags & TONE_PARAMS_SELECT_NAMED_PART) {
    mask |= VOICE_MATCH_NAMED_PART;
  } else if (flags & TONE_PARAMS_SELECT_PART) {
    mask |= VOICE_MATCH_PART;
  }
  if (flags & TONE_PARAMS_SELECT_KEY) mask |= VOICE_MATCH_KEY;
  if (flags & TONE_PARAMS_SELECT_SELECTOR_1) mask |= VOICE_MATCH_SELECTOR_1;
  if (flags & TONE_PARAMS_SELECT_SELECTOR_2) mask |= VOICE_MATCH_SELECTOR_2;
  if (flags & TONE_PARAMS_SELECT_TAG) mask |= VOICE_MATCH_TAG;
  reg(R_V0) = mask;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};

// 0x088a01d8 voice_matches: a0 = a voice's selection key (DriverVoice + 20), a1 = ToneParams,
// a2 = mask. v0 = 1 when every test of the mask passes; a bit above 0x80 is reported and passes.
// 32-byte frame (our choice); at the loop head s0 = key, s1 = record, s2 = bits left, s3 = the bit.
constexpr kit::frame_layout VOICE_MATCHES_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_ENTRIES(voice_matches, inner(0x088a0204), inner(0x088a0344));
KIT_BODY(voice_matches) {
  KIT_BEGIN(voice_matches);
  if (reg(R_A2) == 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(VOICE_MATCHES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 1;
  KIT_LABEL(0x088a0204);  // the loop over the mask's bits
  reg(R_V0) = 1;
  while (reg(R_S2) != 0) {
    if ((reg(R_S2) & reg(R_S3)) != 0) {
      if (reg(R_S3) > VOICE_MATCH_PART) {
        reg(R_A0) = ERROR_HEAD_TEXT;
        KIT_CALL_NOADDR(1, printf);
        reg(R_A0) = ERROR_PLACE_TEXT;
        KIT_CALL_NOADDR(2, printf);
        reg(R_A0) = TEXT_UNKNOWN_BIT;
        KIT_CALL_NOADDR(3, printf);
        reg(R_V0) = 1;
      } else {
        const u32 part = psp_load_u8(voice_of_key(reg(R_S0)) + VOICE_SLOT_PART);
        const u32 wanted_part = psp_load_u8(reg(R_S1) + TONE_PARAMS_PART) & 0xF;
        bool pass = true;
        if (reg(R_S3) == VOICE_MATCH_NO_PART) {
          pass = (part & PART_NONE) != 0;
        } else if (reg(R_S3) == VOICE_MATCH_NAMED_PART) {
          pass = (part & PART_NONE) == 0 && (part & 0xF) == wanted_part;
        } else if (reg(R_S3) == VOICE_MATCH_PART) {
          pass = (part & 0xF) == wanted_part;
        } else if (reg(R_S3) == VOICE_MATCH_KEY) {
          pass = psp_load_u8(voice_of_key(reg(R_S0)) + VOICE_SLOT_KEY) == psp_load_u8(reg(R_S1) + TONE_PARAMS_KEY);
        } else if (reg(R_S3) == VOICE_MATCH_SELECTOR_1) {
          pass = psp_load_u8(voice_of_key(reg(R_S0)) + VOICE_SLOT_SELECTOR_1) == psp_load_u8(reg(R_S1) + TONE_PARAMS_SELECTOR_1);
        } else if (reg(R_S3) == VOICE_MATCH_SELECTOR_2) {
          pass = psp_load_u8(voice_of_key(reg(R_S0)) + VOICE_SLOT_SELECTOR_2) == psp_load_u8(reg(R_S1) + TONE_PARAMS_SELECTOR_2);
        } else if (reg(R_S3) == VOICE_MATCH_TAG) {
          pass = psp_load_u32(voice_of_key(reg(R_S0)) + VOICE_SLOT_TAG) == psp_load_u32(reg(R_S1) + TONE_PARAMS_TAG);
        }
        if (!pass) {
          reg(R_V0) = 0;
          break;
        }
      }
      reg(R_S2) &= ~reg(R_S3);
    }
    reg(R_S3) = kit::sll(reg(R_S3), 1);
  }
  KIT_LABEL(0x088a0344);  // the exit, v0 = the answer
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a072c voice_find_weakest: a0 = ToneParams. v0 = the matching voice in state 1 or 2 of the
// lowest priority, the oldest among equals (the earlier on the list when the ages are equal too),
// or 0. 32-byte frame (our choice); at the loop head s0 = record, s1 = mask, s2 = best,
// s3 = the voice.
constexpr kit::frame_layout VOICE_FIND_WEAKEST_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_ENTRIES(voice_find_weakest, inner(0x088a0768));
KIT_BODY(voice_find_weakest) {
  KIT_BEGIN(voice_find_weakest);
  KIT_FRAME_OPEN(VOICE_FIND_WEAKEST_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, tone_params_select_mask);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = 0;
  KIT_CALL_NOADDR(2, voice_list_first_active);
  reg(R_S3) = reg(R_V0);
  KIT_LABEL(0x088a0768);  // the walk
  while (reg(R_S3) != 0) {
    if (live(reg(R_S3))) {
      reg(R_A0) = reg(R_S3) + VOICE_SLOT_TAG;
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(3, voice_matches);
      if (reg(R_V0) != 0) {
        if (reg(R_S2) == 0) {
          reg(R_S2) = reg(R_S3);
        } else {
          const u32 priority = psp_load_u8(reg(R_S3) + VOICE_SLOT_PRIORITY);
          const u32 best_priority = psp_load_u8(reg(R_S2) + VOICE_SLOT_PRIORITY);
          if (priority < best_priority ||
              (priority == best_priority &&
               psp_load_u32(reg(R_S3) + VOICE_SLOT_AGE) > psp_load_u32(reg(R_S2) + VOICE_SLOT_AGE))) {
            reg(R_S2) = reg(R_S3);
          }
        }
      }
    }
    KIT_CALL_NOADDR(4, voice_list_next_active);
    reg(R_S3) = reg(R_V0);
  }
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a0820 voice_count_matching: a0 = ToneParams, a1 = mode (0 every matching active voice, 1
// only those in state 1 or 2, other modes none). v0 = the count. 32-byte frame (our choice); at
// the loop head s0 = record, s1 = mode, s2 = mask, s3 = the voice, s4 = the count.
KIT_ENTRIES(voice_count_matching, inner(0x088a0864));
KIT_BODY(voice_count_matching) {
  KIT_BEGIN(voice_count_matching);
  KIT_FRAME_OPEN(FRAME32_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, tone_params_select_mask);
  reg(R_S2) = reg(R_V0);
  reg(R_S4) = 0;
  KIT_CALL_NOADDR(2, voice_list_first_active);
  reg(R_S3) = reg(R_V0);
  KIT_LABEL(0x088a0864);  // the walk
  while (reg(R_S3) != 0) {
    reg(R_A0) = reg(R_S3) + VOICE_SLOT_TAG;
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(3, voice_matches);
    if (reg(R_V0) == 1 && (reg(R_S1) == 0 || (reg(R_S1) == 1 && live(reg(R_S3))))) reg(R_S4) += 1;
    KIT_CALL_NOADDR(4, voice_list_next_active);
    reg(R_S3) = reg(R_V0);
  }
  reg(R_V0) = reg(R_S4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
