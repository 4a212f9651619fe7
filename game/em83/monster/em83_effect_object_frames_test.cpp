// The em83 effect-sequence classes' frame routines: the effects each counter makes, their
// arguments, the random draws, the count and the closing state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_managed_object42.h"
#include "game_records/em83/em83_managed_object46.h"
#include "game_records/em83/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace {

namespace em = game::em83;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the two em83 frame routines on a hand-built guest object and checks the effects they
// request. SetUp fills in the owner, position and table words and replaces the random, joint and
// spawner calls with fakes that log into draws and spawns. A test then picks a counter and an
// effect count, calls the routine through frame42 or frame46, and compares the captured arguments,
// the call order, the updated halfwords and the state words. Tests of the second class must first
// point close_vector at that class's own closing record, because the shared fake checks against
// it.
constexpr u32 OWNER = 0x08C00000, OBJECT = 0x08C10000, WORK = 0x08C20000;
constexpr u32 OWN_A = 0x1100, MANAGER_A = 0x1200, OWN_B = 0x1300, MANAGER_B = 0x1400;
constexpr f32 TWO_PI = 6.2831855f;

// One captured spawner call. The quads are copied out of guest memory during the call, so the
// tests never depend on the routine's scratch memory afterwards. The words hold the remaining
// arguments in order, whichever register or stack slot they came from.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0;
  f32 position[4], second[4], scale[4];
  u32 words[5];
  f32 spin[4];
};

// Turns a 16-bit-turn angle into radians: 0x4000 gives 90 degrees, a quarter turn, about 1.5708.
// Results are compared with exact equality, so regrouping these operations could change the
// rounding and fail the tests.
f32 radians(s32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

// GoogleTest builds a fresh fixture for each test, so changes to next_angle, close_set or
// close_vector do not leak into the next one.
class Em83EffectObjectFramesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x2000);
    // These offsets are named for class 42, but the class 46 tests expect the same four values
    // from their own routine and store nothing else, so they depend on both layouts agreeing here.
    psp_store_u32(OBJECT + EM83_MANAGED_OBJECT42_OWN_TABLE_A, OWN_A);
    psp_store_u32(OBJECT + EM83_MANAGED_OBJECT42_MANAGER_TABLE_A, MANAGER_A);
    psp_store_u32(OBJECT + EM83_MANAGED_OBJECT42_OWN_TABLE_B, OWN_B);
    psp_store_u32(OBJECT + EM83_MANAGED_OBJECT42_MANAGER_TABLE_B, MANAGER_B);
    // The position becomes 10, 11, 12, 13. Four distinct components make a swapped or dropped one
    // show up.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + MANAGED_OBJECT_POSITION + 4 * k, 10.0f + k);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORK);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      draws.push_back("r");
      kit::reg(R_V0) = next_angle;
      // Overwrites a2 because a call may clobber it. The spawners take a table word in a2, so a
      // routine that loaded it before the draw would pass 0xDEAD and fail the a2 checks.
      kit::reg(R_A2) = 0xDEAD;  // a stale register
    });
    fake_fn(eb::random_unit_float::address, [this] {
      draws.push_back("s");
      // The float result is returned in f0. A fixed 0.5 makes a spin of the form draw * scale +
      // base predictable.
      guest_regs.f[0] = 0.5f;
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      // Compares the first word of the two records rather than their addresses, so a test that
      // wants this check to tell records apart has to store distinct contents first.
      EXPECT_EQ(psp_load_u32(kit::reg(R_A0)), psp_load_u32(close_vector));
      kit::reg(R_V0) = close_set;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), OWNER);
      EXPECT_EQ(kit::reg(R_A2), 35u);
      EXPECT_EQ(kit::reg(R_A1) & 15, 0u);
      ++joints;
      // Each lookup gives a different point: the first 100, 101, 102, the second 200, 201, 202. A
      // test can thus tell which lookup fed which effect. The fourth component is not written.
      for (u32 k = 0; k < 3; ++k) psp_store_float(kit::reg(R_A1) + 4 * k, 100.0f * joints + k);
    });
    const std::pair<u32, const char*> spawners[] = {{gs::spawn_class21::address, "c21"},
                                                    {gs::spawn_class21_b::address, "c21b"},
                                                    {gs::spawn_class21_m004c::address, "c21d"},
                                                    {gs::managed_object_spawn_effect_a::address, "a"}};
    for (const auto& s : spawners) {
      const std::string name = s.second;
      // The name is captured by value because the fake runs long after this loop's local string is
      // gone.
      fake_fn(s.first, [this, name] {
        Spawn c{name, kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3), kit::reg(R_T0), {}, {}, {}, {}, {}};
        const bool d = name == "c21d";
        // The c21d spawner has no scalar in t0, so its three quad pointers sit one register
        // earlier, in t0 to t2. For that spawner the captured t0 is therefore the position
        // pointer, not a number to compare.
        const u32 quads[3] = {d ? kit::reg(R_T0) : kit::reg(R_T1), d ? kit::reg(R_T1) : kit::reg(R_T2),
                              d ? kit::reg(R_T2) : kit::reg(R_T3)};
        for (u32 k = 0; k < 4; ++k) {
          c.position[k] = psp_load_float(quads[0] + 4 * k);
          c.second[k] = psp_load_float(quads[1] + 4 * k);
          c.scale[k] = psp_load_float(quads[2] + 4 * k);
        }
        EXPECT_EQ(quads[1] & 15, 0u);
        EXPECT_EQ(quads[2] & 15, 0u);
        const u32 sp = kit::reg(R_SP);
        if (d) {
          // With the quads shifted down, t3 carries the first word and the stack supplies the
          // other four. The other spawners take all their words from the stack, so words[4] stays
          // zero for them.
          c.words[0] = kit::reg(R_T3);
          for (u32 k = 0; k < 4; ++k) c.words[k + 1] = psp_load_u32(sp + 4 * k);
        } else {
          for (u32 k = 0; k < 4; ++k) c.words[k] = psp_load_u32(sp + 4 * k);
        }
        // Only these two spawners receive a spin quad, and its pointer is words[1] in both
        // layouts. For the others words[1] is an ordinary argument and must not be followed here.
        if (name == "c21" || d)
          for (u32 k = 0; k < 4; ++k) c.spin[k] = psp_load_float(c.words[1] + 4 * k);
        spawns.push_back(c);
        draws.push_back(name);
        kit::reg(R_V0) = static_cast<u32>(-1);  // nothing made: still counted
      });
    }
  }
  // Runs one frame from a chosen counter and count. The logs are cleared first, but joints and the
  // object's state words carry over, so a second call in one test continues the joint numbering
  // and needs its state marker stored again.
  void frame(u32 routine, u32 counter, u32 count = 0) {
    spawns.clear();
    draws.clear();
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, counter);
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, count);
    reg(R_A0) = OBJECT;
    call(routine);
  }
  void frame42(u32 counter, u32 count = 0) { frame(em::em83_object42_frame::address, counter, count); }
  void frame46(u32 counter, u32 count = 0) { frame(em::em83_object46_frame::address, counter, count); }
  u16 count() const { return psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58); }
  u16 counter() const { return psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56); }
  std::vector<Spawn> spawns;
  std::vector<std::string> draws;
  u32 next_angle = 0x4000, close_set = 1, joints = 0;
  u32 close_vector = EM83_OBJECT42_CLOSE_VECTOR;
};

