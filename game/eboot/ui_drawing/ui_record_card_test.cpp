// The record card: an empty record's labels and dimmed icon, a used record's values in both
// forms, the stars by points, the flag names in display order and the extra names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/ui_drawing/ui_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
// Made-up places for the objects the card reaches through pointers; SetUp stores all but CARD,
// which goes in as an argument, into the game's pointer cells.
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 LOBBY = 0x08AB0000;
constexpr u32 CARD = 0x08AE0000;
constexpr u32 PRINTF = ge::text_printf::address;
constexpr u32 ATTR = ge::text_set_attr_302::address;
constexpr u32 TEXT = 0x09000000;  // game-data text n is TEXT + n

// Runs the card routine with its drawing calls recorded and its lookups replaced by fakes whose
// results reveal the argument they got, so a test can tell from a printed pointer which id was
// read.
class UiRecordCardTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    // The cell the routine loads the lobby object from; the lobby_msg_text fake checks that this
    // pointer arrives in a0.
    psp_store_u32(0x09B22D70, LOBBY);
    for (const u32 a : std::vector<u32>{ge::text_set_attr_pair::address, ATTR, PRINTF, ge::text_put_wide_at::address,
                                        ge::ui_text_box_draw::address, ge::ui_sprite_draw::address,
                                        ge::ui_sprite_draw_at::address}) {
      record(a, 0);
    }
    // This sprite call has a ninth argument on the stack, so one stack word is recorded besides
    // the registers.
    record(ge::ui_sprite_draw_rgb::address, 1);
    // Returning TEXT plus the id makes each text pointer name its id: 0x116 comes back as TEXT +
    // 0x116.
    fake_fn(ge::game_data_table0_record::address, [] { guest_regs.r[R_V0] = TEXT + guest_regs.r[R_A1]; });
    fake_fn(ge::record_stat24_value::address, [this] {
      EXPECT_EQ(reg(R_A1), CARD);
      // 2400 here and 2800 below differ from what the record holds, so a print of either shows
      // that the full form called the function.
      reg(R_V0) = 2400;
    });
    fake_fn(ge::record_stat28_value::address, [] { guest_regs.r[R_V0] = 2800; });
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x09500000 + reg(R_A1);
    });
    fake_fn(ge::u64_shift_left::address, [this] {
      // Joins a1 and a0 into 64 bits, shifts, and splits the result again: 1 shifted by 33 gives
      // v0 = 0 and v1 = 2.
      const unsigned long long v = (static_cast<unsigned long long>(reg(R_A1)) << 32 | reg(R_A0)) << (reg(R_A2) & 63);
      reg(R_V0) = static_cast<u32>(v);
      reg(R_V1) = static_cast<u32>(v >> 32);
    }, {regs(R_V0, R_V1)});
    // L: box 1 200 x 100, icon (8, 8), name (40, 8), labels (8, 30); box 2 200 x 60, text (8, 6).
    const u32 layout[12] = {200, 100, 8, 8, 40, 8, 8, 30, 200, 60, 8, 6};
    for (u32 i = 0; i < 12; ++i) psp_store_u16(0x089387A4 + 2 * i, static_cast<u16>(layout[i]));
    psp_store_u16(0x089387DC + 2 * 2, 5);           // W[2]: 5 characters
    psp_store_u16(0x089387EC + 14 * 2, 2);          // S[2][0]
    psp_store_u16(0x089387EC + 14 * 2 + 2, 0xFFFD); // S[2][1] = -3
    // A language other than 0 makes the tests notice when a table is read without its language
    // offset.
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 2);
    // Each id repeats the low digits of its own address, so a wrong cell shows up as a wrong text
    // pointer.
    const u32 ids[][2] = {{0x089AD104, 0x104}, {0x089AD106, 0x106}, {0x089AC89A, 0x89A}, {0x089AC89C, 0x89C},
                          {0x089AD108, 0x108}, {0x089AD112, 0x112}, {0x089AD10A, 0x10A}, {0x089AD10C, 0x10C},
                          {0x089AD10E, 0x10E}, {0x089AD116, 0x116}, {0x089AD110, 0x110}, {0x089AD114, 0x114},
                          {0x089AD11A, 0x11A}, {0x089AD11C, 0x11C}};
    for (const auto& p : ids) psp_store_u16(p[0], static_cast<u16>(p[1]));
  }
  // Keeps the order of the calls and cuts each to its first n arguments, because registers beyond
  // the ones a routine takes hold leftovers. n must not exceed what was recorded.
  std::vector<Drawn> of(u32 routine, std::size_t n) const {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn) {
      if (d.routine == routine) out.push_back({routine, Words(d.args.begin(), d.args.begin() + static_cast<long>(n))});
    }
    return out;
  }
  // The printf calls as (x, y, format, first argument).
  std::vector<Words> prints() const {
    std::vector<Words> out;
    // Leaves out the first argument, the text system.
    for (const Drawn& d : of(PRINTF, 5)) out.push_back({d.args[1], d.args[2], d.args[3], d.args[4]});
    return out;
  }
  // The x argument has a bit above the low 16 set, which the routine must drop: 0x10064 is drawn
  // at x 100, with y at 32.
  void draw(u32 mode) { run(ge::ui_record_card_draw::address, {0x10064, 0x20, CARD, mode}); }
};

