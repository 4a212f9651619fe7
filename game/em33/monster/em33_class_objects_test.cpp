// The em33 classes: constructors and deleting destructors, the spawners' area test, factory and
// list append, the emitter's setup (scale quad, setup vector, start operation) and its update's
// emission rows by tick, the counter's step and the stop vector.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_class37_object.h"
#include "game_records/em33/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Arbitrary guest addresses, spaced so that the hand-built records do not overlap. START_HOOK
// holds no code: a fake is registered there, and the setup test makes it reachable by writing it
// into the table at VTABLE.
constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08C40000, OBJECT = 0x08C10000, OLD_TAIL = 0x08C20000,
              START_HOOK = 0x08F00000, VTABLE = 0x08C30000, MODEL = 0x08C31000, DRAW = 0x08C32000;
// Stored in the monster's kind byte, expected back in a1 by the factory fakes, and used as the row
// index into ACTOR_KIND_PARAMS in the setup test.
constexpr u32 KIND = 33;
using Log = std::vector<std::string>;

// Runs the real em33 code against fakes that append a word to the log, so comparing the whole log
// checks both which calls were made and their order. The members matches, made and stop are the
// fakes' answers, which a test changes to steer a branch.
class Em33ClassObjectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = matches;
    });
    // One body serves both factories; the captured address tells them apart in the log. The result
    // comes from made, so a test that sets it to 0 plays a manager with no room.
    for (u32 factory : {static_cast<u32>(gs::new_managed_class37::address), static_cast<u32>(gs::new_managed_class41::address)}) {
      fake_fn(factory, [this, factory] {
        EXPECT_EQ(reg(R_A0), MANAGER);
        EXPECT_EQ(reg(R_A1), KIND);
        note(factory == gs::new_managed_class37::address ? "new 37" : "new 41");
        reg(R_V0) = made;
      });
    }
    fake_fn(gs::managed_object_init::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      note("init");
    });
    // Writes a foreign word over the object's table, as a base constructor would. The constructor
    // test therefore passes only if the class stores its own table after this call.
    fake_fn(gs::managed_object_construct::address, [this] {
      psp_store_u32(reg(R_A0), 0x089BDB38);
      note("construct");
    });
    // The base destructor must get 0 in a1 whatever flag the caller passed, so that freeing the
    // object shows up only as the separate "delete" entry.
    fake_fn(gs::managed_object_destruct::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      note("destruct");
    });
    fake_fn(gs::managed_object_delete::address, [this] { note("delete"); });
    fake_fn(gs::spawn_class21_effect::address, [this] { effect(); });
    fake_fn(START_HOOK, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      note("start");
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  // Checks the arguments that are the same for every emission and packs the varying ones into one
  // string: a0@t0, the floats at t3 +0 and +8, then three record addresses as hex offsets from
  // EM33_CLASS37_RECORDS. "8716@11 0,0 0,28,50" is a0 8716, t0 11, both floats 0, and records at
  // +0, +0x28 and +0x50.
  void effect() {
    EXPECT_EQ(reg(R_A1), MONSTER);
    EXPECT_EQ(reg(R_A2), MODEL);
    EXPECT_EQ(reg(R_A3), DRAW);
    EXPECT_EQ(reg(R_T1), 2u);
    EXPECT_EQ(reg(R_T2), 23u);
    // The fake runs while the update's frame is still open, so sp sits 64 below the value update()
    // saved, and the arguments that do not fit in registers are read from sp upward.
    const u32 sp = reg(R_SP);
    EXPECT_EQ(sp, entry_sp - 64);
    EXPECT_EQ(psp_load_u32(sp + 44), GuestTest::RETURN_POINT);  // ra +44 of the 64-byte frame
    EXPECT_EQ(psp_load_u32(sp), OBJECT + EM33_CLASS37_OBJECT_SCALE);
    EXPECT_EQ(psp_load_float(reg(R_T3) + 4), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_T3) + 12), 0.0f);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%u@%u %.7g,%.7g %x,%x,%x", reg(R_A0), reg(R_T0), psp_load_float(reg(R_T3)),
                  psp_load_float(reg(R_T3) + 8), psp_load_u32(sp + 4) - EM33_CLASS37_RECORDS,
                  psp_load_u32(sp + 8) - EM33_CLASS37_RECORDS, psp_load_u32(sp + 12) - EM33_CLASS37_RECORDS);
    note(buf);
  }
  // Runs one update with the counter preset to t. entry_sp has to be taken right before the call,
  // because effect() measures the frame against it.
  void update(u32 t) {
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, t);
    log.clear();
    reg(R_A0) = OBJECT;
    entry_sp = reg(R_SP);
    call(em::em33_class37_update::address);
  }
  Log log;
  // The defaults let a spawn succeed: the actor matches and the factory returns OBJECT.
  u32 matches = 1, made = OBJECT, stop = 0, entry_sp = 0;
};