// Every effect tested is expected at unit scale, with zero in the fourth component.
void expect_scale(const Spawn& s) {
  EXPECT_EQ(s.scale[0], 1.0f);
  EXPECT_EQ(s.scale[1], 1.0f);
  EXPECT_EQ(s.scale[2], 1.0f);
  EXPECT_EQ(s.scale[3], 0.0f);
}

void expect_quad(const f32 (&q)[4], f32 x, f32 y, f32 z, f32 w) {
  EXPECT_EQ(q[0], x);
  EXPECT_EQ(q[1], y);
  EXPECT_EQ(q[2], z);
  EXPECT_EQ(q[3], w);
}

TEST_F(Em83EffectObjectFramesTest, Object42FirstEffectRaised) {
  frame42(0);
  ASSERT_EQ(spawns.size(), 1u);
  const Spawn& s = spawns[0];
  EXPECT_EQ(s.name, "c21b");
  EXPECT_EQ(draws, (std::vector<std::string>{"c21b"}));
  EXPECT_EQ(s.a0, 8204u);
  EXPECT_EQ(s.a1, OWN_A);
  EXPECT_EQ(s.a2, OWN_B);
  EXPECT_EQ(s.a3, 20u);
  EXPECT_EQ(s.t0, 75u);
  // Only the height differs from the object's position: 11 is raised by 12 to 23. The later check
  // on the object's own y proves that the routine raised a copy.
  expect_quad(s.position, 10.0f, 23.0f, 12.0f, 13.0f);
  expect_quad(s.second, 0.0f, 0.0f, 0.0f, 0.0f);
  expect_scale(s);
  EXPECT_EQ(s.words[0], 0x09d30280u);
  EXPECT_EQ(s.words[1], 0x09d302b8u);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 4), 11.0f);  // the object's own is kept
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(counter(), 1u);
}

