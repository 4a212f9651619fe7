// The em54 motion-effect step: the motion number, periodic effect and floor flag of every pass, the
// table's range and jump, every arm's cues in test order with their arguments (the "or else" cues,
// the speed-scaled frame, the kind gates, the class's answer, the +696 cut-off, the twins' cue
// sets, the ground point in front of the actor) and the tails that return to the step's caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// SLOT_88 and SLOT_92 stand for code, not records: SetUp writes them into the class table and
// registers fakes at the same addresses, so an indirect call through the table lands in a fake.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, SLOT_88 = 0x08C20000, SLOT_92 = 0x08C30000;
constexpr u32 MANAGER = 0x08C40000, STATE = 0x08C50000, MAP = 0x08C60000;
constexpr f32 SIZE = 2.0f;  // the actor's size: products below are x 2

using T = std::vector<std::string>;

// Stream formatting drops trailing zeros, so 2.0f becomes "2", 1.5f stays "1.5" and a NaN becomes
// "nan". Expected frames and scales can then be written as short strings and compared as text.
std::string num(f32 v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

// Runs the step against fakes of its callees. Each fake checks the fixed arguments itself and
// writes the varying ones as text to `trace`; the two frame tests write the frame asked for to
// `tested`. A test therefore controls which cues pass through `fired` and `current_frame`, then
// compares the two lists, which also pins the order of the calls.
class Em54MotionEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    // The first word of the actor is the pointer to its class table. The step needs both levels in
    // place before it can reach the entries at +88 and +92.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 88, SLOT_88);
    psp_store_u32(VTABLE + 92, SLOT_92);
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, SIZE);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    // Kind 64 is one of the two kinds that the gated arms let through, so tests that do not set a
    // kind still see those arms run to their cues.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 64);
    fake_fn(em::em54_motion_periodic_effect::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      periodic.push_back(reg(R_A1));
    });
    // The answer goes back as a full word, which lets a test return 0x101 and see that only its
    // low byte reaches the actor's floor flag.
    fake_fn(gs::point_over_flag10_floor::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      reg(R_V0) = floor_answer;
    });
    // Passes only when the requested frame is a member of `fired`, by exact value. Frames scaled
    // by speed must come out exactly, as 2 x 1.5 = 3 does. Keep `fired` empty when a NaN frame is
    // expected: less-than is false both ways for NaN, which a set reads as equality.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(num(guest_regs.f[12]));
      reg(R_V0) = fired.count(guest_regs.f[12]) ? 1u : 0u;
    });
    // Unlike the window test, this one stays true once `current_frame` has reached the frame. The
    // ">=" prefix keeps the two kinds of test apart in `tested`, so swapping one for the other
    // fails the comparison.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(">=" + num(guest_regs.f[12]));
      reg(R_V0) = current_frame >= guest_regs.f[12] ? 1u : 0u;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR);
      trace.push_back("match");
      reg(R_V0) = in_area;
    });
    // The last number is how many registers from a1 on are recorded. With 2, a call with a1 = 13,
    // a2 = 3 and f12 = 16 reads "joint 13 3 16"; with 3, a3 comes before the f12 value.
    spawner(em::em54_spawn_effect_at_joint::address, "joint", 2);
    spawner(em::em54_spawn_effects_at_joint_a::address, "joint_a", 3);
    spawner(em::em54_spawn_effects_at_joint_b::address, "joint_b", 3);
    spawner(gs::spawn_class14_at_entity_point::address, "14", 2);
    spawner(gs::spawn_class0d_at_entity_scaled::address, "0d_scaled", 2);
    spawner(gs::managed_object_spawn_class_d::address, "0f", 2);
    spawner(gs::spawn_class1c_on_entity_entry::address, "1c", 1);
    spawner(em::em54_spawn_class32_at_joint::address, "32", 2);
    spawner(gt::actor_joint_sound_play::address, "sound", 3);
    fake_fn(em::em54_spawn_own_objects::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR);
      trace.push_back("own " + std::to_string(reg(R_A1)));
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The fifth argument is a pointer to 16 bytes in the step's own frame. The words must be
      // read here, during the call, because the same place at sp + 80 also holds the ground point
      // in another arm.
      EXPECT_EQ(reg(R_T0), reg(R_SP) + 80);
      for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(reg(R_T0) + k), 0u);
      trace.push_back("14b " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                      std::to_string(reg(R_A3)) + " " + num(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0d_at_entity::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_T0), 0u);
      trace.push_back("0d " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                      std::to_string(reg(R_A3)) + " " + num(guest_regs.f[12]));
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_POSITION);
      trace.push_back("task07 " + std::to_string(reg(R_A3)));
    });
    // Six integer arguments follow the manager and the actor, so the list runs on from a3 into t0
    // to t3. They are printed unsigned: a t3 of -65 reads 4294967231.
    fake_fn(gt::spawn_task_object_09::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      trace.push_back("task09 " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " +
                      std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)) + " " +
                      std::to_string(reg(R_T2)) + " " + std::to_string(reg(R_T3)));
    });
    fake_fn(gt::spawn_task_object_28::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      trace.push_back("task28 " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " +
                      std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)));
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The bit pattern of 1.6f. Comparing bits demands the exact constant, where the six digits
      // printed by num() would hide a difference in the last place.
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3FCCCCCDu);
      // The vector's address is recorded as its distance from sp, because the two arms that make
      // this call build it at different places in the frame, +48 and +32. Its three floats follow.
      trace.push_back("behaviour " + std::to_string(reg(R_A1)) + " +" + std::to_string(reg(R_A2) - reg(R_SP)) +
                      " " + num(psp_load_float(reg(R_A2))) + " " + num(psp_load_float(reg(R_A2) + 4)) + " " +
                      num(psp_load_float(reg(R_A2) + 8)));
    });
    fake_fn(gs::managed_object_spawn_class_c::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 80);
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3F99999Au);
      // The point is copied out instead of being put in the trace, since x and z come from a
      // turned offset and need a tolerance that a text comparison cannot give.
      point[0] = psp_load_float(reg(R_A0));
      point[1] = psp_load_float(reg(R_A0) + 4);
      point[2] = psp_load_float(reg(R_A0) + 8);
      trace.push_back("class_c " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                      std::to_string(reg(R_A3)));
    });
    fake_fn(gt::spawn_task_object_12::address, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      // The same frame address that the class_c call received, so both spawns are handed one
      // ground point and it has to stay intact between them.
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 80);
      trace.push_back("task12 " + std::to_string(reg(R_A3)));
    });
    // The two slots share `answer` but leave different names in the trace, which is how a test
    // sees which entry was chosen for the actor's kind.
    fake_fn(SLOT_88, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR);
      trace.push_back("slot 88");
      reg(R_V0) = answer;
    });
    fake_fn(SLOT_92, [this] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR);
      trace.push_back("slot 92");
      reg(R_V0) = answer;
    });
  }
  // Every arm's call is made with s0 = the actor, s1 = its work block, sp = the step's frame.
  void actor_call() {
    EXPECT_EQ(reg(R_S0), ACTOR);
    EXPECT_EQ(reg(R_S1), ACTOR + EM54_MONSTER_WORK_BLOCK);
    // The step's frame is 176 bytes. The later reads at STACK_TOP - 176 + n rest on this same
    // figure, so a change of frame size has to be made in those places too.
    EXPECT_EQ(reg(R_SP), STACK_TOP - 176);
  }
  // A spawner with a0 = the actor, recording its first `args` argument registers and f12.
  void spawner(u32 address, std::string name, int args) {
    // The name and count are captured by value because the fake runs long after spawner() has
    // returned. `regs` holds three registers, so `args` must not exceed 3.
    fake_fn(address, [this, name, args] {
      actor_call();
      EXPECT_EQ(reg(R_A0), ACTOR);
      std::string s = name;
      const int regs[] = {R_A1, R_A2, R_A3};
      for (int k = 0; k < args; ++k) s += " " + std::to_string(reg(regs[k]));
      // For these two spawners f12 is not part of what is checked, so it is left out and their
      // entries end with the last register.
      if (name != "32" && name != "sound") s += " " + num(guest_regs.f[12]);
      trace.push_back(s);
    });
  }
  // One pass with layer 0 on motion `motion`, whose table word names `arm`.
  void pass(u32 motion, u32 arm) {
    // The records are cleared on entry, so after a pass they describe that pass alone and stay
    // readable until the next one.
    trace.clear();
    tested.clear();
    periodic.clear();
    // The table has 72 words, for motions 1008 to 1079; motion 1030 uses word 22, at +88. A motion
    // outside that range leaves the table untouched and `arm` is ignored, which lets tests pass 0
    // there.
    if (motion >= 1008 && motion < 1080) psp_store_u32(EM54_MOTION_EFFECT_ARMS + 4 * (motion - 1008), arm);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, motion);
    reg(R_A0) = ACTOR;
    call(em::em54_motion_effect_dispatch::address);
  }
  // Reaches an arm through the normal table jump rather than calling it directly, so s0, s1 and
  // the frame are set up by the step itself. The motion, 1030, reappears as the last argument of
  // the "32" cue.
  void arm(u32 entry) { pass(1030, entry); }
  T trace, tested;
  std::vector<u32> periodic;
  std::set<f32> fired;
  f32 current_frame = 0.0f, point[3] = {};
  // By default the area matches and the class answers yes, so a test has to turn these off to see
  // a cue held back.
  u32 floor_answer = 0, in_area = 1, answer = 1;
};

