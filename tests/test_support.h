// What the tests of every suite share: reading and writing files, scratch
// folders, the fixtures, the standard error of a call, and running a program
// (kvq-tool among them).
#ifndef KVQ_TESTS_TEST_SUPPORT_H
#define KVQ_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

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

// `s` as one word for the shell.
inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct command_result {
    int status = -1;  // the exit status; -1 when the command did not exit
    std::string out;  // what it wrote on stdout
};

// Runs a shell command line; its redirections say where stderr goes.
inline command_result run_command(const std::string& command) {
    command_result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Runs kvq-tool with the given words, already quoted for the shell, and
// redirections.
inline command_result run_tool(const std::string& words) {
    return run_command(quoted(KVQ_TOOL) + " " + words);
}

}  // namespace kvq_test

#endif
