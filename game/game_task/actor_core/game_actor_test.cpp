// The GameActor base: construction, destruction with the marking of owned managed objects,
// initialisation, kind, frame begin, pose step and the small class methods.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the GameActor base routines against emulated PSP memory and checks the values they leave
// behind and the order of the calls they make. A test seeds the actor at ACTOR, replaces callees
// with fakes, loads the argument registers, runs a routine by address and reads registers and
// memory back. Calls through the actor's class table are caught by filling slots under VT; these
// and the named direct callees share one call log, so their relative order can be compared.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 OBJECT_MANAGER = 0x08D00000;
constexpr u32 GAME_STATE = 0x08D80000;

class GameActorTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // Both globals hold pointers: the routines load a base from here and add their offsets to it,
    // for example OBJECT_MANAGER + 0x19030 for the tail of the object list.
    psp_store_u32(0x09D19760, OBJECT_MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
  }
  // A class method at VT + offset, logged in call_log under its name.
  void fake_method(u32 offset, const char* name, std::function<void()> extra = {}) {
    // Slots are word-sized, so the fake code addresses fall at least 16 bytes apart and can't
    // collide: offset 132 gives 0x08F00210 and 136 gives 0x08F00220.
    const u32 address = 0x08F00000 + offset * 4;
    psp_store_u32(VT + offset, address);
    // name and extra are captured by value because the fake runs later, after this helper has
    // returned.
    fake_logged(address, name, [name, extra] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR) << name;
      if (extra) extra();
    });
  }
  // No a0 check here, because a direct callee may receive another address: the animator routine is
  // handed ACTOR + 128.
  void fake_named(u32 address, const char* name, std::function<void()> extra = {}) {
    fake_logged(address, name, std::move(extra));
  }
};

TEST_F(GameActorTest, ConstructorBuildsTheBaseThenTheActorFields) {
  // The fake base constructor dirties fields that the actor constructor must set afterwards. If
  // the base ran last, 0x1234, 3 and 0x77 would survive and the checks below would fail.
  fake_fn(eb::model_object_construct::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    psp_store_u32(ACTOR, 0x1234);
    psp_store_u8(ACTOR + 489, 3);
    psp_store_u32(ACTOR + 1600, 0x77);
  });
  // Seeded with 9 so that the 5 and 0 expected later can't be leftovers.
  psp_store_u32(ACTOR + 1032, 9);
  psp_store_u32(ACTOR + 1036, 9);
  reg(R_A0) = ACTOR;
  run(gt::actor_base_constructor::address);
  EXPECT_EQ(reg(R_V0), ACTOR);
  EXPECT_EQ(psp_load_u32(ACTOR), 0x089BBF78u);
  EXPECT_EQ(psp_load_u8(ACTOR + 489), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1600), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1032), 5u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0u);
  EXPECT_EQ(calls(eb::model_object_construct::address), 1u);
}

TEST_F(GameActorTest, DestructorMarksOwnedObjectsAndReleasesByFlag) {
  // Objects linked backwards from the tail: owned, another owner, no owner, owned.
  const u32 objects[] = {0x08D40000, 0x08D40100, 0x08D40200, 0x08D40300};
  // ACTOR + 4 is a near miss: ownership needs an exact match with the actor's address.
  const u32 owners[] = {ACTOR, ACTOR + 4, 0, ACTOR};
  struct Case {
    u32 count, flag, releases;
  };
  // The flag is judged as a signed halfword and releases when above zero: 0xFFFF is -1 and 0x10000
  // has a low half of 0, so neither releases, while 0x7FFF does. The count of 1 with four linked
  // objects shows that a nonzero count merely opens the walk, which then follows the links to
  // their end.
  const Case cases[] = {{4, 1, 1}, {4, 0, 0}, {1, 0xFFFF, 0}, {4, 0x10000, 0}, {4, 0x7FFF, 1}, {0, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << std::hex << c.flag);
    for (u32 i = 0; i < 4; ++i) {
      // Word +4 links to the previous object and is 0 in the first, which ends the walk; +12 is
      // the owner and +72 the flag word that receives the mark.
      psp_store_u32(objects[i] + 4, i == 0 ? 0 : objects[i - 1]);
      psp_store_u32(objects[i] + 12, owners[i]);
      psp_store_u32(objects[i] + 72, 0x100);
    }
    psp_store_u32(OBJECT_MANAGER + 0x19030, objects[3]);
    psp_store_u32(OBJECT_MANAGER + 0x19034, c.count);
    u32 destructs = 0, releases = 0;
    fake_fn(eb::model_object_destruct::address, [&] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // The base destructor gets 0 instead of the caller's flag, so the decision to release stays
      // with the actor destructor.
      EXPECT_EQ(kit::reg(R_A1), 0u);
      ++destructs;
    });
    fake_fn(eb::object_delete_noop::address, [&] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      ++releases;
    });
    psp_store_u32(ACTOR, VT);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.flag;
    run(gt::actor_base_destructor::address);
    EXPECT_EQ(reg(R_V0), ACTOR);
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BBF78u);
    EXPECT_EQ(destructs, 1u);
    EXPECT_EQ(releases, c.releases);
    const bool walked = c.count != 0;
    // Bit 0x2 is added to the existing 0x100 in the first and last objects, the two that ACTOR
    // owns; with a count of 0 nothing is marked.
    const u32 expected[] = {walked ? 0x102u : 0x100u, 0x100, 0x100, walked ? 0x102u : 0x100u};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(objects[i] + 72), expected[i]) << i;
  }
}

