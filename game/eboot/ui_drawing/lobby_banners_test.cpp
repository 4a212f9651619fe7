// The status banner (blocked by the action-pair test, idle and active forms, the blink counter and
// the draw layer) and the party panel (folded title, window height by member count, own row first,
// own-address records skipped).
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace {

// Both functions are run by their guest address, with the context in a0 and the layer index in a1.
constexpr u32 BANNER = 0x088375c8;
constexpr u32 PARTY = 0x088378a8;

constexpr u32 PLAYER_TABLE_GET = 0x088dcebc;
constexpr u32 SET_LAYER = 0x08890e08;
constexpr u32 EMIT_2D = 0x08825da8;
constexpr u32 SET_ATTR_302 = 0x08890e38;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 SET_POSITION = 0x08890dfc;
constexpr u32 TEXT_PRINTF = 0x08891474;
constexpr u32 STRING_WIDTH = 0x08890e48;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 LIST_PTR_GET = 0x088597fc;
constexpr u32 CHAIN_APPEND = 0x088596c8;
constexpr u32 LIST_PTR_SET = 0x0885980c;
constexpr u32 CAP_SPRITE = 0x0882c11c;
constexpr u32 SPRITE_DRAW = 0x0882a9dc;
constexpr u32 TEXT_LINE = 0x0882fc50;
constexpr u32 WINDOW_DRAW = 0x0882f580;
constexpr u32 MEMCMP = 0x0880bff0;
constexpr u32 NET_LOBBY_STATE_GET = 0x0889c518;
constexpr u32 SAME_TARGET = 0x0889dfac;
constexpr u32 PUT_WIDE_AT = 0x088912bc;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 SPOT = 0x08A98000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 PLAYER_MANAGER = 0x08AB0000;
constexpr u32 GRAPHICS = 0x08B90000;
constexpr u32 LIST = 0x08BA0000;
constexpr u32 NETLINK = 0x08B00000;
constexpr u32 OWN_STATE = 0x08B10000;
constexpr u32 PEERS = 0x08B20000;
// This address is planted in the action-pair table as a case target, so the real table test runs
// and only its outcome is faked.
constexpr u32 ACTION_PAIR_CASE = 0x08900010;

// Member records are 200 bytes apart, starting 1404 bytes into the session: member 2 begins at
// NETLINK + 1804. The record starts with the six address bytes, and the tests expect the drawn
// text at +8.
u32 member(u32 i) { return NETLINK + 1404 + 200 * i; }

// Runs the real drawing code against faked callees that record their arguments. Messages, widths
// and bars are encoded so that an expected value can be traced back to the message id that caused
// it.
class LobbyBannersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GRAPHICS);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, PEERS);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
    // The layer tables map index i to the i-th case.
    const u32 banner_cases[6] = {0x08837660, 0x0883766c, 0x08837678, 0x08837684, 0x08837690, 0x0883769c};
    const u32 party_cases[6] = {0x08837910, 0x0883791c, 0x08837928, 0x08837934, 0x08837940, 0x0883794c};
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u32(0x089310C0 + 4 * i, banner_cases[i]);
      psp_store_u32(0x089310D8 + 4 * i, party_cases[i]);
    }
    // Ids are chosen to be told apart in the results: 0x10 is the idle text, 0x11 and 0x12 the two
    // active texts, 0x20 the folded title and 0x21 the open one.
    psp_store_u16(0x09B04DF6, 0x10);
    psp_store_u16(0x09B04DE0, 0x11);
    psp_store_u16(0x09B04DF8, 0x12);
    psp_store_u16(0x09B05C90, 0x20);
    psp_store_u16(0x09B05C92, 0x21);
    // The fake reads the member when it is called, so a test can switch to another character, or
    // to none, between two draws.
    fake_fn(PLAYER_TABLE_GET, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = character;
    });
    fake_fn(ACTION_PAIR_CASE, [this] { reg(R_V0) = pair_result; });
    // The table starts at action 15, so action 0x13 uses entry 4.
    psp_store_u32(0x089310F0 + 4 * (0x13 - 15), ACTION_PAIR_CASE);
    fake_logged(SET_LAYER, "", [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
    });
    layers.bind(call_log, SET_LAYER, 1);
    // Exactly one layer call must have been logged by now. This checks the order within a draw,
    // and it is why the log has to be cleared before each draw.
    fake_fn(EMIT_2D, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(layers.size(), 1u) << "the 2D state follows the text layer";
    });
    fake_fn(SET_ATTR_302, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      attrs.push_back(reg(R_A1));
    });
    fake_fn(SET_ATTR_PAIR, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      attrs.push_back(reg(R_A1) << 8 | reg(R_A2));
    });
    fake_fn(SET_POSITION, [this] {});
    // All five argument registers are recorded, though the idle form prints one string and leaves
    // the last one without meaning.
    fake_fn(TEXT_PRINTF, [this] { printed.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    // The width is the low byte of the text address. As the lookup fake adds the id to 0x08AF0000,
    // message 0x10 measures 16.
    fake_fn(STRING_WIDTH, [this] { reg(R_V0) = reg(R_A1) & 0xFF; });
    fake_fn(LOBBY_MSG_TEXT, [this] { reg(R_V0) = 0x08AF0000 + reg(R_A1); });
    // Each bar gets its own 80 bytes, so the vertices of an earlier bar are still there to read
    // after the draw.
    fake_fn(LIST_PTR_GET, [this] { reg(R_V0) = LIST + 80 * bars.size(); });
    // The appended address lies 48 bytes past the start of the bar's data, so taking 48 off leads
    // back to the vertices.
    fake_fn(CHAIN_APPEND, [this] { bars.push_back(reg(R_A1) - 48); });
    fake_fn(LIST_PTR_SET, [this] {});
    fake_fn(CAP_SPRITE, [this] {});
    fake_fn(SPRITE_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      sprites.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }
  // The bars drawn: {y, width} from their vertices.
  std::vector<std::vector<u32>> bar_shapes() const {
    std::vector<std::vector<u32>> out;
    // The y is the upper half of the word at +4 and the width the lower half of the word at +28.
    for (const u32 p : bars) out.push_back({psp_load_u32(p + 4) >> 16, psp_load_u32(p + 28) & 0xFFFF});
    return out;
  }
  void clear() {
    attrs.clear();
    layers.clear();
    printed.clear();
    bars.clear();
    sprites.clear();
  }
  void banner(u32 layer) {
    clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = layer;
    call(BANNER);
  }
  u32 character = CHARACTER, pair_result = 0;
  callee_arg_list layers;
  std::vector<u32> bars, attrs;
  std::vector<std::vector<u32>> printed, sprites;
};

// The blink value 7 and draw layer 3 are planted to show the difference: the hidden path refills
// the counter to 40 but leaves the layer at 3.
TEST_F(LobbyBannersTest, BannerHiddenWhileThePairTestAccepts) {
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_NUMBER, 0x13);
  psp_store_u8(CONTEXT + MENU_CONTEXT_BLINK, 7);
  psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 3);
  pair_result = 0x201;  // the low byte is 1
  banner(1);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_BLINK), 40u);
  EXPECT_TRUE(layers.empty());
  EXPECT_TRUE(bars.empty());
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 3u);

  pair_result = 2;
  banner(1);
  EXPECT_EQ(bars.size(), 1u);
  // Action 16 skips the test.
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_NUMBER, 16);
  // The case for action 16 is planted too, with an accepting result. If the test were not skipped,
  // the bar would vanish and the call count would rise to 3.
  psp_store_u32(0x089310F0 + 4 * (16 - 15), ACTION_PAIR_CASE);
  pair_result = 1;
  banner(1);
  EXPECT_EQ(bars.size(), 1u);
  EXPECT_EQ(calls(ACTION_PAIR_CASE), 2u);
}

