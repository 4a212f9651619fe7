// The player manager: construction and reset with the default handlers, the handler call, the
// slot operations, the removal of a player's model-file slots, the passes over the characters,
// the slot accessor, the countdown timers and the part-model entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/eboot/character_state/player_character.h"
#include "game/eboot/character_state/player_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"

namespace {

namespace eb = game::eboot;

// Every object the code under test reaches gets its own fixed guest address, spaced far enough
// apart that a write past one block does not land in a neighbour a test inspects.
constexpr u32 MANAGER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 POOL = 0x08D00000;
constexpr u32 AREA_OBJECT = 0x08E00000;
constexpr u32 TASK_MANAGER = 0x08E10000;
constexpr u32 VTABLE = 0x08E20000;
constexpr u32 STAGE_SETUP = 0x08E30000;   // guest functions the virtual table names
constexpr u32 SECOND_PASS = 0x08E30100;
constexpr u32 STATE_CALL = 0x08E30200;

// Blocks are 0x2000 bytes apart, which exceeds the largest character class size, 4544 bytes, so
// fields of neighbouring characters cannot overlap. Character 5 starts at 0x08B1A000, still well
// below WORK_AREA.
u32 character(u32 n) { return 0x08B10000 + 0x2000 * n; }

// Equality compares all five fields. A test that cannot predict a leftover argument register
// therefore copies that field from the logged call into the expected value.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// The manager routines run for real while their callees are replaced by logging fakes, so a test
// sets guest memory, calls one routine, then reads memory and the call log. A faked callee has no
// side effects unless a test gives it some.
class PlayerManagerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The routines find these objects by loading global pointer words, not through arguments, so
    // the words must hold the fixture's addresses before the first call.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(MEMORY_OBJECT_PTR, POOL);
    psp_store_u32(0x09A4F06C, AREA_OBJECT);
    psp_store_u32(0x09C18FD0, TASK_MANAGER);
    psp_store_u32(VTABLE + PLAYER_CHARACTER_VT_SLOT_16, STAGE_SETUP);
    psp_store_u32(VTABLE + PLAYER_CHARACTER_VT_SECOND_PASS, SECOND_PASS);
    psp_store_u32(VTABLE + PLAYER_CHARACTER_VT_SET_ACTION, STATE_CALL);
    // The first word of a character is its virtual table address. Virtual calls load that word and
    // then a function address from the table, so sharing one table routes every character to the
    // same three fakes.
    for (u32 n = 0; n < 6; ++n) psp_store_u32(character(n), VTABLE);
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      // Only the low bytes of a1 and a2 take part in the comparison, and both bytes must match for
      // the answer to be 1.
      const u32 o = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = psp_load_u8(o + 664) == (guest_regs.r[R_A1] & 0xFF) &&
                           psp_load_u8(o + 665) == (guest_regs.r[R_A2] & 0xFF);
    });
    // Any word of the three non-zero, as the graphics base answers.
    fake_logged(eb::vec3_bits_nonzero::address, "", [this] {
      // The test is on raw bits: the words are ORed as integers, so 0xFFFFFFFF in one word is
      // enough to make a handler record count as set.
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    // Because player_character_remove is among these, a frame that asks for a removal leaves the
    // slot word as it was; tests check the request and not its effect.
    for (u32 fn : std::initializer_list<u32>{eb::member_function_pointer_call::address, eb::model_slot_release_part::address,
                   eb::model_slot_release_6::address, eb::model_slot_release_7::address,
                   eb::object_list_update::address, eb::object_list_draw::address,
                   eb::player_character_pose_update::address, eb::player_character_joint_pass::address,
                   eb::player_character_input_apply::address, eb::player_character_remove::address,
                   game::game_task::cx_object_update::address,
                   game::game_task::task_objects_record_step::address, STAGE_SETUP, SECOND_PASS,
                   STATE_CALL})
      fake_logged(fn);
  }
  // The logged calls with a0-a3.
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.arg(0), c.arg(1), c.arg(2), c.arg(3)});
    return out;
  }
  // Matching calls keep their original order, so an index into the result also checks the sequence
  // in which slots were visited.
  std::vector<Call> only(u32 fn) const {
    std::vector<Call> out;
    for (const Call& c : log())
      if (c.fn == fn) out.push_back(c);
    return out;
  }
  // Only a0 and a1 are set here. A routine that takes more arguments needs its other registers
  // loaded by the test before this call, as the slot_set test does with a2.
  void run(u32 fn, u32 a0 = MANAGER, u32 a1 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(fn);
  }
  static void occupy(u32 n, u32 c) { psp_store_u32(MANAGER + PLAYER_MANAGER_SLOTS + 4 * n, c); }
  static u32 slot(u32 n) { return psp_load_u32(MANAGER + PLAYER_MANAGER_SLOTS + 4 * n); }
  // A handler record is three consecutive words. The same layout serves for the default records
  // and for the live one at the start of the manager.
  static void handler_default(u32 record, u32 a, u32 b, u32 c) {
    psp_store_u32(record, a);
    psp_store_u32(record + 4, b);
    psp_store_u32(record + 8, c);
  }
  // Covers 18 words, offsets 0 to 68, so the whole manager starts with a known pattern and a word
  // the routine leaves alone can be told from one it clears.
  static void fill_manager(u32 value) {
    for (u32 o = 0; o < 72; o += 4) psp_store_u32(MANAGER + o, value);
  }
};

