// The player network messages as they are built: the send guards, the finish, and the layout of
// every kind, bit by bit where fields share bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/player_net_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

class PlayerNetSendTest : public PlayerNetTest {
 protected:
  void SetUp() override {
    PlayerNetTest::SetUp();
    fake_skills();
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), QUEST);
      kit::reg(R_V0) = kit::reg(R_A1) == 0 ? 0xFFFE1234u : 0x00054321u;
    });
    fill(PC);
  }
};

TEST_F(PlayerNetSendTest, GuardsAndFinish) {
  // The fake builder stands for one that returns without posting: it leaves through the return.
  fake_fn(0x08C63000, [this] {
    log.push_back("builder " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_S0)) + " " +
                  num(kit::reg(R_S1)) + " " + num(kit::reg(R_S2)) + " " + num(kit::reg(R_S3)));
    kit::reg(R_RA) = psp_load_u32(kit::reg(R_SP) + 28);
    const int saved[] = {R_S0, R_S1, R_S2, R_S3, R_S4, R_S5};
    for (int i = 0; i < 6; ++i) kit::reg(saved[i]) = psp_load_u32(kit::reg(R_SP) + 4 + 4 * i);
    kit::reg(R_SP) += 80;
  });
  send(0x103, 0x08C63000, 0x77, 0x1234, 0x9);  // only the low 8 bits select the kind
  EXPECT_EQ(log, (std::vector<std::string>{"builder " + num(NET_BUILDER_TABLE) + " 2 9 4660 119 259"}));

  log.clear();
  psp_store_u32(WORK + 0xF7A57C, 2);  // not network play
  send(3, 0x08C63000);
  make_remote();
  psp_store_u32(WORK + 0xF7A57C, 1);
  send(3, 0x08C63000);
  psp_store_u16(PC + 486, LOCAL_INDEX);
  psp_store_u32(NET_BUILDER_TABLE + 4 * 0, 0x08C63000);
  reg(R_A0) = PC;
  reg(R_A1) = 16;  // no kind 16: the table's first word is not taken
  run(gt::player_net_send::address);
  EXPECT_TRUE(log.empty());

  send(7, gt::player_net_send_none::address);
  EXPECT_TRUE(posts().empty());

  // The finish posts under player_index + 1 with the kind, size and header argument.
  send(0x20B, gt::player_net_build_item_request::address, 0, 0, 0x301);
  EXPECT_EQ(posts(), (std::vector<Post>{{LOCAL_INDEX + 1, 0x20B, 4, 0x301}}));

  // An index of 4 or more builds (the full state marks the session) but posts nothing.
  forget(game::eboot::net_message_post::address);
  psp_store_u16(PC + 486, 4);
  psp_store_u8(0x08C70000 + 40, 4);
  send(1, gt::player_net_build_full_state::address);
  EXPECT_TRUE(posts().empty());
  EXPECT_EQ(psp_load_u8(NET + 1), 1u);
}

