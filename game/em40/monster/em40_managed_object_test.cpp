// The em40 managed object: construction and destruction, the spawn with its refusals and list
// append, the start's scale and tables, and the burst of the step by the owner's layer-0 frames.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/em40/em40_managed_object.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the object under test, an older list entry, the manager and the work area,
// spaced so that their fields don't overlap.
constexpr u32 OBJECT = 0x08A80000, OLDER = 0x08A81000, MANAGER = 0x08A90000, WORK = 0x08AB0000;
// A class table owned by the test, distinct from EM40_MANAGED_CLASS_TABLE, so the start hook can
// be faked and the constructor's and destructor's table stores can be told from the value set
// here.
constexpr u32 CLASS = 0x08C18300, HOOK32 = 0x08C18200;
constexpr u32 KIND = 40;

// Runs the real em40 functions against faked callees. The random and joint fakes return fixed
// values so that angles and scales can be compared exactly, and the two spawn fakes record their
// arguments in spawns.
class ManagedObjectTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    set_byte(GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, ACTOR);
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, CLASS);
    psp_store_u32(CLASS + MANAGED_OBJECT_VT_START_HOOK, HOOK32);
    fake_fn(HOOK32, [this] { log.push_back({"hook 32", reg(R_A0)}); });
    // A handler counts as set when any of its three words is nonzero, which is what lets the start
    // install its handler here.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    // The first word of each handler is its own address: nonzero, so it reads as set, and unique,
    // so handler() tells which of the two was installed.
    for (u32 ref : {EM40_MANAGED_START_HANDLER, EM40_MANAGED_END_HANDLER}) {
      psp_store_u32(ref, ref);
      psp_store_u32(ref + 4, 0);
      psp_store_u32(ref + 8, 0);
    }
    // 16384 / 65536 of a turn gives 1.5707964 radians, the z rotation expected of the BURST rows.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = 16384;  // a quarter turn
    });
    // With 0.5 the start's scale factor is 0.8 + 0.15 = 0.95, and a second angle is one and a half
    // times its unit (1.5 degrees for the BURST rows).
    fake_fn(eb::random_unit_float::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), KIND);
      EXPECT_EQ(reg(R_A2), ACTOR);
      guest_regs.f[0] = 0.5f;
    });
    // The height of 999 is a decoy: the step must overwrite it with the owner's ground height,
    // 100, before it spawns anything.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 36u);
      psp_store_float(reg(R_A1), 10.0f);
      psp_store_float(reg(R_A1) + 4, 999.0f);
      psp_store_float(reg(R_A1) + 8, 30.0f);
    });
    // Both spawn functions share one fake. The flag b is captured by value, since it selects the
    // stack layout from which the records are read.
    const u32 effect_b = gs::managed_object_spawn_effect_b::address, effect_c = gs::managed_object_spawn_effect_c::address;
    for (u32 which : {effect_b, effect_c}) {
      const bool b = which == effect_b;
      fake_fn(which, [this, b] {
        EXPECT_EQ(psp_load_float(reg(R_T1)), 10.0f);
        EXPECT_EQ(psp_load_float(reg(R_T1) + 4), 100.0f);  // the floor, not the joint's height
        EXPECT_EQ(reg(R_T3), OBJECT + EM40_MANAGED_OBJECT_SCALE);
        Spawn s{b, reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), psp_load_float(reg(R_T2)), psp_load_float(reg(R_T2) + 4),
                psp_load_float(reg(R_T2) + 8), {}, 0.0f};
        // effect_b has the second angle vector's address at sp+4, between its first two records.
        const u32 at[3] = {0, b ? 8u : 4u, b ? 12u : 8u};
        for (u32 i = 0; i < 3; ++i) s.records[i] = psp_load_u32(reg(R_SP) + at[i]);
        if (b) s.second = psp_load_float(psp_load_u32(reg(R_SP) + 4) + 8);
        spawns.push_back(s);
        reg(R_V0) = 0xFFFFFFFF;  // none made: still counted
      });
    }
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1111);
  }
  // One recorded spawn. The second angle is the z component of the second vector and stays 0 for
  // effect_c, which has none.
  struct Spawn {
    bool b;
    u32 effect, table, a3, t0;
    f32 rx, ry, rz;
    u32 records[3];  // the parameter records' addresses
    f32 second;
  };
  // Clears both records first, so the expectations after a call see what that call did and nothing
  // earlier.
  void call_on(u32 fn, u32 a1 = 0) {
    log.clear();
    spawns.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    call(fn);
  }
  // Sets the owner's layer-0 step, which both bounds the frames passed and advances the timer:
  // step(1.0f) at timer 2 covers 2 <= T < 3.
  void step(f32 s) {
    psp_store_float(ACTOR + 148, s);
    call_on(em::em40_managed_object_step::address);
  }
  f32 timer() { return psp_load_float(OBJECT + EM40_MANAGED_OBJECT_TIMER); }
  u32 count() { return psp_load_u16(OBJECT + EM40_MANAGED_OBJECT_SPAWN_COUNT); }
  u32 handler() { return psp_load_u32(OBJECT + MANAGED_OBJECT_STATE); }
  // The model and draw record must be stored before the start, which copies them into its tables.
  // The state is cleared afterwards, so a nonzero handler() later means that the step installed
  // the end handler.
  void started() {
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, 0x1111);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, 0x2222);
    call_on(em::em40_managed_object_start::address);
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0);
  }
  std::vector<Spawn> spawns;
};

