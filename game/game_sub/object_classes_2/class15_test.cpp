// The class-0x15 thrown pieces: where set-up throws them from and with what, the phases of the
// update with the bounce and the end, the piece step, release and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINT = 0x08D20000, SLOTS = 0x08D40000,
              WORK_AREA = 0x08D30000;

u32 piece(u32 i) { return OBJECT + 96 + 80 * i; }
u32 slot(u32 i) { return SLOTS + 48 * i; }

class Class15Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    for (u32 r : {CLASS15_STATE_DRAW, CLASS15_STATE_NO_SLOT, CLASS15_STATE_RUN, CLASS15_STATE_END}) put_handler(r, r & 0xFFFF);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      if (randoms.empty()) {
        reg(R_V0) = 0;
      } else {
        reg(R_V0) = randoms.front();
        randoms.pop_front();
      }
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A1));
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::vec4_add::address, [] {
      for (u32 k = 0; k < 16; k += 4) {
        psp_store_float(guest_regs.r[R_A0] + k,
                        psp_load_float(guest_regs.r[R_A1] + k) + psp_load_float(guest_regs.r[R_A2] + k));
      }
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area ? 1 : 0;
    });
    // The joint: its axes are world y, -x and z (a quarter turn about z), at (100, 200, 300).
    const f32 m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 100, 200, 300, 7};
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT + 4 * k, m[k]);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_float(OWNER + 716, -20.0f);
    psp_store_u8(OBJECT + 41, 9);
  }
  void setup(u32 variant, u32 kind = 0) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u8(OWNER + 488, kind);
    reg(R_A0) = OBJECT;
    for (u32 n = 20; n <= 24; ++n) guest_regs.f[n] = 100.0f + n;
    run(gs::class15_setup::address);
    for (u32 n = 20; n <= 24; ++n) EXPECT_EQ(guest_regs.f[n], 100.0f + n);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class15_update::address);
  }
  std::deque<u32> randoms;
  std::vector<u32> joints;
  u32 draws = 0, alloc_calls = 0;
  bool in_area = true;
};

// Ten draws per piece in a fixed order; the values land where they belong.
TEST_F(Class15Test, SetupThrowsThreePiecesFromTheDefaultJoint) {
  slot_result = SLOTS;
  slot_stride = 48;
  // Piece 0: size 0x3F, delay 0x1F -> 15, offsets 0xFF, 0x7F, 0x7F, angles, vx 0x3F, vz 0xF.
  // Higher bits are set to show the masks.
  randoms = {0x1FF, 0xFF1F, 0x1FF, 0x17F, 0x17F, 0x12345, 0x4321, 0x8000, 0x13F, 0x10F};
  // Pieces 1 and 2: all draws 0.
  pattern_fill(piece(0), 3 * 80);
  setup(0);
  EXPECT_EQ(draws, 30u);
  EXPECT_EQ(joints, std::vector<u32>{10});
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 100.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), -20.0f);  // the bounce height, written after the throw
  EXPECT_EQ(psp_load_float(OBJECT + 24), 300.0f);
  EXPECT_FLOAT_EQ(psp_load_float(piece(0) + 64), 0x3F * 0.01f + 0.3f);
  EXPECT_EQ(psp_load_u16(piece(0) + 68), 15u);
  EXPECT_EQ(psp_load_float(piece(0) + 16), 100.0f + (0x7F - 64.0f));
  EXPECT_EQ(psp_load_float(piece(0) + 20), 200.0f + (0x3F - 32.0f));
  EXPECT_EQ(psp_load_float(piece(0) + 24), 300.0f + (-0x3F - 32.0f));
  EXPECT_EQ(psp_load_u32(piece(0) + 48), 0x2345u);
  EXPECT_EQ(psp_load_u32(piece(0) + 52), 0x4321u);
  EXPECT_EQ(psp_load_u32(piece(0) + 56), 0x8000u);
  EXPECT_FLOAT_EQ(psp_load_float(piece(0) + 32), 0.1f * 0x3F - 3.2f);  // world axes
  EXPECT_EQ(psp_load_float(piece(0) + 36), 0.0f);
  EXPECT_FLOAT_EQ(psp_load_float(piece(0) + 40), 0xF * 0.1f + 2.0f);
  EXPECT_FLOAT_EQ(psp_load_float(piece(1) + 64), 0.3f);
  EXPECT_EQ(psp_load_float(piece(1) + 16), 36.0f);
  EXPECT_EQ(psp_load_float(piece(1) + 20), 168.0f);
  EXPECT_EQ(psp_load_float(piece(1) + 24), 268.0f);
  EXPECT_FLOAT_EQ(psp_load_float(piece(1) + 32), -3.2f);
  EXPECT_FLOAT_EQ(psp_load_float(piece(1) + 40), 2.0f);
  ASSERT_EQ(slot_requests().size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(slot_requests()[i].count, 1u);
    EXPECT_EQ(slot_requests()[i].tag, 0x15u);
    EXPECT_EQ(slot_requests()[i].table, 0u);
    EXPECT_EQ(psp_load_u32(piece(i)), slot(i));
    EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
    EXPECT_EQ(psp_load_u32(slot(i) + 36), OBJECT);
    EXPECT_EQ(psp_load_u8(piece(i) + 70), 1u);
    EXPECT_EQ(psp_load_u8(piece(i) + 71), 0u);
    EXPECT_EQ(psp_load_u8(piece(i) + 72), 0u);
  }
  EXPECT_EQ(state_word(OBJECT, 0), CLASS15_STATE_RUN & 0xFFFF);
  // Without a slot a piece is not active.
  slot_result = 0;
  pattern_fill(piece(0), 3 * 80);
  setup(0);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u32(piece(i)), 0u);
    EXPECT_EQ(psp_load_u8(piece(i) + 70), 0u);
    EXPECT_EQ(psp_load_u8(piece(i) + 71), 0u);
    EXPECT_EQ(psp_load_u8(piece(i) + 72), 0u);
  }
}

