// The level bar of a kind-5 weapon (segments, black-out, tint and marker, the skill adjustment)
// and the skill points panel (its list, comparison and two columns); drawing calls are logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the level adjustment, level bar and skill points panel routines against seeded memory and
// compares the results. Fakes answer the lookups for skills, messages and equipment from fixture
// state, while drawing calls become text lines in a shared log. A test fills that state, loads the
// argument registers, runs a routine by address, then checks the log, a return value or memory.
// Tests that draw more than once clear the log between draws, or earlier lines would count again.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 SLOT = 0x08B20000;
constexpr u32 OTHER = 0x08B20100;
constexpr u32 EQUIP = 0x08B40000;
constexpr u32 DATA = 0x08B50000;
constexpr u32 BAR_ROWS = 0x08B60000;
constexpr u32 TEXT = 0x08B70000;
constexpr u32 MESSAGES = 0x08C00000;

class EquipLevelSkillsTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = CTX;
    // The dispatcher fakes expect this same pointer in a0, so a routine that passes another
    // equipment base fails there.
    psp_store_u32(0x08A62C54, EQUIP);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, 0x08A80000);
    // Both answers have bit 0x100 set, so a caller that tests the whole register instead of its
    // low byte would see every skill as present.
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      reg(R_V0) = skills.count(reg(R_A1)) != 0 ? 0x101 : 0x100;  // the low byte counts
    });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + reg(R_A1); });
    // A missing pair reads as 0 points. The 0xAB00 above the byte is noise: -2 comes back as
    // 0xABFE, and the caller must take 0xFE as a signed byte.
    fake_fn(eb::equip_kind_dispatch_d::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      auto it = points.find({reg(R_A1), reg(R_A2)});
      reg(R_V0) = it == points.end() ? 0xAB00 : (0xAB00 | (it->second & 0xFF));
    });
    log_ctx_fn(eb::ui_fill_rect::address, "fill", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(eb::ui_sprite_draw_scaled::address, "scaled", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(eb::ui_sprite_draw_rgb::address, "rgb", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD});
    log_fn(eb::text_printf_attr::address, "attrprintf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(eb::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0});
    log_fn(eb::text_printf_here::address, "here", {R_A1, R_A2});
    log_fn(eb::text_set_attr_302::address, "attr", {R_A1});
    log_fn(eb::text_set_position::address, "at", {R_A1, R_A2});
  }
  std::set<u32> skills;
  // Keyed by slot address and skill id, so the shown and the compared slot can hold different
  // points for one id.
  std::map<std::pair<u32, u32>, s32> points;
};

struct LevelCase {
  u32 base;
  std::set<u32> skills;
  u32 level;
};

// Skill 29 or 209 raises the level by one up to 6, and 30 lowers it down to 0. A raise wins over
// 30: base 3 with both 29 and 30 gives 4, not 3.
TEST_F(EquipLevelSkillsTest, LevelAdjust) {
  const LevelCase cases[] = {
      {3, {29}, 4}, {6, {29}, 6}, {0, {30}, 0}, {3, {29, 30}, 4}, {3, {209}, 4}, {5, {209, 30}, 6},
      {3, {30}, 2}, {3, {}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    skills = c.skills;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = c.base;
    run(eb::equip_level_skill_adjust::address);
    EXPECT_EQ(reg(R_V0), c.level);
  }
}

class LevelBarTest : public EquipLevelSkillsTest {
 protected:
  void SetUp() override {
    EquipLevelSkillsTest::SetUp();
    psp_store_u8(SLOT + 1, 5);
    // The seeds form a chain: halfword 2 selects the byte at +2, its value 3 selects the pointer
    // at +12 (3 * 4), and the 1 at DATA + 8 selects the row at +14, past one row of seven
    // halfwords.
    psp_store_u16(DATA, 2);
    psp_store_u8(DATA + 8, 1);
    psp_store_u8(0x08978488 + 2, 3);
    psp_store_u32(0x0897923C + 12, BAR_ROWS);
    // Five units make a pixel and the remainder is dropped, so 203 gives 40. The repeated 100
    // makes a segment of zero width.
    const u32 ends[7] = {50, 100, 100, 203, 300, 350, 450};  // 10, 20, 20, 40, 60, 70, 90 pixels
    for (u32 i = 0; i < 7; ++i) psp_store_u16(BAR_ROWS + 14 + 2 * i, ends[i]);
    for (u32 i = 0; i < 7; ++i) {
      // The three bytes differ in every entry, so a swapped channel or a wrong index shows in the
      // log. The fills receive them last byte first: entry 1 is logged as 33 17 1.
      psp_store_u8(0x0893AC9C + 4 * i, i);
      psp_store_u8(0x0893AC9C + 4 * i + 1, 0x10 + i);
      psp_store_u8(0x0893AC9C + 4 * i + 2, 0x20 + i);
    }
    psp_store_u16(0x08939A40, 6);
    psp_store_u16(0x08939A58, 8);
    fake_fn(eb::equip_kind_dispatch_c::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      EXPECT_EQ(reg(R_A1), SLOT);
      reg(R_V0) = DATA;
    });
    // The real save clears the preview flag, apply sets it and restore acts only when it is set,
    // so their order matters. Here they are just logged and the character is never changed.
    log_ctx_fn(eb::equip_backup_save::address, "save", {R_A0, R_A1});
    log_ctx_fn(eb::equip_preview_weapon_apply::address, "apply", {R_A2});
    log_ctx_fn(eb::equip_backup_restore::address, "restore", {R_A0, R_A1});
  }
  void draw() {
    reg(R_A0) = CTX;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = SLOT;
    reg(R_A3) = 40;
    // The 3 in the upper half must be ignored; using the whole word as y would move the bar far
    // off 100.
    reg(R_T0) = 0x30064;  // y 100 in the low half
    run(eb::equip_level_bar_draw::address);
  }
  std::string n(u32 v) { return std::to_string(v); }
};

