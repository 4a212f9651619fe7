// Test fixtures of the launcher: a fresh game folder tree (work folder beside an application
// folder) that init_folders points at, removed again afterwards, and file helpers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace launcher_test {

// The desktop's secret store in these tests: items in memory, answering or not. Each game_tree
// starts it empty and silent (as on a machine without a store), so no test reaches the real
// desktop's store and the pages read the same on every machine.
struct fake_secrets {
  static std::map<std::string, std::string> items;
  static bool answers;
  static int calls;  // every call that reached the store, answered or not
  static void reset(bool answering);
};

class game_tree {
 public:
  // A fresh folder of a unique name below the temporary folder; with `fixed_name`, that folder
  // below it, made anew (for pictures that show the game folder's path), held under a lock for
  // the tree's life so that test runs side by side take turns with it.
  explicit game_tree(const char* fixed_name = nullptr);
  ~game_tree();
  game_tree(const game_tree&) = delete;
  game_tree& operator=(const game_tree&) = delete;

  const std::string& top() const { return top_; }  // the game folder
  std::string app() const { return top_ + "/app"; }
  std::string work() const { return top_ + "/work"; }
  // Writes `content` to top/<relative>, creating folders.
  void write(const std::string& relative, const std::string& content) const;
  void make_folder(const std::string& relative) const;
  // Puts `program` into the application folder as the host program.
  void install_host(const std::string& program) const;

 private:
  std::string top_;
  int lock_ = -1;  // the fixed folder's lock file, held while the tree lives
};

std::string read_all(const std::string& path);

// The child that the fake host starts in its "child:" modes, as its line in the host's output
// `log` names it (pid 0 when there is none).
struct started_child {
  int pid = 0;
  std::string start_time;
};
started_child child_in(const std::string& log);
// Every such child the log names, in its order ("setsid:" modes name two).
std::vector<started_child> children_in(const std::string& log);
// Whether that process still runs: its id there with the same start time (so no later process
// that reuses the id), and not a zombie (an ended process its new parent has not reaped yet).
bool still_runs(const started_child& child);
// A file of `size` bytes of pseudo-random data with `text` placed at `offset` (none when empty).
void make_image(const std::string& path, std::uint64_t size, std::uint64_t offset, const std::string& text);
// Permission bits of a file (0 when missing).
unsigned file_mode(const std::string& path);

}  // namespace launcher_test
