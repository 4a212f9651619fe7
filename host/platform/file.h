// File helpers: whole-file reads and writes, existence, directory creation and listing; open
// file handles with 64-bit positions, status, directory searches, and case-insensitive lookups
// confined to a folder (the guest file devices).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The whole file, or nullopt when it cannot be opened or read. Only a regular file is read: a
// FIFO, device or socket is refused without waiting on it.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path);
// A file the program did not write itself (a setting, a font, a cheat list the user names),
// read whole: a regular file only, of at most `limit` bytes, so that a FIFO or a device cannot
// hang the caller and a huge file cannot fill its memory. nullopt with `why` set to the reason
// ("it is not a regular file", "it is larger than 1048576 bytes", the system's text) for the
// caller's message, which names the file.
std::optional<std::vector<std::uint8_t>> read_file_limited(const std::string& path, std::uint64_t limit,
                                                           std::string* why);
// Writes `bytes` to path as write_file_replace with the default options does; false on
// failure, with `why` (when given) set to what failed ("a write failed: No space left on
// device"), the old file untouched.
bool write_file_atomic(const std::string& path, const void* bytes, std::size_t size, std::string* why = nullptr);
// Who may read a file that write_file_replace makes.
enum class file_access { everyone, owner_only };
// Writes `bytes` to a temporary file of a unique name beside path (created exclusively, never
// through a link, so concurrent writers never share it and nothing already there is written
// to), created with the access asked for from the start, so a private file is never readable
// by others, not even for a moment; then renames it over path. The new file replaces the entry
// at path itself: a link there is replaced, its target left alone, whatever the old file's
// access was. False on failure, the old file untouched.
bool write_file_replace(const std::string& path, const void* bytes, std::size_t size, file_access access);
struct replace_options {
  file_access access = file_access::everyone;
  // The temporary file's name begins with '.' (".<name>.<pid>.<n>.tmp"), for folders whose
  // readers skip such names: one that a killed process leaves behind is never taken for data.
  bool hidden_temp = false;
  // The bytes reach the disk before the rename, and the rename before the call returns, so the
  // new file (or else the old one) survives a power loss, not an empty one.
  bool sync = false;
};
bool write_file_replace(const std::string& path, const void* bytes, std::size_t size, const replace_options& options);
// The same, with `why` (when not null) set on failure to what failed and the system's text.
bool write_file_replace(const std::string& path, const void* bytes, std::size_t size, const replace_options& options,
                        std::string* why);
// True for a name that write_file_replace with hidden_temp gives its temporary files.
bool is_hidden_replace_temp(const std::string& name);
bool file_exists(const std::string& path);
// True for a regular file (links followed): no folder, FIFO, device or socket.
bool is_regular_file(const std::string& path);
bool is_directory(const std::string& path);
// Creates the directory and any missing parents; true when it exists afterwards.
bool make_directories(const std::string& path);
// The same, with `why` (when not null) set on failure to what stood in the way: a folder that
// could not be made with the system's text, or what folder_obstacle names.
bool make_directories(const std::string& path, std::string* why);
// What keeps a folder from being at `path` (or from being made there), as "<entry> is a file,
// not a folder", "<entry> is a link that leads nowhere" or "<entry> is a link loop", the entry
// being `path` or the first of its parents in the way; "" when nothing is.
std::string folder_obstacle(const std::string& path);
// What keeps `path`, a path below `root` as resolve_in_tree gives it, from being reached: the
// first entry from root's parents down that is a link loop, a link that leads nowhere (or cannot
// be followed) or, above the last name, a file where a folder must be, said as folder_obstacle
// says it; "" when none is (the path is only missing, or it leads out of the root).
std::string tree_obstacle(const std::string& root, const std::string& path);
// Removes a file (never a directory); false on failure.
bool remove_file(const std::string& path);
// Removes an empty directory; false on failure (not empty, missing, not a directory).
bool remove_directory(const std::string& path);
// Names of the entries of a directory (without "." and ".."), sorted; empty when unreadable.
std::vector<std::string> list_directory(const std::string& path);

// ---- Open files -------------------------------------------------------------------------------

// An open host file (a buffered stream); only the functions below touch it.
struct file_handle;

