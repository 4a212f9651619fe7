/*
 * Runs the guest routine f4a_material_group_update on a hand-built actor and checks the alpha and
 * colour bytes it leaves in the actor's 16-byte material records. SetUp lays out the actor, its
 * model, a position list and the records, and puts fakes in place of helpers the routine calls;
 * these check their arguments and answer from fixture fields. A test picks the actor's kind, sets
 * state bytes, then calls update(), which refills the records, runs one group and returns the
 * alphas in list order. Actor state, fields and the arm table persist between updates, so a test
 * resets what a later step must not see.
 */
#include <array>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MODEL = 0x08C80000;
constexpr u32 LIST = 0x08C90000;
constexpr u32 MATERIALS = 0x08CA0000;
constexpr u32 POSITIONS = 9;
constexpr u32 UNTOUCHED = 0x11;  // every byte of a material before the update
constexpr u32 FADE = 200;
// Guest addresses of the routine's per-group branches. Tests store them in the GROUP_ARMS words to
// send a chosen group through the branch under test.
constexpr u32 ARM_A = 0x09b43b60, ARM_B = 0x09b43bc4, ARM_HIDE1 = 0x09b43bf8, ARM_HIDE2 = 0x09b43c00,
              ARM_ALL_SET = 0x09b43c08, ARM_ANY_CLEAR = 0x09b43c64, ARM_EACH = 0x09b43cc8, ARM_EMPTY = 0x09b43de4;

using Alphas = std::vector<u32>;

class F4aMaterialsTest : public GuestTest {
 protected:
  // The fake list has POSITIONS entries, so a test may lower this count but not raise it.
  u32 count = POSITIONS;
  // Answer of the motion window fake. ARM_ALL_SET and ARM_ANY_CLEAR treat only 1 as special, while
  // ARM_EACH treats 1 and 2 alike.
  u32 variant = 0;
  u32 carried = 0;                       // actor_bit_1908_test's answer
  // Entry 6 starts at 1 so that position 1 of group 5 shows in tests that do not set it.
  std::array<u32, 7> clear{1, 1, 1, 0, 0, 0, 1};  // the part-state test's answer per index
  // The part-state indices asked (a1 of the flag test) since the last update began, in order.
  std::vector<u32> asked() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == gt::family4_flag_byte_is_clear::address) out.push_back(c.arg(1));
    }
    return out;
  }
  // The group as the routine passed it to its first helper; it exposes the sign extension and must
  // reach the second helper unchanged.
  u32 group_seen = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(ge::kit_register_module);
    register_module(gt::kit_register_module);
    psp_store_u32(ACTOR + 80, MODEL);
    psp_store_u32(ACTOR + 88, MATERIALS);
    psp_store_u8(ACTOR + 560, FADE);
    // Id 0xFFFF stands for no area, so a test starts outside a marked area until it calls
    // in_marked_area.
    psp_store_u16(ACTOR + 666, 0xFFFF);
    // Three different bytes for the body colour, so a swapped or repeated channel shows.
    for (u32 i = 0; i < 3; ++i) psp_store_u8(ACTOR + 2023 + i, 0xC0 + i);
    // The list names materials in reverse, so a wrong index shows.
    for (u32 p = 0; p < POSITIONS; ++p) psp_store_u8(LIST + p, POSITIONS - 1 - p);
    // One record more than the list names: record 9 is a guard that shows a write past the end.
    for (u32 i = 0; i < 16 * (POSITIONS + 1); ++i) psp_store_u8(MATERIALS + i, UNTOUCHED);
    // For kinds 52 and 85 a test must store a real arm before it runs a non-empty group from 0 to
    // 8.
    for (u32 g = 0; g < 9; ++g) psp_store_u32(GROUP_ARMS + 4 * g, 0x0C0DE000);  // no code there
    fake_fn(ge::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      group_seen = reg(R_A1);
      // With nine positions the answer is 0x309, so a caller that kept the whole word would loop
      // 777 times.
      reg(R_V0) = 0x300 | count;  // only the low byte counts
    });
    fake_fn(ge::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group_seen);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(gt::family4_motion_1057_window::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = variant;
    });
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = carried;
    });
    // Logged, unlike the other fakes, because asked() rebuilds the order of the questions from
    // call_log. An index of 7 or more makes at() throw.
    fake_logged(gt::family4_flag_byte_is_clear::address, "flag_clear", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = clear.at(reg(R_A1));
    });
  }

 public:
  void kind(u32 k) { psp_store_u8(ACTOR + 488, k); }
  void put8(u32 offset, u32 v) { psp_store_u8(ACTOR + offset, v); }
  // Kept as a signed halfword: -2 is stored as 0xFFFE.
  void fade_step(s32 h) { psp_store_u16(ACTOR + 2014, static_cast<u32>(h) & 0xFFFF); }
  // Area id 7 marked in the first area table (A holds while the action set is not 5).
  void in_marked_area(bool marked, u32 set = 0) {
    // The area id stays 7 even when marked is false, so the unmarked case goes through the table
    // and finds 0 there. Entry 7 is a halfword at byte 14.
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u16(AREA_SIDE_TABLE + 14, marked ? 1 : 0);
    put8(664, set);
  }
  // Undoes the reversed list: position 0 names record 8, at MATERIALS + 128.
  u32 material(u32 p) { return MATERIALS + 16 * (POSITIONS - 1 - p); }
  // Runs the update of `group` and answers the alpha of each position.
  Alphas update(u32 group) {
    call_log.clear();
    // Refilled before each run, so a byte the routine leaves alone reads 0x11 and not the result
    // of an earlier update.
    for (u32 i = 0; i < 16 * (POSITIONS + 1); ++i) psp_store_u8(MATERIALS + i, UNTOUCHED);
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    call(gt::f4a_material_group_update::address);
    Alphas a;
    for (u32 p = 0; p < count; ++p) a.push_back(psp_load_u8(material(p) + 3));
    return a;
  }
  std::vector<u32> colours(u32 p) {
    std::vector<u32> c;
    // Bytes 0 to 2 are the first colour and 4 to 6 the second. Byte 3 is the alpha, checked apart,
    // and byte 7 is left out.
    for (u32 i : {0u, 1u, 2u, 4u, 5u, 6u}) c.push_back(psp_load_u8(material(p) + i));
    return c;
  }
  // The alphas of a group where the positions in `hidden` are 0 and the others FADE.
  Alphas with_hidden(std::initializer_list<u32> hidden, u32 n = POSITIONS) {
    // Built on the constant FADE, so it fits only while the actor's fade level is still 200. The
    // hidden positions must be below n, since the index is unchecked.
    Alphas a(n, FADE);
    for (u32 p : hidden) a[p] = 0;
    return a;
  }
};

