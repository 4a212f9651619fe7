// Em17TaskObject: construction and destruction, the init with its facing and list link, the start
// with the delay adjustment, the watch step by kind, the deactivation and the forwarders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Fixed guest addresses for the records the tests lay out by hand. SLOT36 and SLOT40 hold no code:
// they only have to be distinct, so that the fakes installed there show which virtual slot was
// reached.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C20000, SLOTS = 0x08C30000;
constexpr u32 OBJECT_VTABLE_SLOTS = 0x08C40000, SLOT36 = 0x08C50000, SLOT40 = 0x08C50100;

// Runs the em17 bodies against faked callees. Each fake adds its name to log, so a test can
// compare the exact order of calls; only the fakes installed in the loop of SetUp add a1 to args,
// so indexes in args and log don't match once "load" or "isset" has run.
class TaskObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em17::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // Slot 3 leads to OWNER, so a test picks this actor by storing 3 in the object's owner index.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, OWNER);
    for (const auto& [fn, what] : std::vector<std::pair<u32, const char*>>{
             {gt::task_object_construct::address, "construct"}, {gt::task_object_destruct::address, "destruct"},
             {gt::task_object_delete::address, "delete"}, {gt::task_object_set_flags192::address, "flags"},
             {gt::task_object_take_serial::address, "serial"}, {gt::task_object_clear_state::address, "clearstate"},
             {SLOT36, "slot36"}, {SLOT40, "slot40"}}) {
      // The init-capture copies the pointer, since C++17 has no plain capture of a structured
      // binding. The pointer is to a string literal, so it outlives the temporary vector.
      fake_fn(fn, [this, what = what] {
        log.push_back(what);
        args.push_back(guest_regs.r[R_A1]);
        // A recognisable v0: the forwarders must hand it back unchanged, while the constructor and
        // destructor must replace it with the object.
        guest_regs.r[R_V0] = 0x5151;
      });
    }
    fake_fn(gt::task_object_load_record::address, [this] {
      log.push_back("load");
      EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
      EXPECT_EQ(guest_regs.r[R_A3], EM17_TASK_RECORDS);
      loaded_actor = guest_regs.r[R_A1];
      loaded_kind = guest_regs.r[R_A2];
      // The start reads the delay, the word index and the phase only after the load, so they are
      // written here as a loaded row would be. A test sets row_delay instead of the object's
      // field, which this store overwrites.
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, row_delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      log.push_back("isset");
      // The | operators bind before ?:, so the answer is 1 when at least one of the three words is
      // not zero. The handler copy depends on this answer.
      guest_regs.r[R_V0] = psp_load_u32(guest_regs.r[R_A0]) | psp_load_u32(guest_regs.r[R_A0] + 4) |
                           psp_load_u32(guest_regs.r[R_A0] + 8) ? 1 : 0;
    });
    // The start and the forwarders find their targets through this table. Construction and
    // destruction put the class's own table in its place.
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, OBJECT_VTABLE_SLOTS);
    psp_store_u32(OBJECT_VTABLE_SLOTS + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u32(OBJECT_VTABLE_SLOTS + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
    for (u32 i = 0; i < 5; ++i) {
      const u32 h = EM17_TASK_START_HANDLER + 16 * i;
      // Each record gets its own words, 0x100 to 0x102 for the first and 0x500 to 0x502 for the
      // fifth, so a copy from the wrong record shows.
      for (u32 w = 0; w < 3; ++w) psp_store_u32(h + 4 * w, 0x100 * (i + 1) + w);
      psp_store_u32(h + 12, 0xBAD);  // the word after a record is not part of it
    }
  }
  // The three words of the record at +120, and the word after them untouched.
  void handler_is(u32 record) {
    for (u32 w = 0; w < 3; ++w) EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4 * w), psp_load_u32(record + 4 * w));
    // Catches a copy of four words, which would bring 0xBAD here. It relies on the tests leaving
    // this word at zero.
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 12), 0u);
  }
  std::vector<std::string> log;
  std::vector<u32> args;
  // Starts at a value no test expects, so an expected actor of 0 proves that the load ran and was
  // given 0.
  u32 loaded_actor = 0xEE, loaded_kind = 0xEE;
  u8 row_delay = 0;
};

