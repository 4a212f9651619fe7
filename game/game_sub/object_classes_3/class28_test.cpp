// The moving sound source: constructor and destructor, the spawner's fields and its first
// request, the start, and the run's owner checks, travel and request routes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"
#include "kit_gen/game_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the class28 entry points against hand-laid guest memory, with arguments placed in registers
// as a caller would. The functions they call are replaced by fakes that record their arguments, so
// a test checks which route was taken, in what order and with what values. The fixture sets up an
// owner that passes the run's checks, and each test then alters the mode, counter or owner before
// running. The fixed addresses are spaced well apart because fields are written at raw offsets
// from them.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08E00000, BASE = 0x08D40000, SOUND = 0x08C50000, STATE = 0x08A80000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

// One recorded call. The letter names the fake: a actor request, b bank request, e entity request,
// d default request, v voice operation, c flag clear, f flag set. The arguments follow register
// order, then any stack words, and the order in the vector is the order of the calls.
struct Request {
  char route;
  std::vector<u32> args;
};

class Class28Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(OBJECT + 12, OWNER);
    // The top byte, 0x28, is what the default route passes on after shifting the id right by 24;
    // the low bits must not reach the request.
    psp_store_u32(OBJECT + 32, 0x28000003);
    // Kind 76, action set 3 and action 9 are the values the run accepts, so tests that leave the
    // owner alone get past all three checks.
    psp_store_u8(OWNER + 488, 76);
    psp_store_u8(OWNER + 664, 3);
    psp_store_u8(OWNER + 665, 9);
    psp_store_u8(OWNER + 1526, 0x33);
    // Each of the five handler records gets its own low address half as first word, so state_word
    // tells which one was installed: 0x6B00 run, 0x6B10 no owner, 0x6B20 other kind, 0x6B30 other
    // action, 0x6B40 time up.
    for (u32 h = 0x09CF6B00; h <= 0x09CF6B40; h += 16) put_handler(h, h & 0xFFFF);
    fake_fn(eb::object_sound_flags::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      // Differs from the 0x20 used without an owner, so the stop tests can tell which source the
      // draw mode came from.
      guest_regs.r[R_V0] = 0x66;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      requests.push_back({'a', {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)}});
    });
    fake_fn(eb::sound_effect_request_at_b::address, [this] {
      requests.push_back({'b', {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                                psp_load_u32(reg(R_SP))}});
    });
    fake_fn(gs::entity_sound_request::address, [this] {
      requests.push_back({'e', {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}});
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      requests.push_back({'d', {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                                psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)}});
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      requests.push_back({'v', {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}});
    });
    fake_fn(eb::sound_param_curve_flag_clear::address, [this] { requests.push_back({'c', {reg(R_A0)}}); });
    fake_fn(eb::sound_param_curve_flag_set::address, [this] {
      // The cosine is scaled to hundredths and passes through a signed integer, because converting
      // a negative float straight to u32 is undefined.
      requests.push_back({'f', {reg(R_A0), static_cast<u32>(static_cast<s32>(guest_regs.f[12] * 100.0f))}});
    });
    fake_fn(eb::player_bearing_cosine::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], STATE);
      EXPECT_EQ(guest_regs.r[R_A1], OWNER);
      EXPECT_EQ(guest_regs.r[R_A2], OBJECT + 16);
      guest_regs.f[0] = -0.5f;
    });
  }
  // Fills the fields the run reads, with base point (10, 20, 30) and a different value in each
  // sound argument so that a swapped pair shows up. The frame counter at +56 is left out: callers
  // set it themselves to one less than the frame they want.
  void set_up_run(u32 mode, u32 duration, u32 interval, f32 distance, f32 heading) {
    psp_store_u32(OBJECT + 96, mode);
    psp_store_u32(OBJECT + 108, duration);
    psp_store_u32(OBJECT + 128, interval);
    st(OBJECT + 100, distance);
    st(OBJECT + 104, heading);
    st(OBJECT + 112, 10.0f);
    st(OBJECT + 116, 20.0f);
    st(OBJECT + 120, 30.0f);
    psp_store_u32(OBJECT + 124, 0x3F800000);
    psp_store_u32(OBJECT + 132, 0x11);
    psp_store_u32(OBJECT + 136, 27);
    psp_store_u32(OBJECT + 140, 0xFFFFFFFE);
    psp_store_u32(OBJECT + 144, 17);
  }
  void run_once() {
    reg(R_A0) = OBJECT;
    run(gs::class28_run::address);
  }
  std::vector<Request> requests;
};

