// The standard streams where a call names a file "-". A file read from "-"
// is the standard input: a regular file is read in place, anything else
// (a pipe, a terminal) is first copied to a private file, so that every
// reader gets the regular file it expects. A file written to "-" is written
// to a private file like any other, and copied to the standard output when
// the subcommand ends: a writer that fails sends nothing. The private files
// live in a folder of their own, removed with what it holds at the end.
#ifndef KVQ_TOOLS_STANDARD_STREAMS_H
#define KVQ_TOOLS_STANDARD_STREAMS_H

#include <cstddef>
#include <string>

class standard_streams {
public:
    // At most this many bytes are taken from a standard input that is not a
    // regular file.
    static constexpr std::size_t input_limit = std::size_t{1} << 30;

    standard_streams() = default;
    ~standard_streams();
    standard_streams(const standard_streams&) = delete;
    standard_streams& operator=(const standard_streams&) = delete;

    // The path that holds the standard input; empty, with the reason in
    // `why`, when it cannot be read.
    std::string input(std::string& why);
    // The path to write for the standard output; `suffix` (".pdf") is the
    // extension the writer gives the file.
    std::string output(const std::string& suffix);
    // Copies what was written for the standard output to it, if anything
    // was. False, with the reason in `why`, when that write fails.
    bool deliver(std::string& why);

private:
    const std::string& folder(std::string& why);  // made on first use

    std::string folder_;
    std::string input_path_;
    std::string output_path_;
};

#endif
