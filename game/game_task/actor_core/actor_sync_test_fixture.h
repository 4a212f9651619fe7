// Test support for code that sends actor sync messages: the real actor_network_sync_send runs
// down to the network layer, whose post is faked and recorded.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

struct SyncPost {
  u32 type, length;
  std::array<u8, 64> bytes;
};

class SyncPostRecorder {
 public:
  using Fake = std::function<void(u32, std::function<void()>)>;

  // Points the WorkArea word at `work_area` (network play on unless `online` is false), fills
  // the send's type table with its builders, answers every area list index with 0 and records
  // each post.
  void install(const Fake& fake, u32 work_area, bool online = true) {
    psp_store_u32(0x08A631A0, work_area);
    psp_store_u32(work_area + 0xF7A57C, online ? 1 : 0);
    namespace gt = game::game_task;
    const u32 builders[] = {gt::actor_sync_build_type1::address, gt::actor_sync_build_type2::address,
                            gt::actor_sync_build_type3::address, gt::actor_sync_build_type4::address,
                            gt::actor_sync_build_type5::address};
    for (u32 t = 0; t < 5; ++t) psp_store_u32(0x09C0D018 + 4 * (t + 1), builders[t]);
    fake(game::eboot::area_list_index_of::address, [] { kit::reg(R_V0) = 0; });
    fake(game::eboot::net_message_post::address, [this] {
      SyncPost p{kit::reg(R_A1), kit::reg(R_A2), {}};
      for (u32 i = 0; i < 64; ++i) p.bytes[i] = static_cast<u8>(psp_load_u8(kit::reg(R_T0) + i));
      EXPECT_EQ(kit::reg(R_A0), 8u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      posts.push_back(p);
      if (on_post) on_post(p);
    });
  }
  std::vector<SyncPost> posts;
  std::function<void(const SyncPost&)> on_post;  // runs at each post, after it is recorded
};
