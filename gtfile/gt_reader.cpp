// Reading a chart from a stream or a file.
#include "gtfile/gt_reader.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <istream>
#include <streambuf>
#include <vector>

#include "gtfile/gt_lexer.h"
#include "gtfile/parse_gt.h"
#include "support/crlf_streambuf.h"

std::unique_ptr<tpen_fichier> read_gt_stream(std::istream& in, std::ostream& given_trace,
                                             int trace_flag) {
    // The scanner would fall back on the standard streams for a stream
    // without a buffer: read nothing from such an input, and drop the trace
    // into a file buffer that is never opened.
    if (!in.rdbuf()) {
        std::cerr << "read error: no input stream\n";
        return nullptr;
    }
    std::ofstream discard;
    std::ostream& trace = given_trace.rdbuf() ? given_trace : discard;
    class_gt_parser parser;
    gtFlexLexer scanner(in, trace);
    parser.scanner = &scanner;
    const int status = parser.parse(trace, trace_flag);
    std::unique_ptr<tpen_fichier> chart(parser.result);
    parser.result = nullptr;
    if (status != 0) chart.reset();
    return chart;
}

namespace {
// A read-only stream buffer over a string, without copying it.
class text_buffer : public std::streambuf {
public:
    explicit text_buffer(std::string& text) {
        char* begin = &text[0];
        setg(begin, begin, begin + text.size());
    }
};
}  // namespace

// The whole file in memory, read as text: CR LF becomes LF, a lone CR stays.
static bool read_text_file(const std::string& path, std::string& text) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.clear();
    // Reserve the file's size when it has one (a pipe has none).
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (!file) file.clear();
    if (size > 0) text.reserve(static_cast<std::size_t>(size));
    char block[1 << 16];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        text.append(block, static_cast<std::size_t>(file.gcount()));
    if (file.bad()) return false;
    // CR LF to LF, in place.
    std::size_t w = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') continue;
        text[w++] = text[i];
    }
    text.resize(w);
    return true;
}

std::unique_ptr<tpen_fichier> read_gt_file(const std::string& path, std::ostream& trace,
                                           int trace_flag, bool& opened) {
    std::string text;
    opened = read_text_file(path, text);
    if (!opened) return nullptr;
    // The scanner reads the text in place.
    text_buffer buffer(text);
    std::istream in(&buffer);
    return read_gt_stream(in, trace, trace_flag);
}

std::unique_ptr<tpen_fichier> read_gt_file_traced(const std::string& path, bool& opened) {
    // A large buffer: the trace of a big chart is several times its size.
    std::vector<char> buffer(1 << 20);
    std::ofstream trace_file;
    trace_file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    trace_file.open(path + ".log", std::ios::out | std::ios::trunc | std::ios::binary);
    crlf_streambuf crlf(trace_file.rdbuf());
    std::ostream trace(&crlf);
    return read_gt_file(path, trace, 1, opened);
}
