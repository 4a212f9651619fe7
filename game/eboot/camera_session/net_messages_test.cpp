// Peer message reception: acceptance by destination and mode, the dispatch by type, and the
// profile, block, character and marker handlers in the dispatcher's frame; call() sees every
// path leave through the shared epilogue (s0..s4, ra and sp as they were).
#include <gtest/gtest.h>

#include "game/eboot/camera_session/net_session_test_world.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_exchange.h"
#include "game_records/eboot/net_session.h"

namespace {

using namespace net_test;
namespace lt = game::lobby_task;

// Fixed guest addresses for the records the handlers reach. EVENT is passed in a0; EXCHANGE, SCENE
// and PLAYERS are reached through global pointers that SetUp stores; CHAR is the base of the
// values the faked player table returns.
constexpr u32 EVENT = 0x08E10000;
constexpr u32 EXCHANGE = 0x08E70000;
constexpr u32 SCENE = 0x08E80000;
constexpr u32 PLAYERS = 0x08E90000;
constexpr u32 CHAR = 0x08EA0000;
constexpr Mac SENDER = {0x00, 0x11, 0x22, 0x33, 0x44, 0x99};

// One answer caught at the session layer. args holds, in order, the message words at +12, +16 and
// +20, the word at +756, the byte at +28 and the word at +760, so args[3] is the sequence word and
// args[5] the chunk index of a profile chunk.
struct Sent {
  u32 type, destination;
  std::vector<u32> args;
};

class MessagesTest : public NetWorld {
 protected:
  // The message as the peer sent it: type at +0, destination MAC at +4, arguments from +12. It
  // persists between receive() calls, so a field set for one message still holds for the next
  // unless it is rewritten.
  std::vector<u8> body = std::vector<u8>(772, 0);
  std::vector<Sent> sent;
  void SetUp() override {
    NetWorld::SetUp();
    psp_store_u32(STATE + GAME_STATE_FLAGS, 0x1);
    psp_store_u32(0x09A5242C, EXCHANGE);
    psp_store_u32(0x09A0FDC4, SCENE);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    // Indexed by message type, 0 to 18. Types 2 and 16 share 0x0889b368, so that handler has to
    // tell them apart by the type itself.
    const u32 handlers[19] = {0x0889b290, 0x0889b310, 0x0889b368, 0x0889b43c, 0x0889b490, 0x0889b4f4, 0x0889b540,
                              0x0889b57c, 0x0889b6c4, 0x0889b730, 0x0889b7dc, 0x0889b888, 0x0889b8b8, 0x0889b8e4,
                              0x0889b914, 0x0889b944, 0x0889b368, 0x0889b9f0, 0x0889baf0};
    for (u32 i = 0; i < 19; ++i) psp_store_u32(MESSAGE_HANDLERS + 4 * i, handlers[i]);
    for (u32 k = 0; k < 6; ++k) psp_store_u8(0x089B16DC + k, 0xFF);
    // Stands in for the session layer's copy: the sender's MAC goes to the start of the caller's
    // buffer and the message itself to +32.
    fake_fn(eb::netsess_received_copy::address, [this] {
      put_mac(reg(R_A0), SENDER);
      for (u32 k = 0; k < body.size(); ++k) psp_store_u8(reg(R_A0) + 32 + k, body[k]);
    });
    // Answers go out through peer_message_send and the session layer, back to the sender.
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 3);
    // The builders for outgoing messages, again by type. The chunk types 0, 2 and 16 share one
    // builder, and so do their acknowledgements 1 and 3.
    const u32 builders[19] = {0x0889d950, 0x0889d9d4, 0x0889d950, 0x0889d9d4, 0x0889d9f4, 0x0889da04, 0x0889da30,
                              0x0889da58, 0x0889da80, 0x0889dab0, 0x0889dab0, 0x0889d9f4, 0x0889db08, 0x0889daf0,
                              0x0889db08, 0x0889dab0, 0x0889d950, 0x0889db10, 0x0889db3c};
    for (u32 i = 0; i < 19; ++i) psp_store_u32(0x08931E9C + 4 * i, builders[i]);
    // Fields are read out at once, while the message still lies in guest memory; a test then
    // compares plain values after the call has returned.
    fake_fn(eb::netsess_message_send_to::address, [this] {
      EXPECT_EQ(mac_at(reg(R_A0)), SENDER);
      const u32 m = reg(R_A1);
      Sent s{psp_load_u32(m), reg(R_A0), {}};
      for (u32 k = 0; k < 3; ++k) s.args.push_back(psp_load_u32(m + 12 + 4 * k));
      s.args.push_back(psp_load_u32(m + 756));
      s.args.push_back(psp_load_u8(m + 28));
      s.args.push_back(psp_load_u32(m + 760));
      sent.push_back(s);
    });
    to(OWN);
  }
  void word(u32 offset, u32 v) {
    // Little-endian, the byte order in which the guest loads the word back.
    for (u32 k = 0; k < 4; ++k) body[offset + k] = static_cast<u8>(v >> (8 * k));
  }
  void to(const Mac& m) {
    for (u32 k = 0; k < 6; ++k) body[4 + k] = m[k];
  }
  void receive(u32 type) {
    word(0, type);
    // The receiver finds the session through the event's context word at +8.
    psp_store_u32(EVENT + 8, NET);
    reg(R_A0) = EVENT;
    call(eb::net_message_received::address);
  }
};

