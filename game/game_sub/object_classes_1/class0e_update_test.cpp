// The class-0x0e update: the kinds' presets and the tail's lifetimes, the stop, companion and
// task-point cases, the owner-joint case, and the element stage with its curve steps entered
// through a curve-step table of chosen words bound from code placed in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "host/core/code_jump_test_support.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses here are of two sorts: places in the update's own code, which the tests write
// into its dispatch tables to choose a path, and free guest memory that stands for the records the
// update reaches through pointers.
constexpr u32 UPDATE = 0x09C771A8;
// Each name's number is the duration the case hands the tail, the last object age still drawn.
// Some of these cases also set the element lifetime in s0, so duration and lifetime can differ:
// LIFE25 gives 25 and 18.
constexpr u32 LIFE35 = 0x09C7725C, LIFE25 = 0x09C77264, CASE_STOP = 0x09C77270, LIFE26 = 0x09C772D4,
              CASE_COMPANION = 0x09C772E0, CASE_TASK_POINT = 0x09C7730C, LIFE36 = 0x09C7742C, LIFE88 = 0x09C77438,
              LIFE2 = 0x09C77440, CASE_OWNER_JOINT = 0x09C7744C, LIFE4 = 0x09C78088, LIFE30 = 0x09C78094;
// The element preset that sets nothing: curve index and lifetime stay as the caller's registers
// had them. It is the default in kind_runs, so a test can seed fp and s0 itself.
constexpr u32 NO_PRESET = 0x09C783F4;
constexpr u32 AREA_MANAGER = 0x08D60000, AREA_OBJECT = 0x08D61000, GATE_OBJECT = 0x08D62000;
constexpr u32 GAME_STATE = 0x08D70000, CAMERA = 0x08D80000, JOINTS = 0x08D90000, MATRIX = 0x08DA0000;
constexpr u32 POINT_TABLES = 0x08DB0000, MODEL = 0x08DC0000, DRAW_RECORD = 0x08DC1000;
// Starting values for fp (curve index) and s0 (element lifetime) that no preset case produces, so
// finding them at the curve call proves the preset left the register alone. 99 must stay below the
// 128 curve tables set up below.
constexpr u32 SEED_K = 99, SEED_L = 77;
// Where the test's curve steps are placed (inside the update's code), the placement form every
// kind is given (at the object plus the offset), and the keyframe tables by curve index.
constexpr u32 STEPS_AT = 0x09C78400, AT_THE_OFFSET = 0x09C78858, CURVE_TABLE = 0x0A000000;
// The preset, placement, element-preset and curve-step tables are filled for kinds 0 to 17 only.
// Tests of higher kinds write the object's kind and the count directly instead of calling
// kind_runs.
constexpr u32 KINDS = 18;
// The order must match the array in enters(), which follows the order place_three_steps lays the
// code out. Entry falls through: starting at CURVE3 can run both curves and then the frame rules,
// while FRAMES runs no curve.
enum Step : u32 { CURVE3, CURVE1, FRAMES };
// Given by its bits because the expected angles are compared with exact float equality.
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// One sound request as its registers held it: id in a1, byte in a2 (already sign-extended to a
// word), flags in a3, mode in t2. The position is read through t1 at the moment of the call, so it
// shows whether the object had been moved yet.
struct Sound {
  u32 id, byte, flags, t0, mode;
  f32 x, y, z;
};
// One spawn call. The vectors are copied out during the call, since they are passed by pointer. On
// the stack, w0, w2 and w3 are the words at sp+0, sp+8 and sp+12; the word at sp+4 points to the
// spin.
struct Spawn {
  u32 fn, code, a1, a2, a3, t0;
  f32 at[4], angles[4], scale[4], spin[4];
  u32 w0, w2, w3;
};

class Class0eUpdateTest : public EffectTest {
 protected:
  // Leaves the object in a state where an update does as little as possible: valid pointers, no
  // curves, empty frame lists and a plain placement. Each test then switches on just the part it
  // checks. Derived fixtures must run this first and override afterwards.
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA_OBJECT);
    psp_store_u32(0x089CC438, GAME_STATE);
    // Comes back as the halfword at OBJECT+568 when the task point is published.
    psp_store_u16(GAME_STATE + 0x6AF0E, 0x0321);
    psp_store_u32(0x089CBBE4, CAMERA);
    // Four rows of three floats, each row 16 bytes apart, with the fourth float of a row left
    // unwritten. For k = 4 this is row 1, column 1, at CAMERA+3220, holding 2.5. All twelve
    // differ, so a swapped row or column changes the result.
    for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 16 * (k / 3) + 4 * (k % 3), 0.5f * (k + 1));
    psp_store_u32(0x09CFB898, GATE_OBJECT);
    psp_store_u32(0x09C121B0, POINT_TABLES);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_u32(OBJECT + 72, 1);
    // The object's position becomes (100, 200, 300, 400). Tests use these values to tell an object
    // that was never moved from one that was placed.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f * (k + 1));
    psp_store_float(OBJECT + 60, 1.5f);
    // A step is three words, and installing one copies it over OBJECT+76. Each source gets its own
    // leading value, so state() names the step installed: 0x51xx stop, 0x52xx owner gone, 0x53xx
    // owner closing, 0x54xx gate closed, 0x55xx ended. 0x77xx means nothing was installed.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(STEP_STOP + 4 * i, 0x5100 + i);
      psp_store_u32(CLASS0E_UPDATE_STEP_OWNER_GONE + 4 * i, 0x5200 + i);
      psp_store_u32(STEP_OWNER_CLOSING + 4 * i, 0x5300 + i);
      psp_store_u32(STEP_GATE_CLOSED + 4 * i, 0x5400 + i);
      psp_store_u32(CLASS0E_UPDATE_STEP_ENDED + 4 * i, 0x5500 + i);
      psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
    }
    psp_store_u8(OWNER + 468, 1);
    // Above 128, so the owner-joint case counts the owner as active. The same byte is the
    // multiplier in the placement tied to the owner's motion, where 0.5 becomes 100.
    psp_store_u8(OWNER + 560, 200);
    // This byte indexes the table of signed bytes at 0x089AA1C8. The entry is read with its sign,
    // so sound requests carry 0xFFFFFFF3 and not 0xF3.
    psp_store_u8(OWNER + 488, 7);
    psp_store_u8(0x089AA1C8 + 7, 0xF3);  // -13
    psp_store_u32(OWNER + 400, JOINTS);
    fake_fn(gs::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), GATE_OBJECT);
      reg(R_V0) = gate_state;
    });
    // Records the call together with fp and s0, which hold the curve index and the element
    // lifetime at that moment. The result 0.5 differs from the 0.25 of the three-float fake, so a
    // test can see which curve wrote a field.
    fake_fn(eb::key_lerp_scalar::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      lerps.push_back({reg(R_A1), reg(R_A2), guest_regs.f[12], reg(R_FP), reg(R_S0)});
      psp_store_float(reg(R_A2), 0.5f);
    });
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      lerps3.push_back({reg(R_A1), reg(R_A2), guest_regs.f[12], reg(R_FP), reg(R_S0)});
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, 0.25f);
    });
    // The curve steps as the overlay lays them out, a table naming them, the lists and forms
    // every kind may reach.
    steps = code_jump_test::place_three_steps(STEPS_AT, eb::key_lerp_vec3::address, eb::key_lerp_scalar::address);
    // By default every kind enters at the frame rules, so no curve is looked up unless a test
    // calls enters() for its kind.
    for (u32 k = 0; k < KINDS; ++k) {
      enters(k, FRAMES);
      psp_store_u32(CLASS0E_UPDATE_PLACEMENTS + 4 * k, AT_THE_OFFSET);
    }
    // Tables lie 0x100 apart so that curve_of can turn an address back into an index: index 41 is
    // at 0x0A002900, and 0x2900 / 0x100 is 41.
    for (u32 k = 0; k < 128; ++k) psp_store_u32(CLASS0E_UPDATE_CURVES + 4 * k, CURVE_TABLE + 0x100 * k);
    // Both age lists begin with their end mark and are therefore empty, so no frame advances by
    // age until a test fills them.
    psp_store_u16(FRAME_AGES, 0xFFFF);
    psp_store_u8(KIND1_FRAME_AGES, 0xFF);
    // The restarts are only recorded, 1 for spray and 2 for scatter. The element is not
    // reinitialised, so its age stays as the update left it.
    fake_fn(gs::class0e_element_init_spray::address, [this] { restarts.push_back({1, reg(R_A0), reg(R_A1)}); });
    fake_fn(gs::class0e_element_init_scatter::address, [this] { restarts.push_back({2, reg(R_A0), reg(R_A1)}); });
  }

  // Kind K enters the curves and frames at STEP: its word of the table names where that step's
  // code begins.
  void enters(u32 k, Step step) const {
    // Indexed by Step, so the three entries must stay in the enumerators' order.
    const u32 at[] = {steps.first, steps.second, steps.third};
    psp_store_u32(CURVE_STEPS + 4 * k, at[step]);
  }
  // Kind K runs the preset at PRESET with N elements.
  static void kind_runs(u32 k, u32 preset, u32 n, u32 element_preset = NO_PRESET) {
    psp_store_u8(OBJECT + 36, k);
    psp_store_u32(CLASS0E_UPDATE_PRESETS + 4 * k, preset);
    // A halfword that the update reads as signed: 0 and 0xFFFF both mean no elements. Neither the
    // object's age nor its flags are reset here, so a test that loops over cases must restore them
    // itself.
    psp_store_u16(PARTICLE_COUNTS + 2 * k, n);
    psp_store_u32(ELEMENT_PRESETS + 4 * k, element_preset);
  }
  // Elements are 64 bytes each from OBJECT+96. Element 7 would begin at OBJECT+544, where the task
  // point is written, so the tests go no further than element 6.
  static u32 element(u32 i) { return OBJECT + 96 + 64 * i; }
  static u32 slot(u32 i) { return SLOTS + 48 * i; }
  // Sets only the slot pointer, age and sub-kind. The frame at +48, the offsets and the slot's
  // hidden bit keep what an earlier case left. Ages are signed halfwords, so 0xFFFB is -5, and
  // sub-kind 255 marks a fixed element that does not age.
  static void put_element(u32 i, bool with_slot, u32 age, u32 sub_kind) {
    psp_store_u32(element(i) + 32, with_slot ? slot(i) : 0);
    psp_store_u16(element(i) + 50, age);
    psp_store_u16(element(i) + 52, sub_kind);
  }
  static bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  static f32 o_x() { return psp_load_float(OBJECT + 16); }
  static bool drawn() { return (psp_load_u32(OBJECT + 72) & 0x10) != 0; }
  // The first word of the installed step is enough to name it, as each source step starts with a
  // different value.
  static u32 state() { return psp_load_u32(OBJECT + 76); }
  static s32 age() { return s16_at(OBJECT + 56); }
  // Sets only a0. The update also takes s0, s2 and fp as its caller left them, so a test that
  // depends on a lifetime, duration or curve index seeds those registers before calling.
  void update() {
    reg(R_A0) = OBJECT;
    run(UPDATE);
  }
  // The curve index of a keyframe table handed to a curve.
  static u32 curve_of(u32 table) { return (table - CURVE_TABLE) / 0x100; }

  // A curve looked up: the table, where the result goes, the time, and the curve index and the
  // element lifetime at the call.
  struct Lerp {
    u32 table, out;
    f32 time;
    u32 k, l;
  };
  struct Restart {
    u32 which, object, element;
  };
  // The answer of the faked gate query; odd values close the gate for kinds 14 and 15.
  u32 gate_state = 0;
  std::vector<Lerp> lerps, lerps3;
  std::vector<Restart> restarts;
  code_jump_test::three_steps steps{};
};

