/*
 * Checks the two actions built on motions 405 and 410 by running frames and comparing the call
 * log, the step and the wait counter. The first action goes from 405 to 410 and then asks for (0,
 * 47) or, for a remote player, runs out its motion. The item use goes from 410 to 405 and, for
 * item 1260 in network play, holds between them while a counter runs and a watched record byte is
 * set. The tests choose the path through the locality, network, item and answer setters, and the
 * log holds one frame's calls.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

constexpr u32 NET = 0x08C3D000;

class Motion405410Test : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_mode();
    // The notice is sent through the object pointer held at this address, so the fake below can
    // check that NET arrives in a0.
    psp_store_u32(0x09A1DAEC, NET);
    pc_logged(gt::skill_motion_bonus_apply::address, "boost", {});
    pc_logged(gt::item_use_spawn_task_object::address, "spawn", {});
    logged(gt::player_zone_36_item_use::address, "use_1260", {}, [this] { return used; });
    fake_fn(eb::member_byte_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORLD);
      log.push_back("slot_set " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
    });
    fake_fn(eb::member_byte_flag::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORLD);
      log.push_back("slot_test " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = slot_taken;
    });
    fake_fn(eb::net_shared_msg_send::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), NET);
      EXPECT_EQ(kit::reg(R_A2), kit::reg(R_SP) + 24);  // a record of the caller's frame
      log.push_back("notice " + num(kit::reg(R_A1)));
    });
  }
  void network(bool on) { psp_store_u32(WORK + 0xF7A57C, on ? 0x11 : 0x10); }
  void item(u32 id) { psp_store_u16(PC + 1684, id); }
  void use() { tick(gt::action_item_use_410::address, 0xDEAD); }
  // Sign-extended like the action's own test, which waits only while the count is above 0.
  s32 wait() const { return static_cast<s16>(psp_load_u16(PC + 1516)); }
  // Player record 3's watched byte.
  void watched(u8 v) { psp_store_u8(GAME_STATE + 140 * 3 + 48, v); }

  // By default the item use succeeds and the slot is free, so a local network use of 1260 reaches
  // the notice if the mode check also answers 0.
  u32 used = 1, slot_taken = 0;
};

TEST_F(Motion405410Test, Motion405Then410HandsTheLocalPlayerOver) {
  tick(gt::action_motion405_410::address);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 405 -14 0", "boost"}));
  at_frame(129.0f);
  tick(gt::action_motion405_410::address);
  EXPECT_EQ(step(), 1u);
  at_frame(130.0f);
  tick(gt::action_motion405_410::address);
  EXPECT_EQ(log, (Log{"reached 130", "motion 410 4 0"}));
  EXPECT_EQ(step(), 2u);
  at_frame(59.0f);
  tick(gt::action_motion405_410::address);
  EXPECT_EQ(log, (Log{"reached 60"}));
  at_frame(60.0f);
  // The ended motion must not matter in step 2, where only frame 60 is tested.
  motion_running(false);
  // The step stays 2 after the request, so a second frame repeats it.
  for (int n = 0; n < 2; ++n) {
    tick(gt::action_motion405_410::address);
    EXPECT_EQ(log, (Log{"reached 60", "request 0 47 12"}));
    EXPECT_EQ(step(), 2u);
  }
  // At the same frame, a remote player moves to step 3 without a request and later leaves through
  // change 10 when the motion ends.
  make_remote();
  tick(gt::action_motion405_410::address);
  EXPECT_EQ(log, (Log{"reached 60"}));
  EXPECT_EQ(step(), 3u);
  motion_running(true);
  tick(gt::action_motion405_410::address);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  tick(gt::action_motion405_410::address);
  EXPECT_EQ(log, (Log{"change 10"}));
}

TEST_F(Motion405410Test, ItemUseFirstFrameByItemAndPlay) {
  const struct {
    bool remote, net;
    // For a local network use of 1260, a nonzero mode answer stops before the slot test, and a
    // taken slot stops before the notice. Only the case that passes both starts the 1800-frame
    // wait.
    u32 item, used, mode, slot;
    Log effect;
    s32 wait;
  } CASES[] = {
      {false, false, 12, 1, 0, 0, {"spawn"}, 0},
      {false, true, 12, 1, 0, 0, {"spawn"}, 0},
      {true, false, 12, 1, 0, 0, {}, 0},
      {true, true, 1260, 1, 0, 0, {}, 0},
      {false, false, 1260, 1, 0, 0, {"use_1260", "slot_set 0 127"}, 0},
      {false, false, 1260, 0, 0, 0, {"use_1260"}, 0},
      {false, true, 1260, 1, 1, 0, {"mode"}, 0},
      {false, true, 1260, 1, 0, 1, {"mode", "slot_test 0"}, 0},
      {false, true, 1260, 1, 0, 0, {"mode", "slot_test 0", "notice 7"}, 1800},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.remote) + " net " + std::to_string(c.net) + " item " + std::to_string(c.item) +
                 " used " + std::to_string(c.used) + " mode " + std::to_string(c.mode) + " slot " + std::to_string(c.slot));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    network(c.net);
    item(c.item);
    used = c.used;
    mode_answer = c.mode;
    slot_taken = c.slot;
    set_step(0);
    // Stale values: 77 must be overwritten on every path, while the 9 below survives unless a wait
    // starts.
    psp_store_u16(PC + 1516, 77);
    psp_store_u8(PC + 1518, 9);
    // This byte names the record to watch; it is copied to +1518 together with the start of the
    // wait.
    psp_store_u8(GAME_STATE + 1056, 3);
    use();
    Log want = {"anim 0 0 0", "motion 410 0 60", "boost"};
    want.insert(want.end(), c.effect.begin(), c.effect.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(wait(), c.wait);
    EXPECT_EQ(psp_load_u8(PC + 1518), c.wait ? 3u : 9u);
  }
}

TEST_F(Motion405410Test, NetworkWaitEndsOnTheRecordOrTheCountdown) {
  network(true);
  item(1260);
  psp_store_u8(GAME_STATE + 1056, 3);
  use();
  ASSERT_EQ(wait(), 1800);
  watched(1);
  for (int n = 0; n < 10; ++n) use();  // motion 410 runs: the countdown runs too
  EXPECT_EQ(wait(), 1790);
  EXPECT_EQ(step(), 1u);
  motion_running(false);
  // The frame in which the motion ends still counts down, from 1790 to 1789, then parks in step 2
  // because the record is marked.
  use();
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(wait(), 1789);
  EXPECT_EQ(log, Log{});
  use();
  EXPECT_EQ(step(), 2u);
  watched(0);
  // The count drops before the test, so it goes 1788 to 1787 even in the frame where the cleared
  // record releases the wait.
  use();
  EXPECT_EQ(log, (Log{"motion 405 -4 206"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(wait(), 1787);

  // The countdown alone: it runs out on the frame it reaches 0.
  set_step(2);
  watched(1);
  // From 2, the first frame leaves 1 and still waits; the second leaves 0 and goes on although the
  // record is still marked.
  psp_store_u16(PC + 1516, 2);
  use();
  EXPECT_EQ(step(), 2u);
  use();
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(wait(), 0);
}

TEST_F(Motion405410Test, RecordAlreadyClearPassesTheWaitInOneFrame) {
  network(true);
  item(1260);
  psp_store_u8(GAME_STATE + 1056, 3);
  use();
  watched(0);
  motion_running(false);
  // Step 2 is stored and passed within this one call: the wait test fails at once and control
  // falls through to the start of 405 and step 3.
  use();
  EXPECT_EQ(log, (Log{"motion 405 -4 206"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(wait(), 1799);
}

TEST_F(Motion405410Test, WithoutTheNetworkedItemThereIsNoWait) {
  for (bool net : {false, true}) {
    SCOPED_TRACE(net);
    network(net);
    // Each pass lacks one of the two conditions: item 1260 without network play, then network play
    // with item 12.
    item(net ? 12 : 1260);
    set_step(1);
    psp_store_u16(PC + 1516, 0);
    // A marked record would hold a real wait, so reaching step 3 below shows that it was not
    // consulted.
    watched(1);
    motion_running(true);
    use();
    EXPECT_EQ(wait(), 0);  // not counted down
    motion_running(false);
    use();
    EXPECT_EQ(log, (Log{"motion 405 -4 206"}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(wait(), 0);
    // Step 3 does nothing while 405 runs and asks for the change once it has ended.
    motion_running(true);
    use();
    EXPECT_EQ(log, Log{});
    motion_running(false);
    use();
    EXPECT_EQ(log, (Log{"change 10"}));
  }
}

}  // namespace
