// Scripted scenes A and B of the alert-network resident class (ResidentActorT), actions (5, 9)
// and (5, 10): fixed choreographies of teleports, layer-0 motions, countdowns and walks along the
// keyed path tracks, ending in a fade and the empty action (5, 3). Each scene is a step machine
// through the game's table, its steps run in the dispatcher's 16-byte frame (ra at +12, s0 =
// actor at +8, s1 saved at +4). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


using resident_t::count_down;
using resident_t::step_of;

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
constexpr u32 SCENE_HOLD = 5;
constexpr u32 SCENE_A_STEP_COUNT = 15;
constexpr u32 SCENE_B_STEP_COUNT = 16;
constexpr u32 MOTION_FLAG_SHOWN = 0x8000;
constexpr u32 FADE_FRAMES = 100;
constexpr u32 AIRBORNE = 2;  // GAME_ACTOR_GROUND while a path is walked

void advance(u32 actor) { resident_t::set_step(actor, kit::add(step_of(actor), 1) & 0xFF); }
void teleport(u32 actor, f32 x, f32 y, f32 z, u32 yaw) {
  psp_store_float(actor + GAME_ACTOR_POSITION, x);
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, y);
  psp_store_float(actor + GAME_ACTOR_POSITION_Z, z);
  psp_store_u32(actor + GAME_ACTOR_YAW, yaw);
}
void set_timer(u32 actor, u32 frames) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, frames); }
void decrement_timer(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
}
bool timer_above_0(u32 actor) { return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)) > 0; }
u32 path_slot(u32 actor) { return kit::sext8(psp_load_u8(actor + GAME_ACTOR_SIZE_VARIANT)); }
u32 counter_step(u32 actor) {
  const u32 c = kit::add(psp_load_u16(actor + RESIDENT_ACTOR_T_SCENE_COUNTER), 1) & 0xFFFF;
  psp_store_u16(actor + RESIDENT_ACTOR_T_SCENE_COUNTER, c);
  return c;
}
void angles_from_yaw(u32 actor) {
  psp_store_u32(actor + RESIDENT_ACTOR_T_SCENE_ANGLES + 8, 0);
  psp_store_u32(actor + RESIDENT_ACTOR_T_SCENE_ANGLES, 0);
  psp_store_u32(actor + RESIDENT_ACTOR_T_SCENE_ANGLES + 4, psp_load_u32(actor + GAME_ACTOR_YAW));
}

}  // namespace

// Both tracks started on the actor's slot with key list LIST (the angle triple untouched).
#define SC_TRACKS_START(N, LIST)                     \
  reg(R_A0) = reg(R_S0);                             \
  reg(R_A1) = path_slot(reg(R_S0));                  \
  reg(R_A2) = (LIST);                                \
  KIT_CALL_NOADDR(N##0, path_track_move_start);      \
  reg(R_A0) = reg(R_S0);                             \
  reg(R_A1) = path_slot(reg(R_S0));                  \
  reg(R_A2) = (LIST);                                \
  KIT_CALL_NOADDR(N##1, path_track_turn_start)

#define SC_PATH_START(N, LIST)  \
  angles_from_yaw(reg(R_S0));   \
  SC_TRACKS_START(N, LIST)

// One frame along the tracks; MOVE: the velocity the translation track writes is added to the
// position.
#define SC_PATH_WALK(N, MOVE)                                           \
  reg(R_A0) = reg(R_S0);                                                \
  reg(R_A1) = path_slot(reg(R_S0));                                     \
  KIT_CALL_NOADDR(N##0, path_track_move_step);                          \
  if (MOVE) {                                                           \
    reg(R_A0) = reg(R_S0);                                              \
    reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_T_SCENE_ANGLES);     \
    KIT_CALL_NOADDR(N##1, actor_move_by_velocity);                      \
  }                                                                     \
  reg(R_A0) = reg(R_S0);                                                \
  reg(R_A1) = path_slot(reg(R_S0));                                     \
  KIT_CALL_NOADDR(N##2, path_track_turn_step)

// The scenes' end: the opacity falls over the last 100 frames; at 0 the actor is hidden and
// changes to the empty action (5, 3) in mode 4, a call that returns into the case tail.
#define SC_FADE_END(SITE)                                                                       \
  {                                                                                             \
    const u32 t = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);                 \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, t);                                        \
    if (kit::as_signed(t) < static_cast<s32>(FADE_FRAMES)) {                                    \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL,                                           \
                   kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / 100.0f * 255.0f) & 0xFF); \
    }                                                                                           \
  }                                                                                             \
  if (timer_above_0(reg(R_S0))) goto tail;                                                      \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,                                            \
                psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_SHOWN);        \
  reg(R_A0) = reg(R_S0);                                                                        \
  reg(R_A1) = 5;                                                                                \
  reg(R_A2) = 3;                                                                                \
  reg(R_A3) = 4;                                                                                \
  KIT_CALL_TO(SITE, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE))

