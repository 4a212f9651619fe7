// The em75 joint trail (class 0x38): the set-up's slot, the update's history, Bezier nodes and
// fade, the anchor sampling, the draw request and the drawing of both strands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_joint_trail.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 OWNER = 0x08C00000, TRAIL = 0x08C10000, MANAGER = 0x08C20000, SLOT = 0x08C30000;
constexpr u32 MATRIX = 0x08C40000, RENDER = 0x08C50000, GE = 0x08C60000, MODEL = 0x08C70000, POSE = 0x08C80000,
              JOINTS = 0x08C90000, TABLE = 0x08CA0000, JOINT_VTABLE = 0x08CB0000, POSE_HOOK = 0x08CC0000;
// Joints are 592 bytes apart and the trail drives the skeleton from joint 3 on: node 0 goes to
// joint 3, node 19 to joint 22.
constexpr u32 JOINT3 = JOINTS + 3 * 592;

// Builds one trail with its owner, slot, model and pose in guest memory and replaces the engine
// calls with fakes. The fakes check their arguments on each call and read in_area, pair_equal,
// granted and joint when called, so a test steers the next run by changing those fields.
class Em75JointTrailTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u32(TRAIL + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(TRAIL + MANAGED_OBJECT_ID, 0x38000042);
    psp_store_u32(TRAIL + MANAGED_OBJECT_FLAGS, 1);
    // The slot is linked here by hand so that update and draw tests can run without calling the
    // set-up first.
    psp_store_u32(TRAIL + MANAGED_OBJECT_SLOTS, SLOT);
    psp_store_u32(TRAIL + MANAGED_OBJECT_MODEL, MODEL);
    psp_store_u32(TRAIL + MANAGED_OBJECT_DRAW_RECORD, TABLE);
    psp_store_u32(TRAIL + MANAGED_OBJECT_ANIMATOR, POSE);
    psp_store_u32(POSE + 272, JOINTS);
    psp_store_u32(JOINT3, JOINT_VTABLE);
    // The pose call goes through the joint's table, at +12 of the address in the joint's first
    // word. Pointing that entry at POSE_HOOK lets the draw test catch it.
    psp_store_u32(JOINT_VTABLE + 12, POSE_HOOK);
    psp_store_float(OWNER + GAME_ACTOR_SIZE, 2.0f);
    // Weights 0.125 to 0.75 in steps of an eighth are exact in binary, and so is 1 - w, which lets
    // the node checks compare floats with EXPECT_EQ.
    for (u32 k = 0; k < 6; ++k) psp_store_float(EM75_TRAIL_CURVE_WEIGHTS + 4 * k, 0.125f * (k + 1));
    // A record counts as set when one or more of its three words are non-zero. The fake is not
    // logged, so it does not show up in the call lists the tests compare.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = kit::reg(R_A0);
      kit::reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    fake_logged(eb::actor_id666_matches_record::address, "area", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area;
    });
    // Writes three floats and leaves the fourth word of the target as it was.
    fake_logged(eb::model_joint_position_get::address, "joint39", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 39u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, joint[k]);
    });
    fake_logged(eb::actor_joint_plus208::address, "matrix36", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 36u);
      reg(R_V0) = MATRIX;
    });
    fake_logged(eb::actor_byte_pair_equals::address, "pair", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 7u);
      reg(R_V0) = pair_equal;
    });
  }
  // Clears the log first, so logged_names() afterwards covers this one call only.
  void run(u32 routine) {
    call_log.clear();
    reg(R_A0) = TRAIL;
    call(routine);
  }
  void update() { run(em::em75_class38_update::address); }
  u32 alpha() const { return psp_load_u8(TRAIL + EM75_JOINT_TRAIL_ALPHA); }
  // Strand 1 is reached by adding 20 nodes * 16 bytes = 320 to strand A's array, so B's nodes must
  // follow A's directly. Node (1, 19, 2) lies at 320 + 304 + 8 = 632.
  f32 node(u32 strand, u32 n, u32 k) const {
    return psp_load_float(TRAIL + EM75_JOINT_TRAIL_NODES_A + 320 * strand + 16 * n + 4 * k);
  }
  // Same scheme with 10 entries of 16 bytes per strand: entry (1, 1, 0) lies 160 + 16 = 176 bytes
  // past strand A's history.
  f32 history(u32 strand, u32 n, u32 k) const {
    return psp_load_float(TRAIL + EM75_JOINT_TRAIL_HISTORY_A + 160 * strand + 16 * n + 4 * k);
  }
  u32 in_area = 1, pair_equal = 0, granted = SLOT;
  f32 joint[3] = {100.0f, 200.0f, 300.0f};
};

