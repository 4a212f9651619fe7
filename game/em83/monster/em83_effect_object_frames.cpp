// The frame routines of the em83 monster's two effect-sequence classes: each call makes the
// effects its counter schedules (class 0x42 at its own position, class 0x46 at joint 35 of its
// owner), raises the counter, and installs the closing state once every effect has been made.
// Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em83.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_managed_object42.h"
#include "game_records/em83/em83_managed_object46.h"
#include "game_records/em83/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::em83 {
namespace {

using kit::reg;

constexpr f32 TWO_PI = 6.2831855f;
// Bases and factors for the spin quad's third value, which is a drawn float times a factor plus a
// base. SPIN_D_BASE is twice SPIN_B.
constexpr f32 SPIN_A = 0.008726647f, SPIN_B = 0.0017453294f, SPIN_D_BASE = 0.0034906587f;
constexpr f32 RAISE = 12.0f;
constexpr u32 EFFECT_CODE_4365 = 4365, EFFECT_CODE_8204 = 8204, EFFECT_CODE_8461 = 8461, EFFECT_CODE_8462 = 8462;
constexpr u32 OWNER_JOINT = 35;
// Totals that close the sequences, and they must match the schedules below. Class 0x42 makes 1
// effect at counter 0, 4 in the two loops, 4 in the single rows and 4 at counter 32, which is 13.
// Class 0x46 makes 3 at counter 0 and 3 at counter 2. Adding or removing an effect means changing
// the total too, or the object closes at the wrong moment.
constexpr s32 OBJECT42_EFFECTS = 13, OBJECT46_EFFECTS = 6;

// The overlay-data words handed on unchanged, row by row.
constexpr u32 O42_FIRST[2] = {0x09d30280, 0x09d302b8};
// In the loop rows the first word goes to sp+0 and the other two to sp+8 and sp+12, because sp+4
// holds the pointer to the spin quad.
constexpr u32 O42_LOOP_A[3] = {0x09d302e8, 0x09d30320, 0x09d30358};
constexpr u32 O42_LOOP_B[3] = {0x09d30380, 0x09d303b8, 0x09d303f0};
constexpr u32 O42_AT_30[3] = {0x09d30418, 0x09d30460, 0x09d304b8};
constexpr u32 O42_AT_26[3] = {0x09d304e0, 0x09d30538, 0x09d30570};
constexpr u32 O42_AT_18[2] = {0x09d30598, 0x09d305e0};
constexpr u32 O42_AT_22[2] = {0x09d30608, 0x09d30660};
// One pair for each of the four effects at counter 32, stored at sp+0 and sp+8. The word at sp+12,
// O42_AT_32_LAST, is the same for all four.
constexpr u32 O42_AT_32[4][2] = {{0x09d306b0, 0x09d306e8}, {0x09d30730, 0x09d30768},
                                 {0x09d307b0, 0x09d307e8}, {0x09d30830, 0x09d30868}};
constexpr u32 O46_FIRST[3] = {0x09d308d0, 0x09d308e8, 0x09d30910};
constexpr u32 O46_SECOND[3] = {0x09d30930, 0x09d30968, 0x09d309a0};
// The first word of a row is passed in t3 and the other two at sp+4 and sp+8, unlike the rows
// above, which go wholly on the stack.
constexpr u32 O46_JOINT_ROWS[4][3] = {{0x09d30a28, 0x09d30a60, 0x09d30a88}, {0x09d30a98, 0x09d30ad0, 0x09d30af8},
                                      {0x09d30b08, 0x09d30b40, 0x09d30b68}, {0x09d30b78, 0x09d30bb0, 0x09d30bd8}};
// The counter value at which each joint row is made, by row index. Rows 1 and 3 go out on the
// first call and rows 0 and 2 two calls later, so this array and O46_JOINT_ROWS must stay in step.
constexpr u32 O46_JOINT_ROW_COUNTER[4] = {2, 0, 2, 0};

// Class 0x42's 432-byte frame: the further words at +0, the scale quad at +32, the zero quad at
// +48, the second quad at +64, the spin quad at +80, the raised position at +96; f20 to f24 at
// +400 to +416, s0 +420, s1 +424, ra +428.
constexpr u32 F42 = 432, F42_FLOATS = 400, F42_S0 = 420, F42_S1 = 424, F42_RA = 428;
// Class 0x46's 384-byte frame: the further words at +0, the scale quad at +32, the joint quad at
// +48, the second quad at +64, the spin quad at +80; s0 +372, ra +376.
constexpr u32 F46 = 384, F46_S0 = 372, F46_RA = 376;
// Offsets of the 16-byte quads in the guest frame. ZERO_AT and POSITION_AT are both 48 because
// each belongs to a different class's frame, so they do not meet. The spawners receive pointers to
// these slots, which is why a quad has to be filled before the call that uses it. Offsets below 32
// are left to the stack words.
constexpr u32 SCALE_AT = 32, ZERO_AT = 48, POSITION_AT = 48, SECOND_AT = 64, SPIN_AT = 80, FRAME_RAISED_AT = 96;

// Writes four floats to 16 bytes of guest memory, x at the lowest address. The callers compute all
// four values before the first store.
void store_quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

// Reads sp at the time of the call, so the result is valid only between opening the frame and
// returning from it.
u32 at_sp(u32 offset) { return kit::add(reg(R_SP), offset); }

// The owner's 16-bit yaw in radians, in the guest's steps.
f32 owner_yaw(u32 object, f32 full, f32 units, f32 two_pi) {
  // The owner is loaded on each call, so an effect made later follows a yaw that has changed
  // since. The pointer is followed without a test, so the object must have an owner. The whole
  // word is taken as signed. A yaw of 16384 gives 16384 * 360 / 65536 = 90, then 90 / 360 = 0.25,
  // then 0.25 * TWO_PI = about 1.5708. Folding the two uses of 360 together could change the float
  // rounding.
  const u32 owner = psp_load_u32(object + MANAGED_OBJECT_OWNER);
  return static_cast<f32>(kit::as_signed(psp_load_u32(owner + GAME_ACTOR_YAW))) * full / units / full * two_pi;
}

// The random angle from random16's v0.
f32 drawn_angle(f32 full, f32 units, f32 two_pi) {
  // Takes its input from v0, so it must run after random16 and before any other guest call that
  // could overwrite the register. A draw of 32768 becomes 180, then 0.5, then about 3.1416.
  return static_cast<f32>(kit::as_signed(reg(R_V0))) * full / units / full * two_pi;
}

// The schedule counter, read afresh from the object and sign-extended: a stored 0x8000 reads as
// -32768. It tells how many times the frame routine has run, not how many effects exist.
s32 counter(u32 object) { return kit::as_signed(kit::sext16(psp_load_u16(object + MANAGED_OBJECT_HALF_56))); }

// The spawner's further words at sp+0, +4, ...
void stack_words(std::initializer_list<u32> words) {
  // These are the arguments that no longer fit in registers a0 to t3. The longest list used here
  // has four words, 16 bytes, which stays clear of the first quad at sp+32.
  u32 at = reg(R_SP);
  for (const u32 w : words) {
    psp_store_u32(at, w);
    at += 4;
  }
}

// Adds one to the number of effects made, kept apart from the schedule counter. It has to follow
// each spawn, since the closing test looks at this total alone. The sum is cut to 16 bits.
void count_effect(u32 object) {
  psp_store_u16(object + MANAGED_OBJECT_HALF_58, kit::add(psp_load_u16(object + MANAGED_OBJECT_HALF_58), 1) & 0xFFFF);
}

// Moves the schedule on by one step. It runs once per frame call, after all the comparisons, and
// wraps from 0xFFFF to 0.
void raise_counter(u32 object) {
  psp_store_u16(object + MANAGED_OBJECT_HALF_56, kit::add(psp_load_u16(object + MANAGED_OBJECT_HALF_56), 1) & 0xFFFF);
}

}  // namespace

