// The class-0x11 general update: the object's lifetime and owner, the variant's set-up step,
// and the record walk: each record's duration, age and scale curve, its motion kind (a case
// table of the overlay's data) and the ending step (the alpha curve and the slot). The motion
// kinds that lie outside the update are called by it and come back through the ending step.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class11.h"
#include "game/game_sub/object_classes_2/class11_update.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

using namespace class11;
namespace mm = eboot::model_math;

constexpr u32 STEP_VARIANTS = 34;
constexpr u32 OWNER_FINISHED = 3;
constexpr u32 SETUP_BYTE_LEFT = 255;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 THOUSANDTH = std::bit_cast<f32>(0x3A83126Fu);
constexpr f32 F0_2 = std::bit_cast<f32>(0x3E4CCCCDu);

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }
u32 rec() { return kit::reg(R_S1); }
s32 index() { return kit::as_signed(kit::sext16(kit::reg(R_S2))); }
u32 v() { return variant(kit::reg(R_S0)); }
s32 age() { return kit::as_signed(kit::sext16(psp_load_u16(rec() + CLASS11_RECORD_AGE))); }
f32 age_f() { return static_cast<f32>(age()); }
f32 duration_f() { return static_cast<f32>(kit::reg(R_S4) & 0xFFFF); }
f32 size() { return psp_load_float(o() + MANAGED_OBJECT_SIZE); }
f32 radians(f32 h) { return h * 360.0f / 65536.0f / 360.0f * TWO_PI; }
f32 object_angle() { return radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS11_JOINT))))); }
f32 get(u32 at) { return psp_load_float(at); }
void put(u32 at, f32 x) { psp_store_float(at, x); }
u32 op() { return o() + MANAGED_OBJECT_POSITION; }
u32 rp() { return rec() + CLASS11_RECORD_POSITION; }
u32 w() { return sp() + UPDATE_W; }
void add_c(u32 n) { kit::reg(R_S5) = kit::sext16(kit::add(kit::reg(R_S5), n)); }
u32 curve(u32 c) { return psp_load_u32(UPDATE_CURVES + 4 * kit::sext16(c)); }
void spin() { psp_store_u16(rec() + CLASS11_RECORD_SPIN, kit::add(psp_load_u16(rec() + CLASS11_RECORD_SPIN), psp_load_u16(rec() + CLASS11_RECORD_ANGLE))); }
// Ry(theta) of the three floats at FROM into TO (they may be the same).
void yaw(u32 from, u32 to, f32 theta) {
  const f32 c = mm::cos(theta), s = mm::sin(theta);
  const f32 x = get(from), y = get(from + 4), z = get(from + 8);
  put(to, x * c + z * s);
  put(to + 4, y);
  put(to + 8, z * c - x * s);
}
void pitch(u32 at, f32 theta) {
  const f32 c = mm::cos(theta), s = mm::sin(theta);
  const f32 x = get(at), y = get(at + 4), z = get(at + 8);
  put(at, x);
  put(at + 4, y * c - z * s);
  put(at + 8, y * s + z * c);
}
// The three floats at FROM turned by the rows of the matrix at M into TO.
void turn_by(u32 m, u32 from, u32 to) {
  const f32 x = get(from), y = get(from + 4), z = get(from + 8);
  for (u32 k = 0; k < 12; k += 4) put(to + k, x * get(m + k) + y * get(m + 16 + k) + z * get(m + 32 + k));
}
u32 camera() { return psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD; }
// W = C(0, 0, z).
void camera_axis(u32 to, f32 z) {
  const u32 c = camera();
  for (u32 k = 0; k < 12; k += 4) put(to + k, 0.0f * get(c + k) + 0.0f * get(c + 16 + k) + z * get(c + 32 + k));
}
void sum(u32 to, u32 a, u32 b) {
  for (u32 k = 0; k < 12; k += 4) put(to + k, get(a + k) + get(b + k));
}
void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
bool no_alpha_variant(u32 x) {
  return x == 15 || x == 22 || x == 24 || x == 26 || x == 29 || x == 30 || x == 32 || x == 33;
}
bool own_kind(u32 entry) {
  return entry == 0x09c81930 || entry == 0x09c81a0c || entry == 0x09c81a20 || entry == 0x09c81b88 || entry == 0x09c81c00;
}

}  // namespace