#define SC_COUNTDOWN()                      \
  if (!count_down(reg(R_S0))) goto tail;    \
  advance(reg(R_S0))

// timer - 1 stored, the frame's work, then the end test on the stored timer.
#define SC_TIMED_BEGIN() decrement_timer(reg(R_S0))
#define SC_TIMED_END()                      \
  if (timer_above_0(reg(R_S0))) goto tail;  \
  advance(reg(R_S0))

// The scenes' frame. Its close is split: the tail reloads ra, EXIT (entered with ra set) the rest.
constexpr kit::frame_layout RESIDENT_T_SCENE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
#define SC_OPEN(F, COUNT, TABLE)                                                 \
  KIT_BEGIN(F);                                                                  \
  KIT_FRAME_OPEN(RESIDENT_T_SCENE_FRAME);                                                   \
  reg(R_S0) = reg(R_A0);                                                         \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, SCENE_HOLD);             \
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, SCENE_HOLD);                   \
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, SCENE_HOLD);              \
  reg(R_V0) = step_of(reg(R_S0));                                                \
  if (reg(R_V0) >= (COUNT)) goto tail;                                           \
  KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_V0)))

// The case tail is placed by the last step's call, whose return it is.
#define SC_CLOSE(EXIT)                       \
  tail:                                      \
  KIT_FRAME_RELOAD_RA();            \
  KIT_LABEL(EXIT);                           \
  KIT_FRAME_CLOSE_AFTER_RA();       \
  KIT_RETURN();                              \
  KIT_END()

// 0x09b038f8 scripted_scene_a_dispatch: a0 = actor. Leaves through 0x09b03f38 (reload ra) and
// 0x09b03f3c (restore and release).
KIT_ENTRIES(scripted_scene_a_dispatch, inner(0x09b03948), inner(0x09b039bc), inner(0x09b03a20), inner(0x09b03a5c),
            inner(0x09b03a84), inner(0x09b03b04), inner(0x09b03b58), inner(0x09b03bbc), inner(0x09b03c30),
            inner(0x09b03c94), inner(0x09b03d08), inner(0x09b03d70), inner(0x09b03dd8), inner(0x09b03e4c),
            inner(0x09b03e90), inner(0x09b03f38), inner(0x09b03f3c));
