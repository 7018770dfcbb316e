// The script surface as data: the command table's checks before anything runs, objects as
// `call` arguments, digests and recordings that replay to the same digest.
#include "platform/engine/script/Digest.h"
#include "platform/engine/script/Recorder.h"
#include "platform/engine/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace engine;
using namespace engine::script;

namespace {

// Moves with the "Vertical" axis and on presses of "Jump"; follows the object it is pointed at.
struct Walker : Component {
    // The fields listed here are the ones scripts read by path, as in Walker/jumps and
    // Walker/target.
    SM_COMPONENT(Walker, jumps, pointer, target)
    int jumps = 0;
    // Holds the position from the latest frame in which the pointer was down, and keeps it after
    // release. It starts with two elements so that it has the same shape before and after the
    // first press.
    std::vector<float> pointer{0.f, 0.f};
    Handle<GameObject> target;
    // Takes a reference, so a script has to name an existing object. PointMaybe takes a pointer,
    // and there `null` is accepted and clears the target.
    void Point(GameObject& at) { target = Handle<GameObject>(&at); }
    void PointMaybe(GameObject* at) { target = Handle<GameObject>(at); }
    void Add(int n) { jumps += n; }
    void Update() override {
        auto& in = engine().input();
        glm::vec3 at = transform().localPosition;
        // The step depends on the frame time: at an axis value of 1, a frame of 1/60 s moves z by
        // 0.05. A replay therefore reaches the same position only if it runs the same frames with
        // the same input.
        at.z += in.GetAxis("Vertical") * 3.f * engine().time().deltaTime;
        if (in.GetButtonDown("Jump")) ++jumps;
        if (in.pointerDown()) pointer = {in.pointerPosition().x, in.pointerPosition().y};
        // The look delta is used per frame without deltaTime: a delta of 12 moves x by 0.12.
        at.x += in.lookDelta().x * 0.01f;
        transform().setLocalPosition(at);
    }
};

Host MakeHost(int* frames = nullptr) {
    Host h;
    h.boot = [frames](Engine& e) {
        // The strings are the operation names scripts write after the dot, as in `call Player
        // Walker.Add 1`; the parameter types of the methods decide which arguments are accepted.
        e.types().Type<Walker>().Op("Point", &Walker::Point).Op("PointMaybe", &Walker::PointMaybe).Op("Add", &Walker::Add);
        e.world().RegisterScene(0, "Test", [](World& w) {
            w.CreateObject("Player").AddComponent<Walker>();
            w.CreateObject("Door");
        });
        e.world().LoadSceneAsync(0);
        if (frames) *frames = static_cast<int>(e.time().frameCount);
    };
    return h;
}

// Outcome of one script: code 0 means it passed, 1 that a line failed once the engine was
// involved, 2 that the text was refused by the parser.
struct Ran {
    int code;
    std::string out, err;
};

// Parses the whole text first and returns code 2 with the parser's message if that fails, before a
// Runner exists. A null recorder means the run is not recorded.
Ran RunText(const std::string& text, Recorder* rec = nullptr) {
    std::vector<Line> lines;
    std::string perr;
    if (!Parse(text, lines, perr)) return {2, "", perr};
    std::ostringstream out, err;
    Runner r(MakeHost(), out, err);
    r.SetRecorder(rec);
    int code = r.Run(lines);
    return {code, out.str(), err.str()};
}

}  // namespace

// Each script opens with a valid `print "ran"`, so empty output shows that the bad second line was
// found before the first was carried out. In `waitfor scene 0` the last number counts as the
// timeout, which leaves N out and brings up the usage text of `expect scene`.
TEST(ScriptTable, EveryLineIsCheckedBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"print \"ran\"\npointer sideways 1 2\n", "line 2: usage: pointer down|move|up X Y"},
        {"print \"ran\"\nwait soon\n", "line 2: usage: wait S"},
        {"print \"ran\"\nstore int Coins 2.5\n", "line 2: usage: store int KEY INT"},
        {"print \"ran\"\ncall Player Walker\n", "line 2: usage: call SELECTOR Component.Operation [ARGS...]"},
        {"print \"ran\"\nexpect colour Player red\n", "line 2: unknown check \"colour\""},
        {"print \"ran\"\nwaitfor scene 0\n", "line 2: usage: expect scene N"},
        {"print \"ran\"\nexpect count Player\n", "line 2: usage: expect count SELECTOR N"},
        {"print \"ran\"\ninput look 1\n", "line 2: usage: input look X Y"},
    };
    for (auto& c : cases) {
        Ran r = RunText(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran: " << c.script;
    }
}

