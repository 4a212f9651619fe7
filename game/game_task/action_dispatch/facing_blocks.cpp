// Two-way blocks of the action script on the bearing of the target point from the actor's
// facing: command 66 runs its body when the point lies at or beyond a given angle, command 105
// the same but always once the angle is a quarter turn or more. Runs on the game task's guest
// thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/two_way_block.h"

namespace game::game_task {
namespace {

constexpr u32 GAME_ACTOR_YAW = 500;             // u32, the low 16 bits face
constexpr u32 GAME_ACTOR_AREA_POSITION = 512;   // 3 x f32
constexpr u32 GAME_ACTOR_TARGET_POINT = 1488;   // 3 x f32, written when the request is applied
constexpr u32 OP_IF_BEYOND_ANGLE = 66, OP_IF_OUTSIDE_FACING = 105;
constexpr u32 YAW_HALF_TURN = 0x8000, YAW_QUARTER_TURN = 0x4000;

// Whole degrees (a signed byte) to yaw units, as the guest rounds them: the product first, then
// the division, then the half added and truncated toward zero.
u32 degrees_to_yaw(u32 degrees_byte) {
  const f32 degrees = static_cast<f32>(kit::as_signed(kit::sext8(degrees_byte)));
  return kit::trunc_w(kit::div_s(65536.0f * degrees, 360.0f) + 0.5f) & 0xFFFF;
}

// The angular distance (0 to a half turn) between a yaw toward the point and the facing word.
u32 yaw_distance(u32 toward, u32 facing) {
  const u32 b = (toward - facing) & 0xFFFF;
  return b <= YAW_HALF_TURN ? b : 0x10000 - b;
}

}  // namespace

// The whole handler of both commands, after KIT_BEGIN. Guest frame (32 bytes): ra +28, s3 +24,
// s2 +20, s1 +16, s0 +12; the actor in s3, the position in s2, the skip flag in s1 and the
// threshold in s0. CONE (of distance d and threshold t) is true when the test fails. RELOAD
// and SKIP are the skip loop's entries, ELSE the else marker (its call at SITE resumes at the
// v0 = s2 step), TAIL the return tail.
#define FACING_BLOCK_HANDLER(OP, CONE, RELOAD, SKIP, ELSE, SITE, TAIL)                      \
  kit::frame_open(32);                                                                      \
  kit::save(R_RA, 28);                                                                      \
  kit::save(R_S3, 24);                                                                      \
  kit::save(R_S2, 20);                                                                      \
  kit::save(R_S1, 16);                                                                      \
  kit::save(R_S0, 12);                                                                      \
  kit::reg(R_S3) = kit::reg(R_A0);                                                          \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));                                             \
  kit::reg(R_S2) = kit::reg(R_A1) + 1;                                                      \
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto else_marker;                                  \
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;                                     \
  kit::reg(R_A0) = kit::reg(R_S3);                                                          \
  kit::reg(R_A1) = kit::reg(R_S3) + GAME_ACTOR_TARGET_POINT;                                \
  KIT_CALL_NOADDR(1, actor_target_choice_switch);                                           \
  kit::reg(R_S0) = degrees_to_yaw(psp_load_u8(kit::reg(R_S2)));                             \
  kit::reg(R_S2) = kit::reg(R_S2) + 1;                                                      \
  kit::reg(R_A0) = kit::reg(R_S3);                                                          \
  kit::reg(R_A1) = kit::reg(R_S3) + GAME_ACTOR_AREA_POSITION;                               \
  kit::reg(R_A2) = kit::reg(R_S3) + GAME_ACTOR_TARGET_POINT;                                \
  KIT_CALL_NOADDR(2, yaw_between_points);                                                   \
  {                                                                                         \
    const u32 d = yaw_distance(kit::reg(R_V0), psp_load_u32(kit::reg(R_S3) + GAME_ACTOR_YAW)); \
    const u32 t = kit::reg(R_S0);                                                           \
    kit::reg(R_S1) = (CONE) ? 1 : 0;                                                        \
  }                                                                                         \
  if (kit::reg(R_S1) != 0) goto skip;                                                       \
  /* An empty body: the else branch is passed over as its marker would have done. */        \
  if (psp_load_u8(kit::reg(R_S2)) == (OP) && psp_load_u8(kit::reg(R_S2) + 1) == SCRIPT_SUB_ELSE) { \
    kit::reg(R_A0) = kit::reg(R_S3);                                                        \
    kit::reg(R_A1) = kit::reg(R_S2);                                                        \
    KIT_CALL_NOADDR(3, actor_logic_switch);                                                 \
    kit::reg(R_S2) = kit::reg(R_V0);                                                        \
    if (!(psp_load_u8(kit::reg(R_S2)) == (OP) && psp_load_u8(kit::reg(R_S2) + 1) == SCRIPT_SUB_END)) { \
      kit::reg(R_A0) = kit::reg(R_S3);                                                      \
      kit::reg(R_A1) = kit::reg(R_S2);                                                      \
      kit::reg(R_A2) = (OP);                                                                \
      kit::reg(R_A3) = TWO_WAY_END;                                                         \
      KIT_CALL_NOADDR(4, actor_logic_helper);                                               \
      kit::reg(R_S2) = kit::reg(R_V0);                                                      \
    }                                                                                       \
    kit::reg(R_A0) = kit::reg(R_S3);                                                        \
    kit::reg(R_A1) = kit::reg(R_S2);                                                        \
    KIT_CALL_NOADDR(5, actor_logic_switch);                                                 \
    kit::reg(R_S2) = kit::reg(R_V0);                                                        \
  }                                                                                         \
  goto position;                                                                            \
  skip:                                                                                     \
  KIT_LABEL(RELOAD);                                                                        \
  kit::reg(R_A0) = psp_load_u8(kit::reg(R_S2));                                             \
  KIT_LABEL(SKIP);                                                                          \
  TWO_WAY_FIND_MARKER(6, OP, R_S2, R_S3);                                                   \
  TWO_WAY_STEP_PAST(7, OP, R_S2, R_S3);                                                     \
  goto position;                                                                            \
  else_marker:                                                                              \
  KIT_LABEL(ELSE);                                                                          \
  kit::reg(R_A0) = kit::reg(R_S3);                                                          \
  kit::reg(R_A1) = kit::reg(R_S2);                                                          \
  kit::reg(R_A2) = (OP);                                                                    \
  KIT_CALL(SITE, script_block_end_search);                                                  \
  kit::reg(R_S2) = kit::reg(R_V0);                                                          \
  position:                                                                                 \
  kit::reg(R_V0) = kit::reg(R_S2);                                                          \
  KIT_LABEL(TAIL);                                                                          \
  kit::restore(R_RA, 28);                                                                   \
  kit::restore(R_S3, 24);                                                                   \
  kit::restore(R_S2, 20);                                                                   \
  kit::restore(R_S1, 16);                                                                   \
  kit::restore(R_S0, 12);                                                                   \
  kit::frame_close(32);                                                                     \
  KIT_RETURN();                                                                             \
  KIT_END()

