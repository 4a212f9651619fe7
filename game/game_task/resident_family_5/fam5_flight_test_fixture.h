// The fixture of the flying actors' action tests (actions 2 to 4 of the actors that fam5_run_action
// runs): the actor with its change-action method, and fakes of every routine those actions call,
// each writing one line of the update's log.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

namespace fam5_flight_test {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08D10000;
constexpr u32 CHANGE = 0x08D20000;
constexpr u32 MANAGER = 0x08C80000;

using Log = std::vector<std::string>;

inline f32 ld(u32 a) { return psp_load_float(a); }
inline void st(u32 a, f32 v) { psp_store_float(a, v); }

// The public knobs of a test are the fields at the end: which frames count as crossed or reached,
// and what the yaw, count and emit fakes answer. SetUp installs the fakes that read them, so a
// test can change an answer between updates.
class Fam5FlightTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_task::kit_register_module);
    psp_store_u32(ACTOR, VTABLE);
    // The change-action routine is reached through the actor's first word and slot 136 of the
    // table there, so a request is logged only if the code under test makes that indirect call.
    psp_store_u32(VTABLE + 136, CHANGE);
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u16(ACTOR + 188, 1);  // layer 0 playing
    fake_fn(CHANGE, [this] {
      actor_arg();
      add("req " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      actor_arg();
      add("motion " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      actor_arg();
      add("kindmotion " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // A miss also returns a nonzero word, 0x100, so code that tested the whole register would
      // take it for a hit. Frames match exactly, and the question itself is not logged.
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 0x101 : 0x100;  // only the low byte answers
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // Reached means at or before the current frame: with current at 12, frames 10 and 12 are
      // reached and 12.5 is not.
      reg(R_V0) = guest_regs.f[12] <= current ? 0x101 : 0x100;
    });
    simple(gt::fam5_enter_action_2_0::address, "enter20");
    simple(gt::fam5_enter_action_0_1::address, "enter01");
    simple(gt::fam5_hover_bob_reset::address, "bobreset");
    simple(gt::fam5_hover_bob_update::address, "bob");
    simple(gt::fam5_move_by_turned_velocity::address, "turnedmove");
    simple(gt::fam5_curve_motion_step::address, "curvestep");
    simple(gt::actor_begin_action::address, "begin");
    simple(gt::family5b_end_action::address, "end");
    spawner(gt::spawn_task_object_17::address, "spawn17 ");
    spawner(gt::spawn_task_object_29::address, "spawn29 ");
    fake_fn(gt::spawn_task_object_37::address, [this] {
      manager_args();
      add("spawn37 " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(gt::task_objects_count_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      add("count " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
      // The answer is the same for any arguments; the log line is what shows them.
      reg(R_V0) = enough;
    });
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      actor_arg();
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), 0u);
      add("emit");
      // Leaves the handle in the actor, where code that runs after the call can read it.
      psp_store_u8(ACTOR + 1584, emitted);
    });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      actor_arg();
      add("kindfx " + n(reg(R_A1)));
    });
    fake_fn(gs::spawn_class18::address, [this] {
      actor_arg();
      add("c18 " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + f(guest_regs.f[12]) + " " +
          f(guest_regs.f[13]));
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      actor_arg();
      // Clears the seven floats from 576 to 600, so a move in the same update logs the cleared
      // velocities.
      for (u32 o = 576; o < 604; o += 4) psp_store_u32(ACTOR + o, 0);
      add("clearva");
    });
    // Logs the velocities as they stand at the call, so the order of setting a velocity and moving
    // can be checked. The position does not change unless a test's move_hook changes it.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      actor_arg();
      EXPECT_EQ(reg(R_A1), ACTOR + 496);
      add("move " + f(ld(ACTOR + 580)) + " " + f(ld(ACTOR + 584)));
      if (move_hook) move_hook();
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      actor_arg();
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      // Gives the test's chosen yaw for the direction from the actor's position to the point at
      // 1488, without computing it.
      reg(R_V0) = toward;
    });
    fake_fn(gt::spawn_task_object_08::address, [this] {
      manager_args();
      add("spawn08 " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)) + " " +
          n(reg(R_T2)));
    });
    fake_fn(gt::spawn_task_object_34::address, [this] {
      manager_args();
      add("spawn34 " + n(reg(R_A2)));
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      actor_arg();
      add("fclr " + n(reg(R_A1)));
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      actor_arg();
      add("turn " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(gt::fam5_curve_setup::address, [this] {
      actor_arg();
      add("curve " + n(reg(R_A1)));
    });
    fake_fn(gt::actor_set_byte_975::address, [this] {
      actor_arg();
      add("b975 " + n(reg(R_A1)));
    });
    // The angle and matrix routines as the action-dispatch code has them (their own tests hold
    // the VFPU's precision): radians from 16-bit angles, and rotations applied in place.
    fake_fn(gt::angles16_to_radians::address, [this] {
      // The factor is a full turn over 65536, so 16384 becomes about 1.5708. Only the low half of
      // each angle word is read, which makes larger angles wrap.
      for (u32 k = 0; k < 3; ++k) {
        st(reg(R_A0) + 4 * k, static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * k)) * 9.58738e-5f);
      }
      psp_store_u32(reg(R_A0) + 12, 0);
      add("radians");
    });
    // The two numbers are the matrix rows that are mixed; the y rotation uses the opposite sign to
    // the other two.
    rotation(gt::matrix_rotate_y::address, "roty", 0, 2, true);
    rotation(gt::matrix_rotate_x::address, "rotx", 1, 2, false);
    rotation(gt::matrix_rotate_z::address, "rotz", 0, 1, false);
  }
  // Printed as signed, so 0xFFFFFFFF appears as -1 in expected lines.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // The stream prints six significant digits, so values that differ only beyond them give the same
  // text.
  static std::string f(f32 v) {
    std::ostringstream o;
    o << v;
    return o.str();
  }
  void add(const std::string& s) { log.push_back(s); }
  void actor_arg() { EXPECT_EQ(reg(R_A0), ACTOR); }
  void manager_args() {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), ACTOR);
  }
  void simple(u32 address, std::string name) {
    // The name is captured by value because the fake runs long after this function has returned.
    fake_fn(address, [this, name] {
      actor_arg();
      add(name);
    });
  }
  void spawner(u32 address, std::string name) {
    fake_fn(address, [this, name] {
      manager_args();
      add(name + n(reg(R_A2)));
    });
  }
  // The rows i and j of the matrix at a1 (= a0) turned by f12; `y` is the y rotation's sense.
  void rotation(u32 address, std::string name, u32 i, u32 j, bool y) {
    fake_fn(address, [this, name, i, j, y] {
      // The matrix is turned in place, so source and destination must be the same address.
      EXPECT_EQ(reg(R_A0), reg(R_A1));
      const f32 c = std::cos(guest_regs.f[12]), s = std::sin(guest_regs.f[12]);
      for (u32 col = 0; col < 3; ++col) {
        const u32 a = reg(R_A0) + 16 * i + 4 * col, b = reg(R_A0) + 16 * j + 4 * col;
        // Both old values are read before either is stored, since each result needs both. For a
        // quarter turn, up to rounding, the y rotation makes row i the negated row j and row j the
        // old row i; the others make row i row j and row j the negated old row i.
        const f32 ri = ld(a), rj = ld(b);
        st(a, y ? c * ri - s * rj : c * ri + s * rj);
        st(b, y ? s * ri + c * rj : -s * ri + c * rj);
      }
      add(name + " " + f(guest_regs.f[12]));
    });
  }
  // One update of `routine` with a1, a2; the log of what it did.
  Log update(u32 routine, u32 a1 = 0, u32 a2 = 0) {
    // Only the log is emptied. The actor and the fakes' answers carry over, so successive calls
    // play successive updates.
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(routine);
    return log;
  }
  u32 step() { return psp_load_u8(ACTOR + 469); }
  void set_step(u32 s) { psp_store_u8(ACTOR + 469, s); }
  u32 timer() { return psp_load_u32(ACTOR + 1044); }
  void set_timer(u32 c) { psp_store_u32(ACTOR + 1044, c); }
  u32 mode() { return psp_load_u8(ACTOR + 640); }
  // Undoes the playing mark that SetUp puts at 188.
  void end_layer0() { psp_store_u16(ACTOR + 188, 0); }
  void set_motion_code(u32 code) { psp_store_u16(ACTOR + 804, code); }
  f32 height() { return ld(ACTOR + 516); }
  // Sets the actor's own height and the ground level separately; the height above ground is the
  // difference, so place(340, 40) puts it 300 up.
  void place(f32 height, f32 ground) {
    st(ACTOR + 516, height);
    st(ACTOR + 716, ground);
  }
  u32 yaw() { return psp_load_u32(ACTOR + 500); }

  Log log;
  // Frames stay in the set until a test removes them, so one left in is hit again on the next
  // update.
  std::set<f32> crossed;
  f32 current = 0.0f;
  u32 toward = 0;
  u32 enough = 0;     // task_objects_count_at_least's answer
  u32 emitted = 0xFF;  // the handle the emit routine leaves
  // A plain function pointer, so a lambda given here cannot capture anything.
  void (*move_hook)() = nullptr;
};

}  // namespace fam5_flight_test