TEST_F(F4aMaterialsTest, EmptyGroupTouchesNothing) {
  kind(52);
  count = 0;
  update(0);
  for (u32 i = 0; i < 16 * (POSITIONS + 1); ++i) EXPECT_EQ(psp_load_u8(MATERIALS + i), UNTOUCHED) << i;
  // The motion window is asked once even with no positions, so that call does not depend on the
  // loop over the list.
  EXPECT_EQ(calls(gt::family4_motion_1057_window::address), 1u);
}

TEST_F(F4aMaterialsTest, OtherKindsTakeTheFadeLevelOnly) {
  for (u32 k : {0u, 50u, 54u, 63u, 86u, 255u}) {
    kind(k);
    EXPECT_EQ(update(0), with_hidden({})) << k;
    EXPECT_EQ(colours(1), std::vector<u32>(6, UNTOUCHED)) << k;
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * POSITIONS + 3), UNTOUCHED) << "past the list";
  }
  // The group is taken as a signed halfword.
  kind(50);
  // Only the low half counts: 0x12345 becomes 0x2345, and 0xFFFF below becomes -1.
  update(0x12345);
  EXPECT_EQ(group_seen, 0x2345u);
  update(0xFFFF);
  EXPECT_EQ(group_seen, 0xFFFFFFFFu);
  count = 1;
  put8(560, 7);
  EXPECT_EQ(update(3), Alphas{7});
}

