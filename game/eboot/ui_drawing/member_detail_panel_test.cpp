// The member detail panel: the frame and its pages, the profile, the equipment rows in the kind
// table's order, and the member's equipment lent to the local character only for the lines.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

// Guest address of the routine under test. The tests enter it through draw, with its arguments in
// guest registers, and judge it by the calls it makes and the guest memory it leaves.
constexpr u32 DETAIL = 0x0883a07c;

// Guest addresses of the routines the panel calls. SetUp puts a fake on each one, so an address
// that doesn't match the real callee leaves that call unrecorded.
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 LAYOUT_COPY = 0x0882fa24;
constexpr u32 WINDOW_DRAW = 0x0882f580;
constexpr u32 NUMBER_TEXT = 0x0882fb38;
constexpr u32 TABLE0 = 0x0885151c;
constexpr u32 TEXT_LINE = 0x0882fc50;
constexpr u32 SET_ATTR_302 = 0x08890e38;
constexpr u32 SET_POSITION = 0x08890dfc;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 PUT_WIDE = 0x088911a0;
constexpr u32 ATTR_TEXT = 0x0881b384;
constexpr u32 TEXT_PRINTF = 0x08891474;
constexpr u32 ID_LIST = 0x0881b7f0;
constexpr u32 ITEM_NAME = 0x08831338;
constexpr u32 KIND_DISPATCH_A = 0x0885c968;
constexpr u32 PRINTF_LAYOUT = 0x088920a8;
constexpr u32 PLAYER_TABLE_GET = 0x088dcebc;
constexpr u32 SKILL_RESET = 0x088d897c;
constexpr u32 SKILL_LINES = 0x0881b5f8;
constexpr u32 RESTORE_BACKUP = 0x08821924;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 MEMBER = 0x08B01000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 PLAYER_MANAGER = 0x08AB0000;
constexpr u32 EQUIP_DATA = 0x08B70000;

// One recorded call: the callee and up to six arguments, with unused places 0. The fields follow
// the registers a0 to t1, except for ITEM_NAME, whose record starts at a1 and ends with t2.
struct Op {
  u32 fn, a0, a1, a2, a3, t0, t1;
  bool operator==(const Op&) const = default;
};
// gtest prints mismatched calls through this operator in hexadecimal, so an expected 255 shows as
// ff.
std::ostream& operator<<(std::ostream& o, const Op& op) {
  return o << std::hex << "{" << op.fn << " " << op.a0 << " " << op.a1 << " " << op.a2 << " " << op.a3 << " "
           << op.t0 << " " << op.t1 << "}";
}

class MemberDetailTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    // Text id 0x2E becomes 0x08AF002E in the LOBBY_MSG_TEXT fake, and the SPRINTF fake expects
    // that address in a2.
    psp_store_u16(0x09B051AE, 0x2E);
    // These indexes come back from the TABLE0 fake as addresses: 0x40 gives 0x08AE0040 for page 0,
    // 0x41 the line of page 1, and 0x50 the text of the equipment values.
    psp_store_u16(0x089AC8C4, 0x40);
    psp_store_u16(0x089AC8C6, 0x41);
    psp_store_u16(0x089AC8E0, 0x50);
    // The order differs from 0 to 4 on purpose: rows drawn in plain slot order would not match the
    // expected kinds.
    const u32 kinds[5] = {3, 0, 4, 1, 2};
    for (u32 r = 0; r < 5; ++r) psp_store_u32(0x0893AEB8 + 4 * r, kinds[r]);
    // Entries 2 and 3 only hold places and are not stored; the word at 0x0893B3C0 is written
    // separately. The last entry, 0xFFFE, acts as -2: the first value row is at y 30 - 2 = 28, and
    // its x is 200 + 5 = 205.
    const u16 layout[10] = {100, 20, 0xFFFF /* STEP low half */, 0, 200, 30, 24, 16, 5, 0xFFFE};
    psp_store_u16(0x0893B3BC, layout[0]);
    psp_store_u16(0x0893B3BE, layout[1]);
    psp_store_u32(0x0893B3C0, 0x00120010);  // STEP: the low half, 16
    psp_store_u16(0x0893B3C4, layout[4]);
    psp_store_u16(0x0893B3C6, layout[5]);
    psp_store_u16(0x0893B3C8, layout[6]);
    psp_store_u16(0x0893B3CA, layout[7]);
    psp_store_u16(0x0893B3CC, layout[8]);
    psp_store_u16(0x0893B3CE, layout[9]);
    // The member: weapon kind 5 id 0x105, armour slot j with id 0x200 + j; the local player's own.
    for (u32 o = 0; o < 12; ++o) psp_store_u8(MEMBER + 64 + o, 0x60 + o);
    // The kind and id overwrite part of the filler. The other bytes stay distinct, so a copy from
    // a shifted offset shows up in the byte comparisons.
    psp_store_u8(MEMBER + 65, 5);
    psp_store_u16(MEMBER + 66, 0x105);
    for (u32 j = 0; j < 5; ++j) {
      for (u32 o = 0; o < 12; ++o) psp_store_u8(MEMBER + 76 + 12 * j + o, 0x70 + 16 * j + o);
      // Each armour slot is 12 bytes with its id at +2, as in the weapon's slot at +64. Slot 3
      // therefore has id 0x203 at MEMBER + 114.
      psp_store_u16(MEMBER + 78 + 12 * j, 0x200 + j);
    }
    // Stored one below what is shown: 41 here is expected as 42 in the TEXT_PRINTF call.
    psp_store_u8(MEMBER + 136, 41);
    // The 72 bytes are one weapon slot and five armour slots of 12. Both copies start equal, and
    // at every offset they differ from the member's bytes, so a snapshot tells whose equipment is
    // worn.
    for (u32 o = 0; o < 72; ++o) {
      psp_store_u8(GAME_STATE + 1216 + o, 0x11 + o);
      psp_store_u8(CHARACTER + 1256 + o, 0x11 + o);
    }
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // Each number is how many argument registers are recorded. The rest are stored as 0, because
    // leftover register values would make the comparisons depend on earlier calls.
    const std::pair<u32, u32> neighbours[] = {
        {WINDOW_DRAW, 6}, {NUMBER_TEXT, 6}, {TEXT_LINE, 4}, {SET_ATTR_302, 2}, {SET_POSITION, 3},
        {SET_ATTR_PAIR, 3}, {PUT_WIDE, 2}, {ATTR_TEXT, 4}, {TEXT_PRINTF, 5}, {ID_LIST, 6},
        {PRINTF_LAYOUT, 5}, {SKILL_RESET, 1}, {RESTORE_BACKUP, 2}};
    for (const auto& [fn, n] : neighbours) {
      // The init captures copy the address and count, since the fakes run after this loop and its
      // array are gone.
      fake_fn(fn, [this, fn = fn, n = n] {
        const u32 r[6] = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
        u32 k[6] = {};
        for (u32 i = 0; i < n; ++i) k[i] = r[i];
        ops.push_back({fn, k[0], k[1], k[2], k[3], k[4], k[5]});
        // The equipment has to be copied during the call: once draw returns, the character wears
        // its own again and the lending can't be seen.
        if (fn == SKILL_RESET) {
          // The character wears the lent or its own equipment; the block follows it.
          std::vector<u32> worn;
          for (u32 o = 0; o < 72; ++o) worn.push_back(psp_load_u8(CHARACTER + 1256 + o));
          worn_at_reset.push_back(worn);
        }
      });
    }
    fake_fn(LOBBY_MSG_TEXT, [this] { reg(R_V0) = 0x08AF0000 + reg(R_A1); });
    fake_fn(SPRINTF, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893B218u);
      EXPECT_EQ(reg(R_A2), 0x08AF002Eu);
      title = reg(R_A0);
    });
    // Fills the routine's own box and remembers its address, so a test can read what the routine
    // changed in it later. Text starts at x 10, y 40 with 14 between lines, which gives the y
    // values 40, 54 and 68 on the profile page.
    fake_fn(LAYOUT_COPY, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893B39Cu);
      EXPECT_EQ(reg(R_A2), title);
      box = reg(R_A0);
      psp_store_u16(box + 6, 99);
      psp_store_u8(box + 8, 3);
      psp_store_u16(box + 12, 10);
      psp_store_u16(box + 14, 40);
      psp_store_u16(box + 16, 14);
      psp_store_u32(box + 20, 0x1234);
    });
    fake_fn(TABLE0, [this] { reg(R_V0) = 0x08AE0000 + reg(R_A1); });
    // This call has more arguments than an Op holds, so the constant ones (a0, t3 and the stack
    // word) are checked here and the six from a1 to t2 are recorded.
    fake_fn(ITEM_NAME, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_T3), 255u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 16), 0u);
      ops.push_back({ITEM_NAME, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
    });
    // Builds a value from both kind and id, so a mix-up of rows is visible: weapon kind 5 with id
    // 0x105 gives 0x955, armour kind 3 with id 0x203 gives 0x933.
    fake_fn(KIND_DISPATCH_A, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      reg(R_V0) = 0x900 + reg(R_A1) * 0x10 + (reg(R_A2) & 0xF);
    });
    fake_fn(PLAYER_TABLE_GET, [this] {
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = CHARACTER;
    });
    fake_fn(SKILL_LINES, [this] { ops.push_back({SKILL_LINES, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), 0, 0}); });
  }
  // Clears only the logs. Guest memory carries over from one draw to the next within a test.
  void draw(u32 page) {
    ops.clear();
    worn_at_reset.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = page;
    reg(R_A2) = MEMBER;
    call(DETAIL);
  }
  // Keeps the call order within one callee but drops the order between different callees.
  std::vector<Op> of(u32 fn) const {
    std::vector<Op> out;
    for (const Op& op : ops)
      if (op.fn == fn) out.push_back(op);
    return out;
  }
  u32 title = 0, box = 0;
  std::vector<Op> ops;
  std::vector<std::vector<u32>> worn_at_reset;
};

