// Em54TaskObjectA's per-update routine and stop: the frame limit and its impact point by kind,
// copies and the sound, the spin and scale, the floor tests of each kind with the dive's easing
// and landing, the own slot, the sub-record cycle (spawn by type, moves, spins, looks, restart or
// off), and the stop's slot release.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_sub_record.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The records lie at least 64 KiB apart in guest memory, so an address that reaches a callee tells
// which record it came from.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C30000, STATE = 0x08C40000;
constexpr u32 MAP = 0x08C50000, SOUNDS = 0x08C60000, SLOT = 0x08C70000, WORK = 0x08C80000;
// This address is only passed on and compared: the lookup that would read the track is faked, so
// nothing has to be stored there.
constexpr u32 TRACK = 0x0A000;

// Uses the same arithmetic as task_a::sub_record. The records lie inside the object one after
// another, so a test can fill one past the kind's count and check that the routine leaves it
// alone.
u32 sub(u32 i) { return OBJECT + EM54_TASK_OBJECT_A_SUB_RECORDS + EM54_SUB_RECORD_SIZE * i; }
f32 fl(u32 a) { return psp_load_float(a); }

struct Point {
  f32 x, y, z;
};

// Runs the real step and stop with their callees faked. Each fake checks the registers it is
// handed and either records the call or returns a fixed value, so a test sets up guest memory,
// calls step() and reads back both the memory and the recorded calls. Kind and frame counter come
// from place(); the floor height comes from the floor member, 0 unless a test changes it.
class Em54TaskObjectAStepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The object and the game state start in the same area, because impacts, copies and the sound
    // depend on that match. Tests of the other case change only the object's id.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 3);
    psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 3);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 54);
    // The table is indexed by the owner's kind byte, 54 here. Its value 2 is what the sound
    // request must receive in a2.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 54, 0x02);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_A_VARIANT, 1);
    // Radius = factor 2 x size scale 5 = 10. The scale sits at +4 because the table holds floats
    // indexed by the variant, which is 1. The heights expected below rest on this radius.
    psp_store_float(EM54_TASK_A_RADIUS_FACTOR, 2.0f);
    psp_store_float(EM54_TASK_A_SIZE_SCALES + 4, 5.0f);  // r = 10
    psp_store_u32(EM54_TASK_A_SCALE_TRACKS, TRACK);
    // All four kinds get the limit 100, and an object ends once its raised counter exceeds it: 100
    // still runs, 101 ends.
    for (u32 k = 0; k < 4; ++k) psp_store_u16(EM54_TASK_A_FRAME_LIMITS + 2 * k, 100);
    // Each end state's record holds its own address as first word, so state() tells which record
    // was installed. The words must not all be zero, since the install skips an all-zero record.
    for (u32 a : {EM54_TASK_A_LIMIT_STATE, EM54_TASK_A_RUN_END_STATE, EM54_TASK_A_FLIGHT_END_STATE,
                  EM54_TASK_A_DIVE_END_STATE, EM54_TASK_A_DOWN_END_STATE, EM54_TASK_A_STOP_STATE}) {
      psp_store_u32(a, a);
      psp_store_u32(a + 4, 1);
      psp_store_u32(a + 8, 2);
    }
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      // The conditional binds more loosely than the ors, so this tests the three words together:
      // one nonzero word is enough for 1.
      reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
    });
    fake_fn(gt::task_object_add_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      // Adds x, y and z only; the fourth float of the position stays as it was.
      for (u32 k = 0; k < 3; ++k)
        psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4 * k,
                        fl(OBJECT + TASK_OBJECT_POSITION + 4 * k) + fl(OBJECT + TASK_OBJECT_VELOCITY + 4 * k));
    });
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      // Keeps the address of the queried point, not its coordinates, so a test can tell whether
      // the object or a sub-record asked for the floor.
      floor_points.push_back(reg(R_A1));
      guest_regs.f[0] = floor;
    });
    fake_fn(em::em54_task_object_a_spawn_at_point::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      // Copies the coordinates during the call, so later writes to the memory behind a1 cannot
      // change what was recorded.
      impacts.push_back({fl(reg(R_A1)), fl(reg(R_A1) + 4), fl(reg(R_A1) + 8)});
    });
    fake_fn(em::em54_task_object_a_spawn_copy::address, [this] {
      EXPECT_EQ(reg(R_A1), OBJECT);
      EXPECT_EQ(reg(R_A2), 3u);
      copies.push_back(reg(R_A3));
    });
    fake_fn(eb::player_bearing_cosine::address, [this] {
      EXPECT_EQ(reg(R_A1), OBJECT + TASK_OBJECT_VELOCITY);
      EXPECT_EQ(reg(R_A2), OBJECT + TASK_OBJECT_POSITION);
      // The value is arbitrary but must come back in f12 of the sound level call below, which
      // shows that the step hands the cosine on unchanged.
      guest_regs.f[0] = -0.25f;
    });
    fake_fn(eb::sound_level_byte_set::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(guest_regs.f[12], -0.25f);
    });
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = 0x44;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 62u);
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_A3), 0x44u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), OBJECT + TASK_OBJECT_POSITION);
      EXPECT_EQ(reg(R_T2), 17u);
    });
    fake_fn(eb::game_data_lookup_entry_a::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), TRACK);
      EXPECT_EQ(reg(R_A2), OBJECT + EM54_TASK_OBJECT_A_SCALE);
      // Records the time the step passes in. The scale written next is (1, 2, 3), so after the
      // size scale of 5 each component can be told apart: 5, 10, 15.
      scale_time = guest_regs.f[12];
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, 1.0f + k);
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      // The nth draw returns n x 1000, so a stored value shows which draw it came from. Tests set
      // draws back to 0 to restart the numbering.
      reg(R_V0) = 1000 * ++draws;
    });
    fake_fn(eb::random_table_pick_b::address, [this] {
      // One spawn takes three picks, so x, y and z get 0.5, 0.25 and -1 in that order, and a
      // swapped axis would show.
      const f32 v[3] = {0.5f, 0.25f, -1.0f};
      guest_regs.f[0] = v[picks++ % 3];
    });
    fake_fn(em::em54_task_object_a_spin_sub_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A2), 1092u);
      spins.push_back(reg(R_A1));
    });
    fake_fn(em::em54_task_object_a_sub_record_look::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      looks.push_back(reg(R_A1));
    });
  }
  // Sets the kind, the position (1, y, 3) and the counter as it stands before the step, which
  // raises it by one: to test frame 9, pass 8. The position's fourth float is not touched. The
  // state words become 0x77, so a state still reading 0x77 afterwards means that no record was
  // installed.
  void place(u32 kind, f32 y, s16 frame) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, kind);
    psp_store_float(OBJECT + TASK_OBJECT_POSITION, 1.0f);
    psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4, y);
    psp_store_float(OBJECT + TASK_OBJECT_POSITION + 8, 3.0f);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, static_cast<u16>(frame));
    for (u32 w = 0; w < 3; ++w) psp_store_u32(OBJECT + TASK_OBJECT_STATE + 4 * w, 0x77);
  }
  // Clears only the impacts and copies. Spins, looks, floor points, draws and the call counts add
  // up over several steps unless the test resets them.
  void step() {
    impacts.clear();
    copies.clear();
    reg(R_A0) = OBJECT;
    call(em::em54_task_object_a_step::address);
  }
  u32 state() const { return psp_load_u32(OBJECT + TASK_OBJECT_STATE); }
  f32 floor = 0.0f, scale_time = -1.0f;
  u32 draws = 0, picks = 0;
  std::vector<u32> floor_points, copies, spins, looks;
  std::vector<Point> impacts;
};