TEST_F(Class28Test, ConstructAndDestruct) {
  fake_fn(gs::managed_object_construct::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  run(gs::class28_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE0C0u);
  fake_fn(gs::managed_object_destruct::address, [] {});
  fake_fn(gs::managed_object_delete::address, [] {});
  // Clears the vtable word so that the next check proves the destructor writes it again.
  psp_store_u32(OBJECT, 0);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gs::class28_destruct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE0C0u);
  EXPECT_EQ(calls(gs::managed_object_delete::address), 1u);
  reg(R_A0) = OBJECT;
  // With the delete flag clear the delete count must stay at 1.
  reg(R_A1) = 0;
  run(gs::class28_destruct::address);
  EXPECT_EQ(calls(gs::managed_object_delete::address), 1u);
  reg(R_A0) = 0;
  run(gs::class28_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = OBJECT;
  run(gs::class28_empty_a::address);
  run(gs::class28_empty_b::address);
}

TEST_F(Class28Test, SpawnerStoresItsArgumentsAndRouteFourSoundsAtOnce) {
  u32 made = OBJECT;
  fake_fn(gs::new_managed_class28::address, [&made] {
    EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
    guest_regs.r[R_V0] = made;
  });
  fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  for (u32 k = 0; k < 4; ++k) st(BASE + 4 * k, 1.0f + k);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  // 0x34 and 0x31 share their upper bits and differ only in the route nibble, 4 against 1, so the
  // immediate request depends on the route alone.
  const u32 modes[] = {0x34, 0x31};
  for (const u32 mode : modes) {
    SCOPED_TRACE(mode);
    requests.clear();
    // Stale values make the stores visible: the extra distance must return to 0, and the position
    // must change for route 4 only.
    st(OBJECT + 148, 9.0f);
    st(OBJECT + 16, 0.0f);
    psp_store_u32(OBJECT + 12, 0);
    reg(R_A0) = mode;
    reg(R_A1) = OWNER;
    reg(R_A2) = BASE;
    reg(R_A3) = 85;
    reg(R_T0) = 1;
    reg(R_T1) = 7;
    reg(R_T2) = 27;
    reg(R_T3) = 0xFFFFFFFE;
    // The caller's stack words; the spawner opens a 64-byte frame, so it reads them at +64 and
    // +68.
    psp_store_u32(reg(R_SP), 17);
    psp_store_u32(reg(R_SP) + 4, 0x1234);
    guest_regs.f[12] = 6450.0f;
    guest_regs.f[13] = 1.5f;
    run(gs::spawn_class28::address);
    EXPECT_EQ(psp_load_u32(OBJECT + 96), mode);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
    EXPECT_EQ(ld(OBJECT + 124), 4.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + 108), 85u);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), 7u);
    EXPECT_EQ(psp_load_u32(OBJECT + 136), 27u);
    EXPECT_EQ(psp_load_u32(OBJECT + 140), 0xFFFFFFFEu);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 17u);
    // Only the low byte of 0x1234 is kept.
    EXPECT_EQ(psp_load_u8(OBJECT + 152), 0x34u);
    EXPECT_EQ(ld(OBJECT + 100), 6450.0f);
    EXPECT_EQ(ld(OBJECT + 104), 1.5f);
    EXPECT_EQ(ld(OBJECT + 148), 0.0f);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    if (mode == 0x34) {
      EXPECT_EQ(ld(OBJECT + 16), 1.0f);
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].route, 'a');
      EXPECT_EQ(requests[0].args, (std::vector<u32>{OWNER, 27, 0xFFFFFFFE, 0x66, 1, OBJECT + 16, 17}));
    } else {
      EXPECT_EQ(ld(OBJECT + 16), 0.0f);
      EXPECT_TRUE(requests.empty());
    }
  }
  // The fake holds made by reference, so allocation now fails. The init count stays at 2, one for
  // each mode, as the spawner leaves before touching an object.
  made = 0;
  run(gs::spawn_class28::address);
  EXPECT_EQ(calls(gs::managed_object_init::address), 2u);
}

TEST_F(Class28Test, StartCountsFromMinusOne) {
  psp_store_u32(OBJECT, 0x08EA0000);
  // Puts the start hook in the vtable slot at +32, which the start calls indirectly.
  psp_store_u32(0x08EA0000 + 32, 0x08EB0000);
  fake_fn(0x08EB0000, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  run(gs::class28_start::address);
  // 0xFFFF reads as -1 once sign-extended, so the first run's increment gives frame 0.
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0xFFFFu);
  EXPECT_EQ(calls(0x08EB0000), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x6B00u);
}

TEST_F(Class28Test, OwnerChecksStopTheVoice) {
  struct Case {
    u32 owner, kind, set, action, handler, mode;
  };
  // Each row breaks one check. Kind 88 in the last row passes the kind check and fails on the
  // action, which shows that both kinds are accepted.
  const Case cases[] = {
      {0, 76, 3, 9, 0x6B10, 0x20},      {OWNER, 77, 3, 9, 0x6B20, 0x66}, {OWNER, 76, 2, 9, 0x6B30, 0x66},
      {OWNER, 88, 3, 8, 0x6B30, 0x66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    requests.clear();
    set_up_run(1, 10, 1, 100.0f, 0.0f);
    psp_store_u32(OBJECT + 12, c.owner);
    psp_store_u8(OWNER + 488, c.kind);
    psp_store_u8(OWNER + 664, c.set);
    psp_store_u8(OWNER + 665, c.action);
    psp_store_u16(OBJECT + 56, 0xFFFF);
    run_once();
    // Exactly two calls: the voice stop, then the flag clear, and no sound request.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].route, 'v');
    EXPECT_EQ(requests[0].args, (std::vector<u32>{SOUND, 7, c.mode, 1, 0}));
    EXPECT_EQ(requests[1].route, 'c');
    EXPECT_EQ(requests[1].args, std::vector<u32>{SOUND});
    EXPECT_EQ(state_word(OBJECT, 0), c.handler);
    // The checks come before the increment, so a stopped object keeps its counter.
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 0xFFFFu);
  }
}

