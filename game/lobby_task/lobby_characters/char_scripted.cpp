// The scripted village characters' remaining action routines: the poses of actions 119 and 124,
// the turn sweep of action 120 and the idle of action 121; action 128 (riding along with the
// player), action 129 (the opening that hands on scene phase 1), action 125 (the scene pose),
// action 169 (the member avatar with its motion-1100 effects) and their action 100, the
// face-the-player reaction that resumes the remembered action. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/aim_result.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/vec4.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

const f32 UNIT_TURN = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536

u32 scene() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
u32 scene_phase() { return psp_load_u32(scene() + GAME_SUB_PROGRESS_EVENT_PHASE); }
void set_scene_phase(u32 p) { psp_store_u32(scene() + GAME_SUB_PROGRESS_EVENT_PHASE, p); }
void set_scene_running(u32 v) { psp_store_u8(scene() + GAME_SUB_PROGRESS_EVENT_RUNNING, v); }
f32 fl(u32 at) { return psp_load_float(at); }
void place(u32 ch, f32 x, f32 y, f32 z) {
  psp_store_float(ch + LOBBY_CHARACTER_POSITION, x);
  psp_store_float(ch + LOBBY_CHARACTER_POSITION + 4, y);
  psp_store_float(ch + LOBBY_CHARACTER_POSITION + 8, z);
}
void ground_at_height(u32 ch) { psp_store_u32(ch + LOBBY_CHARACTER_GROUND_HEIGHT, psp_load_u32(ch + LOBBY_CHARACTER_POSITION + 4)); }
void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
void hide(u32 ch) {
  psp_store_u8(ch + LOBBY_CHARACTER_ALPHA, 0);
  psp_store_u32(ch + LOBBY_CHARACTER_FLAGS, psp_load_u32(ch + LOBBY_CHARACTER_FLAGS) | LOBBY_CHARACTER_HIDDEN);
}
void note_start(u32 ch, u32 level) {
  psp_store_u8(ch + LOBBY_CHARACTER_START_ACTION, psp_load_u8(ch + LOBBY_CHARACTER_ACTION_NUMBER));
  psp_store_u8(ch + LOBBY_CHARACTER_DISPLAY_OVERRIDE, level);
}
// One frame of the sweep's turn: while frames are left, the yaw moves by the sweep step.
void sweep_turn(u32 ch) {
  const u32 left = psp_load_u32(ch + LOBBY_CHARACTER_ACTION_COUNTDOWN);
  if (left == 0) return;
  cs::set_yaw(ch, kit::add(cs::yaw(ch), kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_SWEEP_STEP))));
  psp_store_u32(ch + LOBBY_CHARACTER_ACTION_COUNTDOWN, kit::sub(left, 1));
}
void start_sweep(u32 ch, u32 step) {
  cs::set_countdown(ch, 20);
  psp_store_u16(ch + LOBBY_CHARACTER_SWEEP_STEP, step);
}

}  // namespace

// animation_frame_window_test / animation_frame_reached_test(the animator of s0, 0, FRAME).
#define SCRIPT_FRAME_TEST(N, F, FRAME)                       \
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR); \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = (FRAME);                                \
  KIT_CALL_NOADDR(N, eboot::F)
constexpr kit::frame_layout SCRIPT_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};

// A pose: on step 0 the action noted with display override 3 and CODE from START, then nothing.
// 32-byte frame: s0 the character +16, ra +28.
#define SCRIPT_POSE(F, CODE, START)                                             \
  KIT_BODY(F) {                                                                 \
    KIT_BEGIN(F);                                                               \
    KIT_FRAME_OPEN(SCRIPT_FRAME);                                               \
    reg(R_S0) = reg(R_A0);                                                      \
    if (cs::step_of(reg(R_S0)) == 0) {                                          \
      note_start(reg(R_S0), 3);                                                 \
      KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), CODE, 4, START, 0); \
      cs::step_advance(reg(R_S0));                                              \
    }                                                                           \
    KIT_FRAME_RETURN();                                                         \
    KIT_END();                                                                  \
  }

// 0x09ac1570 lobby_action_pose_1073
SCRIPT_POSE(lobby_action_pose_1073, 1073, 0)
// 0x09ac1bb0 lobby_action_pose_1049
SCRIPT_POSE(lobby_action_pose_1049, 1049, 86)

// 0x09ac1a90 lobby_action_idle_1057: 1057, and each time a motion has ended one chance in four of
// 1058 before 1057 again from frame 130. 32-byte frame: s0 the character +16, ra +28.
KIT_BODY(lobby_action_idle_1057) {
  KIT_BEGIN(lobby_action_idle_1057);
  KIT_FRAME_OPEN(SCRIPT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    note_start(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1057, 4, 0, 0);
    cs::step_advance(reg(R_S0));
  } else if (cs::step_of(reg(R_S0)) == 1 && cs::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    if ((reg(R_V0) & 3) == 3) {
      KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), 1058, 4, 0, 0);
      cs::step_advance(reg(R_S0));
    }
  } else if (cs::step_of(reg(R_S0)) == 2 && cs::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, reg(R_S0), 1057, 4, 130, 0);
    cs::set_step(reg(R_S0), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac15d8 lobby_action_turn_sweep: on motion 1054 the yaw sweeps 30 degrees one way, 60 the
// other and back (20 frames each, cued by the motion's frames), and step 8 restores the saved
// position and yaw; one sweep in eight ends in a pause (1031, a wait of 64 to 127 frames, 1063).
// 32-byte frame: s0 the character +16, ra +28.
KIT_BODY(lobby_action_turn_sweep) {
  KIT_BEGIN(lobby_action_turn_sweep);
  KIT_FRAME_OPEN(SCRIPT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    note_start(reg(R_S0), 0);
    copy_quad(reg(R_S0) + LOBBY_CHARACTER_WALK_TARGET, reg(R_S0) + LOBBY_CHARACTER_POSITION);
    psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_PLACED_YAW, cs::yaw(reg(R_S0)));
    cs::step_advance(reg(R_S0));
  }
  {
    const u32 step = cs::step_of(reg(R_S0));
    if (step == 1) goto step1;
    if (step == 2) goto step2;
    if (step == 3 || step == 5) goto turn_back;
    if (step == 4) goto step4;
    if (step == 6) goto step6;
    if (step == 7) goto step7;
    if (step == 8) goto step8;
    if (step == 20) goto step20;
    if (step == 21) goto step21;
    if (step == 22) goto step22;
    if (step == 23) goto step23;
    goto leave;
  }
step1:
  KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1054, 12, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;
step2:
  SCRIPT_FRAME_TEST(2, animation_frame_window_test, 42.0f);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), 1084, 14, 8, 0);
    start_sweep(reg(R_S0), kit::neg(273));
    cs::step_advance(reg(R_S0));
  }
  goto leave;
