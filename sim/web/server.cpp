/*
 * Serves the cockpit page and its JSON API over a GuardedHttpServer. The constructor sizes the
 * thread pool, caps bodies and sets default headers, then routes() registers each handler with the
 * server and in methods_. A pre-routing handler uses methods_ to refuse wrong methods before any
 * body is read, and checks Host on loopback and Origin and Content-Type on posts. API handlers are
 * wrapped by guarded, which turns their exceptions into 400, 409 or 500 answers. bind must come
 * before start, which runs the server on its own thread until stop.
 */
#include "sim/web/server.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "sim/web/cockpit.h"
#include "sim/web/guarded_http_server.h"
#include "sim/web/page_files.h"
#include "sim/web/request_json.h"
#include "sim/web/route_methods.h"

namespace sim::web {

namespace {

using httplib::Request;
using httplib::Response;

constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;
constexpr auto FEED_WAIT = std::chrono::milliseconds(500);
constexpr int FEED_WAITS_PER_KEEPALIVE = 30;
// Live feeds and connections slow to send their headers together leave this
// many threads for the page and the API.
constexpr int FREE_THREADS = 8;
// Even with MAX_STREAMS feeds open and MAX_WAITING slow connections held, FREE_THREADS workers
// remain for other requests.
constexpr int THREADS = CockpitServer::MAX_STREAMS + GuardedHttpServer::MAX_WAITING + FREE_THREADS;

void reply_json(Response& res, const std::string& json) { res.set_content(json, "application/json"); }

template <typename Work>
httplib::Server::Handler guarded(Work work)
{
    return [work](const Request& req, Response& res) {
        try {
            work(req, res);
        } catch (const BadRequest& error) {
            // BadRequest is a std::exception, so it must be caught before the last clause, which
            // would answer 500.
            answer_plain(res, 400, error.what());
        } catch (const Busy& error) {
            answer_plain(res, 409, error.what());
        } catch (const std::exception& error) {
            answer_plain(res, 500, error.what());
        }
    };
}

std::string_view content_type_of(std::string_view name)
{
    if (name.ends_with(".html"))
        return "text/html; charset=utf-8";
    if (name.ends_with(".css"))
        return "text/css; charset=utf-8";
    if (name.ends_with(".js"))
        return "text/javascript; charset=utf-8";
    // Any other name is served as opaque bytes, which the nosniff default header keeps the browser
    // from reinterpreting.
    return "application/octet-stream";
}

// The members of a body such as {"NAME": value, ...}, every value a number.
std::vector<std::pair<std::string, double>> numbers_of(const JsonObject& body, const char* what)
{
    // {} is refused. Each value's error names the kind and key, as in "token X must be a number".
    if (body.members().empty())
        throw BadRequest(std::string("name at least one ") + what);
    std::vector<std::pair<std::string, double>> writes;
    for (const auto& [name, value] : body.members())
        writes.emplace_back(name, finite_number(value, std::string(what) + " " + name));
    return writes;
}

}  // namespace

CockpitServer::CockpitServer(Cockpit& cockpit, std::string address)
    : cockpit_(cockpit), address_(std::move(address)), server_(std::make_unique<GuardedHttpServer>())
{
    // Replaces the default task queue before listening, so the pool has exactly THREADS workers.
    server_->new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
    server_->set_payload_max_length(MAX_BODY_BYTES);
    server_->set_default_headers({{"X-Content-Type-Options", "nosniff"},
                                  {"Cache-Control", "no-store"},
                                  {"Referrer-Policy", "no-referrer"}});
    routes();
}

CockpitServer::~CockpitServer() { stop(); }

bool CockpitServer::loopback() const
{
    // Only these address forms count as loopback, and only they get the Host check below.
    return address_.starts_with("127.") || address_ == "::1" || address_ == "localhost";
}

int CockpitServer::bind(int port)
{
    if (port == 0) {
        // Port 0 lets the system choose. A failure here or in the fixed-port bind leaves port_ 0,
        // which url() and the Host check then use.
        const int bound = server_->bind_to_any_port(address_);
        port_ = bound > 0 ? bound : 0;
    } else {
        port_ = server_->bind_to_port(address_, port) ? port : 0;
    }
    return port_;
}

void CockpitServer::start()
{
    // Needs a successful bind first; listen_after_bind blocks this thread until server_->stop().
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

void CockpitServer::stop()
{
    // exchange makes the body run once, whether stop is called directly or from the destructor.
    if (stopping_.exchange(true))
        return;
    // Readers are woken before the server stops, so a feed waiting for news can return and see
    // stopping_ on its next call.
    cockpit_.wake_readers();
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

std::string CockpitServer::url() const
{
    const bool v6 = address_.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + address_ + "]" : address_) + ":" + std::to_string(port_) + "/";
}

void CockpitServer::routes()
{
    httplib::Server& server = *server_;
    const auto get = [&](const std::string& pattern, httplib::Server::Handler handler) {
        methods_.add(pattern, "GET");
        server.Get(pattern, std::move(handler));
    };
    const auto post = [&](const std::string& pattern, httplib::Server::Handler handler) {
        methods_.add(pattern, "POST");
        server.Post(pattern, std::move(handler));
    };

    // Only this machine's own names reach a loopback server (no page of
    // another site can rebind a name onto it), and only JSON posts from our
    // own page, or from scripts that send no Origin, change anything.
    server.set_pre_routing_handler([this](const Request& req, Response& res) {
        const std::string host = req.get_header_value("Host");
        const std::string port = ":" + std::to_string(port_);
        // Host must be one of the three names with the bound port exactly: on port 8080,
        // "localhost:8080" passes but "localhost" does not.
        if (loopback() && host != "127.0.0.1" + port && host != "localhost" + port && host != "[::1]" + port) {
            answer_plain(res, 400, "this server answers only to 127.0.0.1, localhost or [::1] with its port");
            return httplib::Server::HandlerResponse::Handled;
        }
        // A method no route of the path takes is turned down before the
        // body is read; GET and HEAD of unknown paths go on to the 404 below.
        if (!methods_.takes(req.path, req.method)) {
            if (const std::string allow = methods_.allowed(req.path); !allow.empty()) {
                res.set_header("Allow", allow);
                answer_plain(res, 405, req.path + " takes " + allow + " only");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Unknown paths by any other method get 404 here, before their body is read.
            if (req.method != "GET" && req.method != "HEAD") {
                answer_plain(res, 404, "nothing at " + req.path);
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        if (req.method == "POST") {
            const std::string origin = req.get_header_value("Origin");
            if (!origin.empty() && origin != "http://" + host) {
                answer_plain(res, 400, "posts from another origin are refused");
                return httplib::Server::HandlerResponse::Handled;
            }
            // starts_with lets parameters such as "; charset=utf-8" follow the type.
            if (!req.get_header_value("Content-Type").starts_with("application/json")) {
                answer_plain(res, 400, "send the body as Content-Type: application/json");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    for (const PageFile& file : page_files()) {
        // Captures the PageFile by value; its views point into the built-in content, which
        // outlives the server.
        const auto serve = [file](const Request&, Response& res) {
            res.set_header("Content-Security-Policy",
                           "default-src 'self'; img-src 'self' blob: data:; media-src 'self'; object-src 'none'");
            res.set_content(std::string(file.content), std::string(content_type_of(file.name)));
        };
        get("/" + std::string(file.name), serve);
        if (file.name == "index.html")
            get("/", serve);
    }

    get("/api/panel", guarded([this](const Request&, Response& res) { reply_json(res, cockpit_.panel_json()); }));
    get("/api/state", guarded([this](const Request&, Response& res) { reply_json(res, cockpit_.state_json()); }));

    post("/api/click", guarded([this](const Request& req, Response& res) {
        const JsonObject body = JsonObject::parse(req.body);
        body.only({"window", "x", "y", "hold"});
        // hold is optional and defaults to 1.
        reply_json(res, cockpit_.click(body.integer("window", 0, 999), body.integer("x", -100000, 100000),
                                       body.integer("y", -100000, 100000),
                                       body.integer("hold", -100000000, 100000000, 1)));
    }));
    post("/api/release", guarded([this](const Request& req, Response& res) {
        JsonObject::parse(req.body).only({});
        cockpit_.release();
        reply_json(res, cockpit_.status_json());
    }));
    post("/api/tokens", guarded([this](const Request& req, Response& res) {
        cockpit_.set_tokens(numbers_of(JsonObject::parse(req.body), "token"));
        reply_json(res, cockpit_.status_json());
    }));
    post("/api/named", guarded([this](const Request& req, Response& res) {
        cockpit_.set_named(numbers_of(JsonObject::parse(req.body), "named variable"));
        reply_json(res, cockpit_.status_json());
    }));
    post("/api/cycles", guarded([this](const Request& req, Response& res) {
        const JsonObject body = JsonObject::parse(req.body);
        body.only({"count"});
        cockpit_.step(body.integer("count", -100000000, 100000000));
        reply_json(res, cockpit_.status_json());
    }));
    post("/api/clock", guarded([this](const Request& req, Response& res) {
        const JsonObject body = JsonObject::parse(req.body);
        body.only({"paused"});
        cockpit_.set_paused(body.boolean("paused"));
        reply_json(res, cockpit_.status_json());
    }));

    post("/api/flight", guarded([this](const Request& req, Response& res) {
        const JsonObject body = JsonObject::parse(req.body);
        body.only({"play", "seek"});
        // only() already limited the keys to these two, so a size of one means play or seek alone.
        if (body.members().size() != 1)
            throw BadRequest("give either play or seek");
        const auto& [key, value] = body.members().front();
        if (key == "play")
            cockpit_.play_flight(body.boolean("play"));
        else
            cockpit_.seek_flight(finite_number(value, "seek"));
        reply_json(res, cockpit_.status_json());
    }));

    get(R"(/window/(\d{1,3})\.png)", guarded([this](const Request& req, Response& res) {
        // The pattern allows one to three digits, so std::stoi cannot overflow here.
        const WindowFrame frame = cockpit_.window_png(std::stoi(req.matches[1]));
        res.set_header("ETag", frame.etag);
        // An exact match of the tag answers 304 with the ETag and no body.
        if (req.get_header_value("If-None-Match") == frame.etag) {
            res.status = 304;
            return;
        }
        res.set_content(*frame.png, "image/png");
    }));

    get(R"(/sound/([A-Za-z0-9_.-]{1,64}))", guarded([this](const Request& req, Response& res) {
        // The pattern limits the name to letters, digits, _, . and - up to 64 characters. A name
        // with no file, or a file that cannot be opened, gets 404.
        const std::optional<std::filesystem::path> file = cockpit_.sound_file(req.matches[1]);
        std::ifstream in;
        if (file)
            in.open(*file, std::ios::binary);
        if (!in.is_open()) {
            answer_plain(res, 404, "no such sound");
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.set_content(bytes.str(), "audio/wav");
    }));

    // The live feed: the whole state first, then every cycle's news.
    get("/api/events", [this](const Request&, Response& res) {
        // fetch_add reserves a slot in one step, and the step is undone when the cap is reached; a
        // granted slot is released by the callback passed after the provider.
        if (streams_.fetch_add(1) >= MAX_STREAMS) {
            --streams_;
            answer_plain(res, 503, "too many live feeds open");
            return;
        }
        // The stream's position, first flag and idle count live in shared pointers, so they
        // persist across the provider's repeated calls.
        auto since = std::make_shared<Update>();
        auto first = std::make_shared<bool>(true);
        auto idle = std::make_shared<int>(0);
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, since, first, idle](std::size_t, httplib::DataSink& sink) {
                if (stopping_) {
                    sink.done();
                    return true;
                }
                std::string message;
                if (*first) {
                    *first = false;
                    *since = cockpit_.snapshot();
                    message = "event: state\ndata: " + since->json + "\n\n";
                } else {
                    // Waits at most FEED_WAIT; an empty json means nothing changed since `since`.
                    Update update = cockpit_.updates_after(*since, FEED_WAIT);
                    if (!update.json.empty()) {
                        *idle = 0;
                        message = "event: update\ndata: " + update.json + "\n\n";
                        *since = std::move(update);
                    } else if (++*idle >= FEED_WAITS_PER_KEEPALIVE) {
                        *idle = 0;
                        // After 30 empty waits of 500 ms, about 15 seconds, a comment line keeps
                        // the connection alive without sending an event.
                        message = ": still here\n\n";
                    }
                }
                // An empty message returns true so the provider is called again; a failed write
                // returns false and ends the stream.
                return message.empty() || sink.write(message.data(), message.size());
            },
            [this](bool) { --streams_; });
    });

    // Registered after every GET route, so it answers only GET and HEAD of paths no other route
    // matched.
    server.Get(".*", [](const Request& req, Response& res) { answer_plain(res, 404, "nothing at " + req.path); });
}

}  // namespace sim::web
