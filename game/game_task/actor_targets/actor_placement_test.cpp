// Nearby listed actors, the spawn placement, the fixed answers, the kind's area list for the
// stage, and the small actor routines (kind pair test, flag reset, kind-56 spawn, class-0x01
// forward, material group byte).
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The tests run guest routines against a small hand-built memory image and check the result
// register or the bytes written back. The fixture points the globals at fake registry, game state
// and area manager blocks, and each test then fills in the actor fields that its routine reads.
// Arguments go into the guest registers, the routine is run by its address, and callees are
// replaced by fakes that check their own arguments while the call is in progress. Memory persists
// between runs within a test, so later steps build on earlier stores unless a helper sets them
// again.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 REGISTRY = 0x08C60000;
constexpr u32 GAME_STATE = 0x08C70000;
constexpr u32 AREA_MANAGER = 0x08C74000;
constexpr u32 VT = 0x08C7C000;
// Blocks lie 0x1000 apart, so the fields written up to +666 of one listed actor cannot reach the
// next.
u32 listed(u32 i) { return 0x08C10000 + 0x1000 * i; }

class PlacementTest : public TaskCoreTest {
 protected:
  // The actor is put in area 7, the default area of list(), so a listed actor shares it unless a
  // test says otherwise. The vtable pointer at +0 matters only to routines that make virtual
  // calls.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09C121B0, REGISTRY);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u32(ACTOR, VT);
  }
  // The registry slot and the memory block i are chosen separately, so a test can leave gaps in
  // the table and control the order of the walk. The word 1 at +4 makes the entry active.
  void list(u32 slot, u32 i, u32 kind, f32 x, f32 y, f32 z, u32 area = 7) {
    const u32 e = listed(i);
    psp_store_u32(REGISTRY + 4640 + 4 * slot, e);
    psp_store_u32(e + 4, 1);
    psp_store_u8(e + 488, kind);
    psp_store_float(e + 512, x);
    psp_store_float(e + 516, y);
    psp_store_float(e + 520, z);
    psp_store_u16(e + 666, area);
  }
  // The distance is a float argument and so travels in f12, while the actor, kind and mode use a0
  // to a2.
  u32 near(u32 kind, u32 mode, f32 distance) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = kind;
    reg(R_A2) = mode;
    guest_regs.f[12] = distance;
    run(gt::actor_near_listed_actor_test::address);
    return reg(R_V0);
  }
};

TEST_F(PlacementTest, NearListedActor) {
  EXPECT_EQ(near(5, 0, 1000.0f), 0u);  // an empty list
  psp_store_float(ACTOR + 512, 100.0f);
  list(3, 0, 5, 400.0f, 9000.0f, 400.0f);  // 300 x 400 across: 500, whatever the height
  // The limit is inclusive: exactly 500 matches and 499.9 does not.
  EXPECT_EQ(near(5, 0, 500.0f), 1u);
  EXPECT_EQ(near(5, 0, 499.9f), 0u);
  EXPECT_EQ(near(0x10005, 0, 500.0f), 1u);  // the low 16 bits
  EXPECT_EQ(near(6, 0, 500.0f), 0u);
  // Each exclusion below is undone before the next is tried, so every 0 has a single cause.
  psp_store_u32(listed(0) + 4, 2);        // not active
  EXPECT_EQ(near(5, 0, 500.0f), 0u);
  psp_store_u32(listed(0) + 4, 1);
  psp_store_u8(listed(0) + 640, 2);       // mode 2 excluded
  EXPECT_EQ(near(5, 0, 500.0f), 0u);
  psp_store_u8(listed(0) + 640, 1);
  psp_store_u16(listed(0) + 666, 8);      // another area
  EXPECT_EQ(near(5, 0, 500.0f), 0u);
  psp_store_u16(listed(0) + 666, 7);
  // Mode 1: the kind group test, for each active listed actor in turn.
  auto asked = [this] { return args_of(gt::actor_kinds_same_group::address, 1); };
  // Mode 1 hands the requested kind on as its low byte, so 0x122 arrives as 0x22. The fake accepts
  // only a listed kind of 5.
  fake_logged(gt::actor_kinds_same_group::address, "same_group", [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A2), 0x22u);
    kit::reg(R_V0) = kit::reg(R_A1) == 5 ? 1 : 0;
  });
  // Slot 1 is walked before slot 3, hence the order 9, 5. The kind 9 entry stands at distance 0
  // but is refused by the group test, and the walk must go on to find kind 5.
  list(1, 1, 9, 100.0f, 0.0f, 0.0f);
  EXPECT_EQ(near(0x122, 1, 500.0f), 1u);
  EXPECT_EQ(asked(), (std::vector<u32>{9, 5}));
  // The actor itself in the list matches at distance 0.
  psp_store_u8(ACTOR + 488, 9);
  psp_store_u32(ACTOR + 4, 1);
  psp_store_u32(REGISTRY + 4640, ACTOR);
  EXPECT_EQ(near(9, 0, 0.0f), 1u);
}

