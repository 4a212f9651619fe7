// The em75 beam's step: its start and end points on joint 31 and its length by frame, the tracks,
// the interval walk and the periodic impact with its two effects, the debris attempts after the
// first impact, the drawing slot, and the end by motion, age, record phase or a missing owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_task_object_e.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

constexpr u32 BEAM = 0x08C00000, OWNER = 0x08C10000, SLOTS = 0x08C20000, SLOT = 0x08C30000;
constexpr u32 BASIS = 0x08C40000, MANAGER = 0x08C50000, TASKS = 0x08C60000, STATE = 0x08C70000;
constexpr u32 SOUNDS = 0x08C80000, WORK = 0x08C90000, CACHE = 0x08CA0000, MAP = 0x08CB0000;
constexpr u32 BLOCK = 0x08D00000, PIECE = 0x08D10000;
constexpr u32 OWNER_SLOT = 3, MOTION = 1077, KIND = 75;
// The step opens a 128-byte frame, so its own stack pointer lies this far below the top. The fakes
// find its stack quads from here: the end offset at +16, the hit point at +32, the rotation at +48
// and the scale at +64. A change to the frame's size or layout must be made here too.
constexpr u32 SP = GuestTest::STACK_TOP - 128;  // the step's frame

// One call of the effect spawner, with the values copied out while the call runs. The step fills
// the same rotation and scale quads again for the second effect, so keeping their addresses would
// lose the first one's numbers.
struct Effect {
  u32 code, e1, e2, a3, t0;
  f32 rot_y, rot_z, scale;
  u32 data_a, data_b;
};

