// The quest messages received from the other players: the dispatch by type through the game's
// table, every handler's effect on this game's records, and the shared exit.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;

// Feeds hand-built messages to the dispatcher and checks what each handler leaves in the quest
// context, game state, file cache or player records. `receive` writes one message at this fixed
// address and runs the dispatcher, which jumps through a handler table filled in `SetUp`. Some
// tests let the called quest functions run and judge their results, while others replace the outer
// services with recorders.
constexpr u32 MESSAGE = 0x08DFB000;

class MessagesTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    // The position in this list is the message type, so the order matters: type 0 jumps to
    // `net_msg_goto_clear`, type 16 to `net_msg_queue_bit`.
    const u32 TABLE[] = {eb::net_msg_goto_clear::address,     eb::net_msg_goto_fail::address,
                         eb::net_msg_time_left::address,      eb::net_msg_subgoal_level::address,
                         eb::net_msg_peer_defeat::address,    eb::net_msg_player_event::address,
                         eb::net_msg_goto_fail_37::address,   eb::net_msg_goto_clear_38::address,
                         eb::net_msg_progress_grade::address, eb::net_msg_exchange_word::address,
                         eb::net_msg_notice::address,         eb::net_msg_objective_report::address,
                         eb::net_msg_counter_word::address,   eb::net_msg_item_marks::address,
                         eb::net_msg_level_1828::address,     eb::net_msg_flag_1048::address,
                         eb::net_msg_queue_bit::address};
    for (u32 t = 0; t < 17; ++t) psp_store_u32(QUEST_MESSAGES_HANDLERS + 4 * t, TABLE[t]);
    // Types 17 to 21 pass the dispatcher's bound of 22, so their table entries need a valid
    // handler as well.
    for (u32 t = 17; t < 22; ++t) psp_store_u32(QUEST_MESSAGES_HANDLERS + 4 * t, eb::net_msg_flag_1048::address);
  }
  // Message of type t from player `from`: halfwords +4, +6, +8, +10.
  void receive(u32 type, u32 from, u32 h4 = 0, u32 h6 = 0, u32 h8 = 0, u32 h10 = 0) {
    psp_store_u8(MESSAGE, type);
    psp_store_u16(MESSAGE + 4, h4);
    psp_store_u16(MESSAGE + 6, h6);
    psp_store_u16(MESSAGE + 8, h8);
    psp_store_u16(MESSAGE + 10, h10);
    // The 0x300 puts extra bits above the sender's low byte. Handlers must mask them off, or use
    // the sum modulo 32, where 0x300 adds nothing.
    run(eb::net_message_dispatch::address, CONTEXT, 0x300 | from, MESSAGE);
  }
  u32 word(u32 at) { return psp_load_u32(CONTEXT + at); }
};

TEST_F(MessagesTest, ValuesAndBits) {
  psp_store_u32(CONTEXT + 16, 5000);
  // The halves 0 and 6000 form 6000, which is not below 5000, so the time stays.
  receive(2, 1, 0, 6000);
  EXPECT_EQ(word(16), 5000u);
  receive(2, 1, 0, 0);
  EXPECT_EQ(word(16), 0u);  // a smaller value, 0 included
  psp_store_u32(CONTEXT + 16, 0x20000);
  receive(2, 1, 0x0001, 0x8000);  // the low half unsigned: 0x18000
  EXPECT_EQ(word(16), 0x18000u);
  // The grade is stored as a byte, so 0x1107 leaves 0x07; sender 2 sets bit 2.
  receive(8, 2, 0x1107);
  EXPECT_EQ(word(272), 0x4u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 132 + 4), 0x07u);
  // Sender 3 sets bit (0x303 + 4) & 31 = 7, and 0x80 joins the earlier 0x4.
  receive(9, 3, 0x0001, 0x8000);
  EXPECT_EQ(word(272), 0x84u);
  EXPECT_EQ(word(268), 0x00018000u);
  receive(12, 1, 0x1234, 0x5678);
  EXPECT_EQ(word(1460), 0x12345678u);
  psp_store_u32(CONTEXT + 1464, 0x1);
  // Here the low half comes first, the reverse of the other 32-bit values: 0x1200 << 16 | 0x00F0,
  // ORed with the 1 already there.
  receive(13, 0, 0x00F0, 0x1200, 0x0034);
  EXPECT_EQ(word(1464), 0x120000F1u);
  EXPECT_EQ(word(1468), 0x34u);
  psp_store_u8(CONTEXT + 1828, 3);
  // An equal level is not taken over; the level has to rise before the countdown is stopped.
  receive(14, 0, 3);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1828), 3u);
  receive(14, 0, 4);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1828), 4u);
  EXPECT_EQ(word(1656), 0xFFFFFFFFu);
  receive(15, 0);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 1048), 1u);
  EXPECT_EQ(word(1656), 18000u);
  // Queue 1, entry 2: sender 3 sets 1 << 3 in that entry's mask.
  receive(16, 3, 1, 2);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_ACK_MASKS + 2), 0x8u);
  // Types of 22 and above change nothing.
  psp_store_u8(GAME_STATE + 1048, 0);
  receive(22, 0);
  receive(0xFF, 0);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 1048), 0u);
}

