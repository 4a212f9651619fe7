// The class-0x14 effect's set-up: its heading from the owner, the owner's companion task
// objects and sound, then its parts, each with a draw slot, the common start and the start of
// its variant's part case (a table of the overlay's data), and the handler that runs it. One
// activation of the set-up's frame runs through every block here. Game thread only.
//
// Registers across the blocks: s0 the object, s1 the part index k (s16), s2 the part, s3 the
// part count, s4 the variant's colour-time array (or 0), s5 1 while companions may be made;
// f20..f31 the part cases' constants.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include <bit>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0d_point_steps.h"
#include "game/game_sub/object_classes_2/class14.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class14;

// The set-up keeps what it needs in guest registers and reads it back through the small accessors
// below, because the part cases are entered by guest address through KIT_JUMP. Angles count 65536
// to a turn in 16 bits, so HALF_TURN and QUARTER_TURN are 180 and 90 degrees, and additions wrap
// round the circle. NO_COMPANIONS is the top bit of the spawn flags, which the set-up reads once
// and then clears.
constexpr u32 NO_COMPANIONS = 0x80;
constexpr u32 HALF_TURN = 0x8000, QUARTER_TURN = 0x4000;
constexpr u32 JOINT_GROUP_B = 51, JOINT_OTHERS = 36;
constexpr u32 KIND_BIG = 82;

// setup's frame (304 bytes): the handler record +16, f20..f31 +208..+252, s0..s5 +256..+276,
// ra +284.
constexpr u32 SETUP_FRAME = 304, SETUP_RECORD = 16, SETUP_F20 = 208, SETUP_S0 = 256, SETUP_RA = 284;

// The spin steps and scale jitters of the part cases.
constexpr f32 DEG_SCALE = 0.001f, TURN_UNITS = 65536.0f, DEGREES_PER_TURN = 360.0f, HALF_BIAS = 0.5f;
// These constants are given by bit pattern to keep the exact float. JITTER_00002 is one step above
// SIZE_JITTER_V7, though both read as 0.0002, so merging them or writing 0.0002f for both would
// change results.
constexpr f32 JITTER_00002 = std::bit_cast<f32>(0x3951B718u);
constexpr f32 JITTER_00003 = std::bit_cast<f32>(0x399D4952u);
constexpr f32 JITTER_00004 = std::bit_cast<f32>(0x39D1B718u);
constexpr f32 JITTER_00005 = std::bit_cast<f32>(0x3A03126Fu);
constexpr f32 JITTER_00007 = std::bit_cast<f32>(0x3A378035u);
constexpr f32 JITTER_00008 = std::bit_cast<f32>(0x3A51B718u);
constexpr f32 SIZE_JITTER_V7 = std::bit_cast<f32>(0x3951B717u);  // 0.0002, the nearest float

u32 sp() { return kit::reg(R_SP); }
// o(), k() and part() read s0, s1 and s2 afresh on each use, so they follow the loop as it moves
// on. They mean nothing until the set-up has loaded those registers, which it does after its frame
// has saved the caller's values.
u32 o() { return kit::reg(R_S0); }
u32 k() { return kit::reg(R_S1); }
u32 part() { return kit::reg(R_S2); }
u32 variant() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
// The owner may be 0. owner_kind() reads through it without a test, so it belongs behind the
// set-up's check for an owner.
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
u32 owner_kind() { return psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE); }
f32 size() { return psp_load_float(o() + MANAGED_OBJECT_SIZE); }
s32 sk() { return kit::as_signed(kit::sext16(k())); }

// The companion of variants 11, 9 and 1 for an owner of kind group A.
u32 companion_code(u32 v, bool in_set, bool big) {
  if (v == 11) return !in_set ? 38 : big ? 53 : 45;
  if (v == 9) return !in_set ? 39 : 46;
  return !in_set ? 33 : big ? 54 : 44;
}
// The 16-bit store drops the borrow, so the heading wraps: 0x1000 becomes 0x9000, and a second
// call brings 0x1000 back.
void turn_heading_back() { psp_store_u16(o() + MANAGED_CLASS14_HEADING, kit::sub(psp_load_u16(o() + MANAGED_CLASS14_HEADING), HALF_TURN)); }

