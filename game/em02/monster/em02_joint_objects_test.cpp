// The em02 monster's flag-phase counter, its three joint world objects (entry codes by kind and
// area selector, creation, follow and release) and the spawners by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the em02 routines against a monster record in guest memory and checks what they write back
// and which engine calls they make. A test fills the record through small setters, loads the guest
// registers, calls a routine by address, then reads memory, registers and the lists its fakes
// filled. The counter tests step one routine repeatedly, since its state lives in two bytes of the
// monster. The joint object tests replace the area manager and the joint query, and three handle
// bytes tie creation, update and release together. The spawner tests compare the registers that
// reach faked factories.
constexpr u32 MONSTER = 0x08C00000, PLAY = 0x08CA0000, SELECTOR_RECORD = 0x08CA1000, TASKS = 0x08CD0000;

class Em02JointObjectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // The selector record is reached through the play state at +76, so the tests choose a selector
    // by writing byte +68 of that record.
    psp_store_u32(PLAY + 76, SELECTOR_RECORD);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
  }
  void set_kind(u32 k) { psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, k); }
  void phase_step(bool flag) {
    // Bit 0x20 is the flag under test. Bit 0x01 stays set in both values, so a routine that tested
    // the whole word for nonzero would fail the cleared cases.
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, flag ? 0x21 : 0x01);
    reg(R_A0) = MONSTER;
    call(em::em02_flag_phase_update::address);
  }
  // The counter is a signed byte: a stored 0xFF reads back as -1, the rest value. The handles
  // below are read unsigned, so there 0xFF stays 255 and means no object.
  s32 counter() const { return static_cast<s8>(psp_load_u8(MONSTER + EM02_MONSTER_PHASE_COUNTER)); }
  u32 phase() const { return psp_load_u8(MONSTER + EM02_MONSTER_PHASE); }
  void set_counter(u32 c, u32 p) {
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE_COUNTER, c);
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE, p);
  }
  u32 handle(u32 i) const { return psp_load_u8(MONSTER + EM02_MONSTER_JOINT_HANDLES + i); }
};

// ---- the flag-phase counter ----

