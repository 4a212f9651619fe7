// The GE command processor and its statistics (the dump, watch and report are in ge_debug.cpp).
#include "host/graphics/ge_cmd.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/graphics/ge_commands.h"
#include "host/graphics/ge_debug.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/ge_texture.h"
#include "host/graphics/ge_vertex.h"
#include "host/graphics/render.h"
#include "host/platform/process.h"

// The registers outlive a list: ge_run_list does not reset them, so a list starts with whatever
// the previous one left. ge_cmd_init is what returns them to their initial values.
ge_registers g_ge;
ge_statistics g_ge_stats;

namespace {

bool s_trace_trx = false;
// ge_cmd_init leaves this hook alone, so resetting the registers does not disconnect the
// callbacks.
ge_callback_hook s_callback_hook = nullptr;

// The matrix is stored as four groups of three: elements 0, 4 and 8 are the diagonal of the 3x3
// part, and 9 to 11, the translation, stay zero.
void set_identity_4x3(f32* m) {
  std::memset(m, 0, 12 * sizeof(f32));
  m[0] = m[4] = m[8] = 1.0f;
}

// Specular power and spot exponents: the GE keeps four mantissa bits and saturates large values.
f32 limit_power(u32 argument) {
  const f32 f = ge_float24(argument);
  // NaN fails every ordered comparison, so without this test it would slip past the limit below
  // and reach the masking. Its sign chooses between the two ends of the range.
  if (std::isnan(f)) return std::signbit(f) ? 0.0f : 496.0f;
  if (f >= 512.0f) return 496.0f;
  u32 bits;
  std::memcpy(&bits, &f, 4);
  // The mask keeps the sign, the eight exponent bits and the top four mantissa bits. For example
  // 10.7 lies between 8 and 16, where the steps are 0.5, and becomes 10.5. Just below 512 the
  // result is 496, the same value the saturation returns.
  bits &= 0xFFF80000u;
  f32 r;
  std::memcpy(&r, &bits, 4);
  return r;
}

// The 24-bit argument gets its upper bits from the base, then the offset is added and the sum
// wraps at 28 bits. Base 0x08000000, argument 0x123456 and offset 0 give 0x08123456.
u32 list_address(const ge_list& l, u32 argument) { return ((argument | l.base) + l.offset) & 0x0FFFFFFFu; }

void set_target() {
  // Only the low 21 bits of the address count, so the target stays within the 2 MB from
  // 0x04000000: 0x00288000 becomes 0x04088000.
  render_current()->set_target(0x04000000u + (g_ge.fb_addr & 0x1FFFFFu), g_ge.fb_stride, g_ge.fb_format);
}

// Callers return false right after this so that ge_run_list stops. A list that merely stalls does
// not come through here and keeps in_use set.
void end_list(ge_list& l) {
  l.done = 1;
  l.in_use = 0;
}

void block_transfer(u32 argument) {
  const u32 bytes = (argument & 1) ? 4 : 2;
  // The width word carries the top address byte in bits 16 to 23, and the low four address bits
  // are dropped. With trx_src 0x123456 and trx_src_width 0x080200 the source is 0x08123450 and the
  // stride 512.
  const u32 src = ((g_ge.trx_src_width & 0xFF0000u) << 8) | (g_ge.trx_src & 0xFFFFF0u);
  const u32 dst = ((g_ge.trx_dst_width & 0xFF0000u) << 8) | (g_ge.trx_dst & 0xFFFFF0u);
  const u32 src_stride_w = g_ge.trx_src_width & 0x7F8u;
  const u32 dst_stride_w = g_ge.trx_dst_width & 0x7F8u;
  // Strides are multiples of 8 pixels. One above 1024 becomes 0, which makes every row of that
  // side use the same memory row.
  const u32 src_stride = src_stride_w <= 1024 ? src_stride_w : 0;
  const u32 dst_stride = dst_stride_w <= 1024 ? dst_stride_w : 0;
  const u32 sx = g_ge.trx_src_pos & 0x3FF, sy = (g_ge.trx_src_pos >> 10) & 0x3FF;
  const u32 dx = g_ge.trx_dst_pos & 0x3FF, dy = (g_ge.trx_dst_pos >> 10) & 0x3FF;
  // Sizes are stored less one, so 479 and 271 mean 480 x 272 and the largest transfer is 1024 x
  // 1024.
  const u32 width = (g_ge.trx_size & 0x3FF) + 1, height = ((g_ge.trx_size >> 10) & 0x3FF) + 1;
  if (s_trace_trx) {
    diag_print("graphics", diag_level::warning,
               "ge: block transfer 0x%08X (%u,%u) stride %u -> 0x%08X (%u,%u) stride %u, %ux%u x%u bytes\n", src, sx,
               sy, src_stride, dst, dx, dy, dst_stride, width, height, bytes);
  }
  const u64 row_bytes = static_cast<u64>(width) * bytes;
  // Each row is translated as a whole. The first row with an unmapped end stops the copy, but the
  // rows before it stay written and counted, and the transfer itself still counts. memmove allows
  // the two ranges of a row to overlap.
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
  // The argument counts blocks of 32 bytes, so 0x20 loads 1024. Six bits could ask for 2016 bytes,
  // hence the cap. A count of zero leaves the old palette, and a short load keeps the bytes beyond
  // it.
  u32 n = (argument & 0x3F) * 32;
  if (n > GE_CLUT_BYTES) n = GE_CLUT_BYTES;
  if (n == 0) return;
  // The usual case: the whole range is mapped in one piece. A range that is mapped only in part
  // falls through to the byte loop, which still picks up the bytes that exist.
  if (const u8* p = psp_mem_translate(g_ge.clut_addr, n)) {
    std::memcpy(g_ge.clut, p, n);
    return;
  }
  // The GE's own read, not the CPU's: a palette address of 0 comes with every direct-colour
  // texture a game binds through a routine that loads a palette whatever the format, and that
  // load draws nothing from the palette. Unmapped bytes read as zero, the value a guest load
  // there gets, but they are no bad guest access: a guest load would report each byte.
  for (u32 i = 0; i < n; ++i) {
    const u8* p = psp_mem_translate(g_ge.clut_addr + i, 1);
    g_ge.clut[i] = p != nullptr ? *p : 0;
  }
}

// END after a SIGNAL: the signal's behaviour byte turns the pair into a jump, call or return.
void end_after_signal(ge_list& l, u32 signal_word, u32 end_word, u32 end_at) {
  const u32 b = (signal_word >> 16) & 0xFF;
  const u32 signal_at = l.signal_at;
  // The two words each supply half of the target. A SIGNAL argument of 0x100890 followed by an END
  // argument of 0x001234 is behaviour 0x10 with target 0x08901234. The two low bits are cleared to
  // keep it word-aligned.
  u32 t = ((signal_word & 0xFFFF) << 16) | (end_word & 0xFFFC);
  // The relative forms count from the SIGNAL word, not from the END. The addition wraps, so a
  // target of 0xFFFFFFF0 goes 16 bytes back.
  if (b == 0x13 || b == 0x14) t += signal_at;
  // These forms keep 24 bits of the target and resolve them against base and offset, as
  // list_address does.
  if (b == 0x15 || b == 0x16) t = (((t & 0xFFFFFF) | l.base) + l.offset) & 0x0FFFFFFFu;
  if (b == 0x12) {
    // With an empty stack the return does nothing, and the list continues with the word after the
    // END.
    if (l.depth > 0) {
      --l.depth;
      const ge_call_frame& f = l.stack[l.depth];
      l.pc = f.ret;
      l.offset = f.offset;
      l.base = f.base;
    }
    return;
  }
  // Behaviours outside the jump group, such as the callback ones, continue after the END, because
  // l.pc already points there.
  if (b < 0x10 || b > 0x16) return;
  // An unmapped target is ignored and the list carries on, unlike JUMP and CALL, which end it.
  if (psp_mem_translate(t, 4) == nullptr) return;
  if (b == 0x11 || b == 0x14 || b == 0x16) {
    if (l.depth >= GE_CALL_DEPTH) return;
    // Offset and base are saved with the return address because the called part may change both.
    // The return address follows the END, so the pair is not run again.
    l.stack[l.depth++] = {end_at + 4, l.offset, l.base};
  }
  ge_flow_note(signal_at, t, 'S');
  l.pc = t;
}

// Executes one command word; false when the list ended.
bool execute(ge_list& l, u32 word, u32 at, u32 previous) {
  // The command is in the top byte and its argument in the low 24 bits. l.pc has already moved
  // past this word, so the control-flow cases simply overwrite it and the others leave it.
  const u32 cmd = word >> 24;
  const u32 arg = word & 0xFFFFFF;
  ge_registers& g = g_ge;
  ge_render_state& rs = g.rs;
  switch (cmd) {
    case GE_CMD_NOP:
    case GE_CMD_BJUMP:
      break;
    case GE_CMD_VADDR:
      // Resolved at once with the base and offset now in force; a later BASE or OFFSET does not
      // move an address already set.
      g.vertex_addr = list_address(l, arg);
      break;
    case GE_CMD_IADDR:
      g.index_addr = list_address(l, arg);
      break;
    case GE_CMD_PRIM: {
      // An argument of 0x040006 is primitive kind 4 with 6 vertices.
      const u32 kind = (arg >> 16) & 7, count = arg & 0xFFFF;
      ++g_ge_stats.prims[kind];
      g_ge_stats.vertices += count;
      ge_draw_prim(kind, count);
      break;
    }
    case GE_CMD_BEZIER:
    case GE_CMD_SPLINE:
      ++g_ge_stats.prims[GE_PRIM_TRIANGLES];
      break;
    case GE_CMD_JUMP:
    case GE_CMD_CALL: {
      const u32 target = list_address(l, arg & ~3u);
      const bool call = cmd == GE_CMD_CALL;
      // Checked before the jump, so the report can name both the command's own address and the bad
      // target, and no words are fetched from there.
      if (psp_mem_translate(target, 4) == nullptr) {
        ge_report_unmapped(l, call ? "CALL" : "JUMP", at, target, word);
        end_list(l);
        return false;
      }
      if (call && l.depth < GE_CALL_DEPTH) l.stack[l.depth++] = {at + 4, l.offset, l.base};
      ge_flow_note(at, target, call ? 'C' : 'J');
      l.pc = target;
      break;
    }
    case GE_CMD_RET:
      // A RET without a matching call is only noted, with target 0, and execution goes on with the
      // next word.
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
    case GE_CMD_END:
      // The previous word comes from the list itself, so a SIGNAL and its END still belong
      // together when the list stalls between them and is run again later.
      if ((previous >> 24) != GE_CMD_SIGNAL) {
        end_list(l);
        return false;
      }
      end_after_signal(l, previous, word, at);
      break;
    case GE_CMD_SIGNAL: {
      // Remembered for the END that follows, which measures relative targets from here.
      l.signal_at = at;
      const u32 b = (arg >> 16) & 0xFF;
      if ((b == 1 || b == 2) && s_callback_hook != nullptr) s_callback_hook(l, false, arg & 0xFFFF);
      break;
    }
    case GE_CMD_FINISH:
      ++g_ge_stats.finishes;
      // The hook runs before end_list, so it sees the list while it is still in use. The list ends
      // here, without reading any word after the FINISH.
      if (s_callback_hook != nullptr) s_callback_hook(l, true, arg & 0xFFFF);
      end_list(l);
      return false;
    case GE_CMD_BASE:
      // Bits 16 to 19 move to bits 24 to 27, so 0x080000 selects 0x08000000. The list's copy
      // resolves addresses and is saved by calls.
      l.base = g.base = (arg & 0x0F0000u) << 8;
      break;
    case GE_CMD_VTYPE:
      g.vertex_type = arg;
      break;
    case GE_CMD_OFFSET:
      l.offset = arg << 8;
      break;
    case GE_CMD_ORIGIN:
      // Sets the offset to the address of the ORIGIN word itself, so later addresses are relative
      // to this place in the list.
      l.offset = at;
      break;
    case GE_CMD_LTE:
      g.lighting_enable = arg & 1;
      break;
    case GE_CMD_LTE0:
    case GE_CMD_LTE1:
    case GE_CMD_LTE2:
    case GE_CMD_LTE3:
      g.light[cmd - GE_CMD_LTE0].enable = arg & 1;
      break;
    case GE_CMD_TME:
      rs.tex_enable = arg & 1;
      break;
    case GE_CMD_FGE:
      rs.fog_enable = arg & 1;
      break;
    case GE_CMD_ABE:
      rs.blend_enable = arg & 1;
      break;
    case GE_CMD_ATE:
      rs.alpha_test_enable = arg & 1;
      break;
    case GE_CMD_ZTE:
      rs.depth_test_enable = arg & 1;
      break;
    case GE_CMD_BOFS:
      g.bone_index = arg & 0x7F;
      break;
    case GE_CMD_BONE:
      // Each value goes to the current index and advances it. BOFS can set up to 127 and the index
      // does not wrap, so the check drops values beyond the eight 12-element matrices. The other
      // matrix uploads work the same way.
      if (g.bone_index < 96) g.bones[g.bone_index++] = ge_float24(arg);
      break;
    case GE_CMD_MW0:
    case GE_CMD_MW1:
    case GE_CMD_MW2:
    case GE_CMD_MW3:
    case GE_CMD_MW4:
    case GE_CMD_MW5:
    case GE_CMD_MW6:
    case GE_CMD_MW7:
      g.morph[cmd - GE_CMD_MW0] = ge_float24(arg);
      break;
    case GE_CMD_WMS:
      g.world_index = arg & 0xF;
      break;
    case GE_CMD_WORLD:
      if (g.world_index < 12) g.world[g.world_index++] = ge_float24(arg);
      break;
    case GE_CMD_VMS:
      g.view_index = arg & 0xF;
      break;
    case GE_CMD_VIEW:
      if (g.view_index < 12) g.view[g.view_index++] = ge_float24(arg);
      break;
    case GE_CMD_PMS:
      g.proj_index = arg & 0xF;
      break;
    case GE_CMD_PROJ:
      // The projection is a full 4x4 matrix, so its limit is 16. A new upload needs PMS first, as
      // the index stays at the end.
      if (g.proj_index < 16) g.proj[g.proj_index++] = ge_float24(arg);
      break;
    case GE_CMD_TMS:
      g.texgen_index = arg & 0xF;
      break;
    case GE_CMD_TMATRIX:
      if (g.texgen_index < 12) g.texgen[g.texgen_index++] = ge_float24(arg);
      break;
    case GE_CMD_XSCALE:
    case GE_CMD_YSCALE:
    case GE_CMD_ZSCALE:
      g.vp_scale[cmd - GE_CMD_XSCALE] = ge_float24(arg);
      break;
    case GE_CMD_XPOS:
    case GE_CMD_YPOS:
    case GE_CMD_ZPOS:
      g.vp_center[cmd - GE_CMD_XPOS] = ge_float24(arg);
      break;
    case GE_CMD_USCALE:
      g.tex_scale_u = ge_float24(arg);
      break;
    case GE_CMD_VSCALE:
      g.tex_scale_v = ge_float24(arg);
      break;
    case GE_CMD_UOFFSET:
      g.tex_off_u = ge_float24(arg);
      break;
    case GE_CMD_VOFFSET:
      g.tex_off_v = ge_float24(arg);
      break;
    case GE_CMD_OFFSETX:
      // The argument is fixed point with four fraction bits: 0x7100 is 1808.0.
      g.screen_off_x = static_cast<f32>(arg & 0xFFFF) / 16.0f;
      break;
    case GE_CMD_OFFSETY:
      g.screen_off_y = static_cast<f32>(arg & 0xFFFF) / 16.0f;
      break;
    case GE_CMD_SHADE:
      rs.shade_mode = arg & 1;
      break;
    case GE_CMD_RNORM:
      g.reverse_normals = arg & 1;
      break;
    case GE_CMD_CMAT:
      g.mat_update = arg & 7;
      break;
    case GE_CMD_EMC:
      g.mat_emissive = arg;
      break;
    case GE_CMD_AMC:
      // Colour and alpha arrive in separate commands that share one word. Each replaces only its
      // own bits, so their order does not matter; ALC and ALA below do the same.
      g.mat_ambient = (g.mat_ambient & 0xFF000000u) | arg;
      break;
    case GE_CMD_DMC:
      g.mat_diffuse = arg;
      break;
    case GE_CMD_SMC:
      g.mat_specular = arg;
      break;
    case GE_CMD_AMA:
      g.mat_ambient = (g.mat_ambient & 0x00FFFFFFu) | ((arg & 0xFF) << 24);
      break;
    case GE_CMD_SPOW:
      g.spec_power = limit_power(arg);
      break;
    case GE_CMD_ALC:
      g.ambient_light = (g.ambient_light & 0xFF000000u) | arg;
      break;
    case GE_CMD_ALA:
      g.ambient_light = (g.ambient_light & 0x00FFFFFFu) | ((arg & 0xFF) << 24);
      break;
    case GE_CMD_LT0:
    case GE_CMD_LT1:
    case GE_CMD_LT2:
    case GE_CMD_LT3: {
      ge_light& lt = g.light[cmd - GE_CMD_LT0];
      lt.computation = arg & 3;
      lt.kind = (arg >> 8) & 3;
      break;
    }
    case GE_CMD_SPOTEXP0:
    case GE_CMD_SPOTEXP1:
    case GE_CMD_SPOTEXP2:
    case GE_CMD_SPOTEXP3:
      g.light[cmd - GE_CMD_SPOTEXP0].spot_exp = limit_power(arg);
      break;
    case GE_CMD_SPOTCUT0:
    case GE_CMD_SPOTCUT1:
    case GE_CMD_SPOTCUT2:
    case GE_CMD_SPOTCUT3:
      g.light[cmd - GE_CMD_SPOTCUT0].spot_cutoff = ge_float24(arg);
      break;
    case GE_CMD_FBP:
      // FBP owns the low 24 bits and FBW the top byte. Each passes the target on at once, so
      // between the two commands the renderer holds a new address with the old stride.
      g.fb_addr = (g.fb_addr & 0xFF000000u) | arg;
      render_current()->set_target(0x04000000u + (arg & 0x1FFFFFu), g.fb_stride, g.fb_format);
      break;
    case GE_CMD_FBW:
      g.fb_stride = arg & 0xFFFF;
      g.fb_addr = (g.fb_addr & 0x00FFFFFFu) | ((arg & 0xFF0000u) << 8);
      set_target();
      break;
    case GE_CMD_ZBP:
      g.zbp_word = arg;
      rs.depth_addr = 0x04000000u + (arg & 0x1FFFFFu);
      break;
    case GE_CMD_ZBW:
      g.zbw_word = arg;
      rs.depth_stride = arg & 0xFFFF;
      break;
    case GE_CMD_TBP0:
      g.tex_addr_word = arg;
      // Both raw words are kept so that TBP0 and TBW0 may come in either order. Words 0x080200 and
      // 0x345670 give address 0x08345670 and a buffer width of 512.
      rs.tex_addr = ((g.tex_bw_word & 0xFF0000u) << 8) | arg;
      break;
    case GE_CMD_TBW0:
      g.tex_bw_word = arg;
      rs.tex_addr = ((arg & 0xFF0000u) << 8) | g.tex_addr_word;
      rs.tex_buffer_width = arg & 0xFFFF;
      break;
    case GE_CMD_CBP:
      g.clut_addr = (g.clut_addr & 0xFF000000u) | arg;
      break;
    case GE_CMD_CBPH:
      g.clut_addr = (g.clut_addr & 0x00FFFFFFu) | ((arg & 0x0F0000u) << 8);
      break;
    case GE_CMD_TRXSBP:
      g.trx_src = arg;
      break;
    case GE_CMD_TRXSBW:
      g.trx_src_width = arg;
      break;
    case GE_CMD_TRXDBP:
      g.trx_dst = arg;
      break;
    case GE_CMD_TRXDBW:
      g.trx_dst_width = arg;
      break;
    case GE_CMD_TSIZE0:
      // The sizes are powers of two: 0x0809 is 512 wide and 256 high.
      rs.tex_width = 1u << (arg & 0xF);
      rs.tex_height = 1u << ((arg >> 8) & 0xF);
      break;
    case GE_CMD_TMAP:
      g.tex_map_mode = arg & 3;
      g.tex_proj_src = (arg >> 8) & 3;
      break;
    case GE_CMD_TSHADE:
      g.env_light_u = arg & 3;
      g.env_light_v = (arg >> 8) & 3;
      break;
    case GE_CMD_TMODE:
      rs.tex_swizzled = arg & 1;
      break;
    case GE_CMD_TPSM:
      rs.tex_format = arg & 0xF;
      break;
    case GE_CMD_CLOAD:
      // Reads the palette immediately, so CBP and CBPH must have set the address before this
      // command.
      load_clut(arg);
      break;
    case GE_CMD_CMODE:
      rs.clut_format = arg & 3;
      rs.clut_shift = (arg >> 2) & 0x1F;
      rs.clut_mask = (arg >> 8) & 0xFF;
      rs.clut_start = (arg >> 16) & 0x1F;
      break;
    case GE_CMD_TFLT:
      rs.tex_min_linear = arg & 1;
      rs.tex_mag_linear = (arg >> 8) & 1;
      break;
    case GE_CMD_TWRAP:
      rs.tex_clamp_u = arg & 1;
      rs.tex_clamp_v = (arg >> 8) & 1;
      break;
    case GE_CMD_TFUNC:
      rs.tex_func = arg & 7;
      rs.tex_alpha = (arg >> 8) & 1;
      rs.tex_double = (arg >> 16) & 1;
      break;
    case GE_CMD_TEC:
      rs.tex_env_color = arg;
      break;
    case GE_CMD_FOG1:
      g.fog_end = ge_float24(arg);
      break;
    case GE_CMD_FOG2:
      g.fog_slope = ge_float24(arg);
      break;
    case GE_CMD_FC:
      // The command carries no alpha, so the top byte is filled in as opaque.
      rs.fog_color = arg | 0xFF000000u;
      break;
    case GE_CMD_FPF:
      g.fb_format = arg & 3;
      set_target();
      break;
    case GE_CMD_CLEAR:
      rs.clear_mode = arg & 1;
      rs.clear_color = (arg >> 8) & 1;
      rs.clear_alpha = (arg >> 9) & 1;
      rs.depth_clear = (arg >> 10) & 1;
      break;
    case GE_CMD_SCISSOR1:
      rs.scissor_x1 = arg & 0x3FF;
      rs.scissor_y1 = (arg >> 10) & 0x3FF;
      break;
    case GE_CMD_SCISSOR2:
      rs.scissor_x2 = arg & 0x3FF;
      rs.scissor_y2 = (arg >> 10) & 0x3FF;
      break;
    case GE_CMD_ATEST:
      rs.alpha_test_func = arg & 7;
      rs.alpha_ref = (arg >> 8) & 0xFF;
      rs.alpha_mask = (arg >> 16) & 0xFF;
      break;
    case GE_CMD_ZTEST:
      rs.depth_func = arg & 7;
      break;
    case GE_CMD_BLEND:
      rs.blend_src = arg & 0xF;
      rs.blend_dst = (arg >> 4) & 0xF;
      rs.blend_eq = (arg >> 8) & 0xF;
      break;
    case GE_CMD_SFIX:
      rs.blend_fix_a = arg;
      break;
    case GE_CMD_DFIX:
      rs.blend_fix_b = arg;
      break;
    case GE_CMD_ZMSK:
      // The argument is a mask bit: 1 blocks depth writes, so it is stored inverted.
      rs.depth_write = 1 - (arg & 1);
      break;
    case GE_CMD_TRXKICK:
      // The transfer runs here with the registers as they stand, so the addresses, positions and
      // size have to come earlier in the list.
      block_transfer(arg);
      break;
    case GE_CMD_TRXSPOS:
      g.trx_src_pos = arg;
      break;
    case GE_CMD_TRXDPOS:
      g.trx_dst_pos = arg;
      break;
    case GE_CMD_TRXSIZE:
      g.trx_size = arg;
      break;
    default:
      // The light commands lie in consecutive groups of three per light. An offset of 7 from the
      // first code is light 2, component 1, so these ranges depend on the numbering of the command
      // constants.
      if (cmd >= GE_CMD_LXP0 && cmd <= GE_CMD_LZP3) {
        g.light[(cmd - GE_CMD_LXP0) / 3].pos[(cmd - GE_CMD_LXP0) % 3] = ge_float24(arg);
      } else if (cmd >= GE_CMD_LXD0 && cmd <= GE_CMD_LZD3) {
        g.light[(cmd - GE_CMD_LXD0) / 3].dir[(cmd - GE_CMD_LXD0) % 3] = ge_float24(arg);
      } else if (cmd >= GE_CMD_LCA0 && cmd <= GE_CMD_LQA3) {
        g.light[(cmd - GE_CMD_LCA0) / 3].att[(cmd - GE_CMD_LCA0) % 3] = ge_float24(arg);
      } else if (cmd >= GE_CMD_ALC0 && cmd <= GE_CMD_SLC3) {
        ge_light& lt = g.light[(cmd - GE_CMD_ALC0) / 3];
        const u32 which = (cmd - GE_CMD_ALC0) % 3;
        (which == 0 ? lt.ambient : which == 1 ? lt.diffuse : lt.specular) = arg;
      } else {
        // Unknown commands do not stop the list; they are counted per code, with the latest
        // argument kept.
        ++g_ge_stats.undecoded_total;
        ++g_ge_stats.undecoded[cmd];
        g_ge_stats.undecoded_last_arg[cmd] = arg;
      }
      break;
  }
  return true;
}

}  // namespace

