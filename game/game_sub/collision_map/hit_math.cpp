// Small routines of the attack-hit code: the rotation matrices that build an actor's
// orientation from its angles, an attack's hit budget, its effect flags applied to the hit
// actor, a hit zone's part bits and the attack class ranges. Game thread only; no state.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/shape_list_entry.h"
#include "game_records/eboot/vec4.h"

namespace game::game_sub {
namespace {

namespace vi = eboot::vfpu_inline;

constexpr f32 UNITS_TO_RADIANS = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536
constexpr f32 RADIANS_TO_QUARTERS = 0.63661975f;                    // 2 / pi

// A 3x3 matrix as three columns of three floats, 16 bytes apart.
struct Columns {
  f32 c[3][3];
};
Columns load_columns(u32 m) {
  Columns out;
  for (u32 j = 0; j < 3; ++j) {
    for (u32 i = 0; i < 3; ++i) out.c[j][i] = psp_load_float(m + 16 * j + 4 * i);
  }
  return out;
}
void store_columns(u32 m, const Columns& in) {
  for (u32 j = 0; j < 3; ++j) {
    for (u32 i = 0; i < 3; ++i) psp_store_float(m + 16 * j + 4 * i, in.c[j][i]);
  }
}
// out.col[to] = a * in.col[x] + b * in.col[y].
void combine(Columns& out, const Columns& in, u32 to, f32 a, u32 x, f32 b, u32 y) {
  for (u32 i = 0; i < 3; ++i) out.c[to][i] = a * in.c[x][i] + b * in.c[y][i];
}
// The sine and cosine of an angle in radians, by the vector unit's quarter turns.
void sin_cos(f32 radians, f32& s, f32& c) {
  const f32 quarters = radians * RADIANS_TO_QUARTERS;
  s = vi::unary(vi::VSIN, quarters);
  c = vi::unary(vi::VCOS, quarters);
}

}  // namespace

// 0x09c41b00 mat3_rotate_z: a0 out = a1 x Rz(f12); out may be a1.
KIT_BODY(mat3_rotate_z) {
  KIT_ENTER(mat3_rotate_z);
  f32 s, c;
  sin_cos(guest_regs.f[12], s, c);
  const Columns in = load_columns(kit::reg(R_A1));
  Columns out = in;
  combine(out, in, 0, c, 0, s, 1);
  combine(out, in, 1, -s, 0, c, 1);
  store_columns(kit::reg(R_A0), out);
  KIT_RETURN();
}

// 0x09c41bb0 mat3_rotate_x: a0 out = a1 x Rx(f12); out may be a1.
KIT_BODY(mat3_rotate_x) {
  KIT_ENTER(mat3_rotate_x);
  f32 s, c;
  sin_cos(guest_regs.f[12], s, c);
  const Columns in = load_columns(kit::reg(R_A1));
  Columns out = in;
  combine(out, in, 1, c, 1, s, 2);
  combine(out, in, 2, -s, 1, c, 2);
  store_columns(kit::reg(R_A0), out);
  KIT_RETURN();
}

// 0x09c41c60 mat3_rotate_y: a0 out = a1 x Ry(f12); out may be a1.
KIT_BODY(mat3_rotate_y) {
  KIT_ENTER(mat3_rotate_y);
  f32 s, c;
  sin_cos(guest_regs.f[12], s, c);
  const Columns in = load_columns(kit::reg(R_A1));
  Columns out = in;
  combine(out, in, 0, c, 0, -s, 2);
  combine(out, in, 2, s, 0, c, 2);
  store_columns(kit::reg(R_A0), out);
  KIT_RETURN();
}

// 0x09c41d10 collision_mat4_identity: a0 a 64-byte matrix.
KIT_BODY(collision_mat4_identity) {
  KIT_ENTER(collision_mat4_identity);
  for (u32 k = 0; k < 16; ++k) psp_store_float(kit::reg(R_A0) + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09c41d28 angle_triplet_to_radians: a0 out (four floats), a1 three words whose low
// halfwords are 16-bit angles; the fourth float 0.
KIT_BODY(angle_triplet_to_radians) {
  KIT_ENTER(angle_triplet_to_radians);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(kit::reg(R_A0) + 4 * i, static_cast<f32>(psp_load_u16(kit::reg(R_A1) + 4 * i)) * UNITS_TO_RADIANS);
  }
  psp_store_u32(kit::reg(R_A0) + VEC4_W, 0);
  KIT_RETURN();
}

namespace {
constexpr u32 PLAYER_TIMER_SET = 1800;

void add16(u32 address, u32 amount) { psp_store_u16(address, psp_load_u16(address) + amount); }
}  // namespace

// 0x09c44e70 attack_hit_count_step: a0 attack (hits left non-zero). One hit fewer; a re-arm
// value then re-arms the attack with a new hit serial. The attack in s0 (16-byte frame: s0 +0,
// ra +12).
constexpr kit::frame_layout ATTACK_HIT_COUNT_STEP_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(attack_hit_count_step);
KIT_BODY(attack_hit_count_step) {
  KIT_BEGIN(attack_hit_count_step);
  KIT_FRAME_OPEN(ATTACK_HIT_COUNT_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 budget = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_BUDGET);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_BUDGET, (budget & 0xF0) | (((budget & 0x0F) - 1) & 0xFF));
  }
  kit::reg(R_V0) = kit::srl(psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_BUDGET), 4);
  if (kit::reg(R_V0) != 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DELAY, kit::reg(R_V0));
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 1);
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::game_state_next_serial);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OBJECT_ID, kit::reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c44ed8 actor_monster_without_1755: a0 actor; v0 1 for a monster whose byte +1755 is 0.
KIT_BODY(actor_monster_without_1755) {
  KIT_ENTER(actor_monster_without_1755);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_CATEGORY) != 0 && psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_CONTROLLED) == 0;
  KIT_RETURN();
}

