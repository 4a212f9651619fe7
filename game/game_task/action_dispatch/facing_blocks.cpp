// Two-way blocks of the action script on the bearing of the target from the actor's facing:
// command 66 runs its body when the target point lies at or beyond a given angle, command 105
// the same but always once the angle is a quarter turn or more, command 20 when the target is a
// player at or beyond the angle. Runs on the game task's guest
// thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "kit_gen/eboot.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_BEYOND_ANGLE = 66, OP_IF_OUTSIDE_FACING = 105, OP_IF_PLAYER_OUTSIDE_FACING = 20;
constexpr u32 PLAYER_FRAME = 64, PLAYER_WORLD = 32, PLAYER_LOCAL = 48;  // command 20's frame
constexpr u32 YAW_HALF_TURN = 0x8000, YAW_QUARTER_TURN = 0x4000;

// Whole degrees (a signed byte) to yaw units, as the guest rounds them: the product first, then
// the division, then the half added and truncated toward zero.
u32 degrees_to_yaw(s32 whole_degrees) {
  const f32 degrees = static_cast<f32>(whole_degrees);
  return kit::trunc_w(kit::div_s(65536.0f * degrees, 360.0f) + 0.5f) & 0xFFFF;
}

// The angular distance (0 to a half turn) between a yaw toward the point and the facing word.
u32 yaw_distance(u32 toward, u32 facing) {
  const u32 b = (toward - facing) & 0xFFFF;
  return b <= YAW_HALF_TURN ? b : 0x10000 - b;
}

}  // namespace

// The opening of every facing block, after the frame is open: the actor in s3, the position
// past the sub-code in s2; the else marker and the end or an undefined sub-code leave at once.
#define FACING_BLOCK_OPENING()                                                              \
  kit::reg(R_S3) = kit::reg(R_A0);                                                          \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));                                             \
  kit::reg(R_S2) = kit::reg(R_A1) + 1;                                                      \
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto else_marker;                                  \
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position

// The branches of every facing block once the skip flag s1 is set (1 = skip the body), up to
// v0 = s2. RELOAD and SKIP are the skip loop's entries, ELSE the else marker (its call at SITE
// resumes at the v0 = s2 step).
#define FACING_BLOCK_BRANCHES(OP, RELOAD, SKIP, ELSE, SITE)                                 \
  if (kit::reg(R_S1) != 0) goto skip;                                                       \
  /* An empty body: the else branch is passed over as its marker would have done. */        \
  if (psp_load_u8(kit::reg(R_S2)) == (OP) && psp_load_u8(kit::reg(R_S2) + 1) == SCRIPT_SUB_ELSE) { \
    kit::reg(R_A0) = kit::reg(R_S3);                                                        \
    kit::reg(R_A1) = kit::reg(R_S2);                                                        \
    KIT_CALL_NOADDR(13, actor_logic_switch);                                                \
    kit::reg(R_S2) = kit::reg(R_V0);                                                        \
    if (!(psp_load_u8(kit::reg(R_S2)) == (OP) && psp_load_u8(kit::reg(R_S2) + 1) == SCRIPT_SUB_END)) { \
      kit::reg(R_A0) = kit::reg(R_S3);                                                      \
      kit::reg(R_A1) = kit::reg(R_S2);                                                      \
      kit::reg(R_A2) = (OP);                                                                \
      kit::reg(R_A3) = TWO_WAY_END;                                                         \
      KIT_CALL_NOADDR(14, actor_logic_helper);                                              \
      kit::reg(R_S2) = kit::reg(R_V0);                                                      \
    }                                                                                       \
    kit::reg(R_A0) = kit::reg(R_S3);                                                        \
    kit::reg(R_A1) = kit::reg(R_S2);                                                        \
    KIT_CALL_NOADDR(15, actor_logic_switch);                                                \
    kit::reg(R_S2) = kit::reg(R_V0);                                                        \
  }                                                                                         \
  goto position;                                                                            \
  skip:                                                                                     \
  KIT_LABEL(RELOAD);                                                                        \
  kit::reg(R_A0) = psp_load_u8(kit::reg(R_S2));                                             \
  KIT_LABEL(SKIP);                                                                          \
  TWO_WAY_FIND_MARKER(16, OP, R_S2, R_S3);                                                  \
  TWO_WAY_STEP_PAST(17, OP, R_S2, R_S3);                                                    \
  goto position;                                                                            \
  else_marker:                                                                              \
  KIT_LABEL(ELSE);                                                                          \
  kit::reg(R_A0) = kit::reg(R_S3);                                                          \
  kit::reg(R_A1) = kit::reg(R_S2);                                                          \
  kit::reg(R_A2) = (OP);                                                                    \
  KIT_CALL(SITE, script_block_end_search);                                                  \
  kit::reg(R_S2) = kit::reg(R_V0);                                                          \
  position:                                                                                 \
  kit::reg(R_V0) = kit::reg(R_S2)

