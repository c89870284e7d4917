// Replacing a file's contents without ever losing the previous version.
#ifndef KVQ_SUPPORT_SAFE_WRITE_H
#define KVQ_SUPPORT_SAFE_WRITE_H

#include <functional>
#include <iosfwd>
#include <string>

// A file written beside the file it replaces: the new contents go to a
// temporary file in the target's folder, which takes the target's place
// only once all of it was written and closed without an error. A failed
// write (a full disk, a quota) leaves the target as it was and no temporary
// file behind. The target keeps its permissions and, as far as the user may
// give them, its owner and group (a new file gets the usual ones); when the
// path is a symbolic link the file it points to is replaced and the link
// stays.
class file_replacement {
public:
    file_replacement() = default;
    // Removes a temporary file that did not take the target's place.
    ~file_replacement();
    file_replacement(const file_replacement&) = delete;
    file_replacement& operator=(const file_replacement&) = delete;

    // Starts replacing `path`: the descriptor to write to, or -1 when the
    // target cannot be replaced (a folder, a file the user may not write, a
    // folder that does not exist). Only a regular file is replaced; with
    // `streams`, a device or a pipe (/dev/stderr, a named pipe) is opened
    // itself and written in place, as it holds no contents to lose.
    int open(const std::string& path, bool streams = false);
    // Ends the replacement once the caller has closed the descriptor: when
    // `whole` (every write and the close succeeded), the temporary file takes
    // the target's place; otherwise it is removed, and `error` (the errno of
    // the write that failed, 0 when none says why) is the reason given by
    // last_write_failure(). True when the target holds the new contents. The
    // object may then start another replacement.
    bool finish(bool whole, int error = 0);

private:
    std::string target_;
    std::string temporary_;  // empty when writing in place, or once finished
};

// Why the last replacement on this thread failed, as the system says it
// ("No space left on device", "Is a directory"); empty once one succeeds.
// Writers that return only whether a file was written leave the reason
// here for the message that names the file.
const std::string& last_write_failure();

// Called once when a program starts: a write past the process's file size
// limit (ulimit -f) then fails with EFBIG and is reported as a full disk is,
// instead of the signal ending the program with its work unsaved and a
// temporary file left beside the target.
void fail_writes_past_the_size_limit();

// Writes to a temporary file beside `path` through a stream that `write`
// fills, makes it durable and renames it over `path`; `write` returns false
// to give up. On failure nothing is changed and the result is false.
bool replace_file_with(const std::string& path,
                       const std::function<bool(std::ostream&)>& write);

// The same with the whole contents at hand.
bool replace_file_contents(const std::string& path, const std::string& contents);

#endif
