// The listener, the distance volume, pan and direction, the sound zones and the positioned
// requests.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/eboot/sound_manager/sound_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// The voice layer and the area music lie inside the sound manager's own block, so a write through
// one of these addresses changes the manager's memory. The game state, camera and player addresses
// further down are separate blocks, which the game code finds through the global pointers that
// SetUp stores.
constexpr u32 LAYER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_LAYER;
constexpr u32 AREA_MUSIC = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_AREA_MUSIC;
constexpr u32 GAME_STATE = 0x08C30000;
constexpr u32 CAMERA = 0x08C50000;
constexpr u32 PLAYER_MANAGER = 0x08C40000;
constexpr u32 PLAYER = 0x08C41000;
constexpr u32 POS = 0x08C60000;  // a sound position (16-byte aligned)
constexpr u32 LISTENER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_POSITION;
constexpr f32 PI = 3.14159265f;

// Writes four consecutive floats. Positions take 16 bytes in guest memory, so w is always written
// as well and a caller that leaves it out clears it.
void quad(u32 at, f32 x, f32 y, f32 z, f32 w = 0.0f) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
// Address of a distance class's record: 12 bytes holding radius, step and maximum as floats. The
// curve is not in the record but in a parallel table of pointers with 4 bytes a class, which is
// why distance_class writes to two places.
u32 cls(u32 c) { return 0x089AA35C + 12 * c; }
// Defines class c. Below the radius the volume is 127, and at the maximum or beyond it is 0. In
// between, the distance divided by the step gives an index into the curve, and the fraction
// interpolates towards the next entry.
void distance_class(u32 c, f32 radius, f32 step, f32 maximum, u32 curve) {
  psp_store_float(cls(c), radius);
  psp_store_float(cls(c) + 4, step);
  psp_store_float(cls(c) + 8, maximum);
  psp_store_u32(0x089AB710 + 4 * c, curve);
}
// Writes the entries as consecutive 32-bit words. A lookup between two entries needs the following
// one too, so a curve has to reach one entry past the highest index that a test reads.
void curve(u32 at, const std::vector<s32>& values) {
  for (u32 i = 0; i < values.size(); ++i) psp_store_u32(at + 4 * i, static_cast<u32>(values[i]));
}

// Base fixture for the tests here. It points the game's globals at test memory, puts a valid
// listener at the origin and defines classes 1, 2 and 6. With the listener at the origin, the
// length of a sound's position is its distance, which the expected values below rely on.
class PositionedTest : public SoundTest {
 protected:
  // The base SetUp has to run first, and derived fixtures then override what is set here, such as
  // the listener's valid flag in ListenerTest. Guest routines that the tested code calls are
  // replaced by fakes that read and write the guest registers.
  void SetUp() override {
    SoundTest::SetUp();
    psp_store_u32(VOICE_LAYER_PTR, LAYER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER_ADDRESS);
    psp_store_u32(SOUND_OBJECT_PTR, AREA_MUSIC);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    // Level 7 is full scale, as volumes are multiplied by level / 7. At this default the expected
    // volumes are the curve's own values.
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 7);
    // A valid listener is used as it stands. Without this flag sound_distance_volume returns 0,
    // while the pan and direction routines would first work out a listener from the camera.
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID, 1);
    quad(LISTENER, 0, 0, 0);
    // The argument arrives in f12 and the result goes back in f0. The distance code takes the
    // index into a curve from this routine, so the number of calls also shows whether a curve was
    // read.
    fake_fn(eb::floorf_vfpu::address, [] { guest_regs.f[0] = std::floor(guest_regs.f[12]); });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      // Indices 0 to 5 select a pointer from the words at +12 of the player manager, and other
      // indices give null. A test places a player by storing its address at +12 + 4 * index.
      reg(R_V0) = reg(R_A1) < 6 ? psp_load_u32(reg(R_A0) + 12 + 4 * reg(R_A1)) : 0;
    });
    // Class 1: radius 50, step 100, maximum 400 over the curve 127, 100, 60, 20, 0.
    distance_class(1, 50, 100, 400, 0x08C70000);
    curve(0x08C70000, {127, 100, 60, 20, 0, 0});
    // The alternative curve of class 1 starts 68 bytes, or 17 words, after the normal one. It is
    // used while the area music is in state 8 or 9.
    curve(0x08C70000 + 68, {90, 80, 70, 60, 50, 40});
    // Class 2: no cut-off at 19800, steps of 2000.
    distance_class(2, 10, 2000, 19800, 0x08C70100);
    curve(0x08C70100, {127, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30});
    // Class 6: wide, for the pan and the requests (radius 50, step 1000, maximum 100000).
    distance_class(6, 50, 1000, 100000, 0x08C70200);
    // The flat curve makes the volume 100 between the radius and the last entry, so tests with
    // this class can check pan, direction and scaling without the distance getting in. Five
    // entries cover distances up to 4000.
    curve(0x08C70200, {100, 100, 100, 100, 100});
  }
  // Places the sound and calls sound_distance_volume with the manager in a0, the position in a1
  // and the class in a2. The volume comes back in v0. Other state, such as an armed zone distance,
  // has to be set before the call.
  u32 distance_volume(f32 x, f32 y, f32 z, u32 c) {
    quad(POS, x, y, z);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = POS;
    reg(R_A2) = c;
    call(eb::sound_distance_volume::address);
    return reg(R_V0);
  }
  u32 request_param() { return psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_REQUEST_PARAM); }
  std::vector<std::string> log;
};

TEST_F(PositionedTest, DistanceVolumeByTheClassCurve) {
  struct Case {
    f32 d;
    u32 c, want;
  };
  // The interpolated drop is truncated: at 50 the volume is 127 - trunc(27 x 0.5) = 114, and at
  // 399 it is 20 - trunc(20 x 0.99) = 1. Class 2, with its maximum of 19800, stays audible past
  // it: 20000 is read as 19800, which is entry 9 plus 0.9, so 40 - trunc(10 x 0.9) = 31.
  const Case cases[] = {{0, 1, 127},     {49.9f, 1, 127}, {50, 1, 114},  {100, 1, 100}, {150, 1, 80},  {250, 1, 40},
                        {399, 1, 1},     {400, 1, 0},     {500, 1, 0},   {20000, 2, 31}, {19799, 2, 32}, {5, 2, 127}};
  for (const Case& c : cases) EXPECT_EQ(distance_volume(0, c.d, 0, c.c), c.want) << c.d;
  // The distance is three-dimensional.
  EXPECT_EQ(distance_volume(90, 0, 120, 1), 80u);
  // States 8 and 9 of the area music take the alternative curve.
  psp_store_u32(AREA_MUSIC + MUSIC_CONTROLLER_STATE, 9);
  // The alternative curve gives 80 - 10 x 0.5 = 75 at 150. Inside the radius the volume stays 127,
  // although that curve starts at 90.
  EXPECT_EQ(distance_volume(0, 150, 0, 1), 75u);
  EXPECT_EQ(distance_volume(0, 10, 0, 1), 127u);
}

