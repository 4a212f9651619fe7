// The actor particle effect's start: the stop path, the joint copy and dispatch, and each
// kind's records, slots, draws and places around the joint.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses spaced far enough apart that the 752-byte object, its owner and the two 64-byte
// joint matrices cannot overlap.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08E00000, JOINT14 = 0x08E10000, JOINT31 = 0x08E20000;
// Slots are 48 bytes apart from here, one for each allocation call, including a failed one.
constexpr u32 SLOTS = 0x08D80000;
// Tests pick a case by rewriting this kind's jump table entry, so the kind byte can stay the same
// while any case address is run.
constexpr u32 KIND = 2;

// Records are 48 bytes from +176. The largest test uses eleven, which end at 176 + 528 = 704, just
// below the bytes the tests check at +704 and up.
u32 record(u32 i) { return OBJECT + 176 + 48 * i; }
// Reads 0 when the record's allocation failed, so check for that before looking into the slot.
u32 slot_of(u32 i) { return psp_load_u32(record(i) + 16); }
f32 ld(u32 a) { return psp_load_float(a); }

class Class1fStartTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The random16 fake expects the value of this word as its first argument.
    psp_store_u32(0x08A631A0, 0x08B00000);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x1F000123);
    // The value 1 lets the start go on to the joint and the kind's case; the stop test stores 3
    // here instead.
    psp_store_u32(OBJECT + 72, 1);
    psp_store_u8(OBJECT + 36, KIND);
    // These are the bits of 1.0, the fourth word of the object's position, which the variant tests
    // expect to find again at +28 of a slot.
    psp_store_u32(OBJECT + 28, 0x3F800000);
    // The records, the piece bytes and the slots as the start finds them: whatever was there.
    pattern_fill(OBJECT + 176, 752 - 176);
    pattern_fill(SLOTS, 48 * 12);
    // Joint 14: local x along world z (twice), y up, z along -x; joint 31 only moved.
    const f32 m14[16] = {0, 0, 2, 0, 0, 1, 0, 0, -1, 0, 0, 0, 100, 200, 300, 1};
    // Words 0, 4 and 8 start the images of local x, y and z, and word 12 the translation. At joint
    // 14 a local (x, y, z) therefore lands at (-z, y, 2x) + (100, 200, 300): (105, 15, 167)
    // becomes (-67, 215, 510).
    const f32 m31[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -50, -60, -70, 1};
    for (u32 k = 0; k < 16; ++k) {
      psp_store_float(JOINT14 + 4 * k, m14[k]);
      psp_store_float(JOINT31 + 4 * k, m31[k]);
    }
    // The two records hold different numbers, so the state word shows which was installed: 0x500
    // for stopped, 0x700 for running, with the later words counting up from there.
    put_handler(CLASS1F_START_STATE_STOPPED, 0x500);
    put_handler(CLASS1F_START_STATE_RUN, 0x700);
    // Any joint but 31 gets joint 14's matrix, so a wrong index may not show in the positions; the
    // joints list is what proves it.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A1));
      reg(R_V0) = reg(R_A1) == 31 ? JOINT31 : JOINT14;
    });
    // The address follows the call number, not the number of successes: with the second call
    // failing, the results are SLOTS, 0 and SLOTS + 96.
    fake_fn(gs::managed_slots_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0x1Fu);
      EXPECT_EQ(reg(R_A3), 0u);
      const u32 n = allocs++;
      reg(R_V0) = n < fail.size() && fail[n] ? 0 : SLOTS + 48 * n;
    });
    // Writing the owner into the slot lets a test see from +36 that the call was made for that
    // slot.
    fake_fn(gs::managed_slot_set_owner::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], OBJECT);
      psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]);
    });
    // Each of the three random fakes adds its own letter to draws, so one string checks both the
    // number and the order of draws across them.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B00000u);
      EXPECT_EQ(reg(R_A1), 1u);
      draws += 'r';
      reg(R_V0) = next(r16);
    });
    fake_fn(eb::random_unit_float::address, [this] {
      draws += 'U';
      guest_regs.f[0] = static_cast<f32>(next(us)) / 1000.0f;
    });
    // A queued 1000 means 0 and 1500 means 0.5. An empty queue gives 0 and therefore a draw of -1,
    // not 0.
    fake_fn(eb::random_signed_float::address, [this] {
      draws += 'S';
      guest_regs.f[0] = (static_cast<f32>(next(ss)) - 1000.0f) / 1000.0f;
    });
  }
  // Values come from their queue, 0 once it is empty (u and s in thousandths, s offset by 1000).
  static u32 next(std::deque<u32>& q) {
    if (q.empty()) return 0;
    const u32 v = q.front();
    q.pop_front();
    return v;
  }
  // Runs the start through the case at entry, provided the kind byte is still KIND. Queues, draws
  // and allocs carry over, so a second start in one test continues the numbering of the first.
  void start(u32 entry) {
    psp_store_u32(CLASS1F_START_KIND_CASES + 4 * KIND, entry);
    reg(R_A0) = OBJECT;
    run(gs::class1f_start::address);
  }
  // Compares the world position at +16 to +24. The tolerance absorbs the rounding of turned and
  // scaled offsets.
  static void expect_slot(u32 slot, f32 x, f32 y, f32 z) {
    EXPECT_NEAR(ld(slot + 16), x, 1e-3f);
    EXPECT_NEAR(ld(slot + 20), y, 1e-3f);
    EXPECT_NEAR(ld(slot + 24), z, 1e-3f);
  }
  // Pending results for the 16-bit, unit and signed draws, taken from the front.
  std::deque<u32> r16, us, ss;
  std::string draws;
  std::vector<u32> joints;
  // Indexed by allocation call; true makes that call return 0, and calls past the end succeed.
  std::vector<bool> fail;
  // Counts failed calls too, since it is also the index into fail.
  u32 allocs = 0;
};

