#include "app/startup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/kit/modules.h"
#include "app/game_facts.h"
#include "app/hle_modules.h"
#include "app/options.h"
#include "app/startup_keys.h"
#include "app/startup_window.h"
#include "host/audio/audio_channels.h"
#include "host/core/diag.h"
#include "host/core/eboot_loader.h"
#include "host/core/function_table.h"
#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/overlay_switch.h"
#include "host/core/run_report.h"
#include "host/core/vfpu_bank.h"
#include "host/graphics/display.h"
#include "host/graphics/ge_cmd.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/render.h"
#include "host/graphics/render_gl.h"
#include "host/io/font.h"
#include "host/io/io_file_mgr.h"
#include "host/io/savedata.h"
#include "host/io/utility.h"
#include "host/io/utility_netconf.h"
#include "host/kernel/load_exec.h"
#include "host/kernel/sys_clock.h"
#include "host/kernel/sysmem.h"
#include "host/kernel/threads.h"
#include "host/kernel/utils.h"
#include "host/kernel/vtimers.h"
#include "host/mods/cheats.h"
#include "host/mods/mods.h"
#include "host/net/adhoc.h"
#include "host/net/frame_rate.h"
#include "host/net/relay_adhoc.h"
#include "host/net/relay_link.h"
#include "host/net/rooms.h"
#include "host/platform/crash.h"
#include "host/platform/file.h"
#include "host/platform/process.h"
#include "host/platform/stop_signal.h"
#include "host/platform/time.h"
#include "host/shell/ctrl.h"

