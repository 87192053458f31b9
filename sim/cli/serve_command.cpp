// panelsim serve: the panel live in a browser, until interrupted.
#include <malloc.h>
#include <pthread.h>

#include <csignal>
#include <cstdlib>

#include "sim/cli/command_table.h"
#include "sim/cli/commands.h"
#include "sim/cli/recording.h"
#include "sim/base/input_error.h"
#include "sim/base/text_reading.h"
#include "sim/loader/module.h"
#include "sim/flight/flight.h"
#include "sim/render/panel.h"
#include "sim/flight/token_file.h"
#include "sim/web/cockpit.h"
#include "sim/web/server.h"

namespace sim {

int serve_command(const ServeOptions& options, std::ostream& out, std::ostream& err)
{
    // Every server thread that restarts the panel or encodes a picture would
    // otherwise get a malloc arena of its own, each keeping tens of megabytes
    // of freed memory. The cockpit's work runs under its one lock, so one
    // arena costs no speed.
    mallopt(M_ARENA_MAX, 1);
    // Every thread started from here on leaves SIGINT and SIGTERM to the
    // sigwait below, which closes the server in order.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // The cockpit is built inside try so that errors from loading the panel, gauges, tokens or
    // flight become an exit status instead of ending the process.
    std::unique_ptr<web::Cockpit> cockpit;
    try {
        cockpit = std::make_unique<web::Cockpit>(web::CockpitOptions{
            .config = options.config,
            .gauges_dir = options.gauges_dir,
            .sounds_dir = options.sounds,
            .tokens = options.tokens,
            .flight = options.flight,
        });
    } catch (const std::exception& error) {
        err << "panelsim: " << error.what() << "\n";
        // Input error types give status 2 and anything else gives 1: a ModuleError from a broken
        // gauge gives 2, and a std::bad_alloc gives 1.
        const bool bad_input = dynamic_cast<const InputError*>(&error) || dynamic_cast<const PanelConfigError*>(&error) ||
                               dynamic_cast<const ModuleError*>(&error) || dynamic_cast<const TokenFileError*>(&error) ||
                               dynamic_cast<const FlightError*>(&error);
        return bad_input ? 2 : 1;
    }
    try {
        // print_faults can itself throw PanelConfigError, which is also treated as bad input.
        print_faults(cockpit->panel_config(), err);
    } catch (const PanelConfigError& error) {
        err << "panelsim: " << error.what() << "\n";
        return 2;
    }
    web::CockpitServer server(*cockpit, options.listen);
    // A failed bind gives status 2 before any thread is started or the clock runs.
    if (!server.bind(options.port)) {
        err << "panelsim: cannot listen on " << options.listen << " port " << options.port << "\n";
        return 2;
    }
    // The server starts before the clock, and at shutdown it is stopped first, the reverse order.
    server.start();
    cockpit->start_clock();
    out << "panelsim: the cockpit is at " << server.url() << " (Ctrl-C stops it)" << std::endl;

    int signal = 0;
    // Because SIGINT and SIGTERM are blocked in every thread, they are queued instead of ending
    // the process, and this call returns once one arrives; which signal it was is not used.
    sigwait(&stop_signals, &signal);
    out << "panelsim: stopping" << std::endl;
    server.stop();
    cockpit->stop_clock();
    return 0;
}

namespace {

int serve_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    // --sounds falls back to PANEL_SOUND_DIR, while --tokens and --flight stay empty optionals
    // when not given.
    ServeOptions options{.config = invocation.operands[0],
                         .gauges_dir = invocation.gauges_dir(),
                         .sounds = invocation.value("--sounds").value_or(PANEL_SOUND_DIR),
                         .tokens = invocation.value("--tokens"),
                         .flight = invocation.value("--flight")};
    // Without --listen or --port, options keeps the defaults set in ServeOptions.
    if (std::optional<std::string> listen = invocation.value("--listen"))
        options.listen = *listen;
    if (std::optional<std::string> port = invocation.value("--port")) {
        const std::optional<long> number = loose_whole_number(*port);
        // The range is checked on the long value before the narrowing cast: "8080" and "0" pass,
        // while "-1" and "70000" give status 2.
        if (!number || *number < 0 || *number > 65535) {
            err << "panelsim: --port needs a port number from 0 (any free one) to 65535\n";
            return 2;
        }
        options.port = int(*number);
    }
    return serve_command(options, out, err);
}

}  // namespace

Command serve_command_row()
{
    // The row requires exactly one operand, the panel configuration, which serve_from_command_line
    // reads as operands[0].
    return {
        .name = "serve",
        .summary = "run the panel live in a browser, clickable, with its tokens and log beside it",
        .operands = "PANEL.cfg",
        .min_operands = 1,
        .max_operands = 1,
        .options = {GAUGES_OPTION,
                    TOKENS_OPTION,
                    {"--flight", "FLIGHT.csv", "play this recorded flight over the panel, with play, pause and seek on the page"},
                    {"--port", "N", "the port to serve on (default 8018; 0: any free one)"},
                    {"--listen", "ADDRESS", "serve on this address instead of 127.0.0.1 (anyone who reaches it can drive the panel)"},
                    SOUNDS_OPTION},
        .help = "Runs the panel's gauges at 18 cycles a second with the systems model answering\n"
                "their key events, and serves the cockpit page at http://127.0.0.1:N/: the\n"
                "windows drawn live, the mouse forwarded to the gauges' areas, every token\n"
                "the panel reads (editable), named variables, the log of key events, sounds\n"
                "and token changes, day and night lighting, pause and single cycles. With\n"
                "--flight it plays a recorded flight (as `fly` reads it) over the panel,\n"
                "with play, pause and a time slider on the page. The\n"
                "JSON API under the page is described in docs/cockpit.md. Ctrl-C stops it.\n",
        .run = serve_from_command_line,
    };
}

}  // namespace sim