// Checks each preset at its limit from both sides, first for the object and then for one element.
// With LIFE25 the object is still drawn when its age reaches 25 and ends at 26, while an element
// still gets its curve at 18 and is hidden at 19.
TEST_F(Class0eUpdateTest, PresetsHandTheTailTheirLifetimes) {
  struct Case {
    u32 preset, duration;
    s32 lifetime;  // -1: the preset leaves s0 as the caller had it
  };
  const Case CASES[] = {{LIFE35, 35, -1},         {LIFE25, 25, 18},   {LIFE26, 26, 26}, {CASE_COMPANION, 30, -1},
                        {CASE_TASK_POINT, 20, -1}, {LIFE36, 36, 26},   {LIFE88, 88, -1}, {LIFE2, 2, 2},
                        {LIFE4, 4, 4},             {LIFE30, 30, -1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.preset);
    psp_store_u8(OBJECT + 41, 1);  // the task-point case past its publication
    for (u32 over = 0; over < 2; ++over) {
      kind_runs(0, c.preset, 0);
      // The tail raises the age before comparing, so the stored age is one less than the age under
      // test.
      psp_store_u16(OBJECT + 56, c.duration - 1 + over);
      psp_store_u32(OBJECT + 72, 1);
      for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
      update();
      EXPECT_EQ(age(), static_cast<s32>(c.duration + over));
      EXPECT_EQ(drawn(), over == 0);
      EXPECT_EQ(state(), over == 0 ? 0x7700u : 0x5500u);
    }
    // The elements' lifetime: alive at L, lived out (hidden, not stepped on) at L + 1.
    const u32 life = c.lifetime < 0 ? 40 : static_cast<u32>(c.lifetime);
    enters(0, CURVE1);
    for (u32 over = 0; over < 2; ++over) {
      kind_runs(0, c.preset, 1);
      // Back to 0 so that the object itself does not end while the element's limit is checked.
      psp_store_u16(OBJECT + 56, 0);
      put_element(0, true, life - 1 + over, 0);
      // The high half is filled on purpose: the lifetime is a signed halfword. Compared as a whole
      // signed word, 0xABC00028 would be negative and an element of age 40 would already have
      // lived out.
      reg(R_S0) = 0xABC00000 | 40;
      reg(R_FP) = 3;
      lerps.clear();
      update();
      ASSERT_EQ(lerps.size(), over == 0 ? 1u : 0u);
      if (over == 0) {
        EXPECT_EQ(lerps[0].l & 0xFFFF, life);
      }
      EXPECT_EQ(s16_at(element(0) + 50), static_cast<s32>(life + over));
      EXPECT_EQ(hidden(0), over == 1);
    }
  }
}

// No preset runs for these kinds, so the duration is whatever s2 held on entry. With 6 in its low
// half, age 6 is drawn and age 7 ends the object. The second update is not seeded again because s2
// survives the first.
TEST_F(Class0eUpdateTest, KindsFrom18GoStraightToTheTail) {
  psp_store_u8(OBJECT + 36, 18);
  psp_store_u16(PARTICLE_COUNTS + 36, 0);
  psp_store_u16(OBJECT + 56, 5);
  reg(R_S2) = 0xFFFF0006;  // only the low half is the duration
  psp_store_u32(OBJECT + 72, 0x21);  // the update sets the drawn bit and leaves the others
  update();
  EXPECT_EQ(age(), 6);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x21, 0x21u);
  update();
  EXPECT_EQ(age(), 7);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state(), 0x5500u);
}

// The stop case returns before the tail, so neither the object's age (4) nor the element's (3)
// advances.
TEST_F(Class0eUpdateTest, StopCaseEndsWithoutTheTail) {
  kind_runs(4, CASE_STOP, 1);
  put_element(0, true, 3, 0);
  psp_store_u16(OBJECT + 56, 4);
  update();
  EXPECT_EQ(age(), 4);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state(), 0x5100u);
  EXPECT_EQ(s16_at(element(0) + 50), 3);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(STEP_STOP + 4 * i, 0);
    psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
  }
  psp_store_u32(OBJECT + 72, 1);
  update();
  EXPECT_EQ(state(), 0x7700u);  // an unset stop step is not installed
  EXPECT_FALSE(drawn());
}