TEST_F(TaskObjectTest, ConstructAndDestruct) {
  reg(R_A0) = OBJECT;
  call(em::em17_task_object_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM17_TASK_OBJECT_VTABLE);
  EXPECT_EQ(log, (std::vector<std::string>{"construct"}));
  // The flag counts only as a signed halfword above 0: 0x10000 has a low half of 0 and 0x8001
  // reads as -32767, so neither frees the storage. A null object makes no calls and comes back as
  // 0.
  const struct { u32 object, flag; std::vector<std::string> calls; } cases[] = {
      {OBJECT, 1, {"destruct", "delete"}}, {OBJECT, 0, {"destruct"}}, {OBJECT, 0x10000, {"destruct"}},
      {OBJECT, 0x8001, {"destruct"}}, {0, 1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    log.clear();
    args.clear();
    // Zeroed so that the check below sees the destructor's own store and not the value left by the
    // constructor.
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, 0);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(em::em17_task_object_destruct::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(log, c.calls);
    if (c.object != 0) {
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM17_TASK_OBJECT_VTABLE);
      // The base destructor gets 0 and not the caller's flag; freeing is decided by the em17
      // destructor itself.
      EXPECT_EQ(args[0], 0u);
    }
  }
}

TEST_F(TaskObjectTest, InitFacesTheOwnerAndLinks) {
  // Only the low byte, 3, is kept as the owner index.
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x1203);
  psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 2);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1017);
  psp_store_u32(OWNER + GAME_ACTOR_PITCH, 11);
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x12349000);
  psp_store_u32(OWNER + GAME_ACTOR_ROLL, 33);
  // The facing is the low half of the yaw, 0x9000. The half turn gives 0x9000 + 0x8000 = 0x11000,
  // cut to 0x1000. Kind 0x116 is cut to 22 before the comparison, so it turns as well.
  const struct { u32 kind; u16 facing; } cases[] = {{5, 0x9000}, {4, 0x1000}, {22, 0x1000}, {0x116, 0x1000}, {3, 0x9000}};
  constexpr u32 PREVIOUS = 0x08C60000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Set again on each pass, because the init before it left OBJECT itself at the head and the
    // count at 5.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, PREVIOUS);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 7);
    psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 7);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = c.kind;
    call(em::em17_task_object_init::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 19u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), c.kind & 0xFF);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 3u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 2u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1017u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), c.facing);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 11u);
    // The whole yaw word is kept unturned for every kind; the half turn touches only the halfword
    // facing.
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x12349000u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 33u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
    // The new object takes the head of the list, with the former head as its next.
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), PREVIOUS);
    EXPECT_EQ(psp_load_u32(PREVIOUS + TASK_OBJECT_PREV), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
  }
}

TEST_F(TaskObjectTest, StartAdjustsTheDelayFromTheSlotActor) {
  struct Case { u8 kind, delay; u16 s, p; u8 after; };
  // First row: 1305 % 100 = 5, 5 - 2 - 1 = 2, 40 + 2 = 42. With 7 and 20 the change is -14, so 40
  // gives 26 and 10 falls below zero and becomes 0. A delay of 0 skips the adjustment. 100 + 49 =
  // 149 is negative as a signed byte, so it becomes 0 too.
  const Case cases[] = {{5, 40, 1305, 2, 42},  {5, 40, 7, 20, 26},  {5, 10, 7, 20, 0},   {5, 0, 1305, 2, 0},
                        {5, 100, 50, 0, 0},    {5, 20, 0xFF9D, 90, 28} /* -99: |R| = 99, D = 8 */, {3, 40, 1305, 2, 40}};
  psp_store_u32(EM17_TASK_ROW_WORDS + 8, 0xCAFE);
  psp_store_u16(OWNER + GAME_ACTOR_AREA, 0x55);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.delay) << " " << c.s << " " << c.p);
    log.clear();
    args.clear();
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.kind);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, c.s);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, c.p);
    // These make -65536, whose low byte is 0, so kind 3 keeps its 40; reading layer 0 by mistake
    // would give 42.
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND + 2, 0);  // layer 1: kind 3 reads these
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START + 2, 0xFFFF);
    row_delay = c.delay;
    psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 9);
    reg(R_A0) = OBJECT;
    call(em::em17_task_object_start::address);
    // The load has to precede the later steps, which use the row's fields, and the handler record
    // is tested last, after the virtual slot +36 has run.
    EXPECT_EQ(log, (std::vector<std::string>{"flags", "load", "serial", "slot36", "isset"}));
    EXPECT_EQ(args[0], 0x20u);
    EXPECT_EQ(loaded_actor, OWNER);
    EXPECT_EQ(loaded_kind, c.kind);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xCAFEu);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x55u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.after);  // kind 3: layer 1's 0 and 0xFFFF give D = -65536
    handler_is(EM17_TASK_START_HANDLER);
  }
}

