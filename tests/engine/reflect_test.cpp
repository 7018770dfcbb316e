// Records to and from JSON, and component reflection.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The values skip 2, so an enumerator's number is not its place in the list: Extra is third but is
// stored as 3.
enum class Mode { Menu = 0, Story = 1, Extra = 3 };
SM_ENUM(Mode, Menu, Story, Extra)

struct Pair {
    std::string Key, Value;
    SM_RECORD(Pair, Key, Value)
};

// The defaults are mostly not zero or empty, so a field that kept its default can be told from one
// that was cleared.
struct Save {
    std::vector<std::string> modes{"1"};
    int count = 30;
    bool music = true;
    float volume = 0.5f;
    Mode mode = Mode::Story;
    std::string blob;
    std::vector<Pair> pairs;
    // The order of this list is the order of the members in the written text.
    SM_RECORD(Save, modes, count, music, volume, mode, blob, pairs)
};

TEST(Records, WritesMembersInDeclarationOrderCompact) {
    Save s;
    s.pairs.push_back({"a", "b"});
    // Enums are written as their number, and empty members such as blob are written too.
    EXPECT_EQ(ToJsonText(s),
              R"({"modes":["1"],"count":30,"music":true,"volume":0.5,"mode":1,"blob":"","pairs":[{"Key":"a","Value":"b"}]})");
}

TEST(Records, ReadingKeepsDefaultsForMissingWrongAndUnknownMembers) {
    struct Case {
        const char* text;
        int count;
        bool music;
        Mode mode;
    } cases[] = {
        {R"({})", 30, true, Mode::Story},
        {R"({"count":7})", 7, true, Mode::Story},
        {R"({"count":"seven","music":1})", 30, true, Mode::Story},
        {R"({"unknown":[1,2],"mode":3,"music":false})", 30, false, Mode::Extra},
        {R"({"count":2.0})", 2, true, Mode::Story},
    };
    // A member of the wrong type does not fail the read; it only leaves its field alone. Thus
    // "seven" keeps 30 and a 1 is not taken for true, while 2.0 is whole and reads as 2.
    for (auto& c : cases) {
        Save s;
        ASSERT_TRUE(FromJsonText(c.text, s)) << c.text;
        EXPECT_EQ(s.count, c.count) << c.text;
        EXPECT_EQ(s.music, c.music) << c.text;
        EXPECT_EQ(s.mode, c.mode) << c.text;
        EXPECT_EQ(s.modes, std::vector<std::string>{"1"}) << c.text;
    }
}

struct Wide {
    int32_t i = 5;
    int64_t l = 6;
    uint16_t u = 7;
    int8_t b = 8;
    float f = 1.5f;
    Mode mode = Mode::Story;
    std::vector<int> list;
    SM_RECORD(Wide, i, l, u, b, f, mode, list)
};

// A number that does not fit its field keeps the field's value and is named in the report;
// every in-range number still reads.
TEST(Records, NumbersOutOfRangeKeepTheFieldAndAreReported) {
    // Each refused number sits just past a limit or far beyond it: 65536 is one more than a
    // uint16_t holds, 128 one more than an int8_t. A note has the form field=value, and for a list
    // it gives the field's name without an index.
    struct Case {
        const char* text;
        const char* noted;  // "" when everything fits
    } cases[] = {
        {R"({"i":-2147483649})", "i=-2147483649"},
        {R"({"i":2147483648})", "i=2147483648"},
        {R"({"i":1e40})", "i=1e+40"},
        {R"({"i":-1e308})", "i=-1e+308"},
        {R"({"l":18446744073709551615})", "l=18446744073709551615"},
        {R"({"l":9.3e18})", "l=9.3e+18"},
        {R"({"u":-1})", "u=-1"},
        {R"({"u":65536})", "u=65536"},
        {R"({"b":128})", "b=128"},
        {R"({"f":1e308})", "f=1e+308"},
        {R"({"mode":99999999999})", "mode=99999999999"},
        {R"({"list":[1,4294967296,3]})", "list=4294967296"},
        {R"({"i":-2147483648,"l":-9223372036854775808,"u":65535,"b":-128,"f":-3e38})", ""},
        {R"({"i":2147483647.9})", ""},
    };
    for (auto& c : cases) {
        Wide w;
        std::vector<std::string> noted;
        std::string why;
        ASSERT_TRUE(FromJsonText(c.text, w, &why, &noted)) << c.text;
        if (*c.noted) {
            ASSERT_EQ(noted.size(), 1u) << c.text;
            EXPECT_EQ(noted[0], c.noted) << c.text;
        } else {
            EXPECT_TRUE(noted.empty()) << c.text << " " << JoinNoted(noted);
        }
    }
    Wide w;
    // The report arguments may be left out; the range checks apply all the same.
    ASSERT_TRUE(FromJsonText(R"({"i":1e99,"l":12,"list":[1,1e99,3]})", w));
    EXPECT_EQ(w.i, 5);
    EXPECT_EQ(w.l, 12);
    // A list element has no earlier value to keep, so the one that does not fit becomes 0 and its
    // neighbours keep their places.
    EXPECT_EQ(w.list, (std::vector<int>{1, 0, 3}));
    ASSERT_TRUE(FromJsonText(R"({"i":2147483647.9,"b":-128})", w));
    // The fraction is cut off before the range matters, so 2147483647.9 still fits as the largest
    // int32_t.
    EXPECT_EQ(w.i, 2147483647);
    EXPECT_EQ(w.b, -128);
}