KIT_BODY(scripted_scene_a_dispatch) {
  SC_OPEN(scripted_scene_a_dispatch, SCENE_A_STEP_COUNT, SCENE_A_STEPS);

  KIT_LABEL(0x09b03948);  // step 0
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, actor_reset_size_percent, reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~0x3u);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 11;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_set_motion);
  teleport(reg(R_S0), 12267.0f, -88.0f, 11254.0f, 0x85B0);
  set_timer(reg(R_S0), 444);
  goto tail;

  KIT_LABEL(0x09b039bc);  // step 1
  SC_COUNTDOWN();
  teleport(reg(R_S0), 8747.0f, -88.0f, 6180.0f, 0xC2AC);
  KIT_CALL_NOADDR_WITH(3, actor_set_layer_motion, reg(R_S0), 1004, 0, 60, 0);
  set_timer(reg(R_S0), 128);
  goto tail;

  KIT_LABEL(0x09b03a20);  // step 2
  SC_COUNTDOWN();
  KIT_CALL_NOADDR_WITH(4, actor_set_layer_motion, reg(R_S0), 21, 40, 0, 0);
  set_timer(reg(R_S0), 37);
  goto tail;

  KIT_LABEL(0x09b03a5c);  // step 3
  SC_COUNTDOWN();
  set_timer(reg(R_S0), 17);
  goto tail;

  KIT_LABEL(0x09b03a84);  // step 4: turning 257 a frame while the timer lasts
  SC_TIMED_BEGIN();
  if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) >= 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), 257));
  }
  SC_TIMED_END();
  KIT_CALL_NOADDR_WITH(5, actor_set_layer_motion, reg(R_S0), 22, 0, 0, 0);
  teleport(reg(R_S0), 12933.0f, -88.0f, 10907.0f, 23375);
  set_timer(reg(R_S0), 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_T_SCENE_COUNTER, 0);
  goto tail;

  KIT_LABEL(0x09b03b04);  // step 5: counting until layer 0 passes frame 40
  counter_step(reg(R_S0));
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  freg(12) = 40.0f;
  KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto tail;
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(7, actor_set_layer_motion, reg(R_S0), 1021, 20, 0, 0);
  goto tail;

  KIT_LABEL(0x09b03b58);  // step 6: turning from count 51, up to count 115
  {
    const s32 c = kit::as_signed(kit::sext16(counter_step(reg(R_S0))));
    if (c >= 51) psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), 256));
    if (c < 115) goto tail;
  }
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(8, actor_set_layer_motion, reg(R_S0), 1013, 10, 0, 0);
  goto tail;

  KIT_LABEL(0x09b03bbc);  // step 7: up to count 121
  if (kit::as_signed(kit::sext16(counter_step(reg(R_S0)))) < 121) goto tail;
  advance(reg(R_S0));
  teleport(reg(R_S0), 12673.0f, -88.0f, 11494.0f, 0xA4B2);
  KIT_CALL_NOADDR_WITH(9, actor_set_layer_motion, reg(R_S0), 1013, 0, 55, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_T_SCENE_COUNTER, 0);
  set_timer(reg(R_S0), 35);
  goto tail;

  KIT_LABEL(0x09b03c30);  // step 8
  SC_COUNTDOWN();
  teleport(reg(R_S0), 11615.3f, -88.0f, 10181.0f, 0xBEF0);
  KIT_CALL_NOADDR_WITH(10, actor_set_layer_motion, reg(R_S0), 1013, 0, 19, 0);
  set_timer(reg(R_S0), 51);
  goto tail;

  KIT_LABEL(0x09b03c94);  // step 9
  SC_COUNTDOWN();
  KIT_CALL_NOADDR_WITH(11, actor_set_layer_motion, reg(R_S0), 1063, 6, 0, 0);
  SC_PATH_START(12, 0);
  KIT_CALL_NOADDR_WITH(13, eboot::actor_clear_velocity_acceleration, reg(R_S0));
  set_timer(reg(R_S0), 20);
  goto tail;

  KIT_LABEL(0x09b03d08);  // step 10: the first walk
  SC_TIMED_BEGIN();
  SC_PATH_WALK(14, true);
  SC_TIMED_END();
  KIT_CALL_NOADDR_WITH(15, actor_set_layer_motion, reg(R_S0), 1064, 6, 0, 0);
  set_timer(reg(R_S0), 86);
  goto tail;

  KIT_LABEL(0x09b03d70);  // step 11
  SC_COUNTDOWN();
  teleport(reg(R_S0), 8363.1f, -123.75f, 9723.5f, 0xA801);
  KIT_CALL_NOADDR_WITH(16, actor_set_layer_motion, reg(R_S0), 1013, 0, 38, 0);
  set_timer(reg(R_S0), 20);
  goto tail;

  KIT_LABEL(0x09b03dd8);  // step 12
  SC_COUNTDOWN();
  KIT_CALL_NOADDR_WITH(17, actor_set_layer_motion, reg(R_S0), 1063, 8, 0, 0);
  KIT_CALL_NOADDR_WITH(18, eboot::actor_clear_velocity_acceleration, reg(R_S0));
  SC_PATH_START(19, 2);
  set_timer(reg(R_S0), 20);
  goto tail;

  KIT_LABEL(0x09b03e4c);  // step 13: the second walk, the tracks only
  SC_TIMED_BEGIN();
  SC_PATH_WALK(20, false);
  SC_TIMED_END();
  set_timer(reg(R_S0), 110);
  goto tail;

  KIT_LABEL(0x09b03e90);  // step 14
  SC_FADE_END(0x09b03f30);  // returns to the case tail, 0x09b03f38
  SC_CLOSE(0x09b03f3c);
}