// Base 3 with skill 29 gives level 4. The black-out covers ten pixels for each level below 6, so
// 20 here, from 44 + 70 = 114. The empty third segment draws nothing, yet the fourth keeps its own
// colour entry 3. The frame pieces meet: 46 + 84 = 130.
TEST_F(LevelBarTest, RaisedBar) {
  psp_store_u8(DATA + 9, 3);
  skills = {29};
  draw();
  const std::vector<std::string> want = {
      "save " + n(CTX) + " " + n(CHARACTER), "apply " + n(SLOT), "restore " + n(CTX) + " " + n(CHARACTER),
      "attrprintf 140 101 4 " + n(0x089385D8) + " 1",
      "fill 44 105 10 6 32 16 0", "fill 54 105 10 6 33 17 1",  // the third ends where the second did
      "fill 64 105 20 6 35 19 3", "fill 84 105 20 6 36 20 4", "fill 104 105 10 6 37 21 5",
      "fill 114 105 20 6 38 22 6",
      "fill 114 105 20 6 0 0 0",                                 // L 4: from bar pixel 70
      "scaled 40 100 87 255 255 183 0", "rgb 46 100 84 16 87 255 255 184", "scaled 130 100 87 255 255 185 0",
  };
  EXPECT_EQ(seen, want);
  // The stack pointer is back at its value before the call, so the 80-byte frame lies just below
  // it. Read this before anything else runs and reuses that stack.
  EXPECT_EQ(psp_load_u32(reg(R_SP) - 80 + 68), 40u);  // x kept in the frame as an s32
}

TEST_F(LevelBarTest, TintsAndBlackout) {
  struct Case {
    u32 base;
    std::set<u32> skills;
    std::string marker;  // "" for none
    std::string blackout;
    std::string tint;
  };
  // The marker and the tint follow the change in level, not the level itself. With 6 and 29, or 0
  // and 30, the limit cancels the change, so there is no marker and the tint stays neutral.
  const Case cases[] = {
      {6, {29}, "", "", "150 138 99"},                                        // clamped: neutral
      {0, {30}, "", "fill 74 105 60 6 0 0 0", "150 138 99"},                 // 0: from pixel 30
      {3, {30}, "attrprintf 140 101 2 " + n(0x089385D8) + " -1", "fill 94 105 40 6 0 0 0", "255 67 93"},
      {5, {}, "", "fill 124 105 10 6 0 0 0", "150 138 99"},                  // pixels 80..89
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    seen.clear();
    skills = c.skills;
    psp_store_u8(DATA + 9, c.base);
    draw();
    const auto has = [this](const std::string& l) {
      for (const auto& s : seen) {
        if (s == l) return true;
      }
      return false;
    };
    // Searching for black by its three zeros works because the seeded segment colours start at 32;
    // a seed with zero channels could be mistaken for the black-out.
    bool marker = false, blackout = false;
    for (const auto& s : seen) {
      marker = marker || s.rfind("attrprintf", 0) == 0;
      blackout = blackout || s.find(" 0 0 0") != std::string::npos;
    }
    EXPECT_EQ(marker, !c.marker.empty());
    if (!c.marker.empty()) {
      EXPECT_TRUE(has(c.marker));
    }
    // Presence is compared in both directions, so a black-out drawn at level 6 fails as well as
    // one missing below it.
    EXPECT_EQ(blackout, !c.blackout.empty());
    if (!c.blackout.empty()) {
      EXPECT_TRUE(has(c.blackout));
    }
    EXPECT_TRUE(has("scaled 40 100 " + c.tint + " 183 0"));
  }
}

