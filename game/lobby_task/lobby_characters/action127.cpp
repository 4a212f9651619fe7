// The action-127 routine of the scripted village characters: a jump with two bounces in place,
// walks to three points with a pose at each, then motion 1092 and a conversation with the player,
// coordinated with the other scripted characters through the lobby scene record (active byte,
// phase). One guest function: the entry, one registered entry per step routine (the targets of
// its step table in the lobby data) and the shared exit. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 STEPS = 32;
constexpr u32 FINAL_STEP = 31;
constexpr f32 WALK_HEIGHT = 1.0f;
constexpr f32 ARRIVAL = 50.0f;
const f32 BOUNCE_ACCEL = std::bit_cast<f32>(0xBF4CCCCDu);  // -0.8

u32 scene() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
u32 scene_phase() { return psp_load_u32(scene() + GAME_SUB_PROGRESS_EVENT_PHASE); }

void place(u32 ch, f32 x, f32 y, f32 z) {
  psp_store_float(ch + LOBBY_CHARACTER_POSITION, x);
  psp_store_float(ch + LOBBY_CHARACTER_POSITION + 4, y);
  psp_store_float(ch + LOBBY_CHARACTER_POSITION + 8, z);
}

// One frame of the jump's vertical motion; true once the height is at or below the ground's
// (never with a NaN).
bool fall_frame(u32 ch) {
  const f32 y = psp_load_float(ch + LOBBY_CHARACTER_POSITION + 4) + psp_load_float(ch + LOBBY_CHARACTER_VERTICAL_SPEED);
  psp_store_float(ch + LOBBY_CHARACTER_POSITION + 4, y);
  psp_store_float(ch + LOBBY_CHARACTER_VERTICAL_SPEED,
                  psp_load_float(ch + LOBBY_CHARACTER_VERTICAL_SPEED) + psp_load_float(ch + LOBBY_CHARACTER_VERTICAL_ACCEL));
  return psp_load_float(ch + LOBBY_CHARACTER_POSITION + 4) <= psp_load_float(ch + LOBBY_CHARACTER_GROUND_HEIGHT);
}
void land(u32 ch) { psp_store_float(ch + LOBBY_CHARACTER_POSITION + 4, psp_load_float(ch + LOBBY_CHARACTER_GROUND_HEIGHT)); }
void bounce(u32 ch, f32 speed) {
  psp_store_float(ch + LOBBY_CHARACTER_VERTICAL_SPEED, speed);
  psp_store_float(ch + LOBBY_CHARACTER_VERTICAL_ACCEL, BOUNCE_ACCEL);
}
void set_walk_target(u32 ch, f32 x, f32 z) {
  psp_store_float(ch + LOBBY_CHARACTER_WALK_TARGET, x);
  psp_store_float(ch + LOBBY_CHARACTER_WALK_TARGET + 4, WALK_HEIGHT);
  psp_store_float(ch + LOBBY_CHARACTER_WALK_TARGET + 8, z);
  psp_store_float(ch + LOBBY_CHARACTER_WALK_TARGET + 12, 0.0f);
}
// One frame of an approach: a tenth of the yaw error (times `speed`) turned, and the next step
// within 50.0 of the walk target.
void approach(u32 ch, u32 speed) {
  const u32 turn = kit::mul(cs::facing_turn(ch, psp_load_float(ch + LOBBY_CHARACTER_WALK_TARGET),
                                            psp_load_float(ch + LOBBY_CHARACTER_WALK_TARGET + 8)),
                            speed);
  psp_store_u16(ch + LOBBY_CHARACTER_TURN_STEP, turn);
  cs::set_yaw(ch, kit::add(cs::yaw(ch), turn));
  if (cs::distance_to(ch, ch + LOBBY_CHARACTER_WALK_TARGET) <= ARRIVAL) cs::step_advance(ch);
}

}  // namespace

// animation_frame_window_test(the character's animator, layer 0, FRAME).
#define A127_FRAME_TEST(N, FRAME)                                         \
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);              \
  reg(R_A1) = 0;                                                          \
  guest_regs.f[12] = (FRAME);                                             \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// 0x09ac3638 lobby_char_action127: one step routine a frame through ACTION127_STEPS, a1 = the