TEST_F(Class15Test, SetupCentreAndSizeByVariantAndKind) {
  // Variant 2: joint 39, offset (0, 30, 100) in its axes, the velocity turned half a turn about
  // the joint's y axis, factor 1.5. R1 = (-1, 0, 0), R2 = (0, 0, 1): centre (70, 200, 400).
  randoms = {0x3F, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0xF};
  psp_store_u32(OBJECT + 336, 0x08D77777);  // past the object: not a fourth piece's slot
  setup(2);
  EXPECT_EQ(joints, std::vector<u32>{39});
  EXPECT_EQ(psp_load_float(OBJECT + 16), 70.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 400.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 28), 0.0f);
  EXPECT_FLOAT_EQ(psp_load_float(piece(0) + 64), (0x3F * 0.01f + 0.3f) * 1.5f);
  {
    // O0 = c R0 - s R2 = (-R0.x - s R2.x, -R0.z - s R2.z) = (0, -s); O2 = s R0 + c R2 = (0, -1).
    const f32 vx = 0.1f * 0x3F - 3.2f, vz = 0xF * 0.1f + 2.0f;
    EXPECT_NEAR(psp_load_float(piece(0) + 32), 0.0f, 1e-5f);
    EXPECT_NEAR(psp_load_float(piece(0) + 40), -vz, 1e-5f);
    (void)vx;
  }
  // No slot anywhere: every piece inactive, the no-slot record.
  EXPECT_EQ(psp_load_u8(piece(0) + 70), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), CLASS15_STATE_NO_SLOT & 0xFFFF);

  struct Case {
    u32 kind, joint;
    f32 x, y, z, w, k;
  };
  const Case cases[] = {
      // vec4_add(P, -45 R1 + 165 R2, 0): (100 + 45, 200, 300 + 165, 7).
      {60, 37, 145.0f, 200.0f, 465.0f, 7.0f, 1.5f},
      {54, 37, 145.0f, 200.0f, 465.0f, 7.0f, 1.5f},
      {47, 36, 100.0f, 200.0f, 300.0f, 5.0f, 1.5f},
      {17, 36, 100.0f, 200.0f, 300.0f, 5.0f, 1.5f},
      {18, 0, 1.0f, 2.0f, 3.0f, 5.0f, 1.0f},  // other kinds: the centre is left, k 1.0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    joints.clear();
    const f32 before[4] = {1.0f, 2.0f, 3.0f, 5.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, before[k]);
    randoms = {0x3F};
    setup(1, c.kind);
    EXPECT_EQ(joints, c.joint == 0 ? std::vector<u32>{} : std::vector<u32>{c.joint});
    EXPECT_EQ(psp_load_float(OBJECT + 16), c.x);
    EXPECT_EQ(psp_load_float(OBJECT + 20), -20.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 24), c.z);
    EXPECT_EQ(psp_load_float(OBJECT + 28), c.w);
    EXPECT_FLOAT_EQ(psp_load_float(piece(0) + 64), (0x3F * 0.01f + 0.3f) * c.k);
    EXPECT_EQ(psp_load_float(piece(0) + 20), c.y - 32.0f);
  }
}

