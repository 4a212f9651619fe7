// Support for the achievements client's tests; see achievements_test_support.h.
#include "host/shell/achievements_test_support.h"

#include <cstdio>
#include <fstream>

#include "host/platform/file.h"
#include "host/platform/http.h"
#include "host/platform/time.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// Under wine the helper programs (python3, xorriso) are the machine's own Linux programs: they
// are handed paths as the machine names them. wine starts such a program detached: its process
// handle is signalled at once, so its end is seen by what it leaves (a port file, a done file),
// never by waiting on it.
std::string helper_path(const std::string& path) {
  using convert_fn = char*(CDECL*)(const WCHAR*);
  // Only wine's kernel32 exports this function, so it is looked up at run time. On real Windows
  // the pointer is null and the path goes back unchanged. The static keeps the result, so the
  // lookup is made once.
  static const convert_fn convert =
      reinterpret_cast<convert_fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!convert) return path;
  // The length -1 means the input ends at its null, so the count in n includes the terminator; 0
  // means the conversion failed.
  const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  if (n <= 0) return path;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), n);
  char* unix_path = convert(wide.c_str());
  if (!unix_path) return path;
  std::string out(unix_path);
  // The string was allocated on the process heap, so it must be released there, and only after out
  // has copied it.
  HeapFree(GetProcessHeap(), 0, unix_path);
  return out;
}
constexpr bool HELPERS_DETACHED = true;
#else
std::string helper_path(const std::string& path) { return path; }
constexpr bool HELPERS_DETACHED = false;
#endif

}  // namespace

// Every early return leaves port_ at 0, which is how a caller learns of a failure. child_ may
// already be set by then, so the destructor still ends a server that never reported its port.
ra_mock_server::ra_mock_server(const nlohmann::json& config, int lifetime_s) {
  if (dir_.path().empty()) return;
  const std::string config_path = dir_ / "config.json";
  const std::string port_path = dir_ / "port";
  {
    // The inner scope closes the stream, so the whole config is on disk before the child starts
    // and reads it.
    std::ofstream out(config_path);
    out << config.dump();
  }
  platform::child_request request;
  request.argv = {SKQL_PYTHON,      SKQL_RA_MOCK_SERVER,           "--port-file", helper_path(port_path),
                  "--config",       helper_path(config_path),     "--lifetime",  std::to_string(lifetime_s)};
  request.env = {"PATH=/usr/bin:/bin"};
  request.output_path = dir_ / "server.log";
  platform::child_start started = platform::start_child(request);
  if (started.status != platform::child_start_status::started) return;
  child_ = started.child;
  const std::uint64_t deadline = platform::monotonic_us() + 10000000;
  while (platform::monotonic_us() < deadline) {
    // The port file may be missing, or created but still empty; both mean the server is not ready
    // yet, so polling goes on.
    const auto bytes = platform::read_file(port_path);
    if (bytes && !bytes->empty()) {
      port_ = std::stoi(std::string(bytes->begin(), bytes->end()));
      return;
    }
    // With a usable handle, wait_exit(20) is both the pause between polls and the check for an
    // early death, which ends the wait at once. A detached helper's handle would look like an exit
    // on the first pass, so there the loop only sleeps 20 ms.
    if (HELPERS_DETACHED) {
      platform::sleep_us(20000);
    } else if (child_->wait_exit(20)) {
      return;
    }
  }
}

// The quit request must come first, while the server can still answer. The body runs before the
// members are destroyed, so the process is told to end before dir_ goes.
ra_mock_server::~ra_mock_server() {
  if (port_ != 0) get("/_quit");  // ends it where it cannot be signalled (under wine)
  if (!child_) return;
  child_->terminate();
  platform::child_exit ignored;
  child_->reap(&ignored);
}

nlohmann::json ra_mock_server::get(const std::string& path) const {
  platform::http_request r;
  r.url = url() + path;
  const platform::http_response answer = platform::http_perform(r);
  if (answer.status != 200) return nlohmann::json::object();
  // With exceptions off, a malformed body gives a discarded value instead of a throw.
  return nlohmann::json::parse(answer.body, nullptr, false);
}

int ra_mock_server::count(const std::string& key) const {
  const nlohmann::json counts = get("/_counts");
  // contains() is false for anything but an object, so a failed request also counts as 0.
  return counts.contains(key) ? counts[key].get<int>() : 0;
}

// The key goes into the query unescaped, so it must be URL-safe as given.
nlohmann::json ra_mock_server::last(const std::string& key) const { return get("/_last?r=" + key); }

// The reply is dropped, so a failed request goes unreported. std::to_string writes the default 5
// seconds as "5.000000".
void ra_mock_server::set_mode(const std::string& key, const std::string& action, int times, double seconds) const {
  get("/_mode?r=" + key + "&action=" + action + "&times=" + std::to_string(times) + "&seconds=" + std::to_string(seconds));
}