// The entry passed is the three-record case, which would set the count to 3 if it were reached.
// The untouched 9 and 0x5A and the empty joints list show that neither the reset nor the dispatch
// ran.
TEST_F(Class1fStartTest, StopRequestOnlyInstallsItsRecord) {
  psp_store_u32(OBJECT + 72, 3);
  psp_store_u8(OBJECT + 41, 9);
  psp_store_u8(OBJECT + 707, 0x5A);
  start(0x09ca92a8);
  EXPECT_EQ(state_word(OBJECT, 0), 0x500u);
  EXPECT_EQ(state_word(OBJECT, 2), 0x502u);
  EXPECT_TRUE(joints.empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 9u);
  EXPECT_EQ(psp_load_u8(OBJECT + 707), 0x5Au);  // the record count is left alone
  // A record of zeros leaves the handler as it was.
  put_handler(CLASS1F_START_STATE_STOPPED, 0);
  // The object's handler words start at +76, so 0x900 survives only if the zero record was not
  // copied over them.
  put_handler(OBJECT + 76, 0x900);
  start(0x09ca92a8);
  EXPECT_EQ(state_word(OBJECT, 0), 0x900u);
}

// No case runs for kind 7, so no slot is taken, yet the counters are cleared, the joint matrix is
// copied and the run handler is installed.
TEST_F(Class1fStartTest, KindPastTheTableCopiesTheJointAndInstallsTheRun) {
  psp_store_u8(OBJECT + 36, 7);
  psp_store_u8(OBJECT + 41, 1);
  psp_store_u8(OBJECT + 42, 2);
  psp_store_u16(OBJECT + 56, 77);
  reg(R_A0) = OBJECT;
  run(gs::class1f_start::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(joints, std::vector<u32>{14});
  // Compared as raw words, because the matrix should be copied bit for bit.
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_u32(OBJECT + 96 + 4 * k), psp_load_u32(JOINT14 + 4 * k)) << k;
  EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
  EXPECT_EQ(state_word(OBJECT, 1), 0x701u);
  EXPECT_EQ(allocs, 0u);
  // The run's record of zeros keeps the handler.
  put_handler(CLASS1F_START_STATE_RUN, 0);
  put_handler(OBJECT + 76, 0x900);
  reg(R_A0) = OBJECT;
  run(gs::class1f_start::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x900u);
}

