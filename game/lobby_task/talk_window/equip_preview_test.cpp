// The equipment previews on a temporary character and the L/R page step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the preview routines and the page step in guest memory, with the executable's functions
// they call replaced by fakes. The construct fake captures the address of the temporary character;
// later fakes check their arguments against it, and pieces() reads the equipment there. Logged
// fakes append a line, so comparing lines() checks the order of calls as well as their presence.
// Results are then read back as bytes of the screen record: the candidate copy from +18, flags at
// +30 and +31, page counts at +32 and +100, the current page at +99.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 BOX = GAME_STATE + 1352;
constexpr u32 SETS = GAME_STATE + 18388;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 PC = 0x08B00000;
constexpr u32 CANDIDATE = 0x08C80000;
constexpr u32 MENU = 0x08D00000;
constexpr u32 MANAGER = 0x08D80000;

std::string n(u32 v) { return std::to_string(v); }

class EquipPreviewTest : public CallLinesTest {
 protected:
  // Stays set after the routine returns. The frame is released by then but nothing has overwritten
  // it, so a test can still inspect the built character.
  u32 temporary = 0;
  // Low bytes of the fakes' results. A test changes them before the call to choose the outcome.
  u32 fit = 0, pages = 3, check = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09A4F0C4, MANAGER);
    logged_line(eb::player_character_construct::address, "construct", {}, [this] {
      temporary = guest_regs.r[R_A0];
      EXPECT_EQ(temporary, guest_regs.r[R_SP] + 32);  // in the caller's frame
      // 4336 is the 4368-byte frame less the 32 bytes below the character, so the fill stops at
      // the frame's end and spares the saved registers. An equipment field the routine fails to
      // write shows up as 0x77 bytes.
      for (u32 i = 0; i < 4336; i += 4) psp_store_u32(temporary + i, 0x77777777);
    });
    logged_line(eb::player_character_destruct::address, "destroy", {}, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], temporary);
      EXPECT_EQ(guest_regs.r[R_A1], 0xFFFFFFFFu);
    });
    logged_line(eb::equip_armour_drop_unfit::address, "strip", {}, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A1], temporary);
    });
    logged_line(eb::player_skill_slots_reset::address, "skills", {}, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], temporary);
      // Logged at this point because the equipment must be final before the skill slots are reset;
      // a piece copied later would be missing from the line.
      note(" " + pieces());
    });
    logged_line(eb::skill_totals_rebuild::address, "compare", [](const guest_call& c) {
      // The real character prints as 1, another value as its number, so a set preview, which
      // passes zero, logs "compare 0".
      return c.name + " " + n(c.arg(2) == PC ? 1 : c.arg(2));
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A1], temporary);
    });
    logged_line(eb::equip_armour_fit_test::address, "fit", {}, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], temporary);
      // Bits above the low byte are set on purpose: only a byte store gives the flag the tests
      // expect, so fit = 0 must still read back as 0.
      guest_regs.r[R_V0] = 0xA00 | fit;
    });
    logged_line(eb::skill_totals_page_count::address, "pages", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      // With pages = 3 this returns 0x103, yet the build must answer 3, which it does by reloading
      // the stored byte after the destructor call.
      guest_regs.r[R_V0] = 0x100 | pages;
    });
    fake_fn(eb::armour_has_skill_id1::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A1], temporary);
      guest_regs.r[R_V0] = 0x200 | check;
    });
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      // A different address per player index, so reading the wrong index would preview an unfilled
      // character.
      guest_regs.r[R_V0] = PC + 0x10000 * guest_regs.r[R_A1];
    });
  }
  // "kind:id" of the temporary character's six pieces.
  std::string pieces() const {
    std::string s;
    for (u32 k = 0; k < 6; ++k) {
      // The weapon is at +1256 and the five armour pieces follow from +1268, 12 bytes apart, so k
      // = 0 is the weapon and k = 1 is armour kind 0.
      const u32 at = temporary + 1256 + 12 * k;
      s += n(psp_load_u8(at + 1)) + ":" + n(psp_load_u16(at + 2)) + (k < 5 ? "," : "");
    }
    return s;
  }
  // Gives the halfwords different values so a skipped or shifted copy is noticed: id 51 yields 51,
  // 115, 57, 59 and 61 from +2 on.
  static void piece(u32 at, u32 kind, u32 id) {
    psp_store_u8(at, 1);
    psp_store_u8(at + 1, kind);
    psp_store_u16(at + 2, id);
    psp_store_u16(at + 4, 0x40 + id);
    for (u32 i = 6; i < 12; i += 2) psp_store_u16(at + i, id + i);
  }
  void character(u32 pc) {
    piece(pc + 1256, 5, 50);
    for (u32 k = 0; k < 5; ++k) piece(pc + 1268 + 12 * k, k, 10 + k);
  }
  u32 build(u32 lines) {
    clear_log();
    reg(R_A0) = SCREEN;
    reg(R_A1) = PC;
    reg(R_A2) = CANDIDATE;
    reg(R_A3) = lines;
    call(lt::equip_preview_build::address);
    return reg(R_V0);
  }
};

