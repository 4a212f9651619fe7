// The em20 group-4 timed actions with effects: the loop with its class-0x18 object, the flagged
// motion before its hold, motion 68 to its end, and the ground-effect hold by its selector.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Steps the timed action handlers one call at a time: a test writes the step, timer and switches
// into the monster's memory, calls the handler, and compares the logged engine calls with the
// expected list. Fakes stand in for the motion, effect, sound and camera routines, and two fixture
// fields decide what the frame tests and the rank query answer. Steps can be entered directly
// because a handler picks its branch from the stored step, but the timer, substep and layer state
// carry over from one call to the next within a test.
constexpr u32 CAMERA = 0x08A50000;
constexpr u32 MOTION = gt::actor_set_motion::address, BEGIN = gt::actor_begin_action::address,
              C18 = gs::spawn_class18::address, B1522 = gt::actor_set_byte_1522_to_5::address,
              FSET = eb::actor_flags_set::address, FCLEAR = eb::actor_flags_clear::address,
              REACHED = eb::animation_frame_reached_test::address, WINDOW = eb::animation_frame_window_test::address,
              STATUS = gt::actor_set_status::address, SHAKE = eb::camera_shake_from_actor::address,
              BAND = gt::actor_rank_class::address, CREATE = em::em20_take_area_slot_at_joint2::address,
              JOINT = eb::model_joint_position_get::address, PLACE = eb::area_point_set_position::address,
              SOUND = gt::actor_joint_sound::address;

// The expected entry for a motion change: motion number, blend, and the last argument, which the
// handlers here leave at 0.
Call motion(u32 m, u32 blend = 0) { return {MOTION, m, blend, 0}; }

// Adds to the shared handler fixture the fakes for effects, camera and ground point, some of which
// check their arguments on the spot instead of logging them.
class Em20TimedEffectsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    logs(MOTION, 3);
    logs(BEGIN, 0);
    logs(C18, 3, nullptr, true);
    logs(B1522, 0);
    logs(FSET, 1);
    logs(FCLEAR, 1);
    logs(STATUS, 2);
    logs(BAND, 0, &band);
    logs(CREATE, 0);
    logs(SOUND, 3);
    // Both frame tests share one answer, and the frame number asked for is logged from f12, so a
    // test can tell 52 from 212. The handlers act only on an answer of exactly 1.
    for (u32 fn : {REACHED, WINDOW}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), MONSTER + 128);
        log.push_back({fn, 0, 0, 0, guest_regs.f[12]});
        reg(R_V0) = frame_hit;
      });
    }
    fake_fn(SHAKE, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back({SHAKE, reg(R_A1)});
    });
    fake_fn(JOINT, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 2u);
      // The point lies 16 bytes into the handler's 32-byte frame, above the saved registers.
      EXPECT_EQ(reg(R_A1), GuestTest::STACK_TOP - 32 + 16);
      // A deliberately wrong height. The place fake expects 7, so the handler must replace this
      // value with the floor height before passing the point on.
      psp_store_float(reg(R_A1) + 4, 999.0f);
      log.push_back({JOINT});
    });
    fake_fn(PLACE, [this] {
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 7.0f) << "the floor height";
      log.push_back({PLACE, reg(R_A1)});
    });
  }
  // Runs a handler at a chosen step with the length selector in a1. Writing the step each time
  // lets a test repeat a step that the previous call has already left.
  std::vector<Call> run_sel(u32 h, u32 s, u32 selector) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s);
    reg(R_A0) = MONSTER;
    reg(R_A1) = selector;
    call(h);
    return log;
  }
  u32 band = 0, frame_hit = 0;
};

TEST_F(Em20TimedEffectsTest, LoopWithEffect) {
  const u32 h = em::em20_timed_loop_with_effect::address;
  set_fl(GAME_ACTOR_LAYER0_END, 40.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 60);
  // The effect lasts half the motion's end frame plus the timer: 40 / 2 + 60 = 80.
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{BEGIN}, motion(69), {C18, 1, 34, 80, 150.0f}}));
  EXPECT_EQ(timer(), 60u);
  running(false, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{motion(70)}));
  EXPECT_EQ(step(), 2u);
  // A timer of 1 runs out within this call, so the closing motion starts at once.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{motion(71)}));
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{start(0, 36, 4)}));
  EXPECT_EQ(step(), 4u);
  // The last step stays silent until the control switch is set, and then it repeats the request.
  EXPECT_TRUE(run_at(h, 4).empty());
  controlled(true);
  EXPECT_EQ(run_at(h, 4), (std::vector<Call>{start(0, 36, 4)}));
}

