// A long mixed load on `panelsim serve --flight`: clicks, token and named
// writes, cycles, seeks and window pictures from several clients at once,
// with the server's resident memory sampled all along. Passes when the
// resident size stays within --max-growth of its size after the first
// minute and the server answered every request as it should.
//
//   bench_serve_soak --panelsim build/linux/sim/panelsim --gauges build/linux/gauges \
//       --panel panels/panel.cfg --flight flights/flight.csv --seconds 1800
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Defaults for any flag not given. max_growth is a fraction: 0.10 lets the peak resident size be
// at most 10% above its size at the one-minute sample.
struct Options {
    std::string panelsim = "build/linux/sim/panelsim";
    std::string gauges = "build/linux/gauges";
    std::string panel = "panels/panel.cfg";
    std::string flight = "flights/flight.csv";
    int seconds = 1800;
    int clients = 6;
    double max_growth = 0.10;
};

// The server as a child process whose first line of output names its address.
struct Server {
    pid_t pid = -1;
    int port = 0;
};

// Starts panelsim with --port 0 so the server picks a free port. The port is read from the first
// ":digits/" in the server's first output line, so a line containing ":41873/" gives 41873. It
// throws if there is no pipe or no match.
Server start_server(const Options& options)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("no pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(options.panelsim.c_str(), options.panelsim.c_str(), "serve", options.panel.c_str(), "--gauges",
              options.gauges.c_str(), "--flight", options.flight.c_str(), "--port", "0", (char*)nullptr);
        _exit(127);
    }
    // The parent closes its write end so that read reports end-of-file when the server exits,
    // instead of waiting forever.
    close(out[1]);
    std::string line;
    char c;
    // Reading one byte at a time stops exactly at the first newline. If the server exits before
    // writing one, the partial line fails the regex below.
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    // Keep the pipe open (the server's later lines go nowhere) but drained.
    std::thread([fd = out[0]] {
        char buffer[4096];
        // Without this reader, the server would block on its own writes once the pipe buffer
        // filled.
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        close(fd);
    }).detach();
    std::smatch match;
    if (!std::regex_search(line, match, std::regex(R"(:(\d+)/)")))
        throw std::runtime_error("panelsim serve did not start: " + line);
    return {pid, std::stoi(match[1])};
}

// Parses the VmRSS line of /proc/<pid>/status; stol skips the spaces and stops at " kB". It
// returns -1 once the process is gone, which main takes as the server's death.
long resident_kb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return -1;
}

struct Click {
    int window, x, y;
};

// What the panel offers: click-area centres, tokens, named variables, windows.
struct Targets {
    std::vector<Click> clicks;
    std::vector<int> windows;
    std::vector<std::pair<std::string, bool>> tokens;  // name, bcd
    std::vector<std::string> named;
    // Flight length, the upper bound for random seeks.
    double length = 0;
};

// Read once, before any load starts. Each click target is the centre of an area, truncated: x 10
// and width 21 give 20. The token with id 1 is left out of the writable tokens.
Targets targets_of(httplib::Client& client)
{
    Targets targets;
    const auto panel = nlohmann::json::parse(client.Get("/api/panel")->body);
    for (const auto& window : panel["windows"]) {
        targets.windows.push_back(window["number"]);
        for (const auto& gauge : window["gauges"])
            for (const auto& area : gauge["areas"])
                targets.clicks.push_back({window["number"], int(area["x"].get<double>() + area["width"].get<double>() / 2),
                                          int(area["y"].get<double>() + area["height"].get<double>() / 2)});
    }
    const auto state = nlohmann::json::parse(client.Get("/api/state")->body);
    for (const auto& token : state["tokens"])
        if (token["id"] != 1)
            targets.tokens.emplace_back(token["name"], token["bcd"]);
    for (const auto& named : state["named"])
        targets.named.push_back(named["name"]);
    targets.length = state["flight"]["length"];
    return targets;
}

// Shared by every client thread, and the mutex guards the map. Status 0 stands for a request with
// no answer.
struct Tally {
    std::mutex mutex;
    std::map<std::string, std::map<int, long>> answers;  // by request kind, then status
    void count(const std::string& kind, int status)
    {
        std::lock_guard lock(mutex);
        ++answers[kind][status];
    }
};