// The code is 1 here, not 2, because operations and their argument types come from the
// registrations made in boot, which the parser does not have.
TEST(ScriptTable, CallLinesAreCheckedOnceTypesAreKnownBeforeTheFirstFrame) {
    Ran r = RunText("start\nframes 5\ncall Player Walker.Add 1 2\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 3: Walker.Add: takes 1 argument(s), got 2"), std::string::npos) << r.err;
    r = RunText("start\ncall Player Walker.Add many\n");
    EXPECT_NE(r.err.find("line 2: Walker.Add: argument 1 (\"many\") has the wrong type"), std::string::npos) << r.err;
    r = RunText("start\ncall Player Walker.Fly\n");
    EXPECT_NE(r.err.find("line 2: Walker has no operation Fly"), std::string::npos) << r.err;
}

// Both the path /Door and the plain name Door select the object, and the field reads back as the
// path either way. There is no `start` line: a `call` gets the engine going by itself.
TEST(ScriptTable, ObjectArgumentsAreSelectors) {
    Ran r = RunText(
        "call Player Walker.Point /Door\n"
        "expect field Player Walker/target \"/Door\"\n"
        "call Player Walker.PointMaybe null\n"
        "expect field Player Walker/target null\n"
        "call Player Walker.PointMaybe Door\n"
        "expect field Player Walker/target \"/Door\"\n");
    EXPECT_EQ(r.code, 0) << r.err;
    r = RunText("call Player Walker.Point Nowhere\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("argument 1 (\"Nowhere\") names no such object"), std::string::npos) << r.err;
    r = RunText("call Player Walker.Point null\n");
    EXPECT_EQ(r.code, 1) << "a reference needs an object";
}

TEST(ScriptReplay, DigestIsStableAndSeesStateChanges) {
    const char* script =
        "start\nhash\naxis Vertical 1\nframes 10\nhash\nstore int Coins 3\nhash\n"
        "call Player Walker.Add 1\nhash\n";
    // Two runs with separate engines must print the same digests, so nothing that differs from run
    // to run may enter a digest.
    Ran a = RunText(script), b = RunText(script);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    std::istringstream lines(a.out);
    std::vector<std::string> digests;
    for (std::string l; std::getline(lines, l);) digests.push_back(l);
    // `hash` is the only command in the script that prints, so four lines stand for its four uses.
    ASSERT_EQ(digests.size(), 4u);
    for (size_t i = 1; i < digests.size(); ++i)
        EXPECT_NE(digests[i], digests[i - 1]) << "a move, a stored value and a field change each show";
}

// Records a run, checks the text of the recording and then runs that text as a script of its own.
// The second half does the same with look input and compares the printed digests as well.
TEST(ScriptReplay, RecordingReplaysFrameForFrame) {
    std::ostringstream recording;
    Ran first;
    {
        // The inner block ends the recorder's life before the stream is read.
        Recorder rec(recording);
        first = RunText(
            "store int Seen 1\nwait 0.2\npointer down 10 20\npointer up 10 20\naxis Vertical 1\n"
            "hold Jump 0.1\naxis Vertical 0.5\nwaitfor field Player Walker/jumps 1 1\n"
            "call Player Walker.Point Door\npress Jump\nrestart\ntap Player\nhash\nframes 7\n",
            &rec);
    }
    ASSERT_EQ(first.code, 1) << "a tap on an object with no camera fails: " << first.err;
    // The failing line is not written; everything before it replays.
    const std::string text = recording.str();
    // Pointer commands are recorded as raw input lines with the frames between them, so the replay
    // sees the press and the release in different frames.
    EXPECT_NE(text.find("input pointer down 10 20\nframes 1\ninput pointer up 10 20\n"), std::string::npos) << text;
    // A hold of 0.1 s becomes 6 frames of 1/60 s.
    EXPECT_NE(text.find("input button Jump down\nframes 6\ninput button Jump up\n"), std::string::npos) << text;
    EXPECT_NE(text.find("call Player Walker.Point Door\n"), std::string::npos) << text;
    EXPECT_NE(text.find("restart\n"), std::string::npos) << text;
    // The script has `hash` but no `expect hash`; the recorder adds such checks itself. Code 0
    // from the replay below thus also means that the digests agreed.
    EXPECT_NE(text.find("expect hash "), std::string::npos) << text;
    Ran replay = RunText(text);
    EXPECT_EQ(replay.code, 0) << replay.err << "\n" << text;

    std::ostringstream rec2;
    Ran again;
    {
        Recorder rec(rec2);
        again = RunText("axis Vertical 1\ninput look 12 0\nframes 9\npress Jump\nhash\n", &rec);
    }
    ASSERT_EQ(again.code, 0) << again.err;
    Ran replay2 = RunText(rec2.str());
    EXPECT_EQ(replay2.code, 0) << replay2.err << "\n" << rec2.str();
    // Equal output means that the `hash` line printed the same digest in the recorded run and in
    // the replay.
    EXPECT_EQ(replay2.out, again.out) << rec2.str();
}
