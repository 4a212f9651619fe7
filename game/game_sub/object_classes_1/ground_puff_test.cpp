// The ground puff (class 0x0a): spawner, set-up, update, release, queue and sprite draw.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the pieces of memory the puff code follows. The closest pair is PUFF and
// OLD_TAIL, 0x1000 apart, and the puff's two sprite records end at PUFF + 224, so writes to one
// block do not reach the next.
constexpr u32 PUFF = 0x08D00000, OLD_TAIL = 0x08D01000, OWNER = 0x08D10000, JOINT = 0x08D20000,
              WORK_AREA = 0x08D30000, SLOTS = 0x08D40000, GAME_STATE = 0x08D50000, RENDER_SYSTEM = 0x08D60000,
              CAMERA = 0x08D70000, DURATION_TABLE = 0x08D80000;

// Sprite record I, 64 bytes each from +96, so record 1 is at PUFF + 160. The tests use raw offsets
// into it: slot word +0, base position +16, scale +32, fade +48, size factor +52, index +56, timer
// +58, spin +60, spin step +62.
u32 sprite(u32 i) { return PUFF + 96 + 64 * i; }
u32 slot(u32 i) { return SLOTS + 48 * i; }
void put4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

// Runs the real puff bodies against guest memory with their callees replaced by fakes. The fakes
// steer the branches and record what they were passed, so a test checks both the stored fields and
// the calls made.
class GroundPuffTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    // Hands out the same block on each allocation, or 0 once heap_full is set. With the init below
    // doing nothing, whatever a test put in PUFF beforehand survives until the spawner itself
    // overwrites it.
    fake_fn(gs::new_managed_class0a::address, [this] { reg(R_V0) = heap_full ? 0 : PUFF; });
    fake_fn(gs::managed_object_init::address, [] {});
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area ? 1 : 0; });
    // Values come out in the order they are drawn, and an empty queue gives 0. Set-up then stores
    // a spin step of (0 & 0xFF) - 128 = -128.
    fake_fn(eb::random16::address, [this] {
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joint_index = reg(R_A1);
      reg(R_V0) = JOINT;
    });
    fake_fn(gs::managed_slot_set_owner::address, [this] { owners.push_back(reg(R_A0)); });
    fake_fn(gs::managed_slots_free::address, [this] { freed.push_back(reg(R_A1)); });
    fake_fn(gs::managed_object_kill::address, [this] { killed.push_back(reg(R_A0)); });
    // The four pointers lie 16 bytes apart so that the fakes can turn a pointer back into its
    // curve index: 0x08DA0020 is curve 2.
    for (u32 k = 0; k < 4; ++k) psp_store_u32(GROUND_PUFF_CURVES + 4 * k, 0x08DA0000 + 16 * k);  // the table's four entries
    // Curves: scale (t, t, t) x (index + 1), drift (10, 1, 0), fade t / 10.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      // The raw pointer is kept beside the index because the index only has a meaning for the four
      // pointers set up above.
      raw_reads.push_back(reg(R_A1));
      const u32 k = (reg(R_A1) - 0x08DA0000) / 16;
      curve_reads.push_back(k);
      const f32 t = guest_regs.f[12];
      // A running sprite of variant 0 uses three curves in a row, scale, drift and fade, so with a
      // first curve of 0 the middle one of each group has remainder 1.
      if (k % 3 == 1) {
        put4(reg(R_A2), 10, 1, 0, 0);
      } else {
        put4(reg(R_A2), t, t, t, 0);
      }
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      raw_reads.push_back(reg(R_A1));
      // The added 100 marks a scalar lookup, so 102 in curve_reads means curve 2 read as a fade
      // rather than as a vector.
      curve_reads.push_back(100 + (reg(R_A1) - 0x08DA0000) / 16);
      psp_store_float(reg(R_A2), guest_regs.f[12] / 10.0f);
    });
    // The two handler records get different first words, which lets state_word tell the running
    // state (0x100) from the ended one (0x200).
    put_handler(0x09CE9CC0, 0x100);
    put_handler(0x09CE9CD0, 0x200);
    // Variant 0's row of each table: two sprites, a life of 30 updates, one curve skipped for an
    // idle sprite, 10 updates per sprite and curve 0 first. The zero in SPRITE_DURATIONS selects
    // the shared duration and restarts each sprite at the first curve.
    psp_store_u16(GROUND_PUFF_COUNTS, 2);
    psp_store_u16(GROUND_PUFF_LIVES, 30);
    psp_store_u16(GROUND_PUFF_SKIPS, 1);
    psp_store_u16(GROUND_PUFF_DURATIONS, 10);
    psp_store_u16(GROUND_PUFF_FIRST_CURVES, 0);
    psp_store_u16(GROUND_PUFF_FIRST_CURVES + 2, 0x0505);  // the next variant's: never read for variant 0
    psp_store_u32(SPRITE_DURATIONS, 0);
  }
  // Fills by hand the fields the spawner would have written, so the other tests do not depend on
  // it: owner, variant 0, joint record 1 and size 1.5.
  void make_puff() {
    psp_store_u32(PUFF + 12, OWNER);
    psp_store_u8(PUFF + 36, 0);
    psp_store_u8(PUFF + 43, 1);
    psp_store_float(PUFF + 60, 1.5f);
    psp_store_u16(JOINT_RECORDS + 32, 14);  // joint record 1: joint 14, offset (0, 5, 0)
    put4(JOINT_RECORDS + 32 + 16, 0, 5, 0, 0);
    put4(JOINT + 32, 1, 0, 0, 0);           // third axis along +x: yaw 0x4000
    put4(JOINT + 48, 10, 20, 30, 1);
    // Differs from the joint's own height of 20, so a position taken from the wrong source shows
    // up.
    psp_store_float(OWNER + 716, 2.5f);
  }
  void setup() {
    // Restarting the run here makes each set-up give slot(0) to sprite 0 and slot(1) to sprite 1,
    // even when a test calls it twice.
    next_slot = SLOTS;
    fake_logged(gs::managed_slots_alloc::address, "managed_slots_alloc", [this] {
      reg(R_V0) = next_slot;
      if (next_slot != 0) next_slot += 48;
    });
    reg(R_A0) = PUFF;
    run(gs::ground_puff_setup::address);
  }
  void update() {
    // Only the index list is cleared per update; raw_reads keeps growing until a test clears it.
    curve_reads.clear();
    reg(R_A0) = PUFF;
    run(gs::ground_puff_update::address);
  }
  bool heap_full = false, in_area = true;
  u32 next_slot = 0, joint_index = 0;
  std::deque<u32> randoms;
  std::vector<u32> owners, freed, killed, curve_reads, raw_reads;
};

