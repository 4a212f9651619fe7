// em21 action handlers that bind the monster to its target player: the grab wait (group 2,
// action 17), which marks the hold when the local player is in action (0, 83) beside it, and the
// flight to the point 700 units ahead of the player (action 18); and the small matrix routines
// the flight uses to find that point. The handlers keep the actor in s0 and the target player in
// s1 (16-byte frame: s1 +4, s0 +8, ra +12); the flight builds its angles, vector and matrix in a
// 128-byte frame (angles +16, radians +32, matrix +48; s1 +116, s0 +120, ra +124). Main thread
// only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::set_step;
using steps::step_of;

inline u32 player() { return reg(R_S1); }

constexpr u32 HOLD_FLAG = 0x40;  // in the motion flags
constexpr u32 GRAB_TIME = 120, FLIGHT_TIME = 195;
constexpr u32 GRABBED_STATUS = 1;
constexpr u32 GRAB_GROUP = 0, GRAB_ACTION = 83;
constexpr u32 FLIGHT_ACTION = 18, FLIGHT_MODE = 1;
constexpr u32 RELEASE_GROUP = 4, RELEASE_ACTION = 15, RELEASE_MODE = 3;
constexpr u32 HOLD_MARK = 5;
constexpr f32 AHEAD = 700.0f;
constexpr f32 AREA_EFFECT_SIZE = 8.0f;
constexpr f32 RADIANS_PER_UNIT = 9.58738e-5f;  // 2 pi / 65536

constexpr u32 FLIGHT_FRAME = 128, ANGLES_SLOT = 16, RADIANS_SLOT = 32, MATRIX_SLOT = 48;
constexpr u32 FLIGHT_S1_SLOT = 116, FLIGHT_S0_SLOT = 120, FLIGHT_RA_SLOT = 124;

inline u32 move_angles() { return kit::add(kit::add(actor(), EM21_MONSTER_WORK), EM21_WORK_MOVE_ANGLES); }

inline bool local_player(u32 p) {
  return psp_load_u16(p + PLAYER_CHARACTER_PLAYER_INDEX) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}
inline void set_hold(bool on) {
  const u32 flags = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS);
  psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, on ? (flags | HOLD_FLAG) : (flags & ~HOLD_FLAG));
  if (on) psp_store_u8(actor() + GAME_ACTOR_LINKED_PLAYER, psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER));
}

// R of one turn (rows 0 to 2, first three floats) times the 3x3 part of SOURCE into DEST.
void rotate3(u32 dest, u32 source, const f32 r[3][3]) {
  f32 src[3][3];
  for (u32 k = 0; k < 3; ++k) {
    for (u32 j = 0; j < 3; ++j) src[k][j] = psp_load_float(source + 16 * k + 4 * j);
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      psp_store_float(dest + 16 * i + 4 * j, r[i][0] * src[0][j] + r[i][1] * src[1][j] + r[i][2] * src[2][j]);
    }
  }
}

}  // namespace
}  // namespace game::em21

// The target player into s1: player_table_get (PlayerManager, the target slot).
#define EM21_TARGET_PLAYER(N)                                                     \
  ::kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                            \
  ::kit::reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER);             \
  KIT_CALL_NOADDR(N, ::game::eboot::player_table_get);                            \
  ::kit::reg(R_S1) = ::kit::reg(R_V0)

#define EM21_AREA_EFFECT_B(N)                                  \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;         \
  KIT_CALL_NOADDR_WITH(N, ::game::em21::em21_effect_kind5_with_sound, ::game::em21::steps::actor())

