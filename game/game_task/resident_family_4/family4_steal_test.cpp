/*
 * Runs the stealing attack and the pouch theft against faked engine calls, checking the order of
 * logged calls and the actor's step byte. The attack goes from step 0, which starts the motion,
 * through the frame-14 spawn to step 2, which watches for a hit, or step 3, which waits for the
 * motion to end; step 4 is the finished state. The first fixture makes the theft return at its
 * local-player check, so the attack can be tested alone. The second makes the player local and
 * calls the theft directly, with a pouch in guest memory.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// Expected as the first argument of spawn_task_object_26.
constexpr u32 MANAGER = 0x08D48000;
constexpr u32 PLAYERS = 0x08D30000;   // PlayerManager
constexpr u32 PLAYER = 0x08D10000;    // the player character hit
constexpr u32 RECORD = 0x08D20000;    // the record of the attack that hit
constexpr u32 MENU = 0x08D28000;

class Family4StealTest : public Family4ActionTest {
 protected:
  u32 skill = 0;  // the skill id the player has
  // Answer of the faked record_mode46_check in the pouch tests; any nonzero value forbids the
  // theft.
  u32 mode46 = 0;
  void SetUp() override {
    Family4ActionTest::SetUp();
    // The attack and the theft load these pointers from guest globals when they need them, so the
    // globals must be filled before either runs.
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CBBEC, MENU);
    logged(gt::spawn_task_object_26::address, "task26", {R_A0, R_A1, R_A2});
    psp_store_u8(STATE + 40, 9);  // the player hit is not the local one: the theft returns at once
    // Reads the table in guest memory rather than a fixed answer, so a test can make the lookup
    // disagree with the actor's peer object.
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      reg(R_V0) = reg(R_A1) < 6 ? psp_load_u32(PLAYERS + 12 + 4 * reg(R_A1)) : 0;
    });
    // Ids 100 to 107 are stealable, which lets a test pick pouch items inside the table or just
    // outside it.
    for (u32 i = 0; i < 8; ++i) psp_store_u16(STEALABLE_ITEMS + 2 * i, 100 + i);
  }
  // Makes one frame's call in step s, with over telling whether the motion has ended. The
  // arguments are set again for each call because the routine reads a1 and a2 afresh; between
  // calls only guest memory carries its progress.
  Events steal_at(u32 s, bool over, u32 a1, u32 a2) {
    set_step(s);
    playing(!over);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(gt::family4_action_steal_item::address);
    return take();
  }
  // Sets up everything step 2 demands of a hit, so that a test can break one condition at a time.
  // The player table entry must point back to the same character as the actor's peer object.
  void hit(u32 slot, u32 attack = 27, u32 live = 1) {
    put8(829, 1);
    put32(744, PLAYER);
    put32(748, RECORD);
    psp_store_u16(PLAYER + 486, slot);
    psp_store_u32(PLAYERS + 12 + 4 * slot, PLAYER);
    psp_store_u8(RECORD + 12, attack);
    psp_store_u32(PLAYER + 4, live);
  }
};

TEST_F(Family4StealTest, AttackStartsAndSpawnsAtFrame14) {

  struct Case {
    u32 a1, a2, control;
    std::string motion;
    u32 variant, next_step;
  };
  // Anything but 1 in a1 means motion 43, as the 2 shows. The spawned variant is 3 or 4 by motion,
  // or 0x15 or 0x16 when the control query's low byte is nonzero; 0x100 therefore counts as not
  // controlled.
  for (const Case& c : {Case{1, 1, 0, "motion 44 0 0", 4, 2}, Case{1, 0, 1, "motion 44 0 0", 0x16, 3},
                        Case{0, 1, 0x100, "motion 43 0 0", 3, 2}, Case{2, 0, 2, "motion 43 0 0", 0x15, 3}}) {
    // Nonzero starting values make the clearing visible: the byte at 640 is cleared in both
    // variants, the one at 829 only in the stealing one.
    put8(829, 1);
    put8(640, 2);
    EXPECT_EQ(steal_at(0, false, c.a1, c.a2), Events{c.motion});
    EXPECT_EQ(u8_at(829), c.a2 == 1 ? 0u : 1u);
    EXPECT_EQ(u8_at(640), 0u);
    control_answer = c.control;
    crossed = {};
    // The motion is already over here, yet no finish is logged: step 1 leaves without looking at
    // the end of the motion, so the object is spawned first.
    EXPECT_EQ(steal_at(1, true, c.a1, c.a2), Events{});
    EXPECT_EQ(step_byte(), 1u);
    crossed = {14.0f};
    EXPECT_EQ(steal_at(1, true, c.a1, c.a2), (Events{"control_query", "task26 8d48000 8c00000 " + hex(c.variant)}));
    EXPECT_EQ(step_byte(), c.next_step);
  }
}

TEST_F(Family4StealTest, TheftWatch) {
  struct Case {
    u32 slot, attack, live;
    bool flag, listed, theft;
  };
  // Slot 3 is the last one accepted. The other cases each fail one check: slot 4, another attack
  // class, bit 0 of the player's flags clear, no hit flagged, and a table entry naming a different
  // character. Step 3 marks the theft; nothing is logged because the player is not local.
  const std::vector<Case> cases = {
      {0, 27, 1, true, true, true},  {3, 27, 1, true, true, true},   {4, 27, 1, true, true, false},
      {1, 26, 1, true, true, false}, {1, 27, 2, true, true, false},  {1, 27, 1, false, true, false},
      {1, 27, 1, true, false, false},
  };
  for (const Case& c : cases) {
    hit(c.slot, c.attack, c.live);
    if (!c.flag) put8(829, 0);
    if (!c.listed) psp_store_u32(PLAYERS + 12 + 4 * c.slot, 0x08D11000);
    EXPECT_EQ(steal_at(2, false, 0, 1), Events{}) << c.slot;
    EXPECT_EQ(step_byte(), c.theft ? 3u : 2u) << c.slot;
  }
  // With no peer object the watch is skipped, but the end of the motion still has to be handled,
  // so step 2 goes straight to 4.
  put32(744, 0);
  put8(829, 1);
  EXPECT_EQ(steal_at(2, true, 0, 1), Events{"finish"});
  EXPECT_EQ(step_byte(), 4u);
  // A theft on the call the motion ends: the pouch is searched (the player made local here), then
  // the finish.
  hit(0);
  // Slot 0 is now the local player, so the theft passes its first check. The faked mode answer of
  // 1 then stops it before the skill checks, and the log proves it was entered ahead of the
  // finish.
  psp_store_u8(STATE + 40, 0);
  fake_fn(ge::record_mode46_check::address, [this] {
    log("mode46");
    reg(R_V0) = 1;
  });
  EXPECT_EQ(steal_at(2, true, 0, 1), (Events{"mode46", "finish"}));
  EXPECT_EQ(step_byte(), 4u);
  // Step 3 does nothing until the motion ends, and step 4 does nothing even then, so the finish
  // runs once.
  EXPECT_EQ(steal_at(3, false, 0, 0), Events{});
  EXPECT_EQ(steal_at(3, true, 0, 0), Events{"finish"});
  EXPECT_EQ(steal_at(4, true, 0, 0), Events{});
}

// Exercises the theft itself. Local index and player index are both 2, replacing the mismatch the
// base fixture sets up, and the faked give leaves the pouch as it was, so repeated thefts see the
// same candidates.
class Family4PouchTest : public Family4StealTest {
 protected:
  void SetUp() override {
    Family4StealTest::SetUp();
    fake_fn(ge::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode46;
    });
    fake_fn(ge::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      log("skill " + str(reg(R_A1)));
      reg(R_V0) = reg(R_A1) == skill ? 1 : 0;
    });
    fake_fn(ge::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_LT(reg(R_A1), 24u);
      reg(R_V0) = STATE + 0x6AEA6 + 4 * reg(R_A1);
    });
    logged(ge::item_give_local::address, "give", {R_A0, R_A1, R_A2, R_A3});
    logged(ge::ui_request_push::address, "ui", {R_A0, R_A1, R_A2, R_A3});
    psp_store_u8(STATE + 40, 2);
    psp_store_u16(PLAYER + 486, 2);
  }
  // Writes the item id where the faked pouch_slot_ptr points for slot s; an id of 0 is an empty
  // slot.
  void slot_item(u32 s, u32 id) { psp_store_u16(STATE + 0x6AEA6 + 4 * s, id); }
  Events steal() {
    reg(R_A0) = ACTOR;
    reg(R_A1) = PLAYER;
    run(gt::family4_steal_pouch_item::address);
    return take();
  }
};

TEST_F(Family4PouchTest, TakesOneStealableItemByTheRandomValue) {
  slot_item(2, 103);
  slot_item(5, 50);
  slot_item(9, 107);
  slot_item(24, 101);  // never looked at
  const std::string skills[] = {"skill 92", "skill 214"};
  // Slots 2 and 9 are the two candidates, since 50 is not in the table. The seed modulo 2 picks
  // one: 5 gives the second, 107, and 4 the first, 103.
  for (const auto& [seed, item] : std::vector<std::pair<u32, u32>>{{5, 107}, {4, 103}, {0xFFFF, 107}}) {
    put16(802, seed);
    EXPECT_EQ(steal(), (Events{skills[0], skills[1], "give 8d10000 " + hex(item) + " ffffffff 0",
                               "ui 8d28000 1 6 " + hex(item)}));
  }
}

TEST_F(Family4PouchTest, NothingIsTakenWhenGuardedOrElsewhere) {
  slot_item(3, 100);
  // The guards run in a fixed order: local player, mode, skill 92, skill 214. The events show how
  // far each call got.
  psp_store_u16(PLAYER + 486, 1);
  EXPECT_EQ(steal(), Events{});
  psp_store_u16(PLAYER + 486, 2);
  mode46 = 0xFFFFFFFF;
  EXPECT_EQ(steal(), Events{});
  mode46 = 0;
  skill = 92;
  EXPECT_EQ(steal(), Events{"skill 92"});
  skill = 214;
  EXPECT_EQ(steal(), (Events{"skill 92", "skill 214"}));
  skill = 0;
  // 99 is just below the table's ids, so no candidate is found, and the theft must leave before
  // dividing the seed by a count of zero.
  slot_item(3, 99);
  EXPECT_EQ(steal(), (Events{"skill 92", "skill 214"}));
}

TEST_F(Family4PouchTest, ANegativeItemIdGoesToTheInterfaceSignExtended) {
  psp_store_u16(STEALABLE_ITEMS, 0x8001);
  // With a single candidate the remainder is 0 whatever the seed, so no seed is set.
  slot_item(0, 0x8001);
  fake_fn(ge::item_give_local::address, [this] { psp_store_u16(PLAYER + 486, 2); });
  EXPECT_EQ(steal(), (Events{"skill 92", "skill 214", "ui 8d28000 1 6 ffff8001"}));
  // The player no longer local after the give: no interface request.
  fake_fn(ge::item_give_local::address, [this] { psp_store_u16(PLAYER + 486, 3); });
  EXPECT_EQ(steal(), (Events{"skill 92", "skill 214"}));
}

TEST_F(Family4PouchTest, RepeatedTableIdsStayWithinTheCandidateList) {
  // Eight equal entries against 24 full slots make 192 matches, but the list takes 24 words, from
  // +48 to the frame's end at 144. Slots 0 to 2 already fill it, and seed 23 reads the last word.
  for (u32 i = 0; i < 8; ++i) psp_store_u16(STEALABLE_ITEMS + 2 * i, 100);
  for (u32 s = 0; s < 24; ++s) slot_item(s, 100);
  put16(802, 23);
  EXPECT_EQ(steal(), (Events{"skill 92", "skill 214", "give 8d10000 64 ffffffff 0", "ui 8d28000 1 6 64"}));
  // A 25th candidate would be stored exactly here, and its value would be slot 3, so an overrun
  // could not pass for the expected zero.
  EXPECT_EQ(psp_load_u32(STACK_TOP + 0), 0u);  // the caller's stack above the frame is untouched
}

}  // namespace
