/*
 * Parses property list text into a tree of PlistValue and checks both what is read and what is
 * refused. One sample document mixes nested dictionaries, an array and the scalar kinds, and the
 * test walks it with find() and the typed getters. A table of malformed texts then checks that
 * parsing answers false and that the caller's value keeps its earlier content.
 */
#include "engine/scene/PropertyList.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace {

using engine::parsePropertyList;
using engine::PlistValue;
using Kind = PlistValue::Kind;

class PropertyListTest : public velmora_test::EngineTest {};

// Holds the spellings a parser can trip over: a doctype, a comment, self-closing and empty paired
// elements, entities in a key and in a value, and a string of nothing but spaces.
const char* const kFrames = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- made by hand -->
<dict>
    <key>frames</key>
    <dict>
        <key>red.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{64,64}}</string>
            <key>rotated</key><true/>
            <key>trimmed</key><false></false>
        </dict>
    </dict>
    <key>sizes</key>
    <array><integer>3</integer><real>-0.25</real><string/></array>
    <key>note &amp; more</key><string>a &lt;b&gt; &quot;c&quot; &apos;d&apos;</string>
    <key>blank</key><string>   </string>
    <key>when</key><date>2026-01-02T03:04:05Z</date>
    <key>bytes</key><data>AAEC</data>
</dict>
</plist>
)";

TEST_F(PropertyListTest, ReadsNestedValuesOfEveryKind) {
    PlistValue root;
    ASSERT_TRUE(parsePropertyList(kFrames, &root));
    ASSERT_EQ(root.kind, Kind::DICT);
    const PlistValue* frame = root.find("frames")->find("red.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->find("frame")->asString(), "{{2,4},{64,64}}");
    EXPECT_TRUE(frame->find("rotated")->asBool());
    EXPECT_EQ(frame->find("trimmed")->kind, Kind::BOOL);
    // The fallback is the opposite of the stored value, so a getter that merely returned its
    // default would fail. The "x" passed for the empty string below works the same way.
    EXPECT_FALSE(frame->find("trimmed")->asBool(true));

    const PlistValue* sizes = root.find("sizes");
    ASSERT_EQ(sizes->kind, Kind::ARRAY);
    ASSERT_EQ(sizes->array.size(), 3u);
    EXPECT_EQ(sizes->array[0].kind, Kind::INTEGER);
    // An integer also answers as a float, so callers needn't tell the two number kinds apart.
    EXPECT_FLOAT_EQ(sizes->array[0].asFloat(), 3.f);
    EXPECT_FLOAT_EQ(sizes->array[1].asFloat(), -0.25f);
    EXPECT_EQ(sizes->array[2].kind, Kind::STRING);
    EXPECT_EQ(sizes->array[2].asString("x"), "");

    EXPECT_EQ(root.find("note & more")->asString(), "a <b> \"c\" 'd'");
    // Blank text inside a string element is content and isn't trimmed.
    EXPECT_EQ(root.find("blank")->asString(), "   ");
    EXPECT_EQ(root.find("when")->kind, Kind::DATE);
    EXPECT_EQ(root.find("bytes")->kind, Kind::DATA);
    // Data comes back as the text written in the element, not as decoded bytes.
    EXPECT_EQ(root.find("bytes")->asString(), "AAEC");
    // An absent key answers nullptr, so a chain of find() calls needs its earlier keys to exist.
    EXPECT_EQ(root.find("missing"), nullptr);
}

TEST_F(PropertyListTest, BadDocumentsAreRefusedAndLeaveTheOutputAlone) {
    // The 100 arrays are properly closed, so depth is the one reason to refuse this text. The
    // sample above, with three dictionaries inside each other, must still pass.
    std::string deep = "<plist>";
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    deep += "</plist>";
    struct Case { const char* what; std::string text; };
    const Case cases[] = {
        {"empty", ""},
        {"no plist element", "<dict><key>a</key><string>b</string></dict>"},
        {"empty plist", "<plist></plist>"},
        {"unclosed dict", "<plist><dict><key>a</key><string>b</string></plist>"},
        {"key without a value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without a key", "<plist><dict><string>b</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><colour>red</colour></dict></plist>"},
        {"mismatched close", "<plist><string>b</integer></plist>"},
        {"nested too deep", deep},
    };
    for (const Case& c : cases) {
        PlistValue out;
        // A recognisable value is planted afresh for each case; a parser that wrote into the
        // output before finding the error would overwrite it.
        out.kind = Kind::STRING;
        out.text = "kept";
        EXPECT_FALSE(parsePropertyList(c.text, &out)) << c.what;
        EXPECT_EQ(out.text, "kept") << c.what;
    }
}

}  // namespace
