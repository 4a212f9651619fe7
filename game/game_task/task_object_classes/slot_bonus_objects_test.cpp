/*
 * Runs the slot motion and player bonus routines one at a time on a task object laid out in
 * emulated memory, and checks both the calls they make and the bytes they leave. The fixture
 * replaces the routines they call with fakes that log their arguments; the row, bonus, chance and
 * random fakes answer from fixture fields. A test therefore seeds memory and those fields first,
 * then calls go, which loads the argument registers, runs the routine and returns its log in call
 * order. The state word at +120 is checked against recognisable tags planted in the state
 * constants. Offsets are written as plain numbers, so a layout change in the object or its owner
 * must be carried over here by hand.
 */
#include <string>
#include <tuple>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 OTHER = 0x08C20000;    // an object already in the manager's list
constexpr u32 PLAYERS = 0x08C50000;  // the PlayerManager
constexpr u32 WORK = 0x08C40000;     // the WorkArea

class SlotBonusObjectsTest : public TaskClassTest {
 protected:
  static constexpr u32 VT = 0x08CA0000;
  static constexpr u32 VT_36 = 0x08CA1000, VT_40 = 0x08CA1100;
  // The row_ fields are what the faked row load writes into the object. They keep their values
  // between runs within a test, so a later run sees whatever was set last.
  u32 row_delay = 0;
  u32 row_shape = 0;
  u32 row_value = 0, row_flags = 0, row_element = 0, row_code = 0;
  u32 bonus_code = 0, bonus_amount = 0;
  // Returned in the whole register, though the start routine keeps only the low byte and reads it
  // as signed: 0x164 acts as 100 and 0xFF as -1.
  u32 chance = 0;
  std::vector<u32> draws;  // random16's answers, in order
  void SetUp() override {
    TaskClassTest::SetUp();
    // The object's first word is its virtual table. Pointing it at VT sends calls through slots
    // +36 and +40 to the two logging fakes below.
    psp_store_u32(OBJECT, VT);
    psp_store_u32(VT + 36, VT_36);
    psp_store_u32(VT + 40, VT_40);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The start routines set only a0 before this call, so the a1 logged there is a leftover
    // register value, while the relays must hand on the a1 they were given.
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    fake_fn(VT_40, [this] { log("v40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_install_default_state::address, "default", {R_A0});
    // Every load rewrites these bytes, so a start begins from the same row even after an earlier
    // run boosted the value or replaced the element. It also means the routine's own changes only
    // survive if they are made after the load.
    fake_fn(gt::task_object_load_record::address, [this] {
      log("load " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
      psp_store_u8(reg(R_A0) + 20, 1);
      psp_store_u8(reg(R_A0) + 28, row_delay);
      psp_store_u8(reg(R_A0) + 30, row_value);
      psp_store_u8(reg(R_A0) + 38, row_shape);
      psp_store_u16(reg(R_A0) + 40, row_flags);
      psp_store_u8(reg(R_A0) + 42, row_element);
      psp_store_u8(reg(R_A0) + 43, row_code);
    });
    // Answers OWNER for any index, so a wrong slot shows up only in the logged a1.
    fake_fn(eb::player_table_get::address, [this] {
      log("player " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
      reg(R_V0) = OWNER;
    });
    fake_fn(gt::player_attribute_bonus_get::address, [this] {
      log("bonus " + hex(reg(R_A0)));
      // Both halfwords come cleared, in the caller's frame.
      EXPECT_EQ(psp_load_u16(reg(R_A1)), 0u);
      EXPECT_EQ(psp_load_u16(reg(R_A2)), 0u);
      // The amount halfword must directly follow the code halfword, and the next check wants both
      // at or above the stack pointer, inside the caller's frame.
      EXPECT_EQ(reg(R_A1) + 2, reg(R_A2));
      EXPECT_GE(reg(R_A1), reg(R_SP));
      psp_store_u16(reg(R_A1), bonus_code);
      psp_store_u16(reg(R_A2), bonus_amount);
    });
    fake_fn(gt::player_chance_percent_get::address, [this] {
      log("chance " + hex(reg(R_A0)));
      reg(R_V0) = chance;
    });
    // Answers are used up from the front. A draw too many fails the test but still returns 0,
    // since front on an empty vector is undefined.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log("rnd");
      EXPECT_FALSE(draws.empty());
      reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
  }
  // The default a1 to a3 are filler for routines that take only the object. Events logged before
  // the run are dropped, and a0 is always OBJECT, so a null object needs its registers set by
  // hand.
  Events go(u32 address, u32 a1 = 0xA1A1, u32 a2 = 0xA2A2, u32 a3 = 0xA3A3) {
    events.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    run(address);
    return take();
  }
  // Writes the slot byte, and for slots below 20 the matching 4-byte entry of the actor table:
  // slot 3 goes to SLOTS + 0x122C. A higher slot leaves the table as it was.
  void owner_in_slot(u32 slot) {
    psp_store_u8(OBJECT + 21, slot);
    if (slot < 20) psp_store_u32(SLOTS + 0x1220 + 4 * slot, OWNER);
  }
  // Fills a three-word state constant with the tag in its first word only. The tag must not be 0,
  // because an all-zero constant installs no state.
  void constant(u32 at, u32 tag) {
    psp_store_u32(at, tag);
    psp_store_u32(at + 4, 0);
    psp_store_u32(at + 8, 0);
  }
  u32 state() { return psp_load_u32(OBJECT + 120); }
  u32 u8_at(u32 o) { return psp_load_u8(OBJECT + o); }
  u32 u16_at(u32 o) { return psp_load_u16(OBJECT + o); }
};

TEST_F(SlotBonusObjectsTest, ConstructDestructAndDefaults) {
  EXPECT_EQ(go(gt::slot_motion_construct::address), (Events{"construct 8c00000"}));
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089bd990u);
  EXPECT_EQ(reg(R_V0), OBJECT);
  for (auto [destruct, table] : {std::pair{u32{gt::slot_motion_destruct::address}, 0x089bd990u},
                                 {u32{gt::player_bonus_destruct::address}, 0x089bd9d4u}}) {
    SCOPED_TRACE(hex(table));
    // Clearing the word first proves that the destructor itself writes its class table back.
    psp_store_u32(OBJECT, 0);
    EXPECT_EQ(go(destruct, 1), (Events{"destruct 8c00000 0", "delete 8c00000"}));
    EXPECT_EQ(psp_load_u32(OBJECT), table);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(go(destruct, 0x18000), (Events{"destruct 8c00000 0"}));  // low half negative
    // As a full word this is not zero, but its low half is, and the object is not deleted.
    // Together with the cases above, deletion needs a low half that is positive as a signed
    // halfword.
    EXPECT_EQ(go(destruct, 0x10000), (Events{"destruct 8c00000 0"}));
    events.clear();
    // A null object must produce no calls at all and return 0, even with the delete flag set.
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    run(destruct);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(reg(R_V0), 0u);
  }
  // The destructor runs left the class table in the object, so the fake table has to be put back
  // before the relays call through it.
  psp_store_u32(OBJECT, VT);
  for (u32 f : {u32{gt::slot_motion_relay_a::address}, u32{gt::player_bonus_relay_a::address}}) {
    EXPECT_EQ(go(f, 5), (Events{"v36 8c00000 5"}));
  }
  for (u32 f : {u32{gt::slot_motion_relay_b::address}, u32{gt::slot_motion_relay_c::address},
                u32{gt::slot_motion_relay_d::address}, u32{gt::player_bonus_relay_b::address},
                u32{gt::player_bonus_relay_c::address}, u32{gt::player_bonus_relay_d::address}}) {
    EXPECT_EQ(go(f, 6), (Events{"v40 8c00000 6"}));
  }
  for (u32 f : {u32{gt::slot_motion_finish::address}, u32{gt::player_bonus_finish::address}}) {
    EXPECT_EQ(go(f), (Events{"default 8c00000"}));
  }
  for (u32 f : {u32{gt::slot_motion_noop::address}, u32{gt::slot_motion_noop_b::address},
                u32{gt::player_bonus_noop::address}, u32{gt::player_bonus_noop_b::address}}) {
    // A marker in the return register: the empty routines must leave it alone as well as make no
    // calls.
    reg(R_V0) = 0x99;
    EXPECT_TRUE(go(f).empty());
    EXPECT_EQ(reg(R_V0), 0x99u);
  }
}

TEST_F(SlotBonusObjectsTest, SlotMotionInitTakesTheOwnerAndLinks) {
  // Only the low byte of this halfword, 7, ends up in the object's slot byte at +21.
  psp_store_u16(OWNER + 486, 0x0107);
  psp_store_u8(OWNER + 489, 2);
  psp_store_u16(OWNER + 804, 1027);
  psp_store_u32(OWNER + 496, 0x11);
  // Stored twice: whole at +148, and cut to its low half, 0x2345, at +102.
  psp_store_u32(OWNER + 500, 0x12345);
  psp_store_u32(OWNER + 504, 0x13);
  // Both owner bytes start at 9 so that the zeros expected later can only come from the init.
  psp_store_u8(OWNER + 829, 9);
  psp_store_u8(OWNER + 1016, 9);
  // The manager's list starts with OTHER as both first and last entry and a count of 4. The new
  // object goes in at the front: it points to OTHER through +4, OTHER points back through +8, the
  // last entry stays and the count becomes 5.
  psp_store_u32(MANAGER + 0x502c, OTHER);
  psp_store_u32(MANAGER + 0x5030, OTHER);
  psp_store_u32(MANAGER + 0x5034, 4);
  // The variant is kept as a byte, so 0x103 is stored as 3.
  EXPECT_TRUE(go(gt::slot_motion_init::address, OWNER, 0x103).empty());
  EXPECT_EQ(u8_at(12), 41u);
  EXPECT_EQ(u8_at(13), 3u);
  EXPECT_EQ(u8_at(21), 7u);
  EXPECT_EQ(u8_at(15), 2u);
  EXPECT_EQ(u16_at(194), 1027u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
  EXPECT_EQ(u16_at(102), 0x2345u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x12345u);
  EXPECT_EQ(psp_load_u32(OBJECT + 152), 0x13u);
  EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x5030), OTHER);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OTHER);
  EXPECT_EQ(psp_load_u32(OTHER + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x5034), 5u);
}

TEST_F(SlotBonusObjectsTest, SlotMotionStartLoadsItsRow) {
  owner_in_slot(3);
  psp_store_u16(OWNER + 666, 0x4242);
  psp_store_u16(OWNER + 820, 20);  // |20 mod 100| = 20
  psp_store_u16(OWNER + 812, 5);
  row_delay = 10;
  row_shape = 2;
  // The shape word is picked by the row's shape byte at 4 bytes an entry, so shape 2 reads offset
  // 8.
  psp_store_u32(0x09c0b498 + 8, 0xAB01);
  // A leftover value that the start must clear when it stores the shape word at +52.
  psp_store_u32(OBJECT + 56, 0x55);
  constant(0x09c0b508, 0x5101);
  psp_store_u8(OBJECT + 13, 2);
  EXPECT_EQ(go(gt::slot_motion_start::address),
            (Events{"flags 8c00000 20", "load 8c00000 8c10000 2 9c0b500", "serial 8c00000", "v36 8c00000 dead0005"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xAB01u);
  EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
  EXPECT_EQ(u16_at(24), 0x4242u);
  EXPECT_EQ(psp_load_float(OBJECT + 212), 1.0f);
  EXPECT_EQ(u8_at(28), 24u);  // 10 + 20 - 5 - 1
  EXPECT_EQ(state(), 0x5101u);
  // An all-zero constant installs nothing.
  constant(0x09c0b508, 0);
  psp_store_u32(OBJECT + 120, 0x7777);
  go(gt::slot_motion_start::address);
  EXPECT_EQ(state(), 0x7777u);
}

TEST_F(SlotBonusObjectsTest, SlotMotionFollowWatchesOnlyTheMotion) {
  owner_in_slot(2);
  constant(0x09c0b518, 0x5201);
  struct Case {
    u32 bound, motion, phase, mode;
    bool leaves;
  } const cases[] = {
      {1005, 1005, 1, 0, false}, {1005, 1005, 2, 3, false},  // the owner's state byte is not read
      {1005, 1006, 2, 0, true},  {1005, 1005, 0, 0, true},   // another motion, or the row ended
      {0xFFFF, 0xFFFF, 2, 0, true},  // the bound code is signed (-1), the motion code is not (65535)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.bound) + " " + str(c.motion) + " " + str(c.phase));
    psp_store_u16(OBJECT + 194, c.bound);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u8(OBJECT + 20, c.phase);
    psp_store_u8(OBJECT + 29, 7);
    // A marker state: it survives while the object stays bound and is replaced by the leave
    // constant's tag otherwise.
    psp_store_u32(OBJECT + 120, 0x7777);
    EXPECT_TRUE(go(gt::slot_motion_follow::address).empty());
    EXPECT_EQ(state(), c.leaves ? 0x5201u : 0x7777u);
    EXPECT_EQ(u8_at(20), c.leaves ? 0u : c.phase);
    EXPECT_EQ(u8_at(29), 7u);  // never held
  }
  // The end: the row ended, its own state.
  constant(0x09c0b528, 0x5202);
  psp_store_u8(OBJECT + 20, 2);
  go(gt::slot_motion_end::address);
  EXPECT_EQ(u8_at(20), 0u);
  EXPECT_EQ(state(), 0x5202u);
}

TEST_F(SlotBonusObjectsTest, PlayerBonusStartAdjustsTheRow) {
  psp_store_u8(OBJECT + 21, 4);
  // Set to a nonzero value because the start must clear this byte.
  psp_store_u8(OBJECT + 60, 9);
  psp_store_u16(OWNER + 666, 0x4343);
  psp_store_u32(0x09c0b5d8 + 4 * 3, 0xAB05);
  row_shape = 3;
  row_value = 100;
  row_flags = 0x1111;
  row_element = 0x22;
  row_code = 0xC4;  // bits 6 and 7 go; bit 0 clear shows the boost sets bit 7 alone
  constant(0x09c0b690, 0x5301);
  // With two draws, the first decides whether the element bonus is taken and the second is the
  // chance draw; with one, it is the chance draw, which is made on every start. The row code 0xC4
  // is masked to 0x04, and a boost turns that into 0x84.
  struct Case {
    u32 variant, code, amount, chance;
    std::vector<u32> draws;
    u32 flags, element, value, row_code;
    bool flag40;
  } const cases[] = {
      // Code 16 with amount 40: taken at once; no chance: no boost (the draw is still made).
      {1, 16, 40, 0, {50}, 16, 40, 100, 0x04, true},
      // Code 2: taken only on a draw that is a multiple of 3.
      {3, 2, 38, 0, {9, 50}, 2, 38, 100, 0x04, true},
      {3, 2, 38, 0, {10, 50}, 0x1111, 0x22, 100, 0x04, true},
      {4, 4, 35, 0, {3, 50}, 4, 35, 100, 0x04, true},
      {5, 1, 0x135, 0, {6, 50}, 1, 0x35, 100, 0x04, true},
      // No amount (0 or negative): no draw, the row's values stay.
      {2, 2, 0, 0, {50}, 0x1111, 0x22, 100, 0x04, false},
      {2, 16, 0x8000, 0, {50}, 0x1111, 0x22, 100, 0x04, false},
      // Chance 100: every start boosts; the draw's rest below the chance.
      {1, 0, 0, 100, {99}, 0x1111, 0x22, 125, 0x84, true},
      {1, 0, 0, 50, {149}, 0x1111, 0x22, 125, 0x84, true},   // 149 mod 100 = 49
      {1, 0, 0, 50, {150}, 0x1111, 0x22, 100, 0x04, true},   // 50 is not below 50
      {1, 0, 0, 0xFF, {0}, 0x1111, 0x22, 100, 0x04, true},   // -1: never
      {1, 0, 0, 0x164, {0}, 0x1111, 0x22, 125, 0x84, true},  // the low byte, 100
      {0, 0, 0, 0, {0}, 0x1111, 0x22, 100, 0x04, false},
      {6, 0, 0, 0, {0}, 0x1111, 0x22, 100, 0x04, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.variant) + " " + str(c.code) + " " + str(c.amount) + " " + str(c.chance));
    psp_store_u8(OBJECT + 13, c.variant);
    bonus_code = c.code;
    bonus_amount = c.amount;
    chance = c.chance;
    draws = c.draws;
    // The row asked for is the variant plus 1, unlike the slot motion start, which passes its
    // variant unchanged.
    Events want{"player 8c50000 4", "flags 8c00000 820", "load 8c00000 8c10000 " + str(c.variant + 1) + " 9c0b688",
                "bonus 8c10000"};
    if (c.draws.size() == 2) want.push_back("rnd");
    // The second flag call falls between the bonus lookup and the chance lookup, so its place in
    // the log matters.
    if (c.flag40) want.push_back("flags 8c00000 40");
    want.insert(want.end(), {"chance 8c10000", "rnd", "serial 8c00000", "v36 8c00000 dead0005"});
    EXPECT_EQ(go(gt::player_bonus_start::address), want);
    // Nothing may be left over: together with the check in the fake, this fixes the exact number
    // of draws.
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(u8_at(60), 0u);
    EXPECT_EQ(u16_at(24), 0x4343u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xAB05u);
    EXPECT_EQ(u16_at(40), c.flags);
    EXPECT_EQ(u8_at(42), c.element);
    EXPECT_EQ(u8_at(30), c.value);
    EXPECT_EQ(u8_at(43), c.row_code);
    EXPECT_EQ(state(), 0x5301u);
  }
  // A boosted value byte keeps its low 8 bits: 210 x 1.25 = 262.5 -> 262 -> 6.
  row_value = 210;
  psp_store_u8(OBJECT + 13, 1);
  bonus_amount = 0;
  chance = 100;
  draws = {0};
  go(gt::player_bonus_start::address);
  EXPECT_EQ(u8_at(30), 6u);
  // The delay follows the player's motion.
  row_delay = 10;
  psp_store_u16(OWNER + 820, 0xFFEC);  // -20: |-20 mod 100| = 20
  psp_store_u16(OWNER + 812, 5);
  // With chance 0 even a draw of 0 is not below it, so no boost takes place.
  chance = 0;
  draws = {0};
  go(gt::player_bonus_start::address);
  EXPECT_EQ(u8_at(28), 24u);
}

TEST_F(SlotBonusObjectsTest, PlayerBonusFollowHoldsVariant2) {
  psp_store_u8(OBJECT + 21, 1);
  constant(0x09c0b6a0, 0x5401);
  // The value at +29 starts at 7 and variant 2 rewrites it to 99 before the binding is checked, so
  // it reads 99 even in the run that leaves. The owner's state byte is compared unsigned: 1 stays,
  // while 2 and 0xFF leave.
  struct Case {
    u32 variant, bound, motion, phase, mode;
    u32 held;
    bool leaves;
  } const cases[] = {
      {2, 1005, 1005, 2, 1, 99, false}, {1, 1005, 1005, 2, 1, 7, false},
      {2, 1005, 1006, 2, 1, 99, true},  {3, 1005, 1006, 1, 0, 7, true},
      {1, 1005, 1005, 0, 0, 7, true},   {1, 1005, 1005, 2, 2, 7, true},
      {2, 1005, 1005, 1, 0xFF, 99, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.variant) + " " + str(c.motion) + " " + str(c.phase) + " " + str(c.mode));
    psp_store_u8(OBJECT + 13, c.variant);
    psp_store_u16(OBJECT + 194, c.bound);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u8(OBJECT + 20, c.phase);
    psp_store_u8(OBJECT + 29, 7);
    psp_store_u32(OBJECT + 120, 0x7777);
    EXPECT_EQ(go(gt::player_bonus_follow::address), (Events{"player 8c50000 1"}));
    EXPECT_EQ(u8_at(29), c.held);
    EXPECT_EQ(state(), c.leaves ? 0x5401u : 0x7777u);
    EXPECT_EQ(u8_at(20), c.leaves ? 0u : c.phase);
  }
  constant(0x09c0b6b0, 0x5402);
  psp_store_u8(OBJECT + 20, 2);
  // The end routine ends the row and installs its state without looking up the player, hence the
  // empty log.
  EXPECT_TRUE(go(gt::player_bonus_end::address).empty());
  EXPECT_EQ(u8_at(20), 0u);
  EXPECT_EQ(state(), 0x5402u);
}

}  // namespace