TEST_F(PlacementTest, PlaceAtSpawn) {
  // The expected a0 is the pointer stored in the global 0x08A62C7C further down; the check runs
  // only when the routine calls the fake.
  fake_logged(eb::actor_place_from_spawn_record::address, "place", [] {
    EXPECT_EQ(kit::reg(R_A0), 0x08C72000u);
    EXPECT_EQ(kit::reg(R_A1), ACTOR);
  });
  fake_logged(gt::actor_spawn_setup_forward::address, "forward", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  // The third call is virtual: its target is read from the vtable at +120, so the fake is
  // installed at that address.
  psp_store_u32(VT + 120, 0x08C7D000);
  fake_logged(0x08C7D000, "own_setup", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  psp_store_u32(0x08A62C7C, 0x08C72000);
  // Every run starts again from a nonzero +1205, a marker in +500 and area 7, because the routine
  // may overwrite all three. A marker that survives shows that the fixed placement was not
  // applied.
  const auto place = [this] {
    psp_store_u8(ACTOR + 1205, 4);
    psp_store_u32(ACTOR + 500, 0x1111);
    psp_store_u16(ACTOR + 666, 7);
    reg(R_A0) = ACTOR;
    run(gt::actor_place_at_spawn::address);
  };
  place();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"place", "forward", "own_setup"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x1111u);  // bit 0x04 clear
  psp_store_u32(ACTOR + 1592, 0x04);
  psp_store_u8(GAME_STATE + 0x6AF10, 9);
  // The area manager's 5 selects entry 5 of the variant table, while the game state's 9 selects
  // entry 9. With entry 9 mapped to 3 the fixed placement is skipped even though bit 0x04 is set.
  psp_store_u32(AREA_MANAGER + 644, 5);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 5, 0xFFFF);      // the area set of variant 0
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 9, 3);           // stage index 9 is stage 3
  place();
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x1111u);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 9, 0xFFFF);      // the index itself: stage 9
  place();
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x8A76u);
  EXPECT_EQ(psp_load_float(ACTOR + 512), 5776.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 1169.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 520), 7178.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 90u);     // flag of area 90 (0) equals the variant 0
  psp_store_u16(ACTOR + 1198, 0xFFFF);
  // The offset 180 is 2 * 90, the halfword for area 90 in the alias table; the same offset in
  // 0x09CE5008 is that area's flag.
  psp_store_u16(0x09CE5220 + 180, 91);
  // Entry 2 (byte offset 4) is now the one consulted. Its value 0 is not 0xFFFF, so the variant is
  // 1, which differs from area 90's flag of 0 and sends the actor to alias 91.
  psp_store_u32(AREA_MANAGER + 644, 2);
  psp_store_u16(MAP_VARIANT_TABLE + 4, 0);               // variant 1: the alias of area 90
  place();
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x4861u);
  EXPECT_EQ(psp_load_float(ACTOR + 512), 6774.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 520), 14645.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 91u);
  psp_store_u16(0x09CE5220 + 180, 0xFFFF);        // no alias
  place();
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 90u);
  psp_store_u16(0x09CE5220 + 180, 91);
  // The flag now equals the variant, so area 90 is kept although alias 91 is present again.
  psp_store_u16(0x09CE5008 + 180, 1);             // area 90 belongs to variant 1
  place();
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 90u);
}