TEST_F(Em54MotionEffectsTest, EveryPassKeepsTheMotionNumberAndFloorFlag) {
  struct Case {
    u32 motion, floor;
    s32 number;
    bool jumps;
  };
  // 1007 and 1080 lie just outside the table, 1008 and 1079 are its first and last words. 0x8000
  // shows that the motion is read as signed 16 bits, giving -32768, and 0x101 that one byte of the
  // floor answer is kept, giving 1.
  const Case CASES[] = {
      {1007, 1, 1007, false}, {1008, 0, 1008, true}, {1079, 0x101, 1079, true},
      {1080, 0, 1080, false}, {0x8000, 1, -32768, false}, {0, 0, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    // An old number is planted first, so a pass that skipped the store, for example on a motion
    // outside the table, would be caught.
    psp_store_u16(ACTOR + EM54_MONSTER_MOTION_NUMBER, 1030);
    floor_answer = c.floor;
    fired = {36.0f};
    pass(c.motion, em::psp_func_09D2CDB8::address);  // an arm with a cue at 36
    EXPECT_EQ(kit::sext16(psp_load_u16(ACTOR + EM54_MONSTER_MOTION_NUMBER)), static_cast<u32>(c.number));
    EXPECT_EQ(periodic, std::vector<u32>{static_cast<u32>(c.number)});
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_FLOOR_FLAG), c.floor & 0xFF);
    EXPECT_EQ(trace, c.jumps ? T{"joint 13 3 16"} : T{});
  }
}

