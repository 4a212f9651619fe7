// The class-0x12 effect's variant 4: pieces flung from the object along two angles with a
// sideways kick, falling with drag and tumbling until they reach the floor; its set-up, update,
// draw queueing and piece draw. Game thread only.
#include "game/kit/prelude.h"
#include "game_records/game_sub/globals.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class12.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 QUARTER_TURN = 0x4000, HALF_TURN = 0x8000;
constexpr u32 TUMBLE_X = 384, TUMBLE_Y = 512;
constexpr u32 PIECE_MESH = 89, QUEUE_LAYER = 5;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 GRAVITY = -2.5f, DRAG = std::bit_cast<f32>(0x3F666666u);  // 0.9
constexpr f32 KICK_UP = 3.0f, KICK_SIDE = 10.0f;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }
u32 e() { return kit::reg(R_S1); }
u32 index() { return kit::reg(R_S2); }
u32 count_of(u32 object) {
  const u32 n = kit::sext16(psp_load_u16(CLASS12_ELEMENT_COUNTS + 2 * psp_load_u8(object + MANAGED_OBJECT_VARIANT)));
  // Room for eight pieces: a larger count from the tables would run past the object.
  return kit::as_signed(n) > kit::as_signed(MANAGED_CLASS12_MAX_ELEMENTS) ? MANAGED_CLASS12_MAX_ELEMENTS : n;
}
f32 radians(u32 a) {
  return ((static_cast<f32>(kit::as_signed(a)) * 360.0f * std::bit_cast<f32>(0x37800000u)) / 360.0f) * TWO_PI;
}
void set_drawn(bool drawn) {
  const u32 f = psp_load_u32(o() + MANAGED_OBJECT_FLAGS);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, drawn ? f | MANAGED_OBJECT_FLAG_DRAWN : f & ~MANAGED_OBJECT_FLAG_DRAWN);
}
f32 get(u32 a) { return psp_load_float(a); }
void put(u32 a, f32 v) { psp_store_float(a, v); }

}  // namespace

// 0x09c88c98 class12_fling_setup: a0 the object. Every piece at the object, flying along the
// object's two angles with the size as its speed, kicked sideways (element 0 one way, the
// others the other), then the first update and the three records. 48-byte frame (ours): the
// record copy +0, the launch vector +16, s0 (object) +32, s1 (element) +36, s2 (index) +40,
// s3 (count) +44; ra in the guest's own slot above the saved registers is ours too: +28.
constexpr kit::frame_layout CLASS12_FLING_SETUP_FRAME{48, {{R_RA, 28}, {R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}}};
KIT_ENTRIES(class12_fling_setup, inner(0x09c88e78), inner(0x09c88fc0));
KIT_BODY(class12_fling_setup) {
  KIT_BEGIN(class12_fling_setup);
  KIT_FRAME_OPEN(CLASS12_FLING_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = count_of(o());
  {
    const f32 s = get(o() + MANAGED_OBJECT_SIZE);
    const f32 ax = radians(psp_load_u8(o() + MANAGED_CLASS12_ANGLE41) * 256), ay = radians(psp_load_u8(o() + MANAGED_CLASS12_ANGLE42) * 256);
    const f32 cx = mm::cos(ax), sx = mm::sin(ax), cy = mm::cos(ay), sy = mm::sin(ay);
    const f32 y1 = 0.0f * cx - s * sx, z1 = 0.0f * sx + s * cx;
    put(sp() + 16, 0.0f * cy + z1 * sy);
    put(sp() + 20, y1);
    put(sp() + 24, z1 * cy - 0.0f * sy);
  }
  psp_store_u16(o() + MANAGED_CLASS12_COUNTER, 0);
  reg(R_S2) = 0;
  reg(R_S1) = o() + MANAGED_CLASS12_ELEMENTS;
  if (kit::as_signed(reg(R_S3)) < 1) goto tail;
  KIT_LABEL(0x09c88e78);  // the piece loop
piece:
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS12_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  psp_store_u32(e() + CLASS12_FLUNG_PIECE_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(2, managed_slot_set_owner);
    psp_store_u8(psp_load_u32(e() + CLASS12_FLUNG_PIECE_SLOT) + MANAGED_SLOT_INDEX, index() & 0xFF);
  }
  psp_store_u8(e() + CLASS12_FLUNG_PIECE_MOVING, 1);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(e() + CLASS12_FLUNG_PIECE_VELOCITY + k, psp_load_u32(sp() + 16 + k));
  psp_store_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_X, psp_load_u8(o() + MANAGED_CLASS12_ANGLE41) * 256);
  psp_store_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_Y, psp_load_u8(o() + MANAGED_CLASS12_ANGLE42) * 256);
  psp_store_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_Z, index() == 0 ? 0 : HALF_TURN);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(e() + CLASS12_FLUNG_PIECE_POSITION + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  {
    const u32 y = psp_load_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_Y);
    const f32 a = radians(index() == 0 ? kit::add(y, QUARTER_TURN) : kit::sub(y, QUARTER_TURN));
    const f32 c = mm::cos(a), s = mm::sin(a);
    put(e() + CLASS12_FLUNG_PIECE_VELOCITY, get(e() + CLASS12_FLUNG_PIECE_VELOCITY) + (0.0f * c + KICK_SIDE * s));
    put(e() + CLASS12_FLUNG_PIECE_VELOCITY + 4, get(e() + CLASS12_FLUNG_PIECE_VELOCITY + 4) + KICK_UP);
    put(e() + CLASS12_FLUNG_PIECE_VELOCITY + 8, get(e() + CLASS12_FLUNG_PIECE_VELOCITY + 8) + (KICK_SIDE * c - 0.0f * s));
  }
  reg(R_S2) = kit::sext16(kit::add(index(), 1));
  reg(R_S1) = kit::add(reg(R_S1), CLASS12_ELEMENT_SIZE);
  if (kit::as_signed(index()) < kit::as_signed(reg(R_S3))) goto piece;
  KIT_LABEL(0x09c88fc0);  // the first update and the records