TEST_F(Em02JointObjectsTest, FlagSetFromRestReachesPhaseOne) {
  struct Case {
    u32 kind, calls;
  };
  // The counter starts at -1 and gains one per call. For kind 36 it stands at 40 after 41 calls,
  // and call 42 turns that 40 into phase 1 with the counter at 0. Kind 71 has its limit at 60 and
  // so needs 62 calls.
  const Case cases[] = {{36, 42}, {71, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    set_kind(c.kind);
    set_counter(0xFF, 0);
    for (u32 n = 1; n < c.calls; ++n) phase_step(true);
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(counter(), s32(c.calls - 2));
    phase_step(true);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(counter(), 0);
    set_counter(9, 1);
    phase_step(true);  // phase 1 holds the counter at 0
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(counter(), 0);
  }
}

TEST_F(Em02JointObjectsTest, FlagClearedRunsTheCounterToRest) {
  struct Case {
    u32 kind, calls;
  };
  // From phase 1 with the counter at 0, the first call drops the phase and counts to 1. Kind 36
  // reaches 50 after 50 calls and goes to -1 on call 51, while kind 71 reaches 60 and rests on
  // call 61.
  const Case cases[] = {{36, 51}, {71, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    set_kind(c.kind);
    set_counter(0, 1);
    phase_step(false);
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(counter(), 1);
    for (u32 n = 2; n < c.calls; ++n) phase_step(false);
    EXPECT_EQ(counter(), s32(c.calls - 1));
    phase_step(false);
    EXPECT_EQ(counter(), -1);
    // One more call at rest shows that -1 holds and does not start a new count.
    phase_step(false);
    EXPECT_EQ(counter(), -1);
  }
}

TEST_F(Em02JointObjectsTest, PhaseCounterEdges) {
  struct Case {
    u32 kind, counter, phase;
    bool flag;
    s32 counter_after;
    u32 phase_after;
  };
  // The rows sit on both sides of the limits: with the flag set, kind 36 at 39 still counts to 40,
  // and at 40 it changes phase. Kinds 2 and 35 keep both bytes whatever the flag says.
  const Case cases[] = {
      {36, 20, 0, false, 21, 0},  // clearing while counting up never raises the phase
      {36, 2, 2, true, 2, 2},     // another phase with the flag: unchanged
      {36, 2, 2, false, 3, 0},
      {36, 40, 0, true, 0, 1},
      {36, 39, 0, true, 40, 0},
      {71, 60, 0, true, 0, 1},
      {71, 59, 0, true, 60, 0},
      {71, 60, 0, false, -1, 0},
      {2, 5, 0, true, 5, 0},
      {2, 5, 1, false, 5, 1},
      {35, 5, 1, false, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.counter << " " << c.phase << " " << c.flag);
    set_kind(c.kind);
    set_counter(c.counter, c.phase);
    phase_step(c.flag);
    EXPECT_EQ(counter(), c.counter_after);
    EXPECT_EQ(phase(), c.phase_after);
  }
}

// ---- the joint world objects ----

class Em02JointWorldTest : public Em02JointObjectsTest {
 protected:
  void SetUp() override {
    Em02JointObjectsTest::SetUp();
    // The bytes form the pairs (3, 2), (7, -1) and (12, 5). The -1 is a signed byte that the
    // routine widens, so it shows up as 0xFFFF in the halfword of the area object.
    const u8 pairs[6] = {3, 2, 7, 0xFF, 12, 5};  // joint, count (-1 for the second)
    for (u32 k = 0; k < 6; ++k) psp_store_u8(EM02_JOINT_PAIRS + k, pairs[k]);
    for (u32 i = 0; i < 3; ++i) psp_store_float(EM02_JOINT_RADII + 4 * i, 100.0f + i);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x1234);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -7.5f);
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      joints.push_back(reg(R_A2));
      psp_store_float(reg(R_A1), 10.0f * reg(R_A2));
      // The height 999 is a decoy. The routine has to replace it with the ground height -7.5
      // before it hands the vector on, which the area manager fakes check.
      psp_store_float(reg(R_A1) + 4, 999.0f);
      psp_store_float(reg(R_A1) + 8, 20.0f * reg(R_A2));
      // The address is kept so that the add fake can tell that the very same vector is passed on.
      vector = reg(R_A1);
    });
    fake_fn(eb::area_manager_add_object::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A2), vector);
      const u32 r = reg(R_A1);
      // Relies on the joint query running before the add for the same object; the last joint asked
      // for gives the expected x and z.
      const u32 j = joints.back();
      EXPECT_EQ(psp_load_float(reg(R_A2)), 10.0f * j);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), -7.5f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 20.0f * j);
      added.push_back({psp_load_float(r + 12), psp_load_u16(r + 16), psp_load_u16(r + 18), psp_load_u16(r + 20),
                       psp_load_u16(r + 24), psp_load_u8(r + 26), psp_load_u16(r + 28)});
      // A next_handle of 0xFFFFFFFF stands for a refused add and is returned unchanged. Any other
      // value is handed out and then stepped, so three adds from 4 give 4, 5 and 6.
      reg(R_V0) = next_handle == 0xFFFFFFFF ? 0xFFFFFFFF : next_handle++;
    });
    fake_fn(eb::area_manager_set_position::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), -7.5f);
      log.push_back("set " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::area_manager_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      log.push_back("get " + std::to_string(reg(R_A1)));
      reg(R_V0) = reg(R_A1) == empty_handle ? 0x10000 : 3;  // only the low 16 bits count
    });
    fake_fn(eb::area_manager_call_a::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      log.push_back("release " + std::to_string(reg(R_A1)));
    });
  }
  // What the add fake reads from the record passed in a1, in the order of its initialiser: radius
  // at +12, halfwords at +16, +18, +20 and +24, a byte at +26 and a halfword at +28.
  struct Added {
    f32 radius;
    u32 code, count, kind, area, kept, zero;
  };
  void create() {
    reg(R_A0) = MONSTER;
    call(em::em02_joint_objects_create::address);
  }
  std::vector<u32> joints;
  std::vector<Added> added;
  std::vector<std::string> log;
  // The empty handle 99 lies outside the handles used here, so the get fake reports an occupied
  // object unless a test changes it.
  u32 vector = 0, next_handle = 4, empty_handle = 99;
};

