// The em75 task objects A and B: construction and destruction, the initialisers with the kind's
// variant offset and the list link, the starts with their row, delay, serial and state, A's
// motion rules of both kind pairs, B's effect at joint 33 and its follow and finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_task_object_b.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
namespace em = game::em75;

// Guest addresses chosen by the test and spaced so that the records do not overlap. SLOT36 is only
// a call target, the address at which a fake stands in for the class's virtual routine.
constexpr u32 OBJECT = 0x08A80000, OTHER = 0x08A81000, OWNER = 0x08C00000, MANAGER = 0x08B40000;
constexpr u32 SLOTS = 0x08B80000, GAME_STATE = 0x08D00000, CLASS = 0x08C18300, SLOT36 = 0x08C18400;
constexpr u32 OBJECTS = 0x08D40000, CACHE = 0x08D50000;

// One faked call with the single argument worth checking. Comparing whole vectors of these checks
// which calls were made, their order and their number at once.
struct Call {
  std::string what;
  u32 arg;
  bool operator==(const Call&) const = default;
};
// Lets a failed log comparison print as readable calls instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.what << "(" << c.arg << ")"; }
using Log = std::vector<Call>;

// Runs the em75 routines against hand-filled guest memory, with the routines they call replaced by
// fakes that record themselves in the log. The object's owner sits in table entry 3, and each
// state image carries its own tag, so a test can tell which image was installed.
class MoveRecordsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    // The guarded state install copies an image only if this returns nonzero. The fake ORs the
    // three words, so one set bit in any of them is enough.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    fake_fn(SLOT36, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back({"slot36", 0});
    });
    fake_fn(gt::task_object_set_flags192::address, [this] { log.push_back({"flags", reg(R_A1)}); });
    // Stands in for the row loader by writing the fields that the start routines read afterwards.
    // Word index 2 makes them fetch the word at byte 8 of the class's word table, and the delay
    // comes from the test, so the adjustment made after loading can be seen.
    fake_fn(gt::task_object_load_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), OWNER);
      log.push_back({"row " + std::to_string(reg(R_A2)), reg(R_A3)});
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
    });
    fake_fn(gt::task_object_take_serial::address, [this] { log.push_back({"serial", 0}); });
    // Images lie 16 bytes apart. Tag 0xA000 + i or 0xB000 + i names the image, so 0xA007 in the
    // object means A's image 7.
    for (u32 i = 0; i < 15; ++i) image(EM75_TASK_A_STATES + 16 * i, 0xA000 + i);
    for (u32 i = 0; i < 5; ++i) image(EM75_TASK_B_STATES + 16 * i, 0xB000 + i);
    // The virtual call reads the class word from the object and then the routine from the class,
    // so both links must be in place before a start can reach the fake.
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, CLASS);
    psp_store_u32(CLASS + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    // The owner's area equals the current area here. B's variant 1 creates its effect only under
    // that condition.
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 7);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 7);
  }
  // The first word is zero on purpose: a guard that looked at that word alone would refuse the
  // image.
  static void image(u32 at, u32 value) {
    psp_store_u32(at, 0);
    psp_store_u32(at + 4, 0xFFFFFFFF);
    psp_store_u32(at + 8, value);
  }
  // Clears the log first, so an expectation on the log covers just the latest call. The arguments
  // default to the object and two zeros.
  void run(u32 fn, u32 a0 = OBJECT, u32 a1 = 0, u32 a2 = 0) {
    log.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(fn);
  }
  // Reads the third word of the installed state, the one in which image() puts its tag.
  u32 state() { return psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8); }
  void clear_state() { task_words(OBJECT + TASK_OBJECT_STATE, 0); }
  // Fills the three words of a state record or image. With v at 0 an image fails the guard and is
  // not installed.
  static void task_words(u32 at, u32 v) {
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(at + i, v);
  }
  u32 phase() { return psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE); }
  u32 duration() { return psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION); }
  Log log;
  // The row delay that the faked loader hands out. Set it before the run.
  u32 delay = 0;
};

