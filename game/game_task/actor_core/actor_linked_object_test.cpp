// The world object an actor owns: create, update at its anchor, release.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Exercises the life of an actor's linked object with the engine calls replaced by fakes. SetUp
// fills a kind record and the actor's position, and the fakes check their arguments and capture
// the type, scale and anchor they receive. The tests then cover creation from the record, updates
// that move the object or drop an ended one, and release. The handle byte at actor +1296 ties the
// three together, with 0xFF meaning no object.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 PLAY_STATE = 0x08D00000;
constexpr u32 VARIANTS = 0x08D10000;
constexpr u32 AREA_MANAGER = 0x08D20000;
constexpr u32 KIND = 70;
// Records are 52 bytes each and kinds count from 1, so kind 70 uses index 69.
constexpr u32 RECORD = 0x09CD8FB0 + 52 * (KIND - 1);

class ActorLinkedObjectTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x08A62C7C, PLAY_STATE);
    psp_store_u32(PLAY_STATE + 76, VARIANTS);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u8(ACTOR + 488, KIND);
    // Seven types, one per variant, numbered so that the type minus 500 tells which variant was
    // picked.
    for (u32 v = 0; v < 7; ++v) psp_store_u16(RECORD + 2 * v, 500 + v);
    psp_store_u8(RECORD + 42, 0x42);
    psp_store_float(RECORD + 44, 2.0f);
    psp_store_u16(RECORD + 48, 0xFFF0);
    psp_store_u8(RECORD + 50, 0x50);
    psp_store_float(ACTOR + 624, 1.0f);
    // A percentage: the expected scale is 2.0 * 1.0 * 150 / 100 = 3.0.
    psp_store_u16(ACTOR + 628, 150);
    psp_store_u16(ACTOR + 666, 12);
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 512 + 4 * i, 10.0f + i);
    psp_store_float(ACTOR + 716, -3.0f);
    fake_logged(eb::model_joint_position_get::address, "joint", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // The height written here, 101, must not survive: the code replaces it with the ground
      // height -3 from actor +716.
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A1) + 4 * i, 100.0f + i);
    });
    fake_fn(eb::input_word104_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAY_STATE);
      kit::reg(R_V0) = kind70_flag;
    });
    fake_fn(eb::area_object_register::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAY_STATE);
      // The request lives in the caller's stack frame, so its fields have to be read during the
      // call.
      const u32 rq = kit::reg(R_A1);
      scale = psp_load_float(rq + 12);
      type = psp_load_u16(rq + 16);
      EXPECT_EQ(psp_load_u16(rq + 18), 0x42u);
      EXPECT_EQ(psp_load_u16(rq + 20), 2u);
      EXPECT_EQ(psp_load_u16(rq + 24), 12u);
      EXPECT_EQ(psp_load_u8(rq + 26), 0x50u);
      EXPECT_EQ(psp_load_u16(rq + 28), 0xFFF0u);
      for (u32 i = 0; i < 3; ++i) anchor[i] = psp_load_float(kit::reg(R_A2) + 4 * i);
      // Wider than a byte on purpose: the handle is stored as a byte and reloaded, so 0x105 must
      // come back as 5.
      kit::reg(R_V0) = 0x105;
    });
    fake_fn(eb::area_object_set_position::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAY_STATE);
      EXPECT_EQ(kit::reg(R_A1), 5u);
      for (u32 i = 0; i < 3; ++i) anchor[i] = psp_load_float(kit::reg(R_A2) + 4 * i);
      // Changes the entry's count during the move, so the update's result shows whether it was
      // read before or after.
      psp_store_u16(AREA_MANAGER + 32 * 5 + 22, 9);
    });
    fake_logged(eb::area_manager_call_a::address, "release", [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAY_STATE);
    });
  }
  std::vector<u32> released() const { return args_of(eb::area_manager_call_a::address, 1); }
  std::vector<u32> joints() const { return args_of(eb::model_joint_position_get::address, 2); }
  u32 kind70_flag = 0, type = 0;
  f32 scale = 0, anchor[3] = {};
};

