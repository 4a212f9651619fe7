// The fixture of the state handlers: a stand-in for the state step that builds its 64-byte frame,
// sets the handlers' registers and jumps to a handler, and logged fakes of their neighbours.
#pragma once

#include "game/game_task/object_fields/pc_log_fixture.h"
#include "host/core/function_table.h"

// Runs one state handler at a time on a test character, without the real state step. SetUp
// replaces the handlers' neighbours with fakes, most of them logging their calls, whose answers
// come from the fields below or from guest memory. A test sets those, calls state(), then checks
// the log and the character's stored fields.
class StateTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    namespace gt = game::game_task;
    namespace eb = game::eboot;
    namespace gs = game::game_sub;
    psp_store_u32(0x08A62D8C, 0x08C4F000);
    psp_store_u32(0x08A62D90, 0x08C4F800);
    logged(eb::random_pick_two_weighted::address, "pick", {R_A1, R_A2, R_A3, R_T0}, [this] { return voice; });
    logged(gs::entity_sound_request::address, "voice", {R_A1, R_A2, R_A3, R_T0, R_T1});
    logged(gs::entity_sound_request_alt::address, "voice_alt", {});
    logged(eb::sound_loop_state_end::address, "loop_end", {});
    logged(gt::pc_pending_4422_flush::address, "flush", {});
    logged(gt::pc_action_is_2_22_or_24::address, "is_2_22_24", {}, [this] { return in_22_24; });
    logged(gt::pc_other_player_hold_test::address, "hold_test", {}, [this] { return hold; });
    logged(eb::player_action_pair_test::address, "pair_test", {R_A1}, [this] { return pair_test; });
    fake_skills();
    // Reads the character's live flag word, so a test picks flags by storing at +1740; any shared
    // bit answers 1.
    fake_fn(eb::object_flag_word_test::address,
            [] { kit::reg(R_V0) = (psp_load_u32(PC + 1740) & kit::reg(R_A1)) ? 1 : 0; });
    // The unsigned subtraction makes one compare enough: 25 gives 3 and passes, while 21 wraps to
    // a huge value and fails.
    fake_fn(game::game_sub::code_in_22_to_25::address,
            [] { kit::reg(R_V0) = kit::sub(kit::reg(R_A0) & 0xFF, 22) < 4 ? 1 : 0; });
    logged(gt::pc_busy_test::address, "busy", {}, [this] { return busy; });
    logged(gt::pc_action_veto_test::address, "veto", {}, [this] { return veto; });
    fake_fn(eb::actor_flag_mask_test::address, [this] { kit::reg(R_V0) = motion_mask & kit::reg(R_A1); });
    psp_store_u16(PC + 864, 0x1234);
  }
  // Runs the handler as the state step's jump would, with the facing offset and vital value.
  void state(u32 handler, u32 number, u32 offset = 0, s32 vital = 100) {
    log.clear();
    fake_fn(game::game_task::pc_state_step::address, [handler, number, offset, vital] {
      // Size and save offsets must match what the common end restores and releases; no close
      // follows the dispatch, because the handler's exit does it.
      kit::frame_open(64);
      kit::save(R_RA, 44);
      kit::save(R_S5, 40);
      kit::save(R_S4, 36);
      kit::save(R_S3, 32);
      kit::save(R_S2, 28);
      kit::save(R_S1, 24);
      kit::save(R_S0, 20);
      // The end flag: left at 0 the common end stops the local player's looping sound, and quiet
      // exits set it to 1.
      kit::reg(R_S0) = 0;
      kit::reg(R_S1) = PC;
      kit::reg(R_S2) = number;
      kit::reg(R_S3) = 0;
      kit::reg(R_S4) = number & 0xFFFF;
      kit::reg(R_S5) = offset;
      // A negative vital keeps its bits here; the handler reads v1 as signed, so -5 counts as not
      // living.
      kit::reg(R_V1) = static_cast<u32>(vital);
      psp_dispatch(handler);
    });
    reg(R_A0) = PC;
    run(game::game_task::pc_state_step::address);
  }
  u32 facing() { return psp_load_u32(PC + 500); }
  static constexpr u32 TOWARD = 0x1234, AWAY = 0x9234;

  u32 voice = 33, in_22_24 = 0, hold = 0, pair_test = 0, busy = 0, veto = 0, motion_mask = 0;
};