// A failed allocation leaves a gap instead of ending the loop or closing up the records.
TEST_F(Class1fStartTest, ThreeRecordsSkipAFailedSlot) {
  psp_store_float(OBJECT + 60, 2.5f);
  fail = {false, true, false};
  start(0x09ca92a8);
  EXPECT_EQ(psp_load_u8(OBJECT + 707), 3u);
  EXPECT_EQ(ld(OBJECT + 16), 100.0f);
  EXPECT_EQ(ld(OBJECT + 20), 200.0f);
  EXPECT_EQ(ld(OBJECT + 24), 300.0f);
  EXPECT_EQ(ld(OBJECT + 160), 2.5f);
  EXPECT_EQ(slot_of(0), SLOTS);
  EXPECT_EQ(slot_of(1), 0u);
  EXPECT_EQ(slot_of(2), SLOTS + 96);
  EXPECT_EQ(psp_load_u8(SLOTS + 32), 0u);
  // The slot carries its record's index, 2, although it is only the second slot obtained.
  EXPECT_EQ(psp_load_u8(SLOTS + 96 + 32), 2u);
  EXPECT_EQ(psp_load_u32(SLOTS + 96 + 36), OBJECT);
  EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
}

// This kind keeps its one slot in the object at +68, with the held count at +65, instead of in a
// record.
TEST_F(Class1fStartTest, SingleSlot) {
  start(0x09ca9b44);
  // As a signed byte 0xFB is -5.
  EXPECT_EQ(psp_load_u8(OBJECT + 704), 0xFBu);
  EXPECT_EQ(psp_load_u8(OBJECT + 705), 10u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOTS);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(psp_load_u32(SLOTS + 36), OBJECT);
  EXPECT_EQ(ld(OBJECT + 20), 200.0f);
  EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
  // No slot: nothing held.
  psp_store_u32(OBJECT + 68, 0);
  psp_store_u8(OBJECT + 65, 0);
  // The first start used allocation 0, so the second one meets entry 1 and fails.
  fail = {false, true};
  start(0x09ca9b44);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
}

TEST_F(Class1fStartTest, ThreePiecesWaitRandomly) {
  // Piece 0 draws nothing. The other delays fit ten times the draw, truncated: 10.23 gives 10 and
  // 4.56 gives 4.
  us = {1023, 456};
  // The third piece gets no slot, but its delay and speeds are still checked below.
  fail = {false, false, true};
  start(0x09ca9bb4);
  EXPECT_EQ(draws, "UU");
  const u32 delays[3] = {0, 10, 4};
  for (u32 p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(psp_load_u8(OBJECT + 714 + p), delays[p]);
    EXPECT_EQ(psp_load_u8(OBJECT + 717 + p), 2u);
    EXPECT_EQ(psp_load_u8(OBJECT + 720 + p), 20u);
    EXPECT_EQ(psp_load_u8(OBJECT + 708 + p), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 711 + p), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 724 + 4 * p), 0u);
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 736), SLOTS);
  EXPECT_EQ(psp_load_u32(OBJECT + 740), SLOTS + 48);
  EXPECT_EQ(psp_load_u32(OBJECT + 744), 0u);
  EXPECT_EQ(psp_load_u8(SLOTS + 48 + 32), 1u);
  // W(35.714287, 5.7142859, 68.571426) = (-68.571426, 5.714286, 71.428574) from the translation.
  expect_slot(SLOTS, 100.0f - 68.571426f, 205.7142859f, 300.0f + 71.428574f);
  // The pieces start from one common point; only their slots and delays differ so far.
  expect_slot(SLOTS + 48, 100.0f - 68.571426f, 205.7142859f, 300.0f + 71.428574f);
  EXPECT_EQ(psp_load_u8(OBJECT + 706), 0u);
}

