// The class-0x0d effect's start and end: the start resets the age, gives some kinds a random yaw
// or an offset start, plays the kind's start sound and fills every piece through the kind's
// piece initialiser (a table of the overlay's data) with its render slot; the end returns the
// slots and kills the object. Both run as steps named by the object's step record. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/managed_object_0d.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
using namespace class0d;

constexpr u32 COLUMN_TAIL_COUNT = 6;
constexpr u32 KIND_OFFSET_START = 9;
constexpr f32 TWO_PI = 6.2831855f;
// The start's frame: the record copy +0, s0 to s4 +16 to +32, f20 to f30 +36 to +76, ra +80.
constexpr u32 ST_FRAME = 96, ST_RA = 80;

u32 piece() { return kit::reg(R_S2); }
f32 size() { return psp_load_float(kit::reg(R_S4) + MANAGED_OBJECT0D_SIZE); }
u32 index() { return kit::sext16(kit::reg(R_S3)); }
s16 table16(u32 table) { return static_cast<s16>(psp_load_u16(table + 2 * index())); }
// spread(R, k): the low 16 bits of trunc(((R & 0x3FF) - 512) x k x 65536 / 360 + 0.5), with the
// start's constants 0.5, 360 and 65536 in f26 to f28.
u32 spread(u32 r, f32 k) {
  const f32 x = static_cast<f32>(kit::as_signed(kit::sub(r & 0x3FF, 512)));
  return kit::trunc_w(x * k * guest_regs.f[28] / guest_regs.f[27] + guest_regs.f[26]) & 0xFFFF;
}
void set_timer(u32 t) { psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_TIMER, t); }
void set_scale(f32 s) { psp_store_float(piece() + MANAGED_OBJECT0D_PIECE_SCALE, s); }
void set_spin(u32 spin) { psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_SPIN, spin); }
void set_spin_step(u32 step) { psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_SPIN_STEP, step); }
void offset_at_position(f32 lift) {
  const u32 o = kit::reg(R_S4) + MANAGED_OBJECT_POSITION;
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + k, psp_load_u32(o + k));
  psp_store_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 4, psp_load_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 4) + lift);
}
bool random_yaw_kind(u32 kind) {
  return kind == 40 || kind == 29 || kind == 26 || kind == 21 || kind == 20 || kind == 19;
}

}  // namespace

// 0x09c709f0 class0d_start: a0 the object. 96-byte frame: the record copy +0, s0 to s4 +16 to
// +32, f20 to f30 +36 to +76, ra +80. Through the piece loop and its initialisers: s4 the
// object, s2 the piece, s3 its index (s16), s1 the count, s0 0xFFFF, and f20 to f30 the constants
// 30, 2, 0.002, 0.2, 0.0005, 0.09, 0.5, 360, 65536, 0.001 and 1.
constexpr kit::frame_layout CLASS0D_START_FRAME{ST_FRAME, {
    {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {kit::float_reg(20), 36}, {kit::float_reg(21), 40},
    {kit::float_reg(22), 44}, {kit::float_reg(23), 48}, {kit::float_reg(24), 52}, {kit::float_reg(25), 56},
    {kit::float_reg(26), 60}, {kit::float_reg(27), 64}, {kit::float_reg(28), 68}, {kit::float_reg(29), 72},
    {kit::float_reg(30), 76}, {R_RA, ST_RA}}};
KIT_ENTRIES(class0d_start, inner(0x09c70c34), inner(0x09c70c68), inner(0x09c70ccc), inner(0x09c70d1c),
            inner(0x09c70dac), inner(0x09c70e10), inner(0x09c70eb4), inner(0x09c70f10), inner(0x09c70f2c),
            inner(0x09c70fb0), inner(0x09c70fd4), inner(0x09c71018), inner(0x09c71058), inner(0x09c7109c),
            inner(0x09c7110c), inner(0x09c71118), inner(0x09c71138), inner(0x09c71158), inner(0x09c711c8),
            inner(0x09c71244), inner(0x09c7128c));
KIT_BODY(class0d_start) {
  KIT_BEGIN(class0d_start);
  KIT_FRAME_OPEN(CLASS0D_START_FRAME);
  reg(R_S4) = reg(R_A0);
  psp_store_u16(reg(R_S4) + MANAGED_OBJECT0D_AGE, 0);
  reg(R_S1) = kit::sext16(psp_load_u16(MANAGED_OBJECT_0D_PIECE_COUNTS + 2 * psp_load_u8(reg(R_S4) + MANAGED_OBJECT_VARIANT)));
  if (random_yaw_kind(psp_load_u8(reg(R_S4) + MANAGED_OBJECT_VARIANT))) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S4) + MANAGED_OBJECT0D_YAW, reg(R_V0));
  } else if (psp_load_u8(reg(R_S4) + MANAGED_OBJECT_VARIANT) == KIND_OFFSET_START) {
    const f32 side = psp_load_u8(reg(R_S4) + MANAGED_OBJECT0D_POINT_BYTE) == 1 ? 10.0f : -10.0f;
    const f32 theta = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S4) + MANAGED_OBJECT0D_YAW)))) * 360.0f *
                      (1.0f / 65536.0f) / 360.0f * TWO_PI;
    const f32 c = mm::cos(theta), s = mm::sin(theta);
    const u32 p = reg(R_S4) + MANAGED_OBJECT_POSITION;
    psp_store_float(p, psp_load_float(p) + (side * c + -100.0f * s));
    psp_store_float(p + 4, psp_load_float(p + 4) + 0.0f);
    psp_store_float(p + 8, psp_load_float(p + 8) + (-100.0f * c - side * s));
  }
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(2, class0d_kind_sound);
  reg(R_S0) = 0xFFFF;
  freg(20) = 30.0f, freg(21) = 2.0f, freg(22) = 0.002f, freg(23) = 0.2f, freg(24) = 0.0005f, freg(25) = 0.09f;
  freg(26) = 0.5f, freg(27) = 360.0f, freg(28) = 65536.0f, freg(29) = 0.001f, freg(30) = 1.0f;
  reg(R_S3) = 0;
  if (kit::as_signed(reg(R_S1)) < 1) goto finish;