// The vector curve c at the record's age into TO; c moves on. N numbers the call.
#define C11U_VECTOR(N, TO)                               \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);              \
  reg(R_A1) = curve(reg(R_S5));                          \
  reg(R_A2) = (TO);                                      \
  guest_regs.f[12] = age_f();                            \
  KIT_CALL_NOADDR(N, eboot::key_lerp_vec3);              \
  add_c(1)

// The random size of a record (one draw). N numbers the call.
#define C11U_RANDOM_SIZE(N)                                                                          \
  KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);       \
  put(rec() + CLASS11_RECORD_SIZE_FACTOR, (F0_2 * (static_cast<f32>(reg(R_V0) & 0x3FF) * THOUSANDTH) + 1.0f) * size())

// A step called by the update finds its return address in the update's frame (its own calls
// change ra); it ends in the ending step of the update (the alpha curve and the slot).
#define C11U_TO_ENDING()                               \
  do {                                                 \
    reg(R_RA) = psp_load_u32(sp() + UPDATE_RETURN);    \
    KIT_TAIL(class11_step_none);                       \
  } while (0)

// Installs the state V into the object, hides it and leaves the update.
#define C11U_END(N, V)                                                                  \
  do {                                                                                  \
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN); \
    MANAGED_STATE_SET(N, o(), (V), sp() + UPDATE_STATE);                                \
    goto leave;                                                                         \
  } while (0)

// 0x09c813c0 class11_update: a0 the object.
constexpr kit::frame_layout CLASS11_UPDATE_FRAME{
    UPDATE_FRAME, {{R_S0, UPDATE_SAVE_S0}, {R_S1, UPDATE_SAVE_S1}, {R_S2, UPDATE_SAVE_S2}, {R_S3, UPDATE_SAVE_S3},
         {R_S4, UPDATE_SAVE_S4}, {R_S5, UPDATE_SAVE_S5}, {R_S6, UPDATE_SAVE_S6}, {R_S7, UPDATE_SAVE_S7},
         {R_FP, UPDATE_SAVE_FP}, {R_RA, UPDATE_SAVE_RA}}};
KIT_ENTRIES(class11_update, inner(0x09c814b4), inner(0x09c814bc), inner(0x09c814dc), inner(0x09c814e4),
            inner(0x09c814ec), inner(0x09c81538), inner(0x09c81540), inner(0x09c81548), inner(0x09c81654),
            inner(0x09c8165c), inner(0x09c81660), inner(0x09c81824), inner(0x09c8183c), inner(0x09c81850),
            inner(0x09c81870), inner(0x09c81888), inner(0x09c8188c), inner(0x09c81930), inner(0x09c81a0c),
            inner(0x09c81a20), inner(0x09c81b88), inner(0x09c81c00));
