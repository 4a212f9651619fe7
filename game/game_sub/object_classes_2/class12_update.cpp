// The class-0x12 effect's per-frame update: the frame limit, the variant's preamble, and the
// element loop with its first-frame placement, retirement and the six element handlers (the
// preambles and handlers are entered through the overlay's variant tables). One guest body:
// every block runs in the update's frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class12.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 VARIANT7_FRAME = 6, CLASS0D_KIND = 29;
constexpr u32 ADVANCE_SPIN = 161;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 ADVANCE_BASE = std::bit_cast<f32>(0x3FB33333u);  // 1.4
constexpr f32 ADVANCE_STEP = std::bit_cast<f32>(0x3E4CCCCDu);  // 0.2

// The frame (352 bytes; the guest gives no slots, so these are ours): the joint matrix copy +0,
// the record copy +64, the handler's offset vector +80, the constants 2, 5, 30, 100, 20, 1.4,
// 0.2 at +96..+120, the element count +124, f20..f31 +128..+172, s0..s7 +176..+204, fp +208,
// ra +212.
constexpr u32 FRAME = 352, SP_MATRIX = 0, SP_RECORD = 64, SP_VECTOR = 80, SP_CONSTANTS = 96, SP_COUNT = 124,
              SP_F20 = 128, SP_S0 = 176, SP_FP = 208, SP_RA = 212;
enum : u32 { K_TWO, K_FIVE, K_THIRTY, K_HUNDRED, K_TWENTY, K_ADVANCE_BASE, K_ADVANCE_STEP };

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S4); }
u32 e() { return kit::reg(R_S3); }
u32 index() { return kit::reg(R_S2); }
u32 variant() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
u32 slot() { return psp_load_u32(e() + CLASS12_ELEMENT_SLOT); }
u32 count() { return psp_load_u32(sp() + SP_COUNT); }
f32 k(u32 n) { return psp_load_float(sp() + SP_CONSTANTS + 4 * n); }
u32 table16(u32 table, u32 i) { return kit::sext16(psp_load_u16(table + 2 * i)); }
f32 timer_f() { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(e() + CLASS12_ELEMENT_TIMER)))); }
f32 index_f() { return static_cast<f32>(kit::as_signed(kit::sext16(index()))); }
u32 track(u32 n) { return psp_load_u32(CLASS12_UPDATE_TRACKS + 4 * kit::sext16(n)); }
void add_tracks(u32 n) { reg(R_S1) = kit::sext16(kit::add(reg(R_S1), n)); }
void hide_object() {
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
}
void make_visible() {
  if (slot() != 0) psp_store_u32(slot() + MANAGED_SLOT_FLAGS, psp_load_u32(slot() + MANAGED_SLOT_FLAGS) & reg(R_S6));
}
void scale_by(f32 f) {
  for (u32 c = 0; c < 3; ++c) psp_store_float(e() + CLASS12_ELEMENT_SCALE + 4 * c, psp_load_float(e() + CLASS12_ELEMENT_SCALE + 4 * c) * f);
}
// Component c of (x, y, z) turned by the three rows at rows.
f32 turned(u32 rows, u32 c, f32 x, f32 y, f32 z) {
  return (x * psp_load_float(rows + 4 * c) + y * psp_load_float(rows + 16 + 4 * c)) + z * psp_load_float(rows + 32 + 4 * c);
}
u32 camera_rows() { return psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD; }

}  // namespace

// The 3-float track of running number I at the element's timer into TO; N numbers the call.
#define CLASS12_VEC3(N, I, TO)                          \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);             \
  reg(R_A1) = track(I);                                 \
  reg(R_A2) = (TO);                                     \
  freg(12) = timer_f();                                 \
  KIT_CALL_NOADDR(N, eboot::key_lerp_vec3)

// The 1-float track of running number I at the element's timer into the level; N numbers it.
#define CLASS12_LEVEL(N, I)                             \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);             \
  reg(R_A1) = track(I);                                 \
  reg(R_A2) = e() + CLASS12_ELEMENT_LEVEL;                            \
  freg(12) = timer_f();                                 \
  KIT_CALL_NOADDR(N, eboot::key_lerp_scalar)

// Hides the object and installs the record constant C when it is not empty; N numbers the call.
#define CLASS12_END(N, C)                                                                      \
  do {                                                                                         \
    hide_object();                                                                             \
    MANAGED_STATE_SET(N, o(), (C), sp() + SP_RECORD);                                         \
  } while (0)