// Sets up one beam with a live owner and replaces the functions the step calls by fakes. Each fake
// checks its arguments; those whose order matters also add a word to `trace`. A test steers the
// outcome through `hit`, `cache_slot`, `block`, `placed` and `piece`, then reads the beam's fields
// after step().
class Em75BeamStepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // The actor table holds 4-byte pointers, so index 3 puts the owner at +12 of it. The beam
    // stores just the index, and the step looks its owner up from that on each run.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * OWNER_SLOT, OWNER);
    psp_store_u8(BEAM + TASK_OBJECT_OWNER_INDEX, OWNER_SLOT);
    psp_store_u8(BEAM + TASK_OBJECT_CLASS_CODE, 52);
    psp_store_u8(BEAM + TASK_OBJECT_KIND, 1);
    psp_store_u8(BEAM + TASK_OBJECT_ROW_PHASE, 1);
    psp_store_u32(BEAM + TASK_OBJECT_DRAW_ENTRY, SLOT);
    psp_store_u32(SLOT + TASK_SLOT_FLAGS, 7);
    psp_store_u16(BEAM + EM75_TASK_OBJECT_E_BEAM_MOTION, MOTION);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, MOTION);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    // The start offset (0, 100, 50, 7); the basis scales x, y and z by 2, 3 and 4.
    store4(EM75_TASK_E_BEAM_OFFSET, 0.0f, 100.0f, 50.0f, 7.0f);
    // Fills just the diagonal, at +0, +20 and +40 of the 16-byte rows. With unequal factors, a
    // swapped axis or row shows up in the expected positions.
    for (u32 r = 0; r < 3; ++r) psp_store_float(BASIS + 16 * r + 4 * r, 2.0f + r);
    intervals({{10, 1}, {20, 5}, {0, 0}});
    // One sound number per debris attempt, so "sound 40" in the trace means attempt 0 and "sound
    // 45" attempt 5.
    for (u32 k = 0; k < 6; ++k) psp_store_u8(EM75_TASK_E_BEAM_SOUNDS + k, 40 + k);
    // A byte with its top bit set shows that the step sign-extends it: the sound request must
    // receive 0xFFFFFFFE, not 0xFE.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xFE);
    store4(EM75_TASK_E_BEAM_END_STATE, 0, 0, 0, 0);
    // A mark in the end image's first word. Finding 0xE1 in the beam's state record afterwards
    // tells that the beam ended and the image was copied.
    psp_store_u32(EM75_TASK_E_BEAM_END_STATE, 0xE1);
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 31u);
      trace.push_back("joint");
      reg(R_V0) = BASIS;
    });
    // Writes x, y and z but leaves w alone, so the start point's w carries over from whatever the
    // beam held before the step.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), BEAM + TASK_OBJECT_SECOND_POSITION);
      EXPECT_EQ(reg(R_A2), 31u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 1000.0f * (k + 1));
    });
    // Reads and writes one component at a time, which keeps it right when the target is also the
    // first operand, as in the step's start point sum.
    fake_fn(eb::vec4_add::address, [] {
      for (u32 k = 0; k < 16; k += 4)
        psp_store_float(guest_regs.r[R_A0] + k, psp_load_float(guest_regs.r[R_A1] + k) + psp_load_float(guest_regs.r[R_A2] + k));
    });
    fake_fn(eb::keyframe_track_lookup_scalar::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), EM75_TASK_E_BEAM_SCROLL_TRACK);
      EXPECT_EQ(reg(R_A2), BEAM + EM75_TASK_OBJECT_E_BEAM_SCROLL);
      tracks.push_back(guest_regs.f[12]);
    });
    fake_fn(eb::keyframe_track_lookup_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), EM75_TASK_E_BEAM_SCALE_TRACK);
      EXPECT_EQ(reg(R_A2), BEAM + EM75_TASK_OBJECT_E_BEAM_SCALE);
      tracks.push_back(guest_regs.f[12]);
    });
    // Serves both the periodic impact and the debris attempt, which pass the same arguments and
    // look alike in the trace. The hit point is written even on a miss; the step goes by the
    // result alone and takes 1 as a hit.
    fake_fn(gs::collision_segment_probe::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), BEAM + TASK_OBJECT_SECOND_POSITION);
      EXPECT_EQ(reg(R_A2), BEAM + TASK_OBJECT_POSITION);
      EXPECT_EQ(reg(R_A3), SP + 32);
      trace.push_back("probe");
      store4(reg(R_A3), 11.0f, 22.0f, 33.0f, 44.0f);
      reg(R_V0) = hit;
    });
    fake_fn(eb::loader_cache_slot_find::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), KIND);
      reg(R_V0) = cache_slot;
    });
    fake_fn(eb::random_fraction::address, [this] {
      trace.push_back("fraction");
      guest_regs.f[0] = 0.5f;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      trace.push_back("random16");
      reg(R_V0) = 0x14000;  // a quarter turn in the low 16 bits
    });
    // The extreme value -1 gives the second effect the full tilt of 25 degrees, -0.436332 radians
    // about z.
    fake_fn(eb::random_signed_fraction::address, [this] {
      trace.push_back("signed");
      guest_regs.f[0] = -1.0f;
    });
    // Checks what both effects have in common and records the rest. The two data words are the
    // stacked arguments, so they are read at +0 and +4 of the stack pointer during the call.
    fake_fn(gs::spawn_class21_b::address, [this] {
      EXPECT_EQ(reg(R_T1), SP + 32);
      EXPECT_EQ(reg(R_T2), SP + 48);
      EXPECT_EQ(reg(R_T3), SP + 64);
      EXPECT_EQ(psp_load_float(reg(R_T1)), 11.0f);
      EXPECT_EQ(psp_load_float(reg(R_T2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_T2) + 12), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_T3)), psp_load_float(reg(R_T3) + 8));
      EXPECT_EQ(psp_load_float(reg(R_T3) + 12), 0.0f);
      trace.push_back("effect");
      effects.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), psp_load_float(reg(R_T2) + 4),
                         psp_load_float(reg(R_T2) + 8), psp_load_float(reg(R_T3)), psp_load_u32(reg(R_SP)),
                         psp_load_u32(reg(R_SP) + 4)});
    });
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS + TASK_OBJECT_MANAGER_HEAP);
      EXPECT_EQ(reg(R_A1), 336u);
      EXPECT_EQ(reg(R_A2), 16u);
      trace.push_back("alloc");
      reg(R_V0) = block;
    });
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 336u);
    });
    fake_fn(gt::task_object_placement::address, [this] {
      EXPECT_EQ(reg(R_A0), 336u);
      EXPECT_EQ(reg(R_A1), BLOCK);
      reg(R_V0) = placed;
    });
    fake_fn(em::em75_task_e_construct::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      reg(R_V0) = piece;
    });
    // A test that lets a piece be made must first store 0x85 in the beam's debris byte, or the
    // check of a3 fails. The other tests stop before this call.
    fake_fn(em::em75_task_e_init::address, [this] {
      EXPECT_EQ(reg(R_A0), PIECE);
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_A3), 0xFFFFFF85u);  // the byte 0x85 sign-extended
      EXPECT_EQ(reg(R_T0) | reg(R_T1) | reg(R_T2), 0u);
      trace.push_back("init");
    });
    // The cosine comes back in f0 and the step must hand it on in f12; the next fake checks for
    // the same -0.25.
    fake_fn(eb::player_direction_cosine::address, [this] {
      EXPECT_EQ(reg(R_A1), SP + 16);
      EXPECT_EQ(reg(R_A2), BEAM + TASK_OBJECT_POSITION);
      guest_regs.f[0] = -0.25f;
    });
    fake_fn(eb::sound_level_byte_set::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(guest_regs.f[12], -0.25f);
    });
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = 0x55;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 0x55u);
      EXPECT_EQ(reg(R_T0), 52u);
      EXPECT_EQ(reg(R_T1), SP + 32);
      EXPECT_EQ(reg(R_T2), 17u);
      trace.push_back("sound " + std::to_string(reg(R_A1)));
    });
    // Works out its answer from the words in memory instead of returning a set value, so a test
    // chooses the result by what it stores. It compares bits, so a negative zero counts as
    // nonzero.
    fake_fn(eb::vec3_bits_nonzero::address, [] {
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }
  static void store4(u32 at, f32 x, f32 y, f32 z, f32 w) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
    psp_store_float(at + 12, w);
  }
  // Writes (limit, interval) records of 8 bytes from the table's start and adds no terminator: the
  // caller must end the rows with a limit of 0 or less, or the walk runs on into older records.
  static void intervals(std::vector<std::pair<u32, u32>> rows) {
    for (u32 k = 0; k < rows.size(); ++k) {
      psp_store_u32(EM75_TASK_E_BEAM_INTERVALS + 8 * k, rows[k].first);
      psp_store_u32(EM75_TASK_E_BEAM_INTERVALS + 8 * k + 4, rows[k].second);
    }
  }
  // Runs the step once at the given frame. The recordings start afresh, but the beam's timer,
  // attempt count, impact flag and phase carry over from step to step. The counter is stored as 16
  // bits, so 0xFFFF is frame -1.
  void step(u32 frame) {
    trace.clear();
    tracks.clear();
    effects.clear();
    psp_store_u16(BEAM + TASK_OBJECT_FRAME_COUNTER, frame);
    reg(R_A0) = BEAM;
    call(em::em75_task_e_beam::address);
  }
  f32 at(u32 offset) { return psp_load_float(BEAM + offset); }
  // The step counts its debris attempts in the field that TASK_OBJECT_OWNER_JOINT names here.
  u32 attempts() { return psp_load_u16(BEAM + TASK_OBJECT_OWNER_JOINT); }
  // Read as signed because the first impact sets the timer to -6, stored as 0xFFFA.
  s32 timer() { return static_cast<s16>(psp_load_u16(BEAM + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER)); }
  std::vector<std::string> trace;
  std::vector<f32> tracks;
  std::vector<Effect> effects;
  // By default the probe misses, the owner's file is in cache slot 2 and a piece can be made.
  // Setting `block`, `placed` or `piece` to 0 makes the allocation, the placement or the
  // constructor fail.
  u32 hit = 0, cache_slot = 2, block = BLOCK, placed = BLOCK, piece = PIECE;
};

