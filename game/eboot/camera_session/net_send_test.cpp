// Peer message sending: the gating by network play and state, broadcast or one machine, and
// the payload builders with their lengths, the keyed trade answer among them.
#include <gtest/gtest.h>

#include "game/eboot/camera_session/net_session_test_world.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace {

using namespace net_test;

// Guest address of the argument words. The character state and marker builders read the same place
// as a plain byte block.
constexpr u32 ARGS = 0x08E20000;
constexpr u32 PLAYER = 0x08EA0000;
constexpr u32 DEST = 0x08E30000;

// A copy of one sent message. The sender builds it in its own stack frame, so it has to be taken
// during the layer call. The to field is the destination pointer, 0 for a broadcast.
struct Message {
  u32 type, length;
  Mac destination;
  std::vector<u8> bytes;
  u32 to;
};

// Runs peer_message_send with its builder table in guest memory and the layer's two send functions
// replaced by recorders.
class SendTest : public NetWorld {
 protected:
  std::vector<Message> sent;
  void SetUp() override {
    NetWorld::SetUp();
    // Indexed by message type, and several types share a builder: 0, 2 and 16 send a profile
    // chunk, 9, 10 and 15 a character state. The sender jumps to whatever address stands here, so
    // the table must be filled before the first send.
    const u32 builders[19] = {0x0889d950, 0x0889d9d4, 0x0889d950, 0x0889d9d4, 0x0889d9f4, 0x0889da04, 0x0889da30,
                              0x0889da58, 0x0889da80, 0x0889dab0, 0x0889dab0, 0x0889d9f4, 0x0889db08, 0x0889daf0,
                              0x0889db08, 0x0889dab0, 0x0889d950, 0x0889db10, 0x0889db3c};
    for (u32 i = 0; i < 19; ++i) psp_store_u32(0x08931E9C + 4 * i, builders[i]);
    // Copies all 772 bytes, with the length at +768, so the tests index by message offset; the
    // payload begins at +12.
    auto record = [this](u32 message, u32 to) {
      Message m{psp_load_u32(message), psp_load_u16(message + 768), mac_at(message + 4), {}, to};
      for (u32 k = 0; k < 772; ++k) m.bytes.push_back(static_cast<u8>(psp_load_u8(message + k)));
      sent.push_back(m);
    };
    // A broadcast has the message in a0; a send to one machine has the destination there and the
    // message in a1.
    fake_fn(eb::netsess_message_broadcast::address, [this, record] { record(reg(R_A0), 0); });
    fake_fn(eb::netsess_message_send_to::address, [this, record] {
      EXPECT_EQ(reg(R_A2) | reg(R_A3), 0u);
      record(reg(R_A1), reg(R_A0));
    });
    psp_store_u32(0x09A4F0C4, 0x08E50000);  // the PlayerManager
    fake_word(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08E50000u);
      EXPECT_EQ(reg(R_A1), 0u);
      return PLAYER;
    });
    // State 3 lets messages through, so tests about payloads need no setup of their own.
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 3);
    put_mac(DEST, mac(0x42));
  }
  // a3 points to ARGS, so a test has to write its argument words before calling.
  void send(u32 type, u32 to = DEST) {
    reg(R_A0) = NET;
    reg(R_A1) = to;
    reg(R_A2) = type;
    reg(R_A3) = ARGS;
    call(eb::peer_message_send::address);
  }
  u32 word(const Message& m, u32 at) const {
    // Puts a little-endian word together. The top byte is cast first because shifting a promoted
    // int by 24 could run into its sign bit.
    return m.bytes[at] | (m.bytes[at + 1] << 8) | (m.bytes[at + 2] << 16) | (static_cast<u32>(m.bytes[at + 3]) << 24);
  }
};