TEST_F(Em54MotionEffectsTest, TheTableWordOfTheMotionIsTheArm) {
  // Both arms have a cue at frame 8 but with joints 31 and 25, so a single fired frame tells which
  // table word was used.
  fired = {8.0f};
  psp_store_u32(EM54_MOTION_EFFECT_ARMS, em::psp_func_09D2C9EC::address);
  psp_store_u32(EM54_MOTION_EFFECT_ARMS + 4 * 71, em::psp_func_09D2CA6C::address);
  pass(1008, em::psp_func_09D2C9EC::address);
  EXPECT_EQ(trace, T{"joint 31 3 16"});
  pass(1079, em::psp_func_09D2CA6C::address);
  EXPECT_EQ(trace, T{"joint 25 3 16"});
}

// The arms of plain cues: the frames each tests in order, and what all its cues make.
TEST_F(Em54MotionEffectsTest, PlainArmsTestTheirFramesAndSpawnInOrder) {
  struct Case {
    u32 arm;
    T frames, all;
  };
  // Frames are listed in the order the arm asks for them, not in rising order: one arm asks 50,
  // 52, 82, 6, 48. Frame "2" holds at the fixture's speed of 1, and some of these arms also need
  // its kind of 64.
  const Case CASES[] = {
      {em::psp_func_09D2C9EC::address, {"8", "25"}, {"joint 31 3 16", "joint 25 3 16"}},
      {em::psp_func_09D2CA6C::address, {"8", "25"}, {"joint 25 3 16", "joint 31 3 16"}},
      {em::psp_func_09D2CAEC::address, {"46"}, {"joint_b 1 0 0 3"}},
      {em::psp_func_09D2CB34::address, {"2"}, {"joint_b 1 0 0 3"}},
      {em::psp_func_09D2CB9C::address, {"60"}, {"joint_b 1 0 0 3"}},
      {em::psp_func_09D2CC3C::address, {"8", "66", "70"},
       {"joint_a 1 7 0 20", "joint_a 1 12 0 24", "task07 2"}},
      {em::psp_func_09D2CCF8::address, {"8"}, {"joint_b 1 0 0 2"}},
      {em::psp_func_09D2CD34::address, {"4"}, {"joint_b 1 0 0 2"}},
      {em::psp_func_09D2CD70::address, {"4"}, {"joint_a 1 7 0 20"}},
      {em::psp_func_09D2CDB8::address, {"18", "36"}, {"joint 8 3 16", "joint 13 3 16"}},
      {em::psp_func_09D2CE38::address, {"2"}, {"14 2 26 3"}},
      {em::psp_func_09D2CE9C::address, {"2"}, {"14 2 26 3"}},
      {em::psp_func_09D2CF00::address, {"46"}, {"14 2 27 4"}},
      {em::psp_func_09D2CF44::address, {"16", "30"}, {"own 11", "joint 1 7 20"}},
      {em::psp_func_09D2CFB0::address, {"24"}, {"14 1 0 2"}},
      {em::psp_func_09D2D224::address, {"16"}, {"joint 1 7 20"}},
      {em::psp_func_09D2D2D0::address, {"2"}, {"joint_b 1 0 0 2"}},
      {em::psp_func_09D2D340::address, {"40", "32"}, {"14 2 30 3", "own 30"}},
      {em::psp_func_09D2D4AC::address, {"32"}, {"own 5"}},
      {em::psp_func_09D2D4DC::address, {"32"}, {"own 6"}},
      {em::psp_func_09D2D50C::address, {"60"}, {"own 12"}},
      {em::psp_func_09D2D53C::address, {"90"}, {"own 17"}},
      {em::psp_func_09D2D8B8::address, {"50", "56"}, {"own 2", "joint 1 12 16"}},
      {em::psp_func_09D2D924::address, {"42", "2", "64"}, {"own 18", "joint_b 1 0 0 2", "joint_a 1 7 0 20"}},
      {em::psp_func_09D2DD40::address, {"50", "52", "82", "6", "48"},
       {"own 19", "own 20", "own 21", "joint 1 7 20", "14 3 31 3"}},
      {em::psp_func_09D2DE38::address, {"50", "52", "82", "6", "60"},
       {"own 22", "own 23", "own 24", "joint_a 1 7 0 20", "14 2 31 3"}},
      {em::psp_func_09D2DF34::address, {"20"}, {"joint 1 7 16"}},
      {em::psp_func_09D2DFD0::address, {"16"}, {"joint_b 11 0 0 2"}},
      {em::psp_func_09D2E00C::address, {"60"}, {"joint 1 12 16"}},
      {em::psp_func_09D2E050::address, {"420"}, {"14 0 0 2"}},
      {em::psp_func_09D2E110::address, {"134"}, {"14 0 0 2"}},
      {em::psp_func_09D2E148::address, {"60"}, {"14 0 0 2"}},
      {em::psp_func_09D2E180::address, {"90"}, {"0d_scaled 13 0 4"}},
      {em::psp_func_09D2E1BC::address, {"2"}, {"14b 0 30 8 1.5"}},
      {em::psp_func_09D2E254::address, {"6"}, {"14b 0 30 8 1.5"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.arm);
    // The first pass fires nothing and the second fires everything. The same frames must be asked
    // for both times, which shows that no cue depends on an earlier one having passed.
    fired = {};
    arm(c.arm);
    EXPECT_EQ(tested, c.frames);
    EXPECT_TRUE(trace.empty());
    for (const std::string& f : c.frames) fired.insert(std::stof(f));
    arm(c.arm);
    EXPECT_EQ(tested, c.frames);
    EXPECT_EQ(trace, c.all);
  }
}

TEST_F(Em54MotionEffectsTest, TheSpeedScalesFrameTwo) {
  // Arms whose frame 2 is multiplied by the motion speed: at speed 1.5 they ask for frame 3. Their
  // other frames are not checked here, so the scaled one is searched for anywhere in the list.
  const u32 ARMS[] = {em::psp_func_09D2CB34::address, em::psp_func_09D2CE38::address,
                      em::psp_func_09D2CE9C::address, em::psp_func_09D2D2D0::address,
                      em::psp_func_09D2D56C::address, em::psp_func_09D2D70C::address,
                      em::psp_func_09D2D924::address, em::psp_func_09D2E1BC::address};
  const struct {
    f32 speed;
    std::string frame;
  } SPEEDS[] = {{0.5f, "1"}, {1.0f, "2"}, {1.5f, "3"}, {2.0f, "4"}, {NAN, "nan"}};
  for (u32 a : ARMS)
    for (const auto& s : SPEEDS) {
      SCOPED_TRACE(testing::Message() << std::hex << a << " " << s.speed);
      psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, s.speed);
      arm(a);
      // Comparing text lets the NaN row work, as a NaN float is not equal to itself. `fired` stays
      // empty throughout this test, so the NaN is never looked up among members.
      EXPECT_TRUE(std::find(tested.begin(), tested.end(), s.frame) != tested.end());
    }
}

