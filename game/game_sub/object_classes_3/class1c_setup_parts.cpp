// Class 0x1c's part set-up for every kind but the chain kinds: the placement step (where the
// effect starts, by the kind's case in the game's table) and the part loop (each part's
// defaults, its kind's block from the game's table, and its slot). One guest routine whose
// cases and blocks are entries of their own. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include <bit>

#include "game_records/eboot/model_object.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class16.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

// The placement table starts at kind 3 and has 43 entries, so it serves kinds 3 to 45. The block
// table starts at kind 0 and has 46 entries, so both end at the same kind. Adding a kind means
// moving both limits together with the tables.
constexpr u32 PLACEMENT_FIRST = 3, PLACEMENT_KINDS = 43;
constexpr u32 BLOCK_KINDS = 46;
constexpr u32 OWNER_SIZE = MODEL_OBJECT_SCALE;  // f32 the owner's size factor
constexpr u32 SOUND_CLASS = MANAGED_CLASS1C_CODE;

// Part fields (Class1cPart) by their short names here.
constexpr u32 V = CLASS1C_PARTICLE_PHASE, SUB = CLASS1C_PARTICLE_VARIANT, AGE = CLASS1C_PARTICLE_TIMER;
constexpr u32 RX = CLASS1C_PARTICLE_PITCH, RY = CLASS1C_PARTICLE_YAW, RZ = CLASS1C_PARTICLE_ROLL;
// The defaults clear 12 bytes in one run from RX. That resets the three angles and their three
// steps as long as these six u16 fields lie next to each other with RX first.
constexpr u32 SX = CLASS1C_PARTICLE_PITCH_STEP, SY = CLASS1C_PARTICLE_YAW_STEP, SZ = CLASS1C_PARTICLE_ROLL_STEP;
constexpr u32 FA = CLASS1C_PARTICLE_SPEED, FB = CLASS1C_PARTICLE_SPEED_2, POS = CLASS1C_PARTICLE_POSITION;

// Frame (112 bytes): the anchor +16, the turned offset +32, the ground height +48, the order
// (4 x u16) +52, s0 (object) +64, s1 (part) +68, s2 (index) +72, s3 (count) +76, s4 (owner) +80,
// s5 (seed) +84, s6 (the order's running index) +88, ra +92, f20 (the first part's scale
// factor) +96.
constexpr u32 FRAME = 112, ANCHOR = 16, TURNED = 32, GROUND = 48, ORDER = 52;

// These helpers read the guest's saved registers afresh on each use, so they follow the loop
// without being passed a part. They mean nothing until the routine has loaded s0, s1, s2 and s4,
// and they stay valid across calls because the calling convention keeps the s registers.
u32 o() { return kit::reg(R_S0); }
u32 p() { return kit::reg(R_S1); }
u32 idx() { return kit::reg(R_S2); }
u32 owner() { return kit::reg(R_S4); }
// Lets one 16-bit draw serve as a row of coin flips, usually one per part index. After C1C_SEED
// bits 16 and up are 0, so an index past 15 gives 0.
u32 seed_bit(u32 b) { return (kit::reg(R_S5) >> b) & 1; }
u32 sp() { return kit::reg(R_SP); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
u32 heading() { return psp_load_u16(o() + MANAGED_CLASS1C_HEADING); }
u32 owner_yaw() { return psp_load_u32(owner() + GAME_ACTOR_YAW) & 0xFFFF; }
void h16(u32 field, u32 v) { psp_store_u16(p() + field, v); }
void b8(u32 field, u32 v) { psp_store_u8(p() + field, v); }
// Turns degrees into a 16-bit angle with 65536 units to the turn. 20 degrees is 3640.9, plus the
// half 3641.4, stored as 3641; -20 gives -3640, stored as 0xF1C8. A full 360 wraps to 0. The mask
// lets negative steps go through the u16 fields unchanged.
u32 deg_step(f32 degrees) { return kit::trunc_w(degrees * 65536.0f / 360.0f + 0.5f) & 0xFFFF; }
// Copies all four words as raw bits, the fourth included. The part defaults do not set a position,
// so a block that wants its part at the object's point has to call this, and must do so before it
// adds an offset.
void position_copy() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(p() + POS + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
}
// Starts the part at the point kept in the frame instead of the object's position. It needs a
// placement case that filled the anchor first; the two points differ when that case moved the
// object away from it.
void anchor_to_part() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(p() + POS + k, psp_load_u32(sp() + ANCHOR + k));
}
// The joint's matrix at m: the offset turned by its axes, the anchor its position row, and the
// object at their sum.
void joint_place(u32 m, f32 x, f32 y, f32 z) {
  // The matrix rows sit 16 bytes apart, with the position row at +48. For the offset (0, -70, 42)
  // each axis gets -70 times the second row plus 42 times the third. The turned offset and the
  // anchor stay in the frame, where part blocks read them later. Only x, y and z are written, so
  // the fourth words keep what they held.
  for (u32 k = 0; k < 12; k += 4) {
    f32 t = x * ld(m + k) + y * ld(m + 16 + k);
    t = t + z * ld(m + 32 + k);
    st(sp() + TURNED + k, t);
    psp_store_u32(sp() + ANCHOR + k, psp_load_u32(m + 48 + k));
    st(o() + MANAGED_OBJECT_POSITION + k, ld(sp() + ANCHOR + k) + t);
  }
}
// The offset (0, 0, d) turned about y by the object's heading, onto the point at a.
void forward(u32 a, f32 d) {
  // Heading 0 moves the point by d along +z, since the sine is 0 and the cosine 1. The heading is
  // sign-extended first, so 0xC000 becomes a negative quarter turn. The height at a + 4 is not
  // touched.
  const f32 t = turn::radians(static_cast<f32>(kit::as_signed(kit::sext16(heading()))));
  st(a, ld(a) + d * eboot::model_math::sin(t));
  st(a + 8, ld(a + 8) + d * eboot::model_math::cos(t));
}

}  // namespace

// Calls of the routine; N numbers them (a macro appends a digit per call).
#define C1C_JOINT(N, JOINT, X, Y, Z)                        \
  do {                                                      \
    reg(R_A0) = owner();                                    \
    reg(R_A1) = (JOINT);                                    \
    KIT_CALL_NOADDR(N, eboot::actor_joint_plus208);         \
    joint_place(reg(R_V0), (X), (Y), (Z));                  \
  } while (0)
// Puts the object exactly on the joint, with no offset. Unlike C1C_JOINT it leaves the frame's
// anchor and turned offset unset, so part blocks that read those cannot rely on it.
#define C1C_JOINT_ROW(N, JOINT)                                                                          \
  do {                                                                                                   \
    reg(R_A0) = owner();                                                                                 \
    reg(R_A1) = (JOINT);                                                                                 \
    KIT_CALL_NOADDR(N, eboot::actor_joint_plus208);                                                      \
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_V0) + 48 + k)); \
  } while (0)
// Draws once from the effect stream and keeps the low 16 bits in s5 for the whole part loop.
// Blocks take directions, variants and angles from its bits, so parts can share one draw. An extra
// or missing draw shifts every later value taken from the stream.
#define C1C_SEED(N)                  \
  do {                               \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    reg(R_S5) = reg(R_V0) & 0xFFFF;  \
  } while (0)
