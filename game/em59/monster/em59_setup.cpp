// The em59 monster's set-up methods, reached through its class's virtual table: the kind set-up,
// the class-0x01 object it carries, and the field set-up (full hit points for the game state,
// motion record 1, the overlay block's initial values and the lasting state bit 1 of +1908),
// alone or followed by the idle action. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_geometry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16;
constexpr u32 NOT_SPECIAL = 255;
constexpr u32 LASTING_STATE = 0x4000;  // motion flag bit 14, taken from bit 1 of +1908
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 MODE_HOLD_OFF = 0xFFFF, MODE_PERIOD = 900, MODE_START = 2;

}  // namespace

// 0x09d1ddd0 em59_kind_setup: a0 the monster; no result. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_KIND_SETUP_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_kind_setup) {
  KIT_BEGIN(em59_kind_setup);
  KIT_FRAME_OPEN(EM59_KIND_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::actor_kind_setup_virtual_calls);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, em59_state_flag_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1de00 em59_attach_class01_object: a0 the monster; continues in the spawn with a1 = 0.
KIT_BODY(em59_attach_class01_object) {
  KIT_ENTER(em59_attach_class01_object);
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
}

// 0x09d1de08 em59_monster_init: a0 the monster; no result. 16-byte frame: s0 (the monster's own
// block, +1936) +4, s1 (the monster) +8, ra +12.
constexpr kit::frame_layout INIT_FRAME{
    FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em59_monster_init) {
  KIT_BEGIN(em59_monster_init);
  KIT_FRAME_OPEN(INIT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, game_task::actor_flag_1394_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(2, game_task::actor_flag_1394_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 8;
  KIT_CALL_NOADDR(3, game_task::actor_flag_1394_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, game_task::actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(5, eboot::special_kind_index);
  if ((reg(R_V0) & 0xFF) == NOT_SPECIAL) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(6, game_task::kind_value_scaled);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  } else {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(7, eboot::actor_kind_setup_a);
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET, QUARTER_TURN);
  psp_store_u32(reg(R_S1) + EM59_MONSTER_PITCH_LEVEL_RATE, 256);
  psp_store_u32(reg(R_S1) + EM59_MONSTER_TURN_RATE, 512);
  psp_store_u32(reg(R_S1) + EM59_MONSTER_ROLL_LEVEL_RATE, 256);
  psp_store_u32(reg(R_S1) + EM59_MONSTER_WORD_1960, 8192);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(8, em59_state_flag_set);
  psp_store_u8(reg(R_S1) + EM59_MONSTER_FADE_TARGET, 0);
  psp_store_u8(reg(R_S1) + EM59_MONSTER_FADE_LEVEL, 0);
  psp_store_u32(reg(R_S1) + EM59_MONSTER_WORD_1956, 0);
  psp_store_u16(reg(R_S1) + EM59_MONSTER_MODE_HOLD, MODE_HOLD_OFF);
  psp_store_u16(reg(R_S1) + EM59_MONSTER_MODE_PERIOD, MODE_PERIOD);
  psp_store_u8(reg(R_S1) + EM59_MONSTER_MODE, MODE_START);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(9, game_task::actor_flag_1908_test);
  {
    const u32 flags = psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_VARIANT_768, 1);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, flags & ~LASTING_STATE);
    } else {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_VARIANT_768, 0);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, flags | LASTING_STATE);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S1) + GAME_ACTOR_FINAL_MARKS) | 1);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_PART_STATE, 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1df60 em59_monster_init_and_idle: a0 the monster; the set-up, then the change to the idle
// action (0, 1) with mode 0. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout INIT_AND_IDLE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_monster_init_and_idle) {
  KIT_BEGIN(em59_monster_init_and_idle);
  KIT_FRAME_OPEN(INIT_AND_IDLE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em59_monster_init);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(2, geometry::virtual_of(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dfa0 em59_monster_init_b: the field set-up under a second address.
KIT_BODY(em59_monster_init_b) {
  KIT_ENTER(em59_monster_init_b);
  KIT_TAIL(em59_monster_init);
}

}  // namespace game::em59