TEST_F(GroundPuffTest, Spawn) {
  reg(R_A0) = OWNER;
  // Both arguments have bits above the low byte, since the spawner stores them as bytes: 0x100
  // must become variant 0 and 0x203 joint record 3.
  reg(R_A1) = 0x100;
  reg(R_A2) = 0x203;
  guest_regs.f[12] = 1.4f;
  // A stale variant, so the zero expected below can only come from the spawner's store.
  psp_store_u8(PUFF + 36, 0xEE);
  run(gs::spawn_class0a_on_entity::address);
  EXPECT_EQ(psp_load_u32(PUFF + 12), OWNER);
  EXPECT_EQ(psp_load_u8(PUFF + 36), 0u);
  EXPECT_EQ(psp_load_u8(PUFF + 43), 3u);
  EXPECT_EQ(psp_load_float(PUFF + 60), 1.4f);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), PUFF);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), PUFF);
  // The three runs that follow stop before managed_object_append, so this cleared word must still
  // be zero at the end.
  psp_store_u32(MANAGER + 0x19034, 0);
  in_area = false;
  run(gs::spawn_class0a_on_entity::address);
  // Restored so that the next run gets past the area check and stops at the failed allocation
  // instead.
  in_area = true;
  heap_full = true;
  reg(R_A0) = OWNER;
  run(gs::spawn_class0a_on_entity::address);
  reg(R_A0) = 0;
  run(gs::spawn_class0a_on_entity::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 0u);
}

