// Em07TaskObject: construction and deleting destruction, the four initialisers with their list
// link, the begin step's row word, delay and halved value, the record steps and the forwarders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em07/em07_task_object.h"
#include "game_records/em07/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;

// These tests run the em07 task-object methods on guest memory: each test sets the argument
// registers, calls a method by its guest address, then reads back the fields and v0. The first
// fixture prepares a manager, a slot table pointer and an owner actor, which is enough for
// construction and the initialisers. The second builds on it with an object that already sits in
// slot 3 and has its own method table, and it fakes the resident calls that the begin step makes.
// Those fakes check their registers and log their names, so the order of the calls is tested as
// well as the result.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C20000, OLDER = 0x08C30000;
constexpr u32 SLOTS = 0x08C40000, VTABLE = 0x08C50000, POINT = 0x08C60000, EFFECT = 0x08C70000;

// The owner's values are picked so that narrowing and clearing show up in the object. A test that
// needs other values overwrites them after SetUp.
class Em07TaskObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // The object keeps only the low byte of this halfword, so 0x0103 must arrive as slot 3.
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0103);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 2);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1005);
    psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x11);
    // Wider than 16 bits on purpose: the object's angle word keeps 0x12345, while its owner-yaw
    // halfword keeps 0x2345.
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x12345);
    psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x33);
    // Both owner bytes start at 9 so that the initialisers' clearing of them can be seen.
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 9);
    psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 9);
  }
  // Checks the part that the four initialisers share through init_common, and the two owner bytes
  // cleared by init_finish.
  void check_common(u32 record) {
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 5u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), record);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 3u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 2u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1005u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x2345u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
  }
};

TEST_F(Em07TaskObjectTest, ConstructAndDestruct) {
  // The faked base constructor writes 0x1111 over the method table word. Finding the em07 table
  // there afterwards proves that the derived constructor stores it after the base call, not
  // before.
  fake_fn(gt::task_object_construct::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    psp_store_u32(OBJECT, 0x1111);
  });
  reg(R_A0) = OBJECT;
  call(em::em07_task_object_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE8ECu);
  // When the base destructor is entered, the em07 table must already be back in word 0 and a1 must
  // be 0, whatever flags the caller passed.
  fake_logged(gt::task_object_destruct::address, "destruct", [&] {
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE8ECu);
  });
  fake_logged(gt::task_object_delete::address, "delete");
  struct Case {
    u32 object, flags;
    std::vector<std::string> called;
  };
  // The flag cases fit a test of the low halfword as a signed number above 0: 0xFFFF reads as -1
  // and deletes nothing, 0x10001 reads as 1 and deletes. A zero object calls neither function,
  // even with flag 1.
  const Case CASES[] = {{OBJECT, 1, {"destruct", "delete"}},
                        {OBJECT, 0, {"destruct"}},
                        {OBJECT, 0xFFFF, {"destruct"}},
                        {OBJECT, 0x10001, {"destruct", "delete"}},
                        {0, 1, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    call_log.clear();
    // Wiped each round, so the table seen by the destruct fake was written by this call and not
    // left by the round before.
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    call(em::em07_task_object_destruct::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(logged_names(), c.called);
  }
}

TEST_F(Em07TaskObjectTest, InitialisersFillTheObjectAndLinkIt) {
  struct Case {
    int form;  // 0 a, 1 b, 2 c, 3 d
  };
  // The form picks one of the four initialisers from the address table below: owner, owner with
  // value, at a point, on an effect.
  for (int form = 0; form < 4; ++form) {
    SCOPED_TRACE(form);
    // With the object zeroed, a field that an initialiser leaves alone reads 0, which the position
    // and value checks below rely on.
    for (u32 k = 0; k < 240; k += 4) psp_store_u32(OBJECT + k, 0);
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_X + k, 0xEEEEEEEE);  // form c clears them
    // The first round links into an empty list; the later rounds find OLDER at the head, which
    // covers both cases of the link.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, form == 0 ? 0 : OLDER);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
    psp_store_u32(OLDER + TASK_OBJECT_PREV, 0);
    for (u32 k = 0; k < 4; ++k) psp_store_float(POINT + 4 * k, 1.0f + k);
    psp_store_u32(EFFECT + 12, OWNER);
    for (u32 k = 0; k < 3; ++k) psp_store_float(EFFECT + 16 + 4 * k, 7.0f + k);
    psp_store_float(EFFECT + 28, 99.0f);  // not part of the effect's position
    reg(R_A0) = OBJECT;
    reg(R_A1) = form == 3 ? EFFECT : OWNER;
    const u32 addresses[4] = {em::em07_task_object_init_owner::address, em::em07_task_object_init_owner_value::address,
                              em::em07_task_object_init_at_point::address, em::em07_task_object_init_on_effect::address};
    // The point form takes the position in a2 and the record index in a3, while the others take
    // the record index in a2. The 66 in a3 may only reach the object through form 1.
    if (form == 2) {
      reg(R_A2) = POINT;
      reg(R_A3) = 69;
    } else {
      reg(R_A2) = 71;
      reg(R_A3) = 66;
    }
    call(addresses[form]);
    check_common(form == 2 ? 69 : 71);
    EXPECT_EQ(psp_load_u8(OBJECT + EM07_TASK_OBJECT_VALUE), form == 1 ? 66u : 0u);
    // Forms 2 and 3 supply a position themselves, and this byte records that with a 1.
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), form >= 2 ? 1u : 0u);
    const u32 rot[3] = {0x11, 0x12345, 0x33};
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X + 4 * k), form == 2 ? 0u : rot[k]);
    if (form == 2) { EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0u); }
    if (form == 2) {
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 4 * k), 1.0f + k);
    } else if (form == 3) {
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 4 * k), 7.0f + k);
      // The effect form copies three words, so the 99.0 placed behind them must not show up in the
      // fourth.
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_POSITION + 12), 0u);
    } else {
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_POSITION), 0u);
    }
    // The new object becomes the head, the old head becomes its next and points back to it, and
    // the count goes from 4 to 5.
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), form == 0 ? 0u : OLDER);
    EXPECT_EQ(psp_load_u32(OLDER + TASK_OBJECT_PREV), form == 0 ? 0u : OBJECT);
  }
}

