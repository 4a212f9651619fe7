// The spot prompt: the gate, the blink counter, each kind's condition and text, the banner widths,
// the record kind's lines and bars and the two-line kind.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace {

// Runs the spot prompt routine against faked drawing and game functions and checks the calls it
// makes. SetUp points the globals at separate blocks of guest memory, fills the jump tables and
// message ids and installs the fakes. A test sets answers, pair_result, idle or guest memory
// first, then calls draw(), which writes the spot's kind, runs the routine and leaves the drawing
// calls in ops and the condition queries in asked. Text addresses and text widths both follow from
// the message id, so an expected bar width can be worked out from the message number.
constexpr u32 SPOT_PROMPT = 0x08835f7c;

constexpr u32 PLAYER_TABLE_GET = 0x088dcebc;
constexpr u32 MENU_IDLE = 0x0882a864;
constexpr u32 SET_LAYER = 0x08890e08;
constexpr u32 EMIT_2D = 0x08825da8;
constexpr u32 SET_ATTR_302 = 0x08890e38;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 SET_POSITION = 0x08890dfc;
constexpr u32 TEXT_PRINTF = 0x08891474;
constexpr u32 PRINTF_HERE = 0x0889134c;
constexpr u32 STRING_WIDTH = 0x08890e48;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 LIST_PTR_GET = 0x088597fc;
constexpr u32 CHAIN_APPEND = 0x088596c8;
constexpr u32 LIST_PTR_SET = 0x0885980c;
constexpr u32 CAP_SPRITE = 0x0882c11c;
constexpr u32 SPRITE_DRAW = 0x0882a9dc;
constexpr u32 TABLE20 = 0x09a7b7d0;
constexpr u32 WORD_431860 = 0x09c1b868;
constexpr u32 ID_CONDITION = 0x09c19580;
constexpr u32 BYTE_IN_0_TO_4 = 0x09a62e58;
constexpr u32 TWO_LINE_TEST = 0x09c29688;
constexpr u32 OP1_QUERY = 0x0885057c;
constexpr u32 BYTE_69936 = 0x09c1b888;
constexpr u32 TEST_A = 0x09c294f8;
constexpr u32 TEST_B = 0x09c29548;
constexpr u32 TEST_C = 0x09c29598;
constexpr u32 TEST_D = 0x09c295e0;
constexpr u32 TEST_E = 0x09c29630;
constexpr u32 LEVEL = 0x09c294b8;
constexpr u32 FLAG_OR_MODE = 0x09a7bfa8;
constexpr u32 ACTION_PAIR_CASE = 0x08900010;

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
constexpr u32 RECORD = 0x08BC0000;

// The kind cases in address order; the test's kind table maps kind k to case k.
const u32 KIND_CASES[21] = {0x08836154, 0x088368d0, 0x08836a40, 0x08836ac4, 0x08836b30, 0x08836b9c, 0x08836c08,
                            0x08836d00, 0x08836d94, 0x08836e00, 0x08836e74, 0x08836ee8, 0x08836f6c, 0x08837080,
                            0x08837108, 0x08837190, 0x08837214, 0x08837298, 0x08837430, 0x088374b8, 0x088374c0};
constexpr u32 TEXT = 0x08AF0000;  // lobby message id m has the text TEXT + m; message n has id 0x40 + n
// Message 4 has id 0x44, so its text is TEXT + 0x44 and the STRING_WIDTH fake gives it a width of
// 0x44 = 68. This works because the low byte of TEXT is 0.
u32 message(u32 n) { return TEXT + 0x40 + n; }
constexpr u32 PREFIX = TEXT + 0x30;

