// The GE's diagnostics: the flow ring of list control transfers, the list dump (TARROW_GE_DUMP, "ge_dump.txt", with the textures drawn
// as "ge_tex_%08X_f%d.ppm"), the command watch (TARROW_GE_WATCH), the reports of transfers to
// unmapped addresses and the end-of-run report. Runs on the CPU token holder only.
#include "host/graphics/ge_debug.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/graphics/ge_cmd.h"
#include "host/graphics/ge_commands.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/ge_texture.h"
#include "host/graphics/ge_vertex.h"
#include "host/graphics/render.h"
#include "host/platform/file.h"
#include "host/platform/process.h"

namespace {

// One transfer of control. The kind is printed as it is; the text in ge_report_unmapped explains
// the letters.
struct ge_flow_entry {
  u32 from;
  u32 to;
  char kind;
};

ge_flow_entry s_flow[GE_FLOW_RING];
// Counts transfers since the last ge_flow_reset, not entries held. Modulo GE_FLOW_RING it gives
// the next slot to write.
s32 s_flow_count = 0;

constexpr int DUMP_TEXTURE_LIMIT = 64;
// A dumped texture larger than this is listed but not written: the size field allows 32768 x
// 32768, a multi-gigabyte file the GE never draws from.
constexpr u32 DUMP_TEXTURE_MAX_SIDE = 1024;

// Both limits are reset by ge_debug_reset, so a fresh run can report again.
diag_limit s_unmapped_report{"ge", "GE transfers to unmapped addresses", 8};

// Zero when TARROW_GE_WATCH is unset or does not start with a hexadecimal number.
u32 s_watch_address = 0;
diag_limit s_watch_report{"ge watch", "GE watch hits", 4};

// The dump.
bool s_dump_env_read = false;
// Null while no dump is open, and the writing functions then return at once.
platform::file_handle* s_dump_file = nullptr;
// Where the dump and its textures go: the root folder once start-up names it.
std::string s_dump_folder = ".";

// ge_dump.txt made anew in the dump folder: a FIFO or a link there is replaced, never opened.
void open_dump_file() {
  // An open file is kept, so a second request adds to it, and a changed folder does not move it.
  if (s_dump_file != nullptr) return;
  const std::string path = s_dump_folder + "/ge_dump.txt";
  std::string why;
  s_dump_file = platform::file_create_fresh(path, &why);
  if (s_dump_file == nullptr)
    diag_print("graphics", diag_level::warning, "ge: cannot write %s: %s; no dump\n", platform::printable_path(path).c_str(),
               why.c_str());
}
// The dump covers list runs from s_dump_first up to, but not including, s_dump_first +
// s_dump_count.
u64 s_dump_first = 0;
u64 s_dump_count = 0;
// The run whose heading was written last, so that its further primitives do not repeat it.
u64 s_dump_last_run = 0;
// False until matrices have been written once. ge_debug_reset clears this flag but not the copies
// below, so they mean nothing while it is false.
bool s_dump_have_matrices = false;
f32 s_dump_world[12];
f32 s_dump_view[12];
f32 s_dump_proj[16];
// Addresses of the textures already listed. The address alone is the key, so another format or
// size at the same address is not dumped again before a reset.
u32 s_dump_textures[DUMP_TEXTURE_LIMIT];
int s_dump_texture_count = 0;

constexpr const char* KIND_NAMES[8] = {"points",         "lines",        "line-strip", "triangles",
                                       "triangle-strip", "triangle-fan", "sprites",    "?"};

// The value is "first,count". "10,2" covers runs 10 and 11; "10" alone keeps the default count of
// 4 and covers 10 to 13. The flag is set first so that an unset variable is looked up just once
// between resets.
void read_dump_env() {
  s_dump_env_read = true;
  const std::string v = platform::env_get("TARROW_GE_DUMP");
  if (v.empty()) return;
  unsigned long long first = 0, count = 4;
  std::sscanf(v.c_str(), "%llu,%llu", &first, &count);
  s_dump_first = first;
  s_dump_count = count;
  open_dump_file();
}

// Writes the bound texture as a picture and lists it in the dump. The caller must check that
// s_dump_textures has room, because the append here does not.
void dump_texture(const ge_render_state& rs) {
  for (int i = 0; i < s_dump_texture_count; ++i) {
    if (s_dump_textures[i] == rs.tex_addr) return;
  }
  // Recorded before the size check and the write, so a texture that is too large or cannot be
  // created is also listed once and not tried at each draw.
  s_dump_textures[s_dump_texture_count++] = rs.tex_addr;
  char name[64];
  std::snprintf(name, sizeof(name), "ge_tex_%08X_f%d.ppm", rs.tex_addr, static_cast<int>(rs.tex_format));
  const char* result = name;
  if (rs.tex_width > DUMP_TEXTURE_MAX_SIDE || rs.tex_height > DUMP_TEXTURE_MAX_SIDE) {
    result = "too large, not written";
  } else {
    char header[32];
    // The length leaves out the terminating zero, so the pixel bytes follow the last newline
    // directly, as a binary PPM needs. At 4 x 4 the header is 11 bytes.
    const int header_len = std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", static_cast<int>(rs.tex_width),
                                         static_cast<int>(rs.tex_height));
    std::vector<u8> image(header, header + header_len);
    image.reserve(image.size() + static_cast<std::size_t>(rs.tex_width) * rs.tex_height * 3);
    for (u32 y = 0; y < rs.tex_height; ++y) {
      for (u32 x = 0; x < rs.tex_width; ++x) {
        const u32 c = tex_fetch(rs, static_cast<s32>(x), static_cast<s32>(y));
        // Red is the lowest byte and the top byte, alpha, is dropped: 0xFF0000FF becomes FF 00 00.
        image.insert(image.end(), {static_cast<u8>(c), static_cast<u8>(c >> 8), static_cast<u8>(c >> 16)});
      }
    }
    // A new file renamed over the old: a FIFO or a link at the name is replaced, never opened.
    if (!platform::write_file_atomic(s_dump_folder + "/" + name, image.data(), image.size())) result = "cannot create";
  }
  ge_dump_printf("  texture 0x%08X fmt %d %dx%d bw %d swz %d clut fmt %d shift %d mask %02X start %d cbp 0x%08X -> %s\n",
                 rs.tex_addr, static_cast<int>(rs.tex_format), static_cast<int>(rs.tex_width),
                 static_cast<int>(rs.tex_height), static_cast<int>(rs.tex_buffer_width),
                 static_cast<int>(rs.tex_swizzled), static_cast<int>(rs.clut_format), static_cast<int>(rs.clut_shift),
                 rs.clut_mask, static_cast<int>(rs.clut_start), g_ge.clut_addr, result);
}

}  // namespace

