// The cockpit's JSON API, window pictures, page files and live feed,
// against a server on a free loopback port with a small panel of its own. The
// clock stays stopped so every test steps the cycles it needs.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "sim/web/cockpit.h"
#include "sim/web/server.h"
#include "tests/support/scratch_dir.h"

namespace {

// The small test panel this suite's windows, gauges and click positions come from.
const std::string PANEL = std::string(PANEL_SOURCE_DIR) + "/tests/sim/web/cockpit_panel.cfg";

// Status 0 with the body "no answer" stands for a request that got no HTTP reply.
struct Reply {
    int status;
    std::string body;
    httplib::Headers headers;
};

// Returns the first value of the header, or an empty string when the reply has none.
std::string header(const Reply& reply, const std::string& name)
{
    auto found = reply.headers.find(name);
    return found == reply.headers.end() ? "" : found->second;
}

// Each test gets its own cockpit, a server for it on a loopback port the system picks, and a
// client for that port; the cockpit is paused, so cycles run only when a test asks for them.
class CockpitApi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test process: ctest runs them side by side.
        sounds_ = std::filesystem::path(::testing::TempDir()) / ("cockpit_sounds_" + std::to_string(getpid()));
        std::filesystem::create_directories(sounds_);
        // The sound file exists before the cockpit is built, so the panel lists it and
        // /sound/switch.wav serves exactly these bytes.
        std::ofstream(sounds_ / "switch.wav") << "RIFF-test";
        // options() calls the virtual flight(), and SetUp runs on the fully built fixture, so
        // subclasses' flights are picked up here.
        cockpit_ = std::make_unique<sim::web::Cockpit>(options());
        server_ = std::make_unique<sim::web::CockpitServer>(*cockpit_, "127.0.0.1");
        // bind(0) lets the system choose a free port and returns it; a port of 0 or less means
        // binding failed.
        port_ = server_->bind(0);
        ASSERT_GT(port_, 0);
        server_->start();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }
    void TearDown() override
    {
        // A test may already have stopped and reset the server, so it is checked before stopping.
        if (server_)
            server_->stop();
        // Removing the folder also removes any flight file a subclass wrote there.
        std::filesystem::remove_all(sounds_);
    }

    Reply get(const std::string& path, const httplib::Headers& headers = {})
    {
        auto result = client_->Get(path, headers);
        if (!result)
            return {0, "no answer", {}};
        return {result->status, result->body, result->headers};
    }
    Reply post(const std::string& path, const std::string& body, const std::string& type = "application/json",
               const httplib::Headers& headers = {})
    {
        auto result = client_->Post(path, headers, body, type);
        if (!result)
            return {0, "no answer", {}};
        return {result->status, result->body, result->headers};
    }
    std::string state() { return get("/api/state").body; }
    void step(int cycles) { ASSERT_EQ(post("/api/cycles", "{\"count\":" + std::to_string(cycles) + "}").status, 200); }
    // Returns the first value in the state text that follows the token's name, or -1 when the name
    // is not found.
    double token(const std::string& name)
    {
        const std::regex value("\"name\":\"" + name + "\",\"value\":(-?[0-9.e+]+)");
        std::smatch match;
        const std::string text = state();
        return std::regex_search(text, match, value) ? std::stod(match[1]) : -1;
    }
    // The search restarts one character after each match, so overlapping occurrences are counted
    // too.
    int count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    sim::web::CockpitOptions options()
    {
        return {.config = PANEL, .gauges_dir = PANEL_GAUGES_DIR, .sounds_dir = sounds_, .paused = true, .flight = flight()};
    }

    // A flight to play, written into sounds_ (the test's own folder).
    virtual std::optional<std::filesystem::path> flight() { return std::nullopt; }

    std::filesystem::path sounds_;
    std::unique_ptr<sim::web::Cockpit> cockpit_;
    std::unique_ptr<sim::web::CockpitServer> server_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = 0;
};

