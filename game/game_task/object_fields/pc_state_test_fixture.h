// The fixture of the player character's state step: a local character that reaches the state
// choice, the game data's state table filled with the step's own handler entries, and logged
// fakes of what the step, its handlers and its common end call.
#pragma once

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

class StateTest : public PcLogTest {
 protected:
  using Log = std::vector<std::string>;

  // The handler entries of the state step that the state table names.
  static constexpr u32 SPECIAL_OR_TURN = 0x09a6bb84, ACT_39 = 0x09a6bce0, REACT = 0x09a6bd68,
                       ACT_BY_STATE = 0x09a6c1c0, ACT_19 = 0x09a6c394, ACT_GROUP4 = 0x09a6c470,
                       DEFAULT = 0x09a6c498;
  static constexpr u32 WORK = 0x08C80000, SOUND_MANAGER = 0x08C4F000, SOUND_OBJECT = 0x08C4F800;
  static constexpr u32 DIRECTION = 0x1234;  // +864
  static constexpr u32 TOWARD = 0x1234, AWAY = 0x9234;

  void SetUp() override {
    PcLogTest::SetUp();
    namespace gt = game::game_task;
    namespace eb = game::eboot;
    namespace gs = game::game_sub;
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(SOUND_OBJECT_PTR, SOUND_OBJECT);
    psp_store_u8(PC + 645, 1);
    psp_store_u16(PC + 740, 100);
    psp_store_u16(PC + 864, DIRECTION);
    for (u32 s = 0; s < 32; ++s) psp_store_u32(PC_STATE_STEP_STATE_TABLE + 4 * s, ACT_GROUP4);

    // The step's own calls.
    logged(VT_FN + 124 * 0x10, "impact", {}, [this] { return impact; });
    fake_fn(VT_FN + 104 * 0x10, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("op104 " + num(kit::reg(R_A1)));
      psp_store_u16(PC + 740, psp_load_u16(PC + 740) + kit::reg(R_A1) + hp_extra);
      kit::reg(R_V0) = op104_answer;
    });
    fake_skills();
    fake_fn(eb::player_save_list_contains::address,
            [this] { kit::reg(R_V0) = saves.count(kit::reg(R_A1)) ? 1 : 0; });
    fake_fn(eb::object_flag_word_test::address,
            [this] { kit::reg(R_V0) = ((psp_load_u32(PC + 1740) | status) & kit::reg(R_A1)) ? 1 : 0; });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORK);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      ASSERT_FALSE(draws.empty()) << "an unexpected draw";
      kit::reg(R_V0) = draws.front();
      draws.pop_front();
    });
    logged(eb::object_action0_in_54_122_72::address, "group_b", {}, [this] { return group_b; });
    logged(gt::area_point_slot_announce::address, "announce");
    logged(gt::pc_impact_reaction::address, "impact_reaction", {});
    logged(eb::actor_byte_pair_equals::address, "pair", {R_A1, R_A2}, [this] {
      return pairs.count({kit::reg(R_A1), kit::reg(R_A2)}) ? 1u : 0u;
    });
    logged(gt::pc_state_health_out::address, "health_out", {});
    logged(gs::spawn_class06_at_joint::address, "spawn06", {R_A1, R_A2, R_A3, R_T0});
    logged(gs::spawn_class10_on_entity::address, "spawn10", {R_A2, R_A3, R_T0, R_T1});
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A2), 10u);
      joint_out = kit::reg(R_A1);
    });
    answers(eb::object_sound_flags::address, "flags", 0x44);
    fake_fn(eb::object_sound_request_at::address, [this] {
      EXPECT_EQ(kit::reg(R_A3), 0x44u);
      EXPECT_EQ(kit::reg(R_T1), joint_out);
      EXPECT_EQ(kit::reg(R_A2), 0u);
      EXPECT_EQ(kit::reg(R_T0), 0u);
      EXPECT_EQ(kit::reg(R_T2), 1u);
      EXPECT_EQ(kit::reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(kit::reg(R_SP)), 0u);
      log.push_back("sound " + num(kit::reg(R_A1)));
    });
    logged(gt::pc_status_pair_apply::address, "pair_apply", {R_A1, R_A2});
    logged(gt::cx_counter_max_step::address, "max_step", {R_A1});
    fake_fn(gt::player_effect_mask_update::address, [] { EXPECT_EQ(kit::reg(R_A0), PC); });
    logged(eb::actor_flags_set::address, "flags_set", {R_A1});
    logged(eb::actor_flags_clear::address, "flags_clear", {R_A1});

    // The handlers' and the common end's calls.
    logged(eb::random_pick_two_weighted::address, "pick", {R_A1, R_A2, R_A3, R_T0}, [this] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_MANAGER);
      return voice;
    });
    logged(gs::entity_sound_request::address, "voice", {R_A1, R_A2, R_A3, R_T0, R_T1});
    logged(gs::entity_sound_request_alt::address, "voice_alt", {});
    logged(eb::sound_loop_state_end::address, "loop_end", {}, [] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_OBJECT);
      return 0u;
    });
    logged(gt::pc_pending_4422_flush::address, "flush", {});
    logged(gt::pc_action_is_2_22_or_24::address, "is_2_22_24", {}, [this] { return in_22_24; });
    logged(gt::pc_other_player_hold_test::address, "hold_test", {}, [this] { return hold; });
    logged(eb::player_action_pair_test::address, "pair_test", {R_A1}, [this] { return pair_test; });
    fake_fn(gs::code_in_22_to_25::address,
            [] { kit::reg(R_V0) = kit::sub(kit::reg(R_A0) & 0xFF, 22) < 4 ? 1 : 0; });
    logged(gt::pc_busy_test::address, "busy", {}, [this] {
      if (leaves_local) make_remote();
      return busy;
    });
    logged(gt::pc_action_veto_test::address, "veto", {}, [this] { return veto; });
    fake_fn(eb::actor_flag_mask_test::address, [this] { kit::reg(R_V0) = motion_mask & kit::reg(R_A1); });
  }

  void step() {
    reg(R_A0) = PC;
    run(game::game_task::pc_state_step::address);
  }

  // Runs the state step for state `number` with the table entry naming `handler` (a number of
  // 32 or more goes to the default handler), the facing offset and the vital value the step
  // hands over; the log keeps what the handler and the common end call.
  void state(u32 handler, u32 number, u32 offset = 0, s32 vital = 100) {
    if (number < 32) {
      psp_store_u32(PC_STATE_STEP_STATE_TABLE + 4 * number, handler);
    } else {
      EXPECT_EQ(handler, DEFAULT) << "states of 32 and more take the default handler";
    }
    psp_store_u16(PC + 970, number);
    psp_store_u16(PC + 740, static_cast<u16>(vital));
    psp_store_u8(PC + 640, fall);
    // The step hands over ((+500 - +864) & 0xFFFF) + 0x4000 to 16 bits; the high half of +500
    // shows a facing the handler left as it was.
    kept = 0x00770000 | (kit::add(kit::sub(offset, 0x4000), DIRECTION) & 0xFFFF);
    psp_store_u32(PC + 500, kept);
    log.clear();
    step();
    const Log head = {"impact", "flags_set 2", "flags_clear 32768"};
    EXPECT_EQ(Log(log.begin(), log.begin() + std::min(log.size(), head.size())), head);
    log.erase(log.begin(), log.begin() + std::min(log.size(), head.size()));
  }
  u32 facing() { return psp_load_u32(PC + 500); }
  std::string last() const { return log.empty() ? "" : log.back(); }

  u32 kept = 0;  // the facing state() handed over
  u32 impact = 0, group_b = 0, op104_answer = 0, status = 0, hp_extra = 0, joint_out = 0;
  std::set<std::pair<u32, u32>> pairs;
  std::set<u32> saves;
  std::deque<u32> draws;
  u32 fall = 0;  // the fall state state() sets (2 makes the step choose state 2 for most states)
  u32 voice = 33, in_22_24 = 0, hold = 0, pair_test = 0, busy = 0, veto = 0, motion_mask = 0;
  bool leaves_local = false;  // the busy test makes the character another player's
};
