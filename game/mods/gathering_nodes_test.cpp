// The gathering node indicators mod: the frame's fade in and out, the icon by the point's kind,
// the tool searches, CIRCLE's action with its latch, the display lists enqueued word for word,
// and the hook's registers, stack and return to the item window.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game/mods/gathering_data.h"
#include "game/mods/mods_test_fixture.h"
#include "kit_gen/mod_gathering.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gm = game::mod_gathering;
using namespace mods_test;

constexpr u32 CHARACTER = 0x08C00000, CIRCLE = 0x2000;
constexpr u32 FIND = 0x09A6F390;  // the game's gathering point finder

// The fake finder answers from `point` and `kind`, so a case chooses what the hook sees by passing
// them to run(). Guest memory carries over from one run to the next within a test, which is what
// the fade and latch tests build on.
class GatheringTest : public ModTest {
 protected:
  void SetUp() override {
    ModTest::SetUp();
    register_module(gm::kit_register_module);
    install_image(2);
    // The hook follows this pointer on each run: for the finder's a0, for the character's act
    // state and for the a0 it leaves at the end.
    psp_store_u32(PLAYER_CHARACTER_PTR, CHARACTER);
    // The hook's closing load reads 0x08940000 - 0x4998 = 0x0893B668, so this value turning up in
    // a1 shows that the load was made.
    psp_store_u16(0x0893B668, 0x1234);
    fake_fn(FIND, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      EXPECT_EQ(reg(R_A1), 0x09E43E1Eu);
      EXPECT_EQ(reg(R_A2), 0x09E43E00u);
      // 12 bytes pushed: v0, v1, ra.
      EXPECT_EQ(reg(R_SP), before.r[R_SP] - 12);
      // These words can only be checked while the hook is inside a call, since it closes its frame
      // before it jumps.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), before.r[R_V0]);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), before.r[R_V1]);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), GuestTest::RETURN_POINT);
      reg(R_V0) = point;
      reg(R_V1) = kind;
    }, {ALL_CALLER_SAVED});  // so the hook's own working registers show
    fake_resume(0x08845CEC);
  }

  // One run of the hook, with the finder reporting `point_` of `kind_`.
  void run(u32 point_, u32 kind_, u32 buttons = 0) {
    point = point_;
    kind = kind_;
    psp_store_u32(PAD_HELD_PTR, buttons);
    clear_lists();
    seed_registers();
    // The snapshot has to follow the seeding and precede the call, because the fake finder
    // compares the stacked v0, v1 and ra with it.
    before = take_snapshot();
    call(gm::mod_gathering_hook::address);
  }
  u32 fade() const { return psp_load_u8(GATHERING_FADE); }
  // Ids go into every fourth byte from the first slot, and slots past the end of `ids` become 0.
  // Zero is in neither tool table, so tools({}) makes both searches miss.
  void tools(std::vector<u16> ids) {
    for (u32 k = 0; k < 25; ++k) psp_store_u16(0x09A04B06 + 4 * k, k < ids.size() ? ids[k] : 0);
  }

  u32 point = 0xFFFF, kind = 0;
};

TEST_F(GatheringTest, TheFrameFadesInAndOutInFourSteps) {
  struct Step {
    bool present;
    u32 fade;
  };
  // Each step starts from the fade the step before left. Two steps are special cases: 0xCF + 0x40
  // would wrap to 0x0F, so it goes to 0xFF, and 0x3F - 0x40 would wrap to 0xFF, so it goes to
  // 0x0F. Fading out rests at 0x0F; 0 is kept only until a point first shows.
  const Step STEPS[] = {
      {false, 0x00}, {true, 0x0F}, {true, 0x4F}, {true, 0x8F}, {true, 0xCF}, {true, 0xFF}, {true, 0xFF},
      {false, 0xBF}, {false, 0x7F}, {true, 0xBF}, {false, 0x7F}, {false, 0x3F}, {false, 0x0F}, {false, 0x0F},
  };
  for (const Step& s : STEPS) {
    SCOPED_TRACE(testing::Message() << s.present << " to " << s.fade);
    // The 3 here is the point's number. Kind 0 keeps the tool searches and the CIRCLE step out of
    // the fade test.
    run(s.present ? 3 : 0xFFFF, 0);
    EXPECT_EQ(fade(), s.fade);
    EXPECT_EQ(psp_load_u8(GATHERING_FADE_2), s.fade);
    EXPECT_EQ(psp_load_u16(GATHERING_FRAME_VERTICES + 4), s.fade << 8 | 0xFF);
    // A vertex is 12 bytes with its colour at +4, so the second vertex's colour is at +16.
    EXPECT_EQ(psp_load_u16(GATHERING_FRAME_VERTICES + 16), s.fade << 8 | 0xFF);
  }
}