// 0x09c44f08 attack_effects_apply: a0 the hit actor, a1 the attack: its effect flags add its
// amount to the actor's effect counters (16-bit, wrapping); a player character also gets the
// player-only counters and timers.
KIT_BODY(attack_effects_apply) {
  KIT_ENTER(attack_effects_apply);
  const u32 actor = kit::reg(R_A0), attack = kit::reg(R_A1);
  const u32 flags = psp_load_u16(attack + TASK_OBJECT_ELEMENT_FLAGS);
  const u32 amount = psp_load_u8(attack + TASK_OBJECT_ELEMENT_VALUE);
  const bool player = psp_load_u8(actor + GAME_ACTOR_CATEGORY) == 0;
  if ((flags & 0x0002) != 0) {
    const u32 alt = psp_load_u8(attack + TASK_OBJECT_ALT_AMOUNT);
    if ((alt & 0x80) != 0 && player) {
      add16(actor + PLAYER_CHARACTER_PAIR_ARG_B, alt & 0x7F);
    } else {
      add16(actor + (GAME_ACTOR_STATUS_AMOUNTS + 4), amount);
    }
  }
  if ((flags & 0x0004) != 0) add16(actor + (GAME_ACTOR_STATUS_AMOUNTS + 6), amount);
  if ((flags & 0x0001) != 0) add16(actor + GAME_ACTOR_STATUS_AMOUNTS, amount);
  if ((flags & 0x0008) != 0) add16(actor + (GAME_ACTOR_STATUS_AMOUNTS + 2), amount);
  if (player) {
    if ((flags & 0x0200) != 0) add16(actor + PLAYER_CHARACTER_ACCUM4_PENDING, amount);
    if ((flags & 0x0400) != 0) psp_store_u16(actor + PLAYER_CHARACTER_ARM_4346, PLAYER_TIMER_SET);
    if ((flags & 0x0800) != 0) psp_store_u16(actor + PLAYER_CHARACTER_GUARD_OVERRIDE, PLAYER_TIMER_SET);
    if ((flags & 0x1000) != 0) add16(actor + PLAYER_CHARACTER_ARM_4366, amount);
  }
  KIT_RETURN();
}

// 0x09c45040 hit_zone_part_bits: a0 actor, a1 hit-zone record; v0 bit 0 for a zone of part A
// (bits 0x03) whose counter +1589 is positive, bit 1 for part B (0x0C) with +1588 positive.
KIT_BODY(hit_zone_part_bits) {
  KIT_ENTER(hit_zone_part_bits);
  const u32 bits = psp_load_u8(kit::reg(R_A1) + SHAPE_LIST_ENTRY_ZONE_PART_BITS);
  u32 r = 0;
  if ((bits & 0x03) != 0 && kit::as_signed(kit::sext8(psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_BYTE_1589))) > 0) r |= 1;
  if ((bits & 0x0C) != 0 && kit::as_signed(kit::sext8(psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_BYTE_1588))) > 0) r |= 2;
  kit::reg(R_V0) = r;
  KIT_RETURN();
}

// 0x09c450e0 attack_class_in_22_25: a0 class (low byte); v0 1 for 22 to 25.
KIT_BODY(attack_class_in_22_25) {
  KIT_ENTER(attack_class_in_22_25);
  kit::reg(R_V0) = ((kit::reg(R_A0) & 0xFF) - 22) < 4 ? 1 : 0;
  KIT_RETURN();
}

// 0x09c450f0 attack_class_in_26_30: a0 class (low byte); v0 1 for 26 to 30.
KIT_BODY(attack_class_in_26_30) {
  KIT_ENTER(attack_class_in_26_30);
  kit::reg(R_V0) = ((kit::reg(R_A0) & 0xFF) - 26) < 5 ? 1 : 0;
  KIT_RETURN();
}

// 0x09c45090 attack_class_in_22_30: a0 class (low byte); v0 1 for 22 to 30, through the two
// range tests. The class in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout ATTACK_CLASS_IN_22_30_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(attack_class_in_22_30);
KIT_BODY(attack_class_in_22_30) {
  KIT_BEGIN(attack_class_in_22_30);
  KIT_FRAME_OPEN(ATTACK_CLASS_IN_22_30_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, attack_class_in_22_25);
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, attack_class_in_26_30);
    kit::reg(R_V0) = (kit::reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  } else {
    kit::reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