TEST_F(Em33ClassObjectsTest, ConstructorsSetTheClassTable) {
  const struct {
    u32 entry, vtable;
  } cases[] = {{em::em33_class37_construct::address, EM33_CLASS37_VTABLE},
               {em::em33_class41_construct::address, EM33_CLASS41_VTABLE}};
  for (const auto& c : cases) {
    log.clear();
    reg(R_A0) = OBJECT;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_VTABLE), c.vtable);
    EXPECT_EQ(log, Log{"construct"});
  }
}

// The expected results fit a flag read as a signed halfword that must be above zero: 1 and 2
// delete, 0xFFFF is -1 and does not, and 0x10000 has a low half of 0 and does not.
TEST_F(Em33ClassObjectsTest, DestructorsByFlag) {
  const struct {
    u32 entry, vtable;
  } classes[] = {{em::em33_class37_destruct::address, EM33_CLASS37_VTABLE},
                 {em::em33_class41_destruct::address, EM33_CLASS41_VTABLE}};
  for (const auto& c : classes) {
    for (u32 flag : {0u, 1u, 0xFFFFu, 0x10000u, 2u}) {
      log.clear();
      psp_store_u32(OBJECT, 0x1234);
      reg(R_A0) = OBJECT;
      reg(R_A1) = flag;
      call(c.entry);
      EXPECT_EQ(reg(R_V0), OBJECT);
      EXPECT_EQ(psp_load_u32(OBJECT), c.vtable);
      const bool deleted = flag == 1 || flag == 2;
      EXPECT_EQ(log, deleted ? (Log{"destruct", "delete"}) : Log{"destruct"}) << flag;
    }
    // A null object returns null and calls nothing, even with the deleting flag set.
    log.clear();
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(log, Log{});
  }
}

TEST_F(Em33ClassObjectsTest, SpawnersAppendTheirObject) {
  // Tail 0 is the empty list, where there is no predecessor to link; OLD_TAIL is a list whose last
  // object must get its next pointer set to the new one.
  for (u32 tail : {0u, OLD_TAIL}) {
    for (bool class37 : {true, false}) {
      log.clear();
      psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, tail);
      psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 5);
      psp_store_u32(OLD_TAIL + MANAGED_OBJECT_NEXT, 0);
      // Junk in both links shows that the append writes them itself, even when the value to store
      // is 0.
      psp_store_u32(OBJECT + MANAGED_OBJECT_NEXT, 0xAAAA);
      psp_store_u32(OBJECT + MANAGED_OBJECT_PREV, 0xBBBB);
      psp_store_u16(OBJECT + EM33_CLASS37_OBJECT_MOTION_CODE, 0);
      reg(R_A0) = MONSTER;
      // Both spawners get a motion code in a1, but only class 37 keeps it; for class 41 the
      // halfword cleared above must stay 0.
      reg(R_A1) = 1043;
      call(class37 ? u32{em::em33_spawn_class37::address} : u32{em::em33_spawn_class41::address});
      EXPECT_EQ(log, (Log{class37 ? "new 37" : "new 41", "init"}));
      EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), MONSTER);
      EXPECT_EQ(psp_load_u16(OBJECT + EM33_CLASS37_OBJECT_MOTION_CODE), class37 ? 1043u : 0u);
      EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_NEXT), 0u);
      EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), tail);
      if (tail != 0) { EXPECT_EQ(psp_load_u32(OLD_TAIL + MANAGED_OBJECT_NEXT), OBJECT); }
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 6u);
    }
  }
}

// The two refusals differ in the log. Outside the area the factory is not even asked, while a
// factory that returns 0 leaves its own entry but no "init", and the count stays 5.
TEST_F(Em33ClassObjectsTest, SpawnersMakeNothingOutsideTheAreaOrWithoutRoom) {
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 5);
  matches = 0;
  reg(R_A0) = MONSTER;
  call(em::em33_spawn_class37::address);
  EXPECT_EQ(log, Log{});
  matches = 1;
  made = 0;
  reg(R_A0) = MONSTER;
  call(em::em33_spawn_class41::address);
  EXPECT_EQ(log, Log{"new 41"});
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 5u);
}