TEST_F(LobbyBannersTest, IdleFormAndLayers) {
  // Indices 0 to 5 select draw layers 9 to 14. Index 6 and 0x1FF lie past the table, so the
  // planted 0x77 survives, while the text layer still follows the low byte as a signed value.
  struct Case {
    u32 layer, draw_layer, text_layer;
  } cases[] = {{0, 9, 0}, {1, 10, 1}, {2, 11, 2}, {3, 12, 3}, {4, 13, 4}, {5, 14, 5}, {6, 0x77, 6}, {0x1FF, 0x77, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 0x77);
    psp_store_u8(CONTEXT + MENU_CONTEXT_BLINK, 7);
    banner(c.layer);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), c.draw_layer) << c.layer;
    EXPECT_EQ(layers, (std::vector<u32>{c.text_layer})) << c.layer;
    EXPECT_EQ(attrs, (std::vector<u32>{0, 14 << 8 | 14})) << c.layer;
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_BLINK), 40u);
    // The last element is compared with itself, because the idle form does not set that register.
    EXPECT_EQ(printed, (std::vector<std::vector<u32>>{{36, 18, 0x0893B220, 0x08AF0010, printed[0][4]}}));
    EXPECT_EQ(bar_shapes(), (std::vector<std::vector<u32>>{{16, (0x10 + 2) * 7 + 36}}));
    EXPECT_TRUE(sprites.empty());
  }
  // A spot of another kind is idle too.
  psp_store_u32(CHARACTER + PLAYER_CHARACTER_SPOT, SPOT);
  psp_store_u16(SPOT + STAGE_DESC_ENTRY_KIND, 3);
  banner(1);
  EXPECT_EQ(printed[0][3], 0x08AF0010u);
  // No character: idle.
  character = 0;
  banner(1);
  EXPECT_EQ(printed[0][3], 0x08AF0010u);
}