TEST_F(MoveRecordsTest, ConstructAndDestruct) {
  fake_fn(gt::task_object_construct::address, [this] { log.push_back({"construct", reg(R_A0)}); });
  fake_fn(gt::task_object_destruct::address, [this] { log.push_back({"destruct", reg(R_A1)}); });
  fake_fn(gt::task_object_delete::address, [this] { log.push_back({"delete", reg(R_A0)}); });
  run(em::em75_task_a_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), EM75_TASK_A_CLASS);
  run(em::em75_task_b_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), EM75_TASK_B_CLASS);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_B_EFFECT_ID), 0xFFFFFFFFu);
  // One entry only, because the second run dropped A's from the log.
  EXPECT_EQ(log, (Log{{"construct", OBJECT}}));
  for (const auto& [fn, cls] : {std::pair<u32, u32>{em::em75_task_a_destruct::address, EM75_TASK_A_CLASS},
                                {em::em75_task_b_destruct::address, EM75_TASK_B_CLASS}}) {
    // The flag counts as a signed halfword and deletes only above zero: 0x8000 is -32768 and does
    // not delete, while 0x10001 is cut to 1 and does.
    for (const auto& [flag, deletes] : {std::pair<u32, bool>{1, true}, {0, false}, {0x8000, false}, {0x10001, true}}) {
      // Wiping the class word shows that the destructor writes its own class back before it calls
      // the base.
      psp_store_u32(OBJECT, 0);
      run(fn, OBJECT, flag);
      EXPECT_EQ(reg(R_V0), OBJECT);
      EXPECT_EQ(psp_load_u32(OBJECT), cls);
      // The base destructor gets 0 whatever the flag was, so the deletion happens here and not a
      // second time inside the base.
      Log want{{"destruct", 0}};
      if (deletes) want.push_back({"delete", OBJECT});
      EXPECT_EQ(log, want);
    }
    // A null object is returned as it came, with no call made even though the flag asks for
    // deletion.
    run(fn, 0, 1);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_TRUE(log.empty());
  }
  for (u32 fn : std::initializer_list<u32>{em::em75_task_a_idle::address, em::em75_task_b_idle::address}) {
    run(fn);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(MoveRecordsTest, InitialisersTakeTheOwnersFieldsAndLinkAtTheHead) {
  // Writes x only. The y expected below then stays 0, which shows that the owner's 2.5 was not
  // copied in the joint case.
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), OBJECT + TASK_OBJECT_POSITION);
    log.push_back({"joint", reg(R_A2)});
    psp_store_float(reg(R_A1), 43.0f);
  });
  struct Case {
    u32 fn, kind, variant, code, stored;
    bool joint;
  };
  // A adds an offset by owner kind and keeps the low byte: kind 76 gives 24 + 33 = 57, kind 88
  // gives 30 + 70 = 100, and 0xF0 + 33 = 0x111 is stored as 0x11. B adds nothing, so 0x102 becomes
  // 2 even for kind 76. Joint 43 is used for variant 24 of kind 75, not for the same variant of
  // kind 76.
  const Case cases[] = {{em::em75_task_a_init::address, 75, 24, 42, 24, true},
                        {em::em75_task_a_init::address, 76, 24, 42, 57, false},
                        {em::em75_task_a_init::address, 88, 30, 42, 100, false},
                        {em::em75_task_a_init::address, 81, 0x107, 42, 7, false},
                        {em::em75_task_a_init::address, 76, 0xF0, 42, 0x11, false},
                        {em::em75_task_b_init::address, 76, 0x102, 43, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, c.kind);
    // Only the low byte may reach the owner index, so 0x0105 must give 5.
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0105);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 9);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1047);
    // Wider than 16 bits, to tell the two copies apart: the halfword field keeps 0x2345 and the
    // angle word keeps the full 0x12345.
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x12345);
    psp_store_float(OWNER + GAME_ACTOR_POSITION, 1.5f);
    psp_store_float(OWNER + GAME_ACTOR_POSITION_Y, 2.5f);
    // Both owner bytes start at 1 because the initialiser has to clear them.
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 1);
    psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 1);
    // A list of four with OTHER at its head. The stale back link in the object must be replaced by
    // 0, and OTHER must point back to the object.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OTHER);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
    psp_store_u32(OBJECT + TASK_OBJECT_PREV, 0x1234);
    // Different marks behind the two positions reveal a copy that runs on into a fourth word.
    psp_store_u32(OBJECT + TASK_OBJECT_POSITION + 12, 0x5151);
    psp_store_u32(OWNER + GAME_ACTOR_POSITION + 12, 0x6262);
    run(c.fn, OBJECT, OWNER, c.variant);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_POSITION + 12), 0x5151u);  // three floats only
    EXPECT_EQ(log, c.joint ? (Log{{"joint", 43}}) : Log{});
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), c.code);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), c.stored);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 5u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 9u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1047u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x2345u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x12345u);
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION), c.joint ? 43.0f : 1.5f);
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 4), c.joint ? 0.0f : 2.5f);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), OTHER);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), 0u);
    EXPECT_EQ(psp_load_u32(OTHER + TASK_OBJECT_PREV), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
    // Clears the position so that a later case cannot pass on values left by an earlier one.
    for (u32 i = 0; i < 12; ++i) psp_store_u8(OBJECT + TASK_OBJECT_POSITION + i, 0);
  }
}

