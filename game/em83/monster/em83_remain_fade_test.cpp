// The em83 closing actions: the remain-and-fade handlers of groups 6 and 5, the float-and-fade
// action through its step table, and the action after the fade.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Arbitrary guest addresses that SetUp plants in the three pointer globals. The fakes compare
// their arguments with these values, which shows that a handler really loaded the pointer instead
// of passing something else.
constexpr u32 STATE = 0x08D80000, CAMERA = 0x08D90000, WORK = 0x08DA0000;
// The index in this array is the step number, so the order must match the step values the handler
// dispatches on. Six entries cover steps 0 to 5; the test also enters step 6, just past the end,
// and expects no step to run.
constexpr u32 E_STEPS[] = {em::em83_remain_fade_e_step_0::address, em::em83_remain_fade_e_step_1::address,
                           em::em83_remain_fade_e_step_2::address, em::em83_remain_fade_e_step_3::address,
                           em::em83_remain_fade_e_step_4::address, em::em83_remain_fade_e_step_5::address};
// Seven entries for steps 0 to 6, where 5 is the remain step and 6 the fade step. Step 7 is the
// first one outside the table.
constexpr u32 F_STEPS[] = {em::em83_float_fade_step_0::address, em::em83_float_fade_step_1::address,
                           em::em83_float_fade_step_2::address, em::em83_float_fade_step_3::address,
                           em::em83_float_fade_step_4::address, em::em83_float_fade_step_5::address,
                           em::em83_float_fade_step_6::address};

