// The class-0x14 update: life and end, part timing and rows, the first switch, variants 16 and
// 25, every offset case, the slot's point, and the release.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the test's own blocks. They are spaced 0x10000 or more apart so that parts,
// slots, durations and key lists never overlap; the 64 key lists take up 0x4000 bytes from KEYS.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, WORK_AREA = 0x08D30000, SLOTS = 0x08D40000,
              DURS = 0x08D50000, CAMERA = 0x08D60000, JOINT = 0x08D70000, KEYS = 0x08E00000;
constexpr u32 CASE_DURATION = 0x09c8ead4, CASE_ROW_RESET = 0x09c8eae8, CASE_PLAIN = 0x09c8eafc;
constexpr u32 OFFSET_TURNED = 0x09c8f268;

f32 fl(u32 at) { return psp_load_float(at); }
// Parts sit inside the object from byte 96, 64 bytes each, so part(2) is OBJECT + 224. The tests
// use these fields of a part: the scale sample at 0, position at 16, start mark at 32, keep-alpha
// byte at 33, alpha at 36, signed time at 40, angle at 42, spin at 44 and slot pointer at 52.
u32 part(u32 k) { return OBJECT + 96 + 64 * k; }
u32 slot(u32 k) { return SLOTS + 48 * k; }
// Gives each track row its own pointer, which the sampling fakes turn back into a row number: row
// 5 is KEYS + 0x500, and 0x500 / 0x100 is 5 again.
u32 key_list(u32 row) { return KEYS + 0x100 * row; }

struct Vec {
  f32 x, y, z;
};

// Runs the real update on a hand-built object while fakes stand in for key sampling and random
// numbers. The fakes log rows and times, so a test can check which track rows were read and in
// what order, as well as what ended up in memory.
class Class14UpdateTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CBBE4, CAMERA);
    for (u32 r = 0; r < 64; ++r) psp_store_u32(TRACKS + 4 * r, key_list(r));
    // The default sample carries its row number in x, so a stored value shows which row it came
    // from: row 4 gives (4, 2, 3). An entry in vec_values replaces the whole vector for that row.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      const u32 row = (reg(R_A1) - KEYS) / 0x100;
      vec_rows.push_back(row);
      times.push_back(guest_regs.f[12]);
      const Vec v = vec_values.count(row) ? vec_values[row] : Vec{1.0f * row, 2.0f, 3.0f};
      psp_store_float(reg(R_A2), v.x);
      psp_store_float(reg(R_A2) + 4, v.y);
      psp_store_float(reg(R_A2) + 8, v.z);
    });
    // Alpha is the row number plus a half, so row 6 gives 6.5 and can't be mistaken for the x of a
    // vector sample.
    fake_fn(eb::key_lerp_scalar::address, [this] {
      const u32 row = (reg(R_A1) - KEYS) / 0x100;
      alpha_rows.push_back(row);
      psp_store_float(reg(R_A2), 0.5f + row);
    });
    // Without a list the fake returns 0x200, the middle of the ten-bit range, which works out as
    // no scatter at all. With a list it cycles through the values, and only then does draws count
    // up.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 0x200 : randoms[draws++ % randoms.size()];
    });
    put_handler(END_HANDLER, 0x09C8FB58);
    put_handler(RELEASED_HANDLER, 0x09C8FB90);
    // Flag word 1 has bit 0x10 clear, so a test that finds 0x11 knows the update set it. The
    // position (100, 200, 300) is what slot_offset later subtracts, and the size of 1 leaves
    // offsets unscaled.
    psp_store_u32(OBJECT + 72, 1);
    psp_store_float(OBJECT + 16, 100.0f);
    psp_store_float(OBJECT + 20, 200.0f);
    psp_store_float(OBJECT + 24, 300.0f);
    psp_store_float(OBJECT + 28, 1.0f);
    psp_store_float(OBJECT + 60, 1.0f);
  }
  // Variant v with n parts (each with a slot), a life, the duration list, first row, rows per
  // part and the two switch cases.
  void put_variant(u32 v, s16 n, u16 life, s16 first_row, s16 rows, u32 first_case, u32 offset_case) {
    psp_store_u8(OBJECT + 36, v);
    psp_store_u16(PART_COUNTS + 2 * v, static_cast<u16>(n));
    psp_store_u16(LIVES + 2 * v, life);
    psp_store_u32(DURATIONS + 4 * v, DURS);
    psp_store_u16(FIRST_ROWS + 2 * v, static_cast<u16>(first_row));
    psp_store_u16(ROWS_PER_PART + 2 * v, static_cast<u16>(rows));
    // The two case tables are written for variants 0 to 33 only. Variant 34 still gets its count,
    // life, durations and rows, but no case.
    if (v < 34) {
      psp_store_u32(CLASS14_UPDATE_FIRST_CASES + 4 * v, first_case);
      psp_store_u32(OFFSET_CASES + 4 * v, offset_case);
    }
    // Ten parts are prepared whatever n is, so a test can look beyond the count. This resets slot
    // pointers, slot flags and durations, so special values for them must be written after
    // put_variant. Part times and the object's age are not reset here.
    for (u32 k = 0; k < 10; ++k) {
      psp_store_u32(part(k) + 52, slot(k));
      psp_store_u32(slot(k) + 4, 3);
      psp_store_u16(DURS + 2 * k, 100);
    }
  }
  // The logs are emptied first, so they describe the latest update alone. The draws counter is
  // left to run on across updates.
  void run_update() {
    vec_rows.clear();
    alpha_rows.clear();
    times.clear();
    reg(R_A0) = OBJECT;
    run(gs::class14_update::address);
  }
  // Bit 4 of the slot's flag word hides it; put_variant stores 3, which leaves that bit clear.
  bool shown(u32 k) { return (psp_load_u32(slot(k) + 4) & 4) == 0; }
  // Holds only while the object stands at the position given in SetUp; a test that moves the
  // object has to read the slot directly.
  Vec slot_offset(u32 k) {
    return {fl(slot(k) + 16) - 100.0f, fl(slot(k) + 20) - 200.0f, fl(slot(k) + 24) - 300.0f};
  }
  std::vector<u32> vec_rows, alpha_rows, randoms;
  std::vector<f32> times;
  std::map<u32, Vec> vec_values;
  u32 draws = 0;
};