// Adds guest tables for variants 0 to 3, which the record cases read for points, kinds, scales and
// ranges.
class Class1fVariantTest : public Class1fStartTest {
 protected:
  // Points take 16 bytes an entry, kinds and scales 4. Ranges stand in the pointer table at
  // variant 2's place instead of points.
  static constexpr u32 POINTS = 0x08C80000, KINDS = 0x08C81000, SCALES = 0x08C82000, RANGES = 0x08C83000;
  void SetUp() override {
    Class1fStartTest::SetUp();
    for (u32 v = 0; v < 4; ++v) {
      if (v != 2) psp_store_u32(0x09CF6380 + 4 * v, POINTS);
      psp_store_u32(0x09CF6290 + 4 * v, KINDS);
      psp_store_u32(0x09CF63E0 + 4 * v, SCALES);
    }
    psp_store_u32(0x09CF6388, RANGES);
    // Each entry differs from its neighbours, so a record that reads the wrong index shows: point
    // 2 is (20, 1, -4) and scale 2 is 2.5.
    for (u32 i = 0; i < 11; ++i) {
      psp_store_float(POINTS + 16 * i, 10.0f * i);
      psp_store_float(POINTS + 16 * i + 4, 1.0f);
      psp_store_float(POINTS + 16 * i + 8, -2.0f * i);
      psp_store_u32(KINDS + 4 * i, 0x1200 + i);
      psp_store_float(SCALES + 4 * i, 0.5f + i);
    }
    // Records 0 to 2 and 10 draw for jitter and spin, 3 to 5 and 9 draw nothing, and 6 to 8 draw
    // an angle.
    const u32 cases[11] = {0x09ca968c, 0x09ca968c, 0x09ca968c, 0x09ca9820, 0x09ca9820, 0x09ca9820,
                           0x09ca9970, 0x09ca9970, 0x09ca9970, 0x09ca9820, 0x09ca968c};
    for (u32 i = 0; i < 11; ++i) psp_store_u32(0x09CFB190 + 4 * i, cases[i]);
  }
  // The slot of a record at base point p (jittered by j): W(turn(p)) + W(105, 15, 167) from the
  // object, W(x, y, z) = (-z, y, 2x) at joint 14.
  void expect_record_slot(u32 i, f32 px, f32 py, f32 pz) {
    // 0.5462881 radians is 31.3 degrees, the fixed turn about the y axis applied to the point.
    const f32 a = 0.5462881f, c = std::cos(a), s = std::sin(a);
    const f32 ax = px * c + pz * s, ay = py, az = pz * c - px * s;
    // The matrix swaps the axes, so 167 is subtracted from world x, and 105 is doubled to 210 on
    // world z.
    expect_slot(slot_of(i), 100.0f - az - 167.0f, 200.0f + ay + 15.0f, 300.0f + 2.0f * ax + 210.0f);
    EXPECT_EQ(psp_load_u32(slot_of(i) + 28), 0x3F800000u);
  }
};