// Class 17 at 150 with the parameter curve enabled would normally overwrite the request parameter,
// and an armed zone distance would normally be consumed. Both keeping their values, and floorf
// never being called, shows that the missing listener is tested before any of that work.
TEST_F(PositionedTest, DistanceVolumeWithoutAListenerIsSilentAndTouchesNothing) {
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID, 0);
  psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED, 30.0f);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_REQUEST_PARAM, 0x55);
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_PARAM_CURVE_ENABLED, 1);
  distance_class(17, 50, 100, 400, 0x08C70000);
  EXPECT_EQ(distance_volume(0, 150, 0, 17), 0u);
  EXPECT_EQ(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED), 30.0f);
  EXPECT_EQ(request_param(), 0x55u);
  EXPECT_EQ(calls(eb::floorf_vfpu::address), 0u);
}

// Class 31 reads its curve at the stored zone distance instead of the true one: 250 gives 60 - 40
// x 0.5 = 40, where the true distance of 150 would give 80. Storing 30 in the armed field makes
// another class do the same for one call, after which the field is cleared. A value of 29 does not
// arm it.
TEST_F(PositionedTest, ZoneDistanceForClass31AndOnceWhenArmed) {
  distance_class(31, 50, 100, 400, 0x08C70000);
  psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE, 250.0f);
  EXPECT_EQ(distance_volume(0, 150, 0, 31), 40u);
  psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED, 30.0f);
  EXPECT_EQ(distance_volume(0, 150, 0, 1), 40u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED), 0u);
  EXPECT_EQ(distance_volume(0, 150, 0, 1), 80u);  // used once
  psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED, 29.0f);
  EXPECT_EQ(distance_volume(0, 150, 0, 1), 80u);
  psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED, 30.0f);
  EXPECT_EQ(distance_volume(0, 150, 0, 31), 40u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED), 0u);  // class 31 clears it too
}

// Classes 17, 32 and 33 also derive the request parameter from the distance, in the order of the
// three curves below. In range, with the switch on, the parameter is interpolated like the volume.
// Inside the radius it is left alone. Out of range it gets the curve's first entry even with the
// switch off.
TEST_F(PositionedTest, ParameterCurvesOfClasses17_32_33) {
  curve(0x089AB7F8, {1000, 800, 600, 400, 200});
  curve(0x089AB83C, {10, 20, 30, 40, 50});
  curve(0x08A62D40, {-5, -15, -25, -35, -45});
  struct Case {
    u32 c;
    f32 d;
    u32 enabled, want_param;
  };
  // Class 17 at 150 lies halfway between 800 and 600, so 700. Class 32 at 250 gives 35, halfway
  // between 30 and 40. Class 33 shows that the entries are signed: halfway between -15 and -25 is
  // -20. Classes 16 and 18, next to 17, must leave the marker 0x77 in place.
  const Case cases[] = {{17, 150, 1, 700},        {17, 150, 0, 0x77},  {17, 500, 0, 1000}, {17, 20, 1, 0x77},
                        {32, 250, 1, 35},         {33, 150, 1, static_cast<u32>(-20)}, {33, 400, 0, static_cast<u32>(-5)},
                        {16, 150, 1, 0x77},       {18, 500, 1, 0x77}};
  for (const Case& c : cases) {
    distance_class(c.c, 50, 100, 400, 0x08C70000);
    // The marker is written again for each case, since an earlier case may have replaced it and an
    // untouched parameter could then not be told from a written one.
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_REQUEST_PARAM, 0x77);
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_PARAM_CURVE_ENABLED, static_cast<u8>(c.enabled));
    distance_volume(0, c.d, 0, c.c);
    EXPECT_EQ(request_param(), c.want_param) << c.c << " " << c.d << " " << c.enabled;
  }
}

// Adds a projection fake that lets a test choose the screen x and w directly through the sound's x
// and y. As y doubles as w, it also counts in the distance, so w is kept at 1 or -1.
class PanTest : public PositionedTest {
 protected:
  void SetUp() override {
    PositionedTest::SetUp();
    // The screen x is the point's x, the w its y.
    fake_fn(eb::camera_world_to_screen::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      quad(reg(R_A1), psp_load_float(reg(R_A2)), 7.0f, 8.0f, psp_load_float(reg(R_A2) + 4));
    });
  }
  // Returns volume and pan as written through the two output pointers in a3 and t0. They start as
  // 0xAAAA and 0xBBBB, so an output that the routine does not write shows up as its marker.
  std::pair<u32, u32> pan_at(f32 x, f32 w, f32 z, u32 c) {
    quad(POS, x, w, z);
    psp_store_u32(0x08C61000, 0xAAAA);
    psp_store_u32(0x08C61004, 0xBBBB);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = POS;
    reg(R_A2) = c;
    reg(R_A3) = 0x08C61000;
    reg(R_T0) = 0x08C61004;
    call(eb::sound_volume_pan_at::address);
    return {psp_load_u32(0x08C61000), psp_load_u32(0x08C61004)};
  }
};

TEST_F(PanTest, PanFollowsTheScreenPosition) {
  struct Case {
    f32 x, w;
    u32 pan;
  };
  // The values follow trunc(63 - 48 cos(pi x / 480)) with x held to 0..480: at 120 that is 63 -
  // 33.9, so 29, and at 360 it is 63 + 33.9, so 96. With a negative w the x is mirrored: 100
  // counts as 480 - 100 = 380, and both give 101.
  const Case cases[] = {{-50, 1, 15}, {0, 1, 15}, {120, 1, 29}, {240, 1, 63}, {360, 1, 96}, {480, 1, 111},
                        {600, 1, 111}, {100, -1, 101}, {380, 1, 101}, {100, 1, 24}};
  for (const Case& c : cases) {
    const auto [volume, pan] = pan_at(c.x, c.w, 2000, 6);
    EXPECT_EQ(volume, 100u) << c.x;
    EXPECT_EQ(pan, c.pan) << c.x << " w " << c.w;
  }
}

TEST_F(PanTest, RadiiOnTheTrueDistance) {
  // Inside the full-volume radius: 127 and 64 whatever the zone distance says.
  psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE, 300.0f);
  // At the zone distance of 300 the curve of class 31 would give 20, so a result of 127 can only
  // come from the radius test on the true distance, which is about 14 here.
  distance_class(31, 50, 100, 400, 0x08C70000);
  EXPECT_EQ(pan_at(10, 1, 10, 31), (std::pair<u32, u32>{127, 64}));
  // Out of range on the true distance: volume 0 and no pan.
  psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE, 100.0f);
  // The zone distance of 100 alone would give volume 100. The true distance of 450 lies beyond the
  // maximum of 400 and wins, and the pan output keeps its marker, so a caller must not rely on the
  // pan when the volume is 0.
  EXPECT_EQ(pan_at(0, 1, 450, 31), (std::pair<u32, u32>{0, 0xBBBB}));
  // A zone distance in range with a true distance in range: the zone's volume.
  EXPECT_EQ(pan_at(240, 1, 200, 31).first, 100u);
  // No cut-off class: the volume at 19800 and a pan.
  EXPECT_EQ(pan_at(480, 1, 25000, 2), (std::pair<u32, u32>{31, 111}));
}

