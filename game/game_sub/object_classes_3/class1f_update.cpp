// The actor particle effect's (class 0x1f) per-frame update: per kind, the particles move,
// age through their size and colour keyframes, are relaunched at an owner joint, play their
// sounds, and the object is drawn this frame or ends its run with the kind's end handler.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include <bit>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/actor_particle_effect.h"
#include "game/game_sub/object_classes_3/class1f_placement.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

// The frame (416 bytes): the handler copy +80, f20..f31 +320..+364, s0..s7 +368..+396, fp
// +400, ra +404; the sound request's stack word at +0. Across the kinds: s0 the object, s1 the
// owner, s2 the object's matrix, s3 the first record, s4 the record (or piece) index, s5 the
// record; s6 and s7 the size and colour keyframe tables of the last record case; fp the owner
// motion test's answer; the offset in f22..f24, the velocity in f28..f30, the kept travel
// distance in f21.
constexpr u32 FRAME = 416;
constexpr u32 F_STATE = 80, F_FLOATS = 320, F_REGS = 368;

// Written as bits, so that no decimal rounding can alter the angle.
constexpr f32 TURN_313 = std::bit_cast<f32>(0x3F0BD989u);  // 31.3 degrees
// The burst.
constexpr u32 BURST_CASE_COUNT = 11;
// The emitter.
constexpr u32 EMITTER_CASE_COUNT = 8;
// The kind at joint 31 (k the owner-flag copy).
constexpr u32 SIDE_SOUND = 37, SIDE_SOUND_PERIOD = 30;
// The rising kind.
constexpr u32 OWNER_RISING = 0x8;  // in the owner's word +1040

constexpr u32 START_JOINT = 14, SIDE_JOINT = 31;

// The object, owner, index and record live in guest registers, not C++ locals, so code reached
// through a jump table finds them as the code before the jump left them.
u32 o() { return reg(R_S0); }
u32 owner() { return reg(R_S1); }
// Follows s5, which has to advance by one record size whenever s4 advances by one.
u32 rec(u32 offset) { return reg(R_S5) + offset; }
u32 frame(u32 offset) { return reg(R_SP) + offset; }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
f32& f(int n) { return guest_regs.f[n]; }
// Read again at every loop test, as an unsigned byte. Most loops here test at the bottom, so a
// count of 0 must be ruled out before entering them.
u32 count() { return psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_RECORD_COUNT); }
// 0 when the record got no slot; the loops test for that before touching the slot.
u32 slot() { return psp_load_u32(rec(CLASS1F_PARTICLE_SLOT)); }
// Depends on s4 alone, because the pieces are parallel arrays in the object and not records.
u32 piece_slot() { return psp_load_u32(o() + ACTOR_PARTICLE_EFFECT_PIECES + 4 * reg(R_S4)); }
// Frames, cells and speeds are signed bytes: 0xFB reads as -5, which is how a record's waiting
// time is stored.
s32 s8_at(u32 a) { return kit::as_signed(kit::sext8(psp_load_u8(a))); }
s32 record_frame() { return s8_at(rec(CLASS1F_PARTICLE_FRAME)); }
f32 as_float(s32 v) { return static_cast<f32>(v); }
// Sign-extended but returned unsigned, so callers convert it back before an ordered comparison.
u32 counter() { return kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56)); }
void set_counter(u32 v) { psp_store_u16(o() + MANAGED_OBJECT_HALF_56, v); }
u32 side_k() { return psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_OWNER_FLAG); }
// A full turn is 65536 units, so 16384 gives about 1.5708. The 360 cancels on paper, but every
// step rounds, so shortening the expression may change the last bits.
f32 radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
// The yaw word is taken as signed, so a turn the other way gives a negative angle.
f32 owner_yaw() { return radians(static_cast<f32>(kit::as_signed(psp_load_u32(owner() + GAME_ACTOR_YAW)))); }
// Sets one bit and keeps the other flags of the slot.
void hide(u32 s) { psp_store_u32(s + MANAGED_SLOT_FLAGS, psp_load_u32(s + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN); }
void show(u32 s) { psp_store_u32(s + MANAGED_SLOT_FLAGS, psp_load_u32(s + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN); }
// The slot's position moved by v.
void slot_move(u32 s, const class1f_placement::Vec& v) { class1f_placement::slot_at(s, s + MANAGED_SLOT_POSITION, v); }
// Copies three words bit for bit from the object's own matrix, so the result is the joint as last
// copied there. The fourth word of the position is left alone.
void object_at_joint() {
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(o() + ACTOR_PARTICLE_EFFECT_TRANSLATION + k));
  }
}
// These registers are where CLASS1F_ATTACH reads the offset, so they must be filled before that
// macro runs.
void offset(f32 x, f32 y, f32 z) {
  f(22) = x;
  f(23) = y;
  f(24) = z;
}
void velocity(f32 x, f32 y, f32 z) {
  f(28) = x;
  f(29) = y;
  f(30) = z;
}
// The pair stays in force from one record to the next; a record whose case sets no tables uses
// those of the record before it.
void tables(u32 sizes, u32 colours) {
  reg(R_S6) = sizes;
  reg(R_S7) = colours;
}
void spin_by_step() {
  // Sixteen-bit addition wraps at a full turn, so a step of 0xFFFB turns back by 5 units.
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN),
                psp_load_u16(rec(CLASS1F_PARTICLE_SPIN)) + psp_load_u16(rec(CLASS1F_PARTICLE_SPIN_STEP)));
}
// The size keyframes' three floats times the record's scale (the first two only when KEEP_Z).
void scale_size(bool all) {
  // Multiplies in place, so it must follow a fresh keyframe lookup; run twice on the same values
  // it would apply the scale twice.
  for (u32 k = 0; k < (all ? 12u : 8u); k += 4) {
    st(rec(CLASS1F_PARTICLE_SIZE_VECTOR + k), ld(rec(CLASS1F_PARTICLE_SIZE_VECTOR + k)) * ld(rec(CLASS1F_PARTICLE_SCALE)));
  }
}

}  // namespace

