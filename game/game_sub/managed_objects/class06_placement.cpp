// Class 0x06: the queueing of its visible records, and the three ways a record gets a world
// position (a fresh random start around the owner's joint, an offset chained from record to
// record, a jittered position shared by the first three). Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 CLASS06_RENDER_LAYER = 7;
constexpr u32 LEVEL_DEFAULT_LIMIT = 15;
constexpr u32 LEVEL_SHIFTED = 255;
constexpr u32 RESPAWN_FRESH = 0, RESPAWN_DELAY = 1;
constexpr u32 RECORDS_CHAINED = 5;
constexpr u32 VARIANT_UNPLACED = 11;
constexpr f32 SHIFT[] = {45.0f, 10.0f, 32.0f};

// The respawn's 96-byte frame: the matrix +16, s0 (object) +80, s1 (record) +84, s2 (mode) +88,
// ra +92.
constexpr u32 FRAME_M = 16;

f32 ld(u32 address) { return psp_load_float(address); }
u32 record_count(u32 object) {
  return kit::sext16(psp_load_u16(CLASS06_RECORD_COUNTS + 2 * psp_load_u8(object + MANAGED_OBJECT_VARIANT)));
}
f32 jitter(u32 r) { return static_cast<f32>(kit::as_signed(kit::sub(r & 31, 16))); }

// v (x, y, z at `v`) turned by the matrix at `m`: x row 0 + y row 1 + z row 2.
void turn(u32 m, const f32 v[3], f32 out[3]) {
  for (u32 c = 0; c < 3; ++c) out[c] = v[0] * ld(m + 4 * c) + v[1] * ld(m + 16 + 4 * c) + v[2] * ld(m + 32 + 4 * c);
}
// The position at `p` placed by the matrix at `m`: turned, then moved by its translation.
void place(u32 m, u32 p) {
  const f32 v[3] = {ld(p), ld(p + 4), ld(p + 8)};
  f32 t[3];
  turn(m, v, t);
  for (u32 c = 0; c < 3; ++c) psp_store_float(p + 4 * c, t[c] + ld(m + 48 + 4 * c));
}

}  // namespace

