// The player's per-frame condition update: the exclusions, the timed ailment, its sound and
// effect, the carried and area drains and the imposed statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Drives the player's condition update one pass at a time and checks which damage, effect, sound
// and pulse calls come out, in what order, and what the timers hold afterwards. The fixture fills
// the player fields at these offsets with quiet defaults and fakes the callees; a test then
// changes a few fields, calls update() and compares its short text log. The damage routine, the
// carried-item count and the roster probe run for real, so a knock-down is provoked by zeroing the
// hit points inside the faked slot 26. The fakes read the fixture's members when they are called,
// so a test can change them between passes.
constexpr u32 AREA_STATUS = 481, ACTIVITY = 640, PAIR_SET = 664, PAIR_NUMBER = 665, BLOCK_TIMER = 862;
constexpr u32 AILMENT_SECONDS = 904, CONDITION_MASK = 1060, FRAME_COUNTER = 1106, TICK_TIMER = 1108;
constexpr u32 AREA_GUARD = 1572, DRAIN_TIMER = 1686, EFFECT_MASK = 1740, AILMENT_FLAGS = 4380;
constexpr u32 STATUS_ACTIVE = 4427, SOUND_TIMER = 4534;
constexpr u32 AREA_HOLDER = 0x08C90000, AREA_MANAGER = 0x08C90100, AREA_TABLE = 0x08C90200;
constexpr u32 AREA_RECORD = 0x08C90400, AREA_SLOT_10 = 0x08C31000;
constexpr u32 HIT_POINTS = 740, WORK = 0x08C80000, ROSTER = 0x08C4A000, ROSTER_ACTOR = 0x08D00000;
constexpr u32 SLOT_ADD_HIT_POINTS = 0x08C30000;

class ConditionUpdateTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    // The area record is reached through a chain of pointers: the global gives the holder, the
    // holder the manager, the manager its table. Entry 10 of that table, at byte 40, is the call
    // that returns the record, so every link has to be in place before the first pass.
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_HOLDER, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 40, AREA_SLOT_10);
    fake_fn(AREA_SLOT_10, [this] {
      EXPECT_EQ(kit::reg(R_A0), AREA_MANAGER);
      kit::reg(R_V0) = record;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // Compares against the live bytes, so storing PAIR_SET and PAIR_NUMBER is enough to put the
      // player in another action.
      kit::reg(R_V0) = psp_load_u8(PC + PAIR_SET) == kit::reg(R_A1) && psp_load_u8(PC + PAIR_NUMBER) == kit::reg(R_A2);
    });
    // The damage routine, the drain count and the roster probe of this part run for real, over
    // fakes of what they call: slot 26 logs the damage and knocks the player down on request.
    psp_store_u32(0x08A631A0, WORK);
    // Byte 104 is slot 26 (104 / 4), through which the real damage routine applies the negated
    // amount.
    psp_store_u32(TABLE + 104, SLOT_ADD_HIT_POINTS);
    psp_store_u16(PC + HIT_POINTS, 1000);
    // The hit points are not reduced here, so they stay at 1000 however many drains a test runs.
    // With knock_down set they drop to 0, which makes the real damage routine call
    // player_knock_down and return 1.
    fake_logged(SLOT_ADD_HIT_POINTS, "damage", [this] {
      if (knock_down) psp_store_u16(PC + HIT_POINTS, 0);
    });
    fake_fn(gt::player_knock_down::address, [] {});
    fake_logged(gs::spawn_class06_at_position::address, "effect", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A2), 20u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      const u32 v = kit::reg(R_A3);
      EXPECT_EQ(v % 16, 0u);
      EXPECT_EQ(psp_load_float(v), 0.0f);
      EXPECT_EQ(psp_load_float(v + 4), 20.0f);
      EXPECT_EQ(psp_load_float(v + 8), 0.0f);
      EXPECT_EQ(psp_load_float(v + 12), 0.0f);
    });
    // Turns carried into the real count's result: 1 puts only item 882 in the pouch, 2 puts in 881
    // as well. The held item is faked as 0, so it adds nothing.
    fake_fn(eb::pouch_count_item::address, [this] {
      kit::reg(R_V0) = kit::reg(R_A1) == 882 ? (carried >= 1) : kit::reg(R_A1) == 881 ? (carried >= 2) : 0;
    });
    fake_fn(eb::held_item_id::address, [] { kit::reg(R_V0) = 0; });
    psp_store_u32(0x09C121B0, ROSTER);
    // Gives the player's own position as the joint, so the distance is 0 and a matching roster
    // actor is within reach.
    fake_fn(eb::model_joint_position_get::address, [this] {
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A1) + 4 * i, psp_load_float(PC + 512 + 4 * i));
    });
    // The pick returns -1, which is what the strong ailment's sound is then logged with ("sound
    // -1").
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 39u);
      EXPECT_EQ(kit::reg(R_A2), 2u);
      EXPECT_EQ(kit::reg(R_A3), 40u);
      EXPECT_EQ(kit::reg(R_T0), 2u);
      kit::reg(R_V0) = 0xFFFFFFFF;
    });
    fake_logged(gs::entity_sound_request::address, "sound", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A2), 0u);
      EXPECT_EQ(kit::reg(R_A3), PC + 512);
      EXPECT_EQ(kit::reg(R_T0), 1u);
      EXPECT_EQ(kit::reg(R_T1), 0u);
    });
    fake_skills();
    fake_fn(eb::object_flag_word_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 0x100u);
      kit::reg(R_V0) = (psp_load_u32(PC + EFFECT_MASK) & kit::reg(R_A1)) != 0;
    });
    fake_fn(eb::player_status_exempt::address, [this] { kit::reg(R_V0) = exempt; });
    fake_logged(gs::status_effect_pulse::address, "pulse", [] { EXPECT_EQ(kit::reg(R_A0), PC); });
    // The timers start well above 1 so that no countdown runs out in a single pass unless a test
    // lowers it, and action set 1 is outside the excluded ones.
    psp_store_u16(PC + TICK_TIMER, 50);
    psp_store_u16(PC + FRAME_COUNTER, 20);
    psp_store_u16(PC + DRAIN_TIMER, 50);
    psp_store_u16(PC + SOUND_TIMER, 10);
    psp_store_u8(PC + PAIR_SET, 1);
  }
  // Sets the game's frame counter, a halfword that the periodic drains and effects test for
  // divisibility. Tests pass 1 to keep the 30-frame events out of the way.
  void frame(u32 counter) { psp_store_u16(GAME_STATE + 28, counter); }
  // A roster actor of kind 64 standing on the player, or none.
  void roster_actor(bool near) {
    psp_store_u32(ROSTER + 4640, near ? ROSTER_ACTOR : 0);
    psp_store_u8(ROSTER_ACTOR + 488, 64);
    psp_store_float(ROSTER_ACTOR + 544, 1.0f);
    psp_store_u8(ROSTER_ACTOR + 1589, 1);
  }
  // One update; its calls as the cases list them: "damage n" (the hit points taken off),
  // "effect n", "sound n", and "pulse a1 a2" (the pulse is asked every pass; the idle (0, 1) one is
  // shown only where a test looks at it).
  std::vector<std::string> update() {
    // Clearing first makes the result cover this pass alone, in call order.
    call_log.clear();
    reg(R_A0) = PC;
    run(gt::player_condition_update::address);
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      // Slot 26 receives the amount already negated, so 0xFFFFFFFF is turned back into "damage 1".
      if (c.name == "damage") out.push_back("damage " + std::to_string(-static_cast<s32>(c.arg(1))));
      if (c.name == "effect") out.push_back("effect " + std::to_string(c.arg(1)));
      if (c.name == "sound") out.push_back("sound " + std::to_string(static_cast<s32>(c.arg(1))));
      if (c.name == "pulse" && (log_idle_pulse || c.arg(1) != 0 || c.arg(2) != 1)) {
        out.push_back("pulse " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)));
      }
    }
    return out;
  }
  // Makes a current area record available and sets its drain kind at byte 60; with record left at
  // 0 there is no current area.
  void drain_area(u32 kind) {
    record = AREA_RECORD;
    psp_store_u8(AREA_RECORD + 60, kind);
  }
  using Log = std::vector<std::string>;

  u32 record = 0, knock_down = 0, carried = 0, exempt = 0;
  bool log_idle_pulse = false;
};