// Runs the set-up three times on the same trail: with a slot granted, with none free, and with the
// ending flag already set. Each outcome has its own state word, so the state left in the trail
// tells which branch ran.
TEST_F(Em75JointTrailTest, SetupTakesOneSlot) {
  psp_store_u32(EM75_TRAIL_STATE, 0xA8);
  psp_store_u32(EM75_TRAIL_NO_SLOT_STATE, 0xB8);
  psp_store_u32(EM75_TRAIL_ENDED_STATE, 0xC8);
  u32 owners = 0;
  fake_logged(gs::managed_slots_alloc::address, "alloc", [this] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 0x38u);
    EXPECT_EQ(reg(R_A3), 0u);
    reg(R_V0) = granted;
  });
  fake_fn(gs::managed_slot_set_owner::address, [&owners] {
    EXPECT_EQ(kit::reg(R_A0), SLOT);
    EXPECT_EQ(kit::reg(R_A1), TRAIL);
    psp_store_u32(SLOT + MANAGED_SLOT_OWNER, TRAIL);
    ++owners;
  });
  // The index and the alpha start non-zero, so the zeros expected below prove that the set-up
  // writes them.
  psp_store_u8(SLOT + MANAGED_SLOT_INDEX, 9);
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_ALPHA, 40);
  run(em::em75_class38_setup::address);
  EXPECT_EQ(logged_names(), std::vector<std::string>{"alloc"});
  EXPECT_EQ(owners, 1u);
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_SLOTS), SLOT);
  EXPECT_EQ(psp_load_u8(SLOT + MANAGED_SLOT_INDEX), 0u);
  EXPECT_EQ(psp_load_u8(TRAIL + MANAGED_OBJECT_SLOT_COUNT), 1u);
  EXPECT_EQ(psp_load_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON), 1u);
  EXPECT_EQ(psp_load_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_B_ON), 1u);
  EXPECT_EQ(alpha(), 0u);
  // Success adds bit 0x10 to the flags and keeps bit 1.
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_STATE), 0xA8u);
  // No slot free.
  granted = 0;
  psp_store_u32(TRAIL + MANAGED_OBJECT_FLAGS, 1);
  // Cleared by hand to show that a set-up without a slot does not switch the strand on.
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON, 0);
  run(em::em75_class38_setup::address);
  // The failed request's 0 replaces the slot pointer left by the first run, so later code can test
  // the pointer for null.
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_FLAGS), 1u);
  EXPECT_EQ(psp_load_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON), 0u);
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_STATE), 0xB8u);
  // Ending already: no slot asked for.
  psp_store_u32(TRAIL + MANAGED_OBJECT_FLAGS, 3);
  // Flags 3 are the starting 1 plus bit 2, the ending bit, which is tested before the slot
  // request.
  run(em::em75_class38_setup::address);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_STATE), 0xC8u);
  // An all-zero record counts as unset and is not copied, so the state keeps the 0xC8 of the run
  // before.
  psp_store_u32(EM75_TRAIL_ENDED_STATE, 0);
  run(em::em75_class38_setup::address);
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_STATE), 0xC8u);
}

