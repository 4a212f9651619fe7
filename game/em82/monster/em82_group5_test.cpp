// The em82 action group 5: the dispatch, the three hold-and-fade actions and the relocation.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Drives the group's dispatch and its four actions frame by frame, with fakes standing in for the
// engine functions they call. Most fakes check their arguments and add a token to a shared log,
// which each tick clears and returns, so a string shows a frame's calls in order. The actions keep
// step, timer, posture and fade level in the monster's guest record, and the tests shorten the
// long waits by writing the timer there. Step 0 of an action must run before its later steps
// unless a test sets the step by hand.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;
constexpr u32 PLAY = 0x08C30000, CAMERA = 0x08C31000, STATE = 0x08C32000, AREAS = 0x08C33000;

// Three things steer the actions: allow is the play record's answer, window is the one animation
// frame that tests as reached, and running() says whether layer 0 still plays.
class Em82Group5Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    // These globals hold pointers, so each gets a separate block of guest memory that the actions
    // reach by loading the pointer first.
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Stores the new pair as well as logging it, so the record shows the requested action after
      // a change.
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, reg(R_A1));
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, reg(R_A2));
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 0);
      // Leaves the pair 0/1 behind, which lets EndRequest prove that the last-action bytes are
      // copied after this call and not before.
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 1);
      note("done");
    });
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      // Checks the order inside the prologue: the mark 5 has to be in place before the status
      // call. The fake logs nothing, since the three closing actions make this call on each frame
      // and it would fill the expected strings.
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The blend is shown only when it is not 0, so motion 82 with blend 6 reads "M82/6".
      note("M" + std::to_string(reg(R_A1)) + (reg(R_A2) ? "/" + std::to_string(reg(R_A2)) : ""));
    });
    fake_fn(eb::record_sequence_step::address, [this] { record_args("tally"); });
    fake_fn(eb::record_kind_mode_check::address, [this] {
      record_args("");
      reg(R_V0) = allow;
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      record_args("");
      reg(R_V0) = allow;
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), MONSTER);
      note("camera");
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // Leaves no token, so a frame test shows only through what the action does next.
      reg(R_V0) = guest_regs.f[12] == window ? 1 : 0;
    });
    fake_fn(gt::actor_create_linked_object::address, [this] { self("link"); });
    fake_fn(gt::actor_update_linked_object::address, [this] { self("move"); });
    fake_fn(gt::actor_release_linked_object::address, [this] {
      self("release");
      // Records the timer and the +1520 byte as they stand at the moment of release. This is how
      // the tests tell apart the two orders of the hold's end: "t150" when the timer is set first,
      // "t0" when the release comes first.
      note("t" + std::to_string(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER)) + "," +
           std::to_string(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN)));
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      note("fall");
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] { self("still"); });
  }
  void record_args(const std::string& s) {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), MONSTER);
    if (!s.empty()) note(s);
  }
  void self(const std::string& s) {
    EXPECT_EQ(reg(R_A0), MONSTER);
    note(s);
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  void running(bool r) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, r ? 1 : 0); }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  u32 flags() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  u32 fade() { return psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL); }
  u32 allow = 1;
  f32 window = -1.0f;
  std::string log;
};

TEST_F(Em82Group5Test, Dispatch) {
  // the actions are linked with the dispatch: each is known by its first frame
  allow = 0;
  // Actions 0 to 2 show their opening motion. Action 3 logs nothing because allow is 0, and shows
  // itself by the mode byte below. Numbers 4 and 5 run no action.
  const char* expect[] = {"M68 tally", "M97 tally", "M77", "", "", ""};
  for (u32 n = 0; n < 6; ++n) {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_MODE, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    // Cleared so that the 5 checked below must come from this tick, including for numbers 4 and 5,
    // where only the dispatch writes it.
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0);
    EXPECT_EQ(tick(em::em82_action_group5_dispatch::address), expect[n]) << n;
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), n == 3 ? 2u : 0u) << n;
  }
}