TEST_F(MessagesTest, ScriptSections) {
  psp_store_u32(CONTEXT + QUEST_CONTEXT_SCRIPT, 0x08DFC000);
  const u16 OPCODES[] = {0xFFFF, 0xFFFE, 37, 38};
  // Script records are 8 bytes apart with the opcode first, so the expected position 0 to 3 tells
  // which opcode the jump found.
  for (u32 k = 0; k < 4; ++k) psp_store_u16(0x08DFC000 + 8 * k, OPCODES[k]);
  struct Case {
    u32 type, phase, position, phase_after, bits;
  };
  // The second case starts in an ended phase: the clear handler still sets its bit, and the jump
  // itself is refused further down. The failure handlers test the phase themselves.
  const Case CASES[] = {{0, 2, 0, 3, 0x400}, {0, 5, 9, 5, 0x400}, {7, 1, 3, 3, 0x400}, {1, 2, 1, 5, 0},
                        {1, 6, 9, 6, 0},     {6, 2, 2, 5, 0},     {6, 7, 9, 7, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.type * 10 + c.phase);
    // Position 9 lies outside the four records, so finding it again proves that no jump took
    // place.
    psp_store_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION, 9);
    psp_store_u32(CONTEXT + 272, 0);
    set_phase(c.phase);
    receive(c.type, 2);
    EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), c.position);
    EXPECT_EQ(phase(), c.phase_after);
    EXPECT_EQ(word(272), c.bits);  // (a1 + 8) & 31 with a1 = 0x302 is bit 10; p + 8 too
  }
}

