// panelsim render and panelsim panel: pictures of gauges and panel windows
// after their first draw.
#include <system_error>

#include "sim/cli/commands.h"
#include "sim/cli/command_table.h"
#include "sim/cli/gauge_profile.h"
#include "sim/host/gauge_bitmaps.h"
#include "sim/host/host.h"
#include "sim/render/render.h"
#include "sim/render/panel.h"
#include "sim/flight/token_file.h"

namespace sim {

namespace {

// Applies the writes in list order, one set_token call per entry, so an id listed twice is set
// twice and the later value is the one set last.
void set_tokens(Host& host, const std::vector<TokenWrite>& writes)
{
    for (const TokenWrite& write : writes) {
        host.set_token(write.id, write.value);
    }
}

TokenFile settings_of(const std::optional<std::filesystem::path>& file)
{
    // Without a --tokens file an empty TokenFile is used, so start_for_picture sets no tokens
    // before start.
    return file ? read_token_file(*file) : TokenFile{};
}

// The first cycle ends with the first draw and its initialisations; the
// file's named variables are written after it, and the pictures show the
// cycle after that.
void start_for_picture(Host& host, const TokenFile& settings)
{
    // The file's tokens are set before start, so their values are already in the host when the
    // gauges start and draw for the first time.
    set_tokens(host, settings.tokens);
    host.start();
    host.run_cycle();
    write_named(settings, host);
    host.run_cycle();
}

// Problems with what the user gave: exit status 2.
struct BadInput : InputError {
    using InputError::InputError;
};

void make_directory(const std::filesystem::path& directory)
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // create_directories reports failure through the error code instead of throwing, and a folder
    // that already exists is no error; a failure becomes BadInput, so the command exits with
    // status 2.
    if (error)
        throw BadInput(directory.string() + ": cannot make the directory (" + error.message() + ")");
}

}  // namespace

int render_command(const RenderOptions& options, std::ostream& out, std::ostream&)
{
    // The command row already asks for at least one operand; this check also covers callers such
    // as tests that call render_command directly.
    if (options.gauges.empty())
        throw BadInput("render needs at least one gauge");
    const TokenFile settings = settings_of(options.tokens);
    Host host({.gauges_dir = options.gauges_dir});
    for (const std::string& name : options.gauges) {
        // find sees the gauges this loop has already loaded, so a name given twice is rejected at
        // its second mention before it is loaded again.
        if (host.find(name))
            throw BadInput("gauge " + name + " is named twice");
        check_gauge_exists(options.gauges_dir, name);
        const Gauge& gauge = host.load(name);
        // The background bitmap sets the picture size, so every gauge is checked here before any
        // folder is made or any cycle is run.
        if (!gauge_bitmap_size(gauge))
            throw BadInput(gauge.module->path().string() + ": the module holds no background bitmap to draw on");
    }
    // The folder is made only after every gauge has loaded and passed its checks, so bad gauge
    // input leaves nothing on disk.
    make_directory(options.out_dir);
    start_for_picture(host, settings);
    Renderer renderer;
    for (const auto& gauge : host.gauges()) {
        const std::filesystem::path file = options.out_dir / (gauge->name() + ".png");
        // Lighting is read from the tokens as they stand after the second cycle; each path is
        // printed so the caller can find the pictures.
        renderer.render(*gauge, lighting_of(host.tokens())).write_png(file);
        out << file.string() << "\n";
    }
    return 0;
}

int panel_command(const PanelOptions& options, std::ostream& out, std::ostream& err)
{
    PanelConfig config = read_panel_config(options.config);
    const TokenFile settings = settings_of(options.tokens);
    Host host({.gauges_dir = options.gauges_dir});
    prepare_panel(config, host);
    // Faults go to err as warnings only: the windows that were prepared are still drawn.
    print_faults(config, err);
    // A bare FILE.png has no parent path and needs no folder.
    if (options.out.has_parent_path())
        make_directory(options.out.parent_path());
    start_for_picture(host, settings);
    Renderer renderer;
    for (std::size_t i = 0; i < config.windows.size(); ++i) {
        // As the help text says, index 0 gives FILE.png and the other windows give FILE_NN.png.
        const std::filesystem::path file = window_picture_path(options.out, config, i);
        compose_window(config.windows[i], host, renderer, lighting_of(host.tokens())).write_png(file);
        out << file.string() << "\n";
    }
    return 0;
}

namespace {

std::optional<std::filesystem::path> tokens_option(const Invocation& invocation)
{
    if (std::optional<std::string> file = invocation.value("--tokens"))
        return *file;
    return std::nullopt;
}

int render_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    return render_command({.gauges_dir = invocation.gauges_dir(),
                           .gauges = invocation.operands,
                           .out_dir = *invocation.value("--out"),
                           .tokens = tokens_option(invocation)},
                          out, err);
}

int panel_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    // The panel row allows exactly one operand, so operands[0] is always there.
    return panel_command({.config = invocation.operands[0],
                          .gauges_dir = invocation.gauges_dir(),
                          .out = *invocation.value("--out"),
                          .tokens = tokens_option(invocation)},
                         out, err);
}

}  // namespace

Command render_command_row()
{
    // The row ties the name, the operand limits and the options to render_from_command_line; its
    // help text describes the two cycles that start_for_picture runs.
    return {
        .name = "render",
        .summary = "draw gauges after their first draw, one PNG each",
        .operands = "GAUGE...",
        .min_operands = 1,
        .max_operands = -1,
        .options = {GAUGES_OPTION, {"--out", "OUTDIR", "the folder for <gauge>.png", true}, TOKENS_OPTION},
        .help = "Loads and starts the gauges, runs two cycles (the first draw, then one more)\n"
                "and draws each to OUTDIR/<gauge>.png at the size of its background bitmap.\n",
        .run = render_from_command_line,
    };
}

Command panel_command_row()
{
    // min_operands and max_operands are both 1, which panel_from_command_line relies on when it
    // reads operands[0].
    return {
        .name = "panel",
        .summary = "compose the windows of a panel configuration into PNGs",
        .operands = "PANEL.cfg",
        .min_operands = 1,
        .max_operands = 1,
        .options = {GAUGES_OPTION, {"--out", "FILE.png", "the picture of the first window", true},
                    TOKENS_OPTION},
        .help = "Composes the windows of a panel configuration after two cycles: the first\n"
                "window to FILE.png, window NN of the others to FILE_NN.png. Windows and\n"
                "gauges are those the simulator would create and load ([Window Titles],\n"
                "gauge00, gauge01, ... up to the first missing number); what it would drop\n"
                "is warned about with file and line (panelsim lint tells everything).\n",
        .run = panel_from_command_line,
    };
}

}  // namespace sim
