// Every file a command reads on the user's word is a bounded regular file:
// a folder, a FIFO, a device or a file past its cap in any role ends the
// command at once with exit status 2 and a message naming the file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "sim/base/file_reading.h"
#include "sim/cli/command_line.h"
#include "tests/support/refused_files.h"
#include "tests/support/scratch_dir.h"

namespace {

using Arguments = std::vector<std::string>;

// One file a command reads, and the command line that makes it read it.
struct Role {
    const char* what;
    // The kind supplies the size cap used to make an oversized file and the name every refusal
    // message must contain.
    sim::FileKind kind;
    const char* name;  // where the file is made in the case's folder
    // Found by its name (a flight's callouts, a folder's module), so
    // /dev/zero is linked to rather than named.
    bool found_by_name;
    // Builds the command line from the case's folder and the refused file's path. Roles found by
    // name ignore the path, because the command finds the file in the folder itself.
    std::function<Arguments(const std::filesystem::path& dir, const std::string& file)> arguments;
};

// Drops one trailing line feed, then takes what follows the last one. With no line feed left,
// rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned.
std::string last_line(const std::string& text)
{
    const std::string trimmed = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

// Crosses every role with four refused forms, each in its own numbered folder, so no case sees
// another case's files.
TEST(InputFiles, EveryRefusedFileInEveryRoleExits2NamingIt)
{
    const std::filesystem::path dir = test::scratch_dir("input_files");
    const std::string panel = (dir / "panel.cfg").string();
    std::ofstream(panel) << "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=200,200\n"
                            "gauge00=gear_lever!gear_lever, 0, 0\n";
    // A good scenario and flight, for the roles that refuse another file.
    auto scenario = [](const std::filesystem::path& at) {
        std::ofstream(at / "call.toml") << "gauges = [\"gear_lever\"]\n[[step]]\ncycles = 1\n";
        return (at / "call.toml").string();
    };
    auto flight = [](const std::filesystem::path& at) {
        std::ofstream(at / "roll.csv") << "time,AIRSPEED\n0,0\n1,0\n";
        return (at / "roll.csv").string();
    };
    const Role roles[] = {
        {"run's scenario", sim::SCENARIO_FILE, "scenario.toml", false,
         [](auto&, const std::string& file) { return Arguments{"run", file}; }},
        {"run's expected callouts", sim::CALLOUTS_FILE, "call.callouts", true,
         [&](auto& at, auto&) {
             return Arguments{"run", scenario(at), "--panel", panel, "--report", (at / "call.html").string()};
         }},
        {"fly's flight", sim::FLIGHT_FILE, "flight.csv", false,
         [&](auto&, const std::string& file) { return Arguments{"fly", file, "--panel", panel}; }},
        {"fly's expected callouts", sim::CALLOUTS_FILE, "roll.callouts", true,
         [&](auto& at, auto&) {
             return Arguments{"fly", flight(at), "--panel", panel, "--report", (at / "roll.html").string()};
         }},
        {"render's token file", sim::TOKEN_FILE, "tokens.toml", false,
         [](auto& at, const std::string& file) {
             return Arguments{"render", "gear_lever", "--out", (at / "pictures").string(), "--tokens", file};
         }},
        {"panel's token file", sim::TOKEN_FILE, "tokens.toml", false,
         [&](auto& at, const std::string& file) {
             return Arguments{"panel", panel, "--out", (at / "panel.png").string(), "--tokens", file};
         }},
        {"serve's token file", sim::TOKEN_FILE, "tokens.toml", false,
         [&](auto&, const std::string& file) { return Arguments{"serve", panel, "--port", "0", "--tokens", file}; }},
        {"serve's flight", sim::FLIGHT_FILE, "flight.csv", false,
         [&](auto&, const std::string& file) { return Arguments{"serve", panel, "--port", "0", "--flight", file}; }},
        {"panel's panel file", sim::PANEL_FILE, "panel.cfg", false,
         [](auto& at, const std::string& file) {
             return Arguments{"panel", file, "--out", (at / "panel.png").string()};
         }},
        {"run's panel file", sim::PANEL_FILE, "panel.cfg", false,
         [&](auto& at, const std::string& file) {
             return Arguments{"run", scenario(at), "--panel", file, "--report", (at / "call.html").string()};
         }},
        {"fly's panel file", sim::PANEL_FILE, "panel.cfg", false,
         [&](auto& at, const std::string& file) { return Arguments{"fly", flight(at), "--panel", file}; }},
        {"serve's panel file", sim::PANEL_FILE, "panel.cfg", false,
         [](auto&, const std::string& file) { return Arguments{"serve", file, "--port", "0"}; }},
        {"lint's panel file", sim::PANEL_FILE, "panel.cfg", false,
         [](auto&, const std::string& file) { return Arguments{"lint", file}; }},
        {"list's modules", sim::MODULE_FILE, "gear_lever.gau", true,
         [](auto& at, auto&) { return Arguments{"list", "--gauges", at.string()}; }},
        {"list's gauge", sim::MODULE_FILE, "gear_lever.gau", true,
         [](auto& at, auto&) { return Arguments{"list", "gear_lever", "--gauges", at.string()}; }},
        {"tokens' modules", sim::MODULE_FILE, "gear_lever.gau", true,
         [](auto& at, auto&) { return Arguments{"tokens", "--gauges", at.string()}; }},
        {"keys' modules", sim::MODULE_FILE, "gear_lever.gau", true,
         [](auto& at, auto&) { return Arguments{"keys", "--gauges", at.string()}; }},
        {"render's gauge", sim::MODULE_FILE, "gear_lever.gau", true,
         [](auto& at, auto&) {
             return Arguments{"render", "gear_lever", "--gauges", at.string(), "--out", (at / "pictures").string()};
         }},
        {"run's gauge", sim::MODULE_FILE, "gear_lever.gau", true,
         [&](auto& at, auto&) { return Arguments{"run", scenario(at), "--gauges", at.string()}; }},
    };
    int case_number = 0;
    for (const Role& role : roles)
        for (const test::Refused refused :
             {test::Refused::folder, test::Refused::fifo, test::Refused::device, test::Refused::too_large}) {
            const std::filesystem::path at = dir / std::to_string(++case_number);
            std::filesystem::create_directories(at);
            std::string file = (at / role.name).string();
            // Roles that take a path are handed /dev/zero as their device. Roles that find the
            // file by name get one made in the folder by make_refused.
            if (refused == test::Refused::device && !role.found_by_name)
                file = "/dev/zero";
            else
                test::make_refused(file, refused, role.kind.max_bytes);
            const Arguments arguments = role.arguments(at, file);
            SCOPED_TRACE(std::string(role.what) + " is " + test::refused_name(refused) + ": panelsim " +
                         arguments[0] + " ... " + file);
            std::ostringstream out, err;
            // A FIFO with no writer can block a reader, so each case runs under the guard to keep
            // one such case from stalling the whole run.
            const test::HangGuard guard(60);
            EXPECT_EQ(sim::panelsim_main(arguments, out, err), 2);
            // Some messages say more first: the command (list, tokens, keys),
            // the scenario line that names the gauge (run).
            const std::string message = last_line(err.str());
            EXPECT_TRUE(message.starts_with("panelsim")) << message;
            // The message must name the file followed by a colon and say which kind of file it
            // was.
            EXPECT_NE(message.find(file + ": "), std::string::npos) << message;
            EXPECT_NE(message.find(std::string(role.kind.name)), std::string::npos) << message;
            // Nothing may reach stdout: the refusal has to come before any cycle or listing.
            EXPECT_EQ(out.str(), "") << "stopped before the first cycle";
        }
}

}  // namespace