TEST_F(Em33ClassObjectsTest, SetupScalesByTheKindAndStarts) {
  psp_store_u32(OBJECT, VTABLE);
  psp_store_u32(VTABLE + MANAGED_OBJECT_VT_START_HOOK, START_HOOK);
  psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, MONSTER);
  psp_store_float(MONSTER + GAME_ACTOR_SIZE, 3.0f);
  // The scale is the monster's size over its kind's reference size: 3.0 / 2.0 = 1.5 in the first
  // three lanes, with 0 in the fourth.
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 2.0f);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 77);
  // Imitates the test by OR-ing the raw words, so one set bit in any of the three is enough.
  fake_fn(eb::member_pointer_is_set::address, [this] {
    EXPECT_EQ(reg(R_A0), EM33_CLASS37_SETUP_VECTOR);
    reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
  });
  // The fills of 9.0 and 5.0 differ from every expected result, so a lane left alone can be told
  // from one that was written.
  for (u32 i = 0; i < 12; i += 4) psp_store_float(OBJECT + MANAGED_OBJECT_STATE + i, 9.0f);
  for (u32 i = 0; i < 16; i += 4) psp_store_float(OBJECT + EM33_CLASS37_OBJECT_SCALE + i, 5.0f);
  reg(R_A0) = OBJECT;
  call(em::em33_class37_setup::address);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
  const f32 quad[4] = {1.5f, 1.5f, 1.5f, 0.0f};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(OBJECT + EM33_CLASS37_OBJECT_SCALE + 4 * i), quad[i]);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_STATE), 9.0f);  // an all-zero vector is not taken
  EXPECT_EQ(log, Log{"start"});
  // Only the sign bit is set, so the word is nonzero although the float equals 0. The copied lanes
  // are compared as integers below because a float compare could not tell -0.0 from 0.0.
  psp_store_u32(EM33_CLASS37_SETUP_VECTOR + 8, 0x80000000);  // -0.0 counts
  psp_store_float(EM33_CLASS37_SETUP_VECTOR, 4.0f);
  reg(R_A0) = OBJECT;
  call(em::em33_class37_setup::address);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_STATE), 4.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 8), 0x80000000u);
}

// Odd ticks emit nothing and even ticks emit e and f. Rows a, c, b and d come first at 0, 4, 8 and
// 12 of a 14-tick cycle, so tick 14 gives a again. The counter counts as signed: 0xFFFE is -2,
// which lands on 12 and gives d, whereas 65534 is a multiple of 14 and would give a.
TEST_F(Em33ClassObjectsTest, UpdateEmitsByTick) {
  psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, MONSTER);
  psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, MODEL);
  psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, DRAW);
  psp_store_u16(OBJECT + EM33_CLASS37_OBJECT_MOTION_CODE, 1043);
  // The owner stays in the stored motion, which keeps the stop vector out of this test.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1043);
  const std::string a = "8716@11 0,0 0,28,50", b = "8716@11 -1.570796,2.96706 68,90,b8",
                    c = "8716@12 0,0 d0,f8,120", d = "8716@11 -1.570796,2.96706 138,160,188",
                    e = "8461@6 0,0 1a0,1b8,1e0", f = "8461@6 0,0 1f8,210,238";
  const struct {
    u32 tick;
    Log calls;
  } cases[] = {{0, {a, e, f}}, {1, {}}, {4, {c, e, f}}, {8, {b, e, f}}, {12, {d, e, f}}, {14, {a, e, f}},
               {3, {}},        {6, {e, f}}, {0xFFFE, {d, e, f}}, {0xFFF2, {a, e, f}}, {0x8000, {e, f}}, {0x7FFF, {}}};
  for (const auto& cs : cases) {
    update(cs.tick);
    EXPECT_EQ(log, cs.calls) << cs.tick;
    // The counter steps on every update, including those that emit nothing.
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), (cs.tick + 1) & 0xFFFF);
  }
}

TEST_F(Em33ClassObjectsTest, StopVectorOnceTheOwnerLeavesTheMotion) {
  psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, MONSTER);
  psp_store_u16(OBJECT + EM33_CLASS37_OBJECT_MOTION_CODE, 1043);
  psp_store_float(EM33_CLASS37_STOP_VECTOR + 4, 6.0f);
  fake_fn(eb::member_pointer_is_set::address, [this] {
    EXPECT_EQ(reg(R_A0), EM33_CLASS37_STOP_VECTOR);
    reg(R_V0) = stop;
  });
  // The vector is copied only when both conditions hold: the owner's motion differs from the
  // stored code and the vector is set. The first two rows each break one of them and must leave
  // 0.5 in place.
  const struct {
    u32 motion, stop;
    f32 after;
  } cases[] = {{1043, 1, 0.5f}, {1044, 0, 0.5f}, {1044, 1, 6.0f}};
  for (const auto& c : cases) {
    psp_store_float(OBJECT + MANAGED_OBJECT_STATE + 4, 0.5f);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.motion);
    stop = c.stop;
    // Tick 1 is odd, so nothing is emitted and the model and draw record, not filled in here, are
    // not needed.
    update(1);
    EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_STATE + 4), c.after) << c.motion;
  }
}

}  // namespace