// Replaces the functions the handlers call with fakes that write to one ordered log, so a test
// compares both the calls and their order. The two movers also change the monster's height, which
// lets the flight steps reach the surface by real arithmetic rather than by planted results.
class Em83RemainFadeTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    // The handlers dispatch through tables in guest memory, so both must be filled before a
    // table-driven action runs. Each entry is a 4-byte address.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(EM83_REMAIN_FADE_E_STEPS + 4 * k, E_STEPS[k]);
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EM83_FLOAT_FADE_STEPS + 4 * k, F_STEPS[k]);
    psp_store_u32(PLAY_STATE_PTR, STATE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The last argument is how many call arguments appear in the log entry: 1 gives
    // "init_bytes(0)", 2 gives "status(0,0)" and 0 gives "link()".
    log_fn(gt::actor_init_bytes_1206_1522::address, "init_bytes", 1);
    log_fn(gt::actor_load_kind_params::address, "kind_row", 1);
    log_fn(gt::actor_clear_halfwords_1108_1220::address, "clear_halves", 0);
    log_fn(gt::actor_gauge1_end::address, "gauge1_end", 0);
    log_fn(gt::actor_set_status::address, "status", 2);
    log_fn(gt::actor_create_linked_object::address, "link", 0);
    log_fn(gt::actor_update_linked_object::address, "link_update", 0);
    log_fn(gt::actor_release_linked_object::address, "unlink", 0);
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(em::em83_effect_burst_spawn::address, "burst", 1);
    const std::pair<u32, const char*> state_calls[] = {{eb::record_sequence_step_b::address, "record_b"},
                                                       {eb::record_sequence_step::address, "record"},
                                                       {eb::record_kind_mode_check::address, "check"},
                                                       {eb::record_mode46_value::address, "mode46"}};
    for (const auto& c : state_calls) {
      const std::string name = c.second;
      // The name is captured by value because the loop's string is gone by the time the fake runs.
      // state_answer is read through this at call time, so a test can change the answer between
      // two runs.
      fake_fn(c.first, [this, name] {
        EXPECT_EQ(reg(R_A0), STATE);
        EXPECT_EQ(reg(R_A1), MONSTER);
        log.push_back(name);
        reg(R_V0) = state_answer;
      });
    }
    // The second argument is logged rather than checked here, so the expected log in the test
    // states which cue was sent.
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
      log.push_back("camera(" + arg(reg(R_A1)) + ")");
    });
    // This fake leaves no log entry. Its effect is seen indirectly, through the camera cue that
    // action c sends when the answer is 1.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 212.0f);
      reg(R_V0) = window;
    });
    // The third argument is a guest pointer to three consecutive floats, so the values are read
    // while the call is in progress. Just the name is logged, since the arguments are the same at
    // each call.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 200.0f);
      log.push_back("puff");
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("random");
      reg(R_V0) = roll;
    });
    const std::pair<u32, const char*> movers[] = {{gt::actor_move_by_velocity::address, "move"},
                                                  {gt::actor_move_and_accelerate::address, "move_acc"}};
    // One body serves both movers. Both add the lift to the height; the accelerating one then also
    // changes the lift.
    for (const auto& mv : movers) {
      const std::string name = mv.second;
      const bool acc = mv.first == gt::actor_move_and_accelerate::address;
      fake_fn(mv.first, [this, name, acc] {
        EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
        set(GAME_ACTOR_POSITION_Y, get(GAME_ACTOR_POSITION_Y) + get(GAME_ACTOR_LIFT_A));
        // The acceleration is added after the move, so it takes effect on the next frame. With
        // lift 4.5 and acceleration 1.0 the height rises by 4.5 and the lift then becomes 5.5,
        // which is what the cap in float step 4 has to catch.
        if (acc) set(GAME_ACTOR_LIFT_A, get(GAME_ACTOR_LIFT_A) + get(GAME_ACTOR_ACCELERATION + 4));
        log.push_back(name);
      });
    }
    // All eight low bits start set so that a cleared bit shows: 0xFD means bit 1 was cleared, 0xFC
    // bits 0 and 1.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  }
  f32 get(u32 off) { return psp_load_float(MONSTER + off); }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  u32 fade() { return psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL); }
  // The remain step and the fade step through any of the handlers: ADDRESS at steps REMAIN, REMAIN+1;
  // PRE the calls every call makes before the step, POST after it; LINKED the linked object's calls.
  void remain_and_fade(u32 address, u32 remain, const Log& pre, const Log& post, bool linked) {
    // Wraps the calls special to one step in the calls the handler makes around each step, giving
    // the full log expected from one run.
    const auto with = [&](Log mid) {
      Log l = pre;
      l.insert(l.end(), mid.begin(), mid.end());
      l.insert(l.end(), post.begin(), post.end());
      return l;
    };
    const Log update = linked ? Log{"link_update()"} : Log{};
    // The linked object is updated before the state check. Both happen on each remain frame,
    // including frames where the timer holds.
    Log checked = update;
    checked.push_back("check");
    controlled(0);
    set_timer(2);
    // With the check answering 0 the remain timer stands still at 2; with 1 it counts down by one
    // per call.
    state_answer = 0;
    EXPECT_EQ(run_at(address, remain), with(checked));
    EXPECT_EQ(timer(), 2u);
    state_answer = 1;
    EXPECT_EQ(run_at(address, remain), with(checked));
    EXPECT_EQ(timer(), 1u);
    // The third call takes the timer from 1 to 0, which ends the remain: the linked object is
    // released after the check, the step advances and the timer is reloaded with 150 for the fade.
    Log done = checked;
    if (linked) done.push_back("unlink()");
    EXPECT_EQ(run_at(address, remain), with(done));
    EXPECT_EQ(step(), remain + 1);
    EXPECT_EQ(timer(), 150u);
    EXPECT_EQ(run_at(address, remain + 1), with({}));
    // The timer has gone from 150 to 149. The level fits 255 * timer / 150 rounded down: 149 gives
    // 253, and the timer value 1 further down gives 1.
    EXPECT_EQ(fade(), 253u);
    set_timer(1);
    EXPECT_EQ(run_at(address, remain + 1), with({}));
    EXPECT_EQ(fade(), 253u);  // nothing written at 0
    EXPECT_EQ(timer(), 0u);
    // The timer is now 0. Without control the handler just waits there; with control it requests
    // the change (5,4,4).
    controlled(0);
    EXPECT_EQ(run_at(address, remain + 1), with({}));
    controlled(1);
    EXPECT_EQ(run_at(address, remain + 1), with({"vchange(5,4,4)"}));
    // Control is still on, but a running timer holds the change back: 2 counts to 1 and only the
    // level is written.
    set_timer(2);
    EXPECT_EQ(run_at(address, remain + 1), with({}));
    EXPECT_EQ(fade(), 1u);
  }

  // Read by the fakes at call time. The defaults let the remain timer count, send no camera cue
  // and draw a roll of 0.
  u32 state_answer = 1, window = 0, roll = 0;
};

