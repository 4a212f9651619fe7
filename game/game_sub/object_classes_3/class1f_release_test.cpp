// The actor particle effect's release (which slots go back for each case the jump table names),
// its destructor and the owner-motion test.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_3/actor_particle_effect.h"
#include "kit_gen/game_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;

// Runs the release, the destructor and the owner-motion test on a hand-filled object and owner,
// with the calls they make replaced by fakes. For the release, the fakes write freed slots and the
// final kill into one log, so a single comparison covers which slots went back, in what order, and
// that the kill came last. The destructor test counts calls instead, and the motion test goes
// through a table of owner states with the expected answer and the expected number of frame
// checks. The fixture does not empty the log between runs, so a test that runs the release twice
// clears it itself.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OWNER = 0x08D20000;
constexpr u32 KILLED = 0xFFFFFFFF;  // marks the kill in the call log

// The case entries of the release and what each does.
constexpr u32 RECORDS_A = 0x09cac9f4, RECORDS_B = 0x09caca3c, PIECES = 0x09caca84, RECORDS_C = 0x09cacacc,
              KILL = 0x09cacb0c;

// Holds the call log shared by the two release fakes. The tests write the jump table themselves,
// so a case is reached by its label whatever kind is used.
class Class1fReleaseTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    fake_fn(gs::managed_slots_free::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
      log.push_back(reg(R_A1));
    });
    fake_fn(gs::managed_object_kill::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back(KILLED);
    });
  }
  static void record_slot(u32 i, u32 slot) {
    // Records are 48 bytes from offset 176 with the slot word 16 bytes in, so record 2 writes at
    // 176 + 96 + 16 = 288.
    psp_store_u32(OBJECT + 176 + 48 * i + 16, slot);
  }
  std::vector<u32> log;
};

TEST_F(Class1fReleaseTest, EachCaseFreesItsOwnSlotsThenKills) {
  struct Case {
    const char* name;
    u32 kind, target, count;
    std::vector<u32> log;
  };
  // Records 0..4 hold 0x100, 0, 0x300, 0x400, 0x500; the pieces 0x7000, 0, 0x7200; a decoy
  // word follows the pieces.
  const Case cases[] = {
      {"records A", 0, RECORDS_A, 4, {0x100, 0x300, 0x400, KILLED}},
      {"records B", 3, RECORDS_B, 5, {0x100, 0x300, 0x400, 0x500, KILLED}},
      {"records C", 6, RECORDS_C, 1, {0x100, KILLED}},
      {"empty run", 2, RECORDS_A, 0, {KILLED}},
      {"pieces", 4, PIECES, 5, {0x7000, 0x7200, KILLED}},
      {"pieces, no count", 5, PIECES, 0, {0x7000, 0x7200, KILLED}},
      {"kill only", 1, KILL, 5, {KILLED}},
      {"kind 7", 7, RECORDS_A, 5, {KILLED}},
      {"kind 255", 255, RECORDS_A, 5, {KILLED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 k = 0; k < 8; ++k) psp_store_u32(CLASS1F_RELEASE_CASES + 4 * k, KILL);
    psp_store_u32(CLASS1F_RELEASE_CASES + 4 * 7, RECORDS_B);  // a word past the table: never read
    // Only kinds 0 to 6 get their target written. Kinds 7 and 255 must reach the kill through the
    // bound check, without a table word.
    if (c.kind < 7) psp_store_u32(CLASS1F_RELEASE_CASES + 4 * c.kind, c.target);
    psp_store_u8(OBJECT + 36, c.kind);
    psp_store_u8(OBJECT + 707, c.count);
    const u32 slots[] = {0x100, 0, 0x300, 0x400, 0x500, 0x600};
    for (u32 i = 0; i < 6; ++i) record_slot(i, slots[i]);
    psp_store_u32(OBJECT + 736, 0x7000);
    psp_store_u32(OBJECT + 740, 0);
    psp_store_u32(OBJECT + 744, 0x7200);
    // This is where a fourth piece would be, 736 + 4 * 3 = 748, so a loop running one too far
    // would log 0x7300.
    psp_store_u32(OBJECT + 748, 0x7300);
    log.clear();
    reg(R_A0) = OBJECT;
    run(gs::class1f_release::address);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u32(OBJECT + 176 + 16), 0x100u);  // the slot words stay
  }
}