TEST_F(Em75BeamStepTest, TheBeamGrowsAlongJoint31InTenFrames) {
  const f32 s5 = std::sin(0.0872665f), c5 = std::cos(0.0872665f);
  struct Case {
    u32 frame;
    f32 length;
  };
  // Below frame 10 the length is c / 10 x 9000, so frame 9 gives 8100; from frame 10 on it stays
  // at 9000. Both sides of that change are covered.
  const Case CASES[] = {{0, 0.0f}, {1, 900.0f}, {5, 4500.0f}, {9, 8100.0f}, {10, 9000.0f}, {30, 9000.0f}};
  // The remainders by 7 of frames 1, 5, 9, 10 and 30 are 1, 5, 2, 3 and 2. Frame 0 does probe, but
  // `hit` is 0, so no impact follows.
  intervals({{100, 7}, {0, 0}});  // no impact on these frames but 0
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    // Set again for each case because the step adds the offset's 7 to it; otherwise the second
    // case would find 15 instead of 8.
    psp_store_float(BEAM + TASK_OBJECT_SECOND_POSITION + 12, 1.0f);  // the joint's position leaves w
    step(c.frame);
    // The start: the joint's position plus the offset turned down 5 degrees and scaled by the basis.
    EXPECT_NEAR(at(TASK_OBJECT_SECOND_POSITION), 1000.0f, 1e-3);
    // The step turns by a negative angle, so with a positive s5 the z part is added here and the y
    // part subtracted on the next line. For the offset (100, 50) this gives y = 2000 + 3 x 103.977
    // = 2311.93 and z = 3000 + 4 x 41.094 = 3164.38.
    EXPECT_NEAR(at(TASK_OBJECT_SECOND_POSITION + 4), 2000.0f + 3.0f * (100.0f * c5 + 50.0f * s5), 1e-2);
    EXPECT_NEAR(at(TASK_OBJECT_SECOND_POSITION + 8), 3000.0f + 4.0f * (50.0f * c5 - 100.0f * s5), 1e-2);
    EXPECT_EQ(at(TASK_OBJECT_SECOND_POSITION + 12), 8.0f);  // 1 + the offset's w
    // The end: the start plus the length along the turned z axis.
    EXPECT_NEAR(at(TASK_OBJECT_POSITION) - at(TASK_OBJECT_SECOND_POSITION), 0.0f, 1e-3);
    EXPECT_NEAR(at(TASK_OBJECT_POSITION + 4) - at(TASK_OBJECT_SECOND_POSITION + 4), 3.0f * c.length * s5, 0.05);
    EXPECT_NEAR(at(TASK_OBJECT_POSITION + 8) - at(TASK_OBJECT_SECOND_POSITION + 8), 4.0f * c.length * c5, 0.05);
    EXPECT_EQ(tracks, (std::vector<f32>{static_cast<f32>(c.frame), static_cast<f32>(c.frame)}));
    // The drawing slot is queued and takes the start point.
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_FLAGS), 3u);
    for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_POSITION + k), psp_load_u32(BEAM + TASK_OBJECT_SECOND_POSITION + k));
    EXPECT_EQ(trace.front(), "joint");
    // The basis is fetched once for the start point and once for the end point.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "joint"), 2);
  }
}

