// The em83 monster's track-driven movement step: the three motion-key tracks, the track frame's
// advance and, in stances 2 and 4, the move along the facing with the acceleration added after.
// Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"

namespace game::em83 {
namespace {

constexpr u32 TRACK_A = 0, TRACK_B = 1, TRACK_C = 2;
constexpr u32 STANCE_AIRBORNE = 2, STANCE_4 = 4;

bool track_on(u32 monster, u32 track) { return psp_load_u8(monster + EM83_MONSTER_TRACK_ENABLE + track) != 0; }

}  // namespace

// 0x09d1e778 em83_track_and_move_update: a0 the monster; v0 the OR of the tracks' results (a
// byte). 32-byte frame (this body's own): s0 the monster +16, s1 the result +20, ra +24.
constexpr kit::frame_layout EM83_TRACK_AND_MOVE_UPDATE_FRAME{
    32, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(em83_track_and_move_update) {
  KIT_BEGIN(em83_track_and_move_update);
  KIT_FRAME_OPEN(EM83_TRACK_AND_MOVE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (track_on(reg(R_S0), TRACK_A)) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, em83_track_a_step);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (track_on(reg(R_S0), TRACK_B)) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em83_track_b_step);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (track_on(reg(R_S0), TRACK_C)) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em83_track_c_step);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  {
    const u32 m = reg(R_S0);
    const u32 frame = kit::add(kit::sext16(psp_load_u16(m + EM83_MONSTER_TRACK_FRAME)),
                               kit::trunc_w(psp_load_float(m + GAME_ACTOR_LAYER0_STEP)));
    psp_store_u16(m + EM83_MONSTER_TRACK_FRAME, frame & 0xFFFF);
  }
  reg(R_V1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND);
  if (reg(R_V1) == STANCE_AIRBORNE || reg(R_V1) == STANCE_4) {
    const u32 m = reg(R_S0);
    psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
    psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = m;
    reg(R_A1) = m + EM83_MONSTER_MOVE_ANGLES;
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