// ---- the frame limit ----

TEST_F(Em54TaskObjectAStepTest, TheFrameLimitEndsEveryKindWithAnImpactWhereDue) {
  struct Case {
    u32 kind;
    f32 y;
    bool impact;
    f32 impact_y;
  };
  // For kinds 0 and 2 the impact is on the floor when y is within 50 of floor + radius, the bound
  // included (-40 is exactly 50 away), and otherwise at y - radius. Kind 1 ignores the radius: it
  // uses the floor when it is at or below it by no more than 100, and otherwise its own position.
  // Kind 3 ends without an impact.
  const Case CASES[] = {
      {0, 55.0f, true, 0.0f},     // |55 - (0 + 10)| <= 50: on the floor
      {0, 61.0f, true, 51.0f},    // y - r
      {2, -40.0f, true, 0.0f},    // |-40 - 10| <= 50
      {1, -50.0f, true, 0.0f},    // below the floor, within 100
      {1, -150.0f, true, -150.0f},
      {1, 10.0f, true, 10.0f},    // above the floor: the position itself
      {3, 0.0f, false, 0.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.y);
    place(c.kind, c.y, 100);  // raised to 101 > 100
    // Starts nonzero so that the check for 0 below proves that the end resets it.
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 5);
    step();
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 101u);
    ASSERT_EQ(impacts.size(), c.impact ? 1u : 0u);
    if (c.impact) {
      EXPECT_EQ(impacts[0].x, 1.0f);
      EXPECT_EQ(impacts[0].y, c.impact_y);
      EXPECT_EQ(impacts[0].z, 3.0f);
    }
    EXPECT_EQ(state(), EM54_TASK_A_LIMIT_STATE);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  }
  // The end comes before the scale lookup, so a step that hits the limit leaves the scale alone.
  EXPECT_EQ(calls(eb::game_data_lookup_entry_a::address), 0u);
}