TEST_F(MoveRecordsTest, StartsWithoutAnOwner) {
  // Without an owner the start makes none of the logged calls, so no row is loaded, and it
  // installs image 0 of its class.
  for (u32 slot : {4u, 20u, 255u}) {  // an empty entry, and slots the table does not have
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, slot);
    clear_state();
    run(em::em75_task_a_start::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), 0xA000u);
    clear_state();
    run(em::em75_task_b_start::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), 0xB000u);
  }
  // An all-zero image leaves the record as it was.
  task_words(EM75_TASK_A_STATES, 0);
  // The owner index is still 255 from the loop, so this start takes the same path without an owner
  // and only the image differs.
  task_words(OBJECT + TASK_OBJECT_STATE, 0x55);
  run(em::em75_task_a_start::address);
  EXPECT_EQ(state(), 0x55u);
}

TEST_F(MoveRecordsTest, StartLoadsTheRowAndRunsTheDelayAhead) {
  // Byte 8 is entry 2, matching the index the faked loader writes. Different values for A and B
  // show that each reads its own table.
  psp_store_u32(EM75_TASK_A_WORDS + 8, 0xCAFE);
  psp_store_u32(EM75_TASK_B_WORDS + 8, 0xBEEF);
  struct Case {
    u32 variant, delay;
    u32 blend, start, blend1, start1;
    u32 want;
  };
  // A nonzero delay grows by |blend % 100| - start - 1. For 205 and 3 that is 5 - 3 - 1 = 1, so 10
  // becomes 11. For 300 and 5 it is -6, so 2 would become -4 and 0 is stored; 120 + 98 = 218 also
  // ends as 0. Kind 3 reads the second halfword of each pair, hence 10 + 39 = 49, and the 999s in
  // the first must have no influence.
  const Case cases[] = {
      {7, 10, 205, 3, 0, 0, 11},                             // 5 - 3 - 1 = 1
      {7, 10, static_cast<u32>(-205), 3, 0, 0, 11},          // the same |r|
      {7, 2, 300, 5, 0, 0, 0},                               // -6: below zero
      {7, 120, 99, 0, 0, 0, 0},                              // 218: 128 or more
      {7, 0, 250, 0, 0, 0, 0},                               // no delay: not adjusted
      {3, 10, 999, 999, 250, 10, 49},                        // layer 1: 50 - 10 - 1 = 39
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 1000 + c.delay);
    delay = c.delay;
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.variant);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, c.start);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND + 2, c.blend1);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START + 2, c.start1);
    run(em::em75_task_a_start::address);
    // The order matters as well as the calls: flags, then the row, then the serial, and the
    // class's virtual routine last, once the object is filled in.
    EXPECT_EQ(log, (Log{{"flags", 0x20}, {"row " + std::to_string(c.variant), EM75_TASK_A_ROWS}, {"serial", 0}, {"slot36", 0}}));
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.want);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xCAFEu);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 7u);
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_OWNER_SIZE), 1.0f);
    EXPECT_EQ(state(), 0xA001u);
    // B gets 3 where layer 1 is wanted and 2 elsewhere. Kind 1 is avoided because it would go on
    // to create an effect.
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.variant == 3 ? 3 : 2);
    run(em::em75_task_b_start::address);
    EXPECT_EQ(log, (Log{{"flags", 0x200}, {"row " + std::to_string(c.variant == 3 ? 3 : 2), EM75_TASK_B_ROWS}, {"serial", 0},
                        {"slot36", 0}}));
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.want);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xBEEFu);
    EXPECT_EQ(state(), 0xB002u);
  }
}

