/*
 * Runs a deployed object's frame update, its finish and the helpers for its pair of entries on
 * guest memory, then checks the fields they leave. The fixture plants state records that each
 * carry their own address, so the object's state tells which record it was given. The collision
 * probe is faked and returns a height chosen by the test, at first far below the object, so
 * nothing lands until a test raises it.
 */
#include <array>
#include <string>

#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 MAP = 0x08A4B000;

// Only the third word tells records apart. Tests also write a marker such as 0x1234 straight into
// the object's state; if it is still there after a run, no record was put over it.
void set_record(u32 at, u32 w2) {
  psp_store_u32(at, 0);
  psp_store_u32(at + 4, 0);
  psp_store_u32(at + 8, w2);
}

}  // namespace

class DeployedUpdateTest : public TaskObjectsTest {
 protected:
  std::vector<std::string> steps;
  // Read at the time of the probe's call, so a test may change it between two updates.
  f32 floor = -1000.0f;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    for (u32 r = 0x09BFE0A0; r <= 0x09BFE130; r += 16) set_record(r, r);
    psp_store_u8(DEPLOYED_CATEGORIES + 1, 1);
    psp_store_u8(DEPLOYED_CATEGORIES + 2, 2);
    psp_store_u8(DEPLOYED_CATEGORIES + 3, 0x80);
    psp_store_u32(0x09D1A060, MAP);
    fake_fn(gs::collision_probe_a::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), OBJ + 64);
      EXPECT_EQ(reg(R_A2), 0u);
      guest_regs.f[0] = floor;
    });
    // The four words are 10, 11, 12 and 13, all different, so that a copy of the wrong word shows.
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJ + 64 + 4 * i, 10.0f + i);
  }
  void update() {
    steps.clear();
    reg(R_A0) = OBJ;
    run(gt::deployed_object_update::address);
  }
  u32 state() { return psp_load_u32(OBJ + TASK_OBJECT_STATE + 8); }
  u32 slot(u32 i) { return TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS + 64 * i; }
};

TEST_F(DeployedUpdateTest, EachCategoryRunsItsStepAndTheEntryFollows) {
  const u32 entry = slot(4);
  psp_store_u32(OBJ + 132, entry);
  psp_store_u32(entry + TASK_SLOT_TARGET, OBJ);
  psp_store_u16(OBJ + 24, 99);  // outside the current area: the steps make no effects
  psp_store_float(OBJ + 160, 1.0f);
  // The category steps show by their marks: the fused charge does not move, the launched one
  // moves, the thrown one moves and holds its row.
  struct Case {
    u32 kind;
    f32 x;
    u32 held;
  };
  // With 1.0 at +160 one move takes x from 10 to 11. The counter, x, the held byte and the entry's
  // flags are set back first, so that no case sees the result of the one before.
  for (const Case& c : {Case{1, 10.0f, 0}, Case{2, 11.0f, 0}, Case{3, 11.0f, 99}}) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(OBJ + 13, c.kind);
    psp_store_u32(entry + 4, 7);
    psp_store_float(entry + 36, 0.0f);
    psp_store_u16(OBJ + 194, 0);
    psp_store_u8(OBJ + 29, 0);
    psp_store_float(OBJ + 64, 10.0f);
    update();
    EXPECT_EQ(psp_load_u16(OBJ + 194), 1u);
    EXPECT_EQ(psp_load_float(OBJ + 64), c.x);
    EXPECT_EQ(psp_load_u8(OBJ + 29), c.held);
    EXPECT_EQ(psp_load_float(OBJ + 80), 10.0f);  // the previous position
    // The entry gets the position after the move, while +80 keeps the one from before it.
    EXPECT_EQ(psp_load_float(entry + 32), c.x);
    EXPECT_EQ(psp_load_float(entry + 44), 13.0f);
    // 7 is 4 + 2 + 1: the update clears the bit of value 4 and leaves the other two.
    EXPECT_EQ(psp_load_u32(entry + 4), 3u);
    EXPECT_EQ(psp_load_u32(entry + TASK_SLOT_TARGET), OBJ);  // four words only
  }
  psp_store_u32(OBJ + 132, 0);  // without an entry every step still runs
  update();
  EXPECT_EQ(psp_load_u16(OBJ + 194), 2u);
}