// A freshly built paused cockpit already reports cycle 2 and lists tokens by id, name, value and
// whether the value is binary-coded decimal.
TEST_F(CockpitApi, StateListsTheTokensThePanelReadsAndItsNamedVariables)
{
    const std::string text = state();
    EXPECT_NE(text.find("\"cycle\":2,"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("\"paused\":true"), std::string::npos);
    EXPECT_NE(text.find("{\"id\":103,\"name\":\"AUTOPILOT_ACTIVE\",\"value\":0,\"bcd\":false}"), std::string::npos);
    EXPECT_NE(text.find("{\"id\":61,\"name\":\"AIRSPEED\",\"value\":0,\"bcd\":false}"), std::string::npos);
    EXPECT_NE(text.find("{\"name\":\"pwrbtn\",\"gauge\":\"weather_radar\",\"value\":0}"), std::string::npos);

    const std::string panel = get("/api/panel").body;
    EXPECT_NE(panel.find("\"title\":\"Main panel\",\"width\":1024,\"height\":768"), std::string::npos);
    // The airspeed indicator is drawn at 175 pixels; its areas scale with it.
    EXPECT_NE(panel.find("\"gauge\":\"airspeed_indicator\",\"x\":10,\"y\":175,\"width\":175,\"height\":175"),
              std::string::npos);
    EXPECT_NE(panel.find("\"tooltip\":\"Course selector\""), std::string::npos);
    EXPECT_NE(panel.find("\"sounds\":[\"switch.wav\"]"), std::string::npos);
}

// Window pixel (310, 30) is gauge pixel (14, 18), so the button's top-left sits at (296, 12),
// which the second row checks; "ahead" counts clicks still waiting, and only the first row queued
// one before the battery click, giving it 1.
TEST_F(CockpitApi, ClickLandsOnTheGaugeUnderTheWindowPixel)
{
    const struct {
        int window, x, y;
        const char* reply;
    } cases[] = {
        {0, 310, 30, R"({"gauge":"autopilot_master_button","x":14,"y":18,"area":true,"ahead":0})"},
        // Drawn at its 40-pixel bitmap size, so window and gauge pixels match.
        {0, 296, 12, R"({"gauge":"autopilot_master_button","x":0,"y":0,"area":false})"},
        {0, 5, 5, R"({"gauge":null})"},
        {1, 910, 370, R"({"gauge":"battery_switch","x":10,"y":20,"area":true,"ahead":1})"},
    };
    for (const auto& c : cases) {
        const Reply reply = post("/api/click", "{\"window\":" + std::to_string(c.window) + ",\"x\":" +
                                                   std::to_string(c.x) + ",\"y\":" + std::to_string(c.y) + "}");
        EXPECT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.body, c.reply) << c.x << "," << c.y;
    }
}

