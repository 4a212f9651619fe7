// The fixture of the 2D drawing tests: a GraphicsSystem in guest memory whose list routines are
// fakes with the graphics base's behaviour (the write pointer read and set, the chain append
// recorded with the words it links), a MenuContext, and the stack below the entry sp filled with
// garbage so that a body that reads a frame slot it never wrote is seen.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

class UiDrawTest : public GuestTest {
 public:
  static constexpr u32 GFX = 0x08B00000;
  static constexpr u32 AREA = GFX + GRAPHICS_SYSTEM_LIST_AREAS;
  static constexpr u32 CONTEXT = 0x08A80000;

  // One gfx_chain_append: the command words' address, their count, the chain, and every word
  // from `vertices` words before the commands to their end (as the list held them).
  struct Packet {
    u32 at, count, chain;
    std::vector<u32> words;  // commands only
  };

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA);
    psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 7);
    fake_fn(game::eboot::gfx_chain_append::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      Packet p{reg(R_A1), reg(R_A2), reg(R_A3), {}};
      for (u32 i = 0; i < p.count; ++i) p.words.push_back(psp_load_u32(p.at + 4 * i));
      packets.push_back(p);
      reg(R_V0) = 1;
    });
    fake_fn(game::eboot::gfx_list_ptr_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], GFX);
      guest_regs.r[R_V0] = psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE);
    });
    fake_fn(game::eboot::gfx_list_ptr_set::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], GFX);
      psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, guest_regs.r[R_A1]);
    });
  }

  // A call of a recorded neighbour: its address, a0..t3 and the stack words it takes.
  struct Drawn {
    u32 routine;
    std::vector<u32> args;
    bool operator==(const Drawn&) const = default;
  };

 protected:
  // Fakes the routine at `address`, recording its calls into `drawn`.
  void record(u32 address, u32 stack_words) {
    fake_fn(address, [this, address, stack_words] {
      std::vector<u32> a{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)};
      for (u32 k = 0; k < stack_words; ++k) a.push_back(psp_load_u32(reg(R_SP) + 4 * k));
      drawn.push_back({address, a});
    });
  }
  // Runs `routine` with a0 = the context, a1.. = `args` and the stack words, and checks ra.
  void run(u32 routine, std::vector<u32> args, std::vector<u32> stack = {}) {
    const int regs_[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
    for (std::size_t i = 0; i < args.size(); ++i) reg(regs_[i]) = args[i];
    for (std::size_t i = 0; i < stack.size(); ++i) psp_store_u32(reg(R_SP) + 4 * static_cast<u32>(i), stack[i]);
    reg(R_A0) = CONTEXT;
    call(routine);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  static void sprite_row(u32 n, u32 u, u32 v, u32 w, u32 h, u32 texture, u32 palette) {
    const u32 r = UI_SPRITE_TABLE + 12 * n;
    psp_store_u16(r, static_cast<u16>(u));
    psp_store_u16(r + 2, static_cast<u16>(v));
    psp_store_u16(r + 4, static_cast<u16>(w));
    psp_store_u16(r + 6, static_cast<u16>(h));
    psp_store_u16(r + 8, static_cast<u16>(texture));
    psp_store_u16(r + 10, static_cast<u16>(palette));
  }

  // The words of the list from `from` (a guest address) on.
  static std::vector<u32> list_words(u32 from, u32 n) {
    std::vector<u32> w;
    for (u32 i = 0; i < n; ++i) w.push_back(psp_load_u32(from + 4 * i));
    return w;
  }
  static u32 write_pointer() { return psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE); }

  std::vector<Packet> packets;
  std::vector<Drawn> drawn;
};
