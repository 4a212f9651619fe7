// Class 0x1c's per-frame update of the part kinds, run whole with its second half: the slots
// hidden, each kind's object phase (joint following, states, children, hiding), the part loop's
// kind cases with the curve indices they hand to the per-part steps, and the frame it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses of the pieces one frame touches. A part i sits at OBJECT + 96 + 96 * i, so part
// 2 is at OBJECT + 288, and the object's own fields resume at +1120, past the parts that these
// tests clear.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 PARTS = OBJECT + 96;
constexpr u32 OWNER = 0x08D20000;
constexpr u32 OWNER_VTABLE = 0x08D21000;
constexpr u32 MATRIX = 0x08D30000;
constexpr u32 SLOTS = 0x08D40000;
constexpr u32 DURATIONS = 0x08D50000;
constexpr u32 GAME_STATE = 0x08C60000;
constexpr u32 TASK_MANAGER = 0x08C70000;
// Owner virtuals +88, +92, +96.
constexpr u32 VIRTUAL_88 = 0x08D60000, VIRTUAL_92 = 0x08D60010, VIRTUAL_96 = 0x08D60020;

constexpr u32 FINISH_B = 0x09CA2488;  // the motion every kind's table entry names here
// The two bases are ten apart so that a scale index and a colour index cannot pass for each other
// in an expected list. An untouched part reads as {part, 10, 20}.
constexpr u32 SIZE_BASE = 10, COLOUR_BASE = 20;

constexpr u32 CASE_KIND3 = 0x09CA06C8, CASE_SKIP_A = 0x09CA07FC, CASE_SKIP_B = 0x09CA0844,
              CASE_ALL = 0x09CA088C, CASE_SUB = 0x09CA08C8, CASE_STEP_A = 0x09CA0908,
              CASE_STEP_B = 0x09CA0958;

// The state records of the hide steps.

struct Tracked {
  // One entry per part whose two curves were evaluated in a frame. The part number is worked out
  // from the address the curve writes to, and key and colour are the low 16 bits of the curve
  // pointers, which SetUp makes equal to the table index.
  u32 part, key, colour;
  bool operator==(const Tracked&) const = default;
};
struct Spawned {
  // Register values at the moment of the spawn call. In the variant that takes a second point, a1
  // holds the address of that point and not a heading, so tests of that variant look at directions
  // instead.
  u32 kind, a1, owner_kind;
  f32 size;
  f32 x, y, z;
};

