/*
 * Picks zenity, or kdialog when PATH has no zenity, and turns the filters into that program's
 * arguments on the caller's thread. A detached thread then runs it as a child process, collects
 * its standard output through a pipe and hands the first line to the callback. A failed start, a
 * nonzero exit status and an empty first line all reach the callback as null.
 */
#include "host/platform/file_dialog.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace platform {

namespace {

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string list = path;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string candidate = list.substr(start, end - start) + "/" + program;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// "iso;cso" as the glob list "*.iso *.cso".
std::string globs(const std::string& pattern) {
  if (pattern == "*") return "*";
  std::string out;
  std::size_t start = 0;
  while (start <= pattern.size()) {
    std::size_t end = pattern.find(';', start);
    if (end == std::string::npos) end = pattern.size();
    // The empty piece in "iso;;cso" (start and end both 4) adds nothing, so the result is "*.iso
    // *.cso".
    if (end > start) out += (out.empty() ? "*." : " *.") + pattern.substr(start, end - start);
    start = end + 1;
  }
  return out;
}

// Runs the dialog program with an argument list (no shell) and returns its first output line.
bool run_dialog(const std::vector<std::string>& args, std::string* out) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return false;
  // Built before the fork, since the child of a threaded process should not allocate before exec;
  // the pointers borrow from args.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return false;
  }
  if (pid == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    execvp(argv[0], argv.data());
    // Skips the exit handlers and stdio buffers inherited from the parent; the nonzero status
    // makes the parent return false.
    _exit(127);
  }
  // While the parent held this write end open, the read loop would never see end of file.
  close(pipe_fds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0) out->append(buf, static_cast<std::size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  // Reaped only after the pipe is drained, as a child blocked on a full pipe could not exit.
  waitpid(pid, &status, 0);
  if (const auto nl = out->find('\n'); nl != std::string::npos) out->erase(nl);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out->empty();
}

}  // namespace

bool open_file_dialog(const std::vector<file_filter>& filters, file_dialog_callback callback, void* user) {
  std::vector<std::string> args;
  if (on_path("zenity")) {
    args = {"zenity", "--file-selection"};
    for (const file_filter& f : filters) args.push_back("--file-filter=" + f.name + " | " + globs(f.pattern));
  } else if (on_path("kdialog")) {
    std::string filter;
    // Appended piece by piece: GCC 12 at -O3 reports a false overlap (-Wrestrict) in the
    // temporary strings of one concatenation.
    for (const file_filter& f : filters) {
      if (!filter.empty()) filter += '\n';
      filter += globs(f.pattern);
      filter += '|';
      filter += f.name;
    }
    args = {"kdialog", "--getopenfilename", ".", filter};
  } else {
    return false;
  }
  std::thread([args, callback, user] {
    std::string path;
    const bool chosen = run_dialog(args, &path);
    // The path is a local of this thread, so the callback must copy what it keeps.
    callback(user, chosen ? path.c_str() : nullptr);
  }).detach();
  return true;
}

}  // namespace platform
