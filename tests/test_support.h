// What the tests of every suite share: reading and writing files, scratch
// folders, the fixtures, the standard error of a call, and the one way to run
// a program (kvq-tool among them): its status, stdout and stderr.
#ifndef KVQ_TESTS_TEST_SUPPORT_H
#define KVQ_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace kvq_test {

// The bytes of a file as stored; empty when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file of tests/fixtures/, and a file of the source tree.
inline std::string fixture(const std::string& name) {
    return std::string(KVQ_FIXTURES) + "/" + name;
}
inline std::string source_file(const std::string& relative) {
    return std::string(KVQ_SOURCE_DIR) + "/" + relative;
}

// A fresh folder of one's own in the temporary folder, removed with all it
// holds at the end of the scope. Tests run as parallel processes: each one
// works in a folder nobody else uses.
class scratch_folder {
public:
    explicit scratch_folder(const std::string& tag = "test") {
        std::string pattern = testing::TempDir() + "kvq_" + tag + "_XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) path_ = name.data();
        EXPECT_FALSE(path_.empty()) << "cannot make a folder like " << pattern;
    }
    ~scratch_folder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// What `op` writes on the standard error stream.
inline std::string stderr_of(const std::function<void()>& op) {
    testing::internal::CaptureStderr();
    op();
    return testing::internal::GetCapturedStderr();
}

struct run_result {
    int status = -1;  // the exit status; -1 when the program did not exit (a signal ended it)
    std::string out;  // what it wrote on stdout
    std::string err;  // what it wrote on stderr
};

// Runs a program found on the PATH with its arguments, no shell between,
// in the folder `folder` (the test's own when empty): `input` is written to
// its standard input through a pipe, and what it writes on its standard
// output and error is read back.
inline run_result run_program(const std::vector<std::string>& argv, const std::string& input = "",
                              const std::string& folder = "") {
    run_result r;
    const scratch_folder io("run");
    const std::string out = io / "out", err = io / "err";
    int in_pipe[2];
    if (argv.empty() || pipe(in_pipe) != 0) return r;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in_pipe[0], 0);
    posix_spawn_file_actions_addclose(&files, in_pipe[1]);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
    // The program gets the usual SIGPIPE, whatever the test process does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    close(in_pipe[0]);
    // A program that stops reading early makes the rest of the input fail
    // to write, which is not the test's concern.
    const auto previous = signal(SIGPIPE, SIG_IGN);
    for (std::size_t done = 0; spawned == 0 && done < input.size();) {
        const ssize_t w = write(in_pipe[1], input.data() + done, input.size() - done);
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    close(in_pipe[1]);
    signal(SIGPIPE, previous);
    EXPECT_EQ(spawned, 0) << "cannot run " << argv[0];
    if (spawned != 0) return r;
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// Runs kvq-tool with the given words.
inline run_result run_tool(const std::vector<std::string>& words, const std::string& input = "",
                           const std::string& folder = "") {
    std::vector<std::string> argv{KVQ_TOOL};
    argv.insert(argv.end(), words.begin(), words.end());
    return run_program(argv, input, folder);
}

// Whether a program is found on the PATH.
inline bool program_present(const std::string& name) {
    return run_program({"sh", "-c", "command -v \"$0\"", name}).status == 0;
}

}  // namespace kvq_test

#endif
