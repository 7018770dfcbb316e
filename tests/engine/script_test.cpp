// The scenario-script language: parsing, selectors, commands, checks and exit codes.
#include "platform/engine/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

using namespace engine;
using namespace engine::script;

namespace {

struct Counter : Component {
    // These names are what scripts use after the slash: Counter/count, Counter/label, and
    // Counter/items/1 for one element of the list.
    SM_COMPONENT(Counter, count, label, target, items)
    int count = 0;
    std::string label = "idle";
    Handle<GameObject> target;
    std::vector<Handle<GameObject>> items;
    void Add(int n) { count += n; }
    void Save() { engine().settings().SetInt("Count", count); }
    // The default of -1 differs from every count these scripts save, so a key that was not stored
    // would show up in the check.
    void Load() { count = engine().settings().GetInt("Count", -1); }
    void Say(std::string s) { engine().log().Info("said {}", s); }
    // The label changes in a frame, not in Add, so a script has to run a frame after the third
    // count before it can expect "busy". Nothing sets it back to "idle".
    void Update() override {
        if (count >= 3) label = "busy";
    }
};

// MakeHost names this type as the label type, which is how `expect text` knows where to find
// displayed text.
struct TitleLabel : Component {
    SM_COMPONENT(TitleLabel, text)
    std::string text;
};

// Builds Root with the children Panel, Hidden and Dup; Panel holds Title and a second Dup. The
// shared name gives selectors something to count, number and narrow down with `>>`.
void BuildScene(World& w) {
    auto& root = w.CreateObject("Root");
    auto& c = root.AddComponent<Counter>();
    auto& panel = w.CreateObject("Panel", &root);
    // The quotes in the text make scripts use escapes to match it.
    w.CreateObject("Title", &panel).AddComponent<TitleLabel>().text = "Hello \"you\"";
    auto& hidden = w.CreateObject("Hidden", &root);
    hidden.SetActive(false);
    c.target = &hidden;
    c.items = {Handle<GameObject>(&panel), Handle<GameObject>(&hidden)};
    w.CreateObject("Dup", &root);
    w.CreateObject("Dup", &panel);
}

struct ScriptFixture : ::testing::Test {
    // The process id and the test name keep the data of tests running at the same time apart.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("sm-script-test-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Both streams gather the output of every script run within a test, so a loop over cases has
    // to empty err before each run.
    std::ostringstream out, err;
    // Clears what an earlier run may have left under the same name, so that stored values start
    // out empty.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Every engine made by this host uses the fixture's dir. The makeEngine lambda captures the
    // fixture, so the host must not be used after the test ends.
    Host MakeHost() {
        Host h;
        h.labelType = "TitleLabel";
        h.makeEngine = [this] {
            EngineConfig cfg;
            cfg.dataDir = dir;
            return std::make_unique<Engine>(cfg);
        };
        h.boot = [](Engine& e) {
            e.types().Type<Counter>().Op("Add", &Counter::Add).Op("Save", &Counter::Save).Op("Load", &Counter::Load).Op("Say", &Counter::Say);
            e.world().RegisterScene(0, "Test", BuildScene);
            e.world().LoadSceneAsync(0);
        };
        return h;
    }
    // Returns the runner's exit code, or 2 with the parser's message in err when the text does not
    // parse. The directory is not cleared here, so scripts run one after another in a test share
    // it.
    int RunText(const std::string& text) {
        std::vector<Line> lines;
        std::string perr;
        if (!Parse(text, lines, perr)) {
            err << perr << "\n";
            return 2;
        }
        Runner r(MakeHost(), out, err);
        return r.Run(lines);
    }
};

TEST(ScriptParse, TokensQuotesAndEscapes) {
    std::vector<Token> t;
    std::string e;
    // Gives five tokens: expect, text, the quoted one at index 2 with its escapes resolved, x"y
    // and z.
    ASSERT_TRUE(Tokenize(R"(expect text "A \"b\" \\ c" x"y z)", t, e));
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[2].text, "A \"b\" \\ c");
    EXPECT_TRUE(t[2].quoted);
    EXPECT_EQ(t[3].text, "x\"y") << "an unquoted token runs to the next blank, quotes included";
    // The three refused forms are a quote left open, an escape other than those for a quote or a
    // backslash, and text directly after a closing quote.
    for (const char* bad : {R"(print "open)", R"(print "bad \n escape")", R"(print "a"b)"}) {
        EXPECT_FALSE(Tokenize(bad, t, e)) << bad;
        EXPECT_FALSE(e.empty());
    }
    std::vector<Line> lines;
    EXPECT_FALSE(Parse("# comment\n\nframes 1\nprint \"x\n", lines, e));
    EXPECT_EQ(e.rfind("line 4:", 0), 0u) << e;
}

