/*
 * Calls em21's effect, sound and camera routines by guest address and checks what they pass on to
 * the routines they call. SetUp registers the module, points the game-state and camera globals at
 * fixed guest records and installs fakes that store their arguments in the fixture's fields. A
 * test then fills actor fields, loads the argument registers, makes the call and compares the
 * recorded values. The fakes also check registers themselves, so a wrong argument is reported
 * during the call, before the test's own comparisons run.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// ACTOR and JOINT lie 0x40000 bytes apart, so an actor field offset has to stay below that or it
// would land in the joint's data.
constexpr u32 ACTOR = 0x08C00000, JOINT = 0x08C40000, GAME_STATE = 0x08D00000, CAMERA = 0x08D10000;
constexpr u32 KIND = 21;

// One recorded spawn: the four floats found at a0, then a1 to a3 and f12. The defaulted comparison
// is exact on floats, so expected values must be exactly representable, like 99.5 or 250.
struct Spawn {
  f32 x, y, z, w;
  u32 kind, a2, a3;
  f32 size;
  bool operator==(const Spawn&) const = default;
};

class Em21EffectsTest : public GuestTest {
 protected:
  std::vector<Spawn> spawns;
  std::vector<u32> sounds;  // the sound ids played through the joint routine
  // Value the frame-window fake hands back in v0; a test sets it to choose whether the camera
  // shake should follow.
  u32 window = 0;
  f32 window_frame = 0.0f;
  u32 shakes = 0;
  // The joint number from the latest lookup; a new lookup overwrites it.
  u32 joint = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Actor and game state start in the same area, which opens the area gate; a test closes it by
    // storing another id in the state alone.
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 9);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 9);
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      const u32 p = reg(R_A0);
      EXPECT_EQ(p, reg(R_SP) + 16);  // in the routine's 32-byte frame
      // The vector is copied during the call because it lives in the routine's stack frame and is
      // gone once that returns.
      spawns.push_back({psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8), psp_load_float(p + 12),
                        reg(R_A1), reg(R_A2), reg(R_A3), guest_regs.f[12]});
    });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      window_frame = guest_regs.f[12];
      reg(R_V0) = window;
    });
    fake_fn(ge::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), ACTOR);
      ++shakes;
    });
  }
  // Fakes needed by tests that reach the joint routine. The returned 0x44 must turn up again as a3
  // of the sound request.
  void sound_fakes() {
    fake_fn(ge::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      joint = reg(R_A1);
      reg(R_V0) = JOINT;
    });
    fake_fn(ge::object_sound_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x44;
    });
  }
  // Clears the spawns so that a comparison sees one call's result; the sounds are left alone, so
  // the caller has to clear them.
  void effect(u32 entry, f32 size) {
    spawns.clear();
    reg(R_A0) = ACTOR;
    guest_regs.f[12] = size;
    call(entry);
  }
};

TEST_F(Em21EffectsTest, SoundAtJointUsesTheJointsPositionAndTheKindsLevel) {
  sound_fakes();
  // Three different values, so swapped axes would show in the request.
  psp_store_float(JOINT + 256, 1.0f);
  psp_store_float(JOINT + 260, 2.0f);
  psp_store_float(JOINT + 264, 3.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
  // 0xFE is -2 as a signed byte, so a2 must be 0xFFFFFFFE; a zero-extended load would give 0xFE
  // and fail.
  psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xFE);
  u32 requests = 0;
  fake_fn(gt::actor_request_sound::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 87u);
    EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);  // the signed level byte
    EXPECT_EQ(reg(R_A3), 0x44u);
    EXPECT_EQ(reg(R_T0), 0u);
    EXPECT_EQ(reg(R_T2), 3u);
    EXPECT_EQ(psp_load_float(reg(R_T1)), 1.0f);
    EXPECT_EQ(psp_load_float(reg(R_T1) + 4), 2.0f);
    EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 3.0f);
    // The position must be passed from the routine's own frame, not as a pointer into the joint.
    EXPECT_EQ(reg(R_T1), reg(R_SP) + 16);
    ++requests;
  });
  reg(R_A0) = ACTOR;
  reg(R_A1) = 87;
  reg(R_A2) = 35;
  call(em::em21_play_sound_at_joint::address);
  EXPECT_EQ(requests, 1u);
  EXPECT_EQ(joint, 35u);
}

TEST_F(Em21EffectsTest, CameraRequestScalesOnlyFrame2) {
  // Frame 2 is multiplied by the motion speed: 2 at speed 1.5 is tested as 3.0, while 52 at 0.5
  // stays 52.0. The -3 row needs a signed conversion, since read as unsigned it would become about
  // 4.29 billion.
  const struct {
    s32 frame;
    f32 speed, tested;
  } CASES[] = {{2, 0.5f, 1.0f}, {2, 1.0f, 2.0f}, {2, 1.5f, 3.0f}, {52, 0.5f, 52.0f}, {116, 2.0f, 116.0f}, {-3, 2.0f, -3.0f}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.frame);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, c.speed);
    reg(R_A0) = ACTOR;
    reg(R_A1) = static_cast<u32>(c.frame);
    reg(R_A2) = 1;
    window = 0;
    call(em::em21_camera_request_at_frame::address);
    EXPECT_EQ(window_frame, c.tested);
    EXPECT_EQ(shakes, 0u);
  }
  // The loop kept the window shut and the count at 0, so the one shake must come from this call.
  window = 1;
  reg(R_A0) = ACTOR;
  reg(R_A1) = 52;
  reg(R_A2) = 1;
  call(em::em21_camera_request_at_frame::address);
  EXPECT_EQ(shakes, 1u);
}

TEST_F(Em21EffectsTest, Point11Effect) {
  u32 made = 0;
  fake_fn(gs::spawn_class14_at_entity_point::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 11u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    // The routine has to leave the spawn's result in v0 for its own caller.
    reg(R_V0) = 0x1234;
    ++made;
  });
  reg(R_A0) = ACTOR;
  call(em::em21_effect_point11::address);
  EXPECT_EQ(made, 1u);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(Em21EffectsTest, Class08EffectsByTheirGates) {
  sound_fakes();  // the joint routine runs for real
  fake_fn(gt::actor_request_sound::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(joint, 6u);
    sounds.push_back(reg(R_A1));
  });
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 10.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 30.0f);
  psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 200.0f);
  psp_store_float(ACTOR + GAME_ACTOR_DEPTH, 40.0f);
  // The height stays 250 although the cases move the actor's y between 99.5 and 500, so it does
  // not follow that y; x and z do come from the actor.
  const Spawn K2{10.0f, 250.0f, 30.0f, 1.0f, 2, 0, 0, 8.0f};
  // Rows close one gate at a time: counter 1 comes with y 500, so height cannot be what stops
  // kinds 2 and 4. Kind 5 ignores counter and height but needs the matching area; kind 4 is also
  // stopped at counter 4, where kind 2 still runs.
  const struct {
    const char* what;
    u16 counter;
    f32 y;
    u16 area;
    bool kind2, kind5, kind4;
  } CASES[] = {
      {"all gates open", 0, 100.0f, 9, true, true, true},      // y exactly 200 - 100 passes
      {"counter 4", 4, 100.0f, 9, true, true, false},
      {"counter 1", 1, 500.0f, 9, false, true, false},
      {"too low", 0, 99.5f, 9, false, true, false},
      {"another area", 0, 500.0f, 8, false, false, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, c.y);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area);
    sounds.clear();
    effect(em::em21_effect_kind2_with_sound::address, 8.0f);
    EXPECT_EQ(spawns, c.kind2 ? std::vector<Spawn>{K2} : std::vector<Spawn>{});
    EXPECT_EQ(sounds, c.kind2 ? std::vector<u32>{27} : std::vector<u32>{});
    sounds.clear();
    effect(em::em21_effect_kind5_with_sound::address, 3.0f);
    // Kind 5 appears at the same point as kind 2 and differs in the kind and in the size passed
    // through f12.
    Spawn k5 = K2;
    k5.kind = 5;
    k5.size = 3.0f;
    EXPECT_EQ(spawns, c.kind5 ? std::vector<Spawn>{k5} : std::vector<Spawn>{});
    EXPECT_EQ(sounds, c.kind5 ? std::vector<u32>{30} : std::vector<u32>{});
    sounds.clear();
    effect(em::em21_effect_kind4::address, 8.0f);
    Spawn k4 = K2;
    k4.kind = 4;
    EXPECT_EQ(spawns, c.kind4 ? std::vector<Spawn>{k4} : std::vector<Spawn>{});
    EXPECT_TRUE(sounds.empty());
  }
}

}  // namespace
