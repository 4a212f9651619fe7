/*
 * Runs task_effect_setup on an effect laid out in guest memory and checks the calls it makes, in
 * order, and the words it leaves behind. The callees are fakes that log their arguments, and the
 * fixture fills the tables, joint and records that setup reads. A test picks a kind with
 * kind_tables, adds its own object state, calls setup and empties the log with take, so the next
 * run is judged on its own calls.
 */
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 WORK = 0x08C96000, JOINT = 0x08C5D000, SLOT = 0x08C5E000;

using Events = std::vector<std::string>;

class TaskEffectSetupTest : public TaskClassTest {
 protected:
  // Answer of the slot fake, read at each call, so a test can change it between runs; 0 means the
  // pool is exhausted.
  u32 slot_answer = SLOT;
  // Draws served from the front, one per random16 call; once it is empty the fake answers 0.
  std::vector<u32> randoms;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Index 2 at +21 pairs with the owner entry at 0x1220 + 4 * 2; change one and the other must
    // follow.
    psp_store_u8(OBJECT + 21, 2);
    psp_store_u32(SLOTS + 0x1220 + 8, OWNER);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u16(OWNER + 666, 0x77);
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    fake_fn(game::eboot::actor_joint_plus208::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
    fake_fn(gt::task_slot_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      log("alloc");
      reg(R_V0) = slot_answer;
    });
    logged(gt::task_effect_load_kind_record::address, "load", {R_A0, R_A1});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    fake_fn(game::eboot::random16::address, [this] {
      // the case context the head leaves for the cases: 2 pi and 65536
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[20]), 0x40C90FDBu);
      EXPECT_EQ(guest_regs.f[21], 65536.0f);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
      log("random");
    });
    // the joint's axes: x' = (0, 0, 1), y' = (0, 1, 0), z' = (-1, 0, 0)
    const f32 axes[3][3] = {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
    for (u32 k = 0; k < 3; ++k) {
      for (u32 j = 0; j < 3; ++j) psp_store_float(JOINT + 16 * k + 4 * j, axes[k][j]);
    }
    for (u32 i = 0; i < 3; ++i) psp_store_u32(MAIN_SLOT_RECORD + 4 * i, 0x30 + i);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(SETUP_STATE + 4 * i, 0x60 + i);
    // The entry's number is in the low digits: 0xB03 read back means entry 3 was used.
    for (u32 b = 0; b < 8; ++b) psp_store_u32(TASK_EFFECT_SETUP_ROW_WORDS + 4 * b, 0xB00 + b);
    for (u32 k = 0; k < 42; ++k) psp_store_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * k, 0x09b79080);  // the 1.5 tumble by default
    // Kinds 3 to 6 get their own cases: scale 2.0 with gravity by variant, plain 2.0, 5.0 and 3.0.
    psp_store_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * 3, 0x09b78f90);
    psp_store_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * 4, 0x09b78fb4);
    psp_store_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * 5, 0x09b7914c);
    psp_store_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * 6, 0x09b791f0);
  }
  // Call before setup. It writes the kind into the object and that kind's entry in each table, at
  // strides of 4, 4, 2 and 12 bytes: kind 45 has its offset at 12 * 45 = 540.
  void kind_tables(u32 kind, f32 speed, f32 gravity, u32 count) {
    psp_store_u8(OBJECT + 13, kind);
    psp_store_float(SPEEDS + 4 * kind, speed);
    psp_store_float(TASK_EFFECT_SETUP_GRAVITIES + 4 * kind, gravity);
    psp_store_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * kind, count);
    for (u32 i = 0; i < 3; ++i) psp_store_float(JOINT_OFFSETS + 12 * kind + 4 * i, 1.0f + i);
  }
  void setup() {
    reg(R_A0) = OBJECT;
    run(gt::task_effect_setup::address);
  }
  f32 at(u32 o) { return psp_load_float(OBJECT + o); }
  static Events finish(bool load) {
    Events e;
    if (load) e.push_back("load " + hex(OBJECT) + " " + hex(OWNER));
    e.push_back("serial " + hex(OBJECT));
    return e;
  }
};