TEST_F(PlayerManagerTest, ConstructClearsSlotsAndTakesANonEmptyDefaultHandler) {
  fill_manager(0x11111111);
  // The first word is zero on purpose: the record must still be taken, because the other two words
  // are not zero.
  handler_default(PLAYER_HANDLER_CONSTRUCTED, 0, 0xFFFFFFFF, 0x088DB1C0);
  run(eb::player_manager_construct::address);
  EXPECT_EQ(reg(R_V0), MANAGER);
  EXPECT_EQ(psp_load_u32(PLAYER_MANAGER_PTR), MANAGER);
  for (u32 n = 0; n < 6; ++n) {
    EXPECT_EQ(slot(n), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 4 * n), 0u);
  }
  // Construction does not write the load cursor; the fill value survives. Clearing it is the work
  // of reset, checked in the next test.
  EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_CURSOR), 0x11111111u);
  EXPECT_EQ(psp_load_u32(MANAGER + 64), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 68), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 4), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(MANAGER + 8), 0x088DB1C0u);
  // The emptiness check runs once, and on an address other than the default record's, so a fake
  // that inspects a0 sees the copy's words.
  ASSERT_EQ(only(eb::vec3_bits_nonzero::address).size(), 1u);
  EXPECT_NE(only(eb::vec3_bits_nonzero::address)[0].a0, PLAYER_HANDLER_CONSTRUCTED);  // a copy
}

// Reset differs from construction in two places: it zeroes the load cursor, and it leaves the
// words at +64 and +68 alone. The fill pattern makes both differences visible.
TEST_F(PlayerManagerTest, ResetClearsTheCursorButNotTheLastTwoWords) {
  fill_manager(0x22222222);
  handler_default(PLAYER_HANDLER_RESET, 4, 8, 12);
  run(eb::player_manager_reset::address);
  for (u32 n = 0; n < 6; ++n) EXPECT_EQ(slot(n), 0u);
  // Offset 20 is 4 * 5, the state word of the last slot, so this catches a clearing loop that
  // stops early.
  EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 20), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_CURSOR), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 64), 0x22222222u);
  EXPECT_EQ(psp_load_u32(MANAGER + 68), 0x22222222u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0), 4u);
  EXPECT_EQ(psp_load_u32(MANAGER + 4), 8u);
  EXPECT_EQ(psp_load_u32(MANAGER + 8), 12u);
}

