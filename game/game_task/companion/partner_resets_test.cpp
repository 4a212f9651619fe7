/*
 * Checks the partner's small per-frame routines and its resets by setting up the record, running
 * one routine and comparing the stored fields with the calls it made. Faked calls add a line with
 * their arguments to log, which is cleared between table rows, so an empty log means that the
 * routine returned before calling. Fields often start with a marker value that the routine
 * wouldn't store, to tell a field left alone from one that was written. The scan for aiming actors
 * also needs an actor placed in the slot list.
 */
#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using PartnerResetsTest = PartnerTest;

TEST_F(PartnerResetsTest, StunEffectOnlyWhileTheStunBitIsSet) {
  logged(gs::spawn_class29_effect_periodic::address, "effect");
  // The bit alone, every bit but that one, all bits and none: only bit 0x800 may decide. The
  // logged address shows that a0 reaches the effect call unchanged.
  for (u32 word : {0x0800u, 0xF7FFu, 0xFFFFu, 0u}) {
    log.clear();
    psp_store_u16(PC + 1060, word);
    reg(R_A0) = PC;
    run(gt::flagged_effect_tick::address);
    EXPECT_EQ(log, (word & 0x800) ? std::vector<std::string>{"effect 0x8c00000"} : std::vector<std::string>{})
        << std::hex << word;
  }
}

// Health, its companion value high and the base maximum before the run, then the first two after
// it.
struct CapCase {
  s32 health, high, base;
  s32 health_after, high_after;
};

TEST_F(PartnerResetsTest, BonusResetClearsBonusesCapsHealthAndClearsTheTables) {
  // Health above the base pulls both values down, so 150 and 160 become 100 and 100. Health equal
  // to the base changes neither, and high stays at 160 although it is larger, because only health
  // is compared.
  const CapCase cases[] = {
      {150, 160, 100, 100, 100},
      {100, 160, 100, 100, 160},
      {50, 60, 100, 50, 60},
      {-1, 0, 0xFFFE, -2, -2},  // signed compare
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "health " << c.health << " base " << c.base);
    log.clear();
    std::vector<s32> seen;
    // The table clear is the routine's last step, a jump and not a call that comes back. Reading
    // the fields inside its fake shows that the capped health, the new maximum and the cleared
    // modifier are already stored by then.
    fake_fn(gt::pc_status_timers_clear::address, [&] {
      log.push_back("tables " + num(kit::reg(R_A0)));
      seen = {s16_at(PC + 740), s16_at(PC + 1054), static_cast<s32>(psp_load_u8(PC + 906))};
    });
    for (u32 off : {906u, 980u, 907u, 984u}) psp_store_u8(PC + off, 0x7F);
    psp_store_u16(PC + 982, 0x1234);
    psp_store_u16(PC + 986, 0x4321);
    psp_store_u16(PC + 740, static_cast<u32>(c.health));
    psp_store_u16(PC + 1052, static_cast<u32>(c.high));
    // 400 matches none of the bases, so the check below proves that the maximum was replaced, even
    // in rows where health isn't capped.
    psp_store_u16(PC + 1054, 400);
    psp_store_u16(PC + 4418, static_cast<u32>(c.base));
    reg(R_A0) = PC;
    run(gt::bonus_and_health_cap_reset::address);
    EXPECT_EQ(log, (std::vector<std::string>{"tables 0x8c00000"}));
    for (u32 off : {906u, 980u, 907u, 984u}) EXPECT_EQ(psp_load_u8(PC + off), 0u) << off;
    EXPECT_EQ(psp_load_u16(PC + 982), 0u);
    EXPECT_EQ(psp_load_u16(PC + 986), 0u);
    EXPECT_EQ(psp_load_u16(PC + 1054), c.base & 0xFFFF);
    EXPECT_EQ(s16_at(PC + 740), c.health_after);
    EXPECT_EQ(s16_at(PC + 1052), c.high_after);
    EXPECT_EQ(seen, (std::vector<s32>{c.health_after, static_cast<s16>(c.base), 0}));
  }
}

TEST_F(PartnerResetsTest, TimedStatesClearZeroesAfterTheAilmentClear) {
  fake_fn(gt::ailment_clear::address, [] {
    // The fake fills the four halfwords again during the call. They can end as 0 only if the
    // routine clears them after ailment_clear returns; clearing them earlier would leave 0x5555.
    for (u32 off : {914u, 908u, 916u, 4366u}) psp_store_u16(PcTest::PC + off, 0x5555);
    psp_store_u16(PcTest::PC + 904, 0);
  });
  for (u32 off : {914u, 908u, 916u, 4366u, 912u}) psp_store_u16(PC + off, 0x1111);
  reg(R_A0) = PC;
  run(gt::timed_states_clear::address);
  EXPECT_EQ(calls(gt::ailment_clear::address), 1u);
  for (u32 off : {914u, 908u, 916u, 4366u}) EXPECT_EQ(psp_load_u16(PC + off), 0u) << off;
  EXPECT_EQ(psp_load_u16(PC + 912), 0x1111u);  // the poison amount is not a timed state
}