TEST_F(Em83EffectObjectFramesTest, Object42LoopEffects) {
  // Counters 4 and 12 share one set of words, 8 and 16 the other, so the effect alternates every
  // four frames.
  const std::pair<u32, u32> rows[] = {{4, 0x09d302e8}, {12, 0x09d302e8}, {8, 0x09d30380}, {16, 0x09d30380}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.first);
    frame42(r.first, 3);
    ASSERT_EQ(spawns.size(), 1u);
    const Spawn& s = spawns[0];
    EXPECT_EQ(draws, (std::vector<std::string>{"r", "s", "c21"}));
    EXPECT_EQ(s.a0, 4365u);
    EXPECT_EQ(s.a1, MANAGER_A);
    EXPECT_EQ(s.a2, MANAGER_B);
    EXPECT_EQ(s.a3, 74u);
    EXPECT_EQ(s.t0, 20u);
    expect_quad(s.position, 10.0f, 11.0f, 12.0f, 13.0f);
    // The owner's yaw goes into y and the random angle into z. Distinct values, 0x2000 and 0x4000,
    // expose a mix-up between them.
    expect_quad(s.second, 0.0f, radians(0x2000), radians(0x4000), 0.0f);
    expect_scale(s);
    EXPECT_EQ(s.words[0], r.second);
    EXPECT_EQ(s.spin[2], 0.5f * 0.008726647f + 0.008726647f);
    // Passing spin[2] as its own expected value leaves only the other three components under test
    // here; the line before covers z.
    expect_quad(s.spin, 0.0f, 0.0f, s.spin[2], 0.0f);
    EXPECT_EQ(s.words[2], r.second == 0x09d302e8 ? 0x09d30320u : 0x09d303b8u);
    EXPECT_EQ(s.words[3], r.second == 0x09d302e8 ? 0x09d30358u : 0x09d303f0u);
    EXPECT_EQ(count(), 4u);
    EXPECT_EQ(counter(), r.first + 1);
  }
}

TEST_F(Em83EffectObjectFramesTest, Object42OwnRows) {
  struct Row {
    u32 at;
    const char* name;
    u32 a0, a3, t0;
    bool angled;
    u32 words[3];
  };
  // In this table a zero third word means that only two words are compared, and angled marks the
  // rows that draw one random angle before spawning.
  const Row rows[] = {{30, "a", 8462, 3, 20, false, {0x09d30418, 0x09d30460, 0x09d304b8}},
                      {26, "a", 8204, 6, 20, true, {0x09d304e0, 0x09d30538, 0x09d30570}},
                      {18, "c21b", 8204, 19, 12, true, {0x09d30598, 0x09d305e0, 0}},
                      {22, "c21b", 8204, 19, 30, true, {0x09d30608, 0x09d30660, 0}}};
  next_angle = 0x0800;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    frame42(r.at);
    ASSERT_EQ(spawns.size(), 1u);
    const Spawn& s = spawns[0];
    EXPECT_EQ(s.name, r.name);
    EXPECT_EQ(draws.size(), r.angled ? 2u : 1u);
    EXPECT_EQ(s.a0, r.a0);
    EXPECT_EQ(s.a1, OWN_A);
    EXPECT_EQ(s.a2, OWN_B);
    EXPECT_EQ(s.a3, r.a3);
    EXPECT_EQ(s.t0, r.t0);
    expect_quad(s.position, 10.0f, 11.0f, 12.0f, 13.0f);
    // Here the random angle itself is the y rotation, and the owner's yaw of 0x2000 is not added:
    // 0x0800 alone gives 11.25 degrees.
    expect_quad(s.second, 0.0f, r.angled ? radians(0x0800) : 0.0f, 0.0f, 0.0f);
    expect_scale(s);
    for (u32 k = 0; k < (r.words[2] ? 3u : 2u); ++k) EXPECT_EQ(s.words[k], r.words[k]);
    EXPECT_EQ(count(), 1u);
  }
}

