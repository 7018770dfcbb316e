/*
 * Turns the argument list into one Options value, or into an error line and no options at all. The
 * parser walks the list once from left to right; options with a value take the next argument
 * through small helpers that move the shared index on. Numbers are range-checked before they are
 * narrowed into their fields. The one rule that ties two options together waits until the whole
 * list has been read.
 */
#include "app/Options.h"

#include <cstdlib>

namespace app {

// Reads a whole decimal number from lo to hi, both included, and leaves out untouched on failure.
// With limits 1 and 365, "30" gives 30, while "30x" and "400" fail.
static bool ToInt(const std::string& s, long long lo, long long hi, long long& out) {
    // strtoll would turn an empty string into 0 with nothing left over, which a range starting at
    // 0 would accept.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old error would reject a good
    // number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Fills a local Options that is dropped on the first error, so the caller never gets a half-read
// set. A repeated option overwrites the earlier one: --seed 1 --seed 2 leaves 2.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and steps i past it, so the loop does not
        // read it again as an option. In --customers -5 the -5 is taken here and then fails the
        // range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A value that may not be empty: `what` names what it is ("a file").
        auto filled = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (!out.empty()) return true;
            error = a + " needs " + what;
            return false;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so --help followed by an unknown option still ends in an
            // error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--data-dir") {
            if (!filled(o.dataDir, "a folder")) return std::nullopt;
        } else if (a == "--script") {
            // An empty name passes here, unlike for --record and --trace; main then acts as if no
            // script was given.
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--record") {
            if (!filled(o.record, "a file")) return std::nullopt;
        } else if (a == "--trace") {
            if (!filled(o.trace, "a file")) return std::nullopt;
        } else if (a == "--trace-from") {
            if (!value(v)) return std::nullopt;
            // Frame 0 is a valid start, which is why the unset value is -1 and not 0.
            if (!ToInt(v, 0, (1LL << 62), n)) {
                error = "--trace-from needs a frame number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.traceFrom = n;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--staff") {
            o.staff = true;
        } else if (a == "--customers") {
            if (!value(v)) return std::nullopt;
            if (!ToInt(v, 1, 100000, n)) {
                error = "--customers needs a number from 1 to 100000, not \"" + v + "\"";
                return std::nullopt;
            }
            o.customers = static_cast<int>(n);
        } else if (a == "--days") {
            if (!value(v)) return std::nullopt;
            if (!ToInt(v, 1, 365, n)) {
                error = "--days needs a number of days from 1 to 365, not \"" + v + "\"";
                return std::nullopt;
            }
            o.days = static_cast<int>(n);
        } else if (a == "--prices") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            const double f = std::strtod(v.c_str(), &end);
            // The range test is negated so that "nan", which strtod accepts, fails it too; f < 0.5
            // || f > 3.0 would let it through. In "1.5x" the leftover x at end causes the
            // rejection.
            if (v.empty() || *end != '\0' || !(f >= 0.5 && f <= 3.0)) {
                error = "--prices needs a factor from 0.5 to 3 of the catalogue prices, not \"" +
                        v + "\"";
                return std::nullopt;
            }
            o.prices = static_cast<float>(f);
        } else if (a == "--levels") {
            if (!value(v)) return std::nullopt;
            if (!ToInt(v, 1, 15, n)) {
                error = "--levels needs a number of levels from 1 to 15, not \"" + v + "\"";
                return std::nullopt;
            }
            o.levels = static_cast<int>(n);
        } else if (a == "--mode") {
            if (!value(o.mode)) return std::nullopt;
            if (o.mode != "Story" && o.mode != "Sniper" && o.mode != "Tank" && o.mode != "all") {
                error = "--mode needs Story, Sniper, Tank or all, not \"" + o.mode + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ToInt(v, 0, (1LL << 62), n)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--width" || a == "--height") {
            if (!value(v)) return std::nullopt;
            if (!ToInt(v, 320, 16384, n)) {
                error = a + " needs a size in pixels between 320 and 16384, not \"" + v + "\"";
                return std::nullopt;
            }
            (a == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Checked only now because --mode may come after --levels: --levels 12 --mode all passes in
    // either order, while --levels 12 alone keeps the mode Story and fails.
    if (o.levels > 5 && o.mode != "all") {
        error = "a mode has 5 levels; --mode all plays up to 15 (five of each mode)";
        return std::nullopt;
    }
    return o;
}

// main sends this to standard output for --help and to the error stream after a bad option. The
// defaults and ranges are typed in by hand, so a change in Options or ParseOptions has to be
// repeated here.
void PrintUsage(std::ostream& out) {
    out << "usage: supermarket [--headless] [--script FILE] [--record FILE] [--data-dir DIR]\n"
           "                   [--trace FILE [--trace-from N]]\n"
           "                   [--seed N] [--autoplay [--customers N | --days N | --levels N "
           "[--mode M]]\n"
           "                   [--prices F] [--staff]]\n"
           "                   [--showcase]\n"
           "                   [--fullscreen] [--width W] [--height H] [--touch]\n"
           "                   [--help] [--version]\n"
           "\n"
           "  --headless      run without a window (fixed 1/60 s frames, silent audio)\n"
           "  --script FILE   play a scenario script (docs/scripting.md); exit 0 when every\n"
           "                  check held, 1 at the first failed check, 2 for a bad script\n"
           "  --record FILE   write what is played (window or script) as a script that replays\n"
           "                  it frame for frame and checks the end state's digest\n"
           "  --trace FILE    with --script: write the digest of the game's exact state after\n"
           "                  every frame, a JSON line each (compare two with scripts/trace-diff)\n"
           "  --trace-from N  and from frame N on the exact state itself\n"
           "  --data-dir DIR  where saves live (default $XDG_DATA_HOME/supermarket)\n"
           "  --seed N        seed of the random source (default 1)\n"
           "  --autoplay      the checkout bot serves customers in the first story level, then\n"
           "                  prints one JSON line; exit 0 when every customer was served\n"
           "  --customers N   how many customers the bot serves (default 10)\n"
           "  --days N        instead, the bot plays N full store days (opening to summary)\n"
           "  --prices F      the bot sells every good at F times its catalogue price (default 1)\n"
           "  --staff         the bot hires a cashier and a stocker and lets them do the work;\n"
           "                  its report adds the wages paid at the run's end and the shop level\n"
           "  --levels N      instead, the bot plays the first N levels (1-5) of a mode from the\n"
           "                  main menu to each level's reward; exit 0 when all were completed\n"
           "  --mode M        the mode those levels are in: Story (default), Sniper or Tank;\n"
           "                  all: five levels of each in turn (--levels up to 15)\n"
           "  --fullscreen    start in full screen (F11 toggles)\n"
           "  --width/--height  window size in pixels (default 1280x720)\n"
           "  --touch         show the on-screen joystick and buttons\n"
           "  --showcase      open the showcase walk through the store\n";
}

std::string DefaultDataDir() {
    // A variable set to nothing counts as unset; otherwise the path would become /supermarket at
    // the root.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::string(x) + "/supermarket";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/supermarket";
    // With neither variable the folder is relative to the working directory.
    return ".supermarket";
}

}  // namespace app