// The request byte at +60 takes precedence over the phase at +139: all three phases end in the
// same record, and the entry is left as it was.
TEST_F(DeployedUpdateTest, AStopRequestEndsAnyPhase) {
  const u32 entry = slot(4);
  for (u32 phase : {0u, 254u, 255u}) {
    psp_store_u32(OBJ + 132, entry);
    psp_store_u32(entry + 4, 7);
    psp_store_u8(OBJ + 139, phase);
    psp_store_u8(OBJ + 60, 1);
    psp_store_u8(OBJ + 20, 2);
    set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
    update();
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(state(), 0x09BFE0A0u);
    EXPECT_EQ(psp_load_u8(OBJ + 20), 0u);
    EXPECT_EQ(psp_load_u32(entry + 4), 7u);  // not synced
  }
}

// The 31st update ends the phase: it brings in the record at 0x09BFE0B0 and no longer moves the
// object, so x stays at 40.
TEST_F(DeployedUpdateTest, RicochetSpinsThirtyFramesThenEnds) {
  psp_store_u8(OBJ + 139, 254);
  psp_store_u16(OBJ + 194, 0);
  psp_store_float(OBJ + 160, 1.0f);
  psp_store_u32(OBJ + 144, 0x10000);
  set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
  for (u32 frame = 1; frame <= 30; ++frame) {
    update();
    ASSERT_EQ(state(), 0x1234u) << frame;
  }
  EXPECT_EQ(psp_load_float(OBJ + 64), 40.0f);  // 10 + 30 frames of 1
  // 30 frames of 1024 are 0x7800: +144 goes from 0x10000 to 0x8800, and +148 goes from 0 below
  // zero and wraps to 0xFFFF8800.
  EXPECT_EQ(psp_load_u32(OBJ + 144), 0x10000u - 30 * 1024);
  EXPECT_EQ(psp_load_u32(OBJ + 148), 0u - 30 * 1024);
  psp_store_u8(OBJ + 20, 2);
  update();
  EXPECT_EQ(state(), 0x09BFE0B0u);
  EXPECT_EQ(psp_load_float(OBJ + 64), 40.0f);
  EXPECT_EQ(psp_load_u8(OBJ + 20), 0u);
}

// The height starts at 11. The first update keeps it there, the second makes the velocity -1
// before moving, giving 10, and the third makes it -2, giving 8.
TEST_F(DeployedUpdateTest, ReflectedFlightIsStraightWhileTheCounterIsNegative) {
  psp_store_u8(OBJ + 139, 255);
  psp_store_u16(OBJ + 194, static_cast<u16>(-2));
  psp_store_float(OBJ + 164, 0.0f);
  psp_store_float(OBJ + 180, -1.0f);
  set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
  update();  // counter -1: no gravity
  EXPECT_EQ(psp_load_float(OBJ + 164), 0.0f);
  EXPECT_EQ(psp_load_u8(OBJ + 29), 99u);
  update();  // counter 0: gravity
  EXPECT_EQ(psp_load_float(OBJ + 164), -1.0f);
  EXPECT_EQ(psp_load_float(OBJ + 68), 10.0f);
  EXPECT_EQ(state(), 0x1234u);
  floor = 10.0f;  // at the floor exactly: landed
  update();
  EXPECT_EQ(state(), 0x09BFE130u);
  EXPECT_EQ(psp_load_u8(OBJ + 29), 0u);
  EXPECT_EQ(psp_load_float(OBJ + 68), 8.0f);  // not moved onto the floor
}

