// What kvq-tool's buffered standard streams save: 20,000 short records
// (a trace line each, written in a few insertions as the trace writers do)
// to a file and to a pipe, through the large buffer the tool puts on its
// standard streams and through an unbuffered stream that writes at every
// insertion, as the standard error does without it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

#include "bench/bench_main.h"
#include "support/fd_stream_buffer.h"

namespace {

const int RECORDS = 20000;

// One write() for every insertion, as an unbuffered stream makes.
class unbuffered : public std::streambuf {
public:
    explicit unbuffered(int fd) : fd_(fd) {}

protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return ::write(fd_, &byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            const ssize_t w = ::write(fd_, s + done, static_cast<std::size_t>(n - done));
            if (w <= 0) break;
            done += w;
        }
        return done;
    }

private:
    int fd_;
};

void write_records(std::ostream& out) {
    for (int k = 0; k < RECORDS; ++k)
        out << "token " << k << ": reduced by rule " << (k % 17) << " at column " << (k % 80)
            << '\n';
    out.flush();
}

// Where the records go: a file (argument 0) or a pipe a reader drains (1).
class target {
public:
    explicit target(bool pipe) {
        if (!pipe) {
            char name[] = "/tmp/kvq_stream_bench_XXXXXX";
            fd_ = ::mkstemp(name);
            if (fd_ >= 0) ::unlink(name);
            return;
        }
        int ends[2];
        if (::pipe(ends) != 0) return;
        fd_ = ends[1];
        reader_ = std::thread([r = ends[0]] {
            char block[1 << 16];
            while (::read(r, block, sizeof block) > 0) {
            }
            ::close(r);
        });
    }
    ~target() {
        if (fd_ >= 0) ::close(fd_);
        if (reader_.joinable()) reader_.join();
    }
    int fd() const { return fd_; }
    // A file starts empty at every iteration, so it does not grow.
    void rewind() {
        if (!reader_.joinable() && fd_ >= 0) {
            if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) fd_ = -1;
        }
    }

private:
    int fd_ = -1;
    std::thread reader_;
};

// Writes the records through the buffer `Buffer(fd)` makes, at every iteration.
template <class Buffer>
void time_records(benchmark::State& state) {
    target to(state.range(0) == 1);
    if (to.fd() < 0) {
        state.SkipWithError("no target");
        return;
    }
    for (auto _ : state) {
        to.rewind();
        Buffer buffer(to.fd());
        std::ostream out(&buffer);
        write_records(out);
        if (!out) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * RECORDS);
}

// The buffer kvq-tool puts on its standard streams.
struct tool_buffer : fd_stream_buffer {
    explicit tool_buffer(int fd) : fd_stream_buffer(fd, std::size_t{1} << 20) {}
};

void BM_records_buffered(benchmark::State& state) { time_records<tool_buffer>(state); }
void BM_records_unbuffered(benchmark::State& state) { time_records<unbuffered>(state); }

}  // namespace

BENCHMARK(BM_records_buffered)->ArgName("pipe")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_records_unbuffered)->ArgName("pipe")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
