// The em82 group-0 chains: the timed actions and their repeated requests, the motions toward
// (0, 25), motion 62, the layer-1 motion 100, the parameter-set actions around motions 79 and 59,
// and the timed actions with their spawn requests and sounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses for the monster record, its function table and the change handler. They lie
// 0x10000 bytes apart, so the fields written at offsets from MONSTER do not run into the table.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;

// %g drops trailing zeros, so 200.0f is logged as 200, where std::to_string would give 200.000000.
// Six significant digits with sign and exponent fit well within the 32 bytes.
std::string f(f32 x) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(x));
  return b;
}

// The real action bodies run against fakes for the functions they call. Most fakes append a short
// word to the log, so one string comparison checks which calls a tick made, with what values and
// in what order.
class Em82Group0ChainsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    // The module is registered before the fakes are set up, because em82_end_action belongs to
    // that same module and is replaced further down.
    register_module(game::em82::kit_register_module);
    // The first word of the monster points to its function table, and the change requests are
    // found through that table's entry, so both words must be in place before an action runs.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    // The fake only logs group, action and mode. It leaves the step byte alone, so the tests can
    // see the step the action stored and call it again to watch the repeats.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("end");
    });
    // Starting a motion does not touch the layer flags here. Each test decides for itself when a
    // layer has ended.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    // This one stores the byte and logs nothing, so it does not appear in the expected strings.
    // The tests read the field back instead.
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      psp_store_u8(MONSTER + GAME_ACTOR_REACTION_CLASS, reg(R_A1));
    });
    fake_fn(gt::actor_set_1604_from_kind::address, [this] { note("set" + std::to_string(reg(R_A1))); });
    fake_fn(gt::actor_load_kind_params::address, [this] { note("load" + std::to_string(reg(R_A1))); });
    // The first argument is the animator inside the monster, not the monster itself. The answer
    // comes from crossed, so a test picks the tick on which the frame counts as reached.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      note("cross" + f(guest_regs.f[12]));
      reg(R_V0) = crossed;
    });
    fake_fn(gt::actor_add_hp_clamped::address, [this] { note("hp" + std::to_string(static_cast<s32>(reg(R_A1)))); });
    // The cap is logged as unsigned, so -350 appears as 4294966946. The clamped variant above logs
    // its amount as signed.
    fake_fn(gt::actor_add_hp_periodic::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 9u);
      note("trickle" + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::actor_clear_byte_1350::address, [this] { note("1350"); });
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
      note("emit");
    });
    // The vector lies in the action's own stack frame, so it has to be checked while the call is
    // running, before the frame is closed.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(psp_load_u32(reg(R_A2)), 0u);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      EXPECT_EQ(psp_load_u32(reg(R_A2) + 12), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      note("spawn");
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A1), 87u);
      EXPECT_EQ(reg(R_A2), 35u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("sound");
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // One call is one tick. The log is cleared first, so the result holds this tick's calls only,
  // and it stays in log for checks made later.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  // The flags of each layer lie 64 bytes after those of the one before. A value of 0 means ended
  // and 1 means still running.
  void layer_ended(u32 layer, bool ended) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * layer, ended ? 0 : 1); }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void control(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c); }
  // The bytes get values the actions do not write themselves (2, 3 and 9), so a store that is
  // missing or not wanted shows up. The control byte, the timer and the reaction class are not
  // reset, so tests that loop over several actions set what they need.
  void fresh() {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    layer_ended(0, false);
    layer_ended(1, false);
  }
  u32 crossed = 0;
  std::string log;
};