// Kind 61 is the baseline. Kinds 51 and 84 follow the same rules and also hide position 5 or 4 of
// group 0, depending on the carried answer and the byte at 1401.
TEST_F(F4aMaterialsTest, Kinds51And84AddTheirPiecesToKind61s) {
  for (u32 k : {51u, 84u, 61u}) {
    kind(k);
    const bool own = k != 61;
    carried = 0;
    put8(1401, 0);
    EXPECT_EQ(update(0), with_hidden({})) << k;
    EXPECT_TRUE(asked().empty());
    // Body colour on group 0, position 0; the alpha stays and the second colour too.
    EXPECT_EQ(colours(0), (std::vector<u32>{0xC0, 0xC1, 0xC2, UNTOUCHED, UNTOUCHED, UNTOUCHED})) << k;
    EXPECT_EQ(colours(1), std::vector<u32>(6, UNTOUCHED)) << k;
    carried = 1;
    EXPECT_EQ(update(0), own ? with_hidden({5}) : with_hidden({})) << k;
    // Only an answer of exactly 1 hides position 5; 2 counts as no.
    carried = 2;
    EXPECT_EQ(update(0), with_hidden({})) << k;
    carried = 0;
    put8(1401, 1);
    EXPECT_EQ(update(0), own ? with_hidden({4}) : with_hidden({})) << k;
    put8(1401, 0xFF);  // -1: not positive
    EXPECT_EQ(update(0), with_hidden({})) << k;
    // 127 is the largest positive value, yet groups 1 and 2 ignore it; position 0 of group 1 is
    // hidden by the area rule alone.
    put8(1401, 0x7F);
    EXPECT_EQ(update(1), with_hidden({0})) << "outside a marked area " << k;
    EXPECT_EQ(update(2), with_hidden({})) << k;
  }
}

// Two pieces trade places: in a marked area whose action set is not 5, position 0 of group 1 shows
// and position 1 of group 0 is hidden; otherwise it is the reverse.
TEST_F(F4aMaterialsTest, Kind61AreaPiecesSwap) {
  kind(61);
  struct Case {
    bool marked;
    u32 set;
    bool shown;
  };
  for (const Case& c : {Case{false, 0, false}, Case{true, 0, true}, Case{true, 5, false}, Case{true, 4, true}}) {
    in_marked_area(c.marked, c.set);
    EXPECT_EQ(update(1), c.shown ? with_hidden({}) : with_hidden({0})) << c.marked << c.set;
    EXPECT_EQ(update(0), c.shown ? with_hidden({1}) : with_hidden({})) << c.marked << c.set;
  }
  // Id 0xFFFF never reads the table.
  psp_store_u16(ACTOR + 666, 0xFFFF);
  // Marks the very entry that id 0xFFFF would index, so a lookup without the id check would show
  // the piece and fail.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 0xFFFF, 1);
  EXPECT_EQ(update(1), with_hidden({0}));
}

// The byte at 1410 hides pieces of group 0 by threshold: 1 hides position 5, 2 hides 5 and 6. The
// byte at 1401 is signed and switches groups 2 and 3 by whether it is positive.
TEST_F(F4aMaterialsTest, Kinds53And89PartPieces) {
  for (u32 k : {53u, 89u}) {
    kind(k);
    fade_step(0);
    const u32 p1 = k == 53 ? FADE : 0;  // kind 89's factor is 0
    put8(1410, 0);
    EXPECT_EQ(update(0), [&] { Alphas a = with_hidden({}); a[1] = p1; return a; }()) << k;
    put8(1410, 1);
    EXPECT_EQ(update(0), [&] { Alphas a = with_hidden({5}); a[1] = p1; return a; }()) << k;
    put8(1410, 2);
    EXPECT_EQ(update(0), [&] { Alphas a = with_hidden({5, 6}); a[1] = p1; return a; }()) << k;
    put8(1410, 0);
    put8(1401, 1);
    EXPECT_EQ(update(2), with_hidden({0, 1, 2, 3, 4, 5, 6, 7, 8})) << k;
    // Kind 53 scales position 1 by the fade step, and 200 * 0 / 15 is 0; kind 89 leaves it at the
    // full level.
    EXPECT_EQ(update(3), k == 53 ? with_hidden({1}) : with_hidden({})) << "fade step 0 " << k;
    put8(1401, 0);
    EXPECT_EQ(update(2), with_hidden({})) << k;
    EXPECT_EQ(update(3), with_hidden({0, 1})) << k;
    // 0x80 is -128 as a signed byte, so it acts like 0 and not like a positive count.
    put8(1401, 0x80);
    EXPECT_EQ(update(3), with_hidden({0, 1})) << k;
    EXPECT_EQ(update(6), with_hidden({})) << k;
    EXPECT_EQ(update(1), with_hidden({})) << k;
  }
}