KIT_BODY(class11_update) {
  KIT_BEGIN(class11_update);
  KIT_FRAME_OPEN(CLASS11_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S7) = psp_load_u16(CLASS11_UPDATE_LIFETIMES + 2 * v());
  reg(R_S5) = kit::sext16(psp_load_u16(CLASS11_UPDATE_FIRST_CURVES + 2 * v()));
  reg(R_S3) = table_count(o());
  reg(R_S6) = kit::sext16(psp_load_u16(CURVES_PER_RECORD + 2 * v()));
  reg(R_FP) = psp_load_u32(DURATION_LISTS + 4 * v());
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_S1) = record_at(o(), 0);
  if (v() < STEP_VARIANTS) KIT_JUMP(psp_load_u32(VARIANT_STEPS + 4 * v()));
  goto aged;

  KIT_LABEL(0x09c814b4);
  reg(R_S4) = 18;
  goto aged;
  KIT_LABEL(0x09c814bc);  // the count of variant 3
  {
    const u32 n = psp_load_u8(o() + MANAGED_CLASS11_PARAM);
    reg(R_S3) = n == 0 ? 1 : held_count(n);
  }
  goto aged;
  KIT_LABEL(0x09c814dc);
  reg(R_S4) = 38;
  goto aged;
  KIT_LABEL(0x09c814e4);
  reg(R_S4) = 24;
  goto aged;
  KIT_LABEL(0x09c814ec);  // at the owner's point while its action lasts
  if (psp_load_u8(o() + MANAGED_CLASS11_SETUP_BYTE) != SETUP_BYTE_LEFT) {
    reg(R_A0) = o();
    KIT_CALL_NOADDR(1, class11_owner_action_matches);
    if (reg(R_V0) == 1) {
      reg(R_A0) = o();
      KIT_CALL_NOADDR(2, class11_place_at_owner_joint);
    } else {
      psp_store_u8(o() + MANAGED_CLASS11_SETUP_BYTE, SETUP_BYTE_LEFT);
    }
  }
  reg(R_S4) = reg(R_S7);
  goto aged;
  KIT_LABEL(0x09c81538);
  reg(R_S4) = 6;
  goto aged;
  KIT_LABEL(0x09c81540);
  reg(R_S4) = reg(R_S7);
  goto aged;
  KIT_LABEL(0x09c81548);  // on an owner joint
  reg(R_S4) = reg(R_S7);
  {
    const u32 owner = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    if (psp_load_u8(owner + GAME_ACTOR_MODE) == OWNER_FINISHED ||
        (psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
      C11U_END(3, STATE_OWNER_LOST);
    }
    reg(R_A0) = owner;
    reg(R_A1) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS11_JOINT));
  }
  KIT_CALL_NOADDR(4, eboot::actor_joint_plus208);
  {
    const u32 j = reg(R_V0);
    psp_store_u32(sp() + UPDATE_JOINT, j);
    for (u32 k = 0; k < 12; k += 4) {
      put(op() + k, get(j + 48 + k) + (-50.0f * get(j + 16 + k) + 100.0f * get(j + 32 + k)));
    }
  }
  goto aged;
  KIT_LABEL(0x09c81654);
  reg(R_S4) = 15;
  goto aged;
  KIT_LABEL(0x09c8165c);
  reg(R_S4) = 18;

  KIT_LABEL(0x09c81660);  // the object's age
aged:
  {
    const u32 a = kit::sext16(kit::add(psp_load_u16(o() + MANAGED_CLASS11_AGE), 1));
    psp_store_u16(o() + MANAGED_CLASS11_AGE, a);
    if (kit::as_signed(a) >= kit::as_signed(reg(R_S7))) C11U_END(5, CLASS11_UPDATE_STATE_EXPIRED);
    reg(R_V1) = a;
  }
  if (v() == 5 && psp_load_u8(o() + MANAGED_CLASS11_COLOUR_SET) == 1 && reg(R_V1) == 6) {
    reg(R_A0) = 0;
    reg(R_A1) = 12;
    reg(R_A2) = 0;
    reg(R_A3) = op();
    guest_regs.f[12] = 3.5f;
    KIT_CALL_NOADDR(6, spawn_class06_at_position);
  }
  if (kit::as_signed(reg(R_S3)) < 1) goto leave;
  reg(R_S2) = 0;
  reg(R_S1) = record_at(o(), 0);