// Each anchor is joint 39's point plus the owner's size times the offset's dot products with the
// matrix rows. For A, row 0 gives 1 + 2 + 3 = 6, so x = 100 + 2 * 6 = 112; using columns instead
// would give 1 and x = 102.
TEST_F(Em75JointTrailTest, SampleAnchorsTurnsTheOffsetsByTheJointRows) {
  // Rows (1, 2, 3), (0, 1, 0), (0, 0, -1); offsets A (1, 1, 1), B (2, 0, 0).
  const f32 rows[3][4] = {{1, 2, 3, 9}, {0, 1, 0, 9}, {0, 0, -1, 9}};
  for (u32 r = 0; r < 3; ++r)
    for (u32 c = 0; c < 4; ++c) psp_store_float(MATRIX + 16 * r + 4 * c, rows[r][c]);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(EM75_TRAIL_OFFSET_A + 4 * k, 1.0f);
    psp_store_float(EM75_TRAIL_OFFSET_B + 4 * k, k == 0 ? 2.0f : 0.0f);
  }
  // The fourth floats, 50 here and 9 in each row, must stay out of the sum; taken in, they would
  // add 450 before scaling.
  psp_store_float(EM75_TRAIL_OFFSET_A + 12, 50.0f);
  constexpr u32 OUT_A = 0x08CD0000, OUT_B = 0x08CD0100;
  call_log.clear();
  reg(R_A0) = TRAIL;
  reg(R_A1) = OUT_A;
  reg(R_A2) = OUT_B;
  call(em::em75_class38_sample_anchors::address);
  // The joint's point is fetched once for both anchors, the matrix once per anchor.
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"joint39", "matrix36", "matrix36"}));
  EXPECT_EQ(psp_load_float(OUT_A), 100.0f + 2.0f * 6.0f);
  EXPECT_EQ(psp_load_float(OUT_A + 4), 200.0f + 2.0f * 1.0f);
  EXPECT_EQ(psp_load_float(OUT_A + 8), 300.0f - 2.0f);
  EXPECT_EQ(psp_load_float(OUT_B), 100.0f + 2.0f * 2.0f);
  EXPECT_EQ(psp_load_float(OUT_B + 4), 200.0f);
  EXPECT_EQ(psp_load_float(OUT_B + 8), 300.0f);
}

// Fills both histories with values that name their entry (10n + k, negated for B), runs one
// update, then checks the shift and recomputes each node from the shifted history.
TEST_F(Em75JointTrailTest, UpdateShiftsSamplesAndRebuildsTheStrands) {
  // The sampler runs for real: with zero offsets both new entries are joint 39's point.
  for (u32 n = 0; n < 10; ++n)
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(TRAIL + EM75_JOINT_TRAIL_HISTORY_A + 16 * n + 4 * k, 10.0f * n + k);
      psp_store_float(TRAIL + EM75_JOINT_TRAIL_HISTORY_B + 16 * n + 4 * k, -10.0f * n - k);
    }
  update();
  // Joint 39 is read twice: once for the slot's position, once by the sampler.
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"area", "joint39", "joint39", "matrix36", "matrix36"}));
  EXPECT_EQ(psp_load_float(SLOT + MANAGED_SLOT_POSITION), 100.0f);
  // History: the new sample first, the rest moved one on, the oldest dropped.
  EXPECT_EQ(history(0, 0, 0), 100.0f);
  EXPECT_EQ(history(0, 0, 2), 300.0f);
  EXPECT_EQ(history(0, 1, 1), 1.0f);
  // Old entry 8 held 80 + 2 = 82 and has moved to 9; the old entry 9, with 92, is gone.
  EXPECT_EQ(history(0, 9, 2), 82.0f);
  EXPECT_EQ(history(1, 1, 0), 0.0f);
  EXPECT_EQ(history(1, 5, 3), -43.0f);
  EXPECT_EQ(history(1, 0, 1), 200.0f);
  // Nodes: node 0 the newest sample, node 19 the oldest, between them the Bezier steps.
  for (u32 s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    // Read back after the update, because the nodes are built from the history that already
    // contains the new sample.
    f32 h[10][4];
    for (u32 n = 0; n < 10; ++n)
      for (u32 k = 0; k < 4; ++k) h[n][k] = history(s, n, k);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(node(s, 0, k), h[0][k]);
      EXPECT_EQ(node(s, 19, k), h[9][k]);
    }
    // Three cubic segments over entries 0-3, 3-6 and 6-9 share their end points, and six weights
    // each fill nodes 1 to 18.
    u32 t = 1;
    for (u32 g = 0; g < 3; ++g)
      for (u32 j = 0; j < 6; ++j, ++t) {
        // De Casteljau steps: four points to three, to two, to one. For strand A's x in the first
        // segment at w = 0.5, the points 100, 0, 10, 20 give 50, 5, 15, then 27.5, 10, then node 4
        // = 18.75.
        const f32 w = 0.125f * (j + 1), u = 1.0f - w;
        for (u32 k = 0; k < 4; ++k) {
          f32 l1[3], l2[2];
          for (u32 i = 0; i < 3; ++i) l1[i] = u * h[3 * g + i][k] + w * h[3 * g + i + 1][k];
          for (u32 i = 0; i < 2; ++i) l2[i] = u * l1[i] + w * l1[i + 1];
          EXPECT_EQ(node(s, t, k), u * l2[0] + w * l2[1]) << "node " << t << " float " << k;
        }
      }
  }
}

