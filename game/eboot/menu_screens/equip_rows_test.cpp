// The weapon rows of the item panel: the value row's numbers, attributes and colour switches,
// the level list with the skill-170 line, the compared number, the byte text, the swatches and
// the flag labels; texts and drawing are faked and logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 SLOT = 0x08B20000;
constexpr u32 OTHER = 0x08B20100;
constexpr u32 EQUIP = 0x08B40000;
constexpr u32 DATA = 0x08B50000;
constexpr u32 TEXT = 0x08B70000;
// The faked lookups return this base plus the id instead of a text pointer, so a logged number
// names the id that was looked up: id 601 is logged as m(601). Nothing has to be stored at these
// addresses.
constexpr u32 MESSAGES = 0x08C00000;

// Prints the word as signed, so a coordinate passed as 0xFFF0 and sign-extended by the code reads
// "-16", while one left as a u16 reads "65520".
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
std::string m(u32 id) { return n(MESSAGES + id); }
// An address expected as the format argument of attrprintf calls and of the byte text's layoutattr
// call. The fakes log the address alone, so no string has to stand behind it.
const std::string S = n(0x08938478);

// Each test writes the tables it needs into emulated memory, sets the argument registers, runs one
// function and compares the ordered call log in seen. The fakes set here hold for a test until it
// installs its own for the same address, as ValueCompare does for the weapon preview.
class EquipRowsTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = CTX;
    psp_store_u32(0x08A62C54, EQUIP);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, 0x08A80000);
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + reg(R_A1); });
    // The extra 0x10000 keeps the second table's results apart from the first's, so an id looked
    // up in the wrong table fails the comparison.
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = MESSAGES + 0x10000 + reg(R_A1); });
    log_fn(eb::text_printf_attr::address, "attrprintf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(eb::text_printf_layout_attr::address, "layoutattr", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_fn(eb::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2, R_A3, R_T0});
    log_fn(eb::text_printf::address, "printf", {R_A1, R_A2, R_A3});
    log_fn(eb::text_printf_variant::address, "variant", {R_A1, R_A2, R_A3});
    log_fn(eb::text_set_attr_302::address, "attr", {R_A1});
    log_fn(eb::text_set_position::address, "at", {R_A1, R_A2});
    // The destination is logged relative to the stack pointer during the call, which gives the
    // buffer's offset in the running function's frame. After run the stack pointer is back at the
    // caller's, so the tests reach the same buffer by subtracting the frame size first: SP - 128 +
    // 92 is the buffer logged as "sprintf 92".
    fake_fn(eb::sprintf::address, [this] {
      // the format's id (or plain format) and the arguments, written as the text
      const std::string t = "[" + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + "]";
      for (u32 i = 0; i < t.size(); ++i) psp_store_u8(reg(R_A0) + i, t[i]);
      psp_store_u8(reg(R_A0) + t.size(), 0);
      seen.push_back("sprintf " + n(reg(R_A0) - reg(R_SP)) + " " + t);
    });
    fake_fn(eb::strcpy::address, [this] {
      // Read whole before writing: the fake sprintf's texts are longer than the 8 bytes between
      // the number and its copy, which a forward copy would overrun for ever.
      const std::string t = text_at(reg(R_A1));
      for (u32 i = 0; i <= t.size(); ++i) psp_store_u8(reg(R_A0) + i, i < t.size() ? t[i] : 0);
      seen.push_back("strcpy");
    });
    log_ctx_fn(eb::equip_backup_save::address, "save", {R_A1});
    log_ctx_fn(eb::equip_preview_weapon_apply::address, "apply", {R_A1, R_A2});
    log_ctx_fn(eb::equip_backup_restore::address, "restore", {R_A1});
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      seen.push_back("has " + n(reg(R_A1)));
      // The answer lies in the low byte under a set high byte. Code that tests the whole word
      // would take 0x200, a skill not held, for a yes.
      reg(R_V0) = skills.count(reg(R_A1)) != 0 ? 0x201 : 0x200;
    });
  }
  std::string text_at(u32 a) {
    std::string t;
    // Stops after 100 characters even without a terminator, so a wrong address yields a wrong text
    // and not an endless read.
    for (; psp_load_u8(a) != 0 && t.size() < 100; ++a) t += static_cast<char>(psp_load_u8(a));
    return t;
  }
  std::set<u32> skills;
};