turn_back:  // steps 3 and 5: the turn, then back on 1054 at frame 62
  sweep_turn(reg(R_S0));
  SCRIPT_FRAME_TEST(4, animation_frame_window_test, 62.0f);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, reg(R_S0), 1054, 14, cs::step_of(reg(R_S0)) == 3 ? 44 : 82, 0);
    cs::step_advance(reg(R_S0));
  }
  goto leave;
step4:
  SCRIPT_FRAME_TEST(6, animation_frame_window_test, 80.0f);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(7, psp_func_09ABD108, reg(R_S0), 1084, 14, 8, 0);
    start_sweep(reg(R_S0), 546);
    cs::step_advance(reg(R_S0));
  }
  goto leave;
step6:
  SCRIPT_FRAME_TEST(8, animation_frame_window_test, 142.0f);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(9, psp_func_09ABD108, reg(R_S0), 1084, 14, 8, 0);
    start_sweep(reg(R_S0), kit::neg(273));
    cs::step_advance(reg(R_S0));
  }
  goto leave;
step7:
  sweep_turn(reg(R_S0));
  SCRIPT_FRAME_TEST(10, animation_frame_window_test, 62.0f);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    if ((reg(R_V0) & 7) == 0) {
      cs::set_step(reg(R_S0), 20);
    } else {
      KIT_CALL_NOADDR_WITH(12, psp_func_09ABD108, reg(R_S0), 1054, 14, 144, 0);
      cs::step_advance(reg(R_S0));
    }
  }
  goto leave;
step8:
  if (!cs::layer0_ended(reg(R_S0))) goto leave;
  copy_quad(reg(R_S0) + LOBBY_CHARACTER_POSITION, reg(R_S0) + LOBBY_CHARACTER_WALK_TARGET);
  cs::set_yaw(reg(R_S0), kit::sext16(psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_PLACED_YAW)));
  KIT_CALL_NOADDR_WITH(13, psp_func_09ABD108, reg(R_S0), 1054, 0, 0, 0);
  cs::set_step(reg(R_S0), 2);
  goto leave;
step20:
  cs::mark_reaction(reg(R_S0));
  KIT_CALL_NOADDR_WITH(14, psp_func_09ABD108, reg(R_S0), 1031, 22, 14, 0);
  cs::step_advance(reg(R_S0));
  goto leave;
step21:
  cs::mark_reaction(reg(R_S0));
  if (!cs::layer0_ended(reg(R_S0))) goto leave;
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  cs::set_countdown(reg(R_S0), kit::add(reg(R_V0) & 63, 64));
  cs::step_advance(reg(R_S0));
  goto leave;
step22:
  if (!cs::idle_countdown_done(reg(R_S0))) goto leave;
  KIT_CALL_NOADDR_WITH(16, psp_func_09ABD108, reg(R_S0), 1063, 4, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;
step23:
  if (!cs::layer0_ended(reg(R_S0))) goto leave;
  KIT_CALL_NOADDR_WITH(17, psp_func_09ABD108, reg(R_S0), 1054, 14, 144, 0);
  cs::set_step(reg(R_S0), 8);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac4938 lobby_char_action128: placed and marking the scene, a motion on phase 1, then
// carried along with the local player while the player's flag 0x1000 is up, put at a second
// spot when it drops, and a reaction by the selector on phase 3 (or 4, which becomes 5).
// 128-byte frame: s0 the player +112, s1 the character +116, ra +120.
constexpr kit::frame_layout LOBBY_CHAR_ACTION128_FRAME{128, {{R_S0, 112}, {R_S1, 116}, {R_RA, 120}}};
KIT_BODY(lobby_char_action128) {
  KIT_BEGIN(lobby_char_action128);
  KIT_FRAME_OPEN(LOBBY_CHAR_ACTION128_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  if (cs::step_of(reg(R_S1)) >= 4 && scene_phase() == 4) {
    if (cs::step_of(reg(R_S1)) == 4) goto reaction_then_steps;
    set_scene_phase(5);
  }
steps : {
  const u32 step = cs::step_of(reg(R_S1));
  if (step == 0) goto step0;
  if (step == 1) goto step1;
  if (step == 2) goto step2;
  if (step == 3) goto step3;
  if (step == 4) goto step4;
  if (step == 10) goto step10;
  if (step == 20) goto step20;
  if (step == 21) goto step21;
  goto leave;
}
reaction_then_steps:
  reg(R_V1) = 1;  // the phase-4 reaction: phase 5 after it
  goto reaction;
step0:
  set_scene_running(1);
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S1), 1001, 4, 0, 0);
  place(reg(R_S1), 7730.0f, 110.0f, 9580.0f);
  cs::set_yaw(reg(R_S1), 0x8000);
  ground_at_height(reg(R_S1));
  cs::set_step(reg(R_S1), 1);
  goto leave;
step1:
  if (scene_phase() == 1) {
    KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S1), 1093, 4, 0, 0);
    cs::set_step(reg(R_S1), 2);
  }
  goto leave;