// The counter runs across all three ages, so the expected total of 1 at both 12 and 13 proves one
// spawn at exactly 12. The age compared is the one before the tail raises it.
TEST_F(Class0eUpdateTest, CompanionOnlyAtAgeTwelve) {
  u32 made = 0;
  fake_fn(gs::spawn_class0e_at_entity::address, [&] {
    ++made;
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), OBJECT + 16);
    EXPECT_EQ(guest_regs.f[12], 1.5f);
  });
  for (u32 a : {11u, 12u, 13u}) {
    kind_runs(1, CASE_COMPANION, 0);
    psp_store_u16(OBJECT + 56, a);
    update();
    EXPECT_EQ(made, a >= 12 ? 1u : 0u) << a;
  }
}

// The phase byte at OBJECT+41 moves to 1 at the first update with an age of at least 9, whether or
// not a point is published. A living-byte of 1, flag bit 2 or a missing owner therefore loses the
// only chance. 0xFFFF is -1 and counts as too young.
TEST_F(Class0eUpdateTest, TaskPointPublishedOnceFromAgeNine) {
  struct Case {
    u32 phase, age_before, owner, flags;
    u8 life;
    bool published;
    u32 phase_after;
  };
  const Case CASES[] = {
      {0, 8, OWNER, 1, 0, false, 0},  {0, 9, OWNER, 1, 0, true, 1},     {0, 30, OWNER, 1, 0, true, 1},
      {0, 9, OWNER, 1, 1, false, 1},  {0, 9, OWNER, 3, 0, false, 1},    {0, 9, 0, 1, 0, false, 1},
      {1, 15, OWNER, 1, 0, false, 1}, {0, 0xFFFF, OWNER, 1, 0, false, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.phase << " " << c.age_before << " " << c.owner << " " << c.flags);
    // Clears the whole 32-byte record, so values from a published case cannot satisfy or spoil the
    // next one.
    for (u32 a = OBJECT + 544; a < OBJECT + 576; a += 4) psp_store_u32(a, 0);
    kind_runs(5, CASE_TASK_POINT, 0);
    psp_store_u8(OBJECT + 41, c.phase);
    psp_store_u16(OBJECT + 56, c.age_before);
    psp_store_u32(OBJECT + 12, c.owner);
    psp_store_u32(OBJECT + 72, c.flags);
    psp_store_u8(OWNER + 489, c.life);
    psp_store_u16(OWNER + 486, 0x1234);
    u32 registered = 0;
    // Checking a field inside the fake fixes the order: the record must be complete before it is
    // handed to the set.
    fake_fn(gt::task_set3_add::address, [&] {
      ++registered;
      EXPECT_EQ(reg(R_A0), POINT_TABLES);
      EXPECT_EQ(reg(R_A1), OBJECT + 544);
      EXPECT_EQ(psp_load_u16(OBJECT + 570), 5u);  // filled before it is registered
    });
    update();
    EXPECT_EQ(registered, c.published ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.phase_after);
    // The halfword at 570 is written in later updates too. The phase-1 case starts from a cleared
    // record and publishes nothing, yet reads 5 afterwards.
    EXPECT_EQ(psp_load_u16(OBJECT + 570), c.phase != 0 || c.published ? 5u : 0u);
    if (c.published) {
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OBJECT + 544 + 4 * k), 100.0f * (k + 1));
      EXPECT_EQ(psp_load_float(OBJECT + 560), 2500.0f);
      // The low byte of the 0x1234 stored at OWNER+486.
      EXPECT_EQ(psp_load_u8(OBJECT + 564), 0x34u);
      EXPECT_EQ(psp_load_u16(OBJECT + 568), 0x0321u);
      EXPECT_EQ(psp_load_u8(OBJECT + 565) | psp_load_u16(OBJECT + 566) | psp_load_u32(OBJECT + 572), 0u);
    } else {
      EXPECT_EQ(psp_load_u32(OBJECT + 544) | psp_load_u32(OBJECT + 560) | psp_load_u16(OBJECT + 568), 0u);
    }
  }
}

// Mode 0 restarts the flash with any timer, and mode 3 only while the timer is at most 50, read as
// signed, so 0xFFFF restarts it as -1. Modes 1 and 2 are left running. A restart stores mode 1 and
// timer 2.
TEST_F(Class0eUpdateTest, TaskPointStartsTheAreaFlash) {
  struct Case {
    u16 mode, timer;
    bool restarted;
  };
  const Case CASES[] = {{3, 50, true}, {3, 51, false}, {3, 0xFFFF, true}, {2, 7, false}, {0, 99, true}, {1, 9, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.timer);
    kind_runs(5, CASE_TASK_POINT, 0);
    psp_store_u8(OBJECT + 41, 0);
    psp_store_u16(OBJECT + 56, 9);
    // Without an owner no point is registered, yet the flash still starts: it depends on the phase
    // and age, not on a successful publication.
    psp_store_u32(OBJECT + 12, 0);
    psp_store_u16(AREA_OBJECT + 928, c.mode);
    psp_store_u16(AREA_OBJECT + 930, c.timer);
    update();
    EXPECT_EQ(psp_load_u16(AREA_OBJECT + 928), c.restarted ? 1u : c.mode);
    EXPECT_EQ(psp_load_u16(AREA_OBJECT + 930), c.restarted ? 2u : c.timer);
    // A published point never starts it again.
    psp_store_u16(AREA_OBJECT + 928, 0);
    update();
    EXPECT_EQ(psp_load_u16(AREA_OBJECT + 928), 0u);
  }
}

// Only bit 0 of the gate's answer closes it, so 2 leaves it open and 3 closes it. A closed gate
// stops the object before its age moves, which is why the age stays 10.
TEST_F(Class0eUpdateTest, TailGateOfKinds14And15AndTheEndlessKinds) {
  struct Case {
    u32 kind, gate;
    bool closed;
  };
  const Case CASES[] = {{14, 0, false}, {14, 2, false}, {14, 1, true}, {15, 3, true}, {15, 0, false}, {13, 1, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.gate);
    kind_runs(c.kind, LIFE35, 0);
    psp_store_u16(OBJECT + 56, 10);
    psp_store_u32(OBJECT + 72, 1);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
    gate_state = c.gate;
    update();
    EXPECT_EQ(drawn(), !c.closed);
    EXPECT_EQ(age(), c.closed ? 10 : 11);
    EXPECT_EQ(state(), c.closed ? 0x5400u : 0x7700u);
  }
  // One query for each of the five cases of kinds 14 and 15; kind 13 never asks, although its gate
  // value is 1.
  EXPECT_EQ(calls(gs::object_get_word108::address), 5u);
  // These kinds ignore the duration: age 1001 is far beyond the 2 that LIFE2 hands over. They are
  // also the kinds whose elements restart after living out.
  for (u32 k : {3u, 10u, 12u}) {
    kind_runs(k, LIFE2, 0);
    psp_store_u16(OBJECT + 56, 1000);
    psp_store_u32(OBJECT + 72, 1);
    update();
    EXPECT_TRUE(drawn()) << k;
    EXPECT_EQ(age(), 1001);
  }
}

