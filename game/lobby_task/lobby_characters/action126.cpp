// The action-126 routine of the scripted village characters: placed and posed at the scene's
// point A, it waits for the scene, makes the local player's character react, turns and walks to
// point B, fades out, stays hidden, reappears at B with effects, talks to the player on page 12
// and makes the player's character react again. One guest function: the entry, one registered
// entry per step routine (the targets of its step table in the lobby data) and the shared exit.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_scene_state.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 STEPS = 31;
constexpr u32 SCENE_YAW = 42781;
constexpr f32 ARRIVAL = 50.0f;
const f32 POINT_A_X = std::bit_cast<f32>(0x4640CB33u);  // 12338.8
const f32 POINT_A_Z = std::bit_cast<f32>(0x45F8E2F6u);  // 7964.37
constexpr f32 POINT_B_X = 13041.0f, POINT_B_Z = 8456.0f;
constexpr f32 SCENE_HEIGHT = 1.0f;

u32 scene() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
u32 scene_phase() { return psp_load_u32(scene() + GAME_SUB_PROGRESS_EVENT_PHASE); }

// The lobby scenes 92, 89 and 88 take the scene's shorter turn and a longer hidden wait.
bool short_scene() {
  const u32 id = psp_load_u16(psp_load_u32(LOBBY_DRAW_KIND_SOURCE_PTR) + LOBBY_SCENE_STATE_SCENE);
  return id == 92 || id == 89 || id == 88;
}

void put(u32 ch, f32 x, f32 z) {
  psp_store_float(ch + LOBBY_CHARACTER_POSITION, x);
  psp_store_float(ch + LOBBY_CHARACTER_POSITION + 4, SCENE_HEIGHT);
  psp_store_float(ch + LOBBY_CHARACTER_POSITION + 8, z);
}
void show(u32 ch) {
  psp_store_u8(ch + LOBBY_CHARACTER_ALPHA, 255);
  psp_store_u32(ch + LOBBY_CHARACTER_FLAGS, psp_load_u32(ch + LOBBY_CHARACTER_FLAGS) & ~LOBBY_CHARACTER_HIDDEN);
}
void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

}  // namespace

// animation_frame_window_test(the character's animator, layer 0, FRAME).
#define A126_CROSSED(N, FRAME)                                \
  reg(R_A0) = kit::add(reg(R_S1), LOBBY_CHARACTER_ANIMATOR);  \
  reg(R_A1) = 0;                                              \
  guest_regs.f[12] = (FRAME);                                 \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// spawn_class10_on_entity_b(the character, 255, KIND, 0, its position, 0, 1.0).
#define A126_RING(N, KIND)                                     \
  reg(R_A0) = reg(R_S1);                                       \
  reg(R_A1) = 255;                                             \
  reg(R_A2) = (KIND);                                          \
  reg(R_A3) = 0;                                               \
  reg(R_T0) = kit::add(reg(R_S1), LOBBY_CHARACTER_POSITION);   \
  reg(R_T1) = 0;                                               \
  guest_regs.f[12] = 1.0f;                                     \
  KIT_CALL_NOADDR(N, game_sub::spawn_class10_on_entity_b)

// 0x09ac2ce0 lobby_char_action126: s1 the character, s0 the local player's character; scene phase
// 2 puts the character at point A in its final pose first (step 15, whose routine runs in the
// same call); then one step routine through ACTION126_STEPS. 64-byte frame: s0 +20, s1 +24, ra
// +28; 0x09ac3624 reloads ra and 0x09ac3628 restores s1 and s0 and returns.
constexpr kit::frame_layout LOBBY_CHAR_ACTION126_FRAME{64, {{R_S0, 20}, {R_S1, 24}, {R_RA, 28}}};
KIT_ENTRIES(lobby_char_action126, inner(0x09ac2dc8), inner(0x09ac2e40), inner(0x09ac2e60), inner(0x09ac2e78),
            inner(0x09ac2eb8), inner(0x09ac3180), inner(0x09ac31d0), inner(0x09ac324c), inner(0x09ac3288),
            inner(0x09ac32e8), inner(0x09ac33c0), inner(0x09ac3430), inner(0x09ac3478), inner(0x09ac34b8),
            inner(0x09ac34ec), inner(0x09ac3514), inner(0x09ac3534), inner(0x09ac35d0), inner(0x09ac3624),
            inner(0x09ac3628));