// No default record is written here, so the test relies on both reading as zeros. Copying an empty
// record would wipe the live handler; the fill value must survive in its words instead.
TEST_F(PlayerManagerTest, AnEmptyDefaultHandlerKeepsThePreviousOne) {
  for (u32 fn : std::initializer_list<u32>{eb::player_manager_construct::address, eb::player_manager_reset::address}) {
    fill_manager(0x33333333);
    run(fn);
    EXPECT_EQ(psp_load_u32(MANAGER + 0), 0x33333333u);
    EXPECT_EQ(psp_load_u32(MANAGER + 8), 0x33333333u);
  }
}

TEST_F(PlayerManagerTest, RunHandlerCallsTheMemberOnlyWhenSet) {
  run(eb::player_manager_run_handler::address);
  EXPECT_TRUE(only(eb::member_function_pointer_call::address).empty());
  // Only the third word is set, which is enough for the handler to count as present and be called.
  handler_default(MANAGER, 0, 0, 0x088DB250);
  reg(R_T9) = 0;
  run(eb::player_manager_run_handler::address);
  ASSERT_EQ(only(eb::member_function_pointer_call::address).size(), 1u);
  EXPECT_EQ(only(eb::member_function_pointer_call::address)[0].a0, MANAGER);
  EXPECT_EQ(only(eb::vec3_bits_nonzero::address).back().a0, MANAGER);
}

// The log holds only a0 to a3, so this test replaces the fake with one that captures t9. The
// member call expects the record's address there, and the record sits at offset 0, which makes it
// equal to the manager's address.
TEST_F(PlayerManagerTest, TheHandlerRecordGoesInT9) {
  handler_default(MANAGER, 0, 0, 0x088DB250);
  u32 t9 = 0;
  fake_fn(eb::member_function_pointer_call::address, [&] { t9 = guest_regs.r[R_T9]; });
  run(eb::player_manager_run_handler::address);
  EXPECT_EQ(t9, MANAGER);
}

TEST_F(PlayerManagerTest, SlotSetClearAndSearch) {
  // The slot number travels in a2, which run does not set. The routine writes the character into
  // the slot word and the number into the character's own byte.
  reg(R_A2) = 4;
  run(eb::player_manager_slot_set::address, MANAGER, character(1));
  EXPECT_EQ(slot(4), character(1));
  EXPECT_EQ(psp_load_u8(character(1) + PLAYER_CHARACTER_SLOT_NUMBER), 4u);

  // Character 1 now sits in slots 1 and 4. Clearing searches by character, not by slot number, so
  // both words must become zero while character 2 in slot 3 stays.
  occupy(1, character(1));
  occupy(3, character(2));
  run(eb::player_manager_slot_clear::address, MANAGER, character(1));
  EXPECT_EQ(slot(1), 0u);
  EXPECT_EQ(slot(4), 0u);
  EXPECT_EQ(slot(3), character(2));
  // Clearing a character that is in no slot must change nothing.
  run(eb::player_manager_slot_clear::address, MANAGER, character(5));
  EXPECT_EQ(slot(3), character(2));

  struct Case { std::vector<u32> taken; u32 found; };
  // The search returns the lowest empty slot: with 0, 1 and 3 taken the answer is 2. With six
  // taken it returns 0xFFFFFFFF, the value player_character_create compares against before giving
  // up and returning 0.
  const Case cases[] = {{{}, 0}, {{0, 1, 3}, 2}, {{1, 3}, 0}, {{0, 1, 2, 3, 4}, 5}, {{0, 1, 2, 3, 4, 5}, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    for (u32 n = 0; n < 6; ++n) occupy(n, 0);
    for (u32 n : c.taken) occupy(n, character(n));
    run(eb::player_manager_free_slot_find::address);
    EXPECT_EQ(reg(R_V0), c.found);
  }
}

// Removal here covers model-file slots and the loading state only: six part releases in ascending
// order, then the releases for 6 and 7. State word +8 belongs to slot 2 and is cleared; +12
// belongs to slot 3 and must keep its 7.
TEST_F(PlayerManagerTest, RemoveReleasesTheEightModelSlotsAndTheStateWord) {
  occupy(2, character(2));
  psp_store_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 8, 7);
  psp_store_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 12, 7);
  run(eb::player_manager_remove::address, MANAGER, 2);
  std::vector<Call> want;
  for (u32 k = 0; k < 6; ++k) want.push_back({eb::model_slot_release_part::address, POOL, 2, k, 0});
  ASSERT_EQ(call_log.size(), 8u);
  for (u32 k = 0; k < 6; ++k) {
    EXPECT_EQ(log()[k].fn, want[k].fn);
    EXPECT_EQ(log()[k].a0, POOL);
    EXPECT_EQ(log()[k].a1, 2u);
    EXPECT_EQ(log()[k].a2, k);
  }
  EXPECT_EQ(log()[6].fn, eb::model_slot_release_6::address);
  EXPECT_EQ(log()[7].fn, eb::model_slot_release_7::address);
  EXPECT_EQ(log()[6].a1, 2u);
  EXPECT_EQ(log()[7].a0, POOL);
  EXPECT_EQ(log()[7].a1, 2u);
  EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 8), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 12), 7u);
  // The character word stays in place; emptying the slot is left to player_character_remove.
  EXPECT_EQ(slot(2), character(2));
}