// One recorded call: the function's address and up to six arguments from a1 on. Places a call
// doesn't use stay 0, so whole calls can be compared with ==.
struct Op {
  u32 fn, a1, a2, a3, t0, t1, t2;
  bool operator==(const Op&) const = default;
};
// Lets gtest print the calls of a failed comparison in hex, which matches the way the addresses
// are written here.
std::ostream& operator<<(std::ostream& o, const Op& op) {
  return o << std::hex << "{" << op.fn << " " << op.a1 << " " << op.a2 << " " << op.a3 << " " << op.t0 << " " << op.t1
           << " " << op.t2 << "}";
}
// A bar's places are not registers: the CHAIN_APPEND fake reads y and width out of the data the
// routine built and puts them first.
Op bar(u32 y, u32 width) { return {CHAIN_APPEND, y, width, 0, 0, 0, 0}; }
Op icon(u32 y, u32 sprite) { return {SPRITE_DRAW, 16, y, sprite, 0, 0, 0}; }
// This form carries its own position (36, 18), while line_here prints at the position set last, so
// in an expected list it depends on the head or on a position() before it.
Op line_at(u32 text) { return {TEXT_PRINTF, 36, 18, 0x0893B224, PREFIX, text, 0}; }
Op line_here(u32 text) { return {PRINTF_HERE, 0x0893B224, PREFIX, text, 0, 0, 0}; }
Op position(u32 x, u32 y) { return {SET_POSITION, x, y, 0, 0, 0, 0}; }

class SpotPromptTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Each global gets its own block, so a fake that checks a0 can tell which object the routine
    // passed.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GRAPHICS);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u32(0x09CFB898, 0x08BD0000);
    psp_store_u32(0x09CFB798, 0x08BD1000);
    psp_store_u32(0x09CFBBF0, 0x08BD2000);
    psp_store_u32(0x09B0FF88, 0x08BD3000);
    // The six layer cases lie 12 bytes apart, from 0x08836060 for layer 0 to 0x0883609C for layer
    // 5.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x089310A8 + 4 * i, 0x08836060 + 12 * i);
    for (u32 k = 0; k < 21; ++k) psp_store_u32(0x08931018 + 4 * k, KIND_CASES[k]);
    // Kinds 21 to 35 share one target, which fills the table's 36 entries; a kind of 36 or more
    // lies outside it.
    for (u32 k = 21; k < 36; ++k) psp_store_u32(0x08931018 + 4 * k, 0x08837528);
    psp_store_u16(0x09B04DE0, 0x30);
    for (u32 n = 0; n < 39; ++n) psp_store_u16(0x09B05238 + 2 * n, 0x40 + n);
    for (u32 k = 0; k < 4; ++k) psp_store_u16(0x09B04E08 + 2 * k, 0x90 + k);
    psp_store_u32(CHARACTER + PLAYER_CHARACTER_SPOT, SPOT);
    psp_store_u8(CONTEXT + MENU_CONTEXT_BLINK, 30);
    // The action table starts at action 15, so action 0x13 (19) is entry 4. A test that uses
    // another action with the pair case has to fill that entry itself.
    psp_store_u32(0x089310F0 + 4 * (0x13 - 15), ACTION_PAIR_CASE);
    fake_fn(PLAYER_TABLE_GET, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      reg(R_V0) = CHARACTER;
    });
    fake_fn(ACTION_PAIR_CASE, [this] { reg(R_V0) = pair_result; });
    fake_fn(MENU_IDLE, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = idle;
    });
    fake_fn(SET_LAYER, [this] { record(SET_LAYER, 1); });
    fake_fn(EMIT_2D, [this] { ops.push_back({EMIT_2D, 0, 0, 0, 0, 0, 0}); });
    fake_fn(SET_ATTR_302, [this] { record(SET_ATTR_302, 1); });
    fake_fn(SET_ATTR_PAIR, [this] { record(SET_ATTR_PAIR, 2); });
    fake_fn(SET_POSITION, [this] { record(SET_POSITION, 2); });
    // The format at 0x0893B22C takes three texts and so uses t2 as well. For the other format t2
    // would hold a leftover value and spoil the comparison, so only five arguments are kept.
    fake_fn(TEXT_PRINTF, [this] { record(TEXT_PRINTF, reg(R_A3) == 0x0893B22C ? 6 : 5); });
    fake_fn(PRINTF_HERE, [this] { record(PRINTF_HERE, 3); });
    fake_fn(STRING_WIDTH, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      reg(R_V0) = reg(R_A1) & 0xFF;  // a text's width is its id
    });
    fake_fn(LOBBY_MSG_TEXT, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      // Id 0xFF stands for a message without text and gives a null pointer.
      reg(R_V0) = reg(R_A1) == 0xFF ? 0 : TEXT + reg(R_A1);
    });
    // LIST_PTR_SET is faked to do nothing, so the bar count moves the list on instead: the second
    // bar is built at LIST + 80, clear of the first.
    fake_fn(LIST_PTR_GET, [this] { reg(R_V0) = LIST + 80 * bars; });
    fake_fn(CHAIN_APPEND, [this] {
      // The routine passes a pointer 48 bytes past the start of the bar's data. The y is the upper
      // half of the word at +4, the width the lower half of the word at +28.
      const u32 p = reg(R_A1) - 48;
      ++bars;
      ops.push_back(bar(psp_load_u32(p + 4) >> 16, psp_load_u32(p + 28) & 0xFFFF));
    });
    fake_fn(LIST_PTR_SET, [] {});
    fake_fn(CAP_SPRITE, [] {});
    fake_fn(SPRITE_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      record(SPRITE_DRAW, 3);
    });
    fake_fn(TABLE20, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      reg(R_V0) = RECORD;
    });
    for (const u32 fn : {WORD_431860, ID_CONDITION, BYTE_IN_0_TO_4, TWO_LINE_TEST, OP1_QUERY, BYTE_69936, TEST_A,
                         TEST_B, TEST_C, TEST_D, TEST_E, LEVEL, FLAG_OR_MODE}) {
      // The lambda copies fn, so each function logs its own address though they share this body.
      // Without an entry in answers the result is 1; tests use 0x100 as a "no" to show that only
      // the low byte counts.
      fake_fn(fn, [this, fn] {
        asked.push_back({fn, reg(R_A0), reg(R_A1)});
        reg(R_V0) = answers.count(fn) ? answers[fn] : 1;
      });
    }
  }
  void record(u32 fn, u32 n) {
    const u32 r[6] = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)};
    u32 k[6] = {};
    // Only the first n arguments are kept, because the registers beyond them hold whatever earlier
    // code left there.
    for (u32 i = 0; i < n; ++i) k[i] = r[i];
    ops.push_back({fn, k[0], k[1], k[2], k[3], k[4], k[5]});
  }
  // Each frame starts with the icon shown, unless the counter runs on from the last.
  void draw(u32 kind, bool keep_blink = false, u32 layer = 1) {
    if (!keep_blink) psp_store_u8(CONTEXT + MENU_CONTEXT_BLINK, 30);
    // Both logs cover a single draw, so a test must look at them before it draws again.
    ops.clear();
    asked.clear();
    bars = 0;
    psp_store_u16(SPOT + STAGE_DESC_ENTRY_KIND, kind);
    psp_store_u16(SPOT + STAGE_DESC_ENTRY_PARAMETER, 0x1234);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = layer;
    call(SPOT_PROMPT);
  }
  // The drawing after the head (layer, 2D state, attributes and position).
  std::vector<Op> drawing() const {
    // A full head is five calls, so a kind whose condition fails leaves an empty list here.
    // Indexes into drawing() therefore count from the first call made for the kind itself.
    std::vector<Op> out;
    for (u32 i = 0; i < ops.size(); ++i)
      if (i >= 5) out.push_back(ops[i]);
    return out;
  }
  // The fakes read pair_result and idle when they are called, so these must be set before draw().
  // The starting values let the prompt through.
  u32 pair_result = 0, idle = 1, bars = 0;
  std::map<u32, u32> answers;
  std::vector<std::vector<u32>> asked;
  std::vector<Op> ops;
};

