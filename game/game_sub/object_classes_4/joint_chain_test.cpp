// The joint chain effect: spawner, start, update (checks, colour phase, joint placement, yaw
// and pitch), draw request, the chain's joints and colours, destructor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"
#include "kit_gen/game_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the class2b functions on objects laid out by hand in guest memory and checks the fields,
// registers and calls they leave behind. Arguments go into the guest registers, run() enters a
// function by address, and its callees are replaced by fakes that check their own arguments and
// supply results. An expectation inside a fake counts only if the fake is reached, so tests that
// expect a call to be skipped also compare call counts. The base fixture holds a live object with
// its actor and joint, and the draw fixture adds a model, an animator and a log of the order of
// calls.
constexpr u32 OBJECT = 0x08D00000, ACTOR = 0x08E00000, JOINT = 0x08E20000, SLOT = 0x08D80000;
constexpr u32 ANIMATOR = 0x08E40000, JOINTS = 0x08E50000, STATE = 0x08A80000, GE = 0x08CB0000, RENDER = 0x08CC0000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

class JointChainTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(OBJECT + 12, ACTOR);
    // The top byte, 0x2B, is the tag that the init test expects to find in the slot request.
    psp_store_u32(OBJECT + 32, 0x2B000009);
    psp_store_u32(OBJECT + 72, 1);
    // Each state gets a recognisable first word, so a test can tell from the object which of the
    // two was installed.
    put_handler(0x09CF8168, 0x8168);
    put_handler(0x09CF8158, 0x8158);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = matches;
    });
    fake_fn(gt::pc_action_hold_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = active;
    });
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 14u);
      guest_regs.r[R_V0] = JOINT;
    });
    // The two float helpers compute real results on the host, because the yaw and pitch checks
    // depend on their values. Arguments arrive in f12 and f13 and the result leaves in f0.
    fake_fn(gs::float_atan2::address, [] { guest_regs.f[0] = std::atan2(guest_regs.f[12], guest_regs.f[13]); });
    fake_fn(gs::float_sqrt::address, [] { guest_regs.f[0] = std::sqrt(guest_regs.f[12]); });
  }
  // Writes the joint's matrix with the given axis as its first row and (10, 20, 30) as its
  // position. The other two rows stay fixed, so for most inputs this is not a rotation; the
  // expected angles follow from the first row alone.
  void joint_axis(f32 x, f32 y, f32 z) {
    const f32 m[16] = {x, y, z, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    for (u32 k = 0; k < 16; ++k) st(JOINT + 4 * k, m[k]);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class2b_update::address);
  }
  // Returned whole by the two check fakes, so a test can set bits above the low byte as well as a
  // plain 0 or 1.
  u32 matches = 1, active = 1;
};

TEST_F(JointChainTest, SpawnerForKindTenOnly) {
  // Leaves the flags at 0 and the init fake then stores 1, so the 5 expected at the end shows that
  // the spawner adds bit 4 after init. Added earlier, it would be overwritten by the 1.
  fake_fn(gs::new_managed_class2b::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
    psp_store_u32(OBJECT + 72, 0);
    guest_regs.r[R_V0] = OBJECT;
  });
  fake_fn(gs::managed_object_init::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
    psp_store_u32(OBJECT + 72, 1);
  });
  // An empty list, so the spawned object must become the tail.
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  psp_store_u8(ACTOR + 488, 11);
  reg(R_A0) = ACTOR;
  run(gs::spawn_class2b_on_entity::address);
  EXPECT_EQ(calls(gs::new_managed_class2b::address), 0u);
  psp_store_u8(ACTOR + 488, 10);
  // SetUp already stored the actor here; clearing it makes the later check prove that the spawner
  // wrote it.
  psp_store_u32(OBJECT + 12, 0);
  reg(R_A0) = ACTOR;
  run(gs::spawn_class2b_on_entity::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ACTOR);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 5u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
}