f32 ge_float24(u32 argument) {
  // The argument is the upper 24 bits of an IEEE single with the lowest mantissa byte zero:
  // 0x3F8000 becomes 1.0. The shift discards the top byte, so a whole command word gives the same
  // value.
  const u32 bits = argument << 8;
  f32 f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void ge_cmd_init() {
  // Clears everything first, including the render state inside g_ge, so the nonzero initial values
  // have to follow.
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
  // The render state points at the palette in g_ge instead of holding a copy, so CLOAD changes
  // what it sees without touching the pointer. Clearing g_ge also clears this pointer, so it must
  // be set again afterwards.
  rs.clut = g.clut;
  rs.clut_mask = 255;
  rs.alpha_test_func = 1;
  rs.alpha_mask = 255;
  // The scissor's second corner is inclusive: 479 and 271 cover the whole 480 x 272 screen.
  rs.scissor_x2 = 479;
  rs.scissor_y2 = 271;
  rs.depth_write = 1;
  rs.depth_addr = 0x04000000u;

  ge_debug_reset();
  // The trace setting is looked up once per initialisation, not at each transfer.
  s_trace_trx = diag_trace_on("tarrow_trx");

  ge_texture_reset_stats();
  // Goes to the renderer that is current now, so the choice has to be made before this call to
  // reach the intended one.
  render_current()->begin_run();
}

void ge_set_callback_hook(ge_callback_hook hook) { s_callback_hook = hook; }

void ge_run_list(ge_list& l) {
  ++g_ge_stats.list_runs;
  if (ge_dump_active()) {
    ge_dump_printf("=== run list %u at 0x%08X (lists %llu)\n", l.id, l.pc,
                   static_cast<unsigned long long>(g_ge_stats.list_runs));
  }
  // Read once per run, so a changed watch address takes effect with the next run of a list.
  const u32 watch = ge_watch_address();
  // Leaving through the stall test or the limit does not end the list: l.pc stays on the next
  // unread word and a later call resumes there. The limit keeps a list that loops on itself from
  // holding the thread for good.
  for (u32 n = 0; n < GE_RUN_LIMIT; ++n) {
    // The stall address and the pc may name the same bytes through different mirrors.
    if (l.stall != 0 && ((l.pc ^ l.stall) & GUEST_ADDR_MASK) == 0) break;
    const u32 at = l.pc;
    const u32 word = psp_load_u32(at);
    // Advanced before the command runs, so a jump or return in execute can replace it.
    l.pc = at + 4;
    ++g_ge_stats.commands;
    g_ge_stats.last_addr[word >> 24] = at;
    if (watch != 0 && at == watch) [[unlikely]]
      ge_watch_hit(l, at, word);
    // Taken before last_command is overwritten, because END needs to know whether a SIGNAL came
    // just before it.
    const u32 previous = l.last_command;
    l.last_command = word;
    if (!execute(l, word, at, previous)) break;
  }
}

u64 ge_command_count() { return g_ge_stats.commands; }
u64 ge_vertex_count() { return g_ge_stats.vertices; }