TEST_F(Em54TaskObjectAStepTest, AnotherAreaEndsWithoutAnImpactAndALimitOfZeroEndsAtOnce) {
  // With the object in area 4 and the game in area 3, the limit still installs the end state, but
  // no impact is spawned.
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 4);
  place(0, 10.0f, 100);
  step();
  EXPECT_TRUE(impacts.empty());
  EXPECT_EQ(state(), EM54_TASK_A_LIMIT_STATE);
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 3);
  // The counter is raised before it is compared, so a limit of 0 ends an object on its first step:
  // 1 > 0.
  psp_store_u16(EM54_TASK_A_FRAME_LIMITS, 0);
  place(0, 10.0f, 0);
  step();
  EXPECT_EQ(impacts.size(), 1u);
  EXPECT_EQ(state(), EM54_TASK_A_LIMIT_STATE);
}

TEST_F(Em54TaskObjectAStepTest, TheLimitIsSignedAndItsImpactUsesTheFloorBelow) {
  floor = 30.0f;
  place(0, 55.0f, 100);  // |55 - (30 + 10)| <= 50: at the floor
  step();
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_EQ(impacts[0].y, 30.0f);
  // Read as signed, 0xFFFF is -1 and the counter 1 exceeds it. Read as unsigned it would be 65535
  // and the object would go on.
  psp_store_u16(EM54_TASK_A_FRAME_LIMITS + 6, 0xFFFF);  // kind 3, limit -1
  place(3, 55.0f, 0);
  step();
  EXPECT_EQ(state(), EM54_TASK_A_LIMIT_STATE);
}

TEST_F(Em54TaskObjectAStepTest, TheStepStartsByMovingAndMarking) {
  // Kind 3 takes no floor test, spin or scale, so what is left is the part that comes first for a
  // running object: the old position goes to the second position (10), then the velocity is added
  // (10 + 2 = 12) and the counter rises to 5.
  place(3, 10.0f, 4);
  psp_store_float(OBJECT + TASK_OBJECT_VELOCITY + 4, 2.0f);
  step();
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 99u);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_SECOND_POSITION + 4), 10.0f);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 12.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 5u);
  // a copy only moves and counts
  EXPECT_EQ(state(), 0x77u);
  EXPECT_EQ(calls(gs::collision_floor_height_below::address), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_A_SPIN), 0u);
}

// ---- copies, sound, spin and scale ----

TEST_F(Em54TaskObjectAStepTest, ARunnerLeavesCopiesEveryFourthFrameFromNine) {
  std::vector<u32> frames;
  // Each pass places the object afresh, so only the counter differs. Frames 1 and 5 leave no copy
  // although they fit the spacing of four, because copies start at 9; the loop stops at frame 20,
  // just before 21 would be due.
  for (s16 f = 0; f < 20; ++f) {
    place(0, 10.0f, f);
    step();
    if (!copies.empty()) frames.push_back(f + 1);
  }
  EXPECT_EQ(frames, (std::vector<u32>{9, 13, 17}));
}

