// The em82 monster's action group 5: three closing actions that hold the monster with its linked
// world object for 1,800 counted frames and fade it out over 150 before handing over to action
// 5/3, and that relocation action, which places the monster again and restarts it. Main thread
// only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/game_task/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 GROUP_MARK = 5;  // halfword +698 on every frame of the group
constexpr u32 HOLD_TIME = 1800, FADE_TIME = 150, END_REQUEST = 99;
constexpr f32 FADE_FRAMES = 150.0f, FULL_FADE = 255.0f;
constexpr u32 CLOSING = 3, FALLING = 2, LINKED_BIT = 1;
constexpr f32 SHAKE_FRAME = 212.0f, LANDED_FRAME = 60.0f;
constexpr u32 SHAKE_KIND = 2, SPECIAL_DOWN_HOLD = 5;
constexpr f32 FALL_SPEED = -50.0f, FALL_ACCELERATION = -10.0f;
constexpr u32 REFUSED_MODE = 2, SECOND_LEVEL = 9, RELOCATION_AREA = 90;
constexpr u32 NO_ENTRY = 0xFFFF;
constexpr u32 YAW_A = 0x8A76, YAW_B = 0x4861;
constexpr f32 PLACE_HEIGHT = 1010.0f;
constexpr u32 PLACE_A_X = 0x463AB39A, PLACE_A_Z = 0x4678CF33, PLACE_B_X = 0x4569F333;
constexpr f32 PLACE_B_Z = 11415.0f;

u32 timer() { return psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER); }
void set_timer(u32 t) { psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, t); }
void clear_linked_bit() {
  psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & ~LINKED_BIT);
}
// The fade's frame: the timer down (while above 0) and the level from what is left; true once
// the timer is 0 or less.
bool fade_over() {
  if (kit::as_signed(timer()) > 0) set_timer(kit::sub(timer(), 1));
  const s32 t = kit::as_signed(timer());
  if (t > 0) psp_store_u8(monster() + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(static_cast<f32>(t) / FADE_FRAMES * FULL_FADE) & 0xFF);
  return t <= 0;
}
// The hold's count: one frame less when the record allows; true once it has run out.
bool count_ran_out() {
  set_timer(kit::sub(timer(), 1));
  return kit::as_signed(timer()) <= 0;
}
void place(u32 yaw, u32 x, u32 z) {
  psp_store_u32(monster() + GAME_ACTOR_YAW, yaw);
  psp_store_u32(monster() + GAME_ACTOR_POSITION, x);
  psp_store_float(monster() + GAME_ACTOR_POSITION_Y, PLACE_HEIGHT);
  psp_store_u32(monster() + GAME_ACTOR_POSITION + 8, z);
}

}  // namespace
}  // namespace game::em82

// Every frame: +698 := 5, actor_set_status(monster, 0, 0).
#define EM82_GROUP5_PROLOGUE(N)                                  \
  do {                                                           \
    psp_store_u16(monster() + GAME_ACTOR_COUNTDOWN_698_, GROUP_MARK); \
    reg(R_A0) = monster();                                       \
    reg(R_A1) = 0;                                               \
    reg(R_A2) = 0;                                               \
    KIT_CALL_NOADDR(N, game_task::actor_set_status);             \
  } while (0)
// The closing motion: step 1, MOTION, bit 1 cleared, posture 3, the record's tally.
#define EM82_CLOSING_START(N, MOTION)                                                        \
  do {                                                                                       \
    set_step(1);                                                                             \
    KIT_CALL_NOADDR_WITH(N##1, game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    clear_flag_bit_1();                                                                      \
    psp_store_u8(monster() + GAME_ACTOR_GROUND, CLOSING);                                    \
    KIT_CALL_NOADDR_WITH(N##2, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR),    \
                         monster());                                                         \
  } while (0)
// The motion's end starts the hold: timer 1,800, step NEXT, the linked object, bit 0 cleared.
#define EM82_TO_HOLD(N, NEXT)                                                  \
  do {                                                                         \
    set_timer(HOLD_TIME);                                                      \
    set_step(NEXT);                                                            \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_create_linked_object, monster()); \
    clear_linked_bit();                                                        \
  } while (0)
