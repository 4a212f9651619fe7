// The actor's sound requests: the area check and id shift of the request, the joint sounds, the
// frame rule of the frame-cued family and each member's request, and the sound window.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "host/core/game_hooks.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses far enough apart that the actor's fields and the game state's counter do not
// overlap. SOUND_MANAGER is only a pointer value to compare with a0; the code under test never
// reads through it.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 SOUND_MANAGER = 0x08D40000;
// Kind 14 has no id shift, so a test that keeps this kind sees its sound ids arrive unchanged.
// Tests that need the shift switch to kind 80.
constexpr u32 KIND = 14;
constexpr u32 BANK = 9;
constexpr u32 FLAGS = 0x61;     // the draw flags the fake gives
constexpr u32 RESULT = 0x77;    // what the sound manager answers

// One request as the sound manager (or the object request) saw it.
struct Request {
  // Raw registers and the first three stack words at the moment of the call. Their meaning depends
  // on the entry: for sound_effect_request_at and sound_play_positioned the key is t1, the slot t2
  // and the falloff t3, while model_object_sound_request and sound_effect_request_at_b take these
  // one register earlier, in t0, t1 and t2.
  u32 entry, a0, a1, a2, a3, t0, t1, t2, t3, stack0, stack1, stack2;
  f32 x, y, z, w;
};

// The fixture lays out one actor in guest memory and replaces the callees with fakes. The tests
// steer the fakes through the members in_area, passed, window_layer and window_frame, then read
// back what was requested.
class ActorSoundsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The code loads both pointers through global words, so the words must hold these addresses
    // before a member runs.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // Both bytes have the top bit set to prove sign extension: 0x81 must reach the request as
    // 0xFFFFFF81 and 0xFE as 0xFFFFFFFE.
    set_kind(KIND, 0x81, 0xFE);  // sound byte -127, falloff -2
    psp_store_u8(ACTOR + 1526, BANK);
    psp_store_u32(ACTOR + 1036, 0xFFFFFFF6);  // -10
    psp_store_u16(ACTOR + 1524, 0xFFFF);      // travels as -1
    // Speed 1.0 equals the reference speed, so by default a cue frame is tested as it is, even cue
    // 2.
    psp_store_float(ACTOR + 1200, 1.0f);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      ++area_checks;
      // Returned whole, without masking, so a test can set high bits and prove that the caller
      // looks at the low byte alone.
      kit::reg(R_V0) = in_area;
    });
    // The answer comes from the test and not from the frame; the frame and layer are only stored,
    // so the frame rule can be checked apart from what follows it.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
      tested_layer = kit::reg(R_A1);
      tested_frame = guest_regs.f[12];
      kit::reg(R_V0) = passed;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
      EXPECT_EQ(kit::reg(R_A1), window_layer);
      // Here window_frame plays the layer's current frame. The member asks first with N and then
      // with M, and the window is open when the answers are 1 and 0, that is N <= window_frame <
      // M.
      kit::reg(R_V0) = guest_regs.f[12] <= window_frame ? 1 : 0;
    });
    fake_logged(eb::model_joint_position_get::address, "joint", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      const f32 j = static_cast<f32>(kit::reg(R_A2) & 0xFF);
      // The position encodes the joint: joint 4 gives 40, 41, 42. The fourth float of the slot is
      // not written, so w means nothing in tests that go through a joint.
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A1) + 4 * i, 10.0f * j + static_cast<f32>(i));
    });
    fake_fn(eb::model_draw_flags::address, [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      kit::reg(R_V0) = FLAGS;
    });
    for (u32 entry : {u32{eb::sound_effect_request_at::address}, u32{eb::sound_play_positioned::address},
                      u32{eb::model_object_sound_request::address}}) {
      fake_fn(entry, [this, entry] {
        // The object request carries its slot in t1, the other two in t2; a wrong register here
        // would read the position from an unrelated address.
        record(entry, entry == eb::model_object_sound_request::address ? R_T1 : R_T2);
        kit::reg(R_V0) = RESULT;
      });
    }
    // This fake leaves v0 alone, so the value actor_motion_frame_sound_c returns has to be the
    // start request's result it kept in s7.
    fake_fn(eb::sound_effect_request_at_b::address, [this] { record(eb::sound_effect_request_at_b::address, R_T1); });
  }
  void TearDown() override {
    // The frame rate switch lives outside the actor's memory. Left on, it would make
    // actor_layer_frame_sound use the constants 0.5 and 1.0 in a later test.
    psp_set_fps60_enabled(false);
    TaskCoreTest::TearDown();
  }
  // Sets the actor's kind together with that kind's entries in the two byte tables, which the code
  // indexes by kind. Changing the kind byte alone would leave the lookups on unset entries.
  void set_kind(u32 kind, u8 sound_byte, u8 falloff) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u8(0x089AA1C8 + kind, sound_byte);
    psp_store_u8(0x089AB79C + kind, falloff);
  }
  void record(u32 entry, int slot_reg) {
    // Must run inside the fake: the stack words and usually the slot lie in the caller's frame,
    // which is released by the time the test looks at the request.
    const u32 sp = kit::reg(R_SP);
    const u32 slot = kit::reg(slot_reg);
    requests.push_back({entry, kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3), kit::reg(R_T0),
                        kit::reg(R_T1), kit::reg(R_T2), kit::reg(R_T3), psp_load_u32(sp), psp_load_u32(sp + 4),
                        psp_load_u32(sp + 8), psp_load_float(slot), psp_load_float(slot + 4),
                        psp_load_float(slot + 8), psp_load_float(slot + 12)});
  }
  // A frame-cued member with a1 = cue frame, a2 = sound id, a3 = joint or key, t0 = fourth.
  void cue(u32 entry, u32 frame, u32 sound, u32 joint, u32 fourth = 0) {
    // Clears the logs but leaves in_area, passed and f12 to f15 as the caller set them; the point
    // test relies on the floats surviving until the member runs.
    requests.clear();
    forget(eb::model_joint_position_get::address);
    area_checks = 0;
    reg(R_A0) = ACTOR;
    reg(R_A1) = frame;
    reg(R_A2) = sound;
    reg(R_A3) = joint;
    reg(R_T0) = fourth;
    run(entry);
  }
  u32 in_area = 1, passed = 1, tested_layer = 0xFFFF, window_layer = 0, area_checks = 0;
  f32 tested_frame = -1.0f, window_frame = 0.0f;
  std::vector<Request> requests;
  std::vector<u32> joints() const { return args_of(eb::model_joint_position_get::address, 2); }
};

