// stage046's per-frame update: the periodic spawn four times in 60 frames, one class-33 record
// per present progress entry on its tick (65 above the entry's position, with the descriptor's
// part number), the condition counter, and the AreaObject update last, with the frame restored.
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage_object.h"
#include "kit_gen/stage046.h"

namespace {

namespace eb = game::eboot;

// AREA is kept apart from OBJECT so that the test can tell the area object found through the
// manager from the object being updated.
constexpr u32 OBJECT = 0x09E00000, AREA = 0x09E01000, VTABLE = 0x09E02000, DESCRIPTOR_GETTER = 0x09E03000,
              DESCRIPTOR = 0x09E04000, MANAGER = 0x09E05000, STATE = 0x09000000, PROGRESS = 0x09E06000;
// Addresses at which the periodic spawn and the condition check are faked.
constexpr u32 SPAWN_AT = 0x09C610C8, CONDITION = 0x09C2AB58;
constexpr u32 G = STATE + GAME_STATE_AREA_PROGRESS;

// Holds copies of the two quads, because they lie in the update's own stack frame and must be read
// while the creator is being called.
struct Made {
  u32 part;
  float position[4], size[4];
};

class Stage046UpdateTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(&game::stage046::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    // The update looks for the area object in the manager and takes the descriptor method from
    // that object's table.
    psp_store_u32(MANAGER, AREA);
    psp_store_u32(AREA, VTABLE);
    psp_store_u32(VTABLE + AREA_OBJECT_VT_DESCRIPTOR, DESCRIPTOR_GETTER);
    psp_store_u16(DESCRIPTOR + 38, 0xFFF3);  // read signed
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // Entry i gets x = 10i + 1, y = 10i + 2 and z = 10i + 3, so a record's x alone tells which
    // entry made it: 41 means entry 4.
    for (u32 i = 0; i < 5; ++i) {
      psp_store_float(0x09D64CB0 + 16 * i, 10.0f * i + 1);
      psp_store_float(0x09D64CB0 + 16 * i + 4, 10.0f * i + 2);
      psp_store_float(0x09D64CB0 + 16 * i + 8, 10.0f * i + 3);
    }
    fake_fn(SPAWN_AT, [this] {
      EXPECT_EQ(reg(R_A0), 0x09D64CA0u);
      EXPECT_EQ(reg(R_A1), 11u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      ++spawns;
    });
    fake_fn(DESCRIPTOR_GETTER, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      reg(R_V0) = DESCRIPTOR;
    });
    // Takes the part number from a2 and follows a3 and t0 to the position and size quads.
    fake_fn(eb::area_create_scattered_part::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_S3), OBJECT);
      Made m{reg(R_A2), {}, {}};
      for (u32 k = 0; k < 4; ++k) {
        m.position[k] = psp_load_float(reg(R_A3) + 4 * k);
        m.size[k] = psp_load_float(reg(R_T0) + 4 * k);
      }
      made.push_back(m);
    });
    fake_fn(CONDITION, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      reg(R_V0) = condition;
    });
    // Comparing the number of records made so far with the expected total catches a base update
    // that runs before the entry loop has finished.
    fake_fn(eb::area_object_update::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(made.size(), records_before_base) << "the AreaObject update runs last";
      ++bases;
    });
  }
  // A test must set expected_records before calling this, since the value is copied for the check
  // inside the base update. The frame goes to the object's own counter, which times the periodic
  // spawn; the entries follow the separate counter in the game state.
  void update(u32 frame) {
    psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, frame);
    records_before_base = expected_records;
    reg(R_A0) = OBJECT;
    call(game::stage046::stage046_update::address);
  }
  u32 spawns = 0, bases = 0, condition = 0;
  size_t expected_records = 0, records_before_base = 0;
  std::vector<Made> made;
};

