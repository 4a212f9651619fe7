/*
 * Takes a shot through its life in emulated memory: filled from an owner and linked into the task
 * manager's list, given a muzzle point, then finished, destroyed and constructed. The tests write
 * raw fields, load the argument registers, run a routine by address and read the bytes back. The
 * release of the second draw entry is faked and counted, and the muzzle test also fakes the joint
 * lookup to supply its own matrix.
 */
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;
constexpr u32 JOINT = 0x08A49000;
constexpr u32 OUT = 0x08A4A000;

}  // namespace

class ShotObjectTest : public TaskObjectsTest {
 protected:
  u32 releases = 0;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    fake_heap();
    // The fake leaves the stage byte at +279 as it was, so one setting of it makes both
    // shot_finish and shot_destruct call the release.
    fake_fn(gt::task_object_release_slot300::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJ);
      ++releases;
    });
  }
};

TEST_F(ShotObjectTest, InitFillsTheShotAndLinksIt) {
  psp_store_u16(OWNER + 486, 0x0203);
  psp_store_u8(OWNER + 489, 2);
  psp_store_u32(OWNER + 500, 0x00017000);
  psp_store_u16(OWNER + 802, 999);
  psp_store_u16(OWNER + 666, 40);
  struct Case {
    u32 kind, flag, trail;
  };
  // The third value is the byte expected at +224. The flag is stored as a byte, so 0x100 becomes
  // 0. The kind is cut to a byte before it is tested, so 0x10D counts as 13 and clears the flag
  // just as 12 and 14 do.
  for (const Case& c : {Case{5, 1, 1}, Case{5, 0x100, 0}, Case{12, 1, 0}, Case{14, 1, 0}, Case{0x10D, 1, 0}}) {
    SCOPED_TRACE(c.kind);
    // The fill pattern tells bytes that shot_init clears or writes from those it must leave alone,
    // such as +225.
    for (u32 i = 0; i < 320; i += 4) psp_store_u32(OBJ + i, 0xA5A5A5A5);
    // With an empty list shot_init writes neither link, so these zeros must be set beforehand.
    psp_store_u32(OBJ + 4, 0);
    psp_store_u32(OBJ + 8, 0);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_COUNT, 0);
    reg(R_A0) = OBJ;
    reg(R_A1) = OWNER;
    reg(R_A2) = c.kind;
    reg(R_A3) = 0x1000E;
    reg(R_T0) = c.flag;
    guest_regs.f[12] = 2.5f;
    run(gt::shot_init::address);
    EXPECT_EQ(psp_load_u8(OBJ + 12), 6u);
    EXPECT_EQ(psp_load_u8(OBJ + 13), c.kind & 0xFF);
    EXPECT_EQ(psp_load_u16(OBJ + 196), 14u);
    EXPECT_EQ(psp_load_u8(OBJ + 21), 3u);
    EXPECT_EQ(psp_load_u8(OBJ + 15), 2u);
    EXPECT_EQ(psp_load_u32(OBJ + 16), OWNER);
    EXPECT_EQ(psp_load_u16(OBJ + 102), 0x7000u);
    EXPECT_EQ(psp_load_u16(OBJ + 208), 999u);
    EXPECT_EQ(psp_load_u8(OBJ + 139), 0u);
    EXPECT_EQ(psp_load_u16(OBJ + 24), 40u);
    EXPECT_EQ(psp_load_u8(OBJ + 224), c.trail);
    EXPECT_EQ(psp_load_u8(OBJ + 225), 0xA5u);  // only the byte
    EXPECT_EQ(psp_load_u32(OBJ + 240), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + 316), 0u);
    EXPECT_EQ(psp_load_float(OBJ + 284), 2.5f);
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD), OBJ);
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_TAIL), OBJ);
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(psp_load_u32(OBJ + 4), 0u);  // an empty list leaves the links
  }
  const u32 other = TASK_OBJECT_MANAGER_INSTANCE + 0x800;
  // OBJ is still the head from the last case, so this run takes the non-empty branch, which must
  // overwrite the stale link.
  psp_store_u32(other + 8, 0x5858);  // the new head has nothing before it
  reg(R_A0) = other;
  reg(R_A1) = OWNER;
  reg(R_A2) = 5;
  run(gt::shot_init::address);
  EXPECT_EQ(listed(), (std::vector<u32>{other, OBJ}));
  EXPECT_EQ(psp_load_u32(OBJ + 8), other);
  EXPECT_EQ(psp_load_u32(other + 8), 0u);
}

