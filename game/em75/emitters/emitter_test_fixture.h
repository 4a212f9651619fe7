// A fixture for the em75 emitter classes: the object manager, the owner monster, the class
// table with its byte-32 method, the state records, and fakes of the effect spawners that log
// every release with its arguments (the quads read at the moment of the call).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace em75_emitter_test {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace em = game::em75;

// Fixed guest addresses for the memory blocks the tests fill. OBJECT is the object under test;
// SECOND lies 0x1000 bytes above it for a test that needs another. HOOK32 stands for a function
// address: nothing is stored there, only a fake is set on it.
constexpr u32 OBJECT = 0x08A80000, SECOND = 0x08A81000, MANAGER = 0x08A90000, WORK = 0x08AB0000;
constexpr u32 OWNER = 0x08C00000, CLASS = 0x08C18300, HOOK32 = 0x08C18200, GAME_STATE = 0x08D00000;
constexpr u32 RENDER = 0x08D40000;
constexpr u32 OWN_MODEL = 0x08E00000, OWN_DRAW = 0x08E10000;

// Equality is exact in each component, so an expected value must repeat the guest's arithmetic in
// the same order of operations.
struct Quad {
  f32 x, y, z, w;
  bool operator==(const Quad&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Quad& q) {
  return os << "(" << q.x << "," << q.y << "," << q.z << "," << q.w << ")";
}
inline Quad quad_at(u32 a) { return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8), psp_load_float(a + 12)}; }

// One release: the spawner, its register arguments and the quads behind t1, t2, t3; the stack
// words and, where the second word is a spin quad's address, that quad.
struct Release {
  // The spawner fake fills these by position, so a change in the order of the fields must be made
  // there too.
  std::string spawner;
  u32 flags, res_a, res_b, part, life, pos_at, scale_at;
  Quad pos, rot, scale;
  // All four words at sp are read whatever the spawner takes; a caller that stores only two, as
  // the piece emitter does, leaves the last two without meaning.
  u32 words[4];
  Quad spin;
};

class EmitterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    // The byte-32 method is reached in two loads, object to class table and class table to
    // function, so both links are set up here and the fake sits at their end.
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, CLASS);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, OWN_MODEL);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, OWN_DRAW);
    psp_store_u32(CLASS + MANAGED_OBJECT_VT_START_HOOK, HOOK32);
    fake_fn(HOOK32, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("hook32");
    });
    // Any nonzero word makes the record count as set; the state records below pass through their
    // third word.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    // The first draw is 8192, an eighth of a turn, and each later one is 4096 more, so that
    // successive draws can be told apart.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = next_random;
      next_random += 4096;
      log.push_back("random16");
    });
    // Float results go back in f0, not v0.
    fake_fn(eb::random_unit_fraction::address, [this] {
      guest_regs.f[0] = next_unit;
      next_unit += 0.25f;
      log.push_back("unit");
    });
    // This value does not advance: every draw in a test gives the same number unless the test
    // changes it.
    fake_fn(eb::random_signed_fraction::address, [this] {
      guest_regs.f[0] = next_signed;
      log.push_back("signed");
    });
    // The position follows from the joint number, so joint 33 gives (33, 33 + joint_moved, -33).
    // The fourth float is left as it was.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      const f32 j = static_cast<f32>(reg(R_A2));
      psp_store_float(reg(R_A1), j);
      psp_store_float(reg(R_A1) + 4, j + joint_moved);
      psp_store_float(reg(R_A1) + 8, -j);
      log.push_back("joint " + std::to_string(reg(R_A2)));
    });
    // The flag says that the second stack word is the address of a quad to be read as well.
    spawner(gs::managed_object_spawn_effect_a::address, "a", false);
    spawner(gs::managed_object_spawn_effect_b::address, "b", true);
    spawner(gs::managed_object_spawn_effect_c::address, "c", false);
    spawner(gs::managed_object_spawn_effect_d::address, "d", false);
    spawner(gs::spawn_class21::address, "21", true);
    spawner(gs::spawn_class21_b::address, "21b", false);
    // The third word of each record is its own address, which lets state() tell from the object
    // which record was installed.
    for (u32 state : {EM75_CLASS3C_STATE, EM75_CLASS3C_END_STATE, EM75_CLASS3D_STATE, EM75_CLASS3D_NO_SLOT_STATE,
                      EM75_CLASS3D_EMITTER_END_STATE, EM75_CLASS3D_PIECE_END_STATE, EM75_CLASS3E_STATE,
                      EM75_CLASS3E_END_STATE, EM75_CLASS3F_STATE, EM75_CLASS3F_END_STATE, EM75_CLASS49_STATE,
                      EM75_CLASS49_END_STATE}) {
      psp_store_u32(state, 0);
      psp_store_u32(state + 4, 0);
      psp_store_u32(state + 8, state);
    }
  }
  // The quads are copied during the call because the orientation and scale may lie in the caller's
  // stack frame, which is gone once the function returns. The name is kept as a pointer, so pass a
  // literal.
  void spawner(u32 address, const char* name, bool spin) {
    fake_fn(address, [this, name, spin] {
      Release r{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T3),
                quad_at(reg(R_T1)), quad_at(reg(R_T2)), quad_at(reg(R_T3)), {}, {}};
      for (u32 i = 0; i < 4; ++i) r.words[i] = psp_load_u32(reg(R_SP) + 4 * i);
      if (spin) r.spin = quad_at(r.words[1]);
      releases.push_back(r);
      log.push_back(std::string("spawn ") + name);
      reg(R_V0) = 0xFFFFFFFF;  // nothing made: it still counts
    });
  }
  // Log and releases start empty on each run, but the random values carry on from the run before.
  void run(u32 fn, u32 a0 = OBJECT) {
    log.clear();
    releases.clear();
    reg(R_A0) = a0;
    call(fn);
  }
  u32 state() { return psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 8); }
  s32 counter() { return static_cast<s16>(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56)); }
  s32 released() { return static_cast<s16>(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58)); }
  // Same order of operations as turn_radians, which the exact comparisons need: 8192 gives 45
  // degrees, then 0.125 of a turn, then about 0.7854.
  static f32 radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

  std::vector<std::string> log;
  std::vector<Release> releases;
  u32 next_random = 8192;
  f32 next_unit = 0.5f, next_signed = -0.5f, joint_moved = 0.0f;
};

}  // namespace em75_emitter_test