step2:
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_PAIR_BLOCK) != 0) {
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET + i,
                      fl(reg(R_S1) + LOBBY_CHARACTER_POSITION + i) - fl(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + i));
    }
    psp_store_u32(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET + 12, psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_POSITION_W));
    psp_store_u16(reg(R_S1) + LOBBY_CHARACTER_SWEEP_STEP, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW));
    cs::set_step(reg(R_S1), 3);
  }
  goto leave;
step3:
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_PAIR_BLOCK) != 0) {
    const u32 ch = reg(R_S1), p = reg(R_S0);
    const u32 phi = kit::sub(psp_load_u32(p + PLAYER_CHARACTER_YAW), kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_SWEEP_STEP))) & 0xFFFF;
    f32 sine, cosine;
    cs::sin_cos(static_cast<f32>(phi) * UNIT_TURN, sine, cosine);
    const f32 ox = fl(ch + LOBBY_CHARACTER_WALK_TARGET), oy = fl(ch + LOBBY_CHARACTER_WALK_TARGET + 4),
              oz = fl(ch + LOBBY_CHARACTER_WALK_TARGET + 8);
    psp_store_float(ch + LOBBY_CHARACTER_POSITION, fl(p + PLAYER_CHARACTER_POSITION_QUAD) + (ox * cosine + oz * sine));
    psp_store_float(ch + LOBBY_CHARACTER_POSITION + 4, fl(p + PLAYER_CHARACTER_Y) + oy);
    psp_store_float(ch + LOBBY_CHARACTER_POSITION + 8, fl(p + PLAYER_CHARACTER_Z) + (-ox * sine + oz * cosine));
    psp_store_u32(ch + LOBBY_CHARACTER_POSITION_W, psp_load_u32(p + PLAYER_CHARACTER_POSITION_QUAD + 12));  // the quad's w: POSITION_QUAD is x, y, z, w
    const u32 facing = cs::facing_of(fl(ch + LOBBY_CHARACTER_POSITION) - fl(p + PLAYER_CHARACTER_POSITION_QUAD),
                                     fl(ch + LOBBY_CHARACTER_POSITION + 8) - fl(p + PLAYER_CHARACTER_Z));
    cs::set_yaw(ch, kit::sub(facing, 0x4000) & 0xFFFF);
  } else {
    place(reg(R_S1), 8250.0f, 105.0f, 9600.0f);
    cs::set_yaw(reg(R_S1), 0x8E39);
    cs::set_step(reg(R_S1), 4);
  }
  goto leave;
step4:
  if (scene_phase() != 3) goto leave;
  reg(R_V1) = 0;
reaction:  // by the selector: 2 motion 1003 and step 10, 1 1070, 0 1094, else 1031 and step 21
  {
    const s32 s = kit::as_signed(kit::sext8(psp_load_u8(psp_load_u32(LOBBY_DRAW_COUNT_SOURCE_PTR) + AIM_RESULT_RESULT_BAND)));
    reg(R_A1) = s == 2 ? 1003 : (s == 1 ? 1070 : (s == 0 ? 1094 : 1031));
    cs::set_step(reg(R_S1), s == 2 ? 10 : 21);
  }
  psp_store_u32(reg(R_SP) + 16, reg(R_V1));
  reg(R_A0) = reg(R_S1);
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(4, psp_func_09ABD108);
  if (psp_load_u32(reg(R_SP) + 16) == 1) {
    set_scene_phase(5);
    goto steps;
  }
  goto leave;
step10:
  if (cs::layer0_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S1), 1001, 0, 0, 0);
    KIT_CALL_NOADDR_WITH(6, psp_func_09ABD108, kit::reg(R_S1), 1003, 4, 0, 0);
  }
  set_scene_running(0);
  goto leave;
step20:
  if (cs::layer0_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(7, psp_func_09ABD108, kit::reg(R_S1), 1001, 4, 0, 0);
    cs::set_step(reg(R_S1), 21);
  }
  goto leave;
step21:
  set_scene_running(0);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac4fc8 lobby_char_action129: placed with motion 1092 and the scene marked active; phase 1