TEST_F(Em83EffectObjectFramesTest, Object42LastFrameCloses) {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(EM83_OBJECT42_CLOSE_VECTOR + k, 0xC0 + k);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x77);
  // Nine is the count a full run brings to this frame: one effect each at counters 0, 4, 8, 12,
  // 16, 18, 22, 26 and 30. The four made here bring it to 13, which lets the object close in the
  // same frame.
  frame42(32, 9);
  ASSERT_EQ(spawns.size(), 4u);
  // Each of the four effects makes its own pair of draws, angle first and unit float second.
  // Sharing one pair, or swapping the two, would change the random sequence seen by later callers.
  EXPECT_EQ(draws, (std::vector<std::string>{"r", "s", "c21", "r", "s", "c21", "r", "s", "c21", "r", "s", "c21"}));
  const u32 first[4] = {0x09d306b0, 0x09d30730, 0x09d307b0, 0x09d30830};
  const u32 third[4] = {0x09d306e8, 0x09d30768, 0x09d307e8, 0x09d30868};
  for (u32 k = 0; k < 4; ++k) {
    const Spawn& s = spawns[k];
    EXPECT_EQ(s.a0, 4365u);
    EXPECT_EQ(s.a1, MANAGER_A);
    EXPECT_EQ(s.a2, MANAGER_B);
    EXPECT_EQ(s.a3, 74u);
    EXPECT_EQ(s.t0, 60u);
    expect_quad(s.position, 10.0f, 11.0f, 12.0f, 13.0f);
    expect_quad(s.second, 0.0f, 0.0f, radians(0x4000), 0.0f);
    expect_scale(s);
    EXPECT_EQ(s.words[0], first[k]);
    EXPECT_EQ(s.spin[2], 0.5f * 0.0017453294f + 0.0017453294f);
    EXPECT_EQ(s.words[2], third[k]);
    EXPECT_EQ(s.words[3], 0x09d30688u);
  }
  EXPECT_EQ(count(), 13u);
  EXPECT_EQ(counter(), 33u);
  for (u32 k = 0; k < 12; k += 4)
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + k), psp_load_u32(EM83_OBJECT42_CLOSE_VECTOR + k));
  // Later calls only raise the counter and install the closing record again.
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x77);
  // The counter is past the last spawning frame, but the count is still 13, so the closing record
  // is copied over the 0x77 marker again.
  frame42(33, 13);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(counter(), 34u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), psp_load_u32(EM83_OBJECT42_CLOSE_VECTOR));
  // A null closing record is not installed; twelve effects are not enough.
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x77);
  close_set = 0;
  frame42(40, 13);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x77u);
  close_set = 1;
  frame42(41, 12);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x77u);
}

TEST_F(Em83EffectObjectFramesTest, Object42OtherCountersMakeNothing) {
  // 20, 24 and 28 are multiples of four past the loop effects, and 0xFFFC and 0xFFF8 are -4 and -8
  // as signed halfwords. A routine testing divisibility without both range limits would spawn on
  // them.
  for (const u32 c : {1u, 2u, 3u, 5u, 20u, 24u, 28u, 31u, 34u, 0xFFFCu, 0xFFF8u}) {
    SCOPED_TRACE(c);
    frame42(c, 2);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(counter(), (c + 1) & 0xFFFF);
  }
}

