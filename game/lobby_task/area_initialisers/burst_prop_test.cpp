// The burst area prop: initialiser scale by role and variant, start by role (a spark's random
// set-up), the run handler's mode end and dispatch, the emitter's sound and sparks, the cues'
// spawner calls, the spark's fall, queueing, draw and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/area_prop_burst.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest addresses that SetUp writes into the global pointers, so the handlers reach these records
// by loading the pointer first and then the field.
constexpr u32 PROGRESS = 0x08DA0000;
constexpr u32 SOUND_MANAGER = 0x08D90000;
constexpr u32 AREA_MANAGER = 0x08DB0000;
constexpr u32 GE_LIST = 0x08D50000;
// The start handler loads the class table from the record and then calls through its start slot,
// so a table and a slot function are both needed before start can run.
constexpr u32 CLASS_TABLE = 0x08DD0000;
constexpr u32 SLOT_24 = 0x08DE0000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// One call of burst_particle_spawn, its fields in argument order: a0 to a3, t0, then f12. The
// count is the cue's second limit, which the cue itself does not use to end. Equality is exact,
// the scale included.
struct Spawn {
  u32 kind, count, position, a, b;
  f32 scale;
  bool operator==(const Spawn&) const = default;
};
// The a1 to a3 of one area_create_scaled_model call; the manager in a0 is checked where the call
// is faked.
struct Created {
  u32 role, variant, group;
  bool operator==(const Created&) const = default;
};

// Gives every test a living record in lobby mode 3 and replaces the engine calls with fakes that
// log their arguments in call order. A test puts the record in a state, runs one handler at a
// time, then reads the logs and the record's fields.
class BurstPropTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    // Start differs from run so that a handler change can be seen. Run and draw hold the same
    // value because queueing compares the record's handler with the draw state, and a running
    // record has to match it.
    put_handler(BURST_START_STATE, 0x1000);
    put_handler(BURST_RUN_STATE, 0x2000);
    put_handler(BURST_DRAW_STATE, 0x2000);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // With any other mode the run handler clears the alive bit before it counts or reaches a
    // role's behaviour.
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 3);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    // ge_emit appends at this cursor, so the words a draw emits lie between GE_LIST and the
    // cursor's new value.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, CLASS_TABLE);
    psp_store_u32(CLASS_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24);
    // The slot function must get the record in a0. Its calls are counted by address, which
    // StartByRole uses.
    fake_fn(SLOT_24, [] { EXPECT_EQ(guest_regs.r[R_A0], RECORD); });
    fake_fn(lt::burst_particle_spawn::address, [this] {
      spawns.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), guest_regs.f[12]});
    });
    fake_fn(eb::area_create_scaled_model::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      created.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    // The fixed arguments are checked here and only a2, the sound number, is logged, as it alone
    // depends on the variant.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 128u);
      EXPECT_EQ(reg(R_T1), 8u);
      EXPECT_EQ(reg(R_T3), 2u);
      for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(reg(R_T2) + i), psp_load_u32(BURST_SOUND_POSITION + i));
      EXPECT_NE(reg(R_T2), BURST_SOUND_POSITION) << "a copy on the stack";
      // The request takes three more words at the bottom of the caller's stack frame, which the
      // emitter has to clear itself.
      for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + i), 0u);
      sounds.push_back(reg(R_A2));
    });
    // Four different values, so a lane left out or swapped in the stack copy would show.
    for (u32 i = 0; i < 4; ++i) psp_store_float(BURST_SOUND_POSITION + 4 * i, 1.0f + i);
  }
  // Passes the arguments unmasked, so that cutting role and variant to a byte and the group to a
  // halfword is left to the initialiser.
  void init(u32 role, u32 variant, u32 group) {
    reg(R_A0) = RECORD;
    reg(R_A1) = role;
    reg(R_A2) = variant;
    reg(R_A3) = group;
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0xF0);  // not the initial flags: the initialiser sets them
    run(lt::area_rec_init_h::address);
  }
  void start() {
    reg(R_A0) = RECORD;
    run(lt::area_prop_burst_start::address);
  }
  // Runs one frame. The counter steps before the role's behaviour looks at it, so a test that
  // stores n sees the behaviour of frame n + 1.
  void tick() {
    reg(R_A0) = RECORD;
    run(lt::area_prop_burst_run::address);
  }
  bool alive() { return (word(AREA_SUB_RECORD_FLAGS) & 1) != 0; }
  std::vector<Spawn> spawns;
  std::vector<Created> created;
  std::vector<u32> sounds;
};

