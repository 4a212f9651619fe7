// The player's damage routine, the carried drain items and the roster actors' reach.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the player's damage routine, carried drain count and roster reach probe for real and checks
// their results, the fields they leave and the calls they make. The constants are byte offsets in
// the player record and guest addresses for the faked surroundings. Each helper loads the argument
// registers, runs one routine and returns v0, while the fakes answer from the fixture's members,
// which a test sets beforehand. Several fakes and cases put extra bits above the byte or halfword
// that counts, to pin down how wide each comparison is.
constexpr u32 HIT_POINTS = 740, SHADOW = 1052, ACTIVITY = 640, PAIR_SET = 664, PAIR_NUMBER = 665;
constexpr u32 WORK = 0x08C80000, MENU = 0x08C48000, ROSTER = 0x08C4A000;
constexpr u32 SLOT_ADD_HIT_POINTS = 0x08C30000, SLOT_SET_ACTION = 0x08C30100;

class PlayerDamageTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09C121B0, ROSTER);
    // Slots 26 and 27 of the player's table lie at bytes 104 and 108 (26 x 4, 27 x 4).
    psp_store_u32(TABLE + 104, SLOT_ADD_HIT_POINTS);
    psp_store_u32(TABLE + 108, SLOT_SET_ACTION);
    // Really changes the hit points, because the routine reads them back after the call to decide
    // whether the player is down. The sum wraps to a halfword: 100 plus 0xFFFFFFFF is stored as
    // 99.
    fake_fn(SLOT_ADD_HIT_POINTS, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      added = kit::reg(R_A1);
      psp_store_u16(PC + HIT_POINTS, psp_load_u16(PC + HIT_POINTS) + kit::reg(R_A1));
    });
    fake_logged(SLOT_SET_ACTION, "set_action", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
    });
    fake_logged(eb::player_down_event_test::address, "down_event", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = down_event;
    });
    fake_logged(gt::player_down_notify::address, "down_notify", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
    });
    fake_logged(gt::player_knock_down::address, "knock_down", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      EXPECT_EQ(kit::reg(R_A2), 9u);
      // The 0x200 is noise above the result byte: 0x201 must read as a match and 0x200 as none, so
      // the caller has to mask with 0xFF.
      kit::reg(R_V0) = psp_load_u8(PC + PAIR_SET) == 0 && psp_load_u8(PC + PAIR_NUMBER) == 9 ? 0x201 : 0x200;
    });
    fake_fn(eb::pouch_count_item::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      // An item the test did not list is created with a count of 0.
      kit::reg(R_V0) = pouch[kit::reg(R_A1)];
    });
    fake_fn(eb::held_item_id::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      kit::reg(R_V0) = held;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A2), 2u);
      // Looks up the joint by actor address, so an actor has to be placed through actor(), which
      // registers it.
      const auto& p = joints.at(kit::reg(R_A0));
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A1) + 4 * i, p[i]);
    });
  }
  u32 damage(u32 amount, u32 keep) {
    reg(R_A0) = PC;
    reg(R_A1) = amount;
    reg(R_A2) = keep;
    run(gt::player_apply_damage::address);
    return reg(R_V0);
  }
  u32 drain_count() {
    reg(R_A0) = PC;
    run(gt::player_carried_drain_count::address);
    return reg(R_V0);
  }
  // A roster actor of kind 64 in the player's area at slot `slot`, its joint 2 at `joint`.
  u32 actor(u32 slot, std::vector<f32> joint, f32 size = 1.0f, u32 kind = 64) {
    const u32 a = 0x08D00000 + 0x2000 * slot;
    psp_store_u32(ROSTER + 4640 + 4 * slot, a);
    psp_store_u8(a + 488, kind);
    psp_store_float(a + 544, size);
    psp_store_u16(a + 666, 7);
    psp_store_u8(a + 1589, 1);
    joints[a] = joint;
    return a;
  }
  u32 near() {
    reg(R_A0) = PC;
    run(gt::player_near_roster_actor::address);
    return reg(R_V0);
  }

  // The calls in call_log as the test reads them.
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "set_action")
        out.push_back("set_action " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " +
                      std::to_string(c.arg(3)));
      if (c.name == "down_event") out.push_back("down_event");
      if (c.name == "down_notify") out.push_back("down_notify");
      if (c.name == "knock_down") out.push_back("knock_down");
    }
    return out;
  }
  std::map<u32, u32> pouch;
  std::map<u32, std::vector<f32>> joints;
  u32 added = 0, down_event = 0, held = 0;
};

