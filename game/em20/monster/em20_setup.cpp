// The em20 monster's entry points: its initialisation (set-up, then the first action) and the
// set-up of its fields. Main thread only, while the em20 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em20.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr u32 INIT_S0_SLOT = 8;                          // em20_init: the actor
constexpr u32 SETUP_S1_SLOT = 8, SETUP_S0_SLOT = 4;      // em20_setup: the actor, its work block
constexpr u32 WORK_BLOCK = 1936;                         // the monster's own fields begin here
constexpr u32 SCALE_BITS[] = {3, 4, 8};                  // of GAME_ACTOR_PART_SCALING
constexpr u32 FIRST_MOTION = 1;                          // the kind's motion record 1
constexpr u32 FIRST_GROUP = 0, FIRST_ACTION = 1, FIRST_MODE = 0;
constexpr u32 QUARTER_TURN = 0x4000;

}  // namespace

// 0x09d1a1c0 em20_init_entry: no work of its own; the initialisation with the same registers.
KIT_BODY(em20_init_entry) {
  KIT_ENTER(em20_init_entry);
  KIT_TAIL(em20_init);
}

// 0x09d1a200 em20_init: a0 the actor. The set-up, then action (0, 1) in mode 0 through the
// actor's start-action operation, even when the pair already holds (0, 1).
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, INIT_S0_SLOT}}};
KIT_BODY(em20_init) {
  KIT_BEGIN(em20_init);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em20_setup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FIRST_GROUP;
  reg(R_A2) = FIRST_ACTION;
  reg(R_A3) = FIRST_MODE;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a240 em20_setup_entry: no work of its own; the set-up with the same registers.
KIT_BODY(em20_setup_entry) {
  KIT_ENTER(em20_setup_entry);
  KIT_TAIL(em20_setup);
}

// 0x09d1a248 em20_setup: a0 the actor. Part bits 3, 4 and 8, the kind's first motion, full hit
// points from the kind, and the work block's defaults; every other field keeps its value.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, SETUP_S1_SLOT}, {R_S0, SETUP_S0_SLOT}}};
KIT_BODY(em20_setup) {
  KIT_BEGIN(em20_setup);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), WORK_BLOCK);
  reg(R_A1) = SCALE_BITS[0];
  KIT_CALL_NOADDR(1, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SCALE_BITS[1];
  KIT_CALL_NOADDR(2, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SCALE_BITS[2];
  KIT_CALL_NOADDR(3, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = FIRST_MOTION;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, game_task::actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  psp_store_u16(reg(R_S1) + EM20_MONSTER_COUNTDOWN, 0);
  psp_store_u8(reg(R_S1) + EM20_MONSTER_REACT_SWITCH, 1);
  psp_store_u8(reg(R_S1) + EM20_MONSTER_ALTERNATE_FRAME, 0);
  psp_store_u8(reg(R_S1) + EM20_MONSTER_HELD_AREA_SLOT, 0xFF);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, game_task::kind_value_scaled);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_HOLD_MARK_B, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_MARKER, 0);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET, QUARTER_TURN);
  psp_store_u32(reg(R_S1) + EM20_MONSTER_WORD_1968, 256);
  psp_store_u32(reg(R_S1) + EM20_MONSTER_TURN_STEP, 512);
  psp_store_u32(reg(R_S1) + EM20_MONSTER_WORD_1976, 256);
  psp_store_u32(reg(R_S1) + EM20_MONSTER_WORD_2016, 8192);
  psp_store_u32(reg(R_S1) + EM20_MONSTER_WORD_2012, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