// The head for a kind without a case (42 or more): the flags, the owner's area, the joint moved,
// the launch at the kind's speed and gravity, the main slot with its record, the elements reset,
// then the finish (row, row word, serial, state).
TEST_F(TaskEffectSetupTest, HeadAndFinish) {
  kind_tables(50, 8.0f, -0.5f, 2);
  psp_store_u16(OBJECT + 194, 0xFFFE);
  psp_store_u8(OBJECT + 137, 1);  // no joint offset
  // Nonzero leftovers, so the zero checks below pass only if setup really wrote those fields.
  psp_store_u8(OBJECT + 60, 9);
  for (u32 b = 272; b < 276; ++b) psp_store_u8(OBJECT + b, 5);
  psp_store_u16(OBJECT + 282, 5);
  psp_store_u32(OBJECT + 276, 0x123);
  // The velocity's fourth word must survive, unlike the acceleration's, which is overwritten with
  // 0.
  psp_store_u32(OBJECT + 172, 0x5151);
  pattern_fill(OBJECT + 176, 16);  // the acceleration: set whole
  psp_store_u32(SLOT + 16, 0x77);  // the slot's role: the main one
  psp_store_u8(OBJECT + 38, 3);
  // Three elements are filled for a count of 2; the third shows where the reset stops.
  for (u32 i = 0; i < 3 * 48; i += 4) psp_store_u32(OBJECT + 304 + i, 0xEEEEEEEE);
  setup();
  Events want{"flags " + hex(OBJECT) + " 200", "alloc"};
  for (const auto& e : finish(true)) want.push_back(e);
  EXPECT_EQ(take(), want);
  EXPECT_EQ(psp_load_u8(OBJECT + 60), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x77u);
  for (u32 b = 272; b < 276; ++b) EXPECT_EQ(psp_load_u8(OBJECT + b), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 280), 0xFFFEu);
  EXPECT_EQ(psp_load_u16(OBJECT + 282), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
  EXPECT_EQ(at(160), 0.0f);
  EXPECT_EQ(at(164), 0.0f);
  EXPECT_EQ(at(168), 8.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 172), 0x5151u);
  EXPECT_EQ(at(176), 0.0f);
  EXPECT_EQ(at(180), -0.5f);
  EXPECT_EQ(at(184), 0.0f);
  EXPECT_EQ(at(188), 0.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 132), SLOT);
  EXPECT_EQ(psp_load_u32(SLOT + 16), 0u);
  EXPECT_EQ(psp_load_u32(SLOT + 48), OBJECT);
  EXPECT_EQ(psp_load_u32(SLOT + 56), 0x31u);
  EXPECT_EQ(psp_load_u32(OBJECT + 276), 0u);
  for (u32 i = 0; i < 2; ++i) {
    const u32 e = OBJECT + 304 + 48 * i;
    EXPECT_EQ(psp_load_u8(e + 16), i);
    EXPECT_EQ(psp_load_u16(e + 18), 0u);
    EXPECT_EQ(psp_load_u16(e + 30), 0u);
    EXPECT_EQ(psp_load_u32(e + 32), 0u);
    EXPECT_EQ(psp_load_float(e + 8), 1.0f);
    EXPECT_EQ(psp_load_float(e + 12), 0.0f);
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 304 + 96), 0xEEEEEEEEu);  // only the kind's count
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xB03u);
  EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x61u);
}

// The joint offset through the joint's axes, copied to +80; the launch turned by pitch and yaw.
TEST_F(TaskEffectSetupTest, JointOffsetAndLaunch) {
  kind_tables(45, 10.0f, 0.0f, 0);
  psp_store_u16(OBJECT + 194, 7);
  psp_store_float(OBJECT + 64, 100.0f);
  psp_store_float(OBJECT + 68, 200.0f);
  psp_store_float(OBJECT + 72, 300.0f);
  psp_store_u32(OBJECT + 76, 0x4444);
  setup();
  EXPECT_EQ(take()[1], "joint " + hex(OWNER) + " 7");
  // offset (1, 2, 3): 1 * (0,0,1) + 2 * (0,1,0) + 3 * (-1,0,0) = (-3, 2, 1)
  EXPECT_EQ(at(64), 97.0f);
  // The offset is added to the position, not stored over it: 100 - 3, 200 + 2 and 300 + 1.
  EXPECT_EQ(at(68), 202.0f);
  EXPECT_EQ(at(72), 301.0f);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(OBJECT + 80 + i), psp_load_u32(OBJECT + 64 + i));
  // A full turn is 65536 units, and the unturned launch runs along +z at speed 10. Pitch 0x4000
  // gives y = -10 * sin 90 = -10, and yaw 0x4000 swings z onto x. Pitch 0x2000 gives 10 * sin 45 =
  // 7.07 in size on y and z; the yaw of 0x10000 beside it is a whole turn, equal to 0.
  const struct {
    u32 pitch, yaw;
    f32 x, y, z;
  } cases[] = {{0, 0, 0.0f, 0.0f, 10.0f}, {0x4000, 0, 0.0f, -10.0f, 0.0f}, {0, 0x4000, 10.0f, 0.0f, 0.0f},
               {0xC000, 0x8000, 0.0f, 10.0f, 0.0f}, {0x2000, 0x10000, 0.0f, -7.0710678f, 7.0710678f}};
  for (const auto& c : cases) {
    // Setup clears +137, so it is set again before each run; otherwise the joint offset would be
    // added once more.
    psp_store_u8(OBJECT + 137, 1);
    psp_store_u32(OBJECT + 144, c.pitch);
    psp_store_u32(OBJECT + 148, c.yaw);
    setup();
    take();
    EXPECT_NEAR(at(160), c.x, 1e-4f) << c.pitch << " " << c.yaw;
    EXPECT_NEAR(at(164), c.y, 1e-4f) << c.pitch << " " << c.yaw;
    EXPECT_NEAR(at(168), c.z, 1e-4f) << c.pitch << " " << c.yaw;
  }
}