// A spawner's registers: a0 the effect, a1/a2 the table pair, a3 and t0 the numbers (t0 the
// position for spawn_class21_d) and the quads after them.
#define EM83_EFFECT_REGS(CODE, A1, A2, A3) \
  reg(R_A0) = (CODE);                      \
  reg(R_A1) = (A1);                        \
  reg(R_A2) = (A2);                        \
  reg(R_A3) = (A3)

// 0x09d2b7e0 em83_object42_frame: a0 the object. Counter 0 one effect 12.0 above the position;
// 4, 12 and 8, 16 the two loops (heads 0x09d2b920 and 0x09d2ba8c, s0 the index, s1 the object,
// a0 the counter, f20 to f24 the constants); 30, 26, 18 and 22 one each; 32 four.
KIT_ENTRIES(em83_object42_frame, inner(0x09d2b920), inner(0x09d2ba8c));
// s0, s1 and f20 to f24 hold the index, the object and the constants across the calls below. The
// caller expects its own values back in them, so all seven are saved along with ra.
constexpr kit::frame_layout EM83_OBJECT42_FRAME_FRAME{F42, {{R_RA, F42_RA}, {R_S1, F42_S1}, {R_S0, F42_S0},
                                                            {kit::float_reg(20), F42_FLOATS},
                                                            {kit::float_reg(21), F42_FLOATS + 4},
                                                            {kit::float_reg(22), F42_FLOATS + 8},
                                                            {kit::float_reg(23), F42_FLOATS + 12},
                                                            {kit::float_reg(24), F42_FLOATS + 16}}};