TEST_F(ConditionUpdateTest, ExcludedActionsLeaveEverythingAlone) {
  psp_store_u8(PC + STATUS_ACTIVE, 1);
  psp_store_u16(PC + AILMENT_SECONDS, 5);
  psp_store_u8(PC + AREA_STATUS, 1);
  // Set 3 is excluded whatever the number, as 0 and 200 stand for; sets 0 and 5 only by particular
  // numbers.
  const u32 excluded[][2] = {{3, 0}, {3, 200}, {0, 91}, {0, 115}, {0, 78}, {0, 87}, {0, 123}, {5, 10}, {5, 11}, {5, 12}, {5, 13}};
  for (const auto& p : excluded) {
    psp_store_u8(PC + PAIR_SET, p[0]);
    psp_store_u8(PC + PAIR_NUMBER, p[1]);
    EXPECT_EQ(update(), Log{}) << p[0] << " " << p[1];
    EXPECT_EQ(psp_load_u8(PC + STATUS_ACTIVE), 1u);
    EXPECT_EQ(psp_load_u16(PC + TICK_TIMER), 50u);
    EXPECT_EQ(psp_load_u16(PC + FRAME_COUNTER), 20u);
  }
  // Number 14 is just past the excluded run 10 to 13 of set 5, so the pass goes through and the
  // area status is pulsed.
  psp_store_u8(PC + PAIR_SET, 5);
  psp_store_u8(PC + PAIR_NUMBER, 14);
  EXPECT_EQ(update(), (Log{"pulse 1 1"}));
  EXPECT_EQ(psp_load_u8(PC + STATUS_ACTIVE), 1u);
}

TEST_F(ConditionUpdateTest, TheAilmentCountsSecondsAndTicks) {
  frame(1);
  psp_store_u16(PC + AILMENT_SECONDS, 1);
  psp_store_u16(PC + FRAME_COUNTER, 1);
  psp_store_u16(PC + TICK_TIMER, 1);
  // The second runs out in this pass, the tick of this pass still comes.
  psp_store_u32(PC + AILMENT_FLAGS, 0x10000);
  EXPECT_EQ(update(), (Log{"effect 3", "damage 1"}));
  EXPECT_EQ(psp_load_u16(PC + AILMENT_SECONDS), 0u);
  EXPECT_EQ(psp_load_u16(PC + FRAME_COUNTER), 30u);
  EXPECT_EQ(psp_load_u16(PC + TICK_TIMER), 30u) << "reloaded by the tick reset";
  // The next pass clears it, with its strong bit.
  psp_store_u32(PC + AILMENT_FLAGS, 0x18000);
  EXPECT_EQ(update(), Log{});
  EXPECT_EQ(psp_load_u32(PC + AILMENT_FLAGS), 0x10000u);
  EXPECT_EQ(psp_load_u16(PC + TICK_TIMER), 30u);
  psp_store_u32(PC + AILMENT_FLAGS, 0);

  // Away from expiry both frame timers go down by one and the seconds stay: a second is taken off
  // only when the frame counter runs out, after 30 frames.
  psp_store_u16(PC + AILMENT_SECONDS, 4);
  psp_store_u16(PC + FRAME_COUNTER, 2);
  psp_store_u16(PC + TICK_TIMER, 2);
  EXPECT_EQ(update(), Log{});
  EXPECT_EQ(psp_load_u16(PC + AILMENT_SECONDS), 4u);
  EXPECT_EQ(psp_load_u16(PC + FRAME_COUNTER), 1u);
  EXPECT_EQ(psp_load_u16(PC + TICK_TIMER), 1u);

  // The strong form: variant 13 and 2 hit points; a knock-down ends the pass.
  psp_store_u32(PC + AILMENT_FLAGS, 0x8000);
  // Serves as a witness: the sound step would count this down, so a remaining 5 shows that the
  // pass ended at the tick.
  psp_store_u16(PC + SOUND_TIMER, 5);
  knock_down = 1;
  EXPECT_EQ(update(), (Log{"effect 13", "damage 2"}));
  EXPECT_EQ(psp_load_u16(PC + SOUND_TIMER), 5u);
  EXPECT_EQ(psp_load_u16(PC + TICK_TIMER), 0u) << "no reload after a knock-down";
  // A negative ailment also ends it.
  psp_store_u16(PC + HIT_POINTS, 1000);
  // The seconds are a signed halfword, so 0xFFFF is -1. It is treated like 0: the field is set to
  // 0 and the strong bit cleared.
  psp_store_u16(PC + AILMENT_SECONDS, 0xFFFF);
  knock_down = 0;
  EXPECT_EQ(update(), Log{});
  EXPECT_EQ(psp_load_u16(PC + AILMENT_SECONDS), 0u);
  EXPECT_EQ(psp_load_u32(PC + AILMENT_FLAGS), 0u);
}