TEST_F(MemberDetailTest, ProfilePage) {
  draw(0);
  EXPECT_EQ(of(WINDOW_DRAW), (std::vector<Op>{{WINDOW_DRAW, CONTEXT, box, title, 0xFFFFFFFF, 255, 1}}));
  EXPECT_EQ(psp_load_u16(box + 6), 99u);  // page 0 keeps the template's height
  EXPECT_EQ(of(NUMBER_TEXT), (std::vector<Op>{{NUMBER_TEXT, CONTEXT, box, 0, 2, 0, 0}}));
  EXPECT_EQ(of(TEXT_LINE), (std::vector<Op>{{TEXT_LINE, CONTEXT, 0x0893B3B0, 0x08AE0040, 255, 0, 0}}));
  // x = 10 + 4 x 3 columns.
  EXPECT_EQ(of(SET_POSITION), (std::vector<Op>{{SET_POSITION, TEXT_SYSTEM, 22, 40, 0, 0, 0}}));
  EXPECT_EQ(of(PUT_WIDE), (std::vector<Op>{{PUT_WIDE, TEXT_SYSTEM, MEMBER + 8, 0, 0, 0, 0}}));
  EXPECT_EQ(of(SET_ATTR_PAIR), (std::vector<Op>{{SET_ATTR_PAIR, TEXT_SYSTEM, 16, 14, 0, 0, 0},
                                                {SET_ATTR_PAIR, TEXT_SYSTEM, 14, 14, 0, 0, 0}}));
  EXPECT_EQ(of(ATTR_TEXT), (std::vector<Op>{{ATTR_TEXT, CONTEXT, 22, 54, MEMBER + 64, 0, 0}}));
  EXPECT_EQ(of(TEXT_PRINTF), (std::vector<Op>{{TEXT_PRINTF, TEXT_SYSTEM, 22, 68, 0x0893B3D0, 42, 0}}));
  // The y of 36 is the stored 20 plus 16.
  EXPECT_EQ(of(ID_LIST), (std::vector<Op>{{ID_LIST, CONTEXT, MEMBER + 137, MEMBER + 64, 100, 36, 16}}));
  EXPECT_TRUE(of(ITEM_NAME).empty());
  EXPECT_EQ(calls(PLAYER_TABLE_GET), 0u);

  // Another page draws only the frame.
  draw(2);
  // Only fakes that push to ops count here; the title, layout and text lookups leave no record.
  EXPECT_EQ(ops.size(), 3u);
}