TEST_F(ManagedObjectTest, ConstructAndDestruct) {
  fake_fn(gs::managed_object_construct::address, [this] { log.push_back({"construct", reg(R_A0)}); });
  fake_fn(gs::managed_object_destruct::address, [this] { log.push_back({"destruct", reg(R_A1)}); });
  fake_fn(gs::managed_object_delete::address, [this] { log.push_back({"delete", reg(R_A0)}); });
  call_on(em::em40_managed_object_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_VTABLE), EM40_MANAGED_CLASS_TABLE);
  EXPECT_EQ(log, (std::vector<Call>{{"construct", OBJECT}}));
  // The delete flag is the low 16 bits taken as signed, and must be positive: 0x8000 is negative
  // and deletes nothing, while 0x10001 is cut to 1 and deletes.
  for (const auto& [flag, deletes] : {std::pair<u32, bool>{1, true}, {0, false}, {0x8000, false}, {0x10001, true}}) {
    // Zeroed so that the check below proves the destructor stores the class table again before it
    // returns.
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, 0);
    call_on(em::em40_managed_object_destruct::address, flag);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_VTABLE), EM40_MANAGED_CLASS_TABLE);
    // The base destructor receives flag 0 whatever the caller passed; the delete, when due, is a
    // separate call after it.
    std::vector<Call> want{{"destruct", 0}};
    if (deletes) want.push_back({"delete", OBJECT});
    EXPECT_EQ(log, want) << flag;
  }
  log.clear();
  // A null object returns 0 and reaches neither the base destructor nor the delete.
  reg(R_A0) = 0;
  call(em::em40_managed_object_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
  call_on(em::psp_func_09D2F6F0::address);
  call_on(em::psp_func_09D2F6F8::address);
}

TEST_F(ManagedObjectTest, SpawnListsAnOwnedObject) {
  // 0x100 is nonzero as a word but 0 in its low byte, the part the spawn tests, so it must count
  // as a refusal.
  u32 shown = 0x100, made = OBJECT;
  fake_fn(eb::actor_id666_matches_record::address, [&] { reg(R_V0) = shown; });
  fake_fn(gs::new_managed_class40::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), KIND);
    log.push_back({"new", 0});
    reg(R_V0) = made;
  });
  fake_fn(gs::managed_object_init::address, [this] { log.push_back({"init", reg(R_A0)}); });
  // Clears the owner stored by SetUp, so that finding ACTOR there later proves the spawn wrote it.
  psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, 0);
  auto spawn = [&] {
    log.clear();
    reg(R_A0) = ACTOR;
    call(em::em40_spawn_managed_object::address);
    return log;
  };
  EXPECT_TRUE(spawn().empty());  // not shown: the low byte is 0
  shown = 1;
  // The factory gives no object: the spawn stops after "new", with no init and no append.
  made = 0;
  EXPECT_EQ(spawn(), (std::vector<Call>{{"new", 0}}));
  made = OBJECT;
  // A list that already has a tail, so the append must link both ways: OLDER's next to OBJECT and
  // OBJECT's previous to OLDER, with the count going from 3 to 4.
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLDER);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 3);
  EXPECT_EQ(spawn(), (std::vector<Call>{{"new", 0}, {"init", OBJECT}}));
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), ACTOR);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), OLDER);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(OLDER + MANAGED_OBJECT_NEXT), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 4u);
}