// One value row, by its definition and masks.
struct RowCase {
  const char* what;
  // The masks are matched against two words: bits shared with highlight give attribute 3, else
  // bits shared with usable give 0, and neither gives 10. row_mask decides the row's attribute in
  // this way and masks[k] that of column k, independently of the row.
  u32 columns, row_mask, masks[3], usable, highlight, bonus;
  std::vector<std::string> want;  // the sprintf texts in order, then the row attribute and the base
};

TEST_F(EquipRowsTest, ValueRow) {
  const u32 row = 2;
  psp_store_u8(DATA + 16, row);
  // Byte i of the 32-byte row holds 100 + i, so a number on show tells which byte was read: 101 is
  // byte 1.
  for (u32 i = 0; i < 32; ++i) psp_store_u8(0x089786F8 + 32 * row + i, 100 + i);
  // 250 is close enough to the top of a byte for a bonus of 10 to wrap, which the run after the
  // table of cases relies on.
  psp_store_u8(0x089786F8 + 32 * row + 5, 250);
  for (u32 id = 0x089AC96E; id <= 0x089AC976; id += 2) psp_store_u16(id, 600 + (id - 0x089AC96E) / 2);
  psp_store_u16(0x089AC998 + 2 * 7, 777);
  // A and B are the frame offsets of two text buffers used in turn: a number goes into A, the
  // separator step writes B, and the next number is written back into A with B as its argument.
  // The finished row is therefore in A for one, two or three columns.
  const std::string A = n(92), B = n(60), plain = n(0x0893855C), text_number = n(0x089385E4);
  const std::string sw = m(601), text_sw = m(602), text_sep_sw = m(603), text_sep = m(604);
  // the texts the fake writes: "[format a2 a3 t0]"
  const RowCase cases[] = {
      {"all plain", 3, 1, {1, 1, 1}, 1, 0, 0,
       {"sprintf " + A + " [" + plain + " 101 ", "sprintf " + B + " [" + text_sep, "sprintf " + A + " [" + text_number,
        "sprintf " + B + " [" + text_sep, "sprintf " + A + " [" + text_number, "attr 0", "base 0"}},
      {"row unusable, columns judged alone", 2, 2, {1, 4, 0}, 1, 0, 0,
       {"sprintf " + A + " [" + sw + " 0 101", "sprintf " + B + " [" + text_sep_sw, "sprintf " + A + " [" + text_number,
        "attr 10", "base 10"}},
      {"bonus raises every usable number", 2, 1, {1, 1, 0}, 1, 0, 10,
       {"sprintf " + A + " [" + sw + " 3 111", "sprintf " + B + " [" + text_sep_sw, "sprintf " + A + " [" + text_sw,
        "attr 0", "base 0"}},
      {"highlighted row and column 2", 2, 1, {1, 8, 0}, 9, 8, 0,
       {"sprintf " + A + " [" + plain + " 101 ", "sprintf " + B + " [" + text_sep, "sprintf " + A + " [" + text_sw,
        "attr 0", "base 0"}},
      {"one column", 1, 1, {1, 1, 1}, 1, 1, 0, {"sprintf " + A + " [" + sw + " 3 101", "attr 3", "base 0"}},
      {"an unusable third column", 3, 1, {1, 1, 2}, 1, 0, 0,
       {"sprintf " + A + " [" + plain + " 101 ", "sprintf " + B + " [" + text_sep, "sprintf " + A + " [" + text_number,
        "sprintf " + B + " [" + text_sep_sw, "sprintf " + A + " [" + text_number,
        "attr 0", "base 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Definition 7 of a table with 20-byte entries: the column count, three byte indexes into the
    // value row, three column masks from +4 and the row mask at +16.
    const u32 def = 0x0893AD00 + 20 * 7;
    psp_store_u8(def, c.columns);
    psp_store_u8(def + 1, 1);
    psp_store_u8(def + 2, 5);
    psp_store_u8(def + 3, 9);
    for (u32 k = 0; k < 3; ++k) psp_store_u32(def + 4 + 4 * k, c.masks[k]);
    psp_store_u32(def + 16, c.row_mask);
    seen.clear();
    reg(R_A1) = 30;
    reg(R_A2) = 40;
    reg(R_A3) = DATA;
    reg(R_T0) = c.usable;
    reg(R_T1) = c.highlight;
    // Bits above the low byte are set here and in the bonus below; the row must still use
    // definition 7 and the plain bonus, since 0x107 cut to a byte is 7.
    reg(R_T2) = 0x107;
    reg(R_T3) = 0x100 | c.bonus;
    run(eb::equip_value_row_draw::address);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "at 30 40");
    std::vector<std::string> got;
    for (const auto& s : seen) {
      if (s.rfind("sprintf", 0) == 0 || s.rfind("attr", 0) == 0) got.push_back(s);
    }
    // The last entry of want is "base N", which is no log line but the attribute expected in the
    // final layout call, hence one more than the calls gathered.
    ASSERT_EQ(got.size() + 1, c.want.size());
    for (u32 i = 0; i + 1 < c.want.size(); ++i) {
      // Compared as a prefix, because the fake sprintf prints three argument registers whether or
      // not the format uses them, and the unused ones hold leftovers.
      EXPECT_EQ(got[i].rfind(c.want[i], 0), 0u) << got[i] << " / " << c.want[i];
    }
    const std::string base = c.want.back().substr(5);
    EXPECT_EQ(seen.back(), "noxy " + m(600) + " " + m(777) + " " + base + " " + n(reg(R_SP) - 128 + 92));
  }
  // a value of 250 with bonus 10 shows 4; an unusable column shows 0 in 10; the third column's
  // number is computed even beyond the count
  const u32 def = 0x0893AD00 + 20 * 7;
  psp_store_u8(def, 2);
  psp_store_u32(def + 4, 1);
  psp_store_u32(def + 8, 1);
  psp_store_u32(def + 12, 2);
  seen.clear();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = DATA;
  reg(R_T0) = 1;
  reg(R_T1) = 0;
  reg(R_T2) = 7;
  reg(R_T3) = 10;
  run(eb::equip_value_row_draw::address);
  // Entry 3 is the second column's number, after the position, the first number and the separator.
  // 250 + 10 = 260, which as a byte is 4, drawn in attribute 3 behind the text in B.
  EXPECT_EQ(seen[3].rfind("sprintf " + A + " [" + text_sw + " " + n(reg(R_SP) - 128 + 60) + " 3 4]", 0), 0u) << seen[3];
}

TEST_F(EquipRowsTest, LevelList) {
  psp_store_u16(0x089AC97E, 900);
  psp_store_u16(0x089AC980, 901);
  psp_store_u16(0x089AC982, 902);
  psp_store_u8(DATA + 16, 3);
  // Four bytes per row, so row 3 starts at +12. The bytes are 1 to 4, which is why line i is
  // expected with name 951 + i and name 950 does not appear.
  for (u32 i = 0; i < 4; ++i) psp_store_u8(0x08978E38 + 12 + i, i + 1);
  for (u32 b = 0; b < 5; ++b) psp_store_u16(0x089AC9DC + 2 * b, 950 + b);
  struct Case {
    u32 levels;
    std::set<u32> skills;
    u32 lines, highlighted;  // 9 = none
  };
  // Skill 170 adds one highlighted line after the weapon's own levels, but the list stops at four:
  // 2 levels become 3 lines with index 2 highlighted, while 4 levels stay 4 with none highlighted.
  const Case cases[] = {{4, {170}, 4, 9}, {4, {}, 4, 9}, {2, {}, 2, 9}, {2, {170}, 3, 2}, {3, {}, 3, 9}, {3, {170}, 4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels * 10 + c.skills.size());
    seen.clear();
    skills = c.skills;
    psp_store_u8(DATA + 11, c.levels);
    reg(R_A0) = CTX;
    reg(R_A1) = DATA;
    reg(R_A2) = CHARACTER;
    reg(R_A3) = SLOT;
    reg(R_T0) = 0xFFF0;
    reg(R_T1) = 50;
    run(eb::equip_level_list_draw::address);
    EXPECT_EQ(seen[0], "attrprintf -16 50 5 " + S + " " + m(900));
    // The weapon is put on the character only for the length of the call, so the backup must come
    // before the preview and the restore must be the last thing logged, also when the extra line
    // is drawn.
    EXPECT_EQ(seen[1], "save " + n(CHARACTER));
    EXPECT_EQ(seen[2], "apply " + n(CHARACTER) + " " + n(SLOT));
    EXPECT_EQ(seen.back(), "restore " + n(CHARACTER));
    std::vector<std::string> lines;
    for (const auto& s : seen) {
      if (s.rfind("layoutattr", 0) == 0) lines.push_back(s);
    }
    ASSERT_EQ(lines.size(), c.lines);
    // All lines share this one buffer at +64 of the 80-byte frame, so the log can show only its
    // address, and after the run it still holds the last line's number.
    const std::string number = n(reg(R_SP) - 80 + 64);
    for (u32 i = 0; i < c.lines; ++i) {
      const bool hi = i == c.highlighted;
      EXPECT_EQ(lines[i], "layoutattr -16 " + n(66 + 16 * i) + " " + (hi ? "3 " : "6 ") + m(i == 0 ? 901 : 902) + " " +
                              number + " " + (hi ? "3 " : "0 ") + m(951 + i));
    }
    EXPECT_EQ(text_at(reg(R_SP) - 80 + 64).rfind("[" + n(0x089385EC) + " " + n(c.lines) + " ", 0), 0u);
  }
}

TEST_F(EquipRowsTest, ValueCompare) {
  psp_store_u16(0x089AC98A, 910);
  u32 worn_value = 0;
  bool passes = true;
  fake_fn(eb::char_weapon_kind6_or_1522_test::address, [this, &passes] { reg(R_V0) = passes ? 0x301 : 0x300; });
  fake_fn(eb::object_byte1257_vcall::address, [this, &worn_value] {
    EXPECT_EQ(reg(R_A0), CHARACTER);
    EXPECT_EQ(reg(R_A1), 8u);
    seen.push_back("value");
    // Only the low 16 bits are the value and they are signed: 0xABCFFF6 has to be read as -10, not
    // as a large positive number.
    reg(R_V0) = 0xABC0000 | (worn_value & 0xFFFF);
  });
  // the compared weapon's number comes from the second apply
  fake_fn(eb::equip_preview_weapon_apply::address, [this, &worn_value] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), CHARACTER);
    worn_value = reg(R_A2) == SLOT ? 40 : 0xFFF6;  // -10 with the compared one
    seen.push_back("apply " + n(reg(R_A2)));
  });
  const auto draw = [this](u32 kind, u32 compared) {
    seen.clear();
    psp_store_u8(SLOT + 1, kind);
    reg(R_A0) = CTX;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = SLOT;
    reg(R_A3) = 20;
    reg(R_T0) = 0xFFF8;
    reg(R_T1) = compared;
    run(eb::equip_value_compare_draw::address);
  };
  // Kind 4 has no such value; the function has to leave before the backup, so the log stays empty.
  draw(4, OTHER);
  EXPECT_TRUE(seen.empty());
  skills = {38};  // only 32 to 37 count
  draw(5, 0);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "has 38"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "attr 5"), seen.end());
  skills = {35};
  draw(5, OTHER);
  // The skill search ends at the first one held, 35, and is not repeated for the compared weapon.
  // The first attr is the caption's, 3 with a skill and 5 without; the second is the number's: 4
  // when the shown value is higher, 2 when lower, 0 with nothing to compare.
  const std::vector<std::string> want = {
      "save " + n(CHARACTER), "apply " + n(SLOT), "value", "has 32", "has 33", "has 34", "has 35",
      "restore " + n(CHARACTER), "apply " + n(OTHER), "value", "restore " + n(CHARACTER),
      "attr 3", "printf 20 -8 " + m(910), "attr 4",  // -10 < 40
      "sprintf 56 [" + n(0x089385F0) + " 40", "strcpy", "variant 76 -8 " + n(reg(R_SP) - 80 + 64)};
  // The exact count matters, since the prefix checks below would not notice additional calls at
  // the end.
  ASSERT_EQ(seen.size(), want.size());
  for (u32 i = 0; i < want.size(); ++i) EXPECT_EQ(seen[i].rfind(want[i], 0), 0u) << seen[i];
  // the test failing: 0 and no skills asked; a compared number above 0 draws it in 2
  passes = false;
  draw(6, 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "value"), 0);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "has 32"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "attr 5"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "attr 0"), seen.end());
  skills = {};
  passes = true;
  fake_fn(eb::char_weapon_kind6_or_1522_test::address, [this] {
    // The log doubles as state: draw clears it, so the test fails until the compared weapon has
    // been applied in the same run. That gives 0 for the shown weapon against 7.
    reg(R_V0) = std::count(seen.begin(), seen.end(), "apply " + n(OTHER)) != 0 ? 1 : 0;  // only the compared
  });
  fake_fn(eb::object_byte1257_vcall::address, [this] { reg(R_V0) = 7; });
  draw(6, OTHER);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "attr 2"), seen.end());
  // The run ends with sprintf, strcpy and variant, so the third entry from the end is the
  // formatting of the shown number.
  EXPECT_EQ(seen[seen.size() - 3].rfind("sprintf 56 [" + n(0x089385F0) + " 0 ", 0), 0u);
  // Now only the shown weapon passes: the compared one counts 0, below the shown 7.
  fake_fn(eb::char_weapon_kind6_or_1522_test::address, [this] {
    reg(R_V0) = std::count(seen.begin(), seen.end(), "apply " + n(OTHER)) != 0 ? 0 : 1;
  });
  draw(6, OTHER);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "attr 4"), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "attr 2"), seen.end());
}

