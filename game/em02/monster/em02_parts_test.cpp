// The em02 monster's part appearance: the per-group method over the group's members, the part
// rules of the three kinds, and the colour effects of kinds 36 and 71 with their GE commands.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace eb = game::eboot;

// Calls the part methods by their guest addresses over hand-built memory and reads back what they
// left in a 16-byte part record and in the GE list. The fixture places the monster, its part
// records and the list cursor; a test then sets the damage levels and phase bytes, seeds the
// record, and enters with the arguments in a0 to a3. Guest memory carries over from one case to
// the next inside a test, so bytes and cursors that a method changes have to be seeded again
// before the next case is judged.
constexpr u32 MONSTER = 0x08C00000, MODEL = 0x08C10000, PARTS = 0x08C20000, LIST = 0x08C30000;
constexpr u32 GAME_STATE = 0x08CB0000, GE_LIST = 0x08CE0000;
constexpr u32 LEVEL_1450 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 5 * ACTOR_DAMAGE_GAUGE_SIZE;
constexpr u32 LEVEL_1466 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 7 * ACTOR_DAMAGE_GAUGE_SIZE;
// Byte offsets inside a part record: bytes 0 to 2 hold the colour, byte 3 the level that a rule
// zeroes to turn the part off, byte 8 the texture variant.
constexpr u32 PART_LEVEL = 3, PART_VARIANT = 8;
// Record 4, not the first, so a write through a3 can be told from a write to the start of the
// record array.
constexpr u32 RECORD = PARTS + 16 * 4;

struct Member {
  u32 group, i, position;
};

class Em02PartsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, MODEL);
    // The kind-36 colour pass takes its records from this pointer and not from a3, so it must be
    // set even when a record is passed in.
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, PARTS);
  }

  // The levels are single bytes in gauges 0, 5 and 7; the rules compare them as unsigned numbers.
  void set_levels(u32 l1410, u32 l1450, u32 l1466) {
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, l1410);
    psp_store_u8(MONSTER + LEVEL_1450, l1450);
    psp_store_u8(MONSTER + LEVEL_1466, l1466);
  }
  // Replaces the whole flag word, leaving 0x20 as the only bit that can be set. The counter is
  // read back as a signed byte, so 0xFF stands for -1.
  void set_phase(bool flag, u32 counter, u32 phase) {
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, flag ? 0x20 : 0);
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE_COUNTER, counter);
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE, phase);
  }
  // Loads only a0 to a3. A method that also reads t0 or v1 needs them set before this call.
  void enter(u32 address, u32 group, u32 i, u32 record) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = i;
    reg(R_A3) = record;
    call(address);
  }
  // Reads RECORD whatever record was passed to enter, as does variant() below.
  u32 level() const { return psp_load_u8(RECORD + PART_LEVEL); }
  u32 variant() const { return psp_load_u8(RECORD + PART_VARIANT); }
};

// ---- the rules ----

constexpr s32 KEEP = -1, OFF = 0;  // else the variant byte expected

struct RuleCase {
  // The phase goes into t0 for kind 36 only; the other two kinds never raise the variant.
  u32 group, i, l1410, l1450, l1466, phase;
  // KEEP wants both bytes untouched, OFF wants the level at 0 and the variant untouched, and a
  // positive number wants that variant with the level untouched.
  s32 kind2, kind36, kind71;
};