// Puts one element in each state side by side. The curve index in fp starts at 3 and rises only
// when a curve is looked up, so elements 0, 3 and 5 take indices 3, 4 and 5 and the skipped ones
// use up none.
TEST_F(Class0eUpdateTest, ElementStageOfKindsWithoutTables) {
  // Kind 20: no element preset, the 1-float curve, no frame rule, no placement.
  psp_store_u8(OBJECT + 36, 20);
  psp_store_u16(PARTICLE_COUNTS + 40, 6);
  put_element(0, true, 0, 0);       // born: curve, shown
  put_element(1, true, 0xFFFB, 0);  // -5: not born yet
  put_element(2, true, 7, 255);     // fixed: no age, no curve, shown
  put_element(3, false, 0, 1);      // no slot: curve, never shown
  put_element(4, true, 10, 2);      // lived out at L = 10
  put_element(5, true, 3, 4);
  put_element(6, true, 0, 0);       // beyond the count
  psp_store_u16(element(5) + 48, 0x1F);
  reg(R_S0) = 10;
  reg(R_S2) = 100;
  reg(R_FP) = 3;
  update();
  EXPECT_FALSE(hidden(0));
  EXPECT_TRUE(hidden(1));
  EXPECT_FALSE(hidden(2));
  EXPECT_TRUE(hidden(4));
  EXPECT_FALSE(hidden(5));
  EXPECT_FALSE(hidden(6));
  EXPECT_EQ(s16_at(element(0) + 50), 1);
  EXPECT_EQ(s16_at(element(1) + 50), -4);
  EXPECT_EQ(s16_at(element(2) + 50), 7);
  EXPECT_EQ(s16_at(element(4) + 50), 11);
  EXPECT_EQ(s16_at(element(6) + 50), 0);
  EXPECT_EQ(psp_load_u16(element(5) + 48), 0x1Fu);  // no frame rule for this kind
  ASSERT_EQ(lerps.size(), 3u);                      // elements 0, 3 and 5, the curve index rising
  const u32 on[] = {0, 3, 5};
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(lerps[n].table, psp_load_u32(CLASS0E_UPDATE_CURVES + 4 * (3 + n)));
    EXPECT_EQ(lerps[n].out, element(on[n]) + 36);
    // The time is the age after this update's increment: element 5 goes from 3 to 4, elements 0
    // and 3 from 0 to 1.
    EXPECT_EQ(lerps[n].time, n == 2 ? 4.0f : 1.0f);
    EXPECT_EQ(psp_load_float(element(on[n]) + 36), 0.5f);
  }
  EXPECT_TRUE(restarts.empty());
  // No elements at all: the tail ends after the age.
  psp_store_u16(PARTICLE_COUNTS + 40, 0xFFFF);
  lerps.clear();
  update();
  EXPECT_TRUE(lerps.empty());
  // The age is unchanged since the first update. 0xFFFF is a count of -1, so the loop over the
  // elements does not run even once.
  EXPECT_EQ(s16_at(element(0) + 50), 1);
}

// Runs one element through each element preset and reads the chosen curve index and lifetime from
// fp and s0 at the curve call. Sub-kind 3 under the preset at 0x09C78284, for example, must arrive
// with curve 2 and lifetime 8. Some presets set only the curve, so the lifetime seed has to come
// through.
TEST_F(Class0eUpdateTest, ElementPresetsSetTheCurveAndTheLifetime) {
  struct Case {
    u32 preset, sub_kind, k, l;  // SEED_K / SEED_L: left as they were
  };
  const Case CASES[] = {
      {0x09C78284, 0, 0, 27},  {0x09C78284, 1, 0, 27},           {0x09C78284, 2, 0, 27},
      {0x09C78284, 3, 2, 8},   {0x09C78284, 4, 4, 9},            {0x09C78284, 5, SEED_K, SEED_L},
      {0x09C78284, 255, SEED_K, SEED_L},
      {0x09C78304, 0, 18, SEED_L}, {0x09C7830C, 3, 25, SEED_L},  {0x09C78314, 0, 6, 8},
      {0x09C78314, 1, 8, 6},   {0x09C78314, 2, 10, 11},          {0x09C78314, 3, 12, 21},
      {0x09C78314, 4, SEED_K, SEED_L}, {0x09C7837C, 0, 14, 20},   {0x09C7837C, 1, 16, 14},
      {0x09C7837C, 7, 16, 14}, {0x09C783B4, 2, 22, 60},          {0x09C783B4, 3, 22, 60},
      {0x09C783B4, 1, 20, 80}, {0x09C783B4, 0, 20, 80},          {0x09C783DC, 0, 24, SEED_L},
      {0x09C783E4, 0, 26, 30}, {0x09C783F0, 0, 28, SEED_L},      {0x09C783F4, 0, SEED_K, SEED_L},
  };
  // Kind 2 looks up only the three-float curve, which gives exactly one recorded call per update.
  enters(2, CURVE3);
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.preset << " " << c.sub_kind);
    kind_runs(2, LIFE35, 1, c.preset);
    psp_store_u16(OBJECT + 56, 0);
    put_element(0, true, 0, c.sub_kind);
    // Shown beforehand, so a hidden slot afterwards must be the update's doing.
    psp_store_u32(slot(0) + 4, 0);
    reg(R_FP) = SEED_K;
    reg(R_S0) = SEED_L;
    lerps3.clear();
    update();
    // For this preset a fixed element is skipped whole: hidden, no curve and no ageing.
    if (c.sub_kind == 255 && c.preset == 0x09C78284) {
      EXPECT_TRUE(lerps3.empty());  // passed over
      EXPECT_TRUE(hidden(0));
      EXPECT_EQ(s16_at(element(0) + 50), 0);
      continue;
    }
    ASSERT_EQ(lerps3.size(), 1u);
    EXPECT_EQ(lerps3[0].k, c.k);
    EXPECT_EQ(curve_of(lerps3[0].table), c.k);
    EXPECT_EQ(lerps3[0].l, c.l);
    EXPECT_EQ(lerps3[0].time, c.sub_kind == 255 ? 0.0f : 1.0f);
  }
}

// Both ways of not being alive are covered: element 0 goes from 2 to 3, past its lifetime of 2,
// and element 1 from -1 to 0, which is not yet born. Only the lived-out one may restart, and only
// for the endless kinds.
TEST_F(Class0eUpdateTest, LivedOutElementsRestartByKind) {
  struct Case {
    u32 kind, restart;  // 0 none, 1 spray, 2 scatter
  };
  const Case CASES[] = {{3, 1}, {12, 1}, {10, 2}, {0, 0}, {6, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    restarts.clear();
    // The kind enters at the first curve, so the empty lookup lists below show that elements which
    // are not alive are skipped, not that the kind has no curves.
    enters(c.kind, CURVE3);
    kind_runs(c.kind, LIFE2, 2);
    psp_store_u16(OBJECT + 56, 0);
    put_element(0, true, 2, 0);  // lives out: 3 > 2
    put_element(1, true, 0xFFFF, 0);  // -1 becomes 0: not born
    update();
    EXPECT_TRUE(lerps3.empty());
    EXPECT_TRUE(lerps.empty());
    EXPECT_TRUE(hidden(0));
    EXPECT_TRUE(hidden(1));
    EXPECT_EQ(s16_at(element(1) + 50), 0);
    if (c.restart == 0) {
      EXPECT_TRUE(restarts.empty());
    } else {
      ASSERT_EQ(restarts.size(), 1u);
      EXPECT_EQ(restarts[0].which, c.restart);
      EXPECT_EQ(restarts[0].object, OBJECT);
      EXPECT_EQ(restarts[0].element, element(0));
    }
  }
}

// Whether a curve runs depends on the entry step, the kind and the sub-kind together. Kind 9 never
// takes the one-float curve, and a fixed element (255) takes the three-float curve but not the
// one-float one.
TEST_F(Class0eUpdateTest, CurveStepsEnteredThroughTheTable) {
  struct Case {
    Step step;
    u32 kind, sub_kind;
    bool curve3, curve1;
  };
  const Case CASES[] = {
      {CURVE3, 4, 0, true, true},     {CURVE3, 9, 0, true, false},   {CURVE3, 4, 255, true, false},
      {CURVE1, 4, 0, false, true},    {CURVE1, 9, 0, false, false},  {CURVE1, 4, 255, false, false},
      {FRAMES, 4, 0, false, false},   {FRAMES, 17, 1, false, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.step << " kind " << c.kind << " sub-kind " << c.sub_kind);
    lerps.clear();
    lerps3.clear();
    // Every other kind is given a different step, so reading a neighbour's word of the table would
    // run the wrong curves and fail.
    for (u32 k = 0; k < KINDS; ++k) enters(k, k == c.kind ? c.step : static_cast<Step>((c.step + 1) % 3));
    kind_runs(c.kind, LIFE35, 2);
    psp_store_u16(OBJECT + 56, 0);
    for (u32 i = 0; i < 2; ++i) {
      put_element(i, true, 4 + i, c.sub_kind);
      // The curve fakes write 0.25 and 0.5, so -1 left in place proves that no curve wrote the
      // field.
      for (u32 k = 0; k < 4; ++k) psp_store_float(element(i) + 4 * k, -1.0f);
      psp_store_float(element(i) + 36, -1.0f);
    }
    reg(R_FP) = 40;
    reg(R_S0) = 30;
    update();
    // Each element's curves take the next curve indices, one per curve looked up.
    const u32 per = (c.curve3 ? 1u : 0u) + (c.curve1 ? 1u : 0u);
    ASSERT_EQ(lerps3.size(), c.curve3 ? 2u : 0u);
    ASSERT_EQ(lerps.size(), c.curve1 ? 2u : 0u);
    const f32 time = c.sub_kind == 255 ? 4.0f : 5.0f;  // a fixed element does not age
    for (u32 i = 0; i < 2; ++i) {
      if (c.curve3) {
        EXPECT_EQ(curve_of(lerps3[i].table), 40 + per * i);
        EXPECT_EQ(lerps3[i].out, element(i));
        EXPECT_EQ(lerps3[i].time, time + i);
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(element(i) + 4 * k), 0.25f);
      }
      if (c.curve1) {
        EXPECT_EQ(curve_of(lerps[i].table), 40 + per * i + (c.curve3 ? 1 : 0));
        EXPECT_EQ(lerps[i].out, element(i) + 36);
        EXPECT_EQ(lerps[i].time, time + i);
      }
      EXPECT_EQ(psp_load_float(element(i) + 36), c.curve1 ? 0.5f : -1.0f);
      EXPECT_FALSE(hidden(i));  // placed and shown after the frame rules
      EXPECT_EQ(psp_load_float(slot(i) + 16), o_x() + psp_load_float(element(i) + 16));
    }
  }
}