TEST_F(Em75BeamStepTest, TheIntervalDecidesWhenTheBeamProbes) {
  struct Case {
    u32 frame;
    bool probes;
  };
  // Intervals 1 below frame 10, 5 below 20, none from 20 on.
  const Case CASES[] = {{0, true}, {3, true}, {9, true}, {10, true}, {12, false}, {15, true}, {19, false}, {20, false}, {25, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    step(c.frame);
    // The impact flag stays 0 in this test, so the debris step adds no probe of its own and the
    // count is the periodic one alone.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "probe"), c.probes ? 1 : 0);
  }
  intervals({{1, 3}, {0, 0}});  // a limit of 1 holds frame 0
  step(0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "probe"), 1);
  intervals({{0, 3}});  // the first record ends the walk
  step(0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "probe"), 0);
  intervals({{10, 0}, {0, 0}});  // an interval of 0: c is the remainder
  step(0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "probe"), 1);
  step(4);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "probe"), 0);
}

TEST_F(Em75BeamStepTest, AnImpactMakesTwoEffectsAndStartsTheDebrisTimer) {
  hit = 1;
  // A block would lead on to the init fake, which expects a debris byte that this test does not
  // set.
  block = 0;  // the debris attempt of the first impact makes no piece here
  psp_store_u16(BEAM + TASK_OBJECT_OWNER_YAW, 0x8000);
  psp_store_u16(BEAM + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER, 1);  // moved on by the debris step
  step(3);
  ASSERT_EQ(effects.size(), 2u);
  // Cache slot 2 selects the third entry of each table: 2 x 32 bytes into the models and 2 x 16
  // bytes into the draws.
  const u32 e1 = MANAGER + OBJECT_MANAGER_SET2_MODELS + 64, e2 = MANAGER + OBJECT_MANAGER_SET2_DRAWS + 32;
  const Effect& a = effects[0];
  EXPECT_EQ(a.code, 0x1008u);
  EXPECT_EQ(a.e1, e1);
  EXPECT_EQ(a.e2, e2);
  EXPECT_EQ(a.a3, 1u);
  EXPECT_EQ(a.t0, 6u);
  EXPECT_NEAR(a.rot_y, 1.5707964f, 1e-6);
  EXPECT_EQ(a.rot_z, 0.0f);
  EXPECT_NEAR(a.scale, 0.8f, 1e-6);  // 0.7 + 0.2 x 0.5
  EXPECT_EQ(a.data_a, EM75_TASK_E_BEAM_IMPACT_A);
  EXPECT_EQ(a.data_b, EM75_TASK_E_BEAM_IMPACT_A_DATA);
  const Effect& b = effects[1];
  EXPECT_EQ(b.code, 0x100Cu);
  EXPECT_EQ(b.e1, e1);
  EXPECT_EQ(b.a3, 2u);
  EXPECT_EQ(b.t0, 14u);
  EXPECT_NEAR(b.rot_y, 3.1415927f, 1e-6);  // the owner's facing at creation
  EXPECT_NEAR(b.rot_z, -0.436332f, 1e-6);
  EXPECT_NEAR(b.scale, 0.85f, 1e-6);  // 0.7 + 0.3 x 0.5
  EXPECT_EQ(b.data_a, EM75_TASK_E_BEAM_IMPACT_B);
  EXPECT_EQ(b.data_b, EM75_TASK_E_BEAM_IMPACT_B_DATA);
  // The second "probe" belongs to the debris step. It runs in the same step as the first impact,
  // because the timer has just become -6 and that divides by 6.
  EXPECT_EQ(trace, (std::vector<std::string>{"joint", "joint", "probe", "fraction", "random16", "effect", "fraction",
                                             "signed", "effect", "probe", "alloc"}));
  EXPECT_EQ(psp_load_u8(BEAM + EM75_TASK_OBJECT_E_BEAM_IMPACT), 1u);
  EXPECT_EQ(timer(), -5);  // -6, then one more
  // A later impact leaves the timer; a file in no cache slot makes no effects.
  cache_slot = 0xFFFFFFFF;
  // The interval is still 1, so this is an impact again, but the flag is already set and the timer
  // is not put back to -6. At -5 no debris attempt is due either.
  step(4);
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(timer(), -4);
  hit = 0;
  psp_store_u8(BEAM + EM75_TASK_OBJECT_E_BEAM_IMPACT, 0);
  step(5);
  EXPECT_EQ(psp_load_u8(BEAM + EM75_TASK_OBJECT_E_BEAM_IMPACT), 0u);
  EXPECT_EQ(timer(), -4);  // no debris step before the first impact
}

