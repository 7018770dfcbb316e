// Records to and from JSON, and component reflection.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

enum class Mode { Menu = 0, Story = 1, Extra = 3 };
SM_ENUM(Mode, Menu, Story, Extra)

struct Pair {
    std::string Key, Value;
    SM_RECORD(Pair, Key, Value)
};

struct Save {
    std::vector<std::string> modes{"1"};
    int count = 30;
    bool music = true;
    float volume = 0.5f;
    Mode mode = Mode::Story;
    std::string blob;
    std::vector<Pair> pairs;
    SM_RECORD(Save, modes, count, music, volume, mode, blob, pairs)
};

TEST(Records, WritesMembersInDeclarationOrderCompact) {
    Save s;
    s.pairs.push_back({"a", "b"});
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
    for (auto& c : cases) {
        Save s;
        ASSERT_TRUE(FromJsonText(c.text, s)) << c.text;
        EXPECT_EQ(s.count, c.count) << c.text;
        EXPECT_EQ(s.music, c.music) << c.text;
        EXPECT_EQ(s.mode, c.mode) << c.text;
        EXPECT_EQ(s.modes, std::vector<std::string>{"1"}) << c.text;
    }
}

TEST(Records, TextThatIsNotJsonIsReportedAndLeavesRecordAlone) {
    for (const char* bad : {"", "{", "not json", "[1,2]", "42"}) {
        Save s;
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
    EXPECT_EQ(s.Reflect().dump(), R"({"enabled":true,"RackID":"shelf","cells":[1,2],"target":"/Other"})");

    ReadContext ctx;
    EXPECT_TRUE(s.SetField("cells", Json::parse("[5]"), ctx));
    EXPECT_FALSE(s.SetField("cells", Json("x"), ctx)) << "wrong type is refused";
    EXPECT_EQ(s.cells, std::vector<int>{5});
    EXPECT_TRUE(s.SetField("enabled", Json(false), ctx));
    EXPECT_FALSE(s.enabled());

    auto& types = eng.types();
    types.Type<Shelf>().Op("Count", &Shelf::Count).Op("Rename", &Shelf::Rename);
    std::string err;
    auto* op = types.Find("Shelf", "Count");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->call(s, {Json(2)}, err), Json(3));
    EXPECT_TRUE(op->call(s, {Json("x")}, err).is_null());
    EXPECT_NE(err.find("wrong type"), std::string::npos);
    err.clear();
    op->call(s, {}, err);
    EXPECT_NE(err.find("takes 1"), std::string::npos);
    types.Find("Shelf", "Rename")->call(s, {Json(5), Json(true)}, err);
    EXPECT_EQ(s.RackID, "UP:5") << "a text parameter takes any token as written";
}

TEST(Resources, PathsCannotLeaveTheRegistry) {
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../b", "a\\b", "a//b", "./a", "C:x"})
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
    for (const char* good : {"Levels/Level1", "ItemsImage/Milk", "a.b/c-d_e"})
        EXPECT_TRUE(Resources::IsSafePath(good)) << good;
}

}  // namespace