// The backup calls are logged too, so an empty log also proves that no weapon was tried on.
TEST_F(LevelBarTest, OtherKindsDrawNothing) {
  psp_store_u8(SLOT + 1, 6);
  draw();
  EXPECT_TRUE(seen.empty());
}

class SkillPointsTest : public EquipLevelSkillsTest {
 protected:
  void SetUp() override {
    EquipLevelSkillsTest::SetUp();
    psp_store_u16(0x089AC9CC, 900);  // title
    psp_store_u16(0x089AC9D2, 901);  // empty list
    psp_store_u16(0x089AC8AA, 902);  // label
    // Names get message ids 501 to 599, clear of 900 to 902, so a logged pointer tells which text
    // was drawn.
    for (u32 id = 1; id < 100; ++id) psp_store_u16(0x089ACC70 + 2 * id, 500 + id);
  }
  void draw(u32 compare, u32 flags) {
    reg(R_A0) = CTX;
    reg(R_A1) = SLOT;
    reg(R_A2) = 30;
    reg(R_A3) = 0xFFF0;  // y -16
    reg(R_T0) = compare;
    reg(R_T1) = flags;
    run(eb::equip_skill_points_panel_draw::address);
  }
  std::string m(u32 id) { return std::to_string(MESSAGES + id); }
  std::string f() { return std::to_string(0x08938478); }
};

// Attribute 4 marks more points than the compared slot, 2 fewer and 0 equal. An id missing there
// counts as 0, so -2 gets attribute 2. The last attribute and position pair belongs to a fifth
// line that finds the list ended.
TEST_F(SkillPointsTest, LinesMarkedAgainstTheCompared) {
  points[{SLOT, 1}] = 2;
  points[{SLOT, 4}] = 3;
  points[{SLOT, 7}] = -2;
  points[{SLOT, 8}] = 1;
  points[{OTHER, 4}] = 1;   // lower there: 4
  points[{OTHER, 8}] = 1;   // equal: the base attribute
  points[{OTHER, 9}] = 5;   // only the compared has it: not shown
  draw(OTHER, 0);
  const std::vector<std::string> want = {
      "attrprintf 30 -16 5 " + f() + " " + m(900),
      "attr 0", "at 30 0", "here " + f() + " " + m(501),  // id 1: the name only
      "attr 0", "at 30 16", "here " + f() + " " + m(504), "printf 100 16 " + f() + " " + m(902), "attr 4",
      "printf 114 16 " + std::to_string(0x089385DC) + " 3",
      "attr 0", "at 30 32", "here " + f() + " " + m(507), "printf 100 32 " + f() + " " + m(902), "attr 2",
      "printf 114 32 " + std::to_string(0x089385DC) + " -2",  // absent there: by its sign
      "attr 0", "at 30 48", "here " + f() + " " + m(508), "printf 100 48 " + f() + " " + m(902), "attr 0",
      "printf 114 48 " + std::to_string(0x089385DC) + " 1",
      "attr 0", "at 30 64",
  };
  EXPECT_EQ(seen, want);
}

TEST_F(SkillPointsTest, EmptyGreyAndColumns) {
  draw(0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"attrprintf 30 -16 5 " + f() + " " + m(900), "attr 0", "at 30 0",
                                            "here " + f() + " " + m(901)}));
  // grey: attribute 10 and no comparison, whatever the compared slot
  for (u32 id = 2; id < 14; ++id) points[{SLOT, id}] = 1;
  // Skill 2 has 1 point against 9, which would give attribute 2 if greying did not switch the
  // comparison off.
  points[{OTHER, 2}] = 9;
  seen.clear();
  draw(OTHER, 0x8);
  EXPECT_EQ(seen[0], "attrprintf 30 -16 10 " + f() + " " + m(900));
  std::vector<std::string> ats, attrs;
  for (const auto& s : seen) {
    if (s.rfind("at ", 0) == 0) ats.push_back(s);
    if (s.rfind("attr ", 0) == 0) attrs.push_back(s);
  }
  // nine lines of the nine lowest ids, five then four at x + 120
  EXPECT_EQ(ats, (std::vector<std::string>{"at 30 0", "at 30 16", "at 30 32", "at 30 48", "at 30 64", "at 150 0",
                                           "at 150 16", "at 150 32", "at 150 48"}));
  for (const auto& a : attrs) EXPECT_EQ(a, "attr 10");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "here " + f() + " " + m(510)), seen.end());
  // Twelve ids, 2 to 13, have points but the list holds nine, so 10 is the last one shown and 11
  // is dropped.
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "here " + f() + " " + m(511)), seen.end());
  // the own slot as the compared one: no marks
  seen.clear();
  // A negative value compared with itself is equal, so it too keeps the base attribute.
  points[{SLOT, 3}] = -4;
  draw(SLOT, 0);
  for (const auto& s : seen) {
    if (s.rfind("attr ", 0) == 0) {
      EXPECT_EQ(s, "attr 0");
    }
  }
}

