// PlacedTaskObject: the initialiser's fields, lift or push by kind, placement sound in the current
// area, owner method by kind and link; the owner count methods with their wrap, the mark and the
// deleting destructor over the slot-group base.
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

// Guest addresses written into entries +68 and +76 of the class's table. Each has its own log
// name, so an event of v68 or v76 tells which entry the initialiser went through.
constexpr u32 VT_68 = 0x08CA0200, VT_76 = 0x08CA0300;
constexpr u32 SOUND_MANAGER = 0x08CB0000;
constexpr u32 POINT = 0x08C20000;
constexpr u32 AREA = 0x2A;

using Events = std::vector<std::string>;

// Runs the guest routines against logging fakes: every call out of the class leaves one line with
// its argument registers, and a test compares the whole list, so a missing, extra or reordered
// call fails. Linking is not faked, so its effect is read from the manager's list words.
class PlacedObjectTest : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    // The initialiser never writes the table pointer at +0 but calls its owner methods through it,
    // so it must be in place before a run.
    psp_store_u32(OBJECT, PLACED_OBJECT_TABLE);
    psp_store_u32(PLACED_OBJECT_TABLE + 68, VT_68);
    psp_store_u32(PLACED_OBJECT_TABLE + 76, VT_76);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    logged(VT_68, "v68", {R_A0, R_A1});
    logged(VT_76, "v76", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::slot_group_destruct::address, "base", {R_A0, R_A1});
    // The returned 0xB3 must turn up as t0 of the sound request, which proves the result in v0 is
    // handed on.
    fake_fn(gt::task_object_serial_flags::address, [this] {
      log("tag " + hex(reg(R_A0)));
      reg(R_V0) = 0xB3;
    });
    fake_fn(game::eboot::sound_effect_request_at::address, [this] {
      // The fake opens no frame of its own, so sp is still the initialiser's and the request's
      // three stack words lie at +0, +4 and +8.
      const u32 sp = reg(R_SP);
      log("sound " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + hex(reg(R_T3)) + " " +
          hex(psp_load_u32(sp)) + " " + hex(psp_load_u32(sp + 4)) + " " + hex(psp_load_u32(sp + 8)));
    });
  }
  // Runs the initialiser for a fresh object at POINT (10, 20, 30, 1).
  void init(u32 owner, u32 kind, u32 area = AREA) {
    // Starts at +4 to keep the table pointer at +0, which the owner call needs.
    for (u32 a = OBJECT + 4; a < OBJECT + 336; a += 4) psp_store_u32(a, 0);
    psp_store_u8(OBJECT + 15, 0x5A);          // the owner state, cleared by the init
    psp_store_u32(OBJECT + 80, 0xA5A5A5A5);  // the word after the point: not the point's
    // An empty list for every run, so that linking must end with a count of 1 and the object at
    // both ends.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
    const f32 p[] = {10.0f, 20.0f, 30.0f, 1.0f};
    for (u32 i = 0; i < 4; ++i) psp_store_float(POINT + 4 * i, p[i]);
    // A nonzero value, so that the clearing of this byte shows.
    psp_store_u8(OBJECT + 138, 9);
    reg(R_A0) = OBJECT;
    reg(R_A1) = owner;
    reg(R_A2) = POINT;
    reg(R_A3) = kind;
    reg(R_T0) = area;
    run(gt::placed_object_init::address);
  }
  // The expected request in register order a0 to t3, then the three stack words: 3c is sound 60,
  // b3 the faked result, and OBJECT + 64 the address of the object's own position, not of POINT.
  std::string sound() const {
    return "sound " + hex(SOUND_MANAGER) + " 1 3c 0 b3 0 " + hex(OBJECT + 64) + " 1 0 0 0";
  }
};