// Drives A's motion rules one call at a time. Entry i of the word table holds 0x100 + i, so a
// reloaded word shows which index was used.
class WatchTest : public MoveRecordsTest {
 protected:
  void SetUp() override {
    MoveRecordsTest::SetUp();
    for (u32 i = 0; i < 16; ++i) psp_store_u32(EM75_TASK_A_WORDS + 4 * i, 0x100 + i);
  }
  // One follow call with the owner of `kind` playing `motion`, the object as given.
  void follow(u32 kind, u32 variant, u32 motion, u32 creation = 1001) {
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, variant);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, motion);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, creation);
    run(em::em75_task_a_follow_motion::address);
  }
  // A live row with no rule taken yet. Duration 5 and word index 1 differ from what the rewrites
  // store, so finding them unchanged means that no rewrite ran.
  void fresh() {
    clear_state();
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, 0);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 5);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 1);
  }
};

TEST_F(WatchTest, FollowWithoutOwnerOrOfAnotherKind) {
  fresh();
  // Index 21 yields no owner, which ends the object: the phase goes to 0 and image 2 is installed.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 21);
  run(em::em75_task_a_follow_motion::address);
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(state(), 0xA002u);
  fresh();
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
  // Kind 40 belongs to neither rule set, so even a motion that no rule lists leaves the phase and
  // state alone.
  follow(40, 5, 9999);
  EXPECT_EQ(phase(), 2u);
  EXPECT_EQ(state(), 0u);
}

TEST_F(WatchTest, Kinds75And81KeepOrEnd) {
  struct Case {
    u32 kind, variant, motion;
    bool keeps;
    u32 end;
  };
  // Each variant has its own keep motions and its own end image: 5 ends with image 3, 6 with 4, 21
  // with 5, 28 with 7, and a variant without a special rule with 8. Variant 9 shows that last
  // rule: it keeps while the motion equals the creation motion 1001 and ends at 1002. Variant 5
  // ends at 1001 although that is its creation motion.
  const Case cases[] = {
      {75, 28, 1119, true, 0},   {81, 28, 1120, true, 0},   {75, 28, 1001, false, 0xA007},
      {75, 22, 1116, false, 0xA006},  // the first frame off 1112 rewrites, then 1116 keeps? no: phase test below
      {81, 21, 1108, true, 0},   {81, 21, 1109, false, 0xA005},
      {75, 6, 1001, true, 0},    {75, 31, 1013, true, 0},   {75, 6, 1050, false, 0xA004},
      {81, 5, 1048, true, 0},    {81, 5, 1001, false, 0xA003},
      {75, 9, 1001, true, 0},    {75, 9, 1002, false, 0xA008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10000 + c.variant * 10);
    fresh();
    follow(c.kind, c.variant, c.motion);
    if (c.variant == 22) {
      // 1116 is a keep motion: the rewrite happened (duration 20, word 13) and it stays.
      EXPECT_EQ(duration(), 20u);
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0x10Du);
      EXPECT_EQ(state(), 0u);
      EXPECT_EQ(phase(), 2u);
      continue;
    }
    EXPECT_EQ(state(), c.keeps ? 0u : c.end);
    EXPECT_EQ(phase(), c.keeps ? 2u : 0u);
  }
  // A keep motion with the phase at 0 ends all the same.
  fresh();
  // Phase 0 means the row is over, and this test outranks the motion: 1119 kept the object in the
  // table above.
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 0);
  follow(75, 28, 1119);
  EXPECT_EQ(state(), 0xA007u);
}