TEST_F(ShotObjectTest, MuzzlePointLiesAlongTheJointsNegativeZ) {
  fake_fn(eb::actor_joint_plus208::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), 9u);
    reg(R_V0) = JOINT;
  });
  struct Case {
    f32 z;
    u32 yaw;
    f32 dx, dz;
  };
  // With only the Z row's third element set, pitch is 0 and yaw is atan2(0, z) + pi. For z = 1
  // that is pi, or 0x8000, and the offset (-10, -10, 87) turns to (10, -10, -87). For z = -1 it is
  // a full turn, which the 16-bit mask wraps to 0, so the offset stays unturned.
  for (const Case& c : {Case{1.0f, 0x8000, 10.0f, -87.0f}, Case{-1.0f, 0, -10.0f, 87.0f}}) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, 0.0f);
    psp_store_float(JOINT + 40, c.z);
    psp_store_float(JOINT + 48, 100.0f);
    psp_store_float(JOINT + 52, 200.0f);
    psp_store_float(JOINT + 56, 300.0f);
    // All bits are set first, so the zero pitch read back proves that the whole word was written.
    psp_store_u32(OUT + 16, 0xFFFFFFFF);
    reg(R_A0) = OUT;
    reg(R_A1) = OWNER;
    reg(R_A2) = OUT + 16;
    reg(R_A3) = 9;
    run(gt::shot_muzzle_point::address);
    EXPECT_EQ(psp_load_u32(OUT + 16), 0u);
    EXPECT_EQ(psp_load_u32(OUT + 20), c.yaw);
    EXPECT_NEAR(psp_load_float(OUT), 100.0f + c.dx, 1e-3f);
    EXPECT_NEAR(psp_load_float(OUT + 4), 190.0f, 1e-3f);
    EXPECT_NEAR(psp_load_float(OUT + 8), 300.0f + c.dz, 1e-3f);
  }
}

TEST_F(ShotObjectTest, FinishAndDestructGiveBackTheEntries) {
  const u32 SLOT = TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS;
  // shot_finish copies the finish state only if vec3_bits_nonzero returns nonzero for it; 0xF1 is
  // the mark looked for in the object's state afterwards.
  psp_store_u32(0x09BFEE88 + 8, 0xF1);
  for (const bool second : {true, false}) {
    SCOPED_TRACE(second);
    releases = 0;
    psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED, 1);
    psp_store_u32(OBJ + 132, SLOT);
    psp_store_u8(OBJ + 279, second ? 1 : 0);
    psp_store_u8(OBJ + 20, 2);
    reg(R_A0) = OBJ;
    run(gt::shot_finish::address);
    EXPECT_EQ(psp_load_u8(OBJ + 20), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_STATE + 8), 0xF1u);
    EXPECT_EQ(psp_load_u32(OBJ + 132), 0u);
    EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED), 0u);
    EXPECT_EQ(releases, second ? 1u : 0u);
    // The destructor frees but keeps the first entry's word.
    releases = 0;
    // shot_finish has freed the slot and zeroed the entry word, so both are set again to give the
    // destructor something to free.
    psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED, 1);
    psp_store_u32(OBJ + 132, SLOT);
    reg(R_A0) = OBJ;
    reg(R_A1) = 1;
    run(gt::shot_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ + 132), SLOT);
    EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED), 0u);
    EXPECT_EQ(releases, second ? 1u : 0u);
    // The destructor first puts the shot's own table back, then the base destructor leaves the
    // base table in place.
    EXPECT_EQ(psp_load_u32(OBJ), TASK_OBJECT_BASE_TABLE);
  }
  // The last destructor run kept the entry word, so it is cleared by hand to reach the path with
  // nothing to free.
  psp_store_u32(OBJ + 132, 0);
  psp_store_u8(OBJ + 279, 0);
  reg(R_A0) = OBJ;
  run(gt::shot_finish::address);  // no entries: nothing to give back
  reg(R_A0) = 0;
  run(gt::shot_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = OBJ;
  run(gt::shot_construct::address);
  EXPECT_EQ(psp_load_u32(OBJ), SHOT_OBJECT_SHOT_TABLE);
}
