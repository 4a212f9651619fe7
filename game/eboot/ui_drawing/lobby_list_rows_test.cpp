// The green pulse colour, the count label with its brackets by digit class, and the
// required-item row's formats by pouch, box, need, limit and room.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace {

// Runs the pulse colour, count label and requirement row bodies on guest memory and checks what
// they hand to the routines below them. SetUp plants the global pointers and replaces the text,
// sprite and lookup routines with fakes, which log their arguments or return values the test has
// set. A test's draw clears the log, loads the argument registers and calls the body; the test
// then filters the log by routine address. The pulse colour is not faked, so the count label runs
// the real one and depends on the planted frame counter.
constexpr u32 PULSE = 0x08838004;
constexpr u32 COUNT_LABEL = 0x08837d54;
constexpr u32 REQUIREMENT = 0x088380b4;

constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 SET_ATTR_302 = 0x08890e38;
constexpr u32 SET_POSITION = 0x08890dfc;
constexpr u32 PRINTF_HERE = 0x0889134c;
constexpr u32 PRINTF_NOXY = 0x08892004;
constexpr u32 SPRITE_TINTED = 0x0882c7b4;
constexpr u32 PAIR_LOOKUP = 0x0885aed0;
constexpr u32 BOX_TOTAL = 0x0885c33c;
constexpr u32 BOX_ROOM = 0x0885c3dc;
constexpr u32 EQUIP_RECORD_DRAW = 0x0882e2c0;
constexpr u32 TABLE1 = 0x08851528;

// Apart from WORK_AREA, whose frame counter is read, these addresses serve as handles: the fakes
// compare them and nothing is loaded through them.
constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 STORAGE = 0x08B50000;

// One logged call. s0 to s2 are the first three words at the caller's stack pointer, not the saved
// registers; they are arguments for the tinted sprite only. For the other routines they hold
// whatever the frame contains.
struct Op {
  u32 fn, a1, a2, a3, t0, t1, t2, t3, s0, s1, s2;
  bool operator==(const Op&) const = default;
};

class LobbyListRowsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    for (const u32 fn : {SET_ATTR_PAIR, SET_ATTR_302, SET_POSITION, PRINTF_HERE, PRINTF_NOXY}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
        record(fn);
      });
    }
    fake_fn(SPRITE_TINTED, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      record(SPRITE_TINTED);
    });
    fake_fn(LOBBY_MSG_TEXT, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      // The text address carries the message id, so a printed pointer of 0x08AF0077 proves that id
      // 0x77 was asked for.
      reg(R_V0) = 0x08AF0000 + reg(R_A1);
    });
  }
  // Keeps every register, including ones the routine does not take, which hold leftovers. Compare
  // whole records only where all fields are set, as for the tinted sprite, and single fields
  // elsewhere.
  void record(u32 fn) {
    const u32 sp = reg(R_SP);
    ops.push_back({fn, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                   psp_load_u32(sp), psp_load_u32(sp + 4), psp_load_u32(sp + 8)});
  }
  std::vector<Op> of(u32 fn) const {
    std::vector<Op> out;
    for (const Op& op : ops)
      if (op.fn == fn) out.push_back(op);
    return out;
  }
  u32 pulse(u32 frame) {
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, frame);
    call(PULSE);
    return reg(R_V0);
  }
  std::vector<Op> ops;
};

TEST_F(LobbyListRowsTest, PulseAlphaFollowsTheFrameCounter) {
  struct Case {
    // Alpha is trunc(80 * sine) + 159 in the top byte, and the cycle is 64 frames. Frame 16 gives
    // 80 + 159 = 239, frame 48 gives 79, and frame 8 gives 56 + 159 = 215, since 56.57 is cut to
    // 56. The large counter has low six bits equal to 16, so it matches frame 16.
    u32 frame, alpha;
  } cases[] = {{0, 159}, {32, 159}, {64, 159}, {16, 239}, {48, 79}, {8, 215}, {0x12345678 + 16 - 0x38, 239}};
  for (const Case& c : cases) EXPECT_EQ(pulse(c.frame), (c.alpha << 24) | 0xFF00u) << c.frame;
}

class CountLabelTest : public LobbyListRowsTest {
 protected:
  void SetUp() override {
    LobbyListRowsTest::SetUp();
    psp_store_u16(0x09B04E1E, 0x77);
    psp_store_u16(0x0893B270, 5);       // L
    psp_store_u16(0x0893B272, 0xFFFE);  // T = -2
    psp_store_u16(0x0893B274, 40);      // R
    psp_store_u16(0x0893B276, 7);       // S
    // Record 142 of the 12-byte sprite records: width at +4, height at +6. The negative height
    // shows that the value is sign-extended on its way to the sprite call.
    psp_store_u16(UI_SPRITE_TABLE + 12 * 142 + 4, 9);
    psp_store_u16(UI_SPRITE_TABLE + 12 * 142 + 6, 0xFFF0);
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, 16);  // alpha 239
    fake_fn(SPRINTF, [this] {
      buffer = reg(R_A0);
      printed = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)};
    });
  }
  void draw(u32 index, u32 count) {
    ops.clear();
    reg(R_A0) = CONTEXT;
    // The high half is junk: the bracket arithmetic has to drop it, while the text position
    // receives the whole word.
    reg(R_A1) = 0x1234FFF6;  // x -10 in the low half
    reg(R_A2) = 30;
    reg(R_A3) = index;
    reg(R_T0) = count;
    call(COUNT_LABEL);
  }
  u32 buffer = 0;
  std::vector<u32> printed;
};