TEST_F(WatchTest, Kinds75And81Rewrites) {
  struct Case {
    u32 variant, motion;
    u32 duration, rule, word_index;
  };
  // A duration of 99 holds the row and leaves the rule byte at 0, so the rule can still fire
  // later. The shorter durations set the byte to 1. Variants 22 and 21 also switch to words 13 and
  // 12, while 5 and 28 have no rewrite and keep fresh's 5.
  const Case cases[] = {
      {22, 1112, 99, 0, 1}, {22, 1001, 20, 1, 13}, {21, 1108, 99, 0, 1}, {21, 1050, 20, 1, 12},
      {31, 1012, 30, 1, 1}, {6, 1013, 30, 1, 1},   {6, 1009, 23, 1, 1},  {31, 1004, 20, 1, 1},
      {6, 1001, 99, 0, 1},  {5, 1047, 5, 0, 1},    {28, 1119, 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 10000 + c.motion);
    fresh();
    follow(81, c.variant, c.motion);
    EXPECT_EQ(duration(), c.duration);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), c.rule);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX), c.word_index);
    // Index 1 means that the word was not reloaded, so there is nothing to compare. Otherwise
    // index 13 must give 0x10D.
    if (c.word_index != 1) {
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0x100u + c.word_index);
    }
  }
  // Once taken, the one-shot rows are skipped, those that write 99 too.
  for (const auto& [variant, motion] : {std::pair<u32, u32>{22, 1112}, {6, 1012}, {31, 1001}}) {
    fresh();
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, 1);
    follow(75, variant, motion);
    EXPECT_EQ(duration(), 5u) << variant;
  }
}

TEST_F(WatchTest, Kinds76And88) {
  struct Case {
    u32 variant, motion, rule_before;
    u32 duration, rule;
    bool keeps;
    u32 end;
  };
  // The variants are the stored values with the kind's offset already added, so 100 is 30 of kind
  // 88 and 39 is 6 of kind 76. A rewrite and an end can happen in one call: 100 at motion 1050
  // gets duration 99 and still ends. With the rule byte at 1, variant 100 skips its rewrite, but
  // 99 writes its duration regardless.
  const Case cases[] = {
      {100, 1086, 0, 10, 1, true, 0},  {100, 1001, 0, 99, 0, true, 0},    {100, 1050, 0, 99, 0, false, 0xA00C},
      {100, 1086, 1, 5, 1, true, 0},   {99, 1084, 1, 99, 1, true, 0},     {99, 1087, 0, 99, 0, true, 0},
      {99, 1001, 0, 5, 0, false, 0xA00B}, {40, 1040, 0, 20, 1, true, 0},  {40, 1050, 0, 99, 0, false, 0xA00A},
      {39, 1009, 0, 60, 1, true, 0},   {39, 1004, 0, 30, 1, true, 0},     {39, 1005, 0, 99, 0, false, 0xA009},
      {41, 1001, 0, 5, 0, true, 0},    {41, 1040, 0, 5, 0, false, 0xA00D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 10000 + c.motion);
    fresh();
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, c.rule_before);
    // Even values belong to kind 88 and odd ones to kind 76 in this table, so both kinds pass
    // through the rules.
    follow(c.variant % 2 == 0 ? 88 : 76, c.variant, c.motion);
    EXPECT_EQ(duration(), c.duration);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), c.rule);
    EXPECT_EQ(state(), c.keeps ? 0u : c.end);
  }
}

TEST_F(MoveRecordsTest, FinishesAndResets) {
  fake_fn(gt::task_object_reset_vector120::address, [this] { log.push_back({"reset", reg(R_A0)}); });
  // Finishing installs the last image of each class, 14 for A and 4 for B, and sets the phase to
  // 0.
  for (const auto& [fn, want] : {std::pair<u32, u32>{em::em75_task_a_finish::address, 0xA00E},
                                 {em::em75_task_b_finish::address, 0xB004}}) {
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
    clear_state();
    run(fn);
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(state(), want);
  }
  // The object must arrive at the base routine in the first argument register unchanged.
  for (u32 fn : std::initializer_list<u32>{em::em75_task_a_reset_state::address, em::em75_task_b_reset_state::address}) {
    run(fn);
    EXPECT_EQ(log, (Log{{"reset", OBJECT}}));
  }
  for (u32 fn : std::initializer_list<u32>{em::em75_task_b_forward_slot36::address, em::psp_func_09D4C988::address, em::psp_func_09D4C998::address}) {
    run(fn);
    EXPECT_EQ(log, (Log{{"slot36", 0}}));
  }
}

