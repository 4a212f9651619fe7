// The GE command processor, its statistics and its diagnostics.
#include "host/graphics/ge_cmd.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/ge_texture.h"
#include "host/graphics/ge_vertex.h"
#include "host/graphics/render.h"
#include "host/platform/process.h"

ge_registers g_ge;
ge_statistics g_ge_stats;

namespace {

constexpr int DUMP_TEXTURE_LIMIT = 64;
// A dumped texture larger than this is listed but not written: the size field allows 32768 x
// 32768, a multi-gigabyte file the GE never draws from.
constexpr u32 DUMP_TEXTURE_MAX_SIDE = 1024;

constexpr u32 CMD_SIGNAL = 0x0E;

diag_limit s_unmapped_report{"ge", "GE transfers to unmapped addresses", 8};

u32 s_watch_address = 0;
diag_limit s_watch_report{"ge watch", "GE watch hits", 4};

bool s_trace_trx = false;

// The dump.
bool s_dump_env_read = false;
std::FILE* s_dump_file = nullptr;
u64 s_dump_first = 0;
u64 s_dump_count = 0;
u64 s_dump_last_run = 0;
bool s_dump_have_matrices = false;
f32 s_dump_world[12];
f32 s_dump_view[12];
f32 s_dump_proj[16];
u32 s_dump_textures[DUMP_TEXTURE_LIMIT];
int s_dump_texture_count = 0;

constexpr const char* KIND_NAMES[8] = {"points",         "lines",        "line-strip", "triangles",
                                       "triangle-strip", "triangle-fan", "sprites",    "?"};

void set_identity_4x3(f32* m) {
  std::memset(m, 0, 12 * sizeof(f32));
  m[0] = m[4] = m[8] = 1.0f;
}

// Specular power and spot exponents: the GE keeps four mantissa bits and saturates large values.
f32 limit_power(u32 argument) {
  const f32 f = ge_float24(argument);
  if (std::isnan(f)) return std::signbit(f) ? 0.0f : 496.0f;
  if (f >= 512.0f) return 496.0f;
  u32 bits;
  std::memcpy(&bits, &f, 4);
  bits &= 0xFFF80000u;
  f32 r;
  std::memcpy(&r, &bits, 4);
  return r;
}

u32 list_address(const ge_list& l, u32 argument) { return ((argument | l.base) + l.offset) & 0x0FFFFFFFu; }

void set_target() {
  render_current()->set_target(0x04000000u + (g_ge.fb_addr & 0x1FFFFFu), g_ge.fb_stride, g_ge.fb_format);
}

void report_unmapped(const ge_list& l, const char* what, u32 at, u32 target, u32 word) {
  if (!s_unmapped_report.print_next()) return;
  std::fprintf(stderr, "ge: %s at 0x%08X to unmapped 0x%08X (word 0x%08X, base 0x%08X, offset 0x%08X)\n", what, at,
               target, word, l.base, l.offset);
  std::fprintf(stderr, "ge: list %u started at 0x%08X; last transfers (C call, J jump, R ret, S signal, T stall resume):\n",
               l.id, l.start);
  ge_flow_print(stderr);
}

void end_list(ge_list& l) {
  l.done = 1;
  l.in_use = 0;
}

void block_transfer(u32 argument) {
  const u32 bytes = (argument & 1) ? 4 : 2;
  const u32 src = ((g_ge.trx_src_width & 0xFF0000u) << 8) | (g_ge.trx_src & 0xFFFFF0u);
  const u32 dst = ((g_ge.trx_dst_width & 0xFF0000u) << 8) | (g_ge.trx_dst & 0xFFFFF0u);
  const u32 src_stride_w = g_ge.trx_src_width & 0x7F8u;
  const u32 dst_stride_w = g_ge.trx_dst_width & 0x7F8u;
  const u32 src_stride = src_stride_w <= 1024 ? src_stride_w : 0;
  const u32 dst_stride = dst_stride_w <= 1024 ? dst_stride_w : 0;
  const u32 sx = g_ge.trx_src_pos & 0x3FF, sy = (g_ge.trx_src_pos >> 10) & 0x3FF;
  const u32 dx = g_ge.trx_dst_pos & 0x3FF, dy = (g_ge.trx_dst_pos >> 10) & 0x3FF;
  const u32 width = (g_ge.trx_size & 0x3FF) + 1, height = ((g_ge.trx_size >> 10) & 0x3FF) + 1;
  if (s_trace_trx) {
    std::fprintf(stderr, "ge: block transfer 0x%08X (%u,%u) stride %u -> 0x%08X (%u,%u) stride %u, %ux%u x%u bytes\n",
                 src, sx, sy, src_stride, dst, dx, dy, dst_stride, width, height, bytes);
  }
  const u64 row_bytes = static_cast<u64>(width) * bytes;
  for (u32 k = 0; k < height; ++k) {
    const u32 s = src + (sx + (sy + k) * src_stride) * bytes;
    const u32 d = dst + (dx + (dy + k) * dst_stride) * bytes;
    const u8* sp = psp_mem_translate(s, row_bytes);
    u8* dp = psp_mem_translate(d, row_bytes);
    if (sp == nullptr || dp == nullptr) break;
    std::memmove(dp, sp, row_bytes);
    g_ge_stats.transfer_bytes += row_bytes;
  }
  ++g_ge_stats.transfers;
}

void load_clut(u32 argument) {
  u32 n = (argument & 0x3F) * 32;
  if (n > GE_CLUT_BYTES) n = GE_CLUT_BYTES;
  if (n == 0) return;
  if (const u8* p = psp_mem_translate(g_ge.clut_addr, n)) {
    std::memcpy(g_ge.clut, p, n);
    return;
  }
  for (u32 i = 0; i < n; ++i) g_ge.clut[i] = static_cast<u8>(psp_load_u8(g_ge.clut_addr + i));
}

void apply_watch(const ge_list& l, u32 at, u32 word) {
  if (!s_watch_report.print_next()) return;
  std::fprintf(stderr, "ge watch: list %u (started 0x%08X, list #%llu) at 0x%08X, word 0x%08X; last transfers:\n", l.id,
               l.start, static_cast<unsigned long long>(g_ge_stats.list_runs), at, word);
  ge_flow_print(stderr);
  std::fprintf(stderr, "  words from 0x%08X:", at);
  for (u32 i = 0; i < 16; ++i) std::fprintf(stderr, " %08X", psp_load_u32(at + i * 4));
  std::fprintf(stderr, "\n");
}

// END after a SIGNAL: the signal's behaviour byte turns the pair into a jump, call or return.
void end_after_signal(ge_list& l, u32 signal_word, u32 end_word, u32 end_at) {
  const u32 b = (signal_word >> 16) & 0xFF;
  const u32 signal_at = g_ge_stats.last_addr[CMD_SIGNAL];
  u32 t = ((signal_word & 0xFFFF) << 16) | (end_word & 0xFFFC);
  if (b == 0x13 || b == 0x14) t += signal_at;
  if (b == 0x15 || b == 0x16) t = (((t & 0xFFFFFF) | l.base) + l.offset) & 0x0FFFFFFFu;
  if (b == 0x12) {
    if (l.depth > 0) {
      --l.depth;
      const ge_call_frame& f = l.stack[l.depth];
      l.pc = f.ret;
      l.offset = f.offset;
      l.base = f.base;
    }
    return;
  }
  if (b < 0x10 || b > 0x16) return;
  if (psp_mem_translate(t, 4) == nullptr) return;
  if (b == 0x11 || b == 0x14 || b == 0x16) {
    if (l.depth >= GE_CALL_DEPTH) return;
    l.stack[l.depth++] = {end_at + 4, l.offset, l.base};
  }
  ge_flow_note(signal_at, t, 'S');
  l.pc = t;
}

// Executes one command word; false when the list ended.
bool execute(ge_list& l, u32 word, u32 at, u32 previous) {
  const u32 cmd = word >> 24;
  const u32 arg = word & 0xFFFFFF;
  ge_registers& g = g_ge;
  ge_render_state& rs = g.rs;
  switch (cmd) {
    case 0x00:
    case 0x09:
      break;
    case 0x01:
      g.vertex_addr = list_address(l, arg);
      break;
    case 0x02:
      g.index_addr = list_address(l, arg);
      break;
    case 0x04: {
      const u32 kind = (arg >> 16) & 7, count = arg & 0xFFFF;
      ++g_ge_stats.prims[kind];
      g_ge_stats.vertices += count;
      ge_draw_prim(kind, count);
      break;
    }
    case 0x05:
    case 0x06:
      ++g_ge_stats.prims[GE_PRIM_TRIANGLES];
      break;
    case 0x08:
    case 0x0A: {
      const u32 target = list_address(l, arg & ~3u);
      const bool call = cmd == 0x0A;
      if (psp_mem_translate(target, 4) == nullptr) {
        report_unmapped(l, call ? "CALL" : "JUMP", at, target, word);
        end_list(l);
        return false;
      }
      if (call && l.depth < GE_CALL_DEPTH) l.stack[l.depth++] = {at + 4, l.offset, l.base};
      ge_flow_note(at, target, call ? 'C' : 'J');
      l.pc = target;
      break;
    }
    case 0x0B:
      if (l.depth == 0) {
        ge_flow_note(at, 0, 'R');
      } else {
        const ge_call_frame& f = l.stack[--l.depth];
        ge_flow_note(at, f.ret, 'R');
        l.pc = f.ret;
        l.offset = f.offset;
        l.base = f.base;
      }
      break;
    case 0x0C:
      if ((previous >> 24) != CMD_SIGNAL) {
        end_list(l);
        return false;
      }
      end_after_signal(l, previous, word, at);
      break;
    case 0x0E: {
      const u32 b = (arg >> 16) & 0xFF;
      if (b == 1 || b == 2) {
        if (const ge_callback_slot* s = ge_callback_slot_in_use(l.callback_slot)) {
          ge_queue_callback(s->signal_fn, arg & 0xFFFF, s->signal_arg, l.pc);
        }
      }
      break;
    }
    case 0x0F:
      ++g_ge_stats.finishes;
      if (const ge_callback_slot* s = ge_callback_slot_in_use(l.callback_slot)) {
        ge_queue_callback(s->finish_fn, arg & 0xFFFF, s->finish_arg, l.pc);
      }
      end_list(l);
      return false;
    case 0x10:
      l.base = g.base = (arg & 0x0F0000u) << 8;
      break;
    case 0x12:
      g.vertex_type = arg;
      break;
    case 0x13:
      l.offset = arg << 8;
      break;
    case 0x14:
      l.offset = at;
      break;
    case 0x17:
      g.lighting_enable = arg & 1;
      break;
    case 0x18:
    case 0x19:
    case 0x1A:
    case 0x1B:
      g.light[cmd - 0x18].enable = arg & 1;
      break;
    case 0x1E:
      rs.tex_enable = arg & 1;
      break;
    case 0x1F:
      rs.fog_enable = arg & 1;
      break;
    case 0x21:
      rs.blend_enable = arg & 1;
      break;
    case 0x22:
      rs.alpha_test_enable = arg & 1;
      break;
    case 0x23:
      rs.depth_test_enable = arg & 1;
      break;
    case 0x2A:
      g.bone_index = arg & 0x7F;
      break;
    case 0x2B:
      if (g.bone_index < 96) g.bones[g.bone_index++] = ge_float24(arg);
      break;
    case 0x2C:
    case 0x2D:
    case 0x2E:
    case 0x2F:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x33:
      g.morph[cmd - 0x2C] = ge_float24(arg);
      break;
    case 0x3A:
      g.world_index = arg & 0xF;
      break;
    case 0x3B:
      if (g.world_index < 12) g.world[g.world_index++] = ge_float24(arg);
      break;
    case 0x3C:
      g.view_index = arg & 0xF;
      break;
    case 0x3D:
      if (g.view_index < 12) g.view[g.view_index++] = ge_float24(arg);
      break;
    case 0x3E:
      g.proj_index = arg & 0xF;
      break;
    case 0x3F:
      if (g.proj_index < 16) g.proj[g.proj_index++] = ge_float24(arg);
      break;
    case 0x40:
      g.texgen_index = arg & 0xF;
      break;
    case 0x41:
      if (g.texgen_index < 12) g.texgen[g.texgen_index++] = ge_float24(arg);
      break;
    case 0x42:
    case 0x43:
    case 0x44:
      g.vp_scale[cmd - 0x42] = ge_float24(arg);
      break;
    case 0x45:
    case 0x46:
    case 0x47:
      g.vp_center[cmd - 0x45] = ge_float24(arg);
      break;
    case 0x48:
      g.tex_scale_u = ge_float24(arg);
      break;
    case 0x49:
      g.tex_scale_v = ge_float24(arg);
      break;
    case 0x4A:
      g.tex_off_u = ge_float24(arg);
      break;
    case 0x4B:
      g.tex_off_v = ge_float24(arg);
      break;
    case 0x4C:
      g.screen_off_x = static_cast<f32>(arg & 0xFFFF) / 16.0f;
      break;
    case 0x4D:
      g.screen_off_y = static_cast<f32>(arg & 0xFFFF) / 16.0f;
      break;
    case 0x50:
      rs.shade_mode = arg & 1;
      break;
    case 0x51:
      g.reverse_normals = arg & 1;
      break;
    case 0x53:
      g.mat_update = arg & 7;
      break;
    case 0x54:
      g.mat_emissive = arg;
      break;
    case 0x55:
      g.mat_ambient = (g.mat_ambient & 0xFF000000u) | arg;
      break;
    case 0x56:
      g.mat_diffuse = arg;
      break;
    case 0x57:
      g.mat_specular = arg;
      break;
    case 0x58:
      g.mat_ambient = (g.mat_ambient & 0x00FFFFFFu) | ((arg & 0xFF) << 24);
      break;
    case 0x5B:
      g.spec_power = limit_power(arg);
      break;
    case 0x5C:
      g.ambient_light = (g.ambient_light & 0xFF000000u) | arg;
      break;
    case 0x5D:
      g.ambient_light = (g.ambient_light & 0x00FFFFFFu) | ((arg & 0xFF) << 24);
      break;
    case 0x5F:
    case 0x60:
    case 0x61:
    case 0x62: {
      ge_light& lt = g.light[cmd - 0x5F];
      lt.computation = arg & 3;
      lt.kind = (arg >> 8) & 3;
      break;
    }
    case 0x87:
    case 0x88:
    case 0x89:
    case 0x8A:
      g.light[cmd - 0x87].spot_exp = limit_power(arg);
      break;
    case 0x8B:
    case 0x8C:
    case 0x8D:
    case 0x8E:
      g.light[cmd - 0x8B].spot_cutoff = ge_float24(arg);
      break;
    case 0x9C:
      g.fb_addr = (g.fb_addr & 0xFF000000u) | arg;
      render_current()->set_target(0x04000000u + (arg & 0x1FFFFFu), g.fb_stride, g.fb_format);
      break;
    case 0x9D:
      g.fb_stride = arg & 0xFFFF;
      g.fb_addr = (g.fb_addr & 0x00FFFFFFu) | ((arg & 0xFF0000u) << 8);
      set_target();
      break;
    case 0x9E:
      g.zbp_word = arg;
      rs.depth_addr = 0x04000000u + (arg & 0x1FFFFFu);
      break;
    case 0x9F:
      g.zbw_word = arg;
      rs.depth_stride = arg & 0xFFFF;
      break;
    case 0xA0:
      g.tex_addr_word = arg;
      rs.tex_addr = ((g.tex_bw_word & 0xFF0000u) << 8) | arg;
      break;
    case 0xA8:
      g.tex_bw_word = arg;
      rs.tex_addr = ((arg & 0xFF0000u) << 8) | g.tex_addr_word;
      rs.tex_buffer_width = arg & 0xFFFF;
      break;
    case 0xB0:
      g.clut_addr = (g.clut_addr & 0xFF000000u) | arg;
      break;
    case 0xB1:
      g.clut_addr = (g.clut_addr & 0x00FFFFFFu) | ((arg & 0x0F0000u) << 8);
      break;
    case 0xB2:
      g.trx_src = arg;
      break;
    case 0xB3:
      g.trx_src_width = arg;
      break;
    case 0xB4:
      g.trx_dst = arg;
      break;
    case 0xB5:
      g.trx_dst_width = arg;
      break;
    case 0xB8:
      rs.tex_width = 1u << (arg & 0xF);
      rs.tex_height = 1u << ((arg >> 8) & 0xF);
      break;
    case 0xC0:
      g.tex_map_mode = arg & 3;
      g.tex_proj_src = (arg >> 8) & 3;
      break;
    case 0xC1:
      g.env_light_u = arg & 3;
      g.env_light_v = (arg >> 8) & 3;
      break;
    case 0xC2:
      rs.tex_swizzled = arg & 1;
      break;
    case 0xC3:
      rs.tex_format = arg & 0xF;
      break;
    case 0xC4:
      load_clut(arg);
      break;
    case 0xC5:
      rs.clut_format = arg & 3;
      rs.clut_shift = (arg >> 2) & 0x1F;
      rs.clut_mask = (arg >> 8) & 0xFF;
      rs.clut_start = (arg >> 16) & 0x1F;
      break;
    case 0xC6:
      rs.tex_min_linear = arg & 1;
      rs.tex_mag_linear = (arg >> 8) & 1;
      break;
    case 0xC7:
      rs.tex_clamp_u = arg & 1;
      rs.tex_clamp_v = (arg >> 8) & 1;
      break;
    case 0xC9:
      rs.tex_func = arg & 7;
      rs.tex_alpha = (arg >> 8) & 1;
      rs.tex_double = (arg >> 16) & 1;
      break;
    case 0xCA:
      rs.tex_env_color = arg;
      break;
    case 0xCD:
      g.fog_end = ge_float24(arg);
      break;
    case 0xCE:
      g.fog_slope = ge_float24(arg);
      break;
    case 0xCF:
      rs.fog_color = arg | 0xFF000000u;
      break;
    case 0xD2:
      g.fb_format = arg & 3;
      set_target();
      break;
    case 0xD3:
      rs.clear_mode = arg & 1;
      rs.clear_color = (arg >> 8) & 1;
      rs.clear_alpha = (arg >> 9) & 1;
      rs.depth_clear = (arg >> 10) & 1;
      break;
    case 0xD4:
      rs.scissor_x1 = arg & 0x3FF;
      rs.scissor_y1 = (arg >> 10) & 0x3FF;
      break;
    case 0xD5:
      rs.scissor_x2 = arg & 0x3FF;
      rs.scissor_y2 = (arg >> 10) & 0x3FF;
      break;
    case 0xDB:
      rs.alpha_test_func = arg & 7;
      rs.alpha_ref = (arg >> 8) & 0xFF;
      rs.alpha_mask = (arg >> 16) & 0xFF;
      break;
    case 0xDE:
      rs.depth_func = arg & 7;
      break;
    case 0xDF:
      rs.blend_src = arg & 0xF;
      rs.blend_dst = (arg >> 4) & 0xF;
      rs.blend_eq = (arg >> 8) & 0xF;
      break;
    case 0xE0:
      rs.blend_fix_a = arg;
      break;
    case 0xE1:
      rs.blend_fix_b = arg;
      break;
    case 0xE7:
      rs.depth_write = 1 - (arg & 1);
      break;
    case 0xEA:
      block_transfer(arg);
      break;
    case 0xEB:
      g.trx_src_pos = arg;
      break;
    case 0xEC:
      g.trx_dst_pos = arg;
      break;
    case 0xEE:
      g.trx_size = arg;
      break;
    default:
      if (cmd >= 0x63 && cmd <= 0x6E) {
        g.light[(cmd - 0x63) / 3].pos[(cmd - 0x63) % 3] = ge_float24(arg);
      } else if (cmd >= 0x6F && cmd <= 0x7A) {
        g.light[(cmd - 0x6F) / 3].dir[(cmd - 0x6F) % 3] = ge_float24(arg);
      } else if (cmd >= 0x7B && cmd <= 0x86) {
        g.light[(cmd - 0x7B) / 3].att[(cmd - 0x7B) % 3] = ge_float24(arg);
      } else if (cmd >= 0x8F && cmd <= 0x9A) {
        ge_light& lt = g.light[(cmd - 0x8F) / 3];
        const u32 which = (cmd - 0x8F) % 3;
        (which == 0 ? lt.ambient : which == 1 ? lt.diffuse : lt.specular) = arg;
      } else {
        ++g_ge_stats.undecoded_total;
        ++g_ge_stats.undecoded[cmd];
        g_ge_stats.undecoded_last_arg[cmd] = arg;
      }
      break;
  }
  return true;
}

void read_dump_env() {
  s_dump_env_read = true;
  const std::string v = platform::env_get("TARROW_GE_DUMP");
  if (v.empty()) return;
  unsigned long long first = 0, count = 4;
  std::sscanf(v.c_str(), "%llu,%llu", &first, &count);
  s_dump_first = first;
  s_dump_count = count;
  if (s_dump_file == nullptr) s_dump_file = std::fopen("ge_dump.txt", "w");
}

void dump_texture(const ge_render_state& rs) {
  for (int i = 0; i < s_dump_texture_count; ++i) {
    if (s_dump_textures[i] == rs.tex_addr) return;
  }
  s_dump_textures[s_dump_texture_count++] = rs.tex_addr;
  char name[64];
  std::snprintf(name, sizeof(name), "ge_tex_%08X_f%d.ppm", rs.tex_addr, static_cast<int>(rs.tex_format));
  const char* result = name;
  if (rs.tex_width > DUMP_TEXTURE_MAX_SIDE || rs.tex_height > DUMP_TEXTURE_MAX_SIDE) {
    result = "too large, not written";
  } else if (std::FILE* f = std::fopen(name, "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", static_cast<int>(rs.tex_width), static_cast<int>(rs.tex_height));
    for (u32 y = 0; y < rs.tex_height; ++y) {
      for (u32 x = 0; x < rs.tex_width; ++x) {
        const u32 c = tex_fetch(rs, static_cast<s32>(x), static_cast<s32>(y));
        const u8 rgb[3] = {static_cast<u8>(c), static_cast<u8>(c >> 8), static_cast<u8>(c >> 16)};
        std::fwrite(rgb, 1, 3, f);
      }
    }
    std::fclose(f);
  } else {
    result = "cannot create";
  }
  ge_dump_printf("  texture 0x%08X fmt %d %dx%d bw %d swz %d clut fmt %d shift %d mask %02X start %d cbp 0x%08X -> %s\n",
                 rs.tex_addr, static_cast<int>(rs.tex_format), static_cast<int>(rs.tex_width),
                 static_cast<int>(rs.tex_height), static_cast<int>(rs.tex_buffer_width),
                 static_cast<int>(rs.tex_swizzled), static_cast<int>(rs.clut_format), static_cast<int>(rs.clut_shift),
                 rs.clut_mask, static_cast<int>(rs.clut_start), g_ge.clut_addr, result);
}

}  // namespace