TEST_F(PlacedObjectTest, InitLiftsByKindSoundsAndCallsTheOwnerMethod) {
  // Only the low byte of the owner's slot is kept: 0x1205 must give 5 at +21.
  psp_store_u16(OWNER + 486, 0x1205);
  psp_store_u32(OWNER + 500, 0x10000);  // a full turn: straight ahead along +z
  const std::string o = hex(OBJECT) + " " + hex(OWNER);
  const struct {
    u32 kind;
    f32 x, y, z;
    Events events;
  } cases[] = {
      {0, 10, 70, 30, {"tag " + hex(OBJECT), sound(), "v68 " + o}},
      {1, 10, 95, 30, {"tag " + hex(OBJECT), sound(), "v68 " + o}},
      {5, 10, 55, 30, {"tag " + hex(OBJECT), sound(), "v68 " + o}},
      {6, 10, 70, 30, {"tag " + hex(OBJECT), sound(), "v68 " + o}},
      {2, 10, 70, 30, {"tag " + hex(OBJECT), sound()}},
      {3, 10, 70, 30, {"tag " + hex(OBJECT), sound()}},
      {7, 10, 70, 30, {"tag " + hex(OBJECT), sound()}},
      {4, 10, 20, 110, {"v76 " + o}},
      {0x105, 10, 55, 30, {"tag " + hex(OBJECT), sound(), "v68 " + o}},  // the low byte is the kind
  };
  // Heights start from 20: kind 1 gives 20 + 75 = 95, kind 5 gives 55, and the other lifted kinds
  // 70. Kinds 2, 3 and 7 are lifted and sound but call no owner method; kind 4 keeps its height,
  // makes no sound and goes from z 30 to 110.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    init(OWNER, c.kind);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(psp_load_u8(OBJECT + 12), 50u);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), c.kind & 0xFF);
    EXPECT_EQ(psp_load_u8(OBJECT + 15), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 5u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), AREA);
    EXPECT_EQ(psp_load_u8(OBJECT + 117), 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
    // The yaw is copied as a full word; cut to 16 bits, 0x10000 would read 0.
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x10000u);
    // x and z allow a tolerance because kind 4 takes them through sine and cosine; the height is a
    // plain sum of exactly representable values and is compared exactly.
    EXPECT_NEAR(psp_load_float(OBJECT + 64), c.x, 1e-3);
    EXPECT_EQ(psp_load_float(OBJECT + 68), c.y);
    EXPECT_NEAR(psp_load_float(OBJECT + 72), c.z, 1e-3);
    EXPECT_EQ(psp_load_float(OBJECT + 76), 1.0f);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  }
}

TEST_F(PlacedObjectTest, KindFourStandsEightyAheadAlongTheOwnersYaw) {
  const struct {
    u32 yaw;
    f32 dx, dz;
  } cases[] = {{0, 0, 80}, {16384, 80, 0}, {32768, 0, -80}, {0xFFFFC000, -80, 0}, {49152, -80, 0}};
  // 65536 units make a turn, so 16384 is a quarter and points along +x. 0xFFFFC000 is -16384 as a
  // signed word and must land where 49152, three quarters of a turn, does.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    psp_store_u32(OWNER + 500, c.yaw);
    init(OWNER, 4);
    take();
    EXPECT_NEAR(psp_load_float(OBJECT + 64), 10.0f + c.dx, 1e-3);
    EXPECT_EQ(psp_load_float(OBJECT + 68), 20.0f);
    EXPECT_NEAR(psp_load_float(OBJECT + 72), 30.0f + c.dz, 1e-3);
  }
  // The push adds 0.0 to the height as well: a height of -0.0 comes out +0.0.
  psp_store_u32(OWNER + 500, 0);
  // Set up by hand because init() always writes a height of 20.
  for (u32 a = OBJECT + 4; a < OBJECT + 336; a += 4) psp_store_u32(a, 0);
  for (u32 i = 0; i < 4; ++i) psp_store_float(POINT + 4 * i, i == 1 ? -0.0f : 1.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = POINT;
  reg(R_A3) = 4;
  reg(R_T0) = AREA;
  run(gt::placed_object_init::address);
  // Compared as bits, since a float comparison treats -0.0 and +0.0 as equal.
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
}

