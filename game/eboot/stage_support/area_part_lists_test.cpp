// The two part-list walks: the state words around every entry, the draw of each kind (plain or
// through a handler slot, the second list through the kind table), skipped entries and a count
// that changes during the walk, with the object's slots and the model code faked.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/eboot/stage_support/stage_support_test.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x09D70000;
constexpr u32 VTABLE = 0x08B01000;
constexpr u32 SLOT_FNS = 0x08B02000;  // slot n's fake at + 16 n
// Laid out as entries() fills it: the main count at +0 and the second count at +2, both 16-bit,
// then the main entry pointer at +4 and the second at +8.
constexpr u32 LISTS = 0x08B10000;
constexpr u32 ENTRIES = 0x08B11000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 GE = 0x08B50000;
// The fakes write these marks into the same list as the walk's own state words, so comparing one
// vector checks both the words and their order around each draw. Slot 21 with part 9 gives
// 0xC0150009.
constexpr u32 DRAW_MARK = 0xD0000000;   // model_draw: + part
constexpr u32 SLOT_MARK = 0xC0000000;   // a handler: + slot << 16 + a3 (0xFFFF when not taken)
constexpr u32 LOAD_MARK = 0xB0000000;   // the world matrix load: + the instance's offset
constexpr u32 PARAM = 0x5A5A0000;       // entry i's parameter: + i

// Each field is stored as one byte, so values must fit 0..255. In flags, 1 lets the entry be
// skipped, 2 turns depth writes off around the part and 4 makes the depth test always pass.
struct Entry {
  u32 kind, flags, alpha, part;
};

class AreaPartListsTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(OBJECT, VTABLE);
    for (u32 n = 0; n < 43; ++n) psp_store_u32(VTABLE + 4 * n, SLOT_FNS + 16 * n);
    fake_fn(SLOT_FNS + 16 * 18, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++list_calls;
      // The count changes before the record is returned, so the walk already sees the new value on
      // this call. Calls are numbered from 1, so a lower_at of 0 never matches.
      if (list_calls == lower_at) psp_store_u16(LISTS + (second ? 2 : 0), lowered);
      reg(R_V0) = LISTS;
    });
    for (u32 n = 19; n < 43; ++n) {
      if (n == 18) continue;
      fake_fn(SLOT_FNS + 16 * n, [this, n] {
        EXPECT_EQ(reg(R_A0), OBJECT);
        EXPECT_EQ(reg(R_A1), instance());
        // Only the high half is compared, because the low half carries the entry's index.
        EXPECT_EQ(reg(R_A2) & 0xFFFF0000, PARAM);
        // slots 34 and 38 take no part: a3 is whatever the walk left there
        ge_emit(SLOT_MARK | n << 16 | (n == 34 || n == 38 ? 0xFFFF : reg(R_A3)));
        // Runs after the mark is emitted but before the walk reads the flags again, so a test can
        // change the entry in between.
        if (on_handler) on_handler(reg(R_A2) - PARAM);
      });
    }
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), instance());
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), OBJECT + 112);
      ge_emit(DRAW_MARK | reg(R_A3));
    });
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT + 16);
      // The walk passes the instance + 16; taking off that 16 and the object's address leaves 80
      // or 464, which tells the two lists apart.
      ge_emit(LOAD_MARK | (reg(R_A1) - OBJECT - 16));
    });
    // The kind table of the second list as the game's data has it.
    const u32 cases[20] = {0x088c8064, 0x088c7e18, 0x088c7e34, 0x088c7e58, 0x088c7e7c,
                           0x088c7ea0, 0x088c7ec4, 0x088c7ee8, 0x088c7f0c, 0x088c7f30,
                           0x088c7f54, 0x088c8064, 0x088c7f78, 0x088c7f9c, 0x088c7fc0,
                           0x088c7fe4, 0x088c8004, 0x088c8028, 0x088c8064, 0x088c804c};
    // Kinds 0, 11 and 18 share the entry at the cases' end: they draw nothing, yet their depth
    // state is still undone.
    for (u32 k = 0; k < 20; ++k) psp_store_u32(SECOND_PART_KIND_TABLE + 4 * k, cases[k]);
  }

  u32 instance() const { return OBJECT + (second ? 464 : 80); }

  // Fills the list chosen by `second`, so set that first. The other list gets a count of 0x7777
  // and a null pointer, so a walk that read the wrong half would not match the expected words.
  void entries(const std::vector<Entry>& list) {
    psp_store_u16(LISTS, second ? 0x7777 : list.size());
    psp_store_u16(LISTS + 2, second ? list.size() : 0x7777);
    psp_store_u32(LISTS + 4, second ? 0 : ENTRIES);
    psp_store_u32(LISTS + 8, second ? ENTRIES : 0);
    for (u32 i = 0; i < list.size(); ++i) {
      const u32 e = ENTRIES + 8 * i;
      psp_store_u8(e, list[i].kind);
      psp_store_u8(e + 1, list[i].flags);
      psp_store_u8(e + 2, list[i].alpha);
      psp_store_u8(e + 3, list[i].part);
      psp_store_u32(e + 4, PARAM + i);
    }
  }

  // Rewinds the list cursor and the call count, so one set of entries can be drawn repeatedly. The
  // entries, lower_at and on_handler carry over between draws.
  std::vector<u32> draw() {
    list_calls = 0;
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    reg(R_A0) = OBJECT;
    call(second ? u32{eb::area_second_parts_draw::address} : u32{eb::area_parts_draw::address});
    std::vector<u32> out;
    for (u32 a = GE; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }

  // A reference of 0x40 gives 0xDBFF4007.
  static u32 alpha(u32 ref) { return 0xDBFF0007 + (ref << 8); }
  static u32 slot(u32 n, u32 part) { return SLOT_MARK | n << 16 | part; }
  static u32 slot_no_a3(u32 n) { return SLOT_MARK | n << 16 | 0xFFFF; }

  bool second = false;
  u32 list_calls = 0, lower_at = 0, lowered = 0;
  std::function<void(u32)> on_handler;
};

