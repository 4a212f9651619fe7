// Turning with a lean, aiming the head, the camera-relative angle, the displacement, the floor
// probe ahead and the turned player offset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 R = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 TASK = 0x08C00000;
constexpr u32 LOBBY_LIST = 0x08C10000;
constexpr u32 CAMERA = 0x08C20000;
constexpr u32 COLLISION = 0x08C30000;

u32 actor(u32 k) { return 0x08D00000 + 0x1000 * k; }
void place(u32 a, f32 x, f32 y, f32 z) {
  psp_store_float(a + 512, x);
  psp_store_float(a + 516, y);
  psp_store_float(a + 520, z);
}

class CharacterMotionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x09C121B0, TASK);
    psp_store_u32(0x09B23A98, LOBBY_LIST);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x09D1A060, COLLISION);
    fake_logged(eb::actor_byte_pair_equals::address, "", [this] {
      const u32 o = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = psp_load_u8(o + 664) == (guest_regs.r[R_A1] & 0xFF) &&
                           psp_load_u8(o + 665) == (guest_regs.r[R_A2] & 0xFF);
    });
    pairs.bind(call_log, eb::actor_byte_pair_equals::address, 2);
  }
  void turn() {
    reg(R_A0) = R;
    call(eb::player_turn_step::address);
  }
  callee_arg_list pairs;
};

TEST_F(CharacterMotionTest, TurnStepByAction) {
  struct Case { u32 group, action, kind; u32 step; std::vector<u32> asked; };
  const Case cases[] = {
      {0, 1, 0, 1820, {1}}, {0, 36, 0, 1820, {1, 36}}, {0, 31, 0, 1456, {1, 36, 31}},
      {0, 63, 0, 0, {1, 36, 31, 63}}, {1, 27, 5, 4004, {1, 36, 31, 63}}, {1, 26, 0, 1456, {1, 36, 31, 63}},
      {1, 29, 0, 1456, {1, 36, 31, 63}}, {1, 30, 0, 4004, {1, 36, 31, 63}}, {2, 27, 0, 4004, {1, 36, 31, 63}},
  };
  for (const Case& c : cases) {
    pairs.clear();
    psp_store_u8(R + 664, c.group);
    psp_store_u8(R + 665, c.action);
    psp_store_u8(R + 488, c.kind);
    psp_store_u32(R + 500, 0x10000 + 1000);   // only the low 16 bits count
    psp_store_u16(R + 800, 30000);
    psp_store_u16(R + 1050, 0);
    turn();
    EXPECT_EQ(psp_load_u32(R + 500), 1000 + c.step) << c.action;
    EXPECT_EQ(pairs, c.asked);
  }
}

TEST_F(CharacterMotionTest, TurnAndLean) {
  psp_store_u8(R + 665, 1);   // step 1820
  struct Case { u32 yaw, target, motion, lean; u32 want_yaw, want_lean; };
  const Case cases[] = {
      {1000, 2000, 3, 0, 2000, 0},                 // within one step: onto the target, relaxed
      {1000, 2820, 3, 100, 2820, 0xFFE4},          // exactly one step away counts as outside
      {1000, 2819, 3, 1000, 2819, 232},            // within: relaxed by 768
      {0, 10000, 3, 0, 1820, 0xFF80},              // counter-clockwise: the lean falls by 128
      {10000, 0, 3, 0, 10000 - 1820, 128},
      {10000, 0, 0, 0, 10000 - 1820, 0},           // no lean without motion code 3
      {0, 10000, 3, 0xF600, 1820, 0xF600},         // clamped at -2560
      {10000, 0, 3, 2500, 10000 - 1820, 2560},     // clamped at 2560
      {100, 0xFFF0, 3, 0xFF00, 0xFFF0, 512},       // across zero, relaxed from -256
      {100, 100, 3, 300, 100, 0},
  };
  for (const Case& c : cases) {
    psp_store_u32(R + 500, c.yaw);
    psp_store_u16(R + 800, c.target);
    psp_store_u16(R + 804, c.motion);
    psp_store_u16(R + 1050, c.lean);
    turn();
    EXPECT_EQ(psp_load_u32(R + 500), c.want_yaw) << c.yaw << " " << c.target;
    EXPECT_EQ(psp_load_u16(R + 1050), c.want_lean) << c.yaw << " " << c.target;
  }
  // A target exactly s away counts as outside: stepped onto it with the lean moved by t.
  psp_store_u32(R + 500, 0);
  psp_store_u16(R + 800, 1820 * 2);
  psp_store_u16(R + 1050, 0);
  turn();
  EXPECT_EQ(psp_load_u32(R + 500), 1820u);
  EXPECT_EQ(psp_load_u16(R + 1050), 0xFF80u);
  psp_store_u8(R + 665, 63);   // step 0: the yaw stays, the lean still moves
  psp_store_u16(R + 800, 5000);
  turn();
  EXPECT_EQ(psp_load_u32(R + 500), 1820u);
  EXPECT_EQ(psp_load_u16(R + 1050), 0xFF00u);
  psp_store_u8(R + 676, 1);   // the turning lock: nothing is asked or moved
  psp_store_u8(R + 665, 1);
  pairs.clear();
  turn();
  EXPECT_EQ(psp_load_u32(R + 500), 1820u);
  EXPECT_EQ(psp_load_u16(R + 1050), 0xFF00u);
  EXPECT_TRUE(pairs.empty());
}

