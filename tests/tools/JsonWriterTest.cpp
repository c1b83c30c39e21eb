// The solve tool's JSON writer: its escaping, its commas, and that what it writes reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "JsonValue.h"
#include "JsonWriter.h"

namespace {

// Each case checks the exact text that quoted() writes, then that the test's own reader accepts it
// and, where no byte was replaced, gives back the original text.
TEST(JsonWriterTest, StringsAreEscapedAsJsonRequires) {
    using namespace std::string_literals;
    // A case pairs the raw input with the full quoted text expected, quotation marks included.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", R"("")"},
        {"plain text 123", R"("plain text 123")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\games\saved.tsn)", R"("C:\\games\\saved.tsn")"},
        {"a/b", R"("a/b")"},
        {"line\nnext\r\ttab\b\f", R"("line\nnext\r\ttab\b\f")"},
        {"\x01\x1f"s + "\0"s + "\x7f", R"("\u0001\u001f\u0000)"s + "\x7f\""},
        // UTF-8 passes as it is: Cyrillic, a three-byte and a four-byte sequence.
        {"Цветняк € 𝄞", "\"Цветняк € 𝄞\""},
        // Bytes that are not UTF-8 become U+FFFD, one for each.
        {"\xff", R"("\ufffd")"},
        {"a\xd0", R"("a\ufffd")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // an overlong '/'
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
        {"\xd0\xa6\x80", "\"Ц\\ufffd\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonWriter::quoted(c.text), c.quoted) << c.text;
        // Every quoted form must be valid JSON, even those holding replacement characters.
        const auto back = JsonValue::parse(c.quoted);
        ASSERT_TRUE(back.has_value()) << c.quoted;
        // A replaced byte cannot come back as itself, so for those cases only the written form is
        // compared.
        if (c.quoted.find("\\ufffd") == std::string::npos) {
            EXPECT_EQ(back->string(), c.text);
        }
    }
}

TEST(JsonWriterTest, MembersAndItemsAreSeparatedByCommas) {
    JsonWriter json;
    // Empty arrays, nested arrays and a nested object sit next to each other so that a comma
    // missing after a closed container, or one left before the first member, shows up in the exact
    // text.
    json.beginObject()
        .key("empty")
        .beginArray()
        .endArray()
        .key("pairs")
        .beginArray()
        .beginArray()
        .value(1)
        .value(-2)
        .endArray()
        .beginArray()
        .endArray()
        .endArray()
        .key("inner")
        .beginObject()
        .key("yes")
        .value(true)
        .key("no")
        .value(false)
        .endObject()
        .key("name")
        .value("x\"y")
        .key("big")
        .value(-9007199254740993LL)
        .endObject();
    // The expected text is two raw literals joined, one long line with no spaces.
    EXPECT_EQ(json.text(), R"({"empty":[],"pairs":[[1,-2],[]],"inner":{"yes":true,"no":false},)"
                           R"("name":"x\"y","big":-9007199254740993})");
    const auto back = JsonValue::parse(json.text());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)["pairs"].array().at(0).array().at(1).integer(), -2);
    // -9007199254740993 lies past the range where a double holds every integer, so it can only
    // match if its exact digits went through the writer and the reader as text.
    EXPECT_EQ((*back)["big"].integer(), -9007199254740993LL);
    EXPECT_EQ((*back)["name"].string(), "x\"y");
}

// Each number is written with the given count of decimals; infinity and NaN must become null,
// since JSON has no form for them.
TEST(JsonWriterTest, FixedPointNumbersAreValidJson) {
    const struct {
        double number;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 2, "0.00"},
        {12.345, 2, "12.35"},
        {86400, 2, "86400.00"},
        {-0.5, 1, "-0.5"},
        {1e300, 0, nullptr},
        {std::numeric_limits<double>::infinity(), 2, "null"},
        {std::nan(""), 2, "null"},
    };
    for (const auto& c : cases) {
        JsonWriter json;
        json.beginArray().value(c.number, c.decimals).endArray();
        const auto back = JsonValue::parse(json.text());
        ASSERT_TRUE(back.has_value()) << json.text();
        if (c.text != nullptr) {
            EXPECT_EQ(json.text(), std::string("[") + c.text + "]");
        } else {
            // 1e300 with no decimals is written in full as 301 digits, too many to list, so only
            // its length is checked.
            EXPECT_EQ(back->array().at(0).numberText().size(), 301u);
        }
    }
}

// The test's reader must refuse what is not JSON, or it could not catch a writer's fault.
TEST(JsonWriterTest, TheReaderRefusesWhatIsNotJson) {
    // Among these are trailing commas, missing separators, unquoted keys, bare control bytes, bad
    // escapes, leading zeros, numbers cut short, text after the value, duplicate keys and lone
    // surrogate halves.
    const char* const cases[] = {
        "",
        "{",
        "{\"a\":1,}",
        "[1,]",
        "[1 2]",
        "{\"a\" 1}",
        "{a:1}",
        "'a'",
        "\"a",
        "\"\x01\"",
        "\"\\x\"",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "tru",
        "nul",
        "[] []",
        "{\"a\":1,\"a\":2}",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\u12\"",
        "NaN",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(JsonValue::parse(text).has_value()) << text;
    }
    // The accepted text has spaces around every token, an exponent and an escaped surrogate pair.
    EXPECT_TRUE(JsonValue::parse(" {\"a\" : [1, 2.5e-3, true, null, \"\\ud834\\udd1e\"]} \n"));
}

}  // namespace