// One update moves the alpha by 16. It rises towards the target, clamped to it, when motion flag
// 0x20 is set and the byte pair differs; otherwise it falls and stops at 0.
TEST_F(Em75JointTrailTest, FadeInAndOut) {
  struct Case {
    u32 alpha, target, flags;
    u32 pair;
    u32 expected;
    bool asks_pair;
  };
  // Examples: 190 + 16 = 206 is cut to 200; 250 with target 10 drops to 10 at once rather than by
  // steps; 5 - 16 ends at 0 instead of wrapping round the byte.
  const Case cases[] = {
      {0, 200, 0x20, 0, 16, true},      {180, 200, 0x20, 0, 196, true},   {184, 200, 0x20, 0, 200, true},
      {190, 200, 0x20, 0, 200, true},   {0, 10, 0x20, 0, 10, true},       {250, 10, 0x20, 0, 10, true},
      {100, 200, 0x20, 1, 84, true},    {100, 200, 0, 0, 84, false},      {5, 200, 0, 0, 0, false},
      {16, 200, 0, 0, 0, false},        {17, 200, 0, 0, 1, false},        {0, 200, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alpha << " " << c.target << " " << c.flags << " " << c.pair);
    psp_store_u8(TRAIL + EM75_JOINT_TRAIL_ALPHA, c.alpha);
    psp_store_u8(EM75_TRAIL_TARGET_ALPHA, c.target);
    // Bit 0x100 is set in each case, so a test for non-zero flags in place of bit 0x20 would fail
    // the fade-out rows.
    psp_store_u32(OWNER + GAME_ACTOR_MOTION_FLAGS, c.flags | 0x100);
    pair_equal = c.pair;
    update();
    EXPECT_EQ(alpha(), c.expected);
    const std::vector<std::string> names = logged_names();
    // The pair is asked for only once flag 0x20 has passed.
    EXPECT_EQ(std::count(names.begin(), names.end(), "pair"), c.asks_pair ? 1 : 0);
  }
}

// Covers the points where the update leaves work out, and what it has already done by then. The
// steps build on each other: the alpha of 77 set for the area case is still there for the run
// without a slot.
TEST_F(Em75JointTrailTest, UpdateStopsEarly) {
  psp_store_u32(EM75_TRAIL_END_STATE, 0xD8);
  // Strand A off for good at byte +1410 of 2 or more.
  const std::pair<u32, u32> bytes[] = {{1, 1}, {2, 0}, {255, 0}};
  // The value 255 shows that the byte is compared unsigned; read as signed it would be -1 and
  // leave the strand on.
  for (const auto& b : bytes) {
    psp_store_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON, 1);
    psp_store_u8(OWNER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, b.first);
    update();
    EXPECT_EQ(psp_load_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON), b.second);
  }
  // Not in the area: nothing sampled, alpha kept; the strand test still ran.
  in_area = 0;
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_ALPHA, 77);
  update();
  EXPECT_EQ(logged_names(), std::vector<std::string>{"area"});
  EXPECT_EQ(alpha(), 77u);
  // No slot: the point is not written, the rest goes on.
  in_area = 1;
  psp_store_u32(TRAIL + MANAGED_OBJECT_SLOTS, 0);
  update();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"area", "joint39", "matrix36", "matrix36"}));  // the sampler's joint only
  // Ending: undrawn, the end record, the owner untouched.
  psp_store_u32(TRAIL + MANAGED_OBJECT_FLAGS, 0x13);
  // Three breaks would switch strand A off, so the 1 checked below shows that the ending branch
  // returns before the owner is looked at.
  psp_store_u8(OWNER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 3);
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON, 1);
  update();
  EXPECT_TRUE(call_log.empty());
  // Ending clears 0x10, the bit the set-up added, and leaves the others.
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_FLAGS), 0x03u);
  EXPECT_EQ(psp_load_u32(TRAIL + MANAGED_OBJECT_STATE), 0xD8u);
  EXPECT_EQ(psp_load_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON), 1u);
  EXPECT_EQ(alpha(), 61u);  // faded once by the update without a slot
}

