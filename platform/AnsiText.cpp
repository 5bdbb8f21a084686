#include "platform/AnsiText.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// One pass over the text: a file of nothing but NUL bytes costs no more than any other.
std::string withoutNul(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            out += kReplacement;
        else
            out += c;
    }
    return out;
}

// One converter per thread, opened on first use: iconv keeps state and is not to be shared.
class Cp932Decoder {
public:
    Cp932Decoder() : m_cd(::iconv_open("UTF-8", "CP932")) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert from CP932 to UTF-8");
    }
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;
    ~Cp932Decoder() { ::iconv_close(m_cd); }

    std::string decode(std::string_view bytes) {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char buffer[256];
        while (inLeft > 0) {
            char* next = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = ::iconv(m_cd, &in, &inLeft, &next, &outLeft);
            const bool stuck = result == static_cast<std::size_t>(-1) && errno != E2BIG;
            out.append(buffer, static_cast<std::size_t>(next - buffer));
            // A byte that starts no character, or a lead byte without its partner, stands for
            // itself as one replacement character; decoding goes on with the next byte.
            if (stuck) {
                out += kReplacement;
                ++in;
                --inLeft;
            }
        }
        return withoutNul(out);
    }

private:
    iconv_t m_cd;
};

} // namespace

std::string ansiToUtf8(std::string_view bytes) {
    thread_local Cp932Decoder decoder;
    return decoder.decode(bytes);
}
