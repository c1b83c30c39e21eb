#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes one JSON value on one line: objects, arrays, integers, fixed-point numbers,
// booleans and strings, with the commas between members put in by itself. Strings are
// escaped as JSON requires; bytes that are not UTF-8 become U+FFFD, so that the text is
// valid JSON whatever it was given.
class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the object's next member; its value follows.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(long long number);
    JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(bool truth);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    // With `decimals` digits after the point, as printf's %.Nf; null when not finite.
    JsonWriter& value(double number, int decimals);

    const std::string& text() const { return text_; }

    // `text` as a JSON string, quotes included.
    static std::string quoted(std::string_view text);

  private:
    // The comma before a value or a member's name, unless it is the first one.
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    std::string text_;
    // One entry per open object or array: whether it already holds something.
    std::vector<bool> holdsSomething_;
    bool afterKey_ = false;
};
