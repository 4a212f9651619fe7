// The em83 timed holds e, f and g and the short motion actions.
#include "game/em83/monster/em83_handler_test_fixture.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Drives each handler with a chosen step and checks the calls it logs and the actor fields it
// writes. Since run_at takes the step, a test can enter any state directly, including one past the
// last.
class Em83ShortHoldsTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    log_fn(gt::kind_scaled_behaviour_call::address, "periodic", 1);
    log_fn(gt::actor_set_slot_triple::address, "slots", 0);
    log_fn(gt::actor_set_byte_1522_to_5::address, "b1522", 0);
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    // The two float arguments are the same in every use and are checked here; the integer ones go
    // into the log, because a3 is computed.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      log.push_back("obj18(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + ")");
    });
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("emit");
    });
    // Checks that frame 52 is asked of the actor's animator, then answers with reached, which the
    // test sets to hold or release step 1 of hold g.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 52.0f);
      reg(R_V0) = reached;
    });
    // All low bits start set, so the 0xFD seen in the tests means that only the bit of value 2 was
    // cleared.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  }
  u32 special() { return psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN); }
  u32 reached = 0;
};

TEST_F(Em83ShortHoldsTest, HoldE) {
  // Zeroed first, so the 5 read below must have been written by the handler.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_e::address, 0), Log{"motion(96,0,0)"});
  EXPECT_EQ(special(), 5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  // From 2 the count drops to 1 and the hold goes on. The motion has ended, so this call only
  // repeats motion 96.
  psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 2);
  running(false);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_e::address, 1), Log{"motion(96,0,0)"});
  // With the motion still running, the repeat branch is skipped, and the motion 96 logged next can
  // only come from the count running out (1 to 0).
  running(true);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 3);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_e::address, 1), (Log{"motion(96,0,0)", "vchange(2,23,4)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(step(), 2u);
  // 0x8000 is read as -32768, and one less is -32769, so the hold ends at once. If the result were
  // narrowed to a halfword before the test, it would be 0x7FFF, or 32767, and the hold would go
  // on.
  psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 0x8000);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_e::address, 1), (Log{"motion(96,0,0)", "vchange(2,23,4)"}));
  EXPECT_EQ(run_at(em::em83_timed_hold_action_e::address, 2), Log{});
  running(false);
  // Step 2 needs both an ended motion and permission to change; here only the permission is
  // withheld.
  controlled(0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_e::address, 2), Log{});
  controlled(1);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_e::address, 2), (Log{"motion(96,0,0)", "vchange(2,23,4)"}));
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  // No branch handles step 3, yet the 5 is written again because that store comes before the step
  // tests.
  EXPECT_EQ(run_at(em::em83_timed_hold_action_e::address, 3), Log{});
  EXPECT_EQ(special(), 5u);
}

TEST_F(Em83ShortHoldsTest, HoldFByMode) {
  // With the count of 40 set next, a3 of the timed object is 61 / 2 + 40 = 70.5, truncated to the
  // 70 expected in mode 1.
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 61.0f);
  set_timer(40);
  // Only the low byte of a1 is the mode, so 0x100 acts as mode 0.
  EXPECT_EQ(run_at(em::em83_timed_hold_action_f::address, 0, 0x100),
            (Log{"b975(4)", "stance(0,0)", "motion(97,0,0)", "begin()", "periodic(2)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(special(), 5u);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_f::address, 0, 1),
            (Log{"stance(0,0)", "motion(97,0,0)", "begin()", "obj18(1,34,70)", "emit"}));
  struct Case {
    u32 mode;
    std::string change;
    Log pre, post;
  };
  // Here pre and post hold the calls made outside the step branches, which appear on every call of
  // that mode. The last row, 0x101, must behave exactly like mode 1.
  const Case cases[] = {{0, "vchange(4,8,3)", {"b975(4)"}, {"periodic(2)"}},
                        {1, "vchange(4,27,3)", {}, {}},
                        {0x101, "vchange(4,27,3)", {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Puts the calls expected from the step itself between the mode's fixed first and last calls.
    const auto with = [&](Log mid) {
      Log l = c.pre;
      l.insert(l.end(), mid.begin(), mid.end());
      l.insert(l.end(), c.post.begin(), c.post.end());
      return l;
    };
    // One call takes the count from 2 to 1 and does nothing more; the next reaches 0, sets the
    // slot triple and asks for the change.
    set_timer(2);
    EXPECT_EQ(run_at(em::em83_timed_hold_action_f::address, 1, c.mode), with({}));
    EXPECT_EQ(timer(), 1u);
    EXPECT_EQ(run_at(em::em83_timed_hold_action_f::address, 1, c.mode), with({"slots()", c.change}));
    EXPECT_EQ(step(), 2u);
    controlled(0);
    EXPECT_EQ(run_at(em::em83_timed_hold_action_f::address, 2, c.mode), with({}));
    controlled(1);
    EXPECT_EQ(run_at(em::em83_timed_hold_action_f::address, 2, c.mode), with({c.change}));
    // Past the last step no change is requested, but the mode's fixed calls are still made.
    EXPECT_EQ(run_at(em::em83_timed_hold_action_f::address, 3, c.mode), with({}));
  }
}

TEST_F(Em83ShortHoldsTest, HoldG) {
  // Starts at 4 so that the 0 below proves step 0 resets the ground byte.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  // The logged 131072 is the flag 0x20000 in decimal. It is set here and cleared when motion 76
  // takes over.
  EXPECT_EQ(run_at(em::em83_timed_hold_action_g::address, 0), (Log{"b1522()", "begin()", "motion(60,0,0)", "flags_set(131072)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(collision(), 0xFDu);
  reached = 0;
  EXPECT_EQ(run_at(em::em83_timed_hold_action_g::address, 1), Log{"b1522()"});
  reached = 1;
  EXPECT_EQ(run_at(em::em83_timed_hold_action_g::address, 1), (Log{"b1522()", "motion(76,12,0)", "flags_clear(131072)"}));
  EXPECT_EQ(step(), 2u);
  set_timer(1);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_g::address, 2), (Log{"b1522()", "vchange(0,21,4)"}));
  EXPECT_EQ(step(), 3u);
  // Goes back to step 2 with a longer count: 3 drops to 2 and no change is asked for yet.
  set_timer(3);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_g::address, 2), Log{"b1522()"});
  EXPECT_EQ(timer(), 2u);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_g::address, 3), Log{"b1522()"});
  controlled(1);
  EXPECT_EQ(run_at(em::em83_timed_hold_action_g::address, 3), (Log{"b1522()", "vchange(0,21,4)"}));
  EXPECT_EQ(run_at(em::em83_timed_hold_action_g::address, 4), Log{"b1522()"});
}