TEST_F(Class1fVariantTest, CountsByVariant) {
  // Pairs of variant and expected record count. Variant 7 is past the known ones: it gets no
  // records, yet the run handler is still installed.
  const u32 counts[5][2] = {{0, 3}, {1, 9}, {2, 6}, {3, 11}, {7, 0}};
  for (const auto& vc : counts) {
    SCOPED_TRACE(vc[0]);
    for (u32 a = OBJECT + 176; a < OBJECT + 704; a += 4) psp_store_u32(a, 0);
    psp_store_u8(OBJECT + 707, 0);
    psp_store_u8(OBJECT + 43, vc[0]);
    // Restarting the numbering makes record i of every variant get slot i.
    allocs = 0;
    start(0x09ca9338);
    EXPECT_EQ(psp_load_u8(OBJECT + 707), vc[1]);
    EXPECT_EQ(allocs, vc[1]);
    for (u32 i = 0; i < vc[1]; ++i) {
      EXPECT_EQ(slot_of(i), SLOTS + 48 * (allocs - vc[1] + i));
      EXPECT_EQ(psp_load_u8(slot_of(i) + 32), i);
      // Only the low byte of the kind word is kept, so 0x1203 is stored as 3.
      EXPECT_EQ(psp_load_u8(record(i)), (0x1200 + i) & 0xFF);
    }
    EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
  }
}

TEST_F(Class1fVariantTest, RecordCases) {
  psp_store_u8(OBJECT + 43, 3);
  // Records 0 to 2 take two signed draws each, which uses up this queue; record 10 then draws -1
  // twice.
  ss = {1100, 1000 - 50, 1000, 1000, 1000, 1000};  // j = 2.5, spin s = -0.05; the rest 0
  r16 = {0x1234, 0x5678, 0x9ABC, 0xDEF0, 0x1111, 0x2222, 0x3333};
  fail = {false, false, false, false, true};
  // A leftover that must be cleared, showing that record 5 is still set up after record 4 fails.
  psp_store_float(record(5) + 40, 9.0f);
  start(0x09ca9338);
  EXPECT_EQ(psp_load_u8(OBJECT + 707), 11u);
  // Record 0: jittered by 25 x 0.1, spin angle the second draw, spin -5 from s = -0.05.
  EXPECT_EQ(draws.substr(0, 3), "SrS");
  EXPECT_EQ(psp_load_u16(record(0) + 6), 0x1234u);
  EXPECT_EQ(psp_load_u16(record(0) + 4), 0xFFFBu);
  EXPECT_EQ(ld(record(0) + 8), 0.5f);
  EXPECT_EQ(ld(record(0) + 40), 0.0f);
  // Point 0 is (0, 1, 0), and the same jitter of 2.5 is added to all three coordinates.
  expect_record_slot(0, 2.5f, 3.5f, 2.5f);
  EXPECT_EQ(ld(OBJECT + 16), 100.0f);
  // Record 3: point and scale of index 0, still, cell -1.
  EXPECT_EQ(psp_load_u16(record(3) + 6), 0u);
  EXPECT_EQ(psp_load_u16(record(3) + 4), 0u);
  EXPECT_EQ(psp_load_u8(record(3) + 1), 0xFFu);
  EXPECT_EQ(ld(record(3) + 8), 0.5f);
  expect_record_slot(3, 0.0f, 1.0f, 0.0f);
  // Record 4 got no slot but keeps its values; record 5 is set up after it.
  EXPECT_EQ(slot_of(4), 0u);
  EXPECT_EQ(ld(record(4) + 8), 1.5f);
  EXPECT_EQ(ld(record(5) + 40), 0.0f);
  expect_record_slot(5, 20.0f, 1.0f, -4.0f);
  // Record 7: point and scale of index 1, a random angle, cell 0.
  EXPECT_EQ(ld(record(7) + 8), 1.5f);
  EXPECT_EQ(psp_load_u8(record(7) + 1), 0u);
  EXPECT_EQ(psp_load_u16(record(7) + 4), 0u);
  EXPECT_EQ(psp_load_u16(record(7) + 6), 0x1111u);  // the fifth 16-bit draw (records 0-2, 6, 7)
  expect_record_slot(7, 10.0f, 1.0f, -2.0f);
  // Three letters for each of records 0 to 2, none for 3 to 5, one for each of 6 to 8, none for 9
  // and three for 10.
  EXPECT_EQ(draws, "SrSSrSSrSrrrSrS");
}

