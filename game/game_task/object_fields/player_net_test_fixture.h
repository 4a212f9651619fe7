// The fixture of the player network message tests: network play on, a NetPlayState, the
// builder and receiver tables filled on demand, the network layer's post and header read
// faked (the post keeps the message it was handed), and the area list as ids 100 + index.
#pragma once

#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/game_task/globals.h"

class PlayerNetTest : public PcLogTest {
 protected:
  static constexpr u32 WORK = 0x08C80000, NET = 0x08C86000, QUEST = 0x08C84000, MENU = 0x08C48000;
  static constexpr u32 PLAYERS = 0x08C87000, TASK_OBJECTS = 0x08C88000;
  static constexpr u32 REMOTE = 0x08C20000;  // the character that stands for a sender
  static constexpr u32 MSG = 0x08C8E000;     // a received message
  static constexpr u32 AREA_BASE = 100;
  static constexpr u32 UNWRITTEN = 0x5A5A5A5A;  // the stack below the send frame before a send

  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(WORK + 0xF7A57C, 1);
    psp_store_u32(0x09A1DAEC, NET);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x09C18FD0, TASK_OBJECTS);
    psp_store_u32(0x09A4F060, 0x08C90000);
    psp_store_u32(REMOTE, TABLE);
    psp_store_u16(REMOTE + 486, LOCAL_INDEX + 1);
    fake_logged(game::eboot::net_message_post::address, "post", [this] {
      sent.assign(48, 0);
      for (u32 i = 0; i < 48; ++i) sent[i] = psp_load_u8(kit::reg(R_T0) + i);
    });
    fake_fn(game::eboot::net_message_header_get::address, [] {
      psp_store_u8(kit::reg(R_A1), psp_load_u8(kit::reg(R_A2) + 2));
      psp_store_u8(kit::reg(R_A0), psp_load_u8(kit::reg(R_A2) + 3));
    });
    fake_fn(game::eboot::area_id_index_current::address, [] {
      EXPECT_EQ(kit::reg(R_A0), 0x08C90000u);
      const u32 id = kit::reg(R_A1);
      kit::reg(R_V0) = id >= AREA_BASE && id < AREA_BASE + 16 ? id - AREA_BASE : 0;
    });
    fake_fn(game::eboot::area_id_at_current::address, [] {
      EXPECT_EQ(kit::reg(R_A0), 0x08C90000u);
      EXPECT_LT(kit::reg(R_A1), 16u);
      kit::reg(R_V0) = AREA_BASE + kit::reg(R_A1);
    });
  }

  // A character with every carried field set to recognisable values.
  void fill(u32 c) {
    psp_store_u32(c + 500, 0xABCD1234);
    psp_store_float(c + 512, 1.5f);
    psp_store_float(c + 516, -2.25f);
    psp_store_float(c + 520, 1000.0f);
    psp_store_u8(c + 656, 0xFD);   // ground_ref0: 5 in 3 bits
    psp_store_u8(c + 657, 0xF9);   // ground_ref1: 9 in 4 bits
    psp_store_u16(c + 658, 0xBEEF);
    psp_store_u8(c + 660, 0x1A);   // ground_ref3: 10 in 4 bits
    psp_store_u8(c + 664, 0x12);   // set 2 in 4 bits
    psp_store_u8(c + 665, 0xD5);   // number 0x55 in 7 bits
    psp_store_u16(c + 666, AREA_BASE + 11);
    psp_store_float(c + 716, 7.75f);
    psp_store_u16(c + 740, 300);   // travels as 44
    psp_store_u16(c + 800, 0x5678);
    psp_store_u16(c + 802, 0x9ABC);
    psp_store_u32(c + 1040, 0x8);
    psp_store_u32(c + 1044, 0x1234);
    psp_store_u16(c + 1054, 0x1C8);
    psp_store_u16(c + 1056, 0x4321);
    psp_store_u16(c + 1060, 0xF00D);
    psp_store_u16(c + 1370, 0x3AB);  // 0x1AB in 9 bits
    psp_store_u8(c + 1372, 0x35);    // 0x15 in 5 bits
    psp_store_u8(c + 1480, 0x6);     // exchange_state: 2 in 2 bits
    psp_store_u8(c + 1481, 0x7);     // partner: 3 in 2 bits
    psp_store_u16(c + 1482, 0xFABC); // item: 0x2BC in 11 bits
    psp_store_u16(c + 1484, 0x1E5);  // count: 0x65 in 7 bits
    psp_store_u8(c + 1521, 0xE7);    // effect code: 0x27 in 6 bits
    psp_store_u8(c + 1522, 0xFE);    // 6 in 3 bits
    psp_store_u8(c + 1542, 0x2);
    psp_store_u8(c + 1550, 0xD);     // 5 in 3 bits
    psp_store_u16(c + 1582, 0x2CD);  // 0xCD in 9 bits
    psp_store_u8(c + 1660, 0x40);
    psp_store_u8(c + 1662, 0x9C);
    psp_store_u16(c + 1684, 0xF987); // 0x187 in 11 bits
    psp_store_u32(c + 1740, 0xFFFABCDE);
    psp_store_u16(c + 4408, 0xE);    // 6 in 3 bits
    psp_store_u16(c + 4410, 0x1F55); // 0x755 in 11 bits
    psp_store_u16(c + 4412, 0xFF3);  // 0x1F3 in 9 bits
    psp_store_u16(c + 4422, 0xFFFF); // -1: 0x3FF in 10 bits
    psp_store_u8(c + 4425, 0xA7);
  }
  // Sends message `kind` through `builder` for the local character PC.
  void send(u32 kind, u32 builder, u32 opts = 0, u32 record = 0, u32 header = 0) {
    psp_store_u32(NET_BUILDER_TABLE + 4 * (kind & 0xFF & 15), builder);
    sent.clear();
    // Bits a builder does not write show the pattern, not an earlier message of the same frame.
    for (u32 a = STACK_TOP - 0x400; a < STACK_TOP; a += 4) psp_store_u32(a, UNWRITTEN);
    reg(R_A0) = PC;
    reg(R_A1) = kind;
    reg(R_A2) = opts;
    reg(R_A3) = record;
    reg(R_T0) = header;
    run(game::game_task::player_net_send::address);
  }
  // Applies the message in `bytes` (a whole message, header first) of `kind` from `slot`
  // through `receiver` to REMOTE.
  void receive(u32 kind, u32 receiver, const std::vector<u8>& bytes, u32 slot = 1) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(MSG + i, bytes[i]);
    psp_store_u8(MSG + 2, kind);
    psp_store_u32(NET_RECEIVER_TABLE + 4 * (kind & 15), receiver);
    reg(R_A0) = REMOTE;
    reg(R_A1) = MSG;
    reg(R_A2) = slot;
    run(game::game_task::player_net_receive::address);
  }
  u32 sent_u8(u32 off) const { return sent.at(off); }
  u32 sent_u16(u32 off) const { return sent.at(off) | sent.at(off + 1) << 8; }
  u32 sent_u32(u32 off) const { return sent_u16(off) | sent_u16(off + 2) << 16; }
  f32 sent_f32(u32 off) const {
    const u32 w = sent_u32(off);
    f32 f;
    __builtin_memcpy(&f, &w, 4);
    return f;
  }

  struct Post {
    u32 sender, kind, size, header;
    bool operator==(const Post&) const = default;
  };
  // The messages posted (a0-a3 of each post), in order.
  std::vector<Post> posts() const {
    std::vector<Post> out;
    for (const guest_call& c : calls_of(game::eboot::net_message_post::address)) {
      out.push_back({c.arg(0), c.arg(1), c.arg(2), c.arg(3)});
    }
    return out;
  }
  std::vector<u8> sent;
};