TEST_F(Em54TaskObjectAStepTest, ADiverLeavesCopiesOnlyOnceDown) {
  // Lies well above the floor so that the dive's divisor, start height minus floor plus radius, is
  // 590 and not zero.
  psp_store_float(OBJECT + EM54_TASK_OBJECT_A_START_HEIGHT, 600.0f);
  for (u32 variant : {1u, 2u, 5u}) {
    SCOPED_TRACE(variant);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_A_VARIANT, variant);
    // Every variant reads its own table entry, so each gets 5 and the radius stays 10. With y = 10
    // the diver then sits exactly at floor + radius and passes the floor test.
    psp_store_float(EM54_TASK_A_SIZE_SCALES + 4 * variant, 5.0f);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, 1);
    // The first state byte says the diver is down, but copies also need the second one. With it at
    // 0, frame 8 leaves none; with it at 1, frame 7 leaves none and frame 8 leaves one.
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, 0);
    place(2, 10.0f, 7);
    step();
    EXPECT_TRUE(copies.empty());
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, 1);
    place(2, 10.0f, 6);
    step();
    EXPECT_TRUE(copies.empty());
    place(2, 10.0f, 7);
    step();
    // The copy's argument depends on the variant: 0 for variant 1, and 1 for the others tried
    // here.
    EXPECT_EQ(copies, (std::vector<u32>{variant == 1 ? 0u : 1u}));
  }
}

TEST_F(Em54TaskObjectAStepTest, TheSoundEveryFifthFrameInTheCurrentAreaOnly) {
  // The counter becomes 10, a multiple of five. The call counts are totals for the whole test, so
  // the later expectations stay at 1 while no new sound is requested.
  place(0, 10.0f, 9);
  step();
  EXPECT_EQ(calls(gt::actor_request_sound::address), 1u);
  EXPECT_EQ(calls(eb::sound_level_byte_set::address), 1u);
  place(0, 10.0f, 10);
  step();
  EXPECT_EQ(calls(gt::actor_request_sound::address), 1u);
  place(1, 500.0f, 9);  // a flier is silent
  step();
  EXPECT_EQ(calls(gt::actor_request_sound::address), 1u);
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 4);
  place(0, 10.0f, 14);
  step();
  EXPECT_EQ(calls(gt::actor_request_sound::address), 1u);
  EXPECT_TRUE(copies.empty());
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 3);
  place(2, 10.0f, 4);  // a diver in the air still sounds
  // 2 is neither the 0 of a dive nor the 1 of a landed diver, so the sound on frame 5 is checked
  // apart from the floor tests of those two states.
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, 2);
  step();
  EXPECT_EQ(calls(gt::actor_request_sound::address), 2u);
}

TEST_F(Em54TaskObjectAStepTest, SpinScaleAndTheOwnSlot) {
  // Chosen so that the halfword wraps: 65000 + 1820 = 66820, stored as 1284.
  psp_store_u16(OBJECT + EM54_TASK_OBJECT_A_SPIN, 65000);
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT);
  psp_store_u32(SLOT + TASK_SLOT_FLAGS, 7);
  place(1, 500.0f, 6);
  step();
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_A_SPIN), (65000u + 1820u) & 0xFFFF);
  EXPECT_EQ(scale_time, 3.0f);  // 7 mod 4
  EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_A_SCALE), 5.0f);
  EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_A_SCALE + 8), 15.0f);
  EXPECT_EQ(fl(SLOT + TASK_SLOT_POSITION + 4), 500.0f);
  EXPECT_EQ(fl(SLOT + TASK_SLOT_POSITION), 1.0f);
  // Flags 7 become 3: moving the slot clears the bit of value 4 and keeps the others.
  EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_FLAGS), 3u);
  EXPECT_EQ(state(), 0x77u);  // still flying
}

// ---- floor tests ----

TEST_F(Em54TaskObjectAStepTest, RunnersAndLandedDiversFollowTheFloorOrEnd) {
  struct Case {
    u32 kind, down;
    f32 y;
    bool ends;
    u32 record;
  };
  // With floor 5 and radius 10 the resting height is 15, and up to 50 away from it the object is
  // put there. So 65 is kept (50 away), while 66 (51 away) and -41 (56 away) end it. A runner and
  // a landed diver share this test but install different end records.
  const Case CASES[] = {
      {0, 0, 55.0f, false, 0},       {0, 0, 66.0f, true, EM54_TASK_A_RUN_END_STATE},
      {0, 0, -41.0f, true, EM54_TASK_A_RUN_END_STATE},
      {2, 1, 65.0f, false, 0},       {2, 1, 66.0f, true, EM54_TASK_A_DOWN_END_STATE},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.y);
    floor = 5.0f;
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, c.down);
    place(c.kind, c.y, 1);
    step();
    if (c.ends) {
      ASSERT_EQ(impacts.size(), 1u);
      // An end by the floor test puts the impact at y - radius, even when the object is below the
      // floor: -41 gives -51.
      EXPECT_EQ(impacts[0].y, c.y - 10.0f);
      EXPECT_EQ(state(), c.record);
      EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 0u);
    } else {
      EXPECT_TRUE(impacts.empty());
      EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 15.0f);  // floor + r
      EXPECT_EQ(state(), 0x77u);
    }
  }
}