namespace game::em21 {

// 0x09d21328 em21_action_grab_wait: action (2, 17): motion 100 for at most 120 frames; the local
// player in action (0, 83) in the monster's area is held (then action (2, 18)).
KIT_BODY(em21_action_grab_wait) {
  KIT_BEGIN(em21_action_grab_wait);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  EM21_TARGET_PLAYER(1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 100, 0, 0);
    set_hold(false);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, GRAB_TIME);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    if (player() != 0 && local_player(player())) {
      KIT_CALL_NOADDR_WITH(4, em21_has_owned_class22_object, actor(), ::game::em21::player());
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(5, em21_area_peer_check, actor(), ::game::em21::player());
        if (reg(R_V0) == 1) {
          psp_store_u8(player() + PLAYER_CHARACTER_BYTE_1520, psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER) & 0xFF);
        }
      }
    }
  } else if (step_of(actor()) == 1) {
    if (steps::decision_set(actor()) && psp_load_u8(actor() + GAME_ACTOR_STATUS) == 0 && player() != 0 &&
        (psp_load_u32(player() + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) != 0 && local_player(player())) {
      reg(R_A0) = player();
      reg(R_A1) = GRAB_GROUP;
      reg(R_A2) = GRAB_ACTION;
      KIT_CALL_NOADDR(6, eboot::actor_byte_pair_equals);
      if (reg(R_V0) != 0 && psp_load_u16(player() + PLAYER_CHARACTER_AREA) == psp_load_u16(actor() + GAME_ACTOR_AREA)) {
        KIT_CALL_NOADDR_WITH(7, em21_has_owned_class22_object, actor(), ::game::em21::player());
        if (reg(R_V0) != 0) {
          KIT_CALL_NOADDR_WITH(8, em21_area_peer_check, actor(), ::game::em21::player());
          set_step(actor(), 2);
          if (reg(R_V0) == 0) {
            KIT_CALL_NOADDR_WITH(9, em21_end_action_stance4, ::game::em21::steps::actor());
          } else {
            set_hold(true);
            MONSTER_CHANGE_ACTION_NOADDR(10, ::game::em21::steps::actor(), 2, FLIGHT_ACTION, FLIGHT_MODE);
          }
          goto done;
        }
      }
    }
    if (!steps::count_ran_out(actor()) && psp_load_u8(actor() + GAME_ACTOR_STATUS) != GRABBED_STATUS) goto done;
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(11, em21_end_action_stance4, ::game::em21::steps::actor());
  }
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d21560 em21_action_fly_ahead_of_player: action (2, 18): holding the target player, the
// monster flies in 195 frames to the point 700 units ahead of the player, then action (4, 15).
constexpr kit::frame_layout FRAME_FLIGHT_FRAME_RA_S0_S1{
    FLIGHT_FRAME, {{R_RA, FLIGHT_RA_SLOT}, {R_S0, FLIGHT_S0_SLOT}, {R_S1, FLIGHT_S1_SLOT}}};
KIT_BODY(em21_action_fly_ahead_of_player) {
  KIT_BEGIN(em21_action_fly_ahead_of_player);
  KIT_FRAME_OPEN(FRAME_FLIGHT_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  EM21_TARGET_PLAYER(1);
  psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, HOLD_MARK);
  if (player() == 0) {
    set_hold(false);
    KIT_CALL_NOADDR_WITH(2, em21_end_action_stance4, ::game::em21::steps::actor());
    goto done;
  }
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(3, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 132, 0, 0);
    set_hold(true);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FLIGHT_TIME);
    // The point ahead: the player's yaw as angles (0, yaw, 0), the matrix of the three turns.
    psp_store_u32(kit::add(reg(R_SP), ANGLES_SLOT), 0);
    psp_store_u32(kit::add(reg(R_SP), ANGLES_SLOT + 4), psp_load_u32(player() + PLAYER_CHARACTER_YAW));
    psp_store_u32(kit::add(reg(R_SP), ANGLES_SLOT + 8), 0);
    reg(R_A0) = kit::add(reg(R_SP), RADIANS_SLOT);
    reg(R_A1) = kit::add(reg(R_SP), ANGLES_SLOT);
    KIT_CALL_NOADDR(5, em21_angles_to_radians);
    reg(R_A0) = kit::add(reg(R_SP), MATRIX_SLOT);
    KIT_CALL_NOADDR(6, em21_matrix_identity);
    reg(R_A0) = kit::add(reg(R_SP), MATRIX_SLOT);
    reg(R_A1) = kit::add(reg(R_SP), MATRIX_SLOT);
    guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), RADIANS_SLOT + 4));
    KIT_CALL_NOADDR(7, em21_matrix_rotate_y);
    reg(R_A0) = kit::add(reg(R_SP), MATRIX_SLOT);
    reg(R_A1) = kit::add(reg(R_SP), MATRIX_SLOT);
    guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), RADIANS_SLOT));
    KIT_CALL_NOADDR(8, em21_matrix_rotate_x);
    reg(R_A0) = kit::add(reg(R_SP), MATRIX_SLOT);
    reg(R_A1) = kit::add(reg(R_SP), MATRIX_SLOT);
    guest_regs.f[12] = psp_load_float(kit::add(reg(R_SP), RADIANS_SLOT + 8));
    KIT_CALL_NOADDR(9, em21_matrix_rotate_z);
    {
      // The 3x3 part times (0, 0, 700): the turns apply Y first, then X, then Z, as the mover's.
      const u32 m = kit::add(reg(R_SP), MATRIX_SLOT);
      for (u32 j = 0; j < 3; ++j) {
        const f32 v = psp_load_float(m + 16 * j) * 0.0f + psp_load_float(m + 16 * j + 4) * 0.0f +
                      psp_load_float(m + 16 * j + 8) * AHEAD;
        psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 4 * j,
                        psp_load_float(player() + PLAYER_CHARACTER_POSITION_QUAD + 4 * j) + v);
      }
    }
    KIT_CALL_NOADDR_WITH(10, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(11, game_task::yaw_between_points);
    psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    {
      const f32 frames = static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)));
      psp_store_float(actor() + GAME_ACTOR_LIFT_A,
                      (psp_load_float(actor() + GAME_ACTOR_TARGET_Y) - psp_load_float(actor() + GAME_ACTOR_POSITION_Y)) / frames);
      psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, steps::horizontal_target_distance(actor()) / frames);
    }
    psp_store_u32(move_angles(), 0);
    psp_store_u32(move_angles() + 8, 0);
    EM21_AREA_EFFECT_B(12);
    if (local_player(player())) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = actor();
      KIT_CALL_NOADDR(13, eboot::camera_request_mode10);
    }
  } else if (step_of(actor()) == 1) {
    psp_store_u32(move_angles() + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    reg(R_A0) = actor();
    reg(R_A1) = move_angles();
    KIT_CALL_NOADDR(14, game_task::actor_move_by_velocity);
    if (psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER) == 60 || psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER) == 120 ||
        psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER) == 180) {
      EM21_AREA_EFFECT_B(15);
    }
    if (steps::count_ran_out(actor())) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(16, ::game::em21::steps::actor(), RELEASE_GROUP, RELEASE_ACTION, RELEASE_MODE);
    }
  } else if (step_of(actor()) == 2) {
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(17, ::game::em21::steps::actor(), RELEASE_GROUP, RELEASE_ACTION, RELEASE_MODE);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d218d0 em21_matrix_rotate_z: a0 the destination, a1 the source, f12 the angle (radians).
KIT_BODY(em21_matrix_rotate_z) {
  KIT_ENTER(em21_matrix_rotate_z);
  const f32 c = std::cos(guest_regs.f[12]), s = std::sin(guest_regs.f[12]);
  const f32 r[3][3] = {{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
  rotate3(reg(R_A0), reg(R_A1), r);
  KIT_RETURN();
}

// 0x09d21980 em21_matrix_rotate_x: a0 the destination, a1 the source, f12 the angle (radians).
KIT_BODY(em21_matrix_rotate_x) {
  KIT_ENTER(em21_matrix_rotate_x);
  const f32 c = std::cos(guest_regs.f[12]), s = std::sin(guest_regs.f[12]);
  const f32 r[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}};
  rotate3(reg(R_A0), reg(R_A1), r);
  KIT_RETURN();
}

// 0x09d21a30 em21_matrix_rotate_y: a0 the destination, a1 the source, f12 the angle (radians).
KIT_BODY(em21_matrix_rotate_y) {
  KIT_ENTER(em21_matrix_rotate_y);
  const f32 c = std::cos(guest_regs.f[12]), s = std::sin(guest_regs.f[12]);
  const f32 r[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
  rotate3(reg(R_A0), reg(R_A1), r);
  KIT_RETURN();
}

// 0x09d21ae0 em21_matrix_identity: a0 the matrix.
KIT_BODY(em21_matrix_identity) {
  KIT_ENTER(em21_matrix_identity);
  for (u32 i = 0; i < 16; ++i) psp_store_float(kit::add(reg(R_A0), 4 * i), i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09d21af8 em21_angles_to_radians: a0 four floats, a1 three 16-bit angles in words.
KIT_BODY(em21_angles_to_radians) {
  KIT_ENTER(em21_angles_to_radians);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(kit::add(reg(R_A0), 4 * i),
                    static_cast<f32>(psp_load_u32(kit::add(reg(R_A1), 4 * i)) & 0xFFFF) * RADIANS_PER_UNIT);
  }
  psp_store_u32(kit::add(reg(R_A0), 12), 0);
  KIT_RETURN();
}

}  // namespace game::em21