f32 ge_float24(u32 argument) {
  const u32 bits = argument << 8;
  f32 f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void ge_cmd_init() {
  std::memset(&g_ge, 0, sizeof(g_ge));
  std::memset(&g_ge_stats, 0, sizeof(g_ge_stats));
  ge_registers& g = g_ge;
  g.fb_format = 3;
  set_identity_4x3(g.world);
  set_identity_4x3(g.view);
  set_identity_4x3(g.texgen);
  g.proj[0] = g.proj[5] = g.proj[10] = g.proj[15] = 1.0f;
  for (int b = 0; b < 8; ++b) set_identity_4x3(g.bones + b * 12);
  g.morph[0] = 1.0f;
  g.tex_scale_u = g.tex_scale_v = 1.0f;
  g.mat_ambient = 0xFFFFFFFFu;
  ge_render_state& rs = g.rs;
  rs.tex_width = rs.tex_height = 1;
  rs.tex_alpha = 1;
  rs.clut = g.clut;
  rs.clut_mask = 255;
  rs.alpha_test_func = 1;
  rs.alpha_mask = 255;
  rs.scissor_x2 = 479;
  rs.scissor_y2 = 271;
  rs.depth_write = 1;
  rs.depth_addr = 0x04000000u;

  s_unmapped_report.reset();
  s_watch_report.reset();
  const std::string watch = platform::env_get("TARROW_GE_WATCH");
  s_watch_address = watch.empty() ? 0 : static_cast<u32>(std::strtoul(watch.c_str(), nullptr, 16));
  s_trace_trx = !platform::env_get("TARROW_TRACE_TRX").empty();
  s_dump_last_run = 0;
  s_dump_have_matrices = false;
  s_dump_texture_count = 0;

  ge_texture_reset_stats();
  render_current()->begin_run();
}

void ge_run_list(ge_list& l) {
  ++g_ge_stats.list_runs;
  if (ge_dump_active()) {
    ge_dump_printf("=== run list %u at 0x%08X (lists %llu)\n", l.id, l.pc,
                   static_cast<unsigned long long>(g_ge_stats.list_runs));
  }
  const u32 watch = s_watch_address;
  for (u32 n = 0; n < GE_RUN_LIMIT; ++n) {
    // The stall address and the pc may name the same bytes through different mirrors.
    if (l.stall != 0 && ((l.pc ^ l.stall) & GUEST_ADDR_MASK) == 0) break;
    const u32 at = l.pc;
    const u32 word = psp_load_u32(at);
    l.pc = at + 4;
    ++g_ge_stats.commands;
    g_ge_stats.last_addr[word >> 24] = at;
    if (watch != 0 && at == watch) [[unlikely]]
      apply_watch(l, at, word);
    const u32 previous = l.last_command;
    l.last_command = word;
    if (!execute(l, word, at, previous)) break;
  }
}

u64 ge_command_count() { return g_ge_stats.commands; }
u64 ge_vertex_count() { return g_ge_stats.vertices; }

bool ge_dump_active() {
  if (!s_dump_env_read) read_dump_env();
  if (s_dump_file == nullptr) return false;
  const u64 run = g_ge_stats.list_runs;
  return run >= s_dump_first && run - s_dump_first < s_dump_count;
}

void ge_dump_next_lists(int n) {
  if (!s_dump_env_read) read_dump_env();
  s_dump_first = g_ge_stats.list_runs + 1;
  s_dump_count = static_cast<u64>(n < 1 ? 1 : n);
  if (s_dump_file == nullptr) s_dump_file = std::fopen("ge_dump.txt", "w");
}

void ge_dump_printf(const char* format, ...) {
  if (s_dump_file == nullptr) return;
  va_list ap;
  va_start(ap, format);
  std::vfprintf(s_dump_file, format, ap);
  va_end(ap);
}

void ge_dump_primitive(u32 kind, u32 count, const ge_vertex* vertices) {
  if (s_dump_file == nullptr) return;
  const ge_registers& g = g_ge;
  const ge_render_state& rs = g.rs;
  const u64 run = g_ge_stats.list_runs;
  if (run != s_dump_last_run) {
    ge_dump_printf("=== list %llu\n", static_cast<unsigned long long>(run));
    s_dump_last_run = run;
  }
  if (!s_dump_have_matrices || std::memcmp(s_dump_world, g.world, sizeof(g.world)) != 0 ||
      std::memcmp(s_dump_view, g.view, sizeof(g.view)) != 0 || std::memcmp(s_dump_proj, g.proj, sizeof(g.proj)) != 0) {
    s_dump_have_matrices = true;
    std::memcpy(s_dump_world, g.world, sizeof(g.world));
    std::memcpy(s_dump_view, g.view, sizeof(g.view));
    std::memcpy(s_dump_proj, g.proj, sizeof(g.proj));
    ge_dump_printf("  world");
    for (f32 f : g.world) ge_dump_printf(" %g", f);
    ge_dump_printf("\n  view ");
    for (f32 f : g.view) ge_dump_printf(" %g", f);
    ge_dump_printf("\n  proj ");
    for (f32 f : g.proj) ge_dump_printf(" %g", f);
    ge_dump_printf("\n  vp scale %g %g %g pos %g %g %g off %g %g uv %g %g %g %g\n", g.vp_scale[0], g.vp_scale[1],
                   g.vp_scale[2], g.vp_center[0], g.vp_center[1], g.vp_center[2], g.screen_off_x, g.screen_off_y,
                   g.tex_scale_u, g.tex_scale_v, g.tex_off_u, g.tex_off_v);
    const u32* a = g_ge_stats.last_addr;
    ge_dump_printf("  from: world 0x%08X view 0x%08X proj 0x%08X yscale 0x%08X offy 0x%08X\n", a[0x3B], a[0x3D], a[0x3F],
                   a[0x43], a[0x4D]);
  }
  ge_dump_printf("  %s x%u vtype %06X vaddr %08X fb %08X/%u%s%s%s%s z%d/%d/%d tex %d %08X fmt %d %dx%d fn %d uvmode %d\n",
                 KIND_NAMES[kind & 7], count, g.vertex_type, g.vertex_addr, g.fb_addr, g.fb_stride,
                 rs.clear_mode ? " CLEAR" : "", rs.blend_enable ? " blend" : "",
                 (g.vertex_type & (1u << 23)) ? " through" : "", g.lighting_enable ? " lit" : "",
                 static_cast<int>(rs.depth_test_enable), static_cast<int>(rs.depth_func),
                 static_cast<int>(rs.depth_write), static_cast<int>(rs.tex_enable), rs.tex_addr,
                 static_cast<int>(rs.tex_format), static_cast<int>(rs.tex_width), static_cast<int>(rs.tex_height),
                 static_cast<int>(rs.tex_func), static_cast<int>(g.tex_map_mode));
  if (rs.tex_enable && s_dump_texture_count < DUMP_TEXTURE_LIMIT) dump_texture(rs);
  for (u32 i = 0; i < count && i < 4; ++i) {
    const ge_vertex& v = vertices[i];
    ge_dump_printf("    v%u clip (%g %g %g %g) -> %d %d z %g w %g uv %g %g c %08X fog %g\n", i, v.clip[0], v.clip[1],
                   v.clip[2], v.clip[3], v.r.x, v.r.y, v.r.z, v.r.q, v.r.u, v.r.v, v.r.color, v.r.fog);
  }
  std::fflush(s_dump_file);
}

void ge_print_report(std::FILE* stream) {
  const ge_statistics& s = g_ge_stats;
  auto ull = [](u64 v) { return static_cast<unsigned long long>(v); };
  std::fprintf(stream, "GE: %llu lists, %llu commands, %llu finishes\n", ull(s.list_runs), ull(s.commands),
               ull(s.finishes));
  std::fprintf(stream, "    block transfers %llu, %llu bytes\n", ull(s.transfers), ull(s.transfer_bytes));
  std::fprintf(stream, "    framebuffer 0x%08X stride %u, vertex type 0x%06X\n", g_ge.fb_addr, g_ge.fb_stride,
               g_ge.vertex_type);
  std::fprintf(stream, "    vertices submitted: %llu\n", ull(s.vertices));
  for (int k = 0; k < 8; ++k) {
    if (s.prims[k] != 0) std::fprintf(stream, "    %-15s %llu\n", KIND_NAMES[k], ull(s.prims[k]));
  }
  if (s.undecoded_total != 0) {
    std::fprintf(stream, "    %llu commands not individually decoded:\n", ull(s.undecoded_total));
    for (int c = 0; c < 256; ++c) {
      if (s.undecoded[c] != 0) {
        std::fprintf(stream, "      0x%02X x%-8llu last arg 0x%06X\n", c, ull(s.undecoded[c]), s.undecoded_last_arg[c]);
      }
    }
  }
  render_stats drawn{};
  render_current()->stats(&drawn);
  std::fprintf(stream, "    pixels written: %llu\n", ull(drawn.pixels_written));
  std::fprintf(stream, "    depth: ZBP 0x%06X ZBW 0x%06X, test %s func %d, %llu tested, %llu rejected, %llu cleared\n",
               g_ge.zbp_word, g_ge.zbw_word, g_ge.rs.depth_test_enable ? "on" : "off",
               static_cast<int>(g_ge.rs.depth_func), ull(drawn.depth_tested), ull(drawn.depth_rejected), ull(drawn.depth_cleared));
  if (s.near_clipped != 0 || s.near_dropped != 0) {
    std::fprintf(stream, "    near plane: %llu triangles clipped, %llu wholly behind it (dropped)\n",
                 ull(s.near_clipped), ull(s.near_dropped));
  }
  if (ge_texture_undecoded_texels() != 0) {
    std::fprintf(stream, "    %llu texels in an undecoded format (DXT), drawn magenta\n",
                 ull(ge_texture_undecoded_texels()));
  }
}
