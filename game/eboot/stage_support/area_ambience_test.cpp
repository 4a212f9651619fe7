// The area object's sounds: the simple table walk, the ambience update with its fixed point,
// looping, periodic and silenced entries, and the stop of all of them, with the sound manager,
// the area manager's loop keeper and the object's virtual operations faked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/eboot/stage_support/stage_support_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08B20000;
constexpr u32 VTABLE = 0x08B21000;
constexpr u32 DESCRIPTOR = 0x08B23000;
constexpr u32 DESC_ENTRIES = 0x08B24000;
constexpr u32 TABLE = 0x08B25000;
constexpr u32 POINT = 0x08B26000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 SOUNDS = 0x08B30000;
constexpr u32 QUIET = 0x08B31000;
constexpr u32 VFN = 0x08B40000;

class AreaAmbienceTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, STATIC_AREA_MANAGER);
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, OBJECT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(EVENT_OBJECT_PTR, QUIET);
    psp_store_u32(DESCRIPTOR + STAGE_DESCRIPTOR_ENTRIES, DESC_ENTRIES);
    virtual_op(AREA_OBJECT_VT_DESCRIPTOR, [this] { reg(R_V0) = DESCRIPTOR; });
    virtual_op(AREA_OBJECT_VT_AMBIENCE_POINT, [this] { reg(R_V0) = point; });
    virtual_op(AREA_OBJECT_VT_SOUND_TABLE, [this] { reg(R_V0) = TABLE; });
    virtual_op(AREA_OBJECT_VT_SOUND_COUNT, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      count_asks += 1;
      reg(R_V0) = count;
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = silenced;
    });
    fake_fn(eb::area_timer_test::address, [this] {
      EXPECT_EQ(reg(R_A0), QUIET);
      log("quiet", {reg(R_A1), reg(R_A2)});
      reg(R_V0) = reg(R_A1) >= quiet_from ? quiet_answer : 0;
    });
    fake_fn(eb::voice_query_positive::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      reg(R_V0) = playing;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("stop", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    // The area manager's loop keeper runs for real: an audible source it has not started yet
    // is started (logged as a start) and its playing flag set.
    fake_fn(eb::positioned_sound_level::address, [this] { reg(R_V0) = 1; });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      const u32 sp = reg(R_SP);
      log("start", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                    psp_load_u32(sp) | psp_load_u32(sp + 4) | psp_load_u8(sp + 8)});
    });
    fake_fn(eb::sound_effect_request_at_b::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("refresh", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                      psp_load_u32(reg(R_SP))});
    });
  }

  void virtual_op(u32 slot, std::function<void()> body) {
    psp_store_u32(VTABLE + slot, VFN + slot * 16);
    fake_fn(VFN + slot * 16, std::move(body));
  }
  void log(const char* what, std::vector<u32> args) { seen.push_back(line(what, args)); }
  static std::string line(const char* what, std::vector<u32> args) {
    std::string l = what;
    for (u32 a : args) l += " " + std::to_string(a);
    return l;
  }
  // Entry i: route, bank 10 + i, sound id, parameter 100 + i.
  static void entry(u32 i, u32 route, u32 id) {
    const u32 e = TABLE + 32 * i;
    psp_store_u32(e + 0, route);
    psp_store_u32(e + 4, 10 + i);
    psp_store_u32(e + 8, id);
    psp_store_u32(e + 12, 100 + i);
  }
  static void desc_entry(u32 i, u32 kind, u32 sub) {
    psp_store_u16(DESC_ENTRIES + 24 * i + 2, kind);
    psp_store_u16(DESC_ENTRIES + 24 * i + 22, sub);
  }
  void run(u32 address) {
    for (u32 t = 0; t < 256; ++t) psp_store_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS + t, 0);
    seen.clear();
    count_asks = 0;
    reg(R_A0) = OBJECT;
    call(address);
  }
  static u32 pos(u32 i) { return TABLE + 32 * i + 16; }
  // What the loop keeper sends for a source it starts.
  static std::string loop(std::vector<u32> args) {
    args.push_back(0);
    return line("start", args);
  }
  static u8 playing_flag(u32 tag) { return psp_load_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS + tag); }

  u32 point = POINT, count = 0, silenced = 0, playing = 1;
  u32 quiet_from = 0xFFFFFFFF, quiet_answer = 1, count_asks = 0;
  std::vector<std::string> seen;
};