// timer_after is the partner's own timer, where 7 means untouched and 300 a successful roll. drawn
// tells whether a random number was asked for at all.
struct RollCase {
  u32 flags, countdown, linked_timer, draw;
  s32 chance;
  u32 countdown_after, timer_after;
  bool drawn;
};

TEST_F(PartnerResetsTest, PeriodicRoll) {
  // The countdown is reloaded to 9000 before the linked character's timer is looked at, so a roll
  // held back by that timer isn't tried again on the next call. A countdown of 1 drops to 0
  // without a roll, which comes one call later. A draw passes when it is below the chance: 49
  // against 50 does, 50 doesn't.
  const RollCase cases[] = {
      {0x08000000, 0, 0, 49, 50, 9000, 300, true},
      {0x08000000, 0, 0, 50, 50, 9000, 7, true},
      {0x08000000, 0, 0, 149, 50, 9000, 300, true},        // the draw is taken modulo 100
      {0x08000000, 0, 0, 0x10031, 50, 9000, 300, true},    // of its low 16 bits
      {0x08000000, 0, 0, 0, 0, 9000, 7, true},             // chance 0 never
      {0x08000000, 0, 0, 99, 100, 9000, 300, true},        // chance 100 always
      {0x08000000, 0, 0, 0, -1, 9000, 7, true},            // a negative chance never
      {0x08000000, 0, 3, 0, 100, 9000, 7, false},          // the linked character's timer holds it
      {0x08000000, 5, 0, 0, 100, 4, 7, false},             // counting down
      {0x08000000, 1, 0, 0, 100, 0, 7, false},
      {0xF7FFFFFF, 0, 0, 0, 100, 0, 7, false},             // switched off
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags << std::dec << " countdown " << c.countdown
                                    << " draw " << c.draw << " chance " << c.chance);
    log.clear();
    draw = c.draw;
    psp_store_u32(PC + 4576, c.flags);
    psp_store_u16(PC + 4532, c.countdown);
    psp_store_u16(LINKED + 4344, c.linked_timer);
    psp_store_u16(PC + 4344, 7);
    // Chance -1 is stored as the byte 0xFF and must count as negative; read as 255 it would pass
    // every draw.
    psp_store_u8(PC + 4618, static_cast<u32>(c.chance));
    reg(R_A0) = PC;
    run(gt::periodic_chance_state_roll::address);
    EXPECT_EQ(psp_load_u16(PC + 4532), c.countdown_after);
    EXPECT_EQ(psp_load_u16(PC + 4344), c.timer_after);
    // The one call takes the work area and stream 1. Rows that return early must not draw, since a
    // draw would use up a number of that stream.
    EXPECT_EQ(log, c.drawn ? std::vector<std::string>{"random 0x8d00000 1"} : std::vector<std::string>{});
  }
}

// ends means that both wait flags are cleared, grows that a stack and its effect are added. A row
// can end without growing, but not the other way round.
struct StackCase {
  u32 pending, motion, crossed, abilities;
  s32 stacks;
  bool ends, grows;
};

TEST_F(PartnerResetsTest, StackBonusAtFrame15OfMotion1100) {
  logged(gs::spawn_class06_at_joint::address, "effect", {R_A0, R_A1, R_A2, R_A3, R_T0}, [] {
    EXPECT_EQ(guest_regs.f[12], 4.0f);
    return 0u;
  });
  // Captured by reference in the fake below, so each row sets the answer of the frame test without
  // installing it again.
  u32 crossed = 0;
  logged(eb::animation_frame_window_test::address, "window", {R_A0, R_A1}, [&] {
    EXPECT_EQ(guest_regs.f[12], 15.0f);
    return crossed;
  });
  // The limit stops growth at 8: 7 becomes 8, while 8 ends the wait with no effect. The count is
  // signed, so -1 is below the limit and becomes 0. 0x7FFFFFFF has every ability bit but the one
  // for stacks. A pending value of 2 does nothing, because the routine compares with exactly 1.
  const StackCase cases[] = {
      {1, 1100, 1, 0x80000000, 0, true, true},   {1, 1100, 1, 0x80000000, 7, true, true},
      {1, 1100, 1, 0x80000000, 8, true, false},  {1, 1100, 1, 0x80000000, -1, true, true},
      {1, 1100, 1, 0x7FFFFFFF, 0, true, false},  {1, 1100, 0, 0x80000000, 0, false, false},
      {0, 1100, 1, 0x80000000, 0, false, false}, {2, 1100, 1, 0x80000000, 0, false, false},
      {1, 1101, 1, 0x80000000, 0, false, false},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pending " << c.pending << " motion " << c.motion << " crossed " << c.crossed
                                    << " stacks " << c.stacks);
    log.clear();
    crossed = c.crossed;
    psp_store_u8(PC + 5584, c.pending);
    psp_store_u8(PC + 5579, 1);
    psp_store_u16(PC + 804, c.motion);
    psp_store_u32(PC + 4576, c.abilities);
    psp_store_u8(PC + 5581, static_cast<u32>(c.stacks));
    reg(R_A0) = PC;
    run(gt::stack_bonus_motion_check::address);
    EXPECT_EQ(psp_load_u8(PC + 5584), c.ends ? 0u : c.pending);
    EXPECT_EQ(psp_load_u8(PC + 5579), c.ends ? 0u : 1u);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(PC + 5581)), c.stacks + (c.grows ? 1 : 0));
    std::vector<std::string> expected;
    // The pending byte and the motion are checked before the frame test, so other rows must not
    // log it. Its first argument is the animator, 0x80 bytes into the record.
    if (c.pending == 1 && c.motion == 1100) expected.push_back("window 0x8c00080 0");
    if (c.grows) expected.push_back("effect 0x8c00000 0 2 10 0");
    EXPECT_EQ(log, expected);
  }
}