TEST_F(MemberDetailTest, EquipmentPageLendsTheMembersEquipmentForTheLines) {
  std::vector<u32> block_before;
  for (u32 o = 0; o < 72; ++o) block_before.push_back(psp_load_u8(GAME_STATE + 1216 + o));
  draw(1);
  EXPECT_EQ(psp_load_u16(box + 6), 144u);
  EXPECT_EQ(psp_load_u32(box + 20), 0u);
  EXPECT_EQ(of(TEXT_LINE)[0].a2, 0x08AE0041u);
  // The weapon row, then the armour rows in the table's order (kinds 3, 0, 4, 1, 2).
  const u32 kinds[6] = {5, 3, 0, 4, 1, 2};
  const std::vector<Op> icons = of(ITEM_NAME);
  const std::vector<Op> values = of(PRINTF_LAYOUT);
  // Stops the test on a wrong count, because the loop below indexes six entries in both lists.
  ASSERT_EQ(icons.size(), 6u);
  ASSERT_EQ(values.size(), 6u);
  for (u32 r = 0; r < 6; ++r) {
    // Slot j holds id 0x200 + j, so the id follows the kind and not the row: row 1 is kind 3, id
    // 0x203, with its icon at y 46 and its value at y 44.
    const u32 id = r == 0 ? 0x105 : 0x200 + kinds[r];
    EXPECT_EQ(icons[r], (Op{ITEM_NAME, kinds[r], id, 200, 30 + 16 * r, 24, 24})) << r;
    EXPECT_EQ(values[r], (Op{PRINTF_LAYOUT, TEXT_SYSTEM, 205, 28 + 16 * r, 0x08AE0050, 0x900 + kinds[r] * 0x10 + (id & 0xF), 0}))
        << r;
  }
  // The lines are drawn with the member's equipment on the character, then its own comes back.
  ASSERT_EQ(worn_at_reset.size(), 2u);
  // The member's weapon and armour slots lie back to back from +64 to +135 and must arrive in the
  // same order, with the weapon first.
  for (u32 o = 0; o < 12; ++o) EXPECT_EQ(worn_at_reset[0][o], psp_load_u8(MEMBER + 64 + o)) << o;
  for (u32 o = 0; o < 60; ++o) EXPECT_EQ(worn_at_reset[0][12 + o], psp_load_u8(MEMBER + 76 + o)) << o;
  EXPECT_EQ(worn_at_reset[1], block_before);
  // Both the game state's copy and the character's must be back, or the local player would keep
  // the member's equipment.
  for (u32 o = 0; o < 72; ++o) {
    EXPECT_EQ(psp_load_u8(GAME_STATE + 1216 + o), block_before[o]) << o;
    EXPECT_EQ(psp_load_u8(CHARACTER + 1256 + o), block_before[o]) << o;
  }
  // The lines are asked for CHARACTER, not MEMBER, which is why the equipment has to be on the
  // character at that moment.
  EXPECT_EQ(of(SKILL_LINES), (std::vector<Op>{{SKILL_LINES, CONTEXT, CHARACTER, 100, 36, 0, 0}}));
  EXPECT_EQ(of(SKILL_RESET), (std::vector<Op>{{SKILL_RESET, CHARACTER, 0, 0, 0, 0, 0},
                                              {SKILL_RESET, CHARACTER, 0, 0, 0, 0, 0}}));
  EXPECT_TRUE(of(PUT_WIDE).empty());
}

}  // namespace
