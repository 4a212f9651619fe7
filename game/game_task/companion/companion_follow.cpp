// Action 17 of the companion, its neutral behaviour: the ground distance to its owner sorted into
// four bands (wider on the way out than on the way back), and the movement routine of each band:
// the stance with fidgets, or heading for a goal with locomotion 1011, 1012 or 1015. The
// routines only choose the motion and turn; the motions move the companion. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 BAND_FRAME = 64;
constexpr u32 MOVE_FRAME = 16;
constexpr u32 MOTION_STANCE = 1001, MOTION_FIDGET_A = 1004, MOTION_FIDGET_B = 1037;
constexpr u32 STANCE_FRAMES = 90;
constexpr u32 FIDGET_A_BELOW = 50;  // percent

// Leaving a band outward takes more than coming back: per current band (0 for any value but
// 1, 2 and 3), the largest distances past the base that give bands 0, 1 and 2; beyond, band 3.
constexpr u32 BAND_LIMITS[4][3] = {{220, 240, 500}, {160, 270, 500}, {190, 210, 530}, {190, 240, 470}};

f32 owner_distance(u32 companion) {
  const u32 owner = psp_load_u32(companion + COMPANION_CHARACTER_LEADER);
  return vec::distance({psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(companion + PLAYER_CHARACTER_Z)},
                       {psp_load_float(owner + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(owner + PLAYER_CHARACTER_Z)});
}

// The band byte read as a band: any value above 3 is band 0 (and stays as it is while the
// companion keeps to band 0).
u32 current_band(u32 companion) {
  const u32 band = psp_load_u8(companion + COMPANION_CHARACTER_DISTANCE_BAND);
  return band > 3 ? 0 : band;
}

// The band for distance d; a NaN distance fails every test and gives band 3.
u32 next_band(u32 companion, f32 d) {
  const u32 current = current_band(companion);
  const u32 base = psp_load_u32(companion + COMPANION_CHARACTER_FOLLOW_DISTANCE);
  for (u32 band = 0; band < 3; ++band) {
    if (d <= static_cast<f32>(kit::as_signed(kit::add(base, BAND_LIMITS[current][band])))) return band;
  }
  return 3;
}

}  // namespace

// a0 = companion. v0 is what the band's routine leaves.
// 0x09a7c6c8 companion_follow_band_update
constexpr kit::frame_layout COMPANION_FOLLOW_BAND_UPDATE_FRAME{BAND_FRAME, {{R_RA, 12}}};
KIT_BODY(companion_follow_band_update) {
  KIT_BEGIN(companion_follow_band_update);
  KIT_FRAME_OPEN(COMPANION_FOLLOW_BAND_UPDATE_FRAME);
  reg(R_V0) = next_band(reg(R_A0), owner_distance(reg(R_A0)));
  if (reg(R_V0) != current_band(reg(R_A0))) {
    psp_store_u8(reg(R_A0) + COMPANION_CHARACTER_DISTANCE_BAND, reg(R_V0));
    psp_store_u8(reg(R_A0) + COMPANION_CHARACTER_ACTION_PHASE, 0);  // the new band's routine starts its motion
  }
  reg(R_A1) = psp_load_u32(reg(R_A0) + COMPANION_CHARACTER_LEADER);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR(1, companion_idle_with_fidgets);
  } else if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR(2, companion_head_to_object_1011);
  } else if (reg(R_V0) == 2) {
    KIT_CALL_NOADDR(3, companion_head_to_object_1012);
  } else {
    reg(R_A1) = reg(R_A1) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, companion_head_to_point_1015);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion (a1 not read). The stance for 90 calls, then a fidget drawn 50:50, again and
// again.
// 0x09a7e718 companion_idle_with_fidgets
constexpr kit::frame_layout COMPANION_IDLE_WITH_FIDGETS_FRAME{MOVE_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_idle_with_fidgets) {
  KIT_BEGIN(companion_idle_with_fidgets);
  KIT_FRAME_OPEN(COMPANION_IDLE_WITH_FIDGETS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_STANCE, 4, 0);
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, STANCE_FRAMES);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 1);
  } else if (reg(R_V0) == 1) {
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, kit::sub(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER), 1));
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER))) <= 0) {
      psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, STANCE_FRAMES);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(2, eboot::random16);
      if ((reg(R_V0) & 0xFFFF) % 100 < FIDGET_A_BELOW) {
        KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_FIDGET_A, 4, 0);
      } else {
        KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_FIDGET_B, 4, 0);
      }
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 2);
    }
  } else if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, companion_set_motion, reg(R_S0), MOTION_STANCE, 4, 0);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The steering routines: the motion on the first call, a turn toward (or away from) the goal
// on every call. The companion lives in s0, the goal position in s1 and the facing mode in s2
// across the motion call.
constexpr kit::frame_layout HEAD_FOR_FRAME{MOVE_FRAME, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
#define HEAD_FOR(MOTION, BLEND, TURN_FACTOR, GOAL, FACING)                                                                           \
  KIT_FRAME_OPEN(HEAD_FOR_FRAME);                                                                                                    \
  reg(R_S0) = reg(R_A0);                                                                                                             \
  reg(R_S1) = GOAL;                                                                                                                  \
  reg(R_S2) = FACING;                                                                                                                \
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {                                                              \
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION, BLEND, 0);                                                      \
  }                                                                                                                                  \
  reg(R_A0) = reg(R_S0);                                                                                                             \
  reg(R_A1) = reg(R_S1);                                                                                                             \
  reg(R_A2) = kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * (TURN_FACTOR));                     \
  reg(R_A3) = reg(R_S2);                                                                                                             \
  KIT_CALL_NOADDR(2, companion_turn_toward_point);                                                                                   \
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 1); \
  KIT_FRAME_RETURN();

// a0 = companion, a1 = goal object (its position at +512).
// 0x09a7e840 companion_head_to_object_1011
KIT_BODY(companion_head_to_object_1011) {
  KIT_BEGIN(companion_head_to_object_1011);
  HEAD_FOR(1011, 4, 1024.0f, reg(R_A1) + PLAYER_CHARACTER_POSITION_QUAD, 0);
  KIT_END();
}

// a0 = companion, a1 = goal object (its position at +512).
// 0x09a7e8f0 companion_head_to_object_1012
KIT_BODY(companion_head_to_object_1012) {
  KIT_BEGIN(companion_head_to_object_1012);
  HEAD_FOR(1012, 8, 1024.0f, reg(R_A1) + PLAYER_CHARACTER_POSITION_QUAD, 0);
  KIT_END();
}

// a0 = companion, a1 = goal position (y not read), a2 = 0 to face the goal, 1 to face away.
// 0x09a7e9a0 companion_head_to_point_1015
KIT_BODY(companion_head_to_point_1015) {
  KIT_BEGIN(companion_head_to_point_1015);
  HEAD_FOR(1015, 4, 1536.0f, reg(R_A1), reg(R_A2));
  KIT_END();
}

}  // namespace game::game_task