// Sets up B's variant 1, which places an effect at joint 33 of its owner. The spawner's fake
// checks the arguments and keeps the vectors for the test to compare.
class EffectTest : public MoveRecordsTest {
 protected:
  void SetUp() override {
    MoveRecordsTest::SetUp();
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 81);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 16384);  // a quarter turn
    psp_store_u32(OBJECT + EM75_TASK_OBJECT_B_EFFECT_ID, 0xFFFFFFFF);
    // The offset is (1, 5, 0) before turning. Unequal x and y show that the yaw turns x while y is
    // added as it is.
    psp_store_float(EM75_TASK_B_EFFECT_OFFSET, 1.0f);
    psp_store_float(EM75_TASK_B_EFFECT_OFFSET + 4, 5.0f);
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 33u);
      psp_store_float(reg(R_A1), 10.0f);
      psp_store_float(reg(R_A1) + 4, 20.0f);
      psp_store_float(reg(R_A1) + 8, 30.0f);
    });
    fake_fn(eb::loader_cache_slot_find::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), 81u);
      reg(R_V0) = cache_slot;
      log.push_back({"cache", 0});
    });
    fake_fn(gs::spawn_class21_m002e::address, [this] {
      EXPECT_EQ(reg(R_A0), 28u);
      // Cache slot 2 selects the model and draw entries, with strides of 32 and 16 bytes, so this
      // fake holds only while cache_slot is 2.
      EXPECT_EQ(reg(R_A1), OBJECTS + OBJECT_MANAGER_SET2_MODELS + 32 * 2);
      EXPECT_EQ(reg(R_A2), OBJECTS + OBJECT_MANAGER_SET2_DRAWS + 16 * 2);
      EXPECT_EQ(reg(R_A3), 4u);
      EXPECT_EQ(reg(R_T0), 85u);
      // The vectors arrive by pointer, so they are copied during the call; the test looks at them
      // after the routine has returned.
      position = {psp_load_float(reg(R_T1)), psp_load_float(reg(R_T1) + 4), psp_load_float(reg(R_T1) + 8)};
      rotation = {psp_load_float(reg(R_T2)), psp_load_float(reg(R_T2) + 4), psp_load_float(reg(R_T2) + 8),
                  psp_load_float(reg(R_T2) + 12)};
      scale = {psp_load_float(reg(R_T3)), psp_load_float(reg(R_T3) + 4), psp_load_float(reg(R_T3) + 8),
               psp_load_float(reg(R_T3) + 12)};
      // The last four arguments are passed on the guest stack. They are appended, so a second
      // start adds four more.
      for (u32 i = 0; i < 4; ++i) words.push_back(psp_load_u32(reg(R_SP) + 4 * i));
      log.push_back({"effect", 0});
      reg(R_V0) = made;
    });
  }
  u32 cache_slot = 2, made = 0x21000005;
  std::vector<f32> position, rotation, scale;
  std::vector<u32> words;
};