// The end step: not drawn, the kind's end handler record when it is not null, the counter
// back at 0 when RESET, and the plain return.
#define CLASS1F_END(N, RECORD, RESET)                                                                        \
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN); \
  MANAGED_STATE_SET(N, o(), RECORD, frame(F_STATE));                                                         \
  if (RESET) set_counter(0);                                                                                 \
  goto plain_return

// Size keyframes at the record's frame into its +32..+40, colour keyframes into +12.
#define CLASS1F_SIZE_KEYS(N, SIZES)                                  \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                          \
  reg(R_A1) = (SIZES);                                               \
  reg(R_A2) = rec(CLASS1F_PARTICLE_SIZE_VECTOR);                            \
  f(12) = as_float(record_frame());                                  \
  KIT_CALL_NOADDR(N, eboot::key_lerp_vec3)

// The owner's joint into the object, the object at its translation and the record's slot at
// the object plus W of the offset in f22..f24.
#define CLASS1F_ATTACH(N, JOINT)                                                         \
  reg(R_A0) = owner();                                                                   \
  reg(R_A1) = (JOINT);                                                                   \
  KIT_CALL_NOADDR(N, eboot::actor_joint_plus208);                                        \
  class1f_placement::copy_joint(o(), reg(R_V0));                                         \
  object_at_joint();                                                                     \
  class1f_placement::slot_at_world_offset(slot(), o(), f(22), f(23), f(24))

// The spin step from a signed draw in f0: trunc(trunc(15 s) / 15 x 65536 / 360 + 0.5).
#define CLASS1F_SPIN_STEP()                                                                             \
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN_STEP),                                                        \
                kit::trunc_w(as_float(kit::as_signed(kit::sext16(kit::trunc_w(15.0f * f(0))))) / 15.0f * \
                                 65536.0f / 360.0f +                                                    \
                             0.5f))

// 0x09caa7c8 class1f_update: a0 the object.
constexpr kit::frame_layout CLASS1F_UPDATE_FRAME{FRAME, {
    {kit::float_reg(20), F_FLOATS}, {kit::float_reg(21), F_FLOATS + 4}, {kit::float_reg(22), F_FLOATS + 8},
    {kit::float_reg(23), F_FLOATS + 12}, {kit::float_reg(24), F_FLOATS + 16}, {kit::float_reg(25), F_FLOATS + 20},
    {kit::float_reg(26), F_FLOATS + 24}, {kit::float_reg(27), F_FLOATS + 28}, {kit::float_reg(28), F_FLOATS + 32},
    {kit::float_reg(29), F_FLOATS + 36}, {kit::float_reg(30), F_FLOATS + 40}, {kit::float_reg(31), F_FLOATS + 44},
    {R_S0, F_REGS}, {R_S1, F_REGS + 4}, {R_S2, F_REGS + 8}, {R_S3, F_REGS + 12}, {R_S4, F_REGS + 16},
    {R_S5, F_REGS + 20}, {R_S6, F_REGS + 24}, {R_S7, F_REGS + 28}, {R_FP, F_REGS + 32}, {R_RA, F_REGS + 36}}};
// These addresses and the labels in the body match one for one; keep them in step when either
// changes.
KIT_ENTRIES(class1f_update, inner(0x09caa860), inner(0x09caa950), inner(0x09caa990), inner(0x09caaaac),
            inner(0x09caaafc), inner(0x09caab3c), inner(0x09caabf4), inner(0x09caac04), inner(0x09caac08),
            inner(0x09caad38), inner(0x09caae68), inner(0x09caae84), inner(0x09caaff4), inner(0x09cab058),
            inner(0x09cab364), inner(0x09cab4bc), inner(0x09cab518), inner(0x09cab55c), inner(0x09cab5a0),
            inner(0x09cab74c), inner(0x09cab91c), inner(0x09cab920), inner(0x09caba70), inner(0x09caba74),
            inner(0x09caba90), inner(0x09cabb78), inner(0x09cabbac), inner(0x09cabbe4), inner(0x09cabdd0),
            inner(0x09cabdd4), inner(0x09cabec4), inner(0x09cac508), inner(0x09cac514), inner(0x09cac544),
            inner(0x09cac648), inner(0x09cac930), inner(0x09cac934), inner(0x09cac93c), inner(0x09cac940),
            inner(0x09cac948));