// Each case closes the gate for one reason: a pair test with a nonzero low byte, a nonzero action
// group, an idle result whose low byte is 0, and the actions 13 and 14.
TEST_F(SpotPromptTest, GateHidesEverything) {
  struct Case {
    u32 group, action, pair, idle;
  } cases[] = {{0, 0x13, 0x101, 1}, {1, 0, 0, 1}, {0, 0, 0, 0x100}, {0, 13, 0, 1}, {0, 14, 0, 1}};
  for (const Case& c : cases) {
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_GROUP, c.group);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_NUMBER, c.action);
    pair_result = c.pair;
    idle = c.idle;
    draw(3);
    EXPECT_TRUE(ops.empty()) << c.group << " " << c.action;
    // draw() started the counter at 30, so 40 here shows that a hidden prompt resets it.
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_BLINK), 40u);
  }
  // Action 16 skips the pair test.
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_GROUP, 0);
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_NUMBER, 16);
  // Entry 1 is action 16 (16 - 15). With pair_result 1 the prompt would be hidden if the gate did
  // ask the pair test.
  psp_store_u32(0x089310F0 + 4, ACTION_PAIR_CASE);
  pair_result = 1;
  draw(3);
  EXPECT_FALSE(ops.empty());
  // The count runs over the whole test: the one call comes from the first case with action 0x13,
  // and a second would mean that action 16 had asked too.
  EXPECT_EQ(calls(ACTION_PAIR_CASE), 1u);
}

TEST_F(SpotPromptTest, HeadWithoutASpotAndTheBlinkCounter) {
  psp_store_u32(CHARACTER + PLAYER_CHARACTER_SPOT, 0);
  draw(3);
  EXPECT_EQ(ops, (std::vector<Op>{{SET_LAYER, 1, 0, 0, 0, 0, 0},
                                  {EMIT_2D, 0, 0, 0, 0, 0, 0},
                                  {SET_ATTR_302, 0, 0, 0, 0, 0, 0},
                                  {SET_ATTR_PAIR, 14, 14, 0, 0, 0, 0}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 10u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_BLINK), 40u);

  psp_store_u32(CHARACTER + PLAYER_CHARACTER_SPOT, SPOT);
  u32 shown = 0;
  // The counter starts at 40 from the draw above and runs on between frames. After 40 draws it is
  // back at 40, and the icon was shown in 21 of them, while the bar is drawn in each frame.
  for (u32 f = 0; f < 40; ++f) {
    draw(40, true);  // no kind case: an empty banner 120 wide
    for (const Op& op : ops) shown += op.fn == SPRITE_DRAW;
    EXPECT_EQ(drawing()[0], bar(16, 120));
  }
  EXPECT_EQ(shown, 21u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_BLINK), 40u);
  // ops still holds the last frame. The position is the head's fifth call and is made only with a
  // spot; the list without one ended after four.
  EXPECT_EQ(ops[4], position(36, 18));
}

TEST_F(SpotPromptTest, SimpleKinds) {
  struct Case {
    u32 kind, fn, n, width;  // fn 0: no condition
  } cases[] = {
      {2, OP1_QUERY, 21, 0},   {3, 0, 4, 0},       {4, 0, 5, 0},        {5, 0, 6, 0},       {20, 0, 8, 0},
      {8, 0, 20, 0},           {11, BYTE_69936, 8, 0}, {13, TEST_A, 26, 0}, {14, TEST_B, 27, 0},
      {15, TEST_C, 28, 0},     {16, TEST_D, 29, 0}, {18, TEST_E, 22, 0},
  };
  for (const Case& c : cases) {
    answers.clear();
    if (c.fn == BYTE_69936) answers[c.fn] = 0x100;  // shows while the low byte is 0
    draw(c.kind);
    const u32 id = 0x40 + c.n;
    // For kind 3 the message is 4 with id 68, so the bar is (68 + 4) * 7 + 36 = 540 wide. The
    // prefix is printed but adds nothing measured to the width.
    EXPECT_EQ(drawing(), (std::vector<Op>{line_at(message(c.n)), bar(16, (id + 4) * 7 + 36), icon(16, 53)}))
        << c.kind << ::testing::PrintToString(drawing());
    // A failing condition returns with nothing drawn.
    if (c.fn != 0) {
      // BYTE_69936 works the other way round, so its failing answer is 1, while the other
      // conditions fail on 0x100 with its low byte 0.
      answers[c.fn] = c.fn == BYTE_69936 ? 1 : 0x100;
      draw(c.kind);
      EXPECT_TRUE(drawing().empty()) << c.kind;
    }
  }
  // The test's arguments: the game_sub progress object and the spot's parameter.
  draw(13);
  EXPECT_EQ(asked[0], (std::vector<u32>{TEST_A, 0x08BD2000, 0x1234}));
}