TEST_F(JointChainTest, InitTakesASlotOfItsTable) {
  psp_store_u32(OBJECT, 0x08EA0000);
  psp_store_u32(0x08EA0000 + 32, 0x08EB0000);
  fake_fn(0x08EB0000, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  fake_fn(gs::managed_slot_set_owner::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], SLOT);
    EXPECT_EQ(guest_regs.r[R_A1], OBJECT);
  });
  // Stale values in the frame count and the phase show that init resets both.
  psp_store_u16(OBJECT + 100, 9);
  psp_store_u8(OBJECT + 102, 1);
  // Bit 4 of the flags selects table 1 in the slot request; the second run, with flags 1, gets
  // table 0.
  psp_store_u32(OBJECT + 72, 5);
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class2b_init::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 100), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 102), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x8168u);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].tag, 0x2Bu);
  EXPECT_EQ(slot_requests()[0].table, 1u);
  // Table B without the flag; no slot still starts.
  psp_store_u32(OBJECT + 72, 1);
  // Clears the 1 left by the first run, so the 0 expected below belongs to this run.
  psp_store_u8(OBJECT + 65, 0);
  slot_result = 0;
  reg(R_A0) = OBJECT;
  run(gs::class2b_init::address);
  EXPECT_EQ(slot_requests()[1].table, 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
  // The method at +32 ran in both runs, while the owner was set just once, since the second run
  // had no slot to own.
  EXPECT_EQ(calls(0x08EB0000), 2u);
  EXPECT_EQ(calls(gs::managed_slot_set_owner::address), 1u);
}

TEST_F(JointChainTest, UpdateChecksAndPhase) {
  psp_store_u32(OBJECT + 68, SLOT);
  joint_axis(1, 0, 0);
  struct Case {
    u32 flags, matches, active;
    bool runs;
  };
  // The first case passes. The others fail one check each: bit 2 in the flags, then a result of
  // 0x100 and one of 0x200, whose low bytes are 0 and so count as false.
  const Case cases[] = {{0x11, 1, 1, true}, {0x13, 1, 1, false}, {0x11, 0x100, 1, false}, {0x11, 1, 0x200, false}};
  for (const Case& c : cases) {
    psp_store_u32(OBJECT + 72, c.flags);
    matches = c.matches;
    active = c.active;
    psp_store_u16(OBJECT + 100, 3);
    st(OBJECT + 16, 0.0f);
    update();
    // Bit 0x10 is set before each update, so a failed check must actively clear it. The frame
    // count then stays at 3 and the position stays at 0, which shows that the update stopped
    // before doing any work.
    EXPECT_EQ((psp_load_u32(OBJECT + 72) & 0x10) != 0, c.runs);
    EXPECT_EQ(psp_load_u16(OBJECT + 100), c.runs ? 4u : 3u);
    EXPECT_EQ(ld(OBJECT + 16), c.runs ? 10.0f : 0.0f);
  }
  // The phase flips every 24 frames and wraps after 1.
  psp_store_u32(OBJECT + 72, 1);
  matches = 1;
  active = 1;
  // 23 steps to 24, which resets the count to 0 and moves the phase on.
  psp_store_u16(OBJECT + 100, 23);
  psp_store_u8(OBJECT + 102, 0);
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 100), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 102), 1u);
  psp_store_u16(OBJECT + 100, 23);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 102), 0u);
}