TEST_F(ActorSoundsTest, RequestIsCheckedShiftedAndPassedOn) {
  struct Case {
    u32 kind, sound, area, requested;  // requested: the id sent, or 0 for none
  };
  // Kind 80 adds 30 (5 becomes 35); kinds 13, 16 and 62 add 100 (5 becomes 105). The -1 row uses a
  // shifted kind on purpose: were the id tested after the shift, -1 + 30 = 29 would be requested.
  const Case cases[] = {
      {80, 5, 1, 35}, {13, 5, 1, 105}, {62, 5, 1, 105}, {14, 5, 1, 5}, {80, 0xFFFFFFFF, 1, 0}, {13, 5, 0, 0},
      {16, 5, 0x101, 105},  // only the low byte of the area check counts
      {30, 5, 0x100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.sound << " " << c.area);
    requests.clear();
    in_area = c.area;
    psp_store_u8(ACTOR + 488, c.kind);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.sound;
    // Distinct markers show a swapped register. Each argument must arrive one register later, a2
    // in a3 up to t2 in t3, because the manager and the bank go in front.
    reg(R_A2) = 0xA2;
    reg(R_A3) = 0xA3;
    reg(R_T0) = 0x70;
    reg(R_T1) = 0x08C40000;
    reg(R_T2) = 0x72;
    run(gt::actor_request_sound::address);
    if (c.requested == 0) {
      EXPECT_TRUE(requests.empty());
      EXPECT_EQ(reg(R_V0), 0u);
      continue;
    }
    ASSERT_EQ(requests.size(), 1u);
    const Request& r = requests[0];
    EXPECT_EQ(r.entry, u32{eb::sound_effect_request_at::address});
    EXPECT_EQ(r.a0, SOUND_MANAGER);
    EXPECT_EQ(r.a1, BANK);
    EXPECT_EQ(r.a2, c.requested);
    EXPECT_EQ(r.a3, 0xA2u);
    EXPECT_EQ(r.t0, 0xA3u);
    EXPECT_EQ(r.t1, 0x70u);
    EXPECT_EQ(r.t2, 0x08C40000u);
    EXPECT_EQ(r.t3, 0x72u);
    EXPECT_EQ(r.stack0, 0xFFFFFFF6u);
    EXPECT_EQ(r.stack1, 0xFFFFFFFFu);
    EXPECT_EQ(r.stack2, 0u);
    EXPECT_EQ(reg(R_V0), RESULT);
  }
}

