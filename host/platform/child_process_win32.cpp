// Child processes on CreateProcess: the child inherits exactly its output file (as standard
// output and error) and the caller's standard input, through an explicit handle list, and gets
// the request's whole environment as its block. The child is held by its process handle, so its
// id's reuse cannot reach another process. Windows has no signals: a stop request posts WM_CLOSE
// to the child's top-level windows, and the forced end is TerminateProcess with exit code 1 (of
// the child's job, when it has a group of its own).
#include "host/platform/child_process.h"

#include "host/platform/child_output.h"
#include "host/platform/file_internal.h"
#include "host/platform/win32_internal.h"

#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The copier's reading end, for end_output to cancel its read: closed under the lock by the
// copier at its end, so a cancel never reaches a handle reused since.
struct output_stop {
  std::mutex m;
  HANDLE read_end = nullptr;
  bool stopping = false;
};

}  // namespace

struct child_process::guard {
  std::mutex m;
  bool reaped = false;
  HANDLE process = nullptr;
  // The job the child and what it starts run in; null without a group of its own. Closing it
  // leaves them running (no kill on close): a child may outlive its caller.
  HANDLE job = nullptr;
  std::shared_ptr<output_copy> copy;  // null without an output limit
  std::shared_ptr<output_stop> stop;  // with the copy
};

namespace {
// One argument quoted as the C runtime's command-line parser reads it back.
void append_quoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') line.append(backslashes * 2 + 1, L'\\');
    else line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

BOOL CALLBACK post_close(HWND window, LPARAM pid) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(pid) && GetWindow(window, GW_OWNER) == nullptr) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}
}  // namespace

child_process::child_process(int pid, int pidfd) : pid_(pid), pidfd_(pidfd), guard_(std::make_unique<guard>()) {}

child_process::~child_process() {
  if (guard_->process) CloseHandle(guard_->process);
  if (guard_->job) CloseHandle(guard_->job);
}

bool child_process::wait_exit(int timeout_ms) {
  const DWORD ms = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms);
  return WaitForSingleObject(guard_->process, ms) == WAIT_OBJECT_0;
}

bool child_process::reap(child_exit* out) {
  // A wait that fails leaves the process running as far as anyone knows: its "exit code" would be
  // STILL_ACTIVE, which is no end at all.
  if (!wait_exit(-1)) return false;
  std::lock_guard<std::mutex> lock(guard_->m);
  if (guard_->reaped) return false;
  guard_->reaped = true;
  DWORD code = 0;
  if (!GetExitCodeProcess(guard_->process, &code)) return false;
  child_exit e;
  e.code = static_cast<int>(code);
  if (out) *out = e;
  return true;
}

bool child_process::send(int sig) {
  std::lock_guard<std::mutex> lock(guard_->m);
  if (guard_->reaped) return false;
  if (sig == 0) {
    EnumWindows(post_close, static_cast<LPARAM>(pid_));
    return true;
  }
  if (guard_->job) TerminateJobObject(guard_->job, 1);
  return TerminateProcess(guard_->process, 1) != 0;
}

bool child_process::request_stop() { return send(0); }
bool child_process::terminate() { return send(1); }

bool child_process::wait_output(int timeout_ms) { return !guard_->copy || guard_->copy->wait(timeout_ms); }

void child_process::end_output() {
  if (!guard_->stop) return;
  // A read that has not begun yet cannot be cancelled: the cancel is repeated until the copy
  // has seen the stop (a read begun after it is cancelled by the next one).
  for (int attempt = 0; attempt < 200; ++attempt) {
    {
      std::lock_guard<std::mutex> lock(guard_->stop->m);
      if (!guard_->stop->read_end) return;
      guard_->stop->stopping = true;
      CancelIoEx(guard_->stop->read_end, nullptr);
    }
    if (guard_->copy->wait(10)) return;
  }
}

