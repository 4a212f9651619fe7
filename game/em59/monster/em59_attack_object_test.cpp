// Em59AttackObject: construction and deleting destruction, the initialiser with its turn and list
// link, start's row, word and delay shift, owner tracking by variant, stop, the forwarders and
// the hit query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em59/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Scratch guest addresses spaced 0x10000 apart, so the records the tests build there stay clear of
// each other. VTABLE is a table the tests fill themselves, distinct from the overlay's
// EM59_ATTACK_VTABLE. OLDER serves twice: as the previous head of the manager's list and, in the
// hit query, as an actor that is not the one hit.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C20000, OLDER = 0x08C30000;
constexpr u32 SLOTS = 0x08C40000, VTABLE = 0x08C50000, HIT = 0x08C60000, PLAYERS = 0x08C70000;

// Fixture with one attack object and one owner actor, joined through the global manager and
// slot-table pointers. The overlay's routines run for real, while the routines they call in other
// modules are replaced by fakes that check registers and log or imitate results.
class Em59AttackObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // The high byte is set on purpose: the object keeps its owner's index in one byte, so 0x0103
    // must come out as 3, the entry filled at the end of this setup.
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0103);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 2);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1005);
    psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x11);
    // Wider than 16 bits, so a copy of the whole word (0x19000) can be told from a copy of the low
    // half (0x9000).
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x19000);
    psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x33);
    // Nonzero, so that the initialiser's clearing of this byte and the next shows.
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 9);
    psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 9);
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, OWNER);
  }
  // Fakes of the base routines start calls; the row loader leaves the given delay.
  void fake_start_calls(u32 delay, std::vector<u32>* order) {
    // Each fake pushes its own number, so the finished vector gives the call order: 1 flags, 2 row
    // load, 3 serial, 4 the virtual call.
    fake_fn(gt::task_object_set_flags192::address, [=, this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0x20u);
      order->push_back(1);
    });
    // Pushes 2 when a1 is the owner found through the slot table and 20 otherwise, so the order
    // vector also tells whether the owner lookup succeeded.
    fake_fn(gt::task_object_load_record::address, [=, this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A2), psp_load_u8(OBJECT + TASK_OBJECT_KIND));
      EXPECT_EQ(reg(R_A3), EM59_ATTACK_ROWS);
      order->push_back(reg(R_A1) == OWNER ? 2 : 20);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, delay);
      // Index 2 makes start fetch the word at EM59_ATTACK_ROW_WORDS + 2 * 4, which is where the
      // test puts 0xABCD.
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
    });
    fake_fn(gt::task_object_take_serial::address, [=, this] { order->push_back(3); });
    // Target of the virtual call. Start can reach it just through the object's vtable word and
    // slot 36, both written at the end of this helper, so number 4 proves the dispatch.
    fake_fn(VTABLE + 0x100, [=, this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      order->push_back(4);
    });
    // Works on bits, not floats: 0x80000000 is minus zero, which a float compare would call zero
    // but this test calls nonzero.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, VTABLE + 0x100);
  }
  void set_vector(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // Compares raw words, so minus zero and plus zero count as different.
  void expect_keepalive(u32 a, u32 b, u32 c) {
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE), a);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), b);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8), c);
  }
};

