// Set-4 actions of the resident class with the alert network (ResidentActorT): the wait for the
// play state's record, the linked rest (a step machine through the game's table, ending in a
// fade) and the fade-out that leaves for the empty scripted action (5, 3). Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


using resident_t::layer0_running;
using resident_t::LONG_STEP;
using resident_t::set_step;
using resident_t::SIDE_STEP;
using resident_t::step_of;

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
// The linked rest's 48-byte frame: ra at +12, s2 (actor) at +8, s1 (variant) at +4, s0 (the class
// block) at +0.
constexpr u32 REST_FRAME = 48, REST_RA = 12, REST_S2 = 8, REST_S1 = 4, REST_S0 = 0;
constexpr u32 REST_STEP_COUNT = 7;

constexpr u32 WAITING_MODE = 2;      // GAME_ACTOR_MODE while the record is not there yet
constexpr u32 LOADING_TIP = 12;      // the tip kind the rest and the fade ask for
constexpr u32 REST_HOLD_LONG = 2400, REST_HOLD = 1800;  // frames with the linked object
constexpr u32 KIND_12 = 12, KIND_70 = 70;
constexpr u32 FADE_LEAD = 110;       // the fade's timer: ten frames before the opacity falls
constexpr u32 FADE_FRAMES = 100;
constexpr u32 FADE_HOLD = 10;
constexpr u32 MOTION_FLAG_SHOWN = 0x8000;
constexpr u32 REST_MARK = 0x1;       // in GAME_ACTOR_COLLISION_FLAGS, cleared with the object

// The opacity of a fade at timer t: t / 100 x 255 in single precision, truncated, low 8 bits.
void store_fade_alpha(u32 actor, u32 t) {
  psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / 100.0f * 255.0f) & 0xFF);
}
// timer - 1, stored and returned.
u32 timer_step(u32 actor) {
  const u32 t = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, t);
  return t;
}

}  // namespace

#define RT_FRAME_TEST(N, TEST, ACTOR, FRAME_NUMBER)   \
  reg(R_A0) = kit::add((ACTOR), GAME_ACTOR_ANIMATOR); \
  reg(R_A1) = 0;                                      \
  freg(12) = (FRAME_NUMBER);                          \
  KIT_CALL_NOADDR(N, TEST)