TEST_F(ConditionUpdateTest, TheStrongAilmentSoundsEvery20Frames) {
  frame(1);
  psp_store_u16(PC + AILMENT_SECONDS, 9);
  psp_store_u32(PC + AILMENT_FLAGS, 0x8000);
  // From 2, the first pass only counts to 1; the second reaches 0, plays the sound and reloads 20.
  psp_store_u16(PC + SOUND_TIMER, 2);
  EXPECT_EQ(update(), Log{});
  EXPECT_EQ(psp_load_u16(PC + SOUND_TIMER), 1u);
  EXPECT_EQ(update(), (Log{"sound -1"}));
  EXPECT_EQ(psp_load_u16(PC + SOUND_TIMER), 20u);
  // Every bit below 0x8000 is set but not the strong bit itself, so the sound timer is not even
  // counted down.
  psp_store_u32(PC + AILMENT_FLAGS, 0x7FFF);
  EXPECT_EQ(update(), Log{});
  EXPECT_EQ(psp_load_u16(PC + SOUND_TIMER), 20u);
}

TEST_F(ConditionUpdateTest, TheAilmentEffectFollowsTheConditionMask) {
  struct Case {
    u32 mask, counter;
    std::set<u32> skills;
    Log log;
  } cases[] = {
      {0x1, 30, {}, {"effect 3"}},          {0x4000, 60, {}, {"effect 13"}},   {0x4001, 90, {}, {"effect 13"}},
      {0x1, 31, {}, {}},                    {0x1, 30, {10}, {}},               {0x1, 120, {10}, {"effect 3"}},
      {0xBFFE, 0, {}, {}},                  {0x4000, 0, {10}, {"effect 13"}},
  };
  psp_store_u16(PC + AILMENT_SECONDS, 100);  // its counters run, its tick is far off
  for (const Case& c : cases) {
    psp_store_u16(PC + CONDITION_MASK, c.mask);
    frame(c.counter);
    skills = c.skills;
    EXPECT_EQ(update(), c.log) << std::hex << c.mask << " " << std::dec << c.counter;
  }
}

TEST_F(ConditionUpdateTest, TheCarriedDrainEvery30Frames) {
  struct Case {
    u32 carried, counter;
    Log log;
  } cases[] = {{1, 30, {"damage 1"}}, {2, 0, {"damage 2"}}, {2, 31, {}}, {0, 30, {}}};
  for (const Case& c : cases) {
    carried = c.carried;
    frame(c.counter);
    EXPECT_EQ(update(), c.log) << c.carried << " " << c.counter;
  }
  // A knock-down ends the pass before the area drain and the statuses.
  carried = 1;
  frame(60);
  knock_down = 1;
  // The area drain is due in this very pass and the area status would add "pulse 1 1", so the
  // timer left at 1 and the single log entry show that neither step was reached.
  drain_area(1);
  psp_store_u16(PC + DRAIN_TIMER, 1);
  psp_store_u8(PC + AREA_STATUS, 1);
  EXPECT_EQ(update(), (Log{"damage 1"}));
  EXPECT_EQ(psp_load_u16(PC + DRAIN_TIMER), 1u);
}

