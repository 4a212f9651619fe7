// The process scheduler: the per-frame pass (updates, finished processes destroyed, freed and
// followed up in their slot), the busy test, and process starts by kind through the kind table
// with their refusals and the ScreenFade built in its case entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_records/eboot/process_table.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the scheduler on a table laid out by hand at SCHED and compares a text log of the calls it
// made with the expected order. The heap, the constructors and the processes' virtual methods are
// fakes that append to that log, while the busy test, the case entries and the frame pass are the
// real code. SetUp fills the kind table that process_start jumps through and the virtual table in
// which the pass finds destroy and update. A test that runs a frame over live processes installs
// the UPDATE fake itself.
constexpr u32 SCHED = 0x08B00000;
constexpr u32 HEAP = SCHED + 0x14010;
constexpr u32 VT = 0x08C00000;  // the test processes' virtual table
constexpr u32 UPDATE = 0x08C10000, DESTROY = 0x08C10100;

// One row per kind, kind 1 first, so a kind's row is KINDS[kind - 1]. A constructor of 0 marks
// kind 12, whose object is built inside its case entry.
struct Kind {
  u32 entry, size, constructor;
};
const Kind KINDS[] = {
    {0x088956a8, 32, eb::start_process_construct::address},
    {0x08895730, 48, eb::task_process63_construct::address},
    {0x088957b8, 36, eb::overlay_pair_loader_construct::address},
    {0x08895840, 160, eb::fade_load_machine_init::address},
    {0x088958c8, 36, eb::overlay_load_scene_construct::address},
    {0x08895950, 60, eb::task_process66_construct::address},
    {0x088959d8, 100, eb::task_process67_construct::address},
    {0x08895a60, 104, eb::task_process68_construct::address},
    {0x08895ae8, 0x129B0, eb::overlay_switch_object_ctor::address},
    {0x08895b78, 120, eb::overlay_control_create::address},
    {0x08895c00, 112, eb::task_process71_construct::address},
    {0x08895c88, 52, 0},
    {0x08895d78, 536, eb::arcade_process_construct::address},
    {0x08895e00, 32, eb::overlay_load_machine_init::address},
};

class SchedulerTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 next_block = 0x08B01000;
  bool heap_full = false;
  u32 callback_set = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The table is indexed by the kind itself, hence k + 1; word 0 is not filled because kind 0 is
    // refused before the jump.
    for (u32 k = 0; k < 14; ++k) psp_store_u32(PROCESS_SCHEDULER_KIND_TABLE + 4 * (k + 1), KINDS[k].entry);
    psp_store_u32(VT + 8, DESTROY);
    psp_store_u32(VT + 12, UPDATE);
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), HEAP);
      EXPECT_EQ(reg(R_A2), 16u);
      log.push_back("alloc " + std::to_string(reg(R_A1)));
      reg(R_V0) = heap_full ? 0 : next_block;
      // Blocks lie 0x200 apart whatever size was asked for, even the 0x129B0 of kind 9. That is
      // enough here, since the constructor fakes and the slot filling write only to a block's
      // first 24 bytes.
      next_block += 0x200;
    });
    // process_start passes the size in a0 and the storage in a1, and placement hands the storage
    // back.
    fake_fn(eb::placement_new::address, [this] { reg(R_V0) = reg(R_A1); });
    for (const Kind& k : KINDS) {
      if (k.constructor == 0) continue;
      fake_fn(k.constructor, [this, k] {
        log.push_back("construct " + std::to_string(k.size));
        // The constructed object gets the test's virtual table, so a follow-up process can be
        // updated by a later frame.
        psp_store_u32(reg(R_A0), VT);
        reg(R_V0) = reg(R_A0);
      });
    }
    fake_fn(eb::heap_free::address, [this] {
      EXPECT_EQ(reg(R_A0), HEAP);
      // Log entries carry the low 16 bits of an address in decimal: 0x08B08100 is logged as 33024.
      log.push_back("free " + std::to_string(reg(R_A1) & 0xFFFF));
    });
    fake_fn(DESTROY, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("destroy " + std::to_string(reg(R_A0) & 0xFFFF));
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x089AD40Cu);
      reg(R_V0) = callback_set;
    });
  }
  void start(u32 slot, u32 kind) {
    reg(R_A0) = SCHED, reg(R_A1) = slot, reg(R_A2) = kind;
    call(eb::process_start::address);
  }
  void frame() {
    reg(R_A0) = SCHED;
    call(eb::process_scheduler_frame::address);
  }
  static u32 slot(u32 n) { return psp_load_u32(SCHED + 4 * n); }
  // A process of the test table in `slot` with its state and follow-up kind.
  static void place(u32 n, u32 object, u32 state, u32 follow_up) {
    // Slots are the words at the start of the scheduler. The state byte at +17 and the follow-up
    // kind at +24 are written as plain offsets, so the test also pins the record's layout.
    psp_store_u32(SCHED + 4 * n, object);
    psp_store_u32(object, VT);
    psp_store_u8(object + 17, state);
    psp_store_u32(object + 24, follow_up);
  }
};

TEST_F(SchedulerTest, EveryKindStartsInItsSlot) {
  for (u32 kind = 1; kind <= 14; ++kind) {
    SCOPED_TRACE(kind);
    if (kind == 12) continue;
    log.clear();
    // All kinds share slot 3, and a slot still holding the previous kind's process would be busy
    // and refuse the start.
    psp_store_u32(SCHED + 4 * 3, 0);
    // Noted before the start, because the allocation fake moves next_block on.
    const u32 block = next_block;
    // Dirties the start delay, so the 0 expected below must have been written when the slot was
    // filled.
    psp_store_u8(block + 18, 0x55);
    start(0x103, kind);  // the slot's low byte counts
    const Kind& k = KINDS[kind - 1];
    EXPECT_EQ(log, (std::vector<std::string>{"alloc " + std::to_string(k.size), "construct " + std::to_string(k.size)}));
    ASSERT_EQ(slot(3), block);
    EXPECT_EQ(psp_load_u8(block + 16), 3u);
    EXPECT_EQ(psp_load_u8(block + 17), 2u);
    EXPECT_EQ(psp_load_u8(block + 18), 0u);
    EXPECT_EQ(psp_load_u32(block + 20), kind);
  }
}