TEST_F(PlayerDamageTest, DamageTakesTheNegatedAmountThroughSlot26AndKeepsTheShadowOnRequest) {
  struct Case {
    u32 hit_points, amount, keep;
    u32 added, shadow;
  } cases[] = {
      {100, 1, 0, 0xFFFFFFFF, 55},
      {100, 2, 1, 0xFFFFFFFE, 98},
      {100, 0xFFFF, 0x10000, 1, 55},      // only the halfwords count: -1 heals, 0x10000 keeps nothing
  };
  for (const Case& c : cases) {
    psp_store_u16(PC + HIT_POINTS, c.hit_points);
    psp_store_u16(PC + SHADOW, 55);
    EXPECT_EQ(damage(c.amount, c.keep), 0u) << c.amount;
    EXPECT_EQ(added, c.added) << c.amount;
    EXPECT_EQ(psp_load_u16(PC + SHADOW), c.shadow) << c.amount;
  }
  EXPECT_TRUE(log().empty());
  // -(-32768) is -32768 again as a halfword: it passes on sign-extended.
  psp_store_u16(PC + HIT_POINTS, 100);
  // The stored sum is 100 + 0x8000 = 0x8064, negative as a signed halfword, so the player goes
  // down and the result is 1.
  EXPECT_EQ(damage(0x18000, 0), 1u);
  EXPECT_EQ(added, 0xFFFF8000u);
}

TEST_F(PlayerDamageTest, DamageToZeroKnocksDownOrStartsTheDownAction) {
  struct Case {
    u32 hit_points, amount, activity, pair_number, online, local_event;
    u32 result;
    std::vector<std::string> calls;
  } cases[] = {
      {2, 2, 0, 0, 0, 0, 1, {"knock_down"}},                      // exactly 0 is down
      {1, 2, 1, 0, 0, 0, 1, {"knock_down"}},
      {3, 2, 0, 0, 0, 0, 0, {}},                                  // 1 left: alive
      {2, 2, 2, 0, 0, 0, 0, {"set_action 0 9 0"}},                // activity 2: the down action
      {2, 2, 2, 9, 0, 0, 0, {}},                                  // already in it
      {2, 2, 0, 0, 1, 1, 1, {"down_event", "down_notify", "knock_down"}},
      {2, 2, 0, 0, 1, 0x101, 1, {"down_event", "down_notify", "knock_down"}},  // the result byte
      {2, 2, 0, 0, 1, 2, 1, {"down_event", "knock_down"}},
      {2, 2, 2, 0, 1, 0, 0, {"down_event", "set_action 0 9 0"}},
      {2, 2, 0, 0, 2, 1, 1, {"knock_down"}},                      // bit 0 of the network word only
  };
  for (const Case& c : cases) {
    call_log.clear();
    psp_store_u16(PC + HIT_POINTS, c.hit_points);
    psp_store_u16(PC + SHADOW, 44);
    psp_store_u8(PC + ACTIVITY, c.activity);
    psp_store_u8(PC + PAIR_SET, 0);
    psp_store_u8(PC + PAIR_NUMBER, c.pair_number);
    psp_store_u32(WORK + 0xF7A57C, c.online);
    down_event = c.local_event;
    EXPECT_EQ(damage(c.amount, 0), c.result) << c.hit_points << " " << c.activity << " " << c.online;
    EXPECT_EQ(log(), c.calls) << c.hit_points << " " << c.activity << " " << c.online;
    // At 0 or below the shadow is cleared even though the keep flag is 0; with 1 hit point left it
    // is not touched.
    EXPECT_EQ(psp_load_u16(PC + SHADOW), c.hit_points > c.amount ? 44u : 0u);
  }
}

TEST_F(PlayerDamageTest, OnlyTheLocalPlayerTakesDamageOrCountsDrains) {
  make_remote();
  // With 1 hit point a loss of 5 would be fatal, and the pouch holds a drain item; the remote
  // player must still get 0 from both routines before either reaches slot 26 or the pouch.
  psp_store_u16(PC + HIT_POINTS, 1);
  pouch[882] = 1;
  EXPECT_EQ(damage(5, 1), 0u);
  EXPECT_EQ(drain_count(), 0u);
  EXPECT_EQ(psp_load_u16(PC + HIT_POINTS), 1u);
  EXPECT_EQ(calls(SLOT_ADD_HIT_POINTS), 0u);
  EXPECT_EQ(calls(eb::pouch_count_item::address), 0u);
}