// The whole handler of commands 66 and 105, after KIT_BEGIN. The actor in s3, the position in s2,
// the skip flag in s1 and the threshold in s0. CONE (of distance d and threshold t) is true when
// the test fails; TAIL is the return tail.
constexpr kit::frame_layout TARGET_POINT_BLOCK_HANDLER_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
#define TARGET_POINT_BLOCK_HANDLER(OP, CONE, RELOAD, SKIP, ELSE, SITE, TAIL)                \
  KIT_FRAME_OPEN(TARGET_POINT_BLOCK_HANDLER_FRAME);                                         \
  FACING_BLOCK_OPENING();                                                                   \
  kit::reg(R_A0) = kit::reg(R_S3);                                                          \
  kit::reg(R_A1) = kit::reg(R_S3) + GAME_ACTOR_TARGET_POINT;                                \
  KIT_CALL_NOADDR(1, actor_target_choice_switch);                                           \
  kit::reg(R_S0) = degrees_to_yaw(kit::as_signed(kit::sext8(psp_load_u8(kit::reg(R_S2))))); \
  kit::reg(R_S2) = kit::reg(R_S2) + 1;                                                      \
  kit::reg(R_A0) = kit::reg(R_S3);                                                          \
  kit::reg(R_A1) = kit::reg(R_S3) + GAME_ACTOR_POSITION;                               \
  kit::reg(R_A2) = kit::reg(R_S3) + GAME_ACTOR_TARGET_POINT;                                \
  KIT_CALL_NOADDR(2, yaw_between_points);                                                   \
  {                                                                                         \
    const u32 d = yaw_distance(kit::reg(R_V0), psp_load_u32(kit::reg(R_S3) + GAME_ACTOR_YAW)); \
    const u32 t = kit::reg(R_S0);                                                           \
    kit::reg(R_S1) = (CONE) ? 1 : 0;                                                        \
  }                                                                                         \
  FACING_BLOCK_BRANCHES(OP, RELOAD, SKIP, ELSE, SITE);                                      \
  KIT_LABEL(TAIL);                                                                          \
  KIT_FRAME_RETURN();                                                                       \
  KIT_END()

// Both: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abcb40 action_if_target_point_beyond_angle
KIT_ENTRIES(action_if_target_point_beyond_angle, inner(0x09abccc4), inner(0x09abccc8), inner(0x09abcd60),
            resume(0x09abcd6c), inner(0x09abcd70));
KIT_BODY(action_if_target_point_beyond_angle) {
  KIT_BEGIN(action_if_target_point_beyond_angle);
  TARGET_POINT_BLOCK_HANDLER(OP_IF_BEYOND_ANGLE, d < t, 0x09abccc4, 0x09abccc8, 0x09abcd60, 0x09abcd64, 0x09abcd70);
}