TEST_F(SendTest, OnlyWhileNetworkPlayIsActiveInStatesTwoToFour) {
  for (u32 state = 0; state < 6; ++state) {
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, state);
    send(4);
  }
  EXPECT_EQ(sent.size(), 3u);  // 2, 3 and 4
  // The loop ends in state 5, which blocks sending by itself; without going back to 3 the cleared
  // flag would not be what is tested.
  psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 3);
  psp_store_u32(WORK_AREA_BASE + WORK_AREA_FLAGS, 0);
  send(4);
  EXPECT_EQ(sent.size(), 3u);
  // The flag is raised again so that only the table's bound, types 0 to 18, can stop type 19.
  psp_store_u32(WORK_AREA_BASE + WORK_AREA_FLAGS, 1);
  send(19);  // no builder: not sent
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(SendTest, BroadcastOrOneMachine) {
  psp_store_u32(ARGS, 35);
  // Type 4 carries a single word, so its length is 12 + 4 = 16.
  send(4, 0);
  send(4);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].to, 0u);
  EXPECT_EQ(sent[0].destination, (Mac{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(sent[1].to, DEST);  // the caller's pointer, not the copy
  EXPECT_EQ(sent[1].destination, mac(0x42));
  EXPECT_EQ(sent[1].type, 4u);
  EXPECT_EQ(sent[1].length, 16u);
  EXPECT_EQ(word(sent[1], 12), 35u);
}

TEST_F(SendTest, TheBuildersPayloadsAndLengths) {
  psp_store_u32(ARGS, 7);
  psp_store_u32(ARGS + 4, 8);
  psp_store_u32(ARGS + 8, 9);
  // Three words follow the 12-byte header: the length is 24 and the third word stands at 20.
  send(3);
  EXPECT_EQ(sent.back().length, 24u);
  EXPECT_EQ(word(sent.back(), 20), 9u);
  // Chunk 5 of a profile: 536 bytes of it, the length still 764.
  for (u32 k = 0; k < 736; ++k) psp_store_u8(STATE + 0x67758 + 736 * 5 + k, 0x5A);
  for (u32 k = 0; k < 8; ++k) psp_store_u8(STATE + 0x679A0 + k, 0x10 + k);
  psp_store_u32(ARGS, 5);
  psp_store_u32(ARGS + 4, 0x1234);
  send(16);
  const Message& chunk = sent.back();
  EXPECT_EQ(chunk.length, 764u);
  EXPECT_EQ(chunk.bytes[12], 0x10u);
  EXPECT_EQ(chunk.bytes[20 + 535], 0x5Au);
  EXPECT_NE(chunk.bytes[20 + 536], 0x5Au);
  // The sequence word and the chunk index stand in the reverse of their argument order, at 12 +
  // 744 and 12 + 748.
  EXPECT_EQ(word(chunk, 756), 0x1234u);
  EXPECT_EQ(word(chunk, 760), 5u);
  // Block data: the count's bytes from the address, the length 764.
  constexpr u32 DATA = 0x08E40000;
  for (u32 k = 0; k < 16; ++k) psp_store_u8(DATA + k, 0x70 + k);
  psp_store_u32(ARGS, 3);
  psp_store_u32(ARGS + 4, DATA);
  psp_store_u32(ARGS + 8, 16);
  // The count goes to +16 and the data starts at +28, so its sixteenth byte, 0x7F, is at 43.
  send(5);
  EXPECT_EQ(sent.back().length, 764u);
  EXPECT_EQ(word(sent.back(), 16), 16u);
  EXPECT_EQ(sent.back().bytes[28 + 15], 0x7Fu);
  // Trades from the slot-0 player.
  psp_store_u16(PLAYER + 1482, 0x0102);
  psp_store_u16(PLAYER + 1484, 0x0304);
  send(6);
  EXPECT_EQ(sent.back().length, 16u);
  // Two halfwords read as one little-endian word: 0x0102 at +12 is the low half, 0x0304 at +14 the
  // high half.
  EXPECT_EQ(word(sent.back(), 12), 0x03040102u);
  psp_store_u16(PLAYER + 1482, 0x0506);  // each builder its own values, not the last message's
  psp_store_u16(PLAYER + 1484, 0x0708);
  send(7);
  EXPECT_EQ(sent.back().length, 16u);
  EXPECT_EQ(word(sent.back(), 12), 0x07080506u);
  psp_store_u16(PLAYER + 1482, 0x0102);
  psp_store_u16(PLAYER + 1484, 0x0304);
  psp_store_u32(ARGS, 1);
  send(8);
  EXPECT_EQ(sent.back().length, 20u);
  EXPECT_EQ(word(sent.back(), 12), 0x03040102u);
  EXPECT_EQ(word(sent.back(), 16), 1u);
  // A character state block and the short ones.
  psp_store_u32(ARGS, 0x3F800000);
  psp_store_u32(ARGS + 4, 0x40000000);
  psp_store_u16(ARGS + 8, 0x4000);
  for (u32 k = 0; k < 4; ++k) psp_store_u8(ARGS + 10 + k, 0x20 + k);
  // The block's last four bytes go to +22 to +25, so byte 25 holds 0x23.
  send(15);
  EXPECT_EQ(sent.back().length, 28u);
  EXPECT_EQ(word(sent.back(), 12), 0x3F800000u);
  EXPECT_EQ(word(sent.back(), 16), 0x40000000u);
  EXPECT_EQ(word(sent.back(), 20) & 0xFFFF, 0x4000u);
  EXPECT_EQ(sent.back().bytes[25], 0x23u);
  // Type 14 has no payload to check, only its length.
  send(14);
  EXPECT_EQ(sent.back().length, 13u);
  psp_store_u8(ARGS, 4);
  psp_store_u8(ARGS + 1, 1);
  send(13);
  EXPECT_EQ(sent.back().length, 14u);
  EXPECT_EQ(sent.back().bytes[12], 4u);
  EXPECT_EQ(sent.back().bytes[13], 1u);
  // The keyed trade request: the slot-0 player's 16-byte offer key.
  for (u32 k = 0; k < 16; ++k) psp_store_u8(PLAYER + 1500 + k, 0x90 + k);
  send(17);
  EXPECT_EQ(sent.back().length, 28u);
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(sent.back().bytes[12 + k], 0x90u + k) << k;
}

TEST_F(SendTest, TheKeyedAnswerSendsACleanedCopyAndCountsAHandOver) {
  namespace gs = game::game_sub;
  // The record the player trades, number 4 in a table of 112-byte records; the index is stored at
  // PLAYER + 1496 below.
  const u32 r = STATE + 0x69BEC + 112 * 4;
  // Each byte gets its own value, so a cleaned field stands out from its copied neighbours.
  for (u32 k = 0; k < 112; ++k) psp_store_u8(r + k, 0x80 + k);
  psp_store_u32(PLAYER + 1496, 4);
  // The partner's address must match a member's for the hand-over to enter the history.
  put_mac(PLAYER + 1486, mac(0x42));
  for (u32 k = 0; k < 18; ++k) psp_store_u8(STATE + 0x4A0 + k, 'a' + k);
  members({mac(0x42)});
  u32 counted = 0, history = 0;
  fake_fn(eb::trade_record_count_step::address, [&] { counted = reg(R_A1); });
  psp_store_u32(0x09CFBBC8, 0x08E60000);
  fake_fn(gs::trade_history_add_given::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x08E60000u);
    history = reg(R_A2);
  });
  psp_store_u32(ARGS, 1);  // refused: nothing counted
  send(18);
  EXPECT_EQ(counted, 0u);
  psp_store_u32(ARGS, 0);
  // Must come after the refused send, which left its own bytes on the stack. Whatever the builder
  // does not write now shows as 0xCC.
  for (u32 a = STACK_TOP - 2048; a < STACK_TOP; a += 4) psp_store_u32(a, 0xCCCCCCCC);  // the frame's stale bytes
  send(18);
  const Message& m = sent.back();
  EXPECT_EQ(m.length, 148u);
  EXPECT_EQ(m.bytes[12 + 0], 0u);
  EXPECT_EQ(m.bytes[12 + 1], 0x81u);
  EXPECT_EQ(m.bytes[12 + 32], 0x55u);
  EXPECT_EQ(m.bytes[12 + 33], 0x80u + 33);
  EXPECT_EQ(m.bytes[12 + 34], 0u);
  EXPECT_EQ(m.bytes[12 + 74], 0u);
  EXPECT_EQ(m.bytes[12 + 111], 0x80u + 111);
  EXPECT_EQ(m.bytes[124], 'a');
  EXPECT_EQ(m.bytes[141], 'a' + 17);
  EXPECT_EQ(m.bytes[142], 0xCCu);  // the 18-byte name only
  // The answer's result word is the last field: 12 + 132 = 144, ending at the length of 148.
  EXPECT_EQ(word(m, 144), 0u);
  EXPECT_EQ(psp_load_u8(r + 32), 0x80u + 32);  // the record itself unchanged
  EXPECT_EQ(counted, r);
  // The history receives a pointer to the matching member's name, at +8 of the entry.
  EXPECT_EQ(history, member(0) + 8);
  // The count step comes before the partner search, so a missing partner holds back the history
  // entry but not the message.
  members({mac(0x43)});  // the partner no longer a member: sent, no history
  history = 0;
  send(18);
  EXPECT_EQ(history, 0u);
  EXPECT_EQ(sent.size(), 3u);
}

}  // namespace