TEST_F(MessagesTest, AcceptanceByModeDestinationAndType) {
  u32 acks = 0;
  fake_fn(eb::exchange_peer_value_set::address, [&] { ++acks; });
  // Index 5 is the last chunk, so an accepted acknowledgement ends in exchange_peer_value_set
  // instead of sending another chunk. That makes acks a count of accepted messages.
  word(20, 5);
  receive(1);
  EXPECT_EQ(acks, 1u);
  to(Mac{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // every machine
  receive(1);
  EXPECT_EQ(acks, 2u);
  to(mac(0x01));  // another machine
  receive(1);
  EXPECT_EQ(acks, 2u);
  to(OWN);
  receive(19);  // beyond the table
  EXPECT_EQ(acks, 2u);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x100);  // neither bit 0x1 nor 0x80
  receive(1);
  EXPECT_EQ(acks, 2u);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x80);
  receive(1);
  EXPECT_EQ(acks, 3u);
}

TEST_F(MessagesTest, ProfileChunksAreStoredAndAcknowledged) {
  std::vector<u32> stores;
  fake_fn(eb::exchange_chunk_store::address, [&] {
    EXPECT_EQ(reg(R_A0), EXCHANGE);
    EXPECT_EQ(mac_at(reg(R_A1)), SENDER);
    // Packs three arguments into one number: chunk index, then 1 for types 2 and 16, then 1 for
    // type 16 alone. Chunk 3 arriving as type 2 gives 0x30100.
    stores.push_back((reg(R_T0) << 16) | (reg(R_T2) << 8) | reg(R_T3));
    reg(R_V0) = 0xABC;
  });
  // Wider than 16 bits on purpose: the sequence word sent must be the low half, 0x2345.
  fake_word(eb::random16::address, [] { return 0x12345u; });
  word(756, 0x77);
  word(760, 0);
  receive(0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1u);
  EXPECT_EQ(sent[0].args[0], 0xABCu);  // the store's status, the sequence word, the chunk index
  EXPECT_EQ(sent[0].args[1], 0x77u);
  EXPECT_EQ(sent[0].args[2], 0u);
  receive(2);  // chunk 0 of the mutual exchange: the acknowledgement, then this machine's chunk 0
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].type, 3u);
  EXPECT_EQ(sent[2].type, 16u);
  EXPECT_EQ(sent[2].args[3], 0x2345u);  // this machine's chunk 0 with a fresh sequence word
  receive(16);  // the answering chunk: only acknowledged
  EXPECT_EQ(sent.size(), 4u);
  // Only chunk 0 of type 2 starts this machine's own sending; chunk 3 gets just its
  // acknowledgement, raising the count from 4 to 5.
  word(760, 3);
  receive(2);
  EXPECT_EQ(sent.size(), 5u);
  EXPECT_EQ(stores, (std::vector<u32>{0x0000, 0x0100, 0x0101, 0x30100}));
  // Busy, or in state 4 or 5: ignored.
  psp_store_u8(EXCHANGE, 1);
  receive(0);
  psp_store_u8(EXCHANGE, 0);
  for (const u32 state : {4u, 5u}) {
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, state);
    receive(0);
  }
  EXPECT_EQ(sent.size(), 5u);
  EXPECT_EQ(stores.size(), 4u);
}

