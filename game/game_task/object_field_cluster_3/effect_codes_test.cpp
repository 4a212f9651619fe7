/*
 * Runs the effect-code dispatcher against emulated guest memory and checks which case body a code
 * reaches and what it leaves behind. The fixture fills the kind table and the case table, then
 * replaces the functions the bodies call with fakes that append text to a shared log or answer
 * from guest memory. A test presets a slot's timer, state byte, boost mark and active bit, applies
 * one code, then compares the log and those same fields. Most tests are tables of such cases, and
 * since memory persists between rows, each loop presets the fields its outcome depends on.
 * Applications count as received from another player unless a test passes source 0, which adds the
 * report, the skill test and the random roll.
 */
#include <map>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Lines = std::vector<std::string>;

// Written to the player manager pointer in SetUp; the player_table_get fake checks that this value
// comes back as its first argument.
constexpr u32 PLAYER_MANAGER = 0x08C3E000;
constexpr u32 OTHER = 0x08C10000;  // another player's character

// The case body of each kind as the test's case table holds it.
const u32 BODIES[42] = {
    gt::player_effect_slot0_apply::address,         gt::player_effect_slot1_graded_apply::address,
    gt::player_effect_slot1_graded_apply::address,  gt::player_effect_slot2_graded_apply::address,
    gt::player_effect_slot2_graded_apply::address,  gt::player_effect_slot3_amount_apply::address,
    gt::player_effect_slot3_amount_apply::address,  gt::player_effect_slot3_amount_apply::address,
    gt::player_effect_slot4_stack_apply::address,   gt::player_effect_slot4_stack_apply::address,
    gt::player_effect_slot4_stack_apply::address,   gt::player_effect_slot5_apply::address,
    gt::player_effect_slot5_apply::address,         gt::player_effect_slot6_add::address,
    gt::player_effect_restore_apply::address,       gt::player_effect_restore_apply::address,
    gt::player_effect_restore_apply::address,       gt::player_effect_restore_apply::address,
    gt::player_effect_restore_apply::address,       gt::player_effect_restore_apply::address,
    gt::player_effect_slot7_graded_apply::address,  gt::player_effect_slot7_graded_apply::address,
    gt::player_effect_slot8_apply::address,         gt::player_effect_slot9_apply::address,
    gt::player_effect_slot10_apply::address,        gt::player_effect_slot11_graded_apply::address,
    gt::player_effect_slot11_graded_apply::address, gt::player_effect_slot12_apply::address,
    gt::player_effect_slot13_apply::address,        gt::player_effect_slot14_apply::address,
    gt::player_effect_slot15_apply::address,        gt::player_effect_grade1_apply::address,
    gt::player_effect_grade2_apply::address,        gt::player_effect_grade1_apply::address,
    gt::player_effect_grade2_apply::address,        gt::player_effect_grade1_apply::address,
    gt::player_effect_grade2_apply::address,        gt::player_effect_grade1_apply::address,
    gt::player_effect_grade2_apply::address,        gt::player_effect_grade1_apply::address,
    gt::player_effect_grade2_apply::address,        gt::player_effect_spawn_apply::address,
};