TEST_F(Em54TaskObjectAStepTest, AFlierEndsAtTheFloor) {
  struct Case {
    f32 y, impact_y;
    bool ends;
  };
  // The flier's radius does not count: 0.5 above the floor it flies on, and at 0 it ends. Down to
  // 100 below the floor the impact is lifted to the floor; at -100.5 it stays at the object's own
  // height.
  const Case CASES[] = {{0.5f, 0, false}, {0.0f, 0.0f, true}, {-100.0f, 0.0f, true}, {-100.5f, -100.5f, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    place(1, c.y, 1);
    step();
    ASSERT_EQ(impacts.size(), c.ends ? 1u : 0u);
    if (c.ends) {
      EXPECT_EQ(impacts[0].y, c.impact_y);
      EXPECT_EQ(state(), EM54_TASK_A_FLIGHT_END_STATE);
    } else {
      EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), c.y);
    }
  }
}

// Covers a diver still in the air. On each step its angle is eased by height, q = start angle x (y
// - floor - 2r) / (start height - floor - r), and its velocity is rebuilt from the angle.
class Em54TaskObjectADiveTest : public Em54TaskObjectAStepTest {
 protected:
  void dive(f32 y, u32 angle) {
    psp_store_u16(OBJECT + EM54_TASK_OBJECT_A_START_ANGLE_X, 0x2000);
    psp_store_float(OBJECT + EM54_TASK_OBJECT_A_START_HEIGHT, 600.0f);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, 0);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, 0);
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_X, angle);
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0);
    psp_store_u16(EM54_TASK_A_SUB_COUNTS + 4, 2);
    // a dirty velocity the dive renews whole (the move itself is faked away here)
    fake_fn(gt::task_object_add_velocity::address, [] {});
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + TASK_OBJECT_VELOCITY + 4 * k, 5.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_u8(sub(i) + EM54_SUB_RECORD_ACTIVE, 0);
    // 0xFFF0 is -16 as a signed frame. Sub-records that a landing switches on therefore do not
    // spawn, move or look within the same step.
    for (u32 i = 0; i < 3; ++i) psp_store_u16(sub(i) + EM54_SUB_RECORD_FRAME, 0xFFF0);
    place(2, y, 1);
    step();
  }
};

TEST_F(Em54TaskObjectADiveTest, TheAngleEasesTowardTheFloor) {
  dive(310.0f, 0x2000);  // q = 8192 x (310 - 20) / 590 = 4026.6
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 4026u);
  // Turns the angle from 65536 units a circle into radians: 4026 is about 22.1 degrees, so with a
  // speed of 100 the velocity is about -37.6 in y and 92.6 in z.
  const f32 a = 4026.0f * 360.0f / 65536.0f / 360.0f * 6.2831855f;
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY + 4), -100.0f * std::sin(a), 0.01);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY + 8), 100.0f * std::cos(a), 0.01);
  EXPECT_EQ(state(), 0x77u);
  // q is 4026 again, but the angle only ever gets smaller, so the 3000 stays.
  dive(310.0f, 3000);  // already flatter: kept
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 3000u);
  // Just above the landing height q turns negative. Cut to a halfword it is large, so it neither
  // replaces the smaller angle nor counts as below 513, and the dive goes on.
  dive(15.0f, 0x2000);  // between floor + r and floor + 2r: q = -69.4, p = 65467, kept
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x2000u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), 0u);
}