TEST_F(Em02JointWorldTest, CreationPlacesThreeObjectsAtTheirJoints) {
  set_kind(36);
  psp_store_u8(SELECTOR_RECORD + 68, 0x80);  // negative: the default code
  // The handle bytes start at 0x33, neither a valid result nor the 0xFF mark, so a slot that
  // creation skipped would be noticed.
  for (u32 i = 0; i < 3; ++i) psp_store_u8(MONSTER + EM02_MONSTER_JOINT_HANDLES + i, 0x33);
  create();
  EXPECT_EQ(joints, (std::vector<u32>{3, 7, 12}));
  ASSERT_EQ(added.size(), 3u);
  const u32 counts[3] = {2, 0xFFFF, 5};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(added[i].radius, 100.0f + i);
    EXPECT_EQ(added[i].code, 1008u);
    EXPECT_EQ(added[i].count, counts[i]);
    EXPECT_EQ(added[i].kind, 2u);
    EXPECT_EQ(added[i].area, 0x1234u);
    EXPECT_EQ(added[i].kept, 1u);
    EXPECT_EQ(added[i].zero, 0u);
    EXPECT_EQ(handle(i), 4 + i);
  }
}

TEST_F(Em02JointWorldTest, EntryCodesByKindAndSelector) {
  struct Group {
    u32 kind, table, default_code;
    u32 entries[6], codes[6];
  };
  // entries[k] and codes[k] belong together. Kind 5 shares its table and codes with kind 36, which
  // shows that kinds other than 2 and 71 fall back to the common table.
  const Group groups[] = {
      {2, EM02_JOINT_CODES_2, 1007, {0x09d1f604, 0x09d1f610, 0x09d1f61c, 0x09d1f628, 0x09d1f634, 0x09d1f640},
       {1007, 1072, 1007, 1007, 1033, 1055}},
      {71, EM02_JOINT_CODES_71, 1047, {0x09d1f680, 0x09d1f68c, 0x09d1f698, 0x09d1f6a4, 0x09d1f6b0, 0x09d1f6bc},
       {1047, 1074, 1009, 1009, 1041, 1057}},
      {36, EM02_JOINT_CODES_OTHER, 1008, {0x09d1f6f0, 0x09d1f6fc, 0x09d1f708, 0x09d1f714, 0x09d1f720, 0x09d1f72c},
       {1008, 1073, 1008, 1008, 1036, 1056}},
      {5, EM02_JOINT_CODES_OTHER, 1008, {0x09d1f6f0, 0x09d1f6fc, 0x09d1f708, 0x09d1f714, 0x09d1f720, 0x09d1f72c},
       {1008, 1073, 1008, 1008, 1036, 1056}},
  };
  for (const Group& gr : groups) {
    // The table is filled backwards, so selector s finds entries[5 - s]. For kind 2, selector 0
    // must give 1055 and selector 4 must give 1072; a code derived from the selector itself would
    // not match.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(gr.table + 4 * k, gr.entries[5 - k]);  // the table's order decides
    set_kind(gr.kind);
    for (u32 selector : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 0x7Fu, 0xFFu}) {
      for (bool fixed : {false, true}) {
        SCOPED_TRACE(testing::Message() << gr.kind << " selector " << selector << " fixed " << fixed);
        added.clear();
        // Bit 0x400000 of the word at +40 forces the default code. The other value sets the 22
        // bits below it, to show that none of them does the same.
        psp_store_u32(PLAY + 40, fixed ? 0x400000 : 0x3FFFFF);
        psp_store_u8(SELECTOR_RECORD + 68, selector);
        create();
        ASSERT_EQ(added.size(), 3u);
        // Selectors from 6 upwards lie past the six entries, and 0xFF is negative as a signed
        // byte; both take the default code.
        const u32 expected = fixed || selector >= 6 ? gr.default_code : gr.codes[5 - selector];
        for (const Added& a : added) EXPECT_EQ(a.code, expected);
      }
    }
  }
}