TEST_F(GatheringTest, OddFadeBytesStepAsTheRuleSays) {
  struct Case {
    u8 from;
    bool present;
    u8 to;
  };
  // Bytes off the usual ladder take the plain step modulo 256: 0xF0 + 0x40 = 0x130 is kept as
  // 0x30, and 0x01 - 0x40 is kept as 0xC1.
  const Case CASES[] = {
      {0x05, true, 0x0F}, {0x0E, true, 0x0F}, {0x10, true, 0x50}, {0xF0, true, 0x30},  // + 0x40 wraps
      {0x01, false, 0xC1}, {0x40, false, 0x00}, {0x3F, false, 0x0F}, {0x0F, false, 0x0F},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(static_cast<int>(c.from));
    // Only this byte needs a preset: the next fade is worked out from it, and GATHERING_FADE_2 is
    // just given the result.
    psp_store_u8(GATHERING_FADE, c.from);
    run(c.present ? 3 : 0xFFFF, 0);
    EXPECT_EQ(fade(), c.to);
  }
}

TEST_F(GatheringTest, ThePointCountsAsAbsentUnlessTheCharacterCanAct) {
  struct Case {
    const char* name;
    u32 point, kind;
    u8 state;
    bool present;
  };
  // Presence reads the state as an unsigned byte, so 0x80 is above 1 and counts as absent. The
  // kind must also have a clear upper half, even when its lower half is a known kind.
  const Case CASES[] = {
      {"a point", 7, 3, 1, true},
      {"state 0", 7, 3, 0, true},
      {"no point", 0xFFFF, 3, 0, false},
      {"state 2", 7, 3, 2, false},
      {"state 0x80", 7, 3, 0x80, false},
      {"kind with an upper half", 7, 0x00010004, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(CHARACTER + 0x325, c.state);
    // From 0x4F the two outcomes differ: a present point gives 0x8F and an absent one 0x0F.
    psp_store_u8(GATHERING_FADE, 0x4F);
    run(c.point, c.kind);
    EXPECT_EQ(fade(), c.present ? 0x8Fu : 0x0Fu);
  }
}

TEST_F(GatheringTest, TheIconAndToolFollowThePointsKind) {
  struct Case {
    u32 kind;
    std::vector<u16> items;
    u16 u0, v0, tool;
  };
  // The order of the item list decides, not the order of the tool table: 0x95 is found before
  // 0x94. The kind is compared as a whole word, so 0x00010004 is not 4 and takes the branch that
  // needs no tool.
  const Case CASES[] = {
      {4, {0x12, 0x95, 0x94}, 144, 24, 0x95},     // the first of the list that is one of the four
      {4, {0x4C9}, 144, 24, 0x4C9},
      {4, {0x90, 0x4CA}, 144, 24, 0},              // kind 3's tools do not count
      {3, {0x1, 0x92}, 24, 48, 0x92},
      {3, {0x94}, 24, 48, 0},
      {0, {0x94}, 48, 96, 0xFFFF},                 // needs none
      {0x00010004, {0x94}, 48, 96, 0xFFFF},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    tools(c.items);
    run(5, c.kind);
    EXPECT_EQ(psp_load_u16(GATHERING_ICON_VERTICES), c.u0);
    EXPECT_EQ(psp_load_u16(GATHERING_ICON_VERTICES + 2), c.v0);
    EXPECT_EQ(psp_load_u16(GATHERING_ICON_VERTICES + 12), c.u0 + 24);
    EXPECT_EQ(psp_load_u16(GATHERING_ICON_VERTICES + 14), c.v0 + 24);
    EXPECT_EQ(psp_load_u16(GATHERING_TOOL), c.tool);
  }
}

TEST_F(GatheringTest, TheToolSearchesLookAtAllTwentyFiveSlots) {
  struct Case {
    u32 function;
    u32 slot;
    u16 id;
    u16 tool;
  };
  const Case CASES[] = {
      {gm::mod_gathering_find_item_a::address, 0, 0x96, 0x96},
      {gm::mod_gathering_find_item_a::address, 24, 0x94, 0x94},   // the last slot, 0x09A04B66
      {gm::mod_gathering_find_item_a::address, 24, 0x90, 0},
      {gm::mod_gathering_find_item_b::address, 24, 0x4CA, 0x4CA},
      {gm::mod_gathering_find_item_b::address, 12, 0x91, 0x91},
      {gm::mod_gathering_find_item_b::address, 12, 0x93, 0},
      {gm::mod_gathering_find_item_a::address, 25, 0x94, 0},   // past the list, 0x09A04B6A
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.id);
    tools({});
    psp_store_u16(0x09A04B06 + 4 * c.slot, c.id);
    // A search stepping by 2 bytes instead of 4 would meet this 0x94, which search A accepts, and
    // report a tool the list does not hold.
    psp_store_u16(0x09A04B08 + 4 * c.slot, 0x94);  // the slot's other halfword is not an id
    // A search that misses must store 0 itself, so the halfword starts as something else.
    psp_store_u16(GATHERING_TOOL, 0x5555);
    seed_registers();
    before = take_snapshot();
    call(c.function);
    after = take_snapshot();
    EXPECT_EQ(psp_load_u16(GATHERING_TOOL), c.tool);
    // The hook tests v1 for the kind before the search and relies on it afterwards, so a search
    // may change these four registers only.
    expect_kept(before, after, regs(R_T0, R_T1, R_T2, R_AT));
    EXPECT_EQ(after.r[R_RA], GuestTest::RETURN_POINT);
  }
}