TEST_F(ManagedObjectTest, StartScalesByTheOwnersSize) {
  psp_store_float(ACTOR + GAME_ACTOR_SIZE, 300.0f);
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 200.0f);
  // Stale values, to show that the start resets the timer and the count.
  psp_store_float(OBJECT + EM40_MANAGED_OBJECT_TIMER, 9.0f);
  psp_store_u16(OBJECT + EM40_MANAGED_OBJECT_SPAWN_COUNT, 9);
  started();
  EXPECT_EQ(log, (std::vector<Call>{{"hook 32", OBJECT}}));
  EXPECT_EQ(timer(), 0.0f);
  EXPECT_EQ(count(), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM40_MANAGED_OBJECT_MOTION), 1111u);
  // 300 / 200 = 1.5, so the scale is 0.95 * 1.5 = 1.425. The operations keep the start's order
  // because the floats are compared for equality.
  const f32 g = (0.8f + 0.5f * 0.3f) * 1.5f;
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(OBJECT + EM40_MANAGED_OBJECT_SCALE + 4 * i), g);
  EXPECT_EQ(psp_load_float(OBJECT + EM40_MANAGED_OBJECT_SCALE + 12), 0.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + EM40_MANAGED_OBJECT_KIND_TABLE_A), 0x1111u);
  EXPECT_EQ(psp_load_u32(OBJECT + EM40_MANAGED_OBJECT_KIND_TABLE_B), 0x2222u);
  EXPECT_EQ(psp_load_u32(OBJECT + EM40_MANAGED_OBJECT_COMMON_TABLE_A), MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(psp_load_u32(OBJECT + EM40_MANAGED_OBJECT_COMMON_TABLE_B), MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  // Started again because started() clears the state; this call leaves the start handler in place
  // to be read.
  call_on(em::em40_managed_object_start::address);
  EXPECT_EQ(handler(), EM40_MANAGED_START_HANDLER);
}

TEST_F(ManagedObjectTest, TheBurstOverTheMotion) {
  psp_store_float(ACTOR + GAME_ACTOR_SIZE, 1.0f);
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 1.0f);
  started();
  step(1.0f);  // frame 0: rows 1 to 4
  ASSERT_EQ(spawns.size(), 4u);
  for (const Spawn& s : spawns) {
    EXPECT_TRUE(s.b);
    EXPECT_EQ(s.effect, 4397u);
    EXPECT_EQ(s.table, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(s.a3, 74u);
    EXPECT_EQ(s.t0, 30u);
    EXPECT_EQ(s.rz, 1.5707964f);
    EXPECT_EQ(s.second, 0.5f * 0.017453294f + 0.017453294f);
  }
  // The second row's records are 0x98, 0xD0 and 0x108, evenly 0x38 apart. Not all rows are so
  // regular, hence the literal offsets further down.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(spawns[1].records[i], EM40_MANAGED_EFFECT_PARAMS + (0x98u + 0x38u * i)) << i;
  EXPECT_EQ(count(), 4u);
  EXPECT_EQ(timer(), 1.0f);
  step(1.0f);  // 1 to 2: nothing (2.0 is reached, not passed)
  EXPECT_TRUE(spawns.empty());
  step(1.0f);  // frame 2: row 5
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].effect, 4140u);
  EXPECT_EQ(spawns[0].table, 0x1111u);
  EXPECT_EQ(spawns[0].rx, 0.5f * 0.2617994f);
  EXPECT_EQ(spawns[0].second, 0.0f);
  // Jumps the timer instead of stepping through the gap. From 12.5 a step of 2 covers 12.5 <= T <
  // 14.5, so frames 13 and 14 fall in one step and spawn in table order.
  psp_store_float(OBJECT + EM40_MANAGED_OBJECT_TIMER, 12.5f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xFFFFC000);  // -a quarter turn
  step(2.0f);  // 13 and 14: rows 6 and 7, 6 first
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_FALSE(spawns[0].b);
  EXPECT_EQ(spawns[0].rx, 0.5235988f);
  EXPECT_EQ(spawns[0].ry, -1.5707964f);
  EXPECT_EQ(spawns[0].records[0], EM40_MANAGED_EFFECT_PARAMS + 0x320);
  EXPECT_EQ(spawns[0].records[1], EM40_MANAGED_EFFECT_PARAMS + 0x338);
  EXPECT_EQ(spawns[0].records[2], EM40_MANAGED_EFFECT_PARAMS + 0x380);
  EXPECT_EQ(spawns[1].records[0], EM40_MANAGED_EFFECT_PARAMS + 0x3A8);
  EXPECT_EQ(spawns[1].records[1], EM40_MANAGED_EFFECT_PARAMS + 0x3E0);
  EXPECT_EQ(spawns[1].records[2], EM40_MANAGED_EFFECT_PARAMS + 0x428);
  EXPECT_TRUE(spawns[1].b);
  EXPECT_EQ(spawns[1].t0, 40u);
  EXPECT_EQ(spawns[1].second, 0.5f * 0.008726647f + 0.008726647f);
  EXPECT_EQ(count(), 7u);
  // Rows 1 to 5 have 68 as their second frame, which takes the count from 7 to 12.
  psp_store_float(OBJECT + EM40_MANAGED_OBJECT_TIMER, 67.5f);
  step(1.0f);  // 68: rows 1 to 5 again
  EXPECT_EQ(spawns.size(), 5u);
  psp_store_float(OBJECT + EM40_MANAGED_OBJECT_TIMER, 71.5f);
  step(1.0f);  // 72: row 8
  EXPECT_EQ(spawns.size(), 1u);
  // The count is now 13, one short of the end, so no handler may be installed yet.
  EXPECT_EQ(handler(), 0u);
  psp_store_float(OBJECT + EM40_MANAGED_OBJECT_TIMER, 141.5f);
  step(1.0f);  // 142: row 9, the 14th, and the end in the same step
  EXPECT_EQ(spawns.size(), 1u);
  EXPECT_EQ(count(), 14u);
  EXPECT_EQ(handler(), EM40_MANAGED_END_HANDLER);
  EXPECT_EQ(timer(), 142.5f);
}