TEST_F(ConditionUpdateTest, TheAreaDrainPeriodsAndExemptions) {
  frame(1);
  struct Case {
    u32 kind;
    std::set<u32> skills;
    u32 effects, guard;
    u32 period;  // 0: no drain at all
  } cases[] = {
      {1, {}, 0, 0, 90},          {1, {124}, 0, 0, 60},       {1, {125}, 0, 0, 45},       {1, {124, 125}, 0, 0, 60},
      {1, {122}, 0, 0, 0},        {1, {123}, 0, 0, 0},        {1, {}, 0x100, 0, 0},       {1, {}, 0xFEFF, 0, 90},
      {1, {}, 0, 1, 0},           {2, {}, 0, 0, 60},          {2, {124}, 0, 0, 40},       {2, {125}, 0, 0, 30},
      {2, {122}, 0, 0, 180},      {2, {122, 124}, 0, 0, 40},  {2, {122, 125}, 0, 0, 30},  {2, {123}, 0, 0, 0},
      {2, {}, 0x100, 0, 0},       {3, {}, 0, 0, 0},           {0, {}, 0, 0, 0},           {0xFF, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    drain_area(c.kind);
    skills = c.skills;
    psp_store_u32(PC + EFFECT_MASK, c.effects);
    psp_store_u16(PC + AREA_GUARD, c.guard);
    // Starting at 2 shows both halves in two passes: the first counts to 1, the second drains and
    // reloads the period. A stopped drain leaves the 2 untouched.
    psp_store_u16(PC + DRAIN_TIMER, 2);
    EXPECT_EQ(update(), Log{}) << c.kind;
    EXPECT_EQ(psp_load_u16(PC + DRAIN_TIMER), c.period ? 1u : 2u) << c.kind;
    EXPECT_EQ(update(), c.period ? Log{"damage 1"} : Log{}) << c.kind << " " << c.skills.size();
    EXPECT_EQ(psp_load_u16(PC + DRAIN_TIMER), c.period ? c.period : 2u) << c.kind << " " << c.skills.size();
  }
  // A drain that knocks the player down ends the pass before the statuses.
  drain_area(2);
  skills = {};
  psp_store_u32(PC + EFFECT_MASK, 0);
  psp_store_u16(PC + AREA_GUARD, 0);
  // A negative timer counts as run out. The period is reloaded even though this drain knocks the
  // player down, unlike the ailment's tick timer, which stays at 0.
  psp_store_u16(PC + DRAIN_TIMER, 0xFFFF);
  psp_store_u8(PC + AREA_STATUS, 1);
  knock_down = 1;
  EXPECT_EQ(update(), (Log{"damage 1"}));
  EXPECT_EQ(psp_load_u16(PC + DRAIN_TIMER), 60u);
}

TEST_F(ConditionUpdateTest, NoCurrentAreaRecordMeansNoDrain) {
  record = 0;
  // The timer would run out in this pass if there were a record; it must not move without one.
  psp_store_u16(PC + DRAIN_TIMER, 1);
  EXPECT_EQ(update(), Log{});
  EXPECT_EQ(psp_load_u16(PC + DRAIN_TIMER), 1u);
}

TEST_F(ConditionUpdateTest, TheStatusGate) {
  psp_store_u8(PC + AREA_STATUS, 1);
  struct Case {
    u32 set, number, activity, block, exempt;
    // In set 2 only certain numbers let the status through, 2 and 39 being among those that do
    // not. Activity 2 blocks but 1 does not, a block timer of 0x8000 blocks although it is
    // negative as a halfword, and the exemption counts only when its result is 1, not 2.
    bool pulses;
  } cases[] = {
      {2, 1, 0, 0, 0, true},  {2, 3, 0, 0, 0, true},  {2, 8, 0, 0, 0, true},   {2, 10, 0, 0, 0, true},
      {2, 11, 0, 0, 0, true}, {2, 12, 0, 0, 0, true}, {2, 38, 0, 0, 0, true},  {2, 2, 0, 0, 0, false},
      {2, 39, 0, 0, 0, false}, {4, 0, 0, 0, 0, false}, {1, 0, 2, 0, 0, false}, {1, 0, 1, 0, 0, true},
      {1, 0, 0, 0x8000, 0, false}, {1, 0, 0, 0, 1, false}, {1, 0, 0, 0, 2, true}, {0, 5, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + PAIR_SET, c.set);
    psp_store_u8(PC + PAIR_NUMBER, c.number);
    psp_store_u8(PC + ACTIVITY, c.activity);
    psp_store_u16(PC + BLOCK_TIMER, c.block);
    exempt = c.exempt;
    EXPECT_EQ(update(), c.pulses ? Log{"pulse 1 1"} : Log{}) << c.set << " " << c.number << " " << c.activity;
  }
}

TEST_F(ConditionUpdateTest, TheStatusKindsTheirCancelsAndEffects) {
  log_idle_pulse = true;
  // Frame 8 is a multiple of the kind 2 drain's default period of 8, so that drain shows up, but
  // not of 30, which keeps the carried drain and the mask effect away.
  frame(8);
  struct Case {
    u32 area_status, near;
    std::set<u32> skills;
    Log log;
    u32 active, seconds;
  } cases[] = {
      {1, 0, {}, {"pulse 1 1"}, 1, 10},
      {1, 1, {}, {"pulse 1 1"}, 1, 10},
      {1, 0, {11}, {"pulse 0 0"}, 0, 3},
      {1, 0, {208}, {"pulse 0 0"}, 0, 3},
      {1, 0, {214}, {"pulse 0 0"}, 0, 3},
      {1, 0, {178}, {"pulse 1 1"}, 1, 10},
      {2, 0, {}, {"pulse 2 1", "damage 1"}, 1, 3},
      {2, 0, {212}, {"pulse 0 0"}, 0, 3},
      {2, 0, {11}, {"pulse 2 1", "damage 1"}, 1, 3},
      {0, 1, {}, {"pulse 2 0", "damage 1"}, 1, 3},
      {0, 1, {178}, {"pulse 0 1"}, 0, 3},
      {0, 1, {212}, {"pulse 0 1"}, 0, 3},
      {0, 0, {}, {"pulse 0 1"}, 0, 3},
      {3, 0, {11, 178}, {"pulse 3 1"}, 0, 3},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + AREA_STATUS, c.area_status);
    roster_actor(c.near != 0);
    skills = c.skills;
    psp_store_u16(PC + AILMENT_SECONDS, 3);
    psp_store_u16(PC + FRAME_COUNTER, 20);
    // The 7 is a value the update does not produce here, so reading 0 or 1 afterwards proves that
    // the byte was written.
    psp_store_u8(PC + STATUS_ACTIVE, 7);
    EXPECT_EQ(update(), c.log) << c.area_status << " " << c.near;
    EXPECT_EQ(psp_load_u8(PC + STATUS_ACTIVE), c.active) << c.area_status << " " << c.near;
    EXPECT_EQ(psp_load_u16(PC + AILMENT_SECONDS), c.seconds) << c.area_status << " " << c.near;
  }
  psp_store_u8(PC + AREA_STATUS, 1);
  skills = {};
  // Kind 1 raises shorter ailments to 10 seconds, as 3 became 10 above, but must not shorten one
  // of 12.
  psp_store_u16(PC + AILMENT_SECONDS, 12);
  update();
  EXPECT_EQ(psp_load_u16(PC + AILMENT_SECONDS), 12u) << "only a floor";
}