TEST_F(CountLabelTest, FormatAndBracketsByDigitClass) {
  struct Case {
    u32 count, format;
    bool brackets;
    // x -10 plus R 40 plus S 7 for each digit past the first: 30, 37 or 44.
    u32 right_x;
  } cases[] = {
      {0, 0x0893B278, false, 0},       {1, 0x0893B278, false, 0},      {2, 0x0893B278, true, 30},
      {9, 0x0893B278, true, 30},       {10, 0x0893B280, true, 37},     {99, 0x0893B280, true, 37},
      {100, 0x0893B28C, true, 44},     {0x10005, 0x0893B278, true, 30},  // 5: the count is 16 bits
      {0xFFFB, 0x0893B278, false, 0},  {0xFF6A, 0x0893B28C, false, 0},   // -5, -150
      {0xFFF6, 0x0893B280, false, 0},                                    // -10
  };
  for (const Case& c : cases) {
    // Index 0xFFFF is -1 as a signed halfword, so the printed number is 0.
    draw(0xFFFF, c.count);
    const u32 n = c.count & 0xFFFF;
    EXPECT_EQ(printed, (std::vector<u32>{c.format, 0, 0x08AF0077, kit::sext16(n)})) << c.count;
    EXPECT_EQ(of(PRINTF_HERE).size(), 1u);
    EXPECT_EQ(of(PRINTF_HERE)[0].a1, 0x0893B220u);
    EXPECT_EQ(of(PRINTF_HERE)[0].a2, buffer);
    const std::vector<Op> brackets = of(SPRITE_TINTED);
    if (!c.brackets) {
      EXPECT_TRUE(brackets.empty()) << c.count;
      continue;
    }
    ASSERT_EQ(brackets.size(), 2u) << c.count;
    // Left bracket: x is -10 - 5 = -15, or 0xFFF1, and y is 30 - (-2) = 32. The colour 0xEF00FF00
    // splits into 0, 0xFF, 0 and alpha 239; the last word is 1 here and 0 for the right bracket.
    EXPECT_EQ(brackets[0], (Op{SPRITE_TINTED, 0xFFF1, 32, 9, 0xFFFFFFF0, 0, 0xFF, 0, 239, 142, 1})) << c.count;
    EXPECT_EQ(brackets[1], (Op{SPRITE_TINTED, c.right_x, 32, 9, 0xFFFFFFF0, 0, 0xFF, 0, 239, 142, 0})) << c.count;
  }
}

TEST_F(CountLabelTest, LabelTextAndAttributes) {
  draw(0, 3);
  EXPECT_EQ(printed[1], 1u);  // index 0 prints 1
  draw(0x10005, 3);           // the index is taken as 16 bits
  EXPECT_EQ(printed[1], 6u);
  ASSERT_EQ(of(SET_ATTR_PAIR).size(), 1u);
  EXPECT_EQ(of(SET_ATTR_PAIR)[0].a1, 14u);
  EXPECT_EQ(of(SET_ATTR_PAIR)[0].a2, 14u);
  ASSERT_EQ(of(SET_ATTR_302).size(), 1u);
  EXPECT_EQ(of(SET_ATTR_302)[0].a1, 0u);
  ASSERT_EQ(of(SET_POSITION).size(), 1u);
  EXPECT_EQ(of(SET_POSITION)[0].a1, 0x1234FFF6u);
  EXPECT_EQ(of(SET_POSITION)[0].a2, 30u);
}

class RequirementRowTest : public LobbyListRowsTest {
 protected:
  void SetUp() override {
    LobbyListRowsTest::SetUp();
    psp_store_u32(0x0893B298, 0x00313131);
    psp_store_u32(0x0893B29C, 0x00323232);
    psp_store_u16(0x0893B2A0, 0x1111);
    psp_store_u16(0x0893B2A2, 0x2222);
    psp_store_u16(0x0893B2A4, 20);
    // The limit is byte 3 of the item's 24-byte record.
    psp_store_u8(0x0899D198 + 24 * 7 + 3, 5);  // item 7: pouch limit 5
    fake_fn(PAIR_LOOKUP, [this] {
      EXPECT_EQ(reg(R_A1), 7u);
      // The result is read as a signed halfword, so the tests can put junk above it.
      reg(R_V0) = pouch;
    });
    fake_fn(BOX_TOTAL, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 7u);
      reg(R_V0) = box;
    });
    fake_fn(BOX_ROOM, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 7u);
      reg(R_V0) = room;
    });
    fake_fn(EQUIP_RECORD_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      icon = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)};
    });
    fake_fn(TABLE1, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x08AE0000 + reg(R_A1);
    });
  }
  void draw(u32 item, u32 need) {
    ops.clear();
    icon.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 0xFFFC;  // x -4
    reg(R_A2) = 50;
    reg(R_A3) = item;
    reg(R_T0) = need;
    call(REQUIREMENT);
  }
  // Results the lookup fakes return; set them before draw.
  u32 pouch = 0, box = 0, room = 0;
  std::vector<u32> icon;
};