// 0x09c867c0 class12_update: a0 the object. The object stays in s4, the frame limit in s7; the
// element loop keeps the index in s2, the element in s3, the lifetime L in s0, the running
// track number N in s1, the tracks per element K in s5, the slot mask -5 in s6 and the count of
// ended elements in fp; f20..f31 hold 0.5, 360, 65536, 0.75, 110, 16, 170, 0, pi, 87, -15, -10.
constexpr kit::frame_layout CLASS12_UPDATE_FRAME{FRAME, {
    {R_RA, SP_RA}, {R_FP, SP_FP}, {R_S0, SP_S0}, {R_S1, SP_S0 + 4}, {R_S2, SP_S0 + 8}, {R_S3, SP_S0 + 12},
    {R_S4, SP_S0 + 16}, {R_S5, SP_S0 + 20}, {R_S6, SP_S0 + 24}, {R_S7, SP_S0 + 28}, {kit::float_reg(20), SP_F20},
    {kit::float_reg(21), SP_F20 + 4}, {kit::float_reg(22), SP_F20 + 8}, {kit::float_reg(23), SP_F20 + 12},
    {kit::float_reg(24), SP_F20 + 16}, {kit::float_reg(25), SP_F20 + 20}, {kit::float_reg(26), SP_F20 + 24},
    {kit::float_reg(27), SP_F20 + 28}, {kit::float_reg(28), SP_F20 + 32}, {kit::float_reg(29), SP_F20 + 36},
    {kit::float_reg(30), SP_F20 + 40}, {kit::float_reg(31), SP_F20 + 44}}};
KIT_ENTRIES(class12_update, inner(0x09c86918), inner(0x09c86924), inner(0x09c86930), inner(0x09c86938),
            inner(0x09c86944), inner(0x09c86968), inner(0x09c86994), inner(0x09c8699c), inner(0x09c869a0),
            inner(0x09c86a6c), inner(0x09c86ec0), inner(0x09c86f98), inner(0x09c871b4), inner(0x09c872a0),
            inner(0x09c873c8), inner(0x09c87540), inner(0x09c875b8), inner(0x09c875bc), inner(0x09c875d4),
            inner(0x09c875d8));
KIT_BODY(class12_update) {
  KIT_BEGIN(class12_update);
  KIT_FRAME_OPEN(CLASS12_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  {
    const u32 v = variant();
    // Room for eight elements: a larger count from the tables would run past the object.
    const u32 n = table16(CLASS12_ELEMENT_COUNTS, v);
    psp_store_u32(sp() + SP_COUNT, kit::as_signed(n) > kit::as_signed(MANAGED_CLASS12_MAX_ELEMENTS) ? MANAGED_CLASS12_MAX_ELEMENTS : n);
    reg(R_S1) = table16(FIRST_TRACKS, v);
    reg(R_S7) = table16(FRAME_LIMITS, v);
    psp_store_u16(o() + MANAGED_CLASS12_COUNTER, kit::add(psp_load_u16(o() + MANAGED_CLASS12_COUNTER), 1));
  }
  if (kit::as_signed(reg(R_S7)) < kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_COUNTER)))) {
    CLASS12_END(1, CLASS12_UPDATE_STATE_EXPIRED);
    goto leave;
  }
  reg(R_FP) = 0;
  reg(R_S3) = o() + MANAGED_CLASS12_ELEMENTS;
  if (variant() < MANAGED_CLASS12_VARIANTS) KIT_JUMP(psp_load_u32(PREAMBLES + 4 * variant()));
  goto loop_setup;

  KIT_LABEL(0x09c86918);  // L 7, one track
  reg(R_S0) = 7;
  reg(R_S5) = 1;
  goto preamble_end;
  KIT_LABEL(0x09c86924);  // L 20, three tracks
  reg(R_S0) = 20;
  reg(R_S5) = 3;
  goto preamble_end;
  KIT_LABEL(0x09c86930);  // one track
  reg(R_S5) = 1;
  goto preamble_end;
  KIT_LABEL(0x09c86938);  // L 17, one track
  reg(R_S0) = 17;
  reg(R_S5) = 1;
  goto preamble_end;
  KIT_LABEL(0x09c86944);  // one track; the variant-7 step at frame 6
  reg(R_S5) = 1;
  if (kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_COUNTER)) == VARIANT7_FRAME) {
    reg(R_A0) = o();
    reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
    KIT_CALL_NOADDR(2, class12_variant7_step);
  }
  goto preamble_end;
  KIT_LABEL(0x09c86968);  // one track; a class-0x0d effect on the last frame but one
  reg(R_S5) = 1;
  if (kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_COUNTER)) == kit::sub(reg(R_S7), 1)) {
    reg(R_A0) = o() + MANAGED_OBJECT_POSITION;
    reg(R_A1) = CLASS0D_KIND;
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(3, spawn_class0d_at_position);
  }
  goto preamble_end;
  KIT_LABEL(0x09c86994);  // L 30, one track
  reg(R_S0) = 30;
  reg(R_S5) = 1;
  KIT_LABEL(0x09c8699c);  // the end of the preambles: the count for the loop's test