TEST_F(Em82Group0ChainsTest, RegenerateTimed) {
  fresh();
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 2345);
  EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "M32 load1");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 5400u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "");
  layer_ended(0, true);
  EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "M31");
  EXPECT_EQ(step(), 2u);
  // The timer is cut short so that two ticks cover both cases: 2 becomes 1 and the phase goes on,
  // then 1 becomes 0 and the action hands over.
  timer(2);
  EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "trickle820");
  EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "trickle820 1350 C0,23,4");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "");
  // The request is expected twice in a row, which shows that repeating it does not move the step
  // on.
  control(1);
  EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "C0,23,4");
  EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "C0,23,4");
  // The maximum is read as signed 16-bit: 0xFFFF is -1 and its share truncates to 0, while 0xFC18
  // is -1000 and gives -350, which is 0xFFFFFEA2.
  const struct {
    u32 max, cap;
  } caps[] = {{1000, 350}, {1, 0}, {0xFFFF, 0}, {0xFC18, 0xFFFFFEA2}};
  for (const auto& c : caps) {
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    set_step(2);
    timer(100);
    EXPECT_EQ(tick(em::em82_action_regenerate_timed::address), "trickle" + std::to_string(c.cap)) << c.max;
  }
}

TEST_F(Em82Group0ChainsTest, TimedLoops) {
  const struct {
    u32 entry, next;
  } cases[] = {{em::em82_action_timed_loop_to_24::address, 24}, {em::em82_action_timed_loop_to_28::address, 28}};
  for (const auto& c : cases) {
    fresh();
    control(0);
    timer(77);
    psp_store_u8(MONSTER + GAME_ACTOR_REACTION_CLASS, 0);
    EXPECT_EQ(tick(c.entry), "M38 load1");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 77u);  // never set here
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
    layer_ended(0, true);
    EXPECT_EQ(tick(c.entry), "M34");
    // A timer of 0 must end the loop as well as a timer of 1, because the lowered value -1 also
    // counts as spent.
    for (u32 t : {1u, 0u}) {
      set_step(2);
      timer(t);
      EXPECT_EQ(tick(c.entry), "C0," + std::to_string(c.next) + ",4");
      EXPECT_EQ(step(), 3u);
    }
    set_step(2);
    timer(2);
    EXPECT_EQ(tick(c.entry), "");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
    set_step(3);
    EXPECT_EQ(tick(c.entry), "");
    control(1);
    EXPECT_EQ(tick(c.entry), "C0," + std::to_string(c.next) + ",4");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  }
}

TEST_F(Em82Group0ChainsTest, MotionsTowardAction25) {
  const struct {
    u32 entry;
    const char* start;
  } cases[] = {{em::em82_action_motion_33_emit::address, "M33 load0 emit"},
               {em::em82_action_motion_37_emit::address, "M37 load0 emit"},
               {em::em82_action_motion_37_to_25::address, "M37 load0"}};
  for (const auto& c : cases) {
    fresh();
    control(0);
    EXPECT_EQ(tick(c.entry), c.start);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 3u);  // not touched
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    // The byte is spoiled on purpose, so the next tick shows that step 1 writes the 2 again and
    // does not rely on the start.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    EXPECT_EQ(tick(c.entry), "");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    layer_ended(0, true);
    EXPECT_EQ(tick(c.entry), "C0,25,4");
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(tick(c.entry), "");
    control(1);
    EXPECT_EQ(tick(c.entry), "C0,25,4");
  }
}

TEST_F(Em82Group0ChainsTest, Motion62AndLayer1Motion100) {
  for (u32 entry : {u32{em::em82_action_motion_62::address}, u32{em::em82_action_motion_62_b::address}}) {
    fresh();
    EXPECT_EQ(tick(entry), "M62");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 3u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    // Layer 1 has ended while layer 0 still runs, so motion 62 must not end yet. Motion 100 is
    // checked the other way round below.
    layer_ended(1, true);
    EXPECT_EQ(tick(entry), "");
    layer_ended(0, true);
    EXPECT_EQ(tick(entry), "end");
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(tick(entry), "");
  }
  fresh();
  EXPECT_EQ(tick(em::em82_action_layer1_motion_100::address), "M100");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  layer_ended(0, true);
  EXPECT_EQ(tick(em::em82_action_layer1_motion_100::address), "");
  layer_ended(0, false);
  layer_ended(1, true);
  EXPECT_EQ(tick(em::em82_action_layer1_motion_100::address), "end");
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em82Group0ChainsTest, Motion79HandsOverAtFrame200) {
  fresh();
  EXPECT_EQ(tick(em::em82_action_motion_79_to_40::address), "M79 set1 load1");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 3u);
  EXPECT_EQ(tick(em::em82_action_motion_79_to_40::address), "cross200");
  crossed = 1;
  EXPECT_EQ(tick(em::em82_action_motion_79_to_40::address), "cross200 C0,40,4");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(tick(em::em82_action_motion_79_to_40::address), "");
  control(1);
  EXPECT_EQ(tick(em::em82_action_motion_79_to_40::address), "C0,40,4");
}

