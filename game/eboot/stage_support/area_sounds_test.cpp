// Positioned area sounds: starting, updating and releasing a slot's sound, the ambient walk and
// the clearing of the slot flags, with the sound manager and the area object faked.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game/eboot/stage_support/stage_support_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace eb = game::eboot;

// Runs the area manager's sound bodies against a sound manager whose entry points are faked, and
// checks which request each call sends. A fake level decides whether a sound is heard, and the
// slot's flag byte in guest memory decides whether a heard sound is started or updated. That byte
// lives on between calls, so the order of the calls within a test matters. The ambient fixture
// adds a faked area object that hands out a descriptor with a table of entries, and walks that
// table through the same slots.
constexpr u32 SOUNDS = 0x08B00000;
constexpr u32 POSITION = 0x08B10000;
constexpr u32 AREA_OBJECT = 0x08B20000;
constexpr u32 AREA_VTABLE = 0x08B21000;
constexpr u32 DESCRIPTOR_FN = 0x08B22000;
constexpr u32 DESCRIPTOR = 0x08B23000;
constexpr u32 AMBIENT = 0x08B24000;

// One faked call's arguments: a1 to a3, t0 to t3 and three stack arguments, with kind telling
// which fake was reached: 1 for a release, 2 for a start, 3 for an update. Entries of level_args
// fill in just a1 and a2.
struct Request {
  u32 kind = 0, a1 = 0, a2 = 0, a3 = 0, t0 = 0, t1 = 0, t2 = 0, t3 = 0, stack0 = 0, stack1 = 0, stack2 = 0;
};

class AreaSoundsTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(AREA_MANAGER_PTR, STATIC_AREA_MANAGER);
    // The level fake stands between the slot logic and the request: 0 means out of hearing, and
    // the tests use 1, 20, 40 and 50 as audible levels.
    fake_fn(eb::positioned_sound_level::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      level_args.push_back({0, reg(R_A1), reg(R_A2)});
      reg(R_V0) = level;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] { record(1); });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      record(2);
      reg(R_V0) = start_result;
    });
    // Returns 0x55 so that the 0 expected from an update must be set by the body itself, not
    // passed on from this call.
    fake_fn(eb::sound_effect_request_at_b::address, [this] {
      record(3);
      reg(R_V0) = 0x55;
    });
  }

  // Must run inside the fake, while sp still points at the caller's outgoing arguments. The third
  // stack argument is read as a byte, so nothing is checked about the bytes above it.
  void record(u32 kind) {
    EXPECT_EQ(reg(R_A0), SOUNDS);
    const u32 sp = reg(R_SP);
    requests.push_back({kind, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2),
                        reg(R_T3), psp_load_u32(sp), psp_load_u32(sp + 4), psp_load_u8(sp + 8)});
  }

  // area_sound_keep for slot `slot` with fixed a1 = 6, sound 77, a3 = 9, t0 = 128, range 3.
  u32 keep(u32 slot) {
    reg(R_A0) = STATIC_AREA_MANAGER;
    reg(R_A1) = 6;
    reg(R_A2) = 77;
    reg(R_A3) = 9;
    reg(R_T0) = 128;
    reg(R_T1) = slot;
    reg(R_T2) = POSITION;
    reg(R_T3) = 3;
    call(eb::area_sound_keep::address);
    return reg(R_V0);
  }

  // One byte per slot, indexed directly by the slot number; the tests use slots 0 to 255.
  u8 flag(u32 slot) { return psp_load_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS + slot); }

  u32 level = 0;
  u32 start_result = 0x1234;
  std::vector<Request> level_args;
  std::vector<Request> requests;
};