TEST_F(Class14UpdateTest, LifeEndsTheDrawingAndInstallsTheEndHandler) {
  put_variant(5, 1, 10, 0, 3, CASE_PLAIN, OFFSET_TURNED);
  // The age goes up before it is compared, and the life itself is still drawn: 9 becomes 10
  // against a life of 10 and the parts run, then 11 ends the drawing and clears bit 0x10.
  psp_store_u16(OBJECT + 56, 9);
  run_update();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 10u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(vec_rows.size(), 2u);
  run_update();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 11u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(state_word(OBJECT, i), 0x09C8FB58u + i);
  EXPECT_TRUE(vec_rows.empty());
  // An empty end handler leaves the running one; a negative age is below any life.
  put_handler(END_HANDLER, 0);
  put_handler(OBJECT + 76, 0x4000);
  run_update();
  EXPECT_EQ(state_word(OBJECT, 0), 0x4000u);
  // Read as signed, 0xFFF0 is -16 and becomes -15, below the life of 10, so bit 0x10 comes back.
  // An unsigned comparison would take it for a very old object.
  psp_store_u16(OBJECT + 56, 0xFFF0);
  run_update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
}

TEST_F(Class14UpdateTest, PartsRunFromTime1ThroughTheirDurationAndUseTheirRows) {
  // Variant 5: three parts of 3 rows each (scale, offset, alpha); part 1 starts 3 frames late,
  // part 2 keeps its alpha.
  put_variant(5, 3, 100, 4, 3, CASE_DURATION, OFFSET_TURNED);
  psp_store_u16(DURS + 0, 2);
  psp_store_u16(DURS + 2, 50);
  psp_store_u16(DURS + 4, 50);
  // 0xFFFD is -3 as a signed time. The updates take it to -2, -1, 0 and then 1, so the part first
  // shows on the fourth.
  psp_store_u16(part(1) + 40, 0xFFFD);
  psp_store_u8(part(2) + 33, 1);
  psp_store_float(part(2) + 36, 0.75f);
  run_update();
  // With first row 4 and three rows per part, part 0 owns rows 4 to 6, part 1 rows 7 to 9 and part
  // 2 rows 10 to 12. The waiting part 1 reads nothing, yet its rows are still counted, or part 2
  // would start at row 7.
  EXPECT_EQ(vec_rows, (std::vector<u32>{4, 5, 10, 11}));
  // Row 12 is missing because part 2 keeps the alpha it was given, 0.75.
  EXPECT_EQ(alpha_rows, (std::vector<u32>{6}));
  EXPECT_EQ(times, (std::vector<f32>{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);
  EXPECT_EQ(fl(part(0) + 36), 6.5f);
  EXPECT_EQ(fl(part(2) + 36), 0.75f);
  EXPECT_EQ(fl(part(0) + 0), 4.0f);  // the scale track's x
  EXPECT_EQ(fl(slot(0) + 28), 1.0f);
  EXPECT_EQ(psp_load_u16(part(1) + 40), 0xFFFEu);
  run_update();
  run_update();  // part 0 past its duration of 2; part 1 at time 0
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_EQ(vec_rows, (std::vector<u32>{10, 11}));
  run_update();
  EXPECT_TRUE(shown(1));
  EXPECT_EQ(vec_rows, (std::vector<u32>{7, 8, 10, 11}));
  EXPECT_EQ(psp_load_u16(part(1) + 40), 1u);
}

TEST_F(Class14UpdateTest, FirstSwitchCasesAndVariantDurations) {
  // The plain case keeps the variant's duration: 45 for variant 21, the life for 7, and the life
  // for a variant the game names none for.
  struct Case {
    u32 variant, first_case;
    u16 time, life;
    bool runs;
  };
  // The time listed is the one before the update, which adds one before comparing. For variant 21,
  // 44 becomes 45 and still runs, while 45 becomes 46 and is hidden. A life of 300 keeps the
  // object alive, so the part's duration decides; the duration case takes 100 from the list
  // instead.
  const Case cases[] = {
      {21, CASE_PLAIN, 44, 300, true},  {21, CASE_PLAIN, 45, 300, false}, {7, CASE_PLAIN, 59, 60, true},
      {7, CASE_PLAIN, 60, 60, false},   {0, CASE_PLAIN, 64, 300, true},   {0, CASE_PLAIN, 65, 300, false},
      {1, CASE_PLAIN, 35, 300, true},    {1, CASE_PLAIN, 36, 300, false},  {18, CASE_PLAIN, 38, 300, false},   {11, CASE_PLAIN, 65, 300, true},  {11, CASE_PLAIN, 66, 300, false},
      {29, CASE_PLAIN, 18, 300, true},  {29, CASE_PLAIN, 19, 300, false}, {18, CASE_PLAIN, 37, 300, true},
      {33, CASE_PLAIN, 44, 300, true},  {9, CASE_PLAIN, 30, 31, true},    {9, CASE_PLAIN, 31, 31, false},
      {9, CASE_DURATION, 99, 300, true}, {9, CASE_DURATION, 100, 300, false},
      {34, 0, 30, 31, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << " time " << c.time);
    put_variant(c.variant, 1, c.life, 0, 2, c.first_case, OFFSET_TURNED);
    // The age starts again for each row of the table, so the object's own life can't end the
    // drawing before the part's time is judged.
    psp_store_u16(OBJECT + 56, 0);
    psp_store_u16(part(0) + 40, c.time);
    run_update();
    EXPECT_EQ(shown(0), c.runs);
  }
}

TEST_F(Class14UpdateTest, RowResetStartsEveryPartAtTheFirstRow) {
  put_variant(6, 2, 100, 7, 3, CASE_ROW_RESET, OFFSET_TURNED);
  run_update();
  // Without the reset, part 1 would read rows 10 and 11; here it goes back to row 7 like part 0.
  EXPECT_EQ(vec_rows, (std::vector<u32>{7, 8, 7, 8}));
  EXPECT_EQ(alpha_rows, (std::vector<u32>{9, 9}));
}

TEST_F(Class14UpdateTest, ThePointOfEachSlotIsTheObjectPlusItsOffset) {
  put_variant(5, 2, 100, 0, 3, CASE_PLAIN, OFFSET_TURNED);
  // A heading of zero leaves the track's offset unturned, so it adds straight onto the position:
  // 100 + 5, 200 + 6, 300 + 7.
  psp_store_u16(OBJECT + 58, 0);
  vec_values[1] = {5.0f, 6.0f, 7.0f};
  vec_values[4] = {-1.0f, -2.0f, -3.0f};
  psp_store_u32(part(1) + 52, 0);  // part 1 has no slot: timed and sampled only
  run_update();
  EXPECT_EQ(fl(slot(0) + 16), 105.0f);
  EXPECT_EQ(fl(slot(0) + 20), 206.0f);
  EXPECT_EQ(fl(slot(0) + 24), 307.0f);
  EXPECT_EQ(fl(slot(0) + 28), 1.0f);
  EXPECT_EQ(vec_rows, (std::vector<u32>{0, 1, 3, 4}));
  // The missing slot stops only the write of the point; the part's time still moves from 0 to 1
  // and its rows 3 and 4 are still sampled.
  EXPECT_EQ(psp_load_u16(part(1) + 40), 1u);
  EXPECT_EQ(fl(slot(1) + 16), 0.0f);
}

TEST_F(Class14UpdateTest, Variant16StartsPartsAtTheOwnersJointUnlessReleased) {
  put_variant(16, 2, 100, 0, 3, CASE_PLAIN, OFFSET_TURNED);
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u16(part(1) + 40, 0xFFFF);  // part 1 starts a frame later
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A2), 36u);
    psp_store_float(reg(R_A1), 10.0f);
    psp_store_float(reg(R_A1) + 4, 20.0f);
    psp_store_float(reg(R_A1) + 8, 30.0f);
  });
  // The low ten bits less 512 give the scatter, in steps of 0.05. For 0x8214 the low bits are
  // 0x214, or 532, so 20 steps make 1.0 and z becomes 31. The high bit in that value proves the
  // masking.
  randoms = {0x0000, 0x03FF, 0x8214};  // -512, +511, +20 hundredths x 5
  run_update();
  // One draw per axis, for part 0 alone; part 1 only reached time 0 and has not been placed.
  EXPECT_EQ(draws, 3u);
  EXPECT_EQ(fl(part(0) + 16), 10.0f + -512.0f * 0.05f);
  EXPECT_EQ(fl(part(0) + 20), 20.0f + 511.0f * 0.05f);
  EXPECT_EQ(fl(part(0) + 24), 30.0f + 20.0f * 0.05f);
  // The slot takes the part's own position quad.
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(slot(0) + 16 + i), psp_load_u32(part(0) + 16 + i));
  // Released now: part 1, not started yet, never will; part 0 goes on.
  psp_store_u8(OWNER + 468, 3);
  run_update();
  // Part 1 would have reached time 1 on this update. The mark 0xFF is the same one a started part
  // carries, so the check on its slot is what shows that it stayed hidden.
  EXPECT_EQ(psp_load_u8(part(1) + 32), 0xFFu);
  EXPECT_EQ(psp_load_u8(part(0) + 32), 0xFFu);
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  // No new draws: a part is scattered once, when it starts, and keeps that position afterwards.
  EXPECT_EQ(draws, 3u);
  EXPECT_EQ(vec_rows, (std::vector<u32>{0, 1}));
}