TEST_F(MessagesTest, SubgoalLevelAndNotice) {
  Calls matches, texts;
  Calls sounds;
  record_into(eb::request_queue_match_current::address, matches);
  record_into(eb::ui_request_push_word::address, texts);
  // The returned address carries the looked-up index, so 0x09500077 below shows that message id
  // 0x77 reached the text request.
  fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0x09500000 + reg(R_A1); });
  fake_logged(eb::sound_effect_request::address, "", [&] {
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 0), 0u);  // the ninth argument, the force flag
  });
  sounds.bind(call_log, eb::sound_effect_request::address);
  psp_store_u16(QUEST_MESSAGE_IDS + 18, 0x77);
  // The stack below the caller holds stale words, so only a store shows as 0.
  for (u32 at = STACK_TOP - 0x200; at < STACK_TOP; at += 4) psp_store_u32(at, 0xA5A5A5A5);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL, 1);
  psp_store_u32(CACHE + 516, 0x55);
  receive(3, 0, 1);  // not above: nothing at all
  EXPECT_EQ(psp_load_u32(CACHE + 528), 0u);
  EXPECT_TRUE(matches.empty());
  // 43 entries of 12 bytes end at 516, just where the pool words begin. Clearing bit 1 turns 7
  // into 5, from entry 21 onwards.
  for (u32 i = 0; i < 43; ++i) psp_store_u16(CACHE + 12 * i, 0x7);
  psp_store_u32(CACHE + 520, 0x66);
  psp_store_u32(CACHE + 524, 0x11);
  receive(3, 0, 2);
  EXPECT_EQ(psp_load_u32(CACHE + 524), 0x66u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL), 2u);
  EXPECT_EQ(psp_load_u32(CACHE + 528), 0x55u);
  EXPECT_EQ(psp_load_u16(CACHE + 12 * 21), 0x5u);
  EXPECT_EQ(psp_load_u16(CACHE + 12 * 20), 0x7u);
  EXPECT_EQ(matches, (std::vector<Call>{{FILES, 1, matches[0].a2, matches[0].a3}}));

  receive(10, 0);  // the alert is off: nothing
  EXPECT_TRUE(sounds.empty());
  // Any non-zero mode lets the alert through; the handler zeroes it first, so a repeated message
  // stays silent.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE, 2);
  receive(10, 0);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE), 0u);
  EXPECT_EQ(texts, (std::vector<Call>{{MENU, 0x09500077, texts[0].a2, texts[0].a3}}));
  EXPECT_EQ(sounds, (std::vector<Call>{{SOUND, 1, 119, 0}}));
}

TEST_F(MessagesTest, ReportsDefeatsAndTallies) {
  // A peer's defeat report: the record looked up under the message's area byte (none here).
  no_level_keys();
  set_common_records({});
  receive(4, 0, 5, 0x0129);
  // The second halfword was 0x0129, and its low byte alone is used as the lookup key.
  ASSERT_FALSE(key_lookups.empty());
  EXPECT_EQ(key_lookups[0].a1, 0x29u);
  // A tally announcement lands on the sender's character while an objective needs the item.
  fake_players({1});
  set_objective(0, 0x12, 300, 5, 5);
  // 0xFFFE is loaded as -2 and must come back as the same halfword in the tally.
  receive(5, 1, 300, 0xFFFE);
  EXPECT_EQ(psp_load_u16(PLAYER + 0x1000 + PLAYER_CHARACTER_TALLIES), 300u);
  EXPECT_EQ(psp_load_u16(PLAYER + 0x1000 + PLAYER_CHARACTER_TALLIES + 2), 0xFFFEu);
  receive(5, 2, 300, 1);  // no player in slot 2: nothing
  EXPECT_EQ(psp_load_u16(PLAYER + 0x2000 + PLAYER_CHARACTER_TALLIES), 0u);

  // An objective report: the target actor found by network id; -1 keeps +36.
  capture_messages();
  Calls selects;
  record_into(eb::kind_table_select::address, selects);
  // Slot 5 makes the search walk past the earlier slots before it meets the matching id.
  psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4 * 5, actor(1));
  psp_store_u16(actor(1) + GAME_ACTOR_IDENTITY, 0x44);
  set_objective(1, 0x12, 300, 2, 2);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER, actor(7));
  // Halfwords 0 and 2 form the reported value 2, the third selects objective 1 and the fourth is
  // the actor's network id.
  receive(11, 0, 0, 2, 1, 0x44);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER), actor(1));
  // The report adds bit 0x20 to the 0x12 set above, which is why the objective is set afresh
  // before each further report.
  EXPECT_EQ(objective_flags(1), 0x32u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (Message{20, 0, 0, 2, 1, 0x44}));
  set_objective(1, 0x12, 300, 2, 2);
  receive(11, 0, 0, 2, 1, 0x99);  // no listed actor has it: +36 ends 0
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER), 0u);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER, actor(7));
  set_objective(1, 0x12, 300, 2, 2);
  // 0xFFFF sign-extends to -1, so the handler skips both the clearing and the search.
  receive(11, 0, 0, 2, 1, 0xFFFF);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_MAIN_MONSTER), actor(7));
  EXPECT_TRUE(selects.empty());
}

}  // namespace