// A cue of two frames tests the second only when the first is not passed, and calls once.
TEST_F(Em54MotionEffectsTest, EitherFrameCuesCallOnce) {
  struct Case {
    u32 arm;
    f32 first, second;
    std::string call;
  };
  const Case CASES[] = {
      {em::psp_func_09D2CBE4::address, 26.0f, 76.0f, "joint_b 9 0 0 2"},
      {em::psp_func_09D2D56C::address, 2.0f, 60.0f, "joint_b 1 0 0 2"},
      {em::psp_func_09D2DF78::address, 22.0f, 70.0f, "joint_b 1 0 0 2"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.arm);
    // With both frames armed, asking for the second one or calling twice would show up. Next only
    // the second is armed, to prove that it is a real alternative.
    fired = {c.first, c.second};
    arm(c.arm);
    EXPECT_EQ(tested, T{num(c.first)});
    EXPECT_EQ(trace, T{c.call});
    fired = {c.second};
    arm(c.arm);
    EXPECT_EQ(tested, (T{num(c.first), num(c.second)}));
    EXPECT_EQ(trace, T{c.call});
    fired = {};
    arm(c.arm);
    EXPECT_TRUE(trace.empty());
  }
}

TEST_F(Em54MotionEffectsTest, KindGatesEndBeforeAnyFrameTest) {
  const u32 GATED[] = {em::psp_func_09D2D158::address, em::psp_func_09D2D224::address,
                       em::psp_func_09D2D2D0::address, em::psp_func_09D2D340::address,
                       em::psp_func_09D2D3C0::address};
  // Plenty of frames are armed, so an arm that failed to stop at its gate would leave something in
  // `trace` and not only in `tested`.
  fired = {2.0f, 4.0f, 6.0f, 8.0f, 16.0f, 32.0f, 40.0f, 122.0f, 124.0f, 162.0f};
  // 63 and 66 are the neighbours of the accepted pair 64 and 65; 54 and 60 are kinds that other
  // arms do serve.
  for (u32 kind : {54u, 60u, 63u, 66u, 0u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    for (u32 a : GATED) {
      SCOPED_TRACE(testing::Message() << kind << " " << std::hex << a);
      arm(a);
      EXPECT_TRUE(tested.empty());
      EXPECT_TRUE(trace.empty());
    }
  }
  for (u32 kind : {64u, 65u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    arm(em::psp_func_09D2D158::address);
    EXPECT_EQ(trace, (T{"joint_b 1 29 0 2", "joint_b 1 25 0 2", kind == 64 ? "own 36" : "own 29"}));
  }
}

TEST_F(Em54MotionEffectsTest, TheClassAnswerGatesTheSecondCue) {
  fired = {62.0f, 186.0f};
  struct Case {
    u32 kind, answer;
    T trace;
  };
  // Kinds 54 and 60 go through slot 88, kinds 64 and 65 through slot 92. Answer 0x201 counts as
  // yes and 2 as no: a plain non-zero test would wrongly accept 2, and comparing the whole word
  // with 1 would wrongly refuse 0x201.
  const Case CASES[] = {
      {54, 1, {"own 28", "0f 5 3 1", "slot 88", "1c 16 2", "task07 4"}},
      {60, 0x201, {"own 28", "0f 5 3 1", "slot 88", "1c 16 2", "task07 4"}},
      {64, 1, {"own 28", "0f 5 3 1", "slot 92", "1c 16 2", "task07 4"}},
      {65, 0, {"own 28", "0f 5 3 1", "slot 92"}},
      {54, 2, {"own 28", "0f 5 3 1", "slot 88"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.answer);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    answer = c.answer;
    arm(em::psp_func_09D2CFE8::address);
    EXPECT_EQ(trace, c.trace);
  }
  fired = {};
  answer = 1;
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 64);
  arm(em::psp_func_09D2CFE8::address);
  EXPECT_EQ(trace, T{"slot 92"});  // asked on every pass
  EXPECT_EQ(tested, (T{"62", "186"}));
}

TEST_F(Em54MotionEffectsTest, TheFinalMarkCutsOffTheLaterCues) {
  fired = {122.0f, 124.0f, 162.0f};
  struct Case {
    u32 number, marks;
    T trace;
  };
  // Action number 32 picks "own 31", and the other numbers tried pick "own 5". That first cue
  // comes before the cut-off and is made regardless. Only bit 0 of the marks stops the rest: 0xFF
  // cuts, 0xFE does not.
  const Case CASES[] = {
      {32, 0, {"own 31", "14 2 32 4", "joint 18 12 16"}},
      {31, 0, {"own 5", "14 2 32 4", "joint 18 12 16"}},
      {32, 1, {"own 31"}},
      {0, 0xFF, {"own 5"}},
      {0, 0xFE, {"own 5", "14 2 32 4", "joint 18 12 16"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.marks);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, c.marks);
    arm(em::psp_func_09D2D3C0::address);
    EXPECT_EQ(trace, c.trace);
  }
}

TEST_F(Em54MotionEffectsTest, FrameTwentyFourSpawnsByKind) {
  fired = {24.0f};
  struct Case {
    u32 kind, area;
    f32 speed;
    std::string call;
  };
  // For kinds 54 and 60 the third number is 1 in areas 11 and 21 and 0 in areas 0 and 12, and the
  // last is 131 x speed cut to an integer, so speed 0.5 gives 65.5 and then 65. Kinds 64 and 65
  // make another call, which is the same in area 21 as in area 0.
  const Case CASES[] = {
      {54, 0, 1.0f, "task09 37 18 0 8192 0 131"},
      {60, 11, 0.5f, "task09 37 18 1 8192 0 65"},
      {54, 21, 2.0f, "task09 37 18 1 8192 0 262"},
      {54, 12, -0.5f, "task09 37 18 0 8192 0 4294967231"},  // -65.5 truncated toward zero
      {64, 21, 1.0f, "task28 15 0 8192 0"},
      {65, 0, 1.0f, "task28 15 0 8192 0"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.area << " " << c.speed);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.area);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, c.speed);
    arm(em::psp_func_09D2D5E4::address);
    EXPECT_EQ(trace, T{c.call});
    EXPECT_EQ(tested, T{"24"});
  }
}