// An unquoted token is read as JSON where possible and otherwise taken as plain text, while a
// quoted one stays a string even if it looks like a number. Matching allows a small numeric
// difference, 0.00001 but not 0.001, also inside arrays and objects, and does not equate "1" with
// 1.
TEST(ScriptParse, ValuesAndMatching) {
    EXPECT_EQ(ValueOf({"2.5", false}), Json(2.5));
    EXPECT_EQ(ValueOf({"[\"Milk\",\"Bread\"]", false}), Json::parse(R"(["Milk","Bread"])"));
    EXPECT_EQ(ValueOf({"2.5", true}), Json("2.5"));
    EXPECT_EQ(ValueOf({"Milk", false}), Json("Milk"));
    EXPECT_TRUE(ValuesMatch(Json(1.00001), Json(1)));
    EXPECT_FALSE(ValuesMatch(Json(1.001), Json(1)));
    EXPECT_FALSE(ValuesMatch(Json("1"), Json(1)));
    EXPECT_TRUE(ValuesMatch(Json::parse(R"({"a":[1,2.00001]})"), Json::parse(R"({"a":[1,2]})")));
}

TEST_F(ScriptFixture, DrivesAndChecksFieldsStoreAndLog) {
    // Some steps depend on earlier ones. Two calls bring count to 3, and the frame after them
    // turns the label to "busy". `store int Boot 7` stands before `start` and is still found
    // later. The path /a/b/1 counts from 0 and so yields 2. Both Dup objects are active, so
    // `expect inactive Dup#2` holds because no object has that number: matches are numbered from
    // 0, and `inactive` accepts a selector that finds nothing.
    int rc = RunText(R"(
store int Boot 7
start
expect scene 0
expect field Root Counter/count 0
call Root Counter.Add 2
call Root Counter.Add 1
frames 1
expect field Root Counter/label busy
expect field Root Counter/target "/Root/Hidden"
call Root Counter.Save
expect store Count 3
expect store Boot 7
expect nostore Missing
call Root Counter.Say "two words"
expect log "said two words"
expect nolog "never"
set Root Counter/count 10
expect field Root Counter/count 10
set Root Counter/items/1 "/Root/Panel/Title"
expect field Root Counter/items ["/Root/Panel","/Root/Panel/Title"]
store text J "{\"a\":{\"b\":[1,2]}}"
expect json J /a/b/1 2
expect text Panel "Hello \"you\""
expect inactive Hidden
expect active /Root/Panel
expect inactive /Root/Hidden
expect inactive type:Counter.target
expect active type:Counter.items[0]
expect count Dup 2
expect active Panel >> Dup
expect count Root >> Dup 2
expect active Dup#1
expect inactive Dup#2
wait 0.5
waitfor field Root Counter/count 10 1
)");
    EXPECT_EQ(rc, 0) << err.str();
}

TEST_F(ScriptFixture, RestartKeepsSavedData) {
    // After the restart count is 0, which shows that the scene was built anew. Load then brings
    // back 5, which can only come from the saved settings.
    EXPECT_EQ(RunText("call Root Counter.Add 5\ncall Root Counter.Save\nrestart\nexpect field Root "
                      "Counter/count 0\n"
                      "call Root Counter.Load\nexpect field Root Counter/count 5\n"),
              0)
        << err.str();
}