TEST_F(ActorSoundsTest, JointSoundsTakeTheJointsPosition) {
  // actor_joint_sound: key = joint + a3, the kind's falloff; actor_joint_sound_play: key = joint,
  // falloff a3. Only the joint's low 16 bits name it.
  struct Case {
    u32 entry, joint, a3, key, falloff;
  };
  // Row one gives key 3 + 10 = 13. In the others the joint lookup sees 5 while the key keeps the
  // full 0x10005.
  const Case cases[] = {
      {gt::actor_joint_sound::address, 3, 10, 13, 0xFFFFFFFE},
      {gt::actor_joint_sound::address, 0x10005, 0, 0x10005, 0xFFFFFFFE},
      {gt::actor_joint_sound_play::address, 0x10005, 4, 0x10005, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.joint);
    requests.clear();
    forget(eb::model_joint_position_get::address);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 7;
    reg(R_A2) = c.joint;
    reg(R_A3) = c.a3;
    run(c.entry);
    // Masking matches the signed 16-bit argument only while bit 15 is clear, as in these rows; a
    // joint of 0x8000 or more would arrive sign extended.
    EXPECT_EQ(joints(), std::vector<u32>{c.joint & 0xFFFF});
    ASSERT_EQ(requests.size(), 1u);
    const Request& r = requests[0];
    EXPECT_EQ(r.a2, 7u);
    EXPECT_EQ(r.a3, 0xFFFFFF81u);  // the kind sound byte, signed
    EXPECT_EQ(r.t0, FLAGS);
    EXPECT_EQ(r.t1, c.key);
    EXPECT_EQ(r.t3, c.falloff);
    const f32 j = static_cast<f32>(c.joint & 0xFF) * 10.0f;
    EXPECT_EQ(r.x, j);
    EXPECT_EQ(r.y, j + 1.0f);
    EXPECT_EQ(r.z, j + 2.0f);
    EXPECT_EQ(reg(R_V0), RESULT);
  }
  // Out of the area: the position is still taken, nothing is requested.
  in_area = 0;
  requests.clear();
  forget(eb::model_joint_position_get::address);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 7;
  reg(R_A2) = 2;
  run(gt::actor_joint_sound::address);
  EXPECT_EQ(joints().size(), 1u);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(ActorSoundsTest, FrameRuleScalesOnlyTheScaledCue) {
  struct Case {
    bool fps60;
    u32 cue;
    f32 speed, frame, layer_frame;  // frame: the others' test frame; layer_frame: actor_layer_frame_sound's
  };
  // At 30 fps cue 2 is scaled: 2 * 1.5 = 3, while cue 3 stays 3. With 60 fps on, only the layer
  // member changes its rule: cue 1 at speed 0.75 becomes 0.75 there but stays 1 elsewhere, and cue
  // 2 becomes 1.5 elsewhere but stays 2 there. The last row shows that the cue is converted as a
  // signed integer.
  const Case cases[] = {
      {false, 2, 1.5f, 3.0f, 3.0f},   {false, 3, 1.5f, 3.0f, 3.0f},  {false, 2, 1.0f, 2.0f, 2.0f},
      {false, 2, 1.25f, 2.5f, 2.5f},  {false, 1, 0.75f, 1.0f, 1.0f}, {true, 1, 0.75f, 1.0f, 0.75f},
      {true, 2, 0.75f, 1.5f, 2.0f},   {true, 1, 0.5f, 1.0f, 1.0f},   {false, 0xFFFFFFFF, 3.0f, -1.0f, -1.0f},
  };
  // A failed cue test stops each member early, so the loop can check that no position, area check
  // or request follows.
  passed = 0;
  const u32 members[] = {gt::actor_motion_frame_sound::address,          gt::actor_motion_frame_sound_b::address,
                         gt::actor_motion_frame_sound_ex::address,       gt::actor_motion_frame_sound_d::address,
                         gt::actor_motion_frame_sound_at_point::address, gt::actor_motion_frame_sound_with_falloff::address,
                         gt::actor_layer_frame_sound::address};
  for (const Case& c : cases) {
    psp_set_fps60_enabled(c.fps60);
    psp_store_float(ACTOR + 1200, c.speed);
    for (u32 m : members) {
      SCOPED_TRACE(testing::Message() << std::hex << m << std::dec << " " << c.cue << " " << c.speed << " " << c.fps60);
      const bool layer = m == gt::actor_layer_frame_sound::address;
      // For the layer member 0x102 must be cut to layer 2; for the others 0x99 must not leak into
      // the tested layer, which stays 0.
      cue(m, c.cue, 5, 3, layer ? 0x102 : 0x99);
      EXPECT_EQ(tested_frame, layer ? c.layer_frame : c.frame);
      EXPECT_EQ(tested_layer, layer ? 2u : 0u);
      EXPECT_EQ(reg(R_V0), 0u);
      EXPECT_TRUE(joints().empty());  // nothing past the frame test
      EXPECT_TRUE(requests.empty());
      EXPECT_EQ(area_checks, 0u);
    }
  }
}

TEST_F(ActorSoundsTest, EachMemberMakesItsRequest) {
  set_kind(80, 0x05, 0x03);  // a kind with an id shift
  struct Case {
    u32 member, entry, bank, sound_byte, key, falloff;  // sound_byte = a2 or a3 by entry
    u32 id;
  };
  const u32 at = eb::sound_effect_request_at::address, play = eb::sound_play_positioned::address;
  // The id tells the path: members that go through actor_request_sound send 5 + 30 = 35, those
  // that call sound_play_positioned directly send 5. The fourth argument 0x99 appears as falloff
  // only for the ex and with_falloff members.
  const Case cases[] = {
      {gt::actor_motion_frame_sound::address, at, BANK, 5, 0x10004, 3, 35},
      {gt::actor_motion_frame_sound_ex::address, at, BANK, 5, 0x10004, 0x99, 35},
      {gt::actor_layer_frame_sound::address, at, BANK, 5, 0, 3, 35},
      {gt::actor_motion_frame_sound_d::address, play, BANK, 5, 0x10004, 3, 5},
      {gt::actor_motion_frame_sound_with_falloff::address, play, BANK, 5, 0x10004, 0x99, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.member);
    cue(c.member, 10, 5, 0x10004, 0x99);
    EXPECT_EQ(joints(), std::vector<u32>{4});
    ASSERT_EQ(requests.size(), 1u);
    const Request& r = requests[0];
    EXPECT_EQ(r.entry, c.entry);
    EXPECT_EQ(r.a0, SOUND_MANAGER);
    EXPECT_EQ(r.a1, c.bank);
    EXPECT_EQ(r.a2, c.id);
    EXPECT_EQ(r.a3, c.sound_byte);
    EXPECT_EQ(r.t0, FLAGS);
    EXPECT_EQ(r.t1, c.key);
    EXPECT_EQ(r.t3, c.falloff);
    EXPECT_EQ(r.stack0, 0xFFFFFFF6u);
    EXPECT_EQ(r.stack1, 0xFFFFFFFFu);
    EXPECT_EQ(r.stack2, 0u);
    EXPECT_EQ(r.x, 40.0f);
    EXPECT_EQ(r.z, 42.0f);
    EXPECT_EQ(reg(R_V0), RESULT);
    // One check per request, whether it is made inside actor_request_sound or by the member
    // itself.
    EXPECT_EQ(area_checks, 1u);
  }
  // Outside the area (only the check's low byte counts): d and with_falloff take the position
  // first, every member gives 0.
  in_area = 0x100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outside " << std::hex << c.member);
    cue(c.member, 10, 5, 4, 0x99);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(joints().size(), 1u);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  // Sound id -1: nothing plays from the request path.
  in_area = 1;
  // The -1 test sits in actor_request_sound, so a member that goes through it is used here.
  cue(gt::actor_motion_frame_sound::address, 10, 0xFFFFFFFF, 4);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(ActorSoundsTest, BankOneObjectRequest) {
  // Kind 80 would shift the id, so receiving 5 proves that this path adds nothing.
  set_kind(80, 0x05, 0x03);
  cue(gt::actor_motion_frame_sound_b::address, 10, 5, 0x10006);
  EXPECT_EQ(joints(), std::vector<u32>{6});
  ASSERT_EQ(requests.size(), 1u);
  const Request& r = requests[0];
  EXPECT_EQ(r.entry, u32{eb::model_object_sound_request::address});
  EXPECT_EQ(r.a0, ACTOR);
  EXPECT_EQ(r.a1, 5u);  // unshifted
  EXPECT_EQ(r.a2, 0u);
  EXPECT_EQ(r.a3, FLAGS);
  EXPECT_EQ(r.t0, 0x10006u);
  EXPECT_EQ(r.t2, 3u);
  // The level word travels in t3 on this path, which moves the size word down to the first stack
  // word.
  EXPECT_EQ(r.t3, 0xFFFFFFF6u);
  EXPECT_EQ(r.stack0, 0xFFFFFFFFu);
  EXPECT_EQ(r.x, 60.0f);
  EXPECT_EQ(r.y, 61.0f);
  EXPECT_EQ(reg(R_V0), RESULT);
  EXPECT_EQ(area_checks, 0u);  // the object request checks the area itself
}

TEST_F(ActorSoundsTest, SoundAtAPoint) {
  set_kind(80, 0x05, 0x03);
  for (u32 area : {1u, 0u}) {
    // Reloaded on each pass because the member puts the test frame into f12. Getting x = 1.5 back,
    // and not 7.0, proves that the point was stored first.
    guest_regs.f[12] = 1.5f;
    guest_regs.f[13] = -2.5f;
    guest_regs.f[14] = 3.25f;
    guest_regs.f[15] = 9.0f;
    in_area = area;
    cue(gt::actor_motion_frame_sound_at_point::address, 7, 5, 0x1234);
    EXPECT_EQ(tested_frame, 7.0f);
    EXPECT_TRUE(joints().empty());
    if (area == 0) {
      EXPECT_TRUE(requests.empty());
      EXPECT_EQ(reg(R_V0), 0u);
      continue;
    }
    ASSERT_EQ(requests.size(), 1u);
    const Request& r = requests[0];
    EXPECT_EQ(r.entry, u32{eb::sound_effect_request_at::address});
    EXPECT_EQ(r.a1, BANK);
    EXPECT_EQ(r.a2, 5u);
    EXPECT_EQ(r.a3, 5u);
    EXPECT_EQ(r.t0, FLAGS);
    EXPECT_EQ(r.t1, 0x1234u);
    EXPECT_EQ(r.t3, 3u);
    EXPECT_EQ(r.stack0, 0xFFFFFFF6u);
    EXPECT_EQ(r.stack1, 0xFFFFFFFFu);
    EXPECT_EQ(r.stack2, 0u);
    EXPECT_EQ(r.x, 1.5f);
    EXPECT_EQ(r.y, -2.5f);
    EXPECT_EQ(r.z, 3.25f);
    EXPECT_EQ(r.w, 9.0f);
    EXPECT_EQ(reg(R_V0), RESULT);
  }
}

TEST_F(ActorSoundsTest, SoundWindowOnEveryFourthTick) {
  // a1 = N 10, a2 = M 40, a3 = sound, t0 = joint, t1 = falloff, t2 = window layer.
  struct Case {
    u32 passed, area, tick;
    f32 window_frame;
    bool start, window;
  };
  // With N = 2 and M = 40 as passed below, frame 1.5 is too early, 39.5 is inside and 40 is
  // already outside. Tick 5 fails the test of the low two bits. In the row with area 0 the start
  // request is dropped, yet the window request still goes out, since that branch makes no area
  // check.
  const Case cases[] = {
      {1, 1, 4, 12.0f, true, true},    {1, 1, 5, 12.0f, true, false},  {0, 1, 8, 12.0f, false, true},
      {0, 1, 8, 1.5f, false, false},   {0, 1, 8, 40.0f, false, false}, {0, 1, 8, 39.5f, false, true},
      {1, 0, 0, 20.0f, false, true},   {1, 1, 0, 45.0f, true, false},
  };
  window_layer = 3;
  psp_store_float(ACTOR + 1200, 1.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.passed << " " << c.area << " " << c.tick << " " << c.window_frame);
    passed = c.passed;
    in_area = c.area;
    window_frame = c.window_frame;
    psp_store_u16(GAME_STATE + 28, c.tick);
    requests.clear();
    forget(eb::model_joint_position_get::address);
    reg(R_A0) = ACTOR;
    // At speed 1.5 the start test sees 2 * 1.5 = 3, while the window still opens at 2.
    reg(R_A1) = 2;  // the start test scales it, the window does not
    reg(R_A2) = 40;
    reg(R_A3) = 5;
    reg(R_T0) = 0x10007;
    reg(R_T1) = 0x44;
    reg(R_T2) = 3;
    window_frame = c.window_frame;
    run(gt::actor_motion_frame_sound_c::address);
    EXPECT_EQ(tested_frame, 3.0f);
    EXPECT_EQ(tested_layer, 0u);
    u32 expected = 0;
    if (c.start) {
      ASSERT_GE(requests.size(), 1u);
      const Request& r = requests[0];
      EXPECT_EQ(r.entry, u32{eb::sound_effect_request_at::address});
      EXPECT_EQ(r.a2, 5u);
      EXPECT_EQ(r.t1, 0x10007u);
      EXPECT_EQ(r.t3, 0x44u);
      ++expected;
    }
    EXPECT_EQ(reg(R_V0), c.start ? RESULT : 0u);
    if (c.window) {
      ASSERT_EQ(requests.size(), expected + 1);
      // The start request comes before the window request in the same call, so the window's is the
      // last one logged.
      const Request& r = requests.back();
      EXPECT_EQ(r.entry, u32{eb::sound_effect_request_at_b::address});
      EXPECT_EQ(r.a0, SOUND_MANAGER);
      EXPECT_EQ(r.a1, BANK);
      EXPECT_EQ(r.a2, 0xFFFFFF81u);
      EXPECT_EQ(r.a3, FLAGS);
      EXPECT_EQ(r.t0, 0x10007u);
      EXPECT_EQ(r.t2, 0x44u);
      EXPECT_EQ(r.t3, 0u);
      EXPECT_EQ(r.stack0, 0u);
      EXPECT_EQ(r.x, 70.0f);
      ++expected;
    }
    EXPECT_EQ(requests.size(), expected);
    // A passed cue takes the joint's position even when the area check then refuses the sound; an
    // open window takes it once more for its own request.
    EXPECT_EQ(joints().size(), (c.passed != 0 ? 1u : 0u) + (c.window ? 1u : 0u));
  }
}

}  // namespace