TEST_F(Em75BeamStepTest, DebrisAttemptsComeEverySixthFrameUpToSix) {
  intervals({{0, 0}});
  // With no periodic impacts from the empty interval table, the flag is set by hand; the probes
  // seen here are then the debris step's own.
  psp_store_u8(BEAM + EM75_TASK_OBJECT_E_BEAM_IMPACT, 1);
  psp_store_u8(BEAM + EM75_TASK_OBJECT_E_BEAM_DEBRIS_BYTE, 0x85);
  psp_store_u16(BEAM + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER, 0xFFFA);
  hit = 1;
  step(5);
  EXPECT_EQ(trace, (std::vector<std::string>{"joint", "joint", "probe", "alloc", "init", "sound 40"}));
  EXPECT_EQ(psp_load_u8(PIECE + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT), 0u);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(PIECE + EM75_TASK_OBJECT_E_ORIGIN + 4 * k), 11.0f * (k + 1));
  EXPECT_EQ(attempts(), 1u);
  EXPECT_EQ(timer(), -5);
  int made = 1;
  // The timer is the frame minus 11, so attempts fall on frames 5, 11, 17, 23, 29 and 35. They
  // would be due again from frame 41 on, but the count of 6 stops them. The loop goes past frame
  // 43 on purpose: the step still runs its debris part when called after the beam's end.
  for (u32 f = 6; f < 60; ++f) {
    step(f);
    made += static_cast<int>(std::count(trace.begin(), trace.end(), "init"));
  }
  EXPECT_EQ(attempts(), 6u);
  EXPECT_EQ(made, 6);
  EXPECT_EQ(psp_load_u8(PIECE + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT), 5u);
  // A probe that misses, no heap, no placement or no object: the attempt counts, nothing else.
  struct Case {
    u32 hit, block, placed, piece;
    std::vector<std::string> trace;
  };
  // The last two rows expect the same trace, since the placement and constructor fakes record
  // nothing; the missing "init" is what shows that the step gave up.
  const Case CASES[] = {
      {0, BLOCK, BLOCK, PIECE, {"joint", "joint", "probe"}},
      {1, 0, BLOCK, PIECE, {"joint", "joint", "probe", "alloc"}},
      {1, BLOCK, 0, PIECE, {"joint", "joint", "probe", "alloc"}},
      {1, BLOCK, BLOCK, 0, {"joint", "joint", "probe", "alloc"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.hit << " " << c.block << " " << c.placed << " " << c.piece);
    psp_store_u16(BEAM + TASK_OBJECT_OWNER_JOINT, 2);
    // 12 divides by 6, so an attempt is due at once, whatever the frame.
    psp_store_u16(BEAM + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER, 12);
    hit = c.hit;
    block = c.block;
    placed = c.placed;
    piece = c.piece;
    step(1);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(attempts(), 3u);
    EXPECT_EQ(timer(), 13);
  }
}