tail:
  reg(R_A0) = o();
  KIT_CALL_NOADDR(3, class12_fling_update);
  MANAGED_STATE_SET(4, o(), FLING_RUN, sp());
  MANAGED_RECORD_SET(5, o(), FLING_HANDLER_A, sp(), MANAGED_CLASS12_HANDLER_A);
  MANAGED_RECORD_SET(6, o(), FLING_HANDLER_B, sp(), MANAGED_CLASS12_HANDLER_B);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c890f0 class12_fling_update: a0 the object. The frame limit, then every moving piece
// moves, tumbles, falls with drag and stops on the floor; no moving piece ends the object.
// 48-byte frame (ours): the record copy +0, s0 (object) +32, s1 (element) +36, s2 (index) +40,
// s3 (count) +44, s4 (a piece moved) +16, ra +28.
constexpr kit::frame_layout CLASS12_FLING_UPDATE_FRAME{
    48, {{R_RA, 28}, {R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_S4, 16}}};
KIT_ENTRIES(class12_fling_update, inner(0x09c891f8), inner(0x09c8931c));
KIT_BODY(class12_fling_update) {
  KIT_BEGIN(class12_fling_update);
  KIT_FRAME_OPEN(CLASS12_FLING_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  set_drawn(true);
  psp_store_u16(o() + MANAGED_CLASS12_COUNTER, kit::add(psp_load_u16(o() + MANAGED_CLASS12_COUNTER), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(FRAME_LIMITS + 2 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)))) <
      kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_COUNTER)))) {
    set_drawn(false);
    MANAGED_STATE_SET(1, o(), FLING_EXPIRED, sp());
  }
  reg(R_S4) = 0;
  reg(R_S3) = count_of(o());
  reg(R_S2) = 0;
  reg(R_S1) = o() + MANAGED_CLASS12_ELEMENTS;
  if (kit::as_signed(reg(R_S3)) < 1) goto tail;
  KIT_LABEL(0x09c891f8);  // the piece loop