// ge_debug_reset does not do this, so the transfers survive it unless this is called as well.
void ge_flow_reset() {
  std::memset(s_flow, 0, sizeof(s_flow));
  s_flow_count = 0;
}

// Once the ring is full, the newest transfer takes the place of the oldest.
void ge_flow_note(u32 from, u32 to, char kind) {
  s_flow[static_cast<u32>(s_flow_count) % GE_FLOW_RING] = {from, to, kind};
  ++s_flow_count;
  // The window has to be tested here because ge_dump_printf checks just for an open file.
  if (ge_dump_active()) ge_dump_printf("  flow %c 0x%08X -> 0x%08X\n", kind, from, to);
}

// Prints from the oldest entry held to the newest. With GE_FLOW_RING + 3 transfers noted, the
// first three have been overwritten and printing starts at slot 3.
void ge_flow_print(std::FILE* stream) {
  const s32 n = s_flow_count < GE_FLOW_RING ? s_flow_count : GE_FLOW_RING;
  for (s32 i = 0; i < n; ++i) {
    const ge_flow_entry& e = s_flow[static_cast<u32>(s_flow_count - n + i) % GE_FLOW_RING];
    std::fprintf(stream, "    %c 0x%08X -> 0x%08X\n", e.kind, e.from, e.to);
  }
}

