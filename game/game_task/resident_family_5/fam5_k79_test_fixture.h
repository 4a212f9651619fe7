// The fixture of the kind-79 class's tests: the flying actors' fixture with fakes of the status
// ticks, vitals, death and effect services the class's update, death and motion methods call.
#pragma once

#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace fam5_flight_test {

// Made-up guest addresses. SetUp stores them in the game's pointer words, so the code under test
// loads them as it would real objects, and the fakes compare its arguments with them.
constexpr u32 PLAY_STATE = 0x08CA0000;
constexpr u32 SOUND_MANAGER = 0x08CC0000;

// The fakes read the answer members below when they are called, not when they are installed, so a
// test can change an answer between two updates without setting up again.
class Fam5K79Test : public Fam5FlightTest {
 protected:
  void SetUp() override {
    // Must run before the stores and fakes below, which build on the base fixture.
    Fam5FlightTest::SetUp();
    psp_store_u32(0x08A62C7C, PLAY_STATE);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    simple(gt::actor_status_tick::address, "tick");
    simple(gt::actor_update_state_flags_b::address, "flags");
    simple(gt::actor_reset_step_timer_a::address, "timer_a");
    simple(gt::actor_reset_step_timer_b::address, "timer_b");
    simple(gt::actor_reset_step_timer_c::address, "timer_c");
    simple(gt::actor_countdown_1912_tick::address, "1912");
    simple(gt::actor_clear_bytes_975_1555::address, "clear975");
    simple(gt::actor_create_linked_object::address, "link+");
    simple(gt::actor_release_linked_object::address, "link-");
    // Logs the call and answers with linked_left, so a test decides what the caller sees.
    fake_fn(gt::actor_update_linked_object::address, [this] {
      actor_arg();
      add("link~");
      reg(R_V0) = linked_left;
    });
    fake_fn(gt::actor_status_flag_update::address, [this] {
      actor_arg();
      add("statusflags " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(gt::actor_update_vitals::address, [this] {
      actor_arg();
      // Ties this fake to a caller whose frame keeps the vitals byte at sp + 28, as
      // fam5_k79_update does. Moving that byte means changing this check.
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28);
      add("vitals");
      reg(R_V0) = vitals;
    });
    fake_fn(gt::actor_set_1408_from_kind::address, [this] {
      actor_arg();
      add("1408 " + n(reg(R_A1)));
    });
    fake_fn(gt::actor_set_status::address, [this] {
      actor_arg();
      add("status " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(eb::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      add("rseq");
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      reg(R_V0) = goes_on;
    });
    // Adds no log entry, so the sound tests' logs hold cues alone.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      actor_arg();
      reg(R_V0) = matches;
    });
  }

  // 0xFF is past the 19 reaction entries, so an update has no reaction unless a test sets a code.
  u32 vitals = 0xFF;     // the reaction code
  u32 linked_left = 1;   // actor_update_linked_object's answer
  u32 goes_on = 1;       // record_mode46_value's answer
  // The sound switch refreshes its bank only on 1, so the default takes that path.
  u32 matches = 1;       // actor_id666_matches_record's answer
};

}  // namespace fam5_flight_test
