// Piecewise-linear evaluation of keyed tables (three floats, two floats, a packed colour, one
// float): sorted keys ended by a sentinel key. Each form has an entry that presets the usual
// sentinel (-1.0 or -1) and goes on into the one that takes it from the caller.
#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/key_table_entry.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MINUS_ONE_BITS = 0xBF800000;  // -1.0f
constexpr u32 ONE_BITS = 0x3F800000;        // 1.0f

f32& fpr(int n) { return guest_regs.f[n]; }

f32 lerp(f32 v, f32 w, f32 f) { return (w - v) * f + v; }

// The float forms' search over entries of SIZE bytes: writes the values through
// write(entry) for an exact key or the sentinel's predecessor, and lerp_write(entry, f) between
// two keys. a1 walks the table and is left at the entry the search stopped on.
template <u32 SIZE, typename Each, typename Write>
void float_search(Each each_pass, Write write) {
  const f32 t = fpr(12), sentinel = fpr(0);
  for (;;) {
    each_pass();
    const u32 e = reg(R_A1);
    const f32 k = psp_load_float(e + KEY_TABLE_ENTRY_KEY);
    if (k == sentinel) {
      write(e - SIZE, e - SIZE, 0.0f, false);
      return;
    }
    if (k == t) {
      write(e, e, 0.0f, false);
      return;
    }
    if (k < t) {
      const f32 n = psp_load_float(e + SIZE + KEY_TABLE_ENTRY_KEY);
      if (t < n) {
        write(e, e + SIZE, (t - k) / (n - k), true);
        return;
      }
    }
    reg(R_A1) = e + SIZE;
  }
}

// Writes COUNT values at out from entry v (or between v and w at f); f0 = the last one.
template <u32 COUNT>
void write_values(u32 out, u32 v, u32 w, f32 f, bool between) {
  for (u32 i = 0; i < COUNT; ++i) {
    const f32 a = psp_load_float(v + KEY_TABLE_ENTRY_VALUES + 4 * i);
    const f32 value = between ? lerp(a, psp_load_float(w + KEY_TABLE_ENTRY_VALUES + 4 * i), f) : a;
    psp_store_float(out + 4 * i, value);
    fpr(0) = value;
  }
}

}  // namespace

// 0x08852114 key_lerp_vec3: the sentinel -1.0.
KIT_BODY(key_lerp_vec3) {
  KIT_ENTER(key_lerp_vec3);
  reg(R_V1) = MINUS_ONE_BITS;
  fpr(0) = std::bit_cast<f32>(MINUS_ONE_BITS);
  KIT_TAIL(key_lerp_vec3_until);
}

// 0x0885211c key_lerp_vec3_until: a1 table of {key, x, y, z}, a2 output, f12 key, f0 sentinel;
// f0 = z written.
KIT_BODY(key_lerp_vec3_until) {
  KIT_ENTER(key_lerp_vec3_until);
  const u32 out = reg(R_A2);
  float_search<KEY_TABLE_ENTRY_SIZE_VEC3>(
      [] {}, [out](u32 v, u32 w, f32 f, bool between) { write_values<3>(out, v, w, f, between); });
  KIT_RETURN();
}

// 0x08852200 key_lerp_vec2: the sentinel -1.0 and 1.0 for the third output word.
KIT_BODY(key_lerp_vec2) {
  KIT_ENTER(key_lerp_vec2);
  reg(R_V1) = MINUS_ONE_BITS;
  fpr(0) = std::bit_cast<f32>(MINUS_ONE_BITS);
  reg(R_A0) = ONE_BITS;
  KIT_TAIL(key_lerp_vec2_until);
}