TEST_F(PlacementTest, FixedAnswersAndStateBlock) {
  const struct { u32 address, result; } answers[] = {
      {gt::actor_returns_zero_a::address, 0}, {gt::actor_returns_one_a::address, 1},
      {gt::actor_returns_one_b::address, 1},  {gt::actor_returns_one_c::address, 1},
      {gt::actor_returns_one_d::address, 1},  {gt::actor_returns_zero_b::address, 0},
  };
  for (const auto& a : answers) {
    // The result register starts at 7, so a routine that never writes it fails for either expected
    // answer.
    reg(R_V0) = 7;
    reg(R_A0) = ACTOR;
    run(a.address);
    EXPECT_EQ(reg(R_V0), a.result) << std::hex << a.address;
  }
  fake_fn(eb::object_state_block_clear::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(psp_load_u16(ACTOR + 970), 0x55u);  // cleared afterwards
  });
  psp_store_u16(ACTOR + 970, 0x55);
  // The neighbouring halfword must survive, which proves that the clear at +970 is only 16 bits
  // wide.
  psp_store_u16(ACTOR + 972, 0x66);
  reg(R_A0) = ACTOR;
  run(gt::actor_state_block_clear::address);
  EXPECT_EQ(calls(eb::object_state_block_clear::address), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 970), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 972), 0x66u);
}

TEST_F(PlacementTest, AreaListedForKind) {
  constexpr u32 KIND = 40, TABLE = 0x08C40000, LIST = 0x08C40100;
  psp_store_u8(ACTOR + 488, KIND);
  psp_store_u8(GAME_STATE + 0x6AF10, 3);
  psp_store_u16(GAME_STATE + 0x6AF0E, 7);
  const auto listed_for_kind = [this] {
    reg(R_A0) = ACTOR;
    run(gt::actor_area_listed_for_kind::address);
    return reg(R_V0);
  };
  EXPECT_EQ(listed_for_kind(), 1u);  // no table
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_STAGE_AREAS, TABLE);
  EXPECT_EQ(listed_for_kind(), 1u);  // no list for the stage
  // The table holds one 4-byte list pointer per stage, so stage 3 is at +12.
  psp_store_u32(TABLE + 12, LIST);
  psp_store_u16(LIST, 0xFFFF);
  EXPECT_EQ(listed_for_kind(), 0u);  // an empty list
  const u32 areas[] = {3, 12, 0xFFFF};
  for (u32 i = 0; i < 3; ++i) psp_store_u16(LIST + 2 * i, areas[i]);
  // (actor's area, +658) -> result; the current area is 7.
  psp_store_u16(0x09CE5008 + 2 * 12, 1);
  psp_store_u16(0x09CE5220 + 2 * 12, 9);   // 12 folds to 9
  // An actor outside the current area counts on a match alone: (12, 0, 7) gives 1. Inside the
  // current area +658 must also be above 0 as a signed halfword: 1 passes, while 0 and 0x8001,
  // which is negative, fail. Area 9 matches through the folded entry 12, and area 4 is not listed,
  // so its positive +658 does not help.
  const struct { u32 area, hold, current, result; } cases[] = {
      {7, 1, 7, 0},  {12, 0, 12, 0}, {12, 1, 12, 1}, {12, 0x8001, 12, 0}, {12, 0, 7, 1},
      {9, 0, 7, 1},  {3, 0, 7, 1},   {3, 0x8000, 3, 0}, {4, 5, 7, 0},
  };
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + 666, c.area);
    psp_store_u16(ACTOR + 658, c.hold);
    psp_store_u16(GAME_STATE + 0x6AF0E, c.current);
    EXPECT_EQ(listed_for_kind(), c.result) << c.area << " " << c.hold << " " << c.current;
  }
  // A match does not end the walk; any matching element that counts answers 1.
  psp_store_u16(LIST + 4, 3);
  // The third entry held the terminator and is now a second 3, so the end mark moves one halfword
  // on.
  psp_store_u16(LIST + 6, 0xFFFF);
  psp_store_u16(ACTOR + 666, 3);
  psp_store_u16(ACTOR + 658, 0);
  psp_store_u16(GAME_STATE + 0x6AF0E, 8);
  EXPECT_EQ(listed_for_kind(), 1u);
}