TEST_F(Em54MotionEffectsTest, FromAFrameOnTheBehaviourIsAskedEveryPass) {
  struct Case {
    u32 arm;
    f32 frame;
    std::string call;
  };
  const Case CASES[] = {
      {em::psp_func_09D2D27C::address, 220.0f, "behaviour 37 +48 30 30 200"},
      {em::psp_func_09D2E088::address, 228.0f, "behaviour 37 +32 -30 30 200"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.arm);
    fired = {};
    // The largest float below the threshold must still give nothing, which fixes the limit at
    // exactly the listed frame, with the frame itself included.
    current_frame = std::nextafter(c.frame, 0.0f);
    arm(c.arm);
    EXPECT_TRUE(trace.empty());
    for (f32 f : {c.frame, c.frame + 1.0f, 400.0f}) {
      current_frame = f;
      arm(c.arm);
      EXPECT_EQ(trace, T{c.call});
    }
  }
  // This arm also has an ordinary cue at 190. It is asked first and does not replace the later
  // call, so one pass can make both.
  fired = {190.0f};
  current_frame = 300.0f;
  arm(em::psp_func_09D2E088::address);
  EXPECT_EQ(trace, (T{"14 0 0 2", "behaviour 37 +32 -30 30 200"}));
  EXPECT_EQ(tested, (T{"190", ">=228"}));
}