TEST_F(BurstPropTest, InitialiserStoresTheRoleAndScale) {
  struct Case {
    u32 role, variant, group;
    f32 scale;
  };
  // Role 0 ignores the variant: variant 3 still gives 1.0. Other roles take variant * 0.25 + 0.5,
  // so role 5 with variant 3 gives 1.25. Role 0x100 is stored as 0, and group 0x10014 as 0x14.
  for (const Case& c : {Case{0, 3, 5, 1.0f}, Case{0x100, 2, 5, 1.0f}, Case{1, 0, 7, 0.5f}, Case{2, 1, 7, 0.75f},
                        Case{10, 2, 0xFFFF, 1.0f}, Case{5, 3, 0x10014, 1.25f}}) {
    init(c.role, c.variant, c.group);
    EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, BURST_START_STATE));
    EXPECT_EQ(byte(AREA_PROP_BURST_ROLE), c.role & 0xFF);
    EXPECT_EQ(byte(AREA_PROP_BURST_VARIANT), c.variant & 0xFF);
    EXPECT_EQ(half(AREA_PROP_BURST_MESH_GROUP), c.group & 0xFFFF);
    EXPECT_EQ(fl(AREA_PROP_BURST_SCALE), c.scale) << c.role << " " << c.variant;
  }
}

TEST_F(BurstPropTest, StartByRole) {
  struct Case {
    u32 role, first, second;
    f32 y;
  };
  for (const Case& c : {Case{0, 10, 30, 500}, Case{1, 1, 4, 86}, Case{2, 1, 4, 86}, Case{3, 1, 6, 86}, Case{4, 6, 8, 86},
                        Case{5, 25, 30, 86}}) {
    psp_store_u8(RECORD + AREA_PROP_BURST_ROLE, c.role);
    // Not zero, so the check below proves that start clears it.
    psp_store_u16(RECORD + AREA_PROP_BURST_COUNTER, 9);
    // The pass before left the run handler here; putting the start handler back makes the change
    // visible for each role.
    put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x1000);
    start();
    EXPECT_EQ(half(AREA_PROP_BURST_COUNTER), 0u);
    EXPECT_EQ(word(AREA_PROP_BURST_COLOUR2), 0xFFFFFFFFu);
    EXPECT_EQ(half(AREA_PROP_BURST_FIRST_LIMIT), c.first);
    EXPECT_EQ(half(AREA_PROP_BURST_SECOND_LIMIT), c.second);
    EXPECT_EQ(fl(AREA_PROP_BURST_POSITION), 11728.0f);
    EXPECT_EQ(fl(AREA_PROP_BURST_POSITION + 4), c.y);
    EXPECT_EQ(fl(AREA_PROP_BURST_POSITION + 8), 11106.0f);
    EXPECT_EQ(word(AREA_PROP_BURST_POSITION + 12), 0u);
    EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, BURST_RUN_STATE));
  }
  EXPECT_EQ(calls(SLOT_24), 6u);
}