TEST_F(GameActorTest, DestructorOfNoActorDoesNothing) {
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  // Seeded so that the 0 expected in v0 must come from the routine.
  reg(R_V0) = 0x1234;
  run(gt::actor_base_destructor::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(GameActorTest, InitClearsTheStateAndTakesTheArea) {
  fake_fn(eb::actor_model_state_init::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  // The 0xA5 fill exposes the width of the stores as well as their values: +1757 next to the
  // cleared byte +1756, and +641 next to +640, must keep the pattern.
  for (u32 a = ACTOR; a < ACTOR + 2048; a += 4) psp_store_u32(a, 0xA5A5A5A5);
  psp_store_u16(GAME_STATE + 0x6AF0E, 0x1234);
  reg(R_A0) = ACTOR;
  run(gt::actor_base_init::address);
  EXPECT_EQ(calls(eb::actor_model_state_init::address), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 468), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1756), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1755), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1757), 0xA5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 641), 0xA5u);
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 0x1234u);
  // The cleared block runs from +1704 to +1751; the untouched values at +1700 and +1752 pin both
  // ends.
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u32(ACTOR + 1704 + 4 * i), 0u) << i;
  EXPECT_EQ(psp_load_u32(ACTOR + 1700), 0xA5A5A5A5u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1752), 0xA5A5u);
}

TEST_F(GameActorTest, SetKindInstallsLayersAndMotionTable) {
  // Two tables are indexed by kind: bytes with the layer count and words with the motion table's
  // address. Entry 0xFF is filled because the kind is an unsigned byte and is looked up even
  // beyond the 90 kinds; taken as signed, it would index before the tables.
  psp_store_u8(0x09BCDC50 + 5, 3);
  psp_store_u32(0x09BD3780 + 4 * 5, 0x09BD4000);
  psp_store_u8(0x09BCDC50 + 0xFF, 2);
  psp_store_u32(0x09BD3780 + 4 * 0xFF, 0x09BD5000);
  struct Case {
    u32 a1, kind, layers, table;
  };
  // 0x105 is cut to its low byte, so kind 5 is both stored and looked up.
  for (const Case& c : {Case{0x105, 5, 3, 0x09BD4000}, Case{0xFF, 0xFF, 2, 0x09BD5000}}) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.a1;
    run(gt::game_actor_set_kind::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 488), c.kind);
    EXPECT_EQ(psp_load_u16(ACTOR + 418), c.layers);
    EXPECT_EQ(psp_load_u32(ACTOR + 1600), c.table);
  }
}