class Class1cFrameTest : public ManagedObjectsTest {
 protected:
  // Installs the fakes once per test. They assert their arguments themselves, so a wrong pointer
  // fails inside the frame, and they record into the members below, which outlive a call to
  // prepare.
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    // Each table entry is a tag with its own index in the low half, such as 0x0A00000C for entry
    // 12. The curve fakes mask with 0xFFFF to get the index back, so no real curve data is needed.
    for (u32 i = 0; i < 138; ++i) psp_store_u32(CLASS1C_SIZE_CURVES + 4 * i, 0x0A000000 | i);
    for (u32 i = 0; i < 140; ++i) psp_store_u32(CLASS1C_COLOUR_CURVES + 4 * i, 0x0B000000 | i);
    for (u32 k = 0; k < 46; ++k) psp_store_u32(CLASS1C_FRAME_OTHER_KINDS_CLASS1C_MOTIONS + 4 * k, FINISH_B);
    // The tracks of one part: its scale curve, then its colour curve (colour mode 1).
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // The scale goes to part + 64, so an output at PARTS + 256 gives (256 - 64) / 96 = part 2.
      // The entry waits in pending until the colour call completes it.
      pending = {(reg(R_A2) - 64 - PARTS) / 96, reg(R_A1) & 0xFFFF, 0};
    });
    // Finishes the entry that the scale fake began, and so relies on scale coming before colour
    // for the same part. The check on part + 32 fails if the two calls belong to different parts,
    // and a part that gets no colour call leaves no entry in tracked.
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A3), PARTS + 96 * pending.part + 32);
      pending.colour = reg(R_A1) & 0xFFFF;
      tracked.push_back(pending);
    });
    fake_fn(gs::class1c_follow_owner_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++live_checks;
      reg(R_V0) = live;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = matches;
    });
    fake_fn(gs::class1c_particles_all_ended::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++done_checks;
      reg(R_V0) = all_done;
    });
    fake_fn(gs::class1c_particles_ended_from2::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++done_checks;
      reg(R_V0) = from2_done;
    });
    fake_fn(gs::class1c_particles_restart::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++restarts;
    });
    // Shares the restarts counter with the restart fake above, so kind 12 and kind 29 tests read
    // the same member. The state byte must already be 1 on entry, which fixes the order of the
    // store and the call.
    fake_fn(gs::class1c_particles_launch_kind29::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u) << "state 1 before the launch";
      ++restarts;
    });
    // The x coordinate encodes the joint, as 1 + joint, so a position test also proves which joint
    // was used: joint 2 gives 3 and joint 4 gives 5. The fourth component is 4 to tell a copied w
    // from the object's own 1.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A2));
      const f32 p[4] = {1.0f + static_cast<f32>(reg(R_A2)), 2.0f, 3.0f, 4.0f};
      for (u32 k = 0; k < 4; ++k) psp_store_float(reg(R_A1) + 4 * k, p[k]);
    });
    // Takes the joint in the second argument, where the position call takes it in the third. Both
    // record into joints, so a test can state the whole sequence of joints asked for in a frame.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A1));
      reg(R_V0) = MATRIX;
    });
    // The point is read while the call is in progress, so the recorded coordinates do not depend
    // on what the guest code later does with that memory.
    const auto spawn = [this] {
      spawned.push_back({reg(R_A2), reg(R_A1), reg(R_A3), guest_regs.f[12], psp_load_float(reg(R_A0)),
                         psp_load_float(reg(R_A0) + 4), psp_load_float(reg(R_A0) + 8)});
    };
    fake_fn(gs::managed_object_spawn_class_c::address, spawn);
    fake_fn(gs::spawn_class1c_with_point::address, [this, spawn] {
      spawn();
      for (u32 k = 0; k < 3; ++k) directions.push_back(psp_load_float(reg(R_A1) + 4 * k));
    });
    // Gives a recognisable value that the sound fake below expects in its fourth argument, which
    // ties the two calls together.
    fake_fn(eb::model_draw_flags::address, [] { guest_regs.r[R_V0] = 0x55; });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);  // the signed byte of owner kind 9
      EXPECT_EQ(reg(R_A3), 0x55u);
      EXPECT_EQ(reg(R_T0), 0x1Cu);
      EXPECT_EQ(reg(R_T2), 3u);
      sounds.push_back(reg(R_A1));
      sound_points.push_back(psp_load_float(reg(R_T1)));
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A2), OBJECT + 16);
      EXPECT_EQ(reg(R_A3), 3u);
      ++task_objects;
    });
    // Entry v of answers and virtual_calls belongs to the virtual at +88 + 4 * v: index 0 is +88,
    // index 1 is +92 and index 2 is +96.
    const u32 virtuals[3] = {VIRTUAL_88, VIRTUAL_92, VIRTUAL_96};
    for (u32 v = 0; v < 3; ++v) {
      psp_store_u32(OWNER_VTABLE + 88 + 4 * v, virtuals[v]);
      fake_fn(virtuals[v], [this, v] {
        EXPECT_EQ(reg(R_A0), OWNER);
        ++virtual_calls[v];
        reg(R_V0) = answers[v];
      });
    }
  }

  // An object of KIND with N parts (each at timer 0, colour mode 1, its own slot), its case
  // table entry CASE (0: none), the owner and its joint matrix.
  void prepare(u32 kind, u32 n, u32 part_case = 0, u32 durations = 0) {
    // Clears the object with its parts before the fields are set, so tests must write their own
    // values after this call. Recorders, answers and handler records are not reset here, and tests
    // that loop over cases clear those they check.
    for (u32 a = OBJECT; a < OBJECT + 1136; a += 4) psp_store_u32(a, 0);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x1C000005);
    psp_store_u8(OBJECT + 36, kind);
    // Bit 0x10 is the one drawn() reads. A hidden object is expected to keep the other two bits,
    // which leaves 0x3.
    psp_store_u32(OBJECT + 72, 0x13);
    psp_store_float(OBJECT + 60, 0.5f);
    psp_store_u8(OBJECT + 1120, 9);
    const f32 pos[4] = {100.0f, 200.0f, 300.0f, 1.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, pos[k]);
    // The per-kind tables are indexed by the kind itself with halfword entries, so kind 5 uses
    // byte offset 10. They lie outside the object and keep their values from one prepare to the
    // next.
    psp_store_u16(CLASS1C_RECORD_COUNTS + 2 * kind, n);
    psp_store_u16(CLASS1C_SIZE_CURVE_INDICES + 2 * kind, SIZE_BASE);
    psp_store_u16(CLASS1C_COLOUR_CURVE_INDICES + 2 * kind, COLOUR_BASE);
    psp_store_u32(CLASS1C_PHASE_DURATIONS + 4 * kind, durations);
    // The case table begins at kind 3, so kind 5 is entry 2. For kinds outside 3 to 45 there is no
    // entry, and writing one would land outside the table.
    if (kind >= 3 && kind <= 45) psp_store_u32(CLASS1C_PART_CASES + 4 * (kind - 3), part_case);
    for (u32 i = 0; i < n; ++i) {
      const u32 p = PARTS + 96 * i;
      psp_store_u8(p + 16, 1);
      psp_store_u16(p + 2, 5);  // past its phase's first frame
      psp_store_u32(p + 80, SLOTS + 48 * i);
      // A slot starts as 0x3. The frame first sets bit 0x4 on it, giving 0x7, and a part that is
      // stepped clears the bit again, so the final value tells whether the part was shown.
      psp_store_u32(SLOTS + 48 * i + 4, 0x3);
    }
    psp_store_u32(OWNER, OWNER_VTABLE);
    psp_store_u8(OWNER + 488, 9);
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 9, 0xFE);
    // The owner's numbers are all different, so a copied value shows its source: 50 at +516 is the
    // height the ground limit is measured from, 2.5 at +544 becomes the size after a restart, and
    // 40 at +716 is the ground height.
    psp_store_float(OWNER + 516, 50.0f);
    psp_store_float(OWNER + 544, 2.5f);
    psp_store_float(OWNER + 716, 40.0f);
    psp_store_u16(OWNER + 500, 0x1234);
    // Elements 1 to 16 in memory order: the first three rows start at 1, 5 and 9 and the
    // translation at 13, so a mixed-up row or column changes the result.
    for (u32 k = 0; k < 16; ++k) psp_store_float(MATRIX + 4 * k, static_cast<f32>(k + 1));
  }
  void run_frame() {
    reg(R_A0) = OBJECT;
    run(gs::class1c_frame_other_kinds::address);
  }
  static bool drawn() { return (psp_load_u32(OBJECT + 72) & 0x10) != 0; }
  static u32 state_of() { return psp_load_u32(OBJECT + 76); }
  static u32 slot_flags(u32 i) { return psp_load_u32(SLOTS + 48 * i + 4); }
  static u32 part_timer(u32 i) { return psp_load_u16(PARTS + 96 * i + 2); }

  // State shared by the two curve fakes: set by the scale call and pushed to tracked by the colour
  // call.
  Tracked pending{};
  std::vector<Tracked> tracked;
  std::vector<Spawned> spawned;
  std::vector<f32> directions;
  std::vector<u32> joints, sounds;
  std::vector<f32> sound_points;
  // The defaults describe an ordinary frame: the owner is live and matches its record, and the
  // parts are not done. A test changes just the answer it is about, and the change lasts until the
  // test ends.
  u32 live = 1, matches = 1, all_done = 0, from2_done = 0;
  u32 answers[3] = {1, 1, 1};
  u32 virtual_calls[3] = {0, 0, 0};
  u32 live_checks = 0, done_checks = 0, restarts = 0, task_objects = 0;
};

using Tracks = std::vector<Tracked>;

TEST_F(Class1cFrameTest, DefaultCaseShowsEveryPartWithTheBaseCurves) {
  // Kinds below 3 and above 45 never reach the case table.
  for (const u32 kind : {1u, 2u, 46u}) {
    SCOPED_TRACE(kind);
    // These kinds have no case table entry, so the part_case left at 0 is not stored anywhere.
    prepare(kind, 3);
    tracked.clear();
    run_frame();
    EXPECT_EQ(tracked, (Tracks{{0, 10, 20}, {1, 10, 20}, {2, 10, 20}}));
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(part_timer(i), 6u);
      EXPECT_EQ(slot_flags(i), 0x3u) << "hidden, then shown by its step";
    }
  }
}

