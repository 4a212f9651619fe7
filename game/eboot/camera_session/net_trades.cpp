// The record copy of the keyed trade answer: a received roster record into a saved slot, field
// by field, keeping the bytes the slot owns. Only with the CPU token.
#include "game/kit/prelude.h"

#include <initializer_list>

namespace game::eboot {
// 0x0889bcb4 trade_record_copy: a0 destination, a1 source -> v0 a0; field by field, bytes +23
// and +45 to +47 kept. The two loops (+78 to +95 and +96 to +111) copy two bytes a pass in t0.
KIT_ENTRIES(trade_record_copy, inner(0x0889be28), inner(0x0889be54));
KIT_BODY(trade_record_copy) {
  KIT_BEGIN(trade_record_copy);
  {
    const u32 d = reg(R_A0), s = reg(R_A1);
    auto bytes = [d, s](u32 from, u32 to) {
      for (u32 k = from; k < to; ++k) psp_store_u8(d + k, psp_load_u8(s + k));
    };
    auto halves = [d, s](std::initializer_list<u32> at) {
      for (const u32 k : at) psp_store_u16(d + k, psp_load_u16(s + k));
    };
    auto words = [d, s](std::initializer_list<u32> at) {
      for (const u32 k : at) psp_store_u32(d + k, psp_load_u32(s + k));
    };
    bytes(0, 4);
    halves({4});
    bytes(6, 16);
    halves({16, 18, 20});
    bytes(22, 23);
    words({24, 28});
    halves({32, 34});
    bytes(36, 38);
    halves({38});
    bytes(40, 42);
    halves({42});
    bytes(44, 45);
    words({48, 52, 56, 60, 64});
    bytes(68, 78);
  }
  reg(R_T0) = 78;
pairs:;
  KIT_LABEL(0x0889be28);
  psp_store_u8(reg(R_A0) + reg(R_T0), psp_load_u8(reg(R_A1) + reg(R_T0)));
  psp_store_u8(reg(R_A0) + reg(R_T0) + 1, psp_load_u8(reg(R_A1) + reg(R_T0) + 1));
  reg(R_T0) = kit::add(reg(R_T0), 2);
  if (reg(R_T0) < 96) goto pairs;
key:;
  KIT_LABEL(0x0889be54);
  psp_store_u8(reg(R_A0) + reg(R_T0), psp_load_u8(reg(R_A1) + reg(R_T0)));
  psp_store_u8(reg(R_A0) + reg(R_T0) + 1, psp_load_u8(reg(R_A1) + reg(R_T0) + 1));
  reg(R_T0) = kit::add(reg(R_T0), 2);
  if (reg(R_T0) < 112) goto key;
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