child_start start_child(const child_request& request) {
  child_start result;
  if (request.argv.empty()) {
    result.error = EINVAL;
    result.why = "no program named";
    return result;
  }
  // Made anew beside the old one and moved over it: a link there is replaced rather than its
  // target emptied.
  std::string why;
  const bool piped = request.output_limit != 0;
  const HANDLE out = create_fresh_handle(request.output_path, !piped, &why);
  if (out == INVALID_HANDLE_VALUE) {
    result.status = child_start_status::output_failed;
    result.error = static_cast<int>(GetLastError());
    result.why = why;
    return result;
  }
  // With a limit the child writes into a pipe, and a thread here copies the head of it into the
  // file; the thread owns the pipe's reading end and the file from its start on.
  HANDLE child_out = out;
  std::shared_ptr<output_copy> copy;
  std::shared_ptr<output_stop> stop;
  if (piped) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &sa, 0) || !SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0)) {
      const DWORD error = GetLastError();
      if (read_end) CloseHandle(read_end);
      if (write_end) CloseHandle(write_end);
      CloseHandle(out);
      result.error = static_cast<int>(error);
      result.why = "no pipe for its output (" + win32::error_text(error) + ")";
      return result;
    }
    copy = std::make_shared<output_copy>();
    stop = std::make_shared<output_stop>();
    stop->read_end = read_end;
    try {
      std::thread([copy, stop, read_end, out, limit = request.output_limit, cut_line = request.cut_line] {
        copy_bounded_output(
            [read_end, &stop](char* buffer, std::size_t size) -> long long {
              {
                std::lock_guard<std::mutex> lock(stop->m);
                if (stop->stopping) return 0;
              }
              DWORD n = 0;
              // The end of the pipe (every writer gone) is a failed read, and so is a cancelled one.
              return ReadFile(read_end, buffer, static_cast<DWORD>(size), &n, nullptr) ? static_cast<long long>(n) : -1;
            },
            [out](const char* data, std::size_t size) {
              while (size != 0) {
                DWORD n = 0;
                if (!WriteFile(out, data, static_cast<DWORD>(size), &n, nullptr) || n == 0) return;  // a full disk
                data += n;
                size -= n;
              }
            },
            limit, cut_line);
        {
          std::lock_guard<std::mutex> lock(stop->m);
          CloseHandle(read_end);
          stop->read_end = nullptr;
        }
        CloseHandle(out);
        copy->finish();
      }).detach();
    } catch (const std::system_error& e) {
      CloseHandle(read_end);
      CloseHandle(write_end);
      CloseHandle(out);
      result.error = e.code().value();
      result.why = "no thread to copy its output";
      return result;
    }
    child_out = write_end;
  }
  // Only these handles reach the child.
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE handles[2] = {child_out, in};
  DWORD handle_count = 1;
  if (in && in != INVALID_HANDLE_VALUE && SetHandleInformation(in, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
    handle_count = 2;
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<unsigned char> attributes(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, handle_count * sizeof(HANDLE),
                            nullptr, nullptr);

  STARTUPINFOEXW si{};
  si.StartupInfo.cb = sizeof si;
  si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  si.StartupInfo.hStdInput = handle_count == 2 ? in : nullptr;
  si.StartupInfo.hStdOutput = child_out;
  si.StartupInfo.hStdError = child_out;
  si.lpAttributeList = list;

  std::wstring line;
  for (const std::string& a : request.argv) append_quoted(line, win32::widen(a));
  std::wstring env;
  for (const std::string& e : request.env) {
    env += win32::widen(e);
    env += L'\0';
  }
  env += L'\0';
  if (request.env.empty()) env += L'\0';
  const std::wstring program = win32::wide_path(request.argv[0]);
  const std::wstring folder = win32::wide_path(request.working_folder);
  // A group of its own: the child starts suspended and runs only once it is in its job, so
  // nothing it starts is outside the job. A job that cannot be had leaves the child alone in it.
  const HANDLE job = request.own_group ? CreateJobObjectW(nullptr, nullptr) : nullptr;
  PROCESS_INFORMATION pi{};
  const BOOL ok = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                 EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW |
                                     (job ? CREATE_SUSPENDED : 0),
                                 env.data(), request.working_folder.empty() ? nullptr : folder.c_str(), &si.StartupInfo,
                                 &pi);
  const DWORD error = GetLastError();
  DeleteProcThreadAttributeList(list);
  CloseHandle(child_out);  // the copier's file stays open in its thread
  if (!ok) {
    if (job) CloseHandle(job);
    result.error = static_cast<int>(error);
    result.why = win32::error_text(error);
    return result;
  }
  const bool in_job = job && AssignProcessToJobObject(job, pi.hProcess);
  if (job && !in_job) CloseHandle(job);
  if (job) ResumeThread(pi.hThread);
  CloseHandle(pi.hThread);
  result.status = child_start_status::started;
  result.child = std::shared_ptr<child_process>(new child_process(static_cast<int>(pi.dwProcessId), -1));
  result.child->guard_->process = pi.hProcess;
  result.child->guard_->job = in_job ? job : nullptr;
  result.child->guard_->copy = std::move(copy);
  result.child->guard_->stop = std::move(stop);
  return result;
}

std::int32_t child_exit_code(const child_exit& e) { return e.code; }

}  // namespace platform