// Rows mostly come in pairs on either side of a threshold. For group 3, member 1 at +1466 = 5 with
// the phase set, 5 is not below 5, so the variant is 2; kind 36 adds 8 and gives 10, while kinds 2
// and 71 stay at 2. Member 3 of that group is a variant rule for kind 2 but an on/off rule for the
// others. In the last rows 0x10004 and 0x10001 cut to 16 bits give 4 and 1.
const RuleCase RULES[] = {
    {4, 0, 0, 0, 0, 0, OFF, OFF, OFF},          {4, 0, 1, 0, 0, 0, KEEP, KEEP, KEEP},
    {4, 1, 0, 2, 0, 0, OFF, OFF, OFF},          {4, 1, 0, 3, 0, 0, KEEP, KEEP, KEEP},
    {4, 2, 0, 1, 0, 0, KEEP, KEEP, KEEP},       {4, 2, 0, 2, 0, 0, OFF, OFF, OFF},
    {4, 2, 0, 0, 0, 0, OFF, OFF, OFF},          {4, 3, 0, 2, 0, 0, KEEP, KEEP, KEEP},
    {4, 3, 0, 1, 0, 0, OFF, OFF, OFF},          {4, 4, 0, 0, 0, 0, KEEP, KEEP, KEEP},
    {3, 7, 1, 0, 0, 0, OFF, KEEP, KEEP},        {3, 7, 0, 0, 0, 0, KEEP, KEEP, KEEP},
    {3, 8, 1, 0, 0, 0, OFF, OFF, OFF},          {3, 8, 0, 0, 0, 0, KEEP, KEEP, KEEP},
    {3, 3, 1, 0, 4, 0, 1, OFF, OFF},            {3, 3, 0, 0, 5, 0, 2, KEEP, KEEP},
    {3, 1, 0, 0, 4, 0, 1, 1, 1},                {3, 1, 0, 0, 5, 1, 2, 10, 2},
    {3, 1, 0, 0, 4, 1, 1, 9, 1},                {3, 5, 0, 0, 5, 0, KEEP, 2, 2},
    {3, 5, 0, 0, 4, 1, KEEP, 9, 1},             {3, 0, 1, 3, 5, 1, KEEP, KEEP, KEEP},
    {3, 2, 1, 3, 5, 1, KEEP, KEEP, KEEP},       {1, 0, 0, 3, 0, 0, OFF, OFF, OFF},
    {1, 0, 0, 2, 0, 0, KEEP, KEEP, KEEP},       {1, 1, 0, 3, 0, 0, OFF, OFF, OFF},
    {1, 1, 0, 2, 0, 0, KEEP, KEEP, KEEP},       {1, 2, 0, 1, 0, 0, OFF, OFF, OFF},
    {1, 2, 0, 0, 0, 0, KEEP, KEEP, KEEP},       {1, 3, 0, 2, 0, 0, OFF, OFF, OFF},
    {1, 3, 0, 1, 0, 0, KEEP, KEEP, KEEP},       {1, 4, 1, 3, 5, 0, KEEP, KEEP, KEEP},
    {6, 1, 0, 3, 0, 0, KEEP, KEEP, OFF},        {6, 1, 0, 2, 0, 0, KEEP, KEEP, KEEP},
    {6, 2, 0, 2, 0, 0, KEEP, KEEP, OFF},        {6, 2, 0, 3, 0, 0, KEEP, KEEP, KEEP},
    {6, 3, 0, 2, 0, 0, KEEP, KEEP, OFF},        {6, 3, 0, 1, 0, 0, KEEP, KEEP, KEEP},
    {6, 0, 1, 3, 5, 0, KEEP, KEEP, KEEP},       {5, 0, 1, 3, 5, 0, KEEP, KEEP, KEEP},
    {2, 1, 1, 3, 5, 0, KEEP, KEEP, KEEP},       {0x10004, 1, 0, 2, 0, 0, OFF, OFF, OFF},  // group read signed 16
    {4, 0x10001, 0, 2, 0, 0, OFF, OFF, OFF},
};