// The angle is atan2(x, z) + pi/2 - yaw, wrapped into 0 to 2 pi. A sound straight ahead is
// therefore at pi/2, one on the -x side at 0 and one on the +x side at pi.
TEST_F(PositionedTest, DirectionAroundTheListener) {
  struct Case {
    f32 x, z, yaw, want;
  };
  // The zero offset counts as straight ahead, so only the yaw moves it. The yaws of -3 pi and -8
  // pi need more than one turn removed: pi/2 + 8 pi has to lose four turns to reach pi/2, so a
  // single correction by 2 pi would not be enough.
  const Case cases[] = {{0, 100, 0, PI / 2},         {100, 0, 0, PI},            {-100, 0, 0, 0},
                        {0, -100, 0, 3 * PI / 2},    {0, 100, PI / 2, 0},        {0, 0, 0, PI / 2},
                        {0, 0, PI, 3 * PI / 2},      {0, 0, -3 * PI, PI / 2 + 3 * PI - 2 * PI},
                        {100, 100, 0, 3 * PI / 4},   {0, 100, -8 * PI, PI / 2}};
  for (const Case& c : cases) {
    quad(POS, c.x, 0, c.z);
    psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_YAW, c.yaw);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = POS;
    reg(R_A2) = 6;
    reg(R_A3) = 0x08C61000;
    reg(R_T0) = 0x08C61004;
    call(eb::sound_volume_direction_at::address);
    const f32 got = psp_load_float(0x08C61004);
    EXPECT_NEAR(got, c.want, 2e-6f) << c.x << " " << c.z << " yaw " << c.yaw;
    EXPECT_GE(got, 0.0f);
    EXPECT_LE(got, 6.2831855f);
    // A sound at the listener is inside the radius and gets 127. The other cases are beyond the
    // radius of 50 and get the flat 100 of class 6.
    EXPECT_EQ(psp_load_u32(0x08C61000), c.x == 0 && c.z == 0 ? 127u : 100u);
  }
}

// Tests how listener_update places the listener. The camera and the state queries are faked from
// the members below, so a test changes a member, clears the valid flag and calls update().
class ListenerTest : public PositionedTest {
 protected:
  void SetUp() override {
    PositionedTest::SetUp();
    // The base fixture marks the listener valid, which would make listener_update return without
    // doing anything.
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID, 0);
    fake_fn(eb::camera_get_position::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      quad(reg(R_A1), eye[0], eye[1], eye[2], 0);
    });
    fake_fn(eb::camera_get_target::address, [this] { quad(reg(R_A1), target[0], target[1], target[2], 0); });
    fake_fn(eb::event_slot_auto_test::address, [this] { reg(R_V0) = area_flag; });
    fake_fn(eb::camera_effect_kind_in_set::address, [this] { reg(R_V0) = test_a; });
    fake_fn(eb::camera_effect_kind_test_low::address, [this] { reg(R_V0) = test_b; });
    fake_fn(eb::camera_effect_kind_test_high::address, [this] { reg(R_V0) = test_c; });
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), 0x80000u);
      reg(R_V0) = flag_word;
    });
    // The player's position is read at +512. The w of 7 marks a listener copied from the player,
    // since positions taken from the camera have a w of 0.
    quad(PLAYER + 512, 1000, 2000, 3000, 7);
  }
  void update() {
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    call(eb::listener_update::address);
  }
  std::vector<f32> listener() {
    return {psp_load_float(LISTENER), psp_load_float(LISTENER + 4), psp_load_float(LISTENER + 8), psp_load_float(LISTENER + 12)};
  }
  // The default target is 100 along +z from the eye. That makes the forward vector (0, 0, 1) and
  // puts a listener ahead of the camera at z 30 + 250 = 280.
  f32 eye[3] = {10, 20, 30}, target[3] = {10, 20, 130};
  // Return values of the faked queries. They are whole words so that tests can set bits above the
  // low byte and see whether those count.
  u32 area_flag = 0, test_a = 0, test_b = 0, test_c = 0, flag_word = 0;
};

// The forward vector is the direction from eye to target in the horizontal plane, scaled to length
// 1, and the yaw is atan2(dx, dz). The listener stands 250 along it from the eye.
TEST_F(ListenerTest, ForwardAndHeadingFromTheCamera) {
  struct Case {
    f32 dx, dz, yaw;
  };
  // In the last case eye and target coincide. The length is then 0, and the expected result is a
  // zero forward vector, yaw 0 and a listener at the eye itself, not the NaN that a division by 0
  // would give.
  const Case cases[] = {{0, 100, 0}, {0, -100, PI}, {100, 0, PI / 2}, {-100, 0, -PI / 2}, {100, 100, PI / 4}, {0, 0, 0}};
  for (const Case& c : cases) {
    target[0] = eye[0] + c.dx;
    target[2] = eye[2] + c.dz;
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID, 0);
    // The fourth word of the forward vector is filled with a marker, so the check for 0 below
    // shows that it is really written.
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_FORWARD + 12, 0x1234);
    update();
    const f32 len = std::sqrt(c.dx * c.dx + c.dz * c.dz);
    const f32 fx = len == 0 ? 0 : c.dx / len, fz = len == 0 ? 0 : c.dz / len;
    EXPECT_NEAR(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_FORWARD), fx, 1e-6f);
    EXPECT_NEAR(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_FORWARD + 8), fz, 1e-6f);
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_FORWARD + 12), 0u);
    EXPECT_NEAR(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_YAW), c.yaw, 2e-6f) << c.dx << " " << c.dz;
    EXPECT_NEAR(listener()[0], eye[0] + 250 * fx, 1e-3f);
    EXPECT_NEAR(listener()[2], eye[2] + 250 * fz, 1e-3f);
    EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID), 1u);
  }
  // A second update in the frame changes nothing.
  eye[0] = 500;
  // The valid flag is still set from the last case, so the moved eye has no effect. The camera has
  // been read six times, once for each case, and this update adds no call. listener_invalidate has
  // to clear the flag before a new position is taken.
  update();
  EXPECT_EQ(calls(eb::camera_get_position::address), 6u);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::listener_invalidate::address);
  EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID), 0u);
}

// With the valid flag clear, sound_volume_pan_at runs the listener update itself before measuring,
// unlike sound_distance_volume, which reports silence. The volume of 100 also proves that the
// distance was taken from a usable listener.
TEST_F(ListenerTest, PositionedVolumeComputesTheListenerFirst) {
  fake_fn(eb::camera_world_to_screen::address, [this] { quad(reg(R_A1), 240, 0, 0, 1); });
  quad(POS, 10, 20, 280 + 1500);  // 1500 ahead of the listener, which stands 250 ahead of the camera
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = POS;
  reg(R_A2) = 6;
  reg(R_A3) = 0x08C61000;
  reg(R_T0) = 0x08C61004;
  call(eb::sound_volume_pan_at::address);
  EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID), 1u);
  EXPECT_EQ(listener(), (std::vector<f32>{10, 20, 280, 0}));
  EXPECT_EQ(psp_load_u32(0x08C61000), 100u);
  EXPECT_EQ(psp_load_u32(0x08C61004), 63u);
  EXPECT_EQ(calls(eb::camera_get_position::address), 1u);
}