// Each motion must end before the chain moves on; calls made while it is running log nothing.
TEST_F(Em83ShortHoldsTest, ChainC) {
  EXPECT_EQ(run_at(em::em83_motion_chain_action_c::address, 0), (Log{"stance(0,0)", "motion(121,12,0)", "begin()"}));
  EXPECT_EQ(collision(), 0xFDu);
  running(true);
  EXPECT_EQ(run_at(em::em83_motion_chain_action_c::address, 1), Log{});
  running(false);
  EXPECT_EQ(run_at(em::em83_motion_chain_action_c::address, 1), Log{"motion(124,0,0)"});
  running(true);
  EXPECT_EQ(run_at(em::em83_motion_chain_action_c::address, 2), Log{});
  // The end changes the pair: the copy takes it as the end left it.
  fake_fn(em::em83_end_action::address, [this] {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 3);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 1);
    log.push_back("end(" + arg(reg(R_A1)) + ")");
  });
  // Three different pairs separate the cases: 4 and 9 would mean the copy was made before the end
  // call, 7 and 7 that none was made, and 3 and 1 that it was made after.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 4);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 9);
  psp_store_u8(MONSTER + GAME_ACTOR_LAST_GROUP, 7);
  psp_store_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION, 7);
  running(false);
  EXPECT_EQ(run_at(em::em83_motion_chain_action_c::address, 2), (Log{"end(0)", "clear_va()"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 1u);
  EXPECT_EQ(run_at(em::em83_motion_chain_action_c::address, 3), Log{});
}

TEST_F(Em83ShortHoldsTest, OneMotionH) {
  // The stance is set after the motion here, while the chain above sets it first; the log fixes
  // that order.
  EXPECT_EQ(run_at(em::em83_one_motion_action_h::address, 0), (Log{"motion(124,0,0)", "stance(1,0)", "begin()"}));
  EXPECT_EQ(collision(), 0xFDu);
  running(true);
  EXPECT_EQ(run_at(em::em83_one_motion_action_h::address, 1), Log{});
  running(false);
  EXPECT_EQ(run_at(em::em83_one_motion_action_h::address, 1), Log{"end(0)"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(em::em83_one_motion_action_h::address, 2), Log{});
}

TEST_F(Em83ShortHoldsTest, Motion98) {
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run_at(em::em83_action_motion98::address, 0), (Log{"stance(0,0)", "motion(98,0,0)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(special(), 5u);
  EXPECT_EQ(collision(), 0xFDu);
  // Cleared between calls to show that step 1 writes the 2 again on each call while the motion
  // runs.
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  running(true);
  EXPECT_EQ(run_at(em::em83_action_motion98::address, 1), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  running(false);
  EXPECT_EQ(run_at(em::em83_action_motion98::address, 1), (Log{"slots()", "vchange(4,13,3)"}));
  // The last call of step 1 first writes 2 and then 0 once it sees the motion ended, so the field
  // is left at 0.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(step(), 2u);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_action_motion98::address, 2), Log{});
  controlled(1);
  // The retry in step 2 repeats only the change request; the slot triple is set once, on leaving
  // step 1.
  EXPECT_EQ(run_at(em::em83_action_motion98::address, 2), Log{"vchange(4,13,3)"});
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run_at(em::em83_action_motion98::address, 3), Log{});
  EXPECT_EQ(special(), 5u);
}

}  // namespace