TEST_F(Em02PartsTest, RulesOfTheThreeKinds) {
  for (const RuleCase& c : RULES) {
    for (u32 kind : {2u, 36u, 71u}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " group " << c.group << " member " << c.i << " levels "
                                      << c.l1410 << "/" << c.l1450 << "/" << c.l1466 << " phase " << c.phase);
      set_levels(c.l1410, c.l1450, c.l1466);
      // Seeded for each kind, since the rules only ever clear the level and never restore it. The
      // variant rule yields 1, 2, 9 or 10, so 0x77 can only mean that nothing was written.
      psp_store_u8(RECORD + PART_LEVEL, 200);
      psp_store_u8(RECORD + PART_VARIANT, 0x77);
      psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
      s32 expected;
      if (kind == 2) {
        expected = c.kind2;
        enter(em::em02_part_rules_kind2::address, c.group, c.i, RECORD);
      } else if (kind == 36) {
        expected = c.kind36;
        // The rules read t0 without setting it; in a normal pass the colour method has left the
        // phase flag there.
        reg(R_T0) = c.phase;
        enter(em::em02_part_rules_kind36::address, c.group, c.i, RECORD);
      } else {
        expected = c.kind71;
        set_phase(false, 0, 1);  // phase 1: group 6 keeps its level at full strength
        // Group 6 rows also append a GE word here. The cursor is not rewound in this test, so
        // those words simply follow one another in the list.
        enter(em::em02_part_method_kind71::address, c.group, c.i, RECORD);
      }
      EXPECT_EQ(level(), expected == OFF ? 0u : 200u);
      EXPECT_EQ(variant(), expected > 0 ? u32(expected) : 0x77u);
    }
  }
}

// The inner entry skips the load of v1, so the caller's value decides the first comparison. With
// v1 = 9, group 4 fails that comparison and is then excluded by the second test as well, so no
// rule runs and the level stays 200.
TEST_F(Em02PartsTest, Kind36RulesSecondEntryComparesWithV1) {
  set_levels(0, 0, 0);
  for (u32 v1 : {4u, 9u}) {
    SCOPED_TRACE(v1);
    psp_store_u8(RECORD + PART_LEVEL, 200);
    reg(R_V1) = v1;
    reg(R_T0) = 0;
    enter(0x09d1b540, 4, 0, RECORD);  // group 4, member 0, level +1410 at 0
    EXPECT_EQ(level(), v1 == 4 ? 0u : 200u);
  }
}

// ---- kind 36: the grey of all 32 records ----