// With a duration table the curve indices are set once for the whole loop and each evaluated part
// moves them on by one: 10, 11, 12 for scale and 20, 21, 22 for colour. Without a table, as in the
// test above, each part starts from the bases again.
TEST_F(Class1cFrameTest, DefaultCaseWithADurationTableCarriesTheIndicesOver) {
  prepare(2, 3, 0, DURATIONS);
  // A duration of 30 is well above the parts' timer of 6, so none of the three drops out and
  // breaks the chain of indices.
  for (u32 p = 0; p < 4; ++p) psp_store_u16(DURATIONS + 2 * p, 30);
  run_frame();
  // Part 0 from the bases, every later part where the tracks of the one before left them.
  EXPECT_EQ(tracked, (Tracks{{0, 10, 20}, {1, 11, 21}, {2, 12, 22}}));
}

TEST_F(Class1cFrameTest, NoPartsEndsAfterTheObjectPhase) {
  // 0xFFFF is -1 as a signed halfword. A loop that took it as unsigned would run over 65535 parts.
  for (const u32 n : {0u, 0xFFFFu}) {
    SCOPED_TRACE(n);
    prepare(42, n);
    // At age 5 kind 42 spawns its child, which serves here as proof that the object phase ran
    // although there are no parts to step.
    psp_store_u16(OBJECT + 56, 5);
    spawned.clear();
    run_frame();
    EXPECT_TRUE(tracked.empty());
    EXPECT_EQ(spawned.size(), 1u) << "the object phase still runs";
  }
}

TEST_F(Class1cFrameTest, SlotsStayHiddenForPartsThatDoNotRun) {
  prepare(5, 3, CASE_SKIP_A);
  psp_store_u8(PARTS + 96, 255);
  // A null slot pointer must neither be written through nor stop the part: its curves are still
  // evaluated, so part 2 appears in the list below.
  psp_store_u32(PARTS + 2 * 96 + 80, 0);  // no slot
  run_frame();
  EXPECT_EQ(tracked, (Tracks{{0, 10, 20}, {2, 10, 20}}));
  EXPECT_EQ(slot_flags(0), 0x3u);
  EXPECT_EQ(slot_flags(1), 0x7u) << "a finished part's slot stays hidden";
  EXPECT_EQ(part_timer(1), 5u) << "and it is not aged";
}

TEST_F(Class1cFrameTest, IndexCasesTakeTheirCurvesByVariant) {
  // How each case turns a part's bytes into indices. The first three add the variant to both
  // bases, so variant 2 gives 12 and 22. CASE_SUB adds the variant to the scale and the
  // sub-variant to the colour: 20 + 4 = 24, 20 + 5 = 25. The last two add the variant and three
  // times byte 42: 10 + 2 + 6 = 18. Variant 255 is skipped by the two SKIP cases and used as a
  // plain number by the rest: 10 + 255 = 265.
  const struct {
    u32 part_case;
    u32 byte42;
    Tracks tracks;
  } cases[] = {
      // Parts: variant 0, 255 (finished), 2 with sub-variant 5.
      {CASE_SKIP_A, 0, {{0, 10, 20}, {2, 12, 22}}},
      {CASE_SKIP_B, 0, {{0, 10, 20}, {2, 12, 22}}},
      {CASE_ALL, 0, {{0, 10, 20}, {1, 265, 275}, {2, 12, 22}}},
      {CASE_SUB, 0, {{0, 10, 24}, {1, 265, 24}, {2, 12, 25}}},
      {CASE_STEP_A, 2, {{0, 16, 26}, {1, 271, 281}, {2, 18, 28}}},  // + 3 x 2
      {CASE_STEP_B, 2, {{0, 16, 26}, {1, 271, 281}, {2, 18, 28}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.part_case);
    prepare(5, 3, c.part_case);
    tracked.clear();
    psp_store_u8(OBJECT + 42, c.byte42);
    psp_store_u8(PARTS + 1, 4);
    psp_store_u8(PARTS + 96, 255);
    psp_store_u8(PARTS + 96 + 1, 4);
    psp_store_u8(PARTS + 2 * 96, 2);
    psp_store_u8(PARTS + 2 * 96 + 1, 5);
    // Past the key-track table the finished part's index reads other game data: name it.
    psp_store_u32(CLASS1C_SIZE_CURVES + 4 * 265, 0x0A000109);
    // The seeded entries stop at 137 for scale and 139 for colour, so the indices reached by
    // variant 255 need entries of their own. The low halves again equal the index: 271 is 0x10F,
    // 275 is 0x113 and 281 is 0x119.
    psp_store_u32(CLASS1C_SIZE_CURVES + 4 * 271, 0x0A00010F);
    psp_store_u32(CLASS1C_COLOUR_CURVES + 4 * 275, 0x0B000113);
    psp_store_u32(CLASS1C_COLOUR_CURVES + 4 * 281, 0x0B000119);
    run_frame();
    EXPECT_EQ(tracked, c.tracks);
  }
}

TEST_F(Class1cFrameTest, IndexWrapsToSixteenBits) {
  prepare(5, 1, CASE_STEP_A);
  // Kind 5 with halfword entries gives offset 10. Variant 1 turns 0xFFFF into 0x10000, which is
  // cut to 0, so the scale curve is entry 0. Without the cut the lookup would go far past the
  // table.
  psp_store_u16(CLASS1C_SIZE_CURVE_INDICES + 10, 0xFFFF);      // -1
  psp_store_u16(CLASS1C_COLOUR_CURVE_INDICES + 10, 0x7FFF);
  psp_store_u8(OBJECT + 42, 0);
  psp_store_u8(PARTS, 1);
  // The wrapped colour index is negative, so the entry lies 131072 bytes before the table's start.
  // The unsigned product wraps at 32 bits and lands on that address.
  psp_store_u32(CLASS1C_COLOUR_CURVES + 4 * 0xFFFF8000u, 0x0B00ABCD);  // 0x7FFF + 1 wraps to -32768
  run_frame();
  EXPECT_EQ(tracked, (Tracks{{0, 0x0000, 0xABCD}}));
}

TEST_F(Class1cFrameTest, KindChildrenOnTheFifthFrame) {
  // Each kind spawns the kind after it, 42 giving 43 and 8 giving 9, at exactly age 5. Ages 4 and
  // 6 guard against a comparison that is off by one or that keeps spawning.
  for (const u32 kind : {42u, 8u}) {
    for (const u32 age : {4u, 5u, 6u}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " age " << age);
      prepare(kind, 1, CASE_ALL);
      psp_store_u16(OBJECT + 56, age);
      // The top bit is set so that a heading extended without its sign would arrive as 0x00008001
      // and fail.
      psp_store_u16(OBJECT + 58, 0x8001);
      spawned.clear();
      tracked.clear();
      run_frame();
      if (age == 5) {
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0].kind, kind == 42 ? 43u : 9u);
        EXPECT_EQ(spawned[0].a1, 0xFFFF8001u);  // the heading, signed
        EXPECT_EQ(spawned[0].owner_kind, 9u);
        EXPECT_EQ(spawned[0].size, 0.5f);
        EXPECT_EQ(spawned[0].x, 100.0f);
      } else {
        EXPECT_TRUE(spawned.empty());
      }
      EXPECT_EQ(tracked.size(), 1u) << "then the part phase";
    }
  }
}

