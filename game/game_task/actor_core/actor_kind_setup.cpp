// A new actor's kind set-up: its area countdowns from the kind's area-keyed lists (with the
// map-variant remap of the keys and a random adjustment of the second) and its kind methods.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_action.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/area_keyed_entry.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// AreaKeyedEntry: i16 key (-1 ends the list; its value is the default), i16 value.
constexpr u32 COUNTDOWN_STEP = 1800;
constexpr u32 VT_KIND_SETUP_A = 76;
constexpr u32 VT_KIND_SETUP_B = 80;

u32 kind_list(u32 actor, u32 field) {
  return word(ACTOR_KIND_PARAMS + psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) * ACTOR_KIND_PARAMS_SIZE + field);
}

bool kind_in(u32 kind, std::initializer_list<u32> kinds) {
  for (u32 k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

}  // namespace

// 0x09ad0a38 actor_area_halfword1358_set: a0 = actor; +1358 = the value of the entry of the
// kind's list for the actor's area, else the default. Across the scan (0x09ad0aa0): a1 the entry.
KIT_ENTRIES(actor_area_halfword1358_set, inner(0x09ad0aa0), inner(0x09ad0b3c));
KIT_BODY(actor_area_halfword1358_set) {
  KIT_BEGIN(actor_area_halfword1358_set);
  reg(R_A1) = kind_list(reg(R_A0), ACTOR_KIND_PARAMS_AREA_LIST_A);
  if (psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_KEY) != AREA_KEYED_ENTRY_END) {
    KIT_LABEL(0x09ad0aa0);
    while (area_id_remap(psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_KEY)) != psp_load_u16(reg(R_A0) + MODEL_OBJECT_AREA)) {
      reg(R_A1) = reg(R_A1) + AREA_KEYED_ENTRY_SIZE;
      if (psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_KEY) == AREA_KEYED_ENTRY_END) break;
    }
  }
  psp_store_u16(reg(R_A0) + GAME_ACTOR_AREA_COUNTDOWN_A, psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_VALUE));
  KIT_LABEL(0x09ad0b3c);
  KIT_RETURN();
  KIT_END();
}

// 0x09ad0b48 actor_area_halfword1360_adjust: a0 = actor; +1360 += (random byte by the action
// seed) x 1800 frames, in 16 bits.
KIT_BODY(actor_area_halfword1360_adjust) {
  KIT_ENTER(actor_area_halfword1360_adjust);
  const u32 actor = reg(R_A0);
  const u32 steps = kit::sext8(psp_load_u8(COUNTDOWN_ADJUSTMENTS + (psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & 31)));
  const u32 value = kit::add(psp_load_u16(actor + GAME_ACTOR_AREA_COUNTDOWN_B), kit::mul(steps, COUNTDOWN_STEP));
  psp_store_u16(actor + GAME_ACTOR_AREA_COUNTDOWN_B, static_cast<u16>(value));
  KIT_RETURN();
}

// 0x09ad0b88 actor_area_halfword1360_set: a0 = actor; +1360 from the kind's second list, adjusted
// unless the scan passed a key above 1000. The actor in s0. Across the scan (0x09ad0bfc): a1 the
// entry, a2 the mark. Its return: 0x09ad0ce8 (ra) and 0x09ad0cec.
constexpr kit::frame_layout ACTOR_AREA_HALFWORD1360_SET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(actor_area_halfword1360_set, inner(0x09ad0bfc), inner(0x09ad0ce8), inner(0x09ad0cec));
KIT_BODY(actor_area_halfword1360_set) {
  KIT_BEGIN(actor_area_halfword1360_set);
  KIT_FRAME_OPEN(ACTOR_AREA_HALFWORD1360_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = kind_list(reg(R_S0), ACTOR_KIND_PARAMS_AREA_LIST_B);
  reg(R_A2) = 0;
  if (psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_KEY) != AREA_KEYED_ENTRY_END) {
    KIT_LABEL(0x09ad0bfc);
    for (;;) {
      {
        u32 key = kit::sext16(psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_KEY));
        if (kit::slt(AREA_KEYED_ENTRY_NO_ADJUST, key)) {
          key = kit::sub(key, AREA_KEYED_ENTRY_NO_ADJUST);
          reg(R_A2) = 1;
        }
        if (area_id_remap(key) == psp_load_u16(reg(R_S0) + MODEL_OBJECT_AREA)) {
          psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA_COUNTDOWN_B, psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_VALUE));
          if (reg(R_A2) != 0) goto done;
          goto adjust;
        }
      }
      reg(R_A1) = reg(R_A1) + AREA_KEYED_ENTRY_SIZE;
      if (psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_KEY) == AREA_KEYED_ENTRY_END) break;
    }
  }
  psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA_COUNTDOWN_B, psp_load_u16(reg(R_A1) + AREA_KEYED_ENTRY_VALUE));
adjust:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_area_halfword1360_adjust);
  goto done;
done:
  KIT_LABEL(0x09ad0ce8);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ad0cec);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ad0548 actor_kind_setup_virtual_calls: a0 = actor; the area countdowns, then the kind's
// set-up methods (+76 and +80 for most monster kinds, +76 alone for kinds 48 and 86). The actor in
// s0.
constexpr kit::frame_layout ACTOR_KIND_SETUP_VIRTUAL_CALLS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_kind_setup_virtual_calls) {
  KIT_BEGIN(actor_kind_setup_virtual_calls);
  KIT_FRAME_OPEN(ACTOR_KIND_SETUP_VIRTUAL_CALLS_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SUB_VARIANT, 0xFF);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SUB_LIMIT, 0xFF);
  KIT_CALL_NOADDR(1, actor_area_halfword1358_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_area_halfword1360_set);
  if (kind_in(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE),
              {1, 6, 11, 15, 20, 37, 38, 39, 40, 41, 42, 45, 49, 54, 59, 60, 64, 65, 78, 82})) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(3, word(word(reg(R_S0)) + VT_KIND_SETUP_A));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(4, word(word(reg(R_S0)) + VT_KIND_SETUP_B));
  } else if (kind_in(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), {48, 86})) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(5, word(word(reg(R_S0)) + VT_KIND_SETUP_A));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
