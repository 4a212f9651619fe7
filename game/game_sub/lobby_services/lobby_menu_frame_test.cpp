// One frame of the lobby menu: the opening's snapshots, the mode list with its help lines and
// mode entries, the variant list, the visitor picker, the handler step's sounds, closing, and the
// mode dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, DOWN = 0x40, RIGHT = 0x20;
// SetUp writes these into two adjacent jump tables in guest memory: the six mode words start at
// 0x09CF9400 and end where the six step words start, at 0x09CF9418. The index in each array is the
// step or mode number, so the order matters.
constexpr u32 STEPS[6] = {0x09c1fe4c, 0x09c200dc, 0x09c203bc, 0x09c205b8, 0x09c20804, 0x09c2084c};
constexpr u32 MODES[6] = {0x09c20218, 0x09c20248, 0x09c2016c, 0x09c2019c, 0x09c20278, 0x09c202c0};

// The fixture runs the menu frame against guest memory and replaces its input, sound, drawing and
// roster calls with fakes. The fakes check the argument registers, answer in v0 and record the
// calls, so a test sets the record's bytes, runs one frame, then reads back both the record and
// the recordings.
class LobbyMenuFrameTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    for (u32 k = 0; k < 6; ++k) {
      psp_store_u32(0x09CF9418 + 4 * k, STEPS[k]);
      psp_store_u32(0x09CF9400 + 4 * k, MODES[k]);
    }
    // The upper half of the result is filled with ones while the buttons sit in the low 16 bits. A
    // frame that tested the whole word for zero would see a press every time, and the tests that
    // press nothing would fail.
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0xFFFF0000 | buttons;
    });
    // Builds both cursor fakes, which differ only in the keys they react to: 0x50 contains DOWN
    // and 0xA0 contains RIGHT. Any matching key steps forward and wraps, so row 4 of 6 becomes 5
    // and row 5 becomes 0.
    const auto cursor = [this](u32 keys) {
      return [this, keys] {
        EXPECT_EQ(reg(R_A0), MENU);
        // The whole register is kept, not just its low byte, so an expectation such as {6} also
        // proves that the upper bits of the count were clear.
        cursor_counts.push_back(reg(R_A3));
        // Not moved is 0x100 and moved is 0x101. The caller has to look at the low bits, because
        // the result is nonzero in both cases.
        reg(R_V0) = 0x100;
        // A count below 2 leaves the cursor where it is, which also keeps the modulo below from
        // dividing by zero.
        if ((reg(R_A2) & keys) != 0 && (reg(R_A3) & 0xFF) >= 2) {
          psp_store_u8(reg(R_A1), (psp_load_u8(reg(R_A1)) + 1) % (reg(R_A3) & 0xFF));
          reg(R_V0) = 0x101;
        }
      };
    };
    fake_fn(eb::menu_cursor_input::address, cursor(0x50));
    fake_fn(eb::menu_cursor_input_lr::address, cursor(0xA0));
    fake_fn(gs::visitor_storage_status::address, [this] { reg(R_V0) = storage; });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      sounds.push_back(reg(R_A1));
    });
    fake_fn(gs::lobby_menu_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
      ++drawn;
    });
    fake_fn(gs::roster_has_free_slot::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      reg(R_V0) = free_slot;
    });
  }
  // Forces the step, clears the recordings and runs one frame, so expectations on sounds, cursor
  // counts and draws cover that call alone. The record's other fields carry over from earlier
  // frames, which the tests use to chain presses. The result is 2 while the menu stays open and 0
  // when it has closed.
  u32 frame(u32 step, u32 pressed = 0) {
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_STEP, step);
    buttons = pressed;
    sounds.clear();
    cursor_counts.clear();
    drawn = 0;
    reg(R_A0) = PARTNER_MENU_STATE;
    call(gs::lobby_menu_frame::address);
    return reg(R_V0);
  }
  static u32 at(u32 field) { return psp_load_u8(PARTNER_MENU_STATE + field); }
  static void set(u32 field, u32 v) { psp_store_u8(PARTNER_MENU_STATE + field, v); }
  // By default the storage status is 2 and a slot is free, which lets the mode entries through;
  // tests lower these to reach the refusals.
  u32 buttons = 0, storage = 2, free_slot = 1, drawn = 0;
  std::vector<u32> sounds, cursor_counts;
};

