// The slot rows (symbols per position, slot items with their skill lines, the rows a slot item
// takes) and the weapon attribute lines (the kind and value from the data or the attribute
// record, the boost tests, the marks against a compared weapon); neighbours faked and logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
constexpr u32 DATA_B = 0x08B50100;
constexpr u32 ITEMS = 0x08B60000;   // SlotItemData of the fake, 16 bytes by item id - 70
constexpr u32 TEXT = 0x08B70000;
constexpr u32 MESSAGES = 0x08C00000;

std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
std::string m(u32 id) { return n(MESSAGES + id); }
const std::string S = n(0x08938478);

class SlotsElementsTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = CTX;
    psp_store_u32(0x08A62C54, EQUIP);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, 0x08A80000);
    psp_store_u32(CTX + 1328, CHARACTER);
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + reg(R_A1); });
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = MESSAGES + 0x10000 + reg(R_A1); });
    log_fn(eb::text_printf_attr::address, "attrprintf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(eb::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0});
    log_fn(eb::text_printf_here::address, "here", {R_A1, R_A2, R_A3});
    log_fn(eb::text_set_attr_302::address, "attr", {R_A1});
    log_fn(eb::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_fn(eb::text_set_position::address, "at", {R_A1, R_A2});
    log_fn(eb::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2, R_A3, R_T0});
    fake_fn(eb::text_string_width::address, [this] { reg(R_V0) = 3; });
    fake_fn(eb::equip_slot_count::address, [this] { reg(R_V0) = 0x300 | slots; });
    fake_fn(eb::game_data_byte1_query::address, [this] { reg(R_V0) = free; });
    fake_fn(eb::equip_slot_item_ids::address, [this] {
      EXPECT_EQ(reg(R_A1), SLOT);
      for (u32 i = 0; i < 3; ++i) psp_store_u16(reg(R_A2) + 2 * i, ids[i]);
    });
    fake_fn(eb::slot_item_data_get::address, [this] {
      reg(R_V0) = (reg(R_A1) & 0xFFFF) >= 70 ? ITEMS + 16 * ((reg(R_A1) & 0xFFFF) - 70) : 0;
    });
    fake_fn(eb::sprintf::address, [this] {
      const std::string t = n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3));
      for (u32 i = 0; i < t.size(); ++i) psp_store_u8(reg(R_A0) + i, t[i]);
      psp_store_u8(reg(R_A0) + t.size(), 0);
      seen.push_back("sprintf " + n(reg(R_A0) - reg(R_SP)) + " " + t);
    });
    log_fn(eb::strcpy::address, "strcpy", {});
    for (u32 id = 70; id < 80; ++id) psp_store_u8(0x0899D198 + 24 * id + 6, id - 70);
    for (u32 c = 0; c < 10; ++c) psp_store_u8(0x0893AA88 + c, 20 + c);
    for (u32 a = 0x089AC98C; a <= 0x089AC994; a += 2) psp_store_u16(a, 800 + (a - 0x089AC98C) / 2);
    psp_store_u16(0x089AC8AA, 810);
    for (u32 id = 1; id < 10; ++id) psp_store_u16(0x089ACC70 + 2 * id, 500 + id);
  }
  void skills_of(u32 item, std::vector<std::pair<u32, s32>> skills) {
    const u32 d = ITEMS + 16 * (item - 70);
    for (u32 j = 0; j < 4; ++j) {
      psp_store_u8(d + 8 + 2 * j, j < skills.size() ? skills[j].first : 0);
      psp_store_u8(d + 9 + 2 * j, j < skills.size() ? static_cast<u32>(skills[j].second) : 0);
    }
  }
  std::vector<std::string> starting(const std::string& p) {
    std::vector<std::string> v;
    for (const auto& s : seen) {
      if (s.rfind(p, 0) == 0) v.push_back(s);
    }
    return v;
  }
  u32 slots = 0, free = 0;
  u32 ids[3] = {0, 0, 0};
};