// Puts the object in the state that begin expects: slot index 3 leading to OWNER, record 12, and a
// method table whose entry at +36 is a logged fake.
class Em07TaskObjectBeginTest : public Em07TaskObjectTest {
 protected:
  void SetUp() override {
    Em07TaskObjectTest::SetUp();
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, OWNER);
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 12);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 0x44);
    psp_store_u32(VTABLE + 36, 0x08C80000);
    fake_logged(0x08C80000, "method", [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
    fake_logged(gt::task_object_set_flags192::address, "flags", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0x20u);
    });
    // Plays the part of the record load by writing the row fields that begin reads afterwards. The
    // delay comes from row_delay, 0x77 marks a duration nobody has changed, and word index 2
    // selects the third row word.
    fake_logged(gt::task_object_load_record::address, "load", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      loaded_for = reg(R_A1);
      EXPECT_EQ(reg(R_A2), psp_load_u8(OBJECT + TASK_OBJECT_KIND));
      EXPECT_EQ(reg(R_A3), EM07_TASK_RECORDS);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, row_delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 0x77);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, reg(R_A2));
    });
    fake_logged(gt::task_object_take_serial::address, "serial");
    // Looks at bits, not float values: any bit set in the three words counts, as the
    // default-vector step in begin needs.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      u32 any = 0;
      for (u32 k = 0; k < 3; ++k) any |= psp_load_u32(reg(R_A0) + 4 * k);
      reg(R_V0) = any != 0;
    });
    // Index 2 times 4 bytes gives offset 8, so begin must fetch 0xABCD.
    psp_store_u32(EM07_TASK_ROW_WORDS + 8, 0xABCD);
  }
  void begin() {
    reg(R_A0) = OBJECT;
    call(em::em07_task_object_begin::address);
  }
  // With row_delay left at 0, begin skips the delay arithmetic altogether.
  u32 loaded_for = 0, row_delay = 0;
};

TEST_F(Em07TaskObjectBeginTest, BeginLoadsTheRowAndItsWord) {
  psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 9);
  psp_store_float(EM07_TASK_BEGIN_VECTOR + 4, -0.0f);  // -0.0 counts as set
  begin();
  // The flags are set before the row is loaded, and the virtual call comes after the serial is
  // taken. The vector check is faked without logging, so it is absent from this list.
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"flags", "load", "serial", "method"}));
  EXPECT_EQ(loaded_for, OWNER);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xABCDu);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x44u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 0x77u);  // not record 71
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), 0x80000000u);
  // An all-zero vector leaves the default vector alone.
  psp_store_u32(EM07_TASK_BEGIN_VECTOR + 4, 0);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE + 4, 0x5555);
  begin();
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), 0x5555u);
}