TEST_F(GatheringTest, CircleTakesTheActionOncePerPress) {
  tools({0x94});
  psp_store_u8(CHARACTER + 0x299, 0x10);
  psp_store_u8(CHARACTER + 0x1D5, 9);
  psp_store_u8(CHARACTER + 0x1D6, 9);
  // The action does not wait for the frame to be fully shown: it starts on this first run, with
  // the fade only at its first step.
  run(5, 4, CIRCLE);
  EXPECT_EQ(psp_load_u8(CHARACTER + 0x299), 0x52u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 0x1D5), 0u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 0x1D6), 0u);
  EXPECT_EQ(psp_load_u16(CHARACTER + 0x694), 0x94u);
  EXPECT_EQ(psp_load_u8(GATHERING_LATCH), 0xFFu);
  // Held: nothing more, though the game has moved on.
  psp_store_u8(CHARACTER + 0x299, 0x10);
  psp_store_u16(CHARACTER + 0x694, 0);
  run(5, 4, CIRCLE);
  EXPECT_EQ(psp_load_u8(CHARACTER + 0x299), 0x10u);
  // The latch is tested before the item in use is stored, so a held button leaves even that
  // halfword alone.
  EXPECT_EQ(psp_load_u16(CHARACTER + 0x694), 0u);
  // Released, then pressed again at a point of kind 3.
  run(5, 4, 0);
  EXPECT_EQ(psp_load_u8(GATHERING_LATCH), 0u);
  tools({0x92});
  // The button is tested with a mask, so another bit held at the same time makes no difference.
  run(5, 3, CIRCLE | 0x10);
  EXPECT_EQ(psp_load_u8(CHARACTER + 0x299), 0x51u);
  EXPECT_EQ(psp_load_u16(CHARACTER + 0x694), 0x92u);
}

