/*
 * Turns JSON text into a tree through the library's parser events and reads values out of it,
 * throwing platform::FormatError for what it refuses. Build runs the parser, which calls
 * DocumentBuilder for each event; a handler that returns false stops the parse and leaves its
 * message in error_, which Build puts after the source name. JsonValue only points at a node of
 * the tree and at the source name, both kept in the heap-held Contents. While streaming, items are
 * handed out with the tree still unfinished, so Contents has to exist before the parse starts.
 */
#include "core/json_document.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

// Key order does not matter for reading, and the sorted object finds a repeated key at once.
using Json = nlohmann::json;

// One array step of a path, "[3]" for position 3.
std::string Index(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

// The number text as the lexer kept it, which holds the C locale's decimal point.
std::optional<float> ReadFloat(std::string text) {
    // Whatever is not a digit, a sign or an exponent letter must be the decimal point, so "1,5"
    // from a comma locale becomes "1.5" before it is read.
    for (char& c : text) {
        const bool numeric = std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' ||
                             c == 'e' || c == 'E';
        if (!numeric) {
            c = '.';
        }
    }
    return platform::TextToFloat(text);
}

// Builds the document from parser events, refusing deep nesting before it is built and keeping
// the path of every open array or object for messages.
class DocumentBuilder {
  public:
    // Items of the root's array `key` go to `each` as they are read, and are dropped then.
    struct Stream {
        std::string key;
        // Borrowed: the string must outlive the builder, since every delivered JsonValue points at
        // it.
        const std::string* source;
        std::function<void(const JsonValue&)> each;
    };
    explicit DocumentBuilder(std::optional<Stream> stream = std::nullopt)
        : stream_(std::move(stream)) {}

    bool null() { return AddScalar(nullptr); }
    bool boolean(bool value) { return AddScalar(value); }
    bool number_integer(Json::number_integer_t value) { return AddScalar(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return AddScalar(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        // Through a double, the shortest text of a float can land one step off (7.038531e-26),
        // so the text itself is read as a float. Beyond the float range the double stays, for
        // the reader to refuse with its value.
        const std::optional<float> exact = ReadFloat(text);
        return AddScalar(exact ? static_cast<double>(*exact) : value);
    }
    bool string(Json::string_t& value) { return AddScalar(std::move(value)); }
    // The library's event interface asks for this handler, although JSON text has no form for
    // binary values.
    bool binary(Json::binary_t&) {
        error_ = "malformed JSON: binary values are not JSON text";
        return false;
    }
    bool start_object(std::size_t) { return Open(Json::object()); }
    // Kept until the member's value arrives. A nested object overwrites it with its own keys, so a
    // container's step is stored when it opens and not worked out later.
    bool key(Json::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) {
        // Drop the library's "[json.exception.parse_error.101] " tag.
        std::string message = error.what();
        message.erase(0, message.find("] ") + 2);
        if (dynamic_cast<const Json::parse_error*>(&error) != nullptr) {
            // Syntax errors name their line and column.
            error_ = "malformed JSON: " + message;
        } else {
            // The others, such as a number beyond a double, name the value they stopped at.
            error_ = Path() + NextStep() + ": " + message + " at byte " + std::to_string(position);
        }
        // Returning false ends the parse; Build then throws with the text left in error_.
        return false;
    }

    const std::string& Error() const { return error_; }
    Json Take() { return std::move(root_); }

  private:
    struct OpenValue {
        // Points into the tree. It stays valid because only the innermost open container grows; an
        // enclosing array gets its next item, which may move its storage, only after this value
        // has closed.
        Json* value;
        std::string step;
        // The streamed array: its items are handed on and dropped.
        bool streamed = false;
    };

    // The place of the innermost open container: with the root, its array "levels" and the fourth
    // item open, the steps "", ".levels" and "[3]" give "$.levels[3]".
    std::string Path() const {
        std::string path = "$";
        for (const OpenValue& open : open_) {
            path += open.step;
        }
        return path;
    }

    // The step to the value about to be added. An array's size is the position of its next item,
    // so this has to be asked before Add; afterwards it would be one too high. The root has no
    // step.
    std::string NextStep() const {
        if (open_.empty()) {
            return "";
        }
        const OpenValue& open = open_.back();
        // Delivered items are dropped, so the array's size no longer counts them and
        // streamedItems_ does.
        if (open.streamed) {
            return Index(streamedItems_);
        }
        return open.value->is_array() ? Index(open.value->size()) : "." + key_;
    }

    // Hands the item just completed in the streamed array on, then drops it.
    bool Deliver() {
        // Runs after every completed value, but acts only when the innermost open container is the
        // streamed array. A scalar inside an item has the item itself as its innermost container
        // and so is not handed on by itself.
        if (open_.empty() || !open_.back().streamed) {
            return true;
        }
        Json& array = *open_.back().value;
        // The JsonValue refers to the node erased on the next line, so the callback must not keep
        // it. The counter goes up only after the call, which gives the first item the path ending
        // in "[0]".
        stream_->each(JsonValue(array.back(), *stream_->source, Path() + NextStep()));
        array.erase(array.size() - 1);
        ++streamedItems_;
        return true;
    }

    // Stores a value in the innermost open container, or as the root when none is open, and
    // returns where it now lives. Null means a repeated key, with error_ set.
    Json* Add(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // emplace leaves an existing member untouched and reports it, which is how a repeated key
        // is noticed.
        auto [slot, added] = parent.emplace(key_, std::move(value));
        if (!added) {
            error_ = Path() + ": duplicate key '" + key_ + "'";
            return nullptr;
        }
        return &slot.value();
    }

    // A scalar is complete as soon as it is added, so it can be delivered at once; a container
    // waits for Close. A failed Add skips the delivery and stops the parse.
    bool AddScalar(Json&& value) { return Add(std::move(value)) != nullptr && Deliver(); }

    bool Open(Json&& container) {
        // Taken before Add, which would grow the parent array and shift the position by one.
        std::string step = NextStep();
        // Only an array directly under a root object counts: one open container, itself an object,
        // with the matching key. An array of the same name deeper down is built as usual.
        const bool streamed = stream_ && open_.size() == 1 && open_.back().value->is_object() &&
                              container.is_array() && key_ == stream_->key;
        // Checked before the container is added: with 64 already open, the 65th is refused.
        if (open_.size() >= JsonDocument::kMaxNesting) {
            error_ = Path() + step + ": arrays and objects nest deeper than " +
                     std::to_string(JsonDocument::kMaxNesting) + " levels";
            return false;
        }
        Json* added = Add(std::move(container));
        if (added == nullptr) {
            return false;
        }
        open_.push_back({added, std::move(step), streamed});
        return true;
    }

    bool Close() {
        // Popped first, so that Deliver sees the container around the finished value and Path no
        // longer includes the value's own step.
        open_.pop_back();
        return Deliver();
    }

    std::optional<Stream> stream_;
    std::size_t streamedItems_ = 0;
    Json root_;
    // From the root to the innermost open container; empty before the root opens and after it
    // closes.
    std::vector<OpenValue> open_;
    std::string key_;
    std::string error_;
};

// The second half of a type message: "found null", "found an object", "found a string".
std::string Found(const Json& value) {
    if (value.is_null()) {
        return "found null";
    }
    const bool vowel = value.is_object() || value.is_array();
    return std::string("found ") + (vowel ? "an " : "a ") + value.type_name();
}

}  // namespace

// --- JsonDocument ------------------------------------------------------------------------------

struct JsonDocument::Contents {
    // Every JsonValue of the document points at these two members or into them, so they must not
    // be replaced while values are in use.
    Json root;
    std::string source;
};

JsonDocument::JsonDocument(std::unique_ptr<const Contents> contents)
    : contents_(std::move(contents)) {}

// Defaulted here, where Contents is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

namespace {

Json Build(std::string_view text, const std::string& source, DocumentBuilder& builder) {
    bool parsed = false;
    try {
        // By default the library refuses comments and any text after the root value, and reports
        // both through parse_error. An exception that a streaming callback throws passes through
        // here, unless it is one of the library's own.
        parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& error) {
        // The parser reports through the builder; this is only a guard for the library itself.
        throw platform::FormatError(source + ": malformed JSON: " + error.what());
    }
    if (!parsed) {
        throw platform::FormatError(source + ": " + builder.Error());
    }
    return builder.Take();
}

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text, std::string source) {
    DocumentBuilder builder;
    // Build needs the source name for its messages, so the name is moved into Contents only
    // afterwards.
    Json root = Build(text, source, builder);
    return JsonDocument(
        std::make_unique<const Contents>(Contents{std::move(root), std::move(source)}));
}

JsonDocument JsonDocument::ParseStreaming(std::string_view text, std::string source,
                                          const std::string& key,
                                          const std::function<void(const JsonValue&)>& each) {
    // Made before the parse, because the builder takes the address of the source name in it. The
    // parameter has been moved from by then and must not be used for messages.
    auto contents = std::make_unique<Contents>(Contents{Json(), std::move(source)});
    DocumentBuilder builder(DocumentBuilder::Stream{key, &contents->source, each});
    contents->root = Build(text, contents->source, builder);
    return JsonDocument(std::move(contents));
}

JsonValue JsonDocument::Root() const {
    return JsonValue(contents_->root, contents_->source, "$");
}

// --- JsonValue ---------------------------------------------------------------------------------

JsonValue::JsonValue(const nlohmann::json& value, const std::string& source, std::string path)
    : value_(&value), source_(&source), path_(std::move(path)) {}

void JsonValue::Refuse(const std::string& problem) const {
    throw platform::FormatError(*source_ + ": " + path_ + ": " + problem);
}

void JsonValue::RefuseType(const char* what) const {
    Refuse(std::string("expected ") + what + ", " + Found(*value_));
}

void JsonValue::ExpectObject(const char* what) const {
    if (!value_->is_object()) {
        RefuseType(what);
    }
}

// Refuse does not return, so the member is present when it is dereferenced below.
JsonValue JsonValue::Member(const char* key) const {
    std::optional<JsonValue> member = FindMember(key);
    if (!member) {
        Refuse(std::string("missing key '") + key + "'");
    }
    return std::move(*member);
}

// A key whose value is null counts as found; the typed read that follows then refuses it with
// "found null".
std::optional<JsonValue> JsonValue::FindMember(const char* key) const {
    ExpectObject("an object");
    const auto found = value_->find(key);
    if (found == value_->end()) {
        return std::nullopt;
    }
    return JsonValue(*found, *source_, path_ + "." + key);
}

// The result holds references with their own paths, not copies of the items, so it too depends on
// the document staying alive.
std::vector<JsonValue> JsonValue::Items(const char* what) const {
    if (!value_->is_array()) {
        RefuseType(what);
    }
    std::vector<JsonValue> items;
    items.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        items.emplace_back((*value_)[i], *source_, path_ + Index(i));
    }
    return items;
}

std::int32_t JsonValue::Int32() const {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // Large positive numbers come as unsigned; fractions and exponents as floats, never ints.
    if (value_->is_number_unsigned()) {
        // The library stores whole numbers without a minus sign as unsigned and also answers true
        // to is_number_integer for them, so this case has to come first. 2147483647 passes and
        // 2147483648 is refused.
        const auto number = value_->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(high)) {
            Refuse(std::to_string(number) + " does not fit in 32 bits");
        }
        return static_cast<std::int32_t>(number);
    }
    if (value_->is_number_integer()) {
        const auto number = value_->get<std::int64_t>();
        if (number < low || number > high) {
            Refuse(std::to_string(number) + " does not fit in 32 bits");
        }
        return static_cast<std::int32_t>(number);
    }
    if (value_->is_number_float()) {
        // The written form decides, not the value: 1.0 and 1e3 are refused although they are
        // whole.
        Refuse("expected a 32-bit integer, found a number with a fraction or exponent");
    }
    RefuseType("a 32-bit integer");
}

float JsonValue::Float() const {
    if (value_->is_number_unsigned()) {
        // A whole number beyond 24 significant bits is rounded: 16777217 becomes 16777216.
        return static_cast<float>(value_->get<std::uint64_t>());
    }
    if (value_->is_number_integer()) {
        return static_cast<float>(value_->get<std::int64_t>());
    }
    if (value_->is_number_float()) {
        const auto number = value_->get<double>();
        // The negated comparison would refuse NaN as well. A number within the float range was
        // already read as a float by the builder, so the cast below changes nothing.
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
            Refuse(value_->dump() + " is beyond the float range");
        }
        return static_cast<float>(number);
    }
    RefuseType("a number");
}

bool JsonValue::Bool() const {
    if (!value_->is_boolean()) {
        RefuseType("a boolean");
    }
    return value_->get<bool>();
}

std::vector<std::string> JsonValue::Keys() const {
    ExpectObject("an object");
    std::vector<std::string> keys;
    for (const auto& [key, value] : value_->items()) {
        keys.push_back(key);
    }
    return keys;
}

std::string JsonValue::Compact() const {
    return value_->dump();
}

std::string JsonValue::String() const {
    if (!value_->is_string()) {
        RefuseType("a string");
    }
    return value_->get<std::string>();
}