TEST_F(Em02JointWorldTest, AFullTableLeavesNoHandle) {
  set_kind(2);
  psp_store_u8(SELECTOR_RECORD + 68, 9);
  next_handle = 0xFFFFFFFF;
  create();
  // The refused add's 0xFFFFFFFF is stored as the byte 0xFF, which update and release then skip
  // without calling the area manager.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handle(i), 0xFFu);
  reg(R_A0) = MONSTER;
  call(em::em02_joint_objects_update::address);
  reg(R_A0) = MONSTER;
  call(em::em02_joint_objects_release::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em02JointWorldTest, UpdateFollowsTheJointsAndLetsEmptyObjectsGo) {
  const u8 handles[3] = {4, 0xFF, 6};
  for (u32 i = 0; i < 3; ++i) psp_store_u8(MONSTER + EM02_MONSTER_JOINT_HANDLES + i, handles[i]);
  empty_handle = 4;
  reg(R_A0) = MONSTER;
  call(em::em02_joint_objects_update::address);
  EXPECT_EQ(joints, (std::vector<u32>{3, 12}));
  // The position is set before the object is looked up. Handle 4 then reads as empty and is
  // released, the slot holding 0xFF is passed over along with its joint 7, and handle 6 stays.
  EXPECT_EQ(log, (std::vector<std::string>{"set 4", "get 4", "release 4", "set 6", "get 6"}));
  EXPECT_EQ(handle(0), 0xFFu);
  EXPECT_EQ(handle(1), 0xFFu);
  EXPECT_EQ(handle(2), 6u);
  log.clear();
  reg(R_A0) = MONSTER;
  call(em::em02_joint_objects_release::address);
  EXPECT_EQ(log, std::vector<std::string>{"release 6"});
  EXPECT_EQ(handle(2), 0xFFu);
  log.clear();
  reg(R_A0) = MONSTER;
  // A second release makes no call, because the first one put 0xFF back in the slot.
  call(em::em02_joint_objects_release::address);
  EXPECT_TRUE(log.empty());
}

// ---- the spawners by kind ----

TEST_F(Em02JointObjectsTest, Class11OrClass1cByKind) {
  std::vector<std::string> made;
  fake_fn(gs::spawn_class1c_on_entity_scaled::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    made.push_back("1c " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
  });
  fake_fn(gs::spawn_class11_at_joint::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    made.push_back("11 " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
  });
  for (u32 kind : {71u, 2u, 36u}) {
    SCOPED_TRACE(kind);
    made.clear();
    set_kind(kind);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 7;
    reg(R_A2) = 9;
    // Kind 71 passes the incoming 7 and 9 on to one class-0x1c object. The other kinds ignore them
    // and make two class-0x11 objects that differ in their second value, 1 and 2.
    call(em::em02_spawn_class11_or_1c::address);
    EXPECT_EQ(made, kind == 71 ? std::vector<std::string>{"1c 38 7 9"}
                               : (std::vector<std::string>{"11 51 1 1", "11 51 2 1"}));
  }
}

// The seven argument registers of a factory call. The defaulted comparison covers every field, so
// an argument that a factory does not read has to be recorded as a fixed 0.
struct Factory {
  u32 a0, a1, a2, a3, t0, t1, t2;
  bool operator==(const Factory&) const = default;
};

TEST_F(Em02JointObjectsTest, TaskObjectSpawnersByKind) {
  std::vector<std::pair<int, Factory>> made;
  fake_fn(gt::spawn_task_object_28::address, [&] {
    made.push_back({28, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), 0}});  // t2 not read
    reg(R_V0) = 0x2828;
  });
  fake_fn(gt::spawn_task_object_08::address, [&] {
    made.push_back({8, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)}});
    reg(R_V0) = 0x0808;
  });
  struct Case {
    u32 routine, kind;
    int factory;
    Factory args;
    u32 result;
  };
  // The incoming a1 (7828) and a2 (0x123) move to different registers depending on the factory:
  // the angled routine puts them in t0 and t1 for kind 71, and in t1 and t2 for kind 2. The tagged
  // routine passes on 7828 but not 0x123.
  const Case cases[] = {
      {em::em02_spawn_task_object_angled::address, 71, 28, {TASKS, MONSTER, 13, 0, 7828, 0x123, 0}, 0x2828},
      {em::em02_spawn_task_object_angled::address, 2, 8, {TASKS, MONSTER, 51, 11, 0, 7828, 0x123}, 0x0808},
      {em::em02_spawn_task_object_tagged::address, 71, 28, {TASKS, MONSTER, 12, 7828, 0, 0, 0}, 0x2828},
      {em::em02_spawn_task_object_tagged::address, 36, 8, {TASKS, MONSTER, 0, 12, 7828, 0x4000, 0}, 0x0808},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << std::dec << c.kind);
    made.clear();
    set_kind(c.kind);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 7828;
    reg(R_A2) = 0x123;
    // The remaining registers hold distinct junk, so an argument that the routine forgot to set
    // would appear as 0x3333 to 0x6666 in the recorded call.
    reg(R_A3) = 0x3333;
    reg(R_T0) = 0x4444;
    reg(R_T1) = 0x5555;
    reg(R_T2) = 0x6666;
    call(c.routine);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first, c.factory);
    EXPECT_TRUE(made[0].second == c.args);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

}  // namespace
