// Family 1's scripted action group: the actions a stage's script gives an actor rather than the
// dispatcher's choice. Holds that do nothing, a pick of group 6 by the actor's variant, waits that
// keep the actor hidden until a progress flag is set, and three staged entrances: hidden for a
// while, placed at a fixed point, a chain of layer motions (with effect objects while one plays)
// and a wait for progress flag 357 before group 0, action 7. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


constexpr u32 GROUP_COUNT = 12;

constexpr u32 COLLISION_BIT_1 = 1;
constexpr u32 COLLISION_BIT_2 = 2;
constexpr u32 LAYER_RUNNING = 1;
constexpr u32 WAIT_MOTION = 1;
constexpr u32 HOLD_VALUE = 5;  // GAME_ACTOR_AREA_POINT_BLOCK, SCAN_HOLD and COUNTDOWN_698_
constexpr u32 OPAQUE = 255;

constexpr u32 SPAWN_BYTE = 15;
constexpr u32 FINISH_FLAG = 357;
constexpr u32 TURN_STEP = 1638;
constexpr u32 FINISH_EVENT = 2;

// Frames: ra at +12, s0 = actor at +8.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
// The frame of the group switch (ra alone) and of an entrance (ra and s0). Their closes are
// split: the return entry reloads ra, the pop entry after it restores the rest.
constexpr kit::frame_layout GROUP_SWITCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
constexpr kit::frame_layout ENTRANCE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};

void bump_step(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, kit::add(psp_load_u8(actor + GAME_ACTOR_STATE_BYTES), 1) & 0xFF);
}
bool layer_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
// Decrements the step timer; true once it is 0 or less.
bool timer_ran_out(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
void show(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_SHOWN);
  psp_store_u32(actor + GAME_ACTOR_FLAGS, psp_load_u32(actor + GAME_ACTOR_FLAGS) & ~GAME_ACTOR_HIDDEN);
}
void hide(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SHOWN);
  psp_store_u32(actor + GAME_ACTOR_FLAGS, psp_load_u32(actor + GAME_ACTOR_FLAGS) | GAME_ACTOR_HIDDEN);
}
void clear_collision(u32 actor, u32 bit) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~bit);
}

}  // namespace

// 0x09b0d728 fam1_scripted_group_switch: a0 = actor. The game's table picks the case entry for
// the action byte (a1 is left holding the table's address); each case calls its handler with the
// actor and leaves through fam1_scripted_group_return.
KIT_ENTRIES(fam1_scripted_group_switch, inner(0x09b0d75c), inner(0x09b0d76c), inner(0x09b0d77c),
            inner(0x09b0d78c), inner(0x09b0d79c), inner(0x09b0d7ac), inner(0x09b0d7bc), inner(0x09b0d7cc),
            inner(0x09b0d7dc), inner(0x09b0d7ec), inner(0x09b0d7fc), inner(0x09b0d80c), inner(0x09b0d814),
            inner(0x09b0d818));