class EffectCodesTest : public PlayerActionTest {
 protected:
  // The base SetUp runs first because the entries below add to the character, vtable and log it
  // prepares.
  void SetUp() override {
    PlayerActionTest::SetUp();
    // Index i is kind i; indexes from 42 name no kind.
    for (u32 i = 0; i < 256; ++i) psp_store_u8(0x09C0BCF8 + i, i < 42 ? i : (i == 42 ? 42 : 255));
    // The dispatcher jumps through these words, so each must be the entry address of a label
    // inside its body; kind k reads the word at 4 * k.
    for (u32 k = 0; k < 42; ++k) psp_store_u32(0x09C10B08 + 4 * k, BODIES[k]);
    // Points the virtual method at +128 to an address of its own, so the slot 3 body's call
    // through the character's table lands in the log as op128 with its amount.
    psp_store_u32(TABLE + 128, VT_FN + 128 * 0x10);
    logged(VT_FN + 128 * 0x10, "op128", {R_A1});
    // Answers from the flag word at +1740, which set_active writes. The timed and graded bodies
    // with a bit of their own choose between a new effect and an extension by this result, not by
    // the timer.
    fake_fn(eb::object_flag_word_test::address, [] {
      kit::reg(R_V0) = (psp_load_u32(kit::reg(R_A0) + 1740) & kit::reg(R_A1)) != 0 ? 1 : 0;
    });
    // Reports a slot as running while its signed timer is above zero. Slot 5 and slots 16 to 20
    // use this test, and they compare the result with exactly 1.
    fake_fn(eb::object_half_table_test::address, [] {
      kit::reg(R_V0) = static_cast<s16>(psp_load_u16(kit::reg(R_A0) + 1696 + 2 * kit::reg(R_A1))) > 0 ? 1 : 0;
    });
    pc_logged(gt::player_button_hint_show::address, "hint", {R_A1});
    pc_logged(gt::object_clear_halfword_4366::address, "clear_4366", {});
    pc_logged(gt::object_clear_904_and_flag::address, "clear_904", {});
    // Keeps the address of the point buffer in the dispatcher's frame, so the spawn fakes can
    // check that they receive the same buffer.
    fake_fn(eb::character_joint_point_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("joint " + num(kit::reg(R_A2)));
      point = kit::reg(R_A1);
    });
    fake_fn(gt::spawn_task_object_12::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), 0x08C3C000u);
      EXPECT_EQ(kit::reg(R_A1), PC);
      EXPECT_EQ(kit::reg(R_A2), point);
      log.push_back("object12 " + num(kit::reg(R_A3)));
    });
    // The size travels in float register f12 rather than an integer register, so it is logged
    // separately from the integer arguments.
    fake_fn(gs::psp_func_09C79288::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), point);
      log.push_back("class0f " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + fnum(guest_regs.f[12]));
    });
    // Logs the character as pc when it is the one under test and as a number otherwise, which
    // tells the players apart in the area loop.
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      log.push_back("class06 " + std::string(kit::reg(R_A0) == PC ? "pc" : num(kit::reg(R_A0))) + " " +
                    num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + fnum(guest_regs.f[12]));
    });
    // The task object manager pointer; spawn_task_object_12 must receive this value as its first
    // argument.
    psp_store_u32(0x09C18FD0, 0x08C3C000);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    // Logs each lookup and returns 0 for a slot absent from the map, which the dispatcher's loop
    // must skip before it reads any field.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      log.push_back("player " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = players.count(kit::reg(R_A1)) ? players[kit::reg(R_A1)] : 0;
    });
    make_remote();  // no visual effects unless a test asks for them
  }
  // One application of `code` from `source`.
  void apply(u32 code, u32 source = 1) {
    // Clearing here limits the log to this one application, so tests can compare it whole.
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = code;
    // The default of 1 means received: boost and roll come from bits 0x80 and 0x40 of the code,
    // with no skill test, random draw or report.
    reg(R_A2) = source;
    run(gt::cx3_object_dispatch::address);
  }
  // The log without the flag tests' fakes (which do not log) and the report.
  Lines effects() const {
    // Drops the report so that body tests can share expectations between own and received
    // applications.
    Lines out;
    for (const std::string& l : log) {
      if (l.rfind("report", 0) != 0) out.push_back(l);
    }
    return out;
  }
  // Timers are signed halfwords, one for each slot, from +1696; slot 5 is at +1706.
  s32 timer(u32 slot) { return s16_at(PC + 1696 + 2 * slot); }
  void set_timer(u32 slot, u32 v) { psp_store_u16(PC + 1696 + 2 * slot, v); }
  // The slot's state byte. Its meaning depends on the body: 1 to 4 for new and extended grades,
  // the running amount for slot 3, the stack level for slot 4.
  u32 level(u32 slot) const { return psp_load_u8(PC + 1527 + slot); }
  void set_level(u32 slot, u32 v) { psp_store_u8(PC + 1527 + slot, v); }
  // The boost mark, set by a boosted application. It raises the cap that later unboosted
  // applications of the slot are held to.
  u32 marked(u32 slot) const { return psp_load_u8(PC + 4428 + slot); }
  void set_marked(u32 slot, u32 v) { psp_store_u8(PC + 4428 + slot, v); }
  void set_active(u32 bits) { psp_store_u32(PC + 1740, bits); }
  // A received code of kind k (boosted with 0x80).
  static u32 code_of(u32 kind, bool boosted = false) { return kind | (boosted ? 0x80 : 0); }

  // Guest address of the joint point from the latest joint call; the spawn fakes compare their
  // argument with it.
  u32 point = 0;
  // Player slot to character address, read by the player_table_get fake.
  std::map<u32, u32> players;
};

// Kinds from 42 must return before the case-table jump, since that table has 42 entries. 0xEA
// masked with 0x3F is 42, and index 43 maps to 255, so both the first value past the end and the
// largest byte are tried.
TEST_F(EffectCodesTest, KindsFrom42RunNothing) {
  const u32 codes[][2] = {{42, 0}, {43, 0}, {0xEA, 1}};  // 0xEA received: index 42
  for (const auto& c : codes) {
    // A preset that the common tail would change on a bonus roll; finding it intact shows the tail
    // was not reached.
    psp_store_u8(PC + 1521, 0x11);
    apply(c[0], c[1]);
    EXPECT_EQ(log, Lines{}) << c[0];  // no case body, no report
    EXPECT_EQ(psp_load_u8(PC + 1521), 0x11u);
  }
}