TEST_F(GatheringTest, TheActionNeedsAToolANewCodeAndACharacterThatCanAct) {
  struct Case {
    const char* name;
    std::vector<u16> items;
    u8 action, state;
    u8 action_after;
    u16 tool_after;
    bool started;
  };
  // A fresh press always stores the tool found, even 0, and only then are the action's conditions
  // tested. The state is read here as a signed byte, so 0xFF is -1 and passes, although the same
  // byte counts as absent for the fade.
  const Case CASES[] = {
      {"no tool", {}, 0x10, 0, 0x10, 0, false},
      {"already acting", {0x95}, 0x52, 0, 0x52, 0x95, false},  // only +0x694 written
      {"cannot act", {0x95}, 0x10, 2, 0x10, 0x95, false},
      {"state 0xFF is -1: can act", {0x95}, 0x10, 0xFF, 0x52, 0x95, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    tools(c.items);
    psp_store_u8(CHARACTER + 0x299, c.action);
    psp_store_u8(CHARACTER + 0x325, c.state);
    psp_store_u8(CHARACTER + 0x1D5, 9);
    psp_store_u16(CHARACTER + 0x694, 0x7777);
    // Each case ends with the latch set, so without this the next case's press would be taken for
    // a held button.
    psp_store_u8(GATHERING_LATCH, 0);
    run(5, 4, CIRCLE);
    EXPECT_EQ(psp_load_u8(CHARACTER + 0x299), c.action_after);
    EXPECT_EQ(psp_load_u16(CHARACTER + 0x694), c.tool_after);
    EXPECT_EQ(psp_load_u8(CHARACTER + 0x1D5), c.started ? 0u : 9u);
    // The press is used up even when no action starts; another try needs a release first.
    EXPECT_EQ(psp_load_u8(GATHERING_LATCH), 0xFFu);
  }
}

TEST_F(GatheringTest, AtAPointThatNeedsNoToolCircleDoesNothing) {
  // Only kinds 3 and 4 reach the CIRCLE step, which is the one place that clears or sets the
  // latch.
  psp_store_u8(GATHERING_LATCH, 0xFF);
  psp_store_u16(CHARACTER + 0x694, 0x7777);
  run(5, 1, 0);
  EXPECT_EQ(psp_load_u8(GATHERING_LATCH), 0xFFu);  // not touched, even released
  run(5, 1, CIRCLE);
  EXPECT_EQ(psp_load_u16(CHARACTER + 0x694), 0x7777u);
}

TEST_F(GatheringTest, TheListsAreEnqueuedWordForWord) {
  // The three lists differ only in these three words. The vertices word carries the low 24 bits of
  // an address under a command byte: 0x01E410E0 for the frame's vertices at 0x09E410E0. A list is
  // 25 words, or 100 bytes, which is the 0x64 between the addresses expected below.
  const auto list = [](u32 texture, u32 palette, u32 vertices) {
    return std::vector<u32>{0xC9000100, 0xC0000000, 0xC7000000, 0xC6000000, 0x10080000, 0xC2000001, 0xC3000005,
                            texture,    0xA8090100, 0xB8000808, 0xC500FF03, palette,    0xB1090000, 0xC4000020,
                            0xCB000000, 0x10080000, 0x1E000001, 0xC9000100, 0x50000001, 0x1280011A, 0x10090000,
                            vertices,   0x04060002, 0x0F000000, 0x0C000000};
  };
  const auto FRAME = list(0xA0156A60, 0xB0166A70, 0x01E410E0);
  const auto ICON = list(0xA0187360, 0xB0197370, 0x01E410C0);
  const auto BADGE = list(0xA0156A60, 0xB0166A70, 0x01E410A0);
  run(0xFFFF, 0);
  ASSERT_EQ(lists.size(), 1u);  // the frame alone while it is not fully shown
  EXPECT_EQ(lists[0], FRAME);
  EXPECT_EQ(addresses[0], 0x09E416C0u);
  // One step short of full: the hook reads the fade again after stepping it, so the icon and badge
  // are enqueued in the very run that reaches 0xFF.
  psp_store_u8(GATHERING_FADE, 0xCF);
  tools({0x94});
  run(5, 4);
  EXPECT_EQ(lists, (std::vector<std::vector<u32>>{FRAME, ICON, BADGE}));
  EXPECT_EQ(addresses, (std::vector<u32>{0x09E416C0, 0x09E41724, 0x09E41788}));
  tools({});
  run(5, 4);
  EXPECT_EQ(addresses, (std::vector<u32>{0x09E416C0, 0x09E41724}));  // no tool: no badge
  // This kind stores 0xFFFF as its tool, and the badge is enqueued for any tool halfword other
  // than 0.
  run(5, 2);
  EXPECT_EQ(addresses.size(), 3u);  // another kind: the badge as soon as the frame is shown
}

TEST_F(GatheringTest, TheSpritesVerticesAreWrittenEachRun) {
  // 0x58 bytes reach from the badge's first vertex to the end of the frame's second: three pairs
  // of 24 bytes with 8 bytes between them.
  pattern_fill(0x09E410A0, 0x58);  // badge, icon and frame vertices: each field must be written
  psp_store_u8(GATHERING_FADE, 0xCF);
  run(5, 3);
  struct Field {
    u32 address;
    u16 value;
  };
  const Field FIELDS[] = {
      // frame: u, v, x, y, z of both vertices (colour is the fade's)
      {0x09E410E0, 220}, {0x09E410E2, 224}, {0x09E410E6, 225}, {0x09E410E8, 80}, {0x09E410EA, 0},
      {0x09E410EC, 252}, {0x09E410EE, 256}, {0x09E410F2, 257}, {0x09E410F4, 112}, {0x09E410F6, 0},
      // icon: u, v (kind 3's cell), colour, x, y, z
      {0x09E410C0, 24}, {0x09E410C2, 48}, {0x09E410CC, 48}, {0x09E410CE, 72},
      {0x09E410C4, 0xFFFF}, {0x09E410C6, 229}, {0x09E410C8, 84}, {0x09E410CA, 0},
      {0x09E410D0, 0xFFFF}, {0x09E410D2, 253}, {0x09E410D4, 108}, {0x09E410D6, 0},
      // tool badge
      {0x09E410A0, 0}, {0x09E410A2, 0}, {0x09E410A4, 0xFFFF}, {0x09E410A6, 219}, {0x09E410A8, 100},
      {0x09E410AA, 0}, {0x09E410AC, 16}, {0x09E410AE, 16}, {0x09E410B0, 0xFFFF}, {0x09E410B2, 234},
      {0x09E410B4, 115}, {0x09E410B6, 0},
  };
  for (const Field& f : FIELDS) EXPECT_EQ(psp_load_u16(f.address), f.value) << std::hex << f.address;
  // The fade stepped from 0xCF to 0xFF in this run, so the colour is 0xFF << 8 | 0xFF.
  EXPECT_EQ(psp_load_u16(GATHERING_FRAME_VERTICES + 4), 0xFFFFu);
}

TEST_F(GatheringTest, TheHookReturnsToTheItemWindowAsTheReplacedWordsWould) {
  // A full fade and a tool in the list take the hook through the search and all three enqueues
  // before its registers are checked.
  psp_store_u8(GATHERING_FADE, 0xFF);
  tools({0x94});
  run(5, 4);
  EXPECT_EQ(after.r[R_V0], 0x08940000u);
  EXPECT_EQ(after.r[R_A1], 0x1234u);  // the u16 at 0x0893B668
  EXPECT_EQ(after.r[R_A0], CHARACTER);
  EXPECT_EQ(after.r[R_A2], 0u);
  EXPECT_EQ(after.r[R_A3], 0u);
  // The finder put the kind, 4, in v1, so the entry value can only have come back from the hook's
  // frame.
  EXPECT_EQ(after.r[R_V1], before.r[R_V1]);
  EXPECT_EQ(after.r[R_RA], GuestTest::RETURN_POINT);  // as on entry
  EXPECT_EQ(after.r[R_SP], before.r[R_SP]);
  expect_kept(before, after, regs(R_V0, R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, R_T4, R_T5, R_AT));
  expect_vfpu_kept(before, after, 0);
}

}  // namespace