TEST_F(SlotsElementsTest, SlotSymbols) {
  const auto draw = [this](u32 plain) {
    seen.clear();
    reg(R_A1) = SLOT;
    reg(R_A2) = 10;
    reg(R_A3) = 0xFFFC;
    reg(R_T0) = plain;
    run(eb::equip_slot_symbols_draw::address);
  };
  draw(0);  // no slots: three absent positions after the caption's 7 x (3 + 1)
  const std::string t0 = " " + n(0xDEAD0008);  // t0 as a fake left it: no argument
  EXPECT_EQ(seen, (std::vector<std::string>{"attr 9", "attr 9", "printf 38 -4 " + m(802) + t0,
                                            "printf 52 -4 " + m(802) + t0, "printf 66 -4 " + m(802) + t0}));
  slots = 3;
  free = 1;
  ids[0] = 72;  // takes two slots: listed twice
  ids[1] = 72;
  draw(0x100);  // only the low byte is the plain flag
  EXPECT_EQ(seen, (std::vector<std::string>{"attr 9", "attr 22", "printf 38 -4 " + m(800) + t0, "attr 22",
                                            "printf 52 -4 " + m(800) + t0, "attr 9", "printf 66 -4 " + m(801) + t0}));
  draw(1);
  EXPECT_EQ(starting("attr"), (std::vector<std::string>{"attr 9", "attr 9"}));
  slots = 2;
  free = 2;
  draw(0);
  EXPECT_EQ(starting("printf"), (std::vector<std::string>{"printf 38 -4 " + m(801) + t0, "printf 52 -4 " + m(801) + t0,
                                                          "printf 66 -4 " + m(802) + t0}));
}

TEST_F(SlotsElementsTest, SkillRows) {
  struct Case {
    u32 item, skills, rows;
  };
  for (const Case c : {Case{0x10000, 4, 0}, Case{70, 0, 0}, Case{71, 1, 1}, Case{72, 2, 1}, Case{73, 3, 2},
                       Case{74, 4, 2}}) {
    std::vector<std::pair<u32, s32>> list;
    for (u32 j = 0; j < c.skills; ++j) list.push_back({2 + j, 1});
    if ((c.item & 0xFFFF) >= 70) skills_of(c.item, list);
    reg(R_A1) = c.item;
    run(eb::slot_item_skill_rows::address);
    EXPECT_EQ(reg(R_V0), c.rows) << c.item;
  }
  skills_of(75, {{2, 1}, {0, 0}, {3, 1}});  // the count stops at the first 0
  reg(R_A1) = 75;
  run(eb::slot_item_skill_rows::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(SlotsElementsTest, SlotItems) {
  const auto draw = [this](u32 mode, u32 flags) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = SLOT;
    reg(R_A2) = 0x10020;  // x 32
    reg(R_A3) = 100;
    reg(R_T0) = mode;
    reg(R_T1) = flags;
    run(eb::equip_slot_items_draw::address);
  };
  draw(0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"attrprintf 32 100 0 " + S + " " + m(803)}));
  slots = 3;
  free = 1;
  psp_store_u16(SLOT + 6, 71);   // 3 skills: 2 rows
  psp_store_u16(SLOT + 8, 72);   // 1 skill: 1 row
  psp_store_u16(SLOT + 10, 0);
  psp_store_u16(SLOT + 12, 73);  // beyond the three slot words: not looked at
  skills_of(73, {{2, 1}, {3, 1}, {4, 1}});
  skills_of(71, {{1, 5}, {4, -3}, {9, 2}});
  skills_of(72, {{6, 7}});
  // the combination 2 + 3 x 1 = 5 selects: low bits 2 (both) in mode 0, high nibble 2 otherwise
  psp_store_u8(0x0893AC8C + 5, 0x22);
  draw(0, 0);
  const std::vector<std::string> want = {
      "attrprintf 32 100 21 " + S + " " + m(800), "attrprintf 46 100 0 " + S + " " + n(MESSAGES + 0x10000 + 71),
      "printf 32 116 " + S + " " + m(501),                                                   // skill 1: no points
      "printf 152 116 " + S + " " + m(504), "at 222 116", "here " + n(0x089385F8) + " " + m(810) + " -3",
      "printf 32 132 " + S + " " + m(509), "at 102 132", "here " + n(0x089385F8) + " " + m(810) + " 2",
      "attrprintf 32 148 22 " + S + " " + m(800), "attrprintf 46 148 0 " + S + " " + n(MESSAGES + 0x10000 + 72),
      "printf 32 164 " + S + " " + m(506), "at 102 164", "here " + n(0x089385F8) + " " + m(810) + " 7",
  };
  EXPECT_EQ(seen, want);
  // mode 1: the high nibble's slot word, +6 + 2 x 2 = +10 (empty there: no data, the free line)
  draw(1, 0);
  EXPECT_EQ(seen.back(), "attrprintf 32 100 0 " + m(804) + " " + n(reg(R_SP) - 112 + 76));
  EXPECT_NE(std::find(seen.begin(), seen.end(), "sprintf 84 " + n(0x08938548) + " 1 " + n(0xDEAD0007)), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "strcpy"), seen.end());
  // mode 0, a table byte of 3 chooses nothing; a byte of 1 the first item only; dimmed greys all
  psp_store_u8(0x0893AC8C + 5, 0x03);
  draw(0, 0);
  EXPECT_EQ(seen.back(), "attrprintf 32 100 0 " + m(804) + " " + n(reg(R_SP) - 112 + 76));
  psp_store_u8(0x0893AC8C + 5, 0x01);
  draw(0, 0x8);
  EXPECT_EQ(seen[0], "attrprintf 32 100 10 " + S + " " + m(800));
  EXPECT_EQ(seen[1], "attrprintf 46 100 10 " + S + " " + n(MESSAGES + 0x10000 + 71));
  EXPECT_EQ(starting("attrprintf").size(), 2u);
  // Both items chosen and dimmed: the second item's line is grey too.
  psp_store_u8(0x0893AC8C + 5, 0x22);
  draw(0, 0x8);
  EXPECT_EQ(starting("attrprintf"),
            (std::vector<std::string>{"attrprintf 32 100 10 " + S + " " + m(800),
                                      "attrprintf 46 100 10 " + S + " " + n(MESSAGES + 0x10000 + 71),
                                      "attrprintf 32 148 10 " + S + " " + m(800),
                                      "attrprintf 46 148 10 " + S + " " + n(MESSAGES + 0x10000 + 72)}));
}