preamble_end:
  reg(R_V0) = count();
  KIT_LABEL(0x09c869a0);  // the loop's set-up
loop_setup:
  if (kit::as_signed(count()) < 1) goto leave;
  freg(20) = 0.5f;
  freg(21) = 360.0f;
  freg(22) = 65536.0f;
  freg(23) = 0.75f;
  freg(24) = 110.0f;
  freg(25) = 16.0f;
  freg(26) = 170.0f;
  freg(27) = 0.0f;
  freg(28) = PI;
  freg(29) = 87.0f;
  freg(30) = -15.0f;
  freg(31) = -10.0f;
  {
    const f32 constants[] = {2.0f, 5.0f, 30.0f, 100.0f, 20.0f, ADVANCE_BASE, ADVANCE_STEP};
    for (u32 n = 0; n < 7; ++n) psp_store_float(sp() + SP_CONSTANTS + 4 * n, constants[n]);
  }
  reg(R_S6) = ~MANAGED_SLOT_HIDDEN;
  reg(R_S2) = 0;

  KIT_LABEL(0x09c86a6c);  // the element: timer, first frame, retirement, handler
element:
  if (slot() != 0) psp_store_u32(slot() + MANAGED_SLOT_FLAGS, psp_load_u32(slot() + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  {
    const u32 v = variant();
    if (v == 8) {
      reg(R_S0) = table16(LIFETIMES_8, index());
    } else if (v == 7) {
      reg(R_S0) = psp_load_u16(e() + CLASS12_ELEMENT_FORM) == 0 ? 4 : 30;
    } else if (v == 6) {
      reg(R_S1) = 24;
    } else if (v == 5) {
      reg(R_S0) = table16(LIFETIMES_5, index());
    } else if (v == 12 || v == 2) {
      reg(R_S1) = 14;
    } else if (v == 1 || v == 11) {
      reg(R_S5) = psp_load_u16(e() + CLASS12_ELEMENT_FORM) == 0 ? 1 : 3;
      reg(R_S0) = table16(LIFETIMES_1, index());
    }
  }
  {
    const u32 t = kit::sext16(kit::add(psp_load_u16(e() + CLASS12_ELEMENT_TIMER), 1));
    psp_store_u16(e() + CLASS12_ELEMENT_TIMER, t);
    if (kit::as_signed(t) <= 0) {
      add_tracks(reg(R_S5));
      goto next;
    }
    if (t != 1) {
      if (kit::as_signed(t) > kit::as_signed(reg(R_S0))) {
        add_tracks(reg(R_S5));
        if (variant() != 12) goto next;
        reg(R_FP) = kit::add(reg(R_FP), 1);
        if (kit::as_signed(reg(R_FP)) < kit::as_signed(count())) goto next;
        CLASS12_END(4, STATE_ALL_ENDED);
        goto leave;
      }
      goto handler;
    }
  }
  // The first active frame: the slots of variants 2, 6 and 12 go to the owner's joint (an
  // object without an owner leaves them where they are).
  if ((variant() == 2 || variant() == 6 || variant() == 12) && slot() != 0 &&
      psp_load_u32(o() + MANAGED_OBJECT_OWNER) != 0) {
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_JOINT));
    KIT_CALL_NOADDR(5, eboot::actor_joint_plus208);
    const u32 p = slot() + MANAGED_SLOT_POSITION;
    if (variant() == 12) {
      const u32 j = reg(R_V0);
      for (u32 c = 0; c < 3; ++c) {
        psp_store_float(p + 4 * c, turned(j, c, freg(24), freg(25), freg(26)) + psp_load_float(j + 48 + 4 * c));
      }
    } else {
      mm::mat4 t = mm::load(reg(R_V0));
      for (u32 c = 0; c < 3; ++c) psp_store_float(p + 4 * c, t.at(3, c));
      const f32 cs = mm::cos(freg(28)), sn = mm::sin(freg(28));
      for (u32 c = 0; c < 3; ++c) {
        const f32 x = t.at(0, c), z = t.at(2, c);
        t.at(0, c) = cs * x - sn * z;
        t.at(2, c) = sn * x + cs * z;
      }
      mm::store(sp() + SP_MATRIX, t);
      for (u32 c = 0; c < 3; ++c) {
        psp_store_float(p + 4 * c, psp_load_float(p + 4 * c) + turned(sp() + SP_MATRIX, c, freg(31), freg(30), freg(29)));
      }
    }
  }