// 0x09ac0a70 action_if_target_point_outside_facing
KIT_ENTRIES(action_if_target_point_outside_facing, inner(0x09ac0c00), inner(0x09ac0c04), inner(0x09ac0c9c),
            resume(0x09ac0ca8), inner(0x09ac0cac));
KIT_BODY(action_if_target_point_outside_facing) {
  KIT_BEGIN(action_if_target_point_outside_facing);
  TARGET_POINT_BLOCK_HANDLER(OP_IF_OUTSIDE_FACING, d < t && t < YAW_QUARTER_TURN, 0x09ac0c00, 0x09ac0c04, 0x09ac0c9c,
                       0x09ac0ca0, 0x09ac0cac);
}

// a0 = actor, a1 = the sub-code; v0 = the next position. The frame holds the player's world point
// at +32, its local position at +48; the actor in s3, the position in s2, the skip flag in s1, the
// threshold in s0 and the player in s4. The body runs when the target is a player at or beyond the
// angle.
// 0x09abe938 action_if_target_outside_facing
constexpr kit::frame_layout ACTION_IF_TARGET_OUTSIDE_FACING_FRAME{
    PLAYER_FRAME, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(action_if_target_outside_facing, inner(0x09abeb44), inner(0x09abeb48), inner(0x09abebe0),
            resume(0x09abebec), inner(0x09abebf0));
KIT_BODY(action_if_target_outside_facing) {
  KIT_BEGIN(action_if_target_outside_facing);
  KIT_FRAME_OPEN(ACTION_IF_TARGET_OUTSIDE_FACING_FRAME);
  FACING_BLOCK_OPENING();
  kit::reg(R_S0) = degrees_to_yaw(static_cast<s32>(psp_load_u8(kit::reg(R_S2))));
  kit::reg(R_S2) = kit::reg(R_S2) + 1;
  kit::reg(R_S1) = 1;
  if (psp_load_u16(kit::reg(R_S3) + GAME_ACTOR_REQUEST_MODE) != TARGET_MODE_PLAYER) goto tested;
  if (psp_load_u16(kit::reg(R_S3) + GAME_ACTOR_REQUEST_PARAM) != 0) goto tested;
  if (psp_load_u16(kit::reg(R_S3) + GAME_ACTOR_REQUEST_INDEX) == NO_PLAYER_SLOT) goto tested;
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S3) + GAME_ACTOR_REQUEST_INDEX);
  KIT_CALL_NOADDR(3, eboot::player_table_get);
  kit::reg(R_S4) = kit::reg(R_V0);
  if (kit::reg(R_S4) == 0) goto tested;
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S3) + GAME_ACTOR_REQUEST_INDEX);
  kit::reg(R_A2) = kit::reg(R_SP) + PLAYER_LOCAL;
  kit::reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, player_slots_position_scan);
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::reg(R_SP) + PLAYER_WORLD;
  kit::reg(R_A2) = psp_load_u16(kit::reg(R_S4) + PLAYER_CHARACTER_AREA);
  kit::reg(R_A3) = kit::reg(R_SP) + PLAYER_LOCAL;
  KIT_CALL_NOADDR(5, eboot::area_point_to_world);
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::reg(R_S3) + GAME_ACTOR_WORLD_POSITION;
  kit::reg(R_A2) = kit::reg(R_SP) + PLAYER_WORLD;
  KIT_CALL_NOADDR(6, yaw_between_points);
  kit::reg(R_S1) = yaw_distance(kit::reg(R_V0), psp_load_u32(kit::reg(R_S3) + GAME_ACTOR_YAW)) < kit::reg(R_S0) ? 1 : 0;
tested:
  FACING_BLOCK_BRANCHES(OP_IF_PLAYER_OUTSIDE_FACING, 0x09abeb44, 0x09abeb48, 0x09abebe0, 0x09abebe4);
  KIT_LABEL(0x09abebf0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