// Every block compares the object's counter with a fixed value, and the counter changes only at
// the end, so a single call serves one step of the schedule. The blocks therefore need not stand
// in counter order, and the row for 30 can come before the one for 18. Most steps match nothing
// and just raise the counter.
KIT_BODY(em83_object42_frame) {
  KIT_BEGIN(em83_object42_frame);
  KIT_FRAME_OPEN(EM83_OBJECT42_FRAME_FRAME);
  reg(R_S1) = reg(R_A0);
  // This quad is written once and its address goes to every spawner call of this frame.
  store_quad(at_sp(SCALE_AT), 1.0f, 1.0f, 1.0f, 0.0f);
  // The constants live in registers because the two loop heads are also entry points: code entered
  // there reads f20 to f24, s0, s1 and a0 and does not set them first.
  guest_regs.f[20] = 0.0f;
  guest_regs.f[21] = SPIN_A;
  guest_regs.f[22] = TWO_PI;
  guest_regs.f[23] = 65536.0f;
  guest_regs.f[24] = 360.0f;
  reg(R_S0) = 0;
  reg(R_A0) = static_cast<u32>(counter(reg(R_S1)));
  if (reg(R_A0) == 0) {
    // Copies the position as raw words into the frame, so that the raise applies to the copy and
    // the object's own position stays put. With a second value of 100.0 the effect is placed at
    // 112.0.
    for (u32 k = 0; k < 16; k += 4)
      psp_store_u32(at_sp(FRAME_RAISED_AT) + k, psp_load_u32(reg(R_S1) + MANAGED_OBJECT_POSITION + k));
    psp_store_float(at_sp(FRAME_RAISED_AT) + 4, psp_load_float(at_sp(FRAME_RAISED_AT) + 4) + RAISE);
    store_quad(at_sp(ZERO_AT), guest_regs.f[20], guest_regs.f[20], guest_regs.f[20], guest_regs.f[20]);
    // This spawner gets two words on the stack and no spin quad, so the words are adjacent at sp+0
    // and sp+4.
    psp_store_u32(reg(R_SP), O42_FIRST[0]);
    psp_store_u32(reg(R_SP) + 4, O42_FIRST[1]);
    EM83_EFFECT_REGS(EFFECT_CODE_8204, psp_load_u32(reg(R_S1) + EM83_MANAGED_OBJECT42_OWN_TABLE_A),
                     psp_load_u32(reg(R_S1) + EM83_MANAGED_OBJECT42_OWN_TABLE_B), 20);
    reg(R_T0) = 75;
    reg(R_T1) = at_sp(FRAME_RAISED_AT);
    reg(R_T2) = at_sp(ZERO_AT);
    reg(R_T3) = at_sp(SCALE_AT);
    KIT_CALL_NOADDR(1, game_sub::spawn_class21_b);
    count_effect(reg(R_S1));
    // a0 was used for the spawner's arguments, and the loops compare a0 with their step, so the
    // counter has to be loaded into it again.
    reg(R_A0) = static_cast<u32>(counter(reg(R_S1)));
  }
  // The two loops: the same effect at 8 * s0 + FIRST, with the row's words.
#define EM83_OBJECT42_LOOP(N, HEAD, FIRST, WORDS)                                                            \
  reg(R_S0) = 0;                                                                                             \
  KIT_LABEL(HEAD);                                                                                           \
  while (kit::as_signed(reg(R_S0)) < 2) {                                                                    \
    if (reg(R_A0) == kit::add(kit::mul(8, reg(R_S0)), FIRST)) {                                              \
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                               \
      reg(R_A1) = EFFECT_RANDOM_STREAM;                                                                      \
      KIT_CALL_NOADDR(N##1, eboot::random16);                                                                \
      store_quad(at_sp(SECOND_AT), guest_regs.f[20],                                                         \
                 owner_yaw(reg(R_S1), guest_regs.f[24], guest_regs.f[23], guest_regs.f[22]),                 \
                 drawn_angle(guest_regs.f[24], guest_regs.f[23], guest_regs.f[22]), guest_regs.f[20]);       \
      KIT_CALL_NOADDR(N##2, eboot::random_unit_float);                                                       \
      store_quad(at_sp(SPIN_AT), guest_regs.f[20], guest_regs.f[20],                                         \
                 guest_regs.f[0] * guest_regs.f[21] + guest_regs.f[21], guest_regs.f[20]);                   \
      stack_words({WORDS[0], at_sp(SPIN_AT), WORDS[1], WORDS[2]});                                       \
      EM83_EFFECT_REGS(EFFECT_CODE_4365, psp_load_u32(reg(R_S1) + EM83_MANAGED_OBJECT42_MANAGER_TABLE_A),    \
                       psp_load_u32(reg(R_S1) + EM83_MANAGED_OBJECT42_MANAGER_TABLE_B), 74);                 \
      reg(R_T0) = 20;                                                                                        \
      reg(R_T1) = kit::add(reg(R_S1), MANAGED_OBJECT_POSITION);                                              \
      reg(R_T2) = at_sp(SECOND_AT);                                                                          \
      reg(R_T3) = at_sp(SCALE_AT);                                                                           \
      KIT_CALL_NOADDR(N##3, game_sub::spawn_class21);                                                        \
      count_effect(reg(R_S1));                                                                               \
    }                                                                                                        \
    reg(R_S0) = kit::add(reg(R_S0), 1);                                                                      \
    reg(R_A0) = static_cast<u32>(counter(reg(R_S1)));                                                        \
  }
  // The first loop matches 8 * 0 + 4 = 4 and 8 * 1 + 4 = 12, the second 8 and 16. A match turns
  // the effect by the owner's yaw and a random angle and gives it a random spin: a drawn 0.5
  // yields 0.5 * SPIN_A + SPIN_A = about 0.01309. Every pass ends by reloading a0, because a match
  // overwrites it with call arguments. The number given first is joined to the call numbers, so it
  // must differ between the two uses.
  EM83_OBJECT42_LOOP(1, 0x09d2b920, 4, O42_LOOP_A)
  EM83_OBJECT42_LOOP(2, 0x09d2ba8c, 8, O42_LOOP_B)
#undef EM83_OBJECT42_LOOP
  // One effect on the own pair through SPAWNER, the second quad (0, R, 0, 0) when ANGLED.
#define EM83_OBJECT42_OWN_ROW(N, AT, SPAWNER, CODE, A3, T0, ANGLED, WORDS)                                       \
  if (counter(reg(R_S1)) == (AT)) {                                                                          \
    if (ANGLED) {                                                                                            \
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                               \
      reg(R_A1) = EFFECT_RANDOM_STREAM;                                                                      \
      KIT_CALL_NOADDR(N##1, eboot::random16);                                                                \
      store_quad(at_sp(SECOND_AT), guest_regs.f[20],                                                         \
                 drawn_angle(guest_regs.f[24], guest_regs.f[23], guest_regs.f[22]), guest_regs.f[20],        \
                 guest_regs.f[20]);                                                                          \
    } else {                                                                                                 \
      store_quad(at_sp(SECOND_AT), guest_regs.f[20], guest_regs.f[20], guest_regs.f[20], guest_regs.f[20]);  \
    }                                                                                                        \
    for (u32 k = 0; k < sizeof(WORDS) / sizeof(u32); ++k) psp_store_u32(reg(R_SP) + 4 * k, WORDS[k]);       \
    EM83_EFFECT_REGS(CODE, psp_load_u32(reg(R_S1) + EM83_MANAGED_OBJECT42_OWN_TABLE_A),                      \
                     psp_load_u32(reg(R_S1) + EM83_MANAGED_OBJECT42_OWN_TABLE_B), A3);                       \
    reg(R_T0) = (T0);                                                                                        \
    reg(R_T1) = kit::add(reg(R_S1), MANAGED_OBJECT_POSITION);                                                \
    reg(R_T2) = at_sp(SECOND_AT);                                                                            \
    reg(R_T3) = at_sp(SCALE_AT);                                                                             \
    KIT_CALL_NOADDR(N##2, game_sub::SPAWNER);                                                                \
    count_effect(reg(R_S1));                                                                                 \
  }
  EM83_OBJECT42_OWN_ROW(3, 30, managed_object_spawn_effect_a, EFFECT_CODE_8462, 3, 20, false, O42_AT_30)
  EM83_OBJECT42_OWN_ROW(4, 26, managed_object_spawn_effect_a, EFFECT_CODE_8204, 6, 20, true, O42_AT_26)
  EM83_OBJECT42_OWN_ROW(5, 18, spawn_class21_b, EFFECT_CODE_8204, 19, 12, true, O42_AT_18)
  EM83_OBJECT42_OWN_ROW(6, 22, spawn_class21_b, EFFECT_CODE_8204, 19, 30, true, O42_AT_22)
#undef EM83_OBJECT42_OWN_ROW
  if (counter(reg(R_S1)) == 32) {
    // All four effects are made in the same call, taking the total from 9 to 13. The index sits in
    // s0 because that register keeps its value across the three guest calls of each pass.
    for (reg(R_S0) = 0; reg(R_S0) < 4; reg(R_S0) = kit::add(reg(R_S0), 1)) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = EFFECT_RANDOM_STREAM;
      KIT_CALL_NOADDR(71, eboot::random16);
      // The angle is taken from v0 here, ahead of the next random call. The owner's yaw plays no
      // part in these four, unlike the loop effects: the first two values stay zero.
      store_quad(at_sp(SECOND_AT), guest_regs.f[20], guest_regs.f[20],
                 drawn_angle(guest_regs.f[24], guest_regs.f[23], guest_regs.f[22]), guest_regs.f[20]);
      KIT_CALL_NOADDR(72, eboot::random_unit_float);
      // The float comes back in f0 and is used at once. A drawn 0.5 gives 0.5 * SPIN_B + SPIN_B =
      // about 0.002618.
      store_quad(at_sp(SPIN_AT), guest_regs.f[20], guest_regs.f[20], guest_regs.f[0] * SPIN_B + SPIN_B,
                 guest_regs.f[20]);
      // The spin quad is passed as an address in this frame, so it is refilled for each pass
      // before the words are stored.
      stack_words({O42_AT_32[reg(R_S0)][0], at_sp(SPIN_AT), O42_AT_32[reg(R_S0)][1], O42_AT_32_LAST});
      // These effects and those of the two loops use the manager's table pair, while the single
      // rows and the counter 0 effect use the object's own pair.
      EM83_EFFECT_REGS(EFFECT_CODE_4365, psp_load_u32(reg(R_S1) + EM83_MANAGED_OBJECT42_MANAGER_TABLE_A),
                       psp_load_u32(reg(R_S1) + EM83_MANAGED_OBJECT42_MANAGER_TABLE_B), 74);
      reg(R_T0) = 60;
      reg(R_T1) = kit::add(reg(R_S1), MANAGED_OBJECT_POSITION);
      reg(R_T2) = at_sp(SECOND_AT);
      reg(R_T3) = at_sp(SCALE_AT);
      KIT_CALL_NOADDR(73, game_sub::spawn_class21);
      count_effect(reg(R_S1));
    }
  }
  // Raised after every comparison is done. Raising it earlier would skip the effect at counter 0
  // and move the rest by one call.
  raise_counter(reg(R_S1));
  // With the schedule above this first holds in the call that began at counter 32. The total is
  // not cleared here, so it would hold again in any later call of this routine.
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + MANAGED_OBJECT_HALF_58))) >= OBJECT42_EFFECTS) {
    reg(R_A0) = EM83_OBJECT42_CLOSE_VECTOR;
    KIT_CALL_NOADDR(8, eboot::member_pointer_is_set);
    // The state is replaced only when the closing vector is set; otherwise the object keeps its
    // present state and the routine simply returns.
    if (reg(R_V0) != 0) member_pointer_copy(reg(R_S1) + MANAGED_OBJECT_STATE, EM83_OBJECT42_CLOSE_VECTOR);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c6d8 em83_object46_frame: a0 the object. Counter 0 makes rows 1, 4 and 6, counter 2 rows
// 2, 3 and 5, each at joint 35 of the owner taken anew.
constexpr kit::frame_layout EM83_OBJECT46_FRAME_FRAME{F46, {{R_RA, F46_RA}, {R_S0, F46_S0}}};
// The work is done in two of the first three calls. Counter 0 makes the first effect and joint
// rows 1 and 3, bringing the total to 3; counter 1 makes nothing; counter 2 makes the second
// effect and rows 0 and 2, reaching 6 and the closing step. Constants are written as literals
// here, so s0 is the only register besides ra that needs saving.
KIT_BODY(em83_object46_frame) {
  KIT_BEGIN(em83_object46_frame);
  KIT_FRAME_OPEN(EM83_OBJECT46_FRAME_FRAME);
  reg(R_S0) = reg(R_A0);
  store_quad(at_sp(SCALE_AT), 1.0f, 1.0f, 1.0f, 0.0f);
  // The second quad (0, Y, R, 0) and the spin quad s * SCALE + BASE.
#define EM83_OBJECT46_ANGLES(N, SCALE, BASE)                                                          \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                            \
  reg(R_A1) = EFFECT_RANDOM_STREAM;                                                                   \
  KIT_CALL_NOADDR(N##1, eboot::random16);                                                             \
  store_quad(at_sp(SECOND_AT), 0.0f, owner_yaw(reg(R_S0), 360.0f, 65536.0f, TWO_PI),                  \
             drawn_angle(360.0f, 65536.0f, TWO_PI), 0.0f);                                            \
  KIT_CALL_NOADDR(N##2, eboot::random_unit_float);                                                    \
  store_quad(at_sp(SPIN_AT), 0.0f, 0.0f, guest_regs.f[0] * (SCALE) + (BASE), 0.0f)
  if (counter(reg(R_S0)) == 0) {
    // The joint's position is written into the frame at POSITION_AT, and the spawner gets that
    // address. It must be fetched before t1 is used, since nothing else fills the slot.
    KIT_CALL_NOADDR_WITH(1, eboot::model_joint_position_get,
                         psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER), at_sp(POSITION_AT),
                         OWNER_JOINT);
    // This first effect is turned by the owner's yaw alone. It draws no random number and passes
    // no spin quad, so its three stack words are adjacent.
    store_quad(at_sp(SECOND_AT), 0.0f, owner_yaw(reg(R_S0), 360.0f, 65536.0f, TWO_PI), 0.0f, 0.0f);
    stack_words({O46_FIRST[0], O46_FIRST[1], O46_FIRST[2]});
    EM83_EFFECT_REGS(EFFECT_CODE_8461, psp_load_u32(reg(R_S0) + EM83_MANAGED_OBJECT46_MANAGER_TABLE_A),
                     psp_load_u32(reg(R_S0) + EM83_MANAGED_OBJECT46_MANAGER_TABLE_B), 80);
    reg(R_T0) = 4;
    reg(R_T1) = at_sp(POSITION_AT);
    reg(R_T2) = at_sp(SECOND_AT);
    reg(R_T3) = at_sp(SCALE_AT);
    KIT_CALL_NOADDR(2, game_sub::managed_object_spawn_effect_a);
    count_effect(reg(R_S0));
  }
  if (counter(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(3, eboot::model_joint_position_get,
                         psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER), at_sp(POSITION_AT),
                         OWNER_JOINT);
    // The base is larger than in the rows below: a drawn 0.5 gives 0.5 * SPIN_B + SPIN_D_BASE =
    // about 0.004363. The macro leaves both quads filled and must run before the argument
    // registers are set, because it makes two calls of its own.
    EM83_OBJECT46_ANGLES(4, SPIN_B, SPIN_D_BASE);
    // The spin address takes the second stack place, as with the spawn_class21 calls of class
    // 0x42.
    stack_words({O46_SECOND[0], at_sp(SPIN_AT), O46_SECOND[1], O46_SECOND[2]});
    EM83_EFFECT_REGS(EFFECT_CODE_4365, psp_load_u32(reg(R_S0) + EM83_MANAGED_OBJECT46_MANAGER_TABLE_A),
                     psp_load_u32(reg(R_S0) + EM83_MANAGED_OBJECT46_MANAGER_TABLE_B), 74);
    reg(R_T0) = 32;
    reg(R_T1) = at_sp(POSITION_AT);
    reg(R_T2) = at_sp(SECOND_AT);
    reg(R_T3) = at_sp(SCALE_AT);
    KIT_CALL_NOADDR(5, game_sub::spawn_class21);
    count_effect(reg(R_S0));
  }
  // Walks all four rows on every call and skips those meant for another step. The counter does not
  // change inside the loop, so exactly two rows match at 0, two at 2 and none at other values.
  for (u32 row = 0; row < 4; ++row) {
    if (counter(reg(R_S0)) != static_cast<s32>(O46_JOINT_ROW_COUNTER[row])) continue;
    // The position is fetched again for each matching row, even when an effect of the same call
    // has just used it.
    KIT_CALL_NOADDR_WITH(6, eboot::model_joint_position_get,
                         psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER), at_sp(POSITION_AT),
                         OWNER_JOINT);
    // The random angle and spin are drawn anew per row, so two rows made in one call do not share
    // them. Here a drawn 0.5 gives a spin of about 0.002618.
    EM83_OBJECT46_ANGLES(7, SPIN_B, SPIN_B);
    // This spawner takes one number fewer than spawn_class21, so each later argument moves up one
    // place: the position is in t0, the second quad in t1, the scale in t2, the row's first word
    // in t3, and the spin address is the first word on the stack.
    stack_words({at_sp(SPIN_AT), O46_JOINT_ROWS[row][1], O46_JOINT_ROWS[row][2], O46_JOINT_LAST});
    // The code is the one used for the first effect at counter 0, but here it goes with the
    // object's own table pair instead of the manager's.
    EM83_EFFECT_REGS(EFFECT_CODE_8461, psp_load_u32(reg(R_S0) + EM83_MANAGED_OBJECT46_OWN_TABLE_A),
                     psp_load_u32(reg(R_S0) + EM83_MANAGED_OBJECT46_OWN_TABLE_B), 20);
    reg(R_T0) = at_sp(POSITION_AT);
    reg(R_T1) = at_sp(SECOND_AT);
    reg(R_T2) = at_sp(SCALE_AT);
    reg(R_T3) = O46_JOINT_ROWS[row][0];
    KIT_CALL_NOADDR(8, game_sub::spawn_class21_m004c);
    count_effect(reg(R_S0));
  }
#undef EM83_OBJECT46_ANGLES
  // Runs on every call, including those that made nothing; without it the schedule would stay on
  // the same step and repeat its effects.
  raise_counter(reg(R_S0));
  // The total is compared as a signed halfword and becomes 6 during the third call, if it and the
  // counter both began at zero.
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58))) >= OBJECT46_EFFECTS) {
    reg(R_A0) = EM83_OBJECT46_CLOSE_VECTOR;
    KIT_CALL_NOADDR(9, eboot::member_pointer_is_set);
    // v0 is the answer for the closing vector just tested. Zero leaves the state untouched, so an
    // unset vector is not copied over a working one.
    if (reg(R_V0) != 0) member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, EM83_OBJECT46_CLOSE_VECTOR);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM83_EFFECT_REGS

}  // namespace game::em83
