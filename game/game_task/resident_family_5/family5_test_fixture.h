// The fixture of the family-5 action tests: the actor with its request operation, and fakes of
// every routine the actions call, each writing one line of the frame's log.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace family5_test {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08D10000;
constexpr u32 REQUEST = 0x08D20000;
constexpr u32 MANAGER = 0x08C80000;
constexpr u32 PLAY_STATE = 0x08CA0000;
constexpr u32 GAME_STATE = 0x08CB0000;
constexpr u32 SOUND_MANAGER = 0x08CC0000;

using Log = std::vector<std::string>;

// Formats a float for a log line with the stream's default six significant digits, so 1.0f reads
// "1" and 0.5f reads "0.5". Expected log strings must use that short form.
std::string f(f32 v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Runs an action routine one frame at a time. SetUp wires the guest pointers and the fakes once; a
// test then sets the step, the counter or an answer field, calls frame() and compares the returned
// log. The step and counter live in the actor's memory, so they carry over from one frame() to the
// next.
class Family5Test : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    // The request is an indirect call through the actor's table at +136, so it is caught only if
    // both this slot and the table pointer at the actor's first word are in place.
    psp_store_u32(VTABLE + 136, REQUEST);
    // Each global pointer cell gets an address of its own, so the a0 checks in the fakes catch a
    // routine that loads the wrong object.
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x08A62C7C, PLAY_STATE);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u16(ACTOR + 188, 1);  // layer 0 playing
    fake_fn(REQUEST, [this] {
      actor_arg();
      add("req " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      actor_arg();
      // The routine that starts a motion keeps its caller's ra in its frame's +12.
      if (saved_ra_check) {
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      }
      add("motion " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    // Writes no log line. It answers 1 once the frame asked for in f12 is at or below `current`:
    // with current at 10, a query for 10 gives 1 and one for 10.5 gives 0.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
    // For these routines only a0 is checked. Further arguments go unlogged and v0 keeps whatever
    // it held.
    simple(gt::actor_begin_action::address, "begin");
    simple(gt::entity_enter_action_0_1::address, "enter01");
    simple(gt::actor_launch_by_direction::address, "launch");
    simple(gt::actor_create_linked_object::address, "link+");
    simple(gt::actor_update_linked_object::address, "link~");
    simple(gt::actor_release_linked_object::address, "link-");
    simple(gt::actor_set_byte_1522_to_5::address, "b1522");
    simple(gt::actor_gauge1_end::address, "gauge1");
    simple(gt::actor_clear_halfwords_1108_1220::address, "clr1108");
    simple(gt::actor_set_size_percent::address, "size");
    simple(eb::actor_clear_velocity_acceleration::address, "clearva");
    fake_fn(gt::spawn_task_object_31::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      add("task31 " + n(reg(R_A2)));
    });
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      actor_arg();
      add("approach " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      reg(R_V0) = approach;
    });
    // Writes no log line, so the bearing shows only in what the routine does with `toward`. The
    // points must be the actor's position and its target point, in that order; a bearing to
    // another point fails here.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      reg(R_V0) = toward;
    });
    fake_fn(gt::actor_apply_gravity::address, [this] {
      actor_arg();
      add("gravity");
      reg(R_V0) = landed;
    });
    fake_fn(gt::actor_set_byte_975::address, [this] {
      actor_arg();
      add("b975 " + n(reg(R_A1)));
    });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      actor_arg();
      add("kindfx " + n(reg(R_A1)));
    });
    // The two float arguments arrive in f12 and f13, outside the integer registers, and close the
    // log line.
    fake_fn(gs::spawn_class18::address, [this] {
      actor_arg();
      add("c18 " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + f(guest_regs.f[12]) + " " +
          f(guest_regs.f[13]));
    });
    fake_fn(eb::actor_flags_set::address, [this] {
      actor_arg();
      add("fset " + n(reg(R_A1)));
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      actor_arg();
      add("fclr " + n(reg(R_A1)));
    });
    fake_fn(gt::actor_set_status::address, [this] {
      actor_arg();
      add("status " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    play_state(eb::record_sequence_step::address, "rseq", nullptr);
    play_state(eb::record_sequence_step_b::address, "rseqb", nullptr);
    // The empty names keep these two queries out of the log. Passing the fields' addresses lets a
    // test change the answers after SetUp.
    play_state(eb::record_kind_mode_check::address, "", &mode_check);
    play_state(eb::record_mode46_value::address, "", &mode_value);
    for (u32 i = 0; i < 4; ++i) {
      const u32 subs[] = {gt::action2_sub0::address, gt::action2_sub1::address, gt::action2_sub2::address,
                          gt::action2_sub3::address};
      // The index is captured by value, so each fake keeps its own number after the loop ends: the
      // third one logs "sub2" and its a1.
      fake_fn(subs[i], [this, i] {
        actor_arg();
        add("sub" + n(i) + " " + n(reg(R_A1)));
      });
    }
    fake_fn(gt::actor_init_bytes_1206_1522::address, [this] {
      actor_arg();
      add("init " + n(reg(R_A1)));
    });
    // a2 is the guest address of four consecutive floats, read during the call; the fifth number
    // logged comes from f12.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      actor_arg();
      add("phase " + n(reg(R_A1)) + " " + f(psp_load_float(reg(R_A2))) + " " + f(psp_load_float(reg(R_A2) + 4)) + " " +
          f(psp_load_float(reg(R_A2) + 8)) + " " + f(psp_load_float(reg(R_A2) + 12)) + " " + f(guest_regs.f[12]));
    });
    // The fifth argument travels in t0. The pick is fixed at 2, which keeps whatever the caller
    // derives from it repeatable.
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      add("pick " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
      reg(R_V0) = 2;
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      actor_arg();
      add("jsound " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 320u);
      reg(R_V0) = flag;
    });
  }
  // Prints the register as signed, so 0xFFFFFFFF appears in a log as "-1".
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  void add(const std::string& s) { log.push_back(s); }
  void actor_arg() { EXPECT_EQ(reg(R_A0), ACTOR); }
  void simple(u32 address, std::string name) {
    fake_fn(address, [this, name] {
      actor_arg();
      add(name);
    });
  }
  // Fakes a routine taking the play state and the actor. `answer` is read at each call, so its
  // target must outlive the fake; when it is null, v0 is left alone.
  void play_state(u32 address, std::string name, u32* answer) {
    fake_fn(address, [this, name, answer] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      if (!name.empty()) add(name);
      if (answer) reg(R_V0) = *answer;
    });
  }
  // One frame of `routine`; the log of what it did.
  Log frame(u32 routine) {
    // Clearing first limits the result to this frame. a0 and a1 are loaded again each time because
    // the previous run may have overwritten them.
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(routine);
    return log;
  }
  u32 step() { return psp_load_u8(ACTOR + 469); }
  void set_step(u32 s) { psp_store_u8(ACTOR + 469, s); }
  // The countdown is read back unsigned: one that has gone to -1 compares equal to 0xFFFFFFFF.
  u32 counter() { return psp_load_u32(ACTOR + 1044); }
  void set_counter(u32 c) { psp_store_u32(ACTOR + 1044, c); }
  // Bit 0 clear is what the routines take as the end of layer 0's motion. The store clears the
  // halfword's other bits as well.
  void end_layer0() { psp_store_u16(ACTOR + 188, 0); }
  void play_layer0() { psp_store_u16(ACTOR + 188, 1); }

  Log log;
  f32 current = 0.0f;
  u32 a1 = 0;
  u32 approach = 0;
  u32 toward = 0;
  u32 landed = 0;
  u32 mode_check = 1;
  u32 mode_value = 0;
  u32 flag = 0;
  // When set, the set-motion fake also checks the return address saved at +12 of its caller's
  // frame.
  bool saved_ra_check = false;
};

}  // namespace family5_test