TEST_F(PlayerManagerTest, RemoveAllSkipsEmptySlots) {
  occupy(0, character(0));
  occupy(4, character(4));
  run(eb::player_manager_remove_all::address);
  // Each removal makes exactly one release_6 call, so counting those calls counts the slots
  // processed, and a1 tells which ones.
  const auto sixes = only(eb::model_slot_release_6::address);
  ASSERT_EQ(sixes.size(), 2u);
  EXPECT_EQ(sixes[0].a1, 0u);
  EXPECT_EQ(sixes[1].a1, 4u);
  EXPECT_EQ(slot(4), character(4));
}

TEST_F(PlayerManagerTest, TableGetAnswersOnlySlotsZeroToFive) {
  for (u32 n = 0; n < 6; ++n) occupy(n, character(n));
  const u32 addr = 0x08B0F000;   // a manager whose slot words would be out of the table
  struct Case { u32 manager, n, want; };
  // 6 is the first index past the table. 0xFFFFFFFF and 0x80000000 are negative as signed numbers
  // and would slip past a signed upper-bound check alone. The last case reads a slot word nothing
  // has written, so it answers 0.
  const Case cases[] = {{MANAGER, 0, character(0)}, {MANAGER, 5, character(5)}, {MANAGER, 6, 0},
                        {MANAGER, 0xFFFFFFFF, 0}, {MANAGER, 0x80000000, 0}, {addr, 2, 0}};
  for (const Case& c : cases) {
    run(eb::player_table_get::address, c.manager, c.n);
    EXPECT_EQ(reg(R_V0), c.want) << c.n;
  }
}

TEST_F(PlayerManagerTest, TimersStartArmEveryCharacter) {
  occupy(0, character(0));
  occupy(3, character(3));
  // Character 3 occupies two slots and is armed twice. The countdown must still read 10, which
  // shows that the value is stored and not added.
  occupy(5, character(3));
  run(eb::player_timers_start::address);
  EXPECT_EQ(psp_load_u8(character(0) + PLAYER_CHARACTER_COUNTDOWN), 10u);
  EXPECT_EQ(psp_load_u8(character(3) + PLAYER_CHARACTER_COUNTDOWN), 10u);
  EXPECT_EQ(psp_load_u8(character(1) + PLAYER_CHARACTER_COUNTDOWN), 0u);
}