// region must equal the partner's area, aimed is the actor's mask of player bits, and index
// selects the partner's bit in that mask.
struct TargetedCase {
  u32 region, flags, group, aimed, status, kind, index;
  bool targeted;
};

TEST_F(PartnerResetsTest, TargetedFlagFromActorsAimingAtThePlayerBit) {
  constexpr u32 ACTOR = 0x08C40000;
  psp_store_u16(PC + 666, 8);
  // The first row meets every condition, and the rows that expect false each break one of them.
  // Index 2 gives bit 0x04, which 0xFB lacks; index 7 gives 0x80, the highest bit that fits. Group
  // 4 passes because only group 5 is left out.
  const TargetedCase cases[] = {
      {8, 0x8, 0, 0x04, 1, 30, 2, true},     {9, 0x8, 0, 0x04, 1, 30, 2, false},
      {8, 0x7, 0, 0x04, 1, 30, 2, false},    {8, 0x8, 5, 0x04, 1, 30, 2, false},
      {8, 0x8, 4, 0x04, 1, 30, 2, true},     {8, 0x8, 0, 0xFB, 1, 30, 2, false},
      {8, 0x8, 0, 0x04, 2, 30, 2, false},    {8, 0x8, 0, 0x04, 1, 15, 2, false},
      {8, 0x8, 0, 0x04, 1, 45, 2, false},    {8, 0x8, 0, 0x80, 1, 30, 7, true},
      {8, 0x8, 0, 0x01, 1, 30, 32, true},    // 1 << (32 AND 31)
      {8, 0x8, 0, 0xFF, 1, 30, 8, false},    // the bit cut to 8 bits: none
  };
  for (const TargetedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.region << " 0x" << std::hex << c.flags << std::dec << " group " << c.group
                                    << " aimed " << c.aimed << " status " << c.status << " kind " << c.kind
                                    << " index " << c.index);
    // Slot 19 is the last of the list, so a match here also shows that the scan passes the empty
    // slots and runs to the end.
    slot(19, ACTOR);
    psp_store_u16(ACTOR + 666, c.region);
    psp_store_u32(ACTOR + 1592, c.flags);
    psp_store_u8(ACTOR + 664, c.group);
    psp_store_u8(ACTOR + 1283, c.aimed);
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(PC + 486, c.index);
    // The start value 7 is neither result, so a row expecting 0 proves that the flag was cleared
    // and not just left.
    psp_store_u8(PC + 1382, 7);
    reg(R_A0) = PC;
    run(gt::targeted_flag_update::address);
    EXPECT_EQ(psp_load_u8(PC + 1382), c.targeted ? 1u : 0u);
  }
  // The word after the last slot is not a slot.
  slot(19, 0);
  // The actor now sits one word past the list. The two stores below undo the last row's index and
  // mask, so it would match if the scan went one slot too far.
  slot(20, ACTOR);
  psp_store_u16(PC + 486, 2);
  psp_store_u8(ACTOR + 1283, 0x04);
  reg(R_A0) = PC;
  run(gt::targeted_flag_update::address);
  EXPECT_EQ(psp_load_u8(PC + 1382), 0u);
  slot(20, 0);
  slot(19, ACTOR);
  // Switched off: cleared and left so.
  psp_store_u16(PC + 486, 2);
  psp_store_u8(ACTOR + 1283, 0x04);
  // The actor is back in slot 19 and meets every condition, so only bit 0x200 of the partner's
  // flags can keep the result at 0.
  psp_store_u32(PC + 4380, 0x200);
  reg(R_A0) = PC;
  run(gt::targeted_flag_update::address);
  EXPECT_EQ(psp_load_u8(PC + 1382), 0u);
}

}  // namespace