TEST_F(Em82Group5Test, HoldFadeA) {
  const u32 a = em::em82_hold_fade_action_a::address;
  // Three bits set, to follow them one by one: the start clears bit 1, leaving 5, and the hold's
  // start clears bit 0, leaving 4. Bit 2 must survive both.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
  running(true);
  EXPECT_EQ(tick(a), "M68 tally");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(flags(), 0x5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(tick(a), "");
  window = 212.0f;
  EXPECT_EQ(tick(a), "camera");
  running(false);
  window = -1.0f;
  EXPECT_EQ(tick(a), "link");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(flags(), 0x4u);
  allow = 0;
  EXPECT_EQ(tick(a), "move");
  EXPECT_EQ(timer(), 1800u);  // stands still
  allow = 1;
  EXPECT_EQ(tick(a), "move");
  EXPECT_EQ(timer(), 1799u);
  // Skips to the last counted frame: 1 goes to 0, the hold ends, and the timer is set to 150
  // before the release.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(tick(a), "move release t150,0");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(tick(a), "");
  // The timer is lowered before the level is worked out, so the first fade frame uses 149: 149 /
  // 150 * 255 = 253.3, cut to 253.
  EXPECT_EQ(fade(), 253u);
  EXPECT_EQ(timer(), 149u);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(tick(a), "");
  // From 2 the timer drops to 1, and 1 / 150 * 255 = 1.7 is cut to 1.
  EXPECT_EQ(fade(), 1u);
  EXPECT_EQ(tick(a), "");  // timer 0, +1755 clear: waits
  // At timer 0 the level is no longer written, so it rests at 1 and does not reach 0.
  EXPECT_EQ(fade(), 1u);
  EXPECT_EQ(static_cast<s32>(timer()), 0);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // The timer stays at 0 while waiting, so the change goes out on the first frame that finds the
  // byte set.
  EXPECT_EQ(tick(a), "C5,3,4");
}

// The three closing actions share the same step 99, so one loop checks them all.
TEST_F(Em82Group5Test, EndRequest) {
  const u32 entries[] = {em::em82_hold_fade_action_a::address, em::em82_hold_fade_action_b::address,
                         em::em82_drop_hold_fade_action::address};
  for (u32 entry : entries) {
    set_step(99);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
    running(true);
    // Nothing happens while the layer still plays, so the request has to stay in the step byte
    // until the motion ends.
    EXPECT_EQ(tick(entry), "");
    running(false);
    EXPECT_EQ(tick(entry), "done");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 1u);
    // A 7 left here would remain if the next action in the loop failed to copy its new pair. Step
    // 98 then shows that 99 is matched exactly.
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION, 7);
    set_step(98);
    EXPECT_EQ(tick(entry), "");
  }
}

TEST_F(Em82Group5Test, HoldFadeB) {
  const u32 b = em::em82_hold_fade_action_b::address;
  running(true);
  EXPECT_EQ(tick(b), "M97 tally");
  window = 212.0f;
  EXPECT_EQ(tick(b), "");  // no camera call
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  running(false);
  // Cleared by hand to show that step 1 writes the 5 again on its last frame too, and step 2 on a
  // frame when the record refuses the count.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(tick(b), "link");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  allow = 0;
  EXPECT_EQ(tick(b), "move");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  allow = 1;
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(tick(b), "move release t0,0");  // released before the timer is set
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(step(), 3u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  // With the byte already set, the frame that takes the timer from 1 to 0 also makes the change.
  EXPECT_EQ(tick(b), "C5,3,4");
}

TEST_F(Em82Group5Test, DropHoldFade) {
  const u32 d = em::em82_drop_hold_fade_action::address;
  // A rising speed of 5 is above -50, so step 0 replaces it with -50.
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 5.0f);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 9);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 300.0f);
  running(true);
  EXPECT_EQ(tick(d), "M77");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(flags(), 0x1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  // The fake does not move the monster, so it stays at 300, above the ground at 100, and the fall
  // goes on.
  EXPECT_EQ(tick(d), "fall");
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), 0x1234u);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 99.0f);
  // At 99 the monster is at or below the ground: it is set to exactly 100, and its speed is
  // cleared after the landing motion starts.
  EXPECT_EQ(tick(d), "fall M78 still");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(tick(d), "");
  window = 60.0f;
  // A leftover value, so that the clearing to 0 at frame 60 can be seen.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
  EXPECT_EQ(tick(d), "M82/6 tally");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(tick(d), "");
  running(false);
  EXPECT_EQ(tick(d), "link");
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(flags(), 0x0u);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(tick(d), "move release t150,0");
  EXPECT_EQ(step(), 5u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // The byte is already set, yet no change goes out while the fade still has time left: the timer
  // has only gone from 150 to 149.
  EXPECT_EQ(tick(d), "");
  EXPECT_EQ(fade(), 253u);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(tick(d), "C5,3,4");
}