// The vtable word shows the order of work: the derived pointer has to go in after the base
// constructor has written its own, and has to be back in place before the base destructor runs.
TEST_F(Em59AttackObjectTest, ConstructAndDestruct) {
  // Both entries must behave alike, so they share one body of checks.
  for (const u32 entry : {u32{em::em59_attack_object_construct::address}, u32{em::em59_entry_40::address}}) {
    // The fake base constructor leaves 0x1111 in the vtable word. Were the derived pointer stored
    // before this call, 0x1111 would survive and the check below would fail.
    fake_fn(gt::task_object_construct::address, [this] { psp_store_u32(OBJECT, 0x1111); });
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    call(entry);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), EM59_ATTACK_VTABLE);
  }
  fake_logged(gt::task_object_destruct::address, "destruct", [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    // The base destructor gets flags 0, since the deletion is a separate call made afterwards by
    // the deleting destructor itself.
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT), EM59_ATTACK_VTABLE);
  });
  fake_logged(gt::task_object_delete::address, "delete", [&] { EXPECT_EQ(reg(R_A0), OBJECT); });
  struct Case {
    u32 object, flags;
    std::vector<std::string> seen;
  };
  // The flags act as a signed halfword that must be above zero: 0xFFFF is -1 and deletes nothing
  // although bit 0 is set, while 0x10001 has the low half 1 and deletes. A null object makes no
  // calls and comes back as 0.
  const Case CASES[] = {{OBJECT, 1, {"destruct", "delete"}}, {OBJECT, 0, {"destruct"}}, {OBJECT, 0xFFFF, {"destruct"}},
                        {OBJECT, 0x10001, {"destruct", "delete"}}, {0, 1, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    call_log.clear();
    // Wiped each round, so the pointer seen by the fake destructor was written by this call and
    // not left from the round before.
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    call(em::em59_attack_object_destruct::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(logged_names(), c.seen);
  }
}

// Variants 4 and 7 get half a turn added to the stored halfword yaw: 0x9000 + 0x8000 = 0x11000,
// kept as 0x1000. The others keep the owner's low half, 0x9000.
TEST_F(Em59AttackObjectTest, InitialiserTurnsVariants4And7AndLinksAtTheFront) {
  struct Case {
    u32 variant, yaw;
  };
  for (const Case c : {Case{1, 0x9000}, Case{4, 0x1000}, Case{7, 0x1000}, Case{9, 0x9000}}) {
    SCOPED_TRACE(c.variant);
    // The list is set up again for each variant, because every call changes the head and the
    // count.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OLDER);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL, 0x77);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 9);
    psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 9);
    // A marker for v0: the initialiser gives no result and must leave the register as it was.
    reg(R_V0) = 0x5555;
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = c.variant;
    call(em::em59_entry_118::address);
    EXPECT_EQ(reg(R_V0), 0x5555u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 40u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), c.variant);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 3u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 2u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1005u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), c.yaw);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x11u);
    // The angle triple takes the owner's full words, so the half turn of variants 4 and 7 touches
    // the halfword yaw but not this copy.
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x19000u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 0x33u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
    // Insertion at the front: the object points on to the old head, the old head points back, and
    // the manager's head moves. The tail marker 0x77 must stay, since the last element is still
    // the same.
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), OLDER);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), 0u);
    EXPECT_EQ(psp_load_u32(OLDER + TASK_OBJECT_PREV), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), 0x77u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
  }
  // Into an empty list: the object's links stay as they were.
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
  // A marker for the next link. With no old head there is nothing to link to, so the initialiser
  // leaves it alone and a caller can't count on it being zeroed.
  psp_store_u32(OBJECT + TASK_OBJECT_NEXT, 0x99);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = 2;
  call(em::em59_entry_118::address);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0x99u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
}

// Checks the delay shift. With r the remainder by 100 of the blend halfword's magnitude, d = r -
// start - 1 is added to a nonzero row delay, and a sum whose byte has its top bit set becomes 0.
TEST_F(Em59AttackObjectTest, StartLoadsTheRowAndShiftsTheDelay) {
  struct Case {
    u32 variant, delay, blend, start, want;
  };
  // First row: 205 leaves r 5, d = 5 - 2 - 1 = 2, and 10 + 2 = 12. In the second, 0xFFF9 is -7, so
  // r is 7, d = 7 - 20 - 1 = -14, and 3 - 14 = -11 is the byte 245, which turns into 0. The
  // top-bit rule also catches large positive sums, so 118 is kept but 198 is not.
  const Case CASES[] = {
      {1, 10, 205, 2, 12},          // r 5, d 2
      {1, 3, 0xFFF9, 20, 0},        // r 7, d -14: 245 has its top bit set
      {1, 0, 205, 2, 0},            // no delay: not shifted
      {3, 10, 205, 2, 12},          // variant 3 reads layer 1
      {2, 130, 0, 0, 0},            // 130 - 1 = 129: top bit
      {2, 128, 1, 0, 0},     // 128 + 0 = 128: top bit
      {2, 100, 99, 0, 0},     // 100 + 98 = 198: top bit
      {2, 20, 99, 0, 118},          // 20 + 98
      {2, 5, 0xFF9C, 0, 4},         // -100 % 100 = 0, d = -1
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.delay * 1000 + c.variant);
    std::vector<u32> order;
    fake_start_calls(c.delay, &order);
    // A byte offset, not an index: layer 1's halfword lies 2 bytes after layer 0's. The unused
    // layer gets 50 and 40, which would give d = 9 and a delay of 19 instead of 12 if the wrong
    // one were read.
    const u32 layer = c.variant == 3 ? 2 : 0, other = 2 - layer;
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND + layer, c.blend);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START + layer, c.start);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND + other, 50);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START + other, 40);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 0x1234);
    psp_store_u32(EM59_ATTACK_ROW_WORDS + 8, 0xABCD);
    // Nonzero beforehand, so that start's clearing of the word shows.
    psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 7);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.variant);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    // Minus zero in the middle word: the vector counts as nonzero by its bits and must therefore
    // replace the ones in the object's state.
    set_vector(EM59_ATTACK_START_VECTOR, 0, 0x80000000, 0);
    set_vector(OBJECT + TASK_OBJECT_STATE, 1, 1, 1);
    reg(R_A0) = OBJECT;
    call(em::em59_attack_object_start::address);
    // The row must be loaded before the delay is shifted, and the virtual call comes last of the
    // four.
    EXPECT_EQ(order, (std::vector<u32>{1, 2, 3, 4}));
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.want);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xABCDu);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x1234u);
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_OWNER_SIZE), 1.0f);
    expect_keepalive(0, 0x80000000, 0);
  }
}

