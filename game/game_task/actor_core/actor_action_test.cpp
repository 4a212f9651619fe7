// The actor's action change, action entry and entry reset, and movement by velocity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_task/actor_core/actor_action.h"
#include "game/game_task/actor_core/actor_sync_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// The tests address actor fields by raw byte offsets instead of the GAME_ACTOR_ constants, so a
// constant that moves away from its guest offset makes an expectation fail.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 WORK_AREA = 0x08D80000;
constexpr u32 VT = 0x08C10000;

// Runs the action routines over guest memory, with the eboot routines they call replaced by fakes.
// The fakes check their argument registers and record into draws, log and the two snapshots, from
// which a test reads the order of steps as well as the final state.
class ActorActionTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // network_play and the seeded change both load the work area through this pointer; the
    // random16 fake checks that the loaded value arrives in a0.
    psp_store_u32(0x08A631A0, WORK_AREA);
    // The actor's first word points to its method table, which method() reads before adding the
    // slot offset.
    psp_store_u32(ACTOR, VT);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORK_AREA);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      // The nth draw yields n * 0x1111, so a stored seed tells which draw it came from: 0x1111 for
      // the first, 0x2222 for the second.
      kit::reg(R_V0) = ++draws * 0x1111u;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // Both results have bit 8 set, and only the low byte carries the answer. A caller that
      // tested the whole register would take 0x100 for a match and keep the layers of every pair.
      // The fake compares the bytes in memory, so the new pair has to be stored before the
      // comparisons.
      kit::reg(R_V0) = (psp_load_u8(ACTOR + 664) == kit::reg(R_A1) && psp_load_u8(ACTOR + 665) == kit::reg(R_A2)) ? 0x101 : 0x100;
    });
    fake_fn(eb::actor_layer_motion_timer_update::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      log.push_back("timer");
      // Snapshots taken inside the call, since the final memory can't show whether a field was
      // cleared before or after the timer update.
      layer_byte_at_timer = psp_load_u8(ACTOR + 424);
      flags_at_timer = psp_load_u32(ACTOR + 648);
    });
  }
  // Gives each field a value that differs from what a change writes, so a skipped store is
  // visible. The pair (7, 7) is used by no case, and 0xABCD is none of the values the tests draw
  // as a seed.
  void seed_actor() {
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u8(ACTOR + 424 + i, 9);
      psp_store_u16(ACTOR + 432 + 2 * i, 9);
      psp_store_u16(ACTOR + 440 + 2 * i, 9);
    }
    for (u32 i = 0; i < 3; ++i) psp_store_u8(ACTOR + 469 + i, 5);
    psp_store_u32(ACTOR + 648, 0xFFFFFFFF);
    psp_store_u32(ACTOR + 652, 0xFFFFFFFF);
    psp_store_u8(ACTOR + 664, 7);
    psp_store_u8(ACTOR + 665, 7);
    psp_store_u16(ACTOR + 802, 0xABCD);
    psp_store_u8(ACTOR + 1207, 0);
    psp_store_u8(ACTOR + 1897, 3);
  }
  // set and number are the bytes expected in memory, so a caller that passes wider arguments masks
  // them first. The flag, marker and turning state checks hold whether or not the layers are kept.
  void expect_changed(u32 set, u32 number, bool layers_kept) {
    EXPECT_EQ(psp_load_u8(ACTOR + 664), set);
    EXPECT_EQ(psp_load_u8(ACTOR + 665), number);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u8(ACTOR + 469 + i), 0u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u8(ACTOR + 424 + i), layers_kept ? 9u : 0u) << i;
      EXPECT_EQ(psp_load_u16(ACTOR + 432 + 2 * i), layers_kept ? 9u : 0u) << i;
      EXPECT_EQ(psp_load_u16(ACTOR + 440 + 2 * i), layers_kept ? 9u : 0u) << i;
    }
    // The seeded value was all ones, so what remains is exactly the keep mask: bits 8 and 20.
    EXPECT_EQ(psp_load_u32(ACTOR + 648), 0x00100100u);
    EXPECT_EQ(psp_load_u32(ACTOR + 652), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1207), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1897), 0u);
    EXPECT_EQ(layer_byte_at_timer, layers_kept ? 9u : 0u);  // cleared before the timer update
    EXPECT_EQ(flags_at_timer, 0xFFFFFFFFu);                 // the flags after it
  }
  // Three bytes are enough to notice a change to (3, 4): it would write 3 to the set, 1 to the
  // changed marker and 0 to the turning state.
  void expect_unchanged() {
    EXPECT_EQ(psp_load_u8(ACTOR + 664), 7u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1897), 3u);
  }
  // Rotations as the task's matrix routines make them: R . A into the upper-left 3x3 block.
    void fake_rotation(u32 address, int axis) {
    // Takes the angle in f12, the source matrix in a1 and the destination in a0. Axis 0 is x, 1 is
    // y and the rest is z. Rows are 16 bytes apart, and the fourth row and column are left as they
    // were.
    fake_fn(address, [axis] {
      const f32 c = std::cos(guest_regs.f[12]), s = std::sin(guest_regs.f[12]);
      f32 r[3][3];
      if (axis == 1) {
        const f32 m[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
        std::memcpy(r, m, sizeof r);
      } else if (axis == 0) {
        const f32 m[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
        std::memcpy(r, m, sizeof r);
      } else {
        const f32 m[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
        std::memcpy(r, m, sizeof r);
      }
      // The movement passes the same matrix as source and destination, so the source is copied out
      // and the product finished before anything is stored.
      f32 a[3][3], out[3][3];
      for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 3; ++j) a[i][j] = psp_load_float(kit::reg(R_A1) + 16 * i + 4 * j);
      // The new rotation multiplies from the left. Called for y, x and z in turn, this builds Rz *
      // Rx * Ry, and since the movement multiplies the velocity as a row vector, the velocity is
      // turned about z first, then x, then y.
      for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 3; ++j) out[i][j] = r[i][0] * a[0][j] + r[i][1] * a[1][j] + r[i][2] * a[2][j];
      for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 3; ++j) psp_store_float(kit::reg(R_A0) + 16 * i + 4 * j, out[i][j]);
    });
  }
  u32 draws = 0;
  std::vector<std::string> log;
  u32 layer_byte_at_timer = 0xFFFF;
  u32 flags_at_timer = 0;
};