loop_head:
  KIT_LABEL(0x09c70c34);  // piece s3: defaults, then the kind's initialiser
  reg(R_S2) = piece_at(reg(R_S4), index());
  set_scale(freg(30));
  set_timer(0);
  {
    const u32 kind = psp_load_u8(reg(R_S4) + MANAGED_OBJECT_VARIANT);
    if (kind < MANAGED_OBJECT0D_KINDS) KIT_JUMP(psp_load_u32(PIECE_INITS + 4 * kind));
  }
  goto attach;

  KIT_LABEL(0x09c70c68);  // spin: a random angle and a slow random spin
  set_scale(size());
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin_step(spread(reg(R_V0), freg(29)));
  goto attach;

  KIT_LABEL(0x09c70ccc);  // tilt: a wide random angle
  set_scale(size());
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(spread(reg(R_V0), freg(25)));
  goto attach;

  KIT_LABEL(0x09c70d1c);  // grow and spin: up to half again the size
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_scale((static_cast<f32>(kit::as_signed(reg(R_V0) & 0x3FF)) * freg(24) + freg(30)) * size());
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin_step(spread(reg(R_V0), freg(29)));
  goto attach;

  KIT_LABEL(0x09c70dac);  // spin, the second form
  set_scale(size());
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin_step(spread(reg(R_V0), freg(29)));
  goto attach;

  KIT_LABEL(0x09c70e10);  // staggered: two frames apart, up to a fifth larger
  set_timer(kit::mul(index(), 0xFFFFFFFE));
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_scale((freg(23) * (static_cast<f32>(kit::as_signed(reg(R_V0) & 0x3FF)) * freg(29)) + freg(30)) * size());
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin_step(spread(reg(R_V0), freg(29)));
  goto attach;

  KIT_LABEL(0x09c70eb4);  // delays from a table; the first piece is state 0, the next two state 1
  set_timer(static_cast<u32>(table16(DELAYS)));
  set_scale(size());
  if (index() == 0) {
    psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_STATE, 0);
  } else if (index() == 1 || index() == 2) {
    psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_STATE, 1);
  }
  set_spin(0);
  set_spin_step(0);
  goto attach;

  KIT_LABEL(0x09c70f10);  // a frame late
  set_timer(0xFFFF);
  set_scale(size());
  set_spin(0);
  set_spin_step(0);
  goto attach;

  KIT_LABEL(0x09c70f2c);  // table delays less 6, a random angle and spin
  set_timer(kit::sub(static_cast<u32>(table16(SPIN_DELAYS)), 6));
  set_scale(size());
  KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin_step(spread(reg(R_V0), freg(22)));
  goto attach;

  KIT_LABEL(0x09c70fb0);  // a random angle
  set_timer(0);
  set_scale(size());
  KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  goto attach;

  KIT_LABEL(0x09c70fd4);  // the first piece twice as large, the sixth two frames late
  set_timer(index() == 5 ? 0xFFFE : 0);
  set_scale(index() == 0 ? size() * freg(21) : size());
  set_spin(0);
  set_spin_step(0);
  goto attach;

  KIT_LABEL(0x09c71018);  // wobble: a random angle and a random small spin
  set_timer(0);
  set_scale(size());
  KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin_step(kit::sub(reg(R_V0) & 0xFF, 128));
  goto attach;

  KIT_LABEL(0x09c71058);  // a trail: three frames apart, each left at the effect's position
  set_timer(kit::mul(index(), 0xFFFFFFFD));
  set_scale(size());
  KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  offset_at_position(0.0f);
  goto attach;

  KIT_LABEL(0x09c7109c);  // a column 30 up, its tail by the piece's state
  set_timer(static_cast<u32>(table16(COLUMN_DELAYS)));
  set_scale(size());
  psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_STATE, index());
  offset_at_position(freg(20));
  {
    const u32 state = psp_load_u16(piece() + MANAGED_OBJECT0D_PIECE_STATE);
    if (state < COLUMN_TAIL_COUNT) KIT_JUMP(psp_load_u32(COLUMN_TAILS + 4 * state));
  }
  goto medium_spin;

  KIT_LABEL(0x09c7110c);  // still
  set_spin(0);
  set_spin_step(0);
  goto attach;

  KIT_LABEL(0x09c71118);  // a random angle, a fast spin
  KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  set_spin_step(4369);
  goto attach;

