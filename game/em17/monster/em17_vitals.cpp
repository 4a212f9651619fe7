// The em17 vitals reset (the action pair cleared, the hit points from the kind, the defaults of
// the em17 block), its second entry, and the em17 kind set-up with the status reset for kind 22
// and the marks in area 168. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 SCALE_BITS[] = {3, 4, 8};  // of GAME_ACTOR_PART_SCALING
constexpr u32 MOTION_FLAG_14 = 0x4000;   // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 KIND_C = 22, MARKED_AREA = 168;

void status_zero_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}

}  // namespace

// 0x09d1d6f8 em17_reset_vitals: a0 the monster. The pair (0, 0) stored without an action change.
KIT_BODY(em17_reset_vitals) {
  KIT_BEGIN(em17_reset_vitals);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = SCALE_BITS[0];
  KIT_CALL_NOADDR(1, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SCALE_BITS[1];
  KIT_CALL_NOADDR(2, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SCALE_BITS[2];
  KIT_CALL_NOADDR(3, game_task::actor_part_scale_enable);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, game_task::kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  set_stance(reg(R_S0), 0);
  psp_store_u16(reg(R_S0) + EM17_MONSTER_COUNTDOWN, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_VARIANT_768, 1);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_14);
  psp_store_u16(reg(R_S0) + EM17_MONSTER_STORED_YAW, 0x4000);
  psp_store_u32(reg(R_S0) + EM17_MONSTER_WORD_2016, 256);
  psp_store_u32(reg(R_S0) + EM17_MONSTER_TURN_STEP, 512);
  psp_store_u32(reg(R_S0) + EM17_MONSTER_WORD_2024, 256);
  psp_store_u32(reg(R_S0) + EM17_MONSTER_WORD_1968, 0x2000);
  psp_store_u32(reg(R_S0) + EM17_MONSTER_WORD_1964, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d7b8 em17_reset_vitals_entry: a0 the monster; continues into the vitals reset.
KIT_BODY(em17_reset_vitals_entry) {
  KIT_BEGIN(em17_reset_vitals_entry);
  KIT_TAIL(em17_reset_vitals);
  KIT_END();
}

// 0x09d1d7c0 em17_kind_setup: a0 the monster. The actor core's kind set-up; then status 0 for
// kind 22, or status 0 and the marks for a monster whose area counts as area 168.
KIT_BODY(em17_kind_setup) {
  KIT_BEGIN(em17_kind_setup);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::actor_kind_setup_virtual_calls);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_C) {
    status_zero_args();
    KIT_CALL_NOADDR(2, game_task::actor_set_status);
  } else if (game_task::area_counts_as(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) == MARKED_AREA) {
    status_zero_args();
    KIT_CALL_NOADDR(3, game_task::actor_set_status);
    marks(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