TEST_F(Class14UpdateTest, Variant16ReleasedMarksEveryPartOfTheCount) {
  for (u32 n : {1u, 7u, 8u, 9u, 10u}) {
    SCOPED_TRACE(n);
    put_variant(16, static_cast<s16>(n), 100, 0, 3, CASE_PLAIN, OFFSET_TURNED);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 72, 0x3);  // released by the flag
    // Eleven parts are cleared, one more than the largest count, so marking one part too many
    // shows up even when n is 10.
    for (u32 k = 0; k < 11; ++k) {
      psp_store_u8(part(k) + 32, 0);
      psp_store_u16(part(k) + 40, 0);
    }
    run_update();
    for (u32 k = 0; k < 11; ++k) EXPECT_EQ(psp_load_u8(part(k) + 32), k < n ? 0xFFu : 0u) << k;
  }
}

TEST_F(Class14UpdateTest, Variant25FollowsTheOwnersJointUntilReleased) {
  put_variant(25, 1, 100, 2, 3, CASE_PLAIN, OFFSET_TURNED);
  psp_store_u32(OBJECT + 12, OWNER);
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, 0.0f);
  psp_store_float(JOINT + 32, 1.0f);  // z axis along +x: heading a quarter turn
  psp_store_float(JOINT + 48, 40.0f);
  psp_store_float(JOINT + 52, 50.0f);
  psp_store_float(JOINT + 56, 60.0f);
  fake_fn(eb::actor_joint_plus208::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), 36u);
    reg(R_V0) = JOINT;
  });
  // The row shift follows the value without its lowest bit: 2 moves the first row from 2 to 6, and
  // both 6 and 7 move it by 12, to 14.
  psp_store_u8(OBJECT + 43, 2);  // rows 4 further on
  run_update();
  EXPECT_EQ(fl(OBJECT + 16), 120.0f);  // 40 + 80 x 1
  // Only x and z follow the joint. The height stays at the object's own 200, although the joint's
  // y is 50.
  EXPECT_EQ(fl(OBJECT + 20), 200.0f);
  EXPECT_EQ(fl(OBJECT + 24), 60.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4000u);
  EXPECT_EQ(vec_rows, (std::vector<u32>{6, 7}));
  // Flags 6 or 7: no following, the parts go on.
  for (u32 f : {6u, 7u}) {
    psp_store_u8(OBJECT + 43, f);
    // A marker value: had the object followed the joint, x would be back at 120.
    psp_store_float(OBJECT + 16, 1.0f);
    run_update();
    EXPECT_EQ(fl(OBJECT + 16), 1.0f);
    EXPECT_EQ(vec_rows, (std::vector<u32>{14, 15}));
  }
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), 1u);
  // Released: the drawing ends with the released handler, the parts untouched.
  for (int how = 0; how < 2; ++how) {
    // Release can come from two places, tried one at a time: bit 2 in the object's flag word
    // (0x13), or the value 3 in the owner's byte 468 with that bit clear.
    psp_store_u32(OBJECT + 72, how == 0 ? 0x13 : 0x11);
    psp_store_u8(OWNER + 468, how == 0 ? 0 : 3);
    put_handler(OBJECT + 76, 0);
    const u16 t = psp_load_u16(part(0) + 40);
    run_update();
    EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
    EXPECT_EQ(state_word(OBJECT, 0), 0x09C8FB90u);
    EXPECT_EQ(psp_load_u16(part(0) + 40), t);
    EXPECT_TRUE(vec_rows.empty());
  }
}