// once that motion has ended, then hidden; phase 2 from another character hides it at once and
// answers with phase 3. 16-byte frame: s0 the character +0, ra +4.
constexpr kit::frame_layout LOBBY_CHAR_ACTION129_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(lobby_char_action129) {
  KIT_BEGIN(lobby_char_action129);
  KIT_FRAME_OPEN(LOBBY_CHAR_ACTION129_FRAME);
  reg(R_S0) = reg(R_A0);
  if (scene_phase() == 2) {
    hide(reg(R_S0));
    set_scene_phase(3);
    cs::set_step(reg(R_S0), 2);
  }
  if (cs::step_of(reg(R_S0)) == 0) {
    note_start(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1092, 4, 0, 0);
    place(reg(R_S0), 15310.0f, -18.0f, 2216.0f);
    cs::set_yaw(reg(R_S0), 0xD1C8);
    ground_at_height(reg(R_S0));
    set_scene_running(1);
    cs::set_step(reg(R_S0), 1);
  } else if (cs::step_of(reg(R_S0)) == 1) {
    if (cs::layer0_ended(reg(R_S0))) {
      set_scene_phase(1);
      cs::set_step(reg(R_S0), 2);
    }
  } else if (cs::step_of(reg(R_S0)) == 2) {
    hide(reg(R_S0));
    set_scene_running(0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac70a8 lobby_char_action125: placed at its spot in motion 1049 (or already in 1048: the
// motion restarted when it ends), the scene marked, and released once the restarted motion
// passes frame 86. 16-byte frame: s0 the character +0, ra +4.
constexpr kit::frame_layout LOBBY_CHAR_ACTION125_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(lobby_char_action125) {
  KIT_BEGIN(lobby_char_action125);
  KIT_FRAME_OPEN(LOBBY_CHAR_ACTION125_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_START_ACTION, psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_NUMBER));
    place(reg(R_S0), 10619.0f, -23.0f, 10156.0f);
    copy_quad(reg(R_S0) + LOBBY_CHARACTER_WALK_TARGET, reg(R_S0) + LOBBY_CHARACTER_POSITION);
    cs::set_yaw(reg(R_S0), 25486);
    ground_at_height(reg(R_S0));
    if (psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE) == 1048) {
      cs::set_step(reg(R_S0), 2);
    } else {
      psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
      KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1049, 0, 86, 0);
      cs::set_step(reg(R_S0), 1);
    }
    KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_set, reg(R_S0), LOBBY_CHARACTER_FLAG_SET_HOLD);
    set_scene_running(1);
  } else if (cs::step_of(reg(R_S0)) == 2) {
    if (cs::layer0_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), 1049, 6, 0, 0);
      psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_ROUTE_TABLE, 0);
      cs::set_step(reg(R_S0), 3);
    }
  } else if (cs::step_of(reg(R_S0)) == 3) {
    SCRIPT_FRAME_TEST(4, animation_frame_window_test, 86.0f);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(5, eboot::actor_flags_clear, reg(R_S0), LOBBY_CHARACTER_FLAG_SET_HOLD);
      cs::set_step(reg(R_S0), 4);
    }
  } else if (cs::step_of(reg(R_S0)) == 4) {
    set_scene_running(0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The frame of lobby_char_action169: f20..f27 +128..+156, s0 +160, s1 +164, s2 +168, s3 +172,
// ra +176; the effect loop's vectors J +16, P +32, Q +48, S +64.
namespace {
constexpr u32 A169_FRAME = 192, A169_F20 = 128, A169_S0 = 160, A169_RA = 176;
constexpr u32 A169_J = 16, A169_P = 32, A169_Q = 48, A169_S = 64;
// The effect's point: joint j plus the offset turned by the yaw (radians from f25..f27), with j's
// own fourth word.
void motion1100_point(u32 ch, u32 j, u32 p) {
  const f32 theta = static_cast<f32>(kit::as_signed(psp_load_u32(ch + LOBBY_CHARACTER_HEADING))) * guest_regs.f[27] /
                    guest_regs.f[26] / guest_regs.f[27] * guest_regs.f[25];
  f32 sine, cosine;
  cs::sin_cos(theta, sine, cosine);
  const f32 ox = fl(MOTION1100_OFFSET), oy = fl(MOTION1100_OFFSET + 4), oz = fl(MOTION1100_OFFSET + 8);
  psp_store_float(p, fl(j) + (ox * cosine + oz * sine));
  psp_store_float(p + VEC4_Y, fl(j + 4) + oy);
  psp_store_float(p + VEC4_Z, fl(j + 8) + (oz * cosine - ox * sine));
  psp_store_u32(p + VEC4_W, psp_load_u32(j + 12));
}
// The effect's scale from the unit draw in f0: (k, k, 1, 0) with k = 0.8 + 0.4 f0.
void motion1100_scale(u32 s) {
  const f32 k = guest_regs.f[21] + guest_regs.f[22] * guest_regs.f[0];
  psp_store_float(s, k);
  psp_store_float(s + 4, k);
  psp_store_float(s + 8, guest_regs.f[20]);
  psp_store_float(s + 12, guest_regs.f[23]);
}
// The constants the effect loop is entered with.
void motion1100_constants() {
  guest_regs.f[20] = 1.0f;
  guest_regs.f[21] = 0.8f;
  guest_regs.f[22] = 0.4f;
  guest_regs.f[23] = 0.0f;
  guest_regs.f[24] = 15.0f;
  guest_regs.f[25] = 6.2831855f;
  guest_regs.f[26] = 65536.0f;
  guest_regs.f[27] = 360.0f;
}
bool motion1100_listed(u32 i) { return psp_load_float(MOTION1100_FRAMES + 4 * i) >= 0.0f; }
}  // namespace

#define MEMBER_REACHED(N, CH, FRAME)                       \
  reg(R_A0) = kit::add(reg(CH), LOBBY_CHARACTER_ANIMATOR); \
  reg(R_A1) = 0;                                           \
  guest_regs.f[12] = (FRAME);                              \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)
// The override OVERRIDE when In(A, B) for the character in CH; then on at DONE.
#define MEMBER_IN(N, CH, A, B, OVERRIDE, DONE)                      \
  MEMBER_REACHED(N##0, CH, A);                                      \
  if (reg(R_V0) != 0) {                                             \
    MEMBER_REACHED(N##1, CH, B);                                    \
    if (reg(R_V0) == 0) {                                           \
      psp_store_u8(reg(CH) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, OVERRIDE); \
      goto DONE;                                                    \
    }                                                               \
  }
// Motion 1104 has ended: 1105 next, the phase counter up.
#define MEMBER_TO_1105(N, CH)                                                              \
  KIT_CALL_NOADDR_WITH(N, psp_func_09ABD108, kit::reg(CH), 1105, 4, 0, 0);                 \
  psp_store_u8(reg(CH) + LOBBY_CHARACTER_ACTION_STEP_2, kit::add(psp_load_u8(reg(CH) + LOBBY_CHARACTER_ACTION_STEP_2), 1))
// Another motion has ended: 1104 next, override 3, the phase counter down.
#define MEMBER_TO_1104(N, CH)                                              \
  KIT_CALL_NOADDR_WITH(N, psp_func_09ABD108, kit::reg(CH), 1104, 4, 0, 0); \
  psp_store_u8(reg(CH) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);             \
  psp_store_u8(reg(CH) + LOBBY_CHARACTER_ACTION_STEP_2, kit::sub(psp_load_u8(reg(CH) + LOBBY_CHARACTER_ACTION_STEP_2), 1))
// The effect of one listed frame of motion 1100 for the character in CH: at joint 10 plus the
// offset turned with the yaw, jittered in x, rolled and scaled at random; TAB1 and TAB2 hold the
// manager's table offsets and f20..f27 the constants the callers load; J, P, Q, S frame slots.
#define MOTION1100_EFFECT(N, CH, TAB1, TAB2, J, P, Q, S)                                                    \
  reg(R_A0) = reg(CH);                                                                                     \
  reg(R_A1) = kit::add(reg(R_SP), J);                                                                      \
  reg(R_A2) = 10;                                                                                          \
  KIT_CALL_NOADDR(N##0, eboot::model_joint_position_get);                                                  \
  motion1100_point(reg(CH), reg(R_SP) + (J), reg(R_SP) + (P));                                             \
  KIT_CALL_NOADDR(N##1, eboot::random_signed_unit_float);                                                  \
  psp_store_float(reg(R_SP) + (P), psp_load_float(reg(R_SP) + (P)) + guest_regs.f[24] * guest_regs.f[0]);  \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                                 \
  reg(R_A1) = 1;                                                                                           \
  KIT_CALL_NOADDR(N##2, eboot::random16);                                                                  \
  psp_store_float(reg(R_SP) + (Q), guest_regs.f[23]);                                                     \
  psp_store_float(reg(R_SP) + (Q) + 4, guest_regs.f[23]);                                                 \
  psp_store_float(reg(R_SP) + (Q) + 8, static_cast<f32>(reg(R_V0) & 0xFFFF) * guest_regs.f[27] / guest_regs.f[26] / \
                                           guest_regs.f[27] * guest_regs.f[25]);                           \
  psp_store_float(reg(R_SP) + (Q) + 12, guest_regs.f[23]);                                                \
  KIT_CALL_NOADDR(N##3, eboot::random_unit_float);                                                         \
  motion1100_scale(reg(R_SP) + (S));                                                                       \
  psp_store_u32(reg(R_SP), MOTION1100_RECORD_A);                                                           \
  psp_store_u32(reg(R_SP) + 4, MOTION1100_RECORD_B);                                                       \
  reg(R_A0) = 8461;                                                                                        \
  reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), reg(TAB1));                                       \
  reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), reg(TAB2));                                       \
  reg(R_A3) = 35;                                                                                          \
  reg(R_T0) = 10;                                                                                          \
  reg(R_T1) = kit::add(reg(R_SP), P);                                                                      \
  reg(R_T2) = kit::add(reg(R_SP), Q);                                                                      \
  reg(R_T3) = kit::add(reg(R_SP), S);                                                                      \
  KIT_CALL_NOADDR(N##4, game_sub::spawn_class21_b)

// 0x09ac7228 lobby_char_action169: placed once at its member's place, then by the member's
// state: 0 display override 2, 3 in motion 1100 the effects of its frames (the loop
// 0x09ac76a8), 5 motions 1104 and 1105 in turn with the override by the motion's frames; every
// path returns through 0x09ac78b8 (0x09ac78bc without the reload of ra).
constexpr kit::frame_layout LOBBY_CHAR_ACTION169_FRAME{
    A169_FRAME, {{R_RA, A169_RA}, {kit::float_reg(20), A169_F20}, {kit::float_reg(21), A169_F20 + 4},
                 {kit::float_reg(22), A169_F20 + 8}, {kit::float_reg(23), A169_F20 + 12},
                 {kit::float_reg(24), A169_F20 + 16}, {kit::float_reg(25), A169_F20 + 20},
                 {kit::float_reg(26), A169_F20 + 24}, {kit::float_reg(27), A169_F20 + 28}, {R_S0, A169_S0},
                 {R_S1, A169_S0 + 4}, {R_S2, A169_S0 + 8}, {R_S3, A169_S0 + 12}}};
KIT_ENTRIES(lobby_char_action169, inner(0x09ac76a8), inner(0x09ac78b8), inner(0x09ac78bc));
KIT_BODY(lobby_char_action169) {
  KIT_BEGIN(lobby_char_action169);
  KIT_FRAME_OPEN(LOBBY_CHAR_ACTION169_FRAME);
  reg(R_S3) = reg(R_A0);
  if (cs::step_of(reg(R_S3)) == 0) {
    if (psp_load_u8(reg(R_S3) + LOBBY_CHARACTER_START_ACTION) != psp_load_u8(reg(R_S3) + LOBBY_CHARACTER_ACTION_NUMBER)) {
      reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S3) + LOBBY_CHARACTER_RECORD);
      KIT_CALL_NOADDR(1, game_sub::gs_member_slot_place_get);
      const u32 ch = reg(R_S3);
      const u32 r = kit::add(MEMBER_PLACES, kit::mul(reg(R_V0), 16));
      psp_store_u8(ch + LOBBY_CHARACTER_START_ACTION, psp_load_u8(ch + LOBBY_CHARACTER_ACTION_NUMBER));
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(ch + LOBBY_CHARACTER_POSITION + i, psp_load_u32(r + i));
      psp_store_u32(ch + LOBBY_CHARACTER_POSITION_W, 0);
      psp_store_u32(ch + LOBBY_CHARACTER_ANGLE_496, 0);
      psp_store_u32(ch + LOBBY_CHARACTER_HEADING, psp_load_u16(r + 12));
      psp_store_u32(ch + LOBBY_CHARACTER_ANGLE_504, 0);
      psp_store_u32(ch + LOBBY_CHARACTER_ANGLE_508, 0);
    }
    cs::step_advance(reg(R_S3));
  }
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S3) + LOBBY_CHARACTER_RECORD);
  KIT_CALL_NOADDR(2, game_sub::gs_member_slot_word_get);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S3) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    goto leave;
  }
  if (reg(R_V0) == 3) {
    if (psp_load_u16(reg(R_S3) + LOBBY_CHARACTER_MOTION_CODE) != 1100 || !motion1100_listed(0)) {
      goto leave;
    }
    reg(R_S0) = 0x19040;
    reg(R_S1) = 0x19460;
    reg(R_S2) = 0;
    reg(R_V0) = 0x10000;
    motion1100_constants();
    goto effects;
  }
  if (reg(R_V0) != 5) goto leave;
  if (psp_load_u16(reg(R_S3) + LOBBY_CHARACTER_MOTION_CODE) == 1104) {
    if (!cs::layer0_ended(reg(R_S3))) goto leave;
    MEMBER_TO_1105(3, R_S3);
    goto leave;
  }
  MEMBER_IN(4, R_S3, 0.0f, 524.0f, 3, state5_end);
  MEMBER_IN(5, R_S3, 524.0f, 580.0f, 1, state5_end);
  MEMBER_IN(6, R_S3, 580.0f, 583.0f, 3, state5_end);
  MEMBER_IN(7, R_S3, 580.0f, 587.0f, 1, state5_end);
  MEMBER_IN(8, R_S3, 584.0f, 591.0f, 3, state5_end);
  MEMBER_IN(9, R_S3, 588.0f, 838.0f, 1, state5_end);
  psp_store_u8(reg(R_S3) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
state5_end:
  if (!cs::layer0_ended(reg(R_S3))) goto leave;
  MEMBER_TO_1104(10, R_S3);
  goto leave;

effects:
  KIT_LABEL(0x09ac76a8);  // the motion-1100 effects: s2 the frame index, s0 and s1 the manager's tables
  for (;;) {
    reg(R_A0) = kit::add(reg(R_S3), LOBBY_CHARACTER_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = psp_load_float(MOTION1100_FRAMES + 4 * reg(R_S2));
    KIT_CALL_NOADDR(11, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      MOTION1100_EFFECT(12, R_S3, R_S0, R_S1, A169_J, A169_P, A169_Q, A169_S);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (!motion1100_listed(reg(R_S2))) break;
  }

leave:
  KIT_LABEL(0x09ac78b8);  // action169_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac78bc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The face-the-player reaction's frame: f20..f27 +28..+56, s0 +60, s1 +64, s2 +68, s3 +72, ra +76;
// the effect vectors J +80, P +96, Q +112, S +128.
namespace {
constexpr u32 FPR_FRAME = 224, FPR_F20 = 28, FPR_S0 = 60, FPR_RA = 76;
constexpr u32 FPR_J = 80, FPR_P = 96, FPR_Q = 112, FPR_S = 128;
constexpr u32 MEMBER_ACTION = 169;
u32 remembered(u32 ch) { return psp_load_u8(ch + LOBBY_CHARACTER_START_ACTION); }
}  // namespace

// rec_type_flag: v0's low byte 1 once released.
#define FPR_RELEASED(N) KIT_CALL_NOADDR_WITH(N, rec_type_flag, cs::talk_context(), kit::reg(R_S0))
// The action again: the route record's, or 117 without a route table.
#define FPR_RESUME(N) KIT_CALL_NOADDR_WITH(N, lobby_obj_set_motion, kit::reg(R_S0), 0, cs::route_action_or(reg(R_S0), 117))

// 0x09ac1c18 lobby_action_face_player_resume: action 100 of the scripted characters. A prelude by
// the remembered action (+1263), the turn to the local player and the reaction motions, the
// release, the turn back, and the way back by the remembered action (its motion again, the
// route's next record, the turn-sweep's saved yaw, or the route's action); every call marks the
// reaction and ends in the member tail (members of action 169: motion-1100 effects in state 3,
// motions 1104/1105 in state 5). One guest function: the effect loop 0x09ac2a94 and the exits
// 0x09ac2ca4 (reloads ra) and 0x09ac2ca8 are entries of it. Frame as above.
constexpr kit::frame_layout LOBBY_ACTION_FACE_PLAYER_RESUME_FRAME{
    FPR_FRAME, {{R_RA, FPR_RA}, {kit::float_reg(20), FPR_F20}, {kit::float_reg(21), FPR_F20 + 4},
                {kit::float_reg(22), FPR_F20 + 8}, {kit::float_reg(23), FPR_F20 + 12},
                {kit::float_reg(24), FPR_F20 + 16}, {kit::float_reg(25), FPR_F20 + 20},
                {kit::float_reg(26), FPR_F20 + 24}, {kit::float_reg(27), FPR_F20 + 28}, {R_S0, FPR_S0},
                {R_S1, FPR_S0 + 4}, {R_S2, FPR_S0 + 8}, {R_S3, FPR_S0 + 12}}};
KIT_ENTRIES(lobby_action_face_player_resume, inner(0x09ac2a94), inner(0x09ac2ca4), inner(0x09ac2ca8));
KIT_BODY(lobby_action_face_player_resume) {
  KIT_BEGIN(lobby_action_face_player_resume);
  KIT_FRAME_OPEN(LOBBY_ACTION_FACE_PLAYER_RESUME_FRAME);
  reg(R_S0) = reg(R_A0);
  cs::mark_reaction(reg(R_S0));
  {
    const u32 step = cs::step_of(reg(R_S0));
    if (step == 0) goto step0;
    if (step == 5) goto step5;
    if (step == 10) goto step10;
    if (step == 15) goto step15;
    if (step >= 100 && step <= 108) goto reaction_steps;
    if (step == 200) goto step200;
    if (step == 205) goto step205;
    if (step == 210) goto step210;
    if (step == 211) goto step211;
    if (step == 212) goto step212;
    if (step == 220) goto step220;
    if (step == 230) goto step230;
    goto tail;
  }

step0: {  // the prelude by the remembered action
  const u32 a = remembered(reg(R_S0));
  if (a == MEMBER_ACTION) {
    KIT_CALL_NOADDR_WITH(1, game_sub::gs_member_slot_word_get, psp_load_u32(RANK_SKIP_OBJECT_PTR),
                         psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_RECORD));
    if (reg(R_V0) != 0) {
      cs::set_step(reg(R_S0), 108);
    } else {
      psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), 1047, 4, 0, 0);
      cs::set_step(reg(R_S0), 10);
    }
  } else if (a == 125) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), 1048, 4, 203, 0);
    cs::set_step(reg(R_S0), 15);
  } else if (a == 124) {
    cs::set_step(reg(R_S0), 5);
  } else if (a == 123 || a == 122 || a == 118) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_STEP_2, a == 118 ? 0 : 1);
    cs::set_step(reg(R_S0), 100);
  } else if (a == 121 || a == 119) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, reg(R_S0), a == 121 ? 1059 : 1055, 4, 0, 0);
    cs::set_step(reg(R_S0), 10);
  } else if (a == 120) {
    const u32 code = psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE);
    if (code == 1054) {
      cs::set_step(reg(R_S0), 100);
    } else if (code == 1063 || code == 1084) {
      cs::set_step(reg(R_S0), 10);
    } else if (code == 1031) {
      KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, reg(R_S0), 1063, 4, 0, 0);
      cs::set_step(reg(R_S0), 10);
    }
  } else {
    cs::set_step(reg(R_S0), 100);
  }
  goto tail;
}
step5:
  FPR_RELEASED(6);
  if ((reg(R_V0) & 0xFF) == 1) cs::set_step(reg(R_S0), 200);
  goto tail;