TEST_F(JointChainTest, UpdateFacesAlongTheJointAxis) {
  struct Case {
    f32 x, y, z;
    u32 yaw, pitch;
  };
  // Angles are 65536 to a turn. Yaw is atan2(x, z), so +x gives 16384, and an axis rising at 45
  // degrees gives a negative pitch of an eighth of a turn. The two negative angles come out one
  // unit above the exact value: 49153 for 49152 and 0xE001 for 0xE000.
  const Case cases[] = {{1, 0, 0, 16384, 0}, {-1, 0, 0, 49153, 0}, {0, 0, 1, 0, 0}, {0, 1, 1, 0, 0xE001}};
  psp_store_u32(OBJECT + 68, SLOT);
  for (const Case& c : cases) {
    joint_axis(c.x, c.y, c.z);
    update();
    EXPECT_EQ(psp_load_u16(OBJECT + 98), c.yaw);
    EXPECT_EQ(psp_load_u16(OBJECT + 96), c.pitch);
    EXPECT_EQ(ld(OBJECT + 20), 20.0f);
    // All 16 bytes of the position are copied to the slot at +16, the address that the draw
    // request later passes on.
    for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(SLOT + 16 + k), psp_load_u32(OBJECT + 16 + k));
  }
  // Without a slot it runs but is not drawn.
  psp_store_u32(OBJECT + 68, 0);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
}

TEST_F(JointChainTest, QueueOnlyInTheDrawnState) {
  psp_store_u32(OBJECT + 68, SLOT);
  // Stands in for the comparison of two three-word member pointers and gives 1 when any word
  // differs, so the queue function takes its real branch for both states.
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x09CF8158u);
    const u32 a = guest_regs.r[R_A0], b = guest_regs.r[R_A1];
    guest_regs.r[R_V0] = 0;
    for (u32 k = 0; k < 12; k += 4) {
      if (psp_load_u32(a + k) != psp_load_u32(b + k)) guest_regs.r[R_V0] = 1;
    }
  });
  fake_fn(eb::draw_list_insert::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER);
    EXPECT_EQ(guest_regs.r[R_A1], 7u);
    EXPECT_EQ(guest_regs.r[R_A2], SLOT);
    EXPECT_EQ(guest_regs.r[R_A3], SLOT + 16);
    EXPECT_EQ(guest_regs.r[R_T0], 0u);
  });
  put_handler(OBJECT + 76, 0x8158);
  reg(R_A0) = OBJECT;
  run(gs::class2b_queue_draw::address);
  put_handler(OBJECT + 76, 0x8168);
  reg(R_A0) = OBJECT;
  run(gs::class2b_queue_draw::address);
  put_handler(OBJECT + 76, 0x8158);
  // Right state but no slot. Of the three runs only the first, with both, may insert.
  psp_store_u32(OBJECT + 68, 0);
  reg(R_A0) = OBJECT;
  run(gs::class2b_queue_draw::address);
  EXPECT_EQ(calls(eb::draw_list_insert::address), 1u);
}