TEST_F(BurstPropTest, OtherRolesOnlyCountFrames) {
  // Values on both sides of the known roles: 6 and 9 lie between the paired cue and the spark, 11
  // is just above the spark, and 255 is the largest byte.
  for (u32 role : {6u, 9u, 11u, 255u}) {
    psp_store_u8(RECORD + AREA_PROP_BURST_ROLE, role);
    const u32 limits = word(AREA_PROP_BURST_FIRST_LIMIT), x = word(AREA_PROP_BURST_POSITION);
    start();
    EXPECT_EQ(word(AREA_PROP_BURST_FIRST_LIMIT), limits);
    EXPECT_EQ(word(AREA_PROP_BURST_POSITION), x);
    EXPECT_EQ(word(AREA_PROP_BURST_COLOUR2), 0xFFFFFFFFu);
    EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, BURST_RUN_STATE));
    // Far above every limit in the role table, so a role that wrongly got a behaviour with limits
    // would end on this tick.
    psp_store_u16(RECORD + AREA_PROP_BURST_COUNTER, 500);
    tick();
    EXPECT_EQ(half(AREA_PROP_BURST_COUNTER), 501u);
    EXPECT_TRUE(alive());
  }
  EXPECT_TRUE(spawns.empty());
  EXPECT_TRUE(created.empty());
}

TEST_F(BurstPropTest, SparkStartsAtARandomPlaceSizeAndSpin) {
  struct Case {
    u32 group, size_roll;
    f32 scale;
    u32 colour;
  };
  // Roll 0x1F keeps its low three bits, 7, for a scale of 1.7. Group 23 takes 19 mod 10 = 9, for
  // (0.9 + 2) * 0.1 = 0.29, and blackens the three colour bytes while alpha, the top byte, stays
  // 0xFF.
  for (const Case& c : {Case{20, 0x1F, 1.0f + 7 * 0.1f, 0xFFFFFFFF}, Case{23, 19, (9 * 0.1f + 2.0f) * 0.1f, 0xFF000000}}) {
    psp_store_u8(RECORD + AREA_PROP_BURST_ROLE, 10);
    psp_store_u16(RECORD + AREA_PROP_BURST_MESH_GROUP, c.group);
    psp_store_u16(RECORD + AREA_PROP_BURST_FIRST_LIMIT, 77);
    set(AREA_PROP_BURST_ANGLES + 12, 5.0f);
    // In the order drawn: x, y, z, size, three angles, three spins. Only a roll's low 16 bits
    // count, so x is 599 - 300 = 299; y is 250 mod 200 - 100 = -50; z is 300 - 300 = 0. Reordering
    // the draws in start would break these values.
    rolls = {0x10000 + 599, 250, 300, c.size_roll, 0x4000, 0, 0xFFFF, 2, 3, 0};
    start();
    EXPECT_EQ(half(AREA_PROP_BURST_FIRST_LIMIT), 77u) << "a spark keeps its limits";
    EXPECT_EQ(fl(AREA_PROP_BURST_POSITION), 11728.0f + 299.0f);
    EXPECT_EQ(fl(AREA_PROP_BURST_POSITION + 4), 500.0f - 50.0f);
    EXPECT_EQ(fl(AREA_PROP_BURST_POSITION + 8), 11106.0f);
    EXPECT_EQ(fl(AREA_PROP_BURST_SCALE), c.scale);
    EXPECT_EQ(word(AREA_PROP_BURST_COLOUR2), c.colour);
    // Roll 0x4000 is a quarter of 65536, so 90 degrees in radians. The steps follow the handler's
    // own order because the comparison is exact and another order could round differently.
    const f32 quarter = 16384.0f * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
    EXPECT_EQ(fl(AREA_PROP_BURST_ANGLES), quarter);
    EXPECT_EQ(fl(AREA_PROP_BURST_ANGLES + 4), 0.0f);
    EXPECT_EQ(fl(AREA_PROP_BURST_ANGLES + 8), 65535.0f * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI);
    // Only three angles are drawn; the fourth lane keeps what it held.
    EXPECT_EQ(fl(AREA_PROP_BURST_ANGLES + 12), 5.0f);
    // A spin roll is masked with 2, so each axis turns by either 0 or 2 degrees a frame: rolls 2
    // and 3 both give 2, roll 0 gives none.
    const f32 two = 2.0f / 360.0f * TWO_PI;
    EXPECT_EQ(fl(AREA_PROP_BURST_SPIN), two);
    EXPECT_EQ(fl(AREA_PROP_BURST_SPIN + 4), two);
    EXPECT_EQ(fl(AREA_PROP_BURST_SPIN + 8), 0.0f);
    EXPECT_EQ(fl(AREA_PROP_BURST_FALLEN), 0.0f);
    EXPECT_TRUE(rolls.empty());
  }
}