TEST_F(PlayerManagerTest, TimersStopResetsTheLocalCharacter) {
  struct Case { u32 group, action; bool state_call; };
  // The state call needs both bytes to match, group 5 with action 0. A different action, or a
  // different group with action 0, takes the object-update path instead.
  const Case cases[] = {{5, 0, true}, {5, 1, false}, {0, 0, false}};
  for (const Case& c : cases) {
    call_log.clear();
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    occupy(0, character(0));
    occupy(2, character(2));
    psp_store_u8(character(0) + PLAYER_CHARACTER_COUNTDOWN, 4);
    psp_store_u8(character(2) + PLAYER_CHARACTER_COUNTDOWN, 4);
    // Bit 0 is the one to be cleared; bit 31 and bit 1 are set so that the check also proves the
    // other flags survive, giving 0x80000002.
    psp_store_u32(character(2) + PLAYER_CHARACTER_MAIN_FLAGS, 0x80000003);
    psp_store_u8(character(2) + 664, c.group);
    psp_store_u8(character(2) + 665, c.action);
    u32 countdown_at_call = 0xFF;
    // Sampling the countdown inside the fakes proves the order: it must already be zero when the
    // character is called. The 0xFF start value makes the check fail if neither call happens.
    const auto seen = [&] { countdown_at_call = psp_load_u8(character(2) + PLAYER_CHARACTER_COUNTDOWN); };
    fake_logged(STATE_CALL, "", [&] { seen(); });
    fake_logged(game::game_task::cx_object_update::address, "", [&] {
      seen();
      // The fake changes the flags during the call. The result 0x40 is possible only if the
      // routine loads them again afterwards; a value kept from before the call would have given
      // 0x80000002.
      psp_store_u32(character(2) + PLAYER_CHARACTER_MAIN_FLAGS, 0x41);
    });
    run(eb::player_timers_stop::address);
    // Character 0 is not the local one, yet its countdown is cleared too. Only the state call and
    // the update are limited to the local character.
    EXPECT_EQ(psp_load_u8(character(0) + PLAYER_CHARACTER_COUNTDOWN), 0u);
    EXPECT_EQ(countdown_at_call, 0u);
    if (c.state_call) {
      EXPECT_EQ(only(STATE_CALL), (std::vector<Call>{{STATE_CALL, character(2), 5, 0, 0}}));
      EXPECT_TRUE(only(game::game_task::cx_object_update::address).empty());
      EXPECT_EQ(psp_load_u32(character(2) + PLAYER_CHARACTER_MAIN_FLAGS), 0x80000002u);
    } else {
      EXPECT_TRUE(only(STATE_CALL).empty());
      EXPECT_EQ(only(game::game_task::cx_object_update::address),
                (std::vector<Call>{{game::game_task::cx_object_update::address, character(2), 0, 0, 0}}));
      EXPECT_EQ(psp_load_u32(character(2) + PLAYER_CHARACTER_MAIN_FLAGS), 0x40u);  // read again
    }
  }
}

TEST_F(PlayerManagerTest, SetupPlayersByMode) {
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x1234);
  occupy(1, character(1));
  occupy(4, character(4));
  psp_store_u8(character(4) + PLAYER_CHARACTER_START_MODE, 1);
  struct Case { u32 mode; std::vector<u32> taken; };
  // Mode 0 takes both characters. Mode 1 takes only character 4, whose start mode is 1, and mode 2
  // matches neither start mode set here.
  const Case cases[] = {{0, {1, 4}}, {1, {4}}, {2, {}}};
  for (const Case& c : cases) {
    call_log.clear();
    for (u32 n : {1u, 4u}) {
      // The index and area are reset before each case so that a skipped character shows its old
      // 0xFFFF and 0, while a taken one gets its slot number and the area id 0x1234.
      psp_store_u16(character(n) + PLAYER_CHARACTER_PLAYER_INDEX, 0xFFFF);
      psp_store_u16(character(n) + PLAYER_CHARACTER_AREA, 0);
    }
    run(eb::player_manager_setup_players::address, MANAGER, c.mode);
    std::vector<Call> want;
    for (u32 n : c.taken) want.push_back({STAGE_SETUP, character(n), 0, 0, 0});
    const auto got = only(STAGE_SETUP);
    ASSERT_EQ(got.size(), want.size()) << c.mode;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].a0, want[i].a0);
    for (u32 n : {1u, 4u}) {
      const bool taken = std::find(c.taken.begin(), c.taken.end(), n) != c.taken.end();
      EXPECT_EQ(psp_load_u16(character(n) + PLAYER_CHARACTER_PLAYER_INDEX), taken ? n : 0xFFFFu);
      EXPECT_EQ(psp_load_u16(character(n) + PLAYER_CHARACTER_AREA), taken ? 0x1234u : 0u);
    }
  }
}