// Three rules are covered: advance at listed ages (the halfword list or kind 1's byte list), cycle
// within a group of 16, or leave the frame alone. Cycling changes only the low four bits, so 0x1F
// goes to 0x10 and 0xFFFF to 0xFFF0. For kind 1 the frame is signed, so 0x8000 is below 16 and
// stays shown.
TEST_F(Class0eUpdateTest, FrameRulesByKind) {
  // The age lists: halfwords ending with -1, bytes ending with 0xFF; a repeated age counts once.
  const u16 ages[] = {7, 3, 3, 0xFFFF};
  for (u32 n = 0; n < 4; ++n) psp_store_u16(FRAME_AGES + 2 * n, ages[n]);
  const u8 kind1_ages[] = {9, 3, 3, 200, 0xFF};
  for (u32 n = 0; n < 5; ++n) psp_store_u8(KIND1_FRAME_AGES + n, kind1_ages[n]);
  struct Case {
    u32 kind, sub_kind, age;  // the age the element reaches in this update
    u16 frame, after;
    bool shown;
  };
  const Case CASES[] = {
      // Kinds 0, 11 and 16 with a sub-kind below 3 (taken unsigned): the halfword list.
      {0, 0, 3, 5, 6, true},        {11, 2, 7, 5, 6, true},        {16, 1, 3, 0xFFFF, 0, true},
      {0, 0, 4, 5, 5, true},        {0, 3, 3, 5, 5, true},         {16, 0xFFFE, 3, 5, 5, true},
      // Kind 1: the byte list, then hidden from frame 16 on.
      {1, 0, 3, 14, 15, true},      {1, 0, 3, 15, 16, false},      {1, 0, 4, 15, 15, true},
      {1, 0, 4, 16, 16, false},     {1, 0, 200, 2, 3, true},       {1, 0, 4, 0x8000, 0x8000, true},
      {1, 7, 9, 0, 1, true},
      // Kinds 3, 6, 12, 14 and 15: the frame cycles inside its group of 16.
      {3, 0, 1, 0x1F, 0x10, true},  {6, 0, 1, 0x25, 0x26, true},   {12, 0, 1, 0xFFFF, 0xFFF0, true},
      {14, 5, 3, 0x0E, 0x0F, true}, {15, 0, 3, 0x120, 0x121, true},
      // Every other kind keeps its frame, with an age either list holds.
      {2, 0, 3, 5, 5, true},        {4, 0, 3, 5, 5, true},         {5, 0, 3, 5, 5, true},
      {7, 0, 3, 5, 5, true},        {8, 0, 3, 5, 5, true},         {9, 0, 3, 5, 5, true},
      {10, 0, 3, 5, 5, true},       {13, 0, 3, 5, 5, true},        {17, 0, 3, 0x1F, 0x1F, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " sub-kind " << c.sub_kind << " age " << c.age
                                      << " frame " << c.frame);
    kind_runs(c.kind, LIFE35, 1);
    psp_store_u16(OBJECT + 56, 0);
    put_element(0, true, c.age - 1, c.sub_kind);
    psp_store_u16(element(0) + 48, c.frame);
    // A marker for the slot's x. An element that the frame rule hides must not be placed, so the
    // marker has to survive there.
    psp_store_float(slot(0) + 16, -7.0f);
    // The lifetime must exceed the largest age tested, 200, or the element would live out before
    // its frame rule ran.
    reg(R_S0) = 300;
    update();
    EXPECT_EQ(psp_load_u16(element(0) + 48), c.after);
    EXPECT_EQ(hidden(0), !c.shown);
    EXPECT_EQ(psp_load_float(slot(0) + 16), c.shown ? o_x() + psp_load_float(element(0) + 16) : -7.0f);
  }
  // An empty list (-1 first) changes nothing; an element without a slot gets its frame rule but
  // no placement.
  psp_store_u16(FRAME_AGES, 0xFFFF);
  psp_store_u16(OBJECT + 56, 0);
  kind_runs(0, LIFE35, 2);
  put_element(0, true, 6, 0);
  put_element(1, false, 6, 0);
  psp_store_u16(element(0) + 48, 5);
  reg(R_S0) = 300;
  update();
  EXPECT_EQ(psp_load_u16(element(0) + 48), 5u);
  kind_runs(3, LIFE35, 1);
  put_element(0, false, 6, 0);
  psp_store_u16(element(0) + 48, 0x2F);
  update();
  EXPECT_EQ(psp_load_u16(element(0) + 48), 0x20u);
}

// The words changed belong to kinds 3, 4 and 7 while the object is of kind 5, so the whole table
// is checked and not just the running kind's word. EXPECT_EXIT runs the update in a child process,
// so the parent's guest memory, including the bad word, carries on into the second half.
TEST_F(Class0eUpdateTest, RefusesACurveStepTableThatFitsNoStep) {
  kind_runs(5, LIFE35, 1);
  put_element(0, true, 0, 0);
  reg(R_S0) = 30;
  // A word outside the update's code, and one at code that makes no curve call and no jump.
  psp_store_u32(CURVE_STEPS + 4 * 7, 0x08E10000);
  EXPECT_EXIT(update(), ::testing::ExitedWithCode(1),
              "skql: class0e_update's curve-step table at 0x09CFA158: word 7 \\(0x08E10000\\) is no address of "
              "the code of 0x09C771A8..0x09C78C78");
  // Two words beginning the 1-float curve at two places.
  enters(7, FRAMES);
  enters(3, CURVE1);
  // Still ahead of the same curve call, so it resolves to the same step as kind 3's word but at
  // another start. One step must have one address.
  psp_store_u32(CURVE_STEPS + 4 * 4, steps.second + 8);
  EXPECT_EXIT(update(), ::testing::ExitedWithCode(1),
              "curve-step table at 0x09CFA158: word 4 \\(0x09C78438\\) begins the 1-float curve, which word 3 "
              "begins at 0x09C78430");
}

