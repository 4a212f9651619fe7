// The village characters' draw: what is drawn when, the blend state by transparency, the part
// switches by kind, the material rules by kind and sub-kind, the attachments and the restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the guest routine lobby_character_draw against a character laid out by hand in guest
// memory. SetUp replaces the routines it calls with fakes that check their argument registers and
// append a line to one shared log, so call order can be compared as text. Each test picks a kind,
// part count and sub-kind through character(), adjusts single bytes, then calls draw() and
// compares the log, the GE words or the material records.
constexpr u32 CHARACTER = 0x08C00000;
constexpr u32 DATA = 0x08C40000;       // the ModelData
constexpr u32 MATERIALS = 0x08C50000;  // the MaterialRecords
constexpr u32 LISTS = 0x08C60000;      // the material index list of part p at LISTS + 0x100 p
constexpr u32 LIGHTS = 0x08C70000;
constexpr u32 RENDER = 0x08C80000;
constexpr u32 GE_LIST = 0x08E00000;

std::string n(u32 v) { return std::to_string(v); }

class CharacterDrawTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // The material count fake reads this at call time, so a test can change it at any point before
  // draw().
  u32 materials_per_part = 2;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x08A62C58, LIGHTS);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(CHARACTER + 80, DATA);
    psp_store_u32(CHARACTER + 88, MATERIALS);
    // The baseline is a drawn, opaque character: flag bit 0 set and transparency byte 255. Tests
    // overwrite these two values, and character() does not restore them.
    psp_store_u32(CHARACTER + 4, 1);
    psp_store_u8(CHARACTER + 560, 255);
    // Entry j of part p holds 10p + j, so the record index in a log line tells which part it came
    // from: 11 is part 1, position 1. This stays unambiguous while a part uses at most ten
    // materials.
    for (u32 p = 0; p < 8; ++p) {
      for (u32 j = 0; j < 16; ++j) psp_store_u8(LISTS + 0x100 * p + j, 10 * p + j);
    }
    fake_fn(eb::model_halfword288_call::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER + 128);
      log.push_back("joints");
    });
    fake_fn(eb::scene_lights_set_directions::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LIGHTS);
      EXPECT_EQ(guest_regs.r[R_A1], CHARACTER);
      log.push_back("directions");
    });
    fake_fn(eb::scene_lights_emit_ge::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LIGHTS);
      EXPECT_EQ(guest_regs.r[R_A1], CHARACTER);
      log.push_back("lights");
    });
    fake_fn(eb::ge_load_world_matrix::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], RENDER);
      EXPECT_EQ(guest_regs.r[R_A1], CHARACTER + 16);
      // Logs how many GE words were already written, which splits the list into words before and
      // after the world matrix: 2 for an opaque character, 4 for a transparent one.
      log.push_back("world " + n(ge_words()));
    });
    fake_fn(eb::model_part_material_count::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], DATA);
      guest_regs.r[R_V0] = materials_per_part;
    });
    fake_fn(eb::model_part_material_list::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], DATA);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      guest_regs.r[R_V0] = LISTS + 0x100 * guest_regs.r[R_A1];
    });
    // Turns the record address in a1 back into an index by the 16-byte record size, then adds the
    // list position from a2. "level 11 1" is thus record 11 at position 1 of part 1's list.
    auto rule = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
        log.push_back(std::string(name) + " " + n((guest_regs.r[R_A1] - MATERIALS) / 16) + " " +
                      n(guest_regs.r[R_A2]));
      };
    };
    fake_fn(lt::material_alpha_by_level::address, rule("level"));
    fake_fn(lt::material_alpha_by_rules::address, rule("rules"));
    fake_fn(eb::model_draw_posed::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER + 80);
      EXPECT_EQ(guest_regs.r[R_A1], CHARACTER + 128);
      EXPECT_EQ(guest_regs.r[R_A2], CHARACTER + 112);
      log.push_back("part " + n(guest_regs.r[R_A3]));
    });
    fake_fn(lt::lobby_character_draw_attachments::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
      log.push_back("attachments");
    });
    fake_fn(eb::iterate_entries_176::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LIGHTS);
      log.push_back("defaults");
    });
    fake_fn(eb::color_entry_pack::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LIGHTS);
      log.push_back("colour set " + n(guest_regs.r[R_A1]));
    });
  }
  u32 ge_words() const { return (psp_load_u32(0x089CC000) - GE_LIST) / 4; }
  u32 ge(u32 i) const { return psp_load_u32(GE_LIST + 4 * i); }
  // Turns on all 32 part switches, so a switch cleared by an earlier pass of a loop does not carry
  // over.
  void character(u32 kind, u32 parts, u32 sub_kind = 0) {
    psp_store_u8(CHARACTER + 488, kind);
    psp_store_u8(CHARACTER + 1153, sub_kind);
    psp_store_u16(DATA + 28, parts);
    for (u32 p = 0; p < 32; ++p) psp_store_u8(CHARACTER + 767 + p, 1);
  }
  // Clearing the log and rewinding the GE cursor to GE_LIST makes ge_words() and ge(i) describe
  // this one draw only.
  void draw() {
    log.clear();
    psp_store_u32(0x089CC000, GE_LIST);
    reg(R_A0) = CHARACTER;
    call(lt::lobby_character_draw::address);
  }
  std::vector<std::string> parts_drawn() const {
    std::vector<std::string> out;
    for (const auto& l : log) {
      if (l.rfind("part ", 0) == 0) out.push_back(l);
    }
    return out;
  }
};