TEST_F(Em75BeamStepTest, TheBeamEndsWhenTheOwnerLeavesItsMotionOrAtFrame43) {
  intervals({{0, 0}});
  struct Case {
    u32 frame, motion, phase;
    bool ends;
  };
  // Each ending row breaks one condition alone: the age, the owner's motion or the phase. The last
  // row is frame -1, which must compare as signed to stay below 43, and its phase 2 shows that a
  // nonzero phase is kept as it is.
  const Case CASES[] = {{42, MOTION, 1, false}, {43, MOTION, 1, true}, {0, MOTION + 1, 1, true}, {5, MOTION, 0, true},
                        {0xFFFF, MOTION, 2, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.frame << " " << c.motion << " " << c.phase);
    // A value unlike 0xE1, restored for each case, so that a state left over from an earlier end
    // cannot pass for a new one.
    psp_store_u32(BEAM + TASK_OBJECT_STATE, 0x57);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.motion);
    psp_store_u8(BEAM + TASK_OBJECT_ROW_PHASE, c.phase);
    step(c.frame);
    EXPECT_EQ(psp_load_u32(BEAM + TASK_OBJECT_STATE), c.ends ? 0xE1u : 0x57u);
    EXPECT_EQ(psp_load_u8(BEAM + TASK_OBJECT_ROW_PHASE), c.ends ? 0u : c.phase);
  }
  // An all-zero image leaves the state record as it is.
  psp_store_u32(EM75_TASK_E_BEAM_END_STATE, 0);
  // The phase is raised again so that its return to 0 can be seen: it is cleared even when the
  // image is not copied.
  psp_store_u8(BEAM + TASK_OBJECT_ROW_PHASE, 1);
  step(43);
  EXPECT_EQ(psp_load_u32(BEAM + TASK_OBJECT_STATE), 0x57u);
  EXPECT_EQ(psp_load_u8(BEAM + TASK_OBJECT_ROW_PHASE), 0u);
}

TEST_F(Em75BeamStepTest, WithoutAnOwnerTheBeamEndsAtOnce) {
  // Neither index yields an owner, so the step goes straight to its end.
  for (u32 slot : {20u, 255u}) {
    SCOPED_TRACE(slot);
    psp_store_u8(BEAM + TASK_OBJECT_OWNER_INDEX, slot);
    psp_store_u8(BEAM + TASK_OBJECT_ROW_PHASE, 1);
    step(0);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(psp_load_u32(BEAM + TASK_OBJECT_STATE), 0xE1u);
    EXPECT_EQ(psp_load_u8(BEAM + TASK_OBJECT_ROW_PHASE), 0u);
    // The slot's flags keep their 7 because the owner is tested before the step touches the
    // drawing slot.
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_FLAGS), 7u);
  }
}

}  // namespace