TEST_F(ConditionUpdateTest, TheKind2StatusDrainPeriods) {
  psp_store_u8(PC + AREA_STATUS, 2);
  struct Case {
    std::set<u32> skills;
    u32 period;
  } cases[] = {{{}, 8}, {{177}, 16}, {{179}, 6}, {{180}, 4}, {{177, 179}, 16}, {{179, 180}, 6}};
  for (const Case& c : cases) {
    skills = c.skills;
    // 48 is the least common multiple of the periods 4, 6, 8 and 16, so each of them completes
    // whole cycles. The pulse comes in each pass, the damage only on multiples.
    for (u32 counter = 1; counter <= 48; ++counter) {
      frame(counter);
      const Log expected = counter % c.period == 0 ? Log{"pulse 2 1", "damage 1"} : Log{"pulse 2 1"};
      EXPECT_EQ(update(), expected) << c.period << " " << counter;
    }
  }
}

TEST_F(ConditionUpdateTest, ARemotePlayerGetsOnlyTheCountersTicksAndPulse) {
  make_remote();
  frame(30);
  // Everything below is set up to act at once on a local player: timers at 1, frame 30, both mask
  // bits, two drain items and an area status.
  psp_store_u16(PC + AILMENT_SECONDS, 5);
  psp_store_u16(PC + TICK_TIMER, 1);
  psp_store_u32(PC + AILMENT_FLAGS, 0x8000);
  psp_store_u16(PC + CONDITION_MASK, 0x4001);
  psp_store_u16(PC + SOUND_TIMER, 1);
  carried = 2;
  drain_area(1);
  psp_store_u16(PC + DRAIN_TIMER, 1);
  psp_store_u8(PC + AREA_STATUS, 1);
  EXPECT_EQ(update(), (Log{"pulse 1 1"})) << "a remote player's damage does nothing";
  EXPECT_EQ(psp_load_u16(PC + TICK_TIMER), 20u) << "the strong ailment's tick still reloads";
  EXPECT_EQ(psp_load_u16(PC + SOUND_TIMER), 1u);
  EXPECT_EQ(psp_load_u16(PC + DRAIN_TIMER), 1u);
  EXPECT_EQ(psp_load_u8(PC + STATUS_ACTIVE), 0u);
  // Kind 1 would have raised this to 10 on a local player.
  EXPECT_EQ(psp_load_u16(PC + AILMENT_SECONDS), 5u);
  EXPECT_EQ(calls(eb::pouch_count_item::address), 0u);
}

}  // namespace