TEST_F(ActorActionTest, SetActionKeepsLayersOnlyForThreePairs) {
  const struct { u32 set, number; bool kept; } cases[] = {
      {1, 9, false}, {1, 8, true}, {1, 2, true}, {1, 10, true}, {2, 8, false}, {0x1FF, 0x102, false},
  };
  // The pair (2, 8) shows that the set counts as well as the number. 0x1FF and 0x102 are stored as
  // 0xFF and 0x02, so the number matches the kept pair (1, 2) but the set does not, and the layers
  // are cleared.
  for (const auto& c : cases) {
    seed_actor();
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.set;
    reg(R_A2) = c.number;
    run(gt::actor_set_action::address);
    expect_changed(c.set & 0xFF, c.number & 0xFF, c.kept);
    // The unseeded change must leave the action seed alone.
    EXPECT_EQ(psp_load_u16(ACTOR + 802), 0xABCDu);
  }
  EXPECT_EQ(draws, 0u);
}

TEST_F(ActorActionTest, SeededChangeDrawsOneSeed) {
  // The second address is the inner entry of actor_enter_action_with_slots, which tail-calls the
  // seeded change. draws runs on across both rounds, so the expected seeds are 0x1111 and then
  // 0x2222.
  for (u32 entry : {u32{gt::actor_change_action_seeded::address}, 0x09AC8A70u}) {
    seed_actor();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 3;
    reg(R_A2) = 4;
    run(entry);
    expect_changed(3, 4, false);
    EXPECT_EQ(psp_load_u16(ACTOR + 802), draws * 0x1111u);
  }
  EXPECT_EQ(draws, 2u);
}