TEST_F(Em02PartsTest, Kind36GreyAndVariantsFollowThePhase) {
  struct Case {
    bool flag;
    u32 counter, phase;
    // The shaded value is for records 1 and 14, which take 0.7 of the grey. Both are truncated,
    // not rounded: 255 x 0.65 = 165.75 gives 165.
    u32 grey, shaded;
    bool raised;
  };
  const Case cases[] = {
      {false, 0xFF, 0, 255, 178, false},  // c = -1: k = 1.0; 255 x 0.7 = 178.5
      {true, 15, 0, 165, 116, false},     // k = 1.1 - 0.5 x 0.9 = 0.65
      {true, 40, 1, 255, 178, true},      // k = (10 / 10) x 0.9 + 0.1 = 1.0
      {false, 35, 0, 82, 58, false},      // k = (5 / 20) x 0.9 + 0.1 = 0.325
      {true, 35, 0, 140, 98, true},       // k = (5 / 10) x 0.9 + 0.1 = 0.55
      {false, 10, 0, 204, 142, true},     // c < 30 with the flag clear: raised; k = 1.1 - 0.3
      {true, 0, 0, 255, 178, false},      // c = 0: k = 1.0
      {true, 90, 0, 255, 178, true},      // k = 6.4 kept to 1.0
  };
  // The table is read as signed halfwords and only values below 8 are raised: 0xFFFE is -2 and
  // becomes 6, 3 becomes 11, and 12 stays as it is.
  for (u32 r = 0; r < 32; ++r) psp_store_u16(EM02_PART_BASE_VARIANTS + 2 * r, r % 3 == 0 ? 0xFFFE : (r < 16 ? 3 : 12));
  // The colour method must go on to the second entry at 0x09d1b540; arriving at the first one
  // fails the test.
  fake_fn(em::em02_part_rules_kind36::address, [] { ADD_FAILURE(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.counter << " " << c.phase);
    set_phase(c.flag, c.counter, c.phase);
    for (u32 r = 0; r < 33; ++r) psp_store_u32(PARTS + 16 * r + 8, 0x55);
    // Marks the record just past the 32, to show a loop that runs one too far.
    psp_store_u32(PARTS + 16 * 32, 0xA5A5A5A5);
    // Group 0, member 0 is the one pair that starts the colour pass. The rules that follow have
    // nothing for group 0, so they do not disturb the result.
    enter(em::em02_part_colour_kind36::address, 0, 0, PARTS);
    for (u32 r = 0; r < 32; ++r) {
      SCOPED_TRACE(r);
      const u32 g = (r == 1 || r == 14) ? c.shaded : c.grey;
      EXPECT_EQ(psp_load_u8(PARTS + 16 * r + 0), g);
      EXPECT_EQ(psp_load_u8(PARTS + 16 * r + 1), g);
      EXPECT_EQ(psp_load_u8(PARTS + 16 * r + 2), g);
      EXPECT_EQ(psp_load_u8(PARTS + 16 * r + 3), 0u);  // the level byte is not the colour's
      const u32 base = r % 3 == 0 ? 0xFE : (r < 16 ? 3 : 12);
      // The expected value works on the stored low byte, so -2 appears as 0xFE and has to be named
      // apart: it is raised although 254 is not below 8. The mask wraps 0xFE + 8 to 6.
      const u32 v = c.raised && (base == 0xFE || base == 3) ? (base + 8) & 0xFF : base;
      EXPECT_EQ(psp_load_u8(PARTS + 16 * r + 8), v);
    }
    EXPECT_EQ(psp_load_u32(PARTS + 16 * 32), 0xA5A5A5A5u);  // 32 records only
  }
}

TEST_F(Em02PartsTest, Kind36OtherMembersOnlyRunTheRulesWithThePhaseFlag) {
  struct Case {
    bool flag;
    u32 counter, phase, variant;
  };
  // With level +1466 at 0 the plain variant is 1 and the raised one 9. The counter limit of 30
  // works in opposite directions: with the flag set 29 is plain and 30 raised, with it clear 29 is
  // raised and 30 plain. A nonzero phase raises at any counter when the flag is set.
  const Case cases[] = {{true, 0, 1, 9}, {true, 29, 0, 1}, {true, 30, 0, 9}, {false, 0xFF, 0, 1},
                        {false, 29, 0, 9}, {false, 30, 0, 1}};
  set_levels(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.counter << " " << c.phase);
    set_phase(c.flag, c.counter, c.phase);
    psp_store_u8(RECORD, 0x33);
    psp_store_u8(RECORD + PART_VARIANT, 0x77);
    psp_store_u8(PARTS, 0x33);
    enter(em::em02_part_colour_kind36::address, 3, 1, RECORD);
    EXPECT_EQ(variant(), c.variant);
    EXPECT_EQ(psp_load_u8(RECORD), 0x33u);
    EXPECT_EQ(psp_load_u8(PARTS), 0x33u);
  }
  // group 0, second member: no colour pass
  set_phase(false, 0xFF, 0);
  // Needs the 0x33 left in the first record by the last case above; a colour pass at counter -1
  // would have written 255 there.
  enter(em::em02_part_colour_kind36::address, 0, 1, RECORD);
  EXPECT_EQ(psp_load_u8(PARTS), 0x33u);
}

// ---- kind 71: the texture sway and the fade ----