// A draw is queued when the trail's three state words equal the drawing record, the area check
// returns exactly 1 and the alpha is not 0. Each condition is broken in turn and the count must
// stay at 1.
TEST_F(Em75JointTrailTest, QueueDrawOnlyUnderTheDrawingRecord) {
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&queued] {
    EXPECT_EQ(kit::reg(R_A0), RENDER);
    EXPECT_EQ(kit::reg(R_A1), 7u);
    EXPECT_EQ(kit::reg(R_A2), SLOT);
    EXPECT_EQ(kit::reg(R_A3), SLOT + MANAGED_SLOT_POSITION);
    ++queued;
  });
  fake_fn(eb::member_pointer_differs::address, [] {
    u32 differs = 0;
    for (u32 k = 0; k < 12; k += 4) differs |= psp_load_u32(kit::reg(R_A0) + k) != psp_load_u32(kit::reg(R_A1) + k);
    kit::reg(R_V0) = differs;
  });
  const u32 record[3] = {0x11, 0xFFFFFFFF, 0x09d21f78};
  for (u32 k = 0; k < 3; ++k) {
    psp_store_u32(EM75_TRAIL_DRAW_STATE + 4 * k, record[k]);
    psp_store_u32(TRAIL + MANAGED_OBJECT_STATE + 4 * k, record[k]);
  }
  // The smallest visible alpha is enough to queue.
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_ALPHA, 1);
  run(em::em75_class38_queue_draw::address);
  EXPECT_EQ(queued, 1u);
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_ALPHA, 0);
  run(em::em75_class38_queue_draw::address);
  EXPECT_EQ(queued, 1u);
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_ALPHA, 255);
  in_area = 2;  // only 1 is in the area
  run(em::em75_class38_queue_draw::address);
  EXPECT_EQ(queued, 1u);
  in_area = 1;
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // One word at a time is off by one, so all three must be compared. The empty log shows that
    // the record is tested before the area call.
    psp_store_u32(TRAIL + MANAGED_OBJECT_STATE + 4 * k, record[k] + 1);
    run(em::em75_class38_queue_draw::address);
    EXPECT_TRUE(call_log.empty());
    psp_store_u32(TRAIL + MANAGED_OBJECT_STATE + 4 * k, record[k]);
  }
  EXPECT_EQ(queued, 1u);
}

