// Files on Win32: UTF-8 paths through the wide functions (long names with the "\\?\" prefix),
// buffered streams over the C library, replacements by MoveFileEx, and folder-confined lookups
// that follow symbolic links and junctions to where they really lead.
#include "host/platform/file.h"

#include "host/platform/file_internal.h"

#include "host/platform/win32_internal.h"

#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

using win32::error_text;
using win32::narrow;
using win32::wide_path;

namespace {


// Win32 accepts both slashes in a path, so path scanning here treats them alike.
bool is_separator(char c) { return c == '/' || c == '\\'; }

// The attributes are those of the entry itself: a link is not followed, and a dangling one still
// has attributes. Failure of any kind gives INVALID_FILE_ATTRIBUTES, which has every bit set, so
// callers must compare against it before testing a flag.
DWORD attributes_of(const std::string& path) { return GetFileAttributesW(wide_path(path).c_str()); }

// A handle for querying a file or folder (no access to its data), following links.
HANDLE open_for_query(const std::string& path) {
  // An access of 0 asks for attributes only, so the open succeeds even where another program
  // shares nothing. FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a folder at all.
  return CreateFileW(wide_path(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A FILETIME counts 100 ns ticks from 1601. A time of EPOCH_TICKS + 10,000,000 becomes 10,000,000
// * 100 = 1,000,000,000 ns, one second into 1970. The subtraction is signed, so a moment shortly
// before 1970 comes out negative.
std::int64_t unix_ns(const FILETIME& t) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  constexpr std::int64_t EPOCH_TICKS = 116444736000000000;  // 1601-01-01 to 1970-01-01, in 100 ns
  return (static_cast<std::int64_t>(ticks) - EPOCH_TICKS) * 100;
}

// FILE_BASIC_INFO gives its times as one 64-bit number in the same ticks; it is cut into halves so
// that the epoch arithmetic stays in one place.
std::int64_t unix_ns(const LARGE_INTEGER& t) {
  FILETIME f;
  f.dwLowDateTime = static_cast<DWORD>(t.QuadPart);
  f.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(t.QuadPart) >> 32);
  return unix_ns(f);
}

// This process's user as SID text ("S-1-5-21-..."), empty when it cannot be read.
std::wstring current_user_sid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  // The TOKEN_USER and the SID it points to are both written into this buffer. A SID takes at most
  // 68 bytes, so 256 is enough, and the alignment makes the cast below valid.
  alignas(TOKEN_USER) unsigned char buf[256];
  DWORD size = 0;
  std::wstring out;
  if (GetTokenInformation(token, TokenUser, buf, sizeof buf, &size)) {
    wchar_t* text = nullptr;
    if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buf)->User.Sid, &text)) {
      out = text;
      // The text was allocated by the system and must go back through LocalFree, once it has been
      // copied.
      LocalFree(text);
    }
  }
  CloseHandle(token);
  return out;
}

// A file that another program has open (a reader, a virus scanner looking at what was just
// written) cannot be replaced until it lets go, which takes milliseconds: the move is tried again
// for about a second before that error stands, so a setting written meanwhile is not lost.
bool replace_by_move(const std::string& from, const std::string& to, bool write_through) {
  const std::wstring source = wide_path(from), target = wide_path(to);
  // MOVEFILE_COPY_ALLOWED is not among the flags, so a move to another volume fails instead of
  // turning into a copy that could be seen half done.
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (write_through ? MOVEFILE_WRITE_THROUGH : 0);
  // The pauses double from 1 to 512 ms, 1023 ms in total. The eleventh attempt runs with pause_ms
  // at 1024, and its failure is final.
  for (DWORD pause_ms = 1;; pause_ms *= 2) {
    if (MoveFileExW(source.c_str(), target.c_str(), flags)) return true;
    const DWORD error = GetLastError();
    // Only the two errors that an open file causes are worth waiting for. Another one, such as a
    // path that does not exist, ends the loop at once.
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || pause_ms > 512) {
      // The move's own error is left as the thread's last error, because callers read it with
      // GetLastError() for their message.
      SetLastError(error);
      return false;
    }
    Sleep(pause_ms);
  }
}

}  // namespace