// Opens with a C stdio mode ("rb", "r+b", "wb", "w+b", "ab"); null on failure. A directory is
// never opened as a file, in any mode.
file_handle* file_open(const std::string& path, const char* mode);
// False when buffered bytes could not be written out (a full disk, say).
bool file_close(file_handle* f);
// Opens an existing regular file for reading, never waiting on it: a FIFO, device or socket is
// refused without being opened for I/O, so a hostile path cannot hang the caller. Null with
// `why` set to the reason ("it is a directory", "it is not a regular file", or the system's
// text, "No such file or directory" say); else the handle, with the file's size in *size.
file_handle* file_open_regular(const std::string& path, std::uint64_t* size, std::string* why);
// A new, empty regular file at path for a stream of output (a log, a dump), in place of whatever
// entry was there: made under a unique name beside it and renamed over it, so a FIFO there
// cannot hang the caller and a link there is replaced, never written through. Null with `why`
// set ("it cannot be replaced: Is a directory").
file_handle* file_create_fresh(const std::string& path, std::string* why);
// How many names file_create_unique tries.
inline constexpr int UNIQUE_NAME_TRIES = 1000;
// A new file named stem + suffix, else stem + "-2" + suffix, "-3" and so on, created
// exclusively (never over an existing entry, never through a link); its name in *path. Null
// with `why` set when it cannot be created or every name is taken.
file_handle* file_create_unique(const std::string& stem, const std::string& suffix, std::string* path, std::string* why);
// Bytes transferred; fewer than asked at the end of the file or on an error.
std::size_t file_read(file_handle* f, void* out, std::size_t size);
std::size_t file_write(file_handle* f, const void* bytes, std::size_t size);
// Hands buffered bytes to the system (a file kept open for a run stays readable); false on failure.
bool file_flush(file_handle* f);
// whence: 0 from the start, 1 from the current position, 2 from the end. The new position, or
// -1 (position unchanged) on failure.
std::int64_t file_seek(file_handle* f, std::int64_t offset, int whence);
// Reads exactly `size` bytes at `offset`; false on a failed seek or a short read.
bool file_read_at(file_handle* f, std::uint64_t offset, void* out, std::size_t size);
// Moves a file or directory to a new name (replacing an existing file there); false on failure.
bool file_rename(const std::string& from, const std::string& to);

// ---- Status and directory searches ------------------------------------------------------------

// Calendar fields of a local time: month 0-11, year counted from 1900.
struct calendar_time {
  int second, minute, hour, day, month, year;
};

struct file_status {
  bool is_directory;
  std::uint64_t size;
  // The modification time in local time; all zero (year 1900, month 0) when it cannot be
  // converted.
  calendar_time modified;
};
// Follows symlinks; nullopt when the path does not exist or cannot be examined.
std::optional<file_status> file_stat(const std::string& path);

// What tells one version of a file from the next: modification and status-change times to the
// nanosecond, size and file number, so two writes within one second (or a replacement by
// rename) still differ. Follows symlinks; nullopt when the path cannot be examined.
struct file_stamp {
  std::int64_t modified_ns, changed_ns;
  std::uint64_t size, file_number;
  bool operator==(const file_stamp&) const = default;
};
std::optional<file_stamp> file_change_stamp(const std::string& path);

// A directory search yielding every entry in the host's order, "." and ".." included.
struct dir_search;
// Null when the path is not a readable directory.
dir_search* dir_open(const std::string& path);
// The next entry's name; false at the end.
bool dir_next(dir_search* d, std::string* name);
void dir_close(dir_search* d);
// The change stamp of the very folder a search reads, whatever its path leads to by now;
// nullopt where the system cannot tell (a Windows search holds no handle to the folder).
std::optional<file_stamp> dir_stamp(dir_search* d);

// ---- Lookups confined to a folder ---------------------------------------------------------------

enum class tree_status { found, missing, outside };
struct tree_path {
  tree_status status;
  std::string path;  // the host path of the result
};
// Finds `components` below `root` one name at a time: an entry of exactly that name, else the
// first entry (by byte order) equal to it ignoring ASCII letter case. With allow_missing_leaf
// the last name may not exist yet (a file about to be created): it keeps its spelling and the
// result is "found" when its folder lies inside root.
// "outside" when a component is empty, "." or "..", or when the result's real location
// (symlinks followed) is not inside root's; a dangling symlink as a leaf that may be created
// counts as outside, since its target cannot be checked.
tree_path resolve_in_tree(const std::string& root, const std::vector<std::string>& components,
                          bool allow_missing_leaf);

// The host's own files below a folder (a setting or a picture inside the root): `relative`, names
// separated by '/', looked up by exact name, with the result as resolve_in_tree gives it (a
// missing leaf allowed): "outside" when it leads out of root's real location through a link.
tree_path resolve_in_folder(const std::string& root, const std::string& relative);

// A path as a line prints it: every control character (a newline, ESC, ...), DEL, every C1
// control (U+0080..U+009F), every mark, embedding, override or isolate of the text's direction
// (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069) and every byte that is not part of
// well-formed UTF-8 as "\xNN", one for each of its bytes, so no name can end a line early, forge
// one, reach the terminal as an escape or show its text reordered; letters of any script stay.
std::string printable_path(const std::string& path);
// The same, as a person reads it: "work/root/../memdump" as "work/memdump" where both name the
// same entry, kept as it is where a link on the way leads ".." elsewhere (or nothing is there).
std::string shown_path(const std::string& path);

// ---- Files used beneath a folder ----------------------------------------------------------------