TEST_F(Em02PartsTest, Kind71Group0SwaysTheTextureWithTheTick) {
  struct Case {
    u32 tick;
    f32 u;
  };
  // Only the low seven bits of the tick count, so a full turn takes 128 ticks. Tick 32 gives 32 x
  // 512 / 65536 = a quarter turn, sine 1, and (1 + 1) x 0.15 = 0.3.
  const Case cases[] = {{0, 0.15f}, {128, 0.15f}, {0x8000, 0.15f}, {32, 0.3f}, {0x80 + 96, 0.0f}, {64, 0.15f},
                        {16, 0.2560654f}, {127, 0.1426392f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.tick);
    psp_store_u8(RECORD + PART_LEVEL, 200);
    set_levels(0, 0, 0);
    enter(em::em02_part_method_kind71::address, 0, 0, RECORD);
    const u32 word = psp_load_u32(GE_LIST);
    EXPECT_EQ(word >> 24, 0x4Au);
    // Shifting left drops the command byte and puts the float back with its low 8 bits zero. For
    // values up to 0.3 that loss stays under the 1e-5 allowed.
    EXPECT_NEAR(std::bit_cast<f32>(word << 8), c.u, 1e-5f) << std::hex << word;  // (1 + sin) x 0.15
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
    EXPECT_EQ(level(), 200u);  // no rules for group 0
  }
  psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 256);
  enter(em::em02_part_method_kind71::address, 0, 3, RECORD);
  EXPECT_EQ(psp_load_u32(GE_LIST), 0x4A3E1999u);  // (1.0 + 0.0) x 0.15 as a 24-bit float
  psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 96);
  enter(em::em02_part_method_kind71::address, 0, 0, RECORD);
  // Holds only if the sine is exactly -1; any remainder would leave bits in the word.
  EXPECT_EQ(psp_load_u32(GE_LIST), 0x4A000000u);  // three quarter turns: (1.0 - 1.0) x 0.15
}

TEST_F(Em02PartsTest, Kind71Group6FadesAndWritesTheBlendColour) {
  struct Case {
    bool flag;
    u32 counter, phase, level_before;
    u32 grey, level_after;
  };
  // At f = 0.5 the grey is 127.5 cut to 127 and a level of 200 becomes 100, which makes the word
  // 0xE0646464. A nonzero phase is tested before the counter, so it wins over -1.
  const Case cases[] = {
      {false, 30, 0, 200, 127, 100},  // f = 1 - 30 / 60 = 0.5
      {true, 30, 0, 200, 127, 100},   // f = 30 / 60
      {true, 15, 0, 200, 63, 50},     // f = 0.25
      {false, 15, 0, 200, 191, 150},  // f = 0.75
      {false, 0xFF, 0, 200, 0, 0},    // c = -1: f = 0
      {true, 0xFF, 0, 200, 0, 0},
      {true, 0xFF, 2, 200, 255, 200},  // a phase: full
      {false, 0, 0, 99, 255, 99},
  };
  set_levels(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.counter << " " << c.phase);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    set_phase(c.flag, c.counter, c.phase);
    // The fade scales the level in place, so without a new seed the second case would start from
    // 100 and end at 50.
    psp_store_u8(RECORD + PART_LEVEL, c.level_before);
    // Member 0 has no on/off rule in group 6, so the level read back is the fade's alone. The
    // rules run after the word is written.
    enter(em::em02_part_method_kind71::address, 6, 0, RECORD);
    EXPECT_EQ(psp_load_u8(RECORD + 0), c.grey);
    EXPECT_EQ(psp_load_u8(RECORD + 1), c.grey);
    EXPECT_EQ(psp_load_u8(RECORD + 2), c.grey);
    EXPECT_EQ(level(), c.level_after);
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xE0000000u | c.level_after << 16 | c.level_after << 8 | c.level_after);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
  }
}

TEST_F(Em02PartsTest, Kind71OtherGroupsWriteNoCommand) {
  psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
  psp_store_u32(GE_LIST, 0x12345678);
  for (u32 group : {1u, 2u, 3u, 4u, 5u, 7u}) {
    SCOPED_TRACE(group);
    // Member 9 matches no rule in these groups, which leaves the GE list as the only thing to look
    // at.
    enter(em::em02_part_method_kind71::address, group, 9, RECORD);
  }
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST);
  EXPECT_EQ(psp_load_u32(GE_LIST), 0x12345678u);
}

}  // namespace