TEST_F(BurstPropTest, LeavingModeThreeEndsEveryRole) {
  for (u32 role : {0u, 1u, 5u, 10u, 7u}) {
    // Extra high bits are set so the result, 0xF2, shows that ending clears the alive bit and
    // nothing else.
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0xF3);
    psp_store_u8(RECORD + AREA_PROP_BURST_ROLE, role);
    psp_store_u16(RECORD + AREA_PROP_BURST_COUNTER, 3);
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 2);
    tick();
    // The mode is tested before the counter steps, so the counter stays at 3 as well.
    EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 0xF2u);
    EXPECT_EQ(half(AREA_PROP_BURST_COUNTER), 3u);
  }
  EXPECT_TRUE(spawns.empty());
}

TEST_F(BurstPropTest, EmitterMakesSparksSoundsAndEnds) {
  psp_store_u8(RECORD + AREA_PROP_BURST_ROLE, 0);
  psp_store_u8(RECORD + AREA_PROP_BURST_VARIANT, 1);
  start();
  // Four counts per variant, one for each mesh group from 20. Variant 1 reads 2, 0, -1, 1: two
  // sparks of group 20, one of group 23. The -1 must be read as signed and make none; as an
  // unsigned byte it would make 255.
  const s8 counts[16] = {9, 9, 9, 9, 2, 0, -1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_u8(BURST_SPARK_COUNTS + i, static_cast<u8>(counts[i]));
  u32 frames_with_sparks = 0;
  // The counter equals the frame number here. Sparks come while it is below 10, the sound when it
  // is 15, and frame 30 still lives because only a counter past the second limit ends the emitter.
  for (u32 frame = 1; frame <= 30; ++frame) {
    const size_t before = created.size();
    ASSERT_TRUE(alive()) << frame;
    tick();
    if (created.size() != before) {
      ++frames_with_sparks;
      // The sparks get role 0 + 10 and the emitter's variant, in ascending group order.
      EXPECT_EQ(std::vector<Created>(created.begin() + before, created.end()),
                (std::vector<Created>{{10, 1, 20}, {10, 1, 20}, {10, 1, 23}}));
    }
  }
  // Frames 1 to 9; the first limit, 10, is itself excluded.
  EXPECT_EQ(frames_with_sparks, 9u);
  EXPECT_EQ(sounds, (std::vector<u32>{37}));
  EXPECT_TRUE(alive());
  tick();
  EXPECT_FALSE(alive());
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(BurstPropTest, EmitterOfVariantThreePlaysSound36) {
  psp_store_u8(RECORD + AREA_PROP_BURST_ROLE, 0);
  psp_store_u8(RECORD + AREA_PROP_BURST_VARIANT, 3);
  start();
  // The tick makes this 15, the one frame with the sound, which is already too late for sparks.
  psp_store_u16(RECORD + AREA_PROP_BURST_COUNTER, 14);
  tick();
  EXPECT_EQ(sounds, (std::vector<u32>{36}));
  EXPECT_TRUE(created.empty());
}

TEST_F(BurstPropTest, CuesCallTheSpawnerOnTheirFrames) {
  struct Case {
    u32 role, a, b, frames, per_frame, ends;
  };
  // The end comes on the first frame past the first limit, and that frame spawns nothing. Role 4,
  // with limit 6, spawns on frames 1 to 6 and ends on 7. Role 5, with limit 25, spawns twice on
  // each even frame from 4 to 24, so 11 frames, and ends on 26.
  const Case cases[] = {{1, BURST_CUE1_TABLE_A, BURST_CUE1_TABLE_B, 1, 1, 2},
                        {2, BURST_CUE2_TABLE_A, BURST_CUE2_TABLE_B, 1, 1, 2},
                        {3, BURST_CUE3_TABLE_A, BURST_CUE3_TABLE_B, 1, 1, 2},
                        {4, BURST_CUE4_TABLE_A, BURST_CUE4_TABLE_B, 6, 1, 7},
                        {5, BURST_CUE5_TABLE_A, BURST_CUE5_TABLE_B, 11, 2, 26}};
  for (const Case& c : cases) {
    // Variant 2 gives 2 * 0.25 + 0.5 = 1.0, the scale expected of each spawn below.
    init(c.role, 2, 3);
    start();
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    spawns.clear();
    u32 frame = 0;
    // The cap makes a cue that never ends fail the frame check instead of hanging the test.
    while (alive() && frame < 100) {
      ++frame;
      tick();
    }
    EXPECT_EQ(frame, c.ends) << c.role;
    ASSERT_EQ(spawns.size(), c.frames * c.per_frame) << c.role;
    const u32 kind = c.role == 5 ? 4 : c.role - 1;
    for (const Spawn& s : spawns)
      EXPECT_EQ(s, (Spawn{kind, half(AREA_PROP_BURST_SECOND_LIMIT), RECORD + AREA_PROP_BURST_POSITION, c.a, c.b, 1.0f}));
  }
}

TEST_F(BurstPropTest, PairedCueSkipsOddAndEarlyFrames) {
  init(5, 0, 3);
  start();
  // Frame 2 is even but too early, 5 is late enough but odd, and 25 is odd and equal to the limit,
  // so it neither spawns nor ends.
  for (u32 c : {1u, 2u, 3u, 5u, 25u}) {
    psp_store_u16(RECORD + AREA_PROP_BURST_COUNTER, c - 1);
    tick();
  }
  EXPECT_TRUE(spawns.empty());
  psp_store_u16(RECORD + AREA_PROP_BURST_COUNTER, 3);
  tick();
  EXPECT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].scale, 0.5f);
}

