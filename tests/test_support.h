// What the tests of every suite share: reading and writing files, scratch
// folders, the fixtures, the standard error of a call, and the one way to run
// a program (kvq-tool among them): its status, stdout and stderr.
#ifndef KVQ_TESTS_TEST_SUPPORT_H
#define KVQ_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Within its scope, no file of the process may grow beyond `bytes`: a write
// past it fails, as a write onto a full disk does (the signal that would
// end the process is ignored meanwhile).
class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~file_size_limit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    struct rlimit old_;
    void (*old_handler_)(int);
};

// The names in a folder, sorted; hidden ones (a temporary file) included.
inline std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct run_result {
    int status = -1;  // the exit status; -1 when the program did not exit (a signal ended it)
    std::string out;  // what it wrote on stdout
    std::string err;  // what it wrote on stderr
};

// Runs a program found on the PATH with its arguments, no shell between,
// in the folder `folder` (the test's own when empty): `input` is written to
// its standard input, and what it writes on its standard output and error
// is read back, all through pipes.
inline run_result run_program(const std::vector<std::string>& argv, const std::string& input = "",
                              const std::string& folder = "") {
    run_result r;
    int in[2], out[2], err[2];
    if (argv.empty() || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 ||
        pipe2(err, O_CLOEXEC) != 0)
        return r;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in[0], 0);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_adddup2(&files, err[1], 2);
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
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The input goes in as the outputs come out, so that neither side waits
    // on a full pipe; input the program does not read is dropped.
    const auto previous = signal(SIGPIPE, SIG_IGN);
    std::size_t written = 0;
    int to = in[1];
    if (input.empty()) {
        close(to);
        to = -1;
    }
    int from[2] = {out[0], err[0]};
    std::string* into[2] = {&r.out, &r.err};
    while (spawned == 0 && (to >= 0 || from[0] >= 0 || from[1] >= 0)) {
        pollfd watched[3] = {{to, POLLOUT, 0}, {from[0], POLLIN, 0}, {from[1], POLLIN, 0}};
        if (poll(watched, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (to >= 0 && watched[0].revents) {
            const ssize_t w = write(to, input.data() + written, input.size() - written);
            if (w > 0) written += static_cast<std::size_t>(w);
            if (w <= 0 || written == input.size()) {
                close(to);
                to = -1;
            }
        }
        for (int k = 0; k < 2; ++k)
            if (from[k] >= 0 && watched[k + 1].revents) {
                char buffer[65536];
                const ssize_t n = read(from[k], buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n > 0) into[k]->append(buffer, static_cast<std::size_t>(n));
                else {
                    close(from[k]);
                    from[k] = -1;
                }
            }
    }
    for (int fd : {to, from[0], from[1]})
        if (fd >= 0) close(fd);
    signal(SIGPIPE, previous);
    EXPECT_EQ(spawned, 0) << "cannot run " << argv[0];
    if (spawned != 0) return r;
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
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