TEST_F(ListenerTest, PlaceByTheCameraStatesAndThePlayer) {
  struct Case {
    u32 flag_b, area_flag, test_a, test_b, test_c, at_camera, mode, player, flag_word;
    int where;  // 0 at the camera, 1 behind the player, 2 ahead of the camera
  };
  // With the flag clear, the area flag together with test_a puts the listener at the camera.
  // Otherwise it goes behind the player if the layer mode is 2, a player exists and test_b is
  // clear, and ahead of the camera if not. With the flag set, test_c or the at-camera byte chooses
  // the camera, and the player is used only if the actor flag is set too.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 2, 1, 0, 0},     {0, 0x100, 1, 0, 0, 0, 2, 1, 0, 1},   {0, 1, 0x101, 0, 0, 0, 2, 1, 0, 0},
      {0, 1, 2, 0, 0, 0, 2, 1, 0, 1},     {0, 0, 0, 0, 0, 0, 1, 1, 0, 2},       {0, 0, 0, 0, 0, 0, 2, 0, 0, 2},
      {0, 0, 0, 0x100, 0, 0, 2, 1, 0, 1}, {0, 0, 0, 1, 0, 0, 2, 1, 0, 2},       {1, 1, 1, 0, 0, 0, 2, 1, 1, 1},
      {1, 0, 0, 0, 0, 0, 2, 1, 0, 2},     {1, 0, 0, 0, 1, 0, 2, 1, 0, 0},       {1, 0, 0, 0, 0, 1, 2, 1, 0, 0},
      {1, 0, 0, 0, 0x101, 0, 1, 1, 1, 0}, {1, 0, 0, 0, 0, 0, 2, 0, 1, 2},       {1, 0, 0, 0, 2, 2, 2, 1, 0, 2},
  };
  for (const Case& c : cases) {
    // Bit 0x100 is set in every case and must not influence the choice. In the same way the cases
    // use 0x100, 0x101 and 2 as query results: 0x100 counts as clear, 0x101 as set, and for
    // test_a, test_c and the at-camera byte a 2 is not accepted as 1.
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flag_b | 0x100);
    area_flag = c.area_flag;
    test_a = c.test_a;
    test_b = c.test_b;
    test_c = c.test_c;
    flag_word = c.flag_word;
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_AT_CAMERA, static_cast<u8>(c.at_camera));
    psp_store_u32(LAYER + VOICE_LAYER_MODE, c.mode);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // The player index of 2 selects the third pointer of the table, hence +12 + 8. Storing 0 there
    // stands for a missing player.
    psp_store_u32(PLAYER_MANAGER + 12 + 8, c.player ? PLAYER : 0);
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID, 0);
    update();
    // Behind the player means 150 back along the camera's forward vector, here (0, 0, 1), so 3000
    // becomes 2850 while x, y and w come over unchanged.
    const std::vector<f32> want = c.where == 0   ? std::vector<f32>{10, 20, 30, 0}
                                  : c.where == 1 ? std::vector<f32>{1000, 2000, 3000 - 150, 7}
                                                 : std::vector<f32>{10, 20, 280, 0};
    EXPECT_EQ(listener(), want) << c.flag_b << " " << c.area_flag << " " << c.test_a << " " << c.test_b << " " << c.test_c
                                << " " << c.at_camera << " " << c.mode << " " << c.player;
  }
}

// --- Zones ---

constexpr u32 AREA_MANAGER = 0x08C80000, AREA = 0x08C80100, AREA_VT = 0x08C80200, CONTAINER = 0x08C80300;
// Zone records are 64 bytes apart: the type at +0, the first point at +16, the second at +32 and
// the class parameter at +48.
constexpr u32 RECORDS = 0x08C81000;
constexpr u32 CONTAINER_OP = 0x08C82000;

// Builds the chain that the zone code follows: area manager, current area, its function table, and
// the function at +40 that returns the container with the record pointer at +56 and the count byte
// at +64. Tests fill in records, set the count and call adjust().
class ZoneTest : public PositionedTest {
 protected:
  void SetUp() override {
    PositionedTest::SetUp();
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA);
    psp_store_u32(AREA, AREA_VT);
    psp_store_u32(AREA_VT + 40, CONTAINER_OP);
    fake_fn(CONTAINER_OP, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      reg(R_V0) = CONTAINER;
    });
    psp_store_u32(CONTAINER + 56, RECORDS);
    // The game's handler table as the tests assume it: 2 a segment, the others points.
    const u32 point = 0x088841bc, segment = 0x0888426c;
    // The zone code picks the treatment of a record by looking up its type here. Several tests
    // replace an entry to send a type to the other handler, which shows which behaviour depends on
    // the type and which on the handler.
    const u32 handlers[6] = {point, point, segment, point, point, point};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(ZONE_HANDLERS + 4 * i, handlers[i]);
    // The segment distance as its description gives it.
    fake_fn(game::game_sub::segment_point_distance::address, [this] {
      f32 a[3], b[3], p[3], d[3], r[3];
      for (u32 i = 0; i < 3; ++i) {
        a[i] = psp_load_float(reg(R_A1) + 4 * i);
        b[i] = psp_load_float(reg(R_A2) + 4 * i);
        p[i] = psp_load_float(reg(R_A3) + 4 * i);
        d[i] = b[i] - a[i];
      }
      const f32 dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      // A segment whose squared length is below 0.001 counts as its start point, which avoids
      // dividing by about 0. The position along the segment is then held to 0..1, so beyond the
      // ends the distance is that to the nearer end.
      f32 t = dd < 0.001f ? 0 : ((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2]) / dd;
      t = t <= 0 ? 0 : t < 1 ? t : 1;
      f32 s = 0;
      for (u32 i = 0; i < 3; ++i) {
        r[i] = a[i] + t * d[i];
        s += (p[i] - r[i]) * (p[i] - r[i]);
      }
      quad(reg(R_A0), r[0], r[1], r[2]);
      guest_regs.f[0] = std::sqrt(s);
    });
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 0);
    psp_store_u32(PLAYER_MANAGER + 12, PLAYER);
    quad(PLAYER + 512, 0, 0, 0);
    // Zone class 4: inner 0, step 1000, outer 100000, curve 70, 50, 30.
    psp_store_float(0x089AB880 + 12 * 4, 0);
    psp_store_float(0x089AB880 + 12 * 4 + 4, 1000);
    psp_store_float(0x089AB880 + 12 * 4 + 8, 100000);
    psp_store_u32(0x089ABCE0 + 16, 0x08C70300);
    curve(0x08C70300, {70, 50, 30, 10});
  }
  // Fills record i. The second point matters only when the handler table sends the type to the
  // segment handler.
  void record(u32 i, u32 type, f32 x, f32 y, f32 z, u32 param, f32 x2 = 0, f32 y2 = 0, f32 z2 = 0) {
    const u32 r = RECORDS + 64 * i;
    psp_store_u32(r, type);
    quad(r + 16, x, y, z);
    quad(r + 32, x2, y2, z2);
    psp_store_u32(r + 48, param);
  }
  void count(u32 n) { psp_store_u8(CONTAINER + 64, static_cast<u8>(n)); }
  // Calls sound_zone_adjust with fresh outputs: the class word starts as 0xFFFFFFFF and the factor
  // as 1, the values that mean no change. The returned word is the zone amount. f21 gets a marker
  // because the routine uses that register itself and has to give the caller's value back.
  u32 adjust(u32 channel, u32 id, f32 x, f32 y, f32 z) {
    quad(POS, x, y, z);
    psp_store_u32(0x08C61000, 0xFFFFFFFF);
    psp_store_float(0x08C61004, 1.0f);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = channel;
    reg(R_A2) = id;
    reg(R_A3) = POS;
    reg(R_T0) = 0x08C61000;
    reg(R_T1) = 0x08C61004;
    guest_regs.f[21] = 12345.0f;
    call(eb::sound_zone_adjust::address);
    return reg(R_V0);
  }
  u32 class_word() { return psp_load_u32(0x08C61000); }
  f32 factor() { return psp_load_float(0x08C61004); }
};