// 0x0885220c key_lerp_vec2_until: a1 table of {key, x, y}, a2 output (x, y, then a0's word,
// stored on every pass of the search), f12 key, f0 sentinel; f0 = y written.
KIT_BODY(key_lerp_vec2_until) {
  KIT_ENTER(key_lerp_vec2_until);
  const u32 out = reg(R_A2);
  const u32 third = reg(R_A0);
  float_search<KEY_TABLE_ENTRY_SIZE_VEC2>([out, third] { psp_store_u32(out + 8, third); },
                                          [out](u32 v, u32 w, f32 f, bool between) { write_values<2>(out, v, w, f, between); });
  KIT_RETURN();
}

// 0x088522cc key_lerp_rgba: the sentinel -1.
KIT_BODY(key_lerp_rgba) {
  KIT_ENTER(key_lerp_rgba);
  reg(R_V1) = 0xFFFFFFFF;
  KIT_TAIL(key_lerp_rgba_until);
}

// 0x088522d0 key_lerp_rgba_until: a1 table of {s32 key, u32 colour}, a2 key (signed), a3
// output word, v1 sentinel. Each byte lane is interpolated alone and truncated toward zero.
KIT_BODY(key_lerp_rgba_until) {
  KIT_ENTER(key_lerp_rgba_until);
  const u32 t = reg(R_A2), sentinel = reg(R_V1), out = reg(R_A3);
  for (;;) {
    const u32 e = reg(R_A1);
    const u32 k = psp_load_u32(e + KEY_TABLE_ENTRY_KEY);
    if (k == sentinel) {
      psp_store_u32(out, psp_load_u32(e - KEY_TABLE_ENTRY_SIZE_COLOUR + KEY_TABLE_ENTRY_VALUES));
      break;
    }
    if (k == t) {
      psp_store_u32(out, psp_load_u32(e + KEY_TABLE_ENTRY_VALUES));
      break;
    }
    if (kit::slt(k, t)) {
      const u32 n = psp_load_u32(e + KEY_TABLE_ENTRY_SIZE_COLOUR + KEY_TABLE_ENTRY_KEY);
      if (kit::slt(t, n)) {
        const f32 f = static_cast<f32>(kit::as_signed(kit::sub(t, k))) / static_cast<f32>(kit::as_signed(kit::sub(n, k)));
        const u32 c0 = psp_load_u32(e + KEY_TABLE_ENTRY_VALUES),
                  c1 = psp_load_u32(e + KEY_TABLE_ENTRY_SIZE_COLOUR + KEY_TABLE_ENTRY_VALUES);
        u32 colour = 0;
        for (u32 lane = 0; lane < 32; lane += 8) {
          const u32 b0 = (c0 >> lane) & 0xFF, b1 = (c1 >> lane) & 0xFF;
          const u32 d = kit::trunc_w((static_cast<f32>(b1) - static_cast<f32>(b0)) * f);
          colour |= (kit::add(b0, d) & 0xFF) << lane;
        }
        psp_store_u32(out, colour);
        break;
      }
    }
    reg(R_A1) = e + KEY_TABLE_ENTRY_SIZE_COLOUR;
  }
  KIT_RETURN();
}

// 0x08852618 key_lerp_scalar: the sentinel -1.0.
KIT_BODY(key_lerp_scalar) {
  KIT_ENTER(key_lerp_scalar);
  reg(R_V1) = MINUS_ONE_BITS;
  fpr(0) = std::bit_cast<f32>(MINUS_ONE_BITS);
  KIT_TAIL(key_lerp_scalar_until);
}

// 0x08852620 key_lerp_scalar_until: a1 table of {key, value}, a2 output, f12 key, f0 sentinel;
// f0 = the value.
KIT_BODY(key_lerp_scalar_until) {
  KIT_ENTER(key_lerp_scalar_until);
  const u32 out = reg(R_A2);
  float_search<KEY_TABLE_ENTRY_SIZE_SCALAR>(
      [] {}, [out](u32 v, u32 w, f32 f, bool between) { write_values<1>(out, v, w, f, between); });
  KIT_RETURN();
}

}  // namespace game::eboot