// The placement forms, each reached through the placement table from the frame rules.
class Class0ePlacementTest : public Class0eUpdateTest {
 protected:
  // Turns a vector by the camera's first three rows without adding the fourth. For (0, 0, 20) the
  // x result is 20 * 3.5 = 70, which puts an object at 100 on 170. The order of the sums matters
  // because results are compared exactly.
  static f32 cam(u32 k, f32 x, f32 y, f32 z) {
    const u32 c = CAMERA + 3200;
    return (x * psp_load_float(c + 4 * k) + y * psp_load_float(c + 16 + 4 * k)) + z * psp_load_float(c + 32 + 4 * k);
  }
  static f32 o(u32 k) { return psp_load_float(OBJECT + 16 + 4 * k); }
  static f32 p(u32 i, u32 k) { return psp_load_float(slot(i) + 16 + 4 * k); }
  // Element i with sub-kind S, offset (1, 2, 3, 4), run through the form at FORM.
  void place(u32 form, u32 sub_kind, u32 elements = 1) {
    // Kind 0 with the fixture's empty lists and frame-rule entry, so nothing but the placement
    // form touches the element. Fields not written here, such as +36, +44, +54 and +56, can be set
    // by the test beforehand.
    kind_runs(0, LIFE35, elements);
    psp_store_u32(CLASS0E_UPDATE_PLACEMENTS, form);
    psp_store_u16(OBJECT + 56, 0);
    for (u32 i = 0; i < elements; ++i) {
      put_element(i, true, 0, sub_kind);
      // Starts hidden, so the check after the update shows that the form cleared the bit.
      psp_store_u32(slot(i) + 4, 4);
      for (u32 k = 0; k < 4; ++k) {
        psp_store_float(element(i) + 16 + 4 * k, 1.0f + k);
        // A component still at -7 was not written. Several forms leave the fourth one alone.
        psp_store_float(slot(i) + 16 + 4 * k, -7.0f);
      }
    }
    update();
    for (u32 i = 0; i < elements; ++i) EXPECT_FALSE(hidden(i)) << i;
  }
};

// The first form pushes the offset 10 further along the view axis for sub-kinds 0 and 2, replaces
// it with (0, 0, 20) for 3 and drops it for 4. The next two use the plain offset, in camera axes
// and then in world axes. The last ignores the offset and spaces elements 5 apart from depth 25.
TEST_F(Class0ePlacementTest, AlongTheViewFromTheObject) {
  struct Case {
    u32 sub_kind;
    f32 x, y, z;
  };
  const Case CASES[] = {{0, 1.0f, 2.0f, 3.0f + 10.0f}, {2, 1.0f, 2.0f, 13.0f}, {3, 0.0f, 0.0f, 20.0f}, {4, 0.0f, 0.0f, 0.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.sub_kind);
    place(0x09C78704, c.sub_kind);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(p(0, k), o(k) + cam(k, c.x, c.y, c.z)) << k;
    EXPECT_EQ(p(0, 3), o(3));
  }
  place(0x09C787D8, 0);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(p(0, k), o(k) + cam(k, 1.0f, 2.0f, 3.0f)) << k;
  EXPECT_EQ(p(0, 3), o(3));
  place(0x09C78858, 0);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(p(0, k), o(k) + (1.0f + k)) << k;
  EXPECT_EQ(p(0, 3), -7.0f);
  place(0x09C78A38, 0, 2);
  for (u32 i = 0; i < 2; ++i) {
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(p(i, k), o(k) + cam(k, 0.0f, 0.0f, 5.0f * i + 25.0f)) << i << k;
  }
}

// The object's position plays no part here. Element 0 sits 25 along the view and element 1 sits
// 20. The form at 0x09C788EC also lowers sub-kind 2 by 5 and stores that back in the element, so y
// becomes -3 there and would fall again on every update.
TEST_F(Class0ePlacementTest, AtTheElementsOwnPosition) {
  for (u32 form : {0x09C7890Cu, 0x09C788ECu}) {
    for (u32 s : {1u, 2u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << form << " " << s);
      place(form, s, 2);
      const f32 y = form == 0x09C788ECu && s == 2 ? 2.0f - 5.0f : 2.0f;
      for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(psp_load_float(element(i) + 20), y);
        const f32 at[] = {1.0f, y, 3.0f};
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(p(i, k), at[k] + cam(k, 0.0f, 0.0f, (15.0f - 5.0f * i) + 10.0f)) << i << k;
        EXPECT_EQ(p(i, 3), 4.0f);
      }
    }
  }
}

// Both forms add the halfword at +56 to the one at +54 modulo 65536, so 0xFFF0 + 0x20 gives 0x10.
// The first also raises y by the float at +44, from 2 to 2.25, and places in camera axes around
// the object. The second raises y by 3 and uses the element's position alone.
TEST_F(Class0ePlacementTest, RisingAndSpinning) {
  for (u32 form : {0x09C789A8u, 0x09C78AC4u}) {
    SCOPED_TRACE(form);
    kind_runs(0, LIFE35, 1);
    psp_store_float(element(0) + 44, 0.25f);
    psp_store_u16(element(0) + 54, 0xFFF0);
    psp_store_u16(element(0) + 56, 0x0020);
    place(form, 0);
    EXPECT_EQ(psp_load_u16(element(0) + 54), 0x0010u);  // wraps
    if (form == 0x09C789A8u) {
      EXPECT_EQ(psp_load_float(element(0) + 20), 2.25f);
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(p(0, k), o(k) + cam(k, 1.0f, 2.25f, 3.0f)) << k;
    } else {
      EXPECT_EQ(psp_load_float(element(0) + 20), 2.0f + 1.5f * 2.0f);
      EXPECT_EQ(p(0, 0), 1.0f);
      EXPECT_EQ(p(0, 1), 5.0f);
      EXPECT_EQ(p(0, 2), 3.0f);
      EXPECT_EQ(p(0, 3), -7.0f);
    }
  }
}

// The joint position is written straight into the object's own position, so the object moves as
// well. The element's offset is then added with -25 in y and +15 in z, giving (11, -3, 48).
TEST_F(Class0ePlacementTest, FollowingTheOwnersJointTwo) {
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), OBJECT + 16);
    EXPECT_EQ(reg(R_A2), 2u);
    for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 10.0f * (k + 1));
  });
  place(0x09C78894, 0);
  EXPECT_EQ(p(0, 0), 10.0f + 1.0f);
  EXPECT_EQ(p(0, 1), (20.0f + 2.0f) - 25.0f);
  EXPECT_EQ(p(0, 2), (30.0f + 3.0f) + 15.0f);
  EXPECT_EQ(p(0, 3), -7.0f);
}

// Flag 0x20 at OWNER+1592 and the latch at OBJECT+42 together make the sound play once per rise of
// the flag. It plays only when the flag is set and the latch is 0. Clearing the flag resets a
// latch of 1, while 2 is left alone.
TEST_F(Class0ePlacementTest, TiedToTheOwnersMotion) {
  std::vector<Sound> sounds;
  fake_fn(eb::object_sound_flags::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    reg(R_V0) = 0x60;
  });
  fake_fn(gt::actor_request_sound::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    sounds.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T2), psp_load_float(reg(R_T1)), 0, 0});
    EXPECT_EQ(reg(R_T1), OBJECT + 16);
  });
  struct Case {
    bool flag;
    u8 latch;
    bool sound;
    u8 latch_after;
    f32 factor;
  };
  const Case CASES[] = {{true, 0, true, 1, 2.4f}, {true, 1, false, 1, 2.4f}, {false, 1, false, 0, 1.0f},
                        {false, 0, false, 0, 1.0f}, {false, 2, false, 2, 1.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.flag << " " << int{c.latch});
    sounds.clear();
    // 0x21 has the bit with another beside it, and 0xFFDF has all the low sixteen except it, so
    // only bit 0x20 can decide.
    psp_store_u32(OWNER + 1592, c.flag ? 0x21 : 0xFFDF);
    psp_store_u8(OBJECT + 42, c.latch);
    kind_runs(0, LIFE35, 1);
    psp_store_float(element(0) + 36, 0.5f);
    place(0x09C78B10, 0);
    EXPECT_EQ(psp_load_float(element(0) + 36), 0.5f * 200.0f);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(p(0, k), o(k) + (1.0f + k)) << k;
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.latch_after);
    EXPECT_EQ(psp_load_float(element(0) + 40), c.factor);
    ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(sounds[0].id, 52u);
      EXPECT_EQ(sounds[0].byte, 0xFFFFFFF3u);
      EXPECT_EQ(sounds[0].flags, 0x60u);
      EXPECT_EQ(sounds[0].t0, 0u);
      EXPECT_EQ(sounds[0].mode, 6u);
    }
  }
}