TEST_F(AreaPartListsTest, MainListKinds) {
  struct Case {
    u32 kind;
    std::vector<u32> drawn;
  };
  // Kind 18 is the one that draws twice, through slot 37 with the part and then slot 38 without
  // it. The kinds with an empty list must still emit their alpha word.
  const Case cases[] = {
      {1, {DRAW_MARK | 9}},       {2, {slot(21, 9)}},  {3, {slot(22, 9)}},
      {4, {slot(23, 9)}},         {6, {slot(25, 9)}},  {7, {slot(26, 9)}},
      {8, {slot(27, 9)}},         {9, {slot(28, 9)}},  {11, {slot(30, 9)}},
      {15, {slot_no_a3(34)}},     {18, {slot(37, 9), slot_no_a3(38)}},
      {19, {slot_no_a3(38)}},     {0, {}}, {5, {}}, {10, {}}, {12, {}}, {13, {}}, {14, {}},
      {16, {}},                   {17, {}}, {20, {}}, {255, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    entries({{c.kind, 0, 0x40, 9}});
    std::vector<u32> expected = {LOAD_MARK | 80, alpha(0x40)};
    expected.insert(expected.end(), c.drawn.begin(), c.drawn.end());
    EXPECT_EQ(draw(), expected);
    EXPECT_EQ(list_calls, 3u);  // the list, the count, the count after the entry
  }
}

TEST_F(AreaPartListsTest, SecondListKindsGoThroughTheKindTable) {
  second = true;
  struct Case {
    u32 kind;
    std::vector<u32> drawn;
  };
  const Case cases[] = {
      {1, {DRAW_MARK | 9}},   {2, {slot(21, 9)}},  {5, {slot(24, 9)}},  {10, {slot(29, 9)}},
      {12, {slot(31, 9)}},    {13, {slot(32, 9)}}, {14, {slot(33, 9)}}, {15, {slot_no_a3(34)}},
      {16, {slot(35, 9)}},    {17, {slot(36, 9)}}, {19, {slot_no_a3(38)}}, {0, {}}, {11, {}},
      {18, {}},               {20, {}},            {200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Flag 4 puts a depth word on each side of the draw, which shows that kinds past the table,
    // such as 20 and 200, still reach the restore step.
    entries({{c.kind, 4, 0x10, 9}});
    std::vector<u32> expected = {LOAD_MARK | 464, alpha(0x10), 0xDE000001};
    expected.insert(expected.end(), c.drawn.begin(), c.drawn.end());
    expected.push_back(0xDE000005);
    EXPECT_EQ(draw(), expected);
    EXPECT_EQ(list_calls, 3u);
  }
}

TEST_F(AreaPartListsTest, FlagsSkipAndDepthState) {
  for (bool s : {false, true}) {
    second = s;
    SCOPED_TRACE(s);
    const u32 model = LOAD_MARK | (s ? 464 : 80);
    entries({{1, 1, 1, 2}, {1, 2, 3, 4}, {1, 4, 5, 6}, {1, 7, 0xFF, 8}});
    psp_store_u8(STATE + 0x422, 0);
    // Where both depth flags are set, as in the last entry, the depth test word comes before the
    // depth write word, both when set and when undone.
    EXPECT_EQ(draw(), (std::vector<u32>{model, alpha(1), DRAW_MARK | 2, alpha(3), 0xE7000001,
                                        DRAW_MARK | 4, 0xE7000000, alpha(5), 0xDE000001,
                                        DRAW_MARK | 6, 0xDE000005, alpha(0xFF), 0xDE000001,
                                        0xE7000001, DRAW_MARK | 8, 0xDE000005, 0xE7000000}));
    // With the state byte set the entries with bit 0 show only their alpha word.
    psp_store_u8(STATE + 0x422, 2);
    EXPECT_EQ(draw(), (std::vector<u32>{model, alpha(1), alpha(3), 0xE7000001, DRAW_MARK | 4,
                                        0xE7000000, alpha(5), 0xDE000001, DRAW_MARK | 6,
                                        0xDE000005, alpha(0xFF)}));
    // Two calls before the loop and one after each of the four entries: a skipped entry asks for
    // the lists again too.
    EXPECT_EQ(list_calls, 6u);
  }
}

TEST_F(AreaPartListsTest, FlagsAreReadAgainAfterTheDraw) {
  for (bool s : {false, true}) {
    second = s;
    SCOPED_TRACE(s);
    // The handler clears the flags during the draw, so neither restore word follows, although both
    // state words were emitted before it.
    entries({{2, 6, 0, 1}});
    on_handler = [](u32 i) { psp_store_u8(ENTRIES + 8 * i + 1, 0); };
    EXPECT_EQ(draw(), (std::vector<u32>{LOAD_MARK | (s ? 464 : 80), alpha(0), 0xDE000001,
                                        0xE7000001, slot(21, 1)}));
    // The reverse case: flags set during the draw bring restore words for state that was never
    // changed.
    entries({{2, 0, 0, 1}});
    on_handler = [](u32 i) { psp_store_u8(ENTRIES + 8 * i + 1, 6); };
    EXPECT_EQ(draw(), (std::vector<u32>{LOAD_MARK | (s ? 464 : 80), alpha(0), slot(21, 1),
                                        0xDE000005, 0xE7000000}));
  }
}

TEST_F(AreaPartListsTest, CountsAndEntriesWalked) {
  for (bool s : {false, true}) {
    second = s;
    SCOPED_TRACE(s);
    const u32 model = LOAD_MARK | (s ? 464 : 80);
    // Entries in order, each with its own parameter and part.
    entries({{2, 0, 1, 11}, {3, 0, 2, 12}, {1, 0, 3, 13}});
    EXPECT_EQ(draw(), (std::vector<u32>{model, alpha(1), slot(21, 11), alpha(2), slot(22, 12),
                                        alpha(3), DRAW_MARK | 13}));
    EXPECT_EQ(list_calls, 5u);
    // A count that drops during the walk ends it there.
    for (u32 count : {1u, 0xFFFFu}) {  // compared as signed
      // The third call is the one after the first entry. With the index now 1, a count of 1 ends
      // the walk, and so does 0xFFFF, which reads as -1.
      lower_at = 3;
      lowered = count;
      EXPECT_EQ(draw(), (std::vector<u32>{model, alpha(1), slot(21, 11)}));
      // The draw left the lowered count in the record, so the full list is written again for the
      // next round.
      entries({{2, 0, 1, 11}, {3, 0, 2, 12}, {1, 0, 3, 13}});
    }
    // Left at 3, it would cut short the three-entry walk when the loop moves on to the second
    // list.
    lower_at = 0;
    // Counts of 0 and below (signed): only the matrix.
    for (u32 count : {0u, 0x8000u, 0xFFFFu}) {
      // 0x8000 reads as -32768, so it fails the greater-than-zero test just as 0 does.
      psp_store_u16(LISTS + (s ? 2 : 0), count);
      EXPECT_EQ(draw(), std::vector<u32>{model});
      // The matrix is loaded between these two calls, which is why its mark appears even for an
      // empty list.
      EXPECT_EQ(list_calls, 2u);
    }
  }
}

}  // namespace
