// Family 2's action group 4, the reactions the per-frame update forces: its switch, three single
// motions, the falls to the floor (with or without lying 200 frames), lying down on the spot and
// the two downed states that lie for the action timer. Each handler runs one frame of its action
// per call. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP4_COUNT = 9;
constexpr u32 LAYER_RUNNING = 1;
constexpr u32 MOTION_BASE = 1000;
constexpr f32 CEILING = 1000.0f;
constexpr f32 SINK = 20.0f;
constexpr u32 LIE_FRAMES = 200;
constexpr u32 DOWN_CLASS = 4;  // GAME_ACTOR_REACTION_CLASS while down

bool layer_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
bool shows(u32 actor, u32 record) { return psp_load_u16(actor + GAME_ACTOR_MOTION_ID) == MOTION_BASE + record; }
bool timer_ran_out(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
u32 setter(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }

// Frames: ra at +12, s0 = actor at +8.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;

}  // namespace

constexpr kit::frame_layout G4_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};

// The landing check of a fall: the curve step moves the actor; at or below the floor it lands on
// it with motion 14 (the step advances); far above the floor it sinks by 20.0.
#define G4_LANDING_CHECK(N)                                                            \
  KIT_CALL_NOADDR_WITH(N##0, fam2_step_move_curves, reg(R_S0));                        \
  {                                                                                    \
    const f32 y = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y);                   \
    const f32 floor = psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT);            \
    if (y <= floor) {                                                                  \
      set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);                     \
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, floor);                       \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                  \
      KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, reg(R_S0), 14, 0, 0);               \
      KIT_CALL_NOADDR_WITH(N##2, eboot::actor_clear_velocity_acceleration, reg(R_S0)); \
    } else if (y > floor + CEILING) {                                                  \
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, y - SINK);                    \
    }                                                                                  \
  }

// 0x09b12f98 fam2_group4_run_action: a0 = actor. The game's table picks the case entry for the
// action (a1 = the table's address); each case calls its handler and returns through 0x09b13054.
constexpr kit::frame_layout FAM2_GROUP4_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(fam2_group4_run_action, inner(0x09b12fcc), inner(0x09b12fdc), inner(0x09b12fec), inner(0x09b12ffc),
            inner(0x09b1300c), inner(0x09b1301c), inner(0x09b1302c), inner(0x09b1303c), inner(0x09b1304c),
            inner(0x09b13054), inner(0x09b13058));
KIT_BODY(fam2_group4_run_action) {
  KIT_BEGIN(fam2_group4_run_action);
  KIT_FRAME_OPEN(FAM2_GROUP4_RUN_ACTION_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= GROUP4_COUNT) {
      KIT_FRAME_RELOAD_RA();
      goto out;
    }
    reg(R_A1) = FAM2_GROUP4_GROUP4_CASES;
    KIT_JUMP(psp_load_u32(FAM2_GROUP4_GROUP4_CASES + 4 * action));
  }
#define G4_CASE(CASE, N, HANDLER) \
  KIT_LABEL(CASE);                \
  KIT_CALL_NOADDR(N, HANDLER);    \
  goto done
  KIT_LABEL(0x09b12fcc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, fam2_play_motion_12);
  goto done;
  G4_CASE(0x09b12fdc, 2, fam2_fall_and_land);
  G4_CASE(0x09b12fec, 3, fam2_downed_gauge2);
  G4_CASE(0x09b12ffc, 4, fam2_play_motion_18);
  G4_CASE(0x09b1300c, 5, fam2_fall_land_and_lie);
  G4_CASE(0x09b1301c, 6, fam2_lie_down_timed);
  G4_CASE(0x09b1302c, 7, fam2_downed_then_action_4_7);
  G4_CASE(0x09b1303c, 8, fam2_play_motion_22);
#undef G4_CASE
  KIT_LABEL(0x09b1304c);
  reg(R_A1) = 1;
  KIT_CALL(0x09b1304c, fam2_play_motion_12);  // returns into 0x09b13054
done:
  KIT_FRAME_RELOAD_RA();
out:
  KIT_LABEL(0x09b13058);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// A single motion: step 0 starts RECORD (in MODE unless KEEP_MODE, with the action's begin unless