TEST_F(Em83RemainFadeTest, Group6A) {
  // A leftover value that step 0 must discard: the count restarts and reads 1 after the same call.
  psp_store_u16(MONSTER + EM83_MONSTER_HALF_1952, 77);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_a::address, 0),
            (Log{"init_bytes(0)", "motion(97,0,0)", "kind_row(1)", "clear_halves()", "puff"}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_HALF_1952), 1u);
  EXPECT_EQ(collision(), 0xFDu);
  // Step 1 waits while the motion runs. Once it has ended, the record call is made, the timer gets
  // 1800 and the step becomes 2.
  running(true);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_a::address, 1), (Log{"init_bytes(0)", "puff"}));
  running(false);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_a::address, 1), (Log{"init_bytes(0)", "record_b", "puff"}));
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(step(), 2u);
  // The count goes up on each call, even at step 9, which has no work of its own. 134 + 1 = 135
  // triggers the sound. The count is a signed halfword, and after wrapping, -32670 = -242 * 135
  // triggers it too.
  psp_store_u16(MONSTER + EM83_MONSTER_HALF_1952, 134);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_a::address, 9), (Log{"init_bytes(0)", "puff", "sound(87,35)"}));
  psp_store_u16(MONSTER + EM83_MONSTER_HALF_1952, 0x7FFF);  // on to -32768: no sound
  EXPECT_EQ(run_at(em::em83_remain_fade_action_a::address, 9), (Log{"init_bytes(0)", "puff"}));
  psp_store_u16(MONSTER + EM83_MONSTER_HALF_1952, 0x8061);  // -32671 + 1 = -32670, a multiple
  EXPECT_EQ(run_at(em::em83_remain_fade_action_a::address, 9), (Log{"init_bytes(0)", "puff", "sound(87,35)"}));
  // The helper makes eight calls, taking the count from 1 to 9. That stays clear of 135, so "puff"
  // is the whole tail of each log.
  psp_store_u16(MONSTER + EM83_MONSTER_HALF_1952, 1);
  remain_and_fade(em::em83_remain_fade_action_a::address, 2, {"init_bytes(0)"}, {"puff"}, false);
}

// Unlike action a, this one makes the record call and loads the 1800 timer already in step 0. Step
// 1 just waits for motion 38 to end and starts motion 34.
TEST_F(Em83RemainFadeTest, Group6B) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_b::address, 0),
            (Log{"init_bytes(1)", "record_b", "gauge1_end()", "clear_halves()", "stance(0,1)", "motion(38,0,0)"}));
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(step(), 1u);
  running(false);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_b::address, 1), (Log{"init_bytes(1)", "motion(34,0,0)"}));
  EXPECT_EQ(step(), 2u);
  remain_and_fade(em::em83_remain_fade_action_b::address, 2, {"init_bytes(1)"}, {}, false);
  // Step 4 lies past the fade step, so only the call made before the step dispatch remains.
  EXPECT_EQ(run_at(em::em83_remain_fade_action_b::address, 4), Log{"init_bytes(1)"});
}

// Actions c and d share their remain and fade behaviour but differ in the opening motion, in the
// SPECIAL_DOWN byte (c leaves it 0, d sets 5) and in the camera cue, which only c sends.
TEST_F(Em83RemainFadeTest, Group5CAndD) {
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_c::address, 0), (Log{"status(0,0)", "motion(68,0,0)", "record"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
  running(true);
  // The cue is sent while the motion is still running, so the window test comes into play before
  // step 1 finishes.
  window = 1;
  EXPECT_EQ(run_at(em::em83_remain_fade_action_c::address, 1), (Log{"status(0,0)", "camera(2)"}));
  window = 0;
  running(false);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_c::address, 1), (Log{"status(0,0)", "link()"}));
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(step(), 2u);
  // Step 0 cleared bit 1; the end of the motion clears bit 0 as well, giving 0xFC.
  EXPECT_EQ(collision(), 0xFCu);
  remain_and_fade(em::em83_remain_fade_action_c::address, 2, {"status(0,0)"}, {}, true);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_c::address, 4), Log{"status(0,0)"});

  // Action c has cleared two bits, so the flags are refilled to give d the same starting point.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_d::address, 0), (Log{"status(0,0)", "motion(97,0,0)", "record"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  running(true);
  window = 1;  // no camera cue in d
  EXPECT_EQ(run_at(em::em83_remain_fade_action_d::address, 1), Log{"status(0,0)"});
  running(false);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_d::address, 1), (Log{"status(0,0)", "link()"}));
  remain_and_fade(em::em83_remain_fade_action_d::address, 2, {"status(0,0)"}, {}, true);
}