TEST_F(SchedulerTest, RefusedStarts) {
  place(1, 0x08B08000, 3, 0);
  struct Case {
    u32 slot, kind;
  } const CASES[] = {{1, 2}, {0, 0}, {0, 15}, {0, 0xFFFFFFFF}, {4, 2}, {0x104, 2}, {0xFF, 1}};
  // In order: a busy slot, kind 0, the first kind past the table, a kind that is huge when taken
  // as unsigned, then slots 4, 0x104 (low byte 4) and 0xFF. The busy test answers 0 for slots past
  // the fourth, so it is the case entry's own check that stops those.
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.kind);
    log.clear();
    start(c.slot, c.kind);
    // An empty log means the refusal came before any allocation.
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(slot(1), 0x08B08000u);
  heap_full = true;
  start(2, 3);
  // With no storage the start ends after the allocation: nothing is constructed and the slot stays
  // empty.
  EXPECT_EQ(log, std::vector<std::string>{"alloc 36"});
  EXPECT_EQ(slot(2), 0u);
}

TEST_F(SchedulerTest, ScreenFadeBuiltInItsCaseEntry) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x089AD40C + 4 * i, 0x100 + i);
  for (u32 set : {0u, 1u}) {
    SCOPED_TRACE(set);
    callback_set = set;
    psp_store_u32(SCHED + 8, 0);
    const u32 block = next_block;
    // Marks the three callback words at +4, +8 and +12, to tell a copied record from one left
    // alone.
    for (u32 i = 4; i < 16; i += 4) psp_store_u32(block + i, 0xEEEEEEEE);
    start(2, 12);
    ASSERT_EQ(slot(2), block);
    EXPECT_EQ(psp_load_u32(0x089CC01C), block);
    // The class's own table must be the one that remains, as it is stored over the base table
    // last.
    EXPECT_EQ(psp_load_u32(block), 0x089BAA94u);
    // When the default callback is not set, the words are not cleared but keep what the storage
    // held.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(block + 4 + 4 * i), set ? 0x100 + i : 0xEEEEEEEE);
    EXPECT_EQ(psp_load_u8(block + 17), 2u);
    EXPECT_EQ(psp_load_u32(block + 20), 12u);
  }
}

TEST_F(SchedulerTest, BusyTest) {
  place(0, 0x08B08000, 3, 0);
  // Only the low byte names the slot: 0x100 is slot 0 and busy, 0x104 is slot 4 and 0xFFFFFFFF is
  // slot 255, neither of which exists.
  struct Case {
    u32 slot, busy;
  } const CASES[] = {{0, 1}, {1, 0}, {0x100, 1}, {4, 0}, {0x104, 0}, {0xFFFFFFFF, 0}};
  psp_store_u32(SCHED + 16, 0x08B09000);  // the word after the slots never counts
  for (const Case& c : CASES) {
    reg(R_A0) = SCHED, reg(R_A1) = c.slot;
    call(eb::process_slot_busy::address);
    EXPECT_EQ(reg(R_V0), c.busy) << c.slot;
  }
}

TEST_F(SchedulerTest, FrameUpdatesAndReplacesFinishedProcesses) {
  // Slot 0 runs; slot 1 finishes in its update with follow-up 3; slot 2 was finished already
  // (no update) with no follow-up; slot 3 is held finished (0x81) and keeps running.
  place(0, 0x08B08000, 3, 0);
  place(1, 0x08B08100, 3, 3);
  place(2, 0x08B08200, 1, 0);
  place(3, 0x08B08300, 0x81, 0);
  fake_fn(UPDATE, [this] {
    log.push_back("update " + std::to_string(reg(R_A0) & 0xFFFF));
    // Finishing inside the update makes the pass destroy and replace the process in the same
    // visit, as it reads the state again after the call.
    if (reg(R_A0) == 0x08B08100) psp_store_u8(reg(R_A0) + 17, 1);
  });
  const u32 follow = next_block;
  frame();
  // Each slot is dealt with completely before the next. The follow-up is started after its slot's
  // update call, so no update of it appears in this pass.
  EXPECT_EQ(log, (std::vector<std::string>{"update " + std::to_string(0x8000), "update " + std::to_string(0x8100),
                                           "destroy " + std::to_string(0x8100), "free " + std::to_string(0x8100),
                                           "alloc 36", "construct 36", "destroy " + std::to_string(0x8200),
                                           "free " + std::to_string(0x8200), "update " + std::to_string(0x8300)}));
  EXPECT_EQ(slot(0), 0x08B08000u);
  EXPECT_EQ(slot(1), follow);
  EXPECT_EQ(psp_load_u8(follow + 16), 1u);
  EXPECT_EQ(psp_load_u32(follow + 20), 3u);
  EXPECT_EQ(slot(2), 0u);
  EXPECT_EQ(slot(3), 0x08B08300u);
  // The follow-up gets its first update in the next pass.
  log.clear();
  // The UPDATE fake does not step the state machine, so the state is moved on by hand. The pass
  // would update state 2 as well, since it singles out only state 1.
  psp_store_u8(follow + 17, 3);
  frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "update " + std::to_string(follow & 0xFFFF)), 1);
}

}  // namespace
