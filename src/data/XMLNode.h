#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QRT::XML {

// Raised for a malformed number in an attribute, and by the reader for a document it refuses.
class XMLError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Number parsing with "." as the decimal point whatever the locale; white space around the
// number and a leading sign are allowed. Throws XMLError on anything else.
int parseInt(std::string_view text);
float parseFloat(std::string_view text);

// One element of a document read by XMLReader. Texts are kept raw: no entity is decoded.
class XMLNode {
public:
    XMLNode() = default;
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;
    // Takes the subtree apart without recursion, so that no depth of nesting can exhaust the stack.
    ~XMLNode();

    std::string tagName = "NONE";
    XMLNode* parentNode = nullptr;
    std::vector<std::unique_ptr<XMLNode>> children;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string innerText;
    std::string cdata;

    void addAttribute(std::string name, std::string value);  // throws XMLError on a repeated name
    XMLNode& appendChild(std::unique_ptr<XMLNode> child);

    // First direct child named exactly `name`, or nullptr.
    const XMLNode* operator[](std::string_view name) const;

    bool HasAttribute(std::string_view name) const { return findAttribute(name) != nullptr; }
    std::optional<std::string> GetAttributeAsString(std::string_view name) const;
    std::string GetAttributeAsString(std::string_view name, std::string_view defaultValue) const;
    int GetAttributeAsInt(std::string_view name, int defaultValue = 0) const;
    float GetAttributeAsFloat(std::string_view name,
                              float defaultValue = std::numeric_limits<float>::quiet_NaN()) const;
    bool GetAttributeAsBool(std::string_view name, bool defaultValue = false) const;

    // Reads "x,y,z" into any vector type constructible from three floats; a missing piece is 0
    // and pieces after the third are ignored.
    template <class Vector3>
    Vector3 GetAttributeAsVector3(std::string_view name,
                                  const Vector3& defaultValue = Vector3(0.0f, 0.0f, 0.0f)) const {
        const std::string* value = findAttribute(name);
        if (value == nullptr) return defaultValue;
        const auto xyz = parseVector3Components(*value);
        return Vector3(xyz[0], xyz[1], xyz[2]);
    }

    const std::string* findAttribute(std::string_view name) const;

private:
    static std::array<float, 3> parseVector3Components(std::string_view value);
};

}  // namespace QRT::XML