// One call is one frame. A kind's block leaves in one of three ways: show_exit sets the drawn
// flag, CLASS1F_END clears it and installs the next handler, and plain_return leaves the flag as
// it was.
KIT_BODY(class1f_update) {
  KIT_BEGIN(class1f_update);
  KIT_FRAME_OPEN(CLASS1F_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_S2) = o() + ACTOR_PARTICLE_EFFECT_MATRIX;
  reg(R_S3) = o() + ACTOR_PARTICLE_EFFECT_RECORDS;
  reg(R_V1) = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
  // A kind past the table is simply drawn. The check must come before the jump, which would
  // otherwise read an address from beyond the table.
  if (reg(R_V1) >= ACTOR_PARTICLE_EFFECT_KINDS) goto show_exit;
  KIT_JUMP(psp_load_u32(CLASS1F_UPDATE_KIND_CASES + 4 * reg(R_V1)));

  KIT_LABEL(0x09caa860);  // a glow held at a fixed offset for six frames
  reg(R_V1) = counter();
  set_counter(reg(R_V1) + 1);
  // Tests the value from before the increment: 0 to 5 hold the glow for six frames, and the call
  // that finds 6 ends it and puts the counter back to 0.
  if (kit::as_signed(reg(R_V1)) >= 6) {
    CLASS1F_END(1, END_GLOW, true);
  }
  {
    // Turned into world axes once, since every record is placed at the same offset.
    const class1f_placement::Vec w = class1f_placement::world(o(), 105.0f, 15.0f, 167.0f);
    offset(w.x, w.y, w.z);
  }
  if (count() == 0) goto show_exit;
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  KIT_LABEL(0x09caa950);  // record s4 at s5, the offset in f22..f24
  glow_loop:
  // Placed from the object's position each frame instead of moved, so no error builds up.
  if (slot() != 0) class1f_placement::slot_at(slot(), o() + MANAGED_OBJECT_POSITION, {f(22), f(23), f(24)});
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S4) < count()) goto glow_loop;
  goto show_exit;

  KIT_LABEL(0x09caa990);  // the burst: its length and sounding records by the variant; fp the length
  reg(R_V1) = psp_load_u8(o() + MANAGED_OBJECT_BYTE_43);
  // A variant past 3 runs as long as variant 0 and sounds no record.
  reg(R_FP) = reg(R_V1) == 1 ? 46 : reg(R_V1) == 2 ? 48 : reg(R_V1) == 3 ? 50 : 38;
  reg(R_V1) = counter();
  set_counter(reg(R_V1) + 1);
  // With variant 0 the counter values 0 to 37 run, and the call that finds 38 ends the burst.
  if (kit::as_signed(reg(R_V1)) >= kit::as_signed(reg(R_FP))) {
    CLASS1F_END(2, END_BURST, true);
  }
  if (count() == 0) goto show_exit;
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  // Gives the first record a valid pair even if its case sets none.
  tables(BURST_SIZES_A, BURST_COLOURS_A);
  KIT_LABEL(0x09caaaac);  // record s4 at s5
  burst_loop:
  if (slot() == 0) goto burst_next;
  // Counted before it is tested: a frame of -1 becomes 0 and is keyed in this same call, while -2
  // becomes -1 and waits.
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u8(rec(CLASS1F_PARTICLE_FRAME)) + 1);
  // A waiting record skips movement and keyframes but still passes the sound test.
  if (record_frame() < 0) goto burst_sound;
  // Indexes past the case table go straight to the keyframes with the tables already in force.
  if (reg(R_S4) >= BURST_CASE_COUNT) goto burst_keys;
  KIT_JUMP(psp_load_u32(BURST_CASES + 4 * reg(R_S4)));
  KIT_LABEL(0x09caaafc);  // rising with its spin
  tables(BURST_SIZES_A, BURST_COLOURS_A);
  spin_by_step();
  // Spreads a rise of 80 over the burst: 1.6 a frame at length 50.
  st(slot() + MANAGED_SLOT_POSITION + 4, ld(slot() + MANAGED_SLOT_POSITION + 4) + 80.0f / as_float(kit::as_signed(reg(R_FP))));
  goto burst_keys;
  KIT_LABEL(0x09caab3c);  // drifting forward, its cell counted up to 15
  tables(BURST_SIZES_B, BURST_COLOURS_B);
  // Stops at 15, so the cell stays there for the rest of the burst.
  if (s8_at(rec(CLASS1F_PARTICLE_CELL)) < 15) psp_store_u8(rec(CLASS1F_PARTICLE_CELL), psp_load_u8(rec(CLASS1F_PARTICLE_CELL)) + 1);
  {
    // A step of 10 / length along z, 0.2 at length 50, is turned by 31.3 degrees and then into
    // world axes. The braces confine the local, because C++ forbids a goto past its
    // initialisation.
    const class1f_placement::Vec y =
        class1f_placement::yaw_turn(0.0f, 0.0f, 10.0f / as_float(kit::as_signed(reg(R_FP))), TURN_313);
    slot_move(slot(), class1f_placement::world(o(), y.x, y.y, y.z));
  }
  goto burst_keys;
  KIT_LABEL(0x09caabf4);
  tables(BURST_SIZES_C, BURST_COLOURS_C);
  goto burst_keys;
  KIT_LABEL(0x09caac04, 0x09caac08);  // the keyframes (a case of its own keeps the tables), the marks
  burst_keys:
  // The travel word at +40 is also the third float of the size vector, which the lookup
  // overwrites, so it is held in f21 across the call.
  f(21) = ld(rec(CLASS1F_PARTICLE_TRAVEL));
  CLASS1F_SIZE_KEYS(3, reg(R_S6));
  // The third float is left out because it is about to be replaced by the saved travel value.
  scale_size(false);
  st(rec(CLASS1F_PARTICLE_TRAVEL), f(21));
  KIT_CALL_NOADDR_WITH(4, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR), reg(R_S7),
                       kit::sext8(psp_load_u8(rec(CLASS1F_PARTICLE_FRAME))), rec(CLASS1F_PARTICLE_COLOUR));
  {
    const u32 v = psp_load_u8(o() + MANAGED_OBJECT_BYTE_43), i = reg(R_S4);
    const bool marked = (v == 1 && i == 3) || (v == 2 && i >= 3 && i <= 5) || (v == 3 && ((i >= 3 && i <= 5) || i == 9));
    // Here the travel word serves as a sound mark: 1 asks for a sound, and playing it raises the
    // mark to 2. As 2 is not below 2, later frames do not set it again.
    if (marked && ld(rec(CLASS1F_PARTICLE_TRAVEL)) < 2.0f) st(rec(CLASS1F_PARTICLE_TRAVEL), 1.0f);
  }
  KIT_LABEL(0x09caad38);  // a marked record sounds once
  burst_sound:
  reg(R_V1) = psp_load_u8(o() + MANAGED_OBJECT_BYTE_43);
  // The subtraction is unsigned, so variant 0 wraps to a huge number and is turned away by the
  // same test as variants 4 and up.
  if (ld(rec(CLASS1F_PARTICLE_TRAVEL)) != 1.0f || reg(R_V1) - 1 >= 3) goto burst_next;
  reg(R_A0) = owner();
  // Asked for first, because its result is the fourth argument and a call may overwrite the
  // argument registers; a0 is loaded again afterwards for the same reason.
  KIT_CALL_NOADDR(5, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = owner();
  // Variants 1 to 3 give the sounds 133 to 135.
  reg(R_A1) = 132 + psp_load_u8(o() + MANAGED_OBJECT_BYTE_43);
  reg(R_A2) = 0;
  reg(R_T0) = 0;
  // Passes the address of the particle's position, not the object's.
  reg(R_T1) = slot() + MANAGED_SLOT_POSITION;
  reg(R_T2) = 1;
  reg(R_T3) = 0;
  psp_store_u32(frame(0), 0);
  KIT_CALL_NOADDR(6, eboot::object_sound_request_at);
  // Moves the mark from 1 to 2, which keeps the sound from repeating.
  st(rec(CLASS1F_PARTICLE_TRAVEL), ld(rec(CLASS1F_PARTICLE_TRAVEL)) + 1.0f);
  KIT_LABEL(0x09caae68);  // the next record
  burst_next:
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S4) < count()) goto burst_loop;
  goto show_exit;

  KIT_LABEL(0x09caae84);  // a falling piece, turned with the owner
  // Truncation toward zero makes the steps uneven: from 10 the speed goes 7, 4, 1, -1, -3, -5, so
  // it drops by 3 while positive and by 2 once negative.
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_SPEED_Y,
               kit::trunc_w(as_float(s8_at(o() + ACTOR_PARTICLE_EFFECT_SPEED_Y)) - 2.5f));
  {
    // The owner's yaw is read every frame, so the path bends if the owner turns while the piece
    // falls.
    const class1f_placement::Vec y = class1f_placement::yaw_turn(
        as_float(s8_at(o() + ACTOR_PARTICLE_EFFECT_SPEED_X)), as_float(s8_at(o() + ACTOR_PARTICLE_EFFECT_SPEED_Y)),
        0.0f, owner_yaw());
    st(o() + MANAGED_OBJECT_POSITION, ld(o() + MANAGED_OBJECT_POSITION) + y.x);
    st(o() + MANAGED_OBJECT_POSITION + 4, ld(o() + MANAGED_OBJECT_POSITION + 4) + y.y);
    st(o() + MANAGED_OBJECT_POSITION + 8, ld(o() + MANAGED_OBJECT_POSITION + 8) + y.z);
  }
  if (psp_load_u32(o() + MANAGED_OBJECT_SLOTS) != 0) {
    // Copies all 16 bytes, the fourth word included, into the one slot this kind holds.
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_u32(psp_load_u32(o() + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_POSITION + k,
                    psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
    }
  }
  // Touching the ground exactly counts as landed. Unlike most ends here, this one leaves the
  // counter alone.
  if (ld(o() + MANAGED_OBJECT_POSITION + 4) <= ld(owner() + GAME_ACTOR_GROUND_HEIGHT)) {
    CLASS1F_END(7, END_FALL, false);
  }
  goto show_exit;

  KIT_LABEL(0x09caaff4);  // three bouncing pieces, 120 degrees apart
  // Counted afresh each frame; without the reset the total would pile up over several frames and
  // reach 3 too early.
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECES_DONE, 0);
  reg(R_S4) = 0;
  KIT_LABEL(0x09cab058);  // piece s4
  piece_loop:
  // A piece without a slot counts as finished, since it could otherwise never get there and would
  // keep the effect running.
  if (piece_slot() == 0) goto piece_done;
  // Hidden by default and shown again only in state 1, so waiting, landed and finished pieces stay
  // unseen.
  hide(piece_slot());
  reg(R_V1) = psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_STATES + reg(R_S4));
  if (reg(R_V1) == 3) goto piece_done;
  if (reg(R_V1) == 0) {
    psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_DELAYS + reg(R_S4),
                 psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_DELAYS + reg(R_S4)) - 1);
    // Decremented before the test, so delays of 0 and 1 both release the piece in this call, and a
    // delay of 10 does so in the tenth. It starts moving in the next frame.
    if (s8_at(o() + ACTOR_PARTICLE_EFFECT_PIECE_DELAYS + reg(R_S4)) <= 0) {
      psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_STATES + reg(R_S4), 1);
    }
    goto piece_next;
  }
  if (reg(R_V1) == 1) {
    const u32 vy = o() + ACTOR_PARTICLE_EFFECT_PIECE_SPEEDS_Y + reg(R_S4);
    psp_store_u8(vy, kit::trunc_w(as_float(s8_at(vy)) - 2.5f));
    // The pieces leave at 0, 120 and 240 degrees from the owner's yaw.
    const f32 angle = static_cast<f32>(reg(R_S4)) * 120.0f / 360.0f * 6.2831855f + owner_yaw();
    slot_move(piece_slot(), class1f_placement::yaw_turn(as_float(s8_at(o() + ACTOR_PARTICLE_EFFECT_PIECE_SPEEDS_X + reg(R_S4))),
                                                        as_float(s8_at(vy)), 0.0f, angle));
    const u32 spin = o() + ACTOR_PARTICLE_EFFECT_PIECE_SPINS + 4 * reg(R_S4);
    psp_store_u32(spin, psp_load_u32(spin) + 8192);
    // The speed test matters after a bounce: the piece restarts at ground height, and without it a
    // rising piece could be caught as landed again.
    if (ld(owner() + GAME_ACTOR_GROUND_HEIGHT) >= ld(piece_slot() + MANAGED_SLOT_POSITION + 4) && s8_at(vy) <= 0) {
      const u32 bounces = o() + ACTOR_PARTICLE_EFFECT_PIECE_BOUNCES + reg(R_S4);
      psp_store_u8(bounces, psp_load_u8(bounces) + 1);
      psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_STATES + reg(R_S4), 2);
      // Puts the piece exactly on the ground, so the next bounce does not begin below it.
      st(piece_slot() + MANAGED_SLOT_POSITION + 4, ld(owner() + GAME_ACTOR_GROUND_HEIGHT));
    }
    show(piece_slot());
    goto piece_next;
  }
  if (reg(R_V1) != 2) goto piece_next;
  // The first landing leads to a relaunch and the second to state 3, which is counted as done from
  // the next frame on.
  if (psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_BOUNCES + reg(R_S4)) >= 2) {
    psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_STATES + reg(R_S4), 3);
    goto piece_next;
  }
  KIT_CALL_NOADDR(8, eboot::random_unit_float);
  // Comes to the draw plus 1.25, truncated: 1 for a draw of 0.5 and 2 for 0.8.
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_SPEEDS_X + reg(R_S4), kit::trunc_w(10.0f * f(0) * 0.1f + 1.25f));
  KIT_CALL_NOADDR(9, eboot::random_unit_float);
  // A draw of 0.5 gives 12.5 and is stored as 12, enough to carry the piece upward for several
  // frames.
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_SPEEDS_Y + reg(R_S4), kit::trunc_w(5.0f * f(0) + 10.0f));
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECE_STATES + reg(R_S4), 1);
  goto piece_next;
  piece_done:
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_PIECES_DONE, psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_PIECES_DONE) + 1);
  piece_next:
  reg(R_S4) = reg(R_S4) + 1;
  if (reg(R_S4) < ACTOR_PARTICLE_EFFECT_PIECE_COUNT) goto piece_loop;
  // The end waits for all three, whether finished or without a slot.
  if (psp_load_u8(o() + ACTOR_PARTICLE_EFFECT_PIECES_DONE) == 3) {
    CLASS1F_END(10, END_PIECES, false);
  }
  goto show_exit;

  KIT_LABEL(0x09cab364);  // the joint-14 emitter while the owner acts
  reg(R_V1) = counter();
  set_counter(reg(R_V1) + 1);
  // Ends after fifty frames, or at once when the owner's action set is no longer 1.
  if (kit::as_signed(reg(R_V1)) >= 50 || psp_load_u8(owner() + GAME_ACTOR_ACTION_SET) != 1) {
    reg(R_A0) = owner();
    // The sound command is issued only on the way out, just before the end handler is installed.
    KIT_CALL_NOADDR(11, entity_sound_bank_command);
    CLASS1F_END(12, END_EMITTER, true);
  }
  if (count() == 0) goto show_exit;
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  tables(EMITTER_SIZES_A, EMITTER_COLOURS_A);
  KIT_LABEL(0x09cab4bc);  // record s4 at s5; fp its life
  emitter_loop:
  // The life is a signed byte looked up by record index. It decides when a record may be
  // relaunched and divides the distances below.
  reg(R_FP) = kit::sext8(psp_load_u8(EMITTER_LIVES + reg(R_S4)));
  if (slot() == 0) goto emitter_next;
  // Hidden until the record proves to be past its wait, so one that skips ahead here is not drawn.
  hide(slot());
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u8(rec(CLASS1F_PARTICLE_FRAME)) + 1);
  if (record_frame() < 0) goto emitter_next;
  if (reg(R_S4) >= EMITTER_CASE_COUNT) goto emitter_keys;
  KIT_JUMP(psp_load_u32(EMITTER_CASES + 4 * reg(R_S4)));
  KIT_LABEL(0x09cab518);  // a size by the frame's parity
  // The low bit of the frame picks one of two scales, so the size alternates from frame to frame.
  st(rec(CLASS1F_PARTICLE_SCALE), ld(EMITTER_SCALES + 4 * (static_cast<u32>(record_frame()) & 1)));
  tables(EMITTER_SIZES_A, EMITTER_COLOURS_A);
  goto emitter_keys;
  KIT_LABEL(0x09cab55c);
  st(rec(CLASS1F_PARTICLE_SCALE), ld(EMITTER_SCALES + 4 * (static_cast<u32>(record_frame()) & 1)));
  tables(EMITTER_SIZES_B, EMITTER_COLOURS_B);
  goto emitter_keys;
  KIT_LABEL(0x09cab5a0);  // rising smoke, relaunched at the joint while the counter is below 35
  // A record is relaunched once its frame exceeds its life, but only early in the run; later it is
  // left to run on, so the effect thins out before its end.
  if (record_frame() > kit::as_signed(reg(R_FP)) && kit::as_signed(counter()) < 35) {
    psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), 0);
    KIT_CALL_NOADDR(13, eboot::random_signed_float);
    // With signed draws from -1 to 1 and unit draws from 0 to 1, x lies in 95 to 115, y in 5 to 25
    // and z in 87 to 167. The calls must keep their order, because another order would hand each
    // value a different draw.
    f(22) = 105.0f + 10.0f * f(0);
    KIT_CALL_NOADDR(14, eboot::random_signed_float);
    f(23) = 15.0f + 10.0f * f(0);
    KIT_CALL_NOADDR(15, eboot::random_unit_float);
    f(24) = 167.0f - 80.0f * f(0);
    KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
    KIT_CALL_NOADDR(17, eboot::random_signed_float);
    // Uses the draw just made, still in f0. A draw of 0.5 gives trunc(7.5) = 7, and 7 / 15 x 65536
    // / 360 + 0.5 is stored as 85; draws smaller than 1/15 in size give 0.
    CLASS1F_SPIN_STEP();
    CLASS1F_ATTACH(18, START_JOINT);
  }
  st(rec(CLASS1F_PARTICLE_SCALE), 1.0f);
  spin_by_step();
  // Spreads a rise of 30 over the life, so a life of 15 would give 2 a frame.
  st(slot() + MANAGED_SLOT_POSITION + 4, ld(slot() + MANAGED_SLOT_POSITION + 4) + 30.0f / as_float(kit::as_signed(reg(R_FP))));
  tables(EMITTER_SIZES_C, EMITTER_COLOURS_C);
  goto emitter_keys;
  KIT_LABEL(0x09cab74c);  // a drifting spark, relaunched while the counter is below 26
  if (record_frame() > kit::as_signed(reg(R_FP)) && kit::as_signed(counter()) < 26) {
    KIT_CALL_NOADDR(19, eboot::random_unit_float);
    // Gives a negative frame to wait with: a draw of 0.5 stores -3, so the next two frames are
    // hidden and the third keys frame 0.
    psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::trunc_w(2.0f * f(0) - 4.0f));
    KIT_CALL_NOADDR(20, eboot::random_unit_float);
    st(rec(CLASS1F_PARTICLE_TRAVEL), 20.0f * f(0) + 80.0f);
    KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
    // No joint is looked up here; this uses the matrix already in the object, which earlier
    // records refresh from joint 14.
    object_at_joint();
    class1f_placement::slot_at_world_offset(slot(), o(), 105.0f, 15.0f, 167.0f);
  }
  st(rec(CLASS1F_PARTICLE_SCALE), 1.0f);
  // Serves twice: as the distance for this step and as the value put back after the size lookup
  // overwrites it.
  f(21) = ld(rec(CLASS1F_PARTICLE_TRAVEL));
  {
    // Travel divided by life is one frame's share, so the spark covers its travel distance in
    // about one life.
    const class1f_placement::Vec y =
        class1f_placement::yaw_turn(0.0f, 0.0f, f(21) / as_float(kit::as_signed(reg(R_FP))), TURN_313);
    slot_move(slot(), class1f_placement::world(o(), y.x, y.y, y.z));
  }
  tables(EMITTER_SIZES_D, EMITTER_COLOURS_D);
  goto emitter_keys;
  KIT_LABEL(0x09cab91c, 0x09cab920);  // the keyframes (a case of its own keeps the tables)
  emitter_keys:
  CLASS1F_SIZE_KEYS(22, reg(R_S6));
  scale_size(true);
  // Only records 6 and 7 get their travel back; for the others the word keeps the scaled third
  // size. Their cases must therefore have loaded f21, or they would receive another record's
  // value.
  if (reg(R_S4) == 6 || reg(R_S4) == 7) st(rec(CLASS1F_PARTICLE_TRAVEL), f(21));
  KIT_CALL_NOADDR_WITH(23, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR), reg(R_S7),
                       kit::sext8(psp_load_u8(rec(CLASS1F_PARTICLE_FRAME))), rec(CLASS1F_PARTICLE_COLOUR));
  if (reg(R_S4) < 2) {
    // The first two follow the joint; the object stays where it is.
    reg(R_A0) = owner();
    reg(R_A1) = START_JOINT;
    KIT_CALL_NOADDR(24, eboot::actor_joint_plus208);
    // Also refreshes the matrix that later records use for their movement in this frame.
    class1f_placement::copy_joint(o(), reg(R_V0));
    class1f_placement::slot_at_joint_offset(slot(), o(), 128.0f, 25.0f, 201.0f);
  }
  KIT_LABEL(0x09caba70);
  show(slot());
  KIT_LABEL(0x09caba74);  // the next record
  emitter_next:
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S4) < count()) goto emitter_loop;
  goto show_exit;

  KIT_LABEL(0x09caba90);  // four particles at joint 31 while the owner is in its motion
  // Comes first, before anything is read through the owner pointer, which this branch does not
  // use.
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    CLASS1F_END(25, END_SIDE, true);
  }
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(26, eboot::actor_id666_matches_record);
  // Without a match nothing changes: the drawn flag, the counter and the particles stay as they
  // were.
  if (reg(R_V0) == 0) goto plain_return;
  reg(R_A0) = o();
  KIT_CALL_NOADDR(27, class1f_owner_motion_test);
  // Kept in fp because the sound test further down needs the same answer after other calls.
  reg(R_FP) = reg(R_V0);
  if (reg(R_FP) != 1) goto side_winding;
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(28, game_task::actor_byte_2009_nonzero);
  // Reduced to 0 or 1, since it is used as an index into the side tables.
  psp_store_u8(o() + ACTOR_PARTICLE_EFFECT_OWNER_FLAG, reg(R_V0) == 1 ? 1 : 0);
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  if (count() == 0) goto side_counter;
  KIT_LABEL(0x09cabb78);  // every particle runs
  side_run_loop:
  // A cell of 0 means running and 1 means parked, so this also wakes particles parked during an
  // earlier wind-down.
  if (slot() != 0) psp_store_u8(rec(CLASS1F_PARTICLE_CELL), 0);
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S4) < count()) goto side_run_loop;
  goto side_counter;
  KIT_LABEL(0x09cabbac);  // winding down: a particle past its life or waiting is parked
  side_winding:
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  while (reg(R_S4) < count()) {
    // Parks at frame >= life, while a relaunch below needs frame > life after the increment. A
    // finishing particle is thus caught before it could start again, and those in mid-flight play
    // out.
    if (slot() != 0 && (record_frame() >= s8_at(SIDE_LIVES + reg(R_S4)) || record_frame() < 0)) {
      psp_store_u8(rec(CLASS1F_PARTICLE_CELL), 1);
    }
    reg(R_S4) = reg(R_S4) + 1;
    reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  }
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  if (count() == 0) goto side_counter;
  KIT_LABEL(0x09cabbe4);  // record s4 at s5
  side_park_loop:
  // Parked particles get a new waiting frame and are carried along with the joint every frame, so
  // they are in place when the motion resumes.
  if (slot() == 0 || s8_at(rec(CLASS1F_PARTICLE_CELL)) != 1) goto side_park_next;
  if (reg(R_S4) == 3) {
    KIT_CALL_NOADDR(29, eboot::random_signed_float);
    // A signed draw of -1 gives 0 and one of 0.5 gives -7.5, stored as -7.
    psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::trunc_w((5.0f * f(0) + 5.0f) * -1.0f));
  } else if (reg(R_S4) == 2) {
    KIT_CALL_NOADDR(30, eboot::random_unit_float);
    psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::trunc_w((10.0f * f(0) + 10.0f) * -1.0f));
  } else if (reg(R_S4) < 2) {
    psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u8(SIDE_FRAMES + reg(R_S4)));
  }
  offset(0.0f, -25.0f, 80.0f);
  // Also copies joint 31 into the object, so the object's position follows that joint.
  CLASS1F_ATTACH(31, SIDE_JOINT);
  side_park_next:
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S4) < count()) goto side_park_loop;
  KIT_LABEL(0x09cabdd0);  // the sound counter, a sound on every 30th frame while running
  side_counter:
  set_counter(counter() + 1);
  KIT_LABEL(0x09cabdd4);
  // The remainder is left in hi; anything but 0 skips both the sound and the reset below.
  kit::div(counter(), SIDE_SOUND_PERIOD);
  if (guest_regs.hi != 0) goto side_records;
  // The counter goes back to 0 even when no sound is due, so the period keeps its rhythm.
  if (side_k() == 1 && reg(R_FP) == 1) {
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(32, eboot::object_sound_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = owner();
    reg(R_A1) = SIDE_SOUND;
    // A sign-extended byte chosen by the owner's kind becomes the third argument.
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE)));
    reg(R_T0) = 0;
    reg(R_T1) = o() + MANAGED_OBJECT_POSITION;
    reg(R_T2) = 1;
    KIT_CALL_NOADDR(33, game_task::actor_request_sound);
  }
  set_counter(0);
  side_records:
  if (count() == 0) goto show_exit;
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  KIT_LABEL(0x09cabec4);  // record s4 at s5
  side_loop:
  // Hiding comes before the parked test, so a particle parked in this frame disappears at once.
  if (slot() != 0) hide(slot());
  if (s8_at(rec(CLASS1F_PARTICLE_CELL)) == 1 || slot() == 0) goto side_next;
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u8(rec(CLASS1F_PARTICLE_FRAME)) + 1);
  if (record_frame() < 0) goto side_next;
  if (reg(R_S4) < 2) {
    // The first half of the relaunch: new values are drawn, but the frame must stay past its life,
    // because the second half further down tests it again.
    if (record_frame() > s8_at(SIDE_LIVES + reg(R_S4))) {
      KIT_CALL_NOADDR(34, eboot::random_unit_float);
      st(rec(CLASS1F_PARTICLE_SCALE), f(0) + 1.0f);
      KIT_CALL_NOADDR_WITH(35, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
      KIT_CALL_NOADDR(36, eboot::random_signed_float);
      f(22) = ld(SIDE_SPREAD + 4 * side_k()) * f(0);
      KIT_CALL_NOADDR(37, eboot::random_signed_float);
      f(23) = ld(SIDE_SPREAD + 4 * side_k()) * f(0) - 25.0f;
      KIT_CALL_NOADDR(38, eboot::random_signed_float);
      f(24) = ld(SIDE_SPREAD + 4 * side_k()) * f(0) + 80.0f;
      KIT_CALL_NOADDR(39, eboot::random_unit_float);
      f(1) = ld(SIDE_TRAVEL + 4 * side_k());
      // Lies between two and three times the table value: with 10 and a draw of 0.1 it is 1 + 20 =
      // 21.
      st(rec(CLASS1F_PARTICLE_TRAVEL), f(1) * f(0) + 2.0f * f(1));
    }
    f(21) = ld(rec(CLASS1F_PARTICLE_TRAVEL));
    // The owner flag picks one of two size tables and, 8 bytes on, one of two colour tables.
    tables(psp_load_u32(SIDE_TABLES + 4 * side_k()), psp_load_u32(SIDE_TABLES + 8 + 4 * side_k()));
    // One life at this speed covers the whole travel distance.
    velocity(0.0f, 0.0f, ld(rec(CLASS1F_PARTICLE_TRAVEL)) / as_float(s8_at(SIDE_LIVES + reg(R_S4))));
  } else if (reg(R_S4) == 2) {
    if (record_frame() > s8_at(SIDE_LIVES + 2)) {
      KIT_CALL_NOADDR(40, eboot::random_unit_float);
      // A draw of 0.25 gives (5 + 100) x 0.01 = 1.05.
      st(rec(CLASS1F_PARTICLE_SCALE), (20.0f * f(0) + 100.0f) * 0.01f);
      KIT_CALL_NOADDR(41, eboot::random_signed_float);
      f(22) = ld(SIDE_SPREAD_2 + 16 * side_k()) * f(0);
      KIT_CALL_NOADDR(42, eboot::random_signed_float);
      f(23) = ld(SIDE_SPREAD_2 + 16 * side_k() + 4) * f(0) - 25.0f;
      KIT_CALL_NOADDR(43, eboot::random_signed_float);
      f(24) = ld(SIDE_SPREAD_2 + 16 * side_k() + 8) * f(0) + 80.0f;
      KIT_CALL_NOADDR(44, eboot::random_unit_float);
      st(rec(CLASS1F_PARTICLE_TRAVEL), 20.0f * f(0) + 100.0f);
    }
    f(21) = ld(rec(CLASS1F_PARTICLE_TRAVEL));
    tables(psp_load_u32(SIDE_TABLES + 16 + 4 * side_k()), psp_load_u32(SIDE_TABLES + 24 + 4 * side_k()));
    // About a twelfth of the 65536 units in a turn, or 30 degrees a frame.
    psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), psp_load_u16(rec(CLASS1F_PARTICLE_SPIN)) + 5461);
    // The same share of the travel distance as for the first two, but along negative y.
    velocity(0.0f, -ld(rec(CLASS1F_PARTICLE_TRAVEL)) / as_float(s8_at(SIDE_LIVES + 2)), 0.0f);
  } else if (reg(R_S4) == 3) {
    if (record_frame() > s8_at(SIDE_LIVES + 3)) {
      offset(0.0f, -25.0f, 80.0f);
      KIT_CALL_NOADDR(45, eboot::random_unit_float);
      f(1) = ld(SIDE_TRAVEL_3 + 4 * side_k());
      st(rec(CLASS1F_PARTICLE_TRAVEL), 4.0f * f(1) + f(1) * f(0));
      // For this record the spin step holds a vertical speed, so a relaunch must start it from 0.
      psp_store_u16(rec(CLASS1F_PARTICLE_SPIN_STEP), 0);
    }
    f(21) = ld(rec(CLASS1F_PARTICLE_TRAVEL));
    tables(psp_load_u32(SIDE_TABLES + 32 + 4 * side_k()), psp_load_u32(SIDE_TABLES + 40 + 4 * side_k()));
    // Grows by 5 a frame after a relaunch, to -5, -10, -15, which speeds the particle up along
    // negative y.
    psp_store_u16(rec(CLASS1F_PARTICLE_SPIN_STEP), psp_load_u16(rec(CLASS1F_PARTICLE_SPIN_STEP)) - 5);
    velocity(0.0f, as_float(kit::as_signed(kit::sext16(psp_load_u16(rec(CLASS1F_PARTICLE_SPIN_STEP))))),
             ld(rec(CLASS1F_PARTICLE_TRAVEL)) / as_float(s8_at(SIDE_LIVES + 3)));
    // Drawn in every active frame, not just on a relaunch; the low bit picks one of two choices.
    KIT_CALL_NOADDR_WITH(46, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(rec(CLASS1F_PARTICLE_CHOICE), kit::sext8(psp_load_u8(SIDE_CHOICES + (reg(R_V0) & 1))));
  }
  // The second half of the relaunch: the slot goes to the joint with the offset set above, and
  // only then is the frame changed.
  if (record_frame() > s8_at(SIDE_LIVES + reg(R_S4))) {
    CLASS1F_ATTACH(47, SIDE_JOINT);
    if (reg(R_S4) == 3) {
      KIT_CALL_NOADDR(48, eboot::random_unit_float);
      // A unit draw gives -5 down to -10, so a relaunched particle waits at least five counts,
      // whereas the parked form can start from 0.
      psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::trunc_w((5.0f * f(0) + 5.0f) * -1.0f));
    } else if (reg(R_S4) == 2) {
      KIT_CALL_NOADDR(49, eboot::random_unit_float);
      psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), kit::trunc_w((10.0f * f(0) + 10.0f) * -1.0f));
    } else if (reg(R_S4) < 2) {
      psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), 0);
    }
  }
  // Comes after the attach, so a relaunched particle takes its first step from the new place and
  // with the joint's new matrix.
  slot_move(slot(), class1f_placement::world(o(), f(28), f(29), f(30)));
  CLASS1F_SIZE_KEYS(50, reg(R_S6));
  scale_size(true);
  KIT_CALL_NOADDR_WITH(51, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR), reg(R_S7),
                       kit::sext8(psp_load_u8(rec(CLASS1F_PARTICLE_FRAME))), rec(CLASS1F_PARTICLE_COLOUR));
  // The size lookup and scaling have overwritten the travel word, so the value saved in f21 goes
  // back.
  st(rec(CLASS1F_PARTICLE_TRAVEL), f(21));
  show(slot());
  side_next:
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S4) < count()) goto side_loop;
  goto show_exit;

  KIT_LABEL(0x09cac508);  // particles rising from joint 14 while the owner's flag holds
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  if (count() == 0) goto rising_test;
  KIT_LABEL(0x09cac514);  // every slot hidden first
  rising_hide:
  // Hides even the records that the early exits below skip, so a particle shown in the last frame
  // does not linger.
  if (slot() != 0) hide(slot());
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S4) < count()) goto rising_hide;
  KIT_LABEL(0x09cac544);
  rising_test:
  // New cycles stop at 3600, which leaves 36 frames for the last particles to play out.
  if (kit::as_signed(counter()) >= 3636) {
    CLASS1F_END(52, END_RISING, true);
  }
  // During the first 22 frames the slots stay hidden and only the counter moves.
  if (kit::as_signed(counter()) < 22) goto count_and_show;
  // Leaves past the counter, so the run pauses with everything hidden until the owner's flag
  // returns.
  if ((psp_load_u32(owner() + GAME_ACTOR_COLLISION_FLAGS) & OWNER_RISING) == 0) goto show_exit;
  if (count() == 0) goto count_and_show;
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S3);
  KIT_LABEL(0x09cac648);  // record s4 at s5
  rising_loop:
  if (slot() == 0) goto rising_next;
  psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), psp_load_u8(rec(CLASS1F_PARTICLE_FRAME)) + 1);
  if (record_frame() >= 1) {
    // Restarts the cycle at -5, so the next five frames, -4 to 0, go to the placing branch below.
    // From 3600 on the frame simply keeps counting.
    if (kit::as_signed(counter()) < 3600 && record_frame() >= 16) psp_store_u8(rec(CLASS1F_PARTICLE_FRAME), 0xFB);
    st(rec(CLASS1F_PARTICLE_SCALE), 1.0f);
    spin_by_step();
    // A fixed rise of 2 a frame, not divided by a life as in the other kinds.
    st(slot() + MANAGED_SLOT_POSITION + 4, ld(slot() + MANAGED_SLOT_POSITION + 4) + 2.0f);
    CLASS1F_SIZE_KEYS(53, RISING_SIZES);
    scale_size(true);
    KIT_CALL_NOADDR_WITH(54, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR), RISING_COLOURS,
                         kit::sext8(psp_load_u8(rec(CLASS1F_PARTICLE_FRAME))), rec(CLASS1F_PARTICLE_COLOUR));
    show(slot());
    goto rising_next;
  }
  // While the frame is below 1 the particle is placed anew in every call and stays hidden; the
  // placement made at frame 0 is the one it rises from.
  CLASS1F_PULL_BACK(55);
  KIT_CALL_NOADDR_WITH(56, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec(CLASS1F_PARTICLE_SPIN), reg(R_V0));
  KIT_CALL_NOADDR(57, eboot::random_signed_float);
  // The step comes from the signed draw just above, so no call may be put between them.
  CLASS1F_SPIN_STEP();
  CLASS1F_ATTACH(58, START_JOINT);
  rising_next:
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S5) = reg(R_S5) + CLASS1F_PARTICLE_SIZE;
  if (reg(R_S4) < count()) goto rising_loop;

  KIT_LABEL(0x09cac930);  // the counter up, then drawn
  count_and_show:
  // Left in v0 because the label below stores whatever v0 holds.
  reg(R_V0) = counter() + 1;
  KIT_LABEL(0x09cac934);  // v0 the new counter
  set_counter(reg(R_V0));
  KIT_LABEL(0x09cac93c);  // the show exit: drawn this frame
  show_exit:
  // Sets the drawn flag in v0 first, for the same reason: the next label only stores it.
  reg(R_V0) = psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN;
  KIT_LABEL(0x09cac940);  // v0 the flags
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, reg(R_V0));
  KIT_LABEL(0x09cac948);  // the plain return
  plain_return:
  // The shared way out, which restores the saved registers for the drawn, ended and unchanged
  // cases alike.
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CLASS1F_END
#undef CLASS1F_SIZE_KEYS
#undef CLASS1F_ATTACH
#undef CLASS1F_SPIN_STEP

}  // namespace game::game_sub
