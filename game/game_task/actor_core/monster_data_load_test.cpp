// The loading steps of a spawn group's actor: each step waits for what it needs (the file system,
// the record, the sound manager, the overlay, the other players), then asks for the next and
// moves the mode byte on; a kind without an overlay skips its install; the last step completes
// the set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 FILES = 0x08C10000, FILES_VT = 0x08C11000, IS_BUSY = 0x08F00000;
constexpr u32 CACHE = 0x08C20000, SOUND = 0x08C30000, PLAY = 0x08C40000, SLOTS = 0x08C50000;
constexpr u32 WORK_AREA = 0x08000000;
constexpr u32 KIND = 42, GROUP = 0x37;
constexpr u32 STEPS[] = {0x09ac4a10, 0x09ac4a58, 0x09ac4aa4, 0x09ac4b3c, 0x09ac4bbc, 0x09ac4c10};

class MonsterDataLoadTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    for (u32 i = 0; i < 6; ++i) psp_store_u32(LOAD_STEPS + 4 * i, STEPS[i]);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(FILES, FILES_VT);
    psp_store_u32(FILES_VT + FILE_SYSTEM_VT_IS_BUSY, IS_BUSY);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u16(ACTOR + GAME_ACTOR_TASK_SLOT, 0x1200 | GROUP);  // the group is the low byte
    answer(IS_BUSY, "busy", FILES, 0, &busy);
    answer(eb::object_list_search::address, "search", CACHE, KIND, nullptr);
    answer(eb::record_halfword2_word4_match::address, "record", CACHE, KIND, &record);
    answer(eb::sound_manager_busy::address, "sound busy", SOUND, 0, &sound_busy);
    answer(eb::spawn_group_sound_set_request::address, "sound set", PLAY, GROUP, nullptr);
    answer(eb::spawn_group_overlay_id::address, "overlay id", PLAY, GROUP, &overlay);
    answer(eb::overlay_slot_load_status::address, "overlay status", WORK_AREA, 0, &loading);
    answer(eb::spawn_group_announce::address, "announce", PLAY, GROUP, nullptr);
    answer(eb::spawn_group_peers_ready::address, "peers", PLAY, GROUP, &peers);
    for (const u32 a : {u32{eb::overlay_slot_load_start::address}, u32{eb::overlay_slot_load::address}}) {
      const std::string name = a == eb::overlay_slot_load::address ? "install" : "read";
      fake_fn(a, [this, name] {
        EXPECT_EQ(kit::reg(R_A0), WORK_AREA) << name;
        EXPECT_EQ(kit::reg(R_A1), overlay) << name;
        EXPECT_EQ(kit::reg(R_A2), 3u) << name;
        log.push_back(name);
      });
    }
    fake_fn(gt::task_actor_reset_from_record::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SLOTS);
      EXPECT_EQ(kit::reg(R_A1), ACTOR);
      log.push_back("set-up");
    });
  }
  // A fake that checks a0 (and a1 unless 0), logs its name and answers *v0 (0 without one).
  void answer(u32 address, const char* name, u32 a0, u32 a1, const u32* v0) {
    const std::string n = name;
    fake_fn(address, [this, n, a0, a1, v0] {
      EXPECT_EQ(kit::reg(R_A0), a0) << n;
      if (a1 != 0) { EXPECT_EQ(kit::reg(R_A1), a1) << n; }
      if (n == "search") {
        EXPECT_EQ(kit::reg(R_A2), 0u);
        EXPECT_EQ(kit::reg(R_A3), 0u);
      }
      log.push_back(n);
      kit::reg(R_V0) = v0 != nullptr ? *v0 : 0;
    });
  }
  // One step from mode m; the mode after it.
  u32 step(u32 m) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_MODE, m);
    reg(R_A0) = ACTOR;
    run(gt::actor_monster_data_load_step::address);
    return psp_load_u8(ACTOR + GAME_ACTOR_MODE);
  }
  void network(bool on) { psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, on ? 1 : 0); }
  using Log = std::vector<std::string>;
  Log log;
  u32 busy = 0, record = 1, sound_busy = 0, overlay = 0x0123, loading = 0, peers = 1;
};

TEST_F(MonsterDataLoadTest, EachStepWaitsThenMovesOn) {
  busy = 1;
  EXPECT_EQ(step(0), 0u);
  EXPECT_EQ(log, Log{"busy"});
  busy = 0;
  EXPECT_EQ(step(0), 1u);
  EXPECT_EQ(log, (Log{"busy", "search"}));

  record = 0;
  EXPECT_EQ(step(1), 1u);
  EXPECT_EQ(log, Log{"record"});
  record = 1;
  sound_busy = 1;
  EXPECT_EQ(step(1), 1u);
  EXPECT_EQ(log, (Log{"record", "sound busy"}));
  sound_busy = 0;
  EXPECT_EQ(step(1), 2u);
  EXPECT_EQ(log, (Log{"record", "sound busy", "sound set"}));

  sound_busy = 1;
  EXPECT_EQ(step(2), 2u);
  EXPECT_EQ(log, Log{"sound busy"});
  sound_busy = 0;
  EXPECT_EQ(step(2), 3u);
  EXPECT_EQ(log, (Log{"sound busy", "overlay id", "read"}));

  loading = 1;
  EXPECT_EQ(step(3), 3u);
  EXPECT_EQ(log, Log{"overlay status"});
  loading = 0;
  EXPECT_EQ(step(3), 4u);
  EXPECT_EQ(log, (Log{"overlay status", "overlay id", "install"}));

  EXPECT_EQ(step(4), 5u);  // alone: nobody to wait for
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(5), 5u);  // the set-up moves the mode itself
  EXPECT_EQ(log, Log{"set-up"});
  EXPECT_EQ(step(6), 6u);  // past the steps: nothing
  EXPECT_TRUE(log.empty());
}

TEST_F(MonsterDataLoadTest, NetworkPlayAnnouncesAndWaitsForThePeers) {
  network(true);
  EXPECT_EQ(step(3), 4u);
  EXPECT_EQ(log, (Log{"overlay status", "overlay id", "install", "announce"}));
  peers = 0;
  EXPECT_EQ(step(4), 4u);
  EXPECT_EQ(log, Log{"peers"});
  peers = 1;
  EXPECT_EQ(step(4), 5u);
  // A kind without an overlay goes from the sound set straight to the wait, announced.
  overlay = 0xFFFF;
  EXPECT_EQ(step(2), 4u);
  EXPECT_EQ(log, (Log{"sound busy", "overlay id", "announce"}));
  network(false);
  EXPECT_EQ(step(2), 4u);
  EXPECT_EQ(log, (Log{"sound busy", "overlay id"}));
}

}  // namespace