TEST_F(PlacementTest, SmallRoutines) {
  constexpr u32 OTHER = 0x08C10000;
  // The answer depends on both kinds and the status: 12 as the other kind with 21 or 46 as the
  // actor's own, and only with +1209 at 0.
  const struct { u32 other, kind, status, result; } pairs[] = {
      {12, 21, 0, 1}, {12, 46, 0, 1}, {12, 21, 1, 0}, {11, 21, 0, 0}, {12, 22, 0, 0},
  };
  for (const auto& p : pairs) {
    psp_store_u8(OTHER + 488, p.other);
    psp_store_u8(ACTOR + 488, p.kind);
    psp_store_u8(ACTOR + 1209, p.status);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OTHER;
    run(gt::actor_kind_pair_status_test::address);
    EXPECT_EQ(reg(R_V0), p.result) << p.other << " " << p.kind << " " << p.status;
  }
  psp_store_u32(ACTOR + 1592, 0x20);
  psp_store_u8(ACTOR + 1397, 1);
  psp_store_u8(ACTOR + 630, 1);
  psp_store_u16(ACTOR + 1388, 300);
  // This byte sits directly before the cleared +1397 and must keep its 9.
  psp_store_u8(ACTOR + 1396, 9);
  reg(R_A0) = ACTOR;
  run(gt::actor_action_flags_reset::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x8000u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1397), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 630), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1388), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1396), 9u);
  // The class-0x01 spawner with a1 = 0, a2 and the result passed through.
  fake_fn(gs::spawn_class01_on_entity::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    EXPECT_EQ(kit::reg(R_A2), 4u);
    kit::reg(R_V0) = 0x08CCCC00;
  });
  reg(R_A0) = ACTOR;
  // The 77 must not reach the spawner; the fake expects 0 in its place.
  reg(R_A1) = 77;
  reg(R_A2) = 4;
  run(gt::actor_spawn_class01_default::address);
  EXPECT_EQ(reg(R_V0), 0x08CCCC00u);
}

TEST_F(PlacementTest, Kind56AtJoint34) {
  constexpr u32 CREATED = 0x08C30000, JOINT = 0x08C31000;
  // Captured by reference, so the same fake can report a failed creation and later a successful
  // one.
  u32 created = CREATED;
  fake_fn(gt::task_create_actor_from_record::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), REGISTRY);
    // The record built by the routine is read during the call. Its byte +5 is expected to equal
    // the 0xFE stored at the actor's +1212.
    const u32 r = kit::reg(R_A1);
    EXPECT_EQ(psp_load_u16(r), 56u);
    EXPECT_EQ(psp_load_u16(r + 2), 1u);
    EXPECT_EQ(psp_load_u8(r + 4), 0u);
    EXPECT_EQ(psp_load_u8(r + 5), 0xFEu);
    EXPECT_EQ(psp_load_u8(r + 6), 1u);
    EXPECT_EQ(psp_load_u16(r + 44), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(r + 48), 100u);
    EXPECT_EQ(psp_load_u16(r + 50), 0xFFFFu);
    EXPECT_EQ(psp_load_u32(r + 8), 0u);
    kit::reg(R_V0) = created;
  });
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 34u);
    kit::reg(R_V0) = JOINT;
  });
  // Rows: X, Y = (0, 0, 1), Z = (0, 1, 0) (the joint lies on its side), translation.
  const f32 rows[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {10, 20, 30, 1}};
  for (u32 r = 0; r < 4; ++r) {
    for (u32 k = 0; k < 4; ++k) psp_store_float(JOINT + 16 * r + 4 * k, rows[r][k]);
  }
  psp_store_u8(ACTOR + 1212, 0xFE);
  psp_store_u32(ACTOR + 500, 0x2345);
  // The nonzero values here and at +504 make the later zeros evidence of a store.
  psp_store_u32(CREATED + 496, 9);
  psp_store_u32(CREATED + 504, 9);
  psp_store_u32(0x089CC438, GAME_STATE);
  psp_store_u16(GAME_STATE + 0x6AF0E, 8);
  const auto spawn = [this] {
    reg(R_A0) = ACTOR;
    run(gt::actor_spawn_kind56_at_joint34::address);
  };
  spawn();  // outside the current area
  EXPECT_EQ(calls(gt::task_create_actor_from_record::address), 0u);
  psp_store_u16(GAME_STATE + 0x6AF0E, 7);
  created = 0;
  spawn();
  // With no actor created, the routine must stop before the joint lookup, so nothing is written
  // through a null pointer.
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), 0u);
  created = CREATED;
  spawn();
  EXPECT_EQ(psp_load_float(CREATED + 512), 10.0f);
  // The offset follows the joint's axes. Added along the world axes, it would give y = -580 and z
  // = 630 instead of 620 and -570.
  EXPECT_EQ(psp_load_float(CREATED + 516), 20.0f + 600.0f);  // 600 along Z = (0, 1, 0)
  EXPECT_EQ(psp_load_float(CREATED + 520), 30.0f - 600.0f);  // -600 along Y = (0, 0, 1)
  EXPECT_EQ(psp_load_u32(CREATED + 496), 0u);
  EXPECT_EQ(psp_load_u32(CREATED + 504), 0u);
  EXPECT_EQ(psp_load_u32(CREATED + 500), 0x2345u);
}