// step. From step 2 on, scene phase 2 puts the character in its final state first (step 31,
// whose routine runs in the same call). 176-byte frame: s0 the character +8, ra +12.
constexpr kit::frame_layout LOBBY_CHAR_ACTION127_FRAME{176, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_char_action127, inner(0x09ac36f0), inner(0x09ac375c), inner(0x09ac3780), inner(0x09ac37b4),
            inner(0x09ac382c), inner(0x09ac388c), inner(0x09ac38d8), inner(0x09ac38f0), inner(0x09ac3910),
            inner(0x09ac3958), inner(0x09ac3c08), inner(0x09ac3c30), inner(0x09ac3c4c), inner(0x09ac3c94),
            inner(0x09ac3f48), inner(0x09ac3f70), inner(0x09ac3f9c), inner(0x09ac3fe4), inner(0x09ac4294),
            inner(0x09ac42bc), inner(0x09ac42d8), inner(0x09ac4320), inner(0x09ac45d0), inner(0x09ac4844),
            inner(0x09ac487c), inner(0x09ac48a4), inner(0x09ac48f4), inner(0x09ac491c), inner(0x09ac4928),
            inner(0x09ac492c));
KIT_BODY(lobby_char_action127) {
  KIT_BEGIN(lobby_char_action127);
  KIT_FRAME_OPEN(LOBBY_CHAR_ACTION127_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) >= 2 && scene_phase() == 2) {
    place(reg(R_S0), std::bit_cast<f32>(0x463A2ACDu), 1.0f, std::bit_cast<f32>(0x462D8E00u));
    psp_store_float(reg(R_S0) + LOBBY_CHARACTER_POSITION_W, 0.0f);
    cs::set_yaw(reg(R_S0), 0xA6C6);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1092;
    reg(R_A2) = 0;
    reg(R_A3) = 222;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, lobby_set_layer_motion_always);
    psp_store_u32(scene() + GAME_SUB_PROGRESS_EVENT_PHASE, 3);
    cs::set_step(reg(R_S0), FINAL_STEP);
  }
  reg(R_A1) = cs::step_of(reg(R_S0));
  if (reg(R_A1) >= STEPS) goto leave;
  KIT_JUMP(psp_load_u32(ACTION127_STEPS + 4 * reg(R_A1)));

  KIT_LABEL(0x09ac36f0);  // action127_start: the scene marked active, at the start point
  psp_store_u8(scene() + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
  place(reg(R_S0), 11941.0f, 1.0f, 11079.0f);
  cs::set_yaw(reg(R_S0), 0x9555);
  psp_store_float(reg(R_S0) + LOBBY_CHARACTER_GROUND_HEIGHT, psp_load_float(reg(R_S0) + LOBBY_CHARACTER_POSITION + 4));
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac375c);  // action127_wait_phase1
  if (scene_phase() == 1) cs::set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  goto leave;

  KIT_LABEL(0x09ac3780);  // action127_jump_start: free of the ground, up at 10.0
  KIT_CALL_NOADDR_WITH(3, eboot::actor_byte640_flags_update, reg(R_S0), 2, 0, 0);
  psp_store_float(reg(R_S0) + LOBBY_CHARACTER_VERTICAL_SPEED, 10.0f);
  psp_store_float(reg(R_S0) + LOBBY_CHARACTER_VERTICAL_ACCEL, -1.5f);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac37b4);  // action127_jump_land
  if (fall_frame(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    land(reg(R_S0));
    bounce(reg(R_S0), 3.0f);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ac382c);  // action127_bounce_1
  if (fall_frame(reg(R_S0))) {
    land(reg(R_S0));
    bounce(reg(R_S0), 2.0f);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ac388c);  // action127_bounce_2
  if (fall_frame(reg(R_S0))) {
    land(reg(R_S0));
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ac38d8);  // action127_pause_start
  cs::set_countdown(reg(R_S0), 15);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac38f0);  // action127_pause
  if (cs::countdown_done(reg(R_S0))) cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac3910);  // action127_walk_to_1, on into its approach
  set_walk_target(reg(R_S0), 12161.0f, 11169.0f);
  KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), 1012, 4, 0, 0);
  cs::step_advance(reg(R_S0));

  KIT_LABEL(0x09ac3958);  // action127_approach_1
  approach(reg(R_S0), 1);
  goto leave;

  KIT_LABEL(0x09ac3c08);  // action127_pose_1
  KIT_CALL_NOADDR_WITH(6, psp_func_09ABD108, kit::reg(R_S0), 1047, 4, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac3c30);  // action127_pose_wait_1
  if (cs::layer0_ended(reg(R_S0))) cs::set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  goto leave;

  KIT_LABEL(0x09ac3c4c);  // action127_walk_to_2
  set_walk_target(reg(R_S0), 12021.0f, 11219.0f);
  KIT_CALL_NOADDR_WITH(7, psp_func_09ABD108, kit::reg(R_S0), 1012, 6, 0, 0);
  cs::step_advance(reg(R_S0));

  KIT_LABEL(0x09ac3c94);  // action127_approach_2: turning twice as fast
  approach(reg(R_S0), 2);
  goto leave;

  KIT_LABEL(0x09ac3f48);  // action127_pose_2
  KIT_CALL_NOADDR_WITH(8, psp_func_09ABD108, kit::reg(R_S0), 1047, 4, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac3f70);  // action127_pose_wait_frame64
  A127_FRAME_TEST(9, 64.0f);
  if (reg(R_V0) != 0) cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac3f9c);  // action127_walk_to_3
  set_walk_target(reg(R_S0), 12121.0f, 11019.0f);
  KIT_CALL_NOADDR_WITH(10, psp_func_09ABD108, kit::reg(R_S0), 1012, 6, 0, 0);
  cs::step_advance(reg(R_S0));

  KIT_LABEL(0x09ac3fe4);  // action127_approach_3
  approach(reg(R_S0), 1);
  goto leave;

  KIT_LABEL(0x09ac4294);  // action127_pose_3
  KIT_CALL_NOADDR_WITH(11, psp_func_09ABD108, kit::reg(R_S0), 1047, 4, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac42bc);  // action127_pose_wait_3: on to the motion 1092, past the walk home
  if (cs::layer0_ended(reg(R_S0))) cs::set_step(reg(R_S0), 24);
  goto leave;

  KIT_LABEL(0x09ac42d8);  // action127_walk_home
  set_walk_target(reg(R_S0), 11941.0f, 11079.0f);
  KIT_CALL_NOADDR_WITH(12, psp_func_09ABD108, kit::reg(R_S0), 1012, 6, 0, 0);
  cs::step_advance(reg(R_S0));

  KIT_LABEL(0x09ac4320);  // action127_approach_home
  approach(reg(R_S0), 1);
  goto leave;

  KIT_LABEL(0x09ac45d0);  // action127_face_player: a 10-frame turn towards the local player
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(13, eboot::player_table_get);
  psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_STEP,
                cs::facing_turn(reg(R_S0), psp_load_float(reg(R_V0) + LOBBY_CHARACTER_POSITION),
                                psp_load_float(reg(R_V0) + LOBBY_CHARACTER_POSITION + 8)));
  cs::set_turn_frames(reg(R_S0), 10);
  KIT_CALL_NOADDR_WITH(14, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac4844);  // action127_turn
  if (cs::turn_frame(reg(R_S0), false)) cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac487c);  // action127_motion1092
  KIT_CALL_NOADDR_WITH(15, psp_func_09ABD108, kit::reg(R_S0), 1092, 4, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac48a4);  // action127_talk_start: at frame 222 the conversation, page 12
  A127_FRAME_TEST(16, 222.0f);
  if (reg(R_V0) != 0) {
    reg(R_A0) = cs::talk_context();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(17, talk_start);
    reg(R_A0) = cs::talk_context();
    reg(R_A1) = 12;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(18, talk_set_page);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ac48f4);  // action127_talk_wait: until the conversation is closed
  reg(R_A0) = cs::talk_context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(19, talk_update);
  if (reg(R_V0) == 0) cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac491c);  // action127_finish: the scene over, on every frame
  psp_store_u8(scene() + GAME_SUB_PROGRESS_EVENT_RUNNING, 0);

leave:
  KIT_LABEL(0x09ac4928);  // action127_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac492c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
