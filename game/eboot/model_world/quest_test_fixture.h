// The fixture of the quest tests: the quest record, the game record and the objects the quest
// code reaches placed at fixed guest addresses, and recording fakes for the neighbours.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/model_world/quest_context.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace quest_test {

namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 CONTEXT = 0x08B00000;
constexpr u32 GAME_STATE = 0x08C00000;
constexpr u32 DEFINITION = QUEST_DATA_AREA + 0x100;
constexpr u32 MENU = 0x08D00000;
constexpr u32 NET = 0x08D10000;
constexpr u32 PLAYERS = 0x08D20000;
constexpr u32 TASK = 0x08D30000;
constexpr u32 CACHE = 0x08D40000;
constexpr u32 WORK_AREA = 0x08D50000;
constexpr u32 FILES = 0x08D60000;
constexpr u32 REGISTRY = 0x08D70000;
constexpr u32 SOUND = 0x08D80000;
constexpr u32 ACTOR = 0x08E00000;   // actors 0x1000 apart
constexpr u32 PLAYER = 0x08E80000;  // player characters 0x1000 apart

// One call of a recording fake: a0-a3 as it saw them; Calls: one callee's calls in call_log.
using Call = call_args;
using Calls = callee_calls;

// A quest message as posted: its first 12 bytes.
using Message = std::array<u16, 6>;

class QuestTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_task::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, CONTEXT);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(NET_OBJECT_PTR, NET);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, TASK);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_HEADER, QUEST_DATA_AREA);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_DATA, QUEST_DATA_AREA);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_RECORD, DEFINITION);
    psp_store_u8(GAME_STATE + GAME_STATE_MODE_BYTE, 2);
  }

  // A fake that logs its calls into call_log and answers v0; `calls` reads them back.
  void record_into(u32 address, Calls& calls, u32 v0 = 0) {
    fake_logged(address, "", [this, v0] { reg(R_V0) = v0; });
    calls.bind(call_log, address);
  }
  Calls& record(u32 address, u32 v0 = 0) {
    auto& calls = logs_.emplace_back();
    record_into(address, calls, v0);
    return calls;
  }

  // net_event_notify into `messages`: the halfwords of every quest message (event 6),
  // {0x100 | event, a2 low, a2 high} for other events.
  void capture_messages() {
    fake_fn(eb::net_event_notify::address, [this] {
      EXPECT_EQ(reg(R_A0), NET);
      Message m{};
      if (reg(R_A1) == NET_EVENT_QUEST_MESSAGE) {
        // 8 bytes; type 16 carries a halfword at +8 and type 20 two more.
        const u32 type = psp_load_u8(reg(R_A2));
        const u32 halfwords = type == 20 ? 6 : type == 16 ? 5 : 4;
        for (u32 k = 0; k < halfwords; ++k) m[k] = static_cast<u16>(psp_load_u16(reg(R_A2) + 2 * k));
        m[0] &= 0xFF;  // byte +1 is not written
      } else {
        m[0] = static_cast<u16>(0x100 | reg(R_A1));
        m[1] = static_cast<u16>(reg(R_A2));
        m[2] = static_cast<u16>(reg(R_A2) >> 16);
      }
      messages.push_back(m);
    });
  }
  std::vector<Message> messages;

  void set_objective(u32 slot, u32 flags, u32 id, u32 count, u32 target) {
    psp_store_u32(CONTEXT + QUEST_CONTEXT_OBJECTIVES + 8 * slot, flags);
    psp_store_u16(CONTEXT + QUEST_CONTEXT_OBJECTIVES + 8 * slot + 4, id);
    psp_store_u16(CONTEXT + QUEST_CONTEXT_OBJECTIVES + 8 * slot + 6, count);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_ADDED_OBJECTIVES + 8 * slot, flags);
    psp_store_u16(CONTEXT + QUEST_CONTEXT_ADDED_OBJECTIVES + 8 * slot + 4, id);
    psp_store_u16(CONTEXT + QUEST_CONTEXT_ADDED_OBJECTIVES + 8 * slot + 6, target);
  }
  u32 objective_flags(u32 slot) { return psp_load_u32(CONTEXT + QUEST_CONTEXT_OBJECTIVES + 8 * slot); }
  s16 objective_count(u32 slot) { return static_cast<s16>(psp_load_u16(CONTEXT + QUEST_CONTEXT_OBJECTIVES + 8 * slot + 6)); }

  // Player p's character at PLAYER + 0x1000 * p, answered by a fake player_table_get for the
  // slots in `present`.
  void fake_players(std::vector<u32> present) {
    fake_fn(eb::player_table_get::address, [this, present] {
      reg(R_V0) = 0;
      for (const u32 p : present) {
        if (reg(R_A1) == p) reg(R_V0) = PLAYER + 0x1000 * p;
      }
      EXPECT_EQ(reg(R_A0), PLAYERS);
    });
  }
  void set_tally(u32 player, u32 k, u32 item, u32 count) {
    psp_store_u16(PLAYER + 0x1000 * player + PLAYER_CHARACTER_TALLIES + 4 * k, item);
    psp_store_u16(PLAYER + 0x1000 * player + PLAYER_CHARACTER_TALLIES + 4 * k + 2, count);
  }

  // The common placement list: one key (area COMMON_AREA) whose group holds the records of
  // `kinds`, closed by -1; record i is at common_record(i).
  static constexpr u32 COMMON_KEYS = QUEST_DATA_AREA + 0x1000;
  static constexpr u32 COMMON_RECORDS = 0x3000;  // offset from QuestData
  static constexpr u32 COMMON_AREA = 0x10;
  static u32 common_record(u32 i) { return QUEST_DATA_AREA + COMMON_RECORDS + PLACEMENT_RECORD_SIZE * i; }
  void set_common_records(std::vector<u32> kinds) {
    psp_store_u32(CONTEXT + QUEST_CONTEXT_PICK_BLOCK, COMMON_KEYS);
    psp_store_u32(COMMON_KEYS + PLACEMENT_KEY_AREA, COMMON_AREA);
    psp_store_u32(COMMON_KEYS + PLACEMENT_KEY_KINDS, 0x2000);
    psp_store_u32(COMMON_KEYS + PLACEMENT_KEY_RECORDS, COMMON_RECORDS);
    psp_store_u32(COMMON_KEYS + PLACEMENT_KEY_SIZE + PLACEMENT_KEY_KINDS, 0);
    kinds.push_back(0xFFFF);
    for (u32 i = 0; i < kinds.size(); ++i) psp_store_u16(common_record(i) + PLACEMENT_RECORD_KIND, kinds[i]);
  }
  // Actor n at ACTOR + 0x1000 * n.
  static u32 actor(u32 n) { return ACTOR + 0x1000 * n; }
  void set_actor(u32 n, u32 kind, u32 slot, u32 serial, u32 area = COMMON_AREA) {
    psp_store_u8(actor(n) + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u16(actor(n) + GAME_ACTOR_TASK_SLOT, slot);
    psp_store_u16(actor(n) + GAME_ACTOR_IDENTITY, serial);
    psp_store_u16(actor(n) + GAME_ACTOR_AREA, area);
  }
  // No key of any level: slot_table_call_if_enabled answers 0.
  Calls key_lookups;
  void no_level_keys() { record_into(eb::slot_table_call_if_enabled::address, key_lookups); }

  void set_phase(u32 phase) { psp_store_u8(GAME_STATE + GAME_STATE_MODE_BYTE, phase); }
  u32 phase() { return psp_load_u8(GAME_STATE + GAME_STATE_MODE_BYTE); }

  u32 run(u32 function, u32 a0 = CONTEXT, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(function);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the return address was not restored";
    return reg(R_V0);
  }

 private:
  std::deque<Calls> logs_{};  // a deque: the references handed out stay valid
};

}  // namespace quest_test
