// The actor particle effect's (class 0x1f) start: the owner's joint matrix into the object,
// then per kind the particle records' start values, their slots and the slots' places around
// the joint, and the update's handler record. A stop request only installs its own record.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>
#include <cmath>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/actor_particle_effect.h"
#include "game/game_sub/object_classes_3/class1f_placement.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

// The frame (416 bytes): the variant-2 random points +16 (three of 16 bytes), the eight-record
// kind's offset +64, the handler copy +80, f20..f31 +320..+364, s0..s7 +368..+396, fp +400, ra
// +404. Across the cases: s0 the object, s1 the record (or piece, or point) index, s2 the
// record; the variant kind's point, kind and scale tables in s3, s4, s5; the offset O of a
// record in f22..f24, the turn's cosine and sine in f20, f21.
constexpr u32 FRAME = 416;
// The regions must not overlap: three points of 16 bytes end at 64 where the offset starts, and
// twelve saved floats from 320 end at 368 where the saved integer registers start.
constexpr u32 F_POINTS = 16, F_OFFSET = 64, F_STATE = 80, F_FLOATS = 320, F_REGS = 368;

// Joint 14 is looked up once for every kind; joint 31 replaces its matrix later, inside the loop
// of the one kind that uses it.
constexpr u32 START_JOINT = 14, SIDE_JOINT = 31;
// The variant kind.
constexpr u32 RECORD_CASE_COUNT = 11;
// The eight-record kind.
constexpr u32 EIGHT_CASE_COUNT = 8;
// The two four-record kinds.

u32 o() { return reg(R_S0); }
// Evaluated against s2 at the moment of the call, so the same expression names the next record
// once the loop step has moved s2.
u32 rec(u32 offset) { return reg(R_S2) + offset; }
u32 frame(u32 offset) { return reg(R_SP) + offset; }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Returns a reference, so an assignment through f(n) changes the guest register that later calls
// and macros read.
f32& f(int n) { return guest_regs.f[n]; }
// The top byte of the object's id word, as an id of 0x1F000012 gives 0x1F; the slot allocations
// pass it as their class.
u32 class_code() { return kit::srl(psp_load_u32(o() + MANAGED_OBJECT_ID), 24); }
// Read from the object at each loop test, so a case has to store its count before entering its
// loop.
u32 count() { return psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT); }
// The row index into the side tables. Callers scale it by 4 where a row is one float and by 16
// where it holds separate x, y and z values.
u32 side_k() { return psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_OWNER_FLAG); }
// The object at the joint's translation.
void object_at_joint() {
  // Copies three raw words from the translation held in the object itself, so copy_joint has to
  // run first.
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(o() + ACTOR_PARTICLE_EFFECT_TRANSLATION + k));
  }
}
// The record's slot at the object's position plus W of the offset in f22..f24.
void record_slot_at_offset() {
  // Reads the slot from the record at s2. Both loops that call this skip it when the allocation
  // gave 0.
  class1f_placement::slot_at_world_offset(psp_load_u32(rec(CLASS1F_PARTICLE_SLOT)), o(), f(22), f(23), f(24));
}
// Loads the registers that record_slot_at_offset reads, for a record whose offset needs no draws.
void offset(f32 x, f32 y, f32 z) {
  f(22) = x;
  f(23) = y;
  f(24) = z;
}

}  // namespace

// The slot in a0 records the object as its owner.
#define CLASS1F_OWN(SITE)                             \
  reg(R_A1) = o();                                    \
  KIT_CALL(SITE, managed_slot_set_owner)
#define CLASS1F_OWN_NOADDR(N)                         \
  reg(R_A1) = o();                                    \
  KIT_CALL_NOADDR(N, managed_slot_set_owner)
// The spin step from a signed draw in f0: trunc(trunc(15 s) / 15 x 65536 / 360 + 0.5).
#define CLASS1F_SPIN_STEP(STEPS)                                                                          \
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN_STEP),                                                          \
                kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(kit::trunc_w((STEPS) * f(0))))) / \
                                 (STEPS) * 65536.0f / 360.0f +                                            \
                             0.5f))