// Takes slot 5 through its whole cycle: start, update, release, then silence. Each step relies on
// the flag left by the one before.
TEST_F(AreaSoundsTest, KeepStartsUpdatesAndReleases) {
  level = 40;
  EXPECT_EQ(keep(5), 0x1234u);
  ASSERT_EQ(requests.size(), 1u);
  // Copied by value, because the later calls push into the same vector and may move its elements.
  const Request start = requests[0];
  EXPECT_EQ(start.kind, 2u);
  EXPECT_EQ(start.a1, 6u);
  EXPECT_EQ(start.a2, 77u);
  EXPECT_EQ(start.a3, 9u);
  EXPECT_EQ(start.t0, 128u);
  // The slot travels in t1 for a start, in t0 for an update and in a3 for a release.
  EXPECT_EQ(start.t1, 5u);
  EXPECT_EQ(start.t2, POSITION);
  EXPECT_EQ(start.t3, 3u);
  EXPECT_EQ(start.stack0, 0u);
  EXPECT_EQ(start.stack1, 0u);
  EXPECT_EQ(start.stack2, 0u);
  EXPECT_EQ(flag(5), 1u);
  ASSERT_EQ(level_args.size(), 1u);
  EXPECT_EQ(level_args[0].a1, POSITION);
  EXPECT_EQ(level_args[0].a2, 3u);

  // Still audible: an update without the sound id; the result is 0.
  EXPECT_EQ(keep(5), 0u);
  ASSERT_EQ(requests.size(), 2u);
  const Request update = requests[1];
  EXPECT_EQ(update.kind, 3u);
  EXPECT_EQ(update.a1, 6u);
  // Without the sound id the later arguments move down one register: 9 goes from a3 to a2, 128
  // from t0 to a3, the slot from t1 to t0, the position from t2 to t1 and the range from t3 to t2.
  EXPECT_EQ(update.a2, 9u);
  EXPECT_EQ(update.a3, 128u);
  EXPECT_EQ(update.t0, 5u);
  EXPECT_EQ(update.t1, POSITION);
  EXPECT_EQ(update.t2, 3u);
  EXPECT_EQ(update.t3, 0u);
  EXPECT_EQ(update.stack0, 0u);
  EXPECT_EQ(flag(5), 1u);

  // Out of hearing: one release, the flag cleared; a second inaudible call issues nothing.
  level = 0;
  EXPECT_EQ(keep(5), 0u);
  ASSERT_EQ(requests.size(), 3u);
  const Request release = requests[2];
  EXPECT_EQ(release.kind, 1u);
  EXPECT_EQ(release.a1, 6u);
  EXPECT_EQ(release.a2, 128u);
  EXPECT_EQ(release.a3, 5u);
  EXPECT_EQ(release.t0, 0u);
  EXPECT_EQ(flag(5), 0u);
  EXPECT_EQ(keep(5), 0u);
  EXPECT_EQ(requests.size(), 3u);
  // The start and the release must touch slot 5's byte alone, so the other 255 are still 0.
  for (u32 s = 0; s < 256; ++s) {
    if (s != 5) {
      EXPECT_EQ(flag(s), 0u) << s;
    }
  }
}

// Uses the two ends of the slot range. Slot 0 is silent and inaudible, so there is nothing to
// release; slot 255 gets a start that returns 0xFFFFFFFF.
TEST_F(AreaSoundsTest, RefusedStartStillMarksTheSlotAndInaudibleSilentSlotIssuesNothing) {
  level = 0;
  EXPECT_EQ(keep(0), 0u);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(flag(0), 0u);

  level = 1;
  start_result = 0xFFFFFFFF;
  // The failing result is handed back unchanged and the flag is set all the same, so the next call
  // for the slot sends an update (kind 3) and does not try the start again.
  EXPECT_EQ(keep(255), 0xFFFFFFFFu);
  EXPECT_EQ(flag(255), 1u);
  EXPECT_EQ(keep(255), 0u);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].kind, 3u);
}

TEST_F(AreaSoundsTest, FlagsClearAllowsANewStart) {
  for (u32 s = 0; s < 256; ++s) psp_store_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS + s, 1);
  // Marker bytes just before and just after the 256 flags: a clear that runs one byte too far at
  // either end would wipe one of them.
  psp_store_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS - 1, 0x77);
  psp_store_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS + 256, 0x66);
  reg(R_A0) = STATIC_AREA_MANAGER;
  call(eb::area_sound_flags_clear::address);
  for (u32 s = 0; s < 256; ++s) EXPECT_EQ(flag(s), 0u) << s;
  EXPECT_EQ(psp_load_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS - 1), 0x77u);
  EXPECT_EQ(psp_load_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS + 256), 0x66u);
  // Clearing forgets the sounds without sending a release for them.
  EXPECT_TRUE(requests.empty());

  level = 20;
  // Slot 7's flag was 1 before the clear, which would have made this an update; the start shows
  // that the cleared byte is what decides.
  keep(7);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, 2u);
}