namespace {

// The error code comes in as an argument so that it is read before the strings are built, which
// could change the thread's last error. A null `why` means the caller wants no reason.
void set_why(std::string* why, const char* what, DWORD error) {
  if (why) *why = std::string(what) + ": " + error_text(error);
}

// A new file of a unique name beginning with `stem`, created exclusively (CREATE_NEW never opens
// an existing entry, a link included).
HANDLE create_temp(const std::string& stem, SECURITY_ATTRIBUTES* sa, temp_in_flight& in_flight, std::string* tmp,
                   std::string* why) {
  // Without admission no name is chosen and nothing is created, so there is nothing to clean up on
  // this way out.
  if (!in_flight.admitted()) {
    if (why) *why = PROCESS_ENDING;
    return INVALID_HANDLE_VALUE;
  }
  DWORD error = ERROR_FILE_EXISTS;
  // Only a name already taken leads to another try with a new name; an error such as a denied
  // folder would meet the next name too, so it ends the loop.
  for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
    *tmp = temp_name(stem, GetCurrentProcessId());
    // The name is handed over before the file is created, so the file is at no time on disk with
    // its name unrecorded.
    in_flight.name(*tmp);
    // FILE_SHARE_DELETE lets the file be renamed while this handle is open, which
    // create_fresh_handle relies on. `sa` carries both the access list and whether child processes
    // inherit the handle.
    const HANDLE h = CreateFileW(wide_path(*tmp).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, sa, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS) break;
  }
  set_why(why, "cannot create a file beside it", error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

// The bytes go to a temporary file, which is flushed if asked, closed, and only then moved over
// `path`. Someone opening `path` therefore finds the old content or the complete new one, and a
// failure at any step leaves the old file in place.
bool write_file_replace(const std::string& path, const void* bytes, std::size_t size, const replace_options& options,
                        std::string* why) {
  // A private file: only this user has any access, from its creation on.
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, FALSE};
  PSECURITY_DESCRIPTOR private_sd = nullptr;
  if (options.access == file_access::owner_only) {
    const std::wstring user = current_user_sid();
    // The descriptor text holds one entry granting full access to this user's SID, and the P keeps
    // entries of the parent folder from being inherited. If the SID cannot be read the write is
    // refused, not carried out with ordinary access.
    if (user.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW((L"D:P(A;;FA;;;" + user + L")").c_str(),
                                                                             SDDL_REVISION_1, &private_sd, nullptr)) {
      set_why(why, "cannot make a private file", GetLastError());
      return false;
    }
    sa.lpSecurityDescriptor = private_sd;
  }
  std::string tmp;
  temp_in_flight in_flight;
  const HANDLE h = create_temp(replace_temp_stem(path, options.hidden_temp), &sa, in_flight, &tmp, why);
  // The descriptor is needed only while the file is being created, so it is freed here for success
  // and failure alike.
  if (private_sd) LocalFree(private_sd);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  const auto* p = static_cast<const char*>(bytes);
  std::size_t left = size;
  while (ok && left > 0) {
    // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB: 2.5 GiB
    // takes writes of 1, 1 and 0.5 GiB. A size of 0 skips the loop and yields an empty file.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
    DWORD written = 0;
    // A short write is fine, since the pointer and the rest advance by what was written. A write
    // of zero bytes counts as failure, or the loop would never end.
    if (!WriteFile(h, p, chunk, &written, nullptr) || written == 0) {
      set_why(why, "a write failed", GetLastError());
      ok = false;
    }
    p += written;
    left -= written;
  }
  // The flush has to come before the move: otherwise the name could reach the disk ahead of the
  // data, and a power failure would leave `path` with incomplete content.
  if (ok && options.sync && !FlushFileBuffers(h)) {
    set_why(why, "it could not be flushed to the disk", GetLastError());
    ok = false;
  }
  // The handle is closed whatever happened before, but a failed close is reported only when
  // nothing failed earlier, so the first reason stands.
  if (!CloseHandle(h) && ok) {
    set_why(why, "a write failed", GetLastError());
    ok = false;
  }
  if (ok && !replace_by_move(tmp, path, options.sync)) {
    set_why(why, "it cannot be replaced", GetLastError());
    ok = false;
  }
  // This also covers a failed move, where the temporary file is complete but still under its own
  // name.
  if (!ok) DeleteFileW(wide_path(tmp).c_str());
  return ok;
}

// Gives an open, empty file that has already taken the place of whatever was at `path`. The caller
// owns the handle; on failure the last error is set as well as `why`.
HANDLE create_fresh_handle(const std::string& path, bool inheritable, std::string* why) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, inheritable ? TRUE : FALSE};
  std::string tmp;
  temp_in_flight in_flight;
  const HANDLE h = create_temp(path, &sa, in_flight, &tmp, why);
  if (h == INVALID_HANDLE_VALUE) return h;
  // The open file moves with its name (it was opened with FILE_SHARE_DELETE).
  if (!replace_by_move(tmp, path, false)) {
    // The error is saved because closing and deleting may overwrite it, and it is put back below
    // for the caller.
    const DWORD error = GetLastError();
    set_why(why, "it cannot be replaced", error);
    CloseHandle(h);
    DeleteFileW(wide_path(tmp).c_str());
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

// A link is judged by its own attributes: one made for a file counts as a regular file, wherever
// it leads, while one made for a folder carries the directory flag and does not.
bool is_regular_file(const std::string& path) {
  const DWORD a = attributes_of(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// A link whose target is gone still exists by this test.
bool file_exists(const std::string& path) { return attributes_of(path) != INVALID_FILE_ATTRIBUTES; }

bool is_directory(const std::string& path) {
  const DWORD a = attributes_of(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool make_directories(const std::string& path) { return make_directories(path, nullptr); }

// Creates each level from the top down and succeeds if the whole path is a folder at the end. For
// "C:\a\b" the search starts after index 2, so the prefixes tried are "C:\a" and then the full
// "C:\a\b".
bool make_directories(const std::string& path, std::string* why) {
  if (path.empty()) {
    if (why) *why = "no folder named";
    return false;
  }
  // Past a drive ("C:\") or a share ("\\server\share\"), which cannot be created.
  std::size_t pos = 0;
  if (path.size() >= 2 && path[1] == ':') {
    pos = 2;
  } else if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    // In "\\server\share\x" the first search finds the separator at index 8 and the second the one
    // at 14, so creation begins with the part after the share. With nothing after the share there
    // is nothing to create, only a folder to check.
    pos = path.find_first_of("/\\", 2);
    pos = pos == std::string::npos ? path.size() : path.find_first_of("/\\", pos + 1);
    if (pos == std::string::npos) return is_directory(path);
  }
  while (pos != std::string::npos) {
    pos = path.find_first_of("/\\", pos + 1);
    const std::string partial = path.substr(0, pos);
    // A doubled or trailing separator gives a prefix that ends in one, such as "a/" from "a//b";
    // that level was handled by the prefix before it. The loop condition still runs on continue,
    // so a trailing separator ends the loop properly.
    if (partial.empty() || is_separator(partial.back()) || (partial.size() == 2 && partial[1] == ':')) continue;
    if (!CreateDirectoryW(wide_path(partial).c_str(), nullptr)) {
      const DWORD error = GetLastError();
      // An existing entry is accepted here even if it is a file, which the next level or the final
      // check catches. Another error, such as denied access to a drive's upper folders, does not
      // matter as long as the folder is there.
      if (error != ERROR_ALREADY_EXISTS && !is_directory(partial)) {
        if (why) {
          *why = folder_obstacle(partial);
          if (why->empty()) *why = printable_path(partial) + ": " + error_text(error);
        }
        return false;
      }
    }
  }
  // The creation results do not prove this, since ERROR_ALREADY_EXISTS is also what a file of that
  // name gives.
  if (is_directory(path)) return true;
  if (why) {
    *why = folder_obstacle(path);
    if (why->empty()) *why = printable_path(path) + " is no folder";
  }
  return false;
}

// Folders are turned away, and so are links made for folders, which carry the directory flag. For
// a link to a file it is the link that goes, not its target.
bool remove_file(const std::string& path) {
  const DWORD a = attributes_of(path);
  if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return DeleteFileW(wide_path(path).c_str()) != 0;
}

// The system removes a folder only when it is empty, so this never takes contents along.
bool remove_directory(const std::string& path) { return RemoveDirectoryW(wide_path(path).c_str()) != 0; }

// Opening a Win32 search already returns its first entry, so that entry is kept here until
// dir_next asks for it. An invalid `find` together with a false `has_first` stands for a readable
// folder with no entries.
struct dir_search {
  HANDLE find;
  WIN32_FIND_DATAW first;
  bool has_first;
};

// The search pattern is the path, one separator if it lacks one, and '*'. The result belongs to
// the caller, who ends it with dir_close; null means the folder could not be read.
dir_search* dir_open(const std::string& path) {
  std::string pattern = path;
  if (pattern.empty() || !is_separator(pattern.back())) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW data;
  // FindExInfoBasic leaves out the short 8.3 names, which nothing here uses.
  const HANDLE h = FindFirstFileExW(wide_path(pattern).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                    nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) {
    // An empty drive root has no entries at all, yet it is a readable folder.
    if (GetLastError() == ERROR_FILE_NOT_FOUND && is_directory(path)) return new dir_search{h, {}, false};
    return nullptr;
  }
  return new dir_search{h, data, true};
}

// No stamp is taken from a search on this platform, so callers have to cope with nullopt.
std::optional<file_stamp> dir_stamp(dir_search*) { return std::nullopt; }

// Hands out the kept first entry once, then asks the system for more. "." and ".." are passed on
// like other names, and false stands for the end of the list as well as for a read error.
bool dir_next(dir_search* d, std::string* name) {
  if (d->has_first) {
    d->has_first = false;
    *name = narrow(d->first.cFileName, std::wcslen(d->first.cFileName));
    return true;
  }
  // This is the empty drive root: there is no search handle to continue with.
  if (d->find == INVALID_HANDLE_VALUE) return false;
  WIN32_FIND_DATAW data;
  if (!FindNextFileW(d->find, &data)) return false;
  *name = narrow(data.cFileName, std::wcslen(data.cFileName));
  return true;
}

void dir_close(dir_search* d) {
  if (!d) return;
  // The empty-root case has no search to close, only the object to free.
  if (d->find != INVALID_HANDLE_VALUE) FindClose(d->find);
  delete d;
}

namespace {
// The C library's mode as the creation and access of CreateFile, so that every file is opened
// with sharing for readers, writers and renames (as POSIX files are) and never inherited.
bool open_flags(const char* mode, DWORD* access, DWORD* creation, int* crt_flags, bool* append) {
  // The plus may stand anywhere, so "r+b" and "rb+" mean the same.
  const bool plus = std::strchr(mode, '+') != nullptr;
  *append = false;
  switch (mode[0]) {
    case 'r':
      *access = GENERIC_READ | (plus ? GENERIC_WRITE : 0);
      *creation = OPEN_EXISTING;
      *crt_flags = plus ? _O_RDWR : _O_RDONLY;
      return true;
    case 'w':
      *access = GENERIC_WRITE | (plus ? GENERIC_READ : 0);
      *creation = CREATE_ALWAYS;
      *crt_flags = plus ? _O_RDWR : _O_WRONLY;
      return true;
    // OPEN_ALWAYS keeps the existing content. Writing at the end comes from _O_APPEND, by which
    // the C library moves to the end before each write.
    case 'a':
      *access = GENERIC_WRITE | (plus ? GENERIC_READ : 0);
      *creation = OPEN_ALWAYS;
      *crt_flags = (plus ? _O_RDWR : _O_WRONLY) | _O_APPEND;
      *append = true;
      return true;
    default:
      return false;
  }
}

// Takes over the handle whatever the outcome: on success it belongs to the stream, on failure it
// is already closed. Callers must not close it afterwards.
file_handle* stream_over(HANDLE h, int crt_flags, const char* mode) {
  // Binary mode keeps the C library from translating line ends, so sizes and offsets match the
  // bytes on disk.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), crt_flags | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return nullptr;
  }
  // Rebuilds the mode with 'b' always present: "r+" becomes "rb+", and "w" becomes "wb" with the
  // spare place filled by a terminator.
  char crt_mode[4] = {mode[0], 'b', std::strchr(mode, '+') ? '+' : '\0', '\0'};
  std::FILE* f = _fdopen(fd, crt_mode);
  if (!f) {
    // From here on the descriptor owns the handle, so closing the descriptor closes both; a
    // CloseHandle as well would close it twice.
    _close(fd);
    return nullptr;
  }
  return new file_handle{f, 0};
}

// Why a handle is no regular file, or null when it is one.
const char* refusal_of(HANDLE h, BY_HANDLE_FILE_INFORMATION* info) {
  // The type is asked first, since a console or pipe has no file information to read. `info` is
  // filled only once that second query has succeeded.
  if (GetFileType(h) != FILE_TYPE_DISK) return "it is not a regular file";
  if (!GetFileInformationByHandle(h, info)) return "it cannot be examined";
  if (info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a directory";
  return nullptr;
}
}  // namespace

// Null stands for every failure, from an unknown mode letter to a device, with no reason given;
// file_open_regular is the variant that explains itself.
file_handle* file_open(const std::string& path, const char* mode) {
  DWORD access, creation;
  int crt_flags;
  bool append;
  if (!open_flags(mode, &access, &creation, &crt_flags, &append)) return nullptr;
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder already fails to open here.
  const HANDLE h = CreateFileW(wide_path(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info;
  // A console, pipe or device name ("CON", "NUL") is no file of the guest's file system either.
  if (refusal_of(h, &info)) {
    CloseHandle(h);
    return nullptr;
  }
  return stream_over(h, crt_flags, mode);
}

// The size comes from the opened handle, not from a second look at the path, so it belongs to the
// very file that is returned. `size` and `why` must not be null, and `size` is set only on
// success.
file_handle* file_open_regular(const std::string& path, std::uint64_t* size, std::string* why) {
  // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it is named as one.
  const HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *why = error_text(GetLastError());
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (const char* refusal = refusal_of(h, &info)) {
    *why = refusal;
    CloseHandle(h);
    return nullptr;
  }
  file_handle* f = stream_over(h, _O_RDONLY, "rb");
  if (!f) {
    *why = "the file cannot be opened as a stream";
    return nullptr;
  }
  *size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return f;
}

// An existing file at `path` is replaced by a new empty one, not truncated, since
// create_fresh_handle makes the file under another name first.
file_handle* file_create_fresh(const std::string& path, std::string* why) {
  const HANDLE h = create_fresh_handle(path, false, why);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  file_handle* f = stream_over(h, _O_WRONLY, "wb");
  if (!f) *why = "it cannot be opened as a stream";
  return f;
}

// `taken` is true exactly when the name already exists, in which case `why` is left alone; other
// failures give a reason instead.
file_handle* create_new_stream(const std::string& path, bool* taken, std::string* why) {
  const HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  *taken = h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS;
  if (*taken) return nullptr;
  if (h == INVALID_HANDLE_VALUE) {
    set_why(why, "cannot create it", GetLastError());
    return nullptr;
  }
  file_handle* f = stream_over(h, _O_WRONLY, "wb");
  if (!f) {
    *why = "it cannot be opened as a stream";
    // The file was created by this very call, so it can be deleted by name; stream_over has closed
    // its handle by now.
    DeleteFileW(wide_path(path).c_str());
  }
  return f;
}

// A long has 32 bits on Windows, so the plain fseek and ftell would stop at 2 GiB.
int stream_seek(std::FILE* stream, std::int64_t offset, int origin) { return _fseeki64(stream, offset, origin); }

std::int64_t stream_tell(std::FILE* stream) { return _ftelli64(stream); }

// An existing `to` is replaced, and the call may take about a second while another program has a
// file open.
bool file_rename(const std::string& from, const std::string& to) { return replace_by_move(from, to, false); }

// Combines the last write time, the change time, the size and the file index. The change time also
// moves when only metadata changes, and the index tells apart two files that took turns under one
// name. Links are followed.
std::optional<file_stamp> file_change_stamp(const std::string& path) {
  const HANDLE h = open_for_query(path);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic;
  // Both queries use one handle, so the values describe the same file even if the path is replaced
  // meanwhile.
  const bool ok = GetFileInformationByHandle(h, &info) &&
                  GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic);
  CloseHandle(h);
  if (!ok) return std::nullopt;
  return file_stamp{unix_ns(info.ftLastWriteTime), unix_ns(basic.ChangeTime),
                    (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
                    (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// The query does not follow links, so a link reports its own size and time; file_stat_in, working
// from a handle, reports those of the target.
std::optional<file_status> file_stat(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(wide_path(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  file_status out{};
  out.is_directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  out.size = out.is_directory ? 0 : (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  SYSTEMTIME utc, local;
  // This conversion applies the daylight saving rule of the file's own date, not today's. If
  // either step fails, `modified` keeps its zeros.
  if (FileTimeToSystemTime(&data.ftLastWriteTime, &utc) && SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    // Months count from 0 and years from 1900, as in struct tm: March 2024 is stored as 2 and 124.
    out.modified = {local.wSecond, local.wMinute, local.wHour, local.wDay, local.wMonth - 1, local.wYear - 1900};
  }
  return out;
}

// Where a path really leads (links and junctions followed), in one canonical spelling.
bool real_path(const std::string& path, std::string* out) {
  const HANDLE h = open_for_query(path);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Long Win32 paths reach about 32,767 characters, so this holds one with its terminator.
  wchar_t buf[32768];
  const DWORD n = GetFinalPathNameByHandleW(h, buf, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(h);
  // On success the count excludes the terminator; when the buffer is too small it is the size
  // needed, hence the upper test. The trailing backslash removed below occurs for a drive root,
  // which becomes "\\?\C:" so that real_path_inside can expect a separator right after the root.
  if (n == 0 || n >= 32768) return false;
  *out = narrow(buf, n);
  while (out->size() > 1 && out->back() == '\\') out->pop_back();
  return true;
}

// Both paths must come from real_path or final_path, in the same spelling and with no trailing
// backslash. With the root "\\?\C:\data", "\\?\C:\data\x" is inside, while "\\?\C:\database" is
// not: the character after the prefix is 'b', not a separator.
bool real_path_inside(const std::string& real_root, const std::string& real) {
  // Names that differ in letter case are one file here.
  return ascii_iequal(real, real_root) ||
         (real.size() > real_root.size() && ascii_iequal(real.substr(0, real_root.size()), real_root) &&
          real[real_root.size()] == '\\');
}

// A name that would leave its folder or name something other than an entry of it: a separator,
// a drive or stream (':'), or a device that exists in every folder ("CON", "NUL.txt", "COM1").
bool unsafe_component(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos) return true;
  // Windows ignores an extension and trailing spaces when it matches device names, so "nul.txt"
  // and "con .log" are reduced to "NUL" and "CON" before the comparison.
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  static const char* const DEVICES[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* d : DEVICES)
    if (stem == d) return true;
  // Exactly four characters are required, so "COM1" is refused while "COM10" and "COMA" are
  // ordinary names.
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '0' &&
         stem[3] <= '9';
}

bool entry_exists(const std::string& path) {
  // The entry itself, a link included (dangling or not).
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExW(wide_path(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

// An empty result means that nothing stands in the way: the entry does not exist, is a folder, or
// is a link that leads to one.
std::string entry_in_the_way(const std::string& path) {
  const DWORD a = attributes_of(path);  // the entry itself, a link not followed
  if (a == INVALID_FILE_ATTRIBUTES) return "";
  if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) return (a & FILE_ATTRIBUTE_DIRECTORY) ? "" : "is a file, not a folder";
  const HANDLE h = open_for_query(path);  // where the link leads
  if (h == INVALID_HANDLE_VALUE) {
    // Opening follows the link, so its error tells how the link fails: a loop, a target that is
    // gone, or something else given in the system's words.
    const DWORD error = GetLastError();
    if (error == ERROR_CANT_RESOLVE_FILENAME) return "is a link loop";
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return "is a link that leads nowhere";
    return "is a link that cannot be followed: " + error_text(error);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool folder = GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(h);
  return folder ? "" : "is a link to a file, not a folder";
}

// ---- Files used beneath a folder ----------------------------------------------------------------

// A held folder is its handle, opened without FILE_SHARE_DELETE: while it is held the folder
// (and so every folder above it) cannot be renamed, moved or removed, so the paths below its
// real location name what was checked. Every file opened below it is opened by that path, then
// its handle's final path checked against the root's real location before any use.
struct held_folder {
  // The limit for everything reached through this folder. It is passed on unchanged to folders
  // opened from it, so a nested folder is still checked against the first root.
  std::string real_root;
  std::string real;  // the folder's real location, "\\?\" spelling
  // No lookup goes through this handle; it is kept open only to pin the folder, and folder_close
  // gives that up.
  HANDLE handle;
};

namespace {

// `relative` below a held folder's real location ('/' as '\', which "\\?\" paths need).
std::string below(const held_folder* d, const std::string& relative) {
  // The held location has no trailing backslash, even for a drive root, so one is put before each
  // part.
  std::string path = d->real;
  for (const std::string& n : split_relative(relative)) path += "\\" + n;
  return path;
}

// The real location of an open handle, or empty.
std::string final_path(HANDLE h) {
  // Unlike real_path this asks about a handle already open, so the answer is where the opened
  // object is, whatever its path names by now.
  wchar_t buf[32768];
  const DWORD n = GetFinalPathNameByHandleW(h, buf, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n == 0 || n >= 32768) return {};
  std::string out = narrow(buf, n);
  while (out.size() > 1 && out.back() == '\\') out.pop_back();
  return out;
}

// A location that cannot be determined counts as outside.
bool handle_inside(const std::string& real_root, HANDLE h) {
  const std::string real = final_path(h);
  return !real.empty() && real_path_inside(real_root, real);
}

// Opens first and checks the opened handle afterwards, so nothing can be swapped in between. On
// success the new object owns the handle; every refusal falls through to the close at the end.
held_folder* hold_at(const std::string& real_root, const std::string& path, std::string* why) {
  // The access must be more than 0: a handle that asks for attributes only takes no part in
  // sharing checks, and leaving out FILE_SHARE_DELETE would then not pin the folder.
  const HANDLE h = CreateFileW(wide_path(path).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *why = error_text(GetLastError());
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const std::string real = final_path(h);
  if (!GetFileInformationByHandle(h, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *why = "it is not a folder";
  } else if (real.empty() || !real_path_inside(real_root, real)) {
    *why = "it leads out of the folder";
  } else {
    return new held_folder{real_root, real, h};
  }
  CloseHandle(h);
  return nullptr;
}

// Walks the parts one by one so that each level can be created before the next, then holds the
// last one. `real_root` stays the limit while `path` is only the starting point.
held_folder* hold_below(const std::string& real_root, std::string path, const std::string& relative, bool create,
                        std::string* why) {
  for (const std::string& n : split_relative(relative)) {
    path += "\\" + n;
    // The result is not looked at, because a folder that already exists is the normal case; if a
    // level could not be made, hold_at fails and gives the reason.
    if (create) CreateDirectoryW(wide_path(path).c_str(), nullptr);
  }
  return hold_at(real_root, path, why);
}

// The same conversion as in file_stat, but from a handle's information, so the values are those of
// the object that was checked.
file_status status_of(const BY_HANDLE_FILE_INFORMATION& info) {
  file_status out{};
  out.is_directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  out.size = out.is_directory ? 0 : (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  SYSTEMTIME utc, local;
  if (FileTimeToSystemTime(&info.ftLastWriteTime, &utc) && SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    out.modified = {local.wSecond, local.wMinute, local.wHour, local.wDay, local.wMonth - 1, local.wYear - 1900};
  }
  return out;
}

// Removes the file of an open handle (one just made where it must not be).
void remove_by_handle(HANDLE h) {
  FILE_DISPOSITION_INFO dispose{TRUE};
  SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose);
}

}  // namespace

// The root is resolved first, so links in the root's own path are allowed, and what `relative`
// leads to is measured against the resolved place. The result belongs to the caller, for
// folder_close.
held_folder* folder_open_beneath(const std::string& root, const std::string& relative, bool create, std::string* why) {
  std::string ignored, real_root;
  if (!why) why = &ignored;
  if (!real_path(root, &real_root)) {
    *why = error_text(GetLastError());
    return nullptr;
  }
  return hold_below(real_root, real_root, relative, create, why);
}

// The path starts at the held folder but the limit is its `real_root`, so a link may lead
// elsewhere under that root, not only below `d`.
held_folder* folder_open_in(held_folder* d, const std::string& relative, bool create, std::string* why) {
  std::string ignored;
  return hold_below(d->real_root, d->real, relative, create, why ? why : &ignored);
}

// After this the folder may be renamed or moved again, so paths built from its location no longer
// hold.
void folder_close(held_folder* d) {
  if (!d) return;
  CloseHandle(d->handle);
  delete d;
}

// `may_create` alone decides about creation: "w" without it fails on a file that does not exist,
// and "r" with it may make one. The checks run in order of location, type and folder, and
// `refusal` stays `failed` unless a more exact cause is found.
file_handle* file_open_in(held_folder* d, const std::string& relative, const char* mode, bool may_create,
                          open_refusal* refusal, std::uint64_t* size, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  *refusal = open_refusal::failed;
  *why = "its mode is unknown";
  DWORD access, creation;
  int crt_flags;
  bool append;
  // Only the access and the stream flags of the mode are kept; its creation value is replaced just
  // below.
  if (!open_flags(mode, &access, &creation, &crt_flags, &append)) return nullptr;
  // Nothing truncated before the checks: a "w" mode's truncation waits for them.
  creation = may_create ? OPEN_ALWAYS : OPEN_EXISTING;
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder open too, so that it can be reported as `folder` and
  // not as a plain failure.
  const HANDLE h = CreateFileW(wide_path(below(d, relative)).c_str(), access,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, creation,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *why = error_text(GetLastError());
    return nullptr;
  }
  // OPEN_ALWAYS sets ERROR_ALREADY_EXISTS even when it succeeds on an existing file. This has to
  // be read before another system call replaces it.
  const bool made = may_create && GetLastError() != ERROR_ALREADY_EXISTS;
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER zero{};
  *why = "it cannot be opened";
  // The location is checked before all else, so nothing is truncated or read through a link that
  // leads out of the root.
  if (!handle_inside(d->real_root, h)) {
    if (made) remove_by_handle(h);
    *why = "it leads out of the folder";
  } else if (GetFileType(h) != FILE_TYPE_DISK) {
    *refusal = open_refusal::not_regular;
    *why = "it is not a regular file";
  } else if (!GetFileInformationByHandle(h, &info)) {
    *why = error_text(GetLastError());
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    *refusal = open_refusal::folder;
    *why = "it is a directory";
  } else if (mode[0] != 'w' || (SetFilePointerEx(h, zero, nullptr, FILE_BEGIN) && SetEndOfFile(h))) {
    file_handle* f = stream_over(h, crt_flags, mode);
    // There is no CloseHandle on this path, since stream_over has already disposed of the handle.
    if (!f) return nullptr;
    *refusal = open_refusal::none;
    // `info` was read before the truncation and still holds the old size, so a "w" mode reports 0
    // instead.
    if (size) *size = mode[0] == 'w' ? 0 : (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return f;
  }
  CloseHandle(h);
  return nullptr;
}

// Writes a whole new file directly in the held folder and never replaces one; together with
// file_rename_in this gives a replacement in two steps.
bool file_write_new_in(held_folder* d, const std::string& name, const void* bytes, std::size_t size, bool sync,
                       std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  // A single plain name added to a pinned folder can only name an entry of that folder, so the
  // calls that take a `name` need no check of the final location.
  if (unsafe_component(name)) {
    *why = "it is no plain name";
    return false;
  }
  const std::string path = below(d, name);
  // CREATE_NEW never opens an existing entry, a link included.
  const HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    set_why(why, "cannot create it", GetLastError());
    return false;
  }
  const auto* p = static_cast<const char*>(bytes);
  bool ok = true;
  for (std::size_t left = size; ok && left > 0;) {
    DWORD n = 0;
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    // Here a short write counts as failure, unlike in write_file_replace, which carries on with
    // the rest.
    ok = WriteFile(h, p, chunk, &n, nullptr) && n == chunk;
    if (!ok) set_why(why, "a write failed", n == chunk ? GetLastError() : ERROR_DISK_FULL);
    p += n;
    left -= n;
  }
  if (ok && sync && !FlushFileBuffers(h)) {
    set_why(why, "it could not be flushed to the disk", GetLastError());
    ok = false;
  }
  if (!ok) remove_by_handle(h);
  CloseHandle(h);
  return ok;
}

// An existing `to` is replaced, and a file held open is retried as in replace_by_move. With `sync`
// the call returns only once the move has reached the disk. The two folders may be the same one.
bool file_rename_in(held_folder* from_dir, const std::string& from, held_folder* to_dir, const std::string& to,
                    bool sync, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (unsafe_component(from) || unsafe_component(to)) {
    *why = "it is no plain name";
    return false;
  }
  if (!replace_by_move(below(from_dir, from), below(to_dir, to), sync)) {
    set_why(why, "it cannot be renamed", GetLastError());
    return false;
  }
  return true;
}

// `folder` has to match the kind of the entry, as neither system call removes the other kind, and
// a folder must be empty. A link is removed itself; its target stays.
bool remove_in(held_folder* d, const std::string& name, bool folder, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (unsafe_component(name)) {
    *why = "it is no plain name";
    return false;
  }
  const std::wstring path = wide_path(below(d, name));
  if (!(folder ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str()))) {
    set_why(why, "it cannot be removed", GetLastError());
    return false;
  }
  return true;
}

// The listing goes by path, which keeps naming the same folder because the handle pins it.
std::vector<std::string> list_folder(held_folder* d) { return list_directory(d->real); }

// Links are followed, and a target outside the root gives nullopt just like a file that does not
// exist, so callers cannot tell the two apart.
std::optional<file_status> file_stat_in(held_folder* d, const std::string& relative) {
  const HANDLE h = open_for_query(below(d, relative));
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = handle_inside(d->real_root, h) && GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!ok) return std::nullopt;
  return status_of(info);
}

// `taken` separates a name already in use from other failures. In contrast to create_new_stream,
// `why` is filled in that case too.
file_handle* file_create_new_in(held_folder* d, const std::string& name, bool* taken, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  *taken = false;
  if (unsafe_component(name)) {
    *why = "it is no plain name";
    return nullptr;
  }
  const HANDLE h = CreateFileW(wide_path(below(d, name)).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                               nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // The error is kept because it is needed twice, for `taken` and for the message.
    const DWORD error = GetLastError();
    *taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    set_why(why, "cannot create it", error);
    return nullptr;
  }
  file_handle* f = stream_over(h, _O_WRONLY | _O_BINARY, "wb");
  if (!f) *why = "cannot create it";
  return f;
}

// An existing entry is an error here, whereas hold_below accepts one, so success means that this
// call made the folder.
held_folder* folder_make_in(held_folder* d, const std::string& name, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (unsafe_component(name)) {
    *why = "it is no plain name";
    return nullptr;
  }
  const std::string path = below(d, name);
  if (!CreateDirectoryW(wide_path(path).c_str(), nullptr)) {
    set_why(why, "cannot make it", GetLastError());
    return nullptr;
  }
  // The new folder goes through the same checks as an existing one, because it is opened by path
  // in a second step.
  return hold_at(d->real_root, path, why);
}

// Gives an existing file a second name, with both names leading to the same content. It fails if
// `to` exists or lies on another volume, and folders cannot be linked this way.
bool file_link_in(held_folder* from_dir, const std::string& from, held_folder* to_dir, const std::string& to,
                  std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (unsafe_component(from) || unsafe_component(to)) {
    *why = "it is no plain name";
    return false;
  }
  // CreateHardLinkW takes the new name first and the existing file second, the reverse of this
  // function's own order.
  if (!CreateHardLinkW(wide_path(below(to_dir, to)).c_str(), wide_path(below(from_dir, from)).c_str(), nullptr)) {
    set_why(why, "cannot link it", GetLastError());
    return false;
  }
  return true;
}

// The system has no swap of two names in one step.
exchange_result exchange_in(held_folder*, const std::string&, const std::string&, std::string* why) {
  // Nothing has been changed at this point, so the caller is free to choose another way.
  if (why) *why = "they cannot be swapped in one step here";
  return exchange_result::unsupported;
}

// A folder's entries reach the disk with the moves that made them (MOVEFILE_WRITE_THROUGH).
void folder_sync(held_folder*) {}

// The claim is a file ".lock" of the folder held open without sharing: a second open of it
// fails until the handle is closed, which the system does for a process that ends.
struct folder_claim {
  // Holding this open is the whole claim; what the file contains plays no part.
  HANDLE handle;
};

// Tries at once and then every 5 ms. With `wait_ms` at 0 there is one try; with 12 there are tries
// at 0, 5, 10 and 15, and the last gives up. Only the nominal pauses are counted, so the real wait
// may be longer. `busy` is set only on that timeout, and `why` is then left alone.
folder_claim* folder_lock(held_folder* d, int wait_ms, bool* busy, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  *busy = false;
  const std::wstring path = wide_path(below(d, ".lock"));
  constexpr int STEP_MS = 5;
  for (int waited = 0;; waited += STEP_MS) {
    // The share mode of 0 makes the claim exclusive. OPEN_ALWAYS accepts a file left by an earlier
    // claim, since its presence alone means nothing.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      // An existing ".lock" could be a link, so the place it opened is checked before the claim
      // counts.
      if (handle_inside(d->real_root, h)) return new folder_claim{h};
      CloseHandle(h);
      *why = "it leads out of the folder";
      return nullptr;
    }
    const DWORD error = GetLastError();
    // A sharing violation means that someone else has the file open, so waiting may help; other
    // errors are reported at once.
    if (error != ERROR_SHARING_VIOLATION) {
      set_why(why, "cannot lock it", error);
      return nullptr;
    }
    if (waited >= wait_ms) {
      *busy = true;
      return nullptr;
    }
    Sleep(STEP_MS);
  }
}

// Closing the handle lets the next claimant in. The file itself stays in the folder to be opened
// again.
void folder_unlock(folder_claim* c) {
  if (!c) return;
  CloseHandle(c->handle);
  delete c;
}

}  // namespace platform