// Offline, the mode is ignored and the change is seeded. Online, mode 0 changes without a request,
// 1 only requests, 2 requests and changes, 3 and 4 request and change only if +1755 is set, and
// higher modes do nothing. Only the low byte of the mode counts, so 0x104 acts as 4. A sent
// request draws a seed itself, but the actor's own seed takes it only in mode 4.
TEST_F(ActorActionTest, ChangeActionByModeInNetworkPlay) {
  // A networked change of an actor whose changes are sent (bit 0x02 of +1592): with the switch
  // byte +1755 set it is recorded and sent as kind 1 with the copy flag; else nothing.
  const struct { bool online; u32 mode, controlled; bool changes; u32 draws; std::vector<std::string> log; u32 seed; } cases[] = {
      {false, 7, 0, true, 1, {"timer"}, 0x1111},
      {false, 1, 1, true, 1, {"timer"}, 0x1111},
      {true, 0, 0, true, 0, {"timer"}, 0xABCD},
      {true, 1, 1, false, 1, {"send 1 0"}, 0xABCD},
      {true, 2, 0, true, 0, {"timer"}, 0xABCD},
      {true, 3, 1, true, 1, {"send 1 0", "timer"}, 0xABCD},
      {true, 3, 0, false, 0, {}, 0xABCD},
      {true, 4, 1, true, 1, {"send 1 1", "timer"}, 0x1111},
      {true, 0x104, 1, true, 1, {"send 1 1", "timer"}, 0x1111},
      {true, 5, 1, false, 0, {}, 0xABCD},
      {true, 255, 1, false, 0, {}, 0xABCD},
  };
  // The send runs for real: a type-1 message carries its origin byte in the state record it pushes.
  SyncPostRecorder sync;
  sync.install([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); }, WORK_AREA);
  sync.on_post = [this](const SyncPost& p) {
    // The second number is read from the actor at the moment of the post; it is 1 for mode 4 and 0
    // for modes 1 and 3.
    log.push_back("send " + std::to_string(p.type) +
                  (p.type == 1 ? " " + std::to_string(psp_load_u8(ACTOR + 1768 + 2)) : std::string()));
  };
  for (const auto& c : cases) {
    seed_actor();
    // Restarting the count makes the first draw of each row 0x1111, whatever earlier rows drew.
    draws = 0;
    log.clear();
    psp_store_u32(ACTOR + 1592, 0x2);
    psp_store_u8(ACTOR + 1759, 0);
    psp_store_u8(ACTOR + 1760, 0);
    psp_store_u16(ACTOR + 1768, 0);
    psp_store_u16(ACTOR + 1832, 0);
    // Bit 0 alone decides network play; bit 1 stays set in both values to show that it has no say.
    psp_store_u32(WORK_AREA + 0xF7A57C, c.online ? 0x3 : 0x2);
    psp_store_u8(ACTOR + 1755, c.controlled);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 3;
    reg(R_A2) = 4;
    reg(R_A3) = c.mode;
    run(gt::actor_change_action::address);
    if (c.changes) {
      expect_changed(3, 4, false);
    } else {
      expect_unchanged();
    }
    EXPECT_EQ(draws, c.draws) << c.online << " " << c.mode;
    EXPECT_EQ(log, c.log) << c.online << " " << c.mode;
    EXPECT_EQ(psp_load_u16(ACTOR + 802), c.seed) << c.online << " " << c.mode;
    // A send, where there is one, comes first in the log because the request runs before the local
    // change. The request records the pair (3, 4) at +1759 and +1760 even when the actor's current
    // pair stays as it was, as in mode 1.
    const bool sent = !c.log.empty() && c.log[0].rfind("send", 0) == 0;
    EXPECT_EQ(psp_load_u8(ACTOR + 1759), sent ? 3u : 0u) << c.mode;
    EXPECT_EQ(psp_load_u8(ACTOR + 1760), sent ? 4u : 0u) << c.mode;
  }
}