TEST_F(LobbyMenuFrameTest, OpeningSnapsTheVisitorsAndSettings) {
  // Each byte carries its visitor in the top two bits and its offset in the low six, so offset 5
  // of visitor 2 holds 0x85. A byte copied from the wrong visitor or the wrong place shows up.
  for (u32 t = 0; t < 4; ++t)
    for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) psp_store_u8(visitor(t) + o, (t << 6) | (o & 0x3F));
  // 0xEE has both top bits set, a value the patterns of visitors 0 to 2 cannot produce, so it
  // reliably marks bytes the snapshot did not write.
  for (u32 o = 0; o < 3 * ROSTER_RECORD_SIZE; ++o) psp_store_u8(PARTNER_MENU_STATE + o, 0xEE);
  for (u32 t = 0; t < 3; ++t) psp_store_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + t, 1 + t);
  psp_store_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT, 2);
  // All 13 mirror bytes start nonzero, so that both the three copied values and the clearing of
  // the other ten are visible.
  for (u32 k = 0; k < 13; ++k) set(LOBBY_MENU_RECORD_SETTING_MIRROR + k, 0x77);
  set(LOBBY_MENU_RECORD_MODE, 4);
  set(LOBBY_MENU_RECORD_SPECIAL_SALE, 1);
  set(LOBBY_MENU_RECORD_MOVE_TARGET, 0x33);
  EXPECT_EQ(frame(0), 2u);
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MODE), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_SOURCE), 0xFFu);
  // Only the move source is reset by the opening; the target keeps what it held.
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_TARGET), 0x33u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 0xFFu);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SPECIAL_SALE), 0u);
  for (u32 t = 0; t < 3; ++t) {
    for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) {
      // The snapshot does not copy offset 23 or offsets 45 to 47, so those bytes must keep the
      // 0xEE filler.
      const bool gap = o == 23 || (o >= 45 && o <= 47);
      ASSERT_EQ(psp_load_u8(PARTNER_MENU_STATE + ROSTER_RECORD_SIZE * t + o), gap ? 0xEEu : ((t << 6) | (o & 0x3F))) << t << " +" << o;
    }
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SETTING_SNAPSHOT + t), 1 + t);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SETTING_MIRROR + t), 1 + t);
  }
  for (u32 k = 3; k < 13; ++k) EXPECT_EQ(at(LOBBY_MENU_RECORD_SETTING_MIRROR + k), 0u) << k;
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SCENE_SNAPSHOT), 2u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_RANK_SOURCE), 1u);
}

TEST_F(LobbyMenuFrameTest, ModeListHelpLinesFollowTheStorage) {
  // Storage 0 replaces the row's own code with 33, except on row 5, which has 19 for storage 0 and
  // 20 for storage 1. Otherwise the help code equals the row number, as with row 3 and storage 1.
  const struct {
    u32 mode, storage, help;
  } cases[] = {{5, 0, 19}, {5, 1, 20}, {5, 2, 5}, {0, 0, 33}, {2, 0, 33}, {3, 1, 3}, {1, 2, 1}};
  for (const auto& c : cases) {
    set(LOBBY_MENU_RECORD_MODE, c.mode);
    storage = c.storage;
    EXPECT_EQ(frame(1), 2u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), c.help) << c.mode << " " << c.storage;
    EXPECT_EQ(cursor_counts, std::vector<u32>{6});
    EXPECT_TRUE(sounds.empty());
  }
  // A moved row shows its own help line at once.
  set(LOBBY_MENU_RECORD_MODE, 4);
  storage = 0;
  // The cursor move wins over CROSS in the same frame: row 4 becomes 5, and the step stays 1
  // instead of entering the mode.
  frame(1, DOWN | CROSS);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MODE), 5u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 19u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 1u);
}