TEST_F(Class15Test, SetupWithSomeSlotsRuns) {
  slot_result = SLOTS;
  fake_fn(gs::managed_slots_alloc::address, [this] {
    reg(R_V0) = ++alloc_calls == 2 ? SLOTS : 0;
  });
  setup(0);
  EXPECT_EQ(psp_load_u32(piece(0)), 0u);
  EXPECT_EQ(psp_load_u8(piece(0) + 70), 0u);
  EXPECT_EQ(psp_load_u32(piece(1)), SLOTS);
  EXPECT_EQ(psp_load_u8(SLOTS + 32), 1u);
  EXPECT_EQ(psp_load_u8(piece(1) + 70), 1u);
  EXPECT_EQ(psp_load_u8(piece(2) + 70), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), CLASS15_STATE_RUN & 0xFFFF);
  // An unset run record leaves the state alone.
  put_handler(CLASS15_STATE_RUN, 0);
  put_handler(OBJECT + 76, 0x77);
  alloc_calls = 0;
  setup(0);
  EXPECT_EQ(state_word(OBJECT, 0), 0x77u);
}

class Class15UpdateTest : public Class15Test {
 protected:
  void SetUp() override {
    Class15Test::SetUp();
    psp_store_float(OBJECT + 20, -20.0f);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(piece(i), slot(i));
      psp_store_u32(slot(i) + 4, 0x3);
      psp_store_u8(piece(i) + 70, 1);
    }
    psp_store_u32(OBJECT + 72, 0x1);
  }
  void put_piece(u32 i, u32 phase, u16 countdown, f32 y, f32 vy) {
    psp_store_u8(piece(i) + 72, phase);
    psp_store_u16(piece(i) + 68, countdown);
    psp_store_float(piece(i) + 16, 10.0f);
    psp_store_float(piece(i) + 20, y);
    psp_store_float(piece(i) + 24, 30.0f);
    psp_store_float(piece(i) + 28, 0.25f);
    psp_store_float(piece(i) + 32, 1.0f);
    psp_store_float(piece(i) + 36, vy);
    psp_store_float(piece(i) + 40, -2.0f);
  }
  static bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
};

TEST_F(Class15UpdateTest, WaitingPiecesLaunchWhenTheCountdownDropsBelowOne) {
  struct Case {
    u16 countdown;
    bool launched;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{15, false}}) {
    SCOPED_TRACE(c.countdown);
    put_piece(0, 0, c.countdown, 5.0f, 0.0f);
    psp_store_u8(piece(0) + 71, 0);
    psp_store_u32(slot(0) + 32, 0x2);  // the slot's index: only the quad is copied
    psp_store_u32(slot(0) + 4, 0x3);
    update();
    EXPECT_EQ(psp_load_u16(piece(0) + 68), static_cast<u16>(c.countdown - 1));
    EXPECT_EQ(psp_load_u8(piece(0) + 72), c.launched ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(piece(0) + 71), c.launched ? 1u : 0u);
    EXPECT_EQ(hidden(0), !c.launched);
    if (c.launched) {
      EXPECT_EQ(psp_load_float(slot(0) + 16), 10.0f);  // not moved in the launching frame
      EXPECT_EQ(psp_load_float(slot(0) + 20), 5.0f);
      EXPECT_EQ(psp_load_float(slot(0) + 28), 0.25f);
    }
    EXPECT_EQ(psp_load_u32(slot(0) + 32), 0x2u);
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(draws, 0u);
}