TEST(Records, TextThatIsNotJsonIsReportedAndLeavesRecordAlone) {
    // The last two texts are valid JSON but not objects, and a record accepts only an object.
    for (const char* bad : {"", "{", "not json", "[1,2]", "42"}) {
        Save s;
        // 99 differs from the default 30, so both a reset and a partial read would show.
        s.count = 99;
        std::string err;
        EXPECT_FALSE(FromJsonText(bad, s, &err)) << bad;
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(s.count, 99);
    }
}

TEST(Records, RoundTrip) {
    Save s;
    s.modes = {"1", "2"};
    // Quotes and backslashes inside the text must be escaped on writing and restored on reading.
    s.blob = R"({"nested":"json \"text\""})";
    s.pairs = {{"k", "v"}, {"", "ü"}};
    s.volume = 0.25f;
    Save back;
    ASSERT_TRUE(FromJsonText(ToJsonText(s), back));
    EXPECT_EQ(ToJsonText(back), ToJsonText(s));
}

TEST(Enums, NamesBothWays) {
    EXPECT_EQ(EnumName(Mode::Extra), "Extra");
    EXPECT_EQ(EnumFromName<Mode>("Story"), Mode::Story);
    EXPECT_FALSE(EnumFromName<Mode>("Nope"));
}

struct Shelf : Component {
    SM_COMPONENT(Shelf, RackID, cells, target)
    std::string RackID = "shelf";
    std::vector<int> cells{1, 2};
    Handle<GameObject> target;
    int Count(int extra) { return static_cast<int>(cells.size()) + extra; }
    void Rename(std::string n, bool upper) { RackID = upper ? "UP:" + n : n; }
};

TEST(Components, ReflectSetAndCallOperations) {
    Engine eng{EngineConfig{}};
    auto& go = eng.world().CreateObject("S");
    auto& other = eng.world().CreateObject("Other");
    auto& s = go.AddComponent<Shelf>();
    s.target = &other;
    // The enabled flag comes first without being listed in the macro, and a handle to an object is
    // written as that object's path.
    EXPECT_EQ(s.Reflect().dump(), R"({"enabled":true,"RackID":"shelf","cells":[1,2],"target":"/Other"})");

    ReadContext ctx;
    EXPECT_TRUE(s.SetField("cells", Json::parse("[5]"), ctx));
    // A refused value leaves the field as it was, which the next check shows.
    EXPECT_FALSE(s.SetField("cells", Json("x"), ctx)) << "wrong type is refused";
    EXPECT_EQ(s.cells, std::vector<int>{5});
    EXPECT_TRUE(s.SetField("enabled", Json(false), ctx));
    EXPECT_FALSE(s.enabled());

    auto& types = eng.types();
    types.Type<Shelf>().Op("Count", &Shelf::Count).Op("Rename", &Shelf::Rename);
    std::string err;
    auto* op = types.Find("Shelf", "Count");
    ASSERT_NE(op, nullptr);
    // The list now holds one cell, so 1 + 2 gives 3.
    EXPECT_EQ(op->call(s, {Json(2)}, err), Json(3));
    // A failed call returns a null value and puts the reason in err, so callers must look at err
    // to tell it from an empty result.
    EXPECT_TRUE(op->call(s, {Json("x")}, err).is_null());
    EXPECT_NE(err.find("wrong type"), std::string::npos);
    err.clear();
    op->call(s, {}, err);
    EXPECT_NE(err.find("takes 1"), std::string::npos);
    // The number 5 becomes the text "5", and the true flag adds the prefix.
    types.Find("Shelf", "Rename")->call(s, {Json(5), Json(true)}, err);
    EXPECT_EQ(s.RackID, "UP:5") << "a text parameter takes any token as written";
}

TEST(Resources, PathsCannotLeaveTheRegistry) {
    // Refused are empty paths, absolute ones, backslashes, colons, empty parts and parts that are
    // just "." or "..". A dot within a longer name, as in "a.b", is allowed.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../b", "a\\b", "a//b", "./a", "C:x"})
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
    for (const char* good : {"Levels/Level1", "ItemsImage/Milk", "a.b/c-d_e"})
        EXPECT_TRUE(Resources::IsSafePath(good)) << good;
}

}  // namespace