TEST_F(ActorActionTest, EnterActionLinesUpTheSlotsThenCallsTheMethod) {
  fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
    // a1 is loaded with the target point before the branch, so either copy routine receives it.
    EXPECT_EQ(kit::reg(R_A1), ACTOR + 1488);
    log.push_back("a to b");
  });
  // Slot +136 is the method that enters the pair; the fake's address only has to differ from other
  // code.
  psp_store_u32(VT + 136, 0x08F00000);
  fake_fn(0x08F00000, [this] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    // The set, number and a3 must reach the method as they were passed in, although a1 was
    // overwritten for the slot copy.
    log.push_back("enter " + std::to_string(kit::reg(R_A1)) + " " + std::to_string(kit::reg(R_A2)) + " " +
                  std::to_string(kit::reg(R_A3)));
    kit::reg(R_V0) = 0x77;
  });
  // The target triple (kind 14: no handler) and a stale saved copy: resolving the target only
  // refreshes the copy.
  psp_store_u16(ACTOR + 1290, 14);
  psp_store_u16(ACTOR + 1292, 5);
  psp_store_u16(ACTOR + 1294, 6);
  for (u32 controlled : {1u, 0u}) {
    log.clear();
    // 0x99 occurs nowhere in the source triple, so a slot that still holds it was not copied. That
    // is the outcome in the controlled round, where the opposite copy is a fake that moves
    // nothing.
    for (u32 off : {1284u, 1286u, 1288u}) psp_store_u16(ACTOR + off, 0x99);
    psp_store_u8(ACTOR + 1755, controlled);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 2;
    reg(R_A2) = 3;
    reg(R_A3) = 9;
    run(gt::actor_enter_action_with_slots::address);
    EXPECT_EQ(reg(R_V0), 0x77u);
    EXPECT_EQ(log, controlled ? (std::vector<std::string>{"a to b", "enter 2 3 9"})
                              : (std::vector<std::string>{"enter 2 3 9"}));
    // The triples are not in the same order: +1290 goes to +1286, +1292 to +1288 and +1294 to
    // +1284, giving 14, 5 and 6.
    EXPECT_EQ(psp_load_u16(ACTOR + 1286), controlled ? 0x99u : 14u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1288), controlled ? 0x99u : 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1284), controlled ? 0x99u : 6u);
  }
}

TEST_F(ActorActionTest, VirtualSlot116KeepsEveryRegister) {
  psp_store_u32(VT + 116, 0x08F00100);
  fake_fn(0x08F00100, [] {
    EXPECT_EQ(kit::reg(R_A1), 11u);
    EXPECT_EQ(kit::reg(R_A2), 12u);
    EXPECT_EQ(kit::reg(R_T0), 13u);
    kit::reg(R_V0) = 0x99;
  });
  reg(R_A0) = ACTOR;
  reg(R_A1) = 11;
  reg(R_A2) = 12;
  reg(R_T0) = 13;
  run(gt::actor_call_vslot_116::address);
  EXPECT_EQ(reg(R_V0), 0x99u);
  EXPECT_EQ(calls(0x08F00100), 1);
}

TEST_F(ActorActionTest, EntryResetRunsOncePerActionStart) {
  fake_fn(gt::actor_action_step_entry_first::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    // The script field has to be cleared before the first step entry is looked up.
    EXPECT_EQ(psp_load_u16(ACTOR + 1280), 0u);
    kit::reg(R_V0) = 0x08E00040;
  });
  // All low 16 bits are set, so the expected 0xFFEF proves that the reset takes away bit 0x10 and
  // no other.
  psp_store_u32(ACTOR + 1592, 0xFFFF);
  psp_store_u8(ACTOR + 1205, 3);
  psp_store_u8(ACTOR + 1217, 3);
  psp_store_u16(ACTOR + 1912, 3);
  psp_store_u16(ACTOR + 1280, 3);
  psp_store_u32(ACTOR + 1228, 3);
  for (u32 off : {1332u, 1333u, 1338u, 1339u}) psp_store_u8(ACTOR + off, 3);
  psp_store_u16(ACTOR + 1342, 3);
  psp_store_u16(ACTOR + 1344, 3);
  for (int round = 0; round < 2; ++round) {
    reg(R_A0) = ACTOR;
    run(gt::actor_action_entry_reset::address);
    // The count covers both rounds: the first clears bit 0x10, so the second finds it clear and
    // skips the reset.
    EXPECT_EQ(calls(gt::actor_action_step_entry_first::address), 1);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFEFu);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), round == 0 ? 0u : 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1217), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1912), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1280), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1228), 0x08E00040u);
    for (u32 off : {1332u, 1333u, 1338u, 1339u}) EXPECT_EQ(psp_load_u8(ACTOR + off), 0xFFu);
    EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(ACTOR + 1344), 0xFFFFu);
    psp_store_u8(ACTOR + 1205, 4);  // a second call without a new start changes nothing
    psp_store_u32(ACTOR + 1228, 0x08E00040);
  }
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 4u);
}