// Starting from 40, the counter reads 39 after the first frame, 1 after the 39th, and is refilled
// to 40 on the 40th.
TEST_F(LobbyBannersTest, ActiveFormBlinksItsIcon) {
  psp_store_u32(CHARACTER + PLAYER_CHARACTER_SPOT, SPOT);
  psp_store_u16(SPOT + STAGE_DESC_ENTRY_KIND, 2);
  psp_store_u8(CONTEXT + MENU_CONTEXT_BLINK, 40);
  u32 shown = 0;
  for (u32 f = 0; f < 40; ++f) {
    banner(1);
    shown += sprites.size();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], (std::vector<u32>{36, 18, 0x0893B224, 0x08AF0011, 0x08AF0012}));
    EXPECT_EQ(bar_shapes(), (std::vector<std::vector<u32>>{{16, (0x12 + 4) * 7 + 36}}));
  }
  // The icon shows on the 20 frames where the counter goes from 39 to 20, and once more when it is
  // refilled to 40.
  EXPECT_EQ(shown, 21u);
  EXPECT_EQ(calls(EMIT_2D), 40u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_BLINK), 40u);
  banner(1);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_BLINK), 39u);
  EXPECT_EQ(sprites, (std::vector<std::vector<u32>>{{16, 16, 53}}));
}

// Adds a session, a peer table and the two layout templates to the banner fixture. The own
// character's row is found through the peer table, while the loop skips by the own address, so the
// tests can set the two independently.
class PartyPanelTest : public LobbyBannersTest {
 protected:
  void SetUp() override {
    LobbyBannersTest::SetUp();
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
    for (u32 w = 0; w < 20; w += 4) psp_store_u32(0x0893B234 + w, 0);
    psp_store_u16(0x0893B234 + 12, 0x0010);
    psp_store_u16(0x0893B234 + 14, 0xFFFF);  // y -1
    // Each word gets its own byte pattern, so a byte lost or misplaced in the copy shows up:
    // offset 20 holds 0x15151515 and offset 36 holds 0x25252525.
    for (u32 o = 0; o < 40; o += 4) psp_store_u32(0x0893B248 + o, 0x01010101 * (o + 1));
    psp_store_u16(0x0893B248 + 6, 100);    // height
    psp_store_u16(0x0893B248 + 12, 30);    // row x
    // The value sits just below the signed 16-bit limit, so row 1 already crosses it and the sign
    // extension is tested.
    psp_store_u16(0x0893B248 + 14, 0x7FF8);  // first row y
    psp_store_u16(0x0893B248 + 16, 12);    // row step
    psp_store_u16(CHARACTER + 486, 2);
    for (u32 b = 0; b < 6; ++b) {
      psp_store_u8(OWN_STATE + b, 0x10 + b);
      psp_store_u8(PEERS + 80 + 16 + b, 0x40 + b);  // peer 2 is member 2's address
    }
    fake_fn(NET_LOBBY_STATE_GET, [this] {
      EXPECT_EQ(reg(R_A0), NETLINK);
      reg(R_V0) = OWN_STATE;
    });
    // Returns the first byte difference, or 0 when all six match, which is all the caller looks
    // at.
    fake_fn(MEMCMP, [this] {
      ASSERT_EQ(reg(R_A2), 6u);
      u32 diff = 0;
      for (u32 b = 0; b < 6 && diff == 0; ++b) diff = psp_load_u8(reg(R_A0) + b) - psp_load_u8(reg(R_A1) + b);
      reg(R_V0) = diff;
    });
    fake_fn(TEXT_LINE, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A3), 255u);
      title = reg(R_A2);
    });
    fake_fn(WINDOW_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      window = {psp_load_u16(reg(R_A1) + 6), psp_load_u16(reg(R_A1) + 18), psp_load_u32(reg(R_A1) + 20),
                psp_load_u32(reg(R_A1) + 36)};
      box.clear();
      for (u32 k = 0; k < 40; ++k) box.push_back(psp_load_u8(reg(R_A1) + k));
    });
    fake_fn(SAME_TARGET, [this] { reg(R_V0) = 0; });
    fake_fn(PUT_WIDE_AT, [this] { rows.push_back({reg(R_A1), reg(R_A2), reg(R_A3)}); });
  }
  // All four records are written whatever the count is, so a loop running too far would draw extra
  // rows. Member 2 gets 0x40 to 0x45, the address of peer 2.
  void members(u32 count) {
    psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, count);
    for (u32 i = 0; i < 4; ++i)
      for (u32 b = 0; b < 6; ++b) psp_store_u8(member(i) + b, 0x20 + 0x10 * i + b);
  }
  // The recorded window and rows are emptied first, so finding them empty afterwards proves that
  // nothing was drawn.
  void party(u32 flags, u32 layer = 2) {
    clear();
    rows.clear();
    window.clear();
    title = 0;
    psp_store_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS, flags);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = layer;
    call(PARTY);
  }
  u32 title = 0;
  std::vector<u32> window, box;
  std::vector<std::vector<u32>> rows;
};