// Drawing needs flag bit 0 or 1 and a nonzero transparency byte. The first three cases have both
// bits clear, even with every other bit set in 0xFFFFFFFC; the last two have a flag but
// transparency 0.
TEST_F(CharacterDrawTest, HiddenCharactersOnlyRefreshTheJoints) {
  character(0, 2);
  const struct {
    u32 flags, alpha;
  } cases[] = {{0, 255}, {4, 255}, {0xFFFFFFFC, 255}, {1, 0}, {2, 0}};
  for (const auto& c : cases) {
    psp_store_u32(CHARACTER + 4, c.flags);
    psp_store_u8(CHARACTER + 560, c.alpha);
    draw();
    EXPECT_EQ(log, std::vector<std::string>{"joints"}) << c.flags;
    EXPECT_EQ(ge_words(), 0u);
  }
}

TEST_F(CharacterDrawTest, OpaqueCharacter) {
  character(1, 2);
  // Bit 1 alone is enough to draw; the other tests rely on bit 0.
  psp_store_u32(CHARACTER + 4, 2);
  draw();
  EXPECT_EQ(log, (std::vector<std::string>{"joints", "directions", "lights", "world 2", "part 0", "part 1",
                                           "attachments", "defaults", "colour set 1"}));
  ASSERT_EQ(ge_words(), 5u);
  EXPECT_EQ(ge(0), 0x21000000u);
  EXPECT_EQ(ge(1), 0xDBFFC007u);
  EXPECT_EQ(ge(2), 0x5D0000FFu);
  // The first two words come again at the end, after the parts and attachments may have changed
  // that state.
  EXPECT_EQ(ge(3), 0x21000000u);
  EXPECT_EQ(ge(4), 0xDBFFC007u);
}

TEST_F(CharacterDrawTest, TransparentCharacter) {
  character(1, 1);
  // 1 and 254 are the limits of the blended range, since 0 hides the character and 255 takes the
  // opaque path.
  for (u32 alpha : {1u, 0x80u, 254u}) {
    psp_store_u8(CHARACTER + 560, alpha);
    draw();
    ASSERT_EQ(ge_words(), 7u);
    EXPECT_EQ(ge(0), 0x21000001u);
    EXPECT_EQ(ge(1), 0xDF000032u);
    EXPECT_EQ(ge(2), 0xDBFF0006u);
    EXPECT_EQ(ge(3), 0x5D000000u | alpha);
    EXPECT_EQ(log[3], "world 4");
    // The word that carried the character's transparency in its low byte is written again with 255
    // after the world matrix.
    EXPECT_EQ(ge(4), 0x5D0000FFu);
  }
}

TEST_F(CharacterDrawTest, NoPartsStillAttachesAndRestores) {
  character(2, 0);
  draw();
  EXPECT_EQ(log, (std::vector<std::string>{"joints", "directions", "lights", "world 2", "attachments", "defaults",
                                           "colour set 1"}));
}