TEST_F(GroundPuffTest, Setup) {
  make_puff();
  psp_store_u16(PUFF + 56, 9);
  psp_store_u8(PUFF + 41, 9);
  // Two draws per sprite, first the angle and then the source of the step. The step keeps the low
  // byte less 128, so 0x00FF gives 127 and 0x0100 gives -128, the two ends of its range.
  randoms = {0x1111, 0x00FF, 0x2222, 0x0100};
  for (u32 i = 0; i < 2; ++i) psp_store_u16(sprite(i) + 58, 0x7777);
  setup();
  EXPECT_EQ(joint_index, 14u);
  EXPECT_EQ(psp_load_u16(PUFF + 58), 0x4000u);
  EXPECT_EQ(psp_load_float(PUFF + 16), 10.0f);
  EXPECT_EQ(psp_load_float(PUFF + 20), 2.5f);  // the owner's ground height, not the joint's
  EXPECT_EQ(psp_load_float(PUFF + 24), 30.0f);
  EXPECT_EQ(psp_load_u16(PUFF + 56), 0u);
  EXPECT_EQ(psp_load_u8(PUFF + 41), 0u);
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(sprite(i) + 56), i);
    EXPECT_EQ(psp_load_u16(sprite(i) + 58), 0u);
    EXPECT_EQ(psp_load_float(sprite(i) + 52), 1.5f);
    EXPECT_EQ(psp_load_float(sprite(i) + 16), 10.0f);
    EXPECT_EQ(psp_load_float(sprite(i) + 20), 2.5f);
    EXPECT_EQ(psp_load_u32(sprite(i)), slot(i));
    EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
    EXPECT_EQ(slot_requests[i].tag, 0x0Au);
    EXPECT_EQ(slot_requests[i].table, 0u);
  }
  EXPECT_EQ(psp_load_u16(sprite(0) + 60), 0x1111u);
  EXPECT_EQ(static_cast<s16>(psp_load_u16(sprite(0) + 62)), 127);
  EXPECT_EQ(psp_load_u16(sprite(1) + 60), 0x2222u);
  EXPECT_EQ(static_cast<s16>(psp_load_u16(sprite(1) + 62)), -128);
  EXPECT_EQ(owners, (std::vector<u32>{slot(0), slot(1)}));
  EXPECT_EQ(state_word(PUFF, 0), 0x100u);
  // A count of 0 makes nothing but the state.
  psp_store_u16(GROUND_PUFF_COUNTS, 0);
  slot_requests.clear();
  // Clears the puff's state copy, so the 0x100 checked below must come from the second set-up.
  put_handler(PUFF + 76, 0);
  setup();
  EXPECT_TRUE(slot_requests.empty());
  EXPECT_EQ(state_word(PUFF, 0), 0x100u);
}