// The container is asked for twice, once for the record pointer and once for the count. A null
// pointer ends the search after the first request, so the count of 3 is never used: the calls go
// from 1 to 3 over the two cases.
TEST_F(ZoneTest, NoZonesLeaveTheRequestAlone) {
  psp_store_u32(CONTAINER + 56, 0);
  count(3);
  EXPECT_EQ(adjust(8, 1, 0, 0, 0), 0u);
  EXPECT_EQ(class_word(), 0xFFFFFFFFu);
  EXPECT_EQ(factor(), 1.0f);
  EXPECT_EQ(calls(CONTAINER_OP), 1u);
  psp_store_u32(CONTAINER + 56, RECORDS);
  count(0);
  EXPECT_EQ(adjust(8, 1, 0, 0, 0), 0u);
  EXPECT_EQ(calls(CONTAINER_OP), 3u);
  EXPECT_EQ(factor(), 1.0f);
}

TEST_F(ZoneTest, NearestPointZoneGivesTheAmount) {
  // Two type-0 points at the same plane distance: the first stays chosen; its class 4 curve in
  // mode 1 measures the sound to the point in 3D: 1802.2 -> 50 - trunc(20 x 0.8022) = 34. A
  // type of 6 or more and a type the table sends to the skip entry choose nothing.
  psp_store_u32(ZONE_HANDLERS + 4, 0x088842c8);
  record(0, 0, 1500, 999, 0, 4);
  // This point ties with the first on the plane, where heights are ignored, but its class 9 has no
  // curve set up here. The amount of 34 therefore proves that the earlier record was kept.
  record(1, 0, -1500, 0, 0, 9);
  record(2, 7, 0, 0, 0, 9);
  record(3, 1, 10, 0, 0, 9);
  count(4);
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 34u);
  EXPECT_EQ(class_word(), 0xFFFFFFFFu);
  EXPECT_EQ(factor(), 1.0f);
  EXPECT_EQ(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE), 0.0f);
  // The effect level scales the zone amount.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 0);
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 0u);
}

TEST_F(ZoneTest, OnlyASegmentGivesItsParameterAndType) {
  // The table sends type 1 to the segment handler: its class 4 curve in mode 2 at the segment
  // distance 1000 (kept as the zone distance) gives 50.
  psp_store_u32(ZONE_HANDLERS + 4, 0x0888426c);
  record(0, 1, 0, 0, 1000, 4, 0, 0, 2000);
  count(1);
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 50u);
  EXPECT_EQ(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE), 1000.0f);
  EXPECT_EQ(class_word(), 0xFFFFFFFFu);
  // A point farther than the segment loses to it; a nearer one wins.
  record(1, 0, 0, 0, 1500, 9);
  count(2);
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 50u);
  record(1, 0, 0, 0, 100, 4);
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 68u);  // the point 100 away, in mode 1: 70 - trunc(20 x 0.1)
  // On the segment itself the segment is nearer than any point: its distance 0 gives 70.
  record(1, 0, 0, 0, 1500, 4);
  // The sound is now 100 from the point and 0 from the segment. Choosing the point would have
  // given 68 as before, so 70 identifies the segment.
  EXPECT_EQ(adjust(0, 5, 0, 0, 1400), 70u);
}

TEST_F(ZoneTest, ATypeTwoPointMeasuresTheSegmentDistance) {
  // With the table sending type 1 to the segment handler and type 2 to the point handler, a
  // type 2 point that is nearer than the segment is chosen, and its mode 3 curve is read at the
  // segment distance that f21 carries: 1000 -> 50.
  psp_store_u32(ZONE_HANDLERS + 4, 0x0888426c);
  psp_store_u32(ZONE_HANDLERS + 8, 0x088841bc);
  record(0, 1, 0, 0, 1000, 9, 0, 0, 2000);
  record(1, 2, 0, 0, 100, 4);
  count(2);
  guest_regs.f[13] = 5000.0f;
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 50u);
  EXPECT_EQ(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE), 1000.0f);
  EXPECT_EQ(guest_regs.f[21], 12345.0f);  // the caller's f21 comes back
}

// On channel 0 a type 2 segment yields no amount and its parameter of 31 does not reach the class
// word. The next test shows the channels on which it does take effect.
TEST_F(ZoneTest, ATypeTwoSegmentOnAnotherChannelKeepsTheClass) {
  record(0, 2, 0, 0, 1000, 31, 0, 0, 2000);
  count(1);
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 0u);
  EXPECT_EQ(class_word(), 0xFFFFFFFFu);
}

// On a steered channel a type 2 segment at least 3000 from the sound acts by the listener's
// distance to it. At 1000 the class becomes 31, which reads its curve at the zone distance. At
// 2000 the class is kept, the factor drops to 0.6 and the zone distance is armed for one use. At
// 4500 nothing changes.
TEST_F(ZoneTest, FarTypeTwoSegmentByTheListenerDistance) {
  record(0, 2, 0, 0, 3500, 9, 100, 0, 3500);
  count(1);
  quad(PLAYER + 512, 0, 0, 2500);  // 1000 from the segment
  EXPECT_EQ(adjust(8, 5, 0, 0, 0), 0u);
  EXPECT_EQ(class_word(), 31u);
  EXPECT_EQ(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE), 3500.0f);
  EXPECT_EQ(factor(), 1.0f);
  quad(PLAYER + 512, 0, 0, 1500);  // 2000 from it
  // Cleared first, so that the 30 checked below must come from the following call.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED, 0);
  adjust(8, 5, 0, 0, 0);
  EXPECT_EQ(class_word(), 0xFFFFFFFFu);
  EXPECT_EQ(factor(), 0.6f);
  EXPECT_EQ(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE_ARMED), 30.0f);
  quad(PLAYER + 512, 0, 0, -1000);  // 4500 from it
  adjust(1, 96, 0, 0, 0);
  EXPECT_EQ(class_word(), 0xFFFFFFFFu);
  EXPECT_EQ(factor(), 1.0f);
  // Channel 11 is not among the channels the zones steer.
  quad(PLAYER + 512, 0, 0, 2500);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE, 0x77);
  adjust(11, 5, 0, 0, 0);
  EXPECT_EQ(class_word(), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE), 0x77u);
  // Near the segment (below 3000): the class is kept.
  adjust(10, 5, 0, 0, 1000);
  EXPECT_EQ(class_word(), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE), 2500.0f);
  // The listener is measured to the whole kept segment: 500 from its far end, 3041 from its start.
  record(0, 2, 0, 0, 3500, 9, 0, 3000, 3500);
  quad(PLAYER + 512, 0, 3000, 3000);
  adjust(8, 5, 0, 0, 0);
  EXPECT_EQ(class_word(), 31u);
}