TEST_F(LobbyMenuFrameTest, ModeEntries) {
  psp_store_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT, 1);
  // A column of 0xAA means the field must keep its filler. Mode 3 offers three variants with
  // unlock bit 0x2000000 but two with 0x1000000, mode 4 disables its first variant when no slot is
  // free, and mode 5 needs storage 2. Mode 5 adds its display bits to the old value, giving 0xAF,
  // whereas mode 0 stores 13 outright.
  struct Case {
    u32 mode, storage, unlocks, free;
    u32 step, count, list, help, flags, sound;
    std::vector<u32> enabled;
  } const cases[] = {
      {0, 1, 0, 1, 3, 0xAA, 0xAA, 35, 13, 0, {1, 1, 1}},
      {1, 1, 0, 1, 2, 2, 0x78, 0xAA, 0xAA, 0, {1, 1, 1}},
      {2, 2, 0, 1, 2, 2, 0x80, 0xAA, 0xAA, 0, {1, 1, 1}},
      {3, 2, 0x2000000, 1, 2, 3, 0x88, 7, 0xAA, 0, {1, 0, 1}},
      {3, 2, 0x1000000, 1, 2, 2, 0x88, 7, 0xAA, 0, {1, 0, 1}},
      {4, 2, 0, 1, 2, 2, 0x90, 0xAA, 0xAA, 0, {1, 1, 1}},
      {4, 2, 0, 0, 2, 2, 0x90, 0xAA, 0xAA, 0, {0, 1, 1}},
      {5, 2, 0, 1, 3, 0xAA, 0xAA, 32, 0xAF, 0, {1, 1, 1}},
      {5, 1, 0, 1, 1, 0xAA, 0xAA, 0xAA, 0xAA, 7, {1, 1, 1}},
      {2, 0, 0, 1, 1, 0xAA, 0xAA, 0xAA, 0xAA, 7, {0xAA, 0xAA, 0xAA}},  // all visitors free
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " storage " << c.storage);
    for (const u32 f : {338u, 340u, 342u, 343u, 344u, 352u, 353u, 354u, 355u, 356u}) set(f, 0xAA);
    psp_store_u32(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT_LIST, 0xAA);
    set(LOBBY_MENU_RECORD_MODE, c.mode);
    storage = c.storage;
    free_slot = c.free;
    psp_store_u32(GAME_STATE + GAME_STATE_SAVE_FLAG_LAST, c.unlocks);
    EXPECT_EQ(frame(1, CROSS), 2u);
    // Exactly one sound is expected per press: 0 for an accepted entry, 7 for a refused one.
    EXPECT_EQ(sounds, std::vector<u32>{c.sound});
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), c.step);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_VARIANT_COUNT), c.count);
    const u32 list = psp_load_u32(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT_LIST);
    EXPECT_EQ(list, c.list == 0xAA ? 0xAAu : 0x09B05D00 + c.list);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), c.help);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), c.flags);
    for (u32 v = 0; v < 3; ++v) EXPECT_EQ(at(LOBBY_MENU_RECORD_VARIANT_ENABLED + v), c.enabled[v]) << v;
    // With storage 0 the press is refused before anything is prepared. The mode 5 refusal at
    // storage 1 comes later, after these fields are cleared and the variants enabled.
    if (c.storage != 0) {
      for (const u32 f : {338u, 340u, 344u, 352u}) EXPECT_EQ(at(f), 0u) << f;
    }
  }
}

