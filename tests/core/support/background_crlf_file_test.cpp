// The file written on a second thread: its bytes, its line ends, when it is
// complete, and how it reports a failed write. Also the reader's trace file,
// which it carries.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "gtfile/gt_reader.h"
#include "support/background_crlf_file.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

std::string with_crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

TEST(BackgroundCrlfFile, WritesEveryByteWithCrLfLineEnds) {
    // Small texts stay on the caller's thread; the large ones cross many
    // blocks, so line feeds and long runs fall on block boundaries.
    std::string lines;
    for (int i = 0; lines.size() < (5u << 20); ++i) lines += std::string(i % 97, 'x') + "\n";
    const std::string no_line_feed(3u << 20, 'y');
    const std::string only_line_feeds(1u << 20, '\n');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {{"empty", ""},
                 {"one line", "a --> b\n"},
                 {"lone CR kept", "a\rb\r\n"},
                 {"lines over blocks", lines},
                 {"one long run", no_line_feed},
                 {"only line feeds", only_line_feeds}};
    const scratch_folder dir("crlf");
    const std::string path = dir / "background_crlf_file.txt";
    for (const auto& c : cases) {
        background_crlf_file file;
        ASSERT_TRUE(file.open(path)) << c.name;
        std::ostream out(&file);
        // Put in uneven pieces, some of them single characters.
        for (std::size_t at = 0; at < c.text.size();) {
            const std::size_t n = std::min<std::size_t>(c.text.size() - at, 1 + at % 7919);
            if (n == 1) out.put(c.text[at]);
            else out.write(c.text.data() + at, static_cast<std::streamsize>(n));
            at += n;
        }
        EXPECT_TRUE(out.good()) << c.name;
        EXPECT_TRUE(file.close()) << c.name;
        EXPECT_EQ(slurp(path), with_crlf(c.text)) << c.name;
    }
}

// A flush writes everything put so far, into the file that will replace
// the target on close; until then the target is the previous file.
TEST(BackgroundCrlfFile, AFlushWritesEverythingPutSoFar) {
    const scratch_folder dir("crlf");
    const std::string path = dir / "flushed.txt";
    write_file(path, "previous");
    background_crlf_file file;
    ASSERT_TRUE(file.open(path));
    std::ostream out(&file);
    const std::string big(3u << 20, 'z');
    out << big << "\nend\n";
    out.flush();
    const std::vector<std::string> names = entries(dir.path());
    ASSERT_EQ(names.size(), 2u);
    const std::string temporary = dir / names[0];  // ".flushed.txt.XXXXXX" sorts first
    EXPECT_EQ(names[0].rfind(".flushed.txt.", 0), 0u) << names[0];
    EXPECT_EQ(slurp(temporary), big + "\r\nend\r\n");
    out << "more\n";
    out.flush();
    EXPECT_EQ(slurp(temporary), big + "\r\nend\r\nmore\r\n");
    EXPECT_EQ(slurp(path), "previous");
    EXPECT_TRUE(file.close());
    EXPECT_EQ(slurp(path), big + "\r\nend\r\nmore\r\n");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"flushed.txt"});
}

// A device is written in place; a failed write there is reported.
TEST(BackgroundCrlfFile, AFailedWriteIsReported) {
    for (std::size_t size : {std::size_t{10}, std::size_t{4u << 20}}) {
        background_crlf_file file;
        ASSERT_TRUE(file.open("/dev/full"));
        std::ostream out(&file);
        out << std::string(size, 'w') << "\n";
        EXPECT_FALSE(file.close()) << size;
    }
}

// A write that fails part way, as on a full disk, is reported and leaves the
// previous file whole, with no temporary file beside it.
TEST(BackgroundCrlfFile, AFailedWriteKeepsThePreviousFile) {
    const scratch_folder dir("crlf");
    const std::string path = dir / "kept.txt";
    for (std::size_t size : {std::size_t{100}, std::size_t{4u << 20}}) {
        write_file(path, "previous");
        background_crlf_file file;
        bool closed;
        {
            const file_size_limit limit(64);
            ASSERT_TRUE(file.open(path));
            std::ostream out(&file);
            out << std::string(size, 'w') << "\n";
            closed = file.close();
        }
        EXPECT_FALSE(closed) << size;
        EXPECT_EQ(slurp(path), "previous") << size;
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"kept.txt"}) << size;
    }
}