// The count is read again on every pass and the index is a byte: a count that a freeing call
// lowers ends the loop early; 255 records are all visited.
TEST_F(Class1fReleaseTest, RecordLoopRereadsTheCount) {
  psp_store_u32(CLASS1F_RELEASE_CASES, RECORDS_C);
  psp_store_u8(OBJECT + 36, 0);
  psp_store_u8(OBJECT + 707, 6);
  for (u32 i = 0; i < 6; ++i) record_slot(i, 0x100 + i);
  fake_fn(gs::managed_slots_free::address, [this] {
    log.push_back(reg(R_A1));
    // The count drops to 3 while index 1 is being freed. Index 2 is still below it and is freed,
    // then index 3 ends the loop.
    if (reg(R_A1) == 0x101) psp_store_u8(OBJECT + 707, 3);
  });
  reg(R_A0) = OBJECT;
  run(gs::class1f_release::address);
  EXPECT_EQ(log, (std::vector<u32>{0x100, 0x101, 0x102, KILLED}));

  log.clear();
  psp_store_u8(OBJECT + 707, 255);
  // Only records 254 and 255 hold slots. With a count of 255 the index stops at 255, before the
  // byte could wrap to 0, so 254 is freed and 255 is not.
  for (u32 i = 0; i < 256; ++i) record_slot(i, i == 254 || i == 255 ? 0x9000 + i : 0);
  reg(R_A0) = OBJECT;
  run(gs::class1f_release::address);
  EXPECT_EQ(log, (std::vector<u32>{0x9000 + 254, KILLED}));
}

TEST_F(Class1fReleaseTest, DestructorStoresTheTableAndDeletesOnAPositiveFlag) {
  u32 destructs = 0, deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
    // The class's own table must already be in the object's first word when the base destructor is
    // called.
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE048u);
    ++destructs;
  });
  fake_fn(gs::managed_object_delete::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++deletes;
  });
  const struct {
    u32 flag;
    u32 deletes;
  } flags[] = {{1, 1}, {0x7FFF, 1}, {0, 0}, {0xFFFF, 0}, {0x10000, 0}, {0x8000, 0}};
  // The flag counts as a signed 16-bit value: 0x7FFF is positive and deletes, 0xFFFF is -1, 0x8000
  // is -32768, and 0x10000 has a low half of 0, so those three do not.
  for (const auto& f : flags) {
    SCOPED_TRACE(f.flag);
    destructs = deletes = 0;
    // A stale first word, so the check in the fake passes only if this run stored the table.
    psp_store_u32(OBJECT, 0x1234);
    reg(R_A0) = OBJECT;
    reg(R_A1) = f.flag;
    run(gs::class1f_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(destructs, 1u);
    EXPECT_EQ(deletes, f.deletes);
  }
  destructs = 0;
  // A null object comes back as 0 without reaching the base destructor, even with a delete flag of
  // 1.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gs::class1f_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(destructs, 0u);
}

TEST_F(Class1fReleaseTest, OwnerMotionTest) {
  bool byte2009 = false, early = false;
  u32 frame_tests = 0;
  fake_fn(game::game_task::actor_byte2009_nonzero::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    reg(R_V0) = byte2009 ? 1 : 0;
  });
  fake_fn(game::eboot::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 70.0f);
    ++frame_tests;
    // The call answers whether the frame has been reached, so early gives 0, which the code under
    // test turns into 1.
    reg(R_V0) = early ? 0 : 1;
  });
  struct Case {
    u32 motion;
    bool byte2009, flag20, early;
    u32 want, frame_tests;
  };
  // Motions 1000 and 1057 lie just outside the list and 1004 in a gap of it. 1039 is not listed,
  // so its answer comes from the frame check, and only with bit 0x20 clear; with the bit set the
  // result is 0 and no frame check is made.
  const Case cases[] = {
      {1001, true, false, false, 1, 0},  {1056, true, true, false, 1, 0},   {1038, false, true, false, 1, 0},
      {1021, false, false, false, 0, 0}, {1004, true, false, false, 0, 0},  {1004, false, true, false, 0, 0},
      {1000, true, true, false, 0, 0},   {1057, true, true, false, 0, 0},   {1039, false, false, true, 1, 1},
      {1039, false, false, false, 0, 1}, {1039, true, false, true, 1, 1},   {1039, false, true, true, 0, 0},
      {1039, true, true, true, 0, 0},    {1039 + 0x10000, false, false, true, 1, 1},
  };
  const u32 listed[] = {1001, 1002, 1003, 1005, 1006, 1007, 1008, 1015, 1016, 1019,
                        1021, 1023, 1025, 1038, 1045, 1051, 1052, 1053, 1054, 1056};
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Runs every listed motion with the byte test at 0 and bit 0x20 set, the second way a listed
  // motion gives 1.
  for (const u32 m : listed) all.push_back({m, false, true, false, 1, 0});
  for (const Case& c : all) {
    SCOPED_TRACE(testing::Message() << "motion " << c.motion << " 2009 " << c.byte2009 << " bit " << c.flag20);
    byte2009 = c.byte2009;
    early = c.early;
    frame_tests = 0;
    psp_store_u32(OBJECT + 12, OWNER);
    // The code is read as 16 bits, so 1039 + 0x10000 still counts as 1039.
    psp_store_u32(OWNER + 804, c.motion);  // the layer-1 code above it must not count
    // 0xFFFFFFDF sets every bit except 0x20, so a test of another bit would take the wrong branch.
    psp_store_u32(OWNER + 1592, c.flag20 ? 0x20 : 0xFFFFFFDF);
    reg(R_A0) = OBJECT;
    run(gs::class1f_owner_motion_test::address);
    EXPECT_EQ(reg(R_V0), c.want);
    EXPECT_EQ(frame_tests, c.frame_tests);
  }
}

}  // namespace