// 0x09ca9170 class1f_start: a0 the object.
KIT_ENTRIES(class1f_start, resume(0x09ca9214), inner(0x09ca923c), resume(0x09ca925c), inner(0x09ca92a8),
            inner(0x09ca92dc), resume(0x09ca9300), resume(0x09ca9318), inner(0x09ca9338), inner(0x09ca9374),
            inner(0x09ca9394), inner(0x09ca93b8), inner(0x09ca93c8), resume(0x09ca93d4), inner(0x09ca9418),
            inner(0x09ca9428), inner(0x09ca9440), inner(0x09ca9454), resume(0x09ca9484), inner(0x09ca94c8),
            inner(0x09ca94d8), inner(0x09ca94f0), inner(0x09ca9504), resume(0x09ca9524), inner(0x09ca9568),
            inner(0x09ca9578), inner(0x09ca9590), inner(0x09ca95a4), inner(0x09ca95e4), inner(0x09ca9600),
            inner(0x09ca9604), inner(0x09ca9660), inner(0x09ca968c), resume(0x09ca9698), resume(0x09ca97c8),
            resume(0x09ca97d8), inner(0x09ca9820), inner(0x09ca9970), resume(0x09ca9abc), inner(0x09ca9ac8),
            resume(0x09ca9aec), resume(0x09ca9b04), inner(0x09ca9b24), inner(0x09ca9b44), resume(0x09ca9b90),
            resume(0x09ca9bac), inner(0x09ca9bb4), inner(0x09ca9bf4), inner(0x09ca9c18), resume(0x09ca9c24),
            inner(0x09ca9c34), resume(0x09ca9c6c), resume(0x09ca9c84), inner(0x09ca9d18), inner(0x09ca9d34),
            inner(0x09ca9db8), resume(0x09ca9dcc), resume(0x09ca9de4), resume(0x09ca9e28), inner(0x09ca9e40),
            inner(0x09ca9e68), inner(0x09ca9ea4), resume(0x09ca9eb0), resume(0x09ca9ec8), resume(0x09ca9ee0),
            resume(0x09ca9efc), resume(0x09ca9f0c), inner(0x09ca9f48), inner(0x09ca9fb0), inner(0x09ca9fb4),
            inner(0x09caa004), inner(0x09caa024), inner(0x09caa0a4), inner(0x09caa464), inner(0x09caa4cc),
            inner(0x09caa71c), inner(0x09caa768), inner(0x09caa76c));
// The body keeps values across calls in f20 to f24 and s0 to s6, so the caller's contents must be
// saved here and restored at the epilogue.
constexpr kit::frame_layout CLASS1F_START_FRAME{FRAME, {
    {kit::float_reg(20), F_FLOATS}, {kit::float_reg(21), F_FLOATS + 4}, {kit::float_reg(22), F_FLOATS + 8},
    {kit::float_reg(23), F_FLOATS + 12}, {kit::float_reg(24), F_FLOATS + 16}, {kit::float_reg(25), F_FLOATS + 20},
    {kit::float_reg(26), F_FLOATS + 24}, {kit::float_reg(27), F_FLOATS + 28}, {kit::float_reg(28), F_FLOATS + 32},
    {kit::float_reg(29), F_FLOATS + 36}, {kit::float_reg(30), F_FLOATS + 40}, {kit::float_reg(31), F_FLOATS + 44},
    {R_S0, F_REGS}, {R_S1, F_REGS + 4}, {R_S2, F_REGS + 8}, {R_S3, F_REGS + 12}, {R_S4, F_REGS + 16},
    {R_S5, F_REGS + 20}, {R_S6, F_REGS + 24}, {R_S7, F_REGS + 28}, {R_FP, F_REGS + 32}, {R_RA, F_REGS + 36}}};