TEST_F(EquipRowsTest, ByteTextSwatchesAndLabels) {
  u32 v = 0;
  fake_fn(eb::equip_kind5_byte_get::address, [this, &v] {
    EXPECT_EQ(reg(R_A0), EQUIP);
    EXPECT_EQ(reg(R_A1), SLOT);
    reg(R_V0) = 0x500 | v;
  });
  for (u32 i = 0; i < 3; ++i) psp_store_u16(0x089AC9D4 + 2 * i, 920 + i);
  // The text is picked by the remainder of 3: 0, 3 and 6 give id 920 and 7 gives 921.
  for (u32 bv : {0u, 3u, 6u, 7u}) {
    seen.clear();
    v = bv;
    reg(R_A1) = SLOT;
    reg(R_A2) = 0xFFF0;
    reg(R_A3) = 0x10030;
    run(eb::equip_byte_mod3_text_draw::address);
    // x is -16 + 112 = 96, and y is 0x10030 cut to 16 bits, 48. The two 0xDEAD words are the
    // registers T2 and T3, which this call is expected to leave unset.
    EXPECT_EQ(seen, (std::vector<std::string>{"layoutattr 96 48 0 " + S + " " + m(920 + bv % 3) + " " +
                                              n(0xDEAD000A) + " " + n(0xDEAD000B)}))
        << bv;
  }
  log_ctx_fn(eb::ui_sprite_draw_rgb::address, "swatch", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD});
  psp_store_u16(0x089AC97C, 930);
  v = 2;
  const u8 colours[3] = {4, 0, 9};
  // Three colour indexes per byte value, so value 2 starts at +6. They are out of order so that
  // the swatches must follow this list and not the palette's order.
  for (u32 i = 0; i < 3; ++i) psp_store_u8(0x089B7E18 + 6 + i, colours[i]);
  for (u32 c : {0u, 4u, 9u}) {
    // Palette entries are 4 bytes apart with the three colour parts first; index 4 gives 14 24 34,
    // the colour of the first swatch.
    psp_store_u8(0x0893ACE0 + 4 * c, 10 + c);
    psp_store_u8(0x0893ACE0 + 4 * c + 1, 20 + c);
    psp_store_u8(0x0893ACE0 + 4 * c + 2, 30 + c);
  }
  seen.clear();
  reg(R_A0) = CTX;
  reg(R_A1) = SLOT;
  reg(R_A2) = 10;
  reg(R_A3) = 1;  // two above: 0xFFFF as u16
  run(eb::equip_colour_swatches_draw::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"attrprintf 108 1 0 " + S + " " + m(930),
                                            "swatch 162 65535 12 16 14 24 34 375", "swatch 178 65535 12 16 10 20 30 375",
                                            "swatch 194 65535 12 16 19 29 39 375"}));
  psp_store_u16(0x089AC988, 940);
  const u16 masks[6] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20};
  for (u32 i = 0; i < 6; ++i) {
    psp_store_u16(0x0893ACC4 + 2 * i, masks[i]);
    psp_store_u16(0x0893ACB8 + 2 * i, 60 + i);
    psp_store_u8(0x08930A34 + 2 * i, 10 * i);
    // Offsets above 127 show that the byte is read unsigned: label 0 lands at y 100 + 200 = 300,
    // where a signed read would give 44.
    psp_store_u8(0x08930A34 + 2 * i + 1, 200 + i);
  }
  psp_store_u32(DATA + 24, 0x5);  // labels 0 and 2 in the flag word
  seen.clear();
  reg(R_A1) = DATA;
  reg(R_A2) = 0x10005;
  reg(R_A3) = 100;
  reg(R_T0) = 0x6;                // label 2 (also set) and label 1 raised
  run(eb::equip_flag_labels_draw::address);
  // A label in the flag word is drawn in 0 even when it is raised too, as label 2 is; label 1,
  // only raised, gets 3, and labels in neither word get 10. All six are drawn in every case.
  const u32 attrs[6] = {0, 3, 0, 10, 10, 10};
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[0], "attrprintf 5 100 5 " + S + " " + m(940));
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(seen[1 + i], "attrprintf " + n(5 + 10 * i) + " " + n(s16(static_cast<u16>(100 + 200 + i))) + " " + n(attrs[i]) +
                               " " + S + " " + n(MESSAGES + 0x10000 + 60 + i));
  }
}

}  // namespace