piece:
  {
    const u32 slot = psp_load_u32(e() + CLASS12_FLUNG_PIECE_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  if (psp_load_u8(e() + CLASS12_FLUNG_PIECE_MOVING) == 0) goto next;
  reg(R_S4) = 1;
  for (u32 k = 0; k < 12; k += 4) {
    put(e() + CLASS12_FLUNG_PIECE_POSITION + k, get(e() + CLASS12_FLUNG_PIECE_POSITION + k) + get(e() + CLASS12_FLUNG_PIECE_VELOCITY + k));
  }
  psp_store_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_X, kit::sub(psp_load_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_X), TUMBLE_X));
  psp_store_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_Y, index() == 0 ? kit::add(psp_load_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_Y), TUMBLE_Y)
                                                 : kit::sub(psp_load_u16(e() + CLASS12_FLUNG_PIECE_ANGLE_Y), TUMBLE_Y));
  put(e() + CLASS12_FLUNG_PIECE_VELOCITY + 4, get(e() + CLASS12_FLUNG_PIECE_VELOCITY + 4) + GRAVITY);
  for (u32 k = 0; k < 12; k += 4) put(e() + CLASS12_FLUNG_PIECE_VELOCITY + k, get(e() + CLASS12_FLUNG_PIECE_VELOCITY + k) * DRAG);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = e() + CLASS12_FLUNG_PIECE_POSITION;
  KIT_CALL_NOADDR(2, collision_floor_height_below);
  if (get(e() + CLASS12_FLUNG_PIECE_POSITION + 4) <= guest_regs.f[0]) psp_store_u8(e() + CLASS12_FLUNG_PIECE_MOVING, 0);
  {
    const u32 slot = psp_load_u32(e() + CLASS12_FLUNG_PIECE_SLOT);
    if (slot != 0) {
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(e() + CLASS12_FLUNG_PIECE_POSITION + k));
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
    }
  }
next:
  reg(R_S2) = kit::sext16(kit::add(index(), 1));
  reg(R_S1) = kit::add(reg(R_S1), CLASS12_ELEMENT_SIZE);
  if (kit::as_signed(index()) < kit::as_signed(reg(R_S3))) goto piece;
  KIT_LABEL(0x09c8931c);  // the end test
tail:
  if (reg(R_S4) == 0) {
    set_drawn(false);
    MANAGED_STATE_SET(3, o(), FLING_LANDED, sp());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c893b0 class12_fling_slot_draw: a0 the object, a1 a piece's slot; mesh 89 turned by the
// piece's three angles at the slot. 96-byte frame (ours): the matrix +0, s0 (object) +64,
// ra +76.
constexpr kit::frame_layout CLASS12_FLING_SLOT_DRAW_FRAME{96, {{R_S0, 64}, {R_RA, 76}}};
KIT_ENTRIES(class12_fling_slot_draw);
KIT_BODY(class12_fling_slot_draw) {
  KIT_BEGIN(class12_fling_slot_draw);
  KIT_FRAME_OPEN(CLASS12_FLING_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 piece = o() + MANAGED_CLASS12_ELEMENTS + CLASS12_ELEMENT_SIZE * psp_load_u8(reg(R_A1) + MANAGED_SLOT_INDEX);
    mm::mat4 m = mm::mul(mm::mul(mm::identity(), mm::rot_x(radians(psp_load_u16(piece + CLASS12_FLUNG_PIECE_ANGLE_X)))),
                         mm::rot_y(radians(psp_load_u16(piece + CLASS12_FLUNG_PIECE_ANGLE_Y))));
    m = mm::mul(mm::rot_z(radians(psp_load_u16(piece + CLASS12_FLUNG_PIECE_ANGLE_Z))), m);
    for (u32 k = 0; k < 3; ++k) m.at(3, k) = get(reg(R_A1) + MANAGED_SLOT_POSITION + 4 * k);
    m.at(3, 3) = 1.0f;
    mm::store(sp(), m);
  }
  reg(R_A0) = sp();
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = PIECE_MESH;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c89670 class12_fling_draw: a0 the object; every shown piece's slot into layer 5. 32-byte
// frame (ours): s0 (object) +0, s1 (element) +4, s2 (index) +8, s3 (count) +12, ra +28.
constexpr kit::frame_layout CLASS12_FLING_DRAW_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(class12_fling_draw, inner(0x09c896a8), inner(0x09c896f0));
KIT_BODY(class12_fling_draw) {
  KIT_BEGIN(class12_fling_draw);
  KIT_FRAME_OPEN(CLASS12_FLING_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = count_of(o());
  reg(R_S2) = 0;
  reg(R_S1) = o() + MANAGED_CLASS12_ELEMENTS;
  if (kit::as_signed(reg(R_S3)) < 1) goto leave;
  KIT_LABEL(0x09c896a8);  // the piece loop
piece:
  {
    const u32 slot = psp_load_u32(e() + CLASS12_FLUNG_PIECE_SLOT);
    if (slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) {
      MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, slot);
    }
  }
  reg(R_S2) = kit::sext16(kit::add(index(), 1));
  reg(R_S1) = kit::add(reg(R_S1), CLASS12_ELEMENT_SIZE);
  if (kit::as_signed(index()) < kit::as_signed(reg(R_S3))) goto piece;
  KIT_LABEL(0x09c896f0);  // the epilogue
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