TEST_F(F4aMaterialsTest, Kind53FadesWithItsFadeStep) {
  kind(53);
  // A positive value keeps position 0 of group 3 visible, so the fade on position 1 can be seen
  // beside it.
  put8(1401, 1);
  struct Case {
    s32 h;
    u32 faded;   // FADE * h / 15, truncated, low 8 bits
    u32 inverse; // group 0 position 1
  };
  // The inverse fade starts between steps 13 and 14: at 14 it is 200 * 1 / 15 = 13, and at 17 it
  // is 200 * -2 / 15 = -26, stored as 230. The forward value at 17 is 226, with no clamp at the
  // fade level.
  for (const Case& c : {Case{0, 0, FADE}, Case{3, 40, FADE}, Case{13, 173, FADE}, Case{14, 186, 13},
                        Case{15, 200, 0}, Case{17, 226, 230}, Case{-2, 230, FADE}}) {
    fade_step(c.h);
    const Alphas faded(POSITIONS, c.faded);
    EXPECT_EQ(update(4), faded) << c.h;
    EXPECT_EQ(update(3), (Alphas{FADE, c.faded, FADE, FADE, FADE, FADE, FADE, FADE, FADE})) << c.h;
    EXPECT_EQ(update(5), (Alphas{c.faded, c.faded, FADE, FADE, FADE, FADE, FADE, FADE, FADE})) << c.h;
    EXPECT_EQ(update(0)[1], c.inverse) << c.h;
  }
  // A fade level of 255 and a fade step of -1: -17 wraps to 239.
  put8(560, 255);
  fade_step(-1);
  EXPECT_EQ(update(4)[0], 239u);
  // Kind 89 never fades these.
  put8(560, FADE);
  kind(89);
  fade_step(3);
  EXPECT_EQ(update(4), with_hidden({}));
  EXPECT_EQ(update(3), with_hidden({}));
}

TEST_F(F4aMaterialsTest, Group5Position1FollowsPartState6) {
  for (u32 k : {53u, 89u}) {
    kind(k);
    fade_step(3);
    for (u32 answer : {0u, 1u, 2u}) {
      clear[6] = answer;
      const Alphas a = update(5);
      // One question for the whole group, not one per position, and an answer of 2 does not count
      // as clear.
      EXPECT_EQ(asked(), std::vector<u32>{6}) << k << answer;
      const u32 shown = k == 53 ? 40u : FADE;
      EXPECT_EQ(a[1], answer == 1 ? shown : 0u) << k << answer;
      EXPECT_EQ(a[2], FADE);
    }
  }
}

