/*
 * Turns the command line into an Options value and holds the help text. The arguments are walked
 * once from left to right, and an option that needs a value takes the argument after it. The first
 * bad argument ends the parse with no result and one line in `error`. Good values are only stored:
 * parsing opens no file and does not test whether the options fit together. An option given twice
 * keeps the later value.
 */
#include "Options.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A number above 0 in `text`, else nothing with the error filled in for `what`.
std::optional<double> PositiveNumber(std::string_view text, std::string_view option, std::string_view what,
                                     std::string& error) {
    double number = 0;
    // from_chars takes no leading blank or plus sign and does not depend on the locale, so the
    // decimal sign is a point everywhere.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "10km" stops after 10 and is refused. Writing !(number > 0)
    // instead of number <= 0 refuses "nan" too, for which every comparison is false. A number too
    // large for a double comes back with an error code.
    if (ec != std::errc() || end != text.data() + text.size() || !(number > 0)) {
        error = std::string(option) + " needs a positive " + std::string(what) + ", got " + std::string(text);
        return std::nullopt;
    }
    return number;
}

// "all", or locations (eu, ny, us, as) joined by commas.
bool IsLocationList(std::string_view text) {
    // Accepted only on its own: in a list such as "eu,all" the word is no location name and the
    // list is refused.
    if (text == "all") return true;
    // For "us,as" the first round finds the comma at 2, accepts us and drops three characters; the
    // second finds no comma, accepts as and ends. An empty name is refused, so "us," and the empty
    // text fail. A name may come twice. Each round that goes on removes at least the comma, so the
    // loop ends.
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        if (name != "eu" && name != "ny" && name != "us" && name != "as") return false;
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options options;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves `i` onto it, so that the loop does not read the value
        // as an option. Each branch may therefore call it just once. The argument is taken as it
        // stands, even when it begins with dashes. The view points into argv, and the branches
        // that keep the text copy it into a string.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                // Filled in here, so a branch that gets nothing back can return at once without a
                // message of its own.
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            auto v = value();
            if (!v) return std::nullopt;
            int frames = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), frames);
            // Zero frames is a valid limit, unlike for the options that go through PositiveNumber.
            // "-1", "2.5" and a number too large for an int all get the same message.
            if (ec != std::errc() || end != v->data() + v->size() || frames < 0) {
                error = "--frames needs a whole number of frames, got " + std::string(*v);
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            options.dataDir = std::string(*v);
        } else if (arg == "--engine-demo") {
            options.engineDemo = true;
        } else if (arg == "--ui-demo") {
            options.uiDemo = true;
        } else if (arg == "--screenshot") {
            // The path is kept as typed; whether it can be written is not known until a picture is
            // saved.
            auto v = value();
            if (!v) return std::nullopt;
            options.screenshot = std::string(*v);
        } else if (arg == "--drive-env") {
            // The environment's name is kept as typed, without the test of names that --location
            // has.
            auto v = value();
            if (!v) return std::nullopt;
            options.driveEnv = std::string(*v);
        } else if (arg == "--km") {
            auto v = value();
            // PositiveNumber is asked only when there is a value. For a missing one `value` has
            // already filled in the error, which must not be overwritten; either way one test of
            // `km` below covers both failures.
            const auto km = v ? PositiveNumber(*v, arg, "distance in kilometres", error) : std::nullopt;
            if (!km) return std::nullopt;
            options.km = *km;
        } else if (arg == "--drive-screenshot") {
            auto v = value();
            if (!v) return std::nullopt;
            options.driveScreenshot = std::string(*v);
        } else if (arg == "--traffic-drive") {
            auto v = value();
            if (!v) return std::nullopt;
            options.trafficDrive = std::string(*v);
        } else if (arg == "--run-screenshot") {
            auto v = value();
            if (!v) return std::nullopt;
            options.runScreenshot = std::string(*v);
        } else if (arg == "--record-audio") {
            auto v = value();
            if (!v) return std::nullopt;
            options.recordAudio = std::string(*v);
        } else if (arg == "--page") {
            // No list of page names is consulted here, so a misspelt name still parses.
            auto v = value();
            if (!v) return std::nullopt;
            options.page = std::string(*v);
        } else if (arg == "--wheel-screenshot") {
            auto v = value();
            if (!v) return std::nullopt;
            options.wheelScreenshot = std::string(*v);
        } else if (arg == "--garage-screenshot") {
            auto v = value();
            if (!v) return std::nullopt;
            options.garageScreenshot = std::string(*v);
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--seed" || arg == "--runs") {
            // Two whole-number options share this branch and differ in their range and in the
            // field they fill.
            auto v = value();
            if (!v) return std::nullopt;
            // Read into a long long, which is wide enough for every seed, so that the range can be
            // tested before the number is narrowed.
            long long number = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), number);
            // A seed may go up to 4294967295, the largest 32-bit value, so 4294967296 is refused.
            // Runs go from 1 to 1000000, while a seed may also be 0.
            const long long most = arg == "--seed" ? 0xffffffffLL : 1000000LL;
            if (ec != std::errc() || end != v->data() + v->size() || number < (arg == "--runs" ? 1 : 0) || number > most) {
                error = std::string(arg) + " needs a whole number, got " + std::string(*v);
                return std::nullopt;
            }
            // The range test above makes both casts lossless.
            if (arg == "--seed") options.seed = static_cast<std::uint32_t>(number);
            else options.runs = static_cast<int>(number);
        } else if (arg == "--location") {
            auto v = value();
            if (!v) return std::nullopt;
            // The list is only checked here and is stored as one text, commas included, so whoever
            // reads the option has to split it again.
            if (!IsLocationList(*v)) {
                error = "--location needs eu, ny, us, as, a list of them such as us,as, or all; got ";
                error += *v;
                return std::nullopt;
            }
            options.location = std::string(*v);
        } else if (arg == "--pictures") {
            auto v = value();
            if (!v) return std::nullopt;
            options.pictures = std::string(*v);
        } else if (arg == "--minutes") {
            // The number is read as a double, so half a minute can be given as 0.5. Zero and
            // negative lengths are refused, so a stored length is above zero.
            auto v = value();
            const auto minutes = v ? PositiveNumber(*v, arg, "number of minutes", error) : std::nullopt;
            if (!minutes) return std::nullopt;
            options.minutes = *minutes;
        } else if (arg == "--race-seconds") {
            auto v = value();
            // The words passed for `what` end up in the message: a value of 0 gives
            // "--race-seconds needs a positive number of seconds, got 0".
            const auto seconds = v ? PositiveNumber(*v, arg, "number of seconds", error) : std::nullopt;
            if (!seconds) return std::nullopt;
            options.raceSeconds = *seconds;
        } else if (arg == "--online-seconds") {
            auto v = value();
            const auto seconds = v ? PositiveNumber(*v, arg, "number of seconds", error) : std::nullopt;
            if (!seconds) return std::nullopt;
            options.onlineSeconds = *seconds;
        } else if (arg == "--autoplay-skill") {
            const auto v = value();
            if (!v) return std::nullopt;
            // Checked before it is stored, because the field is a bool: without the test every
            // misspelt word would quietly mean "new".
            if (*v != "new" && *v != "good") {
                error = "--autoplay-skill needs new or good, got " + std::string(*v);
                return std::nullopt;
            }
            // Assigned for both words, so a later "new" takes back an earlier "good".
            options.goodSkill = *v == "good";
        } else if (arg == "--skip-tutorial") {
            options.skipTutorial = true;
        } else if (arg == "--view-check") {
            options.viewCheck = true;
        } else if (arg == "--no-tour") {
            // The other options without a value set their field to true; this one clears a field.
            options.tour = false;
        } else if (arg == "--backend-url") {
            const auto v = value();
            if (!v) return std::nullopt;
            options.backendUrl = std::string(*v);
        } else if (arg == "--time-service-url") {
            const auto v = value();
            if (!v) return std::nullopt;
            options.timeServiceUrl = std::string(*v);
        } else if (arg == "--api-key" || arg == "--hmac-key") {
            // Both keys share this branch. The conditional expression names the field itself and
            // not a copy, which is why it can stand on the left of the assignment. A key that is
            // not given leaves its field as Options made it.
            const auto v = value();
            if (!v) return std::nullopt;
            (arg == "--api-key" ? options.apiKey : options.hmacKey) = std::string(*v);
        } else if (arg == "--drive-test") {
            options.driveTest = true;
        } else if (arg == "--frame-stats") {
            options.frameStats = true;
        } else if (arg == "--help" || arg == "-h") {
            // Does not end the parse: a bad argument after --help still gives an error instead of
            // the options.
            options.help = true;
        } else {
            // Bare words land here too, since there are no positional arguments. Options must
            // match exactly, so "--frames=60" is unknown; the number has to be an argument of its
            // own.
            error = "unknown argument " + std::string(arg);
            return std::nullopt;
        }
    }
    // With no arguments at all this is a default Options, so an empty command line is valid.
    return options;
}