TEST_F(PlacementTest, MaterialGroupByte) {
  // These are static because captureless lambdas below pass PARTS to EXPECT_EQ by reference, which
  // an automatic constant would not allow without a capture.
  static constexpr u32 OBJECT = 0x08C30000, PARTS = 0x08C31000, MATERIALS = 0x08C32000, LIST = 0x08C33000;
  psp_store_u32(OBJECT + 80, PARTS);
  psp_store_u32(OBJECT + 88, MATERIALS);
  psp_store_u8(OBJECT + 560, 0x5A);
  u32 count = 3;
  fake_fn(eb::model_record_byte16::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), PARTS);
    EXPECT_EQ(kit::reg(R_A1), 0xFFFFFFFEu);  // the group, signed
    // The routine must keep only the low byte, so 0x103 means 3 entries.
    kit::reg(R_V0) = 0x100 | count;          // a byte
  });
  fake_fn(eb::model_record_halfword18::address, [] {
    EXPECT_EQ(kit::reg(R_A0), PARTS);
    EXPECT_EQ(kit::reg(R_A1), 0xFFFFFFFEu);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    kit::reg(R_V0) = LIST;
  });
  psp_store_u8(LIST, 4);
  psp_store_u8(LIST + 1, 0);
  psp_store_u8(LIST + 2, 7);
  // This fourth index lies past the count of 3, so material 2 must stay untouched.
  psp_store_u8(LIST + 3, 2);
  // The arguments are loaded again before each run because the routine reuses a0 and a1 for its
  // own calls. The group 0x1FFFE is cut to 0xFFFE and sign-extended, giving the 0xFFFFFFFE that
  // the fakes expect.
  const auto set = [] {
    kit::reg(R_A0) = OBJECT;
    kit::reg(R_A1) = 0x1FFFE;
  };
  set();
  run(gt::object_material_group_set_byte3::address);
  for (u32 j = 0; j < 8; ++j) {
    const bool chosen = j == 4 || j == 0 || j == 7;
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * j + 3), chosen ? 0x5Au : 0u) << j;
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * j + 2), 0u);
  }
  // The fake now returns 0x100, whose low byte is 0, so the new value 0x11 must reach no material
  // and material 4 keeps 0x5A.
  count = 0;
  psp_store_u8(OBJECT + 560, 0x11);
  set();
  run(gt::object_material_group_set_byte3::address);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 4 + 3), 0x5Au);
}

}  // namespace