TEST_F(LobbyMenuFrameTest, ModeRowsPastTheEntriesOnlyDraw) {
  // The mode table has six entries, so 6 is the first row past its end and 0xFF the largest byte.
  // Neither may be used as an index.
  for (const u32 mode : {6u, 0xFFu}) {
    set(LOBBY_MENU_RECORD_MODE, mode);
    set(LOBBY_MENU_RECORD_HELP_LINE, 0xAA);
    EXPECT_EQ(frame(1, CROSS), 2u);
    EXPECT_TRUE(sounds.empty()) << mode;
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 1u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 0xAAu);
    EXPECT_EQ(drawn, 1u);
  }
}

TEST_F(LobbyMenuFrameTest, CircleClosesTheWindowOnTheNextFrame) {
  // CIRCLE only moves to step 5 and skips the drawing, still returning 2. The result 0 comes from
  // the next frame.
  EXPECT_EQ(frame(1, CIRCLE), 2u);
  EXPECT_EQ(sounds, std::vector<u32>{3});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 5u);
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(frame(5), 0u);
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(frame(6), 2u);  // no step: only the drawing
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(frame(0xFF), 2u);
  EXPECT_TRUE(cursor_counts.empty());
}

TEST_F(LobbyMenuFrameTest, VariantListChoosesByMode) {
  // The source column is checked against both move fields, and only mode 2 with variant 1 resets
  // them to 0xFF. A disabled variant plays sound 7 and stays in step 2, while mode 0 plays sound 0
  // yet also stays there.
  struct Case {
    u32 mode, variant, enabled;
    u32 step, help, source, sound;
  } const cases[] = {
      {4, 1, 1, 3, 39, 0xAA, 0}, {4, 0, 1, 3, 38, 0xAA, 0}, {4, 0, 0, 2, 0xAA, 0xAA, 7},
      {2, 0, 1, 4, 6, 0xAA, 0},  {2, 1, 1, 4, 14, 0xFF, 0}, {1, 0, 1, 3, 36, 0xAA, 0},
      {1, 1, 1, 3, 37, 0xAA, 0}, {3, 2, 1, 5, 0xAA, 0xAA, 0}, {0, 0, 1, 2, 0xAA, 0xAA, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " variant " << c.variant);
    for (const u32 f : {340u, 341u, 342u, 343u, 344u, 357u, 366u, 367u}) set(f, 0xAA);
    set(LOBBY_MENU_RECORD_MODE, c.mode);
    set(LOBBY_MENU_RECORD_VARIANT, c.variant);
    set(LOBBY_MENU_RECORD_VARIANT_COUNT, 3);
    for (u32 v = 0; v < 3; ++v) set(LOBBY_MENU_RECORD_VARIANT_ENABLED + v, v == c.variant ? c.enabled : 1);
    psp_store_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT, 0);
    frame(2, CROSS);
    EXPECT_EQ(cursor_counts, std::vector<u32>{3});
    EXPECT_EQ(sounds, std::vector<u32>{c.sound});
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), c.step);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), c.help);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_SOURCE), c.source);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_TARGET), c.source);
    // An enabled choice clears these fields and sets the flags to 13 whatever the mode, even for
    // mode 0, which does not leave the list.
    if (c.enabled) {
      for (const u32 f : {340u, 341u, 344u, 357u}) EXPECT_EQ(at(f), 0u) << f;
      EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 13u);
    }
    // Only mode 3 writes the chosen variant to the game state, so its case turns the 0 into 2.
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT), c.mode == 3 ? c.variant : 0u);
  }
}