TEST_F(Stage046UpdateTest, SpawnsFourTimesInSixtyFrames) {
  // The spawn depends on the frame modulo 60 being 0, 15, 30 or 45. At the top of the halfword
  // range, 65535 leaves 15 and spawns, while 65534 leaves 14 and does not.
  const struct {
    u32 frame;
    u32 spawns;
  } cases[] = {{0, 1}, {15, 1}, {30, 1}, {45, 1}, {60, 1}, {75, 1}, {1, 0}, {14, 0}, {44, 0}, {59, 0}, {50, 0}, {65535, 1}, {65534, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    spawns = 0;
    update(c.frame);
    EXPECT_EQ(spawns, c.spawns);
  }
  // The base update has to run once per call, whether or not that frame spawned anything.
  EXPECT_EQ(bases, std::size(cases));
  EXPECT_TRUE(made.empty());
}

TEST_F(Stage046UpdateTest, PresentEntriesMakeARecordOnTheirTick) {
  psp_store_u8(STATE + GAME_STATE_AREA_PROGRESS_ENTRY_LAST, 2);  // entries 0..2
  psp_store_u16(STATE + GAME_STATE_AREA_PROGRESS_ENTRIES, 7);
  // Entries are 8 bytes apart, so +16 is entry 2. The value 0x100 has a zero low byte, so the
  // entry counts as present only if the whole halfword is tested.
  psp_store_u16(STATE + GAME_STATE_AREA_PROGRESS_ENTRIES + 16, 0x100);
  psp_store_u16(STATE + GAME_STATE_AREA_PROGRESS_ENTRIES + 24, 1);  // beyond the count
  // Entry i fires when the counter plus 32i is a multiple of 128: at 64, entry 2 gives 64 + 64 =
  // 128, while entry 0 gives 64 and stays quiet.
  const struct {
    u32 tick;
    std::vector<u32> entries;
  } cases[] = {
      {0, {0}}, {128, {0}}, {64, {2}}, {96, {}},  // entry 1's tick, but it is absent
      {32, {}},                                   // entry 3's tick, beyond the count
      {1, {}}, {0xFFC0, {2}},                     // 0xFFC0 + 2 x 32 is 0x10000
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tick);
    made.clear();
    expected_records = c.entries.size();
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.tick);
    // Frame 7 is not one of the periodic spawn's frames, so only the entries are at work here.
    update(7);
    ASSERT_EQ(made.size(), c.entries.size());
    for (size_t k = 0; k < made.size(); ++k) {
      const float base = 10.0f * c.entries[k];
      // The descriptor's 0xFFF3 arrives sign-extended to 32 bits.
      EXPECT_EQ(made[k].part, 0xFFFFFFF3u);
      EXPECT_EQ(made[k].position[0], base + 1);
      EXPECT_EQ(made[k].position[1], base + 2 + 65.0f);
      EXPECT_EQ(made[k].position[2], base + 3);
      EXPECT_EQ(made[k].position[3], 0.0f);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(made[k].size[i], 64.0f);
      EXPECT_EQ(made[k].size[3], 0.0f);
    }
  }
}

// With five entries 32 ticks apart in a cycle of 128, entries 0 and 4 share a tick, and the other
// three each have one to themselves.
TEST_F(Stage046UpdateTest, AllFiveEntriesOnOneTick) {
  psp_store_u8(STATE + GAME_STATE_AREA_PROGRESS_ENTRY_LAST, 4);
  for (u32 i = 0; i < 5; ++i) psp_store_u16(STATE + GAME_STATE_AREA_PROGRESS_ENTRIES + 8 * i, 1);
  psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, 0);  // entry 4: 128
  expected_records = 2;
  update(7);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].position[0], 1.0f);
  EXPECT_EQ(made[1].position[0], 41.0f);
  for (const u32 entry : {1u, 2u, 3u}) {
    SCOPED_TRACE(entry);
    made.clear();
    expected_records = 1;
    // Picks the tick on which the sum reaches 128: 96 for entry 1, 64 for entry 2 and 32 for entry
    // 3.
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, 128 - 32 * entry);
    update(7);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].position[0], 10.0f * entry + 1);
  }
}

TEST_F(Stage046UpdateTest, CountsFramesWhileTheConditionHolds) {
  const u32 counter = OBJECT + STAGE_OBJECT_CONDITION_FRAMES;
  // Only a result of exactly 1 counts, so 2 and 0x101 leave the counter at 5. The counter does not
  // saturate: 0xFFFF goes on to 0.
  const struct {
    u32 condition, before, after;
  } cases[] = {{1, 0, 1}, {1, 320, 321}, {1, 0xFFFF, 0}, {0, 5, 5}, {2, 5, 5}, {0x101, 5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    condition = c.condition;
    psp_store_u16(counter, c.before);
    // Marks the neighbouring halfword, which a 32-bit store to the counter would overwrite.
    psp_store_u16(counter + 2, 0xABCD);
    update(7);
    EXPECT_EQ(psp_load_u16(counter), c.after);
    EXPECT_EQ(psp_load_u16(counter + 2), 0xABCDu) << "a halfword store";
  }
}

}  // namespace
