// ResidentActorA's action set 0: the dispatcher through the game's 17-entry case table and the
// plain motion handlers (idle waits, one-shot and timed motions, short sequences with a spawn, a
// gauge change or a re-placement), each ending through the class's common action end. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/game_task/resident_actor_p.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 SET0_CASE_COUNT = 17;
constexpr u32 IDLE_MOTION_CODE = 1001;  // motion 1 on layer 0
constexpr u32 GAUGE_HOLD = 2;
constexpr u32 SOUND_PERIOD = 135;
constexpr f32 LIST_FRAME = 144.0f;
constexpr u32 REPLACE_HOLD = 10;

bool plays_idle(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_MOTION_ID) == IDLE_MOTION_CODE; }
void set_timer(u32 actor, u32 frames) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, frames); }
u32 seed(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_ACTION_SEED); }

}  // namespace

// Step 0 of the one-motion handlers (step 1, motion MOTION; call n) and step 1 (the end once the
// motion is over; call m).
#define RESA0_ONE_MOTION(n, m, MOTION)                                                               \
  if (step_of(kit::reg(R_S0)) == 0) {                                                                \
    set_step(kit::reg(R_S0), 1);                                                                     \
    KIT_CALL_NOADDR_WITH(n, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0);                         \
  } else if (step_of(kit::reg(R_S0)) == 1) {                                                         \
    if (motion_over(kit::reg(R_S0))) KIT_CALL_NOADDR_WITH(m, resident_a_end_action, kit::reg(R_S0)); \
  }

#define RESA0_BODY_BEGIN(F) \
  KIT_BODY(F) {             \
    KIT_BEGIN(F);           \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);

#define RESA0_BODY_END() \
  KIT_FRAME_CLOSE();     \
  KIT_RETURN();          \
  KIT_END();             \
  }

// 0x09af46b8 resident_a_idle_random_wait: a0 = actor. Motion 1 (kept when it plays), a wait of 5
// to 20 frames, then the end mark on every frame; the action is changed by others.
RESA0_BODY_BEGIN(resident_a_idle_random_wait)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  if (!plays_idle(reg(R_S0))) KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
  set_timer(reg(R_S0), kit::add(5, seed(reg(R_S0)) & 15));
} else if (step_of(reg(R_S0)) == 1) {
  if (!count_down(reg(R_S0))) psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
}
RESA0_BODY_END()

// 0x09af4740 resident_a_play_motion1: a0 = actor. Motion 1 (kept when it plays) to its end.
RESA0_BODY_BEGIN(resident_a_play_motion1)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  if (!plays_idle(reg(R_S0))) KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
} else if (step_of(reg(R_S0)) == 1) {
  if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(2, resident_a_end_action, kit::reg(R_S0));
}
RESA0_BODY_END()

// 0x09af47b8 resident_a_play_motion_by_variant: a0 = actor, a1 = variant (kept in s1): motion 2,
// 3 or 4 for variants 0 to 2 (none for another), to its end.
constexpr kit::frame_layout RESIDENT_A_PLAY_MOTION_BY_VARIANT_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_a_play_motion_by_variant) {
  KIT_BEGIN(resident_a_play_motion_by_variant);
  KIT_FRAME_OPEN(RESIDENT_A_PLAY_MOTION_BY_VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    if (reg(R_S1) < 3) KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), kit::add(reg(R_S1), 2), 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(2, resident_a_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4868 resident_a_motion5_timed: a0 = actor. Motion 5 for 120 frames.
RESA0_BODY_BEGIN(resident_a_motion5_timed)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 5, 0, 0);
  set_timer(reg(R_S0), 120);
} else if (step_of(reg(R_S0)) == 1) {
  if (!count_down(reg(R_S0))) KIT_CALL_NOADDR_WITH(2, resident_a_end_action, kit::reg(R_S0));
}
RESA0_BODY_END()

// 0x09af48e0 resident_a_motion31_class18_then_63: a0 = actor. Motion 31 with a class-0x18
// object, then motion 63.
RESA0_BODY_BEGIN(resident_a_motion31_class18_then_63)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 31, 0, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 2;
  reg(R_A3) = 60;
  guest_regs.f[12] = 30.0f;
  guest_regs.f[13] = 1.0f;
  KIT_CALL_NOADDR(2, game_sub::spawn_class18);
} else if (step_of(reg(R_S0)) == 1) {
  if (motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 63, 0, 0);
  }
} else if (step_of(reg(R_S0)) == 2) {
  if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(4, resident_a_end_action, kit::reg(R_S0));
}
RESA0_BODY_END()

// 0x09af49b8 resident_a_play_motion37: a0 = actor.
RESA0_BODY_BEGIN(resident_a_play_motion37)
RESA0_ONE_MOTION(1, 2, 37)
RESA0_BODY_END()

// 0x09af4a20 resident_a_motion38_random_time: a0 = actor. Motion 38 for 60 to 123 frames.
RESA0_BODY_BEGIN(resident_a_motion38_random_time)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  set_timer(reg(R_S0), kit::add(60, seed(reg(R_S0)) & 63));
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 38, 0, 0);
} else if (step_of(reg(R_S0)) == 1) {
  if (!count_down(reg(R_S0))) KIT_CALL_NOADDR_WITH(2, resident_a_end_action, kit::reg(R_S0));
}
RESA0_BODY_END()