TEST_F(ActorActionTest, MovementTurnsTheBodyVelocityByTheAngles) {
  fake_fn(gt::angles16_to_radians::address, [] {
    for (u32 i = 0; i < 3; ++i) {
      // The factor is 2 * pi / 65536, so 16384 is a quarter turn. Only the low 16 bits of each
      // word are read, which makes 0x10000, 0x20000 and 0x30000 the same as zero.
      psp_store_float(kit::reg(R_A0) + 4 * i, static_cast<f32>(psp_load_u16(kit::reg(R_A1) + 4 * i)) * 9.58738e-5f);
    }
    // The fourth word lands at +28 of the caller's frame, just below the matrix at +32.
    psp_store_u32(kit::reg(R_A0) + 12, 0);
  });
  fake_rotation(gt::matrix_rotate_x::address, 0);
  fake_rotation(gt::matrix_rotate_y::address, 1);
  fake_rotation(gt::matrix_rotate_z::address, 2);
  constexpr u32 ANGLES = 0x08C20000;
  // The last row fixes the order of the turns: (0, 1, 0) goes to (0, 0, 1) about x and then to (1,
  // 0, 0) about y. With y first it would end at (0, 0, 1).
  const struct { u32 x, y, z; f32 v[3]; f32 d[3]; } cases[] = {
      {0, 0, 0, {1, 2, 3}, {1, 2, 3}},
      {0x10000, 0x20000, 0x30000, {1, 2, 3}, {1, 2, 3}},
      {0, 16384, 0, {0, 0, 1}, {1, 0, 0}},
      {0, 32768, 0, {0, 0, 1}, {0, 0, -1}},
      {16384, 0, 0, {0, 0, 1}, {0, -1, 0}},
      {0, 0, 16384, {1, 0, 0}, {0, 1, 0}},
      {16384, 16384, 0, {0, 1, 0}, {1, 0, 0}},
  };
  for (bool accelerate : {false, true}) {
    for (const auto& c : cases) {
      psp_store_u32(ANGLES, c.x);
      psp_store_u32(ANGLES + 4, c.y);
      psp_store_u32(ANGLES + 8, c.z);
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(ACTOR + 512 + 4 * i, 10.0f);
        psp_store_float(ACTOR + 576 + 4 * i, c.v[i]);
        psp_store_float(ACTOR + 592 + 4 * i, 0.5f);
      }
      reg(R_A0) = ACTOR;
      reg(R_A1) = ANGLES;
      run(accelerate ? u32{gt::actor_move_and_accelerate::address} : u32{gt::actor_move_by_velocity::address});
      for (u32 i = 0; i < 3; ++i) {
        // The expected position is the same with acceleration, because the position moves by the
        // old velocity before the 0.5 is added.
        EXPECT_NEAR(psp_load_float(ACTOR + 512 + 4 * i), 10.0f + c.d[i], 1e-4f) << c.x << " " << c.y << " " << i;
        EXPECT_EQ(psp_load_float(ACTOR + 576 + 4 * i), c.v[i] + (accelerate ? 0.5f : 0.0f));
      }
    }
  }
  // The identity the movement starts from.
  for (u32 i = 0; i < 17; ++i) psp_store_float(0x08C30000 + 4 * i, 7.0f);
  reg(R_A0) = 0x08C30000;
  run(gt::matrix_identity::address);
  // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix stored as 16 consecutive floats.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(0x08C30000 + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(psp_load_float(0x08C30000 + 64), 7.0f);  // nothing past the matrix
}

}  // namespace