TEST_F(EffectCodesTest, SourceDecidesBoostRollAndIndex) {
  // The restore of kind 14 shows both: boosted rolls one time in 2, a received bonus roll is 20.
  struct Case {
    u32 code, source;
    std::set<u32> skill;
    u32 drawn;
    Lines expected;
  };
  const Case cases[] = {
      {0xCE, 1, {}, 0, {"op104 20", "hint 19"}},          // index 14, bonus roll received
      {0x8E, 1, {}, 0, {"op104 10", "hint 18"}},          // index 14, normal roll: no random
      {14, 0, {}, 4, {"random 1", "op104 10", "hint 18"}},  // 4 mod 3
      {14, 0, {}, 6, {"random 1", "op104 20", "hint 19"}},  // 6 mod 3
      {14, 0, {186}, 4, {"random 1", "op104 20", "hint 19"}},  // boosted: 4 mod 2
      {14, 0x100, {186}, 0x10004, {"random 1", "op104 20", "hint 19"}},  // 0x100 is source 0; 16 bits of r
  };
  for (const Case& c : cases) {
    // The skill list feeds the boost test and the drawn number feeds the roll. Both matter only
    // when the low byte of the source is 0.
    skills = c.skill;
    drawn = c.drawn;
    apply(c.code, c.source);
    EXPECT_EQ(effects(), c.expected) << c.code << " " << c.source;
  }
  // Source 0 takes the code's whole low byte: 0x4E is index 78, no kind.
  apply(0x4E, 0);
  // The same code from another player would be masked to 14 with the bonus bit set, so the mask
  // must apply to received codes alone.
  EXPECT_EQ(log, Lines{});
}

// The report carries effect 10 and the roll state: 1 for the bonus, 2 for the normal amount, 0 for
// a body that does not roll. A draw of 3 gives 3 mod 3 = 0, the bonus, and turns 0x0E into 0x4E.
TEST_F(EffectCodesTest, CommonTailReportsOwnApplications) {
  struct Case {
    u32 code, source, drawn;
    Lines report;
    u32 effect_code;
  };
  const Case cases[] = {
      {14, 0, 3, {"report 10 1 0 0"}, 0x4E},   // bonus roll: bit 0x40 recorded
      {14, 0, 4, {"report 10 2 0 0"}, 0x0E},
      {0, 0, 0, {"report 10 0 0 0"}, 0x0E},
      {0x4E, 1, 0, {}, 0x0E},                  // received: no report, code untouched
  };
  for (const Case& c : cases) {
    // Rewritten for each case because a bonus roll ORs 0x40 into this byte, which would carry over
    // to the next row.
    psp_store_u8(PC + 1521, 0x0E);
    drawn = c.drawn;
    apply(c.code, c.source);
    EXPECT_EQ(only("report"), c.report) << c.code;
    EXPECT_EQ(psp_load_u8(PC + 1521), c.effect_code) << c.code;
  }
}

TEST_F(EffectCodesTest, LocalVisualEffectsByKind) {
  // Makes the character the local player, which opens the visual part of the tail. These
  // applications are received, so the effects depend on who is local and not on the source.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  apply(13);
  // The visual effect is the tail's last call, so it is the last log entry.
  EXPECT_EQ(log.back(), "class06 pc 0 9 10 0 4");
  apply(0);
  EXPECT_EQ(log.back(), "class06 pc 0 2 10 0 4");
  // Kinds 3 and 4: every qualifying player of the area, the character itself included.
  const u32 in_area = 0x08C20000, other_area = 0x08C22000, busy = 0x08C24000, locked = 0x08C26000,
            unmarked = 0x08C28000;
  // Each of the other players fails at most one condition, so a wrong result points to one check:
  // same area at +666, +664 neither 3 nor 4, +676 zero, and bit 0x800 at +1060.
  for (const u32 p : {PC, in_area, other_area, busy, locked, unmarked}) {
    psp_store_u16(p + 666, p == other_area ? 8 : 7);
    psp_store_u8(p + 664, p == busy ? 3 : 1);
    psp_store_u8(p + 676, p == locked ? 1 : 0);
    // 0xF7FF has all bits except 0x800, so testing any other bit would wrongly let this player
    // through.
    psp_store_u16(p + 1060, p == unmarked ? 0xF7FF : 0x800);
  }
  // The character sits in slot 1 and gets its effect through the loop like the others. Slot 4 lies
  // past the four slots the loop visits.
  players = {{0, in_area}, {1, PC}, {2, other_area}, {3, busy}, {4, locked}};
  apply(22);  // any other kind: no loop over the players
  EXPECT_EQ(only("class06"), Lines{});
  EXPECT_EQ(only("player"), Lines{});
  apply(3);
  EXPECT_EQ(only("class06"), (Lines{"class06 " + num(in_area) + " 0 3 10 0 4", "class06 pc 0 3 10 0 4"}));
  // Four lookups and no more: a rejected player does not end the loop, and slot 4 is never asked
  // for.
  EXPECT_EQ(only("player"), (Lines{"player 0", "player 1", "player 2", "player 3"}));
  // Slots 1 and 3 are empty here and return 0, while the other two hold players who each fail a
  // single check.
  players = {{0, unmarked}, {2, locked}};
  psp_store_u8(PC + 664, 4);
  apply(4);
  EXPECT_EQ(only("class06"), Lines{});
}

