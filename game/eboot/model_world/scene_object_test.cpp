// SceneObject and ModelObject: construction over garbage, the zeroed members, the default
// callback copied only when set, the destructors' tables and their release rule.
#include <gtest/gtest.h>

#include "game_records/eboot/scene_object.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// Runs the guest constructors and destructors by address on one block of guest memory, with
// arguments set in registers and the result read from v0. The block is filled with 0xA5 bytes
// first, so a word that was cleared, written or left alone can be told apart. The memory clear and
// the callback test are replaced by working fakes, while the free is only logged, which lets the
// tests check which addresses were released.
constexpr u32 SCENE_CONSTRUCT = 0x088614dc;
constexpr u32 ANIMATOR_DESTRUCT = 0x0886159c;
constexpr u32 BASE_DESTRUCT = 0x088615e4;
constexpr u32 SCENE_DESTRUCT = 0x08861604;
constexpr u32 MODEL_CONSTRUCT = 0x08864440;
constexpr u32 MODEL_DESTRUCT = 0x088644e8;
constexpr u32 PLACEMENT = 0x08864544;
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 OPERATOR_DELETE = 0x0890bfa4;
constexpr u32 IS_SET = 0x0890c3d8;

constexpr u32 OBJ = 0x08B00000;

class SceneObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The constructor gets its zeroed members only through this call, so the fake has to write
    // guest memory for real.
    fake_fn(MEMSET, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    // A callback counts as set when any of its three words is nonzero.
    fake_fn(IS_SET, [] {
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    fake_logged(OPERATOR_DELETE);
    freed.bind(call_log, OPERATOR_DELETE, 0);
    // 1200 bytes reach past the last field checked, the word at +1044.
    for (u32 i = 0; i < 1200; i += 4) psp_store_u32(OBJ + i, 0xA5A5A5A5);
  }
  callee_arg_list freed;
};

TEST_F(SceneObjectTest, ConstructClearsMembersAndKeepsTheRest) {
  reg(R_A0) = OBJ;
  call(SCENE_CONSTRUCT);
  EXPECT_EQ(reg(R_V0), OBJ);
  EXPECT_EQ(psp_load_u32(OBJ), SCENE_OBJECT_VTABLE);
  // The table word is at +0. Words +4 to +76 must keep the fill, and the three clears together
  // cover +80 to +447 without a gap.
  for (u32 i = 4; i < 80; i += 4) EXPECT_EQ(psp_load_u32(OBJ + i), 0xA5A5A5A5u) << i;
  for (u32 i = 80; i < 448; i += 4) EXPECT_EQ(psp_load_u32(OBJ + i), 0u) << i;
  EXPECT_EQ(psp_load_u32(OBJ + 448), 0xA5A5A5A5u);
  EXPECT_EQ(calls(MEMSET), 3u);
}

TEST_F(SceneObjectTest, DestructorsWriteTheirTablesAndFreeByTheLowHalf) {
  struct Case {
    // Only the low 16 bits count, read as signed: 0x10000 gives 0 and 0x18001 gives 0x8001, which
    // is -32767, so neither frees, while 1 does.
    u32 flags;
    bool frees;
  } const CASES[] = {{0, false}, {0xFFFFFFFF, false}, {0x10000, false}, {1, true}, {0x18001, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    freed.clear();
    reg(R_A0) = OBJ + SCENE_OBJECT_ANIMATOR;
    reg(R_A1) = c.flags;
    call(ANIMATOR_DESTRUCT);
    EXPECT_EQ(reg(R_V0), OBJ + SCENE_OBJECT_ANIMATOR);
    EXPECT_EQ(psp_load_u32(OBJ + SCENE_OBJECT_ANIMATOR), MODEL_ANIMATOR_VTABLE);
    EXPECT_EQ(freed, c.frees ? std::vector<u32>{OBJ + SCENE_OBJECT_ANIMATOR} : std::vector<u32>{});
    // Wiped so that the later check proves the object's destructor wrote this table itself, not
    // the animator call above.
    psp_store_u32(OBJ + SCENE_OBJECT_ANIMATOR, 0);
    reg(R_A0) = OBJ;
    reg(R_A1) = c.flags;
    call(SCENE_DESTRUCT);  // its release is empty: nothing is freed
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), OBJECT_BASE_VTABLE);
    EXPECT_EQ(psp_load_u32(OBJ + SCENE_OBJECT_ANIMATOR), MODEL_ANIMATOR_VTABLE);
    reg(R_A0) = OBJ;
    reg(R_A1) = c.flags;
    // The previous call already left the ObjectBase table here, so it is wiped before the base
    // destructor runs alone.
    psp_store_u32(OBJ, 0);
    call(BASE_DESTRUCT);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), OBJECT_BASE_VTABLE);
  }
  // The last case frees nothing, so the null calls below start from an empty list.
  EXPECT_EQ(freed.size(), 0u);
  for (u32 f : {ANIMATOR_DESTRUCT, SCENE_DESTRUCT, BASE_DESTRUCT, MODEL_DESTRUCT}) {
    SCOPED_TRACE(f);
    reg(R_A0) = 0;
    // Flag 1 would ask for a release, yet a null object must return 0 and free nothing.
    reg(R_A1) = 1;
    call(f);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  EXPECT_EQ(freed.size(), 0u);
}