TEST_F(SpotPromptTest, KindsWithChoices) {
  // Network play only.
  draw(7);
  EXPECT_TRUE(drawing().empty());
  // The flag stays set for the rest of this test, and the two messages of kind 1 below depend on
  // it.
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
  draw(7);
  EXPECT_EQ(drawing()[0], line_at(message(3)));
  // The lobby flag's kind: network play with link state byte 0 picks message 7.
  draw(1);
  EXPECT_EQ(drawing()[0], line_at(message(7)));
  psp_store_u8(NETLINK + NET_SESSION_HOST_FLAG, 2);
  draw(1);
  EXPECT_EQ(drawing()[0], line_at(message(2)));
  answers[FLAG_OR_MODE] = 0;
  draw(1);
  EXPECT_TRUE(drawing().empty());
  // The action-pair kind.
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_NUMBER, 0x13);
  pair_result = 0;
  draw(6);
  EXPECT_EQ(drawing()[0], line_at(message(0)));
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_NUMBER, 16);  // the gate skips the test, the kind does not
  psp_store_u32(0x089310F0 + 4, ACTION_PAIR_CASE);
  // The low byte is 1, which picks message 1. With action 0x13 the gate would have hidden the
  // prompt before the kind was reached.
  pair_result = 0x201;
  draw(6);
  EXPECT_EQ(drawing()[0], line_at(message(1)));
  // The level kind, compared signed with the spot's minimum level, its text by the parameter.
  psp_store_u16(SPOT + STAGE_DESC_ENTRY_ID, 2);
  answers[LEVEL] = 2;
  draw(12);
  EXPECT_EQ(drawing()[0], line_at(message(30)));
  answers[LEVEL] = 1;
  draw(12);
  EXPECT_TRUE(drawing().empty());
  // This is -1 against a minimum of 0. An unsigned comparison would take it for a huge level and
  // show the prompt.
  answers[LEVEL] = 0xFFFFFFFF;
  psp_store_u16(SPOT + STAGE_DESC_ENTRY_ID, 0);
  draw(12);
  EXPECT_TRUE(drawing().empty());
  // Never shown.
  draw(19);
  EXPECT_TRUE(drawing().empty());
}

TEST_F(SpotPromptTest, WideKindsAndMissingTexts) {
  draw(9);
  EXPECT_EQ(drawing(), (std::vector<Op>{line_at(message(19)), bar(16, (0x40 + 19 + 4) * 7 + 36), icon(16, 53)}));
  // A missing text must not be measured: a width of 0 would give (0 + 4) * 7 + 36 = 64 instead of
  // 160. Kinds 9 and 10 fall back to 160, kind 3 to 120.
  psp_store_u16(0x09B05238 + 2 * 19, 0xFF);  // no text: the banner stays 160
  draw(9);
  EXPECT_EQ(drawing()[1], bar(16, 160));
  psp_store_u16(0x09B05238 + 2 * 38, 0xFF);
  draw(10);
  EXPECT_EQ(drawing()[1], bar(16, 160));
  psp_store_u16(0x09B05238 + 2 * 4, 0xFF);
  draw(3);
  EXPECT_EQ(drawing()[1], bar(16, 120));
}

