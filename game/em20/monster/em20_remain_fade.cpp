// The em20 remain-and-fade actions: a closing motion, a remain count of 1,800 frames that runs
// only on frames the record object allows (three of them keep a linked world object at the
// monster meanwhile and honour a late end at step 99), then a 150-frame fade of the fade level
// and (5, 3) in mode 4 while the actor-core switch is set. Each runs in a 32-byte frame (s0 the
// actor +0, s1 its work block +4, ra +12, the effect vector +16). Main thread only, while em20
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12, VECTOR = 16;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 REMAIN = 1800, FADE = 150;
constexpr f32 FADE_FRAMES = 150.0f, FULL_LEVEL = 255.0f;
constexpr u32 HELD_MARK = 5;  // in the +698 countdown while remaining
constexpr u32 LATE_END = 99;
constexpr u32 FLAG_BIT_0 = 1;  // in GAME_ACTOR_COLLISION_FLAGS
constexpr u32 SOUND_PERIOD = 135;
constexpr f32 DROP_SPEED = -50.0f, FALL_ACCELERATION = -10.0f;

inline u32 actor() { return kit::reg(R_S0); }
// The handlers' frame: ra, s1 (the work block) and s0 (the actor).
constexpr kit::frame_layout FRAME_LAYOUT{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
void take_actor() {
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::add(kit::reg(R_A0), WORK_BLOCK);
}
void clear_flag_bit_0() {
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_0);
}

}  // namespace

// Every call of the first three: the +698 mark and the status cleared. Numbered N.
#define EM20_HOLD_STATUS(N)                                              \
  psp_store_u16(actor() + GAME_ACTOR_COUNTDOWN_698_, HELD_MARK);         \
  reg(R_A0) = reg(R_S0);                                                 \
  reg(R_A1) = 0;                                                         \
  reg(R_A2) = 0;                                                         \
  KIT_CALL_NOADDR(N, game_task::actor_set_status)

// Wait-for-end: at the motion's end the remain count, the step on, then EXTRAS.
#define EM20_WAIT_FOR_END(EXTRAS)                                     \
  if (forms::layer_ended(actor(), 0)) {                               \
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REMAIN);           \
    forms::next_step(actor());                                        \
    EXTRAS                                                            \
  }

// Remain: LINKED keeps the linked object at the monster (and releases it at the end); the count
// runs on the frames the record object allows. ON_CALL runs after the follow, AT_END before the
// release. Numbered N0 .. N2.
#define EM20_REMAIN(N, LINKED, ON_CALL, AT_END)                                                       \
  if (LINKED) {                                                                                       \
    KIT_CALL_NOADDR_WITH(N##0, game_task::actor_update_linked_object, ::kit::reg(R_S0));              \
  }                                                                                                   \
  ON_CALL                                                                                             \
  KIT_CALL_NOADDR_WITH(N##1, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), reg(R_S0)); \
  if (reg(R_V0) != 0 && forms::count_down(actor())) {                                                 \
    forms::next_step(actor());                                                                        \
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FADE);                                             \
    AT_END                                                                                            \
    if (LINKED) {                                                                                     \
      KIT_CALL_NOADDR_WITH(N##2, game_task::actor_release_linked_object, ::kit::reg(R_S0));           \
    }                                                                                                 \
  }

// Fade: the level down with the timer; at its end (5, 3) in mode 4 while the switch is set.
#define EM20_FADE(N)                                                                                            \
  if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) > 0) forms::timer_down(actor());            \
  if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) >= 1) {                                     \
    psp_store_u8(actor() + GAME_ACTOR_FADE_LEVEL,                                                               \
                 kit::trunc_w(static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER))) / \
                              FADE_FRAMES * FULL_LEVEL) & 0xFF);                                                \
  } else if (forms::controlled(actor())) {                                                                      \
    MONSTER_CHANGE_ACTION_NOADDR(N, ::kit::reg(R_S0), 5, 3, 4);                                                 \
  }

// Late end (step 99): at the motion's end, movement mode 0, the finish and the pair it left
// copied. Numbered N.
#define EM20_LATE_END(N)                                                                                \
  if (forms::layer_ended(actor(), 0)) {                                                                 \
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                       \
    KIT_CALL_NOADDR_WITH(N, em20_finish_action, ::kit::reg(R_S0));                                      \
    psp_store_u8(actor() + GAME_ACTOR_LAST_GROUP, psp_load_u8(actor() + GAME_ACTOR_ACTION_SET));        \
    psp_store_u8(actor() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER)); \
  }

// The linked world object made and bit 0 of the flag word cleared; numbered N.
#define EM20_LINK(N)                                                                \
  KIT_CALL_NOADDR_WITH(N, game_task::actor_create_linked_object, ::kit::reg(R_S0)); \
  clear_flag_bit_0();