TEST_F(Class1fVariantTest, RandomPointsOfVariantTwo) {
  psp_store_u8(OBJECT + 43, 2);
  // The ranges 0, 10 and 100 give the factors 2 x range + 1 = 1, 21 and 201.
  psp_store_float(RANGES, 0.0f);
  psp_store_float(RANGES + 4, 10.0f);
  psp_store_float(RANGES + 8, 100.0f);
  // Three draws for each of three points, all taken before the first record is set up.
  us = {1000, 500, 250, 0, 1023, 100, 200, 300, 400};
  const u32 cases[6] = {0x09ca968c, 0x09ca968c, 0x09ca968c, 0x09ca9820, 0x09ca9820, 0x09ca9820};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09CFB190 + 4 * i, cases[i]);
  // Records 3 to 5 take the points 0 to 2: n x u - 150, n = 1, 21 and 201.
  start(0x09ca9338);
  EXPECT_EQ(draws, "UUUUUUUUUSrSSrSSrS");
  expect_record_slot(3, 1.0f - 150.0f, 21.0f * 0.5f - 150.0f, 201.0f * 0.25f - 150.0f);
  expect_record_slot(4, 0.0f - 150.0f, 21.0f * 1.023f - 150.0f, 201.0f * 0.1f - 150.0f);
  expect_record_slot(5, 0.2f - 150.0f, 21.0f * 0.3f - 150.0f, 201.0f * 0.4f - 150.0f);
}

TEST_F(Class1fStartTest, EightRecords) {
  // The last byte is 0x80 to exercise the wrap: taking 1 from it gives 0x7F.
  for (u32 i = 0; i < 8; ++i) psp_store_u8(0x09CF63F8 + i, i == 7 ? 0x80 : 10 + i);
  psp_store_float(0x09CF6400, 1.25f);
  const u32 cases[8] = {0x09ca9e68, 0x09ca9ea4, 0x09ca9f48, 0x09ca9fb0, 0x09ca9e68, 0x09ca9e68, 0x09ca9e68,
                        0x09ca9e68};
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09CFB170 + 4 * i, cases[i]);
  // The low bit of a record's first draw is subtracted from its frame byte: record 1 has 11 and
  // draws 5, so it gets 10. 0xAAAA and 0xBBBB are the spin angles of records 1 and 2.
  r16 = {2, 5, 0xAAAA, 4, 0xBBBB, 6, 7, 8, 9, 11};
  // Record 1's offset is (105 + 10 x 0.5, 15 - 10 x 0.5, 167 - 80 x 0.25) = (110, 10, 147), the
  // last from the first unit draw.
  ss = {1500, 500, 1000 - 100};
  us = {250, 500};
  fail = {false, false, false, false, true};
  start(0x09ca9d34);
  EXPECT_EQ(psp_load_u8(OBJECT + 707), 8u);
  const u32 frames[8] = {10, 10, 12, 13, 13, 15, 15, 0x7F};
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(psp_load_u8(record(i)), frames[i]) << i;
    EXPECT_EQ(ld(record(i) + 8), 1.25f) << i;
  }
  EXPECT_EQ(draws, "rrSSUrSrUrrrrrr");
  // Record 0: (128, 25, 201); record 1: (110, 10, 147) with spin -11 from s = -0.1.
  expect_slot(slot_of(0), 100.0f - 201.0f, 225.0f, 300.0f + 256.0f);
  expect_slot(slot_of(1), 100.0f - 147.0f, 210.0f, 300.0f + 220.0f);
  EXPECT_EQ(psp_load_u16(record(1) + 6), 0xAAAAu);
  EXPECT_EQ(psp_load_u16(record(1) + 4), 0xFFF5u);
  // Record 2: (105, 15, 167), travel 20 x 0.5 + 80, spin angle.
  expect_slot(slot_of(2), 100.0f - 167.0f, 215.0f, 300.0f + 210.0f);
  EXPECT_EQ(ld(record(2) + 40), 90.0f);
  EXPECT_EQ(psp_load_u16(record(2) + 6), 0xBBBBu);
  // Record 3 jumps to the tail: the offset of record 2.
  expect_slot(slot_of(3), 100.0f - 167.0f, 215.0f, 300.0f + 210.0f);
  EXPECT_EQ(slot_of(4), 0u);
  EXPECT_EQ(psp_load_u8(slot_of(7) + 32), 7u);
  EXPECT_EQ(ld(OBJECT + 16), 100.0f);
  EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
}

