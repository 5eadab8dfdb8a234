// The document scanner on any text, then every attribute read as each value kind.

#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "QuietLog.h"
#include "data/XMLReader.h"

using QRT::XML::XMLError;
using QRT::XML::XMLNode;
using QRT::XML::XMLReader;

namespace {

// The plain three-float type handed to GetAttributeAsVector3 as its result.
struct Vector3 {
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    float x, y, z;
};

// Each conversion that may reject a value has its own try, so a text that is no integer is still
// read as a float and as a vector. The bool conversion stands outside them: an exception from it
// would end the run as a finding.
void readAttributes(const XMLNode& element) {
    for (const auto& [name, value] : element.attributes) {
        fuzz::require(element.HasAttribute(name), "an attribute read is found by its name");
        element.GetAttributeAsBool(name);
        try {
            element.GetAttributeAsInt(name);
        } catch (const XMLError&) {
        }
        try {
            element.GetAttributeAsFloat(name);
        } catch (const XMLError&) {
        }
        try {
            element.GetAttributeAsVector3<Vector3>(name);
        } catch (const XMLError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<XMLNode> root;
    try {
        root = XMLReader().read(fuzz::asText(data, size));
    } catch (const XMLError&) {
        // Refusing a text with XMLError is a proper answer; an exception of another type is not
        // caught and counts as a crash.
        return 0;
    }
    fuzz::require(root->parentNode == nullptr, "the root has no parent");
    // A walk of its own instead of recursion: the reader's depth is under test, not this walk's.
    std::vector<const XMLNode*> pending{root.get()};
    while (!pending.empty()) {
        const XMLNode* element = pending.back();
        pending.pop_back();
        readAttributes(*element);
        for (const auto& child : element->children) {
            fuzz::require(child->parentNode == element, "a child's parent is the element holding it");
            // Siblings may share a tag name, and one lookup can return just one of them, so the
            // check asks for some element, not for this child.
            fuzz::require((*element)[child->tagName] != nullptr, "a child is found by its tag name");
            pending.push_back(child.get());
        }
    }
    return 0;
}