KIT_BODY(lobby_char_action126) {
  KIT_BEGIN(lobby_char_action126);
  KIT_FRAME_OPEN(LOBBY_CHAR_ACTION126_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  if (scene_phase() == 2) {
    psp_store_float(reg(R_S1) + LOBBY_CHARACTER_POSITION, POINT_A_X);
    psp_store_float(reg(R_S1) + LOBBY_CHARACTER_POSITION + 4, SCENE_HEIGHT);
    psp_store_float(reg(R_S1) + LOBBY_CHARACTER_POSITION + 8, POINT_A_Z);
    cs::set_yaw(reg(R_S1), SCENE_YAW);
    psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1049;
    reg(R_A2) = 0;
    reg(R_A3) = 86;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, lobby_set_layer_motion_always);
    show(reg(R_S1));
    psp_store_u32(scene() + GAME_SUB_PROGRESS_EVENT_PHASE, 3);
    cs::set_countdown(reg(R_S1), 0);
    cs::set_step(reg(R_S1), 15);
  }
  reg(R_V0) = cs::step_of(reg(R_S1));
  if (reg(R_V0) >= STEPS) goto leave;
  KIT_JUMP(psp_load_u32(ACTION126_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09ac2dc8);  // action126_start: the scene marked active, posed at point A
  psp_store_u8(scene() + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S1), 1075, 4, 0, 0);
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_POSITION, POINT_A_X);
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_POSITION + 4, SCENE_HEIGHT);
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_POSITION + 8, POINT_A_Z);
  cs::set_yaw(reg(R_S1), SCENE_YAW);
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_GROUND_HEIGHT, psp_load_float(reg(R_S1) + LOBBY_CHARACTER_POSITION + 4));
  cs::set_countdown(reg(R_S1), 60);
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3, 0);
  cs::step_advance(reg(R_S1));
  goto leave;

  KIT_LABEL(0x09ac2e40);  // action126_wait
  if (cs::countdown_done(reg(R_S1))) cs::step_advance(reg(R_S1));
  goto leave;

  KIT_LABEL(0x09ac2e60);  // action126_player_action_21
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, player_action_request_21);
  cs::step_advance(reg(R_S1));
  goto leave;

  KIT_LABEL(0x09ac2e78);  // action126_wait_phase1
  if (scene_phase() == 1) {
    KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S1), 1036, 6, 0, 0);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09ac2eb8);  // action126_turn_to_point: a 10-frame turn towards point B
  if (cs::layer0_ended(reg(R_S1))) {
    psp_store_float(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET, POINT_B_X);
    psp_store_float(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET + 4, SCENE_HEIGHT);
    psp_store_float(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET + 8, POINT_B_Z);
    psp_store_float(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET + 12, 0.0f);
    psp_store_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_STEP,
                  cs::facing_turn(reg(R_S1), psp_load_float(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET),
                                  psp_load_float(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET + 8)));
    cs::set_turn_frames(reg(R_S1), 10);
    if (short_scene()) {
      cs::set_countdown(reg(R_S1), 15);
      psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3, 1);
      cs::set_step(reg(R_S1), 25);
    } else {
      cs::step_advance(reg(R_S1));
    }
  }
  goto leave;

  KIT_LABEL(0x09ac3180);  // action126_turn
  if (!cs::turn_frame(reg(R_S1), false)) goto leave;
  KIT_CALL_NOADDR_WITH(6, psp_func_09ABD108, kit::reg(R_S1), 1016, 4, 0, 0);
  cs::step_advance(reg(R_S1));
  goto leave;

  KIT_LABEL(0x09ac31d0);  // action126_walk_arrive: within 50.0 of point B, height included
  if (cs::distance_to(reg(R_S1), reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET) <= ARRIVAL) {
    cs::set_countdown(reg(R_S1), 15);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09ac324c);  // action126_fade_out: 16 a frame, then hidden
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ALPHA, kit::sub(psp_load_u8(reg(R_S1) + LOBBY_CHARACTER_ALPHA), 16));
  if (cs::countdown_done(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ALPHA, 0);
    psp_store_u32(reg(R_S1) + LOBBY_CHARACTER_FLAGS,
                  psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_FLAGS) | LOBBY_CHARACTER_HIDDEN);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09ac3288);  // action126_hidden_wait_set
  cs::set_countdown(reg(R_S1), short_scene() ? 117 : 90);
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_ANIM_SPEED, 1.0f);
  cs::step_advance(reg(R_S1));
  goto leave;

  KIT_LABEL(0x09ac32e8);  // action126_reappear: at point B with a burst and two rings, then step 10
  if (!cs::countdown_done(reg(R_S1))) goto leave;
  put(reg(R_S1), POINT_B_X, POINT_B_Z);
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_POSITION_W, 0.0f);
  cs::set_yaw(reg(R_S1), SCENE_YAW);
  reg(R_A0) = kit::add(reg(R_S1), LOBBY_CHARACTER_POSITION);
  reg(R_A1) = 0;
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(7, game_sub::spawn_class0e_at_position);
  A126_RING(8, 8);
  A126_RING(9, 9);
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
  KIT_CALL_NOADDR_WITH(10, psp_func_09ABD108, kit::reg(R_S1), 1048, 4, 0, 0);
  show(reg(R_S1));
  cs::set_step(reg(R_S1), 10);
  goto leave;

  KIT_LABEL(0x09ac33c0);  // action126_talk_start: at frame 390, held where it stands
  A126_CROSSED(11, 390.0f);
  if (reg(R_V0) != 0) {
    copy_quad(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET, reg(R_S1) + LOBBY_CHARACTER_POSITION);
    reg(R_A0) = cs::talk_context();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(12, talk_start);
    reg(R_A0) = cs::talk_context();
    reg(R_A1) = 12;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(13, talk_set_page);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09ac3430);  // action126_talk_wait: held in place until the conversation is closed
  copy_quad(reg(R_S1) + LOBBY_CHARACTER_POSITION, reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET);
  reg(R_A0) = cs::talk_context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, talk_update);
  if (reg(R_V0) == 0) cs::step_advance(reg(R_S1));
  goto leave;

  KIT_LABEL(0x09ac3478);  // action126_pose_1049
  if (cs::layer0_ended(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    KIT_CALL_NOADDR_WITH(15, psp_func_09ABD108, kit::reg(R_S1), 1049, 4, 0, 0);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09ac34b8);  // action126_player_action_22: at frame 110
  A126_CROSSED(16, 110.0f);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(17, player_action_request_22);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09ac34ec);  // lobby_step_end_wait30
  if (cs::layer0_ended(reg(R_S1))) {
    cs::set_countdown(reg(R_S1), 30);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09ac3514);  // lobby_step_wait_release: the scene released, again on every later frame
  if (cs::countdown_done(reg(R_S1))) psp_store_u8(scene() + GAME_SUB_PROGRESS_EVENT_RUNNING, 0);
  goto leave;

  KIT_LABEL(0x09ac3534);  // action126_turn_speedup: a joint effect and a sound at 7, then twice as fast
  if (cs::countdown_done(reg(R_S1))) {
    psp_store_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_STEP, kit::mul(cs::turn_step(reg(R_S1)), 2));
    kit::div(kit::sext16(psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_FRAMES)), 2);
    psp_store_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_FRAMES, guest_regs.lo);
    cs::step_advance(reg(R_S1));
  }
  if (psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_ACTION_COUNTDOWN) == 7) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 10;
    reg(R_A2) = 2;
    KIT_CALL_TO_NOADDR(18, lobby_effect_spawn_at_joint::address);  // registered inside the projectile spawner
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(19, eboot::model_draw_flags);
    reg(R_T0) = reg(R_V0);
    psp_store_u32(reg(R_SP), 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 7;
    reg(R_A2) = 116;
    reg(R_A3) = 0;
    reg(R_T1) = 1;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(20, eboot::sound_effect_request);
  }
  goto leave;

  KIT_LABEL(0x09ac35d0);  // action126_fast_turn, then the walk at speed 1.5
  if (!cs::turn_frame(reg(R_S1), false)) goto leave;
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_ANIM_SPEED, 1.5f);
  KIT_CALL_NOADDR_WITH(21, psp_func_09ABD108, kit::reg(R_S1), 1012, 4, 0, 0);
  cs::step_advance(reg(R_S1));

leave:
  KIT_LABEL(0x09ac3624);  // action126_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac3628);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