TEST_F(Class1cFrameTest, PartDurationsOfKinds35And4) {
  // Timer t becomes t + 1 and runs while it is within the kind's duration (30 for the rest).
  const struct {
    u32 kind, timer;
    bool runs;
  } cases[] = {{35, 3, true}, {35, 4, false}, {4, 25, true}, {4, 26, false}, {5, 29, true}, {5, 30, false}};
  // The pairs sit on both sides of each limit. Kind 35 runs at 4 and not at 5, kind 4 runs at 26
  // and not at 27, and kind 5, standing for the rest, runs at 30 and not at 31.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " timer " << c.timer);
    prepare(c.kind, 1, CASE_ALL);
    psp_store_u16(PARTS + 2, c.timer);
    tracked.clear();
    run_frame();
    EXPECT_EQ(tracked.size(), c.runs ? 1u : 0u);
  }
}

TEST_F(Class1cFrameTest, LostOwnerHidesTheObject) {
  const struct {
    u32 kind, record;
  } cases[] = {{40, CLASS1C_STATE_HIDE_40}, {29, CLASS1C_STATE_HIDE_29}, {25, CLASS1C_STATE_HIDE_25}, {24, CLASS1C_STATE_HIDE_24}, {12, CLASS1C_STATE_HIDE_12}, {13, CLASS1C_STATE_HIDE_7_13}, {7, CLASS1C_STATE_HIDE_7_13}};
  for (const auto& c : cases) {
    // A record of 0 means that no state is set: the object is still hidden, but the value at +76
    // must survive, which the marker 0xAAAA shows. A nonzero record replaces it.
    for (const u32 seed : {0u, 0x100u}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " record " << seed);
      prepare(c.kind, 2, CASE_ALL);
      put_handler(c.record, seed);
      psp_store_u32(OBJECT + 76, 0xAAAA);
      live = 0;
      tracked.clear();
      joints.clear();
      run_frame();
      EXPECT_FALSE(drawn());
      EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x3u);
      EXPECT_EQ(state_of(), seed == 0 ? 0xAAAAu : seed) << "switched only to a set record";
      EXPECT_TRUE(tracked.empty()) << "no part phase";
      EXPECT_TRUE(joints.empty());
      EXPECT_EQ(slot_flags(0), 0x7u);
      // Handler records live outside the object, so prepare does not clear them. Resetting each
      // one keeps it from leaking into a later case, and kinds 7 and 13 share one.
      put_handler(c.record, 0);
    }
  }
}

TEST_F(Class1cFrameTest, LiveOwnerKeepsKinds7And13Running) {
  for (const u32 kind : {7u, 13u}) {
    prepare(kind, 1, CASE_ALL);
    psp_store_u16(PARTS + 2, 5);  // past the start frame
    tracked.clear();
    run_frame();
    EXPECT_TRUE(drawn());
    EXPECT_EQ(tracked.size(), 1u);
  }
}

TEST_F(Class1cFrameTest, Kind40FollowsTheSelectedJoint) {
  prepare(40, 1, CASE_ALL);
  // The real joint lookup is replaced here, since the point is that kind 40 passes its own
  // position field at +16 as the output and then goes on to its parts.
  fake_fn(gs::class1c_owner_joint_position::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), OBJECT + 16);
    psp_store_float(OBJECT + 16, -5.0f);
  });
  run_frame();
  EXPECT_EQ(calls(gs::class1c_owner_joint_position::address), 1u);
  EXPECT_EQ(tracked.size(), 1u);
}

TEST_F(Class1cFrameTest, Kind38SitsAtAnOffsetInJoint51) {
  prepare(38, 1, CASE_ALL);
  run_frame();
  EXPECT_EQ(joints, (std::vector<u32>{51}));
  // Rows 1..4, 5..8, 9..12, translation 13..16: translation + 0 row0 - 91.6 row1 + 132.8 row2.
  for (u32 k = 0; k < 3; ++k) {
    // For x this is 13 - 91.6 * 5 + 132.8 * 9 = 13 - 458 + 1195.2 = 750.2. The comparison is
    // exact, so the grouping matters: the three products are summed first and the translation is
    // added to that sum, and another order could round differently.
    const f32 expect = static_cast<f32>(13 + k) +
                       (0.0f * static_cast<f32>(1 + k) + -91.6f * static_cast<f32>(5 + k) +
                        132.8f * static_cast<f32>(9 + k));
    EXPECT_EQ(psp_load_float(OBJECT + 16 + 4 * k), expect) << k;
  }
  // The object keeps its own w of 1. A full four-component copy from the matrix would have put 16
  // here.
  EXPECT_EQ(psp_load_float(OBJECT + 28), 1.0f);
  EXPECT_EQ(tracked.size(), 1u);
}