TEST_F(CharacterMotionTest, LookAtTheNearestTaskActor) {
  psp_store_u16(R + 804, 38);
  place(R, 0, 0, 0);
  psp_store_u32(R + 500, 0);
  for (u32 k : {2u, 5u, 7u}) {
    psp_store_u32(TASK + 4640 + 4 * k, actor(k));
    psp_store_u32(actor(k) + 1592, 0x4);
  }
  place(actor(2), 0, 0, -100);    // straight along -z: heading 0x4000 + 0x4000
  place(actor(5), 0, 30, -100);   // farther
  place(actor(7), 50, 0, 0);      // nearer, but not a candidate
  psp_store_u32(actor(7) + 1592, 0x3);
  psp_store_u16(R + 1676, 0);
  reg(R_A0) = R;
  call(eb::player_look_at_nearest::address);
  EXPECT_EQ(psp_load_u8(R + 1675), 1u);
  // atan2(100, 0) = a quarter turn: heading 0x8000, rel 0x8000, clamped to -10922; the head
  // angle 0 steps to -2048.
  EXPECT_EQ(psp_load_u16(R + 1676), 0xF800u);
}

TEST_F(CharacterMotionTest, HeadAngleRules) {
  psp_store_u16(R + 804, 38);
  place(R, 0, 0, 0);
  psp_store_u32(TASK + 4640, actor(0));
  psp_store_u32(actor(0) + 1592, 0x4);
  struct Case { f32 x, z; u32 yaw, head, want; };
  // An actor along +x is at the heading 0x4000, one along +z at 1 (atan2 of -pi/2 rounds so).
  const Case cases[] = {
      {100, 0, 0x4000, 0, 0},             // straight ahead (rel 0): a positive head angle goes to 0
      {100, 0, 0x4000, 3000, 0},
      {100, 0, 0x4000, 0xF000, 0xF800},   // a negative one rises by 2048
      {100, 0, 0, 0, 2048},               // rel 0x4000 clamped to 10923
      {100, 0, 0, 10000, 10923},
      {100, 0, 0x8000, 0xE000, 0xD800},   // rel 0xC000 clamped to -10922
      {100, 0, 0x8000, 0xD600, 0xD556},
      {100, 0, 0x8000, 100, 0xF864},
      {0, 100, 0, 0, 1},
  };
  for (const Case& c : cases) {
    place(actor(0), c.x, 0, c.z);
    psp_store_u32(R + 500, c.yaw);
    psp_store_u16(R + 1676, c.head);
    reg(R_A0) = R;
    call(eb::player_look_at_nearest::address);
    EXPECT_EQ(psp_load_u16(R + 1676), c.want) << c.x << " " << c.z << " " << c.head;
  }
}