// Control runs from the stop check through the set-up shared by all kinds to a jump on the kind.
// Each case fills its fields, takes its slots and goes to end_step, which installs the run
// handler. A failed allocation never aborts the start; that record or piece simply has no slot.
KIT_BODY(class1f_start) {
  KIT_BEGIN(class1f_start);
  KIT_FRAME_OPEN(CLASS1F_START_FRAME);
  // The object moves to s0 before anything else because o() and the helpers built on it read s0,
  // while a0 is reused for call arguments.
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) == 0) goto set_up;
  // The record is built in the frame and tested before it reaches the object, so an unset one
  // leaves the object's present state in place.
  member_pointer_copy(frame(F_STATE), CLASS1F_START_STATE_STOPPED);
  reg(R_A0) = frame(F_STATE);
  KIT_CALL(0x09ca920c, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) member_pointer_copy(o() + MANAGED_OBJECT_STATE, frame(F_STATE));
  goto epilogue;

  KIT_LABEL(0x09ca923c);  // the set-up path
  set_up:
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, 0);
  // The joint address comes back in v0 and goes straight to copy_joint; the cases below take the
  // object's position from that copy.
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = START_JOINT;
  KIT_CALL(0x09ca9254, eboot::actor_joint_plus208);
  class1f_placement::copy_joint(o(), reg(R_V0));
  reg(R_V1) = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
  // A kind past the table skips the jump, which would otherwise read beyond the last entry. Such
  // an object gets no records but still receives the run handler.
  if (reg(R_V1) >= ACTOR_PARTICLE_EFFECT_KINDS) goto end_step;
  // The target is a code address read from guest memory, four bytes per kind, so kind 3 reads the
  // word at +12. The case labels have to match the addresses in that table.
  KIT_JUMP(psp_load_u32(CLASS1F_START_KIND_CASES + 4 * reg(R_V1)));

  KIT_LABEL(0x09ca92a8);  // three records, their slots placed by the update
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT, 3);
  object_at_joint();
  st(o() + ACTOR_PARTICLE_EFFECT_SIZE_COPY, ld(o() + MANAGED_OBJECT_SIZE));
  reg(R_S1) = 0;
  reg(R_S2) = o() + ACTOR_PARTICLE_EFFECT_RECORDS;
  KIT_LABEL(0x09ca92dc);  // record s1 at s2
  loop_3:
  // Asks for one slot. A result of 0 is stored as well, marking the record as having none, and the
  // loop carries on with the next record.
  KIT_CALL_WITH(0x09ca92f8, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1, class_code(),
                OBJECT_MANAGER_SLOT_TABLE_B);
  psp_store_u32(rec(CLASS1F_PARTICLE_SLOT), reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
    reg(R_A0) = reg(R_V0);
    KIT_CALL_WITH(0x09ca9310, managed_slot_set_owner, ::kit::reg(R_A0), o());
  }
  reg(R_S1) = reg(R_S1) + 1;
  // The record pointer advances together with the index even when no slot was given, so s2 stays
  // at record s1.
  reg(R_S2) = reg(R_S2) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S1) < count()) goto loop_3;
  goto end_step;

  KIT_LABEL(0x09ca9338);  // the variant kind: the variant's tables
  // This byte is what the pair spawner stored for kind 1: the low byte of its variant argument, so
  // values above 3 can arrive here.
  reg(R_V1) = psp_load_u8(o() + MANAGED_OBJECT_BYTE_43);
  if (reg(R_V1) == 0) goto variant0;
  if (reg(R_V1) == 1) goto variant1;
  if (reg(R_V1) == 2) goto variant2;
  if (reg(R_V1) == 3) goto variant3;
  goto reload_count;
  KIT_LABEL(0x09ca9374);
  variant0:
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT, 3);
  // Each of these tables holds guest pointers, one per variant, so variant n loads its pointer
  // from +4n.
  reg(R_S3) = psp_load_u32(VARIANT_POINTS);
  reg(R_S4) = psp_load_u32(VARIANT_KINDS);
  reg(R_S5) = psp_load_u32(VARIANT_SCALES);
  goto reload_count;
  KIT_LABEL(0x09ca9394);
  variant1:
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT, 9);
  reg(R_S3) = psp_load_u32(VARIANT_POINTS + 4);
  reg(R_S4) = psp_load_u32(VARIANT_KINDS + 4);
  reg(R_S5) = psp_load_u32(VARIANT_SCALES + 4);
  goto reload_count;
  KIT_LABEL(0x09ca93b8);  // variant 2: three random points in the frame; s6 the half-ranges
  variant2:
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT, 6);
  // Points to three floats for x, y and z. It is held in s6 so that it survives the random calls
  // of the loop.
  reg(R_S6) = psp_load_u32(VARIANT_RANGES);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ca93c8);  // point s1
  next_point:
  // The draw stays in f0 while f20 becomes the span. A half-range of 150 gives a span of 301, and
  // a draw of 0.5 gives 150.5 - 150 = 0.5. The 150 subtracted is a constant, not the half-range
  // read again.
  KIT_CALL(0x09ca93cc, eboot::random_unit_float);
  f(20) = ld(reg(R_S6)) * 2.0f + 1.0f;
  // The span is cut to a whole unsigned number, but trunc_w yields a signed one. From 2^31 up the
  // value is lowered first and the top bit put back: 3000000000 becomes 852516352, and the XOR
  // restores 3000000000.
  if (f(20) >= 2147483648.0f) goto x_high;
  reg(R_V0) = kit::trunc_w(f(20));
  goto x_float;
  KIT_LABEL(0x09ca9418);
  x_high:
  reg(R_V0) = kit::trunc_w(f(20) - 2147483648.0f) ^ 0x80000000u;
  KIT_LABEL(0x09ca9428);  // v0 the unsigned count, f0 the draw
  x_float:
  f(20) = static_cast<f32>(kit::as_signed(reg(R_V0)));
  // The conversion back is signed too, so a word with its top bit set came out 2^32 too low:
  // 3000000000 reads as -1294967296 until 4294967296 is added. Smaller values skip that addition.
  if (kit::as_signed(reg(R_V0)) >= 0) goto x_done;
  KIT_LABEL(0x09ca9440);
  f(20) = f(20) + 4294967296.0f;
  KIT_LABEL(0x09ca9454);  // f20 the count as a float
  x_done:
  st(frame(F_POINTS + 16 * reg(R_S1)), f(20) * f(0) - 150.0f);
  // The y axis repeats the x steps with the second half-range and a draw of its own. The order x,
  // y, z fixes which draw each axis receives.
  KIT_CALL(0x09ca947c, eboot::random_unit_float);
  f(20) = ld(reg(R_S6) + 4) * 2.0f + 1.0f;
  if (f(20) >= 2147483648.0f) goto y_high;
  reg(R_V0) = kit::trunc_w(f(20));
  goto y_float;
  KIT_LABEL(0x09ca94c8);
  y_high:
  reg(R_V0) = kit::trunc_w(f(20) - 2147483648.0f) ^ 0x80000000u;
  KIT_LABEL(0x09ca94d8);
  y_float:
  f(20) = static_cast<f32>(kit::as_signed(reg(R_V0)));
  if (kit::as_signed(reg(R_V0)) >= 0) goto y_done;
  KIT_LABEL(0x09ca94f0);
  f(20) = f(20) + 4294967296.0f;
  KIT_LABEL(0x09ca9504);
  y_done:
  st(frame(F_POINTS + 16 * reg(R_S1) + 4), f(20) * f(0) - 150.0f);
  KIT_CALL(0x09ca951c, eboot::random_unit_float);
  f(20) = ld(reg(R_S6) + 8) * 2.0f + 1.0f;
  if (f(20) >= 2147483648.0f) goto z_high;
  reg(R_V0) = kit::trunc_w(f(20));
  goto z_float;
  KIT_LABEL(0x09ca9568);
  z_high:
  reg(R_V0) = kit::trunc_w(f(20) - 2147483648.0f) ^ 0x80000000u;
  KIT_LABEL(0x09ca9578);
  z_float:
  f(20) = static_cast<f32>(kit::as_signed(reg(R_V0)));
  if (kit::as_signed(reg(R_V0)) >= 0) goto z_done;
  KIT_LABEL(0x09ca9590);
  f(20) = f(20) + 4294967296.0f;
  KIT_LABEL(0x09ca95a4);
  z_done:
  // Points are 16 bytes apart but three floats long; the fourth word of each is left unwritten.
  st(frame(F_POINTS + 16 * reg(R_S1) + 8), f(20) * f(0) - 150.0f);
  reg(R_S1) = reg(R_S1) + 1;
  if (reg(R_S1) < 3) goto next_point;
  // The points pointer now aims into this frame, so it is valid just until the epilogue. The kind
  // and scale tables still come from guest memory.
  reg(R_S3) = frame(F_POINTS);
  reg(R_S4) = psp_load_u32(VARIANT_KINDS + 8);
  reg(R_S5) = psp_load_u32(VARIANT_SCALES + 8);
  goto reload_count;
  KIT_LABEL(0x09ca95e4);
  variant3:
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT, 11);
  reg(R_S3) = psp_load_u32(VARIANT_POINTS + 12);
  reg(R_S4) = psp_load_u32(VARIANT_KINDS + 12);
  reg(R_S5) = psp_load_u32(VARIANT_SCALES + 12);
  KIT_LABEL(0x09ca9600);
  reload_count:
  reg(R_V1) = count();
  KIT_LABEL(0x09ca9604);  // v1 the count
  // The loop tests its count at the bottom, so without this exit a count of 0 would still process
  // one record.
  if (reg(R_V1) == 0) goto end_step;
  // A variant past the tables has nothing to give its records.
  if (psp_load_u8(o() + MANAGED_OBJECT_BYTE_43) > 3) goto end_step;
  f(20) = std::bit_cast<f32>(0x3F0BD989u);
  f(21) = f(20);
  // The cosine has to be taken first, because the next line overwrites the angle in f21 with its
  // own sine. Both are computed once, before the loop, since all records share the turn.
  f(20) = eboot::model_math::cos(f(21));
  f(21) = eboot::model_math::sin(f(21));
  reg(R_S1) = 0;
  reg(R_S2) = o() + ACTOR_PARTICLE_EFFECT_RECORDS;
  KIT_LABEL(0x09ca9660);  // record s1 at s2
  variant_loop:
  // Set ahead of the jump because none of the record cases below writes the travel.
  st(rec(CLASS1F_PARTICLE_TRAVEL), 0.0f);
  // Guards the jump table. The largest count, 11, gives indexes 0 to 10, all inside its eleven
  // entries.
  if (reg(R_S1) >= RECORD_CASE_COUNT) goto variant_slot;
  KIT_JUMP(psp_load_u32(RECORD_CASES + 4 * reg(R_S1)));

  KIT_LABEL(0x09ca968c);  // a jittered point
  KIT_CALL(0x09ca9690, eboot::random_signed_float);
  // The jitter must stay in f0 until variant_offset takes it; the lines between make no calls,
  // while the random calls after it replace f0.
  f(0) = 25.0f * f(0);
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u32(reg(R_S4) + 4 * reg(R_S1)));
  st(rec(CLASS1F_PARTICLE_SCALE), ld(reg(R_S5) + 4 * reg(R_S1)));
  class1f_placement::variant_offset(reg(R_S3) + 16 * reg(R_S1), f(0), f(20), f(21), o());
  object_at_joint();
  KIT_CALL_WITH(0x09ca97c0, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
  KIT_CALL(0x09ca97d0, eboot::random_signed_float);
  // The draw is first cut to thirtieths, then scaled so that 65536 is a full turn. A draw of 0.5
  // gives 15 / 30 x 65536 / 360 = 91.02, stored as 91, about half a degree.
  CLASS1F_SPIN_STEP(30.0f);
  goto variant_slot;

  KIT_LABEL(0x09ca9820);  // the point of index i - 3, still
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u32(reg(R_S4) + 4 * reg(R_S1)));
  // Points and scales are indexed from 3 while the frame value uses the full index: record 4 reads
  // frame entry 4 but point and scale 1. An index below 3 would read ahead of those tables.
  st(rec(CLASS1F_PARTICLE_SCALE), ld(reg(R_S5) + 4 * (reg(R_S1) - 3)));
  class1f_placement::variant_offset(reg(R_S3) + 16 * (reg(R_S1) - 3), 0.0f, f(20), f(21), o());
  object_at_joint();
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), 0);
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN_STEP), 0);
  psp_store_u8(rec(CLASS1F_PARTICLE_CELL), 0xFF);
  goto variant_slot;

  KIT_LABEL(0x09ca9970);  // the point of index i - 6, a random spin angle
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u32(reg(R_S4) + 4 * reg(R_S1)));
  // The same scheme shifted by six: record 7 reads frame entry 7 with point and scale 1, so this
  // case needs an index of at least 6.
  st(rec(CLASS1F_PARTICLE_SCALE), ld(reg(R_S5) + 4 * (reg(R_S1) - 6)));
  class1f_placement::variant_offset(reg(R_S3) + 16 * (reg(R_S1) - 6), 0.0f, f(20), f(21), o());
  object_at_joint();
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN_STEP), 0);
  psp_store_u8(rec(CLASS1F_PARTICLE_CELL), 0);
  KIT_CALL_WITH(0x09ca9ab4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // This last case runs on into the shared slot step without a goto, so nothing may be put between
  // them.
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
  KIT_LABEL(0x09ca9ac8);  // the record's slot at the object plus O (f22..f24)
  variant_slot:
  KIT_CALL_WITH(0x09ca9ae4, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1, class_code(),
                OBJECT_MANAGER_SLOT_TABLE_B);
  psp_store_u32(rec(CLASS1F_PARTICLE_SLOT), reg(R_V0));
  // Without a slot there is nothing to place. The record keeps its start values and a slot of 0,
  // and the later records are still tried.
  if (reg(R_V0) == 0) goto variant_step;
  psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
  reg(R_A0) = reg(R_V0);
  KIT_CALL_WITH(0x09ca9afc, managed_slot_set_owner, ::kit::reg(R_A0), o());
  class1f_placement::slot_at_offset(psp_load_u32(rec(CLASS1F_PARTICLE_SLOT)), o(), f(22), f(23), f(24));
  KIT_LABEL(0x09ca9b24);  // the loop step
  variant_step:
  reg(R_S1) = reg(R_S1) + 1;
  reg(R_S2) = reg(R_S2) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S1) < count()) goto variant_loop;
  goto end_step;

  KIT_LABEL(0x09ca9b44);  // a single slot, falling from the joint
  object_at_joint();
  // 0xFB is the byte form of -5, which is what a reader gets if it takes the byte as signed.
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_SPEED_X, 0xFB);
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_SPEED_Y, 10);
  KIT_CALL_WITH(0x09ca9b88, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1, class_code(),
                OBJECT_MANAGER_SLOT_TABLE_B);
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) goto end_step;
  // The slot count is written after the allocation has succeeded, so this case never sets it to 1
  // for a missing slot.
  psp_store_u8(o() + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_WITH(0x09ca9ba4, managed_slot_set_owner, ::kit::reg(R_A0), o());
  goto end_step;

  KIT_LABEL(0x09ca9bb4);  // three pieces, the later two after a random delay
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECES_DONE, 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ca9bf4);  // piece s1
  piece_loop:
  // Piece state lives in parallel arrays in the object: speeds, states, delays and bounces are one
  // byte per piece, spins and slots one word, hence the factor of 4 further down.
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_SPEEDS_X + reg(R_S1), 2);
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_SPEEDS_Y + reg(R_S1), 20);
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_STATES + reg(R_S1), 0);
  reg(R_V0) = 0;
  // Piece 0 keeps a delay of 0 and consumes no draw.
  if (reg(R_S1) == 0) goto delay_set;
  KIT_LABEL(0x09ca9c18);
  KIT_CALL(0x09ca9c1c, eboot::random_unit_float);
  // Truncation gives whole steps: a draw of 0.37 becomes a delay of 3.
  reg(R_V0) = kit::trunc_w(10.0f * f(0));
  KIT_LABEL(0x09ca9c34);  // v0 the delay
  delay_set:
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_DELAYS + reg(R_S1), reg(R_V0));
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_BOUNCES + reg(R_S1), 0);
  psp_store_u32(o() + ACTOR_PARTICLE_EFFECT_PIECE_SPINS + 4 * reg(R_S1), 0);
  KIT_CALL_WITH(0x09ca9c64, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1, class_code(),
                OBJECT_MANAGER_SLOT_TABLE_B);
  psp_store_u32(o() + ACTOR_PARTICLE_EFFECT_PIECES + 4 * reg(R_S1), reg(R_V0));
  if (reg(R_V0) == 0) goto piece_step;
  psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
  reg(R_A0) = reg(R_V0);
  KIT_CALL_WITH(0x09ca9c7c, managed_slot_set_owner, ::kit::reg(R_A0), o());
  // All three pieces start at the same joint offset with the same speeds, so it is the delay that
  // sets them apart.
  class1f_placement::slot_at_joint_offset(psp_load_u32(o() + ACTOR_PARTICLE_EFFECT_PIECES + 4 * reg(R_S1)), o(),
                                          std::bit_cast<f32>(0x420EDB6Eu), std::bit_cast<f32>(0x40B6DB6Eu),
                                          std::bit_cast<f32>(0x42892492u));
  KIT_LABEL(0x09ca9d18);  // the next piece
  piece_step:
  reg(R_S1) = reg(R_S1) + 1;
  if (reg(R_S1) < ACTOR_PARTICLE_EFFECT_PIECE_COUNT) goto piece_loop;
  goto end_step;

  KIT_LABEL(0x09ca9d34);  // eight records in front of the joint
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT, 8);
  if (count() == 0) goto end_step;
  reg(R_S1) = 0;
  reg(R_S2) = o() + ACTOR_PARTICLE_EFFECT_RECORDS;
  KIT_LABEL(0x09ca9db8);  // record s1 at s2
  eight_loop:
  KIT_CALL_WITH(0x09ca9dc4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The low random bit picks one of two neighbouring values: a table byte of 6 gives 6 or 5. A
  // table byte of 0 with the bit set would wrap to 255 in the byte store.
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::sub(psp_load_u8(EIGHT_FRAMES + reg(R_S1)), reg(R_V0) & 1));
  st(rec(CLASS1F_PARTICLE_SCALE), ld(EMITTER_SCALES));
  KIT_CALL_WITH(0x09ca9ddc, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1, class_code(),
                OBJECT_MANAGER_SLOT_TABLE_B);
  psp_store_u32(rec(CLASS1F_PARTICLE_SLOT), reg(R_V0));
  // The offset and spin choices come after this exit, so a record without a slot consumes just the
  // one random16 call above.
  if (reg(R_V0) == 0) goto eight_step;
  psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
  reg(R_A0) = reg(R_V0);
  KIT_CALL_WITH(0x09ca9e20, managed_slot_set_owner, ::kit::reg(R_A0), o());
  if (reg(R_S1) >= EIGHT_CASE_COUNT) goto eight_tail;
  KIT_LABEL(0x09ca9e40);
  KIT_JUMP(psp_load_u32(EIGHT_CASES + 4 * reg(R_S1)));
  KIT_LABEL(0x09ca9e68);  // a fixed offset
  // The cases pass their offset through three floats in the frame, which eight_tail reads. This
  // one writes neither spin nor travel, so those fields keep what the record already held.
  st(frame(F_OFFSET), 128.0f);
  st(frame(F_OFFSET + 4), 25.0f);
  st(frame(F_OFFSET + 8), 201.0f);
  goto eight_tail;
  KIT_LABEL(0x09ca9ea4);  // a random offset and spin
  KIT_CALL(0x09ca9ea8, eboot::random_signed_float);
  st(frame(F_OFFSET), 105.0f + 10.0f * f(0));
  KIT_CALL(0x09ca9ec0, eboot::random_signed_float);
  st(frame(F_OFFSET + 4), 15.0f + 10.0f * f(0));
  KIT_CALL(0x09ca9ed8, eboot::random_unit_float);
  // This axis runs downward from 167: a draw of 0.5 gives 127. The two above spread around their
  // centres, so the same draw gives 110 and 20.
  st(frame(F_OFFSET + 8), 167.0f - 80.0f * f(0));
  KIT_CALL_WITH(0x09ca9ef4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
  KIT_CALL(0x09ca9f04, eboot::random_signed_float);
  // Here the draw is cut to fifteenths: 0.5 becomes 7 / 15, which scales to 84.95 and is stored as
  // 85.
  CLASS1F_SPIN_STEP(15.0f);
  goto eight_tail;
  KIT_LABEL(0x09ca9f48);  // a travelling spark
  st(frame(F_OFFSET), 105.0f);
  st(frame(F_OFFSET + 4), 15.0f);
  st(frame(F_OFFSET + 8), 167.0f);
  KIT_CALL_NOADDR(1, eboot::random_unit_float);
  // A draw of 0.5 gives a travel of 90.
  st(rec(CLASS1F_PARTICLE_TRAVEL), 20.0f * f(0) + 80.0f);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL_NOADDR(2, eboot::random16);
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
  KIT_LABEL(0x09ca9fb0);  // the case's offset in the frame
  eight_tail:
  reg(R_A0) = frame(F_OFFSET);
  KIT_LABEL(0x09ca9fb4);  // a0 the offset
  // The slot is placed relative to the object's position, so the object has to be at the joint
  // before the call that follows.
  object_at_joint();
  class1f_placement::slot_at_world_offset(psp_load_u32(rec(CLASS1F_PARTICLE_SLOT)), o(), ld(reg(R_A0)),
                                          ld(reg(R_A0) + 4), ld(reg(R_A0) + 8));
  KIT_LABEL(0x09caa004);  // the loop step
  eight_step:
  reg(R_S1) = (reg(R_S1) + 1) & 0xFF;
  reg(R_S2) = reg(R_S2) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S1) < count()) goto eight_loop;
  goto end_step;

  KIT_LABEL(0x09caa024);  // four records at joint 31 of three families
  // Must be stored before the loop, because side_k reads this byte back for each table lookup.
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_OWNER_FLAG, 0);
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT, 4);
  reg(R_S1) = 0;
  reg(R_S2) = o() + ACTOR_PARTICLE_EFFECT_RECORDS;
  KIT_LABEL(0x09caa0a4);  // record s1 at s2; the offset in f22..f24
  side_loop:
  // Record 3 and record 2 have recipes of their own; records 0 and 1 share the last branch.
  if (reg(R_S1) == 3) {
    st(rec(CLASS1F_PARTICLE_SCALE), 1.0f);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = EFFECT_RANDOM_STREAM;
    KIT_CALL_NOADDR(3, eboot::random16);
    psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
    KIT_CALL_NOADDR(4, eboot::random_unit_float);
    f(1) = ld(SIDE_TRAVEL_3 + 4 * side_k());
    // The table value k gives 4k plus a random part of k: with k = 10 and a draw of 0.5 the travel
    // is 45.
    st(rec(CLASS1F_PARTICLE_TRAVEL), 4.0f * f(1) + f(1) * f(0));
    psp_store_u16(rec(CLASS1F_PARTICLE_SPIN_STEP), 0);
    // A fixed offset; the other records scatter around this same point.
    offset(0.0f, -25.0f, 80.0f);
    KIT_CALL_NOADDR(5, eboot::random_signed_float);
    // The result is negative and kept as a byte: a draw of 0.5 gives -7.5, truncated to -7 and
    // stored as 249.
    psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::trunc_w((5.0f * f(0) + 5.0f) * -1.0f));
  } else if (reg(R_S1) == 2) {
    KIT_CALL_NOADDR(6, eboot::random_unit_float);
    // A draw of 0.5 gives a scale of 1.1.
    st(rec(CLASS1F_PARTICLE_SCALE), (20.0f * f(0) + 100.0f) * 0.01f);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = EFFECT_RANDOM_STREAM;
    KIT_CALL_NOADDR(7, eboot::random16);
    psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
    KIT_CALL_NOADDR(8, eboot::random_unit_float);
    st(rec(CLASS1F_PARTICLE_TRAVEL), 20.0f * f(0) + 100.0f);
    KIT_CALL_NOADDR(9, eboot::random_signed_float);
    // Each axis has its own spread and its own draw. The finished value waits in f22, because the
    // next random call replaces f0.
    f(22) = ld(SIDE_SPREAD_2 + 16 * side_k()) * f(0);
    KIT_CALL_NOADDR(10, eboot::random_signed_float);
    f(23) = ld(SIDE_SPREAD_2 + 16 * side_k() + 4) * f(0) - 25.0f;
    KIT_CALL_NOADDR(11, eboot::random_signed_float);
    f(24) = ld(SIDE_SPREAD_2 + 16 * side_k() + 8) * f(0) + 80.0f;
    KIT_CALL_NOADDR(12, eboot::random_unit_float);
    // Twice the range used for record 3: a draw of 0.5 gives -15, stored as 241.
    psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::trunc_w((10.0f * f(0) + 10.0f) * -1.0f));
  } else {
    KIT_CALL_NOADDR(13, eboot::random_unit_float);
    st(rec(CLASS1F_PARTICLE_SCALE), f(0) + 1.0f);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = EFFECT_RANDOM_STREAM;
    KIT_CALL_NOADDR(14, eboot::random16);
    psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
    KIT_CALL_NOADDR(15, eboot::random_unit_float);
    f(1) = ld(SIDE_TRAVEL + 4 * side_k());
    // With a table value of 10 and a draw of 0.5 the travel is 25.
    st(rec(CLASS1F_PARTICLE_TRAVEL), 2.0f * f(1) + f(1) * f(0));
    KIT_CALL_NOADDR(16, eboot::random_signed_float);
    // One spread serves all three axes here, still with a separate draw for each.
    f(22) = ld(SIDE_SPREAD + 4 * side_k()) * f(0);
    KIT_CALL_NOADDR(17, eboot::random_signed_float);
    f(23) = ld(SIDE_SPREAD + 4 * side_k()) * f(0) - 25.0f;
    KIT_CALL_NOADDR(18, eboot::random_signed_float);
    f(24) = ld(SIDE_SPREAD + 4 * side_k()) * f(0) + 80.0f;
    psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u8(SIDE_FRAMES + reg(R_S1)));
  }
  psp_store_u8(rec(CLASS1F_PARTICLE_CELL), 0);
  KIT_CALL_NOADDR_WITH(19, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1, class_code(),
                       OBJECT_MANAGER_SLOT_TABLE_B);
  psp_store_u32(rec(CLASS1F_PARTICLE_SLOT), reg(R_V0));
  if (reg(R_V0) == 0) goto side_step;
  psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(20, managed_slot_set_owner, ::kit::reg(R_A0), o());
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = SIDE_JOINT;
  // The side joint is fetched once a slot exists, separately for each record. If no slot is ever
  // given, the object keeps the joint-14 matrix from the common set-up.
  KIT_CALL_NOADDR(21, eboot::actor_joint_plus208);
  class1f_placement::copy_joint(o(), reg(R_V0));
  // Has to follow copy_joint, or the object and the slot placed from it would still sit at the
  // earlier joint.
  object_at_joint();
  record_slot_at_offset();
  side_step:
  reg(R_S1) = reg(R_S1) + 1;
  reg(R_S2) = reg(R_S2) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S1) < count()) goto side_loop;
  goto end_step;

  KIT_LABEL(0x09caa464);  // four records pulled back from the joint-14 point
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT, 4);
  reg(R_S1) = 0;
  reg(R_S2) = o() + ACTOR_PARTICLE_EFFECT_RECORDS;
  KIT_LABEL(0x09caa4cc);  // record s1 at s2
  rising_loop:
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL_NOADDR(22, eboot::random16);
  // As in the eight-record kind, the random low bit lowers the table byte by 0 or 1.
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::sub(psp_load_u8(RISING_FRAMES + reg(R_S1)), reg(R_V0) & 1));
  st(rec(CLASS1F_PARTICLE_SCALE), ld(RISING_SCALE));
  KIT_CALL_NOADDR_WITH(23, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1, class_code(),
                       OBJECT_MANAGER_SLOT_TABLE_B);
  psp_store_u32(rec(CLASS1F_PARTICLE_SLOT), reg(R_V0));
  // Leaving here skips the spin draws and the placement, so a record without a slot keeps its old
  // spin fields.
  if (reg(R_V0) == 0) goto rising_step;
  psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(24, managed_slot_set_owner, ::kit::reg(R_A0), o());
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL_NOADDR(25, eboot::random16);
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
  KIT_CALL_NOADDR(26, eboot::random_signed_float);
  CLASS1F_SPIN_STEP(15.0f);
  // The placement two lines down reads f22 to f24, which nothing else in this case sets, so the
  // pull-back has to come before it.
  CLASS1F_PULL_BACK(27);
  object_at_joint();
  record_slot_at_offset();
  rising_step:
  reg(R_S1) = reg(R_S1) + 1;
  reg(R_S2) = reg(R_S2) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S1) < count()) goto rising_loop;
  goto end_step;

  KIT_LABEL(0x09caa71c);  // the end step: the update's handler record
  end_step:
  // Every path except the stop request ends here, including unknown kinds and failed allocations,
  // so the update has to cope with records whose slot is 0.
  member_pointer_copy(frame(F_STATE), CLASS1F_START_STATE_RUN);
  reg(R_A0) = frame(F_STATE);
  KIT_CALL_NOADDR(29, eboot::member_pointer_is_set);
  // The same guard as on the stop path: an unset record leaves the object's state untouched.
  if (reg(R_V0) != 0) member_pointer_copy(o() + MANAGED_OBJECT_STATE, frame(F_STATE));
  KIT_LABEL(0x09caa768);
  epilogue:
  // The stop path joins here, past the end step, so the run handler cannot replace the stopped
  // one.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09caa76c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef CLASS1F_OWN
#undef CLASS1F_OWN_NOADDR
#undef CLASS1F_SPIN_STEP

}  // namespace game::game_sub
