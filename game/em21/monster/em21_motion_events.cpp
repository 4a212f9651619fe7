// Five small em21 routines of the motion-frame code: a class-0x06 object every 60 frames, a
// class-0x18 object followed by a group-4 action chosen by the stance, action (0, 7) in stance
// 0, and two yes/no tests (out of the area or flagged; the em21 flag byte). Main thread only,
// while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

constexpr u32 FRAME = 16, S0_SLOT = 8, RA_SLOT = 12;
// em21_spawn_class06_every_60's frame: the vector at +16, ra at +12.
constexpr u32 VECTOR_FRAME = 32, VECTOR_SLOT = 16;
constexpr u32 SPAWN_PERIOD = 60;
constexpr f32 SPAWN_VECTOR[3] = {0.0f, 100.0f, 0.0f};
constexpr u32 CLASS06_VALUE = 3, CLASS06_CODE = 34;
constexpr f32 CLASS06_SIZE = 2.0f;
constexpr u32 CLASS18_BYTE = 2, CLASS18_CODE = 34;
constexpr f32 CLASS18_F12 = 150.0f, CLASS18_F13 = 3.0f;
constexpr u32 CLASS18_MARK = 10;
constexpr u32 BLOCKED_BIT = 0x08;   // in the byte +1314
constexpr u32 OUT_OF_AREA_BIT = 0x20;  // in the flag word +1040

// The group-4 action of the stance.
u32 stance_action(u32 stance) {
  if (stance == 1) return 4;
  if (stance == 2) return 9;
  if (stance == 4) return 17;
  return 10;
}

}  // namespace

// 0x09d286f0 em21_spawn_class06_every_60: a0 the monster; a class-0x06 object on every 60th frame.
constexpr kit::frame_layout FRAME_VECTOR_FRAME_RA{VECTOR_FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em21_spawn_class06_every_60) {
  KIT_BEGIN(em21_spawn_class06_every_60);
  KIT_FRAME_OPEN(FRAME_VECTOR_FRAME_RA);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % SPAWN_PERIOD == 0) {
    for (u32 i = 0; i < 3; ++i) psp_store_float(kit::add(reg(R_SP), VECTOR_SLOT + 4 * i), SPAWN_VECTOR[i]);
    reg(R_A1) = CLASS06_VALUE;
    reg(R_A2) = CLASS06_CODE;
    reg(R_A3) = kit::add(reg(R_SP), VECTOR_SLOT);
    guest_regs.f[12] = CLASS06_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28750 em21_class18_and_state_action: a0 the monster; the class-0x18 object, then (while
// the decision byte allows and nothing blocks it) the group-4 action of the stance, mode 2.
// Frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em21_class18_and_state_action) {
  KIT_BEGIN(em21_class18_and_state_action);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, CLASS18_MARK);
  {
    const u32 hold = psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                                  ACTOR_KIND_PARAMS_HOLD_TIME);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, hold);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CLASS18_BYTE;
    reg(R_A2) = CLASS18_CODE;
    reg(R_A3) = kit::sext16(hold);
  }
  guest_regs.f[12] = CLASS18_F12;
  guest_regs.f[13] = CLASS18_F13;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
  if ((reg(R_V0) & 0xFF) == 1) goto done;
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & BLOCKED_BIT) != 0) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = stance_action(psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND));
  reg(R_A3) = 2;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d288b8 em21_state0_action_0_7: a0 the monster; action (0, 7) with mode 4 in stance 0.
constexpr kit::frame_layout FRAME_FRAME_RA{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em21_state0_action_0_7) {
  KIT_BEGIN(em21_state0_action_0_7);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_GROUND) == 0) {
    reg(R_A1) = 0;
    reg(R_A2) = 7;
    reg(R_A3) = 4;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d288f0 em21_flag20_or_other_area_test: a0 the monster, a1 a flag; v0 = 1 when bit 0x20 of
// the flag word is set, else (with a flag of 0) 1 when the monster is outside the current area.
KIT_BODY(em21_flag20_or_other_area_test) {
  KIT_BEGIN(em21_flag20_or_other_area_test);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  if ((psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & OUT_OF_AREA_BIT) != 0) {
    reg(R_V0) = 1;
  } else if ((reg(R_A1) & 0xFF) != 0) {
    reg(R_V0) = 0;
  } else {
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28950 em21_flag2058_test: a0 the monster, a1 a flag; v0 = 1 when the flag is 0 and the em21
// flag byte is set.
KIT_BODY(em21_flag2058_test) {
  KIT_ENTER(em21_flag2058_test);
  reg(R_V0) = ((reg(R_A1) & 0xFF) == 0 &&
               psp_load_u8(kit::add(reg(R_A0), EM21_MONSTER_WORK) + EM21_WORK_FLAG) != 0) ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::em21