// The fade's end: out of the task's list when listed, bit 15 of the motion flags cleared, then
// action (5, 3) in mode 4. CALL places the change of action (with its site or a number).
#define RT_FADE_END(N, ACTOR, CHANGE_CALL)                                                                                \
  if (psp_load_u8((ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT_STATE) == 1) {                                                   \
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);                                                                       \
    reg(R_A1) = kit::add((ACTOR), RESIDENT_ACTOR_T_ALERT_POINT);                                                          \
    KIT_CALL_NOADDR(N, task_set0_remove);                                                                                 \
    psp_store_u8((ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT_STATE, 0);                                                        \
  }                                                                                                                       \
  psp_store_u32((ACTOR) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32((ACTOR) + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_SHOWN); \
  reg(R_A0) = (ACTOR);                                                                                                    \
  reg(R_A1) = 5;                                                                                                          \
  reg(R_A2) = 3;                                                                                                          \
  reg(R_A3) = 4;                                                                                                          \
  CHANGE_CALL(psp_load_u32(psp_load_u32(ACTOR) + GAME_ACTOR_VT_ACTION_CHANGE))

// 0x09b02480 resident_d_wait_record_then_idle: a0 = actor. Stays in step 0 until the play state's
// record answers for the actor, then action (0, 1) in mode 4.
constexpr kit::frame_layout RESIDENT_D_WAIT_RECORD_THEN_IDLE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(resident_d_wait_record_then_idle) {
  KIT_BEGIN(resident_d_wait_record_then_idle);
  KIT_FRAME_OPEN(RESIDENT_D_WAIT_RECORD_THEN_IDLE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, WAITING_MODE);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 1;
      reg(R_A3) = 4;
      KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#define RT_CHANGE_AT_EXIT(TARGET) KIT_CALL_TO(0x09b02b18, TARGET)  // runs on into the exit, 0x09b02b20
#define RT_CHANGE_NOADDR(TARGET) KIT_CALL_TO_NOADDR(9, TARGET)

// 0x09b02500 resident_d_linked_rest_sequence: a0 = actor, a1 = variant (0: motions 62 and 67 to
// the minus side; else motion 63 to the plus side). Resets the status on every update, then runs
// the step of +469 through the game's table; every step leaves through 0x09b02b20 (reload ra)
// and 0x09b02b24 (restore and release).
constexpr kit::frame_layout RESIDENT_D_LINKED_REST_SEQUENCE_FRAME{
    REST_FRAME, {{R_RA, REST_RA}, {R_S2, REST_S2}, {R_S1, REST_S1}, {R_S0, REST_S0}}};
KIT_ENTRIES(resident_d_linked_rest_sequence, inner(0x09b02558), inner(0x09b02630), inner(0x09b0272c),
            inner(0x09b02940), inner(0x09b02994), inner(0x09b02a08), inner(0x09b02a50), inner(0x09b02b20),
            inner(0x09b02b24));
KIT_BODY(resident_d_linked_rest_sequence) {
  KIT_BEGIN(resident_d_linked_rest_sequence);
  KIT_FRAME_OPEN(RESIDENT_D_LINKED_REST_SEQUENCE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_T_BLOCK);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_set_status);
  reg(R_V0) = step_of(reg(R_S2));
  if (reg(R_V0) >= REST_STEP_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto restore;
  }
  KIT_JUMP(psp_load_u32(RESIDENT_T_REST_REST_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09b02558);  // step 0: the notices, then resume by the motion on layer 0
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::record_sequence_step);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = LOADING_TIP;
  KIT_CALL_NOADDR(3, eboot::tip_trigger);
  {
    const u32 code = psp_load_u16(reg(R_S2) + GAME_ACTOR_MOTION_ID);
    if (code == 1065) {
      psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 30);
      set_step(reg(R_S2), 4);
    } else if (code == 1064) {
      psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 40);
      set_step(reg(R_S2), 3);
    } else if (code == 1067 || code == 1063) {
      set_step(reg(R_S2), 2);
    } else if (reg(R_S1) == 0) {
      set_step(reg(R_S2), 1);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S2), 62, 0, 0);
    } else {
      set_step(reg(R_S2), 2);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S2), 63, 0, 0);
    }
  }
  goto exit;

  KIT_LABEL(0x09b02630);  // step 1: the first side step of motion 62, then motion 67
  resident_t::heading_move(reg(R_S2), -SIDE_STEP);
  RT_FRAME_TEST(6, eboot::animation_frame_window_test, reg(R_S2), 12.0f);
  if (reg(R_V0) == 0) {
    set_step(reg(R_S2), 2);
    KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S2), 67, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09b0272c);  // step 2: the variant's step, then motion 64 for 40 updates
  if (reg(R_S1) == 0) {
    RT_FRAME_TEST(8, eboot::animation_frame_reached_test, reg(R_S2), 8.0f);
    if (reg(R_V0) == 0 && !resident_t::animator_gated(reg(R_S2))) resident_t::heading_move(reg(R_S2), -SIDE_STEP);
  } else {
    RT_FRAME_TEST(10, eboot::animation_frame_reached_test, reg(R_S2), 30.0f);
    if (reg(R_V0) == 0 && !resident_t::animator_gated(reg(R_S2))) resident_t::heading_move(reg(R_S2), LONG_STEP);
  }
  if (!layer0_running(reg(R_S2))) {
    set_step(reg(R_S2), 3);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 40);
    KIT_CALL_NOADDR_WITH(11, actor_set_motion, reg(R_S2), 64, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09b02940);  // step 3: motion 64 until the time is out and frame 98 is crossed
  if (!resident_t::count_down(reg(R_S2))) goto exit;
  RT_FRAME_TEST(12, eboot::animation_frame_window_test, reg(R_S2), 98.0f);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S2), 4);
    KIT_CALL_NOADDR_WITH(13, actor_set_motion, reg(R_S2), 65, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09b02994);  // step 4: at frame 50 of motion 65 the animation freezes with the object
  RT_FRAME_TEST(14, eboot::animation_frame_reached_test, reg(R_S2), 50.0f);
  if (reg(R_V0) == 0) goto exit;
  set_step(reg(R_S2), 5);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 0.0f);
  {
    const u32 kind = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, kind == KIND_12 || kind == KIND_70 ? REST_HOLD_LONG : REST_HOLD);
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(15, actor_create_linked_object);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S2) + GAME_ACTOR_COLLISION_FLAGS) & ~REST_MARK);
  goto exit;

  KIT_LABEL(0x09b02a08);  // step 5: hold the linked object until it is gone or the time is out
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 0.0f);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(16, actor_update_linked_object);
  if (kit::as_signed(reg(R_V0)) > 0 && !resident_t::count_down(reg(R_S2))) goto exit;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(17, actor_release_linked_object);
  set_step(reg(R_S2), 6);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, FADE_LEAD);
  goto exit;

  KIT_LABEL(0x09b02a50);  // step 6 (vanish_fade_step): the fade over the last 100 frames
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 0.0f);
  {
    const u32 t = timer_step(reg(R_S2));
    if (kit::as_signed(t) < static_cast<s32>(FADE_FRAMES)) store_fade_alpha(reg(R_S2), t);
    if (kit::as_signed(t) >= 1) goto exit;
  }
  RT_FADE_END(18, reg(R_S2), RT_CHANGE_AT_EXIT);
exit:
  KIT_FRAME_RELOAD_RA();
restore:
  KIT_LABEL(0x09b02b24);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b02b38 vanish_fade_action: a0 = actor. Holds +862 and +698 at 10; step 0 notifies the play
// state's record and the tips and starts motion 11 (kept when it plays already), step 1 fades
// over 100 frames and then leaves for (5, 3). 16-byte frame: ra at +12, s0 = actor at +8, s1 at
// +4 (saved, unused).
constexpr kit::frame_layout VANISH_FADE_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(vanish_fade_action) {
  KIT_BEGIN(vanish_fade_action);
  KIT_FRAME_OPEN(VANISH_FADE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, FADE_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, FADE_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::record_sequence_step);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = LOADING_TIP;
      KIT_CALL_NOADDR(2, eboot::tip_trigger);
      set_step(reg(R_S0), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
      if (!resident_t::motion_playing(reg(R_S0), 11)) {
        KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 11, 0, 0);
      }
    } else if (step == 1) {
      const u32 t = timer_step(reg(R_S0));
      store_fade_alpha(reg(R_S0), t);
      if (kit::as_signed(t) < 1) {
        RT_FADE_END(4, reg(R_S0), RT_CHANGE_NOADDR);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