// A frame T needs timer <= T < timer + step. At timer 0 a step of 0 or -1 leaves that range empty,
// so even the frame-0 rows stay silent.
TEST_F(ManagedObjectTest, FrozenOrBackwardStepsSpawnNothingAndAMotionChangeEnds) {
  started();
  step(0.0f);
  step(-1.0f);
  EXPECT_EQ(count(), 0u);
  EXPECT_EQ(handler(), 0u);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1112);
  // The backward step left the timer at -1, from where a step of 1 reaches 0 without passing it;
  // the reset makes the frame-0 rows due again.
  psp_store_float(OBJECT + EM40_MANAGED_OBJECT_TIMER, 0.0f);
  step(1.0f);  // the rows due still spawn, then the end
  EXPECT_EQ(spawns.size(), 4u);
  // The count is 4, far below 14, so the changed motion alone causes this end.
  EXPECT_EQ(handler(), EM40_MANAGED_END_HANDLER);
}

// The range 0 <= T < 70 holds both frames of rows 1 to 5, but a row is tested once per step and
// spawns once. With rows 6 and 7 that makes 7, where steps of one frame over the same range would
// make 12.
TEST_F(ManagedObjectTest, OneLongStepSpawnsEachRowOnce) {
  started();
  step(70.0f);
  EXPECT_EQ(spawns.size(), 7u);
  EXPECT_EQ(count(), 7u);
}

}  // namespace