TEST_F(Em54TaskObjectADiveTest, ItComesDownBelow513) {
  // A q of 69 is below 513, so the diver lands in this step: the angle becomes 0, y is set to
  // floor + radius, and both state bytes become 1. The velocity is level at once, 100 along z.
  dive(25.0f, 0x2000);  // q = 8192 x 5 / 590 = 69.4
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0u);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 10.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE2), 1u);
  // The landing switches on as many sub-records as the kind's count says, 2 here, so the third
  // stays off.
  EXPECT_EQ(psp_load_u8(sub(0) + EM54_SUB_RECORD_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(sub(1) + EM54_SUB_RECORD_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(sub(2) + EM54_SUB_RECORD_ACTIVE), 0u);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY + 8), 100.0f, 1e-4);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY + 4), 0.0f, 1e-4);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY), 0.0f, 1e-4);
  EXPECT_EQ(state(), 0x77u);
  EXPECT_TRUE(impacts.empty());
}

TEST_F(Em54TaskObjectADiveTest, ItEndsBelowFloorPlusRadius) {
  // 5 is below floor + radius = 10, so the diver ends instead of landing, with the impact at 5 -
  // 10 = -5.
  dive(5.0f, 0x2000);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_EQ(impacts[0].y, -5.0f);
  EXPECT_EQ(state(), EM54_TASK_A_DIVE_END_STATE);
}

// ---- the sub-record cycle ----

class Em54TaskObjectACycleTest : public Em54TaskObjectAStepTest {
 protected:
  // Uses a flier high above the floor with one active sub-record, so the step itself ends nothing
  // and the effects seen come from sub-record 0. The bases, spreads and offsets differ by type,
  // which shows which table a spawn used.
  void SetUp() override {
    Em54TaskObjectAStepTest::SetUp();
    psp_store_u16(EM54_TASK_A_SUB_COUNTS + 2, 1);  // kind 1: one sub-record
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0);
    psp_store_u8(sub(0) + EM54_SUB_RECORD_ACTIVE, 1);
    psp_store_float(OBJECT + TASK_OBJECT_POSITION + 12, 1.0f);
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(EM54_TASK_A_TYPE0_BASE + 4 * k, 1.0f);
      psp_store_float(EM54_TASK_A_TYPE0_SPREAD + 4 * k, 4.0f);
      psp_store_float(EM54_TASK_A_TYPE2_BASE + 4 * k, 2.0f);
      psp_store_float(EM54_TASK_A_TYPE2_SPREAD + 4 * k, 8.0f);
      psp_store_float(EM54_TASK_A_TYPE1_OFFSETS + 4 * k, 3.0f);
    }
    for (u32 k = 0; k < 4; ++k) psp_store_float(sub(0) + EM54_SUB_RECORD_VELOCITY + 4 * k, 1.0f);
  }
  // Runs one step with the sub-record at the given type and frame and the object's counter at c
  // before it is raised. All four position floats start at 50, so a move by the velocity of 1
  // shows as 51.
  void cycle(u32 type, s16 frame, s16 c = 1) {
    psp_store_u8(sub(0) + EM54_SUB_RECORD_TYPE, type);
    psp_store_u16(sub(0) + EM54_SUB_RECORD_FRAME, static_cast<u16>(frame));
    for (u32 k = 0; k < 4; ++k) psp_store_float(sub(0) + EM54_SUB_RECORD_POSITION + 4 * k, 50.0f);
    spins.clear();
    looks.clear();
    floor_points.clear();
    place(1, 500.0f, c);
    step();
  }
  f32 sp(u32 k) const { return fl(sub(0) + EM54_SUB_RECORD_POSITION + 4 * k); }
};