// Kind 5 over kind 5, so no "strip" is logged. Nor is "fit": a weapon is marked wearable without
// the test, which is why +30 is 1 while fit is 0.
TEST_F(EquipPreviewTest, WeaponOfTheSameClass) {
  character(PC);
  piece(CANDIDATE, 5, 51);
  EXPECT_EQ(build(5), 3u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"construct", "skills 5:51,0:10,1:11,2:12,3:13,4:14", "compare 1",
                                           "pages 5", "destroy"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 30), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + 32), 3u);
  EXPECT_EQ(psp_load_u8(SCREEN + 31), 0u);
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(SCREEN + 18 + i), psp_load_u8(CANDIDATE + i)) << i;
  EXPECT_EQ(psp_load_u16(PC + 1256 + 2), 50u);  // the real character keeps its weapon
}

// Kind 6 over kind 5 calls the strip after the new weapon is in place and before the skills are
// reset. The fake removes nothing, so the armour ids stay 10 to 14. Four lines a page shows that
// the caller's count is passed on.
TEST_F(EquipPreviewTest, WeaponOfTheOtherClassStripsArmour) {
  character(PC);
  piece(CANDIDATE, 6, 60);
  check = 1;
  build(4);
  EXPECT_EQ(lines(), (std::vector<std::string>{"construct", "strip", "skills 6:60,0:10,1:11,2:12,3:13,4:14",
                                           "compare 1", "pages 4", "destroy"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 30), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + 31), 1u);
}

// The kind doubles as the armour index: kind 2 replaces id 12 with 99 and leaves the other pieces
// and the weapon alone.
TEST_F(EquipPreviewTest, ArmourReplacesItsKindOnly) {
  character(PC);
  piece(CANDIDATE, 2, 99);
  fit = 0;
  pages = 1;
  EXPECT_EQ(build(5), 1u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"construct", "skills 5:50,0:10,1:11,2:99,3:13,4:14", "compare 1", "fit",
                                           "pages 5", "destroy"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 30), 0u);
  fit = 1;
  build(5);
  EXPECT_EQ(psp_load_u8(SCREEN + 30), 1u);
  // Byte 4 of the candidate copy at +18: 0x40 + 99 is 163, which fits in one byte.
  EXPECT_EQ(psp_load_u8(SCREEN + 22), 0x40u + 99);
}

TEST_F(EquipPreviewTest, BoxPreviewOfTheSelectedOrAnEmptyPiece) {
  // Player index 2 makes the table fake return PC + 0x20000, where the next line puts the
  // character.
  psp_store_u8(GAME_STATE + 40, 2);
  character(PC + 0x20000);
  piece(CANDIDATE, 3, 33);
  psp_store_u32(SCREEN + 80, CANDIDATE);
  psp_store_u8(SCREEN + 99, 7);
  reg(R_A0) = SCREEN;
  call(lt::box_equip_preview::address);
  EXPECT_EQ(lines()[1], "skills 5:50,0:10,1:11,2:12,3:33,4:14");
  EXPECT_EQ(psp_load_u8(SCREEN + 100), 3u);
  EXPECT_EQ(psp_load_u8(SCREEN + 99), 0u);
  EXPECT_EQ(lines()[3], "fit");
  EXPECT_EQ(lines()[4], "pages 5");
  clear_log();
  // With no piece selected, only the kind comes from the record at +76. Its id 77 must not leak
  // through: the log shows 1:0 and the rest of the copied record is zero.
  psp_store_u32(SCREEN + 80, 0);
  piece(0x08C90000, 1, 77);
  psp_store_u32(SCREEN + 76, 0x08C90000);
  reg(R_A0) = SCREEN;
  call(lt::box_equip_preview::address);
  EXPECT_EQ(lines()[1], "skills 5:50,0:10,1:0,2:12,3:13,4:14");
  EXPECT_EQ(psp_load_u8(SCREEN + 18), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 19), 1u);
  for (u32 i = 20; i < 30; ++i) EXPECT_EQ(psp_load_u8(SCREEN + i), 0u) << i;
}