TEST_F(Em54MotionEffectsTest, TheTwinsChooseTheirCueSetByTheActionNumber) {
  fired = {46.0f, 48.0f, 54.0f, 56.0f, 60.0f};
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1030);
  struct Case {
    u32 arm, number;
    T frames, trace;
  };
  // Frame 46 is asked for only in the first set, and the sound and the "32" spawn appear only
  // there. Action 30 selects that set in one twin and 31 in the other.
  const T WITH_SOUND = {"56", "60", "46", "48", "54"}, WITHOUT = {"56", "60", "48", "54"};
  const Case CASES[] = {
      {em::psp_func_09D2D9E8::address, 30, WITH_SOUND,
       {"14b 1 30 31 1", "0d 8 4 0 6", "sound 55 31 2", "32 31 1030", "own 34", "own 32"}},
      {em::psp_func_09D2D9E8::address, 31, WITHOUT, {"14b 1 30 31 1", "0d 8 4 0 6", "own 3", "own 13"}},
      {em::psp_func_09D2DB94::address, 31, WITH_SOUND,
       {"14b 1 30 26 1", "0d 13 4 0 6", "sound 55 26 2", "32 26 1030", "own 35", "own 33"}},
      {em::psp_func_09D2DB94::address, 30, WITHOUT, {"14b 1 30 26 1", "0d 13 4 0 6", "own 4", "own 15"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.arm << std::dec << " " << c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    arm(c.arm);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(tested, c.frames);
  }
  // The staging words go through zero on the way to the quad (the fake checks the quad).
  const struct {
    // `at` is an offset from the bottom of the step's frame. The four areas are 16 bytes each and
    // lie back to back, from 108 up to 172. They are read after the return, while the dead stack
    // still holds what the arm wrote.
    u32 a, at;
  } STAGING[] = {{em::psp_func_09D2D9E8::address, 156}, {em::psp_func_09D2DB94::address, 140},
                 {em::psp_func_09D2E1BC::address, 124}, {em::psp_func_09D2E254::address, 108}};
  for (const auto& [a, at] : STAGING) {
    SCOPED_TRACE(testing::Message() << std::hex << a);
    // One set serves all four arms: 56 for the twins and 2 and 6 for the others. Without its cue
    // an arm would not write its staging words.
    fired = {2.0f, 6.0f, 56.0f};
    arm(a);
    for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(STACK_TOP - 176 + at + k), 0u);
  }
}