// The random spin step: ((r & 0x3FF) - 512) thousandths of a degree times c, in 1/65536 turns.
u32 spin(f32 c, u32 r, bool with_c = true) {
  f32 x = static_cast<f32>(kit::as_signed(kit::sub(r & 0x3FF, 512))) * DEG_SCALE;
  if (with_c) x = x * c;
  return kit::trunc_w(x * TURN_UNITS / DEGREES_PER_TURN + HALF_BIAS) & 0xFFFF;
}
f32 low10(u32 r) { return static_cast<f32>(r & 0x3FF); }
// The result is a signed step held in 16 bits. Mask 0x1F with bias 10 covers -10 to 21, and a draw
// of 0 is stored as 0xFFF6.
u32 masked_step(u32 r, u32 mask, u32 bias) { return kit::sub(r & mask, bias) & 0xFFFF; }
// This is the last call's result, so it has to be read after the random16 call it belongs to and
// before any other call replaces v0.
u32 r16() { return kit::reg(R_V0) & 0xFFFF; }

void set_u8(u32 field, u32 v) { psp_store_u8(part() + field, v); }
void set_u16(u32 field, u32 v) { psp_store_u16(part() + field, v); }
void set_f(u32 field, f32 v) { psp_store_float(part() + field, v); }
// A delay of m frames per part index, as the part's colour time.
void delay(u32 m) { set_u16(EFFECT_PART_COLOUR_TIME, kit::neg(kit::mul(m, k())) & 0xFFFF); }

}  // namespace

// The joint heading of the owner's joint 51 (kinds 2, 36, 71) or 36. N numbers the call.
#define C14_JOINT_HEADING(N)                                                                   \
  do {                                                                                         \
    reg(R_A0) = owner();                                                                       \
    reg(R_A1) = owner_kind_group_b(psp_load_u8(o() + MANAGED_CLASS14_SOURCE_KIND)) ? JOINT_GROUP_B : JOINT_OTHERS;        \
    KIT_CALL_NOADDR(N, eboot::actor_joint_plus208);                                            \
    psp_store_u16(o() + MANAGED_CLASS14_HEADING, class0d_points::joint_axis_yaw(reg(R_V0), QUARTER_TURN));     \
  } while (0)

