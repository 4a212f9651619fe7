// Two-way blocks of the action script on the distance to the target point in three dimensions
// (54), two countdowns (41, 42) and a player of slots 0 to 3 with its halfword +4408 set (47).
// Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/player_4408_scan.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_NEAR_3D = 54, OP_IF_1358_DONE = 41, OP_IF_1360_DONE = 42, OP_IF_PLAYER_4408 = 47;
constexpr f32 DISTANCE_UNIT = 100.0f;
constexpr u32 NEAR_FRAME = 32, DISTANCE = 28;  // command 54's frame and its distance slot

bool near_3d(u32 actor, u32 operands) {
  const f32 d = vec::distance(vec::load3(actor + GAME_ACTOR_POSITION), vec::load3(actor + GAME_ACTOR_TARGET_POINT));
  psp_store_float(kit::reg(R_SP) + DISTANCE, d);
  return !(psp_load_float(kit::reg(R_SP) + DISTANCE) > static_cast<f32>(psp_load_u8(operands)) * DISTANCE_UNIT);
}
bool countdown_done(u32 actor, u32 field) { return kit::as_signed(kit::sext16(psp_load_u16(actor + field))) <= 0; }

}  // namespace

// Every handler: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abf558 action_if_near_target_point_3d
KIT_ENTRIES(action_if_near_target_point_3d, inner(0x09abf60c), inner(0x09abf6a0), resume(0x09abf6ac), inner(0x09abf6b0));
KIT_BODY(action_if_near_target_point_3d) {
  KIT_BEGIN(action_if_near_target_point_3d);
  TWO_WAY_FRAMED_HANDLER(NEAR_FRAME, OP_IF_NEAR_3D, 1, near_3d(kit::reg(R_S0), kit::reg(R_A1)), 0x09abf60c, 0x09abf6a0,
                         0x09abf6a4, 0x09abf6b0);
}

// 0x09abf7d0 action_if_timer_1358_done
KIT_ENTRIES(action_if_timer_1358_done, inner(0x09abf818), inner(0x09abf8ac), resume(0x09abf8b8), inner(0x09abf8bc));
KIT_BODY(action_if_timer_1358_done) {
  KIT_BEGIN(action_if_timer_1358_done);
  TWO_WAY_STANDARD_HANDLER(OP_IF_1358_DONE, 0, countdown_done(kit::reg(R_S0), GAME_ACTOR_AREA_COUNTDOWN_A), 0x09abf818,
                           0x09abf8ac, 0x09abf8b0, 0x09abf8bc);
}

// 0x09abf8d0 action_if_timer_1360_done
KIT_ENTRIES(action_if_timer_1360_done, inner(0x09abf918), inner(0x09abf9ac), resume(0x09abf9b8), inner(0x09abf9bc));
KIT_BODY(action_if_timer_1360_done) {
  KIT_BEGIN(action_if_timer_1360_done);
  TWO_WAY_STANDARD_HANDLER(OP_IF_1360_DONE, 0, countdown_done(kit::reg(R_S0), GAME_ACTOR_AREA_COUNTDOWN_B), 0x09abf918,
                           0x09abf9ac, 0x09abf9b0, 0x09abf9bc);
}

// The actor in s3, the position in s2, the slot in s1 and the found flag in s0.
// 0x09abfdb0 action_if_any_player_4408
constexpr kit::frame_layout ACTION_IF_ANY_PLAYER_4408_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(action_if_any_player_4408, inner(0x09abfe04), inner(0x09abfe4c), inner(0x09abfee8), inner(0x09abfef4),
            inner(0x09abfef8));
KIT_BODY(action_if_any_player_4408) {
  KIT_BEGIN(action_if_any_player_4408);
  KIT_FRAME_OPEN(ACTION_IF_ANY_PLAYER_4408_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_S2) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x09abfe04);  // the player scan
  PLAYER_4408_SCAN(1);
  if (kit::reg(R_S0) != 0) goto position;
  KIT_LABEL(0x09abfe4c);  // the skip to the else part, position in s2
  TWO_WAY_FIND_MARKER(2, OP_IF_PLAYER_4408, R_S2, R_S3);
  TWO_WAY_STEP_PAST(3, OP_IF_PLAYER_4408, R_S2, R_S3);
  goto position;
skip_to_end:
  KIT_LABEL(0x09abfee8);  // the else marker: past the block's end
  TWO_WAY_END_SEARCH(4, OP_IF_PLAYER_4408, R_S2, R_S3);
position:
  KIT_LABEL(0x09abfef4);
  kit::reg(R_V0) = kit::reg(R_S2);
  KIT_LABEL(0x09abfef8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