// Nothing is written to CARD, so its state byte reads 0 and the record counts as empty.
TEST_F(UiRecordCardTest, EmptyRecordShowsLabelsOnly) {
  draw(0);
  // The second box starts at 32 + 100 = 132, directly under the first.
  EXPECT_EQ(of(ge::ui_text_box_draw::address, 7),
            (std::vector<Drawn>{{ge::ui_text_box_draw::address, {C, 100, 32, 200, 100, 255, 469}},
                                {ge::ui_text_box_draw::address, {C, 100, 132, 200, 60, 255, 469}}}));
  EXPECT_EQ(of(ge::ui_sprite_draw_rgb::address, 9),
            (std::vector<Drawn>{{ge::ui_sprite_draw_rgb::address, {C, 108, 40, 24, 24, 127, 127, 127, 239}}}));
  // The name line's separator at (140, 40); the rows from (108, 62) 16 apart with their
  // separators at 108 + 14 * 5.
  std::vector<Words> expected = {{140, 40, UI_FORMAT_ONE_STRING, TEXT + 0x116}};
  const u32 labels[9] = {0x104, 0x106, 0x89A, 0x89C, 0x108, 0x112, 0x10A, 0x10C, 0x10E};
  for (u32 r = 0; r < 9; ++r) {
    expected.push_back({108, 62 + 16 * r, UI_FORMAT_ONE_STRING, TEXT + labels[r]});
    expected.push_back({178, 62 + 16 * r, UI_FORMAT_ONE_STRING, TEXT + 0x116});
  }
  // The second box: label at (108, 38), separator at 108 + 14 * (2 + 5) - 3.
  expected.push_back({108, 38, UI_FORMAT_ONE_STRING, TEXT + 0x110});
  expected.push_back({203, 38, UI_FORMAT_ONE_STRING, TEXT + 0x116});
  // Comparing the whole list also proves that no value was printed and that the order is label,
  // then separator, row by row.
  EXPECT_EQ(prints(), expected);
  // An empty record stays in colour 9 throughout; the switch to 0 happens only for used ones.
  for (const Drawn& d : of(ATTR, 2)) EXPECT_EQ(d.args[1], 9u);
  EXPECT_TRUE(of(ge::ui_sprite_draw::address, 1).empty());
  EXPECT_TRUE(of(ge::ui_sprite_draw_at::address, 1).empty());
  EXPECT_TRUE(of(ge::text_put_wide_at::address, 1).empty());
}