// Parts below FIRST: sub-kind 0, spin c0; the rest sub-kind 1, spin c1 (with SHRINK, scaled by
// 0.4 when the object was placed at a joint's side).
#define C14_GROUPS(N, FIRST, C0, C1, SHRINK)                                                               \
  KIT_CALL_NOADDR_WITH(N##1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);          \
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));                                                                   \
  if (sk() < (FIRST)) {                                                                                    \
    set_u8(EFFECT_PART_SUB_KIND, 0);                                                                       \
    KIT_CALL_NOADDR_WITH(N##2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);        \
    set_u16(EFFECT_PART_ANGLE_STEP, spin((C0), r16()));                                                    \
  } else {                                                                                                 \
    set_u8(EFFECT_PART_SUB_KIND, 1);                                                                       \
    if ((SHRINK) && psp_load_u8(o() + MANAGED_CLASS14_SOURCE_KIND) == MANAGED_CLASS14_SOURCE_JOINT_SIDE) { \
      set_f(EFFECT_PART_SIZE_FACTOR, psp_load_float(part() + EFFECT_PART_SIZE_FACTOR) * 0.4f);             \
    }                                                                                                      \
    KIT_CALL_NOADDR_WITH(N##3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);        \
    set_u16(EFFECT_PART_ANGLE_STEP, spin((C1), r16()));                                                    \
  }

// Sub-kind k and a random angle: two copies in the game.
#define C14_INDEXED_PHASE(N)             \
  set_u8(EFFECT_PART_SUB_KIND, k());     \
  KIT_CALL_NOADDR_WITH(N##1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
  set_u16(EFFECT_PART_ANGLE, reg(R_V0))

// Sub-kind k, a random angle and a spin of C: two rows of the game's.
#define C14_INDEXED_SPIN(N, C)                       \
  set_u8(EFFECT_PART_SUB_KIND, k());                 \
  KIT_CALL_NOADDR_WITH(N##1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));             \
  KIT_CALL_NOADDR_WITH(N##2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
  set_u16(EFFECT_PART_ANGLE_STEP, spin((C), r16()))

// 0x09c8c990 class14_setup: a0 the object. Its heading from the owner, the owner's companions
// and sound, then the variant's parts from part 0 on.
constexpr kit::frame_layout CLASS14_SETUP_FRAME{SETUP_FRAME, {
    {R_S0, SETUP_S0 + 0}, {R_S1, SETUP_S0 + 4}, {R_S2, SETUP_S0 + 8}, {R_S3, SETUP_S0 + 12}, {R_S4, SETUP_S0 + 16},
    {R_S5, SETUP_S0 + 20}, {R_RA, SETUP_RA}}};
// The addresses here are those of the KIT_LABEL lines in the body. The part table gives KIT_JUMP
// such an address, so a case added, moved or removed has to change in both places.
KIT_ENTRIES(class14_setup, inner(0x09c8d824), inner(0x09c8d8ac), inner(0x09c8d8e8), inner(0x09c8d958),
            inner(0x09c8da34), inner(0x09c8daf4), inner(0x09c8dbb4), inner(0x09c8dc14), inner(0x09c8dc30),
            inner(0x09c8dc4c), inner(0x09c8dcdc), inner(0x09c8ddf4), inner(0x09c8de58), inner(0x09c8de64),
            inner(0x09c8de80), inner(0x09c8dee4), inner(0x09c8df00), inner(0x09c8df64), inner(0x09c8dff4),
            inner(0x09c8e070), inner(0x09c8e138), inner(0x09c8e1cc), inner(0x09c8e230), inner(0x09c8e2b4),
            inner(0x09c8e2b8), inner(0x09c8e2cc));
KIT_BODY(class14_setup) {
  KIT_BEGIN(class14_setup);
  KIT_FRAME_OPEN(CLASS14_SETUP_FRAME);
  // f20 to f31 belong to the caller and are overwritten before the part loop. They are saved on
  // entry, whichever path follows, because the finish block restores them even when there are no
  // parts.
  managed_save_float(20, SETUP_F20 + 0);
  managed_save_float(21, SETUP_F20 + 4);
  managed_save_float(22, SETUP_F20 + 8);
  managed_save_float(23, SETUP_F20 + 12);
  managed_save_float(24, SETUP_F20 + 16);
  managed_save_float(25, SETUP_F20 + 20);
  managed_save_float(26, SETUP_F20 + 24);
  managed_save_float(27, SETUP_F20 + 28);
  managed_save_float(28, SETUP_F20 + 32);
  managed_save_float(29, SETUP_F20 + 36);
  managed_save_float(30, SETUP_F20 + 40);
  managed_save_float(31, SETUP_F20 + 44);
  // The object moves to s0 because the calls below reuse a0. This has to come after the frame is
  // opened, which saves the caller's s0.
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + MANAGED_CLASS14_EFFECT_AGE, 0);
  reg(R_S3) = kit::sext16(psp_load_u16(PART_COUNTS + 2 * variant()));
  reg(R_S4) = psp_load_u32(COLOUR_TIMES + 4 * variant());
  reg(R_S5) = 1;
  // The bit is remembered in s5 and cleared from the field, so later tests see the plain flag
  // value. Flags of 0xB0 become 48: variant 10 with a group B owner then still turns its heading
  // back but makes no companion.
  if ((psp_load_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS) & NO_COMPANIONS) != 0) {
    psp_store_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS, psp_load_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS) & 0x7F);
    reg(R_S5) = 0;
  }
  // Without an owner the heading is left as it was, and the whole variant block is skipped because
  // its branches read the owner's fields. The parts are still set up.
  if (owner() == 0) goto parts;
  psp_store_u16(o() + MANAGED_CLASS14_HEADING, psp_load_u32(owner() + GAME_ACTOR_YAW));
  // An object placed at a joint's side keeps the owner's yaw and gets no sound, companion or
  // heading change. The test must come before the branches below, since variants 31, 26 and 25
  // reuse the same byte for the owner's kind.
  if (psp_load_u8(o() + MANAGED_CLASS14_SOURCE_KIND) == MANAGED_CLASS14_SOURCE_JOINT_SIDE) goto parts;
  {
    const u32 v = variant(), flags = psp_load_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS);
    if (v == 30) {
      if ((psp_load_u32(o() + MANAGED_CLASS14_SPAWN_WORD) & 1) != 0) turn_heading_back();
    } else if (v == 29) {
      // Flags above 2 are silent. Flag 2 requests sound 37, while 0 and 1 request 28. The byte
      // looked up by the owner's kind is passed on sign-extended, and the position goes as a
      // pointer into the object.
      if (flags <= 2) {
        reg(R_A0) = owner();
        reg(R_A1) = flags == 2 ? 37 : 28;
        reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + owner_kind()));
        reg(R_A3) = 96;
        reg(R_T0) = psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24;
        reg(R_T1) = o() + MANAGED_OBJECT_POSITION;
        reg(R_T2) = 1;
        KIT_CALL_NOADDR(1, game_task::actor_request_sound);
      }
    } else if (v == 31 || v == 26) {
      // The kind has to be stored before the joint heading is worked out, because that step reads
      // it back from this field to choose joint 51 (kinds 2, 36 and 71) or 36. The joint's heading
      // then replaces the owner's yaw stored above.
      psp_store_u8(o() + MANAGED_CLASS14_SOURCE_KIND, owner_kind());
      if (psp_load_u8(o() + MANAGED_CLASS14_SOURCE_KIND) == 22) psp_store_u8(o() + MANAGED_CLASS14_TEXTURE_CELL, 1);
      C14_JOINT_HEADING(2);
    } else if (v == 25) {
      // The low bit of the draw picks texture cell 0 or 1. It is stored at once, since the joint
      // call below replaces v0.
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u8(o() + MANAGED_CLASS14_TEXTURE_CELL, reg(R_V0) & 1);
      psp_store_u8(o() + MANAGED_CLASS14_SOURCE_KIND, owner_kind());
      C14_JOINT_HEADING(4);
    } else if (v == 10) {
      if (owner_kind_group_a(owner_kind())) {
        if (reg(R_S5) != 0) {
          // The answer stays in v0 and is read as the next call's arguments are built, so nothing
          // may come between the two calls. A kind in the set gives companion 48, another kind of
          // group A gives 32.
          KIT_CALL_NOADDR_WITH(5, kind_in_set_a, owner_kind());
          KIT_CALL_NOADDR_WITH(6, game_task::spawn_task_object_03, psp_load_u32(TASK_OBJECT_MANAGER_PTR), o(),
                               (reg(R_V0) & 0xFF) == 1 ? 48 : 32);
        }
      } else if (owner_kind_group_b(owner_kind())) {
        if (reg(R_S5) != 0) KIT_CALL_NOADDR_WITH(7, game_task::spawn_task_object_em02_b, psp_load_u32(TASK_OBJECT_MANAGER_PTR), o(), 21);
        // The turn stands outside the s5 test, so it happens whether or not a companion was made.
        if (psp_load_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS) == 48 || psp_load_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS) == 11) turn_heading_back();
      }
    } else if (v == 7) {
      KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // The object's size is scaled by 0.7 to 0.9046 (1023 x 0.0002 = 0.2046). This has to happen
      // before the loop, because each part takes its starting size factor from the object's size.
      psp_store_float(o() + MANAGED_OBJECT_SIZE, size() * (0.7f + low10(reg(R_V0)) * SIZE_JITTER_V7));
    } else if (v == 3 || v == 2) {
      // The listed flag values turn the heading half way round from the owner's yaw; with any
      // other value variants 2 and 3 keep it.
      if (kind_in(flags, {47, 43, 30, 36, 35, 34, 33, 28, 27})) turn_heading_back();
    } else if (kind_in(v, {19, 18, 14, 11, 9, 1, 0}) && reg(R_S5) != 0) {
      // For an owner of group A, variants 11, 9 and 1 make a companion with the code from
      // companion_code. For group B it is variant 1 alone, with 21. Owners in neither group get
      // none.
      if (owner_kind_group_a(owner_kind())) {
        if (v == 11 || v == 9 || v == 1) {
          KIT_CALL_NOADDR_WITH(9, kind_in_set_a, owner_kind());
          KIT_CALL_NOADDR_WITH(10, game_task::spawn_task_object_03, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                               o(), companion_code(v, (reg(R_V0) & 0xFF) != 0, owner_kind() == KIND_BIG));
        }
      } else if (owner_kind_group_b(owner_kind()) && v == 1) {
        KIT_CALL_NOADDR_WITH(11, game_task::spawn_task_object_em02_b, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                             o(), 21);
      }
    }
  }