// 0x09d275b8 em20_remain_fade_a: a0 the actor. Motion 68 with the camera request at its frame 212.
KIT_BODY(em20_remain_fade_a) {
  KIT_BEGIN(em20_remain_fade_a);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  EM20_HOLD_STATUS(1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 68, 0, 0);
    forms::clear_flag_bit_1(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 3);
    KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
  } else if (step_of(actor()) == 1) {
    EM20_FRAME_TEST(4, animation_frame_window_test, 0, 212.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), 2, ::kit::reg(R_S0));
    }
    EM20_WAIT_FOR_END(EM20_LINK(6))
  } else if (step_of(actor()) == 2) {
    EM20_REMAIN(7, true, , );
  } else if (step_of(actor()) == 3) {
    EM20_FADE(8);
  } else if (step_of(actor()) == LATE_END) {
    EM20_LATE_END(9);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27810 em20_remain_fade_b: a0 the actor. Motion 97 with the special-down byte at 5 until the
// remain count ends.
KIT_BODY(em20_remain_fade_b) {
  KIT_BEGIN(em20_remain_fade_b);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  EM20_HOLD_STATUS(1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    forms::clear_flag_bit_1(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 3);
    KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 5);
  } else if (step_of(actor()) == 1) {
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 5);
    EM20_WAIT_FOR_END(EM20_LINK(4))
  } else if (step_of(actor()) == 2) {
    EM20_REMAIN(5, true, psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 5);,
                psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 0););
  } else if (step_of(actor()) == 3) {
    EM20_FADE(6);
  } else if (step_of(actor()) == LATE_END) {
    EM20_LATE_END(7);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27a48 em20_fall_remain_fade: a0 the actor. Motion 77 falling to the floor at -50 or
// faster, motion 78 at the landing, motion 82 (blend 6) from its frame 60, then remain and fade.
KIT_BODY(em20_fall_remain_fade) {
  KIT_BEGIN(em20_fall_remain_fade);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  EM20_HOLD_STATUS(1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 2);
    forms::clear_flag_bit_1(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0);
    if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) > DROP_SPEED) psp_store_float(actor() + GAME_ACTOR_LIFT_A, DROP_SPEED);
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(actor()) == 1) {
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_and_accelerate, ::kit::reg(R_S0), kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES));
    if (forms::height(actor()) <= forms::floor_height(actor())) {
      set_step(actor(), 2);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, forms::floor_height(actor()));
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 78, 0, 0);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    }
  } else if (step_of(actor()) == 2) {
    EM20_FRAME_TEST(6, animation_frame_window_test, 0, 60.0f);
    if (reg(R_V0) != 0) {
      set_step(actor(), 3);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 82;
      reg(R_A2) = 6;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(7, game_task::actor_set_motion);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 3);
      KIT_CALL_NOADDR_WITH(8, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
    }
  } else if (step_of(actor()) == 3) {
    EM20_WAIT_FOR_END(EM20_LINK(9))
  } else if (step_of(actor()) == 4) {
    EM20_REMAIN(10, true, , );
  } else if (step_of(actor()) == 5) {
    EM20_FADE(11);
  } else if (step_of(actor()) == LATE_END) {
    EM20_LATE_END(12);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28a30 em20_remain_fade_c: a0 the actor. Motion 97 under parameter row 1, remain and fade;
// while the step is below 3 the effect through the state-phase behaviour and sound 87 at joint 35
// every 135 counts of the wrapping counter +470.
KIT_BODY(em20_remain_fade_c) {
  KIT_BEGIN(em20_remain_fade_c);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, ::kit::reg(R_S0), 0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 0);
    forms::clear_flag_bit_1(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge1_end, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_halfwords_1108_1220, ::kit::reg(R_S0));
  } else if (step_of(actor()) == 1) {
    EM20_WAIT_FOR_END(KIT_CALL_NOADDR_WITH(6, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));)
  } else if (step_of(actor()) == 2) {
    EM20_REMAIN(7, false, , );
  } else if (step_of(actor()) == 3) {
    EM20_FADE(8);
  }
  if (kit::slt(step_of(actor()), 3)) {
    psp_store_float(kit::add(reg(R_SP), VECTOR), 0.0f);
    psp_store_float(kit::add(reg(R_SP), VECTOR + 4), 10.0f);
    psp_store_float(kit::add(reg(R_SP), VECTOR + 8), 140.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 34;
    reg(R_A2) = kit::add(reg(R_SP), VECTOR);
    guest_regs.f[12] = 1.6f;
    KIT_CALL_NOADDR(9, game_task::behaviour_call_by_state_phase);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, kit::add(psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF);
    if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP) % SOUND_PERIOD == 0) {
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_joint_sound, ::kit::reg(R_S0), 87, 35, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28c68 em20_remain_fade_d: a0 the actor. Motion 38 under parameter row 1, then motion 34,
// remain and fade.
KIT_BODY(em20_remain_fade_d) {
  KIT_BEGIN(em20_remain_fade_d);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, ::kit::reg(R_S0), 1);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 38, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge1_end, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_halfwords_1108_1220, ::kit::reg(R_S0));
  } else if (step_of(actor()) == 1) {
    if (forms::layer_ended(actor(), 0)) {
      forms::next_step(actor());
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0);
      KIT_CALL_NOADDR_WITH(7, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REMAIN);
    }
  } else if (step_of(actor()) == 2) {
    EM20_REMAIN(8, false, , );
  } else if (step_of(actor()) == 3) {
    EM20_FADE(9);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