// What a lookup below a root found is what is then used: a folder below a root held open, and
// every open, creation, rename and removal done through it, each name taken from the folder the
// one before it opened, a link followed only while it stays inside the root (one whose target
// is the root's real location or below it, as resolve_in_tree allows). A link swapped in after
// a lookup can so never lead a write, a read or a removal out of the root; whatever the folder's
// path names later, the work happens in the folder that was opened.
struct held_folder;
// The folder `relative` below `root` ('/'-separated names, "" for the root itself), opened as
// above; with `create` a missing folder of the path (no link) is made. Null with `why` set
// ("it leads out of the folder", the system's text).
held_folder* folder_open_beneath(const std::string& root, const std::string& relative, bool create, std::string* why);
// The folder `relative` below a held one, opened the same way and confined to the same root.
held_folder* folder_open_in(held_folder* d, const std::string& relative, bool create, std::string* why);
void folder_close(held_folder* d);
struct held_folder_closer {
  void operator()(held_folder* d) const { folder_close(d); }
};
using held_folder_ptr = std::unique_ptr<held_folder, held_folder_closer>;

enum class open_refusal {
  none,
  failed,       // missing, leading out of the root, or refused by the system
  folder,       // a folder, which is never opened as a file
  not_regular,  // a FIFO, device or socket
};
// Opens `relative` below the held folder with a C stdio mode ("rb", "r+b", "wb", "w+b", "ab");
// with `may_create` a missing file is made first, whatever the mode. Only a regular file is
// opened, and the open never waits (a FIFO without a peer cannot hold it up); the truncation of
// a "w" mode happens only once the file is known to be one. Null with *refusal set; else the
// handle, with the file's size at the open in *size when given; on a refusal `why` (when
// given) says it ("it leads out of the folder", "it is not a regular file", the system's text).
file_handle* file_open_in(held_folder* d, const std::string& relative, const char* mode, bool may_create,
                          open_refusal* refusal, std::uint64_t* size = nullptr, std::string* why = nullptr);
// A new file `name` in the held folder holding `bytes`, created exclusively (never over an
// existing entry, never through a link); with `sync` on the disk before the call returns.
// False with `why` set ("a write failed: No space left on device"), the name then removed.
bool file_write_new_in(held_folder* d, const std::string& name, const void* bytes, std::size_t size, bool sync,
                       std::string* why);
// Renames the entry `from` of one held folder over the entry `to` of another (or the same); with
// `sync` the new entry reaches the disk before the call returns.
bool file_rename_in(held_folder* from_dir, const std::string& from, held_folder* to_dir, const std::string& to,
                    bool sync, std::string* why);
// Removes the entry `name` of the held folder (a link itself, never its target): a file, or with
// `folder` an empty folder.
bool remove_in(held_folder* d, const std::string& name, bool folder, std::string* why);
// The held folder's entry names (without "." and ".."), sorted; empty when unreadable.
std::vector<std::string> list_folder(held_folder* d);
// The status of `relative` below the held folder, links followed only inside the root; nullopt
// when it is missing or leads out.
std::optional<file_status> file_stat_in(held_folder* d, const std::string& relative);
// The regular file `relative` below `root`, every name taken as held folders take them, read
// whole when it holds at most `limit` bytes; nullopt with `why` set otherwise (as file_open_in
// says it, or "it is larger than <limit> bytes").
std::optional<std::vector<std::uint8_t>> read_file_beneath(const std::string& root, const std::string& relative,
                                                           std::uint64_t limit, std::string* why);
// Replaces `relative` below `root` with `bytes` as write_file_replace does (a new file of a
// unique hidden name in the same folder, renamed over the entry: a link or FIFO there is
// replaced, never opened), the folder taken beneath the root (made with `make_folders`). False
// with `why` set, the old file untouched.
bool write_file_beneath(const std::string& root, const std::string& relative, const void* bytes, std::size_t size,
                        bool make_folders, std::string* why);
// A new file `name` in the held folder, created exclusively (never over an existing entry,
// never through a link) and opened for writing; null with `taken` set when the name is in use,
// else with `why` set.
file_handle* file_create_new_in(held_folder* d, const std::string& name, bool* taken, std::string* why);
// Makes the new folder `name` in the held folder (never over an existing entry) and holds it.
// Null with `why` set.
held_folder* folder_make_in(held_folder* d, const std::string& name, std::string* why);
// A second name `to` in the held folder `to_dir` for the file `from` of `from_dir` (the entry
// itself, a link never followed). False with `why` set, also where the file system has no such
// names.
bool file_link_in(held_folder* from_dir, const std::string& from, held_folder* to_dir, const std::string& to,
                  std::string* why);
// Swaps the entries `a` and `b` of the held folder in one step: no moment sees either missing.
// `unsupported` where the system or the file system cannot (nothing changed then).
enum class exchange_result { done, unsupported, failed };
exchange_result exchange_in(held_folder* d, const std::string& a, const std::string& b, std::string* why);
// Puts the held folder's entries on the disk.
void folder_sync(held_folder* d);
// An exclusive claim on the held folder shared with every other process that claims it this
// way, waiting at most `wait_ms` for one that holds it; released by folder_unlock (and by the
// system when its process ends, a killed one too). Null when another process kept it (`busy`
// set) or the claim failed (`why` set).
struct folder_claim;
folder_claim* folder_lock(held_folder* d, int wait_ms, bool* busy, std::string* why);
void folder_unlock(folder_claim* c);
struct folder_claim_releaser {
  void operator()(folder_claim* c) const { folder_unlock(c); }
};
using folder_claim_ptr = std::unique_ptr<folder_claim, folder_claim_releaser>;

}  // namespace platform