TEST_F(Em20TimedEffectsTest, FlaggedMotionThenTimed) {
  const u32 h = em::em20_flagged_motion_then_timed::address;
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{B1522}, {BEGIN}, motion(60), {FSET, 0x20000}}));
  frame_hit = 0;
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{B1522}, {REACHED, 0, 0, 0, 52.0f}}));
  frame_hit = 1;
  // The flag set in step 0 is dropped in the same call that starts motion 76, here with a blend of
  // 12.
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{B1522}, {REACHED, 0, 0, 0, 52.0f}, motion(76, 12), {FCLEAR, 0x20000}}));
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{B1522}, start(0, 8, 4)}));
  controlled(true);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{B1522}, start(0, 8, 4)}));
  // Step 4 has no branch of its own, yet the reaction byte is still set because that call comes
  // before the step is examined.
  EXPECT_EQ(run_at(h, 4), (std::vector<Call>{{B1522}}));
}

TEST_F(Em20TimedEffectsTest, Motion68RequestsOnEveryCallAfterItsEnd) {
  const u32 h = em::em20_motion_68_then_request::address;
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{BEGIN}, motion(68)}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  frame_hit = 1;
  run_at(h, 1);
  EXPECT_EQ(step(), 2u);
  running(true, 0);
  EXPECT_TRUE(run_at(h, 2).empty());
  running(false, 0);
  // This handler does not leave step 2 after its request, so it asks again on each call without
  // needing the control switch.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(run_at(h, 2), (std::vector<Call>{start(3, 9, 4)}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em20TimedEffectsTest, GroundEffectHoldLengthBySelector) {
  const u32 h = em::em20_ground_effect_timed::address;
  // Only 1 and 2 shorten the hold; another value such as 7 falls back to 300.
  for (auto [sel, t] : {std::pair<u32, u32>{0, 300}, std::pair<u32, u32>{1, 150}, std::pair<u32, u32>{2, 30},
                        std::pair<u32, u32>{7, 300}}) {
    SCOPED_TRACE(sel);
    // Seeded so that the clear is visible. A substep left at 1 would suppress the sound later in
    // the hold.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 1);
    EXPECT_EQ(run_sel(h, 0, sel), (std::vector<Call>{{STATUS, 0, 0}, {BEGIN}, motion(68)}));
    EXPECT_EQ(timer(), t);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  }
}

TEST_F(Em20TimedEffectsTest, GroundEffectCameraThenEffectAtTheMotionsEnd) {
  const u32 h = em::em20_ground_effect_timed::address;
  frame_hit = 1;
  running(false, 0);
  // Only the low byte of the rank answer counts, so 0x100 reads as 0 and no ground effect is made,
  // while 1 makes one.
  band = 0x100;
  psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
  EXPECT_EQ(run_sel(h, 1, 0), (std::vector<Call>{{STATUS, 0, 0}, {WINDOW, 0, 0, 0, 212.0f}, {SHAKE, 2}, {BAND}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  band = 1;
  // The camera request depends on the frame test alone, so the motion can end and create the
  // effect without it.
  frame_hit = 0;
  EXPECT_EQ(run_sel(h, 1, 0), (std::vector<Call>{{STATUS, 0, 0}, {WINDOW, 0, 0, 0, 212.0f}, {BAND}, {CREATE}}));
}

TEST_F(Em20TimedEffectsTest, GroundEffectFollowsJoint2AndSoundsOnce) {
  const u32 h = em::em20_ground_effect_timed::address;
  place(50.0f, 7.0f);
  psp_store_u8(MONSTER + EM20_MONSTER_HELD_AREA_SLOT, 4);
  psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  // The timer drops before it is tested: 32 becomes 31, which is not yet below 31, then 30 plays
  // the sound, and at 29 the substep blocks a second one.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 32);
  EXPECT_EQ(run_sel(h, 2, 0), (std::vector<Call>{{STATUS, 0, 0}, {JOINT}, {PLACE, 4}}));
  EXPECT_EQ(run_sel(h, 2, 0), (std::vector<Call>{{STATUS, 0, 0}, {JOINT}, {PLACE, 4}, {SOUND, 60, 34, 0}}));
  EXPECT_EQ(run_sel(h, 2, 0), (std::vector<Call>{{STATUS, 0, 0}, {JOINT}, {PLACE, 4}})) << "once per action";
  // 0xFF means no ground slot is held, so both the joint lookup and the placement are skipped.
  psp_store_u8(MONSTER + EM20_MONSTER_HELD_AREA_SLOT, 0xFF);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_sel(h, 2, 0), (std::vector<Call>{{STATUS, 0, 0}, start(3, 32, 4)}));
  EXPECT_EQ(step(), 3u);
  controlled(true);
  EXPECT_EQ(run_sel(h, 3, 0), (std::vector<Call>{{STATUS, 0, 0}, start(3, 32, 4)}));
  // no sound without the switch
  psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, 2);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  // The timer is in range and the substep is clear, which leaves the switch value 2 as the one
  // thing holding the sound back.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
  EXPECT_EQ(run_sel(h, 2, 0), (std::vector<Call>{{STATUS, 0, 0}}));
}

}  // namespace