TEST_F(Class15UpdateTest, FlyingPieceMovesFallsAndBouncesOnce) {
  put_piece(0, 1, 0, 5.0f, 2.0f);
  psp_store_u8(piece(0) + 71, 1);
  update();
  // Moved by the velocity, then gravity: still above the bounce height.
  EXPECT_EQ(psp_load_float(piece(0) + 16), 11.0f);
  EXPECT_EQ(psp_load_float(piece(0) + 20), 7.0f);
  EXPECT_EQ(psp_load_float(piece(0) + 24), 28.0f);
  EXPECT_EQ(psp_load_float(piece(0) + 36), 2.0f + std::bit_cast<f32>(0xBFBA2E8Cu));
  EXPECT_EQ(psp_load_u8(piece(0) + 72), 1u);
  EXPECT_EQ(psp_load_float(slot(0) + 20), 7.0f);
  EXPECT_FALSE(hidden(0));
  // Reaching exactly the bounce height bounces: 1.8 x the horizontal speed, vy from one draw.
  psp_store_float(piece(0) + 20, -15.0f);
  psp_store_float(piece(0) + 36, -5.0f);
  randoms = {0x3F};
  update();
  EXPECT_EQ(psp_load_u8(piece(0) + 72), 2u);
  EXPECT_EQ(psp_load_u16(piece(0) + 68), 100u);
  EXPECT_EQ(psp_load_float(piece(0) + 20), -20.0f);
  EXPECT_EQ(psp_load_float(piece(0) + 32), 1.8f);
  EXPECT_EQ(psp_load_float(piece(0) + 40), -2.0f * 1.8f);
  EXPECT_FLOAT_EQ(psp_load_float(piece(0) + 36), 0x1F * 0.15f + 3.0f);
  EXPECT_EQ(psp_load_float(slot(0) + 20), -20.0f);
  // After the bounce there is no height test: it falls on for its 100 frames.
  psp_store_float(piece(0) + 36, -50.0f);
  psp_store_u16(piece(0) + 68, 2);
  update();
  EXPECT_EQ(psp_load_float(piece(0) + 20), -70.0f);
  EXPECT_EQ(psp_load_u16(piece(0) + 68), 1u);
  EXPECT_EQ(psp_load_u8(piece(0) + 70), 1u);
  update();
  EXPECT_EQ(psp_load_u16(piece(0) + 68), 0u);
  EXPECT_EQ(psp_load_u8(piece(0) + 70), 0u);
  EXPECT_EQ(draws, 1u);
  // A NaN height is not below: no bounce.
  put_piece(1, 1, 0, std::bit_cast<f32>(0x7FC00000u), 0.0f);
  update();
  EXPECT_EQ(psp_load_u8(piece(1) + 72), 1u);
}

TEST_F(Class15UpdateTest, EndsWhenNoPieceIsActiveOrTheOwnerLeft) {
  for (u32 i = 0; i < 3; ++i) put_piece(i, 3, 5, 0.0f, 0.0f);  // an unknown phase: active, idle
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(state_word(OBJECT, 0), 0u);
  EXPECT_EQ(psp_load_u16(piece(0) + 68), 5u);
  // The owner left the area: the end, though pieces are active.
  in_area = false;
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), CLASS15_STATE_END & 0xFFFF);
  // No active piece: the end without asking about the owner; inactive pieces stay hidden.
  in_area = true;
  put_handler(OBJECT + 76, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_u8(piece(i) + 70, 0);
  psp_store_u8(piece(0) + 71, 1);
  psp_store_u32(piece(1), 0);
  const u64 bad = psp_bad_access_count();
  update();
  EXPECT_EQ(psp_bad_access_count(), bad);  // a piece without a slot is never written through
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), CLASS15_STATE_END & 0xFFFF);
  EXPECT_TRUE(hidden(0));
  EXPECT_TRUE(hidden(2));
}

TEST_F(Class15Test, KillFreesHeldSlotsAndDestroyRestoresTheTable) {
  psp_store_u32(piece(0), slot(0));
  psp_store_u32(piece(2), slot(2));
  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(freed.size(), 2u);
  });
  reg(R_A0) = OBJECT;
  run(gs::class15_kill::address);
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(2)}));
  EXPECT_EQ(calls(gs::managed_object_kill::address), 1u);
  EXPECT_EQ(psp_load_u32(piece(0)), slot(0));

  u32 deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDEB8u);
  });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  for (u32 flag : {1u, 0u, 0xFFFFu, 0x10000u}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class15_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 1u);
  reg(R_A0) = 0;
  run(gs::class15_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