class ElementLinesTest : public SlotsElementsTest {
 protected:
  void SetUp() override {
    SlotsElementsTest::SetUp();
    fake_fn(eb::equip_kind_dispatch_c::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      reg(R_V0) = reg(R_A1) == SLOT ? DATA : DATA_B;
    });
    fake_fn(eb::equip_attr_byte::address, [this] { reg(R_V0) = 0x100 | attr_byte; });
    fake_fn(eb::object_byte1257_vcall::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      seen.push_back("vcall " + n(reg(R_A1)));
      reg(R_V0) = 0x70000 | (worn == SLOT ? 30 : 20);
    });
    fake_fn(eb::data_record10_dispatch::address, [this] {
      auto it = records.find(reg(R_A1));
      reg(R_V0) = it == records.end() ? 0xFFFFFFFF : it->second;
    });
    fake_fn(eb::data_record10_get::address, [this] { reg(R_V0) = 0x08B80000 + 10 * reg(R_A1); });
    fake_fn(eb::player_element_value::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      seen.push_back("pev " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      reg(R_V0) = (reg(R_A2) * 2) & 0xFFFF;
    });
    fake_fn(eb::object_flag_word_test::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x2000u);
      reg(R_V0) = flag2000 ? 0x401 : 0x400;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] { reg(R_V0) = skills.count(reg(R_A1)) != 0 ? 1 : 0; });
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A1), 9u);
      reg(R_V0) = saved9 ? 1 : 0;
    });
    log_ctx_fn(eb::equip_backup_save::address, "save", {R_A1});
    fake_fn(eb::equip_preview_weapon_apply::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      worn = reg(R_A2);
      seen.push_back("apply " + n(reg(R_A2)));
    });
    log_ctx_fn(eb::equip_backup_restore::address, "restore", {R_A1});
    for (u32 k = 0; k < 12; ++k) psp_store_u8(0x08938600 + k, 40 + k);
    for (u32 b = 0; b < 16; ++b) psp_store_u8(0x08938608 + b, b < 8 ? b : 0xFF);
    psp_store_u8(0x08938607, 0xFF);  // no bit set: -1
    psp_store_u16(0x089AC954 + 22, 820);
    psp_store_u16(0x089AC954 + 24, 821);
    psp_store_u16(0x089AC966, 822);
    psp_store_u16(0x089AC968, 823);
    for (u32 k = 0; k < 12; ++k) psp_store_u16(0x089AC9BC + 2 * k, 830 + k);
  }
  void weapon(u32 slot, u32 data, u32 kind, u32 bonus, u32 element, u32 status) {
    psp_store_u8(slot + 1, kind);
    psp_store_u8(data + 12, kind == 5 ? bonus : 0);
    psp_store_u8(data + 10, kind == 5 ? 0 : bonus);
    psp_store_u8(data + 14, element);
    psp_store_u8(data + 16, status);
    psp_store_u8(data + 17, element);
  }
  void record(u32 index, u32 bits1, u32 base1, u32 bits2, u32 base2) {
    const u32 r = 0x08B80000 + 10 * index;
    psp_store_u16(r + 2, bits1);
    psp_store_u16(r + 4, base1);
    psp_store_u16(r + 6, bits2);
    psp_store_u16(r + 8, base2);
  }
  void draw(u32 compared) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = SLOT;
    reg(R_A2) = 0x10040;
    reg(R_A3) = 60;
    reg(R_T0) = compared;
    run(eb::equip_element_lines_draw::address);
  }
  // The value text's marks and value, the line's name mark and name, from the sprintf and noxy
  // of each line.
  std::vector<std::string> lines() {
    std::vector<std::string> v;
    for (const auto& s : seen) {
      if (s.rfind("sprintf", 0) == 0 || s.rfind("noxy", 0) == 0 || s.rfind("at ", 0) == 0) v.push_back(s);
    }
    return v;
  }
  std::map<u32, u32> records;
  std::set<u32> skills;
  u32 attr_byte = 0, worn = 0;
  bool flag2000 = false, saved9 = false;
};