// Adds what the draw reads: model, animator, joint array and the offset table's answers. The fakes
// append to one log, so a single string comparison checks both the order of the calls and their
// arguments.
class JointChainDrawTest : public JointChainTest {
 protected:
  void SetUp() override {
    JointChainTest::SetUp();
    psp_store_u32(OBJECT + 44, 0x08F00000);
    psp_store_u32(OBJECT + 48, 0x08F10000);
    psp_store_u32(OBJECT + 52, ANIMATOR);
    psp_store_u32(ANIMATOR + 272, JOINTS);
    st(OBJECT + 16, 1.0f);
    st(OBJECT + 20, 2.0f);
    st(OBJECT + 24, 3.0f);
    // Fills the three outputs of the table lookup: an offset of 4 along z, the droop and the count
    // after which it starts. Droop and count come from members, so the default chain is straight.
    fake_fn(gt::pc_offset_table_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      const f32 v[4] = {0, 0, 4.0f, 0};
      for (u32 k = 0; k < 4; ++k) st(reg(R_A2) + 4 * k, v[k]);
      st(reg(R_A3), droop);
      psp_store_u16(reg(R_T0), count);
    });
    fake_fn(eb::model_list_walk::address, [this] {
      EXPECT_EQ(reg(R_A0), JOINTS);
      log += "walk ";
    });
    fake_fn(eb::ge_load_world_matrix::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      // Elements 0, 5, 10 and 15 are the diagonal, so this requires an identity world matrix; the
      // joint matrices already hold the object's position.
      for (u32 k = 0; k < 16; ++k) EXPECT_EQ(ld(reg(R_A1) + 4 * k), (k % 5 == 0) ? 1.0f : 0.0f) << k;
      log += "world ";
    });
    // Builds one fake for both colour setters; the name passed in tells them apart in the log, and
    // the three components come from a2, a3 and t0.
    const auto colour = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(reg(R_A0), 0x08F00000u);
        EXPECT_EQ(reg(R_A1), 0u);
        log += std::string(what) + "(" + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "," +
               std::to_string(reg(R_T0)) + ") ";
      };
    };
    fake_fn(eb::model_part_color2_set::address, colour("c2"));
    fake_fn(eb::model_part_color_set::address, colour("c"));
    fake_fn(eb::model_part_alpha_set::address, [this] { log += "a(" + std::to_string(reg(R_A2)) + ") "; });
    fake_fn(eb::model_draw_posed::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08F00000u);
      EXPECT_EQ(reg(R_A1), ANIMATOR);
      EXPECT_EQ(reg(R_A2), 0x08F10000u);
      EXPECT_EQ(reg(R_A3), 0u);
      log += "draw";
    });
  }
  void draw() {
    log.clear();
    // The draw moves this pointer on by 8 bytes, so it is put back before each run and a repeated
    // draw writes to the same place.
    psp_store_u32(0x089CC000, GE);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;  // not read
    run(gs::class2b_draw::address);
  }
  // A joint takes 592 bytes with its matrix at +144, and the position row starts 48 bytes into
  // that matrix.
  static f32 joint_at(u32 j, u32 k) { return ld(JOINTS + 592 * j + 144 + 48 + 4 * k); }
  f32 droop = 0.0f;
  u32 count = 0;
  std::string log;
};

TEST_F(JointChainDrawTest, StraightChainAlongZ) {
  psp_store_u16(OBJECT + 96, 0);
  psp_store_u16(OBJECT + 98, 0);
  draw();
  // Sixteen joints, 2 to 17, sit two offsets apart, which is 8 units: joint 2 at z = 3 and joint
  // 17 at 3 + 120 = 123. The matrix diagonal, 20 bytes from one element to the next, is 2, 2, 1,
  // so x and y are doubled and z is not.
  for (u32 j = 2; j < 18; ++j) {
    SCOPED_TRACE(j);
    EXPECT_FLOAT_EQ(joint_at(j, 0), 1.0f);
    EXPECT_FLOAT_EQ(joint_at(j, 1), 2.0f);
    EXPECT_FLOAT_EQ(joint_at(j, 2), 3.0f + 8.0f * (j - 2));
    EXPECT_EQ(ld(JOINTS + 592 * j + 144), 2.0f);
    EXPECT_EQ(ld(JOINTS + 592 * j + 164), 2.0f);
    EXPECT_EQ(ld(JOINTS + 592 * j + 184), 1.0f);
  }
  // The neighbours on both sides must still read 0, which bounds the range of joints written.
  EXPECT_EQ(ld(JOINTS + 592 * 18 + 144), 0.0f);
  EXPECT_EQ(ld(JOINTS + 592 * 1 + 144), 0.0f);
  EXPECT_EQ(psp_load_u32(GE), 0xDBFF0006u);
  EXPECT_EQ(psp_load_u32(GE + 4), 0xDBFF8007u);
  EXPECT_EQ(psp_load_u32(0x089CC000), GE + 8);
}