TEST_F(Class1cFrameTest, Kind25FollowsJoint14InItsTwoMotions) {
  fake_fn(gs::class1c_place_at_owner_joint14::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  for (const u32 motion : {1013u, 1043u, 1014u}) {
    SCOPED_TRACE(motion);
    prepare(25, 1, CASE_ALL);
    // The wrong-motion hide has a record separate from the lost-owner one of kind 25, so the two
    // reasons can lead to different states.
    put_handler(CLASS1C_STATE_HIDE_25_MOTION, 0x300);
    psp_store_u16(OWNER + 804, motion);
    tracked.clear();
    // The call count runs on across the loop, so each pass compares against the count taken before
    // its frame.
    const u32 before = calls(gs::class1c_place_at_owner_joint14::address);
    run_frame();
    const bool follows = motion != 1014;
    EXPECT_EQ(calls(gs::class1c_place_at_owner_joint14::address) - before, follows ? 1u : 0u);
    EXPECT_EQ(drawn(), follows);
    EXPECT_EQ(state_of(), follows ? 0u : 0x300u);
    EXPECT_EQ(tracked.size(), follows ? 1u : 0u);
    put_handler(CLASS1C_STATE_HIDE_25_MOTION, 0);
  }
}

TEST_F(Class1cFrameTest, Kind24At100BelowJoint4) {
  prepare(24, 1, CASE_ALL);
  run_frame();
  EXPECT_EQ(joints, (std::vector<u32>{4}));
  EXPECT_EQ(psp_load_float(OBJECT + 16), 5.0f);
  // Subtracted from the joint's y of 2, giving -98, while x and z come straight from the joint.
  EXPECT_EQ(psp_load_float(OBJECT + 20), 2.0f - 100.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 3.0f);
  EXPECT_EQ(tracked.size(), 1u);
}

TEST_F(Class1cFrameTest, ScriptedKindsHideWhenAllPartsAreDone) {
  for (const u32 kind : {45u, 44u, 19u, 17u, 15u}) {
    // The answer is compared with 1 exactly. A 2 is nonzero but must count as not done, which a
    // plain truth test would get wrong.
    for (const u32 done : {0u, 1u, 2u}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " done " << done);
      prepare(kind, 1, CASE_ALL);
      psp_store_u16(PARTS + 2, 5);
      put_handler(CLASS1C_STATE_HIDE_PARTS_DONE, 0x500);
      all_done = done;
      tracked.clear();
      run_frame();
      EXPECT_EQ(drawn(), done != 1);
      EXPECT_EQ(state_of(), done == 1 ? 0x500u : 0u);
      EXPECT_EQ(tracked.size(), done == 1 ? 0u : 1u);
      put_handler(CLASS1C_STATE_HIDE_PARTS_DONE, 0);
    }
  }
}

TEST_F(Class1cFrameTest, Kinds12And29WaitForTheirOwnersRecord) {
  for (const u32 kind : {12u, 29u}) {
    SCOPED_TRACE(kind);
    prepare(kind, 1, CASE_ALL);
    // The owner is still live, so the hide path is not taken. The mismatch ends the frame early,
    // before the joint is asked for and before the parts are stepped.
    matches = 0;
    tracked.clear();
    joints.clear();
    run_frame();
    EXPECT_TRUE(drawn()) << "not hidden";
    EXPECT_TRUE(tracked.empty()) << "no part phase";
    EXPECT_TRUE(joints.empty());
  }
}

// The ground limit uses the owner's 50: 50 - (-950) is exactly 1000 and still bursts, while 50 -
// (-951) is 1001 and sets the byte at +64 instead. The counter is raised before it is compared, so
// a stored 6 is the one that reaches 7.
TEST_F(Class1cFrameTest, Kind12CountsToItsBurst) {
  // +42 counts up in state 0; at 7 the burst: joint 2's point, the owner's ground height as y.
  const struct {
    u32 count;
    f32 ground;
    u32 virtual96;
    u32 task_objects, flag64;
  } cases[] = {
      {5, 40.0f, 1, 0, 0},      // 6: no burst
      {6, 40.0f, 1, 1, 0},      // 7: burst with the task object and sound 64
      {7, 40.0f, 1, 0, 0},      // 8: past it
      {6, -951.0f, 1, 0, 1},    // more than 1000 below the owner: only the flag
      {6, -950.0f, 1, 1, 0},    // exactly 1000 below still bursts
      {6, 40.0f, 0, 0, 1},      // the owner's +96 says no
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " ground " << c.ground << " v96 " << c.virtual96);
    prepare(12, 1, CASE_ALL);
    psp_store_u8(OBJECT + 42, c.count);
    psp_store_float(OWNER + 716, c.ground);
    answers[2] = c.virtual96;
    task_objects = 0;
    sounds.clear();
    tracked.clear();
    run_frame();
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.count + 1);
    EXPECT_EQ(joints, (std::vector<u32>{2}));
    joints.clear();
    EXPECT_EQ(task_objects, c.task_objects);
    EXPECT_EQ(sounds, c.task_objects ? std::vector<u32>{64} : std::vector<u32>{});
    EXPECT_EQ(psp_load_u8(OBJECT + 64), c.flag64);
    // The object moves to the burst point on count 7 even when the burst itself is refused and
    // only the flag is set. Height comes from the ground value while x and w come from joint 2.
    if (c.count + 1 == 7) {
      EXPECT_EQ(psp_load_float(OBJECT + 16), 3.0f);  // joint 2: 1 + 2
      EXPECT_EQ(psp_load_float(OBJECT + 20), c.ground);
      EXPECT_EQ(psp_load_float(OBJECT + 28), 4.0f);
      EXPECT_EQ(psp_load_u16(OBJECT + 1124), 0x1234u);
      if (c.task_objects) {
        EXPECT_EQ(sound_points, std::vector<f32>{3.0f});
      }
    } else {
      EXPECT_EQ(psp_load_float(OBJECT + 16), 100.0f);
    }
    sound_points.clear();
    EXPECT_EQ(tracked.size(), 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  }
}

TEST_F(Class1cFrameTest, Kind12MovesToState1WhenItsPartsAreDone) {
  // The two values differ in bit 0x20 of the owner's word at +1592, which becomes the 0 or 1 in
  // the halfword at +58. The lower bits must not count, so 0x1F gives 0.
  for (const u32 flags : {0x20u, 0x1Fu}) {
    prepare(12, 1, CASE_ALL);
    psp_store_u8(OBJECT + 42, 3);
    psp_store_u8(OBJECT + 64, 1);
    psp_store_u32(OWNER + 1592, flags);
    all_done = 1;
    tracked.clear();
    run_frame();
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
    // The counter was 3 and ends at 0, not 4: moving to state 1 clears it along with the flag at
    // +64, so the next run of state 0 starts afresh.
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 64), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), flags == 0x20 ? 1u : 0u);
    EXPECT_TRUE(tracked.empty());
    EXPECT_TRUE(drawn());
  }
}

