// The sub-action switch of action groups 0 and 2 and its step routines: motion records played
// once, and motions combined with the gauge events (gauge 0 ended, gauge 0 and gauge 2 raised).
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 SUBACTION_CASE_COUNT = 11;
constexpr u32 GAUGE_EVENT_ACTIVE = 2;
constexpr u32 MOTION_GAUGE0_END = 65;
constexpr u32 MOTION_GAUGE0_END_HOLD = 67;
constexpr u32 MOTION_GAUGE0_RAISE = 64;
constexpr u32 MOTION_GAUGE2_RAISE = 69;
constexpr u32 HOLD_SOUND_PERIOD = 135;           // one request per 135 updates of the hold
constexpr u32 HOLD_SOUND = 21;
constexpr u32 HOLD_SOUND_JOINT = 23;
constexpr u32 AFTER_HOLD_GROUP = 0;              // the hold ends in action (0, 9), mode 4
constexpr u32 AFTER_HOLD_SUBACTION = 9;
constexpr u32 AFTER_HOLD_MODE = 4;

}  // namespace

// The play-motion family: step 0 starts motion record N (with its layer-1 copy), step 1 waits
// for layer 0 to end and returns to action (0, 1); any later step does nothing.
#define PLAY_MOTION_BODY(F, N)                                          \
  KIT_BODY(F) {                                                         \
    KIT_BEGIN(F);                                                       \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0); \
    if (step_of(reg(R_S0)) == 0) {                                      \
      set_step(reg(R_S0), 1);                                           \
      reg(R_A0) = reg(R_S0);                                            \
      reg(R_A1) = (N);                                                  \
      reg(R_A2) = 0;                                                    \
      reg(R_A3) = 0;                                                    \
      KIT_CALL_NOADDR(1, actor_set_motion_with_layer1);                 \
    } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {     \
      set_step(reg(R_S0), 2);                                           \
      reg(R_A0) = reg(R_S0);                                            \
      KIT_CALL_NOADDR(2, actor_enter_action_0_1);                       \
    }                                                                   \
    KIT_FRAME_CLOSE();                                                  \
    KIT_RETURN();                                                       \
    KIT_END();                                                          \
  }

// 0x09adb828 actor_subaction_nop: sub-actions 0 of groups 0 and 2 do nothing.
KIT_BODY(actor_subaction_nop) {
  KIT_ENTER(actor_subaction_nop);
  KIT_RETURN();
}

// 0x09adb830 actor_subaction_play_motion_1
PLAY_MOTION_BODY(actor_subaction_play_motion_1, 1)
// 0x09adb898 actor_subaction_play_motion_2
PLAY_MOTION_BODY(actor_subaction_play_motion_2, 2)
// 0x09adb908 actor_subaction_play_motion_3
PLAY_MOTION_BODY(actor_subaction_play_motion_3, 3)
// 0x09adb978 actor_subaction_play_motion_4
PLAY_MOTION_BODY(actor_subaction_play_motion_4, 4)
// 0x09adb9e8 actor_subaction_play_motion_5
PLAY_MOTION_BODY(actor_subaction_play_motion_5, 5)
// 0x09adba58 actor_subaction_play_motion_6
PLAY_MOTION_BODY(actor_subaction_play_motion_6, 6)