TEST_F(PlayerDamageTest, Item882CountsOnceAndItem881OnlyFromThePouch) {
  struct Case {
    u32 pouch882, held, pouch881, count;
  } cases[] = {
      {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 882, 0, 1}, {3, 882, 0, 1}, {0, 0, 1, 1}, {0, 881, 0, 0},
      {1, 882, 5, 2}, {0, 0x10372, 1, 2},  // the held id's low half
      {0xFFFF, 0, 0, 0},                   // a negative count is none
      {0x10000, 0, 0x10001, 1},            // the counts are halfwords
  };
  for (const Case& c : cases) {
    pouch = {{882, c.pouch882}, {881, c.pouch881}};
    held = c.held;
    EXPECT_EQ(drain_count(), c.count) << c.pouch882 << " " << c.held << " " << c.pouch881;
  }
}

TEST_F(PlayerDamageTest, ARosterActorReachesThePlayerWithin750TimesItsSize) {
  psp_store_u16(PC + 666, 7);
  psp_store_float(PC + 512, 100.0f);
  psp_store_float(PC + 516, 0.0f);
  psp_store_float(PC + 520, 0.0f);
  EXPECT_EQ(near(), 0u);  // an empty roster
  // The actor stands 750 away along z with size 1.0, and the probe rejects only distances greater
  // than the reach, so equality counts.
  const u32 a = actor(0, {100.0f, 0.0f, 750.0f});  // slot 0 is looked at too
  EXPECT_EQ(near(), 1u) << "exactly at the reach";
  joints[a] = {100.0f, 0.0f, 751.0f};
  EXPECT_EQ(near(), 0u);
  psp_store_float(a + 544, 2.0f);
  joints[a] = {1000.0f, 0.0f, 1200.0f};  // 900 x 1200: 1500 = 750 x 2
  EXPECT_EQ(near(), 1u);
  // One unit of height makes the distance slightly more than 1500, which shows that all three axes
  // are measured.
  joints[a] = {1000.0f, 1.0f, 1200.0f};
  EXPECT_EQ(near(), 0u);
}

TEST_F(PlayerDamageTest, OnlyPresentRosterActorsOfKinds64And65InTheAreaCount) {
  psp_store_u16(PC + 666, 7);
  struct Case {
    u32 kind, area, presence;
    u32 result;
  } cases[] = {{64, 7, 1, 1}, {65, 7, 0xFF, 1}, {63, 7, 1, 0}, {66, 7, 1, 0}, {64, 8, 1, 0}, {65, 0x10007, 1, 1}, {64, 7, 0, 0}};
  for (const Case& c : cases) {
    const u32 a = actor(19, {0.0f, 0.0f, 0.0f}, 1.0f, c.kind);
    psp_store_u16(a + 666, c.area);
    psp_store_u8(a + 1589, c.presence);
    EXPECT_EQ(near(), c.result) << c.kind << " " << c.area << " " << c.presence;
  }
  // The slots before a far actor and after it are all looked at.
  actor(0, {5000.0f, 0.0f, 0.0f});
  actor(19, {5000.0f, 0.0f, 0.0f});
  EXPECT_EQ(near(), 0u);
  actor(10, {10.0f, 0.0f, 0.0f});
  EXPECT_EQ(near(), 1u);
}

TEST_F(PlayerDamageTest, TheLoopHeadResumesAtTheSlotInS1) {
  psp_store_u16(PC + 666, 7);
  actor(2, {0.0f, 0.0f, 0.0f});
  const u32 later = actor(12, {0.0f, 0.0f, 0.0f});
  // Entered at the loop head inside the routine's frame with s1 = 3: slot 2 is not looked at.
  // The joint query of the first actor asked ends the run: the caller's registers are not in
  // this hand-made frame.
  std::vector<u32> asked;
  fake_fn(eb::model_joint_position_get::address, [&] {
    asked.push_back(kit::reg(R_A0));
    EXPECT_EQ(kit::reg(R_A1), kit::reg(R_SP));
    end_run();
  });
  // Entering at the loop head skips the routine's opening, so the test supplies what that would
  // have set: the 64-byte frame, the player in s2, the next slot in s1 and the reach factor in
  // f20.
  reg(R_SP) -= 64;
  reg(R_S2) = PC;
  reg(R_S1) = 3;
  guest_regs.f[20] = 750.0f;
  call(0x09a6df8c);
  // A single entry for slot 12 shows that the scan went on from slot 3 and did not go back to the
  // matching actor in slot 2.
  EXPECT_EQ(asked, std::vector<u32>{later});
}

}  // namespace