TEST_F(BurstPropTest, SparkSpinsAndFalls) {
  psp_store_u8(RECORD + AREA_PROP_BURST_ROLE, 10);
  set(AREA_PROP_BURST_POSITION + 4, 100.0f);
  set(AREA_PROP_BURST_FALLEN, 0.0f);
  psp_store_u16(RECORD + AREA_PROP_BURST_COUNTER, 0);
  u32 adds = 0;
  fake_fn(eb::vec4_add::address, [&adds] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_PROP_BURST_ANGLES);
    EXPECT_EQ(guest_regs.r[R_A1], RECORD + AREA_PROP_BURST_ANGLES);
    EXPECT_EQ(guest_regs.r[R_A2], RECORD + AREA_PROP_BURST_SPIN);
    ++adds;
  });
  tick();
  // The total fall after c frames is 9.8 * c * c / 60, about 0.163 on frame 1 and 0.653 on frame
  // 2. Each step moves the spark only by the difference from the stored fall, so its height after
  // two frames is about 99.347.
  const f32 d1 = 9.8f * 1.0f / 60.0f;
  EXPECT_EQ(fl(AREA_PROP_BURST_POSITION + 4), 100.0f - (d1 - 0.0f));
  EXPECT_EQ(fl(AREA_PROP_BURST_FALLEN), d1);
  tick();
  const f32 d2 = 9.8f * 4.0f / 60.0f;
  EXPECT_EQ(fl(AREA_PROP_BURST_POSITION + 4), (100.0f - d1) - (d2 - d1));
  EXPECT_EQ(fl(AREA_PROP_BURST_FALLEN), d2);
  EXPECT_EQ(adds, 2u);
  set(AREA_PROP_BURST_POSITION + 4, -10.0f);
  tick();
  EXPECT_TRUE(alive()) << "-10 itself is not below";
  set(AREA_PROP_BURST_POSITION + 4, -10.5f);
  tick();
  EXPECT_FALSE(alive());
  // The height test comes first, so the tick that ends the spark neither spins it nor moves it.
  EXPECT_EQ(adds, 3u);
  EXPECT_EQ(fl(AREA_PROP_BURST_POSITION + 4), -10.5f);
}