TEST_F(ZoneTest, ATypeTwoSegmentBeforeAnotherSegmentLeavesItsParameterAsTheClass) {
  // The table sends type 1 to the segment handler too: the last segment (type 1, class 4, mode 2
  // at 1000 gives 50) decides the amount, while the type 2 one before it stored its parameter.
  psp_store_u32(ZONE_HANDLERS + 4, 0x0888426c);
  record(0, 2, 0, 0, 1000, 9, 0, 0, 2000);
  // Both segments are 1000 away and the later one supplies the amount, so on equal distances a
  // later segment replaces an earlier one. Between points it is the other way round.
  record(1, 1, 0, 0, 1000, 4, 0, 0, 2000);
  count(2);
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 50u);
  EXPECT_EQ(class_word(), 9u);
}

TEST_F(ZoneTest, ATypeZeroSegmentIsMeasuredFromTheCleanedChosenPoint) {
  // The table sends type 0 to the segment handler: the chosen point stays the origin, which the
  // mode 1 curve measures the sound against (1802.2 -> 34, as for the point zone above) ...
  psp_store_u32(ZONE_HANDLERS, 0x0888426c);
  record(0, 0, 1500, 999, 0, 4, 1500, 999, 100);
  count(1);
  EXPECT_EQ(adjust(0, 5, 1500, 999, 0), 34u);
  // ... also when a farther point was chosen first and the nearer segment cleans it away.
  record(1, 1, 1500, 999, 500, 4);
  count(2);
  EXPECT_EQ(adjust(0, 5, 1500, 999, 0), 34u);
}

TEST_F(ZoneTest, TheOnlyPointZoneIsTakenHoweverFar) {
  // An infinite distance still beats the search's start of -1: the type 1 point's class 4 curve
  // in mode 2 at the segment distance, 0 without segments, gives 70.
  record(0, 1, 1e20f, 0, 0, 4);
  count(1);
  EXPECT_EQ(adjust(0, 5, 0, 0, 0), 70u);
}

// These types return no amount but lower the factor when the listener is close enough. Type 4 also
// needs the sound to be close: 400 and 100 pass, but a 500 on either side fails. The class word
// starts as 0xAAAA here, unlike in adjust(), because a point that applies fully leaves it alone
// while one out of reach sets it to 0xFFFFFFFF.
TEST_F(ZoneTest, PointTypesThreeToFiveLowerTheFactor) {
  struct Case {
    u32 type;
    f32 listener_y, listener_z, sound_z;
    u32 want_class;
    f32 want_factor;
  };
  const Case cases[] = {
      {3, 2500, 0, 0, 0xFFFFFFFF, 0.5f},  // 2500 above: 0.5, then too far for 0.3
      {3, 2500, 1000, 0, 0xFFFFFFFF, 0.5f},
      {3, 1900, 1000, 0, 0xAAAA, 0.3f},   // the point takes the listener's height: 1000 away
      {3, 100, 1000, 0, 0xAAAA, 0.3f},
      {3, 100, 2000, 0, 0xFFFFFFFF, 1.0f},
      {4, 0, 400, 100, 0xAAAA, 0.3f},     {4, 0, 500, 100, 0xFFFFFFFF, 1.0f},
      {4, 0, 100, 500, 0xFFFFFFFF, 1.0f}, {5, 0, 100, 100, 0xAAAA, 0.5f},
  };
  for (const Case& c : cases) {
    record(0, c.type, 0, 0, 0, 4);
    count(1);
    quad(PLAYER + 512, 0, c.listener_y, c.listener_z);
    quad(POS, 0, 0, c.sound_z);
    psp_store_u32(0x08C61000, 0xAAAA);
    psp_store_float(0x08C61004, 1.0f);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE, 0x77);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 7;
    reg(R_A2) = 5;
    reg(R_A3) = POS;
    reg(R_T0) = 0x08C61000;
    reg(R_T1) = 0x08C61004;
    call(eb::sound_zone_adjust::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(class_word(), c.want_class) << c.type << " " << c.listener_y << " " << c.listener_z;
    EXPECT_EQ(factor(), c.want_factor) << c.type << " " << c.listener_y << " " << c.listener_z;
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE), 0u) << "no segment: distance 0";
  }
}

TEST_F(ZoneTest, ZoneVolumeByMode) {
  // Class 4 with an inner radius of 1200 and an outer of exactly 19800 in a second test.
  psp_store_float(0x089AB880 + 12 * 4, 1200);
  struct Case {
    u32 mode, sound_mode;
    f32 distance, zone_distance, f21;
    u32 want;
  };
  // Mode 1 uses the distance between the two points, mode 2 the stored zone distance, and modes 3
  // and 0 the value in f21. Only mode 1 is silent inside the inner radius of 1200, and not when
  // the layer mode is 2: at 1000 it gives 0, then 50. Mode 2 at 500 still gives 70 - 20 x 0.5 =
  // 60.
  const Case cases[] = {{1, 0, 1000, 0, 0, 0},      {1, 2, 1000, 0, 0, 50},  {1, 0, 1500, 0, 0, 40},
                        {2, 0, 1000, 1500, 0, 40},  {2, 0, 1000, 500, 0, 60}, {3, 0, 1000, 0, 2500, 20},
                        {0, 0, 1000, 0, 500, 60},   {1, 0, 200000, 0, 0, 0}};
  for (const Case& c : cases) {
    quad(POS, 0, 0, 0);
    quad(POS + 16, 0, 0, c.distance);
    psp_store_u32(LAYER + VOICE_LAYER_MODE, c.sound_mode);
    psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE, c.zone_distance);
    guest_regs.f[21] = c.f21;
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = POS;
    reg(R_A2) = POS + 16;
    reg(R_A3) = 4;
    reg(R_T0) = 0x08C61000;
    reg(R_T1) = c.mode;
    call(eb::sound_zone_volume::address);
    EXPECT_EQ(psp_load_u32(0x08C61000), c.want) << c.mode << " " << c.distance;
  }
  // The zone volume through the distance: the zone distance kept, mode = type + 1, the level.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 3);
  quad(POS + 16, 0, 0, 1500);
  // The caller passes the zone distance in f12, and the routine stores it before reading the
  // curve. At 777 that gives 70 - trunc(20 x 0.777) = 55, and at level 3 the result is 55 x 3 / 7
  // = 23.
  guest_regs.f[12] = 777.0f;
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = POS;
  reg(R_A2) = POS + 16;
  reg(R_A3) = 4;
  reg(R_T0) = 1;  // mode 2: the zone distance, 777
  call(eb::sound_volume_for_distance::address);
  EXPECT_EQ(psp_load_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE), 777.0f);
  EXPECT_EQ(reg(R_V0), 23u);  // 55 at level 3
  // No cut-off: beyond 19800 the curve is read at 19800.
  psp_store_float(0x089AB880 + 12 * 5 + 4, 10000);
  psp_store_float(0x089AB880 + 12 * 5 + 8, 19800);
  psp_store_u32(0x089ABCE0 + 20, 0x08C70300);
  psp_store_float(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ZONE_DISTANCE, 30000);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A3) = 5;
  reg(R_T0) = 2;
  call(eb::sound_zone_curve_volume::address);
  EXPECT_EQ(reg(R_V0), 31u);  // 50 - trunc(20 x 0.98)
}