TEST_F(ElementLinesTest, ElementFromData) {
  struct Case {
    u32 kind, attr, element, status, bonus;
    u32 want_kind, want_value;
  };
  const Case cases[] = {
      {5, 0, 3, 0, 7, 2, 30},       {5, 0, 0, 2, 7, 6, 30},          {5, 0, 0, 0, 7, 0xFFFF, 0xEEEE},
      {1, 10, 4, 0, 9, 3, 30},      {1, 9, 4, 0, 9, 0xFFFF, 0xEEEE}, {6, 10, 0, 0, 9, 0xFFFF, 0xEEEE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.element * 10 + c.status);
    seen.clear();
    weapon(SLOT, DATA, c.kind, c.bonus, c.element, c.status);
    attr_byte = c.attr;
    worn = SLOT;
    psp_store_u16(CTX + 0x100, 0xEEEE);
    reg(R_A1) = CHARACTER;
    reg(R_A2) = SLOT;
    reg(R_A3) = CTX + 0x100;
    reg(R_T0) = CTX + 0x102;
    reg(R_T1) = CTX + 0x104;
    run(eb::weapon_element_from_data::address);
    EXPECT_EQ(psp_load_u16(CTX + 0x102), c.want_kind);
    EXPECT_EQ(psp_load_u16(CTX + 0x100), c.want_value);
    EXPECT_EQ(psp_load_u16(CTX + 0x104), c.bonus);
    if (c.want_kind != 0xFFFF) {
      EXPECT_EQ(seen, (std::vector<std::string>{"vcall " + n(40 + c.want_kind)}));
    }
  }
}