// Both: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abcb40 action_if_target_point_beyond_angle
KIT_ENTRIES(action_if_target_point_beyond_angle, inner(0x09abccc4), inner(0x09abccc8), inner(0x09abcd60),
            resume(0x09abcd6c), inner(0x09abcd70));
KIT_BODY(action_if_target_point_beyond_angle) {
  KIT_BEGIN(action_if_target_point_beyond_angle);
  FACING_BLOCK_HANDLER(OP_IF_BEYOND_ANGLE, d < t, 0x09abccc4, 0x09abccc8, 0x09abcd60, 0x09abcd64, 0x09abcd70);
}

// 0x09ac0a70 action_if_target_point_outside_facing
KIT_ENTRIES(action_if_target_point_outside_facing, inner(0x09ac0c00), inner(0x09ac0c04), inner(0x09ac0c9c),
            resume(0x09ac0ca8), inner(0x09ac0cac));
KIT_BODY(action_if_target_point_outside_facing) {
  KIT_BEGIN(action_if_target_point_outside_facing);
  FACING_BLOCK_HANDLER(OP_IF_OUTSIDE_FACING, d < t && t < YAW_QUARTER_TURN, 0x09ac0c00, 0x09ac0c04, 0x09ac0c9c,
                       0x09ac0ca0, 0x09ac0cac);
}

}  // namespace game::game_task
