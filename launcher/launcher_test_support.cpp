/*
 * Gives launcher tests a disposable game folder, an in-memory secret store and helpers that
 * inspect files, logs and processes. Making a game_tree creates its folders, points the launcher's
 * process-wide folder paths at them and resets the store; destroying it undoes the folder part.
 * Because those paths and the fake store are shared state, a second tree made while one lives
 * takes both over. The log helpers turn output lines into process ids with start times, which
 * still_runs then checks against /proc.
 */
#include "launcher/launcher_test_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "host/platform/secret_store.h"
#include "launcher/paths.h"
#include "launcher/settings.h"

namespace launcher_test {

namespace fs = std::filesystem;

// Must stay above s_fake_installed: globals in one source file are initialized from top to bottom,
// and that initializer calls reset, which clears this map.
std::map<std::string, std::string> fake_secrets::items;
bool fake_secrets::answers = false;
int fake_secrets::calls = 0;

namespace {

platform::secret_status silent(std::string* why) {
  if (why) *why = "no secret service in this test";
  return platform::secret_status::unavailable;
}

const platform::secret_backend FAKE_SECRETS = {
    [](const std::string& name, const std::string& value, std::string* why) {
      // Counted before the answers check, so that a test also sees calls the silent store turned
      // down.
      ++fake_secrets::calls;
      if (!fake_secrets::answers) return silent(why);
      fake_secrets::items[name] = value;
      return platform::secret_status::ok;
    },
    [](const std::string& name, std::string* value, std::string* why) {
      ++fake_secrets::calls;
      if (!fake_secrets::answers) return silent(why);
      const auto it = fake_secrets::items.find(name);
      if (it == fake_secrets::items.end()) return platform::secret_status::absent;
      *value = it->second;
      return platform::secret_status::ok;
    },
    [](const std::string& name, std::string* why) {
      ++fake_secrets::calls;
      if (!fake_secrets::answers) return silent(why);
      // Erasing a name that isn't stored reports ok too, unlike reading one, which reports absent.
      fake_secrets::items.erase(name);
      return platform::secret_status::ok;
    },
};

}  // namespace

// Installed before any test runs, for tests that read settings without a game_tree.
const bool s_fake_installed = (fake_secrets::reset(false), true);

// A test that needs an answering store calls reset(true) after making its game_tree, whose
// constructor resets it to silent.
void fake_secrets::reset(bool answering) {
  items.clear();
  answers = answering;
  calls = 0;
  platform::secret_set_backend(&FAKE_SECRETS);
  launcher::forget_secret_store_state();
}

game_tree::game_tree(const char* fixed_name) {
  if (fixed_name) {
    top_ = (fs::temp_directory_path() / fixed_name).string();
    // The lock file sits beside the folder, not in it, so remove_all below leaves it alone.
    // O_CLOEXEC keeps it from programs the test starts: an inherited descriptor would hold the
    // lock after this one is closed.
    lock_ = ::open((top_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) throw std::runtime_error("cannot open " + top_ + ".lock");
    // Another run's tree of this name is in use: wait for it (10 minutes at most).
    for (int waited = 0; ::flock(lock_, LOCK_EX | LOCK_NB) != 0; ++waited) {
      if (waited == 6000) throw std::runtime_error(top_ + " stays in use by another test run");
      ::usleep(100000);
    }
    fs::remove_all(top_);
  } else {
    std::string pattern = (fs::temp_directory_path() / "launcher_test_XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer with a terminating zero.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    top_ = buf.data();
  }
  fs::create_directories(app());
  fs::create_directories(work());
  // Both folders must exist by now: init_folders climbs from the application folder to the nearest
  // folder holding "work". There is no app/work, so it settles on the parent, top_.
  launcher::init_folders((app() + "/").c_str());
  fake_secrets::reset(false);
}

game_tree::~game_tree() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing, which in a destructor would end
  // the test program.
  fs::remove_all(top_, ec);
  launcher::init_folders(nullptr);
  // Comes after the removal, so a run waiting for this name can't have its new tree deleted by
  // this one.
  if (lock_ >= 0) ::close(lock_);  // closing releases the lock
}

void game_tree::write(const std::string& relative, const std::string& content) const {
  const fs::path p = fs::path(top_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

void game_tree::make_folder(const std::string& relative) const { fs::create_directories(fs::path(top_) / relative); }

void game_tree::install_host(const std::string& program) const {
  // A relative `program` would be resolved from the application folder, not the current one. A
  // second call on the same tree throws, as the link already exists.
  fs::create_symlink(program, fs::path(app()) / launcher::HOST_PROGRAM_NAME);
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // Reads to the end of the stream without asking for the size, which /proc files report as 0. A
  // file that can't be opened gives "".
  s << in.rdbuf();
  return s.str();
}

namespace {

// The child named at or after `from`, and where its line ends.
started_child child_after(const std::string& log, std::size_t from, std::size_t* line_end) {
  const std::size_t at = log.find("child: ", from);
  *line_end = std::string::npos;
  if (at == std::string::npos) return {};
  const std::size_t blank = log.find(' ', at + 7);
  const std::size_t end = log.find('\n', at);
  // A line without its newline yet counts as no child, since its start time may be cut short. In
  // "child: 42 9876\n" the blank is at 9 and the newline at 14, giving pid 42 and "9876".
  if (blank == std::string::npos || end == std::string::npos || blank > end) return {};
  *line_end = end;
  return {std::atoi(log.c_str() + at + 7), log.substr(blank + 1, end - blank - 1)};
}

}  // namespace

started_child child_in(const std::string& log) {
  std::size_t end = 0;
  return child_after(log, 0, &end);
}

std::vector<started_child> children_in(const std::string& log) {
  std::vector<started_child> out;
  for (std::size_t end = 0;;) {
    // Resumes at the newline of the line just read. When nothing is found, `end` becomes npos, but
    // pid 0 leaves the loop before it is used.
    const started_child c = child_after(log, end, &end);
    if (c.pid == 0) return out;
    out.push_back(c);
  }
}

bool still_runs(const started_child& child) {
  const std::string stat = read_all("/proc/" + std::to_string(child.pid) + "/stat");
  // "pid (name) state ...": the name may hold blanks and parentheses, the last ")" ends it.
  const std::size_t close = stat.rfind(')');
  // A process that is gone has no stat file, so the text is empty and holds no ")". The state
  // letter stands two characters after it, as in "42 (sh) S".
  if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') return false;
  std::size_t p = close;
  // Starts at the end of field 2 and steps 20 times, to the blank before field 22, the start time.
  // The comparison includes the blank after it, so "123" doesn't match "1234".
  for (int field = 2; field < 22 && p != std::string::npos; ++field) p = stat.find(' ', p + 1);
  return p != std::string::npos && stat.compare(p + 1, child.start_time.size() + 1, child.start_time + " ") == 0;
}

void make_image(const std::string& path, std::uint64_t size, std::uint64_t offset, const std::string& text) {
  std::vector<char> data(static_cast<std::size_t>(size));
  // The fixed seed makes the filler the same on every run. Letters come from the top byte, as the
  // low bits of such a generator repeat quickly: a top byte of 27 gives 27 % 26 = 1, a 'B'.
  std::uint32_t x = 0x12345678u;
  for (char& c : data) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>('A' + (x >> 24) % 26);  // letters, so a stray "KVTE07342" is very unlikely
  }
  // Text running past the end is cut: with size 10 and offset 8, only two characters of it are
  // placed.
  for (std::size_t i = 0; i < text.size() && offset + i < size; ++i) data[static_cast<std::size_t>(offset) + i] = text[i];
  std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

unsigned file_mode(const std::string& path) {
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (ec) return 0;
  // The mask drops the set-id and sticky bits, so 04755 reads as 0755.
  return static_cast<unsigned>(st.permissions()) & 0777u;
}

}  // namespace launcher_test