TEST_F(PlayerNetSendTest, FullStateLayout) {
  send(1, gt::player_net_build_full_state::address, 0x4 | 0x8);
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(posts()[0].size, 44u);
  EXPECT_EQ(psp_load_u8(NET + 1), 1u);
  EXPECT_EQ(sent_f32(4), 1.5f);
  EXPECT_EQ(sent_f32(8), -2.25f);
  EXPECT_EQ(sent_f32(12), 1000.0f);
  EXPECT_EQ(sent_f32(16), 7.75f);
  EXPECT_EQ(sent_u16(20), 0x1234u);  // sync mode 0 without option 0x40: the yaw
  EXPECT_EQ(sent_u8(22), 0x9Cu);
  EXPECT_EQ(sent_u8(23), 0xA7u);
  EXPECT_EQ(sent_u16(24), 0x9ABCu);
  EXPECT_EQ(sent_u16(26), 0x4321u);
  EXPECT_EQ(sent_u16(28) & 0x1FF, 0x1ABu);
  EXPECT_EQ(sent_u8(29) >> 1, (5u << 4) | 9u);  // ground_ref0 in bits 5-7, ground_ref1 in 1-4
  EXPECT_EQ(sent_u16(30), 0xBEEFu);
  EXPECT_EQ(sent_u16(32) & 0x1FF, 0xCDu);
  EXPECT_EQ(sent_u8(33) >> 1, (6u << 4) | 10u);  // net_state_1522 in bits 5-7, ground_ref3 in 1-4
  EXPECT_EQ(sent_u16(34) & 0x7FF, 0x187u);
  EXPECT_EQ(sent_u8(35) >> 3, 0x15u);
  EXPECT_EQ(sent_u16(36), 0xF00Du);
  EXPECT_EQ(sent_u16(38) & 0x7FF, 0x755u);
  EXPECT_EQ(sent_u8(39) >> 3, 0x10u | 0x8u | 6u);  // equipment flag, option 0x8, net_state_4408
  EXPECT_EQ(sent_u32(40) & 0x7FFFF, 0x2BCDEu);
  EXPECT_EQ((sent_u32(40) >> 19) & 0xFF, 44u);    // 300's low 8 bits
  EXPECT_EQ(sent_u8(43) >> 3, 0x10u | 11u);        // option 0x4, area index 11
  EXPECT_EQ(sent_u8(44), 0xC8u);
  EXPECT_EQ(sent_u8(45), 0x80u | 0x55u);
  EXPECT_EQ(sent_u8(46), 0x80u | (5u << 4) | 2u);
  EXPECT_EQ(sent_u8(47), UNWRITTEN & 0xFF) << "byte 47 is not written";
  EXPECT_EQ(posts()[0], (Post{LOCAL_INDEX + 1, 1, 44, 0}));

  // The target facing in sync mode or with option 0x40; the other flags clear.
  psp_store_u32(PC + 1040, 0);
  psp_store_u8(PC + 1660, 0);
  psp_store_u8(PC + 1542, 0xFD);
  psp_store_u16(PC + 666, 7);  // not in the list: index 0
  send(1, gt::player_net_build_full_state::address, 0x40);
  EXPECT_EQ(sent_u16(20), 0x5678u);
  EXPECT_EQ(sent_u8(39) >> 6, 0u);
  EXPECT_EQ(sent_u8(43) >> 3, 0u);
  EXPECT_EQ(sent_u8(45) >> 7, 0u);
  EXPECT_EQ(sent_u8(46) >> 7, 0u);
  psp_store_u8(NET, 1);
  send(1, gt::player_net_build_full_state::address);
  EXPECT_EQ(sent_u16(20), 0x5678u);
}

TEST_F(PlayerNetSendTest, PresenceKindsStopAfterTheFullState) {
  const u32 builders[] = {gt::player_net_build_ground_message::address, gt::player_net_build_condition_message::address,
                          gt::player_net_build_effect_message::address, gt::player_net_build_ground_ref_message::address,
                          gt::player_net_build_vitals_message::address};
  const u32 sizes[] = {28, 24, 24, 24, 24};
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    forget(game::eboot::net_message_post::address);
    psp_store_u8(NET + 1, 0);
    send(2, builders[i]);
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0].size, sizes[i]);
    EXPECT_EQ(sent_f32(4), 1.5f);
    EXPECT_EQ(sent_f32(16), 7.75f);
    EXPECT_EQ(sent_u16(20), i == 0 ? 0x5678u : 0x1234u) << "the ground message always sends yaw_target";
    EXPECT_EQ(sent_u8(22), 0x9Cu);
    forget(game::eboot::net_message_post::address);
    psp_store_u8(NET + 1, 1);
    send(2, builders[i]);
    EXPECT_TRUE(posts().empty());
  }
  psp_store_u8(NET + 1, 0);
  psp_store_u8(NET, 3);
  send(2, builders[1]);
  EXPECT_EQ(sent_u16(20), 0x5678u);
}

