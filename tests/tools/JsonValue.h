#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A JSON value read back by the tests, written apart from the tool's own writer so that
// the two check each other. The reader is strict: one value and nothing after it but
// spaces; anything JSON does not allow gives no value at all.
struct JsonValue {
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;
    struct Number {
        std::string text;
        double value = 0;
    };

    std::variant<std::nullptr_t, bool, Number, std::string, Array, Object> data;

    static std::optional<JsonValue> parse(std::string_view text);

    bool isObject() const { return std::holds_alternative<Object>(data); }
    bool isArray() const { return std::holds_alternative<Array>(data); }
    // Throw std::bad_variant_access when the value is of another kind; an object's missing
    // member throws std::out_of_range.
    const Object& object() const { return std::get<Object>(data); }
    const Array& array() const { return std::get<Array>(data); }
    const std::string& string() const { return std::get<std::string>(data); }
    bool boolean() const { return std::get<bool>(data); }
    // The number's own digits, as the writer put them.
    const std::string& numberText() const { return std::get<Number>(data).text; }
    // An integer written without fraction or exponent; throws otherwise.
    long long integer() const;
    const JsonValue& operator[](const std::string& name) const { return object().at(name); }
};