TEST_F(Class14UpdateTest, EveryOffsetCase) {
  // One row is one offset case. The flags go to byte 43 of the object, k is the part looked at,
  // want is the slot's distance from the object, spins says whether the part's angle moves, and
  // uses_row whether the case reads an offset row.
  struct Case {
    const char* what;
    u32 address, variant, flags, k;
    u16 heading;
    f32 size;
    Vec track;
    Vec want;
    bool spins, uses_row;
  };
  const Vec T{10.0f, 2.0f, 0.0f};
  // Worked examples: ring5 part 1 is a fifth of a turn on, so 10 becomes 10 cos 72 = 3.0902 and
  // -10 sin 72 = -9.5106. A heading of 0x4000 turns +x into -z. side50 is (10 + 50) x 2 = 120.
  // Variant 18 adds the side float, 10 + 7 = 17, and ignores size. camera_steps part 2 adds 20
  // times the camera row (1, 2, 3) to the track: (30, 42, 60). ring6_shifted part 4 turns three
  // sixths to -10, and mirroring brings back 10.
  const Case cases[] = {
      {"ring5 part 0", 0x09c8ec90, 5, 0, 0, 0, 1.0f, T, {10.0f, 2.0f, 0.0f}, true, true},
      {"ring5 part 1", 0x09c8ec90, 5, 0, 1, 0, 1.0f, T, {3.0902f, 2.0f, -9.5106f}, true, true},
      {"ring5 copy, sized", 0x09c8ed7c, 5, 0, 0, 0x4000, 2.0f, T, {0.0f, 4.0f, -20.0f}, true, true},
      {"ring5 third copy", 0x09c8f308, 5, 0, 0, 0, 2.0f, T, {20.0f, 4.0f, 0.0f}, true, true},
      {"by_variant 1", 0x09c8ee68, 1, 0, 0, 0, 2.0f, T, {20.0f, 4.0f, 0.0f}, true, true},
      {"by_variant 19, turned", 0x09c8ee68, 19, 0, 0, 0x4000, 2.0f, T, {0.0f, 4.0f, -20.0f}, true, true},
      {"by_variant 18", 0x09c8ee68, 18, 0, 1, 0, 2.0f, T, {17.0f, 2.0f, 100.0f}, true, true},
      {"by_variant 18 mirrored", 0x09c8ee68, 18, 1, 1, 0, 2.0f, T, {-17.0f, 2.0f, 100.0f}, true, true},
      {"by_variant other", 0x09c8ee68, 4, 1, 1, 0, 2.0f, T, {10.0f, 2.0f, 0.0f}, true, true},
      {"side50", 0x09c8efb0, 4, 0, 0, 0, 2.0f, T, {120.0f, 4.0f, 0.0f}, true, true},
      {"side50_mirrored", 0x09c8f090, 4, 0, 0, 0, 2.0f, T, {-120.0f, 4.0f, 0.0f}, true, true},
      {"mirror off", 0x09c8f174, 4, 0, 0, 0, 2.0f, T, {10.0f, 2.0f, 0.0f}, false, true},
      {"mirror on", 0x09c8f174, 4, 3, 0, 0, 2.0f, T, {-10.0f, 2.0f, 0.0f}, false, true},
      {"turned", 0x09c8f268, 4, 0, 0, 0x8000, 2.0f, T, {-10.0f, 2.0f, 0.0f}, false, true},
      {"camera_far", 0x09c8f22c, 4, 0, 0, 0x4000, 2.0f, T, {-1000.0f, -2000.0f, -3000.0f}, false, false},
      {"sink", 0x09c8f3f4, 4, 0, 0, 0x4000, 2.0f, T, {0.0f, 0.0f, 0.0f}, false, false},
      {"camera_steps part 2", 0x09c8f410, 4, 0, 2, 0x4000, 2.0f, T, {30.0f, 42.0f, 60.0f}, true, true},
      {"ring6_flat part 0", 0x09c8f4e0, 4, 0, 0, 0, 2.0f, T, {20.0f, 2.0f, 0.0f}, true, true},
      {"ring6_flat part 3", 0x09c8f4e0, 4, 0, 3, 0, 2.0f, T, {-20.0f, 2.0f, 0.0f}, true, true},
      {"owner_height", 0x09c8f5c0, 4, 0, 0, 0, 2.0f, T, {10.0f, 2.0f + 70.0f - 4.0f, 0.0f}, true, true},
      {"owner_height mirrored", 0x09c8f5c0, 4, 3, 0, 0, 2.0f, T, {-10.0f, 68.0f, 0.0f}, true, true},
      {"sweep", 0x09c8f6ac, 4, 0, 0, 0, 2.0f, T, {-2.5f, 0.0f, 0.0f}, true, false},
      {"sweep other side", 0x09c8f6ac, 4, 2, 0, 0, 2.0f, T, {2.5f, 0.0f, 0.0f}, true, false},
      {"ring6_shifted part 1", 0x09c8f77c, 4, 0, 1, 0, 2.0f, T, {10.0f, 2.0f, 0.0f}, true, true},
      {"ring6_shifted part 4, mirrored", 0x09c8f77c, 4, 1, 4, 0, 2.0f, T, {10.0f, 2.0f, 0.0f}, true, true},
      {"ring6_table", 0x09c8f860, 4, 0, 1, 0, 2.0f, T, {-20.0f, 4.0f, 0.0f}, true, true},
      {"owner_scaled", 0x09c8f960, 4, 0, 0, 0x4000, 2.0f, T, {0.0f, 4.0f, -20.0f}, true, true},
  };
  // The camera's z row (1, 2, 3); the owner's y 70; part y 4; per-part floats 7 (part 1).
  for (u32 i = 0; i < 3; ++i) psp_store_float(CAMERA + 3232 + 4 * i, 1.0f + static_cast<f32>(i));
  psp_store_float(OWNER + 516, 70.0f);
  psp_store_float(SIDE_FLOATS + 4, 7.0f);
  psp_store_u16(CLASS14_UPDATE_RING_STEPS + 2, 3);  // part 1: three sixths of a turn
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The count ends at the part under test, so its alpha row is the last one logged.
    put_variant(c.variant, static_cast<s16>(c.k + 1), 300, 0, 3, CASE_PLAIN, c.address);
    // The two cases that read the owner get one; the others run with a null owner.
    psp_store_u32(OBJECT + 12, c.address == 0x09c8f960 || c.address == 0x09c8f5c0 ? OWNER : 0);
    psp_store_u8(OBJECT + 43, c.flags);
    psp_store_u16(OBJECT + 58, c.heading);
    psp_store_float(OBJECT + 60, c.size);
    vec_values.clear();
    for (u32 r = 0; r < 40; ++r) vec_values[r] = c.track;
    for (u32 j = 0; j <= c.k; ++j) {
      psp_store_u16(part(j) + 40, 9);  // time 10 on this call; sweep over 200 frames
      psp_store_u16(DURS + 2 * j, 200);
      // Angle plus spin wraps in 16 bits: 0x100 + 0xFFF0 gives 0xF0. A case that doesn't spin
      // leaves 0x100 in place.
      psp_store_u16(part(j) + 42, 0x100);
      psp_store_u16(part(j) + 44, 0xFFF0);
      psp_store_float(part(j) + 20, 4.0f);
    }
    // Replaces the plain case set just above, so the listed 200 frames count rather than a
    // duration belonging to the variant; sweep depends on that length.
    psp_store_u32(CLASS14_UPDATE_FIRST_CASES + 4 * c.variant, CASE_DURATION);
    run_update();
    const Vec o = slot_offset(c.k);
    EXPECT_NEAR(o.x, c.want.x, 5e-3);
    EXPECT_NEAR(o.y, c.want.y, 5e-3);
    EXPECT_NEAR(o.z, c.want.z, 5e-3);
    EXPECT_EQ(psp_load_u16(part(c.k) + 42), c.spins ? 0xF0u : 0x100u);
    // Rows: scale, then the offset when the case reads one, then the alpha.
    const u32 base = 3 * c.k;
    // A case that reads no offset doesn't skip its row either, so the alpha follows the scale
    // directly at base + 1 instead of base + 2.
    EXPECT_EQ(alpha_rows.back(), base + (c.uses_row ? 2u : 1u));
    EXPECT_TRUE(shown(c.k));
  }
}