TEST_F(PlayerNetSendTest, PresenceLayouts) {
  send(2, gt::player_net_build_ground_message::address);
  EXPECT_EQ(sent_u32(24) & 0x1FFFF, 0x01234u);
  EXPECT_EQ(sent_u32(24) >> 17, (11u << 11) | (9u << 7) | (5u << 4) | 10u);
  EXPECT_EQ(sent_u16(28), 0xBEEFu);
  psp_store_u8(0x08C70000 + 1058, 1);  // the countdown of the linked record
  send(2, gt::player_net_build_ground_message::address);
  EXPECT_EQ(sent_u32(24) & 0x1FFFF, 0x14321u);

  send(2, gt::player_net_build_condition_message::address);
  EXPECT_EQ(sent_u8(23), 0xA7u);
  EXPECT_EQ(sent_u32(24) & 0xF, 11u);
  EXPECT_EQ((sent_u32(24) >> 4) & 0xFFFF, 0xF00Du);
  EXPECT_EQ((sent_u32(24) >> 20) & 0x1FF, 0xCDu);
  EXPECT_EQ(sent_u32(24) >> 29, UNWRITTEN >> 29) << "bits 29-31 keep what was there";

  send(2, gt::player_net_build_effect_message::address);
  EXPECT_EQ(sent_u8(23) & 0x3F, 0x20u | 0x10u | 11u);
  EXPECT_EQ(sent_u32(24) & 0x7FFFF, 0x2BCDEu);
  EXPECT_EQ((sent_u32(24) >> 19) & 1, 1u);
  EXPECT_EQ((sent_u32(24) >> 20) & 0x3FF, 0x3FFu) << "a marker of -1";

  psp_store_u32(PC + 1040, 0x1);  // only bit 0x8 counts
  send(2, gt::player_net_build_effect_message::address);
  EXPECT_EQ(sent_u8(23) & 0x20, 0u);
  psp_store_u32(PC + 1040, 0x8);
  EXPECT_EQ(sent_u16(26) >> 14, (UNWRITTEN & 0xFFFF) >> 14) << "bits 14-15 of halfword 26 kept";

  send(2, gt::player_net_build_ground_ref_message::address);
  EXPECT_EQ(sent_u8(23), (9u << 4) | 11u);
  EXPECT_EQ(sent_u16(24), 0xBEEFu);
  EXPECT_EQ(sent_u16(26), (0x1F3u << 7) | (5u << 4) | 10u);

  struct Timer {
    u32 value, carried;
  };
  for (const Timer t : {Timer{0xFFFFFFFF, 0}, Timer{0, 1}, Timer{32767, 1}, Timer{32768, 0}}) {
    SCOPED_TRACE(t.value);
    psp_store_u32(PC + 1044, t.value);
    send(2, gt::player_net_build_vitals_message::address);
    EXPECT_EQ(sent_u8(23), (t.carried << 7) | (5u << 4) | 11u);
    EXPECT_EQ(sent_u16(24) & 0x7FFF, t.carried ? t.value : UNWRITTEN & 0x7FFF) << "else left as it was";
    EXPECT_EQ((sent_u32(24) >> 15) & 0xFF, 44u);
    EXPECT_EQ((sent_u32(24) >> 23) & 0xFF, 0xC8u);
  }
}