KIT_BODY(fam1_scripted_group_switch) {
  KIT_BEGIN(fam1_scripted_group_switch);
  KIT_FRAME_OPEN(GROUP_SWITCH_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= GROUP_COUNT) goto done;
    reg(R_A1) = FAM1_SCRIPTED_GROUP_CASES;
    KIT_JUMP(psp_load_u32(FAM1_SCRIPTED_GROUP_CASES + 4 * action));
  }
  KIT_LABEL(0x09b0d75c);
  KIT_CALL_NOADDR(1, fam1_hold);
  goto done;
  KIT_LABEL(0x09b0d76c);
  KIT_CALL_NOADDR(2, psp_func_09B0C8A0);
  goto done;
  KIT_LABEL(0x09b0d77c);
  KIT_CALL_NOADDR(3, psp_func_09B0C8A8);
  goto done;
  KIT_LABEL(0x09b0d78c);
  KIT_CALL_NOADDR(4, fam1_enter_group6_variant);
  goto done;
  KIT_LABEL(0x09b0d79c);
  KIT_CALL_NOADDR(5, psp_func_09B0C938);
  goto done;
  KIT_LABEL(0x09b0d7ac);
  KIT_CALL_NOADDR(6, fam1_wait_flag_340);
  goto done;
  KIT_LABEL(0x09b0d7bc);
  KIT_CALL_NOADDR(7, fam1_wait_flag_331);
  goto done;
  KIT_LABEL(0x09b0d7cc);
  KIT_CALL_NOADDR(8, fam1_wait_flag_339);
  goto done;
  KIT_LABEL(0x09b0d7dc);
  KIT_CALL_NOADDR(9, fam1_wait_flag_343);
  goto done;
  KIT_LABEL(0x09b0d7ec);
  KIT_CALL_NOADDR(10, fam1_entrance_a);
  goto done;
  KIT_LABEL(0x09b0d7fc);
  KIT_CALL_NOADDR(11, fam1_entrance_b);
  goto done;
  KIT_LABEL(0x09b0d80c);
  KIT_CALL(0x09b0d80c, fam1_entrance_c);  // returns into fam1_scripted_group_return
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b0d818);  // fam1_scripted_group_pop
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// An action that does nothing: the actor keeps its motion until other code sets a new action.
#define FAM1_HOLD(F)  \
  KIT_BODY(F) {       \
    KIT_ENTER(F);     \
    KIT_RETURN();     \
  }

// 0x09b0c898 fam1_hold: a0 = actor.
FAM1_HOLD(fam1_hold)
// 0x09b0c8a0 psp_func_09B0C8A0: a second hold.
FAM1_HOLD(psp_func_09B0C8A0)
// 0x09b0c8a8 psp_func_09B0C8A8: a third hold.
FAM1_HOLD(psp_func_09B0C8A8)
// 0x09b0c938 psp_func_09B0C938: a fourth hold.
FAM1_HOLD(psp_func_09B0C938)

// 0x09b0c8b0 fam1_enter_group6_variant: a0 = actor. Variants 0, 1 and 2 set that action of group
// 6 (mode 0); any other variant sets nothing, so the action runs again the next frame.
constexpr kit::frame_layout FAM1_ENTER_GROUP6_VARIANT_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam1_enter_group6_variant) {
  KIT_BEGIN(fam1_enter_group6_variant);
  KIT_FRAME_OPEN(FAM1_ENTER_GROUP6_VARIANT_FRAME);
  {
    const u32 variant = kit::sext16(psp_load_u16(reg(R_A0) + GAME_ACTOR_SIZE_VARIANT));
    if (variant <= 2) {
      reg(R_A1) = 6;
      reg(R_A2) = variant;
      reg(R_A3) = 0;
      KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A wait for a progress flag: the first frame hides the actor (alpha 0) with motion record 1 and
// clears the decision request; from the second frame on, the frame that finds the flag set shows
// it again and ends the action. Every frame holds off the lookups. a0 = actor.
constexpr kit::frame_layout FAM1_WAIT_FLAG_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
#define FAM1_WAIT_FLAG(F, FLAG)                                         \
  KIT_BODY(F) {                                                         \
    KIT_BEGIN(F);                                                       \
    KIT_FRAME_OPEN(FAM1_WAIT_FLAG_FRAME);                               \
    reg(R_S0) = reg(R_A0);                                              \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, HOLD_VALUE);  \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, HOLD_VALUE);        \
    {                                                                   \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES); \
      if (step == 0) {                                                  \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);            \
        clear_collision(reg(R_S0), COLLISION_BIT_2);                    \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                 \
        reg(R_A1) = WAIT_MOTION;                                        \
        reg(R_A2) = 0;                                                  \
        reg(R_A3) = 0;                                                  \
        KIT_CALL_NOADDR(1, actor_set_motion);                           \
        hide(reg(R_S0));                                                \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);             \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);        \
      } else if (step == 1) {                                           \
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                       \
        reg(R_A1) = (FLAG);                                             \
        KIT_CALL_NOADDR(2, eboot::progress_flag_test);                  \
        if (reg(R_V0) == 1) {                                           \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);          \
          show(reg(R_S0));                                              \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, OPAQUE);      \
          reg(R_A0) = reg(R_S0);                                        \
          KIT_CALL_NOADDR(3, fam1_enter_action_0_1);                    \
        }                                                               \
      }                                                                 \
    }                                                                   \
    KIT_FRAME_RETURN();                                                 \
    KIT_END();                                                          \
  }