TEST_F(GroundPuffTest, UpdateLifeAndSprites) {
  make_puff();
  setup();
  // An unrelated flag bit: the update has to add 0x10 while the puff lives and take it away at the
  // end without touching this one.
  psp_store_u32(PUFF + 72, 0x01);
  psp_store_u32(slot(0) + 28, 0xEEEEEEEE);
  update();
  EXPECT_EQ(psp_load_u32(PUFF + 72), 0x11u);
  EXPECT_EQ(psp_load_u16(PUFF + 56), 1u);  // the life counter
  EXPECT_EQ(psp_load_u32(slot(0) + 28), psp_load_u32(sprite(0) + 28));  // the base's fourth word
  // No per-sprite table: both read curves 0, 1, 2.
  EXPECT_EQ(curve_reads, (std::vector<u32>{0, 1, 102, 0, 1, 102}));
  // The timer is raised before the curves are read, so the first update samples them at 1, not 0.
  EXPECT_EQ(psp_load_float(sprite(0) + 32), 1.0f);
  EXPECT_FLOAT_EQ(psp_load_float(sprite(0) + 48), 0.1f);
  // Drift (10, 1, 0) plus the record's (0, 5, 0), turned by yaw 0x4000 (a quarter turn):
  // sprite 0 (10, 6, 0) -> (0, 6, -10); sprite 1 mirrors x first: (-10, 6, 0) -> (0, 6, 10).
  EXPECT_NEAR(psp_load_float(slot(0) + 16), 10.0f, 1e-3f);
  // The turned drift is added to the base (10, 2.5, 30): height 2.5 + 6 = 8.5, and depth 30 - 10 =
  // 20 for sprite 0 but 30 + 10 = 40 for sprite 1.
  EXPECT_NEAR(psp_load_float(slot(0) + 20), 8.5f, 1e-3f);
  EXPECT_NEAR(psp_load_float(slot(0) + 24), 20.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(slot(1) + 24), 40.0f, 1e-3f);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 0u);
  EXPECT_EQ(static_cast<s16>(psp_load_u16(sprite(0) + 60)), -128);  // 0 plus the step (0 & 0xFF) - 128
  // A per-sprite duration table: the second sprite starts where the first left off.
  psp_store_u32(SPRITE_DURATIONS, DURATION_TABLE);
  psp_store_u16(DURATION_TABLE, 1);
  psp_store_u16(DURATION_TABLE + 2, 20);
  update();  // sprite timers 2: the first is finished (skip 1), the second runs from 1
  EXPECT_EQ(curve_reads, (std::vector<u32>{1, 2, 103}));
  // Each slot is hidden before its sprite's duration is tested, so a finished sprite leaves the
  // loop with the hidden bit still set.
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 4u);
  // Both running with a per-sprite table: the second sprite goes on from the first's k + 3 (the
  // words past the table's four are whatever data follows it).
  psp_store_u16(DURATION_TABLE, 20);
  raw_reads.clear();
  update();
  std::vector<u32> want;
  for (u32 k = 0; k < 6; ++k) want.push_back(psp_load_u32(GROUND_PUFF_CURVES + 4 * k));  // 0, 1, 2, then 3, 4, 5
  EXPECT_EQ(raw_reads, want);
  // Past the life of 30: no longer drawn, the end state.
  psp_store_u16(PUFF + 56, 30);
  update();
  EXPECT_EQ(psp_load_u32(PUFF + 72), 0x01u);
  EXPECT_EQ(state_word(PUFF, 0), 0x200u);
  EXPECT_TRUE(curve_reads.empty());
}

// A variant other than 0 runs no curves: the drift in the frame is cleared and the slot sits at
// the sprite's base exactly (the frame's leftover words must not leak in).
TEST_F(GroundPuffTest, OtherVariantsShowTheBaseWithoutDrift) {
  make_puff();
  setup();
  // The variant changes only after set-up, because set-up copies the base position into the
  // sprites for variant 0 alone.
  psp_store_u8(PUFF + 36, 1);
  psp_store_u16(GROUND_PUFF_COUNTS + 2, 2);
  psp_store_u16(GROUND_PUFF_LIVES + 2, 30);
  psp_store_u16(GROUND_PUFF_DURATIONS + 2, 10);
  psp_store_u16(GROUND_PUFF_FIRST_CURVES + 2, 0);
  psp_store_u32(SPRITE_DURATIONS + 4, 0);
  for (u32 i = 0; i < 2; ++i) put4(slot(i) + 16, -1, -1, -1, -1);
  update();
  EXPECT_TRUE(curve_reads.empty());
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_float(slot(i) + 16), 10.0f);
    EXPECT_EQ(psp_load_float(slot(i) + 20), 2.5f);
    EXPECT_EQ(psp_load_float(slot(i) + 24), 30.0f);
    EXPECT_EQ(psp_load_u32(slot(i) + 4) & 4, 0u);
  }
}