// A missing owner is not an error: start carries on with zeros for the area and motion values, and
// the row loader still runs.
TEST_F(Em59AttackObjectTest, StartWithoutAnOwnerReadsZerosAndKeepsAZeroVectorOut) {
  for (const u32 slot : {20u, 5u}) {  // past the table; an empty slot
    SCOPED_TRACE(slot);
    std::vector<u32> order;
    fake_start_calls(10, &order);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, slot);
    // A stale area id, which must be overwritten with 0 and not kept.
    psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 0x55);
    set_vector(EM59_ATTACK_START_VECTOR, 0, 0, 0);
    set_vector(OBJECT + TASK_OBJECT_STATE, 1, 2, 3);
    reg(R_A0) = OBJECT;
    call(em::em59_attack_object_start::address);
    EXPECT_EQ(order, (std::vector<u32>{1, 20, 3, 4}));
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 9u);  // r 0, p 0: d = -1
    expect_keepalive(1, 2, 3);
  }
}

// The object lives while its row phase is nonzero and the owner's motion is still the one it was
// made in. Ending means phase 0 plus an end vector copied into the state.
TEST_F(Em59AttackObjectTest, TrackOwnerEndsTheObjectWhenTheMotionChanges) {
  fake_fn(eb::vec3_bits_nonzero::address, [this] {
    const u32 a = reg(R_A0);
    reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
  });
  // Two different end vectors, so the state afterwards tells which one was used: variant 9 has its
  // own.
  set_vector(EM59_ATTACK_VARIANT9_END_VECTOR, 9, 9, 9);
  set_vector(EM59_ATTACK_END_VECTOR, 5, 5, 5);
  struct Case {
    u32 variant, made_in, motion, phase;
    bool ends;
    u32 span;
  };
  // Variant 9 also lives on through motions 1043 and 1053, but not 1044. Variant 6 has its
  // duration set to 99 whether it goes on or ends; the others keep 7. Phase 0 ends the object even
  // with a matching motion, and so does 0xFFFF on both sides, so equal halfwords alone are not
  // enough.
  const Case CASES[] = {
      {1, 1005, 1005, 2, false, 7}, {1, 1005, 1005, 0, true, 7},  {1, 1005, 1006, 1, true, 7},
      {1, 1005, 1043, 1, true, 7},  {9, 1005, 1043, 1, false, 7}, {9, 1005, 1053, 2, false, 7},
      {9, 1005, 1005, 1, false, 7}, {9, 1005, 1043, 0, true, 7},  {9, 1005, 1044, 1, true, 7},
      {6, 1005, 1005, 2, false, 99}, {6, 1005, 1006, 2, true, 99}, {2, 0xFFFF, 0xFFFF, 1, true, 7},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100000 + c.motion * 10 + c.phase);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.variant);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, c.made_in);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.motion);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, c.phase);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 7);
    set_vector(OBJECT + TASK_OBJECT_STATE, 1, 1, 1);
    reg(R_A0) = OBJECT;
    call(em::em59_attack_object_track_owner::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), c.span);
    if (c.ends) {
      EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
      const u32 w = c.variant == 9 ? 9 : 5;
      expect_keepalive(w, w, w);
    } else {
      EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.phase);
      expect_keepalive(1, 1, 1);
    }
  }
  // No owner: motion 0; a zero end vector leaves the keep-alive vector.
  set_vector(EM59_ATTACK_END_VECTOR, 0, 0, 0);
  // Owner index 25 finds no actor, so the motion reads 0. An object made in motion 0 matches and
  // keeps phase 2; one made in 1005 ends, yet its state stays because the end vector is zero.
  for (const u32 made_in : {0u, 1005u}) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 25);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, made_in);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
    set_vector(OBJECT + TASK_OBJECT_STATE, 1, 1, 1);
    reg(R_A0) = OBJECT;
    call(em::em59_attack_object_track_owner::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), made_in == 0 ? 2u : 0u);
    expect_keepalive(1, 1, 1);
  }
}