namespace {

constexpr u32 BOOT_STACK_SIZE = 0x40000;
constexpr u32 BOOT_STACK_TOP_BYTES = 0x3FF00;  // the top 256 bytes stay zero above the argument
// A run whose guest threads hand the CPU token over to none for this long has stopped.
constexpr u64 IDLE_US = 1000000;

struct boot_context {
  host_options options;
  std::vector<u8> eboot;
};

void print_thread_table() { thread_print_table(stdout); }

void report_sources() {
  run_report_sources s{};
  s.ge_command_count = ge_command_count;
  s.ge_vertex_count = ge_vertex_count;
  s.ge_callback_count = ge_callback_count;
  s.ge_print_report = [] { ge_print_report(stdout); };
  s.vfpu_print_stats = [] { vfpu_print_stats(); };
  s.font_glyphs_drawn = font_glyphs_drawn;
  s.ctrl_read_count = startup_ctrl_read_count;
  s.vtimer_handlers_run = vtimer_handlers_run;
  s.virtual_time_us = virtual_time_us;
  s.thread_switch_count = thread_switch_count;
  s.thread_print_table = print_thread_table;
  s.display_save_ppm = display_save_ppm;
  s.guest_stop = guest_stop;
  s.guest_threads_release = guest_threads_release;
  s.cpu_holder_name = thread_cpu_holder_name;
  run_report_set_sources(s);
  run_report_set_save_manager(GAME_SAVE_MANAGER);
}

// Reads an unsigned number with automatic base (0x hexadecimal, leading 0 octal).
u32 env_number(const std::string& text) { return static_cast<u32>(std::strtoul(text.c_str(), nullptr, 0)); }

// The angle test: the game's atan routine for the eight compass directions, in place of the game.
void angle_test() {
  static const int PAIRS[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  const u32 block = sysmem_alloc(GAME_ANGLE_OBJECT_SIZE, false);
  if (block == 0) {
    diag_print("startup", diag_level::warning, "atan test: no memory for its block\n");
    return;
  }
  for (const auto& p : PAIRS) {
    const float dx = static_cast<float>(p[0]), dz = static_cast<float>(p[1]);
    const guest_register_file saved = guest_regs;
    std::memset(psp_mem_translate(block, GAME_ANGLE_OBJECT_SIZE), 0, GAME_ANGLE_OBJECT_SIZE);
    psp_store_float(block + GAME_ANGLE_DX, dx);
    psp_store_float(block + GAME_ANGLE_DZ, dz);
    guest_regs.r[R_A0] = block;
    guest_regs.r[R_RA] = 0;
    psp_call_guest(GAME_ANGLE_FUNCTION);
    const u32 angle = guest_regs.r[R_V0] & 0xFFFF;
    double reference = std::atan2(-static_cast<double>(dz), static_cast<double>(dx)) * 180.0 / M_PI;
    if (reference < 0) reference += 360.0;
    reference += 0.0;  // atan2(-0, 1) is -0: print it as 0.0
    diag_print("startup", diag_level::note,
               "atan test: dx %+.0f dz %+.0f -> 0x%04X (%.1f deg), atan2(-dz, dx) = %.1f deg\n", dx, dz, angle,
               angle * 360.0 / 65536.0, reference);
    guest_regs = saved;
  }
}

// After the entry returned: park the boot thread until the game asks to exit or the input script
// reaches an END entry (both wake it), the window closes, no guest thread has handed the CPU
// token over for IDLE_US or `seconds` have passed on the monotonic clock since `start_us`, when
// the guest started (as the watchdog counts). A park lasts to the nearer of the last two; a park
// during which another thread took the token starts the idle span afresh at its end.
void wait_loop(int seconds, u64 start_us) {
  const u64 limit_end = start_us + static_cast<u64>(seconds) * 1000000;
  u64 handovers = cpu_handover_count();
  u64 active_us = platform::monotonic_us();
  bool idle = false;
  for (;;) {
    if (exit_requested() || ctrl_script_ended() || startup_window_closed()) break;
    const u64 now = platform::monotonic_us();
    if (now - active_us >= IDLE_US) {
      idle = true;
      break;
    }
    const u64 until = std::min(limit_end, active_us + IDLE_US);
    thread_park_as(WAIT_DELAY, until > now ? until - now : 0);
    if (cpu_handover_count() != handovers) {
      handovers = cpu_handover_count();
      active_us = platform::monotonic_us();
    }
    if (platform::monotonic_us() >= limit_end) break;
  }
  if (exit_requested()) {
    diag_print("startup", diag_level::note, "\nthe game asked to exit\n");
  } else if (ctrl_script_ended()) {
    diag_print("startup", diag_level::note, "\nthe input script ended the run\n");
  } else if (startup_window_closed()) {
    diag_print("startup", diag_level::note, "\nwindow closed\n");
  } else if (!idle) {
    diag_print("startup", diag_level::note, "\ntime limit reached\n");
  } else {
    diag_print("startup", diag_level::note, "\nno guest thread is running any more\n");
  }
  run_report();
}

// Steps from the kernel reset on: they run as the boot guest thread, on a host stack as deep as
// every guest thread's.
int boot(void* context) {
  boot_context& ctx = *static_cast<boot_context*>(context);
  const host_options& o = ctx.options;
  platform::crash_prepare_thread();

  psp_hle_init_modules();
  report_sources();
  io_set_root(o.root.c_str());
  ge_dump_set_folder(o.root.c_str());
  if (!o.iso.empty()) iso_open(o.iso.c_str());  // a refusal keeps disc0: on the extracted tree
  io_lay_out_disc_tree();                         // the tree's sectors, for raw-sector reads

  utils_set_overlay_folder((o.root + "/../overlays").c_str());
  font_register((o.root + "/flash0/font").c_str());
  utility_register((o.root + "/ms").c_str());
  savedata_settle((o.root + "/ms").c_str());  // a save a killed run left half done
  if (!o.name.empty()) {
    player_name_set(o.name.c_str());
  } else if (!o.press.empty()) {
    player_name_set(GAME_SCRIPTED_PLAYER_NAME);
  }

  net_config_load(o.root.c_str(), o.nick.c_str(), o.mac.c_str(), o.relay.c_str());
  kernel_set_tick_extras(adhoc_deliver_events, fps_patch_game_timing, adhoc_events_pending);
  link_set_event_hook(thread_service_post);  // the link's events wake the service as they come
  cheats_set_room_query(link_connected);  // cheats pause while in a room
  cheats_load(o.root.c_str());
  psp_set_widescreen_listener(render_gl_set_widescreen);
  widescreen_enabled();  // reads the setting now, so the renderer knows it before the first frame
  adhoc_set_hooks({thread_park_1ms, virtual_time_us, host_call_guest,
                   [] { netconf_register({adhocctl_dialog_join, adhocctl_state}); }});
  link_adhoc_attach();  // before a room of --create / --join connects
  adhoc_register();
  if (o.net_create || !o.net_join.empty()) {
    char message[256] = {};
    const int r = o.net_create ? net_create_room(o.net_pass.c_str(), net_relay_configured(), message, sizeof message)
                               : net_join_room(o.net_join.c_str(), o.net_pass.c_str(), message, sizeof message);
    if (r != 0) diag_print("startup", diag_level::note, "net: %s\n", message);
    char status[129] = {};
    net_status_line(status, sizeof status);
    diag_print("startup", diag_level::note, "net: %s\n", status);
  }

  if (startup_ctrl_configure(o) != 0) return 2;

  game_register_main_module();
  overlay_set_table(game_overlay_table(), game_overlay_count());
  diag_print("startup", diag_level::note, "%d recompiled entries registered\n", static_cast<int>(psp_function_count()));

  eboot_image image;
  if (!eboot_load(ctx.eboot.data(), ctx.eboot.size(), image)) return 1;
  ctx.eboot = {};
  if (!startup_read_key_streams(image.image_low, image.image_high)) return 1;

  if (image.image_high > SYSMEM_USER_END) {
    // A segment outside user memory (the loader has warned of it) leaves no range to reserve.
    diag_print("startup", diag_level::warning,
               "could not reserve the module image: it ends at 0x%08X, past the end of user memory (0x%08X), "
               "so its segments cannot all be placed\n",
               image.image_high, SYSMEM_USER_END);
    return 1;
  }
  if (image.image_high > SYSMEM_USER_START) {
    const u32 got = sysmem_reserve_range(SYSMEM_USER_START, image.image_high - SYSMEM_USER_START, "module image");
    if (got != SYSMEM_USER_START) {
      diag_print("startup", diag_level::warning,
                 "could not reserve the module image (0x%08X..0x%08X): that range of user memory is taken\n",
                 SYSMEM_USER_START, image.image_high);
      return 1;
    }
  }
  overlay_set_unpatch_hook(mods_unpatch_copy);
  mods_install(sysmem_reserve_range);
  diag_print("startup", diag_level::note, "free user memory   %u KB\n", sysmem_free_size() / 1024);

  const u32 stack = sysmem_alloc(BOOT_STACK_SIZE, true);
  if (stack == 0) {
    diag_print("startup", diag_level::warning, "no memory for the boot stack\n");
    return 1;
  }
  const u32 top = stack + BOOT_STACK_TOP_BYTES;
  std::memset(psp_mem_translate(top, 256), 0, 256);
  const u32 argument = (top - static_cast<u32>(sizeof GAME_BOOT_PATH)) & ~15u;
  psp_mem_write(argument, GAME_BOOT_PATH, sizeof GAME_BOOT_PATH);
  guest_regs.r[R_GP] = image.gp;
  guest_regs.r[R_A0] = sizeof GAME_BOOT_PATH;
  guest_regs.r[R_A1] = argument;
  guest_regs.r[R_SP] = argument - 64;
  guest_regs.r[R_K0] = top;
  guest_regs.r[R_RA] = 0;

  psp_set_miss_handler(dispatch_miss_report);
  psp_set_call_budget(o.budget, budget_exhausted);

  const std::string render = platform::env_get("SKQL_RENDER");
  if (!render.empty() && render != "gl" && render_select(render.c_str()) != 0) {
    diag_print("startup", diag_level::warning, "unknown renderer %s\n", render.c_str());
  }
  if (o.window_scale != 0) {
    startup_window(o);
  } else {
    startup_keys_unused(o);
  }

  diag_print("startup", diag_level::note, "running from 0x%08X (budget %llu calls, %d s)\n\n", image.entry,
             static_cast<unsigned long long>(o.budget), o.seconds);

  const std::string watch = platform::env_get("SKQL_WATCH");
  if (!watch.empty()) {
    const std::string value = platform::env_get("SKQL_WATCH_VALUE");
    if (!value.empty()) {
      psp_watch_set_value(env_number(watch), env_number(value));
    } else {
      psp_watch_set(env_number(watch));
    }
  }

  if (platform::env_flag("SKQL_TEST_ATAN")) {
    angle_test();
  } else {
    const u64 start_us = platform::monotonic_us();
    watchdog_start(o.seconds, start_us);
    stop_signal_watch_start();
    psp_call_guest(image.entry);
    diag_print("startup", diag_level::note, "\nentry returned, v0 = 0x%08X; running the threads it started\n",
               guest_regs.r[R_V0]);
    wait_loop(o.seconds, start_us);
  }
  net_leave_room();  // the relay link's thread and this device's hub end before the process
  std::fflush(stdout);
  guest_threads_release();  // the boot thread holds the CPU token here
  platform::process_exit_now(0);
}

}  // namespace

int host_main(int argc, char** argv) {
  // A stop signal at any moment is taken, not left to end the process by its default action: one
  // that arrives while the run starts up is held until the guest runs, and the watch that starts
  // with it then ends the run with its line and the report.
  platform::install_stop_signal_handlers();
  // The timer resolution and power throttling settings have no counterpart here: POSIX sleeps
  // and clocks are fine-grained already.
  host_crash_install();
  boot_context ctx;
  std::string messages;
  const host_parse parsed =
      parse_host_options(argc, argv, platform::env_get("SKQL_INPUT_INI"), ctx.options, &messages);
  diag_print("startup", diag_level::warning, "%s", messages.c_str());
  if (parsed == host_parse::help) {
    diag_print("startup", diag_level::note, "%s", host_help(argv[0]).c_str());
    return 0;
  }
  if (parsed == host_parse::too_few) {
    diag_print("startup", diag_level::warning, "%s", host_usage(argv[0]).c_str());
    return 2;
  }
  if (parsed == host_parse::bad_value) return 2;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // Standard error is unbuffered by the C standard, but Windows' C library buffers it when it
  // goes to a file: the run's lines must reach a log as they happen.
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  // Every device and setting lives below the root folder, the disc's own tree among them.
  if (!platform::is_directory(ctx.options.root)) {
    diag_print("startup", diag_level::warning, "root folder %s: %s\n", platform::printable_path(ctx.options.root).c_str(),
               platform::file_exists(ctx.options.root) ? "not a folder" : "no such folder");
    return 2;
  }
  // A disc image that cannot be read is refused before anything starts: the extracted tree in
  // its place would be another disc than the one asked for, or none at all.
  if (!ctx.options.iso.empty()) {
    std::string why;
    u64 size = 0;
    platform::file_handle* image = platform::file_open_regular(ctx.options.iso, &size, &why);
    if (image) {
      platform::file_close(image);
    } else {
      diag_print("startup", diag_level::warning, "disc image %s: %s\n",
                 platform::printable_path(ctx.options.iso).c_str(), why.c_str());
      return 2;
    }
  }
  run_report_set_root(ctx.options.root.c_str());

  if (!eboot_read_file(ctx.options.eboot, ctx.eboot)) return 1;
  if (psp_mem_init() != 0) {
    diag_print("startup", diag_level::warning, "out of memory\n");
    return 1;
  }
  psp_regs_clear();

  const int code = run_on_boot_stack(boot, &ctx);
  if (code < 0) {
    diag_print("startup", diag_level::warning, "cannot start the boot thread\n");
    return 1;
  }
  return code;
}