TEST_F(F4aMaterialsTest, Kinds52And85ArmsByTheGroupTable) {
  struct Case {
    u32 arm;
    Alphas alphas;
  };
  for (u32 k : {52u, 85u}) {
    kind(k);
    // With all three bytes at 2, ARM_A hides pieces and ARM_B hides none; at 1 the two arms change
    // roles.
    put8(1410, 2);
    put8(1426, 2);
    put8(1434, 2);
    // Group 4 takes each arm in turn (group 0 and 3 carry the common tail's rules).
    for (const Case& c : {Case{ARM_A, with_hidden({0, 3, 4})}, Case{ARM_B, with_hidden({})},
                          Case{ARM_HIDE1, with_hidden({0, 1, 2, 3, 4, 5, 6, 7, 8})},
                          Case{ARM_HIDE2, with_hidden({0, 1, 2, 3, 4, 5, 6, 7, 8})},
                          Case{ARM_EMPTY, with_hidden({})}}) {
      psp_store_u32(GROUP_ARMS + 16, c.arm);
      EXPECT_EQ(update(4), c.alphas) << k << " " << std::hex << c.arm;
    }
    put8(1410, 1);
    put8(1426, 1);
    put8(1434, 1);
    psp_store_u32(GROUP_ARMS + 16, ARM_A);
    EXPECT_EQ(update(4), with_hidden({}));
    psp_store_u32(GROUP_ARMS + 16, ARM_B);
    EXPECT_EQ(update(4), with_hidden({0, 1}));
    put8(1410, 0);
    EXPECT_EQ(update(4), with_hidden({0, 1}));
    // The table is read for the group itself.
    psp_store_u32(GROUP_ARMS + 16, 0x0C0DE000);
    // Byte 32 is the word of group 8. Group 4's word names no code again, so a fixed or stale
    // index would fail the run.
    psp_store_u32(GROUP_ARMS + 32, ARM_HIDE1);
    EXPECT_EQ(update(8), with_hidden({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    psp_store_u32(GROUP_ARMS + 32, 0x0C0DE000);
    psp_store_u32(GROUP_ARMS + 4, ARM_HIDE2);
    EXPECT_EQ(update(1), with_hidden({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    psp_store_u32(GROUP_ARMS + 4, 0x0C0DE000);
  }
}

// ARM_ALL_SET asks parts 0, 1, 2 for each position until an answer is not 0 and hides the position
// if all were 0. ARM_ANY_CLEAR stops at the first answer of exactly 1 and hides it. ARM_EACH asks
// only the part with the position's own number, and a variant other than 0 then shows position 1
// alone.
TEST_F(F4aMaterialsTest, PartStateArms) {
  kind(52);
  count = 3;
  struct Case {
    u32 arm;
    std::array<u32, 3> answers;
    u32 v;
    Alphas alphas;
    std::vector<u32> asked;  // over the three positions
  };
  // Three positions with three questions each: the answers are not kept from one position to the
  // next.
  const std::vector<u32> all3{0, 1, 2, 0, 1, 2, 0, 1, 2};
  const std::vector<Case> cases = {
      {ARM_ALL_SET, {0, 0, 0}, 0, {0, 0, 0}, all3},
      {ARM_ALL_SET, {0, 0, 0}, 1, {FADE, FADE, FADE}, all3},
      {ARM_ALL_SET, {0, 0, 0}, 2, {0, 0, 0}, all3},
      {ARM_ALL_SET, {0, 2, 0}, 0, {FADE, FADE, FADE}, {0, 1, 0, 1, 0, 1}},
      {ARM_ALL_SET, {1, 0, 0}, 0, {FADE, FADE, FADE}, {0, 0, 0}},
      {ARM_ALL_SET, {0, 0, 1}, 0, {FADE, FADE, FADE}, all3},
      {ARM_ANY_CLEAR, {0, 0, 0}, 0, {FADE, FADE, FADE}, all3},
      {ARM_ANY_CLEAR, {0, 0, 0}, 1, {0, 0, 0}, all3},
      {ARM_ANY_CLEAR, {0, 0, 0}, 2, {FADE, FADE, FADE}, all3},
      {ARM_ANY_CLEAR, {1, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}},
      {ARM_ANY_CLEAR, {0, 1, 0}, 0, {0, 0, 0}, {0, 1, 0, 1, 0, 1}},
      {ARM_ANY_CLEAR, {2, 2, 1}, 0, {0, 0, 0}, all3},
      {ARM_ANY_CLEAR, {2, 2, 2}, 0, {FADE, FADE, FADE}, all3},
      {ARM_EACH, {1, 1, 1}, 0, {FADE, FADE, FADE}, {0, 1, 2}},
      {ARM_EACH, {1, 1, 1}, 1, {0, FADE, 0}, {0, 1, 2}},
      {ARM_EACH, {1, 1, 1}, 2, {0, FADE, 0}, {0, 1, 2}},
      {ARM_EACH, {0, 0, 0}, 0, {0, 0, 0}, {0, 1, 2}},
      {ARM_EACH, {0, 0, 0}, 1, {0, FADE, 0}, {0, 1, 2}},
      {ARM_EACH, {2, 2, 2}, 0, {FADE, FADE, FADE}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    psp_store_u32(GROUP_ARMS + 8, c.arm);
    for (u32 i = 0; i < 3; ++i) clear[i] = c.answers[i];
    variant = c.v;
    EXPECT_EQ(update(2), c.alphas) << std::hex << c.arm << " v" << c.v;
    EXPECT_EQ(asked(), c.asked) << std::hex << c.arm << " v" << c.v;
  }
}

TEST_F(F4aMaterialsTest, CommonTailOfKinds52_85_62) {
  for (u32 k : {52u, 85u, 62u}) {
    kind(k);
    // Groups 0 and 3 get the empty arm, so kinds 52 and 85 show only the rules of the tail.
    psp_store_u32(GROUP_ARMS, ARM_EMPTY);
    psp_store_u32(GROUP_ARMS + 12, ARM_EMPTY);
    const bool k62 = k == 62;
    put8(560, 9);
    // Position 1 of group 0 ends opaque whatever the fade level.
    Alphas g0(POSITIONS, 9);
    // Kind 62 hides these four itself; position 1 must still end at 255.
    if (k62) g0[0] = g0[2] = g0[3] = g0[4] = 0;
    g0[1] = 255;
    EXPECT_EQ(update(0), g0) << k;
    put8(560, FADE);
    EXPECT_EQ(update(3), with_hidden({0, 1, 2, 3, 4, 5, 6, 7, 8})) << k;
    in_marked_area(true, 4);
    EXPECT_EQ(update(3), with_hidden({})) << k;
    // Position 7 of group 0 is the counterpart of group 3: it disappears exactly where group 3
    // shows.
    EXPECT_EQ(update(0)[7], 0u) << k;
    in_marked_area(true, 5);
    EXPECT_EQ(update(3), with_hidden({0, 1, 2, 3, 4, 5, 6, 7, 8})) << k;
    EXPECT_EQ(update(0)[7], FADE) << k;
    in_marked_area(false, 0);
    EXPECT_EQ(update(0)[7], FADE) << k;
  }
}

TEST_F(F4aMaterialsTest, Group0Position1Colours) {
  const std::vector<u32> body_first{0xC0, 0xC1, 0xC2, UNTOUCHED, UNTOUCHED, UNTOUCHED};
  psp_store_u32(GROUP_ARMS, ARM_EMPTY);
  for (u32 k : {52u, 62u}) {
    kind(k);
    psp_store_u32(ACTOR + 1592, 0x20);
    update(0);
    EXPECT_EQ(colours(1), body_first) << k;
    psp_store_u32(ACTOR + 1592, 0);
    update(0);
    EXPECT_EQ(colours(1), body_first) << k;
    EXPECT_EQ(colours(2), std::vector<u32>(6, UNTOUCHED)) << k;
  }
  kind(85);
  // Every bit but 0x20 is set, so the fixed colours depend on that bit alone. Kinds 52 and 62
  // ignore it.
  psp_store_u32(ACTOR + 1592, 0xFFFFFFDF);
  update(0);
  EXPECT_EQ(colours(1), (std::vector<u32>{122, 148, 148, 45, 70, 70}));
  EXPECT_EQ(psp_load_u8(material(1) + 7), UNTOUCHED);
  psp_store_u32(ACTOR + 1592, 0x20);
  update(0);
  EXPECT_EQ(colours(1), (std::vector<u32>{0xC0, 0xC1, 0xC2, 128, 128, 128}));
  EXPECT_EQ(psp_load_u8(material(1) + 3), 255u);
  // Only group 0 carries them.
  psp_store_u32(GROUP_ARMS + 4, ARM_EMPTY);
  update(1);
  EXPECT_EQ(colours(1), std::vector<u32>(6, UNTOUCHED));
}

TEST_F(F4aMaterialsTest, LargeAndNegativeGroupsSkipTheArms) {
  // The table's words name no code: reading one would fail the run.
  for (u32 k : {52u, 85u}) {
    kind(k);
    // The table has nine words, so 9 is the first group past it; 0x8000 and 0xFFFF are negative
    // and would index in front of it.
    for (u32 g : {9u, 10u, 0x7FFFu, 0x8000u, 0xFFFFu}) EXPECT_EQ(update(g), with_hidden({})) << k << " " << g;
  }
}

TEST_F(F4aMaterialsTest, Kind62HidesItsPiecesBeforeTheTail) {
  kind(62);  // never reads the group table
  for (u32 g = 5; g <= 8; ++g) EXPECT_EQ(update(g), with_hidden({0, 1, 2, 3, 4, 5, 6, 7, 8})) << g;
  // 0xFFFB is -5 as a halfword, so it must not match group 5.
  for (u32 g : {1u, 2u, 4u, 9u, 0xFFFBu}) EXPECT_EQ(update(g), with_hidden({})) << g;
  in_marked_area(true);
  // Both rule sets meet here: the kind hides 0, 2, 3 and 4, the tail makes 1 opaque and, in the
  // marked area, hides 7.
  EXPECT_EQ(update(0), (Alphas{0, 255, 0, 0, 0, FADE, FADE, 0, FADE}));
}

}  // namespace