TEST_F(UiRecordCardTest, UsedRecordFullForm) {
  psp_store_u8(CARD, 0x82);  // used, with the badge
  psp_store_u8(CARD + 22, 9);
  // Exactly on a bound, so it must count for the higher step: three stars, not two.
  psp_store_u16(CARD + 42, 4500);
  psp_store_u8(CARD + 44, 1);
  psp_store_u32(CARD + 48, 777);
  psp_store_u32(CARD + 52, 0x00000010);  // flag 4
  // Bit 1 of the high word is flag 32 + 1 = 33, which a 32-bit test would miss.
  psp_store_u32(CARD + 56, 0x00000002);  // flag 33
  // The three extra names: none, 7 and 0. The last one checks that index 0 is still printed.
  psp_store_u8(CARD + 68, 0xFF);
  psp_store_u8(CARD + 69, 7);
  psp_store_u8(CARD + 70, 0);
  psp_store_u8(CARD + 75, 3);
  psp_store_u16(0x089AD168 + 6, 0x333);       // A[3]
  psp_store_u16(0x089387BC + 6, 5);           // M[3] = 5
  psp_store_u16(0x089AD188 + 10, 0x555);      // B[5]
  // Flag 33 comes before 4, so the result shows the table's order and not the bit order. The
  // remaining entries are 50 to 59, whose bits are not set.
  for (u32 i = 0; i < 36; ++i) psp_store_u8(0x09CD0258 + i, static_cast<u8>(i == 0 ? 33 : i == 1 ? 4 : 50 + i % 10));
  // Flag 4 is set, so reading one entry too many would print its name twice and move the lines
  // checked below.
  psp_store_u8(0x09CD0258 + 36, 4);  // past the 36 entries: not read
  // Name ids are 0x700 plus the flag number: flag 33 prints as 0x721.
  for (u32 b = 0; b < 36; ++b) psp_store_u16(0x089AD120 + 2 * b, static_cast<u16>(0x700 + b));
  draw(0);
  EXPECT_EQ(of(ge::ui_sprite_draw_rgb::address, 9)[0].args[5], 255u);
  EXPECT_EQ(of(ge::ui_sprite_draw_at::address, 6),
            (std::vector<Drawn>{{ge::ui_sprite_draw_at::address, {C, 154, 16, 76, 76, 468}}}));
  // 4500 points: three stars after the value column at 192.
  EXPECT_EQ(of(ge::ui_sprite_draw::address, 4),
            (std::vector<Drawn>{{ge::ui_sprite_draw::address, {C, 192, 126, 467}},
                                {ge::ui_sprite_draw::address, {C, 208, 126, 467}},
                                {ge::ui_sprite_draw::address, {C, 224, 126, 467}}}));
  EXPECT_EQ(of(ge::text_put_wide_at::address, 4),
            (std::vector<Drawn>{{ge::text_put_wide_at::address, {TEXT_SYSTEM, 192, 62, CARD + 78}}}));
  const std::vector<Words> p = prints();
  // Looks anywhere in the list, since a row's coordinates already say which row it is.
  const auto has = [&](const Words& w) {
    for (const Words& q : p) {
      if (q == w) return true;
    }
    return false;
  };
  EXPECT_TRUE(has({154, 40, UI_FORMAT_ONE_STRING, GAME_STATE + 0x6A210}));
  EXPECT_TRUE(has({192, 78, ONE_QUANTITY_FORMAT, 10}));
  EXPECT_TRUE(has({192, 94, ONE_QUANTITY_FORMAT, 2400}));
  EXPECT_TRUE(has({192, 110, ONE_QUANTITY_FORMAT, 2800}));
  EXPECT_TRUE(has({192, 142, UI_FORMAT_ONE_STRING, GAME_STATE + 0x6A224}));
  EXPECT_TRUE(has({192, 158, UI_FORMAT_ONE_STRING, TEXT + 0x333}));
  EXPECT_TRUE(has({192, 174, UI_FORMAT_ONE_STRING, TEXT + 0x11A}));
  EXPECT_TRUE(has({192, 190, UI_FORMAT_ONE_STRING, TEXT + 0x555}));
  // The number with its unit, then flags 33 and 4 in the order table's order, then the extras
  // 7 and 0 (the first, 0xFF, is none), greyed.
  const std::size_t n = p.size();
  ASSERT_GE(n, 5u);
  // Lines follow the number's line at 38 in steps of 16: 54 and 70 for the flags, 86 and 102 for
  // the extras, with no gap for the skipped one.
  EXPECT_EQ(p[n - 4], (Words{108, 54, UI_FORMAT_ONE_STRING, TEXT + 0x721}));
  EXPECT_EQ(p[n - 3], (Words{108, 70, UI_FORMAT_ONE_STRING, TEXT + 0x704}));
  EXPECT_EQ(p[n - 2], (Words{108, 86, UI_FORMAT_ONE_STRING, TEXT + 0x707}));
  EXPECT_EQ(p[n - 1], (Words{108, 102, UI_FORMAT_ONE_STRING, TEXT + 0x700}));
  const auto num = of(PRINTF, 6);
  // The number's print comes just before the four names. It needs six arguments to show both the
  // number and its unit, and its x is the separator's 203 + 14.
  EXPECT_EQ(num[num.size() - 5].args, (Words{TEXT_SYSTEM, 217, 38, 0x08938850, 777, TEXT + 0x114}));
  EXPECT_EQ(of(ATTR, 2).back().args[1], 9u);
  EXPECT_EQ(of(ATTR, 2).front().args[1], 5u);
}