TEST_F(Class14UpdateTest, SinkLowersThePartAndOwnerScaledWithoutOwnerUsesItsRow) {
  put_variant(4, 1, 300, 0, 3, CASE_PLAIN, 0x09c8f3f4);
  psp_store_float(part(0) + 20, 4.0f);
  run_update();
  // Sink changes the part's stored y rather than the slot's offset, here by 10.25 in one update.
  EXPECT_EQ(fl(part(0) + 20), 4.0f - 10.25f);
  EXPECT_EQ(alpha_rows, (std::vector<u32>{1}));
  put_variant(4, 1, 300, 0, 3, CASE_PLAIN, 0x09c8f960);
  psp_store_u32(OBJECT + 12, 0);
  psp_store_u16(part(0) + 44, 5);
  psp_store_u16(part(0) + 42, 1);
  run_update();
  // With a null owner the offset row is not sampled and the offset is zero, but the row is still
  // counted: the alpha comes from row 2, not row 1. The angle still spins, 1 + 5 = 6.
  EXPECT_EQ(vec_rows, (std::vector<u32>{0}));
  EXPECT_EQ(alpha_rows, (std::vector<u32>{2}));
  EXPECT_EQ(slot_offset(0).x, 0.0f);
  EXPECT_EQ(psp_load_u16(part(0) + 42), 6u);
}