nlohmann::json ra_default_config() {
  auto cheevo = [](int id, int points, const char* title, const char* memaddr, int flags) {
    return nlohmann::json{{"ID", id},          {"Title", title},      {"Description", std::string("Do ") + title},
                          {"Flags", flags},    {"Points", points},    {"MemAddr", memaddr},
                          {"Author", "tester"}, {"BadgeName", "0000" + std::to_string(id)},
                          {"Created", 1},      {"Modified", 1}};
  };
  nlohmann::json patch = {{"ID", 77},
                          {"Title", "Skarnveil"},
                          {"ConsoleID", 41},
                          {"ImageIcon", "/Images/012345.png"},
                          {"RichPresencePatch", ""},
                          {"Leaderboards", nlohmann::json::array()}};
  patch["Achievements"] = {cheevo(1, 5, "First", "0xH0010=1", 3), cheevo(2, 10, "Second", "0xH0012=1", 3),
                           cheevo(3, 15, "Third", "0xH0011=1", 3), cheevo(9, 50, "Unofficial", "0xH0013=1", 5)};
  // Each inner list is a pair led by a string, so the outer list becomes an object, while {2}
  // becomes the array [2].
  return {{"user", "alice"}, {"token", "tok-1"}, {"display", "Alice Q"}, {"game_id", 77}, {"patch", patch},
          {"unlocks", {2}}};
}

nlohmann::json ra_many_achievements_config(int count) {
  nlohmann::json config = ra_default_config();
  // Made an array explicitly, so a count of 0 gives [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    char memaddr[96];
    // For i = 1 this begins "0xH001001=1_0xX020004>1000". The step of 4 keeps the 32-bit words
    // from overlapping.
    std::snprintf(memaddr, sizeof memaddr, "0xH%06x=1_0xX%06x>1000_0xH%06x!=0xH%06x", 0x1000 + i, 0x20000 + 4 * i,
                  0x3000 + i, 0x3000 + i);
    list.push_back({{"ID", 100 + i},     {"Title", "A" + std::to_string(i)}, {"Description", "d"}, {"Flags", 3},
                    {"Points", 5},       {"MemAddr", memaddr},              {"Author", "b"},      {"BadgeName", "00001"},
                    {"Created", 1},      {"Modified", 1}});
  }
  config["patch"]["Achievements"] = list;
  // The default unlock, id 2, is not in this set, whose ids start at 100.
  config["unlocks"] = nlohmann::json::array();
  return config;
}

bool make_psp_image(const std::string& folder, const std::string& path) {
  const std::string tree = folder + "/tree";
  if (!platform::make_directories(tree + "/PSP_GAME/SYSDIR")) return false;
  // The explicit length keeps the leading null byte, which would otherwise end the string at once.
  // The second literal is split because E is a hex digit and would be taken into the \x7F escape.
  std::string sfo("\0PSF", 4), eboot("\x7F" "ELF", 4);
  for (int i = 0; i < 300; ++i) sfo.push_back(static_cast<char>(i * 7));
  for (int i = 0; i < 5000; ++i) eboot.push_back(static_cast<char>(i * 13 + 1));
  if (!platform::write_file_atomic(tree + "/PSP_GAME/PARAM.SFO", sfo.data(), sfo.size())) return false;
  if (!platform::write_file_atomic(tree + "/PSP_GAME/SYSDIR/EBOOT.BIN", eboot.data(), eboot.size())) return false;
  platform::child_request request;
  request.env = {"PATH=/usr/bin:/bin"};
  request.output_path = folder + "/xorriso.log";
#ifdef _WIN32
  {
    // Run through the shell, which leaves a file behind once xorriso has ended well.
    const std::string done = folder + "/xorriso.done";
    // After -c and the script, sh assigns the remaining words to $0, $1, $2 and $3: xorriso, the
    // image, the tree and the done file. The quotes keep paths with spaces whole.
    request.argv = {"Z:/bin/sh", "-c",
                    std::string("\"$0\" -as mkisofs -quiet -o \"$1\" \"$2\" && : > \"$3\""), SKQL_XORRISO_UNIX,
                    helper_path(path), helper_path(tree), helper_path(done)};
    if (platform::start_child(request).status != platform::child_start_status::started) return false;
    const std::uint64_t deadline = platform::monotonic_us() + 30000000;
    while (!platform::file_exists(done)) {
      // A failed xorriso leaves no done file, so failure shows only when these 30 s run out.
      if (platform::monotonic_us() > deadline) return false;
      platform::sleep_us(20000);
    }
    return platform::file_exists(path);
  }
#endif
  request.argv = {SKQL_XORRISO, "-as", "mkisofs", "-quiet", "-o", path, tree};
  platform::child_start started = platform::start_child(request);
  if (started.status != platform::child_start_status::started) return false;
  if (!started.child->wait_exit(30000)) {
    started.child->terminate();
    return false;
  }
  platform::child_exit e;
  // The order matters: e is read only after reap() has succeeded in filling it.
  return started.child->reap(&e) && !e.by_signal && e.code == 0 && platform::file_exists(path);
}