TEST_F(LobbyMenuFrameTest, VariantListHelpLinesAndBack) {
  // The line depends on mode and variant, and for variant 0 of mode 4 also on whether it is
  // enabled: 16 if so, 18 if not. Modes 0 and 3 leave the old line alone.
  const struct {
    u32 mode, variant, enabled0, help;
  } cases[] = {{1, 1, 1, 10}, {2, 0, 1, 12}, {4, 1, 1, 17}, {4, 0, 0, 18}, {4, 0, 1, 16}, {0, 1, 1, 0xAA}, {3, 1, 1, 0xAA}};
  for (const auto& c : cases) {
    set(LOBBY_MENU_RECORD_MODE, c.mode);
    set(LOBBY_MENU_RECORD_VARIANT, c.variant);
    set(LOBBY_MENU_RECORD_VARIANT_ENABLED, c.enabled0);
    set(LOBBY_MENU_RECORD_HELP_LINE, 0xAA);
    frame(2);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), c.help) << c.mode << " " << c.variant;
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 2u);
  }
  set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 13);
  frame(2, CIRCLE);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{3});
}

TEST_F(LobbyMenuFrameTest, PickerServesTheVisitorOfPageAndRow) {
  for (u32 p = 0; p < 3; ++p) {
    // The first table gives the rows of each page (3, 4, 5) and the second its first visitor (0,
    // 4, 8). Page 2, row 1 therefore serves visitor 8 + 1 = 9.
    psp_store_u8(0x09CF93F0 + p, 3 + p);
    psp_store_u8(0x09CF93F8 + p, 4 * p);
  }
  psp_store_u8(visitor(5) + ROSTER_RECORD_STATE, 1);
  psp_store_u8(visitor(9) + ROSTER_RECORD_STATE, 1);
  // The owned items are a 64-bit set in two words. This bit lies in the second word, as item 40,
  // so a check of the first word alone would refuse the sale.
  psp_store_u32(visitor(9) + ROSTER_RECORD_OWNED_ITEMS + 4, 0x100);
  struct Case {
    u32 mode, variant, page, row;
    u32 step, sound, flags, help;
  } const cases[] = {
      {0, 0, 1, 1, 4, 0, 0xAA, 0xAA},   // visitor 5
      {0, 0, 1, 2, 3, 7, 0xAA, 0xAA},   // visitor 6 is free
      {1, 1, 1, 1, 3, 7, 0xAA, 0xAA},   // selling needs owned items
      {1, 1, 2, 1, 4, 0, 0xAA | 0x20, 0xFF},
      {1, 0, 1, 1, 4, 0, 0xAA | 0x20, 0xFF},
      {5, 0, 2, 1, 4, 0, 1, 0xFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " page " << c.page << " row " << c.row);
    set(LOBBY_MENU_RECORD_MODE, c.mode);
    set(LOBBY_MENU_RECORD_VARIANT, c.variant);
    set(LOBBY_MENU_RECORD_PAGE, c.page);
    set(LOBBY_MENU_RECORD_ROW, c.row);
    for (const u32 f : {338u, 341u, 342u, 343u, 358u, 505u, 506u}) set(f, 0xAA);
    psp_store_u8(GAME_STATE + GAME_STATE_RESUMED, 1);
    frame(3, CROSS);
    // The row cursor is asked first, with the page's row count, then the page cursor. Mode 0
    // passes a page count of 1, which pins it to its page.
    EXPECT_EQ(cursor_counts, (std::vector<u32>{3 + c.page, c.mode == 0 ? 1u : 3u}));
    // The served visitor is stored before the checks, so it is set even when the choice is refused
    // with sound 7.
    EXPECT_EQ(psp_load_u32(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SERVED_VISITOR), visitor(4 * c.page + c.row));
    EXPECT_EQ(sounds, std::vector<u32>{c.sound});
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), c.step);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), c.flags);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), c.help);
    if (c.step == 4) {
      EXPECT_EQ(at(LOBBY_MENU_RECORD_CURSOR), 0u);
      EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
    }
    const bool wireless = c.mode == 5;
    EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_MESSAGE), wireless ? 0u : 0xAAu);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), wireless ? 20u : 0xAAu);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), wireless ? 1u : 0xAAu);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_RESUMED), wireless ? 0u : 1u);
  }
}