TEST_F(Em82Group0ChainsTest, Motion59RestoresSet0) {
  fresh();
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_CLASS, 3);
  // Layer 0 has already ended before the first tick. That tick must still only restore set 0, and
  // motion 59 follows on the second.
  layer_ended(0, true);
  EXPECT_EQ(tick(em::em82_action_motion_59_restore_kind::address), "set0 load0");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);  // the posture is left alone
  EXPECT_EQ(tick(em::em82_action_motion_59_restore_kind::address), "M59");
  layer_ended(0, false);
  EXPECT_EQ(tick(em::em82_action_motion_59_restore_kind::address), "");
  layer_ended(0, true);
  EXPECT_EQ(tick(em::em82_action_motion_59_restore_kind::address), "end");
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em82Group0ChainsTest, RecoverPlain) {
  fresh();
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 2345);
  psp_store_u32(MONSTER + GAME_ACTOR_COUNTER_A, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_COUNTER_A_LIMIT, 999);
  EXPECT_EQ(tick(em::em82_action_recover_plain::address), "M79 set1 load1");
  EXPECT_EQ(tick(em::em82_action_recover_plain::address), "");
  // The layer stays ended from here on, so the tick after motion 59 starts is already the closing
  // one.
  layer_ended(0, true);
  EXPECT_EQ(tick(em::em82_action_recover_plain::address), "M59 hp117");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COUNTER_A), 999u);
  EXPECT_EQ(tick(em::em82_action_recover_plain::address), "set0 load0 end");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 0u);
  // 5% of 19 is 0.95 and truncates to 0. The call is still made, with an amount of 0.
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 19);
  set_step(1);
  EXPECT_EQ(tick(em::em82_action_recover_plain::address), "M59 hp0");
}

TEST_F(Em82Group0ChainsTest, TimedEffects) {
  const struct {
    u32 entry, next;
  } cases[] = {{em::em82_action_timed_effect_to_4_18::address, 18}, {em::em82_action_timed_effect_to_4_19::address, 19}};
  for (const auto& c : cases) {
    fresh();
    control(0);
    // 270 is twice the sound period, so the start tick already plays a sound, as the start does
    // not lower the timer.
    timer(270);
    EXPECT_EQ(tick(c.entry), "M97 load1 spawn sound");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
    int sounds = 0;
    // The first pass lowers the timer to 269 and the last to 0. The change request must appear on
    // the last pass only.
    for (int t = 0; t < 270; ++t) {
      const std::string got = tick(c.entry);
      if (got.find("sound") != std::string::npos) ++sounds;
      if (t < 269) { EXPECT_EQ(got.find("C4"), std::string::npos) << t; }
    }
    EXPECT_EQ(sounds, 2);  // at 135 and at 0
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, "C4," + std::to_string(c.next) + ",3 spawn sound");
    EXPECT_EQ(tick(c.entry), "spawn sound");  // held back: the timer stays at 0
    // -1 leaves a remainder of -1, so the sound stops while the spawn request goes on.
    timer(0xFFFFFFFF);
    EXPECT_EQ(tick(c.entry), "spawn");
    control(1);
    EXPECT_EQ(tick(c.entry), "C4," + std::to_string(c.next) + ",3 spawn");
    // Step 3 matches no branch, yet the spawn and the sound are still made. The timer of -135 has
    // remainder 0 only in a signed division, so this also fixes the signedness.
    set_step(3);
    timer(0xFFFFFF79);  // -135
    EXPECT_EQ(tick(c.entry), "spawn sound");
  }
}

}  // namespace