TEST_F(CharacterMotionTest, LookAtWithoutATargetRelaxesTheHead) {
  place(R, 0, 0, 0);
  psp_store_u32(TASK + 4640, actor(0));
  psp_store_u32(actor(0) + 1592, 0x4);
  place(actor(0), 1500.5f, 0, 0);   // beyond 1500
  struct Case { u32 motion, head, want; };
  for (const Case& c : {Case{38, 0, 0}, Case{38, 1000, 0}, Case{38, 1024, 0}, Case{38, 3000, 1976},
                        Case{38, 0xF000, 0xF400}, Case{38, 0x7FFF, 0x7BFF}, Case{38, 0x8000, 0x8400},
                        Case{37, 3000, 1976}}) {
    psp_store_u16(R + 804, c.motion);
    psp_store_u16(R + 1676, c.head);
    psp_store_u8(R + 1675, 1);
    reg(R_A0) = R;
    call(eb::player_look_at_nearest::address);
    EXPECT_EQ(psp_load_u8(R + 1675), 0u);
    EXPECT_EQ(psp_load_u16(R + 1676), c.want) << c.head;
  }
  place(actor(0), 1500.0f, 0, 0);   // at 1500 exactly: found
  psp_store_u16(R + 804, 38);
  reg(R_A0) = R;
  call(eb::player_look_at_nearest::address);
  EXPECT_EQ(psp_load_u8(R + 1675), 1u);
}

TEST_F(CharacterMotionTest, LookAtTheLobbyList) {
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x1);
  psp_store_u16(R + 804, 38);
  place(R, 0, 0, 0);
  callee_arg_list asked;
  fake_logged(game::lobby_task::lobby_char_at::address, "", [&] {
    EXPECT_EQ(guest_regs.r[R_A0], LOBBY_LIST);
    const u32 k = guest_regs.r[R_A1];
    guest_regs.r[R_V0] = k == 3 || k == 9 ? actor(k) : 0;
  });
  asked.bind(call_log, game::lobby_task::lobby_char_at::address, 1);
  place(actor(3), 10, 0, 0);
  place(actor(9), 0, 0, 10);     // as near: the later one wins; no flag test in the lobby
  psp_store_u32(TASK + 4640, actor(1));   // the task's list is not looked at in the lobby
  psp_store_u32(actor(1) + 1592, 0x4);
  place(actor(1), 1, 0, 0);
  psp_store_u32(R + 500, 0);
  psp_store_u16(R + 1676, 0);
  reg(R_A0) = R;
  call(eb::player_look_at_nearest::address);
  EXPECT_EQ(asked.size(), 20u);
  EXPECT_EQ(psp_load_u8(R + 1675), 1u);
  EXPECT_EQ(psp_load_u16(R + 1676), 1u);   // actor 9 along +z (actor 3 along +x would give 2048)
  // A later character farther off does not take the look from a nearer one.
  place(actor(9), 0, 0, 20);
  psp_store_u16(R + 1676, 0);
  reg(R_A0) = R;
  call(eb::player_look_at_nearest::address);
  EXPECT_EQ(psp_load_u16(R + 1676), 2048u);
}

TEST_F(CharacterMotionTest, TheNearestOfTheTasksActorsKeepsTheLook) {
  psp_store_u16(R + 804, 38);
  place(R, 0, 0, 0);
  for (u32 k = 0; k < 2; ++k) {
    psp_store_u32(TASK + 4640 + 4 * k, actor(k));
    psp_store_u32(actor(k) + 1592, 0x4);
  }
  place(actor(0), 0, 0, 10);   // along +z: 1
  place(actor(1), 100, 0, 0);  // farther, along +x: it would give 2048
  psp_store_u32(R + 500, 0);
  psp_store_u16(R + 1676, 0);
  reg(R_A0) = R;
  call(eb::player_look_at_nearest::address);
  EXPECT_EQ(psp_load_u8(R + 1675), 1u);
  EXPECT_EQ(psp_load_u16(R + 1676), 1u);
}