TEST_F(Class1fStartTest, FourRecordsAtJointThirtyOne) {
  psp_store_float(0x09CF6530, 10.0f);
  psp_store_float(0x09CF6538, 20.0f);
  for (u32 c = 0; c < 3; ++c) psp_store_float(0x09CF6540 + 4 * c, 1.0f + c);
  psp_store_float(0x09CF6560, 4.0f);
  psp_store_u8(0x09CF6568, 0xFE);
  psp_store_u8(0x09CF6569, 3);
  // Set beforehand to show that the start clears it.
  psp_store_u8(OBJECT + 723, 1);
  us = {500, 100, 200, 500, 250, 300, 750};
  // Only record 0 is spread by the first three draws, 0.5, 0.5 and -0.5. The six zeros leave
  // records 1 and 2 in the middle, and the last value is -1 for record 3's frame.
  ss = {1500, 1500, 500, 1000, 1000, 1000, 1000, 1000, 1000, 0};
  r16 = {0x100, 0x200, 0x300, 0x400};
  fail = {false, true, false, false};
  start(0x09caa024);
  EXPECT_EQ(psp_load_u8(OBJECT + 723), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 707), 4u);
  EXPECT_EQ(draws, "UrUSSSUrUSSSUrUSSSUrUS");
  // Record 0: scale 1.5, travel 2 x 10 + 10 x 0.1, offset (10, 10 - 25, -10 + 80), frame -2.
  EXPECT_EQ(ld(record(0) + 8), 1.5f);
  EXPECT_EQ(psp_load_u16(record(0) + 6), 0x100u);
  EXPECT_EQ(ld(record(0) + 40), 21.0f);
  EXPECT_EQ(psp_load_u8(record(0)), 0xFEu);
  EXPECT_EQ(psp_load_u8(record(0) + 1), 0u);
  expect_slot(slot_of(0), -40.0f, -75.0f, 0.0f);
  // Record 1: no slot, its values kept.
  EXPECT_EQ(slot_of(1), 0u);
  EXPECT_EQ(ld(record(1) + 8), 1.2f);
  EXPECT_EQ(psp_load_u8(record(1)), 3u);
  // Record 2: scale (20 x 0.25 + 100) x 0.01, travel 20 x 0.3 + 100, offset (0, -25, 80), frame
  // trunc(-(10 x 0.75 + 10)) = -17.
  EXPECT_FLOAT_EQ(ld(record(2) + 8), 1.05f);
  EXPECT_FLOAT_EQ(ld(record(2) + 40), 106.0f);
  // The value is -17.5 and truncation goes toward zero, hence -17 and not -18.
  EXPECT_EQ(psp_load_u8(record(2)), static_cast<u8>(-17));
  EXPECT_EQ(psp_load_u16(record(2) + 6), 0x300u);
  EXPECT_EQ(psp_load_u8(record(2) + 1), 0u);
  expect_slot(slot_of(2), -50.0f, -85.0f, 10.0f);
  // Record 3: scale 1, travel 4 x 4 + 0, frame trunc(-(5 x -1 + 5)) = 0.
  EXPECT_EQ(ld(record(3) + 8), 1.0f);
  EXPECT_EQ(ld(record(3) + 40), 16.0f);
  EXPECT_EQ(psp_load_u16(record(3) + 4), 0u);
  EXPECT_EQ(psp_load_u8(record(3)), 0u);
  EXPECT_EQ(psp_load_u16(record(3) + 6), 0x400u);
  EXPECT_EQ(psp_load_u8(record(3) + 1), 0u);
  expect_slot(slot_of(3), -50.0f, -85.0f, 10.0f);
  for (u32 i : {0u, 2u, 3u}) EXPECT_EQ(psp_load_u8(slot_of(i) + 32), i) << i;
  EXPECT_EQ(ld(OBJECT + 16), -50.0f);
  EXPECT_EQ(ld(OBJECT + 96 + 4 * 12), -50.0f);
  // Joint 14 is read once at the start, then joint 31 once for each record that has a slot; record
  // 1 has none and asks for nothing.
  EXPECT_EQ(joints, (std::vector<u32>{14, 31, 31, 31}));
}