TEST_F(PlacedObjectTest, OutsideTheAreaNoSoundAndWithoutAnOwnerNoMethod) {
  // A foreign area silences only the sound and its tag call; the lift, the owner method and the
  // link still happen.
  init(OWNER, 1, AREA + 1);
  EXPECT_EQ(take(), (Events{"v68 " + hex(OBJECT) + " " + hex(OWNER)}));
  EXPECT_EQ(psp_load_float(OBJECT + 68), 95.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 24), AREA + 1);

  // Without an owner the sound and the link remain, and only the virtual call drops out.
  init(0, 1);
  EXPECT_EQ(take(), (Events{"tag " + hex(OBJECT), sound()}));
  EXPECT_EQ(psp_load_u32(OBJECT + 16), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  // Without an owner its fields are taken as 0 (the game would read them through address 0):
  // owner slot 0, yaw 0, so a kind-4 object goes 80 straight along z.
  psp_store_u8(OBJECT + 21, 0x5A);
  psp_store_u32(OBJECT + 148, 0x5A5A);
  init(0, 4);
  EXPECT_EQ(psp_load_u8(OBJECT + 21), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 10.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 72), 110.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 15), 0u);
  // The word after the point is untouched, so the copy stops at four words.
  EXPECT_EQ(psp_load_u32(OBJECT + 80), 0xA5A5A5A5u);
}

TEST_F(PlacedObjectTest, InitLinksAtTheHeadOfAFilledList) {
  constexpr u32 OTHER = 0x08C30000;
  psp_store_u16(OWNER + 486, 1);
  for (u32 a = OBJECT + 4; a < OBJECT + 336; a += 4) psp_store_u32(a, 0);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OTHER);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL, OTHER);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 1);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = POINT;
  // Kind 2 has no owner method and the area is not the current one, so this run is about the link
  // alone. No position is checked, so POINT is not written.
  reg(R_A3) = 2;
  reg(R_T0) = AREA + 1;
  run(gt::placed_object_init::address);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OTHER);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 2u);
  // The new head points to the old one through +4 and the old head back through +8; the tail stays
  // with OTHER.
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OTHER);
  EXPECT_EQ(psp_load_u32(OTHER + 8), OBJECT);
}

TEST_F(PlacedObjectTest, OwnerCountsWrapAndTheMarks) {
  // Starting at 254, the first count reaches 255 and the second wraps to 0.
  psp_store_u8(OWNER + 5068, 254);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  run(gt::placed_object_count_owner::address);
  EXPECT_EQ(psp_load_u8(OWNER + 5068), 255u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 2u);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  run(gt::placed_object_count_owner::address);
  EXPECT_EQ(psp_load_u8(OWNER + 5068), 0u);  // 255 + 1 wraps
  // The wrap must not carry into the neighbouring byte.
  EXPECT_EQ(psp_load_u8(OWNER + 5069), 0u);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  run(gt::placed_object_uncount_owner::address);
  EXPECT_EQ(psp_load_u8(OWNER + 5068), 255u);  // and back
  // Counting down changes the owner only; the object's mark stays 2.
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 2u);
  reg(R_A0) = OBJECT;
  run(gt::placed_object_mark_one::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 1u);
  reg(R_A0) = OBJECT;
  run(gt::placed_object_noop::address);
  EXPECT_TRUE(take().empty());
}

// Only the low 16 bits of the flags count, read as signed: 0x10000 becomes 0 and 0x8000 becomes
// -32768, so neither deletes, while 0x7FFF does. A null object makes no calls at all.
TEST_F(PlacedObjectTest, DestructRunsTheSlotGroupBaseAndDeletesForPositiveFlags) {
  const struct {
    u32 object, flags;
    Events events;
  } cases[] = {
      {OBJECT, 1, {"base " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
      {OBJECT, 0, {"base " + hex(OBJECT) + " 0"}},
      {OBJECT, 0x10000, {"base " + hex(OBJECT) + " 0"}},
      {OBJECT, 0x8000, {"base " + hex(OBJECT) + " 0"}},
      {OBJECT, 0x7FFF, {"base " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
      {0, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.object << " " << c.flags);
    // Cleared so that the table pointer found afterwards must come from the destructor; with a
    // null object it has to stay 0.
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    run(gt::placed_object_destruct::address);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(psp_load_u32(OBJECT), c.object != 0 ? PLACED_OBJECT_TABLE : 0u);
  }
}

}  // namespace