// Kinds 0 and 30 write the state byte, 1 for new and 2 for extended; the plain bodies must leave
// it alone. An extension adds to the timer and then caps it: kind 28, marked, goes from 3000 +
// 3600 to 6600, below its cap of 7200.
TEST_F(EffectCodesTest, TwoStateAndPlainBodies) {
  struct Case {
    u32 kind, slot, bit;
    bool boosted, active;
    u32 mark_before, timer_before;
    s32 timer_after;
    u32 level_after, mark_after;
    Lines expected;
  };
  const Case cases[] = {
      {0, 0, 0x1, false, false, 0, 0, 5400, 1, 0, {"hint 0"}},
      {0, 0, 0x1, false, true, 0, 4000, 5400, 2, 0, {"hint 1"}},    // 6700 capped
      {0, 0, 0x1, false, true, 1, 4000, 6700, 2, 1, {"hint 1"}},    // the larger cap once marked
      {0, 0, 0x1, true, false, 0, 0, 7200, 1, 1, {"hint 0"}},
      {0, 0, 0x1, true, true, 0, 1000, 4600, 2, 1, {"hint 1"}},
      {0, 0, 0x1, false, true, 0, 0, 2700, 2, 0, {"hint 1"}},       // the flag alone decides
      {30, 15, 0x2000, false, false, 0, 0, 2700, 1, 0, {"hint 37"}},
      {30, 15, 0x2000, false, true, 0, 2000, 2700, 2, 0, {"hint 54"}},
      {22, 8, 0x40, false, true, 0, 1000, 2800, 9, 0, {"hint 29"}},
      {22, 8, 0x40, true, false, 0, 0, 5400, 9, 1, {"hint 29"}},
      {23, 9, 0x80, false, true, 0, 100, 7200, 9, 0, {"hint 30"}},
      {24, 10, 0x100, true, true, 0, 100, 9000, 9, 1, {"hint 31"}},
      {23, 9, 0x80, true, false, 0, 0, 9000, 9, 1, {"hint 30"}},
      {24, 10, 0x100, false, false, 0, 0, 7200, 9, 0, {"hint 31"}},
      {27, 12, 0x400, false, false, 1, 0, 5400, 9, 1, {"hint 34"}},
      {28, 13, 0x800, false, true, 1, 3000, 6600, 9, 1, {"hint 35"}},
      {29, 14, 0x1000, true, true, 0, 3000, 7200, 9, 1, {"hint 36"}},
  };
  for (const Case& c : cases) {
    // An inactive case sets all the other bits rather than none, so a body that tests the wrong
    // bit takes the extension path and fails.
    set_active(c.active ? c.bit : ~c.bit);
    set_timer(c.slot, c.timer_before);
    // 9 is a value none of these bodies writes, so finding it afterwards shows the state byte was
    // untouched.
    set_level(c.slot, 9);
    // Set after each earlier row, since a boosted application leaves the mark at 1 and would raise
    // the next row's cap.
    set_marked(c.slot, c.mark_before);
    apply(code_of(c.kind, c.boosted));
    EXPECT_EQ(effects(), c.expected) << c.kind << " " << c.active;
    EXPECT_EQ(timer(c.slot), c.timer_after) << c.kind << " " << c.active << " " << c.timer_before;
    EXPECT_EQ(level(c.slot), c.level_after) << c.kind;
    EXPECT_EQ(marked(c.slot), c.mark_after) << c.kind;
  }
}