// Code 2 marks scripts refused before they run: unknown commands, wrong usage, or `asset` after
// `start`. Code 1 marks lines that were well formed but failed in the run, including commands that
// need a player, analytics or a window.
TEST_F(ScriptFixture, FailuresNameTheLineAndWhatWasFound) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    } cases[] = {
        {"start\nexpect field Root Counter/count 4\n", 1, "line 2: expected Counter/count = 4, found 0"},
        {"expect text Panel \"Bye\"\n", 1, "line 1: expected \"Bye\", found \"Hello \"you\"\""},
        {"frames 1\nexpect active Nobody\n", 1, "line 2: expected an active object matching Nobody"},
        {"call Root Counter.Nope\n", 1, "line 1: Counter has no operation Nope"},
        {"call Root Counter.Add x\n", 1, "argument 1 (\"x\") has the wrong type"},
        {"waitfor field Root Counter/count 1 0.2\n", 1, "line 1: timed out after 0.2 s"},
        {"frames 1\nbogus 1\n", 2, "line 2: unknown command \"bogus\""},
        {"frames\n", 2, "line 1: usage: frames N"},
        {"start\nasset T /a 1\n", 2, "line 2: asset is allowed only before start"},
        {"look 1 2 3\n", 1, "look needs the player"},
        {"expect event \"design|X\"\n", 1, "needs analytics"},
        {"screenshot x.png\n", 1, "window mode only"},
    };
    for (auto& c : cases) {
        // Without this, text left by an earlier case could satisfy the search below.
        err.str("");
        EXPECT_EQ(RunText(c.script), c.code) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << " -> " << err.str();
    }
}

// Numbers beyond what a command can take are refused by the check before the first frame, with
// the line and the number; none reaches a cast.
TEST_F(ScriptFixture, NumbersOutOfRangeAreLineErrors) {
    // The values sit at or beyond limits. A match number may go up to 2147483647, so 2147483648 is
    // refused. A seed may go up to 4611686018427387904, which is 2^62; one more has to be compared
    // as an integer, because as a double it would round back to 2^62 and pass.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\ntap Dup#99999999999\n",
         "line 2: the match number in Dup#99999999999 is out of range"},
        {"tap text:\"Hello\"#4294967296\n",
         "line 1: the match number in text:\"Hello\"#4294967296"},
        {"tap Root >> Dup#2147483648\n", "line 1: the match number in Root >> Dup#2147483648"},
        {"seed 1e128\n", "line 1: 1e128 is out of range for a seed"},
        {"seed 4611686018427387905\n", "line 1: 4611686018427387905 is out of range for a seed"},
        {"frames 1\nwait 1e40\n", "line 2: 1e40 s is out of range"},
        {"frames 4294967296\n", "line 1: 4294967296 is out of range for N"},
        {"waitfor nomessage 1e300\n", "line 1: 1e300 s is out of range"},
        {"store int K 1e20\n", "line 1: 1e20 is out of range for a whole number"},
        {"screen 99999999999 10\n", "line 1: 99999999999 is out of range for W"},
    };
    for (auto& c : cases) {
        err.str("");
        EXPECT_EQ(RunText(c.script), 2) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << " -> " << err.str();
    }
    // At the edge of the range: taken as written.
    err.str("");
    // Match number 2147483647 is valid but no Dup has it, hence the count of 0.
    EXPECT_EQ(RunText("seed 4611686018427387904\nframes 2\nexpect count Dup#2147483647 0\n"), 0)
        << err.str();
}

// Bytes that are not UTF-8 in a script's texts are shown replaced in messages and digests.
TEST_F(ScriptFixture, TextThatIsNotUtf8IsShownNotThrown) {
    err.str("");
    // The stored and the expected text differ, so the failure message has to print both, invalid
    // bytes included.
    EXPECT_EQ(RunText("store text K \"a\xff\"\nstart\nexpect store K \"b\xd9\"\n"), 1);
    EXPECT_NE(err.str().find("line 3: expected K = "), std::string::npos) << err.str();
    // Here the invalid bytes are in the key, which `hash` must get through as well.
    EXPECT_EQ(RunText("store text \"\xd9\xd9\" \"x\"\nstart\nhash\n"), 0) << err.str();
}

TEST_F(ScriptFixture, UnreadableScriptExitsTwo) {
    // SetUp has removed dir, so the file cannot exist. Reading it fails with the same code as a
    // script that does not parse.
    Runner r(MakeHost(), out, err);
    EXPECT_EQ(r.RunFile((dir / "missing.txt").string()), 2);
    EXPECT_NE(err.str().find("cannot read script"), std::string::npos);
}

}  // namespace
