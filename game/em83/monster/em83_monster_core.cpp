// The em83 monster's entries and initialisation, its two attached objects, and the action-end and
// stance routines its action handlers share. Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/em83_part_angles.h"
#include "game_records/em83/em83_part_states.h"

namespace game::em83 {
namespace {

constexpr u32 START_MOTION = 1;
constexpr u32 SCALED_PART_A = 3;
constexpr u32 SCALED_PART_B = 4;
constexpr u32 HIT_POINTS_VALUE = 0;       // kind value 0: the start hit points
constexpr f32 HEIGHT_MARGIN = 500.0f;     // 0x43FA0000
constexpr f32 HEIGHT_MARGIN_FAR = 1000.0f;  // 0x447A0000
constexpr u32 MOVING_PARTS = 4;
constexpr u32 STANCE_4 = 4;
constexpr u32 ATTACHED_CLASS_A_KIND = 34;
constexpr u32 ACTION_FLAG_BIT_1 = 0x2;

u32 change_method(u32 monster) {
  return psp_load_u32(psp_load_u32(monster + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}

// Motion speed back to 1.0, bit value 2 of the action flag word cleared, the decision request
// raised: the common start of both action-end routines.
void end_flags(u32 monster) {
  psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~ACTION_FLAG_BIT_1);
  psp_store_u8(monster + GAME_ACTOR_ACTION_END_FLAG, 1);
}

}  // namespace

// 0x09d1a1c0 em83_entry: the overlay's first entry, with nothing of its own: on into the
// initialisation with every register as it came.
KIT_BODY(em83_entry) {
  KIT_BEGIN(em83_entry);
  KIT_TAIL(em83_init_monster);
  KIT_END();
}

// 0x09d1a200 em83_init_monster: a0 the monster. 16-byte frame: the monster lives in s0 (saved
// +8) across the calls, ra +12.
constexpr kit::frame_layout EM83_INIT_MONSTER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em83_init_monster) {
  KIT_BEGIN(em83_init_monster);
  KIT_FRAME_OPEN(EM83_INIT_MONSTER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = START_MOTION;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_motion_from_kind_table);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SCALED_PART_A;
  KIT_CALL_NOADDR(2, game_task::actor_step_halfword_1394);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SCALED_PART_B;
  KIT_CALL_NOADDR(3, game_task::actor_step_halfword_1394);
  psp_store_u16(reg(R_S0) + EM83_MONSTER_HALF_1952, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = HIT_POINTS_VALUE;
  KIT_CALL_NOADDR(4, game_task::kind_value_scaled);
  {
    const u32 m = reg(R_S0);
    psp_store_u16(m + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
    psp_store_u16(m + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
    psp_store_u8(m + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u8(m + GAME_ACTOR_GAUGE_EVENT, 1);
    psp_store_u8(m + GAME_ACTOR_HOLD_MARK_B, 0);
    psp_store_u8(m + GAME_ACTOR_MARKER, 0);
    psp_store_float(m + GAME_ACTOR_DEPTH, HEIGHT_MARGIN);
    psp_store_u16(m + EM83_MONSTER_HALF_1946, 0x4000);
    psp_store_u32(m + EM83_MONSTER_WORD_1984, 256);
    psp_store_u32(m + EM83_MONSTER_TURN_STEP, 512);
    psp_store_u32(m + EM83_MONSTER_WORD_1992, 256);
    psp_store_u32(m + EM83_MONSTER_WORD_1960, 0x2000);
    psp_store_u32(m + EM83_MONSTER_WORD_1956, 0);
    psp_store_u8(m + EM83_MONSTER_PART_FADE, 30);
    psp_store_u8(m + EM83_MONSTER_FLAGS + 0, 0);
    psp_store_u8(m + EM83_MONSTER_FLAGS + 1, 0);
    psp_store_u8(m + EM83_MONSTER_FLAGS + 2, 0);
    psp_store_u8(m + EM83_MONSTER_HP_STAGE, 0);
    for (u32 j = 0; j < MOVING_PARTS; ++j) {
      psp_store_u16(m + EM83_MONSTER_PART_COUNTERS + 2 * j, 0);
      psp_store_u8(m + EM83_MONSTER_PART_STATES + EM83_PART_STATES_SIZE * j + EM83_PART_STATES_WAVE, 0);
      psp_store_u8(m + EM83_MONSTER_PART_STATES + EM83_PART_STATES_SIZE * j + EM83_PART_STATES_TURN, 0);
      psp_store_u16(m + EM83_MONSTER_PART_ANGLES + EM83_PART_ANGLES_SIZE * j + EM83_PART_ANGLES_ABOUT_X, 0);
      psp_store_u16(m + EM83_MONSTER_PART_ANGLES + EM83_PART_ANGLES_SIZE * j + EM83_PART_ANGLES_ABOUT_Y, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a318 em83_init_monster_in_stance4: a0 the monster. The initialisation, stance 4 and the
// action (2, 0) at once. 16-byte frame: the monster in s0 (saved +8), ra +12.
constexpr kit::frame_layout EM83_INIT_MONSTER_IN_STANCE4_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em83_init_monster_in_stance4) {
  KIT_BEGIN(em83_init_monster_in_stance4);
  KIT_FRAME_OPEN(EM83_INIT_MONSTER_IN_STANCE4_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em83_init_monster);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, STANCE_4);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(2, change_method(reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a360 em83_init_monster_alias: a second entry with nothing of its own: on into the
// initialisation with every register as it came.
KIT_BODY(em83_init_monster_alias) {
  KIT_BEGIN(em83_init_monster_alias);
  KIT_TAIL(em83_init_monster);
  KIT_END();
}

// 0x09d1b470 em83_spawn_attached_objects: a0 the monster; its class-A companion (kind 34) and its
// class-0x01 object, neither result looked at. 16-byte frame: the monster in s0 (saved +8), ra +12.
constexpr kit::frame_layout EM83_SPAWN_ATTACHED_OBJECTS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em83_spawn_attached_objects) {
  KIT_BEGIN(em83_spawn_attached_objects);
  KIT_FRAME_OPEN(EM83_SPAWN_ATTACHED_OBJECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = ATTACHED_CLASS_A_KIND;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e850 em83_end_action: a0 the monster, a1 the stance to return to (the whole word: 0 or 1;
// any other value ends the action without a stance or a change). 16-byte frame, ra +12.
constexpr kit::frame_layout EM83_END_ACTION_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em83_end_action) {
  KIT_BEGIN(em83_end_action);
  KIT_FRAME_OPEN(EM83_END_ACTION_FRAME);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  end_flags(reg(R_A0));
  if (reg(R_A1) == 1) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 1);
    reg(R_A1) = 0;
    reg(R_A2) = 3;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(1, change_method(reg(R_A0)));
  } else if (reg(R_A1) == 0) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
    reg(R_A1) = 0;
    reg(R_A2) = 1;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(2, change_method(reg(R_A0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e8d0 em83_end_action_stance4: a0 the monster, a1 the variant (zero: action (2, 0) with the
// 500.0 margin; anything else: action (2, 31) with 1000.0). 16-byte frame, ra +12.
constexpr kit::frame_layout EM83_END_ACTION_STANCE4_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em83_end_action_stance4) {
  KIT_BEGIN(em83_end_action_stance4);
  KIT_FRAME_OPEN(EM83_END_ACTION_STANCE4_FRAME);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, STANCE_4);
  end_flags(reg(R_A0));
  if (reg(R_A1) == 0) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_DEPTH, HEIGHT_MARGIN);
    reg(R_A2) = 0;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_DEPTH, HEIGHT_MARGIN_FAR);
    reg(R_A2) = 31;
  }
  reg(R_A1) = 2;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(1, change_method(reg(R_A0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e958 em83_set_stance: a0 the monster, a1 the stance (low byte), a2 the row flag (low
// byte); the stance stored and its kind-parameter row loaded (the flag's row 1 first, then row 2
// for stance 4, else row 0).
KIT_BODY(em83_set_stance) {
  KIT_BEGIN(em83_set_stance);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, reg(R_A1) & 0xFF);
  if ((reg(R_A2) & 0xFF) != 0) {
    reg(R_A1) = 1;
  } else if ((reg(R_A1) & 0xFF) == STANCE_4) {
    reg(R_A1) = 2;
  } else {
    reg(R_A1) = 0;
  }
  KIT_TAIL(game_task::actor_load_kind_params);
  KIT_END();
}

}  // namespace game::em83