TEST_F(Class28Test, TravelAndRoutes) {
  // Heading 0: along +z; with the extra distance four times as far.
  set_up_run(0x21, 10, 1, 100.0f, 0.0f);
  psp_store_u16(OBJECT + 56, 4);  // t = 5
  run_once();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 5u);
  // 5 * 100 / 10 = 50 is the extra; the distance travelled is 3 * 50 + 50 = 200, which is added to
  // z below.
  EXPECT_EQ(ld(OBJECT + 148), 50.0f);
  EXPECT_NEAR(ld(OBJECT + 16), 10.0f, 1e-4f);
  EXPECT_EQ(ld(OBJECT + 20), 20.0f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 24), 30.0f + 200.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 28), 0x3F800000u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].route, 'e');
  EXPECT_EQ(requests[0].args, (std::vector<u32>{OWNER, 27, 0xFFFFFFFE, OBJECT + 16, 17, 0}));

  struct Case {
    u32 mode;
    char route;
    std::vector<u32> args;
  };
  // Routes 3 and 0 have no branch of their own and both fall to the default request. The bank
  // route takes 0x33 from the owner and does not pass the sound number 27.
  const Case cases[] = {
      {0x02, 'a', {OWNER, 27, 0xFFFFFFFE, 0x66, 0, OBJECT + 16, 17}},
      {0x04, 'b', {SOUND, 0x33, 0xFFFFFFFE, 0x66, 1, OBJECT + 16, 17, 0, 0}},
      {0x03, 'd', {SOUND, 0x11, 27, 0xFFFFFFFE, 96, 0x28, OBJECT + 16, 17, 0, 0, 0}},
      {0x00, 'd', {SOUND, 0x11, 27, 0xFFFFFFFE, 96, 0x28, OBJECT + 16, 17, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    requests.clear();
    set_up_run(c.mode, 10, 1, 100.0f, 1.5707964f);
    psp_store_u16(OBJECT + 56, 0xFFFF);  // t = 0: at the base point
    run_once();
    EXPECT_EQ(ld(OBJECT + 148), 0.0f);
    EXPECT_NEAR(ld(OBJECT + 16), 10.0f, 1e-4f);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].route, c.route);
    EXPECT_EQ(requests[0].args, c.args);
  }
  // A quarter turn goes along +x; the facing flag sets the level flag first.
  requests.clear();
  set_up_run(0x12, 10, 1, 100.0f, 1.5707964f);
  psp_store_u16(OBJECT + 56, 4);
  run_once();
  // Without mode bit 0x20 the extra is 0, so frame 5 of 10 travels 50 and x is 10 + 50. The
  // tolerance covers the cosine of a rounded quarter turn not being exactly 0.
  EXPECT_NEAR(ld(OBJECT + 16), 60.0f, 1e-4f);
  EXPECT_NEAR(ld(OBJECT + 24), 30.0f, 1e-4f);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].route, 'f');
  EXPECT_EQ(requests[0].args, (std::vector<u32>{SOUND, static_cast<u32>(-50)}));
  EXPECT_EQ(requests[1].route, 'a');
}

TEST_F(Class28Test, IntervalAndTimeUp) {
  struct Case {
    u32 interval, age;
    bool requests;
  };
  // The age is the counter before the run adds one: with interval 3, age 2 becomes frame 3 and
  // requests, while age 3 becomes frame 4 with remainder 1 and does not. Age 0xFFFF becomes frame
  // 0, the one frame that requests when the interval is 0.
  const Case cases[] = {{3, 2, true}, {3, 3, false}, {3, 5, true}, {0, 0xFFFF, true}, {0, 0, false}, {1, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.age);
    requests.clear();
    set_up_run(1, 10, c.interval, 100.0f, 0.0f);
    psp_store_u16(OBJECT + 56, c.age);
    run_once();
    EXPECT_EQ(requests.size(), c.requests ? 1u : 0u);
  }
  // t = 10 is the last frame; t = 11 hands over.
  set_up_run(1, 10, 1, 100.0f, 0.0f);
  psp_store_u16(OBJECT + 56, 9);
  // Plants a marker as the current handler, so the first run can be seen to leave the state alone.
  put_handler(OBJECT + 76, 0x100);
  requests.clear();
  run_once();
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  run_once();
  // Time up returns before any request and also skips the voice stop and flag clear, which the
  // fakes would have recorded here.
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x6B40u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 11u);
}

}  // namespace