// State 1 holds while the +88 virtual's low byte is 0 or the owner is in one of the listed
// motions. A restart returns to state 0, clears the counter and takes the size 2.5 from the owner.
// Neither outcome reaches the part phase in that frame.
TEST_F(Class1cFrameTest, Kind12InState1WaitsThenRestarts) {
  const struct {
    u32 virtual88, motion, matches_after;
    bool restarts;
    std::vector<u32> sounds;
  } cases[] = {
      {0, 0, 1, false, {}},
      {1, 1069, 1, false, {}}, {1, 1068, 1, false, {}}, {1, 1065, 1, false, {}}, {1, 1050, 1, false, {}},
      {1, 1047, 1, false, {}}, {1, 1046, 1, false, {}}, {1, 1032, 1, false, {}},
      {0x100, 0, 1, false, {}},  // only the byte counts
      {1, 1070, 1, true, {63}},
      {1, 0, 0, true, {}},       // the owner no longer matches: no sound
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "v88 " << c.virtual88 << " motion " << c.motion);
    prepare(12, 1, CASE_ALL);
    psp_store_u8(OBJECT + 41, 1);
    psp_store_u8(OBJECT + 42, 9);
    psp_store_u16(OWNER + 804, c.motion);
    answers[0] = c.virtual88;
    restarts = 0;
    sounds.clear();
    sound_points.clear();
    tracked.clear();
    u32 asked = 0;
    // The match is asked twice in a restarting frame. The first answer must be yes or the frame
    // would end at its entry check, and the second decides whether sound 63 is played. The lambda
    // refers to this pass's locals, so it is installed anew on each pass.
    fake_fn(eb::actor_id666_matches_record::address, [&] { reg(R_V0) = asked++ == 0 ? 1 : c.matches_after; });
    run_frame();
    EXPECT_EQ(restarts, c.restarts ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.restarts ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.restarts ? 0u : 9u);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.restarts ? 2.5f : 0.5f);
    EXPECT_EQ(sounds, c.sounds);
    if (!c.sounds.empty()) { EXPECT_EQ(sound_points, std::vector<f32>{3.0f}); }  // the kept joint-2 point
    EXPECT_TRUE(tracked.empty());
  }
}

TEST_F(Class1cFrameTest, Kind12OtherStatesGoToTheParts) {
  prepare(12, 1, CASE_ALL);
  psp_store_u8(OBJECT + 41, 2);
  // 6 is the count that would trigger the burst in state 0, so its staying at 6 shows that the
  // counting step was not entered.
  psp_store_u8(OBJECT + 42, 6);
  run_frame();
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 6u);
  EXPECT_EQ(tracked.size(), 1u);
  EXPECT_EQ(done_checks, 0u);
}

// The conditions apply in order. A no from +92 or a listed motion ends the frame without parts. A
// no from +96 skips the launch but still steps the parts. With both yes the object is placed at
// joint 2 with the joint's w, enters state 1 and launches.
TEST_F(Class1cFrameTest, Kind29StateZeroWaitsForItsOwner) {
  const struct {
    u32 v92, motion, v96;
    bool parts, restarted;
  } cases[] = {
      {0, 0, 1, false, false},
      {1, 1032, 1, false, false},
      {1, 1047, 1, false, false},
      {1, 0, 0, true, false},
      {1, 0, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "v92 " << c.v92 << " motion " << c.motion << " v96 " << c.v96);
    prepare(29, 3, CASE_ALL);
    psp_store_u16(OWNER + 804, c.motion);
    answers[1] = c.v92;
    answers[2] = c.v96;
    restarts = 0;
    tracked.clear();
    joints.clear();
    run_frame();
    EXPECT_EQ(joints, (std::vector<u32>{2}));
    EXPECT_EQ(restarts, c.restarted ? 1u : 0u);
    EXPECT_EQ(tracked.size(), c.parts ? 3u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.restarted ? 1u : 0u);
    EXPECT_EQ(psp_load_float(OBJECT + 16), c.restarted ? 3.0f : 100.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 28), c.restarted ? 4.0f : 1.0f);
    EXPECT_EQ(psp_load_u16(OBJECT + 1124), c.restarted ? 0x1234u : 0u);
  }
}

TEST_F(Class1cFrameTest, Kind29StateOneReturnsToStateZeroOnceItsPartsAreDone) {
  for (const u32 done : {0u, 2u, 1u}) {
    SCOPED_TRACE(done);
    prepare(29, 3, CASE_ALL);
    psp_store_u8(OBJECT + 41, 1);
    psp_store_u8(OBJECT + 42, 4);
    psp_store_u16(OBJECT + 58, 7);
    from2_done = done;
    // Makes the state 0 that follows stop at its first question, so the values checked below are
    // those left by state 1 and not those of a new launch.
    answers[1] = 0;  // state 0 then waits
    tracked.clear();
    run_frame();
    if (done == 1) {
      EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
      EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
      EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
      EXPECT_EQ(psp_load_float(OBJECT + 60), 2.5f);
      EXPECT_EQ(virtual_calls[1], 1u) << "state 0 in the same frame";
      EXPECT_TRUE(tracked.empty());
    } else {
      EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
      EXPECT_EQ(psp_load_u8(OBJECT + 42), 4u);
      EXPECT_EQ(virtual_calls[1], 0u);
      EXPECT_EQ(tracked.size(), 3u);
    }
    // prepare does not touch this counter, and each pass expects its own count.
    virtual_calls[1] = 0;
  }
}

TEST_F(Class1cFrameTest, Kind29RestartsOnceAFrame) {
  // With fewer than three parts the parts from 2 are done at once; the owner keeps saying yes.
  prepare(29, 2, CASE_ALL);
  psp_store_u8(OBJECT + 41, 1);
  from2_done = 1;
  // Both answers stay yes, so the states would hand over to each other without end but for a limit
  // of one restart a frame. The path is state 1, done, state 0, launch, state 1, done again, state
  // 0, and then the parts. That makes two done checks and one restart.
  run_frame();
  EXPECT_EQ(restarts, 1u);
  EXPECT_EQ(done_checks, 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u) << "back in state 0 for the next frame";
  EXPECT_EQ(tracked.size(), 2u);
  // The next frame may restart again.
  run_frame();
  EXPECT_EQ(restarts, 2u);
}