TEST_F(ElementLinesTest, BoostTests) {
  struct Case {
    u32 kind;
    bool flag, s67, s68, saved;
    u32 want;
  };
  const Case cases[] = {
      {0xFFFF, true, true, true, true, 0}, {0, true, false, false, false, 0x401}, {2, true, false, false, false, 0x401}, {2, false, false, true, false, 1},
      {4, false, true, false, true, 0}, {5, true, false, false, false, 0}, {0x10005, false, true, false, false, 1},
      {7, false, false, false, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    flag2000 = c.flag;
    saved9 = c.saved;
    skills.clear();
    if (c.s67) skills.insert(67);
    if (c.s68) skills.insert(68);
    reg(R_A1) = CHARACTER;
    reg(R_A2) = c.kind;
    run(eb::element_boost_active::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

TEST_F(ElementLinesTest, LinesWithoutComparison) {
  weapon(SLOT, DATA, 5, 6, 3, 0);  // element kind 2, bonus 6
  flag2000 = true;                 // boosts elements: but only a result of exactly 1 counts
  skills = {68};
  draw(0);
  const std::vector<std::string> want = {
      "sprintf 108 " + m(820) + " 0 30", "at 64 60", "noxy " + m(822) + " 0 " + m(832) + " " + n(reg(R_SP) - 160 + 108),
      "at 64 75", "noxy " + m(823) + " 0 0 6"};
  EXPECT_EQ(lines(), want);
  EXPECT_EQ(seen[0], "pair 14 14");
  EXPECT_EQ(seen[1], "save " + n(CHARACTER));
  // a status weapon with nothing else and bonus 0: one line in the status format
  weapon(SLOT, DATA, 5, 0, 0, 1);
  flag2000 = false;
  skills = {67};
  draw(0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"sprintf 108 " + m(821) + " 3 30", "at 64 60",
                                               "noxy " + m(822) + " 3 " + m(835) + " " + n(reg(R_SP) - 160 + 108)}));
  // neither: nothing drawn
  weapon(SLOT, DATA, 5, 0, 0, 0);
  draw(0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ElementLinesTest, RecordAttributesAgainstTheCompared) {
  weapon(SLOT, DATA, 5, 4, 3, 0);
  records[SLOT] = 1;
  record(1, 0x0004, 10, 0x0010, 0xFFFB);  // kinds 2 and 4, values 20 and -10
  weapon(OTHER, DATA_B, 5, 0, 0, 0);
  records[OTHER] = 2;
  record(2, 0x0000, 7, 0x000C, 12);       // kinds -1 (no bit) and 2 (bit 2), values 14 and 24
  draw(OTHER);
  // attribute 1 (kind 2) against B's second (24 > 20): 2; attribute 2 (kind 4) absent: 4 and 4;
  // the bonus 4 against B's 0: 4 and 4
  const std::string text1 = n(reg(R_SP) - 160 + 108), text2 = n(reg(R_SP) - 160 + 68);
  const std::vector<std::string> want = {
      "sprintf 108 " + m(820) + " 2 20", "at 64 60", "noxy " + m(822) + " 0 " + m(832) + " " + text1,
      "sprintf 68 " + m(820) + " 4 -10", "at 64 75", "noxy " + m(822) + " 4 " + m(834) + " " + text2,
      "at 64 90", "noxy " + m(823) + " 4 4 4"};
  EXPECT_EQ(lines(), want);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "restore " + n(CHARACTER)), 2);
  for (const char* l : {"pev 4 10", "pev 16 -5", "pev 0 7", "pev 12 12"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), l), seen.end()) << l;
  }
  // B with the same values and a larger bonus: marks stay (3 with a boost), the bonus 2
  record(2, 0x0004, 10, 0x0010, 0xFFFB);
  weapon(OTHER, DATA_B, 5, 9, 0, 0);
  saved9 = false;
  skills = {68};
  draw(OTHER);
  EXPECT_EQ(lines()[0], "sprintf 108 " + m(820) + " 3 20");
  EXPECT_EQ(lines()[2], "noxy " + m(822) + " 3 " + m(832) + " " + text1);
  EXPECT_EQ(lines()[3], "sprintf 68 " + m(820) + " 3 -10");
  EXPECT_EQ(lines().back(), "noxy " + m(823) + " 0 2 4");
  // B without a record: its first kind from its data; a smaller value there marks 4
  records.erase(OTHER);
  weapon(OTHER, DATA_B, 5, 1, 3, 0);  // element kind 2, value 20 (vcall with B worn)
  record(1, 0x0004, 15, 0x0010, 0xFFFB);  // A's kind 2 at 30
  skills = {};
  draw(OTHER);
  EXPECT_EQ(lines()[0], "sprintf 108 " + m(820) + " 4 30");
  EXPECT_EQ(lines().back(), "noxy " + m(823) + " 0 4 4");
  // a second attribute of element kind 0 still draws its line
  records[OTHER] = 2;
  record(2, 0x0004, 10, 0x0010, 0xFFFB);
  record(1, 0x0004, 10, 0x0001, 3);
  draw(OTHER);
  EXPECT_EQ(lines()[5], "noxy " + m(822) + " 4 " + m(830) + " " + text2);
  records.erase(OTHER);
  // equal bonus bytes: no mark
  weapon(OTHER, DATA_B, 5, 4, 3, 0);
  draw(OTHER);
  EXPECT_EQ(lines().back(), "noxy " + m(823) + " 0 0 4");
}

TEST_F(ElementLinesTest, RecordKindAgainstBWithoutARecord) {
  // A's data gives element kind 2, its record kind 1 (bit 1) at 2 x 15 = 30 and no second kind.
  // B has no record and its data kind 3, so A's kind matches neither of B's: the line and its
  // name are marked 4. B's second kind and value slots hold A's kind and a larger value before
  // the run, so a second kind of B left unset would match instead.
  weapon(SLOT, DATA, 5, 0, 3, 0);
  records[SLOT] = 1;
  record(1, 0x0002, 15, 0x0000, 0);
  weapon(OTHER, DATA_B, 5, 0, 4, 0);
  const u32 frame = reg(R_SP) - 160;
  psp_store_u16(frame + 56, 1);
  psp_store_u16(frame + 52, 99);
  draw(OTHER);
  EXPECT_EQ(lines(), (std::vector<std::string>{"sprintf 108 " + m(820) + " 4 30", "at 64 60",
                                               "noxy " + m(822) + " 4 " + m(831) + " " + n(frame + 108)}));
}

}  // namespace