medium_spin:
  KIT_LABEL(0x09c71138);  // a random angle, a medium spin
  KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  set_spin_step(3277);
  goto attach;

  KIT_LABEL(0x09c71158);  // alternating spins at the effect's position
  set_timer(static_cast<u32>(table16(ALTERNATE_DELAYS)));
  set_scale(size());
  psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_STATE, index() & 1);
  offset_at_position(0.0f);
  KIT_CALL_NOADDR_WITH(22, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  set_spin_step(psp_load_u16(piece() + MANAGED_OBJECT0D_PIECE_STATE) == 0 ? 1638 : 0xF99B);  // -1637
  goto attach;

  KIT_LABEL(0x09c711c8);  // table delays, a random angle and spin
  set_timer(static_cast<u32>(table16(SPIN_DELAYS)));
  set_scale(size());
  KIT_CALL_NOADDR_WITH(23, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin(reg(R_V0));
  KIT_CALL_NOADDR_WITH(24, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_spin_step(spread(reg(R_V0), freg(22)));

attach:
  KIT_LABEL(0x09c71244);  // the piece's render slot, then the next piece
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_OBJECT0D_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(25, managed_slots_alloc);
  psp_store_u32(reg(R_S2) + MANAGED_OBJECT0D_PIECE_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S3));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(26, managed_slot_set_owner);
  }
  reg(R_S3) = kit::sext16(kit::add(reg(R_S3), 1));
  if (kit::as_signed(reg(R_S3)) < kit::as_signed(reg(R_S1))) goto loop_head;
finish:
  KIT_LABEL(0x09c7128c);  // the running step
  MANAGED_STATE_SET(27, reg(R_S4), CLASS0D_LIFE_STEP_RUNNING, reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c72398 class0d_end: a0 the object; every piece's slot goes back (the words stay) and the
// object is killed. 32-byte frame: s0 (count) +0, s1 (piece) +4, s2 (index) +8, s3 (object)
// +12, ra +16.
constexpr kit::frame_layout CLASS0D_END_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(class0d_end, inner(0x09c723d8), inner(0x09c72408));
KIT_BODY(class0d_end) {
  KIT_BEGIN(class0d_end);
  KIT_FRAME_OPEN(CLASS0D_END_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = kit::sext16(psp_load_u16(MANAGED_OBJECT_0D_PIECE_COUNTS + 2 * psp_load_u8(reg(R_S3) + MANAGED_OBJECT_VARIANT)));
  reg(R_S2) = 0;
  reg(R_S1) = piece_at(reg(R_S3), 0);
  KIT_LABEL(0x09c723d8);  // piece s2 of s0 at s1
  while (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S0))) {
    if (psp_load_u32(reg(R_S1) + MANAGED_OBJECT0D_PIECE_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT0D_PIECE_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
    }
    reg(R_S2) += 1;
    reg(R_S1) += MANAGED_OBJECT0D_PIECE_SIZE;
  }
  KIT_LABEL(0x09c72408);  // the kill
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