// Each thread has its own client and a generator seeded from its index. stop is checked only
// between requests, so a thread may first finish a request that can wait up to the 60-second read
// timeout.
void load(int port, const Targets& targets, unsigned seed, const std::atomic<bool>& stop, Tally& tally)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    std::mt19937 random(seed);
    // pick takes an index modulo the list's size, so each list it is used on must be non-empty.
    const auto pick = [&](auto& list) -> auto& { return list[random() % list.size()]; };
    const auto post = [&](const std::string& kind, const std::string& path, const nlohmann::json& body) {
        const auto result = client.Post(path, body.dump(), "application/json");
        tally.count(kind, result ? result->status : 0);
    };
    while (!stop) {
        // Out of 100: 30 clicks, 15 token writes, 10 named writes, 7 clock-and-cycles runs, 5
        // seeks, 2 play switches, 21 window pictures and 10 plain reads.
        const int choice = int(random() % 100);
        if (choice < 30) {
            const Click& c = pick(targets.clicks);
            post("click", "/api/click", {{"window", c.window}, {"x", c.x}, {"y", c.y}, {"hold", 1 + random() % 4}});
        } else if (choice < 45) {
            const auto& [name, bcd] = pick(targets.tokens);
            // BCD tokens get a raw 16-bit integer from 0 to 0xFFFF; other tokens get a value
            // between -500 and 500.
            const double value = bcd ? double(random() % 0x10000) : std::uniform_real_distribution(-500.0, 500.0)(random);
            post("tokens", "/api/tokens", {{name, value}});
        } else if (choice < 55) {
            post("named", "/api/named", {{pick(targets.named), random() % 3}});
        } else if (choice < 62) {
            // Single cycles need the clock stopped; another client may start it meanwhile.
            post("clock", "/api/clock", {{"paused", true}});
            post("cycles", "/api/cycles", {{"count", 1 + random() % 20}});
            post("clock", "/api/clock", {{"paused", false}});
        } else if (choice < 67) {
            post("seek", "/api/flight",
                 {{"seek", std::uniform_real_distribution(0.0, targets.length)(random)}});
        } else if (choice < 69) {
            // Play is asked for three times in four.
            post("play", "/api/flight", {{"play", random() % 4 != 0}});
        } else if (choice < 90) {
            char path[32];
            // Window numbers are zero-padded to two digits, so window 3 is /window/03.png.
            std::snprintf(path, sizeof path, "/window/%02d.png", pick(targets.windows));
            const auto result = client.Get(path);
            tally.count("window", result ? result->status : 0);
        } else {
            const auto result = client.Get(random() % 2 ? "/api/state" : "/api/panel");
            tally.count("read", result ? result->status : 0);
        }
    }
}

// An answer the server owes: 200, or 409 while a seek runs or presses
// wait; /api/cycles may find the clock started by another client (400).
bool expected(const std::string& kind, int status)
{
    return status == 200 || status == 409 || (kind == "cycles" && status == 400);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    // Flags are read in pairs, so a trailing flag with no value is ignored. An unknown flag exits
    // with 2.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--panelsim") options.panelsim = value;
        else if (key == "--gauges") options.gauges = value;
        else if (key == "--panel") options.panel = value;
        else if (key == "--flight") options.flight = value;
        else if (key == "--seconds") options.seconds = std::stoi(value);
        else if (key == "--clients") options.clients = std::stoi(value);
        else if (key == "--max-growth") options.max_growth = std::stod(value);
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    const Server server = start_server(options);
    httplib::Client probe("127.0.0.1", server.port);
    const Targets targets = targets_of(probe);

    std::atomic<bool> stop{false};
    Tally tally;
    std::vector<std::thread> clients;
    for (int c = 0; c < options.clients; ++c)
        clients.emplace_back(load, server.port, std::cref(targets), unsigned(c + 1), std::cref(stop), std::ref(tally));

    const auto start = std::chrono::steady_clock::now();
    long after_first_minute = -1, most = 0, last = 0;
    // Samples are taken every 5 s on a schedule counted from start, so slow samples do not push
    // later ones back. The loop ends at the first multiple of 5 that reaches --seconds.
    for (int second = 5;; second += 5) {
        std::this_thread::sleep_until(start + std::chrono::seconds(second));
        last = resident_kb(server.pid);
        if (last < 0)
            break;  // the server died
        if (second >= 60 && after_first_minute < 0)
            after_first_minute = last;
        // Only samples from the one-minute mark onward count toward the peak. With 200000 KB at 60
        // s and a peak of 215000 KB, growth is 0.075, which passes the 0.10 default.
        most = std::max(most, second >= 60 ? last : 0L);
        if (second % 60 == 0)
            std::printf("%5d s  resident %ld KB\n", second, last), std::fflush(stdout);
        if (second >= options.seconds)
            break;
    }
    stop = true;
    for (std::thread& client : clients)
        client.join();
    // Liveness is checked before SIGINT, because the signal is about to end the server anyway.
    const bool alive = resident_kb(server.pid) > 0;
    kill(server.pid, SIGINT);
    waitpid(server.pid, nullptr, 0);

    bool answered = true;
    long requests = 0;
    for (const auto& [kind, statuses] : tally.answers)
        for (const auto& [status, count] : statuses) {
            requests += count;
            std::printf("%-8s %3d  %ld\n", kind.c_str(), status, count);
            answered = answered && expected(kind, status);
        }
    // With no sample from after the first minute, because the run was shorter or the server died,
    // growth is 1, which fails any limit below 100%.
    const double growth = after_first_minute > 0 ? double(most - after_first_minute) / after_first_minute : 1;
    std::printf("%ld requests; resident %ld KB after the first minute, at most %ld KB after it, %ld KB at the end: "
                "growth %.1f%% (limit %.0f%%)\n",
                requests, after_first_minute, most, last, growth * 100, options.max_growth * 100);
    if (!alive)
        std::printf("the server died\n");
    // Passes only if the server stayed alive, every status was one it owes, and growth is within
    // the limit.
    return alive && answered && growth <= options.max_growth ? 0 : 1;
}