step10:
  if (cs::layer0_ended(reg(R_S0))) cs::set_step(reg(R_S0), 100);
  goto tail;
step15:
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_POSITION + i, psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_WALK_TARGET + i));
  }
  FPR_RELEASED(7);
  if ((reg(R_V0) & 0xFF) == 1) cs::set_step(reg(R_S0), 200);
  goto tail;

reaction_steps: {
  const u32 step = cs::step_of(reg(R_S0));
  if (step == 100) {  // the turn to the player prepared (none with the no-turn flag)
    if (kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TURN)) == 1) {
      cs::set_turn_frames(reg(R_S0), 0);
      psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_AMOUNT, 0);
      psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_STEP, 0);
    } else {
      cs::set_turn_frames(reg(R_S0), 10);
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
      KIT_CALL_NOADDR(8, eboot::player_table_get);
      psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_STEP,
                    cs::facing_turn(reg(R_S0), fl(reg(R_V0) + PLAYER_CHARACTER_POSITION_QUAD), fl(reg(R_V0) + PLAYER_CHARACTER_Z)));
    }
    KIT_CALL_NOADDR_WITH(9, eboot::actor_flags_set, reg(R_S0), LOBBY_CHARACTER_FLAG_SET_HOLD);
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    KIT_CALL_NOADDR_WITH(10, psp_func_09ABD108, reg(R_S0), 1001, 10, 0, 0);
    cs::step_advance(reg(R_S0));
  } else if (step == 101) {
    if (cs::turn_frame(reg(R_S0), false)) {
      if (remembered(reg(R_S0)) == MEMBER_ACTION) {
        KIT_CALL_NOADDR_WITH(11, psp_func_09ABD108, reg(R_S0), 1070, 4, 0, 0);
        cs::set_step(reg(R_S0), 103);
      } else {
        KIT_CALL_NOADDR_WITH(12, psp_func_09ABD108, reg(R_S0), 1071, 4, 0, 0);
        cs::step_advance(reg(R_S0));
      }
    }
  } else if (step == 102) {
    reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 90.0f;
    KIT_CALL_NOADDR(13, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(14, psp_func_09ABD108, reg(R_S0), 1070, 4, 0, 0);
      cs::step_advance(reg(R_S0));
    }
  } else if (step == 103) {
    if (remembered(reg(R_S0)) == MEMBER_ACTION) {
      KIT_CALL_NOADDR_WITH(15, game_sub::gs_member_slot_word_get, psp_load_u32(RANK_SKIP_OBJECT_PTR),
                           psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_RECORD));
      const u32 page = psp_load_u16(cs::talk_context() + LOBBY_CONTEXT_TALK_PAGE);
      if (reg(R_V0) == 0 && (page == 19 || page == 16)) {
        KIT_CALL_NOADDR_WITH(16, psp_func_09ABD108, reg(R_S0), 1092, 4, 0, 0);
        cs::set_step(reg(R_S0), 107);
      }
    }
    FPR_RELEASED(17);
    if ((reg(R_V0) & 0xFF) == 1) {
      cs::set_countdown(reg(R_S0), 16);
      cs::step_advance(reg(R_S0));
    }
  } else if (step == 104) {
    if (cs::countdown_done(reg(R_S0))) {
      cs::set_turn_frames(reg(R_S0), kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TURN)) == 1 ? 0 : 10);
      KIT_CALL_NOADDR_WITH(18, psp_func_09ABD108, reg(R_S0), 1001, 10, 0, 0);
      cs::step_advance(reg(R_S0));
    }
  } else if (step == 105) {
    if (cs::turn_frame(reg(R_S0), true)) {
      KIT_CALL_NOADDR_WITH(19, eboot::actor_flags_clear, reg(R_S0), LOBBY_CHARACTER_FLAG_SET_HOLD);
      cs::step_advance(reg(R_S0));
    }
  } else if (step == 106) {  // the way back by the remembered action
    const u32 a = remembered(reg(R_S0));
    if (a == MEMBER_ACTION) {
      KIT_CALL_NOADDR_WITH(20, game_sub::gs_member_slot_word_get, psp_load_u32(RANK_SKIP_OBJECT_PTR),
                           psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_RECORD));
      if (reg(R_V0) != 0) {
        cs::set_step(reg(R_S0), 200);
      } else {
        psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
        KIT_CALL_NOADDR_WITH(21, psp_func_09ABD108, reg(R_S0), 1048, 4, 0, 0);
        cs::set_step(reg(R_S0), 205);
      }
    } else if (a == 123 || a == 122 || a == 118) {
      cs::set_step(reg(R_S0), 220);
    } else if (a == 121 || a == 119) {
      psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
      KIT_CALL_NOADDR_WITH(22, psp_func_09ABD108, reg(R_S0), a == 121 ? 1057 : 1056, 4, 0, 0);
      cs::set_step(reg(R_S0), 230);
    } else if (a == 120) {
      cs::set_step(reg(R_S0), 210);
    } else {
      cs::set_step(reg(R_S0), 200);
    }
  } else if (step == 107) {
    if (cs::layer0_ended(reg(R_S0))) {
      FPR_RELEASED(23);
      if ((reg(R_V0) & 0xFF) == 1) {
        cs::set_countdown(reg(R_S0), 16);
        cs::set_step(reg(R_S0), 104);
      }
    }
  } else {  // 108
    FPR_RELEASED(24);
    if ((reg(R_V0) & 0xFF) == 1) {
      cs::set_countdown(reg(R_S0), 16);
      cs::set_step(reg(R_S0), 106);
    }
  }
  goto tail;
}
step200:
  FPR_RESUME(25);
  goto tail;