TEST_F(Em82Group5Test, DropKeepsAFasterFall) {
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -80.0f);
  EXPECT_EQ(tick(em::em82_drop_hold_fade_action::address), "M77");
  // -80 is not above -50, so a fall that is already faster keeps its speed.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -80.0f);
}

TEST_F(Em82Group5Test, Relocate) {
  const u32 r = em::em82_relocate_action::address;
  allow = 0;
  EXPECT_EQ(tick(r), "");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 2u);
  allow = 1;
  // not the second level: the area's height, posture 2, (2, 1, 0)
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 4);
  // The table holds halfwords, so +8 is the entry for area number 4. 0xFFFF means no entry, and
  // the 4 is used as it is.
  psp_store_u16(MAP_VARIANT_TABLE + 8, 0xFFFF);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  // Heights are 4-byte floats indexed by the monster's area: 4 * 12 = 48.
  psp_store_float(AREA_HEIGHTS + 48, 333.0f);
  EXPECT_EQ(tick(r), "C2,1,0");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 333.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 12u);
  // a table value of 9: the second level
  psp_store_u16(MAP_VARIANT_TABLE + 8, 9);
  psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 6, 0xFFFF);  // flag 0
  // Entry 90 of a halfword table lies at 2 * 90 = 180. The side is 1 and the flag 0, so the two
  // differ and the counterpart is looked up; with 0xFFFF there, the id stays 90.
  psp_store_u16(AREA_SIDE_TABLE + 180, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 180, 0xFFFF);
  EXPECT_EQ(tick(r), "C0,1,0");
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 90u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x8A76u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), 0x463AB39Au);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 1010.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 8), 0x4678CF33u);
  psp_store_u16(AREA_COUNTERPART_TABLE + 180, 91);
  // A size variant other than 0 picks the second place. The counterpart set just above turns the
  // area into 91 in the same tick.
  psp_store_u16(MONSTER + GAME_ACTOR_SIZE_VARIANT, 1);
  EXPECT_EQ(tick(r), "C0,1,0");
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 91u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x4861u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), 0x4569F333u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION + 8), 11415.0f);
  psp_store_u16(MAP_VARIANT_TABLE + 6, 0);  // flag 1 equals the side: 90 itself
  EXPECT_EQ(tick(r), "C0,1,0");
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 90u);
  // the map byte itself, when the table has no entry
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 9);
  // Entry 9 lies at +18. Without a value there, the area number 9 itself selects the second level.
  psp_store_u16(MAP_VARIANT_TABLE + 18, 0xFFFF);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 5);
  EXPECT_EQ(tick(r), "C0,1,0");
  // any step but 0: nothing
  set_step(1);
  // The record still consents, so it is the step alone that stops the relocation from running
  // again.
  EXPECT_EQ(tick(r), "");
}

}  // namespace