// The owner-joint case: the effect rides on joint 11 of its owner.
class Class0eOwnerJointTest : public Class0eUpdateTest {
 protected:
  void SetUp() override {
    Class0eUpdateTest::SetUp();
    kind_runs(9, CASE_OWNER_JOINT, 0);
    // The matrix that actor_joint_plus208 hands back, and joint 11's own rows.
    for (u32 k = 0; k < 16; ++k) psp_store_float(MATRIX + 4 * k, 0.25f * (k + 1));
    // Joint records are 592 bytes with their matrix at +208. These rows differ from MATRIX on
    // purpose: the object is placed with the matrix the call returns, while the two offset spawns
    // use the rows read from the record itself.
    const u32 j = JOINTS + 11 * 592 + 208;
    for (u32 k = 0; k < 12; ++k) psp_store_float(j + 4 * k, 0.125f * (k + 3));
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(0x09CEB860 + 4 * k, 2.0f + k);
      psp_store_float(0x09CEB8D0 + 4 * k, -1.0f - k);
    }
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 11u);
      reg(R_V0) = MATRIX;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 11u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 40.0f + k);
      ++joint_reads;
    });
    fake_fn(eb::object_sound_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = 0x40;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      const u32 at = reg(R_T1);
      EXPECT_EQ(at, OBJECT + 16);
      sounds.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T2), psp_load_float(at),
                        psp_load_float(at + 4), psp_load_float(at + 8)});
    });
    // Answers are used up in order and then default to 0, so a test that sets none gets the
    // waiting path.
    fake_fn(gt::fam5_k79_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = flag_answers.empty() ? 0 : flag_answers.front();
      if (!flag_answers.empty()) flag_answers.erase(flag_answers.begin());
    });
    for (u32 fn : {u32{gs::spawn_class21::address}, u32{gs::spawn_class21_c::address}}) {
      fake_fn(fn, [this, fn] {
        Spawn s{fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), {}, {}, {}, {}, 0, 0, 0};
        for (u32 k = 0; k < 4; ++k) {
          s.at[k] = psp_load_float(reg(R_T1) + 4 * k);
          s.angles[k] = psp_load_float(reg(R_T2) + 4 * k);
          s.scale[k] = psp_load_float(reg(R_T3) + 4 * k);
          s.spin[k] = psp_load_float(psp_load_u32(reg(R_SP) + 4) + 4 * k);
        }
        s.w0 = psp_load_u32(reg(R_SP));
        s.w2 = psp_load_u32(reg(R_SP) + 8);
        s.w3 = psp_load_u32(reg(R_SP) + 12);
        spawns.push_back(s);
      });
    }
  }
  // Where the placement puts the object: (0, 30, 8.5) in the matrix's frame.
  static f32 ride(u32 k) {
    // Row 3 is the translation. For x this is 30 * 1.25 + 8.5 * 2.25 + 3.25 = 59.875.
    const f32 v = (0.0f * psp_load_float(MATRIX + 4 * k) + 30.0f * psp_load_float(MATRIX + 16 + 4 * k)) +
                  8.5f * psp_load_float(MATRIX + 32 + 4 * k);
    return v + psp_load_float(MATRIX + 48 + 4 * k);
  }
  // Maps a random halfword to radians, 65536 steps to the turn. The two 360s look as if they
  // cancel, but each step rounds, and the result is compared exactly.
  static f32 angle(u32 r) { return TWO_PI * (((static_cast<f32>(r) * 360.0f) / 65536.0f) / 360.0f); }
  // The remainder gives 0 to 50 tenths of a degree, then radians, then a twelfth of that. A draw
  // of 2000 leaves 11, so 1.1 degrees before the division.
  static f32 slow_spin(u32 r) { return (((static_cast<f32>(r % 51) * 0.1f) / 360.0f) * TWO_PI) / 12.0f; }
  // A placed object also gets 0 as its fourth component, while an unplaced one keeps its 400.
  void expect_placed(bool placed) {
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(OBJECT + 16 + 4 * k), placed ? ride(k) : 100.0f * (k + 1)) << k;
    EXPECT_EQ(psp_load_float(OBJECT + 28), placed ? 0.0f : 400.0f);
  }
  // The order of the draws is part of the check: the first sets the angle and the second the spin.
  void expect_joint_spawn(const Spawn& s, u32 r1, u32 r2, u32 w0, u32 w2, u32 w3) {
    EXPECT_EQ(s.fn, gs::spawn_class21::address);
    EXPECT_EQ(s.code, 0x110Du);
    EXPECT_EQ(s.a1, MODEL);
    EXPECT_EQ(s.a2, DRAW_RECORD);
    EXPECT_EQ(s.a3, 74u);
    EXPECT_EQ(s.t0, 24u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(s.at[k], 40.0f + k);
    const f32 angles[] = {0.0f, 0.0f, angle(r1), 0.0f}, spin[] = {0.0f, 0.0f, slow_spin(r2), 0.0f},
              scale[] = {1.0f, 1.0f, 1.0f, 0.0f};
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(s.angles[k], angles[k]);
      EXPECT_EQ(s.spin[k], spin[k]);
      EXPECT_EQ(s.scale[k], scale[k]);
    }
    EXPECT_EQ(s.w0, w0);
    EXPECT_EQ(s.w2, w2);
    EXPECT_EQ(s.w3, w3);
  }

  std::vector<Sound> sounds;
  std::vector<Spawn> spawns;
  std::vector<u32> flag_answers;
  u32 joint_reads = 0;
};

// Flag bit 2 and owner modes 2 and 3 end the effect before its age moves. An owner byte of 128 or
// less, as well as mode 0, only hides it, and the tail still ages it. 129 is the first value that
// places the object, and that path hands the tail its duration of 26.
TEST_F(Class0eOwnerJointTest, EndsHidesOrWaitsByTheOwnersState) {
  struct Case {
    u32 flags;
    u8 mode, byte560;
    u32 step;
    bool aged, placed;
  };
  const Case CASES[] = {
      {0x03, 1, 200, 0x5200, false, false}, {0x01, 2, 200, 0x5300, false, false},
      {0x01, 3, 200, 0x5300, false, false}, {0x01, 1, 128, 0x7700, true, false},
      {0x01, 1, 129, 0x5500, true, true},  {0x01, 0, 0, 0x7700, true, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.flags << " " << int{c.mode} << " " << int{c.byte560});
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f * (k + 1));
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
    psp_store_u32(OBJECT + 72, c.flags);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u8(OWNER + 560, c.byte560);
    psp_store_u8(OWNER + 2019, 1);  // hidden but placed when active
    // Past 26, so the active path ends the object at once, and no multiple of 25, so no periodic
    // sound is due.
    psp_store_u16(OBJECT + 56, 40);
    reg(R_S2) = 1000;  // the inactive path hands the tail no lifetime
    sounds.clear();
    update();
    EXPECT_FALSE(drawn());
    EXPECT_EQ(state(), c.step);
    EXPECT_EQ(age(), c.aged ? 41 : 40);
    expect_placed(c.placed);
    EXPECT_TRUE(sounds.empty());
  }
  // Placed with lifetime 26 (the 129 case above passed it): the tail ends it after age 26.
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u8(OWNER + 468, 1);
  psp_store_u8(OWNER + 560, 200);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
  psp_store_u16(OBJECT + 56, 25);
  update();
  EXPECT_EQ(state(), 0x7700u);
  update();
  EXPECT_EQ(state(), 0x5500u);
}