TEST_F(Class1cFrameTest, Kind29OtherStatesGoToTheParts) {
  prepare(29, 1, CASE_ALL);
  // A state other than 0 and 1 asks the owner and the parts nothing, so the three counters add up
  // to 0, and the parts are stepped as usual.
  psp_store_u8(OBJECT + 41, 2);
  run_frame();
  EXPECT_EQ(virtual_calls[1] + virtual_calls[2] + done_checks, 0u);
  EXPECT_EQ(tracked.size(), 1u);
}

// Adds fakes for the angle and root functions, so the orientation of kind 3's parts can be checked
// from chosen results and the arguments can be recorded.
class Class1cKind3Test : public Class1cFrameTest {
 protected:
  void SetUp() override {
    Class1cFrameTest::SetUp();
    fake_fn(gs::atan2f_vfpu::address, [this] {
      angles.push_back({guest_regs.f[12], guest_regs.f[13]});
      // The entry has just been pushed, so an odd size marks the first call of a pair, the yaw,
      // and an even one the pitch. The list must therefore hold an even number of entries when a
      // frame starts, which prepare3 ensures by clearing it.
      guest_regs.f[0] = angle_results[angles.size() % 2 == 1 ? 0 : 1];  // yaw, then pitch
    }, {regs()});
    fake_fn(gs::sqrtf_vfpu::address, [this] {
      roots.push_back(guest_regs.f[12]);
      // A fixed root that differs from the true one, so that finding 8 as the second pitch
      // argument proves it came from this call.
      guest_regs.f[0] = 8.0f;
    }, {regs()});
  }
  // Sets up kind 3 in a given state and age with part timers of 3, and clears the recorders so
  // that it can be called again within a test. It leaves angle_results and live as the test set
  // them.
  void prepare3(u32 state, u32 age, u32 n = 2) {
    prepare(3, n, CASE_KIND3);
    psp_store_u8(OBJECT + 41, state);
    psp_store_u16(OBJECT + 56, age);
    for (u32 i = 0; i < n; ++i) psp_store_u16(PARTS + 96 * i + 2, 3);
    if (state >= 2) psp_store_u8(OBJECT + 43, 255);  // lost on the way into state 2
    angles.clear();
    roots.clear();
    spawned.clear();
    directions.clear();
    tracked.clear();
    joints.clear();
  }
  struct Pair {
    f32 a, b;
  };
  std::vector<Pair> angles;
  std::vector<f32> roots;
  // Radians worth +1.3 and -1.3 angle units.
  f32 angle_results[2] = {1.3f * 6.2831855f / 65536.0f, -1.3f * 6.2831855f / 65536.0f};
};

// The state changes before the parts are stepped. At age 10 state 0 gives way to state 1 and a
// part's timer restarts, ending at 1, where a part without a change goes from 3 to 4. In states 2
// and 3 both indices are one above the bases, 11 and 21. State 1 evaluates no curves but still
// shows its part.
TEST_F(Class1cKind3Test, StatesByAgeAndTheirDurations) {
  const struct {
    u32 state, age;
    u32 state_after, selector_after;
    bool changed;
    u32 timer_after;  // of a part that had timer 3
    bool curves;      // its curves were evaluated
    u32 key;
  } cases[] = {
      {0, 9, 0, 0, false, 4, true, 10},      // duration 10: timer 4 runs
      {0, 10, 1, 0, true, 1, false, 0},      // state 1: the ages restart; state 1 goes to the motion
      {1, 209, 1, 0, false, 4, false, 0},
      {1, 210, 2, 255, true, 1, true, 11},   // state 2: the curves one further
      {2, 300, 2, 255, false, 4, true, 11},
      {3, 300, 3, 255, false, 5, true, 11},  // state 3: aged again by the age step, the object phase's curves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " age " << c.age);
    prepare3(c.state, c.age, 1);
    run_frame();
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.state_after);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.selector_after);
    EXPECT_EQ(part_timer(0), c.timer_after);
    EXPECT_EQ(tracked.size(), c.curves ? 1u : 0u);
    if (c.curves && !tracked.empty()) {
      EXPECT_EQ(tracked[0].key, c.key);
      EXPECT_EQ(tracked[0].colour, c.key + 10);
    }
    EXPECT_EQ(slot_flags(0), 0x3u) << "shown";
    // Judged by the state at the start of the frame: the row that goes from 1 to 2 still asks for
    // joint 37, as tracking comes before the change.
    EXPECT_EQ(joints, c.state < 2 ? std::vector<u32>{37} : std::vector<u32>{});
  }
}

TEST_F(Class1cKind3Test, StateTwoRunsItsPartsForThirtyFrames) {
  const struct {
    u32 timer;
    bool curves;
  } cases[] = {{29, true}, {30, false}};  // aged to 30, then to 31, against the duration of 30
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    prepare3(2, 300, 1);
    psp_store_u16(PARTS + 2, c.timer);
    run_frame();
    EXPECT_EQ(part_timer(0), c.timer + 1);
    EXPECT_EQ(tracked.size(), c.curves ? 1u : 0u);
  }
}

TEST_F(Class1cKind3Test, TracksJoint37AndOrientsItsParts) {
  prepare3(0, 1);
  run_frame();
  // The object at the joint's translation (13, 14, 15), w kept; each part there too.
  EXPECT_EQ(psp_load_float(OBJECT + 16), 13.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 15.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 28), 1.0f);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(psp_load_float(PARTS + 96 * i + 48), 13.0f);
    EXPECT_EQ(psp_load_float(PARTS + 96 * i + 60), 1.0f);
    // The yaw's +1.3 units give 1; the pitch: 0.5 - (-1.3) gives 1.
    EXPECT_EQ(psp_load_u16(PARTS + 96 * i + 6), 1u);
    EXPECT_EQ(psp_load_u16(PARTS + 96 * i + 4), 1u);
  }
  // Third row (9, 10, 11): yaw from (x, z), the root of x² + z², pitch from (y, root).
  ASSERT_EQ(angles.size(), 4u);
  // Two parts make four calls, in pairs of yaw and pitch. For the first part the root is taken of
  // 81 + 121 = 202, and the pitch then uses the row's y of 10 with the faked root of 8.
  EXPECT_EQ(angles[0].a, 9.0f);
  EXPECT_EQ(angles[0].b, 11.0f);
  EXPECT_EQ(roots[0], 9.0f * 9.0f + 11.0f * 11.0f);
  EXPECT_EQ(angles[1].a, 10.0f);
  EXPECT_EQ(angles[1].b, 8.0f);
}