TEST_F(PlayerManagerTest, CallPlayers68VisitsEveryCharacter) {
  occupy(0, character(0));
  occupy(5, character(5));
  run(eb::player_manager_call_players_68::address);
  const auto got = only(SECOND_PASS);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].a0, character(0));
  EXPECT_EQ(got[1].a0, character(5));
}

TEST_F(PlayerManagerTest, BeginSetsUpRunsAFrameUnlessTheAreaIsBusyAndSetsTheHandler) {
  handler_default(PLAYER_HANDLER_BEGIN, 0, 0, 0x088DB338);
  for (u32 busy : {0u, 1u}) {
    call_log.clear();
    // A non-zero word at +136 of this object suppresses the frame inside begin. Player setup and
    // the handler change must happen either way.
    psp_store_u32(AREA_OBJECT + 136, busy);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x8);
    occupy(0, character(0));
    psp_store_u32(character(0) + PLAYER_CHARACTER_OBJECT_FLAGS, PLAYER_FLAG_ACTIVE);
    // A non-empty live handler is planted first, so finding the default afterwards proves it was
    // replaced and not merely filled in.
    handler_default(MANAGER, 1, 2, 3);
    run(eb::player_manager_begin::address);
    EXPECT_EQ(only(STAGE_SETUP).size(), 1u);
    EXPECT_EQ(only(eb::object_list_update::address).size(), busy ? 0u : 1u);
    EXPECT_EQ(psp_load_u32(MANAGER + 0), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + 8), 0x088DB338u);
  }
}

TEST_F(PlayerManagerTest, FrameFeedsUpdatesStepsTheTaskChainAndRemovesTheInactive) {
  struct Case { u32 flags; bool chain; };
  // The task chain runs only while bits 0x1, 0x8, 0x20 and 0x40 are clear. These are the same bits
  // that make player_character_create choose the lobby or resident class; with none of them set it
  // builds the game-task class. Bit 0x2 has no influence.
  const Case cases[] = {{0, true}, {0x2, true}, {0x1, false}, {0x8, false}, {0x20, false}, {0x40, false}};
  for (const Case& c : cases) {
    call_log.clear();
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    for (u32 n = 0; n < 6; ++n) occupy(n, 0);
    occupy(0, character(0));
    occupy(2, character(2));
    occupy(3, character(3));
    psp_store_u32(character(0) + PLAYER_CHARACTER_OBJECT_FLAGS, PLAYER_FLAG_ACTIVE);
    // 0x6 has other bits set but not the active bit, so slot 2 is removed just like slot 3, whose
    // flags are zero.
    psp_store_u32(character(2) + PLAYER_CHARACTER_OBJECT_FLAGS, 0x6);
    psp_store_u32(character(3) + PLAYER_CHARACTER_OBJECT_FLAGS, 0);
    run(eb::player_manager_frame::address);
    ASSERT_GE(call_log.size(), 2u);
    // Input must reach the character before the object list is updated, or the update would work
    // on the previous frame's input. The unspecified arguments are copied from the logged call.
    const Call first = log()[0];
    EXPECT_EQ(first, (Call{eb::player_character_input_apply::address, character(0), first.a1, first.a2, first.a3}));
    EXPECT_EQ(log()[1].fn, eb::object_list_update::address);
    EXPECT_EQ(log()[1].a0, POOL);
    EXPECT_EQ(log()[1].a1, 2u);
    const auto chain = only(game::game_task::task_objects_record_step::address);
    EXPECT_EQ(chain.size(), c.chain ? 1u : 0u) << c.flags;
    if (c.chain) {
      EXPECT_EQ(chain[0].a0, TASK_MANAGER);
    }
    const auto removed = only(eb::player_character_remove::address);
    ASSERT_EQ(removed.size(), 2u);
    // The remove routine takes the manager and a slot number and loads the character itself, so a1
    // is 2 and 3 here and not a character address.
    EXPECT_EQ(removed[0].a0, MANAGER);
    EXPECT_EQ(removed[0].a1, 2u);
    EXPECT_EQ(removed[1].a1, 3u);
  }
}