// The flags are fetched first because they are the fourth argument of the request, and a0 is then
// loaded again since a call need not preserve it. The request receives the address of the object's
// position, so a case has to place the object before using this. N becomes two call numbers, 16
// giving 160 and 161; an N from 10 to 14 would repeat numbers used by the plain calls, which run
// to 142.
#define C1C_SOUND(N, ID, VALUE)                                                                   \
  do {                                                                                            \
    reg(R_A0) = owner();                                                                          \
    KIT_CALL_NOADDR(N##0, eboot::object_sound_flags);                                             \
    reg(R_A3) = reg(R_V0);                                                                        \
    reg(R_A0) = owner();                                                                          \
    reg(R_A1) = (ID);                                                                             \
    reg(R_A2) = psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(owner() + MODEL_OBJECT_KIND));     \
    reg(R_T0) = SOUND_CLASS;                                                                      \
    reg(R_T1) = o() + MANAGED_OBJECT_POSITION;                                                    \
    reg(R_T2) = (VALUE);                                                                          \
    KIT_CALL_NOADDR(N##1, game_task::actor_request_sound);                                        \
  } while (0)
// The store keeps the low 16 bits of the draw, so the roll can be anywhere in the full turn.
#define C1C_ROLL(N)                  \
  do {                               \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    h16(RZ, reg(R_V0));              \
  } while (0)
// The amplitude goes in f12, the first float argument register. The blocks that use this copy the
// object's position into the part beforehand.
#define C1C_JITTER(N, AMPLITUDE)                          \
  do {                                                    \
    reg(R_A0) = o();                                      \
    reg(R_A1) = p();                                      \
    guest_regs.f[12] = (AMPLITUDE);                       \
    KIT_CALL_NOADDR(N, class1c_particle_scatter);         \
  } while (0)

// 0x09c9c4a0 class1c_setup_parts: a0 object.
constexpr kit::frame_layout CLASS1C_SETUP_PARTS_FRAME{FRAME, {
    {R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_RA, 92}}};
// These inner addresses match the KIT_LABEL lines of the body one for one and in the same order.
// The words in the game's tables are handed to KIT_JUMP, so a label that a table can name must be
// listed here too.
KIT_ENTRIES(class1c_setup_parts, inner(0x09c9c548), inner(0x09c9c570), inner(0x09c9c620), inner(0x09c9c638),
            inner(0x09c9c708), inner(0x09c9c788), inner(0x09c9c838), inner(0x09c9c8c0), inner(0x09c9c8f4),
            inner(0x09c9ca34), inner(0x09c9ca3c), inner(0x09c9ca90), inner(0x09c9cb18), inner(0x09c9cbd4),
            inner(0x09c9ccdc), inner(0x09c9cd5c), inner(0x09c9cdf0), inner(0x09c9ce00), inner(0x09c9ce10),
            inner(0x09c9ced8), inner(0x09c9cefc), inner(0x09c9cf14), inner(0x09c9cf30), inner(0x09c9cfa4),
            inner(0x09c9cfcc), inner(0x09c9d08c), inner(0x09c9d10c), inner(0x09c9d1b8), inner(0x09c9d1bc),
            inner(0x09c9d37c), inner(0x09c9d3e0), inner(0x09c9d46c), inner(0x09c9d490), inner(0x09c9d49c),
            inner(0x09c9d55c), inner(0x09c9d5a0), inner(0x09c9d64c), inner(0x09c9d780), inner(0x09c9d7b0),
            inner(0x09c9d814), inner(0x09c9d914), inner(0x09c9d9cc), inner(0x09c9db28), inner(0x09c9dbd4),
            inner(0x09c9dcf8), inner(0x09c9ddb0), inner(0x09c9dec8), inner(0x09c9dedc), inner(0x09c9dfe4),
            inner(0x09c9e02c), inner(0x09c9e044), inner(0x09c9e0b0), inner(0x09c9e1d8), inner(0x09c9e298),
            inner(0x09c9e2c4), inner(0x09c9e340), inner(0x09c9e3a0), inner(0x09c9e440), inner(0x09c9e4a8),
            inner(0x09c9e51c), inner(0x09c9e580), inner(0x09c9e5dc), inner(0x09c9e65c), inner(0x09c9e6a8),
            inner(0x09c9e7b0), inner(0x09c9e7b4), inner(0x09c9e81c), inner(0x09c9e89c), inner(0x09c9e9a0),
            inner(0x09c9eb84), inner(0x09c9ebdc), inner(0x09c9ec0c), inner(0x09c9ec44), inner(0x09c9ec90),
            inner(0x09c9ed0c), inner(0x09c9ed94), inner(0x09c9edf4), inner(0x09c9ef48), inner(0x09c9eff4),
            inner(0x09c9f058));
// Runs in two stages. The kind picks a placement case, which may move the object and leave values
// in the frame, s5 and s6. Then each part gets its defaults, the kind's block and a slot. Blocks
// depend on what their kind's placement left behind, so a table entry cannot be changed in one
// table without checking the other.
KIT_BODY(class1c_setup_parts) {
  KIT_BEGIN(class1c_setup_parts);
  KIT_FRAME_OPEN(CLASS1C_SETUP_PARTS_FRAME);
  // The frame layout lists integer registers only, so f20 is saved by hand at +96 and restored by
  // hand before the return.
  managed_save_float(20, 96);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS + 2 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)));
  reg(R_S4) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_S1) = o() + MANAGED_CLASS1C_RECORDS;
  {
    // The subtraction is unsigned, so one comparison rejects both ends: kind 2 wraps to 0xFFFFFFFF
    // and kind 46 gives 43. Kind 3 uses entry 0 and kind 45 entry 42. Rejected kinds keep the
    // position they came with and go straight to the parts.
    const u32 k = kit::sub(psp_load_u8(o() + MANAGED_OBJECT_VARIANT), PLACEMENT_FIRST);
    if (k >= PLACEMENT_KINDS) goto loop_enter;
    KIT_JUMP(psp_load_u32(CLASS1C_SETUP_PARTS_PLACEMENTS + 4 * k));
  }

  // The placement cases.
  KIT_LABEL(0x09c9c548);
  C1C_JOINT_ROW(1, 37);
  goto loop_enter;
  KIT_LABEL(0x09c9c570);  // the second point, the spawn point jittered as the anchor
  // The old position has to reach the anchor before the second point overwrites it. Parts can then
  // start at the jittered old point while the object itself sits at the second one.
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(sp() + ANCHOR + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(o() + MANAGED_CLASS1C_SECOND_POINT + k));
  // s2 serves as the byte offset here because it survives the call; the part loop sets it back to
  // 0. Each axis moves by -256 to 255, for example a draw ending in 0x1FF gives 511 - 256 = 255.
  for (reg(R_S2) = 0; reg(R_S2) < 12; reg(R_S2) += 4) {
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    st(sp() + ANCHOR + reg(R_S2),
       ld(sp() + ANCHOR + reg(R_S2)) + static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x1FF, 256))));
  }
  goto loop_enter;
  KIT_LABEL(0x09c9c620);
  C1C_SEED(3);
  goto loop_enter;
  KIT_LABEL(0x09c9c638);
  C1C_JOINT(4, 18, 0.0f, -70.0f, 42.0f);
  C1C_SEED(5);
  {
    const u32 k = psp_load_u8(owner() + MODEL_OBJECT_KIND);
    // Owner kind 84 gives 2, kinds 85 and 52 give 1 and the rest 0.
    psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, k == 84 ? 2 : k == 85 || k == 52 ? 1 : 0);
  }
  goto loop_enter;
  KIT_LABEL(0x09c9c708);
  C1C_JOINT(6, 18, 0.0f, -60.0f, 45.0f);
  // The owner's yaw replaces the object's heading here, while the case at 0x09c9c838 adds the two.
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, owner_yaw());
  goto loop_enter;
  KIT_LABEL(0x09c9c788);  // ahead along the heading by 330 x size
  forward(o() + MANAGED_OBJECT_POSITION, ld(o() + MANAGED_OBJECT_SIZE) * 330.0f);
  goto loop_enter;
  KIT_LABEL(0x09c9c838);
  C1C_JOINT(7, 37, 0.0f, -60.0f, 150.0f);
  // The heading already in the object counts as an angle relative to the owner. The sum wraps at
  // 16 bits: 0x1000 with a yaw of 0xF800 is stored as 0x0800.
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, kit::add(heading(), owner_yaw()));
  goto loop_enter;
  KIT_LABEL(0x09c9c8c0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 1);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_43, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 0);
  // The heading field holds a 0 or 1 flag for this case, taken from bit 0x20 of the owner's motion
  // flags, not an angle. A block paired with it must not turn parts by it.
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, (psp_load_u32(owner() + GAME_ACTOR_MOTION_FLAGS) & 0x20) != 0 ? 1 : 0);
  // Parts take their default scale from the object's size, so setting it before the loop makes
  // them follow the owner's size.
  st(o() + MANAGED_OBJECT_SIZE, ld(owner() + OWNER_SIZE));
  goto loop_enter;
  KIT_LABEL(0x09c9c8f4);  // by the owner's kind
  {
    const u32 k = psp_load_u8(owner() + MODEL_OBJECT_KIND);
    // Byte 42 keeps the outcome of the owner test and also picks the joint just below: kind 68
    // gives 3 and joint 11, kind 59 gives 2 and joint 41. Kinds 64 and 65 give 1 and the others 0,
    // and both of these share joint 39.
    psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, k == 68 ? 3 : k == 59 ? 2 : k == 65 || k == 64 ? 1 : 0);
  }
  if (psp_load_u8(o() + MANAGED_OBJECT_BYTE_42) == 3) {
    C1C_JOINT(8, 11, 0.0f, -10.0f, 20.0f);
  } else if (psp_load_u8(o() + MANAGED_OBJECT_BYTE_42) == 2) {
    C1C_JOINT(9, 41, 0.0f, 0.0f, 30.0f);
  } else {
    C1C_JOINT(10, 39, 0.0f, 0.0f, 100.0f);
  }
  C1C_SEED(11);
  goto loop_enter;
  KIT_LABEL(0x09c9ca34);
  // Byte 43 is a running table index in the block at 0x09c9e51c and a mode switch in the one at
  // 0x09c9eb84, so this makes such a block begin from 0.
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_43, 0);
  goto loop_enter;
  KIT_LABEL(0x09c9ca3c);
  C1C_JOINT_ROW(12, 1);
  // The joint row has just written all three axes, so the ground height must come after it. The
  // object ends up on the ground below or above the joint.
  st(o() + MANAGED_OBJECT_POSITION + 4, ld(owner() + GAME_ACTOR_GROUND_HEIGHT));
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, owner_yaw());
  C1C_SEED(13);
  goto loop_enter;
  KIT_LABEL(0x09c9ca90);
  C1C_JOINT(14, 28, 0.0f, -80.0f, 0.0f);
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, owner_yaw());
  // The object stays at its joint point and the ground height is only kept in the frame. No other
  // case writes this word, so a kind whose block is 0x09c9e02c needs this placement.
  st(sp() + GROUND, ld(owner() + GAME_ACTOR_GROUND_HEIGHT));
  goto loop_enter;
  KIT_LABEL(0x09c9cb18);
  C1C_JOINT(15, 28, 0.0f, -50.0f, 0.0f);
  C1C_SOUND(16, 37, 3);
  goto loop_enter;
  KIT_LABEL(0x09c9cbd4);
  C1C_JOINT(17, 1, 0.0f, 100.0f, -30.0f);
  C1C_SOUND(18, 37, 3);
  C1C_SOUND(19, 24, 3);
  goto loop_enter;
  KIT_LABEL(0x09c9ccdc);
  C1C_JOINT(20, 17, 0.0f, -110.0f, 80.0f);
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, owner_yaw());
  goto loop_enter;
  KIT_LABEL(0x09c9cd5c);
  KIT_CALL_NOADDR_WITH(21, eboot::model_joint_position_get, owner(), o() + MANAGED_OBJECT_POSITION, 4);
  // The helper writes straight into the object's position, so the shift of y is a second step on
  // the stored value. The sound further down then uses the shifted point.
  st(o() + MANAGED_OBJECT_POSITION + 4, ld(o() + MANAGED_OBJECT_POSITION + 4) - 100.0f);
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, owner_yaw());
  C1C_SEED(22);
  C1C_SOUND(23, 60, 8);
  goto loop_enter;
  KIT_LABEL(0x09c9cdf0);
  reg(R_A0) = o();
  KIT_CALL_NOADDR(24, class1c_place_at_owner_joint14);
  goto loop_enter;
  KIT_LABEL(0x09c9ce00);
  reg(R_A0) = o();
  KIT_CALL_NOADDR(25, class1c_place_at_owner_joint14);
  goto loop_enter;
  KIT_LABEL(0x09c9ce10);
  C1C_JOINT(26, 31, 0.0f, 0.0f, 100.0f);
  KIT_CALL_NOADDR_WITH(27, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Elevation and heading each shift by -512 to 511 units, about 2.8 degrees either way. They use
  // separate draws, elevation first, and both sums wrap at 16 bits.
  psp_store_u16(o() + MANAGED_CLASS1C_ELEVATION, kit::add(psp_load_u16(o() + MANAGED_CLASS1C_ELEVATION), kit::sub(reg(R_V0) & 0x3FF, 512)));
  KIT_CALL_NOADDR_WITH(28, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, kit::add(heading(), kit::sub(reg(R_V0) & 0x3FF, 512)));
  goto loop_enter;
  KIT_LABEL(0x09c9ced8);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_43, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 0);
  st(o() + MANAGED_OBJECT_SIZE, ld(owner() + OWNER_SIZE));
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, 0);
  goto loop_enter;
  KIT_LABEL(0x09c9cefc);  // the order of four parts
  reg(R_A0) = o();
  reg(R_A1) = 4;
  reg(R_A2) = 4;
  reg(R_A3) = sp() + ORDER;
  KIT_CALL_NOADDR(29, random_distinct_draw);
  // s6 counts the parts that have taken an entry of the order, not the parts of the loop. The
  // blocks at 0x09c9e89c and 0x09c9e9a0 advance it. The order has four u16 entries, so no more
  // than four parts of an effect may draw from it.
  reg(R_S6) = 0;
  goto loop_enter;
  KIT_LABEL(0x09c9cf14);
  // The anchor keeps the position with its original height, because the next line drops the object
  // to the owner's ground height.
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(sp() + ANCHOR + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  st(o() + MANAGED_OBJECT_POSITION + 4, ld(owner() + GAME_ACTOR_GROUND_HEIGHT));
  goto loop_enter;
  KIT_LABEL(0x09c9cf30);
  C1C_JOINT(30, 19, 0.0f, -50.0f, 60.0f);
  goto loop_enter;
  KIT_LABEL(0x09c9cfa4);
  KIT_CALL_NOADDR_WITH(31, eboot::model_joint_position_get, owner(), o() + MANAGED_OBJECT_POSITION, 16);
  C1C_SEED(32);
  goto loop_enter;
  KIT_LABEL(0x09c9cfcc);
  reg(R_A0) = o();
  reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
  KIT_CALL_NOADDR(33, class1c_owner_joint_position);
  // The sound depends on byte 43 and is requested once the joint position is in the object.
  if (psp_load_u8(o() + MANAGED_OBJECT_BYTE_43) != 0) {
    C1C_SOUND(34, 55, 10);
  } else {
    C1C_SOUND(35, 54, 10);
  }
  C1C_SEED(36);
  goto loop_enter;
  KIT_LABEL(0x09c9d08c);  // class1c_place_at_joint18
  C1C_JOINT(37, 18, 0.0f, -60.0f, 75.0f);
  psp_store_u32(o() + MANAGED_OBJECT_POSITION_W, psp_load_u32(sp() + ANCHOR + 12));
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, owner_yaw());
  goto loop_enter;
  KIT_LABEL(0x09c9d10c);  // class1c_place_step_forward
  forward(o() + MANAGED_OBJECT_POSITION, ld(o() + MANAGED_OBJECT_SIZE) * 450.0f);
  // Adding 0 keeps the height but turns -0 into +0, so the stored bits can differ without this
  // line.
  st(o() + MANAGED_OBJECT_POSITION + 4, ld(o() + MANAGED_OBJECT_POSITION + 4) + 0.0f);  // (d sin, 0, d cos) added whole

