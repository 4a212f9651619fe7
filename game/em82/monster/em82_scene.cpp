// The em82 scripted scene, action 6/6: a prologue that holds the monster's scene fields every
// frame, then sixteen step routines reached through the overlay's table (waits, placements, chains
// of three-layer motions timed by frame marks and a scene frame counter, two path tracks) that run
// in its frame and leave through the shared exit. Main thread only, while em82 holds the monster
// slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em82.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;

// 16 bytes: s0 (the movement record) +4, s1 (the monster) +8, ra +12.
constexpr u32 SCENE_FRAME = 16, SCENE_S0 = 4, SCENE_S1 = 8, SCENE_RA = 12;
constexpr u32 SCENE_STEPS = 16, HELD = 5;
constexpr u32 FLAG_BIT_0 = 1, FLAG_BIT_1 = 2, HIDDEN_BIT = 4;
constexpr u32 MOTION_FLAG_SCENE = 0x20, MOTION_FLAG_SHOWN = 0x8000;
constexpr u32 WAIT_FRAMES = 56, FIRST_TRACK_AT = 504, SECOND_PLACE_AT = 875;
constexpr u32 TRACK_FLAGS = 0x20000, DONE_FLAG = 357;
constexpr u32 FIRST_YAW = 25486, TURNED_YAW = 25487, SECOND_YAW = 0xC001;
constexpr f32 FIRST_X = std::bit_cast<f32>(0x45F87000u), PLACE_Y = std::bit_cast<f32>(0x3F4CCCCDu);
constexpr f32 PLACE_Z = std::bit_cast<f32>(0x4602F000u), SECOND_X = std::bit_cast<f32>(0x45F3C000u);