TEST_F(TaskObjectTest, StartWithoutASlotActor) {
  // 20 is the first index outside the slot table, so the actor is 0 and its fields read as 0.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 5);
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 0x77);
  row_delay = 40;
  for (u32 w = 0; w < 3; ++w) psp_store_u32(EM17_TASK_START_HANDLER + 4 * w, 0);  // an empty record
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0xABC);
  reg(R_A0) = OBJECT;
  call(em::em17_task_object_start::address);
  EXPECT_EQ(loaded_actor, 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 39u);  // 40 + 0 - 0 - 1
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE), 0xABCu);  // kept
}

TEST_F(TaskObjectTest, WatchStepByKind) {
  // duration is the expected value after the step, where 7 means untouched; handler is 0 and
  // unused when the object stays.
  struct Case { u8 kind; u16 motion; u8 group, active; bool stays; u8 duration; u32 handler; };
  // The durations 60 and 18 are stored before the decision, so they appear even in rows where the
  // object is dropped. Kind 5 ignores the action group and stays in group 4, but leaves when the
  // motion differs from the saved 1017.
  const Case cases[] = {
      {11, 1017, 0, 1, true, 60, 0},  {27, 1100, 3, 1, true, 7, 0},   {11, 1017, 4, 1, false, 60, EM17_TASK_WATCH_HANDLER_11},
      {11, 1100, 0, 0, false, 7, EM17_TASK_WATCH_HANDLER_11},        {11, 1001, 0, 1, false, 7, EM17_TASK_WATCH_HANDLER_11},
      {12, 1001, 0, 1, true, 7, 0},   {14, 1111, 3, 1, true, 18, 0},  {12, 1111, 5, 1, false, 18, EM17_TASK_WATCH_HANDLER_12},
      {14, 1002, 0, 0, false, 7, EM17_TASK_WATCH_HANDLER_12},
      {5, 1017, 4, 1, true, 7, 0},    {5, 1018, 0, 1, false, 7, EM17_TASK_WATCH_HANDLER},
      {9, 1017, 0, 0, false, 7, EM17_TASK_WATCH_HANDLER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " motion " << c.motion << " group " << int(c.group));
    log.clear();
    // Cleared so that a record copied in an earlier row can't satisfy handler_is.
    for (u32 w = 0; w < 3; ++w) psp_store_u32(OBJECT + TASK_OBJECT_STATE + 4 * w, 0);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.kind);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1017);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, c.active);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 7);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.motion);
    psp_store_u8(OWNER + GAME_ACTOR_ACTION_SET, c.group);
    reg(R_A0) = OBJECT;
    call(em::em17_task_object_watch_owner::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), c.duration);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.stays ? c.active : 0u);
    if (c.stays) {
      // No call at all, not even the test of a handler record, is made while the object stays.
      EXPECT_TRUE(log.empty());
    } else {
      handler_is(c.handler);
    }
  }
}

TEST_F(TaskObjectTest, WatchWithoutASlotActorSeesMotionZero) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 25);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 5);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 0);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
  reg(R_A0) = OBJECT;
  call(em::em17_task_object_watch_owner::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 1u);  // motion 0 = the init's 0
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 12);
  // a0 still holds the object, since the staying path neither writes it nor makes a call.
  call(em::em17_task_object_watch_owner::address);  // group 0: held
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 1u);
}

TEST_F(TaskObjectTest, DeactivateForwardersAndTheSmallMethods) {
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
  reg(R_A0) = OBJECT;
  call(em::em17_task_object_deactivate::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  handler_is(EM17_TASK_STOP_HANDLER);
  // The calls must be transparent: a1 reaches the target as it was given and the target's v0 comes
  // back. The reset goes to a fixed base routine instead of a virtual slot, but passes registers
  // on in the same way.
  const struct { u32 fn; const char* slot; } forwards[] = {
      {em::em17_task_object_forward_to_36::address, "slot36"}, {em::em17_task_object_forward_to_40_a::address, "slot40"},
      {em::em17_task_object_forward_to_40_b::address, "slot40"}, {em::em17_task_object_forward_to_40_c::address, "slot40"},
      {em::em17_task_object_reset_handler::address, "clearstate"}};
  for (const auto& f : forwards) {
    SCOPED_TRACE(f.slot);
    log.clear();
    args.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x4141;
    call(f.fn);
    EXPECT_EQ(log, (std::vector<std::string>{f.slot}));
    EXPECT_EQ(args[0], 0x4141u);
    EXPECT_EQ(reg(R_V0), 0x5151u);
  }
  // Drops the last forwarder's entry, so the final check covers just the two empty methods, which
  // must also leave v0 alone.
  log.clear();
  for (u32 fn : {u32{em::em17_task_object_noop_a::address}, u32{em::em17_task_object_noop_b::address}}) {
    reg(R_A0) = OBJECT;
    reg(R_V0) = 0x77;
    call(fn);
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