// The age tested is the signed one before the tail raises it: 0, 25, 50 and -25 are due. Read as
// unsigned, 0xFFE7 would be 65511, which leaves 11. The nonzero byte at OWNER+2019 hides the
// object but still lets it be placed and heard.
TEST_F(Class0eOwnerJointTest, PeriodicSoundWhileTheOwnerActs) {
  psp_store_u8(OWNER + 2019, 0x80);
  for (u32 a : {0u, 24u, 25u, 26u, 50u, 0xFFE7u}) {  // 0xFFE7 = -25
    SCOPED_TRACE(a);
    sounds.clear();
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f * (k + 1));
    psp_store_u16(OBJECT + 56, a);
    update();
    EXPECT_FALSE(drawn());
    expect_placed(true);
    const bool due = static_cast<s16>(a) % 25 == 0;
    ASSERT_EQ(sounds.size(), due ? 1u : 0u);
    if (due) {
      EXPECT_EQ(sounds[0].id, 51u);
      EXPECT_EQ(sounds[0].byte, 0xFFFFFFF3u);
      EXPECT_EQ(sounds[0].flags, 0x40u);
      EXPECT_EQ(sounds[0].t0, 0u);
      EXPECT_EQ(sounds[0].mode, 1u);
      EXPECT_EQ(sounds[0].x, ride(0));  // at the new position
      EXPECT_EQ(sounds[0].z, ride(2));
    }
  }
}

// The cases fit a first spawn when the counter is a multiple of 8, a second when it leaves 4 on
// division by 8, and the joint spawn when it is a multiple of 12. Counter 12 thus gives the second
// and the joint spawn. Each offset spawn draws one random number and the joint spawn two, in that
// order.
TEST_F(Class0eOwnerJointTest, JointSpawnsByTheGameCounter) {
  struct Case {
    u16 counter;
    bool first, second, joint;
  };
  const Case CASES[] = {{0, true, false, true},  {4, false, true, false}, {12, false, true, true},
                        {24, true, false, true}, {8, true, false, false}, {1, false, false, false},
                        {2, false, false, false}};
  const u32 j = JOINTS + 11 * 592 + 208;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.counter);
    spawns.clear();
    sounds.clear();
    random_draws = 0;
    randoms = {1000, 2000, 3000, 4000};
    psp_store_u32(OBJECT + 72, 1);
    // With this bit set the owner counts as acting without the flag test, so the test is never
    // called.
    psp_store_u32(OWNER + 1592, 0x20);
    psp_store_u16(GAME_STATE + 28, c.counter);
    psp_store_u16(OBJECT + 56, 1);
    update();
    EXPECT_TRUE(drawn());
    expect_placed(true);
    EXPECT_EQ(calls(gt::fam5_k79_flag_test::address), 0u);
    ASSERT_EQ(spawns.size(), u32{c.first} + u32{c.second} + u32{c.joint});
    u32 n = 0, r = 0;
    const u32 draws[] = {1000, 2000, 3000, 4000};
    for (u32 which = 0; which < 2; ++which) {
      if (!(which == 0 ? c.first : c.second)) continue;
      const Spawn& s = spawns[n++];
      const u32 offset = which == 0 ? 0x09CEB860 : 0x09CEB8D0;
      EXPECT_EQ(s.fn, gs::spawn_class21_c::address);
      EXPECT_EQ(s.code, 0x210Du);
      EXPECT_EQ(s.a1, MODEL);
      EXPECT_EQ(s.a2, DRAW_RECORD);
      EXPECT_EQ(s.a3, 35u);
      EXPECT_EQ(s.t0, 12u);
      for (u32 k = 0; k < 3; ++k) {
        // The offset is turned by joint 11's own rows and then moved to the joint's position. The
        // grouping of the sums follows the exact comparison.
        const f32 v = (psp_load_float(offset) * psp_load_float(j + 4 * k) + psp_load_float(offset + 4) * psp_load_float(j + 16 + 4 * k)) +
                      psp_load_float(offset + 8) * psp_load_float(j + 32 + 4 * k);
        EXPECT_EQ(s.at[k], v + (40.0f + k)) << k;
      }
      EXPECT_EQ(s.at[3], psp_load_float(offset + 12));
      EXPECT_EQ(s.angles[2], angle(draws[r++]));
      EXPECT_EQ(s.spin[2], which == 0 ? std::bit_cast<f32>(0x3D32B8C3u) : std::bit_cast<f32>(0xBD32B8C3u));
      EXPECT_EQ(s.spin[0], 0.0f);
      EXPECT_EQ(s.scale[2], 1.0f);
      EXPECT_EQ(s.scale[3], 0.0f);
      EXPECT_EQ(s.w0, which == 0 ? 0x09CEB870u : 0x09CEB8E0u);
      EXPECT_EQ(s.w2, which == 0 ? 0x09CEB880u : 0x09CEB8F0u);
      EXPECT_EQ(s.w3, which == 0 ? 0x09CEB8A8u : 0x09CEB918u);
    }
    if (c.joint) {
      expect_joint_spawn(spawns[n], draws[r], draws[r + 1], 0x09CEB938, 0x09CEB960, 0x09CEB998);
      r += 2;
    }
    EXPECT_EQ(random_draws, r);
    // Each spawn reads the joint's position anew, so reads and spawns must match one to one.
    EXPECT_EQ(joint_reads, spawns.size());
    joint_reads = 0;
  }
}

TEST_F(Class0eOwnerJointTest, WaitingPhasesBurstIntervalAndRelease) {
  // First wait: phase 0 -> 1, the burst, sound 53 at the old position, hidden, no sound 51.
  randoms = {500, 600};
  // An age of 25 would be due for the periodic sound, so finding only sound 53 shows that the
  // waiting path skips it.
  psp_store_u16(OBJECT + 56, 25);
  psp_store_u16(OBJECT + 58, 9);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_FALSE(drawn());
  expect_placed(true);
  ASSERT_EQ(spawns.size(), 1u);
  expect_joint_spawn(spawns[0], 500, 600, 0x09CEBA38, 0x09CEBA60, 0x09CEBA98);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, 53u);
  EXPECT_EQ(sounds[0].mode, 6u);
  EXPECT_EQ(sounds[0].x, 100.0f);
  EXPECT_EQ(sounds[0].y, 200.0f);
  // Phase 1 counts to 12, then the interval spawn.
  spawns.clear();
  sounds.clear();
  // The counter at OBJECT+58 goes from 10 to 11 without a spawn; the next update reaches 12,
  // spawns and starts again from 0.
  psp_store_u16(OBJECT + 58, 10);
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 11u);
  EXPECT_TRUE(spawns.empty());
  randoms = {700, 800};
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  ASSERT_EQ(spawns.size(), 1u);
  expect_joint_spawn(spawns[0], 700, 800, 0x09CEB9B8, 0x09CEB9E0, 0x09CEBA18);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(drawn());
  // Another phase: nothing but hidden.
  spawns.clear();
  psp_store_u8(OBJECT + 41, 2);
  psp_store_u16(OBJECT + 58, 11);
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 11u);
  EXPECT_TRUE(spawns.empty());
  EXPECT_FALSE(drawn());
  // The owner's flag: sound 52 once when leaving phase 1, the object drawn.
  struct Case {
    u8 phase;
    u32 second;
    bool sound;
    u8 phase_after;
  };
  // The second answer decides whether the phase is released to 0. Sound 52 plays only when that
  // release leaves phase 1, so phases 0 and 2 end at 0 in silence, and a second answer of 0 keeps
  // phase 1.
  const Case CASES[] = {{1, 1, true, 0}, {0, 1, false, 0}, {1, 0, false, 1}, {2, 1, false, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << int{c.phase} << " " << c.second);
    sounds.clear();
    // The first answer takes the object off the waiting path and the second is the release
    // question. Both must be asked in every case, which the empty list afterwards confirms.
    flag_answers = {1, c.second};
    psp_store_u8(OBJECT + 41, c.phase);
    // Not a multiple of 25, so the periodic sound cannot mix with sound 52.
    psp_store_u16(OBJECT + 56, 7);
    psp_store_u32(OBJECT + 72, 1);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f * (k + 1));
    update();
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(flag_answers.empty());
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.phase_after);
    expect_placed(true);
    ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(sounds[0].id, 52u);
      EXPECT_EQ(sounds[0].mode, 6u);
      EXPECT_EQ(sounds[0].x, 100.0f);  // before this update's placement
    }
  }
}

}  // namespace