TEST_F(Em07TaskObjectBeginTest, Record71HalvesTheValueAndTheDelayFollowsTheSlotMotion) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 71);
  // 66 shifted right by one is 33. It must replace the 0x77 written by the load, so the halving
  // has to come after the load.
  psp_store_u8(OBJECT + EM07_TASK_OBJECT_VALUE, 66);
  begin();
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 33u);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 12);
  struct Case {
    u32 delay, blend, start, after;
  };
  // The new delay is delay + |blend % 100| - start - 1, cut to a byte, and a byte with its top bit
  // set becomes 0. In the first row 305 % 100 gives 5, hence 21; in the second -9 becomes 0xF7,
  // which is negative as a signed byte.
  const Case CASES[] = {
      {20, 305, 3, 21},       // 20 + 5 - 3 - 1
      {2, 0, 10, 0},          // -9: 0
      {120, 50, 0, 0},        // 169 reads negative: 0
      {20, 0xFF9D, 0, 20},    // -99 % 100 = -99, its absolute value 99: 118
      {0, 305, 3, 0},         // a delay of 0 stays
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.delay * 1000 + c.blend);
    row_delay = c.delay;
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, c.start);
    begin();
    // The negative blend takes its expected value from here, 20 + 99 - 0 - 1 = 118, and not from
    // its after column.
    const u32 expect = c.blend == 0xFF9D ? 118u : c.after;
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), expect);
  }
}

TEST_F(Em07TaskObjectBeginTest, NoSlotActorPastTwenty) {
  // Slot 19 is the last one looked up. From 20 on the actor is 0, the load receives 0, and the
  // actor's halfwords count as 0.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  row_delay = 5;
  begin();
  EXPECT_EQ(loaded_for, 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 4u);  // 5 + 0 - 0 - 1
}

TEST_F(Em07TaskObjectBeginTest, TrackAndClearRecord) {
  psp_store_float(EM07_TASK_TRACK_VECTOR, 3.0f);
  psp_store_float(EM07_TASK_CLEAR_VECTOR + 8, 5.0f);
  // The stored halfword equals the owner's motion 1005 and the phase is not 0; both must hold for
  // the tracker to leave the record alone.
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1005);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 9);
  reg(R_A0) = OBJECT;
  call(em::em07_task_object_track_owner_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 9u);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE), 0.0f);
  // A different motion on the slot actor makes the tracker zero the phase and copy its vector.
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1006);
  reg(R_A0) = OBJECT;
  call(em::em07_task_object_track_owner_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE), 3.0f);
  // Same motion but the record already dropped: the vector is rewritten again.
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1005);
  psp_store_float(OBJECT + TASK_OBJECT_STATE, 0.0f);
  reg(R_A0) = OBJECT;
  call(em::em07_task_object_track_owner_motion::address);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE), 3.0f);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 9);
  reg(R_A0) = OBJECT;
  call(em::em07_task_object_clear_record::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE + 8), 5.0f);
  // One nonzero word is enough to copy all three, so the clear vector's zero first word overwrites
  // the 3.0 left by the tracker.
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE), 0.0f);
}

TEST_F(Em07TaskObjectBeginTest, ForwardersAndSmallMethods) {
  // The forwarders look up the entry at +40 of the object's method table at call time, so changing
  // this word redirects all four.
  psp_store_u32(VTABLE + 40, 0x08C90000);
  fake_fn(0x08C90000, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A3), 0x33u);
    reg(R_V0) = 0x77;
  }, {regs(R_V0)});
  // The last three addresses are inner entries of the first forwarder's body, so they are called
  // by number. The a3 value checks that arguments pass through untouched, and 0x77 that the result
  // comes back.
  for (u32 a : {0x09d24850u, 0x09d24860u, 0x09d24870u, 0x09d24880u}) {
    SCOPED_TRACE(a);
    reg(R_A0) = OBJECT;
    reg(R_A3) = 0x33;
    call(a);
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
  EXPECT_EQ(calls(0x08C90000), 4u);
  fake_fn(gt::task_object_clear_state::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  reg(R_A0) = OBJECT;
  // This method hands over to the resident clear routine with a0 unchanged.
  call(em::em07_task_object_reset_vector::address);
  EXPECT_EQ(calls(gt::task_object_clear_state::address), 1u);
  for (u32 a : std::vector<u32>{em::em07_task_object_empty_a::address, em::em07_task_object_empty_b::address}) {
    // An empty method must leave v0 as it was, so the 5 has to survive the call.
    reg(R_V0) = 5;
    reg(R_A0) = OBJECT;
    call(a);
    EXPECT_EQ(reg(R_V0), 5u);
  }
}

}  // namespace