// Each role's behaviour is a function of its own, entered from the run; each hands back the
// registers of whoever calls it.
TEST_F(BurstPropTest, RoleBehavioursKeepTheCallersRegisters) {
  fake_fn(eb::vec4_add::address, [] {});
  psp_store_u8(RECORD + AREA_PROP_BURST_VARIANT, 1);
  psp_store_u16(RECORD + AREA_PROP_BURST_FIRST_LIMIT, 20);
  psp_store_u16(RECORD + AREA_PROP_BURST_SECOND_LIMIT, 30);
  // Frame 4 suits all the behaviours at once: below the emitter's first limit, not past the cues'
  // limit, and an even frame from 4 on. They are entered directly, not through the run handler, so
  // the counter stays at 4.
  psp_store_u16(RECORD + AREA_PROP_BURST_COUNTER, 4);
  set(AREA_PROP_BURST_POSITION + 4, 100.0f);
  for (u32 i = 0; i < 16; ++i) psp_store_u8(BURST_SPARK_COUNTS + i, 0);
  // Variant 1's row starts at byte 4, so the emitter makes a single spark.
  psp_store_u8(BURST_SPARK_COUNTS + 4, 1);
  for (u32 address : {u32{lt::area_prop_burst_emit::address}, u32{lt::area_prop_burst_cue::address},
                      u32{lt::area_prop_burst_cue_pairs::address}, u32{lt::area_prop_burst_spark_step::address}}) {
    SCOPED_TRACE(address);
    // Set again on each pass, as a call may change the argument registers. Only the single cue
    // reads the two tables.
    reg(R_A0) = RECORD;
    reg(R_A1) = BURST_CUE1_TABLE_A;
    reg(R_A2) = BURST_CUE1_TABLE_B;
    run(address);
    EXPECT_TRUE(alive());
  }
  EXPECT_EQ(created.size(), 1u);
  // One from the single cue and two from the paired cue.
  EXPECT_EQ(spawns.size(), 3u);
}

TEST_F(BurstPropTest, QueuedUnlessTheGroupIsNegative) {
  fake_queue(RECORD, BURST_DRAW_STATE);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x2000);
  // The smallest and largest halfwords that are not negative when read as signed; 0xFFFF below
  // reads as -1.
  for (u32 group : {0u, 0x7FFFu}) {
    psp_store_u16(RECORD + AREA_PROP_BURST_MESH_GROUP, group);
    EXPECT_EQ(queue(lt::area_prop_burst_queue::address, RECORD),
              (std::vector<Queued>{{7, RECORD + AREA_PROP_BURST_POSITION, 0}}));
  }
  psp_store_u16(RECORD + AREA_PROP_BURST_MESH_GROUP, 0xFFFF);
  EXPECT_TRUE(queue(lt::area_prop_burst_queue::address, RECORD).empty());
  psp_store_u16(RECORD + AREA_PROP_BURST_MESH_GROUP, 0);
  // Even a valid group is not queued while the start handler is still installed.
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x1000);
  EXPECT_TRUE(queue(lt::area_prop_burst_queue::address, RECORD).empty());
}