// For kind 22 finish gives back the entry at +132 and the pair at +228 and +244. Both sides are
// cleared each time: the pointer in the object and the used byte in the manager.
TEST_F(DeployedUpdateTest, FinishGivesBackItsEntries) {
  for (u32 i = 0; i < 3; ++i) psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + i, 1);
  psp_store_u8(OBJ + 13, 22);
  psp_store_u32(OBJ + 132, slot(0));
  psp_store_u32(OBJ + 228, slot(1));
  psp_store_u32(OBJ + 244, slot(2));
  psp_store_u8(OBJ + 20, 2);
  reg(R_A0) = OBJ;
  run(gt::deployed_object_finish::address);
  EXPECT_EQ(state(), 0x09BFE110u);
  EXPECT_EQ(psp_load_u8(OBJ + 20), 0u);
  for (u32 at : {132u, 228u, 244u}) EXPECT_EQ(psp_load_u32(OBJ + at), 0u) << at;
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + i), 0u) << i;
  // Another kind keeps its records.
  psp_store_u8(OBJ + 13, 21);
  psp_store_u32(OBJ + 228, slot(1));
  psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + 1, 1);
  reg(R_A0) = OBJ;
  // +132 is 0 by now, so this run also covers finish without an entry there.
  run(gt::deployed_object_finish::address);
  EXPECT_EQ(psp_load_u32(OBJ + 228), slot(1));
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + 1), 1u);
}

TEST_F(DeployedUpdateTest, FreeingThePairAloneKeepsTheCallersRegisters) {
  psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + 1, 1);
  psp_store_u32(OBJ + 244, slot(1));
  reg(R_A0) = OBJ;
  run(gt::deployed_object_free_entry_pair::address);  // run checks s0-s7 came back
  EXPECT_EQ(psp_load_u32(OBJ + 244), 0u);
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + 1), 0u);
}

// The two records lie 16 bytes apart, each with a mode at +0, the entry's address at +4, counter a
// at +8 and counter b at +10. Modes 0 and 1 run side by side for 70 frames, enough to pass the cap
// of 65.
TEST_F(DeployedUpdateTest, PairCountersRunAndClearTheQueuedBit) {
  psp_store_u16(OBJ + 224, 0);
  psp_store_u16(OBJ + 240, 1);
  psp_store_u32(OBJ + 228, slot(0));
  psp_store_u32(OBJ + 244, slot(1));
  std::vector<u32> a0, b0, a1, b1;
  for (u32 frame = 0; frame < 70; ++frame) {
    // Set again in each frame, so that the 3 below proves the bit is cleared every time.
    psp_store_u32(slot(0) + 4, 7);
    reg(R_A0) = OBJ;
    run(gt::deployed_object_tick_entry_pair::address);
    a0.push_back(psp_load_u16(OBJ + 232));
    b0.push_back(psp_load_u16(OBJ + 234));
    a1.push_back(psp_load_u16(OBJ + 248));
    b1.push_back(psp_load_u16(OBJ + 250));
    EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);
  }
  EXPECT_EQ((std::vector<u32>(a1.begin(), a1.begin() + 6)), (std::vector<u32>{1, 2, 3, 4, 1, 2}));
  // Index 64 is frame 65, the first at the cap; index 69 is frame 70, which would read 70 without
  // it.
  EXPECT_EQ(b1[64], 65u);
  EXPECT_EQ(b1[69], 65u);  // held at the cap
  EXPECT_EQ((std::vector<u32>(a0.begin(), a0.begin() + 5)), (std::vector<u32>{1, 2, 3, 4, 1}));
  EXPECT_EQ(a0[16], 1u);  // held once counter b reaches 17
  // Without the hold, frame 19 would give (19 - 1) % 4 + 1 = 3.
  EXPECT_EQ(a0[18], 1u);
  EXPECT_EQ(b0[69], 70u);  // not limited for mode 0
  // A record of another mode counts both and is cleared when both are positive.
  psp_store_u16(OBJ + 224, 5);
  // 0xFFFF is -1 as a signed halfword, so one tick brings it to 0, which is not yet positive.
  psp_store_u16(OBJ + 232, 0xFFFF);
  psp_store_u16(OBJ + 234, 3);
  psp_store_u32(slot(0) + 4, 7);
  reg(R_A0) = OBJ;
  run(gt::deployed_object_tick_entry_pair::address);
  EXPECT_EQ(psp_load_u16(OBJ + 232), 0u);
  EXPECT_EQ(psp_load_u16(OBJ + 234), 4u);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 7u);  // counter a is 0: not yet
}