TEST_F(EffectTest, VariantOnePlacesItsEffect) {
  run(em::em75_task_b_start::address);
  EXPECT_EQ(log, (Log{{"flags", 0x200}, {"row 1", EM75_TASK_B_ROWS}, {"serial", 0}, {"cache", 0}, {"effect", 0},
                      {"slot36", 0}}));
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_B_EFFECT_ID), 0x21000005u);
  EXPECT_EQ(state(), 0xB002u);
  // The yaw goes from 65536ths of a turn to degrees and then to radians: 16384 gives 90, then a
  // quarter of 6.2831855, about 1.5708. The steps are repeated in the same order because the
  // rotation is compared exactly.
  const f32 a = 16384.0f * 360.0f / 65536.0f / 360.0f * 6.2831855f;
  ASSERT_EQ(position.size(), 3u);
  EXPECT_NEAR(position[0], 10.0f, 1e-5f);  // (1, 0, 0) turned a quarter: (0, 0, -1)
  EXPECT_EQ(position[1], 25.0f);
  EXPECT_NEAR(position[2], 29.0f, 1e-5f);
  // The exact sum uses the game's own cosine, whose rounding the tolerance above would hide.
  EXPECT_EQ(position[0], 10.0f + 1.0f * game::game_task::vec::vcos(a));
  EXPECT_EQ(rotation, (std::vector<f32>{0.0f, a, 0.0f, 0.0f}));
  EXPECT_EQ(scale, (std::vector<f32>{1.0f, 1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(words, (std::vector<u32>{EM75_TASK_B_EFFECT_DATA, EM75_TASK_B_EFFECT_DATA + 0x28,
                                     EM75_TASK_B_EFFECT_DATA + 0xE0, EM75_TASK_B_EFFECT_DATA + 0x100}));
  // Unturned, the offset's x adds to the joint's x.
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0);
  run(em::em75_task_b_start::address);
  ASSERT_EQ(position.size(), 3u);
  EXPECT_EQ(position[0], 11.0f);
  EXPECT_EQ(position[2], 30.0f);
}

TEST_F(EffectTest, NoEffectGoesToItsOwnState) {
  struct Case {
    u32 area, slot, made;
    Log tail;
  };
  // Each case stops one step later: another area skips even the cache lookup, slot 0xFF skips the
  // spawner, and an id of 0xFFFFFFFF counts as a failed spawn.
  const Case cases[] = {{8, 2, 0x21000005, {}},                                // another area
                        {7, 0xFF, 0x21000005, {{"cache", 0}}},                // no cache slot
                        {7, 1, 0xFFFFFFFF, {{"cache", 0}, {"effect", 0}}}};   // the spawner failed
  for (const Case& c : cases) {
    psp_store_u16(OWNER + GAME_ACTOR_AREA, c.area);
    cache_slot = c.slot;
    made = c.made;
    // Replaces the fixture's fake, whose address checks expect slot 2, because the last case uses
    // slot 1.
    fake_fn(gs::spawn_class21_m002e::address, [this] {
      log.push_back({"effect", 0});
      reg(R_V0) = made;
    });
    psp_store_u32(OBJECT + EM75_TASK_OBJECT_B_EFFECT_ID, 0xFFFFFFFF);
    clear_state();
    run(em::em75_task_b_start::address);
    // No slot36 entry follows the tail: without an effect the start installs image 1 and leaves
    // out the class's virtual routine.
    Log want{{"flags", 0x200}, {"row 1", EM75_TASK_B_ROWS}, {"serial", 0}};
    for (const Call& t : c.tail) want.push_back(t);
    EXPECT_EQ(log, want) << c.area << " " << c.slot;
    EXPECT_EQ(state(), 0xB001u);
  }
}

TEST_F(EffectTest, FollowEndsTheEffectWhenTheMotionOrRecordIsOver) {
  fake_fn(gs::managed_object_set_flag8_by_id::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECTS);
    log.push_back({"end effect", reg(R_A1)});
  });
  psp_store_u32(OBJECT + EM75_TASK_OBJECT_B_EFFECT_ID, 0x21000009);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1150);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1150);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  // Same motion as at creation and a live phase: the effect goes on and the state is untouched.
  run(em::em75_task_b_follow_motion::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0u);
  // Either condition is enough by itself, a changed motion or a finished row. The id is not stored
  // again between the two runs, so the follow must leave it in the object.
  for (const auto& [motion, phase_before] : {std::pair<u32, u32>{1151, 2}, {1150, 0}}) {
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, motion);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, phase_before);
    clear_state();
    run(em::em75_task_b_follow_motion::address);
    EXPECT_EQ(log, (Log{{"end effect", 0x21000009}}));
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(state(), 0xB003u);
  }
  // An owner gone from the table ends it too.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 30);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  run(em::em75_task_b_follow_motion::address);
  EXPECT_EQ(log, (Log{{"end effect", 0x21000009}}));
}

}  // namespace