record:
  {
    const u32 slot = psp_load_u32(rec() + CLASS11_RECORD_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  if (v() < STEP_VARIANTS) KIT_JUMP(psp_load_u32(RECORD_STEPS + 4 * v()));
  goto record_aged;

  KIT_LABEL(0x09c81824);  // every record from the variant's first curve
  reg(R_S5) = kit::sext16(psp_load_u16(CLASS11_UPDATE_FIRST_CURVES + 2 * v()));
  goto record_aged;
  KIT_LABEL(0x09c8183c);  // the duration from the variant's list
  reg(R_S4) = psp_load_u16(reg(R_FP) + 2 * reg(R_S2));
  goto record_aged;
  KIT_LABEL(0x09c81850);
  reg(R_S4) = index() == 0 ? 10 : 35;
  goto record_aged;
  KIT_LABEL(0x09c81870);
  reg(R_S4) = index() == 0 ? 15 : 20;
  goto record_aged;
  KIT_LABEL(0x09c81888, 0x09c8188c);  // no record step; the record's age
record_aged:
  {
    const u32 a = kit::sext16(kit::add(psp_load_u16(rec() + CLASS11_RECORD_AGE), 1));
    psp_store_u16(rec() + CLASS11_RECORD_AGE, a);
    if (kit::as_signed(a) < 1 || kit::as_signed(a) >= static_cast<s32>(reg(R_S4) & 0xFFFF)) {
      reg(R_S5) = kit::sext16(kit::add(reg(R_S5), reg(R_S6)));
      goto next;
    }
  }
  C11U_VECTOR(7, rec() + CLASS11_RECORD_CURVE);
  if (v() >= STEP_VARIANTS) goto ending;
  {
    const u32 entry = psp_load_u32(MOTION_KINDS + 4 * v());
    if (own_kind(entry)) KIT_JUMP(entry);
    reg(R_V1) = entry;
  }
  // A kind laid out apart returns here through the ending step, which moves to the next record.
  psp_store_u32(sp() + UPDATE_RETURN, kit::synthetic_return(class11_update::address, 8));
  KIT_CALL_TO_NOADDR(8, reg(R_V1));
  goto loop_test;

  KIT_LABEL(0x09c81930);  // kind 1: out along the object's yaw, 80 over the duration
  put(w(), 0.0f);
  put(w() + 4, 0.0f);
  put(w() + 8, (age_f() * 80.0f) / duration_f());
  yaw(w(), w(), object_angle());
  sum(rp(), op(), w());
  goto ending;

  KIT_LABEL(0x09c81a0c);  // kind 2: spin
  spin();
  goto ending;

  KIT_LABEL(0x09c81a20);  // kind 3: the curve shifted and mirrored by record, sized, yawed
  C11U_VECTOR(9, rp());
  if (psp_load_u16(rec() + CLASS11_RECORD_INDEX) == 1) put(rp(), get(rp()) - 40.0f);
  if (index() == 1 || index() == 3) put(rp(), -get(rp()));
  for (u32 k = 0; k < 12; k += 4) put(rp() + k, get(rp() + k) * size());
  yaw(rp(), rp(), object_angle());
  sum(rp(), rp(), op());
  spin();
  goto ending;

  KIT_LABEL(0x09c81b88);  // kind 4: along the view, 5 per record
  camera_axis(w(), static_cast<f32>(index()) * 5.0f);
  sum(rp(), op(), w());
  goto ending;

  KIT_LABEL(0x09c81c00);  // kind 5: dropping along z, pitched and turned
  put(rp(), 0.0f);
  put(rp() + 4, 0.0f);
  put(rp() + 8, index() == 0 ? 120.0f - (age_f() * 50.0f) / duration_f() : -((age_f() * 30.0f) / duration_f()));
  spin();
  pitch(rp(), object_angle());
  yaw(rp(), rp(), radians(static_cast<f32>(psp_load_u16(rec() + CLASS11_RECORD_VALUE))));
  sum(rp(), rp(), op());

ending:
  psp_store_u32(sp() + UPDATE_RETURN, kit::synthetic_return(class11_update::address, 10));
  KIT_CALL_NOADDR(10, class11_step_none);
  goto loop_test;
next:
  reg(R_S1) = kit::add(reg(R_S1), CLASS11_RECORD_SIZE);
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
loop_test:
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto record;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c81db0 class11_step_camera_offset_spin: kind 6, the record's position turned by the
// camera as the local offset, and spin; 0x09c81df4: kind 7, a random size at the object.
KIT_ENTRIES(psp_func_09C81DB0, inner(0x09c81df4));
KIT_BODY(psp_func_09C81DB0) {
  KIT_BEGIN(psp_func_09C81DB0);
  turn_by(camera(), rp(), w());
  psp_store_u32(w() + 12, psp_load_u32(rp() + 12));
  spin();
  C11U_TO_ENDING();
  KIT_LABEL(0x09c81df4);
  C11U_RANDOM_SIZE(1);
  copy_quad(rp(), op());
  C11U_TO_ENDING();
  KIT_END();
}

// 0x09c81e40 class11_step_random_size_fade: kind 8, a random spin start and size at the
// object, fading after 24 frames; 0x09c81ecc kind 9, 0x09c81f50 kind 10 (along and against the
// view) and 0x09c81fc0 kind 11 (the curve sized, at the object).
KIT_ENTRIES(psp_func_09C81E40, inner(0x09c81ecc), inner(0x09c81f50), inner(0x09c81fc0));
KIT_BODY(psp_func_09C81E40) {
  KIT_BEGIN(psp_func_09C81E40);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec() + CLASS11_RECORD_SPIN, reg(R_V0));
  C11U_RANDOM_SIZE(2);
  copy_quad(rp(), op());
  if (age() >= 24) {
    put(rec() + CLASS11_RECORD_SCALAR, static_cast<f32>(kit::as_signed(kit::sub(reg(R_S4) & 0xFFFF, static_cast<u32>(age())))) / 13.0f);
  }
  C11U_TO_ENDING();
  KIT_LABEL(0x09c81ecc);  // kind 9
  camera_axis(w(), static_cast<f32>(kit::as_signed(kit::mul(3, static_cast<u32>(index())))) + 20.0f);
  sum(rp(), op(), w());
  C11U_TO_ENDING();
  KIT_LABEL(0x09c81f50);  // kind 10
  camera_axis(w(), -1000.0f);
  sum(rp(), op(), w());
  C11U_TO_ENDING();
  KIT_LABEL(0x09c81fc0);  // kind 11
  C11U_VECTOR(3, rp());
  for (u32 k = 0; k < 12; k += 4) put(rp() + k, get(rp() + k) * size());
  sum(rp(), rp(), op());
  C11U_TO_ENDING();
  KIT_END();
}

// 0x09c82060 class11_step_add_object_position: kind 12; 0x09c82094 kind 13 (the curve turned
// by the owner joint) and 0x09c82124 kind 14 (the yawed curve along the view).
KIT_ENTRIES(psp_func_09C82060, inner(0x09c82094), inner(0x09c82124));
KIT_BODY(psp_func_09C82060) {
  KIT_BEGIN(psp_func_09C82060);
  sum(rp(), rp(), op());
  C11U_TO_ENDING();
  KIT_LABEL(0x09c82094);  // kind 13
  C11U_VECTOR(1, rp());
  turn_by(psp_load_u32(sp() + UPDATE_JOINT), rp(), rp());
  sum(rp(), rp(), op());
  C11U_TO_ENDING();
  KIT_LABEL(0x09c82124);  // kind 14
  C11U_VECTOR(2, sp() + UPDATE_V);
  yaw(sp() + UPDATE_V, w(), object_angle());
  camera_axis(rp(), 5.0f * static_cast<f32>(index()));
  for (u32 k = 0; k < 12; k += 4) put(rp() + k, (get(w() + k) + get(op() + k)) + get(rp() + k));
  C11U_TO_ENDING();
  KIT_END();
}

// 0x09c82250 class11_step_follow_object_turn: kind 15, the spin turned back by 256 less the
// object's byte +42, at the object.
KIT_ENTRIES(psp_func_09C82250);
KIT_BODY(psp_func_09C82250) {
  KIT_BEGIN(psp_func_09C82250);
  psp_store_u16(rec() + CLASS11_RECORD_SPIN, kit::sub(kit::add(psp_load_u16(rec() + CLASS11_RECORD_SPIN), psp_load_u8(o() + MANAGED_CLASS11_SETUP_BYTE)), 256));
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(rp() + k, psp_load_u32(op() + k));
  C11U_TO_ENDING();
  KIT_END();
}

// 0x09c82284 class11_step_layered_camera_offset: kind 16; 0x09c822e4 kind 17 (the yawed curve
// around the object) and 0x09c8239c kind 18 (a rising curve turned by the record's angle).
KIT_ENTRIES(psp_func_09C82284, inner(0x09c822e4), inner(0x09c8239c));
KIT_BODY(psp_func_09C82284) {
  KIT_BEGIN(psp_func_09C82284);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(rp() + k, psp_load_u32(op() + k));
  camera_axis(w(), static_cast<f32>(index()) * 5.0f);
  C11U_TO_ENDING();
  KIT_LABEL(0x09c822e4);  // kind 17
  C11U_VECTOR(1, sp() + UPDATE_V);
  yaw(sp() + UPDATE_V, w(), object_angle());
  sum(rp(), op(), w());
  psp_store_u32(rp() + 12, psp_load_u32(op() + 12));
  C11U_TO_ENDING();
  KIT_LABEL(0x09c8239c);  // kind 18
  C11U_VECTOR(2, w());
  put(w() + 4, (psp_load_float(rec() + CLASS11_RECORD_SIZE_FACTOR) / 30.0f) * age_f() + get(w() + 4));
  yaw(w(), w(), radians(static_cast<f32>(psp_load_u16(rec() + CLASS11_RECORD_ANGLE))));
  sum(rp(), op(), w());
  psp_store_u32(rp() + 12, psp_load_u32(op() + 12));
  C11U_TO_ENDING();
  KIT_END();
}

// Kind 19: thrown with gravity; the object rises or falls with every record that runs it.
#define C11U_THROWN()                                                                  \
  add_c(1);                                                                            \
  put(w(), 0.0f);                                                                      \
  put(w() + 4, 0.0f);                                                                  \
  put(w() + 8, 20.0f);                                                                 \
  yaw(w(), w(), radians(static_cast<f32>(psp_load_u16(rec() + CLASS11_RECORD_ANGLE))));             \
  put(rec() + CLASS11_RECORD_SIZE_FACTOR, psp_load_float(rec() + CLASS11_RECORD_SIZE_FACTOR) - 3.0f);                          \
  yaw(w(), w(), object_angle());                                                       \
  put(op() + 4, get(op() + 4) + psp_load_float(rec() + CLASS11_RECORD_SIZE_FACTOR));                       \
  put(rp(), get(rp()) + get(w()));                                                     \
  put(rp() + 4, get(rp() + 4) + psp_load_float(rec() + CLASS11_RECORD_SIZE_FACTOR));                       \
  put(rp() + 8, get(rp() + 8) + get(w() + 8))

// 0x09c8249c class11_step_orbit_rise: kind 19.
KIT_ENTRIES(psp_func_09C8249C);
KIT_BODY(psp_func_09C8249C) {
  KIT_BEGIN(psp_func_09C8249C);
  C11U_THROWN();
  C11U_TO_ENDING();
  KIT_END();
}

// 0x09c825d8 class11_step_orbit_rise_b: kind 19 at a second entry; 0x09c82714 kind 17 at a
// second entry.
KIT_ENTRIES(class11_step_orbit_rise_b, inner(0x09c82714));
KIT_BODY(class11_step_orbit_rise_b) {
  KIT_BEGIN(class11_step_orbit_rise_b);
  C11U_THROWN();
  C11U_TO_ENDING();
  KIT_LABEL(0x09c82714);
  C11U_VECTOR(1, sp() + UPDATE_V);
  yaw(sp() + UPDATE_V, w(), object_angle());
  sum(rp(), op(), w());
  psp_store_u32(rp() + 12, psp_load_u32(op() + 12));
  C11U_TO_ENDING();
  KIT_END();
}

// 0x09c827cc class11_step_follow_object: kind 20, at the object.
KIT_ENTRIES(psp_func_09C827CC);
KIT_BODY(psp_func_09C827CC) {
  KIT_BEGIN(psp_func_09C827CC);
  copy_quad(rp(), op());
  C11U_TO_ENDING();
  KIT_END();
}

// 0x09c827dc class11_step_none: the ending step of a record (also the motion kind that does
// nothing): its alpha curve, its slot placed and shown, then the next record; it returns to
// the update's walk.
KIT_ENTRIES(class11_step_none, inner(0x09c82978), inner(0x09c8297c), inner(0x09c82990));
KIT_BODY(class11_step_none) {
  KIT_BEGIN(class11_step_none);
  if (kit::as_signed(reg(R_S6)) >= 2 && !no_alpha_variant(v())) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = curve(reg(R_S5));
    reg(R_A2) = rec() + CLASS11_RECORD_SCALAR;
    guest_regs.f[12] = age_f();
    KIT_CALL_NOADDR(1, eboot::key_lerp_scalar);
    add_c(1);
  }
  {
    const u32 slot = psp_load_u32(rec() + CLASS11_RECORD_SLOT);
    if (slot != 0) {
      const u32 s = slot + MANAGED_SLOT_POSITION;
      if (v() == 4 || v() == 19 || v() == 20) {
        sum(s, op(), w());
        psp_store_u32(s + 12, psp_load_u32(op() + 12));
      } else if (v() == 5 || v() == 16) {
        for (u32 k = 0; k < 16; k += 4) put(s + k, get(rp() + k) * age_f());
        sum(s, s, op());
      } else {
        copy_quad(s, rp());
      }
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
    }
  }
  KIT_LABEL(0x09c82978);  // the next record
  reg(R_S1) = kit::add(reg(R_S1), CLASS11_RECORD_SIZE);
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
  KIT_LABEL(0x09c8297c);  // the loop test: the update's walk goes on
  reg(R_V1) = reg(R_S2);
  reg(R_RA) = psp_load_u32(sp() + UPDATE_RETURN);
  KIT_LABEL(0x09c82990);  // back into the walk, which leaves when the records are done
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