TEST_F(Class1cKind3Test, TruncationTowardZero) {
  prepare3(0, 1, 1);
  // -1.3 + 0.5 is -0.8, which truncates to 0 where rounding down would give -1. The pitch reaches
  // the same -0.8 by subtraction.
  angle_results[0] = -1.3f * 6.2831855f / 65536.0f;  // yaw -1.3 units + 0.5 gives 0
  angle_results[1] = 1.3f * 6.2831855f / 65536.0f;   // pitch 0.5 - 1.3 gives 0
  run_frame();
  EXPECT_EQ(psp_load_u16(PARTS + 6), 0u);
  EXPECT_EQ(psp_load_u16(PARTS + 4), 0u);
  prepare3(0, 1, 1);
  angle_results[0] = -2.7f * 6.2831855f / 65536.0f;  // -2.2 gives -2
  run_frame();
  // The halfword holds -2. Rounding down would have stored -3, which is 0xFFFD.
  EXPECT_EQ(psp_load_u16(PARTS + 6), 0xFFFEu);
}

TEST_F(Class1cKind3Test, LostOwnerStopsTheTracking) {
  prepare3(0, 1, 1);
  live = 0;
  run_frame();
  // 255 marks the owner as lost for good. The parts go on running from the object's last position,
  // and later frames skip the live check, as the second half of this test shows.
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
  EXPECT_TRUE(drawn()) << "kind 3 is not hidden";
  EXPECT_TRUE(joints.empty());
  EXPECT_TRUE(angles.empty()) << "no orientation once lost";
  EXPECT_EQ(psp_load_float(PARTS + 48), 100.0f) << "the parts still at the object";
  EXPECT_EQ(tracked.size(), 1u);
  // Lost already: not asked again.
  prepare3(1, 20, 1);
  psp_store_u8(OBJECT + 43, 255);
  live_checks = 0;
  run_frame();
  EXPECT_EQ(live_checks, 0u);
  EXPECT_TRUE(angles.empty());
}

TEST_F(Class1cKind3Test, PartsBeforeTheirFirstFrameOrPastTheDuration) {
  // Timer -1 becomes 0: skipped; timer 10 becomes 11, past state 0's 10: the motion.
  prepare3(0, 2, 2);
  // 0xFFFF is one step before 0, so ageing wraps it to 0. A part at 0 has not begun and is left
  // hidden, whereas one past its time loses its curves but keeps its slot shown.
  psp_store_u16(PARTS + 2, 0xFFFF);
  psp_store_u16(PARTS + 96 + 2, 10);
  run_frame();
  EXPECT_TRUE(tracked.empty());
  EXPECT_EQ(slot_flags(0), 0x7u) << "the skipped part stays hidden";
  EXPECT_EQ(slot_flags(1), 0x3u) << "the part past its time still moves";
}

TEST_F(Class1cKind3Test, EmitsAKind4ChildEveryFourthFrame) {
  // Ages 4 and 8 emit and the three between do not. The child starts from the record that follows
  // the last part, at PARTS + 96 * n, which prepare leaves at zero, so the test fills in its
  // angles and position.
  for (const u32 age : {4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(age);
    prepare3(2, age, 2);
    // The record past the last part: angles a = 0x4000 (a quarter turn), b = 0, its position.
    const u32 e = PARTS + 96 * 2;
    psp_store_u16(e + 4, 0x4000);
    psp_store_u16(e + 6, 0);
    psp_store_float(e + 48, 1.0f);
    psp_store_float(e + 52, 2.0f);
    psp_store_float(e + 56, 3.0f);
    run_frame();
    if (age % 4 != 0) {
      EXPECT_TRUE(spawned.empty());
      continue;
    }
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].kind, 4u);
    EXPECT_EQ(spawned[0].owner_kind, 9u);
    EXPECT_EQ(spawned[0].size, 0.5f);
    // d = (sin b cos a, -sin a, cos b cos a) = (0, -1, ~0); P = E + 1000 x 0.5 x d.
    ASSERT_EQ(directions.size(), 3u);
    EXPECT_NEAR(directions[0], 0.0f, 1e-6f);
    EXPECT_NEAR(directions[1], -1.0f, 1e-6f);
    EXPECT_NEAR(directions[2], 0.0f, 1e-6f);
    // The offset is 1000 times the object's size of 0.5, so 500 along the direction. The
    // tolerances are needed because the cosine of a quarter turn is not exactly 0 in floating
    // point.
    EXPECT_NEAR(spawned[0].x, 1.0f, 1e-3f);
    EXPECT_NEAR(spawned[0].y, 2.0f - 500.0f, 1e-3f);
    EXPECT_NEAR(spawned[0].z, 3.0f, 1e-3f);
  }
}

TEST_F(Class1cKind3Test, EmissionDirectionFromBothAngles) {
  // With one part the emitting record is at PARTS + 96, and its position stays zero, so the
  // child's x is the offset alone: 500 * 0.7071, about 353.55. Using both angles at once would
  // reveal a swapped sine or cosine that the quarter turn above cannot.
  prepare3(2, 8, 1);
  const u32 e = PARTS + 96;
  psp_store_u16(e + 4, 0x2000);  // 45° about x
  psp_store_u16(e + 6, 0x4000);  // 90° about y
  run_frame();
  ASSERT_EQ(directions.size(), 3u);
  const f32 r = std::sqrt(0.5f);
  EXPECT_NEAR(directions[0], r, 1e-5f);
  EXPECT_NEAR(directions[1], -r, 1e-5f);
  EXPECT_NEAR(directions[2], 0.0f, 1e-5f);
  EXPECT_NEAR(spawned[0].x, 500.0f * r, 1e-2f);
}

}  // namespace
