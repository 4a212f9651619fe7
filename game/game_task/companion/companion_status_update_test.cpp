// The companion's status update: the gauge and damage-over-time timers with the tick, the
// pending hit's drops and holds, the chance reduction, halving and factor scaling of the first
// amount, the nine losses, the condition amounts, the immunity start and the facing.
#include "game/game_task/companion/companion_test_fixture.h"

#include <map>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Runs one update of the companion against simulated guest memory and checks which calls it makes
// and which fields it leaves behind. The functions the update calls are replaced by fakes that
// append a line to the shared log, so comparing logs checks both the calls and their order. The
// fixture prepares neutral values, a test overwrites the fields it studies, and step() runs the
// update once. Fields and log survive from one step to the next, so a case must clear the log and
// rewrite whatever an earlier case changed.
constexpr u32 TABLE = 0x08C60000, ADD_HIT_POINTS = 0x09F00068;
constexpr u32 QUEST = 0x08D20000, FACTOR_RECORD = 0x08D24000, GAME_STATE = 0x08D30000, WORK_AREA = 0x08D40000;
constexpr u32 HIT = 0x08C44000, ATTACKER = 0x08C45000;

class StatusTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(COMPANION, TABLE);
    // The update reaches its hit point change through the table whose address is the companion's
    // first word, so the fake has to be planted in this slot and not at a fixed function.
    psp_store_u32(TABLE + 104, ADD_HIT_POINTS);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    psp_store_u32(QUEST + 104, FACTOR_RECORD);
    // Record number 500 with index 1 selects the first entry of table A, which the loop below sets
    // to 1.0, so the first amount passes through unscaled unless a test changes the record.
    psp_store_u16(FACTOR_RECORD + 24, 500);
    psp_store_u8(FACTOR_RECORD + 26, 1);
    for (u32 k = 0; k < 11; ++k) psp_store_float(FACTORS_A + 4 * k, 1.0f + k);  // entry k - 1 = k
    for (u32 k = 0; k < 9; ++k) psp_store_float(FACTORS_B + 4 * k, 0.5f * (k + 1));
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // Nonzero hit points are needed here, because a companion at 0 leaves a pending hit waiting
    // and loses nothing to a tick.
    psp_store_u16(COMPANION + 740, 50);
    psp_store_u16(COMPANION + 904, 1);  // a damage-over-time condition far from its next tick
    psp_store_u16(COMPANION + 1106, 1000);
    psp_store_u16(COMPANION + 1108, 1000);
    // The inner lambda keeps only the name pointer, which outlives SetUp because the names passed
    // in are string literals.
    const auto logger = [this](u32 address, const char* name) {
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), COMPANION) << name;
        log.push_back(name);
      });
    };
    logger(gt::ailment_clear::address, "clear dot");
    logger(gt::player_condition_timer_11_clear::address, "clear immunity");
    logger(gt::partner_status_mask_rebuild::address, "table flags");
    fake_fn(ADD_HIT_POINTS, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      // The amount is logged as a signed number, so a loss of 3 reads "hp -3" and a zero amount
      // still leaves "hp 0".
      log.push_back("hp " + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    fake_fn(eb::object_flag_word_test::address, [this] {
      log.push_back("flag " + std::to_string(reg(R_A1)) + "?");
      // The presence of the key decides the answer, not the bool stored with it, so a test clears
      // a flag by removing its entry.
      reg(R_V0) = flags.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      log.push_back("draw");
      reg(R_V0) = draw;
    });
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      // The third argument register points at four floats, the effect's offset: 20 on the second
      // axis and 0 elsewhere.
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 20.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 12), 0.0f);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back("dot effect " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      log.push_back("joint effect " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A2), 10u);
      // Keeps the address of the output buffer without writing a log line; the sound request must
      // later pass this same address as its position.
      joint = reg(R_A1);
    });
    fake_fn(eb::object_sound_flags::address, [] { guest_regs.r[R_V0] = 0x61; });
    fake_fn(eb::object_sound_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0x61u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), joint);
      EXPECT_EQ(reg(R_T2), 1u);
      EXPECT_EQ(reg(R_T3), 0u);
      // The ninth argument no longer fits in the eight argument registers and is read from the top
      // of the guest stack.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u) << "the stack argument";
      log.push_back("sound " + std::to_string(reg(R_A1)));
    });
  }
  void step() { run(gt::partner_update_damage_and_status::address); }
  // Reads are zero-extended, so a stored -1 has to be compared as 0xFFFF.
  u32 h(u32 o) const { return psp_load_u16(COMPANION + o); }
  void set_h(u32 o, u32 v) { psp_store_u16(COMPANION + o, v); }
  // A hit waiting, with no chance reduction and factor 1: only the nine losses.
  void pending(u32 first) {
    // Only the hit mark and the first of nine amounts are written; the eight halfwords from +954
    // on keep what the test last put there.
    psp_store_u8(COMPANION + 645, 1);
    set_h(952, first);
  }
  Log losses(s32 first) {
    Log l{"flag 64?"};
    l.push_back("hp " + std::to_string(-first));
    for (u32 i = 1; i < 9; ++i) l.push_back("hp 0");
    return l;
  }
  std::map<u32, bool> flags;
  // A draw of 1 is a value that leaves the amount unreduced, so tests that ignore chance get a
  // stable result.
  u32 draw = 1, joint = 0;
};

