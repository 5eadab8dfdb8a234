#include "platform/codec/JsonDocument.h"

#include <cstring>
#include <string>
#include <vector>

namespace engine::codec {

// Builds the tree from parser events. A number with a fraction is first stored
// as a binary node holding its value and its text (JSON text never yields
// binary nodes); once the tree is complete and node addresses are final, each
// such node becomes the number and its text is filed under the node's address.
class JsonDocument::Builder {
public:
    explicit Builder(JsonDocument& document) : document_(document) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        Json::binary_t::container_type bytes(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return add(Json::binary(std::move(bytes)));
    }
    bool string(Json::string_t& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(std::move(value)); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(Json::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception& failure) {
        document_.error_ = failure.what();
        return false;
    }

    void fileDecimalTexts() {
        std::vector<Json*> pending{document_.root_.get()};
        while (!pending.empty()) {
            Json* node = pending.back();
            pending.pop_back();
            if (node->is_binary()) {
                const auto& bytes = node->get_binary();
                Json::number_float_t value;
                std::memcpy(&value, bytes.data(), sizeof value);
                std::string text(bytes.begin() + sizeof value, bytes.end());
                *node = value;
                document_.decimalTexts_.emplace(node, std::move(text));
            } else if (node->is_structured()) {
                for (Json& child : *node) pending.push_back(&child);
            }
        }
    }

private:
    // Containers still open, innermost last. Their addresses stay valid: only
    // the innermost one grows, and growing moves its children, not itself.
    std::vector<Json*> open_;
    Json::string_t key_;
    JsonDocument& document_;

    Json* place(Json&& value) {
        if (open_.empty()) {
            *document_.root_ = std::move(value);
            return document_.root_.get();
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& member = container[key_];  // a repeated key keeps its place and takes the later value
        member = std::move(value);
        return &member;
    }

    bool add(Json&& value) {
        place(std::move(value));
        return true;
    }

    bool open(Json&& container) {
        if (open_.size() == static_cast<std::size_t>(maxJsonDepth)) {
            document_.error_ = "JSON nested deeper than " + std::to_string(maxJsonDepth) + " levels";
            return false;
        }
        open_.push_back(place(std::move(container)));
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }
};

JsonDocument JsonDocument::parse(std::string_view text) {
    JsonDocument document;
    Builder builder(document);
    if (Json::sax_parse(text, &builder)) {
        builder.fileDecimalTexts();
    } else {
        *document.root_ = nullptr;
        if (document.error_.empty()) document.error_ = "invalid JSON";
    }
    return document;
}

std::string JsonDocument::numberText(const Json& node) const {
    auto found = decimalTexts_.find(&node);
    if (found != decimalTexts_.end() && node.is_number_float()) return found->second;
    return writeJson(node);
}

}  // namespace engine::codec