TEST_F(RequirementRowTest, EmptyRowDrawsNothing) {
  // The id is tested as 16 bits, and the row leaves before its first lookup.
  draw(0x10000, 4);  // id 0 in the low half
  EXPECT_TRUE(ops.empty());
  EXPECT_TRUE(icon.empty());
  EXPECT_EQ(calls(PAIR_LOOKUP), 0u);
}

TEST_F(RequirementRowTest, FormatsByShortLimitAndRoom) {
  struct Case {
    // A row is short when pouch + box, with the box capped at 999, is below the need. Otherwise
    // the counts format depends on whether the pouch is below the limit 5 and whether room is
    // nonzero. Short rows share the format of a covered row below the limit with room, so only the
    // name format tells those two apart.
    u32 pouch, box, room, need, name_format, counts_format, shown_box;
  } cases[] = {
      {3, 0, 9, 4, 0x0893B310, 0x0893B300, 0},          // short
      {4, 0, 9, 4, 0x0893B2A8, 0x0893B300, 0},          // covered, below the limit, room
      {4, 0, 0, 4, 0x0893B2A8, 0x0893B2E8, 0},          // below the limit, no room
      {5, 0, 1, 4, 0x0893B2A8, 0x0893B2D0, 0},          // at the limit, room
      {6, 0, 0, 4, 0x0893B2A8, 0x0893B2B0, 0},          // above the limit, no room
      {0, 1500, 0, 0x3E7, 0x0893B2A8, 0x0893B2E8, 999}, // the box shows 999 and counts as 999
      {0, 1500, 0, 1000, 0x0893B310, 0x0893B300, 999},
      {0xFFFF, 0, 1, 0xFFFF, 0x0893B2A8, 0x0893B300, 0}, // pouch -1 against need -1
      {0, 0, 1, 0x10000, 0x0893B2A8, 0x0893B300, 0},    // need 0 in the low half: never short
  };
  for (const Case& c : cases) {
    pouch = 0x77770000 | c.pouch;
    box = c.box;
    room = c.room;
    draw(0xABCD0007, c.need);
    SCOPED_TRACE(testing::Message() << c.pouch << " " << c.box << " " << c.room << " " << c.need);
    // The icon takes x as an unsigned halfword and sits one line above the text: 50 - 1 = 49.
    EXPECT_EQ(icon, (std::vector<u32>{7, 0xFFFC, 49, 0x1111, 0x2222, 1, 255}));
    const std::vector<Op> noxy = of(PRINTF_NOXY);
    ASSERT_EQ(noxy.size(), 2u);
    EXPECT_EQ(noxy[0].a1, c.name_format);
    EXPECT_EQ(noxy[0].a2, 0x08AE0007u);
    EXPECT_EQ(noxy[1].a1, c.counts_format);
    EXPECT_EQ(noxy[1].a2, kit::sext16(c.pouch));
    // Both strings are copies in the row's own stack frame. They can still be read after the call
    // because nothing has overwritten that memory since.
    EXPECT_EQ(psp_load_u32(noxy[1].a3), 0x00313131u);
    EXPECT_EQ(noxy[1].t0, c.shown_box);
    EXPECT_EQ(psp_load_u32(noxy[1].t1), 0x00323232u);
    EXPECT_EQ(noxy[1].t2, kit::sext16(c.need & 0xFFFF));
    const std::vector<Op> pos = of(SET_POSITION);
    ASSERT_EQ(pos.size(), 2u);
    // The name is at -4 + 20 = 16 and the counts 112 further right, at 128.
    EXPECT_EQ(pos[0].a1, 16u);
    EXPECT_EQ(pos[0].a2, 50u);
    EXPECT_EQ(pos[1].a1, 128u);
    ASSERT_EQ(of(SET_ATTR_302).size(), 1u);
    EXPECT_EQ(of(SET_ATTR_302)[0].a1, 0u);
  }
  // Nine cases less the two short ones. The call counter runs over the whole test, as draw clears
  // only the logs.
  EXPECT_EQ(calls(BOX_ROOM), 7u);  // not asked for the short rows
}

TEST_F(RequirementRowTest, ZeroLimitIsAlwaysReached) {
  // A pouch of 0 is not below a limit of 0, so the row takes the at-limit format with room. With
  // need 0 the row is not short either.
  psp_store_u8(0x0899D198 + 24 * 7 + 3, 0);
  pouch = 0;
  room = 3;
  draw(7, 0);
  EXPECT_EQ(of(PRINTF_NOXY)[1].a1, 0x0893B2D0u);
}

}  // namespace