TEST_F(Em59AttackObjectTest, StopEndsTheObject) {
  // Answers from the third word alone, so 3, 4, 0 counts as zero here. That shows stop follows the
  // helper's answer and doesn't judge the vector itself.
  fake_fn(eb::vec3_bits_nonzero::address, [this] { reg(R_V0) = psp_load_u32(reg(R_A0) + 8) != 0 ? 1 : 0; });
  for (const u32 last : {0u, 0x42u}) {
    set_vector(EM59_ATTACK_STOP_VECTOR, 3, 4, last);
    // A fourth word after the source vector. Copying four words instead of three would put 0x55
    // over the draw entry.
    psp_store_u32(EM59_ATTACK_STOP_VECTOR + 12, 0x55);
    set_vector(OBJECT + TASK_OBJECT_STATE, 1, 1, 1);
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0xEE);  // the word after the vector stays
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
    reg(R_A0) = OBJECT;
    call(em::em59_attack_object_stop::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
    if (last == 0) expect_keepalive(1, 1, 1);
    else expect_keepalive(3, 4, 0x42);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), 0xEEu);
  }
}

// Each fake returns a number of its own, so v0 after the call names the method the forwarder
// reached.
TEST_F(Em59AttackObjectTest, ForwardersJumpToTheirMethods) {
  psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VTABLE);
  psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, VTABLE + 0x100);
  psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT40, VTABLE + 0x200);
  fake_fn(VTABLE + 0x100, [this] { reg(R_V0) = 36; });
  fake_fn(VTABLE + 0x200, [this] { reg(R_V0) = 40; });
  fake_fn(gt::task_object_reset_vector120::address, [this] { reg(R_V0) = 120; });
  struct Case {
    u32 entry, result;
  };
  const Case CASES[] = {{em::em59_attack_object_call_36::address, 36},    {em::em59_attack_object_call_40_a::address, 40},
                        {em::em59_attack_object_call_40_b::address, 40},  {em::em59_attack_object_call_40_c::address, 40},
                        {em::em59_attack_object_reset_keepalive::address, 120}};
  for (const Case& c : CASES) {
    reg(R_A0) = OBJECT;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), c.result);
  }
  EXPECT_EQ(calls(gt::task_object_reset_vector120::address), 1);
  for (const u32 entry : {u32{em::em59_attack_object_noop_a::address}, u32{em::em59_attack_object_noop_b::address}}) {
    // An empty method must leave v0 alone, so the marker has to survive.
    reg(R_V0) = 0x66;
    reg(R_A0) = OBJECT;
    call(entry);
    EXPECT_EQ(reg(R_V0), 0x66u);
  }
}

// The query starts from the actor that was hit and follows its peer fields to the other actor and
// to the attack object.
TEST_F(Em59AttackObjectTest, HitQueryWantsAPlayerHitByVariant1Or2) {
  psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
  // Captured by reference, so each case can change what the player table returns without
  // installing the fake again.
  u32 table_answer = HIT;
  fake_fn(eb::player_table_get::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    reg(R_V0) = table_answer;
  });
  struct Case {
    u32 landed, target, slot, answer, object, cls, flags, variant, want;
  };
  // The first two rows pass; each later row spoils one condition. Slots 2 and 3 pass while 4 and 5
  // fail, the table must return the same actor as the peer field, the class code must be 40, and
  // variants 0 and 3 are refused. Flags 3 pass and 2 fail, so bit 0 is what counts.
  const Case CASES[] = {
      {1, HIT, 2, HIT, OBJECT, 40, 1, 1, 1}, {1, HIT, 3, HIT, OBJECT, 40, 3, 2, 1}, {0, HIT, 2, HIT, OBJECT, 40, 1, 1, 0},
      {1, 0, 2, HIT, OBJECT, 40, 1, 1, 0},   {1, HIT, 4, HIT, OBJECT, 40, 1, 1, 0}, {1, HIT, 5, HIT, OBJECT, 40, 1, 1, 0},
      {1, HIT, 2, OLDER, OBJECT, 40, 1, 1, 0}, {1, HIT, 2, HIT, 0, 40, 1, 1, 0},  {1, HIT, 2, HIT, OBJECT, 5, 1, 1, 0},
      {1, HIT, 2, HIT, OBJECT, 40, 2, 1, 0}, {1, HIT, 2, HIT, OBJECT, 40, 1, 3, 0}, {1, HIT, 2, HIT, OBJECT, 40, 1, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    table_answer = c.answer;
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, c.landed);
    psp_store_u32(OWNER + GAME_ACTOR_PEER_OBJECT, c.target);
    psp_store_u32(OWNER + GAME_ACTOR_PEER_RECORD, c.object);
    psp_store_u16(HIT + GAME_ACTOR_TASK_SLOT, c.slot);
    psp_store_u32(HIT + GAME_ACTOR_FLAGS, c.flags);
    psp_store_u8(OBJECT + TASK_OBJECT_CLASS_CODE, c.cls);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.variant);
    reg(R_A0) = OWNER;
    call(em::em59_hit_by_attack_1_or_2::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

}  // namespace