parts:
  // The loop tests its count at the bottom, so a count of zero or less has to be caught here. The
  // finish block still runs, so an object without parts gets its hook and handler too.
  if (kit::as_signed(reg(R_S3)) < 1) goto class14_setup_finish;
  // The part cases' constants, loaded once for the loop as the game does.
  guest_regs.f[20] = DEG_SCALE;
  guest_regs.f[21] = TURN_UNITS;
  guest_regs.f[22] = DEGREES_PER_TURN;
  guest_regs.f[23] = HALF_BIAS;
  guest_regs.f[24] = JITTER_00002;
  guest_regs.f[25] = JITTER_00003;
  guest_regs.f[26] = JITTER_00004;
  guest_regs.f[27] = JITTER_00005;
  guest_regs.f[28] = JITTER_00007;
  guest_regs.f[29] = JITTER_00008;
  guest_regs.f[30] = 0.8f;
  guest_regs.f[31] = 1.0f;
  reg(R_S1) = 0;
  reg(R_S2) = part_at(o(), 0);
  goto class14_part_setup;

  // 0x09c8d824 class14_part_setup: part k's slot (bound to the object, numbered k), its common
  // start, then its variant's part case; a variant of 34 or more goes on to the next part.
class14_part_setup:
  KIT_LABEL(0x09c8d824);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS14_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(10001, managed_slots_alloc);
  // The slot is stored even when the allocation returns 0. The part then goes through the rest of
  // its set-up without a slot, and the binding and numbering below are skipped.
  psp_store_u32(part() + EFFECT_PART_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(10002, managed_slot_set_owner);
    // The slot is loaded again from the part because the owner call may have replaced v0. It is
    // given k as a byte.
    psp_store_u8(psp_load_u32(part() + EFFECT_PART_SLOT) + MANAGED_SLOT_INDEX, k());
  }
  // These three fields are defaults that a case may replace: the colour time from the variant's
  // array or 0, the object's size as the factor, and the alpha flag off. A case that leaves one
  // out relies on the value set here, so this must run before the jump.
  set_u16(EFFECT_PART_COLOUR_TIME, reg(R_S4) != 0 ? psp_load_u16(reg(R_S4) + 2 * (k() & 0xFFFF)) : 0);
  set_f(EFFECT_PART_SIZE_FACTOR, size());
  set_u8(EFFECT_PART_NO_ALPHA_TRACK, 0);
  if (variant() < MANAGED_CLASS14_VARIANTS) KIT_JUMP(psp_load_u32(CLASS14_SETUP_PART_CASES + 4 * variant()));
  // A variant beyond the table skips the cases and with them the increment at their common end. It
  // is done here instead, so that the index rises once per part on either path.
  reg(R_S1) = kit::add(reg(R_S1), 1);
  goto class14_part_setup_next;

  // 0x09c8d8ac class14_part_init_jitter
  KIT_LABEL(0x09c8d8ac);
  set_u8(EFFECT_PART_SUB_KIND, k());
  KIT_CALL_NOADDR_WITH(20001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(20002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The step is in raw angle units and leans to the positive side: a draw of 3 gives -7 (0xFFF9)
  // and 0x1F gives 21.
  set_u16(EFFECT_PART_ANGLE_STEP, masked_step(r16(), 0x1F, 10));
  goto class14_part_case_end;

  // 0x09c8d8e8 class14_part_init_large
  KIT_LABEL(0x09c8d8e8);
  set_u8(EFFECT_PART_SUB_KIND, k());
  KIT_CALL_NOADDR_WITH(30001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(30002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // With 0.15 the spin covers -13 to 14 units. The size factor below is ten times the object's
  // size and replaces the default.
  set_u16(EFFECT_PART_ANGLE_STEP, spin(0.15f, r16()));
  set_f(EFFECT_PART_SIZE_FACTOR, size() * 10.0f);
  goto class14_part_case_end;

  // 0x09c8d958 class14_part_init_two_groups
  KIT_LABEL(0x09c8d958);
  // Parts 0 and 1 form the first group, with steps from -36 to 37, and the rest turn at -8 to 9.
  // At a joint's side the second group's size factor drops to 0.4 of the object's size, while the
  // first keeps its full size.
  C14_GROUPS(40001, 2, 0.4f, 0.1f, true);
  goto class14_part_case_end;

  // 0x09c8da34 class14_part_init_first_apart
  KIT_LABEL(0x09c8da34);
  // Part 0 alone has sub-kind 0 and the wider spin of -27 to 28 units; the joint-side shrink is
  // off in this case.
  C14_GROUPS(50001, 1, 0.3f, 0.1f, false);
  goto class14_part_case_end;

  // 0x09c8daf4 class14_part_init_five_groups
  KIT_LABEL(0x09c8daf4);
  C14_GROUPS(60001, 5, 0.4f, 0.1f, false);
  goto class14_part_case_end;

  // 0x09c8dbb4 class14_part_init_random_kind
  KIT_LABEL(0x09c8dbb4);
  KIT_CALL_NOADDR_WITH(70001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u8(EFFECT_PART_SUB_KIND, reg(R_V0) & 1);
  KIT_CALL_NOADDR_WITH(70002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The factor runs from 0.8 to 1.0046 and replaces the default without multiplying by the
  // object's size, so that size has no effect on it. The step is not written by this case.
  set_f(EFFECT_PART_SIZE_FACTOR, low10(reg(R_V0)) * JITTER_00002 + 0.8f);
  KIT_CALL_NOADDR_WITH(70003, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  goto class14_part_case_end;

  // 0x09c8dc14 class14_part_init_phase_only
  KIT_LABEL(0x09c8dc14);
  set_u8(EFFECT_PART_SUB_KIND, 0);
  KIT_CALL_NOADDR_WITH(80001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  goto class14_part_case_end;

  // 0x09c8dc30 class14_part_init_indexed_phase
  KIT_LABEL(0x09c8dc30);
  C14_INDEXED_PHASE(90001);
  goto class14_part_case_end;

  // 0x09c8dc4c class14_part_init_indexed_scaled
  KIT_LABEL(0x09c8dc4c);
  set_u8(EFFECT_PART_SUB_KIND, k());
  KIT_CALL_NOADDR_WITH(100001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(100002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE_STEP, spin(0.1f, r16()));
  KIT_CALL_NOADDR_WITH(100003, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_f(EFFECT_PART_SIZE_FACTOR, low10(reg(R_V0)) * JITTER_00002 + 0.8f);
  goto class14_part_case_end;

  // 0x09c8dcdc class14_part_init_staggered: variant 18 delays its parts 3 frames apart.
  KIT_LABEL(0x09c8dcdc);
  if (variant() == 18) {
    delay(3);
    set_u8(EFFECT_PART_SUB_KIND, 0);
  } else {
    // Variants other than 18 drop the array's colour time and start all their parts at 0, using
    // the part index as sub-kind. Under variant 18, part 2 starts at -6 and the sub-kind is 0
    // throughout.
    set_u16(EFFECT_PART_COLOUR_TIME, 0);
    set_u8(EFFECT_PART_SUB_KIND, k());
  }
  KIT_CALL_NOADDR_WITH(110001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(110002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Part 0 turns by -8 to 9 units and the later parts by -2 to 3. Its size factor below comes to
  // 0.8 to 1.2092 times the object's size.
  set_u16(EFFECT_PART_ANGLE_STEP, spin(sk() == 0 ? 0.1f : 0.03f, r16()));
  KIT_CALL_NOADDR_WITH(110003, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_f(EFFECT_PART_SIZE_FACTOR, (JITTER_00004 * low10(reg(R_V0)) + 0.8f) * size());
  goto class14_part_case_end;

  // 0x09c8ddf4 class14_part_init_indexed_spin
  KIT_LABEL(0x09c8ddf4);
  C14_INDEXED_SPIN(120001, 0.15f);
  goto class14_part_case_end;

  // 0x09c8de58 class14_part_init_still
  KIT_LABEL(0x09c8de58);
  // Nothing is drawn here, so the random stream does not move on. The sub-kind is not written
  // either, and the size factor stays at the default.
  set_u16(EFFECT_PART_ANGLE, 0);
  set_u16(EFFECT_PART_ANGLE_STEP, 0);
  goto class14_part_case_end;

  // 0x09c8de64 class14_part_init_phase_still
  KIT_LABEL(0x09c8de64);
  KIT_CALL_NOADDR_WITH(140001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  set_u16(EFFECT_PART_ANGLE_STEP, 0);
  goto class14_part_case_end;

  // 0x09c8de80 class14_part_init_indexed_slow
  KIT_LABEL(0x09c8de80);
  C14_INDEXED_SPIN(150001, 0.1f);
  goto class14_part_case_end;

  // 0x09c8dee4 class14_part_init_indexed_phase, its second copy
  KIT_LABEL(0x09c8dee4);  // psp_func_09C8DEE4
  C14_INDEXED_PHASE(160001);
  goto class14_part_case_end;

  // 0x09c8df00 class14_part_init_delayed_random_kind
  KIT_LABEL(0x09c8df00);
  delay(2);
  KIT_CALL_NOADDR_WITH(170001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u8(EFFECT_PART_SUB_KIND, reg(R_V0) & 1);
  set_u16(EFFECT_PART_ANGLE, 0);
  KIT_CALL_NOADDR_WITH(170002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The factor is 0.8 to 1.1069 on its own, again without the object's size. The angle is fixed at
  // 0, and the colour time falls by 2 per part.
  set_f(EFFECT_PART_SIZE_FACTOR, JITTER_00003 * low10(reg(R_V0)) + 0.8f);
  goto class14_part_case_end;

  // 0x09c8df64 class14_part_init_table_scale
  KIT_LABEL(0x09c8df64);
  set_u8(EFFECT_PART_SUB_KIND, k());
  KIT_CALL_NOADDR_WITH(180001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(180002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Parts 0 and 1 take steps of -256 to 255 and later parts half that range. Each part's size also
  // depends on its own entry in PART_SCALES, so that table needs an entry for every part the
  // variant has.
  set_u16(EFFECT_PART_ANGLE_STEP, sk() < 2 ? masked_step(r16(), 0x1FF, 256) : masked_step(r16(), 0xFF, 128));
  set_f(EFFECT_PART_SIZE_FACTOR, psp_load_float(PART_SCALES + 4 * (k() & 0xFFFF)) * 0.8f * size());
  goto class14_part_case_end;

  // 0x09c8dff4 class14_part_init_delayed_byte_step
  KIT_LABEL(0x09c8dff4);
  delay(1);
  KIT_CALL_NOADDR_WITH(190001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(190002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE_STEP, masked_step(r16(), 0xFF, 128));
  set_u8(EFFECT_PART_SUB_KIND, k());
  // The common start cleared this flag, so it has to be set after it, as it is here. The size
  // factor below comes to 1.0 to 1.5115 times the object's size.
  set_u8(EFFECT_PART_NO_ALPHA_TRACK, 1);
  KIT_CALL_NOADDR_WITH(190003, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_f(EFFECT_PART_SIZE_FACTOR, (low10(reg(R_V0)) * JITTER_00005 + 1.0f) * size());
  goto class14_part_case_end;

  // 0x09c8e070 class14_part_init_at_owner: the part starts at the owner's position; an object
  // without an owner keeps the part's position (the game would read guest address 512).
  KIT_LABEL(0x09c8e070);
  set_u8(EFFECT_PART_SUB_KIND, k());
  delay(1);
  set_u8(EFFECT_PART_NO_ALPHA_TRACK, 1);
  set_f(EFFECT_PART_ALPHA, 1.0f);
  KIT_CALL_NOADDR_WITH(200001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(200002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE_STEP, spin(0.2f, r16()));
  KIT_CALL_NOADDR_WITH(200003, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_f(EFFECT_PART_SIZE_FACTOR, (JITTER_00007 * low10(reg(R_V0)) + 0.8f) * size());
  // The test is needed because an object without an owner also reaches the part cases. The copy
  // moves four raw words, so the position's fourth component goes along unchanged.
  if (owner() != 0) {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(part() + EFFECT_PART_POSITION + i, psp_load_u32(owner() + GAME_ACTOR_POSITION + i));
  }
  goto class14_part_case_end;

  // 0x09c8e138 class14_part_init_random_kind_alpha
  KIT_LABEL(0x09c8e138);
  KIT_CALL_NOADDR_WITH(210001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u8(EFFECT_PART_SUB_KIND, reg(R_V0) & 1);
  set_u8(EFFECT_PART_NO_ALPHA_TRACK, 1);
  set_f(EFFECT_PART_ALPHA, 1.0f);
  KIT_CALL_NOADDR_WITH(210002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(210003, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The step is the raw -512 to 511, several times wider than spin() gives with any factor used
  // here. The size factor below is 1.0 to 1.8184 times the object's size.
  set_u16(EFFECT_PART_ANGLE_STEP, masked_step(r16(), 0x3FF, 512));
  KIT_CALL_NOADDR_WITH(210004, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_f(EFFECT_PART_SIZE_FACTOR, (JITTER_00008 * low10(reg(R_V0)) + 1.0f) * size());
  goto class14_part_case_end;

  // 0x09c8e1cc class14_part_init_fixed_scale
  KIT_LABEL(0x09c8e1cc);
  KIT_CALL_NOADDR_WITH(220001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  // The size is a plain 1.2 whatever the object's size is. The spin below skips its factor, which
  // gives the full range of -92 to 93 units.
  set_f(EFFECT_PART_SIZE_FACTOR, 1.2f);
  KIT_CALL_NOADDR_WITH(220002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE_STEP, spin(1.0f, r16(), false));
  goto class14_part_case_end;

  // 0x09c8e230 class14_part_init_delayed_large, and the cases' common end: the next part index.
  KIT_LABEL(0x09c8e230);
  // Part 3, for example, starts at -12 (0xFFF4). The factor below is 1.5 to 2.0115 times the
  // object's size, and the case then runs straight on into the common end without a goto.
  delay(4);
  KIT_CALL_NOADDR_WITH(230001, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(230002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_u16(EFFECT_PART_ANGLE_STEP, masked_step(r16(), 0x3FF, 512));
  set_u8(EFFECT_PART_SUB_KIND, k());
  set_u8(EFFECT_PART_NO_ALPHA_TRACK, 1);
  KIT_CALL_NOADDR_WITH(230003, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_f(EFFECT_PART_SIZE_FACTOR, (1.5f + JITTER_00005 * low10(reg(R_V0))) * size());
class14_part_case_end:
  KIT_LABEL(0x09c8e2b4);  // class14_part_case_end
  reg(R_S1) = kit::add(reg(R_S1), 1);
  goto class14_part_setup_next;

  // 0x09c8e2b8 class14_part_setup_next: the index (already raised) as s16, the next part, and
  // the loop's test; 0x09c8e2cc class14_setup_finish: virtual +32 for variants 22 and 25, then
  // the run handler when the data gives one; the set-up returns.
class14_part_setup_next:
  KIT_LABEL(0x09c8e2b8);
  // The index is cut back to a signed 16-bit value before the signed compare with the part count,
  // which was sign-extended the same way. The part pointer moves together with it, so s1 and s2
  // describe the same part at the top of the loop.
  reg(R_S1) = kit::sext16(reg(R_S1));
  reg(R_S2) = kit::add(reg(R_S2), EFFECT_PART_SIZE);
  if (kit::slt(reg(R_S1), reg(R_S3)) != 0) goto class14_part_setup;
  goto class14_setup_finish;  // the epilogue runs as an entry of the set-up's frame
class14_setup_finish:
  KIT_LABEL(0x09c8e2cc);  // class14_setup_finish
  // The hook is called through the object's vtable once the loop is done, so it finds the parts
  // already filled in. It is also called when the variant has no parts.
  if (variant() == 22 || variant() == 25) {
    reg(R_A0) = o();
    KIT_CALL_TO_NOADDR(240001, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  }
  // The handler record lies in this frame at sp + 16, so the state has to be set before the frame
  // is closed.
  MANAGED_STATE_SET(240002, o(), RUN_HANDLER, sp() + SETUP_RECORD);
  // The saved floats lie in the frame as well and must be read back, each from the offset it was
  // saved at, before KIT_FRAME_RETURN gives the stack space up.
  managed_restore_float(20, SETUP_F20 + 0);
  managed_restore_float(21, SETUP_F20 + 4);
  managed_restore_float(22, SETUP_F20 + 8);
  managed_restore_float(23, SETUP_F20 + 12);
  managed_restore_float(24, SETUP_F20 + 16);
  managed_restore_float(25, SETUP_F20 + 20);
  managed_restore_float(26, SETUP_F20 + 24);
  managed_restore_float(27, SETUP_F20 + 28);
  managed_restore_float(28, SETUP_F20 + 32);
  managed_restore_float(29, SETUP_F20 + 36);
  managed_restore_float(30, SETUP_F20 + 40);
  managed_restore_float(31, SETUP_F20 + 44);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