loop_enter:
  KIT_LABEL(0x09c9d1b8);  // class1c_record_loop_enter: the count
  // Rejected kinds and finished placement cases meet here. The count is read again from the kind
  // byte, so the loop does not depend on the s3 loaded at the start.
  reg(R_S3) = kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS + 2 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)));
  KIT_LABEL(0x09c9d1bc);  // class1c_record_loop_start
  // The count is signed: 0 and negative values such as 0xFFFF (-1) set up no part and take no
  // slot.
  if (kit::as_signed(reg(R_S3)) < 1) goto done;
  reg(R_S2) = 0;
  reg(R_S1) = o() + MANAGED_CLASS1C_RECORDS;
defaults:
  KIT_LABEL(0x09c9d37c);  // class1c_record_defaults: part s2 at s1
  // Every part starts from these values, and a block changes only what its kind needs. The
  // position is not among them, so a block that skips it leaves whatever the record held.
  h16(AGE, 0);
  // The phase starts as the part's index. Several blocks test it before writing it, among them
  // 0x09c9e340, 0x09c9e3a0 and 0x09c9ec44, and there phase 1 simply means part 1. Changing this
  // default would change which parts they pick.
  b8(V, idx());
  b8(SUB, 0);
  st(p() + CLASS1C_PARTICLE_SCALE_ALL, ld(o() + MANAGED_OBJECT_SIZE));
  b8(CLASS1C_PARTICLE_COLOUR_MODE, 1);
  b8(CLASS1C_PARTICLE_SCALE_MODE, 1);
  for (u32 k = 0; k < 12; k += 2) h16(RX + k, 0);
  // Kinds from 46 up have no block. Their parts keep the defaults but still go through the slot
  // step.
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) >= BLOCK_KINDS) goto loop_step;
  KIT_JUMP(psp_load_u32(CLASS1C_SETUP_PARTS_BLOCKS + 4 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)));

  // The kind blocks, first group.
  KIT_LABEL(0x09c9d3e0);  // class1c_recs_indexed_tables
  position_copy();
  // The timer is stored negated, so a table value of 12 becomes 0xFFF4 and the part starts 12
  // below 0. Other blocks that negate a table value or a multiple of the index do the same to
  // stagger their parts.
  h16(AGE, kit::neg(psp_load_u16(0x09CF3878 + 2 * idx())));
  st(p() + POS + 4, ld(p() + POS + 4) + ld(0x09CF3890 + 4 * idx()));
  st(p() + CLASS1C_PARTICLE_SCALE_ALL, ld(0x09CF38B8 + 4 * idx()) * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
  // A second table picks a further block by part index, for parts 0 to 8. It runs after the
  // position, timer and scale above, so those blocks can build on them. Later parts stop here with
  // their index as phase.
  if (idx() < 9) KIT_JUMP(psp_load_u32(INDEX_BLOCKS + 4 * idx()));
  goto loop_step;
  KIT_LABEL(0x09c9d46c);  // class1c_rec_variant0_roll
  b8(V, 0);
  C1C_ROLL(40);
  b8(CLASS1C_PARTICLE_COLOUR_MODE, 0);
  goto loop_step;
  KIT_LABEL(0x09c9d490);  // class1c_rec_variant1
  b8(V, 1);
  b8(CLASS1C_PARTICLE_COLOUR_MODE, 0);
  goto loop_step;
  KIT_LABEL(0x09c9d49c);  // class1c_rec_variant2_tumble
  b8(V, 2);
  KIT_CALL_NOADDR_WITH(41, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RX, reg(R_V0));
  KIT_CALL_NOADDR_WITH(42, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RY, reg(R_V0));
  KIT_CALL_NOADDR_WITH(43, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RZ, reg(R_V0));
  KIT_CALL_NOADDR_WITH(44, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Each spin step is the low 9 bits minus 256, so it runs from -256 to 255 and may turn either
  // way.
  h16(SX, kit::sub(reg(R_V0) & 511, 256));
  KIT_CALL_NOADDR_WITH(45, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SY, kit::sub(reg(R_V0) & 511, 256));
  KIT_CALL_NOADDR_WITH(46, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SZ, kit::sub(reg(R_V0) & 511, 256));
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  goto loop_step;
  KIT_LABEL(0x09c9d55c);  // class1c_rec_variant3_roll_spin
  b8(V, 3);
  C1C_ROLL(47);
  KIT_CALL_NOADDR_WITH(48, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SZ, kit::sub(reg(R_V0) & 511, 256));
  goto loop_step;
  KIT_LABEL(0x09c9d5a0);  // class1c_rec_variant4_scatter
  b8(V, 4);
  C1C_ROLL(49);
  KIT_CALL_NOADDR_WITH(50, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SZ, kit::sub(reg(R_V0) & 255, 128));
  KIT_CALL_NOADDR(51, eboot::random_signed_float);
  // The result in f0 has to be used before the next call replaces it. The offsets are added to the
  // position set at 0x09c9d3e0, widest along x (75) and narrowest along z (25).
  st(p() + POS, ld(p() + POS) + 75.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR(52, eboot::random_signed_float);
  st(p() + POS + 4, ld(p() + POS + 4) + 35.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR(53, eboot::random_signed_float);
  st(p() + POS + 8, ld(p() + POS + 8) + 25.0f * guest_regs.f[0]);
  b8(CLASS1C_PARTICLE_COLOUR_MODE, 0);
  goto loop_step;
  KIT_LABEL(0x09c9d64c);  // class1c_recs_tumble_three
  position_copy();
  h16(AGE, kit::neg(psp_load_u16(0x09CF39F8 + 2 * idx())));
  // Parts 0 to 2 share phase 0 and get random angles and slow spins, part 3 has phase 1 and part 4
  // phase 2. Parts from 5 on keep their index as phase. All of them have already received position
  // and timer.
  if (idx() == 4) {
    b8(V, 2);
    goto loop_step;
  }
  if (idx() == 3) {
    b8(V, 1);
    goto loop_step;
  }
  if (idx() >= 5) goto loop_step;
  b8(V, 0);
  KIT_CALL_NOADDR_WITH(54, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RX, reg(R_V0));
  KIT_CALL_NOADDR_WITH(55, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RY, reg(R_V0));
  KIT_CALL_NOADDR_WITH(56, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RZ, reg(R_V0));
  KIT_CALL_NOADDR_WITH(57, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SX, kit::sub(reg(R_V0) & 63, 32));
  KIT_CALL_NOADDR_WITH(58, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SY, kit::sub(reg(R_V0) & 63, 32));
  KIT_CALL_NOADDR_WITH(59, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SZ, kit::sub(reg(R_V0) & 63, 32));
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  goto loop_step;
  KIT_LABEL(0x09c9d780);  // class1c_recs_roll_spin_fixed
  position_copy();
  C1C_ROLL(60);
  // A fixed step of 2913 units, which is 16 degrees. The starting roll is random, so the parts
  // differ in angle but turn at the same rate.
  h16(SZ, 2913);
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  goto loop_step;
  KIT_LABEL(0x09c9d7b0);  // class1c_recs_joint_random_size
  anchor_to_part();
  C1C_ROLL(61);
  KIT_CALL_NOADDR_WITH(62, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SZ, kit::sub(reg(R_V0) & 255, 128));
  KIT_CALL_NOADDR(63, eboot::random_unit_float);
  // The factor is 0.8 plus 0.4 times the draw, so a draw of 0.5 leaves the scale as it was.
  st(p() + CLASS1C_PARTICLE_SCALE_ALL, ld(p() + CLASS1C_PARTICLE_SCALE_ALL) * (0.4f * guest_regs.f[0] + 0.8f));
  goto loop_step;
  KIT_LABEL(0x09c9d814);  // class1c_recs_table_stack
  b8(V, psp_load_u16(0x09CF3BB8 + 2 * idx()));
  position_copy();
  st(p() + POS + 4, ld(p() + POS + 4) + ld(0x09CF3BC0 + 4 * idx()) * ld(o() + MANAGED_OBJECT_SIZE));
  if (psp_load_u8(o() + MANAGED_CLASS1C_OWNER_KIND) == 84) b8(CLASS1C_PARTICLE_COLOUR_MODE, 2);
  if (psp_load_u8(p() + V) == 0) {
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    KIT_CALL_NOADDR_WITH(64, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    h16(RY, reg(R_V0));
    goto loop_step;
  }
  // Parts from 1 on start at 0, -2, -4 and so on: index 3 gives 2 - 6 = -4. Phase 0 parts left the
  // block above and keep timer 0.
  h16(AGE, kit::sub(2, kit::mul(2, idx())));
  C1C_ROLL(65);
  // Each part takes its direction from its own seed bit, so one draw settles all of them. -50 is
  // stored as 0xFFCE.
  h16(SZ, seed_bit(idx()) != 0 ? static_cast<u32>(-50) : 50);
  st(p() + FA, 10.0f);
  goto loop_step;
  KIT_LABEL(0x09c9d914);  // class1c_recs_joint_shrinking
// Also reached from 0x09c9dcf8, so a change here affects the kinds of both entries. The first part
// is separate, and later ones come smaller and start later.
shrinking:
  if (idx() == 0) {
    b8(V, 0);
    h16(SZ, seed_bit(0));
  } else {
    b8(V, kit::add(1, seed_bit(idx())));
    // Each part from 1 on is 0.16 smaller than the one before: index 1 keeps the full scale and
    // index 3 gets 0.68 of it. The factor is still above 0 at index 7 but not at 8. The speed
    // below reads the reduced scale, so this line has to come first.
    st(p() + CLASS1C_PARTICLE_SCALE_ALL, (1.0f - static_cast<f32>(kit::as_signed(idx() - 1)) * 0.16f) * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
    KIT_CALL_NOADDR(66, eboot::random_unit_float);
    st(p() + FA, ((20.0f * guest_regs.f[0] + 70.0f) / 8.0f) * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
    h16(AGE, kit::neg(kit::mul(5, idx() - 1)));
  }
  anchor_to_part();
  C1C_ROLL(67);
  goto loop_step;
  KIT_LABEL(0x09c9d9cc);  // class1c_recs_heading_row
  position_copy();
  if (idx() == 0) {
    b8(V, 0);
    h16(AGE, static_cast<u32>(-1));
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    h16(RY, heading());
    st(p() + CLASS1C_PARTICLE_SCALE_ALL, ld(p() + CLASS1C_PARTICLE_SCALE_ALL) * 0.7f);
  } else if (idx() == 1) {
    b8(V, 1);
  } else {
    b8(V, 2);
    h16(SZ, seed_bit(idx()) != 0 ? static_cast<u32>(-182) : 182);
    // Index 2 starts at -1, index 3 at -4 and index 4 at -7. The distance table is read from its
    // first entry for index 2, since parts 0 and 1 stay at the object's point.
    h16(AGE, kit::sub(kit::neg(kit::mul(3, idx() - 2)), 1));
    forward(p() + POS, ld(0x09CF3E60 + 4 * (idx() - 2)) * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
    st(p() + FA, 10.0f);
  }
  C1C_ROLL(68);
  goto loop_step;
  KIT_LABEL(0x09c9db28);  // class1c_recs_jittered_groups
  position_copy();
  if (idx() == 0) {
    b8(V, 0);
    h16(SZ, 54);
  } else if (idx() <= 3) {
    b8(V, 1);
    // Parts 1 to 3 start at 0, -8 and -16. The group from index 4 starts at -10 and goes back 3
    // per part, so index 6 gets -16.
    h16(AGE, kit::neg(kit::mul(8, idx() - 1)));
    C1C_JITTER(69, 150.0f);
    st(p() + FA, 10.0f);
  } else {
    b8(V, 2);
    h16(AGE, kit::sub(kit::neg(kit::mul(3, idx() - 4)), 10));
    C1C_JITTER(70, 300.0f);
  }
  C1C_ROLL(71);
  goto loop_step;
  KIT_LABEL(0x09c9dbd4);  // class1c_recs_pitched_fan
  position_copy();
  h16(AGE, kit::neg(psp_load_u16(0x09CF4030 + 2 * idx())));
  if (idx() == 0) {
    b8(V, 0);
    h16(RX, psp_load_u16(o() + MANAGED_CLASS1C_ELEVATION));
    h16(RY, heading());
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    C1C_ROLL(72);
  } else if (idx() == 1) {
    b8(V, 1);
  } else {
    b8(V, 2);
    KIT_CALL_NOADDR(73, eboot::random_unit_float);
    // Adds up to an eighth of a turn (8192 of 65536 units) to the object's elevation, so the parts
    // fan out to one side of it. Part 0 keeps the exact elevation.
    h16(RX, kit::add(psp_load_u16(o() + MANAGED_CLASS1C_ELEVATION), kit::trunc_w(8192.0f * guest_regs.f[0])));
    h16(RY, heading());
    C1C_ROLL(74);
    KIT_CALL_NOADDR_WITH(75, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    h16(SZ, kit::sub(reg(R_V0) & 2047, 1024));
    st(p() + FA, ld(o() + MANAGED_OBJECT_SIZE) * -50.0f);
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  }
  goto loop_step;
  KIT_LABEL(0x09c9dcf8);  // class1c_recs_joint_shrinking_b: the same steps as 0x09c9d914
  goto shrinking;
  KIT_LABEL(0x09c9ddb0);  // class1c_recs_pair_and_spinner
  if (idx() == 0) {
    KIT_CALL_NOADDR(76, eboot::random_unit_float);
    // Part 0 draws the factor and part 1 reuses it, so both end up the same size. f20 carries it
    // because the calls between two parts must preserve that register. Part 0 therefore has to be
    // set up first.
    guest_regs.f[20] = 0.4f * guest_regs.f[0] + 0.8f;
    st(p() + CLASS1C_PARTICLE_SCALE_ALL, guest_regs.f[20] * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
    h16(RZ, 0x4000);
  } else if (idx() == 1) {
    st(p() + CLASS1C_PARTICLE_SCALE_ALL, guest_regs.f[20] * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
    b8(SUB, reg(R_S5) & 3);
  } else if (idx() == 2) {
    b8(V, seed_bit(2) != 0 ? 3 : 2);
    h16(RY, heading());
    C1C_ROLL(77);
    KIT_CALL_NOADDR(78, eboot::random_unit_float);
    {
      // The step is 5 to 20 degrees spread over 15. A draw of 0.5 gives 12.5 / 15 = 0.83 degrees,
      // or 152 units. Bit 15 of the seed sets the direction, apart from bits 0 to 2 used for the
      // variant and phase.
      const u32 step = deg_step((5.0f + 15.0f * guest_regs.f[0]) / 15.0f);
      h16(SZ, seed_bit(15) != 0 ? kit::neg(step) : step);
    }
    KIT_CALL_NOADDR(79, eboot::random_unit_float);
    st(p() + FA, (100.0f * guest_regs.f[0] + 100.0f) / 15.0f);
  }
  position_copy();
  goto loop_step;

  // The kind blocks, second group.
  KIT_LABEL(0x09c9dec8);  // class1c_recs_by_sequence
  reg(R_A0) = o();
  reg(R_A1) = p();
  KIT_CALL_NOADDR(80, class1c_particle_next_phase_by_kind);
  goto loop_step;
  KIT_LABEL(0x09c9dedc);  // class1c_recs_quarter_turns
  position_copy();
  if (idx() == 0) {
    b8(V, 0);
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    KIT_CALL_NOADDR_WITH(81, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    h16(RY, reg(R_V0));
    // Spreads 48 degrees over the table's first entry: an entry of 16 would give 3 degrees, 546
    // units. The other parts use the second entry in the same way with 30 degrees, so neither
    // entry may be 0.
    h16(SY, deg_step(48.0f / static_cast<f32>(s16_at(0x09CF4788))));
  } else {
    b8(V, 1);
    b8(SUB, idx() & 3);
    position_copy();
    h16(SZ, deg_step(30.0f / static_cast<f32>(s16_at(0x09CF4788 + 2))));
    // The low two index bits choose one of four directions a quarter turn apart, starting at the
    // heading. Index 5 gives 5 & 3 = 1, so heading + 0x4000.
    h16(RY, kit::add(kit::mul(idx() & 3, 0x4000), heading()));
    st(p() + CLASS1C_PARTICLE_SCALE_ALL, ld(p() + CLASS1C_PARTICLE_SCALE_ALL) * 1.5f);
    // Uses the scale after the factor 1.5: an object of size 1 gives scale 1.5 and speed 180.
    st(p() + FA, ld(p() + CLASS1C_PARTICLE_SCALE_ALL) * 120.0f);
  }
  goto loop_step;
  KIT_LABEL(0x09c9dfe4);  // class1c_recs_lead_pitched
  position_copy();
  // Only part 0 takes the object's elevation and heading; the others keep zero angles.
  if (idx() >= 1) {
    b8(V, 1);
    goto loop_step;
  }
  b8(V, 0);
  h16(RX, psp_load_u16(o() + MANAGED_CLASS1C_ELEVATION));
  h16(RY, heading());
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  C1C_ROLL(82);
  goto loop_step;
  KIT_LABEL(0x09c9e02c);  // class1c_recs_by_sequence_height
  reg(R_A0) = o();
  reg(R_A1) = p();
  KIT_CALL_NOADDR(83, class1c_particle_next_phase_kind19);
  // Stored after the call, so the ground height kept at 0x09c9ca90 is the one that stays, whatever
  // height the part had.
  st(p() + POS + 4, ld(sp() + GROUND));
  goto loop_step;
  KIT_LABEL(0x09c9e044);  // class1c_recs_roll_flip_half
  position_copy();
  C1C_ROLL(84);
  h16(SZ, 91);
  KIT_CALL_NOADDR_WITH(85, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // One draw settles two things: bit 0 reverses the spin and bit 1 picks the variant. It also
  // replaces s5, so a seed from the placement is gone after the first part.
  reg(R_S5) = reg(R_V0) & 0xFFFF;
  if ((reg(R_V0) & 1) != 0) h16(SZ, static_cast<u32>(-91));
  b8(SUB, (reg(R_V0) >> 1) & 1);
  st(p() + CLASS1C_PARTICLE_SCALE_ALL, ld(p() + CLASS1C_PARTICLE_SCALE_ALL) * 0.5f);
  goto loop_step;
  KIT_LABEL(0x09c9e0b0);  // class1c_recs_random_walk
  b8(V, 0);
  position_copy();
  h16(AGE, static_cast<u32>(-4));
  KIT_CALL_NOADDR_WITH(86, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The jitter goes into the offset in the frame, not just into this part, so it builds up from
  // part to part. The offset starts as the one left by a joint placement, and a placement that
  // sets it must run first.
  st(sp() + TURNED, ld(sp() + TURNED) + static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 63, 32))));
  KIT_CALL_NOADDR_WITH(87, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  st(sp() + TURNED + 4, ld(sp() + TURNED + 4) + static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 31, 16))));
  KIT_CALL_NOADDR_WITH(88, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  st(sp() + TURNED, ld(sp() + TURNED) + static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 63, 32))));
  for (u32 k = 0; k < 12; k += 4) st(p() + POS + k, ld(p() + POS + k) + ld(sp() + TURNED + k));
  C1C_ROLL(89);
  h16(SZ, 91);
  KIT_CALL_NOADDR_WITH(90, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  reg(R_S5) = reg(R_V0) & 0xFFFF;
  if ((reg(R_V0) & 1) != 0) h16(SZ, static_cast<u32>(-91));
  b8(SUB, (reg(R_V0) >> 1) & 1);
  goto loop_step;
  KIT_LABEL(0x09c9e1d8);  // class1c_recs_scatter_wide
  position_copy();
  KIT_CALL_NOADDR(91, eboot::random_signed_float);
  st(p() + POS, ld(p() + POS) + 100.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR(92, eboot::random_signed_float);
  st(p() + POS + 4, ld(p() + POS + 4) + 100.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR(93, eboot::random_signed_float);
  st(p() + POS + 8, ld(p() + POS + 8) + 100.0f * guest_regs.f[0]);
  C1C_ROLL(94);
  KIT_CALL_NOADDR_WITH(95, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SZ, kit::sub(reg(R_V0) & 511, 256));
  KIT_CALL_NOADDR(96, eboot::random_unit_float);
  // This replaces the scale, so the object's size has no effect on these parts.
  st(p() + CLASS1C_PARTICLE_SCALE_ALL, 2.5f + 0.5f * guest_regs.f[0]);
  st(p() + FA, 2.0f);
  goto loop_step;
  KIT_LABEL(0x09c9e298);  // class1c_recs_heading_sub43
  position_copy();
  b8(V, 0);
  h16(RY, heading());
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  b8(SUB, psp_load_u8(o() + MANAGED_OBJECT_BYTE_43));
  goto loop_step;
  KIT_LABEL(0x09c9e2c4);  // class1c_recs_table_yaw_spin
  position_copy();
  b8(V, psp_load_u8(0x09CF4A98 + idx()));
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  h16(RY, heading());
  if (psp_load_u8(p() + V) != 1) goto loop_step;
  // Parts in phase 1 share the same seed, so they get the same random yaw of less than half a
  // turn, and odd ones a further half turn. With heading 0 and seed 0x6000, even parts face 0x3000
  // and odd parts 0xB000, exactly opposite.
  h16(RY, kit::add(psp_load_u16(p() + RY), reg(R_S5) >> 1));
  if ((idx() & 1) != 0) h16(RY, kit::add(psp_load_u16(p() + RY), 0x8000));
  h16(SY, static_cast<u32>(-727));
  goto loop_step;
  KIT_LABEL(0x09c9e340);  // class1c_recs_pitched_small
  position_copy();
  // As a signed angle this is -4004 units, a pitch of about -22 degrees.
  h16(RX, 0xF05C);
  h16(RY, heading());
  st(p() + CLASS1C_PARTICLE_SCALE_ALL, 0.2f);
  // The phase is still the default index, so this selects part 0 alone.
  if (psp_load_u8(p() + V) == 0) {
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    C1C_ROLL(97);
    h16(SZ, 18);
  }
  goto loop_step;
  KIT_LABEL(0x09c9e3a0);  // class1c_recs_pitched_delayed
  position_copy();
  h16(AGE, kit::neg(psp_load_u16(0x09CF4C20 + 2 * idx())));
  // The phase is still the part index. Part 2 gets pitch, heading, roll and a spin of 15 degrees;
  // part 1 gets the same without the spin. The remaining parts keep zero angles.
  if (psp_load_u8(p() + V) == 2) {
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    h16(RX, 0xE800);
    h16(RY, heading());
    C1C_ROLL(98);
    h16(SZ, 2731);
  } else if (psp_load_u8(p() + V) == 1) {
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    h16(RX, 0xE800);
    h16(RY, heading());
    C1C_ROLL(99);
  }
  goto loop_step;
  KIT_LABEL(0x09c9e440);  // class1c_recs_random_large
  position_copy();
  C1C_ROLL(100);
  KIT_CALL_NOADDR_WITH(101, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(SZ, kit::sub(reg(R_V0) & 255, 128));
  KIT_CALL_NOADDR(102, eboot::random_signed_float);
  st(p() + CLASS1C_PARTICLE_SCALE_ALL, (5.0f + 1.5f * guest_regs.f[0]) * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
  goto loop_step;
  KIT_LABEL(0x09c9e4a8);  // class1c_recs_variant_mod3
  KIT_CALL_NOADDR_WITH(103, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The draw is cut to 16 bits before the remainder, which gives phase 0, 1 or 2 independent of
  // the part's index.
  b8(V, (reg(R_V0) & 0xFFFF) % 3);
  position_copy();
  C1C_ROLL(104);
  h16(SZ, 1456);
  KIT_CALL_NOADDR(105, eboot::random_unit_float);
  st(p() + CLASS1C_PARTICLE_SCALE_ALL, ld(p() + CLASS1C_PARTICLE_SCALE_ALL) * (0.2f * guest_regs.f[0] + 0.8f));
  goto loop_step;
  KIT_LABEL(0x09c9e51c);  // class1c_recs_counter_tables
  // The first two parts take consecutive table entries. The index lives in the object's byte 43,
  // so it carries on after this loop: starting at 4, the parts use entries 4 and 5 and leave 6.
  // Further parts are marked as ended at once.
  if (idx() < 2) {
    const u32 k = psp_load_u8(o() + MANAGED_OBJECT_BYTE_43);
    b8(V, psp_load_u8(0x09CF4E20 + k));
    h16(AGE, kit::sub(psp_load_u8(o() + MANAGED_OBJECT_BYTE_42), psp_load_u16(0x09CF4E30 + 2 * k)));
    psp_store_u8(o() + MANAGED_OBJECT_BYTE_43, kit::add(k, 1));
  } else {
    b8(V, MANAGED_CLASS1C_PHASE_ENDED);
  }
  goto loop_step;
  KIT_LABEL(0x09c9e580);  // class1c_recs_indexed_variants
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  // Taken from the table without negating it, unlike most of the other timer tables here.
  h16(AGE, psp_load_u16(0x09CF4E60 + 2 * idx()));
  position_copy();
  reg(R_A0) = psp_load_u8(p() + V);
  // The phase is still the index, so parts 0 to 6 each take their block from the table. Others go
  // to the ending with the phase already in a0.
  if (reg(R_A0) < 7) KIT_JUMP(psp_load_u32(CLASS1C_SETUP_PARTS_VARIANT_BLOCKS + 4 * reg(R_A0)));
  goto ending_with_a0;
  KIT_LABEL(0x09c9e5dc);  // class1c_rec_lift40
  KIT_CALL_NOADDR(106, eboot::random_signed_float);
  st(p() + FA, 40.0f + 20.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR(107, eboot::random_signed_float);
  h16(SY, deg_step(20.0f * guest_regs.f[0]));
  KIT_CALL_NOADDR(108, eboot::random_unit_float);
  h16(RZ, deg_step(360.0f * guest_regs.f[0]));
  st(p() + FB, 30.0f);
  goto ending;
  KIT_LABEL(0x09c9e65c);  // class1c_rec_lift15
  KIT_CALL_NOADDR(109, eboot::random_signed_float);
  st(p() + FA, 10.0f * guest_regs.f[0] + 15.0f);
  KIT_CALL_NOADDR(110, eboot::random_unit_float);
  h16(RZ, deg_step(360.0f * guest_regs.f[0]));
  st(p() + FB, 20.0f);
  goto ending;
  KIT_LABEL(0x09c9e6a8);  // class1c_rec_scatter_spin
  KIT_CALL_NOADDR(111, eboot::random_unit_float);
  h16(RZ, deg_step(360.0f * guest_regs.f[0]));
  KIT_CALL_NOADDR(112, eboot::random_signed_float);
  // Spreads up to 20 degrees over the table entry of the part's phase, so entries for phases that
  // reach this block must not be 0. A negative draw turns the part the other way.
  h16(SZ, deg_step(20.0f * guest_regs.f[0] / static_cast<f32>(s16_at(0x09CF4E70 + 2 * psp_load_u8(p() + V)))));
  KIT_CALL_NOADDR_WITH(113, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  b8(SUB, kit::mul(14, reg(R_V0) & 1));
  KIT_CALL_NOADDR(114, eboot::random_signed_float);
  st(p() + POS, ld(p() + POS) + 100.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR(115, eboot::random_signed_float);
  st(p() + POS + 4, ld(p() + POS + 4) + 100.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR(116, eboot::random_signed_float);
  st(p() + POS + 8, ld(p() + POS + 8) + 100.0f * guest_regs.f[0]);

// The blocks above made calls that may change a0, so the phase is read back from the part. The
// jump from the table check enters below with a0 still good.
ending:
  KIT_LABEL(0x09c9e7b0);  // class1c_rec_common_ending: by the part's variant
  reg(R_A0) = psp_load_u8(p() + V);
ending_with_a0:
  KIT_LABEL(0x09c9e7b4);  // the common ending by the variant in a0
  // Phases 2 to 4 get scale 1 and phases 0 and 1 get 0.5 plus half a draw, both in place of the
  // object's size. From phase 5 on the default scale stays.
  if (reg(R_A0) == 4 || reg(R_A0) == 3 || reg(R_A0) == 2) {
    st(p() + CLASS1C_PARTICLE_SCALE_ALL, 1.0f);
  } else if (reg(R_A0) == 1 || reg(R_A0) == 0) {
    KIT_CALL_NOADDR(117, eboot::random_unit_float);
    st(p() + CLASS1C_PARTICLE_SCALE_ALL, 0.5f + 0.5f * guest_regs.f[0]);
  }
  goto loop_step;

  // The last blocks.
  KIT_LABEL(0x09c9e81c);  // class1c_recs_cloud
  C1C_ROLL(118);
  KIT_CALL_NOADDR(119, eboot::random_unit_float);
  st(p() + FA, -10.0f * guest_regs.f[0]);
  for (reg(R_A2) = 0; reg(R_A2) < 12; reg(R_A2) += 4) {
    // a2 need not survive a call, so the axis offset is kept at sp + 8 around it, below the anchor
    // at +16. Each part gets its own jitter of 50 times the draw per axis around the object's
    // position.
    psp_store_u32(sp() + 8, reg(R_A2));
    KIT_CALL_NOADDR(120, eboot::random_signed_float);
    reg(R_A2) = psp_load_u32(sp() + 8);
    st(p() + POS + reg(R_A2), ld(o() + MANAGED_OBJECT_POSITION + reg(R_A2)) + 50.0f * guest_regs.f[0]);
  }
  goto loop_step;
  KIT_LABEL(0x09c9e89c);  // class1c_recs_table_form_a
  position_copy();
  b8(V, psp_load_u8(0x09CF5130 + idx()));
  h16(AGE, kit::neg(psp_load_u16(0x09CF5138 + 2 * idx())));
  if (psp_load_u8(p() + V) == 3) {
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  } else if (psp_load_u8(p() + V) == 2) {
    C1C_ROLL(121);
    // Takes the next unused entry of the shuffled order, so each of these parts gets a different
    // variant. It needs the placement case at 0x09c9cefc, which fills the order and sets s6 to 0.
    b8(SUB, psp_load_u16(sp() + ORDER + 2 * reg(R_S6)));
    reg(R_S6) += 1;
    KIT_CALL_NOADDR(122, eboot::random_unit_float);
    // A distance of 300 plus 100 times the draw, spread over the table entry for phase 2. With a
    // draw of 0.5, an entry of 35 and scale 1 the speed is 10.
    st(p() + FA, (300.0f + 100.0f * guest_regs.f[0]) / static_cast<f32>(s16_at(0x09CF5128 + 2 * 2)) * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
  } else if (psp_load_u8(p() + V) <= 1) {
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    KIT_CALL_NOADDR_WITH(123, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    h16(RY, reg(R_V0));
  }
  goto loop_step;
  KIT_LABEL(0x09c9e9a0);  // class1c_recs_table_form_b
  position_copy();
  b8(V, psp_load_u8(0x09CF5230 + idx()));
  h16(AGE, kit::neg(psp_load_u16(0x09CF5238 + 2 * idx())));
  if (psp_load_u8(p() + V) == 2) {
    KIT_CALL_NOADDR(124, eboot::random_signed_float);
    st(p() + POS, ld(p() + POS) + 400.0f * guest_regs.f[0]);
    KIT_CALL_NOADDR(125, eboot::random_signed_float);
    st(p() + POS + 8, ld(p() + POS + 8) + 400.0f * guest_regs.f[0]);
    C1C_ROLL(126);
  } else if (psp_load_u8(p() + V) <= 1) {
    C1C_ROLL(127);
    {
      // The division leaves its quotient in the guest's lo register, which the next line reads.
      // 5461 units are 30 degrees, so an entry of 10 gives a step of 546. Seed bit 0 is the same
      // for all parts, so they all turn the same way.
      kit::div(5461, kit::sext16(psp_load_u16(0x09CF5228 + 2 * psp_load_u8(p() + V))));
      h16(SZ, seed_bit(0) != 0 ? kit::neg(guest_regs.lo) : guest_regs.lo);
    }
    if (psp_load_u8(p() + V) == 1) {
      h16(RX, 0x4000);
      st(p() + POS + 4, ld(p() + POS + 4) + 30.0f * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
    } else {
      // Phase 0 parts use up the shuffled order here, while phase 1 parts lie at a quarter-turn
      // pitch and take no entry.
      b8(SUB, psp_load_u16(sp() + ORDER + 2 * reg(R_S6)));
      reg(R_S6) += 1;
      KIT_CALL_NOADDR(128, eboot::random_unit_float);
      st(p() + FA, (400.0f + 100.0f * guest_regs.f[0]) / static_cast<f32>(s16_at(0x09CF5228)) * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
    }
  }
  goto loop_step;
  KIT_LABEL(0x09c9eb84);  // class1c_recs_staggered
  b8(V, 0);
  // With byte 43 set the parts start 5 apart: 0, -5, -10. Otherwise part 0 starts at 0 and the
  // rest at 40, above 0.
  if (psp_load_u8(o() + MANAGED_OBJECT_BYTE_43) != 0) {
    h16(AGE, kit::neg(kit::mul(5, idx())));
  } else {
    h16(AGE, idx() == 0 ? 0 : 40);
  }
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  st(p() + FA, 4.0f);
  goto loop_step;
  KIT_LABEL(0x09c9ebdc);  // class1c_recs_random_variant
  position_copy();
  KIT_CALL_NOADDR_WITH(129, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  b8(V, reg(R_V0) & 3);
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  goto loop_step;
  KIT_LABEL(0x09c9ec0c);  // class1c_recs_oriented
  position_copy();
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  h16(RX, psp_load_u16(o() + MANAGED_CLASS1C_ELEVATION));
  h16(RY, heading());
  C1C_ROLL(130);
  goto loop_step;
  KIT_LABEL(0x09c9ec44);  // class1c_recs_oriented_v12
  position_copy();
  // The phase is still the default index, so parts 1 and 2 take the object's angles and the others
  // stay at 0.
  if (psp_load_u8(p() + V) == 1 || psp_load_u8(p() + V) == 2) {
    h16(RX, psp_load_u16(o() + MANAGED_CLASS1C_ELEVATION));
    h16(RY, heading());
  }
  goto loop_step;
  KIT_LABEL(0x09c9ec90);  // class1c_recs_delayed_spin
  h16(AGE, kit::neg(psp_load_u16(0x09CF54F0 + 2 * idx())));
  if (psp_load_u8(p() + V) == 1 || psp_load_u8(p() + V) == 2) {
    h16(RX, psp_load_u16(o() + MANAGED_CLASS1C_ELEVATION));
    h16(RY, heading());
    C1C_ROLL(131);
    h16(SZ, 182);
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  }
  goto loop_step;
  KIT_LABEL(0x09c9ed0c);  // class1c_recs_jittered_half_spin
  position_copy();
  KIT_CALL_NOADDR(132, eboot::random_signed_float);
  st(p() + POS, ld(p() + POS) + guest_regs.f[0] * 50.0f * ld(o() + MANAGED_OBJECT_SIZE));
  KIT_CALL_NOADDR(133, eboot::random_signed_float);
  st(p() + POS + 8, ld(p() + POS + 8) + guest_regs.f[0] * 50.0f * ld(o() + MANAGED_OBJECT_SIZE));
  // Variant, roll and direction all come from the one seed, so the parts share them. What sets the
  // parts apart is the position jitter along x and z, which grows with the object's size.
  b8(V, seed_bit(0));
  h16(RZ, reg(R_S5));
  h16(SZ, seed_bit(1) != 0 ? static_cast<u32>(-91) : 91);
  goto loop_step;
  KIT_LABEL(0x09c9ed94);  // class1c_recs_random_orientation
  h16(AGE, kit::neg(kit::mul(3, idx())));
  // Each part has its own seed bit: seed 5 gives phase 1 to parts 0 and 2 and phase 0 to the
  // others.
  b8(V, seed_bit(idx()));
  KIT_CALL_NOADDR_WITH(134, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RX, reg(R_V0));
  KIT_CALL_NOADDR_WITH(135, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RY, reg(R_V0));
  KIT_CALL_NOADDR_WITH(136, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  h16(RZ, reg(R_V0));
  b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
  goto loop_step;
  KIT_LABEL(0x09c9edf4);  // class1c_recs_heading_row_b
  position_copy();
  if (idx() == 0) {
    b8(V, 0);
    h16(AGE, static_cast<u32>(-1));
    b8(CLASS1C_PARTICLE_SCALE_MODE, 0);
    h16(RY, heading());
    st(p() + CLASS1C_PARTICLE_SCALE_ALL, ld(p() + CLASS1C_PARTICLE_SCALE_ALL) * 0.7f);
  } else if (idx() == 1) {
    b8(V, 1);
  } else {
    b8(V, 2);
    h16(SZ, seed_bit(idx()) != 0 ? static_cast<u32>(-182) : 182);
    // Like the block at 0x09c9d9cc but with 4 between parts, so indices 2, 3 and 4 start at -1, -5
    // and -9. Both blocks read the same distance table, so editing it changes both.
    h16(AGE, kit::neg(kit::add(kit::mul(4, idx() - 2), 1)));
    forward(p() + POS, ld(0x09CF3E60 + 4 * (idx() - 2)) * ld(p() + CLASS1C_PARTICLE_SCALE_ALL));
    st(p() + FA, 10.0f);
  }
  C1C_ROLL(137);
  goto loop_step;
  KIT_LABEL(0x09c9ef48);  // class1c_recs_jittered_groups_b
  position_copy();
  if (idx() == 0) {
    b8(V, 0);
    h16(SZ, 109);
    st(p() + FA, 10.0f);
  } else if (idx() <= 3) {
    b8(V, 1);
    // Parts 1 to 3 start at 0, -2 and -4, closer together than the 8 used at 0x09c9db28. The later
    // group has the same timers as there.
    h16(AGE, kit::neg(kit::mul(2, idx() - 1)));
    C1C_JITTER(138, 150.0f);
    st(p() + FA, 10.0f);
  } else {
    b8(V, 2);
    h16(AGE, kit::sub(kit::neg(kit::mul(3, idx() - 4)), 10));
    C1C_JITTER(139, 300.0f);
  }
  C1C_ROLL(140);

// Every block ends here, so each part asks for exactly one slot whatever its kind.
loop_step:
  KIT_LABEL(0x09c9eff4);  // class1c_record_loop_step: the part's slot, the next part
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(141, managed_slots_alloc);
  // Stored even when it is 0, so a part without a slot does not keep an old value. The release
  // walks these words and passes over zeros, so a stale one would be given back as if held.
  psp_store_u32(p() + CLASS1C_PARTICLE_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, idx());
    // The slot starts hidden; the other flags are kept.
    psp_store_u32(reg(R_V0) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_V0) + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(142, managed_slot_set_owner);
  }
  // The index and the record pointer must advance together, since blocks read tables by s2 and
  // write through s1. The count is at most 32767, so the 16-bit mask never wraps the index before
  // the loop ends.
  reg(R_S2) = kit::add(reg(R_S2), 1) & 0xFFFF;
  reg(R_S1) += CLASS1C_PARTICLE_SIZE;
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto defaults;

done:
  KIT_LABEL(0x09c9f058);  // the return
  // f20 is reloaded while sp still points at this frame, so this has to come before the frame is
  // closed. Kinds with no parts pass through here too.
  managed_restore_float(20, 96);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