// --- Requests ---

class RequestAtTest : public ZoneTest {
 protected:
  // Starts without zones, prepares channel 3 and replaces the two routines that start a voice.
  // Both fakes append a row to played, so a test can see which arguments arrived and, from 0x77 or
  // 0x88 in v0, which routine was used.
  void SetUp() override {
    ZoneTest::SetUp();
    count(0);
    const u32 c = voice_channel_record(LAYER, 3);
    psp_store_u16(c + VOICE_CHANNEL_ID_A, 1);
    psp_store_u16(c + VOICE_CHANNEL_ID_B, 2);
    psp_store_u16(c + VOICE_CHANNEL_ID_C, 3);
    fake_fn(eb::camera_world_to_screen::address, [this] { quad(reg(R_A1), psp_load_float(reg(R_A2)), 0, 0, 1); });
    fake_fn(eb::snd_play::address, [this] {
      played.push_back({reg(R_A0), reg(R_A1), psp_load_u32(reg(R_A2) + 36), psp_load_u32(reg(R_A2) + 40),
                        psp_load_u32(reg(R_A2) + 48), psp_load_u32(reg(R_A2) + 56)});
      reg(R_V0) = 0x77;
    });
    // Here the direction comes in f12 as a float. Its bits are stored in the third column, where
    // the other fake stores the pan, so this column has to be read according to the road taken.
    fake_fn(eb::sound_voice_start_directed::address, [this] {
      played.push_back({reg(R_A0), reg(R_A1), std::bit_cast<u32>(guest_regs.f[12]), psp_load_u32(reg(R_A2) + 40),
                        psp_load_u32(reg(R_A2) + 48), psp_load_u32(reg(R_A2) + 56)});
      reg(R_V0) = 0x88;
    });
    // Leaves room above the stack pointer for the arguments that do not fit in the eight argument
    // registers.
    reg(R_SP) = STACK_TOP - 0x20;
  }
  // Issues a request on channel 3 with distance class 6. The first eight arguments go in a0 to a3
  // and t0 to t3, and the amount, parameter and force flag go on the stack at +0, +4 and +8.
  void request(u32 fn, u32 id, f32 x, u32 amount, u32 param, u32 force) {
    quad(POS, x, 0, 1500);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 3;
    reg(R_A2) = id;
    reg(R_A3) = 5;
    reg(R_T0) = 0xFFFFFFFF;
    reg(R_T1) = 0xFFFFFFFF;
    reg(R_T2) = POS;
    reg(R_T3) = 6;
    psp_store_u32(reg(R_SP), amount);
    psp_store_u32(reg(R_SP) + 4, param);
    psp_store_u32(reg(R_SP) + 8, force);
    call(fn);
  }
  // channel, id, pan (+36) or direction, param (+40), percent (+48), amount (+56)
  std::vector<std::vector<u32>> played;
};

TEST_F(RequestAtTest, PanRoadScalesByTheZoneFactorAndTheLevel) {
  // Without zones a channel 3 request has the distance volume, the level and the pan.
  request(eb::sound_effect_request_at::address, 0x21, 240, 10, 0x30, 0);
  EXPECT_EQ(reg(R_V0), 0x77u);
  ASSERT_EQ(played.size(), 1u);
  // The percent is the volume out of 127: 100 x 100 / 127 = 78. The pan is passed relative to 64,
  // so the centre value of 63 arrives as -1, and the 111 at the right edge arrives as 47 in the
  // next request.
  EXPECT_EQ(played[0], (std::vector<u32>{3, 0x21, 0xFFFFFFFF, 0x30, 78, 7}));  // 100 at 7/7 -> 78 %, amount 10 -> 7
  // Level 3: 100 -> 42 -> 33 %.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 3);
  request(eb::sound_effect_request_at::address, 0x21, 480, 100, 0x40, 0);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1], (std::vector<u32>{3, 0x21, 47, 0x40, 33, 33}));
  // Too quiet: -1, unless forced; the request parameter is written either way.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 0);
  // The force word of 0x100 has a low byte of 0 and counts as not forced. The request with 1 below
  // does start the sound at volume 0.
  request(eb::sound_effect_request_at::address, 0x21, 240, 100, 0x50, 0x100);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(request_param(), 0x50u);
  EXPECT_EQ(played.size(), 2u);
  request(eb::sound_effect_request_at::address, 0x21, 240, 100, 0x51, 1);
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(played.size(), 3u);
  // No sound: 0 at once, nothing written.
  request(eb::sound_effect_request_at::address, 0xFFFFFFFF, 240, 100, 0x52, 1);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(request_param(), 0x51u);
  EXPECT_EQ(calls(CONTAINER_OP), 8u);  // two per request with a sound
}

