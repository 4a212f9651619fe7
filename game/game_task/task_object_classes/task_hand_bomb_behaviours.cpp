// TaskHandBomb's behaviours, run by its per-frame step by variant: the held bomb that burns a
// fuse in the hand, the two thrown bombs that fly in an arc and burst on landing (one of them
// also waits after landing or for a player), and the set-down proximity charge; with the
// identity routine of the throws' heading matrix. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_hand_bomb.h"

namespace game::game_task {
namespace {

constexpr u32 LARGE_VARIANT = 1, SHORT_THROW_VARIANT = 2;
constexpr u32 FUSE_START = 60, FUSE_END = 340, PULSE_BASE = 320, PULSE_FLOOR = 3, SOUND_PERIOD = 15;
constexpr u32 FUSE_SOUND = 36, TICK_SOUND = 37;
constexpr u32 FLIGHT_FRAMES = 120, LANDED_WAIT = 60, PLACED_WAIT = 300, MARKER_PERIOD_MASK = 0x1F;
constexpr u32 CARRIED = 1, LET_GO = 0;
constexpr u32 BURST_KIND = 0, LARGE_BURST_KIND = 2, SPLASH_KIND = 26;
constexpr u32 MARKER_VARIANT = 21;
constexpr f32 GROW_STEP = std::bit_cast<f32>(0x3D088889u);        // 1/30
constexpr f32 LARGE_GROW_STEP = std::bit_cast<f32>(0x3DCCCCCDu);  // 0.1
constexpr f32 VARIANT_GROW_STEP = std::bit_cast<f32>(0x3D4CCCCDu);  // 0.05
constexpr f32 PULSE_FACTOR = std::bit_cast<f32>(0x3F4CCCCDu);     // 0.8
constexpr f32 NEAR = 150.0f;

// The held behaviour: 48 bytes, the sound's stack words +0..+11, the record copy +16, s0 the
// bomb +32, s1 the owner +36, ra +44.
constexpr u32 HOLD_FRAME = 48, HOLD_RECORD = 16, HOLD_S0 = 32, HOLD_S1 = 36, HOLD_RA = 44;
// The thrown behaviours: 128 bytes, the record copy (and the heading's angle words) +16, the
// angles in radians (or the watched player's point) +32, the heading matrix +48..+111, s0 the
// bomb +112, s1 the owner +116, ra +124.
constexpr u32 THROW_FRAME = 128, THROW_RECORD = 16, THROW_ANGLES_IN = 16, THROW_ANGLES = 32, THROW_POINT = 32;
constexpr u32 HEADING = 48, THROW_S0 = 112, THROW_S1 = 116, THROW_RA = 124;
// The placed behaviour: 64 bytes, the record copy +16, the watched player's point +32, s0 the
// bomb +48, s1 the owner +52, ra +60.
constexpr u32 PLACE_FRAME = 64, PLACE_RECORD = 16, PLACE_POINT = 32, PLACE_S0 = 48, PLACE_S1 = 52, PLACE_RA = 60;

s32 frames(u32 bomb) { return kit::as_signed(kit::sext16(psp_load_u16(bomb + TASK_OBJECT_FRAME_COUNTER))); }
// The frame counter one lower; whether it is still above 0.
bool count_down(u32 bomb) {
  psp_store_u16(bomb + TASK_OBJECT_FRAME_COUNTER, kit::sub(psp_load_u16(bomb + TASK_OBJECT_FRAME_COUNTER), 1));
  return frames(bomb) > 0;
}
u32 variant(u32 bomb) { return psp_load_u8(bomb + TASK_OBJECT_KIND); }

// Growth in the hand: the scale by STEP; at the end of the grow time state 1 at scale FULL.
void grow(u32 bomb, f32 step, f32 full) {
  psp_store_float(bomb + TASK_HAND_BOMB_SCALE, psp_load_float(bomb + TASK_HAND_BOMB_SCALE) + step);
  if (!count_down(bomb)) {
    psp_store_u8(bomb + TASK_HAND_BOMB_STATE, 1);
    psp_store_float(bomb + TASK_HAND_BOMB_SCALE, full);
  }
}

void throw_at(u32 bomb, f32 forward, f32 rise) {
  psp_store_float(bomb + TASK_HAND_BOMB_FORWARD_SPEED, forward);
  psp_store_float(bomb + TASK_HAND_BOMB_RISE_SPEED, rise);
}
void launch(u32 bomb) {
  psp_store_u8(bomb + TASK_HAND_BOMB_STATE, 2);
  psp_store_float(bomb + TASK_HAND_BOMB_RISE_ACCELERATION, -1.0f);
  psp_store_u16(bomb + TASK_OBJECT_FRAME_COUNTER, FLIGHT_FRAMES);
}

// The watched player's point (in the frame) before the scan: a player that is not found
// leaves it, and no point is near.
void no_point(u32 at) {
  for (u32 i = 0; i < 4; ++i) psp_store_u32(at + 4 * i, 0x7FC00000u);
}
bool near_point(u32 bomb, u32 at) {
  return vec::distance(vec::load3(bomb + TASK_OBJECT_POSITION), vec::load3(at)) <= NEAR;
}

}  // namespace

// The ordinary burst at the bomb: a class-0x0e effect and a TaskClass2 of KIND (calls N1, N2).
#define BOMB_BURST(N, KIND)                                         \
  do {                                                              \
    reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);          \
    reg(R_A1) = 0;                                                  \
    guest_regs.f[12] = 1.0f;                                        \
    KIT_CALL_NOADDR(N##1, game_sub::spawn_class0e_at_position);     \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);              \
    reg(R_A1) = reg(R_S1);                                          \
    reg(R_A2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);          \
    reg(R_A3) = (KIND);                                             \
    reg(R_T0) = psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID);      \
    reg(R_T1) = 0;                                                  \
    KIT_CALL_NOADDR(N##2, spawn_task_object_13);                    \
  } while (0)

// The class-0x0c burst: the effect and a kind-26 TaskClass2 (calls N1, N2).
#define BOMB_SPLASH(N)                                              \
  do {                                                              \
    reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);          \
    reg(R_A1) = 0;                                                  \
    reg(R_A2) = 5;                                                  \
    reg(R_A3) = 4;                                                  \
    KIT_CALL_NOADDR(N##1, game_sub::spawn_class0c_at_position);     \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);              \
    reg(R_A1) = reg(R_S1);                                          \
    reg(R_A2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);          \
    reg(R_A3) = SPLASH_KIND;                                        \
    KIT_CALL_NOADDR(N##2, spawn_task_object_12);                    \
  } while (0)

// The throws' flight step (calls N1..N7): along the heading by the forward speed, up by the
// vertical speed (then gravity), the floor under the new point; v0 = 1 when the bomb lands
// (its flight time is over or it is below the floor).
#define BOMB_FLIGHT(N)                                                                                                                                      \
  do {                                                                                                                                                      \
    psp_store_u32(reg(R_SP) + THROW_ANGLES_IN, 0);                                                                                                          \
    psp_store_u32(reg(R_SP) + THROW_ANGLES_IN + 4, psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y));                                                          \
    psp_store_u32(reg(R_SP) + THROW_ANGLES_IN + 8, 0);                                                                                                      \
    reg(R_A0) = kit::add(reg(R_SP), THROW_ANGLES);                                                                                                          \
    reg(R_A1) = kit::add(reg(R_SP), THROW_ANGLES_IN);                                                                                                       \
    KIT_CALL_NOADDR(N##1, angles16_to_radians);                                                                                                             \
    reg(R_A0) = kit::add(reg(R_SP), HEADING);                                                                                                               \
    KIT_CALL_NOADDR(N##2, matrix4_set_identity);                                                                                                            \
    reg(R_A0) = kit::add(reg(R_SP), HEADING);                                                                                                               \
    reg(R_A1) = kit::add(reg(R_SP), HEADING);                                                                                                               \
    guest_regs.f[12] = psp_load_float(reg(R_SP) + THROW_ANGLES + 4);                                                                                        \
    KIT_CALL_NOADDR(N##3, matrix_rotate_y);                                                                                                                 \
    reg(R_A0) = kit::add(reg(R_SP), HEADING);                                                                                                               \
    reg(R_A1) = kit::add(reg(R_SP), HEADING);                                                                                                               \
    guest_regs.f[12] = 0.0f;                                                                                                                                \
    KIT_CALL_NOADDR(N##4, matrix_rotate_x);                                                                                                                 \
    reg(R_A0) = kit::add(reg(R_SP), HEADING);                                                                                                               \
    reg(R_A1) = kit::add(reg(R_SP), HEADING);                                                                                                               \
    guest_regs.f[12] = 0.0f;                                                                                                                                \
    KIT_CALL_NOADDR(N##5, matrix_rotate_z);                                                                                                                 \
    {                                                                                                                                                       \
      const u32 h = reg(R_SP) + HEADING, b = reg(R_S0);                                                                                                     \
      const f32 forward = psp_load_float(b + TASK_HAND_BOMB_FORWARD_SPEED);                                                                                 \
      const f32 dx = 0.0f * psp_load_float(h) + 0.0f * psp_load_float(h + 16) + forward * psp_load_float(h + 32);                                           \
      const f32 dz = 0.0f * psp_load_float(h + 8) + 0.0f * psp_load_float(h + 24) + forward * psp_load_float(h + 40);                                       \
      psp_store_float(b + TASK_OBJECT_POSITION, psp_load_float(b + TASK_OBJECT_POSITION) + dx);                                                             \
      psp_store_float(b + TASK_OBJECT_POSITION + 8, psp_load_float(b + TASK_OBJECT_POSITION + 8) + dz);                                                     \
      psp_store_float(b + TASK_OBJECT_POSITION + 4, psp_load_float(b + TASK_OBJECT_POSITION + 4) + psp_load_float(b + TASK_HAND_BOMB_RISE_SPEED));          \
      psp_store_float(b + TASK_HAND_BOMB_RISE_SPEED, psp_load_float(b + TASK_HAND_BOMB_RISE_SPEED) + psp_load_float(b + TASK_HAND_BOMB_RISE_ACCELERATION)); \
    }                                                                                                                                                       \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);                                                                                                            \
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);                                                                                                  \
    KIT_CALL_NOADDR(N##6, game_sub::collision_floor_height_below);                                                                                          \
    {                                                                                                                                                       \
      const bool over = !count_down(reg(R_S0));                                                                                                             \
      reg(R_V0) = over || psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4) < guest_regs.f[0] ? 1 : 0;                                                   \
    }                                                                                                                                                       \
  } while (0)

// Open and close a behaviour's frame (s0 the bomb, s1 its owner).
consteval kit::frame_layout bomb_frame(u32 size, u32 s0, u32 s1, u32 ra) { return {size, {{R_RA, ra}, {R_S1, s1}, {R_S0, s0}}}; }

// 0x09b87318 task_hand_bomb_step_hold: a0 bomb. Grows in the hand (to 3.0 for variant 1), then
// a fuse of 340 frames while the owner carries it: from frame 60 a class-0x02 effect every
// second frame and sound 37 every 15; a burst at the end of the fuse or on release, none when
// it is let go while growing.
KIT_ENTRIES(task_hand_bomb_step_hold);
KIT_BODY(task_hand_bomb_step_hold) {
  KIT_BEGIN(task_hand_bomb_step_hold);
  KIT_FRAME_OPEN(bomb_frame(HOLD_FRAME, HOLD_S0, HOLD_S1, HOLD_RA));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 0) {
    const bool large = variant(reg(R_S0)) == LARGE_VARIANT;
    grow(reg(R_S0), large ? LARGE_GROW_STEP : GROW_STEP, large ? 3.0f : 1.0f);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, actor_carry_check);
    if (reg(R_V0) == CARRIED) {
      KIT_CALL_NOADDR_WITH(2, task_hand_bomb_follow_owner, reg(R_S0), reg(R_S1));
    } else {
      TASK_NODE_STATE_COPY_IF_SET(3, HOLD_DROPPED, HOLD_RECORD);
    }
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) >= 3) {
    KIT_CALL_NOADDR_WITH(4, task_hand_bomb_follow_owner, reg(R_S0), reg(R_S1));
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 1 && frames(reg(R_S0)) >= kit::as_signed(FUSE_START)) {
    psp_store_u8(reg(R_S0) + TASK_HAND_BOMB_STATE, 2);
    psp_store_u8(reg(R_S0) + TASK_HAND_BOMB_SOUND_COUNTDOWN, SOUND_PERIOD);
    if (task_object_in_current_area(reg(R_S0))) {
      TASK_NODE_SOUND_AT(5, reg(R_S0), FUSE_SOUND, psp_load_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE), 1);
    }
  }
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::add(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER), 1));
  reg(R_V0) = CARRIED;
  if (frames(reg(R_S0)) < kit::as_signed(FUSE_END)) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(6, actor_carry_check);
  }
  if (frames(reg(R_S0)) >= kit::as_signed(FUSE_END) || reg(R_V0) != CARRIED) {
    if (task_object_in_current_area(reg(R_S0))) {
      BOMB_BURST(7, variant(reg(R_S0)) == LARGE_VARIANT ? LARGE_BURST_KIND : BURST_KIND);
    }
    TASK_NODE_STATE_COPY_IF_SET(8, HOLD_BURST, HOLD_RECORD);
    KIT_FRAME_RETURN();
  }
  {
    const u32 bomb = reg(R_S0);
    const u32 left = kit::sub(PULSE_BASE, kit::sext16(psp_load_u16(bomb + TASK_OBJECT_FRAME_COUNTER)));
    if (psp_load_u8(bomb + TASK_HAND_BOMB_PULSE_COUNTDOWN) == 0 && kit::as_signed(left) >= kit::as_signed(PULSE_FLOOR) &&
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(bomb + TASK_HAND_BOMB_PULSE_REFERENCE)))) * PULSE_FACTOR >
            static_cast<f32>(kit::as_signed(left))) {
      psp_store_u8(bomb + TASK_HAND_BOMB_PULSE_COUNTDOWN, 2);
    }
    if (psp_load_u8(bomb + TASK_HAND_BOMB_PULSE_COUNTDOWN) != 0) {
      psp_store_u8(bomb + TASK_HAND_BOMB_PULSE_COUNTDOWN, kit::sub(psp_load_u8(bomb + TASK_HAND_BOMB_PULSE_COUNTDOWN), 1));
      if (psp_load_u8(bomb + TASK_HAND_BOMB_PULSE_COUNTDOWN) == 0) psp_store_u16(bomb + TASK_HAND_BOMB_PULSE_REFERENCE, left & 0xFFFF);
    }
  }
  if (task_object_in_current_area(reg(R_S0)) && frames(reg(R_S0)) >= kit::as_signed(FUSE_START)) {
    if ((psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) & 1) != 0) {
      reg(R_A0) = 0xC000;
      reg(R_A1) = 0;
      reg(R_A2) = 2;
      reg(R_A3) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(9, game_sub::spawn_class02_at_position_angled);
    }
    psp_store_u8(reg(R_S0) + TASK_HAND_BOMB_SOUND_COUNTDOWN, kit::sub(psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_SOUND_COUNTDOWN), 1) & 0xFF);
    if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_SOUND_COUNTDOWN) == 0) {
      psp_store_u8(reg(R_S0) + TASK_HAND_BOMB_SOUND_COUNTDOWN, SOUND_PERIOD);
      TASK_NODE_SOUND_AT(10, reg(R_S0), TICK_SOUND, psp_load_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE), 1);
    }
  }
  KIT_CALL_NOADDR_WITH(11, task_hand_bomb_follow_owner, reg(R_S0), reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b87720 task_hand_bomb_step_throw: a0 bomb. Grows in the hand, is held while carried and
// on an ordinary release flies (variant 2 short, the others long) until it lands, then bursts
// in the current area.
KIT_ENTRIES(task_hand_bomb_step_throw);
KIT_BODY(task_hand_bomb_step_throw) {
  KIT_BEGIN(task_hand_bomb_step_throw);
  KIT_FRAME_OPEN(bomb_frame(THROW_FRAME, THROW_S0, THROW_S1, THROW_RA));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 0) {
    grow(reg(R_S0), GROW_STEP, 1.0f);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, actor_carry_check);
    if (reg(R_V0) == CARRIED) {
      KIT_CALL_NOADDR_WITH(2, task_hand_bomb_follow_owner, reg(R_S0), reg(R_S1));
    } else {
      TASK_NODE_STATE_COPY_IF_SET(3, THROW_DROPPED, THROW_RECORD);
    }
  } else if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 1) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, actor_carry_check);
    if (reg(R_V0) == CARRIED || reg(R_V0) == LET_GO) {
      if (reg(R_V0) == LET_GO) {
        if (variant(reg(R_S0)) == SHORT_THROW_VARIANT) {
          throw_at(reg(R_S0), 10.0f, 20.0f);
        } else {
          throw_at(reg(R_S0), 15.0f, 25.0f);
        }
        launch(reg(R_S0));
      }
      KIT_CALL_NOADDR_WITH(5, task_hand_bomb_follow_owner, reg(R_S0), reg(R_S1));
    } else {
      TASK_NODE_STATE_COPY_IF_SET(6, THROW_INTERRUPTED, THROW_RECORD);
    }
  } else if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 2) {
    BOMB_FLIGHT(7);
    if (reg(R_V0) != 0) {
      if (task_object_in_current_area(reg(R_S0))) BOMB_BURST(8, BURST_KIND);
      TASK_NODE_STATE_COPY_IF_SET(9, THROW_LANDED, THROW_RECORD);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b87af0 matrix4_set_identity: a0 a 4x4 float matrix; the identity, row by row.
KIT_BODY(matrix4_set_identity) {
  KIT_ENTER(matrix4_set_identity);
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09b87b08 task_hand_bomb_step_throw_variant: a0 bomb. Grows at 0.05 a frame, is held while
// carried and thrown by variant (5 and 7 flat and far, 4 and 6 high); on landing in the current
// area variant 4 bursts, 5 splashes, 6 and 7 wait 60 frames first; state 4 bursts when the
// owner's watched player comes within 150 units or its time runs out.
KIT_ENTRIES(task_hand_bomb_step_throw_variant);
KIT_BODY(task_hand_bomb_step_throw_variant) {
  KIT_BEGIN(task_hand_bomb_step_throw_variant);
  KIT_FRAME_OPEN(bomb_frame(THROW_FRAME, THROW_S0, THROW_S1, THROW_RA));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 0) {
    grow(reg(R_S0), VARIANT_GROW_STEP, 1.0f);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, actor_carry_check_b);
    if (reg(R_V0) == CARRIED) {
      KIT_CALL_NOADDR_WITH(2, task_hand_bomb_follow_owner, reg(R_S0), reg(R_S1));
    } else {
      TASK_NODE_STATE_COPY_IF_SET(3, VARIANT_DROPPED, THROW_RECORD);
    }
  } else if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 1) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, actor_carry_check_b);
    if (reg(R_V0) == CARRIED || reg(R_V0) == LET_GO) {
      if (reg(R_V0) == LET_GO) {
        const u32 v = variant(reg(R_S0));
        if (v == 5 || v == 7) {
          throw_at(reg(R_S0), 20.0f, 10.0f);
        } else if (v == 4 || v == 6) {
          throw_at(reg(R_S0), 15.0f, 25.0f);
        }
        launch(reg(R_S0));
      }
      KIT_CALL_NOADDR_WITH(5, task_hand_bomb_follow_owner, reg(R_S0), reg(R_S1));
    } else {
      TASK_NODE_STATE_COPY_IF_SET(6, VARIANT_INTERRUPTED, THROW_RECORD);
    }
  } else if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 2) {
    BOMB_FLIGHT(7);
    if (reg(R_V0) != 0 && task_object_in_current_area(reg(R_S0))) {
      const u32 v = variant(reg(R_S0));
      if (v == 7 || v == 6) {
        psp_store_u8(reg(R_S0) + TASK_HAND_BOMB_STATE, 3);
        psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, LANDED_WAIT);
      } else if (v == 5) {
        BOMB_SPLASH(8);
        TASK_NODE_STATE_COPY_IF_SET(9, VARIANT_5_LANDED, THROW_RECORD);
      } else if (v == 4) {
        BOMB_BURST(10, BURST_KIND);
        TASK_NODE_STATE_COPY_IF_SET(11, VARIANT_4_LANDED, THROW_RECORD);
      }
    }
  } else if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 3) {
    if (!count_down(reg(R_S0))) {
      if (task_object_in_current_area(reg(R_S0))) {
        if (variant(reg(R_S0)) == 6) {
          BOMB_BURST(12, BURST_KIND);
        } else {
          BOMB_SPLASH(13);
        }
      }
      TASK_NODE_STATE_COPY_IF_SET(14, VARIANT_WAITED, THROW_RECORD);
    }
  } else if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 4) {
    no_point(reg(R_SP) + THROW_POINT);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_TARGET_PLAYER);
    reg(R_A2) = kit::add(reg(R_SP), THROW_POINT);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(15, player_slots_position_scan);
    reg(R_V1) = near_point(reg(R_S0), reg(R_SP) + THROW_POINT) ? 1 : 0;
    if (reg(R_V1) != 0 || !count_down(reg(R_S0))) {
      reg(R_V1) = reg(R_V1) != 0 ? VARIANT_NEAR : VARIANT_TIME_OUT;
      psp_store_u32(reg(R_SP) + THROW_POINT, reg(R_V1));  // the record to end with
      if (task_object_in_current_area(reg(R_S0))) {
        if (variant(reg(R_S0)) == 8) {
          BOMB_BURST(16, BURST_KIND);
        } else {
          BOMB_SPLASH(17);
        }
      }
      TASK_NODE_STATE_COPY_IF_SET(18, psp_load_u32(reg(R_SP) + THROW_POINT), THROW_RECORD);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b88338 task_hand_bomb_step_place: a0 bomb. Set down once at the hand on its first frame
// (dropped when the owner is interrupted or still carries), then a class-0x0d marker every 32
// frames and a burst when the owner's watched player comes within 150 units or after 300
// frames.
KIT_ENTRIES(task_hand_bomb_step_place);
KIT_BODY(task_hand_bomb_step_place) {
  KIT_BEGIN(task_hand_bomb_step_place);
  KIT_FRAME_OPEN(bomb_frame(PLACE_FRAME, PLACE_S0, PLACE_S1, PLACE_RA));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 0) {
    psp_store_u8(reg(R_S0) + TASK_HAND_BOMB_STATE, 1);
    psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, PLACED_WAIT);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, actor_carry_check_b);
    if (reg(R_V0) != 0xFFFFFFFFu) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(2, actor_carry_check_b);
    }
    if (reg(R_V0) == 0xFFFFFFFFu || reg(R_V0) == CARRIED) {
      TASK_NODE_STATE_COPY_IF_SET(3, PLACE_DROPPED, PLACE_RECORD);
    } else {
      KIT_CALL_NOADDR_WITH(4, task_hand_bomb_follow_owner, reg(R_S0), reg(R_S1));
    }
  } else if (psp_load_u8(reg(R_S0) + TASK_HAND_BOMB_STATE) == 1) {
    no_point(reg(R_SP) + PLACE_POINT);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_TARGET_PLAYER);
    reg(R_A2) = kit::add(reg(R_SP), PLACE_POINT);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, player_slots_position_scan);
    if ((psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) & MARKER_PERIOD_MASK) == 0) {
      reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      reg(R_A1) = MARKER_VARIANT;
      guest_regs.f[12] = 0.5f;
      KIT_CALL_NOADDR(6, game_sub::spawn_class0d_at_position);
    }
    reg(R_V1) = near_point(reg(R_S0), reg(R_SP) + PLACE_POINT) ? 1 : 0;
    if (reg(R_V1) != 0 || !count_down(reg(R_S0))) {
      psp_store_u32(reg(R_SP) + PLACE_POINT, reg(R_V1) != 0 ? PLACE_NEAR : PLACE_TIME_OUT);  // the record to end with
      if (task_object_in_current_area(reg(R_S0))) BOMB_BURST(7, BURST_KIND);
      TASK_NODE_STATE_COPY_IF_SET(8, psp_load_u32(reg(R_SP) + PLACE_POINT), PLACE_RECORD);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