TEST_F(Em54TaskObjectACycleTest, SpawnsOfEachType) {
  // All bits are set beforehand, so the check below shows that the flags are replaced and not
  // merely added to.
  psp_store_u8(sub(0) + EM54_SUB_RECORD_FLAGS, 0xFF);
  cycle(0, 0);
  // at the object (1, 500, 3) + (1 + 4 x 0.5, 1 + 4 x 0.25, 1 + 4 x -1) x scale 5
  EXPECT_EQ(sp(0), 1.0f + 15.0f);
  EXPECT_EQ(sp(1), 500.0f + 10.0f);
  EXPECT_EQ(sp(2), 3.0f - 15.0f);
  EXPECT_EQ(psp_load_u16(sub(0) + EM54_SUB_RECORD_ANGLES + 4), 2000u);  // the second draw
  EXPECT_EQ(psp_load_u8(sub(0) + EM54_SUB_RECORD_FLAGS), 3000u & 4);
  EXPECT_EQ(looks, (std::vector<u32>{sub(0)}));
  EXPECT_EQ(static_cast<s16>(psp_load_u16(sub(0) + EM54_SUB_RECORD_FRAME)), 1);

  draws = 0;
  floor = -7.0f;
  psp_store_u8(sub(0) + EM54_SUB_RECORD_FLAGS, 0xFF);
  cycle(1, 0);
  EXPECT_EQ(sp(0), 1.0f + 15.0f);
  EXPECT_EQ(sp(1), -7.0f);  // on the floor under the spawn point
  EXPECT_EQ(floor_points.back(), sub(0));
  EXPECT_EQ(psp_load_u16(sub(0) + EM54_SUB_RECORD_ANGLES + 4), 2000u);  // the second draw here too
  EXPECT_EQ(psp_load_u8(sub(0) + EM54_SUB_RECORD_FLAGS), 3000u & 6);

  draws = 0;
  picks = 0;
  cycle(2, 0);
  // The remainder minus the modulus is always negative, and is stored as a halfword: 2000 % 910 -
  // 910 = -730, stored as 64806. The first draw, 1000, does not appear in any of the three angles.
  EXPECT_EQ(psp_load_u16(sub(0) + EM54_SUB_RECORD_ANGLES), (2000u % 910u - 910u) & 0xFFFF);
  EXPECT_EQ(psp_load_u16(sub(0) + EM54_SUB_RECORD_ANGLES + 2), (3000u % 1820u - 1820u) & 0xFFFF);
  EXPECT_EQ(psp_load_u16(sub(0) + EM54_SUB_RECORD_ANGLES + 4), (4000u % 1820u - 1820u) & 0xFFFF);
  // Offset = (base + spread x pick) x size scale. For x this is (2 + 8 x 0.5) x 5 = 30, which puts
  // the sub-record at 31.
  EXPECT_EQ(sp(0), 1.0f + (2.0f + 4.0f) * 5.0f);
  EXPECT_EQ(sp(1), 500.0f + (2.0f + 2.0f) * 5.0f);
  EXPECT_EQ(sp(2), 3.0f + (2.0f - 8.0f) * 5.0f);
  EXPECT_EQ(psp_load_float(sub(0) + EM54_SUB_RECORD_POSITION + 12), 1.0f);  // the object's w

  // A type of none of the three keeps the first draw alone.
  draws = 0;
  cycle(3, 0);
  EXPECT_EQ(draws, 1u);
  // The first draw goes to the Z angle before the type is looked at; types 0, 1 and 2 then
  // overwrite it with a later draw.
  EXPECT_EQ(psp_load_u16(sub(0) + EM54_SUB_RECORD_ANGLES + 4), 1000u);
}

TEST_F(Em54TaskObjectACycleTest, MovesAndSpinsByTypeAndFrame) {
  struct Case {
    u32 type;
    s16 frame;
    bool moves, spins, looks;
  };
  // The last active frame is 6 for type 2, 8 for type 0 and 10 for type 1. Up to it type 2 only
  // moves, type 0 only spins and type 1 does both. After it just the look goes on, and on a
  // negative frame nothing happens.
  const Case CASES[] = {
      {2, 1, true, false, true}, {2, 6, true, false, true},  {2, 7, false, false, true},
      {0, 8, false, true, true}, {0, 9, false, false, true}, {1, 10, true, true, true},
      {1, 11, false, false, true}, {1, -3, false, false, false}, {0, -1, false, false, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.frame);
    cycle(c.type, c.frame, 1);
    EXPECT_EQ(sp(1), c.moves ? 51.0f : 50.0f);
    // The velocity's fourth float is 1 as well, so this shows that a move leaves w alone.
    EXPECT_EQ(sp(3), 50.0f);
    EXPECT_EQ(spins.size(), c.spins ? 1u : 0u);
    EXPECT_EQ(looks.size(), c.looks ? 1u : 0u);
  }
  // None of these frames is 0, so no spawn may have drawn a random number.
  EXPECT_EQ(draws, 0u);
}