TEST_F(SpotPromptTest, RecordKinds) {
  struct Case {
    u32 id, area, n;
  } cases[] = {{17, 0, 17}, {13, 0, 15}, {46, 17, 18}, {46, 3, 13}, {139, 46, 14}, {139, 0, 10}, {66, 13, 16}, {66, 0, 9}};
  // For ids 46, 139 and 66 the area halfword chooses between two messages: id 46 gives message 18
  // in area 17 and message 13 in area 3.
  for (const Case& c : cases) {
    psp_store_u16(RECORD, c.id);
    psp_store_u8(RECORD + 3, 255);
    psp_store_u16(GAME_STATE + 0x6AF0E, c.area);
    // The fake's answer decides whether the extra line appears, not the byte stored at +3, so the
    // later part can switch it on without changing the record.
    answers[BYTE_IN_0_TO_4] = 0;
    draw(0);
    const u32 id = 0x40 + c.n;
    EXPECT_EQ(drawing(), (std::vector<Op>{line_here(message(c.n)), bar(16, (id + 4) * 7 + 36), icon(16, 53)}))
        << c.id << " " << c.area;
  }
  // An id outside the six: one bar 120 wide.
  psp_store_u16(RECORD, 5);
  draw(0);
  EXPECT_EQ(drawing(), (std::vector<Op>{bar(16, 120), icon(16, 53)}));
  // Byte +3 in 0 to 4: the extra line below the first bar, at least w3 * 7 + 64 wide.
  answers[BYTE_IN_0_TO_4] = 1;
  draw(0);
  // Message 32 has id 96, so both bars are 96 * 7 + 64 = 736 wide, and the first bar grows from
  // 120 to match. The second line sits 16 lower than the first.
  const u32 w3 = (0x40 + 32) * 7 + 64;
  EXPECT_EQ(drawing(), (std::vector<Op>{bar(16, w3), icon(16, 53), position(36, 34), line_here(message(32)),
                                        bar(32, w3), icon(32, 52)}));
  // The conditions of ids 13, 46 and 85.
  answers[ID_CONDITION] = 0x100;
  psp_store_u16(RECORD, 85);
  draw(0);
  EXPECT_TRUE(drawing().empty());
  // The condition is the last query made, so a failure returns before the extra line's byte is
  // tested.
  EXPECT_EQ(asked.back(), (std::vector<u32>{ID_CONDITION, 0x08BD1000, 7}));
}

TEST_F(SpotPromptTest, RecordKind85WithTheExtraLine) {
  psp_store_u16(RECORD, 85);
  psp_store_u8(RECORD + 3, 2);
  draw(0);
  // Lines 11 and 12 and the extra line 32: every bar as wide as the widest, w * 7 + 64.
  const u32 w = (0x40 + 32) * 7 + 64;
  EXPECT_EQ(drawing(), (std::vector<Op>{line_here(message(11)), position(36, 34), line_here(message(12)), bar(16, w),
                                        icon(16, 53), bar(32, w), icon(32, 50), position(36, 50),
                                        line_here(message(32)), bar(48, w), icon(48, 52)}))
      << ::testing::PrintToString(drawing());
  // Without the extra line the wider of the two lines wins.
  answers[BYTE_IN_0_TO_4] = 0x100;
  // Message 11 now has width 0x70 = 112 against 76 for message 12, which gives 112 * 7 + 64 = 848.
  psp_store_u16(0x09B05238 + 2 * 11, 0x70);
  draw(0);
  EXPECT_EQ(drawing()[3], bar(16, 0x70 * 7 + 64));
}

TEST_F(SpotPromptTest, TwoLineKind) {
  answers[TWO_LINE_TEST] = 0x100;
  draw(17);
  EXPECT_TRUE(drawing().empty());
  answers[TWO_LINE_TEST] = 1;
  // The byte picks entry 2 of the four ids from 0x90 that SetUp stored, hence TEXT + 0x92 as the
  // middle text of the second line.
  psp_store_u8(GAME_STATE + 0x6A23F, 2);
  draw(17);
  // The first line sets both widths: (87 + 6) * 7 + 36 = 687. The second bar has no icon beside
  // it.
  const u32 width = (0x40 + 23 + 6) * 7 + 36;
  EXPECT_EQ(drawing(), (std::vector<Op>{line_at(message(23)), bar(16, width), icon(16, 53),
                                        {TEXT_PRINTF, 8, 34, 0x0893B22C, message(24), TEXT + 0x92, message(25)},
                                        bar(32, width)}));
}

// Each overlay layer of the table draws on its own layer, 9 up; past the table the layer stays.
TEST_F(SpotPromptTest, EachLayerCaseSetsItsDrawLayer) {
  // Without a spot the routine stops after the head, which is enough to set the draw layer.
  psp_store_u32(CHARACTER + PLAYER_CHARACTER_SPOT, 0);
  for (u32 layer = 0; layer < 7; ++layer) {
    // The marker 0x77 is written again for each layer, so layer 6 shows an untouched byte and not
    // the result of layer 5.
    psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 0x77);
    draw(3, false, layer);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), layer < 6 ? 9 + layer : 0x77u) << layer;
  }
}

}  // namespace