// States 1 and 2 belong to grade 1, 3 and 4 to grade 2. Grade 1 extends itself but does nothing
// over grade 2, not even marking the slot when boosted. Grade 2 restarts a running grade 1 at its
// own initial time, and extends only from state 3 up: 1000 + 1800 = 2800 fits under the marked cap
// of 3600.
TEST_F(EffectCodesTest, GradedBodies) {
  struct Case {
    u32 kind, slot, bit;
    bool boosted, active;
    u32 level_before, timer_before, mark_before;
    s32 timer_after;
    u32 level_after, mark_after;
    Lines expected;
  };
  const Case cases[] = {
      {1, 1, 0x2, false, false, 0, 0, 0, 3600, 1, 0, {"hint 2"}},
      {1, 1, 0x2, true, false, 0, 0, 0, 4500, 1, 1, {"hint 2"}},
      {2, 1, 0x2, false, true, 3, 2000, 0, 2700, 4, 0, {"hint 3"}},  // grade 2's cap unmarked
      {1, 1, 0x2, false, true, 1, 3000, 0, 3600, 2, 0, {"hint 3"}},
      {1, 1, 0x2, true, true, 2, 3000, 0, 4500, 2, 1, {"hint 3"}},
      {1, 1, 0x2, true, true, 3, 3000, 0, 3000, 3, 0, {}},          // grade 2 runs: nothing
      {1, 1, 0x2, false, true, 4, 3000, 0, 3000, 4, 0, {}},
      {2, 1, 0x2, false, false, 0, 0, 0, 2700, 3, 0, {"hint 4"}},
      {2, 1, 0x2, false, true, 1, 3000, 0, 2700, 3, 0, {"hint 4"}},  // grade 2 replaces grade 1
      {2, 1, 0x2, false, true, 0x80, 3000, 0, 2700, 3, 0, {"hint 4"}},  // signed: below 3
      {2, 1, 0x2, false, true, 3, 1000, 1, 2800, 4, 1, {"hint 3"}},
      {2, 1, 0x2, true, true, 4, 1000, 0, 3600, 4, 1, {"hint 3"}},
      {3, 2, 0x4, false, false, 0, 0, 0, 3600, 1, 0, {"hint 5"}},
      {3, 2, 0x4, false, true, 1, 1000, 0, 3600, 2, 0, {"hint 6"}},
      {4, 2, 0x4, false, true, 3, 2000, 1, 3600, 4, 1, {"hint 6"}},
      {20, 7, 0x20, false, false, 0, 0, 0, 3600, 1, 0, {"hint 27"}},
      {20, 7, 0x20, false, true, 1, 1000, 0, 2800, 2, 0, {"hint 27"}},
      {21, 7, 0x20, true, false, 0, 0, 0, 5400, 3, 1, {"hint 28"}},
      {21, 7, 0x20, false, true, 3, 3000, 1, 4800, 4, 1, {"hint 28"}},
  };
  for (const Case& c : cases) {
    set_active(c.active ? c.bit : ~c.bit);  // only the body's own bit counts
    set_timer(c.slot, c.timer_before);
    // The state byte chooses between blocking, replacing and extending once the active bit is set;
    // with the bit clear it is ignored.
    set_level(c.slot, c.level_before);
    set_marked(c.slot, c.mark_before);
    apply(code_of(c.kind, c.boosted));
    EXPECT_EQ(effects(), c.expected) << c.kind << " " << c.level_before;
    EXPECT_EQ(timer(c.slot), c.timer_after) << c.kind << " " << c.level_before;
    EXPECT_EQ(level(c.slot), c.level_after) << c.kind << " " << c.level_before;
    EXPECT_EQ(marked(c.slot), c.mark_after) << c.kind << " " << c.level_before;
  }
  // Slot 2 with a pending +4366 clears it in place of the effect.
  psp_store_u16(PC + 4366, 5);
  set_active(0);
  set_timer(2, 0);
  set_marked(2, 0);
  // Boosted on purpose: the mark must stay 0, which shows that the early exit comes before the
  // marking.
  apply(code_of(3, true));
  EXPECT_EQ(effects(), Lines{"clear_4366"});
  EXPECT_EQ(timer(2), 0);
  EXPECT_EQ(marked(2), 0u);
}