step205:
  if (cs::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(26, psp_func_09ABD108, reg(R_S0), 1073, 4, 0, 0);
    cs::set_step(reg(R_S0), 200);
  }
  goto tail;
step210:  // a 10-frame turn back to the turn sweep's saved yaw
  cs::set_turn_frames(reg(R_S0), 10);
  psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_AMOUNT,
                kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_PLACED_YAW)), cs::yaw(reg(R_S0))));
  kit::div(kit::sext16(psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_AMOUNT)), 10);
  psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_STEP, guest_regs.lo);
  cs::step_advance(reg(R_S0));
  goto tail;
step211:
  if (cs::turn_frame(reg(R_S0), false)) cs::step_advance(reg(R_S0));
  goto tail;
step212:
  FPR_RESUME(27);
  cs::step_advance(reg(R_S0));
  goto tail;
step220:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_STEP_2));
  KIT_CALL_NOADDR(28, lobby_char_route_advance);
  goto tail;
step230:
  if (cs::layer0_ended(reg(R_S0))) {
    FPR_RESUME(29);
  }

tail:  // the member tail
  if (remembered(reg(R_S0)) != MEMBER_ACTION) goto leave;
  KIT_CALL_NOADDR_WITH(30, game_sub::gs_member_slot_word_get, psp_load_u32(RANK_SKIP_OBJECT_PTR),
                       psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_RECORD));
  if (reg(R_V0) == 3) {
    if (psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE) != 1100 || !motion1100_listed(0)) goto leave;
    reg(R_S1) = 0x19040;
    reg(R_S2) = 0x19460;
    reg(R_S3) = 0;
    motion1100_constants();
    goto effects;
  }
  if (reg(R_V0) != 5) goto leave;
  if (psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE) == 1104) {
    if (!cs::layer0_ended(reg(R_S0))) goto leave;
    MEMBER_TO_1105(31, R_S0);
    goto leave;
  }
  MEMBER_IN(32, R_S0, 0.0f, 524.0f, 3, state5_end);
  MEMBER_IN(33, R_S0, 524.0f, 580.0f, 1, state5_end);
  MEMBER_IN(34, R_S0, 580.0f, 583.0f, 3, state5_end);
  MEMBER_IN(35, R_S0, 583.0f, 587.0f, 1, state5_end);
  MEMBER_IN(36, R_S0, 587.0f, 591.0f, 3, state5_end);
  MEMBER_IN(37, R_S0, 591.0f, 838.0f, 1, state5_end);
  psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
state5_end:
  if (!cs::layer0_ended(reg(R_S0))) goto leave;
  MEMBER_TO_1104(38, R_S0);
  goto leave;

effects:
  KIT_LABEL(0x09ac2a94);  // face_player_resume_effect_loop: s3 the frame index, s1 and s2 the tables
  for (;;) {
    reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = psp_load_float(MOTION1100_FRAMES + 4 * reg(R_S3));
    KIT_CALL_NOADDR(39, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      MOTION1100_EFFECT(40, R_S0, R_S1, R_S2, FPR_J, FPR_P, FPR_Q, FPR_S);
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
    if (!motion1100_listed(reg(R_S3))) break;
  }

leave:
  KIT_LABEL(0x09ac2ca4);  // face_player_resume_exit_ra
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac2ca8);  // face_player_resume_exit
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