// Puts the diagnostics back to their starting state. The watch address is read again now, while
// TARROW_GE_DUMP is read at the next ge_dump_active or ge_dump_next_lists.
void ge_debug_reset() {
  s_unmapped_report.reset();
  s_watch_report.reset();
  const std::string watch = platform::env_get("TARROW_GE_WATCH");
  // The fixed base 16 matters: with automatic detection the leading zero of "08800004" would mean
  // octal.
  s_watch_address = watch.empty() ? 0 : static_cast<u32>(std::strtoul(watch.c_str(), nullptr, 16));
  // A fresh run starts a fresh dump: the file of an earlier run (possibly in a folder that is
  // gone by now) is closed, and the next dump makes "ge_dump.txt" in the dump folder anew.
  if (s_dump_file != nullptr) platform::file_close(s_dump_file);
  s_dump_file = nullptr;
  s_dump_env_read = false;
  s_dump_first = 0;
  s_dump_count = 0;
  s_dump_last_run = 0;
  s_dump_have_matrices = false;
  s_dump_texture_count = 0;
}

u32 ge_watch_address() { return s_watch_address; }

// When the limit is used up, the whole report is skipped, the list of transfers included. The base
// and offset are printed because they took part in forming the target.
void ge_report_unmapped(const ge_list& l, const char* what, u32 at, u32 target, u32 word) {
  if (!s_unmapped_report.print_next()) return;
  diag_print("graphics", diag_level::warning,
             "ge: %s at 0x%08X to unmapped 0x%08X (word 0x%08X, base 0x%08X, offset 0x%08X)\n", what, at, target, word,
             l.base, l.offset);
  diag_print("graphics", diag_level::warning,
             "ge: list %u started at 0x%08X; last transfers (C call, J jump, R ret, S signal, T stall resume):\n", l.id,
             l.start);
  ge_flow_print(stderr);
}

void ge_watch_hit(const ge_list& l, u32 at, u32 word) {
  if (!s_watch_report.print_next()) return;
  diag_print("graphics", diag_level::warning,
             "ge watch: list %u (started 0x%08X, list #%llu) at 0x%08X, word 0x%08X; last transfers:\n", l.id, l.start,
             static_cast<unsigned long long>(g_ge_stats.list_runs), at, word);
  ge_flow_print(stderr);
  diag_print("graphics", diag_level::warning, "  words from 0x%08X:", at);
  // Sixteen words from the watched one on, so the commands that follow it can be read as well.
  for (u32 i = 0; i < 16; ++i) diag_print("graphics", diag_level::warning, " %08X", psp_load_u32(at + i * 4));
  diag_print("graphics", diag_level::warning, "\n");
}

// Tells whether the current list run is inside the window. The first call after a reset also reads
// the environment, which may open the file.
bool ge_dump_active() {
  if (!s_dump_env_read) read_dump_env();
  if (s_dump_file == nullptr) return false;
  const u64 run = g_ge_stats.list_runs;
  // The first test keeps the unsigned subtraction from wrapping. With first 10 and count 2, runs
  // 10 and 11 pass, while 9 and 12 do not.
  return run >= s_dump_first && run - s_dump_first < s_dump_count;
}

void ge_dump_next_lists(int n) {
  // Must come before the window is set: otherwise the first ge_dump_active would read the
  // environment later and could overwrite it.
  if (!s_dump_env_read) read_dump_env();
  // The window starts with the next list, not the one that may be running, and replaces an earlier
  // window.
  s_dump_first = g_ge_stats.list_runs + 1;
  s_dump_count = static_cast<u64>(n < 1 ? 1 : n);
  open_dump_file();
}