TEST_F(GameActorTest, LayersApplyOnlyWithJoints) {
  fake_fn(eb::model_object_animate::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  // No joint array has been stored at +400 yet, so the routine must return without animating.
  reg(R_A0) = ACTOR;
  run(gt::actor_layers_apply_if_jointed::address);
  EXPECT_EQ(calls(eb::model_object_animate::address), 0u);
  psp_store_u32(ACTOR + 400, 0x08C40000);
  reg(R_A0) = ACTOR;
  run(gt::actor_layers_apply_if_jointed::address);
  EXPECT_EQ(calls(eb::model_object_animate::address), 1u);
}

TEST_F(GameActorTest, FrameBeginRunsActionChangeFirstThenThePose) {
  psp_store_u32(ACTOR, VT);
  for (u32 i = 0; i < 3; ++i) {
    // The source vector is 1.5, 2.5, 3.5 and its copy at +528 starts at -7, so a callback can tell
    // whether the copy has been made.
    psp_store_float(ACTOR + 512 + 4 * i, 1.5f + static_cast<f32>(i));
    psp_store_float(ACTOR + 528 + 4 * i, -7.0f);
  }
  psp_store_u8(ACTOR + 1205, 9);
  psp_store_u8(ACTOR + 1315, 9);
  // The action change must still see the old vector at +528 and the old byte at +1205; copying or
  // clearing earlier would hide them from it.
  fake_method(136, "action", [] {
    EXPECT_EQ(kit::reg(R_A1), 7u);
    EXPECT_EQ(kit::reg(R_A2), 16u);
    EXPECT_EQ(kit::reg(R_A3), 0u);
    EXPECT_EQ(psp_load_float(ACTOR + 528), -7.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 9u);
  });
  // By this hook the copy is complete and both bytes are updated: +536 is the third component, 1.5
  // + 2.
  fake_method(104, "hook", [] {
    EXPECT_EQ(psp_load_float(ACTOR + 536), 3.5f);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  });
  fake_named(eb::actor_update_centre_point::address, "centre", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  fake_named(eb::actor_bounds_update::address, "pose", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  fake_method(132, "pose hook");
  fake_named(eb::animator_pose_update::address, "joints");
  psp_store_u32(ACTOR + 404, 0x08C80000);  // the anchor copy's first call marks its place
  // The anchor copy reads its matrices through v0, so the fake has to return a readable address.
  fake_named(eb::model_joint_at::address, "anchors", [] { kit::reg(R_V0) = 0x08C90000; });
  reg(R_A0) = ACTOR;
  run(gt::actor_frame_begin::address);
  EXPECT_EQ(logged_names(),
            (std::vector<std::string>{"action", "hook", "centre", "pose", "pose hook", "joints", "anchors"}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 528 + 4 * i), 1.5f + static_cast<f32>(i));
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
}

// The pose step run alone must give the same order as the last four calls of the frame begin; here
// the arguments are checked too.
TEST_F(GameActorTest, PoseUpdateOrder) {
  psp_store_u32(ACTOR, VT);
  fake_named(eb::actor_bounds_update::address, "bounds", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  fake_method(132, "hook");
  fake_named(eb::animator_pose_update::address, "joints", [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
    EXPECT_EQ(kit::reg(R_A1), ACTOR + 16);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    EXPECT_EQ(guest_regs.f[13], 1.0f);
    EXPECT_EQ(guest_regs.f[14], 1.0f);
  });
  psp_store_u32(ACTOR + 404, 0x08C80000);  // the anchor copy's first call marks its place
  fake_named(eb::model_joint_at::address, "anchors", [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
    kit::reg(R_V0) = 0x08C90000;
  });
  reg(R_A0) = ACTOR;
  run(gt::actor_pose_update::address);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"bounds", "hook", "joints", "anchors"}));
}

TEST_F(GameActorTest, DefaultVectorCopiedUnlessAllZero) {
  struct Case {
    u32 words[3];
    bool copied;
  };
  // The test for zero works on bits, not float values: 0x80000000 is negative zero, which compares
  // equal to 0.0f, yet it still counts as nonzero and the vector is copied.
  const Case cases[] = {{{0, 0, 0}, false}, {{0, 0x80000000, 0}, true}, {{0x3F800000, 0x40000000, 0x40400000}, true}};
  for (const Case& c : cases) {
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(0x09BCF180 + 4 * i, c.words[i]);
      psp_store_u32(ACTOR + 1020 + 4 * i, 0x11111111);
    }
    psp_store_u32(ACTOR + 4, 0x100);
    fake_fn(eb::vec3_bits_nonzero::address, [] {
      EXPECT_EQ(kit::reg(R_A0), 0x09BCF180u);
      const u32 a = kit::reg(R_A0);
      kit::reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    reg(R_A0) = ACTOR;
    run(gt::actor_set_vector_1020_from_task::address);
    // Bit 0x4 is added to the word at +4 whether or not the vector was copied.
    EXPECT_EQ(psp_load_u32(ACTOR + 4), 0x104u);
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(psp_load_u32(ACTOR + 1020 + 4 * i), c.copied ? c.words[i] : 0x11111111u) << i;
  }
}

TEST_F(GameActorTest, KindSizePairAndEmptyMethods) {
  // The last of the 90 kinds, so the highest record is addressed.
  const u32 kind = 89;
  const u32 record = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind;
  psp_store_float(record + 68, 10.0f);
  psp_store_float(record + 72, 3.0f);
  psp_store_u8(ACTOR + 488, kind);
  // The x and z scales apply: 10 * 2 = 20 and 3 * 0.5 = 1.5. The y scale of 5 is seeded so that
  // using it would give a different result.
  psp_store_float(ACTOR + 544, 2.0f);
  psp_store_float(ACTOR + 548, 5.0f);
  psp_store_float(ACTOR + 552, 0.5f);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x08C20000;
  reg(R_A2) = 0x08C20010;
  run(gt::actor_kind_size_pair::address);
  EXPECT_EQ(psp_load_float(0x08C20000), 20.0f);
  EXPECT_EQ(psp_load_float(0x08C20010), 1.5f);
  for (u32 f : {u32{gt::actor_noop_a::address}, u32{gt::actor_noop_b::address}}) {
    // The empty methods must leave v0 as it was.
    reg(R_V0) = 0x55;
    run(f);
    EXPECT_EQ(reg(R_V0), 0x55u);
  }
}

}  // namespace