// 0x09c61cc0 class06_draw (virtual +20): a0 object; every record's slot not hidden into render
// list 7. 16-byte frame: s0 (count) +0, s1 (index) +4, s2 (record) +8, ra +12.
constexpr kit::frame_layout CLASS06_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(class06_draw, inner(0x09c61cf8), inner(0x09c61d40));
KIT_BODY(class06_draw) {
  KIT_BEGIN(class06_draw);
  KIT_FRAME_OPEN(CLASS06_DRAW_FRAME);
  reg(R_S0) = record_count(reg(R_A0));
  reg(R_S2) = reg(R_A0) + MANAGED_CLASS06_RECORDS;
  reg(R_S1) = 0;
  while (kit::slt(reg(R_S1), reg(R_S0))) {
    KIT_LABEL(0x09c61cf8);  // one record
    if (psp_load_u32(reg(R_S2) + MANAGED_CLASS06_RECORD_SLOT) != 0 &&
        (psp_load_u32(psp_load_u32(reg(R_S2) + MANAGED_CLASS06_RECORD_SLOT) + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = CLASS06_RENDER_LAYER;
      reg(R_A2) = psp_load_u32(reg(R_S2) + MANAGED_CLASS06_RECORD_SLOT);
      reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(1, eboot::draw_list_insert);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), MANAGED_CLASS06_RECORD_SIZE);
  }
  KIT_LABEL(0x09c61d40);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c62788 class06_record_respawn: a0 object, a1 record, a2 mode (byte). Mode 1 delays a
// young record; mode 0 ages it by 4, shrinks it toward 0.2 of the size at the level's limit and
// starts it at a random offset around the owner's joint (or the object without owner).
constexpr kit::frame_layout CLASS06_RECORD_RESPAWN_FRAME{96, {{R_RA, 92}, {R_S2, 88}, {R_S1, 84}, {R_S0, 80}}};
KIT_BODY(class06_record_respawn) {
  KIT_BEGIN(class06_record_respawn);
  KIT_FRAME_OPEN(CLASS06_RECORD_RESPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  {
    const u32 level = psp_load_u8(reg(R_S0) + MANAGED_CLASS06_LEVEL);
    const u32 limit = level == 0 || level == LEVEL_SHIFTED ? LEVEL_DEFAULT_LIMIT : level;
    const u32 state = kit::sext16(psp_load_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_STATE));
    if (reg(R_S2) == RESPAWN_DELAY) {
      if (kit::slt(kit::add(state, 4), limit)) psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_PHASE, 0xFFFE);
      goto done;
    }
    if (reg(R_S2) != RESPAWN_FRESH) goto done;
    psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_STATE, kit::add(state, 4));
    const f32 aged = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_STATE))));
    psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_SCALE,
                    ld(reg(R_S0) + MANAGED_OBJECT_SIZE) * (1.0f - (0.8f / static_cast<f32>(limit)) * aged));
  }
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_ANGLE_Z, reg(R_V0));
  if (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) != 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::actor_joint_plus208, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER),
                         psp_load_u8(reg(R_S0) + MANAGED_CLASS06_JOINT));
    for (u32 k = 0; k < 64; k += 4) psp_store_u32(reg(R_SP) + FRAME_M + k, psp_load_u32(reg(R_V0) + k));
  } else {
    mm::mat4 m = mm::identity();
    for (u32 c = 0; c < 3; ++c) m.at(3, c) = ld(reg(R_S0) + MANAGED_OBJECT_POSITION + 4 * c);
    mm::store(reg(R_SP) + FRAME_M, m);
  }
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION, ld(reg(R_S0) + MANAGED_OBJECT_SIZE) * jitter(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION + 4, ld(reg(R_S0) + MANAGED_OBJECT_SIZE) * jitter(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION + 8, ld(reg(R_S0) + MANAGED_OBJECT_SIZE) * jitter(reg(R_V0)));
  {
    const u32 p = reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION, m = reg(R_SP) + FRAME_M;
    if (psp_load_u8(reg(R_S0) + MANAGED_CLASS06_LEVEL) == LEVEL_SHIFTED) {
      for (u32 c = 0; c < 3; ++c) psp_store_float(p + 4 * c, ld(p + 4 * c) * 0.6f + SHIFT[c]);
    }
    const f32 off[3] = {ld(p), ld(p + 4), ld(p + 8)};
    const f32 vec[3] = {ld(reg(R_S0) + MANAGED_CLASS06_VECTOR), ld(reg(R_S0) + MANAGED_CLASS06_VECTOR + 4), ld(reg(R_S0) + MANAGED_CLASS06_VECTOR + 8)};
    f32 turned[3], v[3];
    turn(m, off, turned);
    turn(m, vec, v);
    for (u32 c = 0; c < 3; ++c) psp_store_float(p + 4 * c, turned[c] + (ld(m + 48 + 4 * c) + v[c]));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c62a68 class06_record_to_world: a0 object, a1 record, a2 index (i16); the record's offset
// made a world position (the object's, then the owner's joint), passed on to the next record;
// the first record also sounds the class's cue there. 32-byte frame: s0 (object) +16,
// s1 (record) +20, s2 (index) +24, ra +28.
constexpr kit::frame_layout CLASS06_RECORD_TO_WORLD_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(class06_record_to_world) {
  KIT_BEGIN(class06_record_to_world);
  KIT_FRAME_OPEN(CLASS06_RECORD_TO_WORLD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext16(reg(R_A2));
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_ANGLE_Z, reg(R_V0));
  for (u32 c = 0; c < 12; c += 4) {
    psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION + c,
                    ld(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION + c) + ld(reg(R_S0) + MANAGED_OBJECT_POSITION + c));
  }
  if (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) != 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::actor_joint_plus208, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER),
                         psp_load_u8(reg(R_S0) + MANAGED_CLASS06_JOINT));
    place(reg(R_V0), reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION);
  }
  if (kit::slt(reg(R_S2), RECORDS_CHAINED)) {
    for (u32 c = 0; c < 16; c += 4) {
      psp_store_u32(reg(R_S1) + MANAGED_CLASS06_RECORD_SIZE + MANAGED_CLASS06_RECORD_POSITION + c, psp_load_u32(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION + c));
    }
  }
  if (reg(R_S2) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION;
    KIT_CALL_NOADDR(3, class06_play_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c62b80 class06_record_place: a0 object, a1 record 0, a2 index (i16). Index 0 gets a
// jittered object position (by the owner's joint but for variant 11; without an owner it stays
// jittered); indices 1 and 2 copy it. 32-byte frame: s0 (object) +16, s1 (records) +20, ra +28.
constexpr kit::frame_layout CLASS06_RECORD_PLACE_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(class06_record_place) {
  KIT_BEGIN(class06_record_place);
  KIT_FRAME_OPEN(CLASS06_RECORD_PLACE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (kit::sext16(reg(R_A2)) == 1 || kit::sext16(reg(R_A2)) == 2) {
    for (u32 c = 0; c < 16; c += 4) {
      psp_store_u32(reg(R_S1) + MANAGED_CLASS06_RECORD_SIZE * (reg(R_A2) & 0xFFFF) + MANAGED_CLASS06_RECORD_POSITION + c,
                    psp_load_u32(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION + c));
    }
    goto done;
  }
  if (kit::sext16(reg(R_A2)) != 0) goto done;
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION, ld(reg(R_S0) + MANAGED_OBJECT_POSITION) + jitter(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION + 4, ld(reg(R_S0) + MANAGED_OBJECT_POSITION + 4) + jitter(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION + 8, ld(reg(R_S0) + MANAGED_OBJECT_POSITION + 8) + jitter(reg(R_V0)));
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == VARIANT_UNPLACED) goto done;
  if (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) == 0) goto done;
  KIT_CALL_NOADDR_WITH(4, eboot::actor_joint_plus208, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER),
                       psp_load_u8(reg(R_S0) + MANAGED_CLASS06_JOINT));
  place(reg(R_V0), reg(R_S1) + MANAGED_CLASS06_RECORD_POSITION);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