TEST_F(AreaAmbienceTest, SimpleWalkKeepsLoopsAndRequestsOneShots) {
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0);
  entry(0, 0, 5);
  entry(1, 30, 6);
  entry(2, 0, 130);  // quiet
  count = 3;
  quiet_from = 120;
  quiet_answer = 0x100;  // only the low byte counts: not quiet
  run(eb::area_object_ambient_sounds_update::address);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      line("quiet", {5, 0}), loop({10, 5, 0, 192, 1, pos(0), 100}),
                      line("quiet", {6, 0}), line("start", {11, 6, 0, 192, 2, pos(1), 101, 0}),
                      line("quiet", {130, 0}), loop({12, 130, 0, 192, 3, pos(2), 102})}));
  EXPECT_EQ(count_asks, 4u);  // once before and after every entry
  EXPECT_EQ(playing_flag(1), 1u);
  EXPECT_EQ(playing_flag(2), 0u);
  quiet_answer = 1;
  run(eb::area_object_ambient_sounds_update::address);
  EXPECT_EQ(seen.size(), 5u);  // the third entry is skipped
  // Silenced: every entry gets the stop, whatever its route.
  silenced = 0x201;
  run(eb::area_object_ambient_sounds_update::address);
  EXPECT_EQ(seen, (std::vector<std::string>{line("stop", {10, 192, 1, 0}), line("stop", {11, 192, 2, 0}),
                                            line("stop", {12, 192, 3, 0})}));
  // In lobby mode the silencing test is skipped.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  run(eb::area_object_ambient_sounds_update::address);
  EXPECT_EQ(calls(eb::byte46_kind_switch::address), 9u);  // three runs before, none now
  EXPECT_EQ(seen.size(), 5u);
  // No entries: no request.
  count = 0;
  run(eb::area_object_ambient_sounds_update::address);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(count_asks, 1u);
}

TEST_F(AreaAmbienceTest, FixedPointIsFoundKeptAndSilenced) {
  desc_entry(0, 23, 1);  // sub-value not 0: passed over
  desc_entry(1, 22, 0);
  desc_entry(2, 23, 0);
  desc_entry(3, 23, 0);
  psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_ENTRY_COUNT, 4);
  count = 0;
  run(eb::area_ambience_update::address);
  EXPECT_EQ(seen, (std::vector<std::string>{loop({6, 17, 0, 192, 0, POINT, 9})}));
  EXPECT_EQ(calls(VFN + AREA_OBJECT_VT_AMBIENCE_POINT * 16), 1u);
  EXPECT_EQ(playing_flag(0), 1u);
  // Modes 5 to 8 silence the point when it plays.
  for (u32 mode : {4u, 5u, 8u, 9u, 0xFFu}) {
    SCOPED_TRACE(mode);
    psp_store_u8(STATE + GAME_STATE_MODE_BYTE, mode);
    for (u32 p : {0u, 1u}) {
      playing = p;
      run(eb::area_ambience_update::address);
      if (mode >= 5 && mode <= 8) {
        EXPECT_EQ(seen, p == 1 ? std::vector<std::string>{line("stop", {6, 192, 0, 0})}
                               : std::vector<std::string>{});
      } else {
        EXPECT_EQ(seen, (std::vector<std::string>{loop({6, 17, 0, 192, 0, POINT, 9})}));
      }
    }
  }
  // A point without a position is skipped; a descriptor without a kind-23 entry runs nothing;
  // lobby mode skips the search.
  psp_store_u8(STATE + GAME_STATE_MODE_BYTE, 0);
  point = 0;
  run(eb::area_ambience_update::address);
  EXPECT_TRUE(seen.empty());
  point = POINT;
  psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_ENTRY_COUNT, 2);
  run(eb::area_ambience_update::address);
  EXPECT_TRUE(seen.empty());
  psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_ENTRY_COUNT, 4);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  const u32 before = calls(VFN + AREA_OBJECT_VT_DESCRIPTOR * 16);
  run(eb::area_ambience_update::address);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(calls(VFN + AREA_OBJECT_VT_DESCRIPTOR * 16), before);
  // A negative count byte ends the search at once.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0);
  psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_ENTRY_COUNT, 0x84);
  run(eb::area_ambience_update::address);
  EXPECT_TRUE(seen.empty());
}