TEST_F(Em83RemainFadeTest, Group5EThroughItsTable) {
  EXPECT_EQ(run_at(em::em83_remain_fade_action_e::address, 0), (Log{"status(0,0)", "motion(75,0,0)", "record"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  running(true);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_e::address, 1), Log{"status(0,0)"});
  running(false);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_e::address, 1), (Log{"status(0,0)", "motion(128,0,0)"}));
  EXPECT_EQ(step(), 2u);
  // Step 2: motion 127, and step 3's test on the flags at once.
  EXPECT_EQ(run_at(em::em83_remain_fade_action_e::address, 2), (Log{"status(0,0)", "motion(127,0,0)", "link()"}));
  // The step is 4, not 3: the motion still reads as ended within the same call, so step 3's work,
  // the link and the 1800 timer, is done at once.
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 1800u);
  // With a motion running, steps 2 and 3 each wait without starting anything. Step 3 entered on
  // its own then makes the link when the motion ends.
  running(true);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_e::address, 2), Log{"status(0,0)"});
  EXPECT_EQ(run_at(em::em83_remain_fade_action_e::address, 3), Log{"status(0,0)"});
  running(false);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_e::address, 3), (Log{"status(0,0)", "link()"}));
  remain_and_fade(em::em83_remain_fade_action_e::address, 4, {"status(0,0)"}, {}, true);
  EXPECT_EQ(run_at(em::em83_remain_fade_action_e::address, 6), Log{"status(0,0)"});
}

// The answer of the mode check decides: 0 makes no change request, 1 requests (2,0,0) and sets the
// posture to 4. The step stays 0 in the second case, and step 1 does nothing.
TEST_F(Em83RemainFadeTest, AfterFade) {
  state_answer = 0;
  EXPECT_EQ(run_at(em::em83_after_fade_action::address, 0), Log{"mode46"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 2u);
  state_answer = 1;
  EXPECT_EQ(run_at(em::em83_after_fade_action::address, 0), (Log{"mode46", "vchange(2,0,0)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(run_at(em::em83_after_fade_action::address, 1), Log{});
}

TEST_F(Em83RemainFadeTest, FloatFadeFlight) {
  // Nonzero leftovers, so that the zeros below prove step 0 wrote both angles.
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 0x55);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 0x55);
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 0), (Log{"status(0,0)", "motion(126,0,0)", "clear_va()"}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);  // straight up
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 60.0f);
  EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), -2.75f);
  EXPECT_EQ(collision(), 0xFDu);
  set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
  set(GAME_ACTOR_POSITION_Y, -60.0f);
  // -60 + 60 = 0 equals the reference height and does not yet count as above it. Step 1 uses the
  // mover without acceleration, so the lift stays 60 and the next call reaches 60, which triggers
  // the burst.
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 1), (Log{"status(0,0)", "move"}));  // exactly 0
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 1), (Log{"status(0,0)", "move", "burst(0)"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  set(GAME_ACTOR_LIFT_A, -60.0f);
  // 60 - 60 = 0. Falling back, reaching the surface exactly is enough, whereas leaving it in step
  // 1 took a height strictly above.
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 2), (Log{"status(0,0)", "move_acc", "burst(0)", "record"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  // Step 3: at the surface it moves on; below it, motion 111 and the rise.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  set(GAME_ACTOR_POSITION_Y, 10.0f);
  set(GAME_ACTOR_LIFT_A, -10.0f);
  set(GAME_ACTOR_ACCELERATION + 4, 0.0f);
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 3), (Log{"status(0,0)", "move_acc"}));  // 0: not below
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  set(GAME_ACTOR_POSITION_Y, 5.0f);
  // 5 - 10 = -5, so this move ends below the surface and the posture becomes 4, but the step does
  // not change yet. The next call starts below the surface and takes the other branch, starting
  // motion 111 without a move.
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 3), (Log{"status(0,0)", "move_acc"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);  // below the surface the posture is set whatever it was
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 3), (Log{"status(0,0)", "motion(111,0,0)"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), 1.0f);
  // Compared as raw bits, so even a last-bit difference in the stored float fails the test.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_DEPTH), 0x43DE2666u);
  // Step 4: the rise capped at 5.0, then at the surface the float with the linked object.
  set(GAME_ACTOR_POSITION_Y, -100.0f);
  set(GAME_ACTOR_LIFT_A, 4.5f);
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 4), (Log{"status(0,0)", "move_acc"}));
  // The move used 4.5, then 4.5 + 1.0 = 5.5 was cut to 5.0. The acceleration is zeroed with it, so
  // the rise continues at a constant speed.
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 5.0f);
  EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), 0.0f);
  set(GAME_ACTOR_POSITION_Y, -3.0f);
  set(GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 2);
  // -3 + 5 = 2 overshoots the surface, so the height is set back to exactly the reference height.
  // The substep, planted as 2, must return to 0 because step 5 uses it as the bob phase.
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 4), (Log{"status(0,0)", "move_acc", "link()"}));
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(get(GAME_ACTOR_MOTION_SPEED), 0.0f);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(collision() & 1, 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 0u);
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 7), Log{"status(0,0)"});
}