TEST_F(LobbyMenuFrameTest, PickerMovesAndGoesBack) {
  psp_store_u8(0x09CF93F0, 4);
  set(LOBBY_MENU_RECORD_MODE, 1);
  set(LOBBY_MENU_RECORD_PAGE, 0);
  set(LOBBY_MENU_RECORD_ROW, 1);
  frame(3, DOWN | CROSS);  // the row moves: nothing else
  EXPECT_EQ(at(LOBBY_MENU_RECORD_ROW), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 3u);
  // A single count shows that the page cursor is not asked once the row has moved.
  EXPECT_EQ(cursor_counts, std::vector<u32>{4});
  frame(3, RIGHT | CROSS);  // the page moves: row 0
  EXPECT_EQ(at(LOBBY_MENU_RECORD_PAGE), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_ROW), 0u);
  EXPECT_TRUE(sounds.empty());
  // Modes 4 and 1 go back to the variant list with the line of the current variant, modes 5 and 0
  // to the mode list with the line of their row. Modes 2 and 3 stay in step 3, though the flags
  // are still cleared and the sound played.
  const struct {
    u32 mode, variant, step, help;
  } backs[] = {{4, 1, 2, 17}, {1, 1, 2, 10}, {5, 0, 1, 5}, {0, 0, 1, 0}, {2, 0, 3, 0xAA}, {3, 0, 3, 0xAA}};
  for (const auto& b : backs) {
    set(LOBBY_MENU_RECORD_MODE, b.mode);
    set(LOBBY_MENU_RECORD_VARIANT, b.variant);
    set(LOBBY_MENU_RECORD_HELP_LINE, 0xAA);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 13);
    frame(3, CIRCLE);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), b.step) << b.mode;
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), b.help) << b.mode;
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0u);
    EXPECT_EQ(sounds, std::vector<u32>{3});
  }
}

TEST_F(LobbyMenuFrameTest, HandlerStepDispatchesByModeAndSoundsItsResult) {
  const u32 handlers[6] = {gs::visitor_setting_menu_step::address, gs::shop_menu_step::address,
                           gs::visitor_list_menu_step::address, 0, gs::visitor_join_menu_step::address,
                           gs::wireless_menu_step::address};
  u32 result = 0;
  std::vector<u32> ran;
  for (u32 m = 0; m < 6; ++m) {
    if (handlers[m] == 0) continue;
    // The mode is captured by value because the loop variable changes, while the result is
    // captured by reference so that each case below can choose what the handler returns.
    fake_fn(handlers[m], [&, m] {
      EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
      ran.push_back(m);
      reg(R_V0) = result;
    });
  }
  // Results 0 and 3 are played as the sound of the same number; 1 and 2 are silent. Modes 3 and 6
  // run no handler, so their result column has no effect.
  const struct {
    u32 mode, result;
    std::vector<u32> sounds;
  } cases[] = {{0, 0, {0}}, {1, 3, {3}}, {2, 2, {}}, {4, 1, {}}, {5, 0, {0}}, {3, 0, {}}, {6, 0, {}}};
  for (const auto& c : cases) {
    ran.clear();
    result = c.result;
    set(LOBBY_MENU_RECORD_MODE, c.mode);
    EXPECT_EQ(frame(4), 2u);
    EXPECT_EQ(ran, (c.mode == 3 || c.mode == 6) ? std::vector<u32>{} : std::vector<u32>{c.mode});
    EXPECT_EQ(sounds, c.sounds) << c.mode;
    EXPECT_EQ(drawn, 1u);
    // Calling the step directly shows why modes without a handler are silent: it returns 2, which
    // is not a sounding result. The argument is loaded again because the frame call may have
    // changed the register.
    reg(R_A0) = PARTNER_MENU_STATE;
    call(gs::lobby_menu_step::address);
    if (c.mode == 3 || c.mode == 6) { EXPECT_EQ(reg(R_V0), 2u); }
  }
}

}  // namespace
