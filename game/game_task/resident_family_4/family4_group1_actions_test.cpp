/*
 * Runs the group-1 actions one call at a time and checks what each call leaves in actor memory and
 * which game functions it reached. SetUp puts logging fakes in place of the callees, and at() runs
 * an action at a given step and yields the lines logged during that call. Tests write timers, yaw,
 * motion ids or marks at raw actor offsets, make the call, then compare events and fields. Fields
 * persist from call to call, so the order of calls within a test matters.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

constexpr u32 CAMERA = 0x08D70000;
constexpr u32 MANAGER = 0x08D48000;

class Family4Group1Test : public Family4ActionTest {
 protected:
  void SetUp() override {
    Family4ActionTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x09C18FD0, MANAGER);
    // The upper half of this result is junk on purpose: the turn target is stored as a halfword,
    // so 0x1234 must be what remains.
    logged(gt::yaw_between_points::address, "yaw", {R_A1, R_A2}, 0xABCD1234);
    logged(gt::spawn_task_object_26::address, "task26", {R_A0, R_A1, R_A2});
    logged(gt::actor_add_damage_points::address, "damage", {R_A1});
    track(ge::actor_clear_velocity_acceleration::address, "clear");
    logged(gt::actor_move_and_accelerate::address, "fly", {R_A1});
    logged(gt::actor_approach_step::address, "turn", {R_A1, R_A2});
    logged(ge::camera_shake_from_actor::address, "shake", {R_A0, R_A1, R_A2});
    logged(gt::family4_sound_at_joint::address, "sound", {R_A1, R_A2});
    // The point lies in the action's own stack frame, so its four floats must be read during the
    // call, before that frame is released.
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      log("ground " + str(reg(R_A1)) + " " + fstr(guest_regs.f[12]) + " " + fstr(psp_load_float(reg(R_A0))) + " " +
          fstr(psp_load_float(reg(R_A0) + 4)) + " " + fstr(psp_load_float(reg(R_A0) + 8)) + " " +
          fstr(psp_load_float(reg(R_A0) + 12)));
    });
  }
  void held(u32 v1555, u32 v698) {
    EXPECT_EQ(u8_at(1555), v1555);
    EXPECT_EQ(u16_at(698), v698);
  }
  // Zeroes both marks so that a later held(1, 2) proves a fresh write rather than one left by an
  // earlier call.
  void unmark() {
    put8(1555, 0);
    put16(698, 0);
  }
};

TEST_F(Family4Group1Test, OtherKindsFinishAtOnce) {
  for (const u32 fn : {u32{gt::family4_action_pause30::address}, u32{gt::family4_action_pause90::address},
                       u32{gt::family4_action_turn_to_point::address}, u32{gt::family4_action_motion21::address},
                       u32{gt::family4_action_motion22_spawns::address}, u32{gt::family4_action_run_distance::address}}) {
    kind(52);
    unmark();
    // Motions 21 and 22 write 2 here near their end, but a refused kind jumps past that write, so
    // the 0 must survive.
    put8(1216, 0);
    EXPECT_EQ(at(fn, 0, false), Events{"finish"});
    EXPECT_EQ(step_byte(), 0u);
    EXPECT_EQ(u8_at(1216), 0u);
    const bool marks = fn == gt::family4_action_pause90::address;  // before its kind test
    held(marks ? 1 : 0, marks ? 2 : 0);
  }
}

TEST_F(Family4Group1Test, Pauses) {
  u32 fn = gt::family4_action_pause30::address;
  unmark();
  EXPECT_EQ(at(fn, 0, false), Events{"motion 4 0 0"});
  held(1, 2);
  EXPECT_EQ(u32_at(1044), 30u);
  // Without control the timer runs from 1 to 0 and then stays there, since it is decremented only
  // while positive; the pause waits until control arrives.
  put8(1755, 0);
  put32(1044, 1);
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(u32_at(1044), 0u);
  put8(1755, 1);
  EXPECT_EQ(at(fn, 1, false), Events{"finish_b"});
  EXPECT_EQ(step_byte(), 2u);
  put32(1044, 2);
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(at(fn, 1, false), Events{"finish_b"});
  fn = gt::family4_action_pause90::address;
  EXPECT_EQ(at(fn, 0, false), Events{"motion 4 0 0"});
  EXPECT_EQ(u32_at(1044), 90u);
  // Unlike the 30-frame pause, this one ends with the control byte at 0.
  put8(1755, 0);
  put32(1044, 2);
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(at(fn, 1, false), Events{"finish_b"});
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at(fn, 2, false), Events{});
}

TEST_F(Family4Group1Test, TurnToPoint) {
  const u32 fn = gt::family4_action_turn_to_point::address;
  EXPECT_EQ(at(fn, 0, false, 0), (Events{"yaw 8c00200 8c005d0", "motion 4 0 0"}));
  EXPECT_EQ(u16_at(1898), 0x1234u);
  EXPECT_EQ(u32_at(1044), 40u);
  // The low byte of 0x100 is zero, so the fast period of 20 shows that the action tests the whole
  // word.
  EXPECT_EQ(at(fn, 0, false, 0x100), (Events{"yaw 8c00200 8c005d0", "motion 4 0 0"}));
  EXPECT_EQ(u32_at(1044), 20u);
  // Slow, aim 10000 ahead: 24 steps of 409, the snap in the 25th, the end at the 40th.
  putf(1200, 1.0f);
  put32(500, 5000);
  put16(1898, 15000);
  put32(1044, 40);
  for (u32 i = 1; i <= 39; ++i) {
    EXPECT_EQ(at(fn, 1, false, 0), Events{});
    EXPECT_EQ(u32_at(500), i <= 24 ? 5000 + 409 * i : 15000u) << i;
  }
  EXPECT_EQ(at(fn, 1, false, 0), Events{"finish_b"});
  EXPECT_EQ(step_byte(), 2u);
  struct Case {
    u32 variant;
    f32 speed;
    u32 yaw, aim, after;
  };
  // In order: 819.2 * 0.5 truncates to a step of 409; 65500 + 409 wraps to 373; 9900 is 100 behind
  // and within a step, so the yaw snaps; 60000 is 50000 ahead, past half a turn, so the yaw goes
  // down to 9591; the bits above 16 in 0x12000 are ignored and the yaw snaps 500 ahead.
  const std::vector<Case> cases = {
      {1, 0.5f, 1000, 5000, 1409},   {0, 1.0f, 65500, 10000, 373},  {0, 1.0f, 10000, 9900, 9900},
      {0, 1.0f, 10000, 60000, 9591}, {1, 1.0f, 0x12000, 0x2000 + 500, 0x2000 + 500},
  };
  for (const Case& c : cases) {
    put32(500, c.yaw);
    put16(1898, c.aim);
    putf(1200, c.speed);
    // Any count above 1 keeps this call off the check frame, where no turning takes place.
    put32(1044, 9);
    at(fn, 1, false, c.variant);
    EXPECT_EQ(u32_at(500), c.after) << c.yaw << " " << c.aim;
  }
  // A check frame not within: the timer restarts and the yaw stays.
  put32(500, 1000);
  put16(1898, 30000);
  for (const auto& [variant, period] : std::vector<std::pair<u32, u32>>{{0, 40}, {2, 20}}) {
    put32(1044, 1);
    EXPECT_EQ(at(fn, 1, false, variant), Events{});
    EXPECT_EQ(u32_at(1044), period);
    EXPECT_EQ(u32_at(500), 1000u);
  }
}

TEST_F(Family4Group1Test, Motion21) {
  const u32 fn = gt::family4_action_motion21::address;
  // The stored id is the requested motion plus 1000, so 1021 means motion 21 already plays and no
  // new start is logged.
  for (const auto& [playing_id, events] : std::vector<std::pair<u32, Events>>{{1021, {}}, {1022, {"motion 21 0 0"}}}) {
    put16(804, playing_id);
    put8(640, 2);
    put8(1216, 0);
    EXPECT_EQ(at(fn, 0, false), events);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1216), 2u);
  }
  // Frame 79 lies just below the threshold, so the part marks must stay 0; at 80 they are set,
  // even in the call that ends the motion.
  frame_now = 79.0f;
  put8(1397, 0);
  put8(630, 0);
  put16(698, 0);
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(u8_at(1397), 0u);
  frame_now = 80.0f;
  EXPECT_EQ(at(fn, 1, true), Events{"finish_b"});
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(u16_at(698), 2u);
  EXPECT_EQ(u8_at(1315), 0u);
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(Family4Group1Test, Motion22Spawns) {
  const u32 fn = gt::family4_action_motion22_spawns::address;
  put16(1392, 3);
  struct Start {
    u32 motion, gate, variant;
    Events events;
    bool marks;
  };
  // The held marks follow a fresh motion start or an open gate, so motion 1022 with gate 0 leaves
  // them clear. Mode 0x101 is cut to its low byte, 1, and still adds the damage points.
  for (const Start& c : {Start{1000, 0, 0, {"motion 22 0 0"}, true}, Start{1022, 0, 1, {"damage 3"}, false},
                         Start{1022, 1, 0, {}, true}, Start{1000, 0, 0x101, {"motion 22 0 0", "damage 3"}, true}}) {
    put16(804, c.motion);
    put8(190, c.gate);
    unmark();
    EXPECT_EQ(at(fn, 0, false, c.variant), c.events);
    held(c.marks ? 1 : 0, c.marks ? 2 : 0);
    EXPECT_EQ(u8_at(1315), 1u);
  }
  put8(190, 0);
  // The first spawn frame scales with speed, 2 * 1.5 = 3, while the second stays at 52.
  for (const auto& [speed, first] : std::vector<std::pair<f32, f32>>{{1.0f, 2.0f}, {1.5f, 3.0f}}) {
    putf(1200, speed);
    crossed = {first, 52.0f};
    frame_now = 39.0f;
    put8(1397, 0);
    put8(630, 0);
    EXPECT_EQ(at(fn, 1, false), (Events{"task26 8d48000 8c00000 6", "task26 8d48000 8c00000 7"}));
    EXPECT_EQ(u8_at(1397), 2u);
    EXPECT_EQ(u8_at(630), 2u);
  }
  // Speed is still 1.5 here, so crossing frame 2 spawns nothing, and frame 40 is already too late
  // for the part marks.
  crossed = {2.0f};
  frame_now = 40.0f;
  put8(1397, 0);
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(u8_at(1397), 0u);
  // An open gate skips both spawns and the part marks despite the crossed frames, yet the end of
  // the motion still finishes the action.
  put8(190, 1);
  crossed = {2.0f, 3.0f, 52.0f};
  frame_now = 0.0f;
  unmark();
  put8(1216, 0);
  EXPECT_EQ(at(fn, 1, true), Events{"finish"});
  held(1, 2);
  EXPECT_EQ(u8_at(1397), 0u);
  EXPECT_EQ(u8_at(1315), 0u);
  EXPECT_EQ(u8_at(1216), 2u);
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(Family4Group1Test, RunDistance) {
  const u32 fn = gt::family4_action_run_distance::address;
  put32(496, 0x44);
  put32(500, 0x5555);
  for (const auto& [variant, speed] : std::vector<std::pair<u32, f32>>{{0, 70.0f}, {1, 100.0f}, {0x100, 100.0f}}) {
    // A nonzero value beforehand proves that the start clears the roll.
    put32(1960, 7);
    EXPECT_EQ(at(fn, 0, false, variant), (Events{"motion 4 0 100", "clear"}));
    EXPECT_EQ(f_at(584), speed);
    EXPECT_EQ(u32_at(1952), 0x44u);
    EXPECT_EQ(u32_at(1956), 0x5555u);
    EXPECT_EQ(u32_at(1960), 0u);
  }
  store_pos(1.0f, 2.0f, 3.0f);
  putf(672, 7.5f);
  put16(666, 5);
  psp_store_u16(STATE + 0x6AF0E, 5);
  putf(1900, 10.0f);
  struct Case {
    u32 kind, counter;
    Events events;
  };
  // Logged registers print in hexadecimal, so 16, 66 and 19 appear as 10, 42 and 13, while the
  // ground line prints 20 in decimal. Its second coordinate is the reference height 7.5, not the
  // position's 2.
  const std::string fly = "fly 8c007a0", turn = "turn 10 2", shake = "shake 8d70000 5 8c00000", sound = "sound 42 13",
                    ground = "ground 20 20 1 7.5 3 1";
  // Counts 8 and 16 are multiples of 8 and shake. Ground objects need kind 84 and a count that is
  // no multiple of 4, so 5 spawns one while 4 and 8 do not.
  const std::vector<Case> cases = {
      {51, 16, {fly, turn, shake, sound}}, {51, 17, {fly, turn}},       {84, 4, {fly, turn}},
      {84, 5, {fly, turn, ground}},         {84, 8, {fly, turn, shake, sound}}, {61, 5, {fly, turn}},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    frame(c.counter);
    EXPECT_EQ(at(fn, 1, false), c.events) << c.kind << " " << c.counter;
  }
  psp_store_u16(STATE + 0x6AF0E, 6);
  kind(84);
  frame(5);
  EXPECT_EQ(at(fn, 1, false), (Events{fly, turn}));
  // The distance is tested after the move and turn, so the finishing call still logs both.
  putf(1900, 0.0f);
  frame(1);
  EXPECT_EQ(at(fn, 1, false), (Events{fly, turn, "finish_b"}));
  EXPECT_EQ(step_byte(), 2u);
  unmark();
  EXPECT_EQ(at(fn, 2, false), Events{});
  held(1, 2);
}

}  // namespace
