/*
 * Runs the handlers of motions 800 to 809 one frame at a time against faked callees, comparing the
 * calls a frame makes and the character fields it leaves. A test seeds fields that the first frame
 * must replace, runs start() for step 0, then sets the motion time, the crossed frames or the
 * motion's end and runs frame() again. The log holds the calls of one frame, so an empty log means
 * that frame made no logged call, while the claims counter runs on until a test zeroes it.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

class Motions800Test : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    fake_mode();
    fake_ui_push();
    fake_give();
    fake_sounds();
    fake_crossing();
    // The arguments are checked inside the fake because the log entry carries only a name.
    fake_fn(eb::camera_player_heading_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("camera");
    });
    pc_logged(gs::managed_object_spawn_class_e::address, "spawn_e", {R_A1});
    pc_logged(gt::player_action_80_step::address, "input_step", {});
    // Item 55 is what motion 809's give call must name, and it serves motion 805 as an item other
    // than 139.
    psp_store_u16(PC + 1684, 55);
  }
  // The default variant is a junk a1 for handlers that the dispatcher enters without one, so a
  // handler that began to read it would behave oddly here.
  void frame(u32 address, u32 variant = 0xDEAD) { tick(address, variant); }
  // A first frame: the common start fields are checked.
  void start(u32 address, u32 variant = 0xDEAD) {
    // The 3 at +1012 must become 0 on each first frame. The 0x18 at +1040 is left for the caller
    // to check, since motions 801 and 802 keep it while others clear bit 0x8 and leave 0x10.
    set_step(0);
    psp_store_u32(PC + 1012, 3);
    psp_store_u32(PC + 1040, 0x18);
    frame(address, variant);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  }

};

TEST_F(Motions800Test, Motion800TurnsTheCameraAndSoundsNearItsEnd) {
  psp_store_u8(PC + 470, 1);
  psp_store_u16(PC + 1688, 5);
  psp_store_u8(PC + 1690, 5);
  start(gt::action_motion800_camera::address);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 800 -4 0", "camera"}));
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  EXPECT_EQ(psp_load_u16(PC + 1688), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1690), 0u);
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  // With the end at 100 the sound is due from 84, 16 frames earlier: 83.5 stays silent and 84.0
  // sounds.
  set_f(156, 100.0f);
  at_frame(83.5f);
  frame(gt::action_motion800_camera::address);
  EXPECT_EQ(log, Log{});
  at_frame(84.0f);
  frame(gt::action_motion800_camera::address);
  EXPECT_EQ(log, (Log{"area 4"}));
  frame(gt::action_motion800_camera::address);
  EXPECT_EQ(log, Log{});  // once
  motion_running(false);
  frame(gt::action_motion800_camera::address);
  EXPECT_EQ(log, (Log{"request 0 85 2"}));
}

TEST_F(Motions800Test, Motion800OfAnotherPlayerOrANaNEndHasNoSound) {
  set_step(1);
  // Every ordered comparison with NaN is false, so the sound has to depend on a comparison that
  // holds, not on the failure of the opposite one.
  set_f(156, std::numeric_limits<f32>::quiet_NaN());
  frame(gt::action_motion800_camera::address);
  EXPECT_EQ(log, Log{});
  make_remote();
  // An end of 10 puts the sound's start at -6, so frame 9 is past it and only the remote player
  // index keeps the log empty.
  set_f(156, 10.0f);
  at_frame(9.0f);
  claims = 0;
  frame(gt::action_motion800_camera::address);
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(claims, 0);
}

TEST_F(Motions800Test, Motions801And802ReturnToIdle) {
  // Variant 0 alone picks motion 801; 5 shows that values above 1 go to 802 as well. Each pass
  // sets the motion running again because the one before ended it.
  for (u32 variant : {0u, 1u, 5u}) {
    SCOPED_TRACE(variant);
    motion_running(true);
    claims = 0;
    start(gt::action_motion801_802_once::address, variant);
    EXPECT_EQ(log, (Log{"anim 0 0 0", variant == 0 ? "motion 801 0 0" : "motion 802 0 0"}));
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x18u);
    frame(gt::action_motion801_802_once::address, variant);
    EXPECT_EQ(log, Log{});
    motion_running(false);
    frame(gt::action_motion801_802_once::address, variant);
    EXPECT_EQ(log, (Log{"change 6"}));
  }
}

TEST_F(Motions800Test, Motion805SpawnsAtFrame104ThenAction80) {
  psp_store_u8(PC + 1520, 5);
  psp_store_u16(PC + 1682, 5);
  psp_store_u16(PC + 698, 0);
  start(gt::action_motion805_spawn::address);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "flags_set 0x80000", "motion 805 -2 0"}));
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  EXPECT_EQ(psp_load_u8(PC + 1520), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1682), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1680), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  frame(gt::action_motion805_spawn::address);
  EXPECT_EQ(log, (Log{"window 104"}));
  crossing = {104.0f};
  // Both passes spawn, so the crossing test alone decides and no mark holds back the second. The
  // spawn's a1 is 1 for item 139 and 0 for 55.
  for (u32 item : {55u, 139u}) {
    psp_store_u16(PC + 1684, item);
    frame(gt::action_motion805_spawn::address);
    EXPECT_EQ(log, (Log{"window 104", item == 139 ? "spawn_e 1" : "spawn_e 0"}));
  }
  crossing = {};
  motion_running(false);
  frame(gt::action_motion805_spawn::address);
  EXPECT_EQ(log, (Log{"window 104", "request 0 80 0"}));
}

TEST_F(Motions800Test, Motions804And806WaitUnderTheInputStep) {
  for (u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    psp_store_u32(PC + 1044, 3);
    psp_store_u8(PC + 471, 3);
    psp_store_u16(PC + 698, 0);
    start(gt::action_motion804_806_wait::address, variant);
    EXPECT_EQ(log, (Log{"anim 0 0 0", "flags_set 0x80000", variant == 0 ? "motion 804 0 0" : "motion 806 2 0"}));
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  }
  // The end of the motion brings no change of action here: the input step stays the frame's only
  // logged call.
  motion_running(false);
  frame(gt::action_motion804_806_wait::address, 1);
  EXPECT_EQ(log, (Log{"input_step"}));
  EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  psp_store_u8(PC + 1520, 0x80);
  frame(gt::action_motion804_806_wait::address, 1);
  EXPECT_EQ(psp_load_u8(PC + 471), 1u);
  psp_store_u8(PC + 471, 7);  // set: left alone
  frame(gt::action_motion804_806_wait::address, 1);
  EXPECT_EQ(psp_load_u8(PC + 471), 7u);
}

TEST_F(Motions800Test, Motion809GivesTheItemUpAtFrame120) {
  start(gt::action_motion809_item_use::address, 0);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "flags_set 0x80000", "motion 809 2 0"}));
  EXPECT_EQ(psp_load_u16(PC + 698), 0u);
  // Frame 104 is asked about only for variant 0, the local player and a clear mark. Frame 120 is
  // asked about in every row, but the mode is read only when the local player crosses it, and a
  // mode of 1 stops the rest. Past that, variant 0 gives up one item 55, and variant 1 only pushes
  // its own UI entry.
  const struct {
    u32 variant;
    bool remote;
    u32 mode;
    u8 mark;
    std::set<f32> crossing;
    Log calls;
  } CASES[] = {
      {0, false, 0, 0, {104.0f}, {"window 104", "area 4", "window 120"}},
      {0, false, 0, 1, {104.0f}, {"window 120"}},
      {1, false, 0, 0, {104.0f}, {"window 120"}},
      {0, true, 0, 0, {104.0f, 120.0f}, {"window 120"}},
      {0, false, 0, 1, {120.0f}, {"window 120", "mode", "sound 6393", "give 55 -1 0", "ui 0 3 0"}},
      {1, false, 0, 1, {120.0f}, {"window 120", "mode", "ui 0 13 0"}},
      {0, false, 1, 1, {120.0f}, {"window 120", "mode"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " remote " + std::to_string(c.remote) + " mode " + std::to_string(c.mode));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    set_step(1);
    mode_answer = c.mode;
    psp_store_u8(PC + 470, c.mark);
    crossing = c.crossing;
    frame(gt::action_motion809_item_use::address, c.variant);
    EXPECT_EQ(log, c.calls);
    // The first row alone has the area sound as its second call, so only there does the mark go
    // from 0 to 1. The size test comes first because some rows hold a single call.
    const bool sounded = c.calls.size() > 1 && c.calls[1] == "area 4";
    EXPECT_EQ(psp_load_u8(PC + 470), sounded ? 1u : c.mark) << "the sound's once-mark";
  }
  crossing = {};
  motion_running(false);
  frame(gt::action_motion809_item_use::address, 1);
  EXPECT_EQ(log, (Log{"window 120", "change 2"}));
}

}  // namespace