TEST_F(MessagesTest, AcknowledgementsSendTheNextChunk) {
  // In an acknowledgement +16 carries the sequence word and +20 the chunk index, unlike a chunk,
  // which has them at +756 and +760.
  word(16, 0x55);
  word(20, 4);
  receive(1);
  receive(3);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type, 0u);
  EXPECT_EQ(sent[1].type, 2u);
  EXPECT_EQ(sent[0].args[5], 5u);     // the next chunk's index
  EXPECT_EQ(sent[0].args[3], 0x55u);  // the same sequence word
  u32 value = 0;
  fake_fn(eb::exchange_peer_value_set::address, [&] { value = reg(R_A2); });
  word(12, 0x99);
  // After the last chunk nothing more is sent; the status word at +12 goes to
  // exchange_peer_value_set instead.
  word(20, 5);
  receive(3);
  EXPECT_EQ(value, 0x99u);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(MessagesTest, BlocksAreRequestedAndReceivedWithinTheBuffer) {
  struct Case {
    u32 index;
    bool answered;
    u32 address, size;
  };
  // Blocks are 736 bytes apart. Block 35 starts at 35 * 736 = 25760, and block 36 at 26496 holds
  // only the last 128 bytes, 26624 in all. Index 37 and 0xFFFFFFFF must get no answer.
  const Case CASES[] = {{0, true, 0x08A5C440, 736}, {35, true, 0x08A5C440 + 25760, 736},
                        {36, true, 0x08A5C440 + 26496, 128}, {37, false, 0, 0}, {0xFFFFFFFF, false, 0, 0}};
  for (const Case& c : CASES) {
    if (c.answered) psp_store_u8(c.address, 0x30 + c.index);  // the block's first byte
  }
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index);
    sent.clear();
    word(12, c.index);
    receive(4);
    ASSERT_EQ(sent.size(), c.answered ? 1u : 0u);
    if (c.answered) {
      EXPECT_EQ(sent[0].type, 5u);
      EXPECT_EQ(sent[0].args[0], c.index);
      EXPECT_EQ(sent[0].args[1], c.size);
      EXPECT_EQ(sent[0].args[4], 0x30u + c.index);
    }
  }
  constexpr u32 BUF = 0x08EB0000;
  psp_store_u32(NET + NET_SESSION_TRANSFER + PEER_EXCHANGE_BUFFER, BUF);
  psp_store_u8(NET + NET_SESSION_TRANSFER + PEER_EXCHANGE_ACTIVE, 1);
  for (u32 k = 0; k < 8; ++k) body[28 + k] = static_cast<u8>(0x40 + k);
  struct Data {
    u32 index, count, awaited;
    bool copied;
  };
  // A block is copied only while one is awaited, with its index at most 36 and its count within
  // that block's size: 736, or 128 for block 36. The second entry repeats a valid block with
  // nothing awaited.
  const Data DATA[] = {{2, 8, 1, true}, {2, 8, 0, false}, {0x136, 8, 1, false} /* low byte 0x36 = 54 */,
                       {36, 128, 1, true}, {36, 129, 1, false}, {1, 737, 1, false}};
  for (const Data& d : DATA) {
    SCOPED_TRACE(d.index * 1000 + d.count);
    // Clears what an earlier case copied to the same block, so a refused message cannot pass or
    // fail on old bytes.
    for (u32 k = 0; k < 8; ++k) psp_store_u8(BUF + 736 * (d.index & 0xFF) + k, 0);
    psp_store_u8(NET + NET_SESSION_TRANSFER + PEER_EXCHANGE_AWAITING, d.awaited);
    word(12, d.index);
    word(16, d.count);
    receive(5);
    // The eighth byte, 0x40 + 7, shows that the copy ran to the full count. A copy also clears the
    // awaiting mark, while a refusal leaves it unchanged.
    EXPECT_EQ(psp_load_u8(BUF + 736 * (d.index & 0xFF) + 7), d.copied ? 0x47u : 0u);
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_TRANSFER + PEER_EXCHANGE_AWAITING), d.copied ? 0u : d.awaited);
  }
}

TEST_F(MessagesTest, CharacterMessagesFindTheSendersPartySlot) {
  std::vector<std::pair<u32, u32>> applied;  // (character, second argument)
  for (const u32 a : std::vector<u32>{lt::lobby_member_move_apply::address, lt::lobby_member_move_apply_b::address,
                      lt::lobby_member_state_apply::address, lt::lobby_marker_query_answer::address,
                      lt::lobby_own_marker_clear::address, lt::lobby_marker_answer_apply::address,
                      lt::lobby_own_state_send::address}) {
    fake_fn(a, [&applied, a] { applied.push_back({guest_regs.r[R_A0], a}); });
  }
  // Only slots 0 and 3 hold a character; the others return 0, which lets slot 1 match a MAC and
  // still lead to no call.
  fake_word(eb::player_table_get::address, [] {
    const u32 slot = guest_regs.r[R_A1];
    return slot == 3 || slot == 0 ? CHAR + slot : 0u;
  });
  put_mac(SCENE + 80 + 8 * 3, SENDER);  // the last slot
  receive(9);
  receive(10);
  receive(15);
  EXPECT_EQ(applied, (std::vector<std::pair<u32, u32>>{{CHAR + 3, lt::lobby_member_move_apply::address},
                                                      {CHAR + 3, lt::lobby_member_move_apply_b::address},
                                                      {CHAR + 3, lt::lobby_member_state_apply::address}}));
  // The search stops at the first matching slot: slot 1 yields no character, and slot 3 is not
  // tried although it still holds the sender.
  put_mac(SCENE + 80 + 8 * 1, SENDER);  // a lower slot wins, but it holds no character
  receive(9);
  EXPECT_EQ(applied.size(), 3u);
  put_mac(SCENE + 80 + 8 * 1, Mac{});
  put_mac(SCENE + 80 + 8 * 3, mac(0x01));  // in no slot
  receive(9);
  EXPECT_EQ(applied.size(), 3u);
  applied.clear();
  // These types act on the character in slot 0 whoever sent them; at this point the sender is in
  // no slot at all.
  for (u32 type : {11u, 12u, 13u, 14u}) receive(type);
  EXPECT_EQ(applied.size(), 4u);
  for (const auto& a : applied) EXPECT_EQ(a.first, CHAR + 0);
}

}  // namespace