TEST_F(SkillPointsTest, SecondColumnComparedToo) {
  for (u32 id = 2; id < 10; ++id) points[{SLOT, id}] = 2;
  for (u32 id = 2; id < 10; ++id) points[{OTHER, id}] = 2;
  points[{OTHER, 9}] = 1;  // line 7: higher here
  draw(OTHER, 0x1);        // only bit 3 greys
  EXPECT_EQ(seen[0], "attrprintf 30 -16 5 " + f() + " " + m(900));
  std::vector<std::string> attrs;
  for (const auto& s : seen) {
    if (s.rfind("attr ", 0) == 0 && s != "attr 0") attrs.push_back(s);
  }
  EXPECT_EQ(attrs, (std::vector<std::string>{"attr 4"}));
}

TEST_F(SkillPointsTest, ListBuildAndCompare) {
  // The list takes nine pairs of id and points, 18 bytes. The filler shows that unused pairs are
  // cleared and that byte 18, just past the end, is left alone.
  for (u32 i = 0; i < 20; ++i) psp_store_u8(CTX + 0x200 + i, 0xEE);
  points[{SLOT, 3}] = -1;
  points[{SLOT, 99}] = 7;
  reg(R_A1) = SLOT;
  reg(R_A2) = CTX + 0x200;
  run(eb::equip_skill_list_build::address);
  EXPECT_EQ(psp_load_u8(CTX + 0x200), 3u);
  EXPECT_EQ(psp_load_u8(CTX + 0x201), 0xFFu);
  EXPECT_EQ(psp_load_u8(CTX + 0x202), 99u);
  EXPECT_EQ(psp_load_u8(CTX + 0x203), 7u);
  for (u32 i = 4; i < 18; ++i) EXPECT_EQ(psp_load_u8(CTX + 0x200 + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(CTX + 0x212), 0xEEu);
  // A null slot still clears all nine pairs, so the entries from the previous build must not
  // survive.
  reg(R_A1) = 0;
  reg(R_A2) = CTX + 0x200;
  run(eb::equip_skill_list_build::address);
  for (u32 i = 0; i < 18; ++i) EXPECT_EQ(psp_load_u8(CTX + 0x200 + i), 0u) << i;

  // skill_entry_compare: {id, points} against a list of {5, 2}, {6, -3}, {7, 1}, {0, 0}
  const u32 list = CTX + 0x300, entry = CTX + 0x320;
  // Points are signed bytes: 0xFD is -3, so an entry with 0xFC (-4) for id 6 compares as lower.
  // The result is 1, 0 or -1, and an id not found is compared with 0.
  const u8 bytes[] = {5, 2, 6, 0xFD, 7, 1, 0, 0};
  for (u32 i = 0; i < 8; ++i) psp_store_u8(list + i, bytes[i]);
  struct Case { u32 count, id, pts, want; };
  const Case cases[] = {
      {9, 5, 3, 1}, {9, 5, 2, 0}, {9, 6, 0xFC, 0xFFFFFFFF}, {9, 7, 0, 0xFFFFFFFF},
      {9, 8, 1, 1}, {9, 8, 0xFF, 0xFFFFFFFF}, {9, 8, 0, 0},
      {2, 7, 0, 0},  // the walk stops after two entries: against 0
      {1, 6, 0xFC, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id * 1000 + c.count);
    psp_store_u8(entry, c.id);
    psp_store_u8(entry + 1, c.pts);
    reg(R_A0) = c.count;
    reg(R_A1) = entry;
    reg(R_A2) = list;
    call(eb::skill_entry_compare::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  psp_store_u8(entry, 7);
  psp_store_u8(entry + 1, 0);
  // Id 7 is the third pair. If this count of 1 were used, the id would not be found and 0 against
  // 0 would give 0; searching nine finds 1 point there and gives -1.
  reg(R_A0) = 1;  // compare9 searches nine
  reg(R_A1) = entry;
  reg(R_A2) = list;
  call(eb::skill_entry_compare9::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
}

}  // namespace
