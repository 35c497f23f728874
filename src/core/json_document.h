#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonValue;

// A JSON file as the game reads every one of them (level lists, language files, the player
// file), with one policy, so that a file is refused the same way whichever reader gets it:
// - syntax errors, text after the root value and comments are refused with their line and column;
// - a key given twice in one object is refused (a plain parse keeps the last one silently);
// - arrays and objects nested deeper than kMaxNesting are refused before they are built;
// - a number beyond the range of a double is refused where it stands, and the typed reads of
//   JsonValue refuse numbers outside their own type.
// Every refusal throws platform::FormatError "<source>: <place>: <problem>", the place a path
// such as "$.levels[3].answerIDs[1]" (positions from 0); no error of the JSON library gets out.
class JsonDocument {
  public:
    static constexpr std::size_t kMaxNesting = 64;

    // `source` names the file in every message.
    static JsonDocument Parse(std::string_view text, std::string source);
    // The same, but every item of the root object's array `key` goes to `each` as soon as it is
    // read, with its place ("$.levels[3]"), and is dropped from the document then: a long list
    // is never held whole. What `each` throws stops the parse. The document keeps the rest, the
    // array empty.
    static JsonDocument ParseStreaming(std::string_view text, std::string source,
                                       const std::string& key,
                                       const std::function<void(const JsonValue&)>& each);

    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    JsonValue Root() const;

  private:
    // On the heap, so that values stay valid when the document moves.
    struct Contents;
    explicit JsonDocument(std::unique_ptr<const Contents> contents);

    std::unique_ptr<const Contents> contents_;
};

// A value of a JsonDocument with its place, valid while the document lives. Each read refuses a
// value of another type with "expected <what>, found <kind>", e.g. "expected a 32-bit integer,
// found a string".
class JsonValue {
  public:
    JsonValue(const nlohmann::json& value, const std::string& source, std::string path);

    const std::string& Path() const { return path_; }

    // Refuse anything but an object; `what` names what was expected ("a level object").
    void ExpectObject(const char* what) const;
    // The member of an object, refused when missing ("missing key 'waves'").
    JsonValue Member(const char* key) const;
    // The member of an object, or none.
    std::optional<JsonValue> FindMember(const char* key) const;
    // The items of an array, anything else refused.
    std::vector<JsonValue> Items(const char* what) const;

    // A whole number in 32 bits, written without a fraction or exponent.
    std::int32_t Int32() const;
    // Any number within the float range, as the nearest float.
    float Float() const;
    bool Bool() const;
    std::string String() const;
    // The keys of an object, in sorted order; anything else refused.
    std::vector<std::string> Keys() const;
    // The value as compact JSON text.
    std::string Compact() const;

    [[noreturn]] void Refuse(const std::string& problem) const;

  private:
    [[noreturn]] void RefuseType(const char* what) const;

    const nlohmann::json* value_;
    const std::string* source_;
    std::string path_;
};