TEST_F(Em54MotionEffectsTest, TheGroundPointLiesInFrontOfTheActor) {
  fired = {52.0f};
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, -200.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
  // The distance uses this float at +8, not the one at +0 that SetUp fills with SIZE, so d is 200.
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 8, 0.5f);  // d = 0.5 x 400
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 65);
  struct Case {
    u32 yaw;
    f32 y;
    f32 x, z;
    u32 angle;
  };
  // A full turn is 65536, so 16384 is a quarter turn and moves x from 100 to 300. The yaw is cut
  // to its low 16 bits: 0xFFFFC000 becomes 49152 and 0x00018000 becomes 32768. A height far below
  // the ground, -80 against 50, is still accepted.
  const Case CASES[] = {
      {0, 50.0f, 100.0f, 0.0f, 0},                     // (x, h, z + d)
      {16384, 1050.0f, 300.0f, -200.0f, 16384},        // (x + d, h, z), exactly 1000 above
      {0xFFFFC000u, -80.0f, -100.0f, -200.0f, 49152},  // (x - d, h, z)
      {0x00018000u, 50.0f, 100.0f, -400.0f, 32768},    // the high bits are a turn more
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.yaw);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, c.y);
    arm(em::psp_func_09D2D70C::address);
    EXPECT_EQ(trace, (T{"match", "class_c " + std::to_string(c.angle) + " 17 65", "task12 30"}));
    // x and z pass through the turn and may be slightly off, while the height is the ground height
    // itself and has to match exactly.
    EXPECT_NEAR(point[0], c.x, 1e-3);
    EXPECT_EQ(point[1], 50.0f);
    EXPECT_NEAR(point[2], c.z, 1e-3);
  }
  // The angle word at +172 and the offset at +64 stay in the frame, +76 unchanged.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 16384);
  arm(em::psp_func_09D2D70C::address);
  constexpr u32 W = STACK_TOP - 176 + 76;
  // 16384 of 65536 is a quarter turn, hence pi / 2 in radians. The actor's height is still the 50
  // left by the last case, so the pass gets as far as the spawns.
  EXPECT_FLOAT_EQ(psp_load_float(STACK_TOP - 176 + 172), 1.5707964f);
  EXPECT_EQ(psp_load_u32(W), stack_pattern(W));  // the dead stack as call() left it
  EXPECT_NEAR(psp_load_float(STACK_TOP - 176 + 64), 200.0f, 1e-3);
  EXPECT_EQ(psp_load_float(STACK_TOP - 176 + 68), 0.0f);

  // 1000.5 above the ground is just past the limit that 1050 met exactly. The match is asked
  // before the height, so it stays in the trace although nothing is spawned.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1050.5f);
  arm(em::psp_func_09D2D70C::address);
  EXPECT_EQ(trace, T{"match"});
  // A NaN height must also end without a spawn; a comparison written the other way round, leaving
  // only when the height is too great, would let it through.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, NAN);
  arm(em::psp_func_09D2D70C::address);
  EXPECT_EQ(trace, T{"match"});
  // The height is put back within range, so the refused match is the only thing that can hold back
  // the ground cue. The cue at frame 2 does not depend on it.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  in_area = 0;
  fired = {2.0f, 52.0f};
  arm(em::psp_func_09D2D70C::address);
  EXPECT_EQ(trace, (T{"joint_a 1 7 0 20", "match"}));
  // With frame 52 not fired the match is not even asked, though the frame itself is still tested.
  fired = {2.0f};
  arm(em::psp_func_09D2D70C::address);
  EXPECT_EQ(trace, T{"joint_a 1 7 0 20"});
  EXPECT_EQ(tested, (T{"2", "52"}));
}

// Whichever way a pass leaves, the caller gets s0, s1, f20 and sp back (the fixture checks them)
// and ra: here after a call made with f20 changed by the twins.
TEST_F(Em54MotionEffectsTest, EveryExitRestoresTheCallersRegisters) {
  // Read before the first pass, so the later comparisons are against the value the caller really
  // had.
  const f32 callers_f20 = guest_regs.f[20];
  fired = {56.0f};
  arm(em::psp_func_09D2D9E8::address);
  EXPECT_EQ(trace, T{"14b 1 30 31 1"});
  EXPECT_EQ(guest_regs.f[20], callers_f20);
  // The return address is saved at +28 of the frame, and the word there must still be the caller's
  // after the arm's own calls.
  EXPECT_EQ(psp_load_u32(STACK_TOP - 176 + 28), RETURN_POINT);
  // Motion 1200 is outside the table, so this pass leaves without jumping to an arm and the 0 is
  // not used.
  pass(1200, 0);
  EXPECT_EQ(guest_regs.f[20], callers_f20);
  fired = {6.0f};
  arm(em::psp_func_09D2E254::address);
  EXPECT_EQ(guest_regs.f[20], callers_f20);
}

}  // namespace