// Flag 0x400000 forces variant 6, giving type 506 whatever the mode byte says. Type 1029 needs
// both kind 70 and a nonzero flag, so kind 71 with the flag set keeps 500.
TEST_F(ActorLinkedObjectTest, CreateFromTheKindRecord) {
  const struct { u32 flags; u8 variant; u32 kind; u32 flag70; u8 joint; u32 type; } cases[] = {
      {0, 2, 70, 0, 0, 502}, {0x400000, 2, 70, 0, 0, 506}, {0, 1, 70, 1, 3, 1029}, {0, 0, 71, 1, 3, 500},
      {0x400000, 0, 71, 0, 0, 506},
  };
  for (const auto& c : cases) {
    // Drops the joint calls logged by earlier cases, so joints() reflects the current one.
    forget(eb::model_joint_position_get::address);
    const u32 record = 0x09CD8FB0 + 52 * (c.kind - 1);
    if (c.kind != KIND) {
      for (u32 off = 0; off < 52; off += 4) psp_store_u32(record + off, psp_load_u32(RECORD + off));
    }
    // Has to follow the copy, whose last word covers offsets 48 to 51 and would overwrite the
    // joint.
    psp_store_u8(record + 51, c.joint);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u32(PLAY_STATE + 40, c.flags);
    psp_store_u8(VARIANTS + 68, c.variant);
    kind70_flag = c.flag70;
    reg(R_A0) = ACTOR;
    run(gt::actor_create_linked_object::address);
    EXPECT_EQ(type, c.type) << c.kind << " " << c.flags;
    EXPECT_EQ(scale, 3.0f);
    EXPECT_EQ(reg(R_V0), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1296), 5u);
    // Creation copies the joint to the actor, where later updates look it up to choose the anchor.
    EXPECT_EQ(psp_load_u8(ACTOR + 1282), c.joint);
    if (c.joint == 0) {
      EXPECT_TRUE(joints().empty());
      EXPECT_EQ(anchor[1], 11.0f);
    } else {
      EXPECT_EQ(joints(), std::vector<u32>{c.joint});
      EXPECT_EQ(anchor[0], 100.0f);
      EXPECT_EQ(anchor[1], -3.0f);
      EXPECT_EQ(anchor[2], 102.0f);
    }
  }
}

TEST_F(ActorLinkedObjectTest, UpdateFollowsTheAnchorOrDropsAnEndedObject) {
  psp_store_u8(ACTOR + 1296, 0xFF);
  reg(R_A0) = ACTOR;
  run(gt::actor_update_linked_object::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(calls(eb::area_object_set_position::address), 0);
  EXPECT_TRUE(released().empty());

  psp_store_u8(ACTOR + 1296, 5);
  // A nonzero count marks the entry as live, so the update moves the object instead of releasing
  // it.
  psp_store_u16(AREA_MANAGER + 32 * 5 + 22, 1);
  psp_store_u8(ACTOR + 1282, 2);
  reg(R_A0) = ACTOR;
  run(gt::actor_update_linked_object::address);
  EXPECT_EQ(reg(R_V0), 9u);  // read again after the move
  EXPECT_EQ(anchor[1], -3.0f);
  EXPECT_EQ(joints(), std::vector<u32>{2});
  psp_store_u8(ACTOR + 1282, 0);
  reg(R_A0) = ACTOR;
  run(gt::actor_update_linked_object::address);
  EXPECT_EQ(anchor[1], 11.0f);

  // A zero count means the object has ended: the update releases handle 5, returns -1 and makes no
  // further move, so the move count stays at 2.
  psp_store_u16(AREA_MANAGER + 32 * 5 + 22, 0);
  reg(R_A0) = ACTOR;
  run(gt::actor_update_linked_object::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(released(), std::vector<u32>{5});
  EXPECT_EQ(psp_load_u8(ACTOR + 1296), 0xFFu);
  EXPECT_EQ(calls(eb::area_object_set_position::address), 2);
}

TEST_F(ActorLinkedObjectTest, ReleaseTwiceIsHarmless) {
  psp_store_u8(ACTOR + 1296, 7);
  for (int i = 0; i < 2; ++i) {
    reg(R_A0) = ACTOR;
    run(gt::actor_release_linked_object::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1296), 0xFFu);
  }
  // The second release still calls the area manager, passing the 0xFF handle sign-extended to -1.
  EXPECT_EQ(released(), (std::vector<u32>{7, 0xFFFFFFFF}));
}

}  // namespace