TEST_F(GroundPuffTest, ReleaseAndQueue) {
  make_puff();
  psp_store_u32(sprite(0), slot(0));
  psp_store_u32(sprite(1), slot(1));
  reg(R_A0) = PUFF;
  run(gs::ground_puff_release::address);
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(1)}));
  freed.clear();
  // Release leaves the slot words in place, so the second run frees slot(0) again. A zero word is
  // passed over, yet the puff is still killed.
  psp_store_u32(sprite(1), 0);
  reg(R_A0) = PUFF;
  run(gs::ground_puff_release::address);
  EXPECT_EQ(freed, std::vector<u32>{slot(0)});
  EXPECT_EQ(killed, (std::vector<u32>{PUFF, PUFF}));
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    queued.push_back(reg(R_A2));
  });
  psp_store_u32(sprite(1), slot(1));
  // Bit 4 is the hidden flag. Slot 0 has it and is left out; slot 1 has other bits set but not
  // this one, so it is queued.
  psp_store_u32(slot(0) + 4, 0x4);
  psp_store_u32(slot(1) + 4, 0x3);
  reg(R_A0) = PUFF;
  run(gs::ground_puff_queue::address);
  EXPECT_EQ(queued, std::vector<u32>{slot(1)});
}

TEST_F(GroundPuffTest, SpriteDraw) {
  make_puff();
  psp_store_u32(PUFF + 44, 0x0800AAAA);
  psp_store_u32(PUFF + 48, 0x0800BBBB);
  // The slot's index byte is what leads the draw to sprite 1, the only record filled in here.
  psp_store_u8(slot(1) + 32, 1);
  put4(sprite(1) + 32, 1, 2, 3, 0);
  psp_store_float(sprite(1) + 52, 2.0f);
  psp_store_float(sprite(1) + 48, 0.5f);
  // Half of the 65536 steps in a full turn, so the third angle must come out as pi.
  psp_store_u16(sprite(1) + 60, 0x8000);
  put4(CAMERA + 3200, 1, 0, 0, 0);
  put4(CAMERA + 3216, 0, 1, 0, 0);
  put4(CAMERA + 3232, 0, 0, 1, 0);
  fake_fn(gs::table_word_by_state_id::address, [] {
    EXPECT_EQ(kit::reg(R_A0), 0x08C00000u);
    // Stored little-endian, so the top byte 0x80 is the alpha the draw reads at +3 of the colour:
    // 128 x 0.5 = 64, or 0x40, with the other three bytes unchanged.
    psp_store_u32(kit::reg(R_A1), 0x80C0A0B0);
  });
  std::vector<f32> scale, angles;
  // Scale and angles are copied out during the call because they live in the draw's stack frame,
  // which is closed by the time the checks run.
  fake_fn(eb::transform_matrix_compose::address, [&] {
    for (u32 k = 0; k < 4; ++k) {
      scale.push_back(psp_load_float(reg(R_A0) + 4 * k));
      angles.push_back(psp_load_float(reg(R_A1) + 4 * k));
    }
    EXPECT_EQ(reg(R_A2), slot(1) + 16);
    EXPECT_EQ(reg(R_A3), 3u);
  });
  std::vector<u32> draw;
  fake_fn(eb::model_part_draw_tinted::address,
          [&] { draw = {reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1)}; });
  reg(R_A0) = PUFF;
  reg(R_A1) = slot(1);
  run(gs::ground_puff_slot_draw::address);
  EXPECT_EQ(scale, (std::vector<f32>{2, 4, 6, 0}));
  EXPECT_FLOAT_EQ(angles[2], 3.14159274f);
  EXPECT_EQ(angles[0], 0.0f);
  EXPECT_EQ(angles[1], 0.0f);
  EXPECT_EQ(angles[3], 0.0f);
  EXPECT_EQ(draw, (std::vector<u32>{0x0800AAAA, 0x0800BBBB, 74, 1, 0x40C0A0B0}));  // alpha 0x80 x 0.5
}

}  // namespace