// NO_BEGIN), step 1 waits for its end and hands over through TAIL.
#define FAM2_SINGLE_MOTION(F, RECORD, MODE, KEEP_MODE, NO_BEGIN, TAIL)       \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(G4_FRAME);                                                \
    reg(R_S0) = reg(R_A0);                                                   \
    if (step_of(reg(R_S0)) == 0) {                                           \
      if (!(KEEP_MODE)) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, (MODE)); \
      set_step(reg(R_S0), 1);                                                \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0);    \
      if (NO_BEGIN) {                                                        \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);                  \
      } else {                                                               \
        KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));              \
      }                                                                      \
    } else if (step_of(reg(R_S0)) == 1 && layer_ended(reg(R_S0))) {          \
      if (NO_BEGIN) set_step(reg(R_S0), 2);                                  \
      KIT_CALL_NOADDR_WITH(3, TAIL, reg(R_S0));                              \
    }                                                                        \
    KIT_FRAME_RETURN();                                                      \
    KIT_END();                                                               \
  }

// 0x09b13060 fam2_play_motion_12: a0 = actor. Motion 12 in the air, then the airborne idle.
FAM2_SINGLE_MOTION(fam2_play_motion_12, 12, GAME_ACTOR_IN_THE_AIR, false, false, fam2_enter_action_2_3)
// 0x09b13390 fam2_play_motion_18: a0 = actor. Motion 18 on the ground, then the idle.
FAM2_SINGLE_MOTION(fam2_play_motion_18, 18, 0, false, false, fam2_enter_action_0_1)
// 0x09b13860 fam2_play_motion_22: a0 = actor. Getting up (motion 22) as it stands, then the idle.
FAM2_SINGLE_MOTION(fam2_play_motion_22, 22, 0, true, true, fam2_enter_action_0_1)