// Both strands share one set of joints: strand A is posed, walked and drawn, then B overwrites the
// same matrices and is drawn in turn. The pose fake therefore records the steps at each call,
// since memory afterwards holds B alone.
TEST_F(Em75JointTrailTest, DrawBendsTheEnabledStrands) {
  psp_store_u8(EM75_TRAIL_COLOUR, 0x10);
  psp_store_u8(EM75_TRAIL_COLOUR + 1, 0x20);
  psp_store_u8(EM75_TRAIL_COLOUR + 2, 0x30);
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_ALPHA, 0x99);
  // Nodes grow with n squared, so each step differs from the next and a shifted index would show.
  // The added k cancels in a difference, leaving x, y and z steps equal.
  for (u32 s = 0; s < 2; ++s)
    for (u32 n = 0; n < 20; ++n)
      for (u32 k = 0; k < 4; ++k)
        psp_store_float(TRAIL + EM75_JOINT_TRAIL_NODES_A + 320 * s + 16 * n + 4 * k, (s + 1) * 1.0f * n * n + k);
  std::vector<f32> first_steps;
  fake_logged(eb::ge_load_world_matrix::address, "world", [this] {
    for (u32 r = 0; r < 4; ++r)
      for (u32 c = 0; c < 4; ++c) EXPECT_EQ(psp_load_float(reg(R_A1) + 16 * r + 4 * c), r == c ? 1.0f : 0.0f);
  });
  fake_logged(eb::model_part_color2_set::address, "colour", [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x10u);
    EXPECT_EQ(reg(R_A3), 0x20u);
    EXPECT_EQ(reg(R_T0), 0x30u);
  });
  fake_logged(eb::model_part_alpha_set::address, "alpha", [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x99u);
  });
  fake_logged(POSE_HOOK, "pose", [this, &first_steps] {
    EXPECT_EQ(reg(R_A0), JOINT3);
    EXPECT_EQ(reg(R_A1), reg(R_A2));
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    EXPECT_EQ(guest_regs.f[13], 1.0f);
    EXPECT_EQ(guest_regs.f[14], 1.0f);
    // Offset 388 is the y of the translation row, which starts at +384 in the matrix at +336.
    for (u32 j = 0; j < 20; ++j) first_steps.push_back(psp_load_float(JOINT3 + 592 * j + 388));
  });
  fake_logged(eb::model_list_walk::address, "walk", [this] {
    EXPECT_EQ(reg(R_A0), JOINT3);
  });
  fake_logged(eb::model_draw_posed::address, "draw", [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), POSE);
    EXPECT_EQ(reg(R_A2), TABLE);
    EXPECT_EQ(reg(R_A3), 0u);
  });
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON, 1);
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_B_ON, 1);
  for (u32 j = 0; j < 20; ++j) psp_store_u32(JOINT3 + 592 * j + 400, 0x5A5A5A5A);  // past the matrix
  run(em::em75_class38_draw::address);
  // The matrix fills 336 to 399, so a copy longer than 64 bytes would destroy the marker at 400.
  for (u32 j = 0; j < 20; ++j) EXPECT_EQ(psp_load_u32(JOINT3 + 592 * j + 400), 0x5A5A5A5Au);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"world", "colour", "alpha", "pose", "walk", "draw", "pose", "walk", "draw"}));
  const u32 words[4] = {0xE7000001, 0xDBFF0006, 0xE7000000, 0xDBFF8007};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u32(GE + 4 * k), words[k]);
  // The cursor moves past the four words just written, 16 bytes, so the next writer appends after
  // them.
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 16);
  // Each joint holds the step from the previous node; the last strand drawn is B.
  ASSERT_EQ(first_steps.size(), 40u);
  // Node 0 has no previous node, so joint 3 takes its position itself.
  EXPECT_EQ(first_steps[0], 1.0f);  // node 0's y of strand A: 0 + 1
  // Joint 5 gets 25 - 16 = 9 for strand A and 50 - 32 = 18 for strand B, whose values start at
  // index 20.
  for (u32 j = 1; j < 20; ++j) {
    EXPECT_EQ(first_steps[j], static_cast<f32>(j * j) - static_cast<f32>((j - 1) * (j - 1)));
    EXPECT_EQ(first_steps[20 + j], 2.0f * (j * j) - 2.0f * ((j - 1) * (j - 1)));
  }
  for (u32 j = 0; j < 20; ++j) {
    const u32 joint = JOINT3 + 592 * j;
    EXPECT_EQ(psp_load_float(joint + 336), 1.0f);
    EXPECT_EQ(psp_load_float(joint + 356), 1.0f);
    EXPECT_EQ(psp_load_float(joint + 396), 1.0f);
    EXPECT_EQ(psp_load_float(joint + 340), 0.0f);
  }
  EXPECT_EQ(psp_load_float(JOINT3 + 592 * 5 + 384), 2.0f * 25 - 2.0f * 16);
  EXPECT_EQ(psp_load_float(JOINT3 + 392), 2.0f);  // strand B's node 0 z
  // Both off: the state, tint and alpha, nothing drawn.
  psp_store_u32(GE_LIST_CURSOR_PTR, GE + 64);
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_A_ON, 0);
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_B_ON, 0);
  run(em::em75_class38_draw::address);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"world", "colour", "alpha"}));
  EXPECT_EQ(psp_load_u32(GE + 64), 0xE7000001u);
  EXPECT_EQ(psp_load_u32(GE + 76), 0xDBFF8007u);
  // Only B.
  psp_store_u8(TRAIL + EM75_JOINT_TRAIL_STRAND_B_ON, 1);
  // Without the clear, index 1 would still be strand A's step of 1 from the first draw; B's step
  // is 2.
  first_steps.clear();
  run(em::em75_class38_draw::address);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"world", "colour", "alpha", "pose", "walk", "draw"}));
  EXPECT_EQ(first_steps[1], 2.0f);
}

}  // namespace