// Three bodies that depart from the graded pattern. Slot 11 sets a running grade 1 to the
// extension time, so 5000 drops to 3600, and lets a grade 1 code extend grade 2. Slot 5 keeps
// state 2 after kind 12, which lifts kind 11's cap from 2700 to 4500. Slot 6 has no active test
// and always adds: 1700 + 900 is cut to 900.
TEST_F(EffectCodesTest, Slot11Slot5AndSlot6) {
  struct Case {
    u32 kind, slot, bit;
    bool boosted, active;
    u32 level_before, timer_before, mark_before;
    s32 timer_after;
    u32 level_after, mark_after;
    Lines expected;
  };
  const Case cases[] = {
      {25, 11, 0x200, false, false, 0, 0, 0, 5400, 1, 0, {"hint 32"}},
      {26, 11, 0x200, true, false, 0, 0, 0, 7200, 3, 1, {"hint 33"}},
      {25, 11, 0x200, false, true, 1, 5000, 0, 3600, 2, 0, {"hint 33"}},   // set to the extension
      {25, 11, 0x200, false, true, 3, 1000, 0, 4600, 4, 0, {"hint 33"}},
      {26, 11, 0x200, false, true, 2, 1000, 0, 5400, 3, 0, {"hint 33"}},
      {26, 11, 0x200, false, true, 4, 1000, 1, 4600, 4, 1, {"hint 33"}},
      {11, 5, 0, false, false, 0, 0, 0, 2700, 0, 0, {"hint 14"}},
      {12, 5, 0, false, false, 0, 0, 0, 4500, 2, 0, {"hint 15"}},
      {11, 5, 0, false, true, 0, 2000, 0, 2700, 0, 0, {"hint 16"}},
      {11, 5, 0, false, true, 2, 2000, 0, 3800, 2, 0, {"hint 16"}},     // after kind 12: cap 4500
      {11, 5, 0, false, true, 2, 4000, 1, 5400, 2, 1, {"hint 16"}},
      {11, 5, 0, true, true, 0, 2000, 0, 3600, 0, 1, {"hint 16"}},
      {11, 5, 0, false, true, 0, 2000, 1, 3600, 0, 1, {"hint 16"}},
      {12, 5, 0, true, true, 0, 4000, 0, 5400, 2, 1, {"hint 16"}},
      {12, 5, 0, false, true, 0, 4000, 1, 5400, 2, 1, {"hint 16"}},
      {13, 6, 0, false, false, 0, 1700, 0, 900, 0, 0, {"hint 17"}},      // the cap shortens it
      {13, 6, 0, false, false, 0, 500, 1, 1400, 0, 1, {"hint 17"}},
      {13, 6, 0, true, false, 0, 500, 0, 1800, 0, 1, {"hint 17"}},
  };
  for (const Case& c : cases) {
    set_active(c.active ? c.bit : ~c.bit);  // only the body's own bit counts
    // Slot 5 counts as running while its timer is above zero, so an inactive case needs a zero
    // timer. The bit of 0 in its rows has no part in the choice.
    set_timer(c.slot, c.slot == 5 && !c.active ? 0 : c.timer_before);
    set_level(c.slot, c.level_before);
    set_marked(c.slot, c.mark_before);
    apply(code_of(c.kind, c.boosted));
    EXPECT_EQ(effects(), c.expected) << c.kind << " " << c.level_before;
    EXPECT_EQ(timer(c.slot), c.timer_after) << c.kind << " " << c.level_before << " " << c.timer_before;
    EXPECT_EQ(level(c.slot), c.level_after) << c.kind;
    EXPECT_EQ(marked(c.slot), c.mark_after) << c.kind;
  }
}

// Slot 3 stores the amount itself as its state, so going from 20 to 30 adds the difference of 10
// and restarts the timer. An equal amount only extends, and a smaller one does nothing. Slot 4
// moves a repeated level up one, to at most 3: kind 8 on level 1 gives level 2 at 1000 + 3600 =
// 4600, while kind 9 on level 1 replaces it with a fresh 5400.
TEST_F(EffectCodesTest, AmountAndStackBodies) {
  struct Case {
    u32 kind, slot;
    bool active;
    u32 level_before, timer_before;
    s32 timer_after;
    u32 level_after;
    Lines expected;
  };
  const Case cases[] = {
      {6, 3, false, 0, 0, 5400, 30, {"op128 30", "op104 30", "hint 9"}},
      {5, 3, false, 0, 0, 5400, 20, {"op128 20", "op104 20", "hint 8"}},
      {6, 3, true, 20, 1000, 5400, 30, {"op128 10", "op104 10", "hint 9"}},
      {7, 3, true, 20, 1000, 5400, 50, {"op128 30", "op104 30", "hint 10"}},
      {5, 3, true, 50, 1000, 1000, 50, {}},
      {7, 3, true, 50, 1000, 4600, 50, {"hint 10"}},
      {5, 3, true, 20, 3000, 5400, 20, {"hint 8"}},
      {8, 4, false, 0, 0, 5400, 1, {"hint 11"}},
      {8, 4, true, 1, 1000, 4600, 2, {"hint 12"}},
      {8, 4, true, 2, 1000, 4600, 2, {"hint 12"}},
      {9, 4, true, 1, 1000, 5400, 2, {"hint 12"}},
      {10, 4, true, 3, 1000, 4600, 3, {"hint 13"}},
      {9, 4, true, 3, 1000, 4600, 3, {"hint 13"}},
      {8, 4, true, 3, 1000, 1000, 3, {}},
      {10, 4, false, 3, 1000, 5400, 3, {"hint 13"}},
  };
  for (const Case& c : cases) {
    // Slot 3 is tested by bit 0x8 and slot 4 by bit 0x10.
    set_active(c.active ? (c.slot == 3 ? 0x8 : 0x10) : 0);
    set_timer(c.slot, c.timer_before);
    set_level(c.slot, c.level_before);
    set_marked(c.slot, 0);
    apply(code_of(c.kind));
    EXPECT_EQ(effects(), c.expected) << c.kind << " " << c.level_before;
    EXPECT_EQ(timer(c.slot), c.timer_after) << c.kind << " " << c.level_before;
    EXPECT_EQ(level(c.slot), c.level_after) << c.kind << " " << c.level_before;
  }
  // Boosted: the longer durations and the boost mark; a marked slot keeps the longer cap.
  set_active(0x8);
  set_level(3, 30);
  // 6000 + 3600 = 9600 is above both caps, so the result shows which one was used: 7200 for a
  // marked slot, 5400 for an unmarked one.
  set_timer(3, 6000);
  set_marked(3, 1);
  apply(code_of(6));
  EXPECT_EQ(timer(3), 7200);
  set_marked(4, 0);
  // With no active bit, slot 4 starts anew and takes the boosted initial time of 7200.
  set_active(0);
  apply(code_of(8, true));
  EXPECT_EQ(timer(4), 7200);
  EXPECT_EQ(marked(4), 1u);
}