TEST_F(Em54TaskObjectACycleTest, ACycleRestartsWhileTheFramesLastAndEndsOtherwise) {
  struct Case {
    u32 type;
    s16 frame, c;
    s16 after;
    u32 active;
  };
  // When the raised frame reaches the type's length N, the cycle restarts only if another whole
  // one fits: limit >= counter + N. For type 2, counter 94 gives 94 + 6 = 100 and restarts, while
  // 95 gives 101 and switches the sub-record off. In mid-cycle the room left is not checked.
  const Case CASES[] = {
      {2, 5, 93, 0, 1},   // e = 6 >= 6; L 100 >= 94 + 6
      {2, 5, 94, 6, 0},   // 100 < 95 + 6
      {0, 7, 91, 0, 1},   // N = 8
      {1, 9, 89, 0, 1},   // N = 10
      {1, 9, 90, 10, 0},
      {1, 8, 99, 9, 1},   // mid-cycle
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.c);
    // Set again for each case, because a case that ends its cycle switches the sub-record off.
    psp_store_u8(sub(0) + EM54_SUB_RECORD_ACTIVE, 1);
    cycle(c.type, c.frame, c.c);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(sub(0) + EM54_SUB_RECORD_FRAME)), c.after);
    EXPECT_EQ(psp_load_u8(sub(0) + EM54_SUB_RECORD_ACTIVE), c.active);
  }
}

TEST_F(Em54TaskObjectACycleTest, AnInactiveSubRecordIsLeftAlone) {
  psp_store_u8(sub(0) + EM54_SUB_RECORD_ACTIVE, 0);
  // Frame 0 would spawn an active sub-record. Here the frame is not even counted up.
  cycle(2, 0);
  EXPECT_TRUE(looks.empty());
  EXPECT_EQ(psp_load_u16(sub(0) + EM54_SUB_RECORD_FRAME), 0u);
  EXPECT_EQ(sp(0), 50.0f);
}

// ---- the stop ----

TEST_F(Em54TaskObjectAStepTest, TheStopFreesTheSlotsAndInstallsItsState) {
  std::vector<u32> freed;
  fake_fn(gt::task_slot_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    freed.push_back(reg(R_A1));
  });
  fake_fn(eb::sound_level_byte_set_b::address, [this] { EXPECT_EQ(reg(R_A0), SOUNDS); });
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 0);
  psp_store_u16(EM54_TASK_A_SUB_COUNTS, 3);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 5);
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT);
  psp_store_u32(sub(0) + EM54_SUB_RECORD_SLOT, SLOT + 64);
  psp_store_u32(sub(2) + EM54_SUB_RECORD_SLOT, SLOT + 128);
  // With a count of 3 the stop looks at records 0 to 2. Record 1 has no slot and is passed over.
  psp_store_u32(sub(3) + EM54_SUB_RECORD_SLOT, SLOT + 192);  // past the count: kept
  reg(R_A0) = OBJECT;
  call(em::em54_task_object_a_stop::address);
  // The order matters to this check: the object's own slot is freed first, then those of the
  // sub-records in index order.
  EXPECT_EQ(freed, (std::vector<u32>{SLOT, SLOT + 64, SLOT + 128}));
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), 0u);
  EXPECT_EQ(psp_load_u32(sub(0) + EM54_SUB_RECORD_SLOT), 0u);
  EXPECT_EQ(psp_load_u32(sub(2) + EM54_SUB_RECORD_SLOT), 0u);
  EXPECT_EQ(psp_load_u32(sub(3) + EM54_SUB_RECORD_SLOT), SLOT + 192);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(calls(eb::sound_level_byte_set_b::address), 1u);
  EXPECT_EQ(state(), EM54_TASK_A_STOP_STATE);
}

TEST_F(Em54TaskObjectAStepTest, TheStopWithoutSlotsOrStateFreesNothing) {
  fake_fn(eb::sound_level_byte_set_b::address, [] {});
  fake_fn(gt::task_slot_free::address, [] { ADD_FAILURE() << "nothing to free"; });
  psp_store_u32(sub(0) + EM54_SUB_RECORD_SLOT, SLOT);  // a negative count frees none
  // An all-zero record is not installed, so the object must keep the 0x55 it had before the stop.
  for (u32 w = 0; w < 3; ++w) psp_store_u32(EM54_TASK_A_STOP_STATE + 4 * w, 0);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  // 0xFFFF is a count of -1, so the loop over the sub-records does not run and the slot stored
  // above is never freed.
  psp_store_u16(EM54_TASK_A_SUB_COUNTS + 2, 0xFFFF);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x55);
  reg(R_A0) = OBJECT;
  call(em::em54_task_object_a_stop::address);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE), 0x55u);
}

}  // namespace