TEST_F(CharacterMotionTest, CameraAngleAndDisplacement) {
  fake_fn(eb::camera_heading_get::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
    guest_regs.r[R_V0] = 0x1F000;
  });
  psp_store_u16(R + 1180, 0x2000);
  reg(R_A0) = R;
  call(eb::player_camera_relative_angle::address);
  EXPECT_EQ(reg(R_V0), 0x1000u);

  place(R, 1, 2, 3);
  psp_store_u32(R + 524, 0x77);
  psp_store_float(R + 1632, 0.5f);
  psp_store_float(R + 1636, -1.0f);
  psp_store_float(R + 1640, 2.0f);
  struct Case { u32 frames, left; bool moves; };
  for (const Case& c : {Case{1, 0, true}, Case{0, 0, false}, Case{0xFFFF, 0xFFFF, false}, Case{3, 2, true}}) {
    place(R, 1, 2, 3);
    psp_store_u16(R + 1648, c.frames);
    reg(R_A0) = R;
    call(eb::actor_offset_step::address);
    EXPECT_EQ(psp_load_u16(R + 1648), c.left);
    EXPECT_EQ(psp_load_float(R + 512), c.moves ? 1.5f : 1.0f);
    EXPECT_EQ(psp_load_float(R + 516), c.moves ? 1.0f : 2.0f);
    EXPECT_EQ(psp_load_float(R + 520), c.moves ? 5.0f : 3.0f);
    EXPECT_EQ(psp_load_u32(R + 524), 0x77u);
  }
}

TEST_F(CharacterMotionTest, FloorProbeAhead) {
  place(R, 10, 100, 20);
  struct Case { u32 yaw, mode; u32 answer; f32 floor; f32 px, pz; u32 want; };
  const Case cases[] = {
      {0, 0, 1, 39.0f, 10, 70, 1},          // heading 0: +d along z; below 100 - 60
      {0x10000, 0, 1, 40.0f, 10, 70, 0},    // exactly at the limit; only the low 16 bits
      {16384, 0, 1, 10.0f, 60, 20, 1},      // a quarter turn: +d along x
      {0, 1, 1, 41.0f, 10, 70, 1},          // above test
      {0, 1, 1, 40.0f, 10, 70, 0},
      {0, 0, 0, 0.0f, 10, 70, 0},           // no floor
      {0, 1, 0xFFFFFFFF, 90.0f, 10, 70, 0},
      {0, 0x10000, 1, 39.0f, 10, 70, 1},    // mode is the low 16 bits: 0
  };
  for (const Case& c : cases) {
    f32 probe[4] = {};
    fake_fn(game::game_sub::collision_floor_query::address, [&] {
      EXPECT_EQ(guest_regs.r[R_A0], COLLISION);
      EXPECT_EQ(guest_regs.r[R_A1], R);
      for (u32 i = 0; i < 4; ++i) probe[i] = psp_load_float(guest_regs.r[R_A2] + 4 * i);
      psp_store_float(guest_regs.r[R_A3], c.floor);
      guest_regs.r[R_V0] = c.answer;
    });
    psp_store_u32(R + 500, c.yaw);
    reg(R_A0) = R;
    reg(R_A1) = c.mode;
    guest_regs.f[12] = 50.0f;
    guest_regs.f[13] = -60.0f;
    call(eb::actor_floor_probe_ahead::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.yaw << " " << c.mode << " " << c.floor;
    EXPECT_NEAR(probe[0], c.px, 1e-3);
    EXPECT_EQ(probe[1], 100.0f);
    EXPECT_NEAR(probe[2], c.pz, 1e-3);
    EXPECT_EQ(probe[3], 0.0f);
  }
}

TEST_F(CharacterMotionTest, TurnedPlayerOffset) {
  constexpr u32 V = 0x08C40000;
  psp_store_u16(R + 486, 3);
  psp_store_float(0x089B64D0 + 24, 2.0f);
  psp_store_float(0x089B64D4 + 24, 5.0f);
  struct Case { u32 heading; f32 x, z; };
  for (const Case& c : {Case{0, 3.0f, 6.0f}, Case{0x18000, -1.0f, -4.0f}, Case{16384, 6.0f, -1.0f}}) {
    psp_store_float(V, 1.0f);
    psp_store_float(V + 4, -0.0f);   // the 0.0 added makes it +0.0
    psp_store_float(V + 8, 1.0f);
    reg(R_A0) = R;
    reg(R_A1) = V;
    reg(R_A2) = c.heading;
    call(eb::player_offset_rotate_add::address);
    EXPECT_NEAR(psp_load_float(V), c.x, 1e-5) << c.heading;
    EXPECT_EQ(psp_load_u32(V + 4), 0u);
    EXPECT_NEAR(psp_load_float(V + 8), c.z, 1e-5) << c.heading;
  }
  call(eb::empty_leaf_088d88f0::address);
  call(eb::empty_leaf_088d88f8::address);
}

}  // namespace