TEST_F(Class14UpdateTest, ReleaseGivesBackTheSlotsOfTheCountAndKills) {
  psp_store_u8(OBJECT + 36, 8);
  psp_store_u16(PART_COUNTS + 16, 3);
  // Part 1 has no slot and part 3 lies beyond the count of 3, so neither may be freed, and part 3
  // must keep its pointer.
  for (u32 k = 0; k < 4; ++k) psp_store_u32(part(k) + 52, k == 1 ? 0 : slot(k));
  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  // This fake only checks its argument and leaves the object as it is, so the cleared slot
  // pointers can be read after the release.
  fake_fn(gs::managed_object_kill::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  run(gs::class14_release_parts::address);
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(2)}));
  EXPECT_EQ(psp_load_u32(part(0) + 52), 0u);
  EXPECT_EQ(psp_load_u32(part(2) + 52), 0u);
  EXPECT_EQ(psp_load_u32(part(3) + 52), slot(3));
  EXPECT_EQ(calls(gs::managed_object_kill::address), 1u);
  // No parts: killed all the same.
  psp_store_u16(PART_COUNTS + 16, 0);
  reg(R_A0) = OBJECT;
  run(gs::class14_release_parts::address);
  // The log runs over both releases: still two slots freed, while the kill count below goes from 1
  // to 2.
  EXPECT_EQ(freed.size(), 2u);
  EXPECT_EQ(calls(gs::managed_object_kill::address), 2u);
}

}  // namespace