TEST(BackgroundCrlfFile, NothingIsWrittenWithoutAnOpenFile) {
    background_crlf_file file;
    EXPECT_FALSE(file.open(scratch_folder("crlf") / "no/such/folder/file.txt"));
    std::ostream out(&file);
    out << "lost\n";
    EXPECT_TRUE(out.bad());
    EXPECT_FALSE(file.close());
}

// The trace file of a read is the reader's trace with CR LF, complete when
// the read returns, whether the chart was valid or not.
TEST(BackgroundCrlfFile, TraceFileIsCompleteWhenTheReadEnds) {
    std::string steps, transitions, links;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        steps += "NS: " + std::to_string(i + 1) + " 3 " + std::to_string(6 * i) +
                 " Action: 0 \"N\" : \"a\" EndAction:\n";
        transitions += std::string(i ? ",\n" : "") + std::to_string(i + 1) + " 3 " +
                       std::to_string(6 * i + 3) + " FR: (" + std::to_string(i) + ") TO: (" +
                       std::to_string((i + 1) % n) + ") : \"a * !a\"";
        links += "BeginLink: Conv: IdentS: " + std::to_string(i) + " Line: 3 " +
                 std::to_string(6 * i) + " 3 " + std::to_string(6 * i + 3) +
                 " EndLine: IdentT: " + std::to_string(i) + " Line: 3 " +
                 std::to_string(6 * i + 3) + " 3 " + std::to_string(6 * i + 3) +
                 " EndLine: EndLink:\n";
    }
    const std::string valid = "Name: big Input: \"a\": bool EndInput: Output: \"m\": bool "
                              "EndOutput: Step: " + steps + "EndStep: Transition: " +
                              transitions + " EndTransition: Link: " + links +
                              "EndLinkTable: Assertion: EndAssertion:\n";
    const std::string broken = valid.substr(0, valid.size() - 14) + "Step:\n";
    const scratch_folder dir("crlf");
    const std::string path = dir / "background_crlf_trace.gt";
    for (const std::string* text : {&valid, &broken}) {
        std::ofstream(path, std::ios::binary) << *text;
        std::istringstream in(*text);
        std::ostringstream expected;
        testing::internal::CaptureStderr();
        const bool valid_chart = read_gt_stream(in, expected, 1) != nullptr;
        bool opened = false;
        const bool traced_chart = read_gt_file_traced(path, opened) != nullptr;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(valid_chart, text == &valid);
        EXPECT_EQ(traced_chart, valid_chart);
        EXPECT_TRUE(opened);
        EXPECT_GT(expected.str().size(), 2u << 20);  // many blocks
        EXPECT_EQ(slurp(path + ".log"), with_crlf(expected.str()));
    }
}

// A trace that cannot be written whole keeps the previous one and is
// reported; the read itself goes on.
TEST(BackgroundCrlfFile, TraceFileThatCannotBeWrittenKeepsThePreviousOne) {
    const scratch_folder dir("crlf");
    const std::string path = dir / "traced.gt";
    write_file(path, slurp(source_file("examples/tank.gt")));
    write_file(path + ".log", "previous trace");
    bool opened = false;
    bool read = false;
    std::string err;
    {
        const file_size_limit limit(slurp(path).size() + 1);
        err = stderr_of([&] { read = read_gt_file_traced(path, opened) != nullptr; });
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(read);
    EXPECT_EQ(err, "cannot write the trace file '" + path + ".log': File too large\n");
    EXPECT_EQ(slurp(path + ".log"), "previous trace");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"traced.gt", "traced.gt.log"}));
}