TEST_F(StatusTest, TheGauge1088FallsOnceItsHoldHasRunOut) {
  // A hold of 3 drops to 2 and shields the gauge at 9; with the hold at 0 the gauge falls to 8. A
  // hold of 0xFFFF ends at 0 instead of counting down to 0xFFFE, and class 2 freezes the gauge.
  const struct { u32 cls, hold, gauge; u32 hold_after, gauge_after; } cases[] = {
      {0, 3, 9, 2, 9}, {0, 0, 9, 0, 8}, {0, 0xFFFF, 0, 0, 0}, {2, 0, 9, 0, 9}};
  for (const auto& c : cases) {
    psp_store_u8(COMPANION + 664, c.cls);
    set_h(1090, c.hold);
    set_h(1088, c.gauge);
    step();
    EXPECT_EQ(h(1090), c.hold_after);
    EXPECT_EQ(h(1088), c.gauge_after);
  }
}

TEST_F(StatusTest, TheDamageOverTimeTicksWithItsEffect) {
  set_h(904, 0);
  step();  // no condition: cleared
  EXPECT_EQ(log, (Log{"clear dot"}));
  // The strong bit 0x8000 changes the effect from 3 to 13, the loss from 1 to 2 and the next tick
  // from 30 to 20 frames. The last two cases show that the effect still plays when the loss is
  // withheld, for empty hit points under the guard or for motion 1017.
  const struct { u32 flags_4380, guard, hp, motion; Log log; u32 next_tick; } cases[] = {
      {0, 0, 50, 0, {"dot effect 3 10", "hp -1"}, 30},
      {0x8000, 0, 50, 0, {"dot effect 13 10", "hp -2"}, 20},
      {0, 1, 0, 0, {"dot effect 3 10"}, 30},
      {0, 0, 50, 1017, {"dot effect 3 10"}, 30},
  };
  for (const auto& c : cases) {
    log.clear();
    set_h(904, 3);
    set_h(1106, 5);
    // One frame left makes the tick fall due in this very step, while the period at +1106 only
    // goes from 5 to 4.
    set_h(1108, 1);
    psp_store_u32(COMPANION + 4380, c.flags_4380);
    psp_store_u8(COMPANION + 5579, c.guard);
    set_h(740, c.hp);
    set_h(804, c.motion);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(h(1108), c.next_tick);
    EXPECT_EQ(h(1106), 4u);
  }
  log.clear();  // the period's end takes a period off; no tick while +1108 runs
  set_h(904, 1);
  set_h(1106, 1);
  set_h(1108, 9);
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(h(904), 0u);
  EXPECT_EQ(h(1106), 30u);
  EXPECT_EQ(h(1108), 8u);
  // The count reached 0 in the previous step, but the clearing call comes only now, when an update
  // starts with no periods left.
  step();
  EXPECT_EQ(log, (Log{"clear dot"}));
  // a tick that empties the hit points marks +5580 while guarded
  fake_fn(ADD_HIT_POINTS, [] { psp_store_u16(CompanionTest::COMPANION + 740, 0); });
  set_h(904, 3);
  set_h(1108, 1);
  psp_store_u8(COMPANION + 5579, 1);
  // The hit points must start above 0 so that the loss is applied; the replaced fake then empties
  // them, and the update has to see the new value after the call to set the mark.
  set_h(740, 2);
  // The case table left motion 1017 here, which would suppress the loss and with it the mark.
  set_h(804, 0);
  step();
  EXPECT_EQ(psp_load_u8(COMPANION + 5580), 1u);
}