void ge_dump_printf(const char* format, ...) {
  if (s_dump_file == nullptr) return;
  char line[1024];
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(line, sizeof line, format, ap);
  va_end(ap);
  // vsnprintf returns the length the full text would have, so a longer line is cut to the 1023
  // characters the buffer holds. A negative result, an error, writes nothing.
  if (n > 0) platform::file_write(s_dump_file, line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1));
}

// Null or an empty name means the current folder. An open dump file stays where it is, but
// textures written from now on go to the new folder.
void ge_dump_set_folder(const char* folder) { s_dump_folder = folder && *folder ? folder : "."; }

// Describes one draw: a heading for a new run, the matrices if they changed, the state, the
// texture and the first vertices. It checks for an open file but not for the window, which is left
// to the caller.
void ge_dump_primitive(u32 kind, u32 count, const ge_vertex* vertices) {
  if (s_dump_file == nullptr) return;
  const ge_registers& g = g_ge;
  const ge_render_state& rs = g.rs;
  const u64 run = g_ge_stats.list_runs;
  if (run != s_dump_last_run) {
    ge_dump_printf("=== list %llu\n", static_cast<unsigned long long>(run));
    s_dump_last_run = run;
  }
  // The flag is tested first because the copies may be stale. Comparing bytes means that an
  // unchanged NaN does not count as a change. The viewport lines are printed along with the
  // matrices, so a change of the viewport alone prints nothing.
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
    ge_dump_printf("  from: world 0x%08X view 0x%08X proj 0x%08X yscale 0x%08X offy 0x%08X\n", a[GE_CMD_WORLD], a[GE_CMD_VIEW],
                   a[GE_CMD_PROJ], a[GE_CMD_YSCALE], a[GE_CMD_OFFSETY]);
  }
  // The mask keeps the kind inside the eight names. The three numbers after z are depth test,
  // depth function and depth write.
  ge_dump_printf("  %s x%u vtype %06X vaddr %08X fb %08X/%u%s%s%s%s z%d/%d/%d tex %d %08X fmt %d %dx%d fn %d uvmode %d\n",
                 KIND_NAMES[kind & 7], count, g.vertex_type, g.vertex_addr, g.fb_addr, g.fb_stride,
                 rs.clear_mode ? " CLEAR" : "", rs.blend_enable ? " blend" : "",
                 (g.vertex_type & (1u << 23)) ? " through" : "", g.lighting_enable ? " lit" : "",
                 static_cast<int>(rs.depth_test_enable), static_cast<int>(rs.depth_func),
                 static_cast<int>(rs.depth_write), static_cast<int>(rs.tex_enable), rs.tex_addr,
                 static_cast<int>(rs.tex_format), static_cast<int>(rs.tex_width), static_cast<int>(rs.tex_height),
                 static_cast<int>(rs.tex_func), static_cast<int>(g.tex_map_mode));
  // The count is checked here to protect the array in dump_texture; past the limit, further
  // textures are neither written nor listed.
  if (rs.tex_enable && s_dump_texture_count < DUMP_TEXTURE_LIMIT) dump_texture(rs);
  for (u32 i = 0; i < count && i < 4; ++i) {
    const ge_vertex& v = vertices[i];
    ge_dump_printf("    v%u clip (%g %g %g %g) -> %d %d z %g w %g uv %g %g c %08X fog %g\n", i, v.clip[0], v.clip[1],
                   v.clip[2], v.clip[3], v.r.x, v.r.y, v.r.z, v.r.q, v.r.u, v.r.v, v.r.color, v.r.fog);
  }
  // Flushed after each draw so that the text up to here can be read while the file is still open.
  platform::file_flush(s_dump_file);
}

// Combines the interpreter's counters in g_ge_stats with those of the current renderer. Sections
// whose counters are zero, such as unused primitive kinds or near-plane clipping, are left out.
void ge_print_report(std::FILE* stream) {
  const ge_statistics& s = g_ge_stats;
  // Makes the argument match %llu whatever type u64 is on the platform.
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
  // Pixel and depth counts belong to the renderer in use, so they are fetched from it at the time
  // of the report.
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