TEST_F(Class1fStartTest, FourRecordsPulledBack) {
  for (u32 i = 0; i < 4; ++i) psp_store_u8(0x09CF6760 + i, 3 + i);
  psp_store_float(0x09CF6768, 0.75f);
  // Parity draws and spin angles alternate, except that record 1 has no slot and takes only its
  // parity, 2.
  r16 = {1, 0x4444, 2, 3, 0x5555, 4, 0x6666};
  // The distances 10 and 80 below come from unit draws of 0 and 1.
  us = {0, 1000};
  ss = {1000, 1000, 1000, 1000, 1000, 1100, 1000, 1000, 1000, 1000, 1000, 1000};
  fail = {false, true, false};
  start(0x09caa464);
  EXPECT_EQ(psp_load_u8(OBJECT + 707), 4u);
  EXPECT_EQ(psp_load_u8(record(0)), 2u);
  EXPECT_EQ(psp_load_u8(record(1)), 4u);
  EXPECT_EQ(ld(record(1) + 8), 0.75f);
  EXPECT_EQ(slot_of(1), 0u);
  EXPECT_EQ(psp_load_u16(record(0) + 6), 0x4444u);
  EXPECT_EQ(draws, "rrSUSSSrrrSUSSSrrSUSSS");
  // Record 0: pulled back by 10 along (105, 15, 167), no spread.
  const f32 len = std::sqrt(105.0f * 105.0f + 15.0f * 15.0f + 167.0f * 167.0f);
  // Shortening a vector of length len by 10 scales it by 1 - 10 / len.
  const f32 k0 = 1.0f - 10.0f / len;
  expect_slot(slot_of(0), 100.0f - 167.0f * k0, 200.0f + 15.0f * k0, 300.0f + 210.0f * k0);
  // Record 2: pulled back by 80, x moved by 10 x 0.1.
  const f32 k2 = 1.0f - 80.0f / len;
  // The shift of 1 in local x counts double on world z, like the rest of that coordinate.
  expect_slot(slot_of(2), 100.0f - 167.0f * k2, 200.0f + 15.0f * k2, 300.0f + 2.0f * (105.0f * k2 + 1.0f));
  EXPECT_EQ(psp_load_u16(record(2) + 6), 0x5555u);
  for (u32 i : {0u, 2u, 3u}) EXPECT_EQ(psp_load_u8(slot_of(i) + 32), i) << i;
  EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
}

TEST_F(Class1fStartTest, EightRecordsWithoutSlotsDrawOnlyTheirParity) {
  // This case draws five more values when the record has a slot, so a single r for each record
  // proves the body was skipped.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09CFB170 + 4 * i, 0x09ca9ea4);
  fail = std::vector<bool>(8, true);
  start(0x09ca9d34);
  EXPECT_EQ(draws, "rrrrrrrr");
  EXPECT_EQ(calls(gs::managed_slot_set_owner::address), 0u);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(slot_of(i), 0u) << i;
}

}  // namespace
