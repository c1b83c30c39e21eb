/*
 * A strict JSON parser. Reader walks the text once with a cursor, using one method for each kind
 * of value, and returns an empty optional as soon as anything is malformed instead of throwing.
 * valueAt picks the kind from the next character, and objects and arrays recurse back into it with
 * a depth count. Strings decode escapes into UTF-8, and numbers keep their source text next to a
 * double. parse succeeds only when a single value covers the whole text apart from surrounding
 * whitespace. integer reads the kept text rather than the double.
 */
#include "JsonValue.h"

#include <cstdlib>
#include <stdexcept>

namespace {

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document() {
        auto value = valueAt(0);
        skipSpaces();
        // Trailing whitespace is allowed, but anything else after the value rejects the whole
        // document, so "1 2" fails.
        if (!value || at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

  private:
    // Deep enough for any report; deeper input is refused rather than overflowing.
    static constexpr int kMaxDepth = 64;

    std::optional<JsonValue> valueAt(int depth) {
        skipSpaces();
        // Objects and arrays pass depth + 1 down, so nesting deeper than kMaxDepth fails here
        // before the recursion goes further.
        if (depth > kMaxDepth || at_ >= text_.size()) {
            return std::nullopt;
        }
        const char c = text_[at_];
        if (c == '{') {
            return objectAt(depth);
        }
        if (c == '[') {
            return arrayAt(depth);
        }
        if (c == '"') {
            auto text = stringAt();
            return text ? std::optional<JsonValue>(JsonValue{*text}) : std::nullopt;
        }
        // Literals match on a prefix alone: "truex" reads true and leaves x, which then fails at
        // the caller's separator check or end check.
        if (word("true")) {
            return JsonValue{true};
        }
        if (word("false")) {
            return JsonValue{false};
        }
        if (word("null")) {
            return JsonValue{nullptr};
        }
        // Anything else must be a number, and numberAt fails on a character that cannot start one.
        return numberAt();
    }

    std::optional<JsonValue> objectAt(int depth) {
        ++at_;
        JsonValue::Object members;
        skipSpaces();
        if (take('}')) {
            return JsonValue{members};
        }
        for (;;) {
            skipSpaces();
            auto name = stringAt();
            skipSpaces();
            // A repeated member name fails the whole object instead of one value replacing the
            // other.
            if (!name || !take(':') || members.count(*name) != 0) {
                return std::nullopt;
            }
            auto member = valueAt(depth + 1);
            if (!member) {
                return std::nullopt;
            }
            members.emplace(*name, std::move(*member));
            skipSpaces();
            if (take('}')) {
                return JsonValue{members};
            }
            if (!take(',')) {
                return std::nullopt;
            }
        }
    }

    std::optional<JsonValue> arrayAt(int depth) {
        ++at_;
        JsonValue::Array items;
        skipSpaces();
        // An empty array is only "[]" with optional spaces. In "[1,]" the loop finds no value at
        // ']', so a trailing comma fails.
        if (take(']')) {
            return JsonValue{items};
        }
        for (;;) {
            auto item = valueAt(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
            skipSpaces();
            if (take(']')) {
                return JsonValue{items};
            }
            if (!take(',')) {
                return std::nullopt;
            }
        }
    }

    std::optional<std::string> stringAt() {
        if (!take('"')) {
            return std::nullopt;
        }
        std::string result;
        while (at_ < text_.size()) {
            const unsigned char c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') {
                return result;
            }
            // Raw control characters below 0x20, such as a literal newline, are refused inside a
            // string.
            if (c < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                result += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size()) {
                return std::nullopt;
            }
            const char escape = text_[at_++];
            // The two strings line up by position: escape n is at index 5 of simple and maps to
            // the newline at index 5 of meaning.
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (const auto i = simple.find(escape); i != std::string_view::npos) {
                result += meaning[i];
            } else if (escape == 'u') {
                auto point = hex4();
                // A high surrogate must be followed at once by an escaped low one, and the pair
                // forms one code point. For example, D83D then DE00 gives 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600.
                if (point && *point >= 0xD800 && *point <= 0xDBFF) {
                    const auto low = take('\\') && take('u') ? hex4() : std::nullopt;
                    if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                        return std::nullopt;
                    }
                    point = 0x10000 + ((*point - 0xD800) << 10) + (*low - 0xDC00);
                } else if (point && *point >= 0xDC00 && *point <= 0xDFFF) {
                    return std::nullopt;
                }
                if (!point) {
                    return std::nullopt;
                }
                appendUtf8(result, *point);
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<char32_t> hex4() {
        // With fewer than four characters left, this fails before reading anything. A non-hex
        // character fails part-way, and the whole parse then fails.
        if (at_ + 4 > text_.size()) {
            return std::nullopt;
        }
        char32_t point = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            point = point * 16 + static_cast<char32_t>(digit);
        }
        return point;
    }

    static void appendUtf8(std::string& out, char32_t point) {
        // Writes 1 to 4 bytes depending on the range, as UTF-8 does. For example, 0xE9 is below
        // 0x800 and becomes 0xC3 0xA9.
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xC0 | (point >> 6));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    std::optional<JsonValue> numberAt() {
        const std::size_t begin = at_;
        // Sign, integer part, fraction and exponent are checked in order. In "01", reading stops
        // after the 0 and leaves 1, which fails in the caller.
        take('-');
        if (take('0')) {
        } else if (!digits()) {
            return std::nullopt;
        }
        // A point must be followed by at least one digit, so "1." fails.
        if (take('.') && !digits()) {
            return std::nullopt;
        }
        if (take('e') || take('E')) {
            // At most one sign is allowed after e or E.
            if (!take('+')) {
                take('-');
            }
            if (!digits()) {
                return std::nullopt;
            }
        }
        JsonValue::Number number;
        number.text = std::string(text_.substr(begin, at_ - begin));
        // The text has already been checked as a number, so strtod needs no end check. The text is
        // kept alongside so integer can read it exactly.
        number.value = std::strtod(number.text.c_str(), nullptr);
        return JsonValue{number};
    }

    bool digits() {
        const std::size_t begin = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            ++at_;
        }
        return at_ > begin;
    }

    bool word(std::string_view expected) {
        // substr stops at the end of the text, so a short remainder simply fails to match.
        if (text_.substr(at_, expected.size()) != expected) {
            return false;
        }
        at_ += expected.size();
        return true;
    }

    bool take(char expected) {
        if (at_ < text_.size() && text_[at_] == expected) {
            ++at_;
            return true;
        }
        return false;
    }

    void skipSpaces() {
        // Only the four JSON whitespace characters are skipped.
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<JsonValue> JsonValue::parse(std::string_view text) {
    return Reader(text).document();
}

long long JsonValue::integer() const {
    const std::string& text = numberText();
    // A fraction or exponent makes the number not an integer even when its value is whole, as in
    // 1.0 or 1e2.
    if (text.find_first_of(".eE") != std::string::npos) {
        throw std::invalid_argument("not an integer: " + text);
    }
    // stoll throws out_of_range for values beyond the long long range.
    return std::stoll(text);
}