// The hold: the linked object moved along, counted while the record allows; at its end step
// NEXT, timer 150 and the release (with SPECIAL: +1520 := 5 before the check, 0 at the end and the
// release before the timer).
#define EM82_HOLD(N, NEXT, SPECIAL)                                                         \
  do {                                                                                      \
    KIT_CALL_NOADDR_WITH(N##1, game_task::actor_update_linked_object, monster());           \
    if (SPECIAL) psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_HOLD);      \
    KIT_CALL_NOADDR_WITH(N##2, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), \
                         monster());                                                        \
    if (reg(R_V0) != 0 && count_ran_out()) {                                                \
      set_step(NEXT);                                                                       \
      if (SPECIAL) {                                                                        \
        psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, 0);                               \
        KIT_CALL_NOADDR_WITH(N##3, game_task::actor_release_linked_object, monster());      \
        set_timer(FADE_TIME);                                                               \
      } else {                                                                              \
        set_timer(FADE_TIME);                                                               \
        KIT_CALL_NOADDR_WITH(N##4, game_task::actor_release_linked_object, monster());      \
      }                                                                                     \
    }                                                                                       \
  } while (0)
// The fade, then the hand-over to (5, 3, 4) once byte +1755 is set.
#define EM82_FADE(N)                                                                 \
  do {                                                                               \
    if (fade_over() && psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR( \
        N, ::kit::reg(R_S0), 5, 3, 4);                                               \
  } while (0)
// Step 99: once layer 0 has ended, posture 0, the action end, and the new pair copied.
#define EM82_END_REQUEST(N)                                                                  \
  do {                                                                                       \
    if (layer_ended(0)) {                                                                    \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                        \
      KIT_CALL_NOADDR_WITH(N, em82_end_action, monster());                                   \
      psp_store_u8(monster() + GAME_ACTOR_LAST_GROUP, psp_load_u8(monster() + GAME_ACTOR_ACTION_SET)); \
      psp_store_u8(monster() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER)); \
    }                                                                                        \
  } while (0)

namespace game::em82 {

// 0x09d275c8 em82_action_group5_dispatch: a0 the monster. +698 := 5, then actions 0 to 3 by
// the action byte +665; other values do nothing.
KIT_BODY(em82_action_group5_dispatch) {
  KIT_BEGIN(em82_action_group5_dispatch);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u16(monster() + GAME_ACTOR_COUNTDOWN_698_, GROUP_MARK);
  reg(R_A0) = monster();
  reg(R_V1) = psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, em82_hold_fade_action_a);
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, em82_hold_fade_action_b);
  } else if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR(3, em82_drop_hold_fade_action);
  } else if (reg(R_V1) == 3) {
    KIT_CALL_NOADDR(4, em82_relocate_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27658 em82_hold_fade_action_a: a0 the monster. Action 5/0: motion 68 (the camera call at
// its frame 212), the hold with the linked object, the fade; step 99 ends the action.
KIT_BODY(em82_hold_fade_action_a) {
  KIT_BEGIN(em82_hold_fade_action_a);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM82_GROUP5_PROLOGUE(1);
  if (step() == 0) {
    EM82_CLOSING_START(2, 68);
  } else if (step() == 1) {
    EM82_FRAME_TEST(3, eboot::animation_frame_window_test, 0, SHAKE_FRAME);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = SHAKE_KIND;
      reg(R_A2) = monster();
      KIT_CALL_NOADDR(4, eboot::camera_shake_from_actor);
    }
    if (layer_ended(0)) EM82_TO_HOLD(5, 2);
  } else if (step() == 2) {
    EM82_HOLD(6, 3, false);
  } else if (step() == 3) {
    EM82_FADE(7);
  } else if (step() == END_REQUEST) {
    EM82_END_REQUEST(8);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d278b0 em82_hold_fade_action_b: a0 the monster. Action 5/1: motion 97, +1520 held at 5
// through the wait and the hold, the hold and the fade as in 5/0.
KIT_BODY(em82_hold_fade_action_b) {
  KIT_BEGIN(em82_hold_fade_action_b);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM82_GROUP5_PROLOGUE(1);
  if (step() == 0) {
    EM82_CLOSING_START(2, 97);
  } else if (step() == 1) {
    psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_HOLD);
    if (layer_ended(0)) EM82_TO_HOLD(3, 2);
  } else if (step() == 2) {
    EM82_HOLD(4, 3, true);
  } else if (step() == 3) {
    EM82_FADE(5);
  } else if (step() == END_REQUEST) {
    EM82_END_REQUEST(6);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27ae8 em82_drop_hold_fade_action: a0 the monster. Action 5/2: a fall on motion 77 at no
// less than 50 a frame, the landing on 78, motion 82 (blend 6) from its frame 60, then the hold
// (step 4) and the fade (step 5).
KIT_BODY(em82_drop_hold_fade_action) {
  KIT_BEGIN(em82_drop_hold_fade_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM82_GROUP5_PROLOGUE(1);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, FALLING);
    clear_flag_bit_1();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0);
    if (psp_load_float(monster() + GAME_ACTOR_LIFT_A) > FALL_SPEED) psp_store_float(monster() + GAME_ACTOR_LIFT_A, FALL_SPEED);
    psp_store_float(monster() + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, 0);
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
  } else if (step() == 1) {
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS);
    KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
    if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <= psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(2);
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 78, 0, 0);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, monster());
    }
  } else if (step() == 2) {
    EM82_FRAME_TEST(6, eboot::animation_frame_window_test, 0, LANDED_FRAME);
    if (reg(R_V0) != 0) {
      set_step(3);
      set_timer(0);
      reg(R_A0) = monster();
      reg(R_A1) = 82;
      reg(R_A2) = 6;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(7, game_task::actor_set_motion);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, CLOSING);
      KIT_CALL_NOADDR_WITH(8, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), monster());
    }
  } else if (step() == 3) {
    if (layer_ended(0)) EM82_TO_HOLD(9, 4);
  } else if (step() == 4) {
    EM82_HOLD(10, 5, false);
  } else if (step() == 5) {
    EM82_FADE(11);
  } else if (step() == END_REQUEST) {
    EM82_END_REQUEST(12);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27e08 em82_relocate_action: a0 the monster. Step 0 only: with the record's consent, the
// monster is placed again (the height of its area and (2, 1, 0), or on the second level the area
// id 90 in its variant form, one of two fixed places and (0, 1, 0)); without it byte +468 := 2.
KIT_BODY(em82_relocate_action) {
  KIT_BEGIN(em82_relocate_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::record_mode46_value, psp_load_u32(PLAY_STATE_PTR), monster());
    if (reg(R_V0) == 0) {
      psp_store_u8(monster() + GAME_ACTOR_MODE, REFUSED_MODE);
    } else {
      const u32 m = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
      u32 a = psp_load_u16(MAP_VARIANT_TABLE + 2 * m);
      if (a == NO_ENTRY) a = m;
      if (a != SECOND_LEVEL) {
        psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(monster() + GAME_ACTOR_AREA)));
        psp_store_u8(monster() + GAME_ACTOR_GROUND, FALLING);
        MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 2, 1, 0);
      } else {
        const u32 zone = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
        const u32 flag = psp_load_u16(MAP_VARIANT_TABLE + 2 * zone) != NO_ENTRY ? 1 : 0;
        psp_store_u16(monster() + GAME_ACTOR_AREA, game_task::area_id_variant(RELOCATION_AREA, flag));
        if (psp_load_u16(monster() + GAME_ACTOR_SIZE_VARIANT) == 0) {
          place(YAW_A, PLACE_A_X, PLACE_A_Z);
        } else {
          place(YAW_B, PLACE_B_X, std::bit_cast<u32>(PLACE_B_Z));
        }
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 0, 1, 0);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