inline u32 me() { return kit::reg(R_S1); }
inline u32 step_of() { return psp_load_u8(me() + GAME_ACTOR_STATE_BYTES); }
inline void advance() { psp_store_u8(me() + GAME_ACTOR_STATE_BYTES, kit::add(step_of(), 1) & 0xFF); }
inline bool motion_ended() { return (psp_load_u16(me() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
inline void count() {
  psp_store_u16(me() + EM82_MONSTER_SCENE_COUNTER, kit::add(psp_load_u16(me() + EM82_MONSTER_SCENE_COUNTER), 1) & 0xFFFF);
}
inline bool counted(u32 frames) {
  return !kit::slt(kit::sext16(psp_load_u16(me() + EM82_MONSTER_SCENE_COUNTER)), frames);
}
inline void bits(u32 field, u32 set, u32 clear) {
  psp_store_u32(me() + field, (psp_load_u32(me() + field) & ~clear) | set);
}
// Placed: the position, the yaw, shown again.
inline void place(f32 x, u32 yaw) {
  psp_store_float(me() + GAME_ACTOR_POSITION, x);
  psp_store_float(me() + GAME_ACTOR_POSITION_Y, PLACE_Y);
  psp_store_float(me() + GAME_ACTOR_POSITION_Z, PLACE_Z);
  psp_store_u32(me() + GAME_ACTOR_YAW, yaw);
}
inline void shown() {
  bits(GAME_ACTOR_MOTION_FLAGS, MOTION_FLAG_SHOWN, 0);
  bits(GAME_ACTOR_FLAGS, 0, HIDDEN_BIT);
}
inline void hidden() {
  bits(GAME_ACTOR_MOTION_FLAGS, 0, MOTION_FLAG_SHOWN);
  bits(GAME_ACTOR_FLAGS, HIDDEN_BIT, 0);
}

}  // namespace
}  // namespace game::em82

// Motions A, B and C on layers 0, 1 and 2 with BLEND and ARGUMENT. Numbers N0-N2.
#define EM82_SCENE_MOTIONS(N, A, B, C, BLEND, ARGUMENT)                                       \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_set_layer_motion, me(), A, BLEND, ARGUMENT, 0); \
  KIT_CALL_NOADDR_WITH(N##1, game_task::actor_set_layer_motion, me(), B, BLEND, ARGUMENT, 1); \
  KIT_CALL_NOADDR_WITH(N##2, game_task::actor_set_layer_motion, me(), C, BLEND, ARGUMENT, 2)

// v0 = 1 when layer 0 passes FRAME_ in this frame. N numbers the call.
#define EM82_SCENE_MARK(N, FRAME_)                                  \
  do {                                                              \
    reg(R_A0) = kit::add(me(), GAME_ACTOR_ANIMATOR);                \
    reg(R_A1) = 0;                                                  \
    guest_regs.f[12] = (FRAME_);                                    \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);         \
  } while (0)

// The track's step, then the move by the velocity turned by the movement angles. Numbers N0, N1.
#define EM82_SCENE_FOLLOW(N)                                                        \
  reg(R_A0) = me();                                                                 \
  KIT_CALL_NOADDR(N##0, em82_track_step);                                           \
  reg(R_A0) = me();                                                                 \
  reg(R_A1) = kit::add(me(), EM82_MONSTER_ANGLE_SLOTS);                             \
  KIT_CALL_NOADDR(N##1, game_task::actor_move_by_velocity)

namespace game::em82 {

// 0x09d28ee0 em82_scene_action: the prologue, then the step routine with s1 = the monster, s0 =
// its movement record and a2 = the step.
KIT_ENTRIES(em82_scene_action, inner(0x09d28f58), inner(0x09d28fa4), inner(0x09d29064), inner(0x09d290dc),
            inner(0x09d29160), inner(0x09d291ec), inner(0x09d2922c), inner(0x09d29238), inner(0x09d29248),
            inner(0x09d292d8), inner(0x09d29350), inner(0x09d293a4), inner(0x09d29464), inner(0x09d294e8),
            inner(0x09d295a0), inner(0x09d295a8), inner(0x09d295c4), inner(0x09d29640), inner(0x09d2965c),
            inner(0x09d296d8), inner(0x09d296f4), inner(0x09d29770), inner(0x09d297f4), inner(0x09d29800),
            inner(0x09d29804), inner(0x09d2980c));
constexpr kit::frame_layout EM82_SCENE_ACTION_FRAME{SCENE_FRAME, {{R_RA, SCENE_RA}, {R_S1, SCENE_S1},
                                                                 {R_S0, SCENE_S0}}};
KIT_BODY(em82_scene_action) {
  KIT_BEGIN(em82_scene_action);
  KIT_FRAME_OPEN(EM82_SCENE_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  psp_store_u8(me() + GAME_ACTOR_AREA_POINT_BLOCK, HELD);
  psp_store_u16(me() + GAME_ACTOR_SCAN_HOLD, HELD);
  psp_store_u16(me() + GAME_ACTOR_COUNTDOWN_698_, HELD);
  bits(GAME_ACTOR_COLLISION_FLAGS, 0, FLAG_BIT_0);
  psp_store_float(me() + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u16(me() + GAME_ACTOR_SPEED_COUNT, HELD);
  bits(GAME_ACTOR_MOTION_FLAGS, MOTION_FLAG_SCENE, 0);
  reg(R_A2) = step_of();
  if (reg(R_A2) >= SCENE_STEPS) goto em82_epilogue_ra_s0s1;
  KIT_JUMP(psp_load_u32(EM82_SCENE_STEPS + 4 * reg(R_A2)));

  // 0x09d28f58 em82_scene_step_0: the size back to 100 percent, hidden, the counter and the wait.
  KIT_LABEL(0x09d28f58);  // em82_scene_step_0
  advance();
  bits(GAME_ACTOR_COLLISION_FLAGS, 0, FLAG_BIT_1);
  reg(R_A0) = me();
  KIT_CALL_NOADDR(10, game_task::actor_reset_size_percent);
  bits(GAME_ACTOR_MOTION_FLAGS, 0, MOTION_FLAG_SHOWN);
  bits(GAME_ACTOR_FLAGS, HIDDEN_BIT, 0);
  psp_store_u16(me() + EM82_MONSTER_SCENE_COUNTER, 0);
  psp_store_u32(me() + GAME_ACTOR_STEP_TIMER, WAIT_FRAMES);
  goto em82_epilogue_ra_s0s1;

  // 0x09d28fa4 em82_scene_step_1: placed after the wait.
  KIT_LABEL(0x09d28fa4);  // em82_scene_step_1
  psp_store_u32(me() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(me() + GAME_ACTOR_STEP_TIMER), 1));
  count();
  if (kit::as_signed(psp_load_u32(me() + GAME_ACTOR_STEP_TIMER)) <= 0) {
    advance();
    place(FIRST_X, FIRST_YAW);
    EM82_SCENE_MOTIONS(20, 1051, 1251, 1451, 0, 0);
    shown();
  }
  goto em82_epilogue_ra_s0s1;

  // 0x09d29064 em82_scene_step_2: the first motions once more.
  KIT_LABEL(0x09d29064);  // em82_scene_step_2
  count();
  if (motion_ended()) {
    advance();
    EM82_SCENE_MOTIONS(30, 1051, 1251, 1451, 0, 0);
  }
  goto em82_epilogue_ra_s0s1;

  KIT_LABEL(0x09d290dc);  // em82_scene_step_3
  count();
  EM82_SCENE_MARK(40, 310.0f);
  if (reg(R_V0) == 1) {
    advance();
    EM82_SCENE_MOTIONS(50, 1100, 1300, 1500, 6, 20);
  }
  goto em82_epilogue_ra_s0s1;

  KIT_LABEL(0x09d29160);  // em82_scene_step_4
  count();
  EM82_SCENE_MARK(60, 214.0f);
  if (reg(R_V0) == 1) {
    advance();
    psp_store_u32(me() + GAME_ACTOR_YAW, TURNED_YAW);
    EM82_SCENE_MOTIONS(70, 1052, 1252, 1452, 0, 24);
  }
  goto em82_epilogue_ra_s0s1;

  // 0x09d291ec em82_scene_step_5: track 0 from frame 504 of the scene; 0x09d2922c its tail.
  KIT_LABEL(0x09d291ec);  // em82_scene_step_5
  count();
  if (counted(FIRST_TRACK_AT)) {
    advance();
    psp_store_u32(me() + EM82_MONSTER_ANGLE_SLOTS, 0);
    psp_store_u32(me() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    psp_store_u32(me() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(me() + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(80, em82_track_start, me(), 0);
    psp_store_u8(me() + GAME_ACTOR_GROUND, 2);
  }
  KIT_LABEL(0x09d2922c);
  goto em82_epilogue_ra_s0s1;

  // 0x09d29238 em82_scene_step_6: along track 0 until frame 180, then down; 0x09d29248 the track.
  KIT_LABEL(0x09d29238);  // em82_scene_step_6
  count();
  KIT_LABEL(0x09d29248);
  EM82_SCENE_FOLLOW(90);
  EM82_SCENE_MARK(100, 180.0f);
  if (reg(R_V0) == 1) {
    advance();
    psp_store_float(me() + GAME_ACTOR_POSITION_Y, psp_load_float(me() + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u8(me() + GAME_ACTOR_GROUND, 0);
    EM82_SCENE_MOTIONS(110, 1057, 1257, 1457, 6, 0);
  }
  goto em82_epilogue_ra_s0s1;

  KIT_LABEL(0x09d292d8);  // em82_scene_step_7
  count();
  if (motion_ended()) {
    advance();
    EM82_SCENE_MOTIONS(120, 1105, 1305, 1505, 6, 0);
  }
  goto em82_epilogue_ra_s0s1;

  // 0x09d29350 em82_scene_step_8: still for the rest of the frame and hidden.
  KIT_LABEL(0x09d29350);  // em82_scene_step_8
  count();
  if (motion_ended()) {
    advance();
    psp_store_float(me() + GAME_ACTOR_MOTION_SPEED, 0.0f);
    hidden();
  }
  goto em82_epilogue_ra_s0s1;

  // 0x09d293a4 em82_scene_step_9: placed again at frame 875 of the scene.
  KIT_LABEL(0x09d293a4);  // em82_scene_step_9
  count();
  if (counted(SECOND_PLACE_AT)) {
    advance();
    place(SECOND_X, SECOND_YAW);
    EM82_SCENE_MOTIONS(130, 1114, 1314, 1514, 0, 0);
    psp_store_float(me() + GAME_ACTOR_MOTION_SPEED, 1.0f);
    shown();
  }
  goto em82_epilogue_ra_s0s1;

  KIT_LABEL(0x09d29464);  // em82_scene_step_10
  count();
  EM82_SCENE_MARK(140, 190.0f);
  if (reg(R_V0) == 1) {
    advance();
    EM82_SCENE_MOTIONS(150, 1110, 1310, 1510, 10, 0);
  }
  goto em82_epilogue_ra_s0s1;

  // 0x09d294e8 em82_scene_step_11: placed for track 1; 0x09d295a0 its tail.
  KIT_LABEL(0x09d294e8);  // em82_scene_step_11
  count();
  EM82_SCENE_MARK(160, 30.0f);
  if (reg(R_V0) == 1) {
    advance();
    place(SECOND_X, SECOND_YAW);
    psp_store_u32(me() + EM82_MONSTER_ANGLE_SLOTS + 4, SECOND_YAW);
    EM82_SCENE_MOTIONS(170, 1110, 1310, 1510, 0, 0);
    KIT_CALL_NOADDR_WITH(180, em82_track_start, me(), 1);
  }
  KIT_LABEL(0x09d295a0);
  goto em82_epilogue_ra_s0s1;

  KIT_LABEL(0x09d295a8);  // em82_scene_step_12
  count();
  reg(R_A0) = me();
  reg(R_A1) = TRACK_FLAGS;
  KIT_CALL(0x09d295bc, eboot::actor_flags_set);
  EM82_SCENE_FOLLOW(190);
  if (motion_ended()) {
    advance();
    EM82_SCENE_MOTIONS(200, 1112, 1312, 1512, 0, 0);
  }
  goto em82_epilogue_ra_s0s1;
  KIT_LABEL(0x09d29640);  // em82_scene_step_13
  count();
  reg(R_A0) = me();
  reg(R_A1) = TRACK_FLAGS;
  KIT_CALL(0x09d29654, eboot::actor_flags_set);
  EM82_SCENE_FOLLOW(210);
  if (motion_ended()) {
    advance();
    EM82_SCENE_MOTIONS(220, 1111, 1311, 1511, 0, 0);
  }
  goto em82_epilogue_ra_s0s1;
  KIT_LABEL(0x09d296d8);  // em82_scene_step_14
  count();
  reg(R_A0) = me();
  reg(R_A1) = TRACK_FLAGS;
  KIT_CALL(0x09d296ec, eboot::actor_flags_set);
  EM82_SCENE_FOLLOW(230);
  if (motion_ended()) {
    advance();
    EM82_SCENE_MOTIONS(240, 1113, 1313, 1513, 0, 0);
  }
  goto em82_epilogue_ra_s0s1;

  // 0x09d29770 em82_scene_step_15: on along track 1 until progress flag 357, then the fields put back
  // and the action's end; 0x09d297f4 the track's move, whose call returns into 0x09d29800
  // (em82_epilogue_ra_s0s1) the shared exit's ra, 0x09d29804 (em82_epilogue_s0s1) its restores and
  // 0x09d2980c the release and return.
  KIT_LABEL(0x09d29770);  // em82_scene_step_15
  count();
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = DONE_FLAG;
  KIT_CALL_NOADDR(250, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    advance();
    psp_store_u8(me() + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(me() + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u16(me() + GAME_ACTOR_COUNTDOWN_698_, 0);
    psp_store_u16(me() + GAME_ACTOR_SPEED_COUNT, 0);
    bits(GAME_ACTOR_COLLISION_FLAGS, FLAG_BIT_0, 0);
    bits(GAME_ACTOR_MOTION_FLAGS, 0, MOTION_FLAG_SCENE);
    reg(R_A0) = me();
    KIT_CALL_NOADDR(260, em82_end_action);
    goto em82_epilogue_ra_s0s1;
  }
  KIT_CALL_NOADDR_WITH(270, eboot::actor_flags_set, me(), TRACK_FLAGS);
  reg(R_A0) = me();
  KIT_CALL(0x09d297ec, em82_track_step);  // resumes at 0x09d297f4
  reg(R_A0) = me();
  reg(R_A1) = kit::add(me(), EM82_MONSTER_ANGLE_SLOTS);
  KIT_CALL(0x09d297f8, game_task::actor_move_by_velocity);  // returns into the exit 0x09d29800
em82_epilogue_ra_s0s1:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d29804);
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09d2980c);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
