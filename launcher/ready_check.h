// The Ready Check: item by item, whether everything the host needs is on disk and whether the
// host runs. It runs on request only, on a thread of its own (it reads up to 32 MiB of the disc
// image and waits up to HOST_CHECK_MS for the host), which hands its list to the interface
// thread through ready_check_mutex.
#pragma once

#include <string>
#include <vector>

namespace launcher {

struct LauncherSettings;

struct ReadyItem {
  bool passed = false;
  bool warning = false;  // shown as a warning whatever `passed` says; never blocks the start
  std::string title;
  std::string detail;
};

// The translated overlays a complete build has.
inline constexpr int OVERLAY_COUNT = 298;

std::vector<ReadyItem> run_ready_check(const LauncherSettings& settings, const std::string& renderer_name);
// run_ready_check on its own thread, with copies of what it is given; false (nothing started)
// while one runs. Interface thread.
bool start_ready_check(const LauncherSettings& settings, const std::string& renderer_name);
// True from a start until its list has been taken.
bool ready_check_running();
// A finished check's list, once: true when `items` was replaced by it. Interface thread.
bool take_ready_check(std::vector<ReadyItem>* items);
// Ends a running check at once (its host with what that started) and waits for its thread; the
// list is dropped. Interface thread.
void end_ready_check();
// True when every item is passed or a warning (also for an empty list).
bool ready_check_passed(const std::vector<ReadyItem>& items);
// True when one of the first 32 blocks of 1 MiB holds "KVTE-07342" or "KVTE07342" (each block
// is searched alone).
bool iso_has_game_id(const std::string& path);
int count_subfolders(const std::string& path);
// Regular files whose extension (from the last "." on, not a leading one) equals `extension`.
int count_files_with_extension(const std::string& path, const std::string& extension);
// The firmware font files the host reads (FONT_FILE_NAMES) in `folder` that parse as PGF fonts.
// Each file of those names that is there but is no font is added to `refused` (when given) as
// "<name> (<why>)".
int count_font_files(const std::string& folder, std::vector<std::string>* refused = nullptr);
// Folders in <root>/ms/PSP/SAVEDATA whose name begins with "KVTE07342".
int count_saves(const std::string& profile_root);

// Why the host program does not run, "" when it does (host_run_problem; tests replace it).
using host_probe_fn = std::string (*)(const LauncherSettings& settings);
void set_host_probe(host_probe_fn probe);

// Whether the system's movie and music decoder can be loaded, else what cannot in `why` (tests
// replace it).
using decoder_probe_fn = bool (*)(std::string* why);
void set_decoder_probe(decoder_probe_fn probe);

}  // namespace launcher