// 0x09b0c940 fam1_wait_flag_340: a0 = actor.
FAM1_WAIT_FLAG(fam1_wait_flag_340, 340)
// 0x09b0ca30 fam1_wait_flag_331: a0 = actor.
FAM1_WAIT_FLAG(fam1_wait_flag_331, 331)
// 0x09b0cb20 fam1_wait_flag_339: a0 = actor.
FAM1_WAIT_FLAG(fam1_wait_flag_339, 339)
// 0x09b0cc10 fam1_wait_flag_343: a0 = actor.
FAM1_WAIT_FLAG(fam1_wait_flag_343, 343)

// The steps of an entrance. Each runs inside its sequence's frame (s0 = actor, a2 = the step,
// f12 = 1.0), advances the step byte when its cue comes and leaves through the sequence's return
// entry. N numbers a step's calls within its sequence.

// Whether layer 0's frame passes F in this frame: v0.
#define ENTRANCE_FRAME_WINDOW(N, F)                       \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  reg(R_A1) = 0;                                          \
  freg(12) = (F);                                         \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// Hidden for T frames from now at full size, on the ground.
#define ENTRANCE_HIDE(CASE, N, T)                                                           \
  KIT_LABEL(CASE);                                                                          \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1) & 0xFF);          \
  reg(R_A0) = reg(R_S0);                                                                    \
  KIT_CALL_NOADDR(N, actor_reset_size_percent);                                             \
  clear_collision(reg(R_S0), COLLISION_BIT_2);                                              \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                           \
  hide(reg(R_S0));                                                                          \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (T));                                    \
  goto done

// When the timer runs out: shown at (X, 0, Z) facing YAW, playing motion 1011.
#define ENTRANCE_PLACE(CASE, N, X, Z, YAW)                                   \
  KIT_LABEL(CASE);                                                           \
  if (!timer_ran_out(reg(R_S0))) goto done;                                  \
  bump_step(reg(R_S0));                                                      \
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, (X));                     \
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, 0.0f);                  \
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Z, (Z));                   \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, (YAW));                          \
  show(reg(R_S0));                                                           \
  KIT_CALL_NOADDR_WITH(N, actor_set_layer_motion, reg(R_S0), 1011, 0, 0, 0); \
  goto done

// Once layer 0's motion has ended: motion ID.
#define ENTRANCE_AFTER_END(CASE, N, ID, BLEND)                                 \
  KIT_LABEL(CASE);                                                             \
  if (!layer_ended(reg(R_S0))) goto done;                                      \
  bump_step(reg(R_S0));                                                        \
  KIT_CALL_NOADDR_WITH(N, actor_set_layer_motion, reg(R_S0), ID, BLEND, 0, 0); \
  goto done