// 0x09af4a98 resident_a_motion32_timed_then_34: a0 = actor. Motion 32 for 150 frames, then 34.
RESA0_BODY_BEGIN(resident_a_motion32_timed_then_34)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  set_timer(reg(R_S0), 150);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 32, 0, 0);
} else if (step_of(reg(R_S0)) == 1) {
  if (!count_down(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 34, 4, 4);
  }
} else if (step_of(reg(R_S0)) == 2) {
  if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(3, resident_a_end_action, kit::reg(R_S0));
}
RESA0_BODY_END()

// 0x09af4b48 resident_a_play_motion35: a0 = actor. Motion 35 to its end (its timer is set, never
// counted).
RESA0_BODY_BEGIN(resident_a_play_motion35)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  set_timer(reg(R_S0), 120);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 35, 0, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
} else if (step_of(reg(R_S0)) == 1) {
  if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(2, resident_a_end_action, kit::reg(R_S0));
}
RESA0_BODY_END()

// The object-17 handlers: motion 36 for 20 frames, then task object 17 of SUB with the carry
// flag, 110 frames more, then the end.
#define RESA0_OBJECT17(SUB)                                                                          \
  if (step_of(kit::reg(R_S0)) == 0) {                                                                \
    set_step(kit::reg(R_S0), 1);                                                                     \
    set_timer(kit::reg(R_S0), 20);                                                                   \
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 36, 0, 0);                             \
  } else if (step_of(kit::reg(R_S0)) == 1) {                                                         \
    if (!count_down(kit::reg(R_S0))) {                                                               \
      set_step(kit::reg(R_S0), 2);                                                                   \
      set_timer(kit::reg(R_S0), 110);                                                                \
      psp_store_u16(kit::reg(R_S0) + RESIDENT_ACTOR_P_CARRY_FLAG, 1);                               \
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                        \
      kit::reg(R_A1) = kit::reg(R_S0);                                                               \
      kit::reg(R_A2) = (SUB);                                                                        \
      KIT_CALL_NOADDR(2, spawn_task_object_17);                                                      \
    }                                                                                                \
  } else if (step_of(kit::reg(R_S0)) == 2) {                                                         \
    if (!count_down(kit::reg(R_S0))) KIT_CALL_NOADDR_WITH(3, resident_a_end_action, kit::reg(R_S0)); \
  }

// 0x09af4bc8 resident_a_motion36_object17_sub0: a0 = actor.
RESA0_BODY_BEGIN(resident_a_motion36_object17_sub0)
RESA0_OBJECT17(0)
RESA0_BODY_END()

// 0x09af4f48 resident_a_motion36_object17_sub1: a0 = actor.
RESA0_BODY_BEGIN(resident_a_motion36_object17_sub1)
RESA0_OBJECT17(1)
RESA0_BODY_END()

// 0x09af4c88 resident_a_gauge0_end_timed_hold: a0 = actor. Motion 67 with gauge 0 ended, then a
// hold for the timer the action came with: the periodic effect, sound 18 every 135 frames, and
// (0,13) in mode 4 once it runs out. The frame holds the effect offset at +16.
constexpr kit::frame_layout RESIDENT_A_GAUGE0_END_TIMED_HOLD_FRAME{32, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(resident_a_gauge0_end_timed_hold) {
  KIT_BEGIN(resident_a_gauge0_end_timed_hold);
  KIT_FRAME_OPEN(RESIDENT_A_GAUGE0_END_TIMED_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = GAUGE_HOLD;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 67, 0, 0);
    KIT_CALL_NOADDR_WITH(3, actor_gauge0_end, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_float(reg(R_SP) + 16, 0.0f);
    psp_store_float(reg(R_SP) + 20, 0.0f);
    psp_store_float(reg(R_SP) + 24, 10.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 10;
    reg(R_A2) = kit::add(reg(R_SP), 16);
    guest_regs.f[12] = 0.6f;
    KIT_CALL_NOADDR(4, behaviour_call_by_state_phase);
    kit::div(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), SOUND_PERIOD);
    if (guest_regs.hi == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 18;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(5, actor_joint_sound);
    }
    if (!count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      MONSTER_CHANGE_ACTION_NOADDR(6, kit::reg(R_S0), 0, 13, 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af4d90 resident_a_motion63_raise_gauge0: a0 = actor. Gauge 0's threshold raised, motion 63,
// the gauge event held at 2 until it ends.
RESA0_BODY_BEGIN(resident_a_motion63_raise_gauge0)
psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_HOLD);
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(1, actor_gauge0_raise_threshold, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 63, 0, 0);
} else if (step_of(reg(R_S0)) == 1) {
  if (motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
    KIT_CALL_NOADDR_WITH(3, resident_a_end_action, kit::reg(R_S0));
  }
}
RESA0_BODY_END()

// 0x09af4e20 resident_a_motion17_list_and_replace: a0 = actor. Motion 17; past its frame 144 the
// scan holds, and once it ends the actor leaves the task's list, hands its taken item to the
// state's item list, is put back at its place and returns to (0,1).
RESA0_BODY_BEGIN(resident_a_motion17_list_and_replace)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 17, 0, 0);
} else if (step_of(reg(R_S0)) == 1) {
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = LIST_FRAME;
  KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) set_step(reg(R_S0), 2);
} else if (step_of(reg(R_S0)) == 2) {
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, REPLACE_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, REPLACE_HOLD);
  if (motion_over(reg(R_S0))) {
    if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_P_LISTED_STATE) == 1) {
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_P_LISTED_ENTRY);
      KIT_CALL_NOADDR(3, task_set0_remove);
      psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_P_LISTED_STATE, 2);
    }
    if (psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_TAKEN_ITEM_ID) != RESIDENT_ACTOR_P_NO_ITEM) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_TAKEN_ITEM_ID);
      reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_TAKEN_ITEM_COUNT));
      KIT_CALL_NOADDR(4, eboot::quest_box_subtract);
    }
    KIT_CALL_NOADDR_WITH(5, actor_place_at_spawn, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(6, kit::reg(R_S0), 0, 1, 0);
  }
}
RESA0_BODY_END()