// The bonus raises the amount by 10 and the message by 1. Kinds 17 to 19 then remap the message:
// kind 18 with the bonus reaches 19 and shows 25. The amount is applied before the clearing call,
// and the hint comes last.
TEST_F(EffectCodesTest, RestoreKinds) {
  struct Case {
    u32 kind;
    bool bonus;
    Lines expected;
  };
  const Case cases[] = {
      {14, false, {"op104 10", "hint 18"}}, {14, true, {"op104 20", "hint 19"}},
      {15, false, {"op104 20", "hint 19"}}, {15, true, {"op104 30", "hint 20"}},
      {16, false, {"op104 30", "hint 20"}}, {16, true, {"op104 40", "hint 21"}},
      {17, false, {"op104 20", "hint 22"}}, {17, true, {"op104 30", "hint 23"}},
      {18, false, {"op104 10", "clear_904", "hint 24"}}, {18, true, {"op104 20", "clear_904", "hint 25"}},
      {19, false, {"op104 20", "clear_904", "hint 25"}}, {19, true, {"op104 30", "clear_904", "hint 26"}},
  };
  for (const Case& c : cases) {
    // A nonzero preset for every kind, so the check below shows that kind 17 zeroes this timer and
    // the others keep it.
    psp_store_u16(PC + 4346, 9);
    // Received codes carry the roll in bit 0x40, so both amounts can be chosen without a random
    // draw.
    apply(c.kind | (c.bonus ? 0x40 : 0));
    EXPECT_EQ(effects(), c.expected) << c.kind << " " << c.bonus;
    EXPECT_EQ(psp_load_u16(PC + 4346), c.kind == 17 ? 0u : 9u);
  }
}

// Two kinds share each slot: 16 + (kind - 31) / 2, odd kinds being grade 1. Kind 40 gives 16 + 9 /
// 2 = 20. Messages step by 3 for each slot from 38 (new grade 1), 39 (extended) and 40 (new grade
// 2), so extending slot 20 shows 4 * 3 + 39 = 51.
TEST_F(EffectCodesTest, GradedSlots16To20) {
  struct Case {
    u32 kind, slot;
    bool boosted;
    u32 level_before, timer_before, mark_before;
    s32 timer_after;
    u32 level_after, mark_after;
    Lines expected;
  };
  const Case cases[] = {
      {31, 16, false, 0, 0, 0, 1800, 1, 0, {"hint 38"}},
      {33, 17, true, 0, 0, 0, 2700, 1, 1, {"hint 41"}},
      {35, 18, false, 1, 1000, 0, 1800, 2, 0, {"hint 45"}},
      {37, 19, false, 2, 1000, 1, 2700, 2, 1, {"hint 48"}},
      {39, 20, true, 3, 1000, 0, 1000, 3, 0, {}},   // grade 2 runs
      {32, 16, false, 0, 0, 0, 1800, 3, 0, {"hint 40"}},
      {34, 17, false, 2, 1000, 0, 1800, 3, 0, {"hint 43"}},
      {36, 18, true, 4, 1000, 0, 2700, 4, 1, {"hint 45"}},  // marked even when it only extends
      {40, 20, false, 3, 1000, 1, 2700, 4, 1, {"hint 51"}},
  };
  for (const Case& c : cases) {
    // These slots have no active bit: the timer alone decides whether an effect is running. New
    // and extended effects share one duration, 1800, or 2700 when boosted.
    set_timer(c.slot, c.timer_before);
    set_level(c.slot, c.level_before);
    set_marked(c.slot, c.mark_before);
    apply(code_of(c.kind, c.boosted));
    EXPECT_EQ(effects(), c.expected) << c.kind;
    EXPECT_EQ(timer(c.slot), c.timer_after) << c.kind;
    EXPECT_EQ(level(c.slot), c.level_after) << c.kind;
    // Grade 2 marks the slot at its start, but grade 1 does so only after it has applied, so the
    // blocked boosted kind 39 must leave the mark at 0.
    EXPECT_EQ(marked(c.slot), c.mark_after) << c.kind;
  }
}

