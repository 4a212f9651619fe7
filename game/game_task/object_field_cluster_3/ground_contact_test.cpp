/*
 * Runs the ground contact steps as real code between faked callees: the actor check, joint read,
 * floor query, effect and sound requests, and the puff's creation and init. The fakes append to
 * one log, so a test compares the order of the calls together with the heights and sizes they were
 * given. What the fakes answer is held in the fixture's fields and has to be set before the call.
 * The first tests follow the whole path from joint to splash or puff; the last ones call single
 * steps directly.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/object_field_cluster_3/ground_puff.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08A00000;
constexpr u32 PUFF = 0x08A10000;
constexpr u32 OLD_TAIL = 0x08A11000;
constexpr u32 OM = 0x08A20000;
constexpr u32 GAME_STATE = 0x08A30000;
constexpr u32 SOUND_MANAGER = 0x08A40000;
constexpr u32 COLLISION_MAP = 0x08A50000;
constexpr u32 POINT = 0x08A60000;
// Index of the byte in AREA_GROUPS that gives the area's type.
constexpr u32 AREA = 40;
// These four game_sub callees are faked by raw address, as only the eboot and game_task headers
// are included here.
constexpr u32 FLOOR_HEIGHT_AT = 0x09C397D8;
constexpr u32 SPAWN_CLASS08 = 0x09C670A8;
constexpr u32 CLASS34_CREATE = 0x09C31658;
constexpr u32 OBJECT_INIT = 0x09C56ED8;
// The joint's height and the ground height differ, so a logged or stored y tells whether the snap
// has replaced the joint's own.
constexpr f32 JX = 100.0f, JY = 50.0f, JZ = -30.0f, GROUND = 40.0f;

}  // namespace

// Holds the answers of the faked callees and the log they share. A test that makes several calls
// has to clear the log between them, and the guest memory a call changes stays changed for the
// next.
class GroundContactTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  bool in_area = true;
  bool floor_found = false;
  f32 floor = 0.0f;
  // What the create fake returns; 0 stands for a failed creation.
  u32 created = PUFF;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gt::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, OM);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA);
    // The actor's ground height, its size and its yaw word. Only the yaw's low half, 0x5678,
    // reaches the puff.
    psp_store_float(ACTOR + 716, GROUND);
    psp_store_float(ACTOR + 544, 3.0f);
    psp_store_u32(ACTOR + 500, 0x12345678);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area ? 0x101 : 0x100;  // only the low byte counts
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The joint travels in a2 from the entry through to this call without being reloaded on the
      // way, so logging it here proves that no step in between overwrote it.
      log.push_back("joint " + std::to_string(reg(R_A2)));
      psp_store_float(reg(R_A1), JX);
      psp_store_float(reg(R_A1) + 4, JY);
      psp_store_float(reg(R_A1) + 8, JZ);
      // A fourth word that is neither 0 nor 1 shows that the puff receives all 16 bytes of the
      // point.
      psp_store_float(reg(R_A1) + 12, 7.0f);
    });
    fake_fn(FLOOR_HEIGHT_AT, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION_MAP);
      // The height is logged as it stands at the query, which shows that the actor's ground height
      // was stored first.
      log.push_back("floor at y " + num(psp_load_float(reg(R_A2) + 4)));
      // The height is written even when no floor is reported, so a case can offer a fitting height
      // and check that the result flag alone rejects it.
      psp_store_float(reg(R_A1), floor);
      reg(R_V0) = floor_found ? 1 : 0;
    });
    fake_fn(SPAWN_CLASS08, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      // Both effects must have the same size although this fake spoils f12, so the code has to
      // reload the size from its frame before the second one.
      log.push_back("effect " + std::to_string(reg(R_A1)) + " y " + num(psp_load_float(reg(R_A0) + 4)) + " size " +
                    num(guest_regs.f[12]));
      guest_regs.f[12] = -1.0f;  // a callee may change f12
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 13u);
      EXPECT_EQ(reg(R_T3), 1u);
      // The last three arguments go on the stack at +0 to +8, below the size that the code keeps
      // at +16 in the same frame.
      for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + i), 0u);
      log.push_back("sound " + std::to_string(reg(R_A2)) + " y " + num(psp_load_float(reg(R_T2) + 4)));
    });
    fake_fn(CLASS34_CREATE, [this] {
      EXPECT_EQ(reg(R_A0), OM);
      log.push_back("create");
      reg(R_V0) = created;
    });
    fake_fn(OBJECT_INIT, [this] {
      // Writes nothing to the puff, so the fields checked later hold what the code itself stored.
      EXPECT_EQ(reg(R_A0), PUFF);
      log.push_back("init");
    });
  }
  static std::string num(f32 v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  // Calls the entry that motion code uses, with the mode passed unmasked so that cases can set
  // bits above the low byte.
  void effect(u32 joint, u32 mode) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = joint;
    reg(R_A2) = mode;
    call(gt::actor_ground_effect_at_joint::address);
  }
};

TEST_F(GroundContactTest, OutsideTheAreaNothing) {
  in_area = false;
  // Mode 0 gets a non-zero kind, so a missed area check would show up as logged calls.
  psp_store_u16(EFFECT_KIND_TABLE, 1);
  effect(2, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(GroundContactTest, SplashOrPuffByKindFloorAndAreaType) {
  struct Case {
    const char* what;
    s16 kind;
    bool found;
    f32 floor;
    s8 area_type;
    std::vector<std::string> want;
  };
  // The point is first set to the ground height 40, so the lowest floor that counts is 40 - 18 =
  // 22. It puts the point at 22 + 5 = 27, and the second effect and the sound at 32. There is no
  // upper limit: a floor at 60 gives 65. Kind 0 returns before the height is touched, so its puff
  // keeps the joint's y even over a near floor in an area of type 10. NaN fails the comparison and
  // falls through to the area type.
  const Case CASES[] = {
      {"kind 0: a puff at the joint itself", 0, true, 45.0f, 10, {"joint 2", "create", "init"}},
      {"floor exactly 18 below", 1, true, 22.0f, 0,
       {"joint 2", "floor at y 40", "effect 3 y 27 size 1.2", "effect 0 y 32 size 1.2", "sound 46 y 32"}},
      {"floor above the point", 3, true, 60.0f, 0,
       {"joint 2", "floor at y 40", "effect 4 y 65 size 1.5", "effect 5 y 70 size 1.5", "sound 112 y 70"}},
      {"floor too far below", 1, true, 21.5f, 0, {"joint 2", "floor at y 40", "create", "init"}},
      {"no floor, area type 10", 2, false, 60.0f, 10,
       {"joint 2", "floor at y 40", "effect 3 y 45 size 1.2", "effect 0 y 50 size 1.2", "sound 46 y 50"}},
      {"no floor, area type 14", 3, false, 0.0f, 14,
       {"joint 2", "floor at y 40", "effect 4 y 45 size 1.5", "effect 5 y 50 size 1.5", "sound 112 y 50"}},
      {"no floor, area type 9", 1, false, 0.0f, 9, {"joint 2", "floor at y 40", "create", "init"}},
      {"no floor, area type -2 (not 14)", 1, false, 0.0f, -2, {"joint 2", "floor at y 40", "create", "init"}},
      {"a NaN floor does not count", 1, true, std::numeric_limits<f32>::quiet_NaN(), 0,
       {"joint 2", "floor at y 40", "create", "init"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    log.clear();
    // The table holds one signed halfword for each mode, so mode 1 is at +2.
    psp_store_u16(EFFECT_KIND_TABLE + 2, static_cast<u16>(c.kind));  // mode 1
    floor_found = c.found;
    floor = c.floor;
    psp_store_u8(AREA_GROUPS + AREA, static_cast<u8>(c.area_type));
    // The list is emptied for each case: with the puff still as tail from an earlier case, the
    // code would link it to itself.
    psp_store_u32(OM + OBJECT_MANAGER_TAIL, 0);
    psp_store_u32(OM + OBJECT_MANAGER_COUNT, 0);
    effect(2, 0x101);  // mode 1: only the low byte counts
    EXPECT_EQ(log, c.want);
    // The puff path logs init last, while a splash ends with its sound.
    const bool puff = log.back() == "init";
    EXPECT_EQ(psp_load_u32(OM + OBJECT_MANAGER_TAIL), puff ? PUFF : 0u);
    if (puff) {
      // The puff stands at the joint's x and z; at the joint's y for kind 0, else at the
      // ground height.
      EXPECT_EQ(psp_load_float(PUFF + 16), JX);
      EXPECT_EQ(psp_load_float(PUFF + 20), c.kind == 0 ? JY : GROUND);
      EXPECT_EQ(psp_load_float(PUFF + 24), JZ);
      EXPECT_EQ(psp_load_float(PUFF + 28), 7.0f);
      EXPECT_EQ(psp_load_u8(PUFF + MANAGED_OBJECT_VARIANT), 1u);
      EXPECT_EQ(psp_load_float(PUFF + MANAGED_OBJECT_SIZE), 1.5f);  // 3.0 x 0.5
    }
  }
}

TEST_F(GroundContactTest, PuffSetupByModeAndLinkedAsNewest) {
  struct Case {
    u32 mode;
    bool joint;
    f32 size;
  };
  // The actor's size 3.0 gives 6.0 in mode 0 and 1.5 in mode 1. Mode 2 matches neither factor and
  // keeps the 1.0 stored before the setup, not the stale 9.0. 0x100 has a low byte of 0 and acts
  // as mode 0.
  const Case CASES[] = {{0, true, 6.0f}, {1, true, 1.5f}, {2, false, 1.0f}, {0x100, true, 6.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    log.clear();
    // Stale links, which the code has to replace: +4 is the older neighbour, +8 the newer one.
    psp_store_u32(PUFF + 4, 0xAAAA);
    psp_store_u32(PUFF + 8, 0xBBBB);
    psp_store_float(PUFF + MANAGED_OBJECT_SIZE, 9.0f);
    psp_store_u32(OM + OBJECT_MANAGER_TAIL, OLD_TAIL);
    psp_store_u32(OM + OBJECT_MANAGER_COUNT, 5);
    psp_store_u32(OLD_TAIL + 8, 0);
    psp_store_u32(PUFF + MANAGED_OBJECT_ID, 0x34000007);
    effect(3, c.mode);  // the kind table holds 0 for every mode
    EXPECT_EQ(psp_load_u32(PUFF + MANAGED_OBJECT_ID), 0x34000007u);  // only the point's quad is copied
    // Mode 2 skips the joint read, so its log starts with the creation.
    EXPECT_EQ(log.front() == "joint 3", c.joint);
    EXPECT_EQ(psp_load_u8(PUFF + MANAGED_OBJECT_VARIANT), c.mode & 0xFF);
    EXPECT_EQ(psp_load_u16(PUFF + MANAGED_CLASS34_YAW), 0x5678u);
    EXPECT_EQ(psp_load_u32(PUFF + MANAGED_OBJECT_OWNER), ACTOR);
    EXPECT_EQ(psp_load_float(PUFF + MANAGED_OBJECT_SIZE), c.size);
    EXPECT_EQ(psp_load_u32(PUFF + MANAGED_OBJECT_PREV), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(PUFF + MANAGED_OBJECT_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(OLD_TAIL + MANAGED_OBJECT_NEXT), PUFF);
    EXPECT_EQ(psp_load_u32(OM + OBJECT_MANAGER_TAIL), PUFF);
    EXPECT_EQ(psp_load_u32(OM + OBJECT_MANAGER_COUNT), 6u);
  }
}

TEST_F(GroundContactTest, EmptyListAndNoRoom) {
  // With no tail to link to, the older link must be cleared rather than keep this value.
  psp_store_u32(PUFF + 4, 0xAAAA);
  effect(2, 0);
  EXPECT_EQ(psp_load_u32(PUFF + MANAGED_OBJECT_PREV), 0u);
  EXPECT_EQ(psp_load_u32(OM + OBJECT_MANAGER_TAIL), PUFF);
  EXPECT_EQ(psp_load_u32(OM + OBJECT_MANAGER_COUNT), 1u);
  // A failed creation returns before init and linking, so the count stays at 1 and the list still
  // ends in the first puff.
  created = 0;
  log.clear();
  effect(2, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"joint 2", "create"}));
  EXPECT_EQ(psp_load_u32(OM + OBJECT_MANAGER_COUNT), 1u);
}

TEST_F(GroundContactTest, PlayByKindAndScale) {
  struct Case {
    u32 kind;
    f32 scale;
    u32 v0;
    std::vector<std::string> want;
  };
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  // Kind 3 at scale 3 has size 3 x 1.5 = 4.5, above the 4.0 limit, and gets sound 118; scale 2
  // gives 3.0 and sound 112. NaN is not above the limit, so it takes 112 as well. 0xFFFF is -1 as
  // a halfword: neither 0 nor 3, so it takes the small effects at 2 x 1.2 = 2.4.
  const Case CASES[] = {
      {0, 1.0f, 0, {}},
      {0x10000, 1.0f, 0, {}},  // the kind is a halfword
      {3, 3.0f, 1, {"effect 4 y 10 size 4.5", "effect 5 y 15 size 4.5", "sound 118 y 15"}},
      {3, 2.0f, 1, {"effect 4 y 10 size 3", "effect 5 y 15 size 3", "sound 112 y 15"}},
      {3, NaN, 1, {"effect 4 y 10 size nan", "effect 5 y 15 size nan", "sound 112 y 15"}},
      {0xFFFF, 2.0f, 1, {"effect 3 y 10 size 2.4", "effect 0 y 15 size 2.4", "sound 46 y 15"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    log.clear();
    psp_store_float(POINT + 4, 10.0f);
    reg(R_A0) = POINT;
    reg(R_A1) = c.kind;
    guest_regs.f[12] = c.scale;
    call(gt::ground_effect_play::address);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(log, c.want);
  }
}

TEST_F(GroundContactTest, SnapWithoutActorKeepsTheHeight) {
  // Mode 2's entry, at +4. The snap only tests the kind for 0 and hands any other value back as it
  // is, here 5.
  psp_store_u16(EFFECT_KIND_TABLE + 4, 5);
  floor_found = true;
  floor = 0.0f;
  psp_store_float(POINT + 4, 10.0f);
  // Without an actor there is no ground height to store, so the query sees the point's own y of
  // 10.
  reg(R_A0) = 0;
  reg(R_A1) = POINT;
  reg(R_A2) = 2;
  call(gt::ground_point_snap::address);
  EXPECT_EQ(reg(R_V0), 5u);
  EXPECT_EQ(log, (std::vector<std::string>{"floor at y 10"}));
  EXPECT_EQ(psp_load_float(POINT + 4), 5.0f);  // 0 + 5: the floor is 10 below
}

TEST_F(GroundContactTest, JointGroundPointReadsTheJointInModesZeroAndOne) {
  psp_store_u16(EFFECT_KIND_TABLE, 3);
  psp_store_u16(EFFECT_KIND_TABLE + 4, 5);
  floor_found = true;
  floor = 38.0f;
  for (u32 mode : {0u, 2u}) {
    SCOPED_TRACE(mode);
    log.clear();
    // Values unlike the joint's, so x and z show whether the joint was read. The y needs none:
    // with an actor given, the snap replaces it by the ground height in both modes.
    psp_store_float(POINT, 1.0f);
    psp_store_float(POINT + 8, 2.0f);
    reg(R_A0) = POINT;
    reg(R_A1) = ACTOR;
    reg(R_A2) = 2;
    reg(R_A3) = mode;
    call(gt::actor_joint_ground_point::address);  // s0 to s2 come back as they went in
    EXPECT_EQ(reg(R_V0), mode == 0 ? 3u : 5u);
    EXPECT_EQ(log, mode == 0 ? (std::vector<std::string>{"joint 2", "floor at y 40"})
                             : (std::vector<std::string>{"floor at y 40"}));
    EXPECT_EQ(psp_load_float(POINT), mode == 0 ? JX : 1.0f);
    EXPECT_EQ(psp_load_float(POINT + 4), 43.0f);  // 5 above the floor
    EXPECT_EQ(psp_load_float(POINT + 8), mode == 0 ? JZ : 2.0f);
  }
}
