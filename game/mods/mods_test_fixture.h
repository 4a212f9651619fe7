// What the mods' tests share: the installer's image in guest memory, a fixture whose GE enqueue
// fake reads each display list back word for word, fakes of the game's resume points, a seeded
// stack, and register snapshots.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <vector>

#include "game/kit/guest_test.h"
#include "host/mods/mods.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace mods_test {

// Every general register but zero, k0 and k1, with hi and lo: what a firmware call keeps.
constexpr guest_reg_set ALL_CALLER_SAVED = regs(R_V0, R_V1, R_A0, R_A1, R_A2, R_A3, R_AT, R_T0, R_T1, R_T2, R_T3,
                                                R_T4, R_T5, R_T6, R_T7, R_T8, R_T9) |
                                           REG_HI | REG_LO;

// Copies built-in mod `index`'s image to its code address, as the installer does.
inline void install_image(int index) {
  const mod_descriptor& d = mod_builtin_descriptors()[index];
  for (u32 k = 0; k < d.word_count; ++k) psp_store_u32(d.code_address + 4 * k, d.image[k]);
}

// A display list's words up to and including its end command (0x0C000000), at most 64.
inline std::vector<u32> list_words(u32 address) {
  std::vector<u32> words;
  for (u32 k = 0; k < 64; ++k) {
    words.push_back(psp_load_u32((address & ~3u) + 4 * k));
    if (words.back() == 0x0C000000) break;
  }
  return words;
}

// Bank slot of VFPU register S(m)(c)(r).
constexpr int vfpu_slot(int m, int c, int r) { return c * 32 + m * 4 + r; }

struct snapshot {
  std::array<u32, 32> r;
  u32 hi, lo;
  std::array<f32, 128> v;
};
inline snapshot take_snapshot() {
  snapshot s;
  for (int i = 0; i < 32; ++i) s.r[i] = guest_regs.r[i];
  s.hi = guest_regs.hi;
  s.lo = guest_regs.lo;
  for (int i = 0; i < 128; ++i) s.v[i] = guest_regs.v[i];
  return s;
}

// Seeds every general register (but zero and sp) and every VFPU register but those of the view
// matrices the mods read (1 and 7) with distinct values.
inline void seed_registers() {
  for (int i = 1; i < 32; ++i) {
    if (i != R_SP) guest_regs.r[i] = 0x5EED0000u + static_cast<u32>(i);
  }
  guest_regs.hi = 0x5EED0040;
  guest_regs.lo = 0x5EED0041;
  for (int i = 0; i < 128; ++i) {
    const int m = (i / 4) % 8;
    // 1000 and a little: every byte of the bits is non-zero, so a misplaced word read shows.
    if (m != 1 && m != 7) guest_regs.v[i] = std::bit_cast<f32>(0x447A1111u + 0x01010101u * static_cast<u32>(i % 64));
  }
}

// Expects every general register outside `changed` to equal the snapshot's; ra apart (call()
// enters with its own return point, so each test checks ra itself).
inline void expect_kept(const snapshot& before, const snapshot& after, guest_reg_set changed) {
  for (int i = 0; i < 32; ++i) {
    if ((changed >> i & 1) == 0 && i != R_RA) {
      EXPECT_EQ(after.r[i], before.r[i]) << "register " << i;
    }
  }
  if ((changed & REG_HI) == 0) {
    EXPECT_EQ(after.hi, before.hi);
  }
  if ((changed & REG_LO) == 0) {
    EXPECT_EQ(after.lo, before.lo);
  }
}

// Expects every VFPU register outside the matrices in `changed` (bit m = matrix m) and the bank
// slots `also` to be kept.
inline void expect_vfpu_kept(const snapshot& before, const snapshot& after, u32 changed_matrices,
                             std::initializer_list<int> also = {}) {
  for (int m = 0; m < 8; ++m) {
    if (changed_matrices >> m & 1) continue;
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) {
        if (std::find(also.begin(), also.end(), vfpu_slot(m, c, r)) != also.end()) continue;
        EXPECT_EQ(std::bit_cast<u32>(after.v[vfpu_slot(m, c, r)]), std::bit_cast<u32>(before.v[vfpu_slot(m, c, r)]))
            << "S" << m << c << r;
      }
    }
  }
}

// Sets matrix m so that S(m)cr = value(c, r).
template <typename F>
void set_matrix(int m, F value) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) guest_regs.v[vfpu_slot(m, c, r)] = value(c, r);
  }
}

// A mod's test: the main executable registered (its GE enqueue stub leads to the fake below),
// the stack below the test's sp filled with a pattern, and the enqueued lists collected.
class ModTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_hle(game::imports::sceGeListEnQueue::nid, [this] {
      lists.push_back(list_words(reg(R_A0)));
      addresses.push_back(reg(R_A0));
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      reg(R_V0) = 0x77;
    }, {ALL_CALLER_SAVED});
  }
  // The game's code where a hook continues: the registers it arrives with go to `after`.
  void fake_resume(u32 address) {
    fake_fn(address, [this] {
      after = take_snapshot();
      reg(R_RA) = GuestTest::RETURN_POINT;  // back to the test's call
    }, {ALL_CALLER_SAVED});
  }
  void clear_lists() {
    lists.clear();
    addresses.clear();
  }

  std::vector<std::vector<u32>> lists;
  std::vector<u32> addresses;
  snapshot before{}, after{};
};

}  // namespace mods_test