TEST_F(SceneObjectTest, ModelObjectConstruction) {
  for (bool set : {false, true}) {
    SCOPED_TRACE(set);
    psp_store_u32(MODEL_OBJECT_DEFAULT_CALLBACK, 0);
    // The first word stays 0 even in the set case, so the callback must be recognised by its later
    // words and all three copied.
    psp_store_u32(MODEL_OBJECT_DEFAULT_CALLBACK + 4, set ? 0xFFFFFFFF : 0);
    psp_store_u32(MODEL_OBJECT_DEFAULT_CALLBACK + 8, set ? 0x08900000 : 0);
    // Refilled on each pass, since zeros left by the first would hide a clear missing from the
    // second.
    for (u32 i = 0; i < 1200; i += 4) psp_store_u32(OBJ + i, 0xA5A5A5A5);
    reg(R_A0) = OBJ;
    call(MODEL_CONSTRUCT);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), MODEL_OBJECT_VTABLE);
    EXPECT_EQ(psp_load_u32(OBJ + 200), 0u);  // the SceneObject part ran
    EXPECT_EQ(psp_load_u32(OBJ + 452), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + 456), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + 468), 0u);  // +468..+471
    EXPECT_EQ(psp_load_u8(OBJ + 472), 0xA5u);
    EXPECT_EQ(psp_load_u8(OBJ + 489), 3u);
    // The life state is a single byte at +489, so its neighbour must keep the fill.
    EXPECT_EQ(psp_load_u8(OBJ + 488), 0xA5u);
    EXPECT_EQ(psp_load_u32(OBJ + 1040), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + 1044), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + 1020), set ? 0u : 0xA5A5A5A5u);
    EXPECT_EQ(psp_load_u32(OBJ + 1024), set ? 0xFFFFFFFFu : 0xA5A5A5A5u);
    EXPECT_EQ(psp_load_u32(OBJ + 1028), set ? 0x08900000u : 0xA5A5A5A5u);
  }
}

TEST_F(SceneObjectTest, ModelObjectDestructionAndPlacement) {
  psp_store_u32(OBJ, 0);
  reg(R_A0) = OBJ;
  // Flag 1 takes the release path, which is empty for placed objects, so the free log stays empty.
  reg(R_A1) = 1;
  call(MODEL_DESTRUCT);
  EXPECT_EQ(reg(R_V0), OBJ);
  EXPECT_EQ(psp_load_u32(OBJ), OBJECT_BASE_VTABLE);  // the bases were destroyed last
  EXPECT_EQ(psp_load_u32(OBJ + SCENE_OBJECT_ANIMATOR), MODEL_ANIMATOR_VTABLE);
  EXPECT_TRUE(freed.empty());
  // The size is ignored; the address in a1 comes back unchanged.
  reg(R_A0) = 1234;
  reg(R_A1) = OBJ + 16;
  call(PLACEMENT);
  EXPECT_EQ(reg(R_V0), OBJ + 16);
}

}  // namespace
