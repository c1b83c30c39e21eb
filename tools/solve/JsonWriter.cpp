/*
 * Builds one line of JSON by appending to `text_`. The begin and end calls open and close
 * containers, pushing and popping one flag per open object or array. `key` and each `value` first
 * call `beforeValue`, which writes a comma when the innermost container already holds something,
 * or writes none right after a key. Every string, names included, goes through `quoted`, which
 * escapes ASCII control characters, copies valid UTF-8 sequences whole and replaces each byte that
 * starts none with U+FFFD. Opens and closes must pair up, since `close` pops the stack.
 */
#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is not one:
// overlong forms, surrogates and code points above U+10FFFF are refused as well.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t point = 0;
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms;
    // `point` keeps the lead's payload bits.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is refused.
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // For E2 82 AC: point goes 0x2, then 0x82, then 0x20AC, with length 3.
        point = (point << 6) | (byte(i) & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length: E0 80 80 decodes to 0,
    // below 0x800, so it is refused as overlong.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string JsonWriter::quoted(std::string_view text) {
    std::string result = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text.substr(i));
            if (length == 0) {
                // Only one byte is skipped, so the next byte is tried again as a lead: two stray
                // continuation bytes give two U+FFFD.
                result += "\\ufffd";
                ++i;
            } else {
                result.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                result += "\\\"";
                break;
            case '\\':
                result += "\\\\";
                break;
            case '\b':
                result += "\\b";
                break;
            case '\f':
                result += "\\f";
                break;
            case '\n':
                result += "\\n";
                break;
            case '\r':
                result += "\\r";
                break;
            case '\t':
                result += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    result += escape;
                } else {
                    result += static_cast<char>(c);
                }
        }
        ++i;
    }
    result += '"';
    return result;
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    text_ += quoted(name);
    text_ += ':';
    // The value that follows then skips the comma step, because the key already counted as the
    // object's member.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(long long number) {
    beforeValue();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
    beforeValue();
    text_ += truth ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    text_ += quoted(text);
    return *this;
}

JsonWriter& JsonWriter::value(double number, int decimals) {
    beforeValue();
    // NaN and the infinities have no JSON form.
    if (!std::isfinite(number)) {
        text_ += "null";
        return *this;
    }
    // The first call only measures: 1.5 with 2 decimals gives 4 for "1.50". The buffer gets one
    // more byte for printf's terminator, which is popped afterwards.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, number);
    std::string digits(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%.*f", decimals, number);
    digits.pop_back();
    text_ += digits;
    return *this;
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Outside every container nothing is tracked; inside one, its flag is set after the first
    // member so that each later one gets a comma.
    if (!holdsSomething_.empty()) {
        if (holdsSomething_.back()) {
            text_ += ',';
        }
        holdsSomething_.back() = true;
    }
}

void JsonWriter::open(char bracket) {
    // A nested container is a value too, so it gets its comma, or none after a key.
    beforeValue();
    text_ += bracket;
    holdsSomething_.push_back(false);
}

void JsonWriter::close(char bracket) {
    // No comma step here: a closing bracket never follows a comma.
    text_ += bracket;
    holdsSomething_.pop_back();
}
