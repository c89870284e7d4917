// An output stream buffer that appends to a string the caller owns, so that
// documents of hundreds of megabytes are built without copying them again.
#ifndef KVQ_SUPPORT_STRING_SINK_H
#define KVQ_SUPPORT_STRING_SINK_H

#include <streambuf>
#include <string>

class string_sink : public std::streambuf {
public:
    explicit string_sink(std::string& target) : target_(target) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            target_.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        target_.append(s, static_cast<std::size_t>(n));
        return n;
    }

    // tellp(): the length written so far.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override {
        if (off == 0 && dir == std::ios_base::cur && (which & std::ios_base::out))
            return pos_type(static_cast<off_type>(target_.size()));
        return pos_type(off_type(-1));
    }

private:
    std::string& target_;
};

#endif