// 0x09b03f50 scripted_scene_b_dispatch: a0 = actor. Leaves through 0x09b045dc (reload ra) and
// 0x09b045e0 (restore and release).
KIT_ENTRIES(scripted_scene_b_dispatch, inner(0x09b03fa0), inner(0x09b0400c), inner(0x09b0404c), inner(0x09b04084),
            inner(0x09b040e8), inner(0x09b0414c), inner(0x09b041b0), inner(0x09b04214), inner(0x09b04290),
            inner(0x09b042fc), inner(0x09b04324), inner(0x09b04398), inner(0x09b04400), inner(0x09b04494),
            inner(0x09b044e4), inner(0x09b04534), inner(0x09b045dc), inner(0x09b045e0));
KIT_BODY(scripted_scene_b_dispatch) {
  SC_OPEN(scripted_scene_b_dispatch, SCENE_B_STEP_COUNT, SCENE_B_STEPS);

  KIT_LABEL(0x09b03fa0);  // step 0: motion 11 frozen
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, actor_reset_size_percent, reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~0x2u);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 11;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_set_motion);
  teleport(reg(R_S0), 13153.042f, -88.0f, 13025.77f, 0x4333);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 0.0f);
  set_timer(reg(R_S0), 352);
  goto tail;

  KIT_LABEL(0x09b0400c);  // step 1
  SC_COUNTDOWN();
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  KIT_CALL_NOADDR_WITH(3, actor_set_layer_motion, reg(R_S0), 1002, 0, 130, 0);
  goto tail;

  KIT_LABEL(0x09b0404c);  // step 2: to the end of the motion
  if (resident_t::layer0_running(reg(R_S0))) goto tail;
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, actor_set_layer_motion, reg(R_S0), 1007, 0, 0, 0);
  goto tail;

  KIT_LABEL(0x09b04084);  // step 3: to the end of the motion
  if (resident_t::layer0_running(reg(R_S0))) goto tail;
  advance(reg(R_S0));
  teleport(reg(R_S0), 11336.93f, -88.0f, 10246.49f, 0x85B0);
  KIT_CALL_NOADDR_WITH(5, actor_set_layer_motion, reg(R_S0), 1011, 0, 79, 0);
  set_timer(reg(R_S0), 182);
  goto tail;

  KIT_LABEL(0x09b040e8);  // step 4
  SC_COUNTDOWN();
  teleport(reg(R_S0), 12074.93f, -88.0f, 12535.49f, 0xA9F5);
  KIT_CALL_NOADDR_WITH(6, actor_set_layer_motion, reg(R_S0), 1013, 0, 23, 0);
  set_timer(reg(R_S0), 121);
  goto tail;

  KIT_LABEL(0x09b0414c);  // step 5
  SC_COUNTDOWN();
  teleport(reg(R_S0), 12603.8f, -88.0f, 10485.5f, 0xAC45);
  KIT_CALL_NOADDR_WITH(7, actor_set_layer_motion, reg(R_S0), 1013, 0, 19, 0);
  set_timer(reg(R_S0), 35);
  goto tail;

  KIT_LABEL(0x09b041b0);  // step 6
  SC_COUNTDOWN();
  teleport(reg(R_S0), 11665.6f, -88.0f, 11284.0f, 0xA800);
  KIT_CALL_NOADDR_WITH(8, actor_set_layer_motion, reg(R_S0), 1013, 0, 55, 0);
  set_timer(reg(R_S0), 51);
  goto tail;

  KIT_LABEL(0x09b04214);  // step 7
  SC_COUNTDOWN();
  KIT_CALL_NOADDR_WITH(9, actor_set_layer_motion, reg(R_S0), 1063, 6, 0, 0);
  SC_PATH_START(10, 1);
  KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
  set_timer(reg(R_S0), 20);
  goto tail;

  KIT_LABEL(0x09b04290);  // step 8: the first walk
  SC_TIMED_BEGIN();
  SC_PATH_WALK(12, true);
  SC_TIMED_END();
  KIT_CALL_NOADDR_WITH(13, actor_set_layer_motion, reg(R_S0), 1064, 6, 0, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  set_timer(reg(R_S0), 86);
  goto tail;

  KIT_LABEL(0x09b042fc);  // step 9
  SC_COUNTDOWN();
  set_timer(reg(R_S0), 70);
  goto tail;

  KIT_LABEL(0x09b04324);  // step 10
  SC_COUNTDOWN();
  teleport(reg(R_S0), 8513.86f, -88.0f, 8128.16f, 0xDBBD);
  angles_from_yaw(reg(R_S0));
  KIT_CALL_NOADDR_WITH(14, actor_set_layer_motion, reg(R_S0), 1064, 0, 189, 0);
  set_timer(reg(R_S0), 5);
  goto tail;

  KIT_LABEL(0x09b04398);  // step 11: the second path keeps step 10's angles
  SC_COUNTDOWN();
  KIT_CALL_NOADDR_WITH(15, actor_set_layer_motion, reg(R_S0), 1063, 5, 0, 0);
  SC_TRACKS_START(16, 3);
  KIT_CALL_NOADDR_WITH(17, eboot::actor_clear_velocity_acceleration, reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
  set_timer(reg(R_S0), 12);
  goto tail;

  KIT_LABEL(0x09b04400);  // step 12: the second walk
  SC_TIMED_BEGIN();
  SC_PATH_WALK(18, true);
  SC_TIMED_END();
  teleport(reg(R_S0), 9376.9f, -88.0f, 8711.0f, 0xDBBD);
  KIT_CALL_NOADDR_WITH(19, actor_set_layer_motion, reg(R_S0), 1065, 0, 0, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  set_timer(reg(R_S0), 101);
  goto tail;

  KIT_LABEL(0x09b04494);  // step 13
  SC_COUNTDOWN();
  teleport(reg(R_S0), 9988.79f, -88.0f, 8497.7f, 0x1000);
  set_timer(reg(R_S0), 190);
  goto tail;

  KIT_LABEL(0x09b044e4);  // step 14: frozen once layer 0 passes frame 50
  SC_TIMED_BEGIN();
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  freg(12) = 50.0f;
  KIT_CALL_NOADDR(20, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 0.0f);
  SC_TIMED_END();
  set_timer(reg(R_S0), 110);
  goto tail;

  KIT_LABEL(0x09b04534);  // step 15
  SC_FADE_END(0x09b045d4);  // returns to the case tail, 0x09b045dc
  SC_CLOSE(0x09b045e0);
}

}  // namespace game::game_task
