/*
 * Runs XMLReader over short literal documents and generated large ones, then inspects the XMLNode
 * tree it returns. Parsing goes through the `read` helper, and the string builders `nested`,
 * `withAttributes` and `withElements` produce inputs that sit just inside or just past the
 * reader's limits. Many of the expectations pin deliberate departures from standard XML, such as
 * undecoded entities and tolerated stray closing tags, so a stricter parser would fail here. The
 * XMLNode tests at the end cover lookup, typed attribute getters and the destruction of a tree
 * deeper than the reader accepts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/XMLReader.h"

using QRT::XML::XMLError;
using QRT::XML::XMLNode;
using QRT::XML::XMLReader;

namespace {

// Each call uses a new reader, so nothing carries over from one document to the next. The caller
// owns the whole tree through the returned root; references such as `*root->children[0]` are valid
// only while that pointer lives.
std::unique_ptr<XMLNode> read(std::string_view text) { return XMLReader().read(text); }

// `opened` elements nested in each other, then `innermost` inside them, then their closing tags.
std::string nested(std::size_t opened, std::string_view innermost = "") {
    // The depth is `opened` plus whatever `innermost` adds: nested(2, "<leaf/>") gives
    // "<e><e><leaf/></e></e>", three levels deep.
    std::string text;
    for (std::size_t i = 0; i < opened; ++i) text += "<e>";
    text += innermost;
    for (std::size_t i = 0; i < opened; ++i) text += "</e>";
    return text;
}

// Type argument for the templated GetAttributeAsVector3. It has no default constructor, so the
// getter must compile without needing one.
struct Vector3 {
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    float x, y, z;
};

}  // namespace

TEST(XMLReader, BuildsTheTreeWithInnerTextOnlyOnElementsWithoutChildren) {
    const auto root = read("<a><b x=\"1\"/><c>text</c></a>");
    // The returned root is a holder named "NONE", not the document element, which is why the tests
    // start from root->children[0].
    EXPECT_EQ(root->tagName, "NONE");
    EXPECT_EQ(root->parentNode, nullptr);
    ASSERT_EQ(root->children.size(), 1u);
    const XMLNode& a = *root->children[0];
    EXPECT_EQ(a.tagName, "a");
    EXPECT_EQ(a.parentNode, root.get());
    EXPECT_EQ(a.innerText, "");
    ASSERT_EQ(a.children.size(), 2u);
    EXPECT_EQ(a.children[0]->tagName, "b");
    EXPECT_EQ(a.children[0]->GetAttributeAsString("x"), "1");
    EXPECT_TRUE(a.children[0]->children.empty());
    EXPECT_EQ(a.children[1]->innerText, "text");
}

TEST(XMLReader, KeepsCDataWholeAndTheRawSectionAsInnerText) {
    const auto root = read("<k><![CDATA[a > b\nsecond line]]></k>");
    const XMLNode& k = *root->children[0];
    // The content holds both a ">" and a line break, and neither may end the section. `cdata`
    // drops the section's markers while `innerText` keeps them.
    EXPECT_EQ(k.cdata, "a > b\nsecond line");
    EXPECT_EQ(k.innerText, "<![CDATA[a > b\nsecond line]]>");
    EXPECT_TRUE(k.children.empty());
}

TEST(XMLReader, ReadsTheElementsAfterACDataSection) {
    // Two sections in one document show that each ends at its own "]]>". A search running on to
    // the last one would swallow </k><m> and leave fewer than three children.
    const auto root = read("<doc><k><![CDATA[one]]></k><m><![CDATA[two]]></m><n x=\"3\"/></doc>");
    const XMLNode& doc = *root->children[0];
    ASSERT_EQ(doc.children.size(), 3u);
    EXPECT_EQ(doc.children[0]->cdata, "one");
    EXPECT_EQ(doc.children[1]->cdata, "two");
    EXPECT_EQ(doc.children[2]->GetAttributeAsInt("x"), 3);
}

TEST(XMLReader, SkipsDeclarationAndCommentsEvenWithTagsInside) {
    const auto root =
        read("<?xml version=\"1.0\"?>\n<!-- a <b>commented</b> -->\n<doc version=\"4\"><!-- c --><x/></doc>");
    // A size of 1 proves that neither the declaration nor the <b> inside the comment became a
    // node.
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0]->tagName, "doc");
    EXPECT_EQ(root->children[0]->GetAttributeAsInt("version"), 4);
    ASSERT_EQ(root->children[0]->children.size(), 1u);
    EXPECT_EQ(root->children[0]->children[0]->tagName, "x");
}

TEST(XMLReader, ReadsAttributesByItsOwnRules) {
    const auto root = read("<e a=\"1\" spaced = \"2\" b=\"x&amp;y\" \n\tc=\"3\" empty=\"\"></e>");
    const XMLNode& e = *root->children[0];
    EXPECT_EQ(e.GetAttributeAsString("a"), "1");
    EXPECT_FALSE(e.HasAttribute("spaced"));             // no spaces around "=" allowed
    EXPECT_EQ(e.GetAttributeAsString("b"), "x&amp;y");  // no entity decoding
    EXPECT_EQ(e.GetAttributeAsString("\n\tc"), "3");    // only spaces separate attributes
    // An attribute with an empty value is present and yields "", unlike an absent one, which
    // yields nullopt.
    EXPECT_EQ(e.GetAttributeAsString("empty"), "");
}

TEST(XMLReader, KeepsEscapesRawAndTrimsOnlySpacesAndLineBreaksFromTagNames) {
    const auto root = read("<doc>\r\n<t>1 &lt; 2</t><\ttabbed\t/></doc>");
    const XMLNode& doc = *root->children[0];
    EXPECT_EQ(doc.children[0]->innerText, "1 &lt; 2");
    EXPECT_EQ(doc.children[1]->tagName, "\ttabbed\t");
}

TEST(XMLReader, TextAfterACommentStartsAfterIt) {
    // The "x" before the comment is dropped, not joined to the "y".
    const auto root = read("<a>x<!-- note -->y</a>");
    EXPECT_EQ(root->children[0]->innerText, "y");
}

TEST(XMLReader, ReturnsWhatWasBuiltWhenTheTextEndsInsideMarkup) {
    // The inputs break off inside a tag, a CDATA section and a comment, each while <a> is still
    // open. The finished <b/> must survive, and the cut-off piece must add no node of its own.
    for (const char* text : {"<a><b/><c", "<a><b/><![CDATA[open", "<a><b/><!-- open"}) {
        const auto root = read(text);
        ASSERT_EQ(root->children.size(), 1u) << text;
        ASSERT_EQ(root->children[0]->children.size(), 1u) << text;
        EXPECT_EQ(root->children[0]->children[0]->tagName, "b") << text;
    }
}

TEST(XMLReader, ToleratesEmptyTagsAndExtraClosingTags) {
    // The leading </x> arrives when nothing is open, and there are more closing tags later than
    // <a> needs. They must not climb above the root, so <c/> still lands beside <a>.
    const auto root = read("</x><a><></a></a></b><c/>");
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->tagName, "a");
    EXPECT_EQ(root->children[1]->tagName, "c");
}

namespace {

// An element with `count` attributes a0, a1..., with `repeated` (when not empty) added last.
std::string withAttributes(std::size_t count, std::string_view repeated = {}) {
    // A repeated name comes on top of `count`: withAttributes(2, "a1") gives <e a0="1" a1="1"
    // a1="2"/>, three attributes in all.
    std::string text = "<e";
    for (std::size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"1\"";
    if (!repeated.empty()) text += " " + std::string(repeated) + "=\"2\"";
    return text + "/>";
}

// `count` sibling elements inside one document element.
std::string withElements(std::size_t count) {
    // The result holds count + 1 elements, because <doc> is one too.
    std::string text = "<doc>";
    for (std::size_t i = 0; i < count; ++i) text += "<k/>";
    return text + "</doc>";
}

}  // namespace

TEST(XMLReader, RefusesARepeatedAttributeInShortAndLongLists) {
    constexpr std::size_t limit = XMLReader::maxAttributesPerElement;
    struct Case {
        std::string text;
        bool valid;
    };
    // With limit - 1 numbered attributes and one more, the list is exactly at the limit. The "a0"
    // case can therefore be refused only for the repetition, which the accepted "fresh" case of
    // the same length confirms.
    const Case cases[] = {
        {"<a x=\"1\" x=\"2\"/>", false},
        {withAttributes(3, "a1"), false},
        {withAttributes(40, "a2"), false},            // past the short list, found in the set
        {withAttributes(limit - 1, "a0"), false},
        {withAttributes(limit - 1, "fresh"), true},   // exactly at the limit
    };
    for (const Case& c : cases) {
        if (c.valid) {
            EXPECT_NO_THROW(read(c.text)) << c.text.substr(0, 60);
        } else {
            EXPECT_THROW(read(c.text), XMLError) << c.text.substr(0, 60);
        }
    }
    // A name runs from the last space before it, however far back that is.
    const auto unspaced = read("<e a0=\"1\"a1=\"2\"a2=\"3\"/>");
    EXPECT_EQ(unspaced->children[0]->GetAttributeAsString("a0=\"1\"a1"), "2");
    EXPECT_EQ(unspaced->children[0]->GetAttributeAsString("a0=\"1\"a1=\"2\"a2"), "3");
}

TEST(XMLReader, RefusesDocumentsPastTheSizeLimits) {
    struct Case {
        std::string text;
        bool valid;
        std::string_view message;
    };
    // The messages spell out 256 and 200000, so changing either constant means changing these
    // texts. The far larger inputs must fail with the same message as those one past the limit.
    const Case cases[] = {
        {withAttributes(XMLReader::maxAttributesPerElement), true, ""},
        {withAttributes(XMLReader::maxAttributesPerElement + 1), false, "element \"e\" has more than 256 attributes"},
        {withAttributes(80'000), false, "element \"e\" has more than 256 attributes"},
        {withElements(XMLReader::maxElements - 1), true, ""},  // the document element counts too
        {withElements(XMLReader::maxElements), false, "more than 200000 elements"},
        {withElements(1'000'000), false, "more than 200000 elements"},
    };
    for (const Case& c : cases) {
        try {
            const auto root = read(c.text);
            // Reached only when parsing succeeded, so an invalid case that is accepted fails here;
            // a valid case that is refused fails in the handler below.
            EXPECT_TRUE(c.valid) << c.message;
        } catch (const XMLError& error) {
            EXPECT_FALSE(c.valid) << error.what();
            EXPECT_TRUE(std::string_view(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

TEST(XMLReader, RefusesElementsDeeperThanTheLimit) {
    constexpr std::size_t limit = XMLReader::maxDepth;
    struct Case {
        std::string text;
        bool valid;
    };
    // The limit is inclusive: 64 levels pass and 65 do not. The sibling case shows that closing
    // tags bring the depth back down, and the CDATA case that a section before the leaf does not
    // hide its level.
    const Case cases[] = {
        {nested(limit), true},
        {nested(limit - 1, "<leaf/>"), true},
        {nested(limit - 1) + nested(limit - 1), true},  // siblings each at the limit
        {nested(limit + 1), false},
        {nested(limit, "<leaf/>"), false},
        {nested(limit, "<![CDATA[x]]><leaf/>"), false},
        {nested(100'000), false},
    };
    for (const Case& c : cases) {
        if (c.valid) {
            EXPECT_NO_THROW(read(c.text)) << c.text.size();
        } else {
            EXPECT_THROW(read(c.text), XMLError) << c.text.size();
        }
    }
    try {
        read(nested(limit + 1));
        ADD_FAILURE() << "no error";
    } catch (const XMLError& error) {
        EXPECT_STREQ(error.what(), "elements nested deeper than 64 levels");
    }
}

TEST(XMLNode, AVeryDeepTreeIsDestroyedWithoutExhaustingTheStack) {
    // Built by hand with appendChild because the reader refuses anything deeper than 64 levels.
    // Destroying children recursively would take stack for each of the 200,000 levels, so a
    // regression shows as a crash, not as a failed expectation.
    auto root = std::make_unique<XMLNode>();
    XMLNode* innermost = root.get();
    for (int i = 0; i < 200'000; ++i) innermost = &innermost->appendChild(std::make_unique<XMLNode>());
    innermost->appendChild(std::make_unique<XMLNode>());
    root.reset();
}

TEST(XMLNode, IndexerFindsTheFirstDirectChildOnly) {
    const auto root = read("<a><b n=\"1\"><deep/></b><b n=\"2\"/></a>");
    // Both children are named b, and n="1" identifies the first. <deep/> is a grandchild, so it is
    // not found, and "B" shows that case matters.
    const XMLNode& a = *root->children[0];
    ASSERT_NE(a["b"], nullptr);
    EXPECT_EQ(a["b"]->GetAttributeAsInt("n"), 1);
    EXPECT_EQ(a["deep"], nullptr);
    EXPECT_EQ(a["B"], nullptr);
}

TEST(XMLNode, AttributeGettersWithAndWithoutDefaults) {
    // The integers cover surrounding spaces and a leading plus sign, both accepted. "1,2" has two
    // components, so z becomes 0.
    const auto root = read("<e i=\" -12 \" p=\"+7\" f=\"1.5\" g=\"-2.5e1\" v=\"1,2\"/>");
    const XMLNode& e = *root->children[0];
    EXPECT_EQ(e.GetAttributeAsInt("i"), -12);
    EXPECT_EQ(e.GetAttributeAsInt("p"), 7);
    EXPECT_EQ(e.GetAttributeAsInt("none"), 0);
    EXPECT_EQ(e.GetAttributeAsInt("none", 9), 9);
    EXPECT_FLOAT_EQ(e.GetAttributeAsFloat("f"), 1.5f);
    EXPECT_FLOAT_EQ(e.GetAttributeAsFloat("g"), -25.0f);
    // Without a default, a missing float gives NaN, whereas a missing int gives 0.
    EXPECT_TRUE(std::isnan(e.GetAttributeAsFloat("none")));
    EXPECT_FLOAT_EQ(e.GetAttributeAsFloat("none", 3.0f), 3.0f);
    EXPECT_EQ(e.GetAttributeAsString("none"), std::nullopt);
    EXPECT_EQ(e.GetAttributeAsString("none", "fallback"), "fallback");

    const auto v = e.GetAttributeAsVector3<Vector3>("v");
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    EXPECT_FLOAT_EQ(e.GetAttributeAsVector3<Vector3>("none").x, 0.0f);
    EXPECT_FLOAT_EQ(e.GetAttributeAsVector3("none", Vector3(4, 5, 6)).z, 6.0f);
}

TEST(XMLNode, BoolIsTrueOnlyForTrueInAnyCaseAndOne) {
    // Unlike the integer getter, this one does not trim, so " true" is false. Unrecognised text
    // such as "yes" gives false without raising.
    const auto root = read("<e a=\"TRUE\" b=\"True\" c=\"1\" d=\"yes\" e=\"0\" f=\" true\"/>");
    const XMLNode& e = *root->children[0];
    EXPECT_TRUE(e.GetAttributeAsBool("a"));
    EXPECT_TRUE(e.GetAttributeAsBool("b"));
    EXPECT_TRUE(e.GetAttributeAsBool("c"));
    EXPECT_FALSE(e.GetAttributeAsBool("d"));
    EXPECT_FALSE(e.GetAttributeAsBool("e"));
    EXPECT_FALSE(e.GetAttributeAsBool("f"));
    EXPECT_FALSE(e.GetAttributeAsBool("none"));
    EXPECT_TRUE(e.GetAttributeAsBool("none", true));
}

TEST(XMLNode, MalformedNumbersRaiseInsteadOfFallingBack) {
    // A default stands in for an absent attribute, never for a bad value: even the empty "c"
    // raises. "d" is too large for a 32-bit int, and "f" has an empty middle component.
    const auto root = read("<e a=\"1,5\" b=\"12x\" c=\"\" d=\"99999999999\" e=\"1.5\" f=\"1,,2\"/>");
    const XMLNode& e = *root->children[0];
    EXPECT_THROW(e.GetAttributeAsFloat("a", 0.0f), XMLError);  // "," is no decimal point
    EXPECT_THROW(e.GetAttributeAsInt("b", 0), XMLError);
    EXPECT_THROW(e.GetAttributeAsInt("c", 0), XMLError);
    EXPECT_THROW(e.GetAttributeAsInt("d", 0), XMLError);
    EXPECT_THROW(e.GetAttributeAsInt("e", 0), XMLError);
    EXPECT_THROW(e.GetAttributeAsVector3<Vector3>("f"), XMLError);
}