handler:
  if (variant() < MANAGED_CLASS12_VARIANTS) KIT_JUMP(psp_load_u32(CLASS12_UPDATE_HANDLERS + 4 * variant()));
  goto next;

  KIT_LABEL(0x09c86ec0);  // following the object
  CLASS12_VEC3(6, reg(R_S1), e() + CLASS12_ELEMENT_SCALE);
  add_tracks(1);
  if (variant() == 5 && psp_load_u16(e() + CLASS12_ELEMENT_FORM) == 1) scale_by(freg(23));
  if (variant() == 0 || variant() == 5) scale_by(psp_load_float(o() + MANAGED_CLASS12_SPREAD));
  if (slot() != 0) {
    for (u32 c = 0; c < 16; c += 4) {
      psp_store_u32(slot() + MANAGED_SLOT_POSITION + c, psp_load_u32(o() + MANAGED_OBJECT_POSITION + c));
    }
    make_visible();
  }
  goto next;

  KIT_LABEL(0x09c86f98);  // an offset track turned by the object; spinning
  CLASS12_VEC3(7, reg(R_S1), sp() + SP_VECTOR);
  add_tracks(1);
  {
    const u32 v = sp() + SP_VECTOR, m = o() + MANAGED_CLASS12_MATRIX;
    const f32 x = psp_load_float(v), y = psp_load_float(v + 4), z = psp_load_float(v + 8);
    for (u32 c = 0; c < 3; ++c) psp_store_float(v + 4 * c, turned(m, c, x, y, z));
    const f32 d = psp_load_float(ANGLE_STEPS + 4 * kit::as_signed(kit::sra(kit::sext16(index()), 1)));
    const u32 step = kit::trunc_w((freg(22) * d) / freg(21) + freg(20));
    psp_store_u16(e() + CLASS12_ELEMENT_ANGLE, kit::add(psp_load_u16(e() + CLASS12_ELEMENT_ANGLE), step));
  }
  if (psp_load_u16(e() + CLASS12_ELEMENT_FORM) == 0) {
    psp_store_u16(e() + CLASS12_ELEMENT_SHEET, kit::add(psp_load_u16(e() + CLASS12_ELEMENT_SHEET), 1));
    goto offset_place;
  }
  {
    const u32 v = sp() + SP_VECTOR, c3 = camera_rows();
    const f32 z = freg(27) - k(K_FIVE) * index_f();
    for (u32 c = 0; c < 3; ++c) psp_store_float(v + 4 * c, psp_load_float(v + 4 * c) + turned(c3, c, freg(27), freg(27), z));
  }
  CLASS12_VEC3(8, reg(R_S1), e() + CLASS12_ELEMENT_SCALE);
  scale_by(psp_load_float(o() + MANAGED_CLASS12_SPREAD));
  add_tracks(1);
  CLASS12_LEVEL(9, reg(R_S1));
  add_tracks(1);
