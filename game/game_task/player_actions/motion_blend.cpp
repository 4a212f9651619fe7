// The player character's motion blend slots (a second motion mixed into layers 0 and 1 at a
// weight), the joint matrix captured from the current pose, and the motion-state questions the
// main executable's joint-matrix builder asks. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 BLEND_WEIGHT_MAX = 100;
constexpr u32 CAPTURE_JOINT_MATRIX = 14 * 592 + 144;  // joint 14's matrix in the joint array
constexpr u32 MOTION_CAPTURED = 1005;                 // the motion whose pose is captured
constexpr u32 MOTION_HELD = 1001;

bool kind_captures(u32 kind) { return kind == 1 || kind == 5; }
bool held_motion(u32 m) { return m == 1422 || m == 1423; }
bool captured_motion(u32 m) { return m == 1401 || m == 1404 || m == 1405 || m == 1408; }

}  // namespace

// 0x09a8b2f0 cx_object_reset_427: a0 = the character; all four blend slots off, weights and
// motions 0.
KIT_BODY(cx_object_reset_427) {
  KIT_ENTER(cx_object_reset_427);
  const u32 pc = reg(R_A0);
  for (u32 layer = 0; layer < 4; ++layer) {
    psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED + layer, 0);
    psp_store_u16(pc + PLAYER_CHARACTER_BLEND_WEIGHT + 2 * layer, 0);
    psp_store_u16(pc + PLAYER_CHARACTER_BLEND_MOTION + 2 * layer, 0);
  }
  KIT_RETURN();
}

// 0x09a8b328 cx_object_step_b: a0 = the character, a1 = the motion, a2 = the alternate motion.
// Blends a1 (selector +1662 positive) or a2 (negative) into layers 0 and 1 at the selector's
// size, capped at 100, or switches the pair off (selector 0); kinds 1 and 5 then capture the pose
// matrix when a1 is motion 1005, whichever motion plays. The capture is a tail jump.
KIT_BODY(cx_object_step_b) {
  KIT_ENTER(cx_object_step_b);
  const u32 pc = reg(R_A0);
  const u32 selector = kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_BLEND_SELECTOR));
  if (selector == 0) {
    psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED, 0);
    psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED + 1, 0);
  } else {
    psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED, 1);
    psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED + 1, 1);
    const bool alternate = kit::as_signed(selector) < 0;
    const u32 motion = alternate ? reg(R_A2) : reg(R_A1);
    const u32 weight = alternate ? kit::neg(selector) : selector;
    psp_store_u16(pc + PLAYER_CHARACTER_BLEND_MOTION, motion);
    psp_store_u16(pc + PLAYER_CHARACTER_BLEND_MOTION + 2, kit::add(motion, 100));
    psp_store_u16(pc + PLAYER_CHARACTER_BLEND_WEIGHT, weight);
    psp_store_u16(pc + PLAYER_CHARACTER_BLEND_WEIGHT + 2, weight);
    for (u32 layer = 0; layer < 2; ++layer) {
      const u32 at = pc + PLAYER_CHARACTER_BLEND_WEIGHT + 2 * layer;
      if (kit::as_signed(kit::sext16(psp_load_u16(at))) > kit::as_signed(BLEND_WEIGHT_MAX)) {
        psp_store_u16(at, BLEND_WEIGHT_MAX);
      }
    }
  }
  if (kind_captures(psp_load_u8(pc + PLAYER_CHARACTER_KIND)) && (reg(R_A1) & 0xFFFF) == MOTION_CAPTURED) {
    KIT_TAIL(motion_matrix_capture);
  }
  KIT_RETURN();
}

// 0x09a8b9f0 motion_matrix_capture: a0 = the character; copies joint 14's 4x4 matrix into +4464.
KIT_BODY(motion_matrix_capture) {
  KIT_ENTER(motion_matrix_capture);
  const u32 pc = reg(R_A0);
  const u32 source = psp_load_u32(pc + PLAYER_CHARACTER_JOINTS) + CAPTURE_JOINT_MATRIX;
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(pc + PLAYER_CHARACTER_CAPTURED_MATRIX + i, psp_load_u32(source + i));
  KIT_RETURN();
}

// 0x09a8b998 motion_matrix_select: a0 = the character; v0 = its captured matrix while a blend
// is selected and one of the captured motions plays on layer 0, else the game's default matrix.
KIT_BODY(motion_matrix_select) {
  KIT_ENTER(motion_matrix_select);
  const u32 pc = reg(R_A0);
  const bool captured = psp_load_u8(pc + PLAYER_CHARACTER_BLEND_SELECTOR) != 0 && captured_motion(psp_load_u16(pc + PLAYER_CHARACTER_MOTION_ID));
  reg(R_V0) = captured ? pc + PLAYER_CHARACTER_CAPTURED_MATRIX : DEFAULT_MATRIX;
  KIT_RETURN();
}

// 0x09a8b888 motion_state_test_a: a0 = the character; v0 = 1 in action (0, 4) or (0, 23) or while
// motion 1422 or 1423 plays. The character in s0.
constexpr kit::frame_layout MOTION_STATE_TEST_A_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(motion_state_test_a) {
  KIT_BEGIN(motion_state_test_a);
  KIT_FRAME_OPEN(MOTION_STATE_TEST_A_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  if (reg(R_V0) != 0) goto yes;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 23;
  KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
  if (reg(R_V0) != 0) goto yes;
  reg(R_V0) = held_motion(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID)) ? 1 : 0;
  goto done;
yes:
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b8f8 motion_state_test_b: a0 = the character; v0 = 1 for motion 1001 with layer 0's gate
// byte at 1 and for motions 1401, 1404, 1405, 1408 and 1004; every other case is
// motion_state_test_a's answer (a tail jump).
KIT_BODY(motion_state_test_b) {
  KIT_ENTER(motion_state_test_b);
  const u32 pc = reg(R_A0);
  const u32 m = psp_load_u16(pc + PLAYER_CHARACTER_MOTION_ID);
  if (m == MOTION_HELD) {
    if (psp_load_u8(pc + PLAYER_CHARACTER_LAYER0_GATE) == 1) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
  } else if (captured_motion(m) || m == 1004) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_TAIL(motion_state_test_a);
}

// 0x09a8ba20 motion_state_test_c: a0 = the character; v0 = 0 for a hidden or remote character
// and, for kinds 1 and 5 outside the flagged stance, in action (0, 4) or (0, 23) or motions 1422
// and 1423; 1 otherwise.
KIT_BODY(motion_state_test_c) {
  KIT_ENTER(motion_state_test_c);
  const u32 pc = reg(R_A0);
  if ((psp_load_u32(pc + PLAYER_CHARACTER_OBJECT_FLAGS) & PLAYER_CHARACTER_OBJECT_HIDDEN_4) != 0 || !pc_is_local(pc)) {
    reg(R_V0) = 0;
  } else if ((psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 || !kind_captures(psp_load_u8(pc + PLAYER_CHARACTER_KIND))) {
    reg(R_V0) = 1;
  } else {
    const u32 number = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER);
    const bool held_action = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP) == 0 && (number == 4 || number == 23);
    reg(R_V0) = held_action || held_motion(psp_load_u16(pc + PLAYER_CHARACTER_MOTION_ID)) ? 0 : 1;
  }
  KIT_RETURN();
}

}  // namespace game::game_task