TEST_F(CharacterDrawTest, PartSwitchesByKind) {
  for (u32 kind : {0u, 1u, 2u, 3u, 4u, 5u, 9u}) {
    SCOPED_TRACE(kind);
    character(kind, 4, 0);
    psp_store_u8(CHARACTER + 767 + 1, 0);
    psp_store_u8(CHARACTER + 767 + 3, 0);
    // With four parts, the switches read are 0 to 3, so clearing the fifth must change nothing.
    psp_store_u8(CHARACTER + 767 + 4, 0);  // beyond the part count
    // For the remaining kinds, 1, 5 and 9, the cleared switches are ignored and all four parts are
    // drawn.
    const bool switched = kind == 0 || kind == 2 || kind == 3 || kind == 4;
    draw();
    EXPECT_EQ(parts_drawn(), switched ? (std::vector<std::string>{"part 0", "part 2"})
                                      : (std::vector<std::string>{"part 0", "part 1", "part 2", "part 3"}));
  }
}

TEST_F(CharacterDrawTest, Kind2LevelsAndFirstMaterial) {
  character(2, 2);
  materials_per_part = 3;
  for (u32 motion : {1050u, 1049u}) {
    psp_store_u16(CHARACTER + 804, motion);
    // Refilled on each pass, so a 0 or 255 found afterwards was written by this draw. The rule
    // fakes write no records.
    for (u32 m = 0; m < 30; ++m) psp_store_u8(MATERIALS + 16 * m + 3, 0x77);
    draw();
    EXPECT_EQ(log, (std::vector<std::string>{"joints", "directions", "lights", "world 2", "level 0 0", "level 1 1",
                                             "level 2 2", "part 0", "level 10 0", "level 11 1", "level 12 2",
                                             "part 1", "attachments", "defaults", "colour set 1"}));
    // Only the first material in each part's list is forced, here records 0 and 10: hidden with 0
    // at motion 1050, shown with 255 at 1049. Records 1 and 12 keep 0x77.
    const u32 first = motion == 1050 ? 0 : 255;
    EXPECT_EQ(psp_load_u8(MATERIALS + 3), first);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 10 + 3), first);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 1 + 3), 0x77u);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 12 + 3), 0x77u);
  }
}

TEST_F(CharacterDrawTest, Kind3RulesBySubKind) {
  materials_per_part = 2;
  // Sub-kind 8 applies both rules to each material in turn, level before rules, and finishes a
  // part's materials before drawing that part.
  character(3, 3, 8);
  draw();
  EXPECT_EQ(log, (std::vector<std::string>{"joints", "directions", "lights", "world 2", "level 0 0", "rules 0 0",
                                           "level 1 1", "rules 1 1", "part 0", "level 10 0", "rules 10 0",
                                           "level 11 1", "rules 11 1", "part 1", "level 20 0", "rules 20 0",
                                           "level 21 1", "rules 21 1", "part 2", "attachments", "defaults",
                                           "colour set 1"}));
  // Sub-kind 5 applies the level rule alone, and to part 1 only.
  character(3, 3, 5);
  draw();
  EXPECT_EQ(log, (std::vector<std::string>{"joints", "directions", "lights", "world 2", "part 0", "level 10 0",
                                           "level 11 1", "part 1", "part 2", "attachments", "defaults",
                                           "colour set 1"}));
  for (u32 sub : {0u, 7u, 9u}) {
    character(3, 2, sub);
    draw();
    EXPECT_EQ(parts_drawn(), (std::vector<std::string>{"part 0", "part 1"}));
    // Four calls before the parts, two parts and three calls after them make 9, leaving no room
    // for a rule line.
    EXPECT_EQ(log.size(), 9u) << sub;
  }
  for (u32 kind : {0u, 1u, 4u}) {
    // Sub-kind 8 is set on purpose: it brings in no rules under these kinds.
    character(kind, 1, 8);
    draw();
    EXPECT_EQ(log.size(), 8u) << kind;  // no rule for any material
  }
}

// Kind 2 would otherwise run the level rule, so a zero count must skip the material work yet still
// draw each part.
TEST_F(CharacterDrawTest, PartWithoutMaterialsHasNoRules) {
  character(2, 2);
  materials_per_part = 0;
  draw();
  EXPECT_EQ(log, (std::vector<std::string>{"joints", "directions", "lights", "world 2", "part 0", "part 1",
                                           "attachments", "defaults", "colour set 1"}));
}

}  // namespace