TEST_F(RequestAtTest, ZoneFactorAndAmountOnBothRoads) {
  // A type 4 point at the sound and the listener, for channel 8: factor 0.3. Channel 8's record
  // is made ready like channel 3's.
  const u32 c8 = voice_channel_record(LAYER, 8);
  psp_store_u16(c8 + VOICE_CHANNEL_ID_A, 1);
  psp_store_u16(c8 + VOICE_CHANNEL_ID_B, 2);
  psp_store_u16(c8 + VOICE_CHANNEL_ID_C, 3);
  record(0, 4, 0, 0, 1500, 4);
  count(1);
  quad(PLAYER + 512, 0, 0, 1400);
  // Sends the same sound to either routine on channel 8, so that differences in the played rows
  // come from the routine and the layer mode alone.
  auto at = [&](u32 fn) {
    quad(POS, 0, 0, 1500);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 8;
    reg(R_A2) = 0x22;
    reg(R_A3) = 5;
    reg(R_T0) = 0xFFFFFFFF;
    reg(R_T1) = 0xFFFFFFFF;
    reg(R_T2) = POS;
    reg(R_T3) = 6;
    psp_store_u32(reg(R_SP), 20);
    psp_store_u32(reg(R_SP) + 4, 0x60);
    psp_store_u32(reg(R_SP) + 8, 0);
    call(fn);
  };
  at(eb::sound_effect_request_at::address);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0][4], 23u);  // 100 x 0.3 = 30 -> 23 %
  EXPECT_EQ(played[0][5], 4u);   // 20 at 23 %
  at(eb::sound_play_positioned::address);
  ASSERT_EQ(played.size(), 2u);
  // sound_play_positioned ignores the zone's 0.3, so the percent is the plain 78 and the amount 20
  // x 78 / 100 = 15. The screen x of 0 would give a pan at the left edge, yet 0 is passed, which
  // is the centre.
  EXPECT_EQ(played[1], (std::vector<u32>{8, 0x22, 0, 0x60, 78, 15}));  // no factor, centred
  // The direction road: the level test before the factor, the factor in the percent.
  psp_store_u32(LAYER + VOICE_LAYER_MODE, 2);
  at(eb::sound_effect_request_at::address);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[2][0], 8u);
  EXPECT_EQ(played[2][3], 0x60u);
  EXPECT_EQ(played[2][4], 23u);
  EXPECT_EQ(played[2][5], 4u);  // 20 x 23 / 100
  // The bit pattern is the float for pi/2: the sound lies straight ahead of the listener at yaw 0.
  EXPECT_EQ(std::bit_cast<f32>(played[2][2]), std::bit_cast<f32>(0x3FC90FDBu));
  at(eb::sound_play_positioned::address);
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[3][2], 0u);  // sound_voice_start's centred road (pan 64)
}

// sound_volume_at returns the class volume times level / 7, truncated: 100, 42 and 0. The layer
// mode makes no difference, and the zones are not consulted, as the container is never requested.
TEST_F(RequestAtTest, VolumeAtTheEffectLevel) {
  for (u32 level : {7u, 3u, 0u}) {
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, level);
    for (u32 mode : {0u, 2u}) {
      psp_store_u32(LAYER + VOICE_LAYER_MODE, mode);
      quad(POS, 0, 0, 1500);
      reg(R_A0) = SOUND_MANAGER_ADDRESS;
      reg(R_A1) = POS;
      reg(R_A2) = 6;
      call(eb::sound_volume_at::address);
      EXPECT_EQ(reg(R_V0), level * 100 / 7) << level << " " << mode;
    }
  }
  EXPECT_EQ(calls(CONTAINER_OP), 0u);
}

TEST_F(RequestAtTest, ParameterWordRequests) {
  u32 direct_calls = 0;
  std::vector<u32> seen;
  // The fake writes to two locals of this test by reference, so it must not be called once the
  // test body has ended.
  fake_fn(eb::snd_modify_filtered::address, [this, &direct_calls, &seen] {
    ++direct_calls;
    seen = {reg(R_A0), reg(R_A1), reg(R_A2), psp_load_u32(reg(R_A3) + 4), psp_load_u32(reg(R_A3) + 36),
            psp_load_u32(reg(R_A3) + 40), psp_load_u32(reg(R_A3) + 48), psp_load_u32(reg(R_A3) + 56)};
    reg(R_V0) = 0x99;
  });
  fake_fn(eb::sound_params_set_direction::address, [this] { psp_store_u32(reg(R_A0) + 36, std::bit_cast<u32>(guest_regs.f[12])); });
  auto at_b = [&](u32 fn, u32 a1, u32 percent_amount) {
    quad(POS, 480, 0, 1500);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = a1;
    reg(R_A2) = 0x44;
    reg(R_A3) = 192;
    reg(R_T0) = 11;
    reg(R_T1) = POS;
    reg(R_T2) = 6;
    reg(R_T3) = percent_amount;
    psp_store_u32(reg(R_SP), 0x1234);
    call(fn);
  };
  at_b(eb::sound_effect_request_at_b::address, 6, 150);
  EXPECT_EQ(reg(R_V0), 0x99u);
  // Here the pan goes out as the plain 111, without the 64 being subtracted as it is for snd_play.
  // The amount follows the percent: 150 x 78 / 100 = 117.
  EXPECT_EQ(seen, (std::vector<u32>{6, 192, 11, 0x44, 111, 0x1234, 78, 117}));
  EXPECT_EQ(request_param(), 0x1234u);
  // A negative amount keeps its sign through the scaling, so the product has to be treated as
  // signed.
  at_b(eb::sound_effect_request_at_b::address, 6, static_cast<u32>(-150));
  EXPECT_EQ(seen[7], static_cast<u32>(-117));
  // Direction road: the angle in place of the pan.
  psp_store_u32(LAYER + VOICE_LAYER_MODE, 2);
  at_b(eb::sound_effect_request_at_b::address, 6, 100);
  EXPECT_NEAR(std::bit_cast<f32>(seen[4]), std::atan2(480.0f, 1500.0f) + PI / 2, 2e-6f);
  EXPECT_EQ(seen[7], 78u);
  EXPECT_EQ(calls(eb::sound_params_set_direction::address), 1u) << "the direction road's own start";
  // Silent: the scaled volume returns, nothing starts, the parameter is written.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 0);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_REQUEST_PARAM, 0);
  at_b(eb::sound_effect_request_at_b::address, 6, 100);
  EXPECT_EQ(reg(R_V0), 0u);
  // The count stays at the three audible requests made before.
  EXPECT_EQ(direct_calls, 3u);
  EXPECT_EQ(request_param(), 0x1234u);
  // Mapped: the row's channel first.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 7);
  psp_store_u16(0x09BC8400 + 6 * 4, 77);
  // The request tag 4 is placed at index 2 of the byte table, and channel 9 at index 2 of the
  // halfword table, hence +2 and +4. The mapped request passes the tag where the plain one passes
  // a channel, and the channel found at the matching index is what arrives.
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED + SOUND_BANK_SET_REQUEST_TAGS + 2, 4);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED + SOUND_BANK_SET_REQUEST_CHANNELS + 4, 9);
  at_b(eb::sound_effect_request_at_b_mapped::address, 4, 100);
  EXPECT_EQ(seen[0], 9u);
  EXPECT_EQ(seen[5], 0x1234u);
}

// The switch is turned on only by a value below zero. Negative zero and NaN do not compare as less
// than 0 and turn it off, while -1e-30 is small but still negative. The field starts as 7, so both
// results show a real write.
TEST_F(PositionedTest, ParameterCurveSwitch) {
  for (f32 v : {-1.0f, -0.0f, 0.0f, 2.0f, std::nanf(""), -1e-30f}) {
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_PARAM_CURVE_ENABLED, 7);
    guest_regs.f[12] = v;
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    call(eb::sound_param_curve_flag_set::address);
    EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_PARAM_CURVE_ENABLED), v < 0.0f ? 1u : 0u) << v;
  }
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_PARAM_CURVE_ENABLED, 1);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::sound_param_curve_flag_clear::address);
  EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_PARAM_CURVE_ENABLED), 0u);
}

}  // namespace