TEST_F(AreaAmbienceTest, TablePassRoutesEveryKindOfEntry) {
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);  // no fixed point
  entry(0, 0, 5);     // looping
  entry(1, 30, 6);    // periodic every 30 frames
  entry(2, 30, 80);   // periodic without a refresh
  entry(3, 7, 7);     // periodic every 7 frames
  entry(4, 0, 125);   // quiet
  count = 5;
  quiet_from = 120;
  psp_store_u32(STATE + 28, 0xFFFF0000 | 60);  // the halfword counts: 60
  run(eb::area_ambience_update::address);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      line("quiet", {5, 1}), loop({10, 5, 0, 192, 1, pos(0), 100}),
                      line("quiet", {6, 1}), line("start", {11, 6, 0, 192, 2, pos(1), 101, 0}),
                      line("refresh", {11, 0, 192, 2, pos(1), 101, 0, 0}),
                      line("quiet", {80, 1}), line("start", {12, 80, 0, 192, 3, pos(2), 102, 0}),
                      line("quiet", {7, 1}), line("refresh", {13, 0, 192, 4, pos(3), 103, 0, 0}),
                      line("quiet", {125, 1})}));
  EXPECT_EQ(count_asks, 6u);
  // Frame 61: no start, the refresh still comes.
  psp_store_u32(STATE + 28, 61);
  count = 3;
  run(eb::area_ambience_update::address);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      line("quiet", {5, 1}), loop({10, 5, 0, 192, 1, pos(0), 100}),
                      line("quiet", {6, 1}), line("refresh", {11, 0, 192, 2, pos(1), 101, 0, 0}),
                      line("quiet", {80, 1})}));
  // Silenced by the game mode: playing sounds are stopped, others left.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0);
  psp_store_u8(DESCRIPTOR + STAGE_DESCRIPTOR_ENTRY_COUNT, 0);
  silenced = 1;
  count = 2;
  playing = 1;
  run(eb::area_ambience_update::address);
  EXPECT_EQ(seen, (std::vector<std::string>{line("stop", {10, 192, 1, 0}), line("stop", {11, 192, 2, 0})}));
  playing = 0;
  run(eb::area_ambience_update::address);
  EXPECT_TRUE(seen.empty());
  // A count of 0 or below ends after the fixed point.
  count = 0xFFFFFFFF;
  silenced = 0;
  run(eb::area_ambience_update::address);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(count_asks, 1u);
}

TEST_F(AreaAmbienceTest, StopAllStopsThePointAndEveryEntry) {
  entry(0, 0, 5);
  entry(1, 30, 6);
  count = 2;
  run(eb::area_ambience_stop_all::address);
  EXPECT_EQ(seen, (std::vector<std::string>{line("stop", {6, 192, 0, 0}), line("stop", {10, 192, 1, 0}),
                                            line("stop", {11, 192, 2, 0})}));
  EXPECT_EQ(count_asks, 3u);
  count = 0;
  run(eb::area_ambience_stop_all::address);
  EXPECT_EQ(seen, (std::vector<std::string>{line("stop", {6, 192, 0, 0})}));
}

}  // namespace