// The gauge is drawn scaled, so a window pixel inside its first area must be mapped back to the
// bitmap's own pixels to hit that area.
TEST_F(CockpitApi, ClickOnAScaledGaugeReachesItsOwnPixel)
{
    // The airspeed indicator's bitmap is drawn scaled to 175 pixels: the
    // click's gauge pixel is the window pixel scaled back.
    const std::string panel = get("/api/panel").body;
    const std::regex area(R"re("gauge":"airspeed_indicator".*?"areas":\[\{"x":([0-9.]+),"y":([0-9.]+),"width":([0-9.]+))re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(panel, match, area));
    // Area coordinates may be fractional after scaling; truncating and adding 1 puts the click
    // inside the area.
    const int x = int(std::stod(match[1])) + 1, y = int(std::stod(match[2])) + 1;
    const Reply reply = post("/api/click", "{\"window\":0,\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}");
    EXPECT_NE(reply.body.find("\"gauge\":\"airspeed_indicator\""), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("\"area\":true"), std::string::npos) << reply.body;
    // A click becomes a key event in the log only once a cycle runs.
    step(1);
    EXPECT_EQ(count(state(), "\"event\":\"key\",\"gauge\":\"airspeed_indicator\""), 1);
}

// The click acts in the first step and sends AP_MASTER; the systems model applies that event on
// the step after, so AUTOPILOT_ACTIVE is still 0 after one step and 1 after two.
TEST_F(CockpitApi, AutopilotMasterClickTurnsTheAutopilotOnAtTheNextCycle)
{
    ASSERT_EQ(post("/api/click", R"({"window":0,"x":310,"y":30})").status, 200);
    step(1);
    EXPECT_NE(state().find("\"name\":\"AP_MASTER\""), std::string::npos);
    EXPECT_EQ(token("AUTOPILOT_ACTIVE"), 0);
    step(1);
    EXPECT_EQ(token("AUTOPILOT_ACTIVE"), 1);
    EXPECT_NE(state().find("\"event\":\"token\",\"id\":103,\"name\":\"AUTOPILOT_ACTIVE\",\"value\":1,\"by\":\"systems\""),
              std::string::npos);
}

TEST_F(CockpitApi, HeldPressRepeatsOnRepeatingAreasUntilReleased)
{
    // The course selector's areas repeat every third cycle while held.
    const std::string press = R"({"window":0,"x":365,"y":126,"hold":100})";
    // Counts the key events the course selector has logged so far.
    const auto keys = [&] { return count(state(), "\"event\":\"key\",\"gauge\":\"course_selector\""); };

    ASSERT_EQ(post("/api/click", press).status, 200);
    step(7);
    EXPECT_EQ(keys(), 3);  // cycles 1, 4 and 7
    ASSERT_EQ(post("/api/release", "{}").status, 200);
    // After the release, six more cycles add no key event.
    step(6);
    EXPECT_EQ(keys(), 3);

    // Down and up before any cycle: still one click.
    ASSERT_EQ(post("/api/click", press).status, 200);
    ASSERT_EQ(post("/api/release", "{}").status, 200);
    step(6);
    EXPECT_EQ(keys(), 4);
}

TEST_F(CockpitApi, ClicksBeforeTheNextCycleAreAllMadeOrRefusedWithAReason)
{
    // Two clicks between cycles: both happen, one after the other.
    const std::string click = R"({"window":0,"x":310,"y":30})";
    const auto keys = [&] { return count(state(), "\"event\":\"key\",\"gauge\":\"autopilot_master_button\""); };
    // The first click waits alone, so it has none ahead; the second has the first ahead of it.
    EXPECT_NE(post("/api/click", click).body.find("\"ahead\":0"), std::string::npos);
    EXPECT_NE(post("/api/click", click).body.find("\"ahead\":1"), std::string::npos);
    // Each cycle makes one waiting click, so two clicks need two cycles.
    step(2);
    EXPECT_EQ(keys(), 2);
    step(1);  // the second click's button comes up

    // Once the queue is full, a click is refused rather than lost.
    for (int ahead = 0; ahead <= sim::Mouse::MAX_WAITING; ++ahead)
        ASSERT_EQ(post("/api/click", click).status, 200) << ahead;
    const Reply refused = post("/api/click", click);
    EXPECT_EQ(refused.status, 409);
    EXPECT_NE(refused.body.find("already wait"), std::string::npos) << refused.body;
    // One cycle per queued click plus one more lets every queued click act and be logged.
    step(sim::Mouse::MAX_WAITING + 2);
    EXPECT_EQ(keys(), 2 + sim::Mouse::MAX_WAITING + 1);
}

TEST_F(CockpitApi, TokenWritesReachTheGaugesAndTheLog)
{
    // Tokens may be named or given by their numeric id as a string, as "24" for NAV1_FREQUENCY
    // here; setting PANEL_LIGHTS makes the reply report night.
    const Reply reply = post("/api/tokens", R"({"AIRSPEED":250,"24":4245,"PANEL_LIGHTS":1})");
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_NE(reply.body.find("\"night\":true"), std::string::npos);
    EXPECT_EQ(token("AIRSPEED"), 250);
    EXPECT_EQ(token("NAV1_FREQUENCY"), 4245);
    EXPECT_NE(state().find("\"event\":\"token\",\"id\":61,\"name\":\"AIRSPEED\",\"value\":250,\"by\":\"api\""),
              std::string::npos);

    // Named variables are set by name and shown with the gauge that owns them.
    ASSERT_EQ(post("/api/named", R"({"loccall":1})").status, 200);
    EXPECT_NE(state().find("{\"name\":\"loccall\",\"gauge\":\"approach_callouts\",\"value\":1}"), std::string::npos);
}

TEST_F(CockpitApi, BadRequestsGetOneLineAndChangeNothing)
{
    ASSERT_EQ(post("/api/tokens", R"({"AIRSPEED":100})").status, 200);
    // The state is taken once, after a valid write, and compared at the end to show no bad request
    // changed anything.
    const std::string before = state();
    const struct {
        const char* path;
        const char* body;
        const char* reason;  // a part of the one-line answer
    } cases[] = {
        {"/api/click", "{\"window\":0,", "JSON"},
        {"/api/click", "[1,2]", "expected {"},
        {"/api/click", R"({"window":0,"x":1,"y":1} trailing)", "text after"},
        {"/api/click", R"({"window":3,"x":1,"y":1})", "no window 3"},
        {"/api/click", R"({"window":0,"x":1024,"y":10})", "outside the window"},
        {"/api/click", R"({"window":0,"x":-1,"y":10})", "outside the window"},
        {"/api/click", R"({"window":0,"x":1.5,"y":10})", "whole number"},
        {"/api/click", R"({"window":0,"x":310,"y":30,"hold":0})", "hold must be"},
        {"/api/click", R"({"window":0,"x":310,"y":30,"button":"right"})", "unknown key"},
        {"/api/click", R"({"window":0,"x":"310","y":30})", "number"},
        {"/api/click", R"({"window":0,"x":310,"x":311,"y":30})", "twice"},
        {"/api/tokens", R"({"AIRSPEED":300,"NO_SUCH_TOKEN":1})", "unknown token \"NO_SUCH_TOKEN\""},
        {"/api/tokens", R"({"AIRSPEED":"fast"})", "must be a number"},
        {"/api/tokens", R"({"AIRSPEED":1e999})", "bad number"},
        {"/api/tokens", R"({"NAV1_FREQUENCY":-5})", "binary-coded-decimal"},
        {"/api/tokens", R"({"AIRSPEED":{"value":1}})", "nested"},
        {"/api/tokens", "{}", "at least one"},
        {"/api/named", R"({"nosuchvar":1})", "no named variable"},
        {"/api/named", R"({"loccall":0.5})", "whole number"},
        {"/api/cycles", R"({"count":0})", "count must be"},
        {"/api/cycles", R"({"count":100000})", "count must be"},
        {"/api/cycles", R"({})", "missing"},
        {"/api/clock", R"({"paused":1})", "true or false"},
        {"/api/release", R"({"now":true})", "unknown key"},
    };
    for (const auto& c : cases) {
        const Reply reply = post(c.path, c.body);
        EXPECT_EQ(reply.status, 400) << c.path << " " << c.body;
        EXPECT_NE(reply.body.find(c.reason), std::string::npos) << c.body << " -> " << reply.body;
        // Exactly one newline: the whole error answer is a single line.
        EXPECT_EQ(count(reply.body, "\n"), 1) << reply.body;
    }
    // Requests with the wrong content type, a foreign Origin or Host header, or a window the panel
    // lacks are refused as bad requests too.
    EXPECT_EQ(post("/api/click", R"({"window":0,"x":310,"y":30})", "text/plain").status, 400);
    EXPECT_EQ(post("/api/click", R"({"window":0,"x":310,"y":30})", "application/json", {{"Origin", "http://elsewhere.example"}}).status,
              400);
    EXPECT_EQ(get("/api/state", {{"Host", "elsewhere.example"}}).status, 400);
    EXPECT_EQ(get("/window/07.png").status, 400);

    // The running clock refuses single cycles.
    ASSERT_EQ(post("/api/clock", R"({"paused":false})").status, 200);
    EXPECT_EQ(post("/api/cycles", R"({"count":1})").status, 400);
    ASSERT_EQ(post("/api/clock", R"({"paused":true})").status, 200);

    EXPECT_EQ(state(), before);  // nothing pressed, written or run
    // Two cycles let any click that slipped through act; none may show up in the log.
    step(2);
    EXPECT_EQ(count(state(), "\"event\":\"key\""), 0);
}

// The ETag names the picture's pixels: an unchanged picture answers 304 to its own tag, and a
// picture changed by the panel lights gets a fresh 200 and a new tag.
TEST_F(CockpitApi, WindowPicturesAreNamedByTheirPixels)
{
    const Reply first = get("/window/00.png");
    ASSERT_EQ(first.status, 200);
    // The eight-byte PNG signature.
    EXPECT_EQ(first.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string etag = header(first, "ETag");
    ASSERT_FALSE(etag.empty());

    EXPECT_EQ(get("/window/00.png", {{"If-None-Match", etag}}).status, 304);
    ASSERT_EQ(post("/api/tokens", R"({"PANEL_LIGHTS":1})").status, 200);
    const Reply night = get("/window/00.png", {{"If-None-Match", etag}});
    EXPECT_EQ(night.status, 200);
    EXPECT_NE(header(night, "ETag"), etag);

    EXPECT_EQ(get("/window/01.png").status, 200);
}

TEST_F(CockpitApi, KeptWindowsShowWhatAFreshCockpitDraws)
{
    // The served window is kept and redrawn where gauges changed; a fresh
    // cockpit brought to the same state draws it whole.
    using Writes = std::vector<std::pair<std::string, double>>;
    const Writes stages[] = {
        {{"AIRSPEED", 120}},
        {{"PANEL_LIGHTS", 1}},
        {{"AIRSPEED", 250}, {"AUTOPILOT_ACTIVE", 1}},
        {{"PANEL_LIGHTS", 0}},
        {{"AIRSPEED", 180}},
    };
    // kept[0] is the window before any stage; each stage appends one tag.
    std::vector<std::string> kept = {cockpit_->window_png(0).etag};
    for (const Writes& writes : stages) {
        cockpit_->set_tokens(writes);
        cockpit_->step(2);
        kept.push_back(cockpit_->window_png(0).etag);
        // Each stage must change the picture, or matching tags below would prove nothing.
        EXPECT_NE(kept.back(), kept[kept.size() - 2]) << "stage " << kept.size() - 2 << " changes the window";
    }
    // The server holds the cockpit, so it is stopped and dropped before the cockpit is.
    server_->stop();
    server_.reset();
    cockpit_.reset();  // one host at a time
    // Stage k is replayed from a fresh cockpit by applying stages 0 to k, two cycles each, and
    // must match kept[k + 1], the tag the kept window had after stage k.
    for (std::size_t stage = 0; stage < std::size(stages); ++stage) {
        sim::web::Cockpit fresh(options());
        for (std::size_t done = 0; done <= stage; ++done) {
            fresh.set_tokens(stages[done]);
            fresh.step(2);
        }
        EXPECT_EQ(fresh.window_png(0).etag, kept[stage + 1]) << "stage " << stage;
    }
}

TEST_F(CockpitApi, OnlyThePageFilesAndFoundSoundsAreServed)
{
    const Reply page = get("/");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("cockpit.js"), std::string::npos);
    EXPECT_EQ(get("/cockpit.js").status, 200);
    EXPECT_EQ(get("/cockpit.css").status, 200);
    const Reply sound = get("/sound/switch.wav");
    EXPECT_EQ(sound.status, 200);
    EXPECT_EQ(sound.body, "RIFF-test");
    // A sound that was never written, an encoded parent-directory step, paths outside the page
    // folder and source files are all answered 404.
    for (const char* path : {"/sound/click2.wav", "/sound/..%2Fswitch.wav", "/../panels/panel.cfg",
                             "/sim/web/page/cockpit.js", "/CMakeLists.txt"})
        EXPECT_EQ(get(path).status, 404) << path;
}

TEST_F(CockpitApi, LiveFeedSendsTheStateThenEachCycle)
{
    std::string received;
    std::atomic<bool> connected{false};
    // The feed callback returns false once the update for cycle 3 arrives, which ends the Get; the
    // 5-second read timeout ends it if that update never comes.
    std::thread reader([&] {
        httplib::Client feed("127.0.0.1", port_);
        feed.set_read_timeout(5, 0);
        feed.Get("/api/events", [&](const char* data, std::size_t length) {
            received.append(data, length);
            // Set at the first chunk, so the main thread waits up to 100 × 20 ms for the feed to
            // open before writing and stepping; received is read only after the join.
            connected = true;
            return received.find("\"cycle\":3,") == std::string::npos;
        });
    });
    for (int i = 0; i < 100 && !connected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(post("/api/tokens", R"({"AIRSPEED":180})").status, 200);
    step(1);
    reader.join();
    // The feed starts with the whole state at cycle 2 and then sends an update for the step to
    // cycle 3.
    EXPECT_EQ(received.find("event: state\ndata: {\"cycle\":2,"), 0u) << received.substr(0, 100);
    EXPECT_NE(received.find("\"name\":\"AIRSPEED\",\"value\":180,\"by\":\"api\""), std::string::npos);
    EXPECT_NE(received.find("event: update\ndata: {\"cycle\":3,"), std::string::npos);
}

// ---------------------------------------------------------------- flight

// AIRSPEED 100 at 0 s, 200 at 10 s, 150 at 20 s: linear between.
class CockpitFlight : public CockpitApi {
protected:
    // AIRSPEED over time; between rows it is linear, so at 15 s it is 200 + (150 - 200) × 5 / 10 =
    // 175.
    virtual std::string flight_text() { return "time, AIRSPEED\n0, 100\n10, 200\n20, 150\n"; }
    // The file goes into sounds_, which SetUp creates before calling options() and TearDown
    // removes.
    std::optional<std::filesystem::path> flight() override
    {
        const std::filesystem::path file = sounds_ / "flight.csv";
        std::ofstream(file) << flight_text();
        return file;
    }
    // Reads the flight's position from the state, or -1 when the state has none.
    double position()
    {
        const std::regex found(R"("position":(-?[0-9.e+-]+))");
        std::smatch match;
        const std::string text = state();
        return std::regex_search(text, match, found) ? std::stod(match[1]) : -1;
    }
    void flight_request(const std::string& body, int status = 200)
    {
        const Reply reply = post("/api/flight", body);
        EXPECT_EQ(reply.status, status) << body << ": " << reply.body;
    }
};

TEST_F(CockpitFlight, SeekSetsTheTokensToTheFlightAtThatTime)
{
    // A loaded flight starts playing at position 0, its length the last row's time, 20.
    EXPECT_NE(state().find(R"("flight":{"file":"flight.csv","position":0,"length":20,"playing":true})"),
              std::string::npos)
        << state().substr(0, 200);
    const struct {
        double seek, airspeed;
    } cases[] = {
        {5, 150}, {15, 175}, {2.5, 125},  // backwards: the flight starts again
        {20, 150}, {0, 100},
    };
    for (const auto& c : cases) {
        // Seeking to 5 gives 100 + 100 × 5 / 10 = 150, and 2.5, behind 15, gives 125 after the
        // flight starts again.
        flight_request("{\"seek\":" + std::to_string(c.seek) + "}");
        EXPECT_DOUBLE_EQ(position(), c.seek);
        EXPECT_DOUBLE_EQ(token("AIRSPEED"), c.airspeed) << "at " << c.seek;
    }
}

TEST_F(CockpitFlight, PlayAdvancesTheFlightWithTheCyclesAndPauseHoldsIt)
{
    flight_request(R"({"seek":1})");
    // 18 cycles are one second, so from 1 s the flight reaches 2 s and AIRSPEED 100 + 100 × 2 / 10
    // = 120.
    step(18);
    EXPECT_DOUBLE_EQ(position(), 2);
    EXPECT_DOUBLE_EQ(token("AIRSPEED"), 120);

    flight_request(R"({"play":false})");
    step(18);
    EXPECT_DOUBLE_EQ(position(), 2);
    EXPECT_DOUBLE_EQ(token("AIRSPEED"), 120);

    flight_request(R"({"play":true})");
    // 36 cycles are two more seconds: 4 s and 140.
    step(36);
    EXPECT_DOUBLE_EQ(position(), 4);
    EXPECT_DOUBLE_EQ(token("AIRSPEED"), 140);

    // At its end the flight stops; playing again starts it and the gauges over.
    flight_request(R"({"seek":20})");
    // Seeking to the end stops the flight, and playing again puts it back at 0 with AIRSPEED 100
    // after one cycle.
    EXPECT_NE(state().find(R"("playing":false)"), std::string::npos);
    flight_request(R"({"play":true})");
    step(1);
    EXPECT_DOUBLE_EQ(position(), 0);
    EXPECT_DOUBLE_EQ(token("AIRSPEED"), 100);
}

// The flight's click at 5 s engages the autopilot.
class CockpitFlightWithClick : public CockpitFlight {
protected:
    // The press column names a gauge and a pixel in it; its row at 5 s clicks the autopilot master
    // button at (20, 20).
    std::string flight_text() override
    {
        return "time, AIRSPEED, press\n0, 100,\n5, 150, autopilot_master_button:20:20\n20, 150,\n";
    }
};

TEST_F(CockpitFlightWithClick, SeekingBackShowsThePanelAsItWasThen)
{
    flight_request(R"({"seek":2})");
    // The window's tag at 2 s, before the flight's click.
    const std::string then = cockpit_->window_png(0).etag;
    EXPECT_DOUBLE_EQ(token("AUTOPILOT_ACTIVE"), 0);

    flight_request(R"({"seek":10})");
    ASSERT_DOUBLE_EQ(token("AUTOPILOT_ACTIVE"), 1) << "the flight's click engaged it";
    // A named variable changed after the click; the step lets the window redraw with it.
    ASSERT_EQ(post("/api/named", R"({"pwrbtn":1})").status, 200);
    step(1);
    EXPECT_NE(cockpit_->window_png(0).etag, then);

    // Seeking backwards starts the flight and the gauges again, so the named variable is back to
    // 0, the autopilot is off, and the picture matches the one taken at 2 s.
    flight_request(R"({"seek":2})");
    EXPECT_DOUBLE_EQ(position(), 2);
    EXPECT_DOUBLE_EQ(token("AUTOPILOT_ACTIVE"), 0);
    EXPECT_NE(state().find(R"({"name":"pwrbtn","gauge":"weather_radar","value":0})"), std::string::npos)
        << "the gauges started again";
    EXPECT_EQ(cockpit_->window_png(0).etag, then);
}

TEST_F(CockpitFlightWithClick, RestartsFreeTheBitmapSurfacesOfTheGaugesTheyUnload)
{
    // Each backward seek loads the gauges again; the pictures of the old
    // ones' bitmaps must go with them.
    cockpit_->window_png(0);
    cockpit_->window_png(1);
    // Surfaces held once both windows have been drawn.
    const std::size_t held = cockpit_->bitmap_surfaces();
    ASSERT_GT(held, 0u);
    for (int restart = 0; restart < 3; ++restart) {
        flight_request(R"({"seek":10})");
        flight_request(R"({"seek":1})");
        // Right after a restart the old gauges' surfaces are gone, and drawing both windows again
        // holds no more than the first time.
        EXPECT_EQ(cockpit_->bitmap_surfaces(), 0u) << "after restart " << restart + 1;
        cockpit_->window_png(0);
        cockpit_->window_png(1);
        EXPECT_LE(cockpit_->bitmap_surfaces(), held) << "after restart " << restart + 1;
    }
}

TEST(CockpitSeek, ASeekLetsTheOtherRequestsInAndRefusesChangesUntilDone)
{
    // The seek's progress is reported while it has let go of the host: the
    // page and the API answer then, and changes wait for the seek to end.
    std::vector<int> reached;
    const std::filesystem::path dir = test::scratch_dir("seek");
    std::ofstream(dir / "flight.csv") << "time, AIRSPEED\n0, 100\n20, 150\n";
    // A cockpit of its own, without a sounds folder, so the callback can reach it while a seek
    // runs.
    sim::web::CockpitOptions seeking{.config = PANEL, .gauges_dir = PANEL_GAUGES_DIR, .paused = true, .flight = dir / "flight.csv"};
    sim::web::Cockpit* cockpit = nullptr;
    // Called with cycles done and the seek's target; only the first call tries the changes, so the
    // later calls just record progress.
    seeking.seek_progress = [&](int done, int target) {
        reached.push_back(done);
        EXPECT_LT(done, target);
        if (reached.size() > 1)
            return;
        EXPECT_NE(cockpit->panel_json().find("\"windows\""), std::string::npos);
        EXPECT_NE(cockpit->state_json().find("\"position\""), std::string::npos);
        // Each change is refused with Busy naming the seek; a change that returns is a failure.
        for (const std::function<void()>& change : std::initializer_list<std::function<void()>>{
                 [&] { cockpit->click(0, 310, 30, 1); }, [&] { cockpit->set_tokens({{"AIRSPEED", 1}}); },
                 [&] { cockpit->set_named({{"loccall", 1}}); }, [&] { cockpit->seek_flight(1); },
                 [&] { cockpit->play_flight(true); }}) {
            try {
                change();
                ADD_FAILURE() << "a change was made in the middle of a seek";
            } catch (const sim::web::Busy& busy) {
                EXPECT_NE(std::string(busy.what()).find("seeking"), std::string::npos) << busy.what();
            }
        }
        cockpit->release();  // the button may always come up
    };
    sim::web::Cockpit seeker(seeking);
    cockpit = &seeker;
    seeker.seek_flight(15);
    // Fifteen seconds at 18 cycles each, plus one: 271 cycles, so progress is reported (271 - 1) /
    // SEEK_CYCLES_AT_A_TIME times, at each whole multiple of it.
    const int target = 15 * 18 + 1;
    ASSERT_EQ(reached.size(), std::size_t((target - 1) / sim::web::Cockpit::SEEK_CYCLES_AT_A_TIME));
    for (std::size_t i = 0; i < reached.size(); ++i)
        EXPECT_EQ(reached[i], int(i + 1) * sim::web::Cockpit::SEEK_CYCLES_AT_A_TIME);
    EXPECT_NE(seeker.state_json().find("\"position\":15,"), std::string::npos);
    // Once the seek returns, changes are taken again.
    EXPECT_NO_THROW(seeker.set_tokens({{"AIRSPEED", 1}})) << "done seeking";
}

TEST(CockpitFlightRestart, AGaugeThatCannotLoadAgainLeavesACockpitThatRefusesRequests)
{
    const std::filesystem::path dir = test::scratch_dir("restart");
    std::filesystem::create_directories(dir / "gauges");
    // A private copy of the gauges, so one can be removed without touching the shared folder.
    for (const auto& entry : std::filesystem::directory_iterator(PANEL_GAUGES_DIR))
        std::filesystem::copy_file(entry.path(), dir / "gauges" / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "flight.csv") << "time, AIRSPEED\n0, 100\n20, 150\n";
    {
        sim::web::Cockpit cockpit({.config = PANEL, .gauges_dir = dir / "gauges", .paused = true, .flight = dir / "flight.csv"});
        // Seeking forward keeps the loaded gauges; seeking back to 5 restarts them and must load
        // course_selector again, which is gone.
        cockpit.seek_flight(10);
        std::filesystem::remove(dir / "gauges" / "course_selector.gau");
        EXPECT_THROW(cockpit.seek_flight(5), sim::PanelConfigError);  // no such gauge module
        // After the failed restart every request throws the same error instead of using the
        // half-loaded panel.
        for (const std::function<void()>& request : std::initializer_list<std::function<void()>>{
                 [&] { cockpit.state_json(); }, [&] { cockpit.window_png(0); }, [&] { cockpit.step(1); },
                 [&] { cockpit.seek_flight(15); }}) {
            try {
                request();
                ADD_FAILURE() << "a cockpit without its panel answered";
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("could not be started again"), std::string::npos) << error.what();
            }
        }
    }
}

TEST_F(CockpitFlight, MalformedFlightRequestsChangeNothing)
{
    flight_request(R"({"seek":3})");
    // Missing keys, a non-boolean play, a seek before 0 or past the length of 20, a string or null
    // seek, both keys at once, an unknown key and an array are all refused.
    for (const char* body : {R"({})", R"({"play":1})", R"({"seek":-1})", R"({"seek":20.5})", R"({"seek":"5"})",
                             R"({"seek":null})", R"({"play":true,"seek":1})", R"({"speed":2})", R"([1])"})
        flight_request(body, 400);
    EXPECT_DOUBLE_EQ(position(), 3);
    // At 3 s AIRSPEED is 100 + 100 × 3 / 10 = 130, unchanged by the refused requests.
    EXPECT_DOUBLE_EQ(token("AIRSPEED"), 130);
    EXPECT_NE(state().find(R"("playing":true)"), std::string::npos);
}

TEST_F(CockpitApi, WithoutAFlightTheFlightRequestIsRefused)
{
    EXPECT_NE(state().find(R"("flight":null)"), std::string::npos);
    EXPECT_EQ(post("/api/flight", R"({"play":true})").status, 400);
}

TEST(CockpitFlightFile, FlightsLongerThanASeekMayReplayAreRefused)
{
    const std::filesystem::path dir = test::scratch_dir("long_flight");
    const struct {
        const char* last_row;
        bool taken;
    } cases[] = {{"43200, 100", true}, {"43200.5, 100", false}, {"360000, 100", false}};
    for (const auto& c : cases) {
        const std::filesystem::path file = dir / "flight.csv";
        std::ofstream(file) << "time, AIRSPEED\n0, 100\n" << c.last_row << "\n";
        try {
            sim::web::Cockpit cockpit({.config = PANEL, .gauges_dir = PANEL_GAUGES_DIR, .paused = true, .flight = file});
            EXPECT_TRUE(c.taken) << c.last_row;
        } catch (const sim::FlightError& error) {
            EXPECT_FALSE(c.taken) << c.last_row << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find("flights of up to 12 hours"), std::string::npos) << error.what();
        }
    }
}

TEST(CockpitFlightFile, BadFlightStopsTheCockpitNamingFileLineAndColumn)
{
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("bad_flight_" + std::to_string(getpid()) + ".csv");
    std::ofstream(file) << "time, AIRSPEED\n0, 100\n1, 2, 3\n";
    try {
        sim::web::Cockpit cockpit({.config = PANEL, .gauges_dir = PANEL_GAUGES_DIR, .flight = file});
        ADD_FAILURE() << "a ragged row was taken";
    } catch (const sim::FlightError& error) {
        EXPECT_NE(std::string(error.what()).find(file.string() + ":3:"), std::string::npos) << error.what();
    }
    std::filesystem::remove(file);
}

}  // namespace