// Step 5 runs two things per call: the bob, whose phase is the action substep, and the ordinary
// remain countdown. Phase 0 draws a length, phase 1 sinks by 0.5 per frame and phase 2 rises by
// 1.0 until the surface is reached.
TEST_F(Em83RemainFadeTest, FloatFadeBobAndFade) {
  set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
  set(GAME_ACTOR_POSITION_Y, 0.0f);
  set_timer(1000);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  roll = 0x12;  // & 3 = 2: 20 frames
  const Log remain{"link_update()", "check"};
  Log want{"status(0,0)", "random"};
  want.insert(want.end(), remain.begin(), remain.end());
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 5), want);
  // (0x12 & 3) * 10 = 20. The call that draws the roll does not sink yet, so the full count is
  // still there.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 20u);
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), -0.5f);
  // Nineteen of the twenty sinking frames; the next call makes the last one and switches to phase
  // 2 at 20 * -0.5 = -10.
  for (u32 k = 0; k < 19; ++k) run_at(em::em83_float_fade_action::address, 5);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 1u);
  run_at(em::em83_float_fade_action::address, 5);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 2u);
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 1.0f);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -10.0f);
  // Nine rises of 1.0 bring the height from -10 to -1, still below the surface. The tenth reaches
  // 0 and returns to phase 0.
  for (u32 k = 0; k < 9; ++k) run_at(em::em83_float_fade_action::address, 5);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 2u);
  run_at(em::em83_float_fade_action::address, 5);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 0u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 0.0f);
  // One tick per call, whatever the bob phase: 1 + 19 + 1 + 9 + 1 = 31 calls.
  EXPECT_EQ(timer(), 1000u - 31u);
  // A roll of 0 sinks for one frame.
  roll = 4;
  run_at(em::em83_float_fade_action::address, 5);
  run_at(em::em83_float_fade_action::address, 5);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 2u);
  // An unknown bob phase: no bob, the remain still runs.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 7);
  want = {"status(0,0)"};
  want.insert(want.end(), remain.begin(), remain.end());
  EXPECT_EQ(run_at(em::em83_float_fade_action::address, 5), want);
  // Phase 7 keeps the random draw and the bob out of the logs the helper compares.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 7);
  remain_and_fade(em::em83_float_fade_action::address, 5, {"status(0,0)"}, {}, true);
}

}  // namespace