TEST_F(PlayerManagerTest, UpdatePassesPickTheirCharacters) {
  struct Case { u32 flags, pose_flags; bool active, joint; };
  // The pose update needs only the active bit. The joint pass needs the active bit, the
  // second-pose bit and bit 0x200 of the action flags; 0x1FF sets every bit below that one and
  // must not trigger it.
  const Case cases[] = {{0x1, 0x200, true, false}, {0x3, 0x200, true, true}, {0x3, 0x1FF, true, false},
                        {0x2, 0x200, false, false}, {0x7, 0xFFFFFFFF, true, true}};
  for (const Case& c : cases) {
    call_log.clear();
    for (u32 n = 0; n < 6; ++n) occupy(n, 0);
    occupy(1, character(1));
    psp_store_u32(character(1) + PLAYER_CHARACTER_OBJECT_FLAGS, c.flags);
    psp_store_u32(character(1) + PLAYER_CHARACTER_ACTION_FLAGS, c.pose_flags);
    // Garbage below the stack top, so that a register the body fails to save is not restored
    // from a slot that an earlier call left with the right value.
    for (u32 o = 4; o <= 256; o += 4) psp_store_u32(GuestTest::STACK_TOP - o, 0xBAD0BAD0);
    run(eb::player_manager_update_flagged::address);
    for (u32 o = 4; o <= 256; o += 4) psp_store_u32(GuestTest::STACK_TOP - o, 0xBAD0BAD0);
    run(eb::player_manager_update_active::address);
    EXPECT_EQ(only(eb::player_character_pose_update::address).size(), c.active ? 1u : 0u);
    EXPECT_EQ(only(eb::player_character_joint_pass::address).size(), c.joint ? 1u : 0u);
    for (const Call& k : log()) EXPECT_EQ(k.a0, character(1));
  }
}

TEST_F(PlayerManagerTest, FeedInputPicksSlotZeroOrTheLocalSlotInNetworkPlay) {
  struct Case { u32 net, local; std::vector<u32> filled; u32 fed; };
  // Only bit 0 of the work area flags selects the local slot: 0xFFFFFFFE still feeds slot 0. If
  // the chosen slot is empty there is no fallback to another one, and 99 marks the cases where no
  // call is expected.
  const Case cases[] = {{0, 3, {0, 3}, 0}, {1, 3, {0, 3}, 3}, {0xFFFFFFFE, 3, {0, 3}, 0},
                        {0, 3, {3}, 99}, {1, 3, {0}, 99}};
  for (const Case& c : cases) {
    call_log.clear();
    for (u32 n = 0; n < 6; ++n) occupy(n, 0);
    for (u32 n : c.filled) occupy(n, character(n));
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, c.net);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, c.local);
    run(eb::player_manager_feed_input::address);
    const auto fed = only(eb::player_character_input_apply::address);
    if (c.fed == 99) {
      EXPECT_TRUE(fed.empty());
    } else {
      ASSERT_EQ(fed.size(), 1u);
      EXPECT_EQ(fed[0].a0, character(c.fed));
    }
  }
}

