// The set-0 ledge hang: motion 17 held while the local player's input decides between climbing
// off (action 58) and the other exit (action 56, after a 30-frame guard); variant 1 first steps
// onto the floor 55 ahead. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

// The 192-byte frame: the yaw rotation at +0, the local vector at +64 and its turned copy at +80,
// the floor query's point at +96 and height output at +112, f20 at +176, s0 (the variant) at
// +180, s1 (the character) at +184, ra at +188.
constexpr u32 HANG_FRAME = 192;
constexpr u32 HANG_MATRIX = 0;
constexpr u32 HANG_LOCAL = 64;
constexpr u32 HANG_TURNED = 80;
constexpr u32 HANG_POINT = 96;
constexpr u32 HANG_HEIGHT = 112;
constexpr u32 HANG_F20 = 176;

constexpr f32 STEP_AHEAD = 55.0f;
constexpr u32 HOLD_COUNTDOWN = 2;    // PLAYER_CHARACTER_TIMER_698, every frame
constexpr u32 EXIT_GUARD = 30;       // frames before the action-56 inputs count
constexpr u32 LEDGE_SET = 0;
constexpr u32 LEDGE_NUMBER = 27;     // the ledge action the airborne handlers request
constexpr u32 LEDGE_FROM_NUMBER = 9;

constexpr u32 EVENT_CLIMB = 0x2000;     // in PLAYER_CHARACTER_PAD_PRESSED: leave for action 58
constexpr u32 HELD_CLIMB = 0x100000;    // in PLAYER_CHARACTER_PAD_HELD: the stick up, the same
constexpr u32 EVENT_LET_GO = 0x400000;  // in PLAYER_CHARACTER_PAD_PRESSED: leave for action 56 after the guard
constexpr u32 EVENT_LET_GO_B = 0x4000;

}  // namespace

// 0x09a9cfb0 action_hang_wait_input: a0 = character, a1 = variant (1: step onto the floor ahead).
constexpr kit::frame_layout ACTION_HANG_WAIT_INPUT_FRAME{
    HANG_FRAME, {{R_RA, 188}, {R_S1, 184}, {R_S0, 180}, {kit::float_reg(20), HANG_F20}}};
KIT_BODY(action_hang_wait_input) {
  KIT_BEGIN(action_hang_wait_input);
  KIT_FRAME_OPEN(ACTION_HANG_WAIT_INPUT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_YAW));
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 17, 0, 0);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, EXIT_GUARD);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
    if (reg(R_S0) == 1) {
      guest_regs.f[20] = STEP_AHEAD;
      {
        const u32 sp = reg(R_SP);
        const f32 yaw = static_cast<f32>(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_YAW) & 0xFFFF) * pa::ANGLE_UNIT;
        pa::yaw_rotation_store(sp + HANG_MATRIX, yaw);
        f32 ahead[3];
        pa::turned_forward(sp + HANG_MATRIX, sp + HANG_LOCAL, guest_regs.f[20], ahead);
        for (u32 i = 0; i < 3; ++i) {
          psp_store_float(sp + HANG_TURNED + 4 * i, ahead[i]);
          psp_store_float(sp + HANG_POINT + 4 * i, psp_load_float(reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) + ahead[i]);
        }
      }
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_SP) + HANG_POINT;
      reg(R_A3) = reg(R_SP) + HANG_HEIGHT;
      KIT_CALL_NOADDR(3, game_sub::floor_height_query);
      if (reg(R_V0) == 1) {
        psp_store_float(reg(R_S1) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_SP) + HANG_HEIGHT));
      }
      {
        // 55 along the character's forward axis, height included.
        const f32 v[3] = {0.0f, 0.0f, guest_regs.f[20]};
        f32 d[3];
        pa::orientation_transform(reg(R_S1), v, d);
        for (u32 i = 0; i < 3; ++i) {
          psp_store_float(reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i,
                          psp_load_float(reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) + d[i]);
        }
      }
    }
    // Count the hangs reached straight from action (0, 9).
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = LEDGE_SET;
    reg(R_A2) = LEDGE_NUMBER;
    KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
    if (reg(R_V0) == 1 && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_PREVIOUS_SET) == 0 &&
        psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_PREVIOUS_NUMBER) == LEDGE_FROM_NUMBER) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_LEDGE_COUNT, kit::add(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_LEDGE_COUNT), 1));
    }
    goto leave;
  }
  if (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) != 0) {
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER)) < 0) psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
  }
  if (!pc_is_local(reg(R_S1))) goto leave;
  if (pa::motion_ended(reg(R_S1)) || (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & EVENT_CLIMB) != 0 ||
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & HELD_CLIMB) != 0) {
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 58, 12);
    goto leave;
  }
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & (EVENT_LET_GO | EVENT_LET_GO_B)) != 0 &&
      psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) == 0) {
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 56, 4);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