TEST_F(PlayerNetSendTest, EventLayouts) {
  // Placement: the record's point, facing and area.
  const u32 record = 0x08C8F000;
  psp_store_u16(record, AREA_BASE + 6);
  psp_store_float(record + 4, 11.0f);
  psp_store_float(record + 8, 12.0f);
  psp_store_float(record + 12, 13.0f);
  psp_store_u16(record + 16, 0x2468);
  send(3, gt::player_net_build_placement_message::address, 0, record);
  EXPECT_EQ(posts().back().size, 20u);
  EXPECT_EQ(sent_f32(4), 11.0f);
  EXPECT_EQ(sent_f32(12), 13.0f);
  EXPECT_EQ(sent_u16(16), 0x2468u);
  EXPECT_EQ(sent_u16(18), 0x8000u | (6u << 11) | 0x755u);
  EXPECT_EQ(sent_u16(20) & 0x1FFF, (6u << 10) | 0x3FFu);

  // Action: options 0x0C set both snap bits, 0x40 changes nothing.
  for (const auto& [opts, bits] : {std::pair{0x0Cu, 0x80u}, std::pair{0x40u, 0u}}) {
    send(4, gt::player_net_build_action_message::address, opts);
    EXPECT_EQ(posts().back().size, 28u);
    EXPECT_EQ(sent_u8(26), bits | 0x55u);
    EXPECT_EQ(sent_u8(27), bits | 0x65u);
  }
  EXPECT_EQ(sent_f32(8), -2.25f);
  EXPECT_EQ(sent_u16(16), 0x5678u);
  EXPECT_EQ(sent_u16(18), 0xF00Du);
  EXPECT_EQ(sent_u16(20), 0x9ABCu);
  EXPECT_EQ(sent_u16(22), (0x15u << 11) | 0x187u);
  EXPECT_EQ(sent_u16(24), 0x8000u | (2u << 11) | 0x2BCu);
  EXPECT_EQ((sent_u8(28) >> 4) & 3, 3u);

  // The item messages: options 6 travel as 2. The request carries no response (a response other
  // than the sender's index shows if it did).
  const u8 response = psp_load_u8(PC + 1480);
  psp_store_u8(PC + 1480, 1);
  send(5, gt::player_net_build_item_request::address, 6);
  EXPECT_EQ(sent_u32(4) & 0x3FFFFF, (2u << 20) | (LOCAL_INDEX << 18) | (0x65u << 11) | 0x2BCu);
  psp_store_u8(PC + 1480, response);
  for (const auto& [opts, high] : {std::pair{1u, 1u}, std::pair{2u, 2u}}) {
    send(6, gt::player_net_build_item_reply::address, opts);
    EXPECT_EQ(sent_u32(4) & 0xFFFFFF, (high << 22) | (LOCAL_INDEX << 20) | (2u << 18) | (0x65u << 11) | 0x2BCu);
  }

  // The task object: class, sub-kind, owner area and position.
  const u32 object = 0x08C8F100;
  psp_store_u8(object + 12, 0x1D);
  psp_store_u8(object + 13, 0xF5);
  psp_store_u16(object + 24, AREA_BASE + 3);
  psp_store_float(object + 64, 21.0f);
  psp_store_float(object + 68, 22.0f);
  psp_store_float(object + 72, 23.0f);
  send(9, gt::player_net_build_task_object_message::address, 0, object);
  EXPECT_EQ(posts().back().size, 16u);
  EXPECT_EQ(sent_u8(16), 0xD3u);
  EXPECT_EQ(sent_u8(17) & 7, 5u);
  EXPECT_EQ(sent_f32(4), 21.0f);
  EXPECT_EQ(sent_f32(12), 23.0f);

  // The status: options equal to 1 as a halfword set bit 30; skill 186 sets bit 29.
  skills = {186};
  for (const auto& [opts, bit30] : {std::pair{1u, 1u}, std::pair{0x10001u, 1u}, std::pair{3u, 0u}}) {
    SCOPED_TRACE(opts);
    send(10, gt::player_net_build_status_message::address, opts);
    EXPECT_EQ(posts().back().size, 24u);
    EXPECT_EQ(sent_u32(20), (1u << 31) | (bit30 << 30) | (1u << 29) | (0x27u << 23) | (11u << 19) | 0x2BCDEu);
  }
  EXPECT_EQ(sent_u16(16), 0x5678u);
  EXPECT_EQ(sent_u16(24), 0xF00Du);
  skills.clear();
  psp_store_u8(PC + 1542, 0);
  send(10, gt::player_net_build_status_message::address);
  EXPECT_EQ(sent_u32(20) >> 29, 0u);
}

}  // namespace