offset_place:
  if (slot() != 0) {
    const u32 p = slot() + MANAGED_SLOT_POSITION;
    for (u32 c = 0; c < 3; ++c) {
      psp_store_float(p + 4 * c, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4 * c) + psp_load_float(sp() + SP_VECTOR + 4 * c));
    }
    psp_store_u32(p + 12, psp_load_u32(o() + MANAGED_OBJECT_POSITION_W));
    make_visible();
  }
  goto next;

  KIT_LABEL(0x09c871b4);  // rising; the first of its three tracks unused
  psp_store_u16(e() + CLASS12_ELEMENT_ANGLE, kit::add(psp_load_u16(e() + CLASS12_ELEMENT_ANGLE), psp_load_u16(e() + CLASS12_ELEMENT_FORM)));
  CLASS12_VEC3(10, kit::add(reg(R_S1), 1), e() + CLASS12_ELEMENT_SCALE);
  CLASS12_LEVEL(11, kit::add(reg(R_S1), 2));
  add_tracks(3);
  if (slot() != 0) {
    psp_store_float(slot() + MANAGED_SLOT_POSITION + 4, psp_load_float(slot() + MANAGED_SLOT_POSITION + 4) + freg(20));
    make_visible();
  }
  goto next;

  KIT_LABEL(0x09c872a0);  // advancing along the object's z axis, smaller with the index
  psp_store_u16(e() + CLASS12_ELEMENT_ANGLE, kit::add(psp_load_u16(e() + CLASS12_ELEMENT_ANGLE), ADVANCE_SPIN));
  CLASS12_VEC3(12, reg(R_S1), e() + CLASS12_ELEMENT_SCALE);
  add_tracks(1);
  scale_by((k(K_ADVANCE_BASE) - k(K_ADVANCE_STEP) * index_f()) * psp_load_float(o() + MANAGED_CLASS12_SPREAD));
  {
    const f32 z = (k(K_HUNDRED) - index_f() * k(K_TWENTY)) / static_cast<f32>(kit::as_signed(reg(R_S0)));
    if (slot() != 0) {
      const u32 p = slot() + MANAGED_SLOT_POSITION;
      for (u32 c = 0; c < 3; ++c) {
        psp_store_float(p + 4 * c, psp_load_float(p + 4 * c) + turned(o() + MANAGED_CLASS12_MATRIX, c, freg(27), freg(27), z));
      }
      make_visible();
    }
  }
  goto next;

  KIT_LABEL(0x09c873c8);  // at the base position, ahead along the view or rising and spinning
  CLASS12_VEC3(13, reg(R_S1), e() + CLASS12_ELEMENT_SCALE);
  add_tracks(1);
  scale_by(psp_load_float(o() + MANAGED_OBJECT_SIZE));
  if (slot() == 0) goto next;
  {
    f32 d[3];
    if (psp_load_u16(e() + CLASS12_ELEMENT_FORM) == 0) {
      for (u32 c = 0; c < 3; ++c) d[c] = turned(camera_rows(), c, freg(27), freg(27), k(K_THIRTY));
    } else {
      psp_store_u16(e() + CLASS12_ELEMENT_ANGLE, kit::add(psp_load_u16(e() + CLASS12_ELEMENT_ANGLE), psp_load_u16(e() + CLASS12_ELEMENT_ANGLE_STEP)));
      d[0] = freg(27);
      d[1] = freg(27);
      d[2] = k(K_FIVE) * index_f();
      psp_store_float(e() + CLASS12_ELEMENT_BASE + 4, psp_load_float(e() + CLASS12_ELEMENT_BASE + 4) + k(K_TWO));
    }
    for (u32 c = 0; c < 3; ++c) {
      psp_store_float(slot() + MANAGED_SLOT_POSITION + 4 * c, psp_load_float(e() + CLASS12_ELEMENT_BASE + 4 * c) + d[c]);
    }
  }
  make_visible();
  goto next;

  KIT_LABEL(0x09c87540);  // at the base position
  CLASS12_VEC3(14, reg(R_S1), e() + CLASS12_ELEMENT_SCALE);
  add_tracks(1);
  if (slot() != 0) {
    for (u32 c = 0; c < 12; c += 4) {
      psp_store_u32(slot() + MANAGED_SLOT_POSITION + c, psp_load_u32(e() + CLASS12_ELEMENT_BASE + c));
    }
    make_visible();
  }

  KIT_LABEL(0x09c875b8);  // the next element
next:
  reg(R_V1) = kit::add(index(), 1);
  KIT_LABEL(0x09c875bc);  // the loop test, the next index in v1
  reg(R_S2) = kit::sext16(reg(R_V1));
  reg(R_S3) = kit::add(reg(R_S3), CLASS12_ELEMENT_SIZE);
  if (kit::as_signed(index()) < kit::as_signed(count())) goto element;

  KIT_LABEL(0x09c875d4);  // the end of the update
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c875d8);  // the epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