// 0x09b130e8 fam2_fall_and_land: a0 = actor. Falls with motion 13 along curve set 4, lands with
// motion 14 and then idles.
KIT_BODY(fam2_fall_and_land) {
  KIT_BEGIN(fam2_fall_and_land);
  KIT_FRAME_OPEN(G4_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 13, 0, 0);
      KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 4;
      KIT_CALL_NOADDR(3, fam2_start_move_curves);
    } else if (step == 1) {
      G4_LANDING_CHECK(4);
    } else if (step == 2 && layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(5, fam2_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b13418 fam2_fall_land_and_lie: a0 = actor. Falls (keeping a running motion 13 and its
// curves), lands, lies 200 frames with motion 16, gets up with motion 22 and then idles.
KIT_BODY(fam2_fall_land_and_lie) {
  KIT_BEGIN(fam2_fall_land_and_lie);
  KIT_FRAME_OPEN(G4_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
      set_step(reg(R_S0), 1);
      if (!shows(reg(R_S0), 13)) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 13, 0, 0);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 4;
        KIT_CALL_NOADDR(2, fam2_start_move_curves);
      }
      KIT_CALL_NOADDR_WITH(3, actor_begin_action, reg(R_S0));
    } else if (step == 1) {
      G4_LANDING_CHECK(4);
    } else if (step == 2) {
      if (layer_ended(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 16, 0, 0);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LIE_FRAMES);
      }
    } else if (step == 3) {
      if (timer_ran_out(reg(R_S0))) {
        set_step(reg(R_S0), 4);
        KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S0), 22, 0, 0);
      }
    } else if (step == 4 && layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 5);
      KIT_CALL_NOADDR_WITH(7, fam2_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b135d0 fam2_lie_down_timed: a0 = actor. Lies down with motion 21 (kept when it runs), lies
// 200 frames with motion 16, gets up with motion 22 and then idles.
KIT_BODY(fam2_lie_down_timed) {
  KIT_BEGIN(fam2_lie_down_timed);
  KIT_FRAME_OPEN(G4_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      set_step(reg(R_S0), 1);
      if (!shows(reg(R_S0), 21)) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 21, 0, 0);
      }
      KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));
    } else if (step == 1) {
      if (layer_ended(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 16, 0, 0);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LIE_FRAMES);
      }
    } else if (step == 2) {
      if (timer_ran_out(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S0), 22, 0, 0);
      }
    } else if (step == 3 && layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(5, fam2_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A downed state: down (motion 21, or straight to lying when motion 14 shows), lying with motion
// 16 for the action timer with effects, the reaction class held at 4; GAUGE: in gauge 2's state,
// getting up with motion 22 and idling; else handing over to (4, 7, 4), asked for again while
// the actor is controlled.
#define FAM2_DOWNED(F, GAUGE)                                                  \
  KIT_BODY(F) {                                                                \
    KIT_BEGIN(F);                                                              \
    KIT_FRAME_OPEN(G4_FRAME);                                                  \
    reg(R_S0) = reg(R_A0);                                                     \
    {                                                                          \
      const u32 step = step_of(reg(R_S0));                                     \
      if (step == 0) {                                                         \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                        \
        if (shows(reg(R_S0), 14)) {                                            \
          KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 16, 0, 0);      \
          set_step(reg(R_S0), 2);                                              \
        } else {                                                               \
          KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 21, 0, 0);      \
          set_step(reg(R_S0), 1);                                              \
        }                                                                      \
        KIT_CALL_NOADDR_WITH(3, actor_begin_action, reg(R_S0));                \
        if (GAUGE) {                                                           \
          KIT_CALL_NOADDR_WITH(4, actor_gauge2_end, reg(R_S0));                \
        }                                                                      \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);                    \
        KIT_CALL_NOADDR_WITH(5, actor_set_byte_975, reg(R_S0), DOWN_CLASS);    \
      } else if (step == 1) {                                                  \
        KIT_CALL_NOADDR_WITH(6, actor_set_byte_975, reg(R_S0), DOWN_CLASS);    \
        if (layer_ended(reg(R_S0))) {                                          \
          set_step(reg(R_S0), 2);                                              \
          KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S0), 16, 0, 0);      \
        }                                                                      \
      } else if (step == 2) {                                                  \
        KIT_CALL_NOADDR_WITH(8, actor_set_byte_975, reg(R_S0), DOWN_CLASS);    \
        reg(R_A0) = reg(R_S0);                                                 \
        reg(R_A1) = 2;                                                         \
        KIT_CALL_NOADDR(9, kind_scaled_behaviour_call);                        \
        if (timer_ran_out(reg(R_S0))) {                                        \
          set_step(reg(R_S0), 3);                                              \
          if (GAUGE) {                                                         \
            KIT_CALL_NOADDR_WITH(10, actor_set_motion, reg(R_S0), 22, 0, 0);   \
            KIT_CALL_NOADDR_WITH(11, actor_gauge2_raise_threshold, reg(R_S0)); \
          } else {                                                             \
            reg(R_A0) = reg(R_S0);                                             \
            reg(R_A1) = 4;                                                     \
            reg(R_A2) = 7;                                                     \
            reg(R_A3) = 4;                                                     \
            KIT_CALL_TO_NOADDR(12, setter(reg(R_S0)));                         \
          }                                                                    \
        }                                                                      \
      } else if (step == 3) {                                                  \
        if (GAUGE) {                                                           \
          if (layer_ended(reg(R_S0))) {                                        \
            set_step(reg(R_S0), 4);                                            \
            KIT_CALL_NOADDR_WITH(13, fam2_enter_action_0_1, reg(R_S0));        \
          }                                                                    \
        } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {      \
          reg(R_A0) = reg(R_S0);                                               \
          reg(R_A1) = 4;                                                       \
          reg(R_A2) = 7;                                                       \
          reg(R_A3) = 4;                                                       \
          KIT_CALL_TO_NOADDR(14, setter(reg(R_S0)));                           \
        }                                                                      \
      }                                                                        \
    }                                                                          \
    KIT_FRAME_RETURN();                                                        \
    KIT_END();                                                                 \
  }

// 0x09b13210 fam2_downed_gauge2: a0 = actor.
FAM2_DOWNED(fam2_downed_gauge2, true)
// 0x09b136e8 fam2_downed_then_action_4_7: a0 = actor.
FAM2_DOWNED(fam2_downed_then_action_4_7, false)

}  // namespace game::game_task