TEST_F(JointChainDrawTest, DroopAfterTheCountAndTurnedByYaw) {
  // A quarter turn of yaw sends the chain along +x; the droop starts after 3 offsets.
  psp_store_u16(OBJECT + 98, 0x4000);
  droop = 0.5f;
  count = 3;
  draw();
  // Joint 3 sits two offsets out, joint 4 four: none lowered yet (offset i is lowered i - 3 times).
  EXPECT_NEAR(joint_at(3, 0), 9.0f, 1e-4f);
  EXPECT_FLOAT_EQ(joint_at(3, 1), 2.0f);
  EXPECT_NEAR(joint_at(4, 0), 17.0f, 1e-4f);
  EXPECT_FLOAT_EQ(joint_at(4, 1), 2.0f);
  // Joint 5: offsets 4 and 5 lowered once and twice.
  EXPECT_FLOAT_EQ(joint_at(5, 1), 2.0f - 0.5f - 1.0f);
  // Joint 6 adds offsets 6 and 7, lowered three and four times. The drops add up along the chain:
  // 5 in all, leaving y at -3.
  EXPECT_FLOAT_EQ(joint_at(6, 1), 2.0f - 0.5f - 1.0f - 1.5f - 2.0f);
  // Joint 2 is the root and stays at the object's position, whatever the yaw.
  EXPECT_NEAR(joint_at(2, 2), 3.0f, 1e-4f);
}

TEST_F(JointChainDrawTest, PitchedDown) {
  // A quarter turn of pitch turns the offset (0, 0, 4) to (0, -4, 0): the chain hangs down.
  psp_store_u16(OBJECT + 96, 0x4000);
  draw();
  EXPECT_NEAR(joint_at(3, 1), 2.0f - 8.0f, 1e-4f);
  EXPECT_NEAR(joint_at(3, 2), 3.0f, 1e-4f);
  // Joint 17 is 15 steps of 8 below the root. The tolerance is wider because rounding adds up
  // along the chain.
  EXPECT_NEAR(joint_at(17, 1), 2.0f - 120.0f, 1e-3f);
}

TEST_F(JointChainDrawTest, ColoursByPhase) {
  struct Case {
    u32 phase, counter;
    std::string colour;
  };
  // sin of 4 x 4096 units is 1 (s = 63); of 12 x 4096, -1 (s = -63); of 0, 0.
  const Case cases[] = {
      {0, 4, "223,223,64"}, {0, 12, "97,97,64"}, {0, 16, "160,160,64"}, {1, 4, "239,64,64"}, {1, 0, "176,64,64"},
      {2, 4, "64,64,64"},
  };
  for (const Case& c : cases) {
    // Names the phase and counter in a failure message, since the cases share one expectation.
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.counter);
    psp_store_u8(OBJECT + 102, c.phase);
    // Phase 0 puts 160 + s in the first two components, so 223 or 97 at the extremes. Phase 1 puts
    // 176 + s in the first alone, and phase 2 ignores the wave. Counter 16 makes 65536 units, a
    // full turn, and so matches counter 0.
    psp_store_u16(STATE + 28, c.counter);
    draw();
    EXPECT_EQ(log, "walk world c2(" + c.colour + ") c(" + c.colour + ") a(192) draw");
  }
}

TEST_F(JointChainTest, Destroy) {
  fake_fn(gs::managed_object_destruct::address, [] {});
  fake_fn(gs::managed_object_delete::address, [] {});
  // The flag counts as a signed 16-bit value that must be above 0: 0x10001 has a low half of 1 and
  // deletes, while 0x8000 is negative and does not.
  const u32 flags[][2] = {{0x10001, 1}, {0x8000, 0}, {0, 0}};
  u32 deletes = 0;
  for (const auto& f : flags) {
    // Cleared each time so that the table address found afterwards was stored by this run; the
    // faked base destructor leaves it in place.
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = f[0];
    run(gs::class2b_destroy::address);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE138u);
    deletes += f[1];
    EXPECT_EQ(calls(gs::managed_object_delete::address), deletes);
  }
  // A null object is accepted and gives 0 back.
  reg(R_A0) = 0;
  run(gs::class2b_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