// When layer 0 passes frame F: motion ID.
#define ENTRANCE_AT_FRAME(CASE, N, F, ID, BLEND)                                  \
  KIT_LABEL(CASE);                                                                \
  ENTRANCE_FRAME_WINDOW(N##0, F);                                                 \
  if (reg(R_V0) == 0) goto done;                                                  \
  bump_step(reg(R_S0));                                                           \
  KIT_CALL_NOADDR_WITH(N##1, actor_set_layer_motion, reg(R_S0), ID, BLEND, 0, 0); \
  goto done

// Half a turn over frames 22 to 42, then motion 1011 once frame 52 passes.
#define ENTRANCE_TURN(CASE, N)                                                                                  \
  KIT_LABEL(CASE);                                                                                              \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                                         \
  reg(R_A1) = 0;                                                                                                \
  freg(12) = 22.0f;                                                                                             \
  KIT_CALL_NOADDR(N##0, eboot::animation_frame_reached_test);                                                   \
  if (reg(R_V0) != 0) {                                                                                         \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                                       \
    reg(R_A1) = 0;                                                                                              \
    freg(12) = 42.0f;                                                                                           \
    KIT_CALL_NOADDR(N##1, eboot::animation_frame_reached_test);                                                 \
    if (reg(R_V0) == 0) {                                                                                       \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), TURN_STEP)); \
    }                                                                                                           \
  }                                                                                                             \
  ENTRANCE_FRAME_WINDOW(N##2, 52.0f);                                                                           \
  if (reg(R_V0) == 0) goto done;                                                                                \
  bump_step(reg(R_S0));                                                                                         \
  KIT_CALL_NOADDR_WITH(N##3, actor_set_layer_motion, reg(R_S0), 1011, 8, 0, 0);                                 \
  goto done

// Once layer 0's motion has ended: the timer is set to T.
#define ENTRANCE_TIMER_AFTER_END(CASE, T)                      \
  KIT_LABEL(CASE);                                             \
  if (!layer_ended(reg(R_S0))) goto done;                      \
  bump_step(reg(R_S0));                                        \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (T));       \
  goto done

// When layer 0 passes frame F: the timer is set to T.
#define ENTRANCE_TIMER_AT_FRAME(CASE, N, F, T)                 \
  KIT_LABEL(CASE);                                             \
  ENTRANCE_FRAME_WINDOW(N, F);                                 \
  if (reg(R_V0) == 0) goto done;                               \
  bump_step(reg(R_S0));                                        \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (T));       \
  goto done

// Motion 1043 with its gauge-0 state: reaction class 2, then actor_gauge0_end.
#define ENTRANCE_MOTION_1043(N, BLEND)                                              \
  bump_step(reg(R_S0));                                                             \
  KIT_CALL_NOADDR_WITH(N##0, actor_set_layer_motion, reg(R_S0), 1043, BLEND, 0, 0); \
  reg(R_A0) = reg(R_S0);                                                            \
  reg(R_A1) = 2;                                                                    \
  KIT_CALL_NOADDR(N##1, actor_set_byte_975);                                        \
  reg(R_A0) = reg(R_S0);                                                            \
  KIT_CALL_NOADDR(N##2, actor_gauge0_end)

// When the timer runs out: motion 1043.
#define ENTRANCE_TIMER_THEN_1043(CASE, N)        \
  KIT_LABEL(CASE);                               \
  if (!timer_ran_out(reg(R_S0))) goto done;      \
  ENTRANCE_MOTION_1043(N, 0);                    \
  goto done

// When layer 0 passes frame F: motion 1043.
#define ENTRANCE_1043_AT_FRAME(CASE, N, F, BLEND) \
  KIT_LABEL(CASE);                                \
  ENTRANCE_FRAME_WINDOW(N##0, F);                 \
  if (reg(R_V0) == 0) goto done;                  \
  ENTRANCE_MOTION_1043(N##1, BLEND);              \
  goto done

// Effect objects on the frames the behaviour call picks, and motion 1044 once the layer ends.
#define ENTRANCE_SPAWN(CASE, N)                                                 \
  KIT_LABEL(CASE);                                                              \
  reg(R_A0) = reg(R_S0);                                                        \
  reg(R_A1) = SPAWN_BYTE;                                                       \
  reg(R_A2) = FAM1_SCRIPTED_SPAWN_POSITION;                                     \
  freg(12) = 1.0f;                                                              \
  KIT_CALL_NOADDR(N##0, behaviour_call_by_state_phase);                         \
  if (!layer_ended(reg(R_S0))) goto done;                                       \
  bump_step(reg(R_S0));                                                         \
  KIT_CALL_NOADDR_WITH(N##1, actor_set_layer_motion, reg(R_S0), 1044, 0, 0, 0); \
  goto done

// Once progress flag 357 is set: group 0, action 7 in mode 4, the step byte left at 2. Runs on
// into the return entry.
#define ENTRANCE_FINISH(CASE, N)                                                                  \
  KIT_LABEL(CASE);                                                                                \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                       \
  reg(R_A1) = FINISH_FLAG;                                                                        \
  KIT_CALL_NOADDR(N##0, eboot::progress_flag_test);                                               \
  if (reg(R_V0) != 1) goto done;                                                                  \
  bump_step(reg(R_S0));                                                                           \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                                           \
                psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) | COLLISION_BIT_1);          \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, FINISH_EVENT);                                 \
  reg(R_A0) = reg(R_S0);                                                                          \
  KIT_CALL_NOADDR(N##1, actor_reset_step_timer_c);                                                \
  reg(R_A0) = reg(R_S0);                                                                          \
  reg(R_A1) = 0;                                                                                  \
  reg(R_A2) = 7;                                                                                  \
  reg(R_A3) = 4;                                                                                  \
  KIT_CALL_TO_NOADDR(N##2, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));  \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2)

// The step switch of an entrance: the per-frame fields, then the case the game's table gives for
// the step byte (a step past the table only refreshes the fields).
#define ENTRANCE_SWITCH(F, CASES, COUNT)                                                      \
  KIT_BEGIN(F);                                                                               \
  KIT_FRAME_OPEN(ENTRANCE_FRAME);                                                             \
  reg(R_S0) = reg(R_A0);                                                                      \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, HOLD_VALUE);                          \
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, HOLD_VALUE);                                \
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HOLD_VALUE);                           \
  clear_collision(reg(R_S0), COLLISION_BIT_1);                                                \
  freg(12) = 1.0f;                                                                            \
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, freg(12));                             \
  reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                                \
  if (reg(R_A2) >= (COUNT)) goto done;                                                        \
  KIT_JUMP(psp_load_u32((CASES) + 4 * reg(R_A2)))

// The return entry (ra reloaded) and the pop entry (s0 restored, the frame released) of an
// entrance.
#define ENTRANCE_RETURN(RETURN, POP)          \
  done:                                       \
  KIT_LABEL(RETURN);                          \
  KIT_FRAME_RELOAD_RA();          \
  KIT_LABEL(POP);                             \
  KIT_FRAME_CLOSE_AFTER_RA();     \
  KIT_RETURN();                               \
  KIT_END()

// 0x09b0cd00 fam1_entrance_a: a0 = actor. Hidden 103 frames, placed at (8500, 8600) facing 0x9C73,
// motion 1011 three times (the third cut at frame 212 by 1007, which turns half round), 1011
// again, 16 frames, then 1043, 1044 and the wait for flag 357.
KIT_ENTRIES(fam1_entrance_a, inner(0x09b0cd64), inner(0x09b0cdb0), inner(0x09b0ce28), inner(0x09b0ce60),
            inner(0x09b0ce98), inner(0x09b0cee0), inner(0x09b0cf88), inner(0x09b0cfb0), inner(0x09b0cffc),
            inner(0x09b0d04c), inner(0x09b0d0b8), inner(0x09b0d0bc));
KIT_BODY(fam1_entrance_a) {
  ENTRANCE_SWITCH(fam1_entrance_a, ENTRANCE_A_CASES, 10);
  ENTRANCE_HIDE(0x09b0cd64, 1, 103);
  ENTRANCE_PLACE(0x09b0cdb0, 2, 8500.0f, 8600.0f, 0x9C73);
  ENTRANCE_AFTER_END(0x09b0ce28, 3, 1011, 0);
  ENTRANCE_AFTER_END(0x09b0ce60, 4, 1011, 0);
  ENTRANCE_AT_FRAME(0x09b0ce98, 5, 212.0f, 1007, 8);
  ENTRANCE_TURN(0x09b0cee0, 6);
  ENTRANCE_TIMER_AFTER_END(0x09b0cf88, 16);
  ENTRANCE_TIMER_THEN_1043(0x09b0cfb0, 7);
  ENTRANCE_SPAWN(0x09b0cffc, 8);
  ENTRANCE_FINISH(0x09b0d04c, 9);
  ENTRANCE_RETURN(0x09b0d0b8, 0x09b0d0bc);  // fam1_entrance_a_return, fam1_entrance_a_pop
}

// 0x09b0d0c8 fam1_entrance_b: a0 = actor. Hidden 148 frames, placed at (8290, 7880) facing 0xEB62,
// motions 1011, 1022 and 1011, 16 frames from frame 290, then 1043, 1044 and the wait.
KIT_ENTRIES(fam1_entrance_b, inner(0x09b0d12c), inner(0x09b0d178), inner(0x09b0d1f0), inner(0x09b0d228),
            inner(0x09b0d260), inner(0x09b0d298), inner(0x09b0d2cc), inner(0x09b0d318), inner(0x09b0d368),
            inner(0x09b0d3d4), inner(0x09b0d3d8));
KIT_BODY(fam1_entrance_b) {
  ENTRANCE_SWITCH(fam1_entrance_b, ENTRANCE_B_CASES, 9);
  ENTRANCE_HIDE(0x09b0d12c, 1, 148);
  ENTRANCE_PLACE(0x09b0d178, 2, 8290.0f, 7880.0f, 0xEB62);
  ENTRANCE_AFTER_END(0x09b0d1f0, 3, 1011, 0);
  ENTRANCE_AFTER_END(0x09b0d228, 4, 1022, 0);
  ENTRANCE_AFTER_END(0x09b0d260, 5, 1011, 0);
  ENTRANCE_TIMER_AT_FRAME(0x09b0d298, 6, 290.0f, 16);
  ENTRANCE_TIMER_THEN_1043(0x09b0d2cc, 7);
  ENTRANCE_SPAWN(0x09b0d318, 8);
  ENTRANCE_FINISH(0x09b0d368, 9);
  ENTRANCE_RETURN(0x09b0d3d4, 0x09b0d3d8);  // fam1_entrance_b_return, fam1_entrance_b_pop
}

// 0x09b0d3e8 fam1_entrance_c: a0 = actor. Hidden 203 frames, placed at (7400, 8200) facing 0x31C7,
// motions 1011, 1025 (from frame 288), 1051 and 1011, 1043 from frame 288, 1044 and the wait.
KIT_ENTRIES(fam1_entrance_c, inner(0x09b0d44c), inner(0x09b0d498), inner(0x09b0d50c), inner(0x09b0d544),
            inner(0x09b0d58c), inner(0x09b0d5c4), inner(0x09b0d5fc), inner(0x09b0d658), inner(0x09b0d6a8),
            inner(0x09b0d714), inner(0x09b0d718));
KIT_BODY(fam1_entrance_c) {
  ENTRANCE_SWITCH(fam1_entrance_c, ENTRANCE_C_CASES, 9);
  ENTRANCE_HIDE(0x09b0d44c, 1, 203);
  ENTRANCE_PLACE(0x09b0d498, 2, 7400.0f, 8200.0f, 0x31C7);
  ENTRANCE_AFTER_END(0x09b0d50c, 3, 1011, 0);
  ENTRANCE_AT_FRAME(0x09b0d544, 4, 288.0f, 1025, 0);
  ENTRANCE_AFTER_END(0x09b0d58c, 5, 1051, 4);
  ENTRANCE_AFTER_END(0x09b0d5c4, 6, 1011, 4);
  ENTRANCE_1043_AT_FRAME(0x09b0d5fc, 7, 288.0f, 4);
  ENTRANCE_SPAWN(0x09b0d658, 8);
  ENTRANCE_FINISH(0x09b0d6a8, 9);
  ENTRANCE_RETURN(0x09b0d714, 0x09b0d718);  // fam1_entrance_c_return, fam1_entrance_c_pop
}

}  // namespace game::game_task
