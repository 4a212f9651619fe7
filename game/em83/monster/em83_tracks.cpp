// The em83 motion-key tracks: the start that picks a track set, and the three track steps (A does
// nothing, B sets the vertical speed, C the forward speed) that follow a key list frame by frame.
// Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"

#include "game_records/eboot/move_curve_key.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

constexpr u32 LATE_SET = 3, LATE_SET_FRAME = 38;
constexpr f32 FALL_LIMIT = -50.0f;

// The track's key list for the monster's set, 0 none.
u32 key_list(u32 monster, u32 table) {
  return psp_load_u32(table + 4 * psp_load_u8(monster + EM83_MONSTER_TRACK_SET));
}
// The frame the track is read at: 0.0 while layer 0's gate is set.
f32 track_frame(u32 monster) {
  if (psp_load_u8(monster + GAME_ACTOR_ANIMATION_GATE) != 0) return 0.0f;
  return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(monster + EM83_MONSTER_TRACK_FRAME))));
}
// True when the key search stops at the key at a1 (its frame at or past f12, unordered, or 0.0).
bool search_stops() {
  const f32 x = psp_load_float(reg(R_A1));
  return !(x < guest_regs.f[12]) || x == 0.0f;
}
// The segment's speed per game frame: (y(i) - y(i-1)) / ((x(i) - x(i-1)) / step).
f32 segment_speed(u32 monster) {
  const u32 k = reg(R_A1);
  const f32 dy = psp_load_float(k + MOVE_CURVE_KEY_VALUE) - psp_load_float(k - MOVE_CURVE_KEY_SIZE + MOVE_CURVE_KEY_VALUE);
  const f32 dx = psp_load_float(k) - psp_load_float(k - MOVE_CURVE_KEY_SIZE);
  return dy / (dx / psp_load_float(monster + GAME_ACTOR_LAYER0_STEP));
}

}  // namespace

// 0x09d1e4d0 em83_track_start: a0 the monster, a1 the track set (low byte). Sets 0 to 2 run tracks
// B and C from frame 0, set 3 track B from frame 38, any other none; the velocity and
// acceleration are cleared in every case.
KIT_BODY(em83_track_start) {
  KIT_BEGIN(em83_track_start);
  {
    const u32 m = reg(R_A0);
    const u32 set = reg(R_A1) & 0xFF;
    psp_store_u8(m + EM83_MONSTER_TRACK_A_ON, 0);
    psp_store_u8(m + EM83_MONSTER_TRACK_B_ON, 0);
    psp_store_u8(m + EM83_MONSTER_TRACK_C_ON, 0);
    psp_store_u8(m + EM83_MONSTER_TRACK_SET, set);
    if (set < LATE_SET) {
      psp_store_u8(m + EM83_MONSTER_TRACK_B_ON, 1);
      psp_store_u8(m + EM83_MONSTER_TRACK_C_ON, 1);
      psp_store_u16(m + EM83_MONSTER_TRACK_FRAME, 0);
    } else if (set == LATE_SET) {
      psp_store_u8(m + EM83_MONSTER_TRACK_B_ON, 1);
      psp_store_u16(m + EM83_MONSTER_TRACK_FRAME, LATE_SET_FRAME);
    }
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d1e558 em83_track_a_step: a0 the monster; track A has no curve: 0.
KIT_BODY(em83_track_a_step) {
  KIT_ENTER(em83_track_a_step);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1e560 em83_track_b_step: a0 the monster; the vertical speed from the set's key list. v0 = 2
// once past the last key (the monster then falls 1.0 faster a frame down to -50.0), else 0. The
// key search (0x09d1e5dc) keeps the key's address in a1 and the frame in f12; 0x09d1e678 returns.
KIT_ENTRIES(em83_track_b_step, inner(0x09d1e5dc), inner(0x09d1e678));
KIT_BODY(em83_track_b_step) {
  KIT_BEGIN(em83_track_b_step);
  reg(R_V0) = 0;
  reg(R_V1) = key_list(reg(R_A0), EM83_TRACK_B_LISTS);
  if (reg(R_V1) == 0) goto done;
  guest_regs.f[12] = track_frame(reg(R_A0));
  if (guest_regs.f[12] == 0.0f || guest_regs.f[12] == 1.0f) goto done;
  reg(R_A1) = kit::add(reg(R_V1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d1e5dc);  // the key search
  while (!search_stops()) reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
  if (psp_load_float(reg(R_A1)) == 0.0f) {
    const f32 v = psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A);
    if (v > FALL_LIMIT) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, v - 1.0f);
    reg(R_V0) = 2;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_speed(reg(R_A0)));
  }
done:
  KIT_LABEL(0x09d1e678);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e680 em83_track_c_step: a0 the monster; the forward speed from the set's key list. v0 = 4
// once past the last key (the speed then left as it is), else 0. The key search (0x09d1e6fc)
// keeps the key's address in a1 and the frame in f12; 0x09d1e770 returns.
KIT_ENTRIES(em83_track_c_step, inner(0x09d1e6fc), inner(0x09d1e770));
KIT_BODY(em83_track_c_step) {
  KIT_BEGIN(em83_track_c_step);
  reg(R_V0) = 0;
  reg(R_V1) = key_list(reg(R_A0), EM83_TRACK_C_LISTS);
  if (reg(R_V1) == 0) goto done;
  guest_regs.f[12] = track_frame(reg(R_A0));
  if (guest_regs.f[12] == 0.0f || guest_regs.f[12] == 1.0f) goto done;
  reg(R_A1) = kit::add(reg(R_V1), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d1e6fc);  // the key search
  while (!search_stops()) reg(R_A1) = kit::add(reg(R_A1), MOVE_CURVE_KEY_SIZE);
  if (psp_load_float(reg(R_A1)) == 0.0f) {
    reg(R_V0) = 4;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, segment_speed(reg(R_A0)));
  }
done:
  KIT_LABEL(0x09d1e770);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em83