TEST_F(PlayerManagerTest, PartModelLoadChoosesTheTableAndPollsTheSlot) {
  // Row 3, part 2: the first table's entry at PART_BASE_TABLE_B + 36 + 4, the second's at
  // PART_BASE_TABLE_A + 40.
  struct Case { u32 choice, a_entry, b_entry, offset, answer; u32 want_id, want_v0; };
  // Case one gives 0x0100 + 5 = 0x0105. With choice 0 an entry of 0xFFFF falls back to the second
  // table, hence 0x0205. Sums are cut to 16 bits: 0x0200 + 0x10005 becomes 0x0205. Choice 2 keeps
  // the first table without fallback, so 0xFFFF + 1 wraps to 0. The answer is cut to its low byte,
  // 0x101 to 1.
  const Case cases[] = {
      {0, 0x0100, 0x0200, 5, 1, 0x0105, 1},
      {0, 0xFFFF, 0x0200, 5, 1, 0x0205, 1},
      {1, 0x0100, 0x0200, 0x10005, 0x101, 0x0205, 1},
      {2, 0xFFFF, 0x0200, 1, 0, 0x0000, 0},
      {1, 0x0100, 0xFFFF, 0, 0, 0xFFFF, 0},
  };
  // The part number is the kind of value_or_table_default (which runs for real): kind 2 keeps
  // the value passed in t0.
  psp_store_u32(0x08932444 + 4 * 2, 0x088d647c);
  for (const Case& c : cases) {
    // Rows are 12 bytes, six two-byte parts, so row 3 starts at 36 and part 2 adds 4. Note the
    // crossing: a_entry, the first choice, goes into PART_BASE_TABLE_B.
    psp_store_u16(PART_BASE_TABLE_B + 36 + 4, c.a_entry);
    psp_store_u16(PART_BASE_TABLE_A + 36 + 4, c.b_entry);
    u32 id = 0, slot_asked = 0, pool = 0;
    fake_fn(eb::model_pool_slot_request::address, [&] {
      pool = guest_regs.r[R_A0];
      id = guest_regs.r[R_A1];
      slot_asked = guest_regs.r[R_A2];
      guest_regs.r[R_V0] = c.answer;
    });
    // The pool comes from the global pointer, so a0 is ignored; player_slot_model_load_step passes
    // the manager there. The next registers carry extra high bits because only their low bytes
    // count.
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = 0x105;   // player 5
    reg(R_A2) = 0x203;   // row 3
    reg(R_A3) = 0x302;   // part 2
    reg(R_T0) = c.offset;   // the value handed on, which the kind without a table keeps
    reg(R_T1) = 0x22;
    reg(R_T2) = 0x33;
    reg(R_T3) = 0x100 + c.choice;
    call(eb::player_part_model_load::address);
    EXPECT_EQ(pool, POOL);
    EXPECT_EQ(id, c.want_id) << c.choice;
    // 42 is 8 * 5 + 2: eight model slots per player, here player 5 and part 2.
    EXPECT_EQ(slot_asked, 42u);
    EXPECT_EQ(reg(R_V0), c.want_v0);
  }
}

TEST_F(PlayerManagerTest, ReleaseAndDrawEntriesPassThePool) {
  reg(R_A1) = 5;
  reg(R_A2) = 3;
  call(eb::player_part_slot_release::address);
  // a1 is loaded again because argument registers need not survive the previous call.
  reg(R_A1) = 5;
  call(eb::player_slot6_release::address);
  call(eb::model_objects_list2_draw::address);
  ASSERT_EQ(call_log.size(), 3u);
  EXPECT_EQ(log()[0], (Call{eb::model_slot_release_part::address, POOL, 5, 3, log()[0].a3}));
  EXPECT_EQ(log()[1].fn, eb::model_slot_release_6::address);
  EXPECT_EQ(log()[1].a0, POOL);
  EXPECT_EQ(log()[1].a1, 5u);
  EXPECT_EQ(log()[2].fn, eb::object_list_draw::address);
  EXPECT_EQ(log()[2].a0, POOL);
  // Drawing uses object list 2, the list that player_setup appends new characters to and that the
  // frame passes to object_list_update.
  EXPECT_EQ(log()[2].a1, 2u);
}

}  // namespace