TEST_F(UiRecordCardTest, ShortFormLobbyNamesAndStars) {
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  psp_store_u8(CARD, 1);
  psp_store_u8(CARD + 1, 4);
  psp_store_u8(CARD + 2, 0xFF);  // signed index -1
  // Name number 4 at two bytes an id is offset 8.
  psp_store_u16(0x09B05300 + 8, 0x44);
  // Index -1 lands two bytes before the table; an unsigned read of 0xFF would look 510 bytes after
  // its start.
  psp_store_u16(0x09B05480 - 2, 0x55);
  psp_store_float(CARD + 24, -2.9f);
  psp_store_float(CARD + 28, 70000.0f);  // 0x11170: 0x1170 as 16 bits
  struct Case {
    u32 points, stars;
  };
  // Values on both sides of the first bound and of the last, and 0x8000, which as a signed
  // halfword is negative and gives no stars.
  const Case cases[] = {{999, 0}, {1000, 1}, {2499, 1}, {6999, 4}, {7000, 5}, {0x8000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    // Clearing makes each case count its own stars, and leaves only the last draw for the checks
    // after the loop.
    drawn.clear();
    psp_store_u16(CARD + 42, static_cast<u16>(c.points));
    draw(1);
    EXPECT_EQ(of(ge::ui_sprite_draw::address, 1).size(), c.stars);
  }
  // One box shows that the short form stopped before the second.
  EXPECT_EQ(of(ge::ui_text_box_draw::address, 1).size(), 1u);
  EXPECT_TRUE(of(ge::text_put_wide_at::address, 1).empty());
  const std::vector<Words> p = prints();
  const auto has = [&](const Words& w) {
    for (const Words& q : p) {
      if (q == w) return true;
    }
    return false;
  };
  EXPECT_TRUE(has({154, 40, UI_FORMAT_ONE_STRING, 0x09500044}));
  // -2 as a 32-bit word: -2.9 is cut towards zero, not rounded down to -3.
  EXPECT_TRUE(has({192, 94, ONE_QUANTITY_FORMAT, 0xFFFFFFFE}));
  EXPECT_TRUE(has({192, 110, ONE_QUANTITY_FORMAT, 0x1170}));
  EXPECT_TRUE(has({192, 142, UI_FORMAT_ONE_STRING, 0x09500055}));
}

}  // namespace