// 0x09adbac8 actor_subaction_gauge0_end: a0 = actor. Ends gauge 0, plays its motions and holds
// for the countdown +1044 with a sound every 135 updates, then changes to action (0, 9). Every
// call, after the last step too, marks +975 and +1206 with 2. s1 holds the countdown across the
// sound call.
constexpr kit::frame_layout ACTOR_SUBACTION_GAUGE0_END_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_subaction_gauge0_end) {
  KIT_BEGIN(actor_subaction_gauge0_end);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_GAUGE0_END_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = GAUGE_EVENT_ACTIVE;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_ACTIVE);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_gauge0_end);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MOTION_GAUGE0_END;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = MOTION_GAUGE0_END_HOLD;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_S1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
    kit::div(reg(R_S1), HOLD_SOUND_PERIOD);
    if (guest_regs.hi == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = HOLD_SOUND;
      reg(R_A2) = HOLD_SOUND_JOINT;
      KIT_CALL_NOADDR(5, actor_sound_at_joint);
    }
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(reg(R_S1), 1));
    if (kit::as_signed(kit::sub(reg(R_S1), 1)) <= 0) {
      set_step(reg(R_S0), step_of(reg(R_S0)) + 1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = AFTER_HOLD_GROUP;
      reg(R_A2) = AFTER_HOLD_SUBACTION;
      reg(R_A3) = AFTER_HOLD_MODE;
      KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adbbd8 actor_subaction_gauge0_raise: a0 = actor. Raises gauge 0's threshold first, then
// plays motion 64; when it ends clears +1206 and returns to action (0, 1).
KIT_BODY(actor_subaction_gauge0_raise) {
  KIT_BEGIN(actor_subaction_gauge0_raise);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, actor_gauge0_raise_threshold);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MOTION_GAUGE0_RAISE;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, actor_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adbc60 actor_subaction_gauge2_raise: a0 = actor. Starts motion 69 first, then raises
// gauge 2's threshold; when the motion ends clears +1315 and returns to action (0, 1).
KIT_BODY(actor_subaction_gauge2_raise) {
  KIT_BEGIN(actor_subaction_gauge2_raise);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MOTION_GAUGE2_RAISE;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_gauge2_raise_threshold);
  } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
    set_step(reg(R_S0), step_of(reg(R_S0)) + 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, actor_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adbce8 actor_subaction_switch_g0: a0 = actor. Records the action pair being run and jumps
// through the game's table by the sub-action; each case calls its step routine with a0 unchanged
// and leaves through the shared tail (0x09adbdc4 reloads ra, 0x09adbdc8 closes the frame).
constexpr kit::frame_layout ACTOR_SUBACTION_SWITCH_G0_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(actor_subaction_switch_g0, inner(0x09adbd2c), inner(0x09adbd3c), inner(0x09adbd4c), inner(0x09adbd5c),
            inner(0x09adbd6c), inner(0x09adbd7c), inner(0x09adbd8c), inner(0x09adbd9c), inner(0x09adbdac),
            inner(0x09adbdbc), inner(0x09adbdc4), inner(0x09adbdc8));
KIT_BODY(actor_subaction_switch_g0) {
  KIT_BEGIN(actor_subaction_switch_g0);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_SWITCH_G0_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= SUBACTION_CASE_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto close;
  }
  KIT_JUMP(psp_load_u32(SUBACTION_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09adbd2c);  // sub-action 0
  KIT_CALL_NOADDR(1, actor_subaction_nop);
  goto tail;
  KIT_LABEL(0x09adbd3c);  // sub-action 1
  KIT_CALL_NOADDR(2, actor_subaction_play_motion_1);
  goto tail;
  KIT_LABEL(0x09adbd4c);  // sub-action 2
  KIT_CALL_NOADDR(3, actor_subaction_play_motion_2);
  goto tail;
  KIT_LABEL(0x09adbd5c);  // sub-action 3
  KIT_CALL_NOADDR(4, actor_subaction_play_motion_3);
  goto tail;
  KIT_LABEL(0x09adbd6c);  // sub-action 4
  KIT_CALL_NOADDR(5, actor_subaction_play_motion_4);
  goto tail;
  KIT_LABEL(0x09adbd7c);  // sub-action 5
  KIT_CALL_NOADDR(6, actor_subaction_play_motion_5);
  goto tail;
  KIT_LABEL(0x09adbd8c);  // sub-action 6
  KIT_CALL_NOADDR(7, actor_subaction_play_motion_6);
  goto tail;
  KIT_LABEL(0x09adbd9c);  // sub-action 7
  KIT_CALL_NOADDR(8, actor_subaction_gauge0_end);
  goto tail;
  KIT_LABEL(0x09adbdac);  // sub-action 8
  KIT_CALL_NOADDR(9, actor_subaction_gauge0_raise);
  goto tail;
  KIT_LABEL(0x09adbdbc);  // sub-action 9; its call returns into the tail, which sub-action 10 enters
  KIT_CALL(0x09adbdbc, actor_subaction_gauge2_raise);
tail:
  KIT_FRAME_RELOAD_RA();
close:
  KIT_LABEL(0x09adbdc8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