// 0x09af5000 resident_a_play_motion63: a0 = actor. Posture 0, motion 63 to its end.
RESA0_BODY_BEGIN(resident_a_play_motion63)
if (step_of(reg(R_S0)) == 0) {
  set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 63, 0, 0);
} else if (step_of(reg(R_S0)) == 1) {
  if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(2, resident_a_end_action, kit::reg(R_S0));
}
RESA0_BODY_END()

// A case block at CASE: its handler (call N), then the exit.
#define RESA0_CASE(CASE, N, HANDLER) \
  KIT_LABEL(CASE);                   \
  KIT_CALL_NOADDR(N, HANDLER);       \
  goto exit;

#define RESA0_VARIANT_CASE(CASE, N, VARIANT)             \
  KIT_LABEL(CASE);                                       \
  kit::reg(R_A1) = (VARIANT);                            \
  KIT_CALL_NOADDR(N, resident_a_play_motion_by_variant); \
  goto exit;

// 0x09af5070 resident_a_run_set0_action: a0 = actor. The pair noted, then the number's case block
// from the game's table (a1 = the table), which runs in this 16-byte frame (ra at +12) and leaves
// through 0x09af51bc.
constexpr kit::frame_layout RESIDENT_A_RUN_SET0_ACTION_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_a_run_set0_action, inner(0x09af50b4), inner(0x09af50c4), inner(0x09af50d4), inner(0x09af50e4),
            inner(0x09af50f4), inner(0x09af5104), inner(0x09af5114), inner(0x09af5124), inner(0x09af5134),
            inner(0x09af5144), inner(0x09af5154), inner(0x09af5164), inner(0x09af5174), inner(0x09af5184),
            inner(0x09af5194), inner(0x09af51a4), inner(0x09af51b4), inner(0x09af51bc));
KIT_BODY(resident_a_run_set0_action) {
  KIT_BEGIN(resident_a_run_set0_action);
  KIT_FRAME_OPEN(RESIDENT_A_RUN_SET0_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= SET0_CASE_COUNT) goto exit;
  reg(R_A1) = FAM2_RESIDENT_A_SET0_SET0_CASES;
  KIT_JUMP(psp_load_u32(FAM2_RESIDENT_A_SET0_SET0_CASES + 4 * reg(R_V0)));
  RESA0_CASE(0x09af50b4, 1, resident_a_idle_random_wait)
  RESA0_CASE(0x09af50c4, 2, resident_a_play_motion1)
  RESA0_VARIANT_CASE(0x09af50d4, 3, 0)
  RESA0_VARIANT_CASE(0x09af50e4, 4, 1)
  RESA0_VARIANT_CASE(0x09af50f4, 5, 2)
  RESA0_CASE(0x09af5104, 6, resident_a_motion5_timed)
  RESA0_CASE(0x09af5114, 7, resident_a_motion31_class18_then_63)
  RESA0_CASE(0x09af5124, 8, resident_a_play_motion37)
  RESA0_CASE(0x09af5134, 9, resident_a_motion38_random_time)
  RESA0_CASE(0x09af5144, 10, resident_a_motion32_timed_then_34)
  RESA0_CASE(0x09af5154, 11, resident_a_play_motion35)
  RESA0_CASE(0x09af5164, 12, resident_a_motion36_object17_sub0)
  RESA0_CASE(0x09af5174, 13, resident_a_gauge0_end_timed_hold)
  RESA0_CASE(0x09af5184, 14, resident_a_motion63_raise_gauge0)
  RESA0_CASE(0x09af5194, 15, resident_a_motion17_list_and_replace)
  RESA0_CASE(0x09af51a4, 16, resident_a_motion36_object17_sub1)
  // The last case runs on into the exit.
  KIT_LABEL(0x09af51b4);
  KIT_CALL(0x09af51b4, resident_a_play_motion63);  // resumes at 0x09af51bc
exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