TEST_F(EquipPreviewTest, SetSkillPreview) {
  piece(BOX + 12 * 4, 5, 44);
  piece(BOX + 12 * 7, 1, 71);
  piece(BOX + 12 * 9, 3, 93);
  // Box indices, weapon first and then armour kinds 0 to 4; 0xFFFF leaves that piece empty. Index
  // 7 therefore supplies armour kind 1 from BOX + 84.
  const u32 set[6] = {4, 0xFFFF, 7, 0xFFFF, 9, 0xFFFF};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(SETS + 32 * 3 + 2 * i, set[i]);
  check = 1;
  pages = 2;
  psp_store_u8(SCREEN + 99, 5);
  reg(R_A0) = SCREEN;
  reg(R_A1) = 3;
  call(lt::equip_set_skill_preview::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"construct", "skills 5:44,0:0,1:71,0:0,3:93,0:0", "compare 0", "pages 5",
                                           "destroy"}));
  EXPECT_EQ(psp_load_u16(temporary + 1268 + 2), 0u);  // an empty piece is zeroed whole
  EXPECT_EQ(psp_load_u8(temporary + 1268), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 30), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + 31), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + 32), 2u);
  EXPECT_EQ(psp_load_u8(SCREEN + 100), 2u);
  EXPECT_EQ(psp_load_u8(SCREEN + 99), 0u);
}

TEST_F(EquipPreviewTest, SetPreviewFromTheScreenAndEmptySets) {
  piece(BOX + 12 * 2, 6, 22);
  const u32 list[6] = {2, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(SCREEN + 162 + 2 * i, list[i]);
  reg(R_A0) = SCREEN;
  // Negative when read as signed, which selects the six indices in the screen record at +162
  // instead of a saved set.
  reg(R_A1) = 0xFFFFFFFF;
  call(lt::equip_set_skill_preview::address);
  EXPECT_EQ(lines()[1], "skills 6:22,0:0,0:0,0:0,0:0,0:0");
  clear_log();
  // Without a weapon the set counts as empty and its armour indices are never read. The routine
  // reports one page, resets the page to 0 and still destroys the character, while the bytes at
  // +30 to +32 keep their old 9.
  psp_store_u16(SETS + 32 * 0, 0xFFFF);
  psp_store_u8(SCREEN + 30, 9);
  psp_store_u8(SCREEN + 31, 9);
  psp_store_u8(SCREEN + 32, 9);
  psp_store_u8(SCREEN + 99, 4);
  reg(R_A0) = SCREEN;
  reg(R_A1) = 0;
  call(lt::equip_set_skill_preview::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"construct", "destroy"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 100), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + 99), 0u);
  for (u32 i = 30; i < 33; ++i) EXPECT_EQ(psp_load_u8(SCREEN + i), 9u);
}

// The routine ends in a tail call, so the cursor address and entry count must arrive unchanged and
// the fake's result must come back as the routine's own.
TEST_F(EquipPreviewTest, PageStepMask) {
  u32 mask = 0;
  fake_fn(eb::menu_context_input_b::address, [&mask] {
    EXPECT_EQ(guest_regs.r[R_A0], MENU);
    EXPECT_EQ(guest_regs.r[R_A1], SCREEN + 99);
    EXPECT_EQ(guest_regs.r[R_A3], 4u);
    mask = guest_regs.r[R_A2];
    guest_regs.r[R_V0] = 1;
  });
  const struct {
    u32 enable, held, pressed, pad, mode, mask;
  } cases[] = {
      {1, 0, 0, 0x100, 0, 0x80},     {1, 0, 0, 0x200, 0, 0x20},     {1, 0, 0, 0x300, 0, 0x80},
      {1, 0x1000, 0, 0x100, 0, 0},   {0, 0x1000, 0, 0x100, 0, 0x80}, {1, 0, 0x1100, 0x100, 1, 0},
      {1, 0, 0x1000, 0x100, 1, 0x80}, {1, 0, 0x0100, 0x100, 1, 0x80}, {1, 0, 0x1100, 0x100, 0, 0x80},
      {1, 0, 0, 0x100, 2, 0},        {1, 0, 0, 0x20, 0, 0},         {0, 0, 0x1200, 0x200, 1, 0x20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.held << " " << c.pressed << " " << c.pad << " " << c.mode);
    psp_store_u8(SCREEN + 96, c.enable);
    psp_store_u16(0x08A62C68, c.held);
    psp_store_u16(0x08A62C6C, c.pressed);
    reg(R_A0) = SCREEN;
    reg(R_A1) = SCREEN + 99;
    reg(R_A2) = c.pad;
    reg(R_A3) = 4;
    reg(R_T0) = c.mode;
    call(lt::list_page_step_lr::address);
    EXPECT_EQ(mask, c.mask);
    EXPECT_EQ(reg(R_V0), 1u);
  }
}

}  // namespace