// One string literal, put together from adjacent pieces, so each line needs its own \n and the
// caller has nothing to free. Nothing ties it to parseOptions: a new or renamed option has to be
// entered here by hand, in the usage lines at the top and in the descriptions below. The defaults
// it quotes, such as 600 frames headless, are not set by the parser either, so a change of one
// where it is applied must be repeated in this text.
const char* usageText() {
    return "usage: durvant [--headless] [--frames N] [--data-dir DIR] [--engine-demo | --ui-demo] [--screenshot FILE.png]\n"
           "               [--drive-env ENV [--km N] [--drive-screenshot FILE.png]] [--traffic-drive ENV]\n"
           "               [--drive-test] [--run-screenshot FILE.png] [--wheel-screenshot FILE.png] [--page NAME]\n"
           "               [--garage-screenshot FILE.png] [--backend-url URL [--api-key KEY] [--hmac-key KEY]]\n"
           "               [--time-service-url URL] [--frame-stats] [--record-audio FILE.wav]\n"
           "               [--autoplay [--seed S] [--runs K] [--location L] [--minutes M] [--skip-tutorial]\n"
           "                           [--autoplay-skill new|good]\n"
           "                           [--race-seconds T] [--online-seconds T] [--pictures DIR [--no-tour] [--view-check [--km N]]]]\n"
           "  --headless    run without a window or sound, frames stepped as fast as possible; the game\n"
           "                stops on the start page\n"
           "  --frames N    stop after N frames (default: 600 headless, else when the window closes)\n"
           "  --data-dir    folder for stored settings and saves (default $XDG_DATA_HOME/durvant)\n"
           "  --backend-url the social back end to play online against, such as http://127.0.0.1:8787\n"
           "                (durvant-server); without it the game plays offline\n"
           "  --time-service-url  the time service that confirms the date (answers a GET with Unix time\n"
           "                in milliseconds); it wins over the stored \"time_service_url\" and the\n"
           "                configuration's general/time_service url; without any the device's clock counts\n"
           "  --api-key, --hmac-key  the keys of the logins and of the signed scores, as the server's\n"
           "                (default: DURVANT_API_KEY and DURVANT_HMAC_KEY, else the built-in ones)\n"
           "  --frame-stats in a window (the game or --autoplay): when the loop ends, print CPU time, busy\n"
           "                time and interval per frame and draw calls per frame (mean and percentiles)\n"
           "  --record-audio  with a window: write the game's sound into FILE.wav (stereo, 44.1 kHz, the\n"
           "                frames' game time of it) instead of playing it\n"
           "  --engine-demo run the engine's driving demo instead of the game\n"
           "  --ui-demo     show the UI toolkit's demo page instead of the game\n"
           "  --screenshot  write the frame after the last one (default 60 frames at 1/60 s) as PNG;\n"
           "                needs a display, drawn in a hidden window when --headless\n"
           "  --drive-env   drive a plain car along an environment's road, headless: eu, ny, us, as or all\n"
           "  --km N        distance of the drive (default 10)\n"
           "  --drive-screenshot  after each drive, draw a frame in a window and write it as PNG\n"
           "  --traffic-drive  ten minutes of game time in an environment's traffic, police and helicopters, headless: eu, ny, us, as or all\n"
           "  --drive-test  the player car on a straight test road: two lane changes on scripted arrow\n"
           "                keys, a crash into a parked car, the stop at the time-out; prints a summary\n"
           "                (headless it quits after the stop and fails when one of them is missing)\n"
           "  --page NAME   with --screenshot: go from the start page to the page NAME (\"TrucksPage\",\n"
           "                \"RankingsPage\"...), or open the popup NAME (\"CurrencyPopup\" on its coins tab,\n"
           "                \"DailyBonusPopup\"...), and draw it after --frames frames (default 60)\n"
           "  --run-screenshot  press Play on the start page, drive the run for --frames frames (default\n"
           "                300) and write the next frame as PNG; needs a display, hidden when --headless\n"
           "  --wheel-screenshot  open the prize wheel from the start page, press spin, and write the\n"
           "                frame --frames frames later (default 0: the idle wheel) as PNG; needs a display\n"
           "  --garage-screenshot  open the garage for --frames frames (default 90) and write the frame\n"
           "                as PNG, then buy one upgrade of the first car and write FILE-upgraded.png\n"
           "  --autoplay    the game plays itself from the start page: K runs (--runs, default 1) with\n"
           "                the road drawn from seed S (--seed, default 1) in location L (eu, ny, us, as\n"
           "                or all in turn among those open, the default; or a list such as us,as), or runs until M minutes of game\n"
           "                time passed (--minutes); it spins the wheel while a spin is free, buys the\n"
           "                cheapest upgrades it can pay in the garage, a booster every third run, answers\n"
           "                every popup (rewards taken, offers declined) and, headless, waits for fuel in\n"
           "                steps of a second; one line per run and a balancing summary, fails on a stuck\n"
           "                run or an error line; a new profile's first run is the tutorial, unless\n"
           "                --skip-tutorial (a returning player with every location and a car in each);\n"
           "                --race-seconds: each race times out after T s of game time (shorter test runs);\n"
           "                it prints each distance the back end took (\"posted:\")\n"
           "  --autoplay-skill  new (the default): the self-player drives as a new player does, reacting\n"
           "                late, missing lanes and crashing, and takes a save-me offered as a free video;\n"
           "                good: it keeps to free lanes and declines every save-me, its races bounded\n"
           "                to 20 minutes. A career of --minutes prints its first-hour report (\"report:\")\n"
           "  --online-seconds  with --autoplay and --backend-url: after the runs, up to T s of real time\n"
           "                on the start page: a fuel gift to each friend from the friends popup, the gifts\n"
           "                that came accepted, the rankings of each location driven read (\"rankings:\"),\n"
           "                again and again until each board shows another player and a gift went each way\n"
           "  --pictures    with --autoplay: draw the start page, each run, each save-me offer, each\n"
           "                reward page and every page and popup the first time it shows (screen-NAME.png)\n"
           "                in a hidden window and write them as PNG into DIR (needs a display); after\n"
           "                the runs a tour opens each page and popup not drawn yet and draws it\n"
           "  --no-tour     with --pictures: no tour after the runs\n"
           "  --view-check  with --pictures: every 100 m of the runs draw a frame, in a window resized\n"
           "                every kilometre, and fail when its 3D view is one flat colour or the car is\n"
           "                not wholly in it; plays on over runs until --km km were driven\n";
}