TEST_F(PartyPanelTest, NothingOutsideNetworkPlay) {
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 0x100);
  psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 0x55);
  party(0);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 0x55u);
  EXPECT_TRUE(layers.empty());
  EXPECT_EQ(title, 0u);
}

TEST_F(PartyPanelTest, FoldedShowsTheTitleOnly) {
  members(3);
  party(0x2000);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 11u);
  EXPECT_EQ(layers, (std::vector<u32>{2}));
  EXPECT_EQ(title, 0x08AF0020u);
  // The title position 16, -1 minus 24 and 2 gives -8 and -3 as 16-bit values.
  EXPECT_EQ(sprites, (std::vector<std::vector<u32>>{{0xFFF8, 0xFFFD, 54}}));
  EXPECT_TRUE(window.empty());
  EXPECT_TRUE(rows.empty());
}

TEST_F(PartyPanelTest, OwnRowFirstThenTheOthers) {
  members(4);
  // Member 2 is the own character's peer; member 1 carries the own address.
  for (u32 b = 0; b < 6; ++b) psp_store_u8(member(1) + b, 0x10 + b);
  party(0);
  EXPECT_EQ(title, 0x08AF0021u);
  EXPECT_EQ(window, (std::vector<u32>{100, 4, 0x15151515, 0x25252525}));
  // The whole box is the game's, but for its height and row count.
  std::vector<u32> expected;
  for (u32 k = 0; k < 40; ++k) expected.push_back(psp_load_u8(0x0893B248 + k));
  expected[18] = 4;
  expected[19] = 0;
  EXPECT_EQ(box, expected);
  // Member 1 has the own address and takes no row. Member 2 comes up twice, in row 0 through the
  // peer table and again in the loop, because its address is not the own one. Row 2 lies at 0x7FF8
  // + 24 = 0x8010.
  EXPECT_EQ(rows, (std::vector<std::vector<u32>>{{30, 0x7FF8, member(2) + 8},
                                                 {30, 0xFFFF8004, member(0) + 8},
                                                 {30, 0xFFFF8010, member(2) + 8},
                                                 {30, 0xFFFF801C, member(3) + 8}}));
}

TEST_F(PartyPanelTest, WindowHeightByCountAndAnEmptyOwnRow) {
  struct Case {
    // Heights follow 100 - (4 - count) * 16, with 0xFF counting as -1: 100 - 80 = 20. Counts below
    // 3 do not reach member 2, so the own row is missing and only the loop's rows remain.
    u32 count, height, rows;
  } cases[] = {{4, 100, 5}, {2, 68, 2}, {1, 52, 1}, {0, 36, 0}, {0xFF, 20, 0}};  // the own row with 4
  for (const Case& c : cases) {
    members(c.count);
    party(0);
    EXPECT_EQ(window[0], c.height) << c.count;
    EXPECT_EQ(window[1], kit::sext8(c.count) & 0xFFFF) << c.count;
    EXPECT_EQ(rows.size(), c.rows) << c.count;
  }
  // No member for the own peer: row 0 stays empty, the others start at row 1.
  members(2);
  // 0x90 matches no member's address, so the lookup for the own peer fails.
  for (u32 b = 0; b < 6; ++b) psp_store_u8(PEERS + 80 + 16 + b, 0x90);
  party(0);
  EXPECT_EQ(rows, (std::vector<std::vector<u32>>{{30, 0xFFFF8004, member(0) + 8}, {30, 0xFFFF8010, member(1) + 8}}));
}

// Each overlay layer of the table draws on its own layer, 9 up; past the table the layer stays.
TEST_F(PartyPanelTest, EachLayerCaseSetsItsDrawLayer) {
  members(3);
  for (u32 layer = 0; layer < 7; ++layer) {
    psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 0x77);
    // The folded flag keeps each pass to the title and marker, which is enough because the layer
    // is set before them.
    party(0x2000, layer);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), layer < 6 ? 9 + layer : 0x77u) << layer;
  }
}

}  // namespace