// Kinds 36..39 take no main slot; an exhausted pool leaves 0; an empty slot record is not
// installed; kind 8 loads no row.
TEST_F(TaskEffectSetupTest, SlotsAndKindEight) {
  // The two ends of the range without a main slot. The 0x999 left in +132 shows that the field is
  // not written.
  for (u32 kind : {36u, 39u}) {
    kind_tables(kind, 0.0f, 0.0f, 0);
    psp_store_u32(OBJECT + 132, 0x999);
    psp_store_u8(OBJECT + 137, 1);
    setup();
    const Events e = take();
    EXPECT_EQ(std::count(e.begin(), e.end(), std::string("alloc")), 0) << kind;
    EXPECT_EQ(psp_load_u32(OBJECT + 132), 0x999u);
  }
  kind_tables(40, 0.0f, 0.0f, 0);
  // +132 still holds 0x999 from the loop, so the 0 read below must have been stored by setup.
  slot_answer = 0;
  psp_store_u8(OBJECT + 137, 1);
  setup();
  take();
  EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
  slot_answer = SLOT;
  // With the record all zero nothing is installed, so the 0x5 in the slot is not replaced by the
  // effect's address.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(MAIN_SLOT_RECORD + 4 * i, 0);
  psp_store_u32(SLOT + 48, 0x5);
  psp_store_u8(OBJECT + 137, 1);
  setup();
  take();
  EXPECT_EQ(psp_load_u32(SLOT + 48), 0x5u);
  kind_tables(8, 0.0f, 0.0f, 0);
  psp_store_u8(OBJECT + 137, 1);
  setup();
  const Events e = take();
  EXPECT_EQ(e.back(), "serial " + hex(OBJECT));
  EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const std::string& s) { return s.rfind("load", 0) == 0; }), 0);
}

// The tumbling cases: element 0's scale, three random angles, three random steps -128..127; the
// variant case halves the gravity for variant 1 only; the 5.0 case keeps element +12.
TEST_F(TaskEffectSetupTest, TumblingCases) {
  // Kind 3 with variant 1 halves -0.5 to -0.25. Variant 2 of kind 3 and variant 1 of kind 4 show
  // that both conditions are needed; kind 7 takes the default case.
  const struct {
    u32 kind, variant;
    f32 scale;
    bool clears12;
    f32 gravity;
  } cases[] = {{3, 1, 2.0f, true, -0.25f}, {3, 2, 2.0f, true, -0.5f}, {4, 1, 2.0f, true, -0.5f},
               {7, 0, 1.5f, true, -0.5f},  {5, 0, 5.0f, false, -0.5f}, {6, 0, 3.0f, true, -0.5f}};
  for (const auto& c : cases) {
    // A count of 0 keeps the head's reset away from element 0. With a count of 1 it would clear
    // +12, and the 5.0 case could not be seen to leave the 9.0 there.
    kind_tables(c.kind, 0.0f, -0.5f, 0);
    psp_store_u8(OBJECT + 139, c.variant);
    psp_store_u8(OBJECT + 137, 1);
    psp_store_float(OBJECT + 304 + 12, 9.0f);
    // The first three draws are stored whole as angles. The last three give their low byte less
    // 128: 0x0100 gives 0 - 128 = -128, 0x00FF gives 127 and 0x0080 gives 0.
    randoms = {0x1234, 0xFFFF, 0x8000, 0x0100, 0x00FF, 0x0080};
    setup();
    const Events e = take();
    EXPECT_EQ(std::count(e.begin(), e.end(), std::string("random")), 6) << c.kind;
    const u32 el = OBJECT + 304;
    EXPECT_EQ(psp_load_float(el), c.scale) << c.kind;
    EXPECT_EQ(psp_load_float(el + 8), c.scale);
    EXPECT_EQ(psp_load_float(el + 12), c.clears12 ? 0.0f : 9.0f) << c.kind;
    EXPECT_EQ(psp_load_u16(el + 20), 0x1234u);
    EXPECT_EQ(psp_load_u16(el + 22), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(el + 24), 0x8000u);
    EXPECT_EQ(psp_load_u16(el + 26), static_cast<u32>(static_cast<u16>(-128)));
    EXPECT_EQ(psp_load_u16(el + 28), 127u);
    EXPECT_EQ(psp_load_u16(el + 30), 0u);
    EXPECT_EQ(at(180), c.gravity) << c.kind << " " << c.variant;
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x61u);
  }
}

}  // namespace