// Adds the area object behind the manager. The walk finds its table and count in the descriptor,
// which each test fills in before calling run().
class AmbientSoundsTest : public AreaSoundsTest {
 protected:
  void SetUp() override {
    AreaSoundsTest::SetUp();
    // The call is resolved through guest memory: manager to object, object to its vtable, vtable
    // slot to the faked function. Each link has to be stored before run().
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + AREA_OBJECT_VT_DESCRIPTOR, DESCRIPTOR_FN);
    fake_fn(DESCRIPTOR_FN, [this] {
      EXPECT_EQ(reg(R_A0), AREA_OBJECT);
      ++descriptor_calls;
      reg(R_V0) = DESCRIPTOR;
    });
    level = 50;  // every entry audible: each served entry issues one start request
  }

  // Writes entry i of the table, 32 bytes apart; a nonzero `disable` makes the walk skip it. The
  // values differ per entry, so entry 2 shows up as 12, 102 and 22. The position at +16 is not
  // written, since the tests compare its address alone.
  void entry(u32 i, u32 disable) {
    const u32 e = AMBIENT + 32 * i;
    psp_store_u32(e + AREA_SOUND_ENTRY_ROUTE, disable);
    psp_store_u32(e + AREA_SOUND_ENTRY_BANK, 10 + i);
    psp_store_u32(e + AREA_SOUND_ENTRY_ID, 100 + i);
    psp_store_u32(e + AREA_SOUND_ENTRY_PARAM, 20 + i);
  }

  void run() {
    reg(R_A0) = STATIC_AREA_MANAGER;
    call(eb::area_ambient_sounds_update::address);
  }

  u32 descriptor_calls = 0;
};

// Entry i owns slot i + 1, and a skipped entry keeps its slot: entry 2 plays in slot 3 while slot
// 2 stays unused.
TEST_F(AmbientSoundsTest, WalkServesEnabledEntriesInSlotsFromOne) {
  psp_store_u32(DESCRIPTOR + STAGE_DESCRIPTOR_WORD_52, AMBIENT);
  psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_BYTE_63, 3);
  entry(0, 0);
  entry(1, 1);
  entry(2, 0);
  run();
  ASSERT_EQ(requests.size(), 2u);
  const u32 served[] = {0, 2};
  for (u32 k = 0; k < 2; ++k) {
    const u32 i = served[k];
    EXPECT_EQ(requests[k].kind, 2u);
    EXPECT_EQ(requests[k].a1, 10 + i);
    EXPECT_EQ(requests[k].a2, 100 + i);
    EXPECT_EQ(requests[k].a3, 0u);
    // Not a value from the table: entry() never stores 192, so the walk supplies it.
    EXPECT_EQ(requests[k].t0, 192u);
    EXPECT_EQ(requests[k].t1, i + 1);
    // The position is passed as an address inside the entry, for entry 2 AMBIENT + 64 + 16 =
    // AMBIENT + 80.
    EXPECT_EQ(requests[k].t2, AMBIENT + 32 * i + 16);
    EXPECT_EQ(requests[k].t3, 20 + i);
    EXPECT_EQ(level_args[k].a1, AMBIENT + 32 * i + 16);
    EXPECT_EQ(level_args[k].a2, 20 + i);
  }
  EXPECT_EQ(flag(0), 0u);
  EXPECT_EQ(flag(1), 1u);
  EXPECT_EQ(flag(2), 0u);
  EXPECT_EQ(flag(3), 1u);
  EXPECT_EQ(descriptor_calls, 4u);  // once at the start and once after every entry

  // The next frame updates the two sounds in their slots.
  run();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[2].kind, 3u);
  // An update carries its slot in t0, so these are slots 1 and 3, whose flags the first run set.
  EXPECT_EQ(requests[2].t0, 1u);
  EXPECT_EQ(requests[3].kind, 3u);
  EXPECT_EQ(requests[3].t0, 3u);
}

// The count grows from 2 to 4 while entry 0 is being served. A walk that read it once would stop
// after two requests.
TEST_F(AmbientSoundsTest, CountIsReReadAfterEveryEntry) {
  psp_store_u32(DESCRIPTOR + STAGE_DESCRIPTOR_WORD_52, AMBIENT);
  psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_BYTE_63, 2);
  for (u32 i = 0; i < 4; ++i) entry(i, 0);
  fake_fn(eb::sound_effect_request_at::address, [this] {
    record(2);
    // record() has already pushed, so size 1 means the first start.
    if (requests.size() == 1) psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_BYTE_63, 4);
  });
  run();
  EXPECT_EQ(requests.size(), 4u);
}

TEST_F(AmbientSoundsTest, NoTableOrNoEntriesDoesNothing) {
  const struct {
    u32 table, count;
  } cases[] = {{0, 3}, {AMBIENT, 0}};
  // An enabled entry is in place, so in the second case it is the count of 0 that keeps it silent.
  entry(0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    descriptor_calls = 0;
    psp_store_u32(DESCRIPTOR + STAGE_DESCRIPTOR_WORD_52, c.table);
    psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_BYTE_63, c.count);
    run();
    // Neither case may even ask for a level, so the vector needs no clearing between them.
    EXPECT_TRUE(level_args.empty());
    EXPECT_EQ(descriptor_calls, 1u);
  }
}

}  // namespace