TEST_F(BurstPropTest, DrawScalesTurnsAndColours) {
  // Wider than a byte on purpose: the part colour calls get the whole halfword, while model_draw
  // gets only its low byte, 0x15.
  psp_store_u16(RECORD + AREA_PROP_BURST_MESH_GROUP, 0x115);
  set(AREA_PROP_BURST_SCALE, 2.0f);
  const f32 pi2 = TWO_PI / 4.0f;
  set(AREA_PROP_BURST_ANGLES, pi2);  // about x a quarter turn
  set(AREA_PROP_BURST_ANGLES + 4, 0.0f);
  set(AREA_PROP_BURST_ANGLES + 8, pi2);  // then about z a quarter turn
  for (u32 i = 0; i < 3; ++i) set(AREA_PROP_BURST_POSITION + 4 * i, 10.0f + i);
  // Read from the low byte up: 0x10, 0x20, 0x30 for the second colour and 0x40 for the alpha.
  psp_store_u32(RECORD + AREA_PROP_BURST_COLOUR2, 0x40302010);
  std::vector<f32> matrix;
  std::vector<std::vector<u32>> log;
  // The matrix lies in the draw's stack frame, so it has to be copied during the call.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_fn(eb::model_part_alpha_set::address, [&] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(eb::model_part_color_set::address,
          [&] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  fake_fn(eb::model_part_color2_set::address,
          [&] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  fake_fn(eb::model_draw::address, [&] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  reg(R_A0) = RECORD;
  run(lt::area_prop_burst_draw::address);
  // The first number tags the call, so this also fixes the order: alpha and both colours are set
  // before the model is drawn.
  EXPECT_EQ(log, (std::vector<std::vector<u32>>{{3, MODEL, 0x115, 0x40},
                                                {4, MODEL, 0x115, 255, 255, 255},
                                                {5, MODEL, 0x115, 0x10, 0x20, 0x30},
                                                {6, MODEL, 0, MODEL_SET, 0x15}}));
  std::vector<u32> ge;
  for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) ge.push_back(psp_load_u32(a));
  // The depth write mask goes on before the model and off after it, with the other state word
  // changed and put back around it.
  EXPECT_EQ(ge, (std::vector<u32>{0xDBFF0006, 0xE7000001, 0xE7000000, 0xDBFF8007}));
  // diag(2) x Rx(90) x Rz(90): rows (0, 2, 0), (0, 0, 2), (2, 0, 0).
  const f32 want[16] = {0, 2, 0, 0, 0, 0, 2, 0, 2, 0, 0, 0, 10, 11, 12, 1};
  ASSERT_EQ(matrix.size(), 16u);
  // Not exact, as the sine and cosine of a rounded quarter turn are not exactly 1 and 0.
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], want[i], 1e-5) << i;
}

TEST_F(BurstPropTest, DrawTurnsAboutY) {
  set(AREA_PROP_BURST_SCALE, 1.0f);
  set(AREA_PROP_BURST_ANGLES, 0.0f);
  set(AREA_PROP_BURST_ANGLES + 4, TWO_PI / 4.0f);
  set(AREA_PROP_BURST_ANGLES + 8, 0.0f);
  std::vector<f32> matrix;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  for (u32 f : {u32{eb::model_part_alpha_set::address}, u32{eb::model_part_color_set::address},
                u32{eb::model_part_color2_set::address}, u32{eb::model_draw::address}})
    fake_fn(f, [] {});
  reg(R_A0) = RECORD;
  run(lt::area_prop_burst_draw::address);
  ASSERT_EQ(matrix.size(), 16u);
  // A quarter turn about y sends x to -z and z to x; the signs at 2 and 8 tell it from a turn the
  // other way.
  EXPECT_NEAR(matrix[2], -1.0f, 1e-5);
  EXPECT_NEAR(matrix[8], 1.0f, 1e-5);
}

TEST_F(BurstPropTest, DestructorWalksTheTablesDown) {
  reg(R_A0) = RECORD;
  run(lt::area_prop_burst_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
  EXPECT_EQ(reg(R_V0), RECORD);
  // A record of 0 is accepted and handed back in v0.
  reg(R_A0) = 0;
  run(lt::area_prop_burst_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
