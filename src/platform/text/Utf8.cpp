/*
 * Turns UTF-8 bytes into code points and back, and tests whether bytes pass as text. Decoding and
 * encoding share the same checks on range and length, and put U+FFFD in place of what fails them.
 * The test works on the bytes alone and refuses instead of replacing.
 */
#include "platform/text/Utf8.h"

#include <bit>

namespace rt::utf8 {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isCharacter(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

int encodedLength(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string characters;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        const int length = std::countl_one(lead);
        if (length == 0) {
            characters += lead;
            continue;
        }
        // Keeps the payload bits of the lead byte: 0xE3 has three leading ones, so the mask is
        // 0x0F and leaves 3.
        char32_t code = lead & (0x7F >> length);
        int read = 1;
        // A byte that does not continue the character stays unread and starts the next one.
        for (; read < length && read < 4 && at < text.size() && (text[at] & 0xC0) == 0x80; ++read) {
            code = code << 6 | (text[at++] & 0x3F);
        }
        // Refuses stray continuation bytes, cut sequences, surrogates and overlong forms: C0 80
        // gives 0, which needs one byte, not two.
        const bool sound = length > 1 && read == length && encodedLength(code) == length && isCharacter(code);
        characters += sound ? code : REPLACEMENT;
    }
    return characters;
}

std::string encode(char32_t character) {
    if (!isCharacter(character)) character = REPLACEMENT;
    const int length = encodedLength(character);
    std::string bytes(length, '\0');
    for (int at = length - 1; at > 0; --at, character >>= 6) bytes[at] = static_cast<char>(0x80 | (character & 0x3F));
    // The cast keeps the low byte of the shifted marker: 0xE0 for three bytes, so U+3042 becomes
    // E3 81 82.
    bytes[0] = static_cast<char>(length == 1 ? character : (0xFF00 >> length) | character);
    return bytes;
}

std::string encode(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) bytes += encode(character);
    return bytes;
}

bool isText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = byte < 0x80                   ? 1
                                   : byte >= 0xC2 && byte < 0xE0 ? 2
                                   : byte >= 0xE0 && byte < 0xF0 ? 3
                                   : byte >= 0xF0 && byte < 0xF5 ? 4
                                                                 : 0;
        // Checked before the continuation bytes are read, so that the loop below stays inside the
        // text.
        if (length == 0 || at + length > text.size()) return false;
        if (length == 1 && ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F))
            return false;
        for (std::size_t next = 1; next < length; ++next) {
            if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

}  // namespace rt::utf8