TEST_F(EffectCodesTest, SpawnBodyAtJoint3) {
  // The current area, compared with the character's own at +666. Equal values allow the class0f
  // spawn.
  psp_store_u16(GAME_STATE + 0x6AF0E, 7);
  psp_store_u16(PC + 666, 7);
  apply(code_of(41, true));
  EXPECT_EQ(effects(), (Lines{"joint 3", "object12 13", "class0f 4 0 0.5", "hint 53"}));
  // In another area the task object and the hint still appear; only the class0f spawn is left out.
  psp_store_u16(PC + 666, 8);
  apply(code_of(41));
  EXPECT_EQ(effects(), (Lines{"joint 3", "object12 49", "hint 53"}));
  psp_store_u16(PC + 666, 7);
  apply(code_of(41));
  // Without the boost the object record changes from 13 to 49 and the size from a half to a third.
  EXPECT_EQ(effects(), (Lines{"joint 3", "object12 49", "class0f 4 0 0.333333", "hint 53"}));
}

// Checks each duration separately through the timer. Extending from 0 yields the bare extension,
// and extending from the cap must return the cap: kind 0 boosted goes from 0 to 3600, and from
// 7200 + 3600 back to 7200. Kind 25 is absent because it sets a running grade 1 to the extension
// instead of adding it.
TEST_F(EffectCodesTest, DurationsOfEveryTimedBody) {
  // init, ext and cap boosted; init, ext, cap and cap once marked unboosted.
  struct Body {
    u32 kind, slot, bit, level;  // level: the state byte that takes the extension path
    // Indexes 0 to 2 are the boosted values, 3 to 6 the unboosted ones, with the marked cap last.
    u32 d[7];
  };
  const Body bodies[] = {
      {0, 0, 0x1, 0, {7200, 3600, 7200, 5400, 2700, 5400, 7200}},
      {30, 15, 0x2000, 0, {3600, 2700, 3600, 2700, 1800, 2700, 3600}},
      {22, 8, 0x40, 0, {5400, 2700, 5400, 3600, 1800, 3600, 5400}},
      {23, 9, 0x80, 0, {9000, 9000, 9000, 7200, 7200, 7200, 9000}},
      {24, 10, 0x100, 0, {9000, 9000, 9000, 7200, 7200, 7200, 9000}},
      {27, 12, 0x400, 0, {7200, 5400, 7200, 5400, 3600, 5400, 7200}},
      {28, 13, 0x800, 0, {7200, 5400, 7200, 5400, 3600, 5400, 7200}},
      {29, 14, 0x1000, 0, {7200, 5400, 7200, 5400, 3600, 5400, 7200}},
      {1, 1, 0x2, 1, {4500, 3600, 4500, 3600, 2700, 3600, 4500}},   // grade 1
      {3, 2, 0x4, 1, {4500, 3600, 4500, 3600, 2700, 3600, 4500}},
      {20, 7, 0x20, 1, {5400, 2700, 5400, 3600, 1800, 3600, 5400}},
      {2, 1, 0x2, 3, {3600, 2700, 3600, 2700, 1800, 2700, 3600}},   // grade 2
      {4, 2, 0x4, 4, {3600, 2700, 3600, 2700, 1800, 2700, 3600}},
      {21, 7, 0x20, 3, {5400, 2700, 5400, 3600, 1800, 3600, 5400}},
      {26, 11, 0x200, 3, {7200, 5400, 7200, 5400, 3600, 5400, 7200}},
  };
  for (const Body& b : bodies) {
    struct Scenario {
      bool boosted, active;
      u32 mark, timer_before;
      s32 timer_after;
    };
    const Scenario scenarios[] = {
        {true, false, 0, 0, static_cast<s32>(b.d[0])},         // a new boosted effect
        {true, true, 0, 0, static_cast<s32>(b.d[1])},          // extended from 0
        {true, true, 0, b.d[2], static_cast<s32>(b.d[2])},     // extended past the cap
        {false, false, 0, 0, static_cast<s32>(b.d[3])},
        {false, true, 0, 0, static_cast<s32>(b.d[4])},
        {false, true, 0, b.d[5], static_cast<s32>(b.d[5])},
        {false, true, 1, b.d[6], static_cast<s32>(b.d[6])},    // the larger cap once marked
    };
    for (const Scenario& sc : scenarios) {
      // These bodies go by the flag bit, so an active effect with a zero timer is possible and
      // exposes the extension alone.
      set_active(sc.active ? b.bit : ~b.bit);
      set_timer(b.slot, sc.timer_before);
      // Grade 1 bodies need a state below 3 to be allowed to extend, and grade 2 bodies need 3 or
      // more, or they would restart at the initial time.
      set_level(b.slot, b.level);
      // Reset for each scenario because the boosted ones leave the mark set, which would give the
      // unboosted ones the larger cap.
      set_marked(b.slot, sc.mark);
      apply(code_of(b.kind, sc.boosted));
      EXPECT_EQ(timer(b.slot), sc.timer_after)
          << "kind " << b.kind << (sc.boosted ? " boosted" : "") << (sc.active ? " active" : "") << " mark "
          << sc.mark << " from " << sc.timer_before;
    }
  }
}

}  // namespace