TEST_F(Em83EffectObjectFramesTest, Object46FrameZero) {
  close_vector = EM83_OBJECT46_CLOSE_VECTOR;
  // Read as signed this is -0x4000, a yaw of -90 degrees. An unsigned read would give a huge angle
  // and fail the rotation checks.
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0xFFFFC000);  // a signed word
  frame46(0);
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_EQ(draws, (std::vector<std::string>{"a", "r", "s", "c21d", "r", "s", "c21d"}));
  // One joint lookup per effect, not one shared by the frame, which is why the three positions
  // start at 100, 200 and 300.
  EXPECT_EQ(joints, 3u);
  const Spawn& a = spawns[0];
  EXPECT_EQ(a.a0, 8461u);
  EXPECT_EQ(a.a1, MANAGER_A);
  EXPECT_EQ(a.a2, MANAGER_B);
  EXPECT_EQ(a.a3, 80u);
  EXPECT_EQ(a.t0, 4u);
  EXPECT_EQ(a.position[0], 100.0f);
  EXPECT_EQ(a.position[2], 102.0f);
  expect_quad(a.second, 0.0f, radians(-0x4000), 0.0f, 0.0f);
  expect_scale(a);
  EXPECT_EQ(a.words[0], 0x09d308d0u);
  EXPECT_EQ(a.words[1], 0x09d308e8u);
  EXPECT_EQ(a.words[2], 0x09d30910u);
  const u32 rows[2][3] = {{0x09d30a98, 0x09d30ad0, 0x09d30af8}, {0x09d30b78, 0x09d30bb0, 0x09d30bd8}};
  for (u32 k = 0; k < 2; ++k) {
    const Spawn& d = spawns[k + 1];
    EXPECT_EQ(d.a0, 8461u);
    EXPECT_EQ(d.a1, OWN_A);
    EXPECT_EQ(d.a2, OWN_B);
    EXPECT_EQ(d.a3, 20u);
    EXPECT_EQ(d.position[0], 100.0f * (k + 2));
    EXPECT_EQ(d.position[1], 100.0f * (k + 2) + 1);
    expect_quad(d.second, 0.0f, radians(-0x4000), radians(0x4000), 0.0f);
    expect_scale(d);
    EXPECT_EQ(d.words[0], rows[k][0]);
    EXPECT_EQ(d.spin[2], 0.5f * 0.0017453294f + 0.0017453294f);
    EXPECT_EQ(d.words[2], rows[k][1]);
    EXPECT_EQ(d.words[3], rows[k][2]);
    EXPECT_EQ(d.words[4], 0x09d309c8u);
  }
  EXPECT_EQ(count(), 3u);
  EXPECT_EQ(counter(), 1u);
}

TEST_F(Em83EffectObjectFramesTest, Object46FrameTwoCloses) {
  close_vector = EM83_OBJECT46_CLOSE_VECTOR;
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(EM83_OBJECT46_CLOSE_VECTOR + k, 0xD0 + k);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x77);
  // The three effects already counted stand for frame zero's; three more make six, the count at
  // which this class closes.
  frame46(2, 3);
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_EQ(draws, (std::vector<std::string>{"r", "s", "c21", "r", "s", "c21d", "r", "s", "c21d"}));
  const Spawn& c = spawns[0];
  EXPECT_EQ(c.a0, 4365u);
  EXPECT_EQ(c.a1, MANAGER_A);
  EXPECT_EQ(c.a2, MANAGER_B);
  EXPECT_EQ(c.a3, 74u);
  EXPECT_EQ(c.t0, 32u);
  EXPECT_EQ(c.position[1], 101.0f);
  expect_quad(c.second, 0.0f, radians(0x2000), radians(0x4000), 0.0f);
  expect_scale(c);
  EXPECT_EQ(c.words[0], 0x09d30930u);
  // Here the base is twice the scale, unlike the c21d spins, so a draw of 0.5 gives 1.25 times the
  // base.
  EXPECT_EQ(c.spin[2], 0.5f * 0.0017453294f + 0.0034906587f);
  EXPECT_EQ(c.words[2], 0x09d30968u);
  EXPECT_EQ(c.words[3], 0x09d309a0u);
  EXPECT_EQ(spawns[1].words[0], 0x09d30a28u);
  EXPECT_EQ(spawns[1].words[2], 0x09d30a60u);
  EXPECT_EQ(spawns[1].words[3], 0x09d30a88u);
  EXPECT_EQ(spawns[2].words[0], 0x09d30b08u);
  EXPECT_EQ(spawns[2].words[2], 0x09d30b40u);
  EXPECT_EQ(spawns[2].words[3], 0x09d30b68u);
  EXPECT_EQ(spawns[2].position[2], 302.0f);
  EXPECT_EQ(count(), 6u);
  EXPECT_EQ(counter(), 3u);
  for (u32 k = 0; k < 12; k += 4)
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + k), psp_load_u32(EM83_OBJECT46_CLOSE_VECTOR + k));
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x77);
  frame46(2, 2);  // five effects: not closed yet
  EXPECT_EQ(count(), 5u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x77u);
}

TEST_F(Em83EffectObjectFramesTest, Object46OtherCountersMakeNothing) {
  close_vector = EM83_OBJECT46_CLOSE_VECTOR;
  // 0xFFFE is -2 as a signed halfword, an even value that must not be taken for counter 2.
  for (const u32 c : {1u, 3u, 4u, 0xFFFEu}) {
    SCOPED_TRACE(c);
    frame46(c, 1);
    EXPECT_TRUE(draws.empty());
    // The joint must not even be looked up on a frame that makes no effect.
    EXPECT_EQ(joints, 0u);
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(counter(), (c + 1) & 0xFFFF);
  }
}

}  // namespace