TEST_F(StatusTest, APendingHitIsDroppedHeldOrApplied) {
  // Posture 1 drops kinds 5 and 6, and action 33 drops kind 7, whereas action 32 lets it through.
  // Empty hit points or a running lock at +862 keep the mark at 1 without applying anything, so
  // the hit can wait. An applied hit also leaves the mark at 1, which is why the log is needed to
  // tell them apart.
  const struct { u32 hp, posture, kind, action, lock; u32 pending_after; bool applied; } cases[] = {
      {0, 0, 0, 0, 0, 1, false},
      {50, 1, 5, 0, 0, 0, false},
      {50, 1, 6, 0, 0, 0, false},
      {50, 0, 7, 33, 0, 0, false},
      {50, 0, 7, 32, 0, 1, true},
      {50, 0, 0, 30, 0, 1, true},
      {50, 0, 0, 0, 9, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    log.clear();
    pending(0);
    set_h(740, c.hp);
    psp_store_u8(COMPANION + 640, c.posture);
    set_h(970, c.kind);
    psp_store_u8(COMPANION + 665, c.action);
    set_h(862, c.lock);
    step();
    EXPECT_EQ(psp_load_u8(COMPANION + 645), c.pending_after);
    // An applied hit logs the flag question first and then the first loss, which is "hp 0" because
    // the amount is 0.
    EXPECT_EQ(!log.empty() && log[1] == "hp 0", c.applied);
  }
}

TEST_F(StatusTest, TheChanceReductionKeepsAtLeastOne) {
  flags[0x40] = true;
  // With a reducing draw 10 becomes 7, while 1 stays at 1 because of the floor. A draw of 1
  // changes nothing, and an amount of 0 has no draw at all.
  const struct { u32 first, draw; u32 after; bool reduced; } cases[] = {
      {10, 2, 7, true}, {1, 0, 1, true}, {10, 1, 10, false}, {0, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    log.clear();
    pending(c.first);
    draw = c.draw;
    step();
    // Entry 0 is the flag question, so the draw can only be entry 1; for an amount of 0 that place
    // holds the first loss.
    EXPECT_EQ(log[1] == "draw", c.first >= 1);
    if (c.reduced) {
      EXPECT_EQ(log[2], "joint effect 2 25 10");
      EXPECT_EQ(log[3], "sound 114");
    }
    // The reduced amount is written back into the hit, not just passed on as the loss.
    EXPECT_EQ(h(952), c.after);
  }
}

TEST_F(StatusTest, TheHalvingRuleByRecordTypeSourceAndHitType) {
  psp_store_u32(COMPANION + 4576, 0x10000000);
  psp_store_u32(COMPANION + 752, HIT);
  psp_store_u8(HIT + 12, 9);
  psp_store_u8(ATTACKER + 488, 23);
  psp_store_u8(FACTOR_RECORD + 26, 1);  // factor 1
  // With source 0 the hit type decides: 2 or 56 turns 9 into 4, while 3 or 57 leaves it. With
  // source 1 the type is not enough: type 0 halves only when an attacker is present, here one
  // whose byte +488 is 23. Source 2 does not halve even with that attacker.
  const struct { u32 from, attacker, type, first; u32 after; } cases[] = {
      {0, 0, 2, 9, 4}, {0, 0, 56, 9, 4}, {0, 0, 3, 9, 9}, {1, ATTACKER, 0, 9, 4}, {1, 0, 0, 9, 9},
      {0, 0, 20, 9, 4}, {0, 0, 22, 9, 4}, {0, 0, 23, 9, 9}, {0, 0, 33, 9, 4}, {0, 0, 35, 9, 4}, {0, 0, 38, 9, 4},
      {0, 0, 41, 9, 4}, {0, 0, 55, 9, 4}, {0, 0, 1, 9, 9}, {0, 0, 57, 9, 9},
      {2, ATTACKER, 0, 9, 9}, {0, 0, 0, 0xFFFD, 0xFFFF},  // -3 halves to -1 and is not scaled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    pending(c.first);
    psp_store_u8(HIT + 15, c.from);
    psp_store_u32(HIT + 16, c.attacker);
    psp_store_u8(HIT + 13, c.type);
    step();
    EXPECT_EQ(h(952), c.after);
  }
  // Source 0 and type 2 halved the amount under record type 9, so the unchanged 9 here comes from
  // record type 8 alone.
  psp_store_u8(HIT + 12, 8);
  pending(9);
  psp_store_u8(HIT + 15, 0);
  psp_store_u8(HIT + 13, 2);
  step();
  EXPECT_EQ(h(952), 9u);
}

TEST_F(StatusTest, TheFactorComesFromTheQuestsRecord) {
  // This is stored after SetUp and replaces the 11.0 put in table A's last entry, so index 11
  // yields 10 x 0.25 = 2.5, kept as 2.
  psp_store_float(0x09BB7640, 0.25f);
  // Numbers 10000 and 11999 read table B, 500 and 12000 read table A. The play value 11226
  // overrides the table: index 4 of table B would give 10 x 2.0 = 20, but the special factor gives
  // 2.
  const struct { u32 n; u32 k; u32 play; u32 after; } cases[] = {
      {500, 3, 0, 30},      // table A, entry 2: 3.0
      {12000, 11, 0, 2},    // table A, entry 10: the special factor, its last entry
      {10000, 2, 0, 10},    // table B, entry 1: 1.0
      {11999, 9, 0, 45},    // table B, entry 8: 4.5
      {10000, 0, 0, 2},     // k = 0: the special factor, 10 x 0.25
      {10000, 4, 11226, 2},
      {500, 0, 0, 10},      // out of the table: bounded to its first entry
      {500, 40, 0, 2},      // bounded to its last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    pending(10);
    psp_store_u16(FACTOR_RECORD + 24, c.n);
    psp_store_u8(FACTOR_RECORD + 26, c.k);
    psp_store_u16(GAME_STATE + 0x6AF12, c.play);
    step();
    EXPECT_EQ(h(952), c.after);
  }
}

TEST_F(StatusTest, TheNineAmountsAreLossesAndTheHitKindsTakeEffect) {
  pending(3);
  // Distinct values 1 to 7 make a swapped or repeated amount visible in the log; the last one is
  // the most negative halfword.
  for (u32 i = 1; i < 9; ++i) set_h(952 + 2 * i, i == 8 ? 0x8000 : i);
  step();
  Log expect{"flag 64?", "hp -3"};
  for (u32 i = 1; i < 8; ++i) expect.push_back("hp -" + std::to_string(i));
  expect.push_back("hp -32768");  // -(-32768) read back as 16 bits
  EXPECT_EQ(log, expect);
  // The later cases call pending(0), which resets only the first amount, so the other eight are
  // zeroed here.
  for (u32 i = 1; i < 9; ++i) set_h(952 + 2 * i, 0);
  // Kind 15 raises +907 to at least 10, so 4 becomes 10 and 12 stays, unless immunity is running,
  // which is cleared instead. Kind 14 raises +906 to at least 3 with a signed comparison: 0x80 is
  // -128 and becomes 3.
  const struct { u32 kind, immunity, level906, level907; const char* call; u32 after906, after907; } cases[] = {
      {16, 0, 0, 0, "clear dot", 0, 0}, {15, 9, 0, 0, "clear immunity", 0, 0}, {15, 0, 0, 4, nullptr, 0, 10},
      {15, 0, 0, 12, nullptr, 0, 12},   {14, 0, 1, 0, nullptr, 3, 0},          {14, 0, 0x80, 0, nullptr, 3, 0},
      {14, 0, 5, 0, nullptr, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    log.clear();
    pending(0);
    set_h(970, c.kind);
    set_h(4366, c.immunity);
    psp_store_u8(COMPANION + 906, c.level906);
    psp_store_u8(COMPANION + 907, c.level907);
    step();
    // One flag question and nine losses fill entries 0 to 9, so the extra call must be entry 10 of
    // 11.
    EXPECT_EQ(c.call != nullptr && log.size() == 11 && log[10] == c.call, c.call != nullptr);
    EXPECT_EQ(psp_load_u8(COMPANION + 906), c.after906);
    EXPECT_EQ(psp_load_u8(COMPANION + 907), c.after907);
  }
}

TEST_F(StatusTest, TheConditionAmountsGoToTheirTimersAndGauges) {
  pending(0);
  set_h(912, 4);
  set_h(4376, 2);
  set_h(904, 0);
  step();
  // Both amounts add to the count: 0 + 4 + 2 = 6.
  EXPECT_EQ(h(904), 6u);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0x8000u);  // the second amount makes it strong
  EXPECT_EQ(h(1106), 30u);
  EXPECT_EQ(h(1108), 20u);
  psp_store_u32(COMPANION + 4580, 0x1);  // another skill bit: the intake goes on
  pending(0);
  set_h(912, 1);
  step();
  EXPECT_EQ(h(904), 9u);  // 6 + 1 + the second amount 2, which is not cleared
  psp_store_u32(COMPANION + 4580, 0x2);  // the intake blocked: the amounts are dropped
  pending(0);
  step();
  EXPECT_EQ(h(912), 0u);
  EXPECT_EQ(h(4376), 0u);
  EXPECT_EQ(h(904), 9u);

  // The first case takes 5 into +1112 and 7 into +1088 and leaves the amounts in place. A set flag
  // or action 34 drops the amounts to 0 and starts no gauge.
  const struct { u32 action; u32 flag; bool is_set; u32 gauge_after, pending_after; } gauges[] = {
      {0, 0x800, false, 5, 5}, {0, 0x800, true, 0, 0}, {34, 0x800, false, 0, 0}};
  for (const auto& c : gauges) {
    pending(0);
    flags.clear();
    if (c.is_set) flags[c.flag] = true;
    psp_store_u8(COMPANION + 665, c.action);
    set_h(914, 5);
    set_h(1112, 0);
    set_h(916, 7);
    set_h(1088, 0);
    set_h(1090, 0);
    // The amount at +916 has its own flag, 0x400, so both flags are set to block both gauges in
    // one case.
    if (c.is_set) flags[0x400] = true;
    step();
    EXPECT_EQ(h(1112), c.gauge_after);
    EXPECT_EQ(h(914), c.pending_after);
    EXPECT_EQ(h(1088), c.gauge_after == 0 ? 0u : 7u);
    EXPECT_EQ(h(916), c.gauge_after == 0 ? 0u : 7u);
    EXPECT_EQ(h(1090), c.gauge_after == 0 ? 0u : 150u);
  }
  pending(0);
  set_h(908, 3);
  set_h(1094, 1);
  // Action 34 is still set from the last case, yet this amount is added: 1 + 3 = 4.
  step();
  EXPECT_EQ(h(1094), 4u);
}

TEST_F(StatusTest, TheImmunityStartAndTheFacing) {
  psp_store_u8(COMPANION + 5064, 1);  // no amounts applied, but these still run
  pending(5);
  set_h(4364, 1);
  // The fields seeded with 9 here and below must all be wiped by the immunity start.
  psp_store_u8(COMPANION + 907, 9);
  psp_store_u8(COMPANION + 984, 9);
  set_h(986, 9);
  psp_store_u8(COMPANION + 1529, 9);
  set_h(1700, 9);
  // The facing is this angle plus half a turn, in 16 bits: 0x9000 + 0x8000 wraps to 0x1000.
  set_h(864, 0x9000);
  set_h(970, 0);
  step();
  EXPECT_EQ(log, (Log{"table flags"}));
  EXPECT_EQ(h(952), 5u);
  EXPECT_EQ(h(4366), 5400u);
  EXPECT_EQ(psp_load_u8(COMPANION + 907), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 984), 0u);
  EXPECT_EQ(h(986), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 1529), 0u);
  EXPECT_EQ(h(1700), 0u);
  EXPECT_EQ(psp_load_u32(COMPANION + 500), 0x1000u);
  EXPECT_EQ(h(800), 0x1000u);
  // Without this reset the immunity would start again in each case below.
  set_h(4364, 0);
  // A value of 1000 at +1128 stops kind 0 from turning the companion but not kind 7. In posture 2
  // kinds 3 and 4 turn it, and 3 is also rewritten to 2, while 21 does not.
  const struct { u32 finishing, kind, posture; bool faces; u32 kind_after; } cases[] = {
      {0, 11, 0, false, 11}, {1000, 0, 0, false, 0}, {1000, 7, 0, true, 7}, {0, 3, 2, true, 2}, {0, 4, 2, true, 4},
      {0, 21, 2, false, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    pending(0);
    // A marker that differs from 0x1000 shows whether the facing was written.
    psp_store_u32(COMPANION + 500, 0x77);
    set_h(1128, c.finishing);
    set_h(970, c.kind);
    psp_store_u8(COMPANION + 640, c.posture);
    step();
    EXPECT_EQ(psp_load_u32(COMPANION + 500), c.faces ? 0x1000u : 0x77u);
    EXPECT_EQ(h(970), c.kind_after);
  }
}

}  // namespace
