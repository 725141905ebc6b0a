/*
 * Runs HTTP transfers on one engine thread that drives a curl multi handle. Callers put start,
 * cancel and save commands in an inbox and wake the thread, which builds a Transfer for a start,
 * lets curl drive it, and takes it out of the multi handle before reporting its end. Curl's C
 * callbacks gather header lines, pass on one final head and then the body chunks. Cookies live in
 * a curl share, loaded from the jar file when the engine is created and written back through a
 * temporary file. The URL helpers use curl's own parser, so a caller's checks and the transfer
 * read a URL by the same rules.
 */
#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <future>
#include <thread>
#include <unordered_map>
#include <variant>

#include "platform/http.hpp"
#include "shell/guarded.hpp"

namespace kelto_lib::platform {

namespace {

// These deleters let unique_ptr release each C handle with its library's own function. unique_ptr
// skips the deleter for null, so a handle that failed to be created needs no special care.
struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ShareCleanup {
    void operator()(CURLSH* share) const { curl_share_cleanup(share); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct BioCleanup {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;
using Multi = std::unique_ptr<CURLM, MultiCleanup>;
using Share = std::unique_ptr<CURLSH, ShareCleanup>;
using List = std::unique_ptr<curl_slist, ListCleanup>;
using Url = std::unique_ptr<CURLU, UrlCleanup>;

// The function-local static runs curl_global_init once even when several threads arrive together.
// Its result is kept, so after a failed start each later call reports the same failure instead of
// trying again.
Expected<Done> start_libcurl() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) return fail(std::string("could not start libcurl: ") + curl_easy_strerror(code));
    return Done{};
}

std::string lower(std::string_view text) {
    std::string result(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Strips only spaces and tabs. The result is a view into the argument and must not outlive the
// text behind it.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Copies one part out of a parsed URL and gives curl's buffer back with curl_free. A part that the
// URL does not have comes back as nullopt, so each caller picks its own fallback.
std::optional<std::string> url_part(CURLU* url, CURLUPart part, unsigned flags) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK) return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

}  // namespace

// Setting a whole URL on a handle that already holds one makes curl resolve the new text against
// the old. With a base path of /x/y?q=1, the location "z" gives /x/z, and an absolute location
// replaces the base entirely.
std::string resolve_location(const std::string& base, const std::string& location) {
    Url url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return {};
    // Servers send locations with raw spaces and with schemes curl cannot fetch. The flags accept
    // and encode the former and let the latter through, so the caller still sees where the
    // redirect points.
    if (curl_url_set(url.get(), CURLUPART_URL, location.c_str(),
                     CURLU_URLENCODE | CURLU_ALLOW_SPACE | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {};
    return url_part(url.get(), CURLUPART_URL, 0).value_or("");
}

namespace {

struct CertificateCleanup {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using TrustAnchors = std::vector<std::unique_ptr<X509, CertificateCleanup>>;

/// Every PEM block of `pem` must be a certificate that OpenSSL reads, and there must be one.
Expected<TrustAnchors> parse_trust_anchors(const std::string& pem) {
    // The memory BIO reads straight from `pem` without copying it, so the string must stay
    // unchanged until the loop below has finished.
    std::unique_ptr<BIO, BioCleanup> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    TrustAnchors anchors;
    while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))
        anchors.emplace_back(certificate);
    // The loop above ends through an error even at the normal end of the text. Left in OpenSSL's
    // per-thread queue, that error could be taken for the failure of a later TLS call.
    ERR_clear_error();
    // The PEM reader skips blocks of other kinds and stops at a damaged one, so the certificates
    // alone do not show that something was left out. Counting the BEGIN markers does: two
    // certificates and one key give 2 anchors against 3 announced, and the whole text is refused.
    std::size_t announced = 0;
    for (auto at = pem.find("-----BEGIN "); at != std::string::npos; at = pem.find("-----BEGIN ", at + 1))
        ++announced;
    if (anchors.empty() || anchors.size() != announced)
        return fail("invalid trust anchor: not a PEM certificate");
    return anchors;
}

/// Adds the deployment's anchors to the store curl built from the system's bundle. curl keeps
/// that store between connections, and adding a certificate it already holds changes nothing.
CURLcode add_trust_anchors(CURL*, void* ssl_context, void* user) {
    // The store takes its own reference to each certificate, so the anchors stay owned by the
    // engine and can be added again for the next connection. Any other return value than CURLE_OK
    // makes curl give up the connection.
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_context));
    for (const auto& certificate : *static_cast<const TrustAnchors*>(user))
        if (X509_STORE_add_cert(store, certificate.get()) != 1) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

/// Replaces `path` with `contents` so that the file is whole and owner-only at every moment:
/// written under a temporary name created 0600, then renamed over the old one.
Expected<Done> replace_file_owner_only(const std::filesystem::path& path, const std::string& contents) {
    // The temporary file sits beside the target because rename replaces a file in one step only
    // within the same file system. mkostemp fills in the six X characters in place, so `name`
    // afterwards holds the real name.
    std::string name = path.string() + ".XXXXXX";
    int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return fail("could not write " + path.string() + ": " + std::strerror(errno));
    bool written = ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0;
    std::string_view rest = contents;
    // write may take only part of the data, so the loop drops what was accepted and goes on with
    // the rest. An interrupted call wrote nothing and is simply repeated.
    while (written && !rest.empty()) {
        ssize_t wrote = ::write(descriptor, rest.data(), rest.size());
        if (wrote < 0 && errno == EINTR) continue;
        written = wrote > 0;
        if (written) rest.remove_prefix(static_cast<std::size_t>(wrote));
    }
    // The data must reach the disk before the rename. Otherwise a crash could leave the new name
    // pointing at a file whose contents were never stored.
    written = written && ::fsync(descriptor) == 0;
    // errno is saved here because close can overwrite it. The descriptor is closed on success and
    // on failure alike, and a failing close also prevents the rename.
    int error = written ? 0 : errno;
    written = ::close(descriptor) == 0 && written;
    if (written && ::rename(name.c_str(), path.c_str()) == 0) return Done{};
    // No error saved so far means that close or rename was the step that failed. Its errno must be
    // taken before unlink can change it.
    if (error == 0) error = errno;
    ::unlink(name.c_str());
    return fail("could not write " + path.string() + ": " + std::strerror(error));
}

/// One transfer while it runs; owned by the engine's thread.
struct Transfer {
    TransferId id = 0;
    Easy easy;
    // Curl uses this list without copying it, so it has to live as long as the transfer runs.
    List header_list;
    // Holds the body that curl reads in place while sending, so it must not be changed or moved
    // once configure has run.
    HttpRequest request;
    HttpCallbacks callbacks;
    HttpHeaders response_headers;
    // Makes on_head a single call: it is set before the callback runs, so even a callback that
    // throws is not called again.
    bool head_delivered = false;
    // Tells end_transfer that the cookie store may have changed, which spares a jar write after
    // transfers that set no cookie.
    bool set_cookie_seen = false;
    /// Set when one of our callbacks ended the transfer; it explains the failure better than curl.
    std::optional<std::string> abort_reason;
    // Curl writes its detailed message here. The first byte stays zero when it has none, which
    // finish_completed tests.
    char error[CURL_ERROR_SIZE] = {};
};

// Builds the head from the collected lines and hands it over. It is called at the blank line
// ending the head, or from receive_body or finish_completed when no such line was seen.
void deliver_head(Transfer& transfer) {
    transfer.head_delivered = true;
    HttpHead head;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &head.status);
    head.headers = std::move(transfer.response_headers);
    if (const auto* length = find_header(head.headers, "content-length")) {
        // The length is kept only if the entire value is a number that fits 64 bits. "120" gives
        // 120, while "120, 120" stops at the comma and leaves content_length unset.
        std::uint64_t value = 0;
        auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), value);
        if (error == std::errc() && end == length->data() + length->size()) head.content_length = value;
    }
    if (head.status >= 300 && head.status < 400)
        if (const auto* location = find_header(head.headers, "location"))
            head.redirect_url = resolve_location(transfer.request.url, *location);
    if (transfer.callbacks.on_head) transfer.callbacks.on_head(head);
}

// Receives the head one line at a time. For a 100 answer followed by a 200 with one header, the
// first blank line discards the interim block and the second delivers status 200 with that header.
void take_header_line(Transfer& transfer, std::string_view line) {
    if (transfer.head_delivered) return;  // trailers after a chunked body
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // A status line opens a new response, so headers gathered for an earlier one must not leak
    // into it. The line itself is dropped, as the status is asked from curl.
    if (line.starts_with("HTTP/")) {
        transfer.response_headers.clear();
        return;
    }
    if (line.empty()) {
        long status = 0;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status >= 100 && status < 200) {
            transfer.response_headers.clear();  // an interim answer; the real head follows
        } else {
            deliver_head(transfer);
        }
        return;
    }
    // A line starting with a blank continues the previous header: "X-A: one" followed by "  two"
    // becomes the value "one two". Without a previous header it is treated as an ordinary line.
    if ((line.front() == ' ' || line.front() == '\t') && !transfer.response_headers.empty()) {
        auto& value = transfer.response_headers.back().second;
        value += ' ';
        value += trim(line);
        return;
    }
    // Only the first colon separates name and value, so "X-A: b:c" keeps "b:c". A line without a
    // colon is ignored.
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    auto name = line.substr(0, colon);
    if (same_header_name(name, "set-cookie")) transfer.set_cookie_seen = true;
    transfer.response_headers.emplace_back(std::string(name), std::string(trim(line.substr(colon + 1))));
}

/// libcurl calls these from C: nothing may propagate out of them.
std::size_t receive_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    try {
        take_header_line(transfer, std::string_view(data, size * count));
    } catch (...) {
        transfer.abort_reason = "internal error while reading the response head";
    }
    // Returning fewer bytes than were offered tells curl to abort the transfer. finish_completed
    // then reports abort_reason rather than curl's general write error.
    return transfer.abort_reason ? 0 : size * count;
}

std::size_t receive_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    try {
        // on_head is promised before any body bytes, so a body that arrives without a finished
        // head delivers the head first.
        if (!transfer.head_delivered) deliver_head(transfer);
        std::span bytes(reinterpret_cast<const std::uint8_t*>(data), size * count);
        if (transfer.callbacks.on_data && !transfer.callbacks.on_data(bytes))
            transfer.abort_reason = "aborted";
    } catch (...) {
        transfer.abort_reason = "internal error while reading the response body";
    }
    return transfer.abort_reason ? 0 : size * count;
}

/// Collects the first failing option, so that setting up reads as a plain list.
class Options {
public:
    explicit Options(CURL* easy) : m_easy(easy) {}

    // curl_easy_setopt is variadic and converts nothing, so T must be exactly the type the option
    // expects. That is why callers write 1L, cast sizes to curl_off_t and cast pointers to void*.
    template <class T>
    void set(CURLoption option, T value) {
        CURLcode code = curl_easy_setopt(m_easy, option, value);
        if (code != CURLE_OK && m_first_error == CURLE_OK) m_first_error = code;
    }

    Expected<Done> outcome() const {
        if (m_first_error == CURLE_OK) return Done{};
        return fail(std::string("could not set up the request: ") + curl_easy_strerror(m_first_error));
    }

private:
    CURL* m_easy;
    CURLcode m_first_error = CURLE_OK;
};

// Public methods only post commands; the transfers, the multi handle and the cookie share are used
// by the engine's thread once it runs. New code that touches them from another thread needs to go
// through the inbox too.
class CurlHttpEngine final : public HttpEngine {
public:
    CurlHttpEngine(Multi multi, Share share, Easy cookie_handle, TrustAnchors anchors, bool bundle_only,
                   std::filesystem::path cookie_jar)
        : m_multi(std::move(multi)),
          m_share(std::move(share)),
          m_cookie_handle(std::move(cookie_handle)),
          m_trust_anchors(std::move(anchors)),
          m_bundle_only(bundle_only),
          m_cookie_jar(std::move(cookie_jar)) {}

    // The flag is set before the wakeup so that the woken loop sees it. Joining here keeps the
    // members alive until the thread has ended its transfers, and it must happen on another
    // thread, since a thread cannot join itself.
    ~CurlHttpEngine() override {
        m_stopping = true;
        curl_multi_wakeup(m_multi.get());
        if (m_thread.joinable()) m_thread.join();
    }

    // Kept apart from the constructor so that the thread starts only when every member has been
    // built.
    void begin() {
        m_thread = std::thread([this] { run(); });
    }

    // The transfer begins later, on the engine's thread. Its callbacks can therefore run before
    // the caller has received the returned id.
    TransferId start(HttpRequest request, HttpCallbacks callbacks) override {
        TransferId id = m_next_id++;
        auto posted = m_inbox.with([&](std::vector<Command>& inbox) {
            inbox.emplace_back(Start{id, std::move(request), std::move(callbacks)});
        });
        if (!posted) {
            if (callbacks.on_done) callbacks.on_done(posted.failure());
            return id;
        }
        curl_multi_wakeup(m_multi.get());
        return id;
    }

    // Posting rather than acting at once also makes this usable inside a callback, where curl is
    // in the middle of working on the same multi handle. The command queues behind the matching
    // Start, and an id that has already ended is ignored by end_transfer.
    void cancel(TransferId id) override { post(Cancel{id}); }

    void save_cookies() override {
        // A callback may ask for a save. Waiting for the promise there would block the very thread
        // that has to fulfil it, so the jar is written directly.
        if (std::this_thread::get_id() == m_thread.get_id()) {
            write_cookie_jar();
            return;
        }
        auto written = std::make_shared<std::promise<void>>();
        auto finished = written->get_future();
        // Waits only if the command was really queued; otherwise nobody would ever fulfil the
        // promise.
        if (post(Save{written})) finished.wait();
    }

private:
    struct Start {
        TransferId id;
        HttpRequest request;
        HttpCallbacks callbacks;
    };
    struct Cancel {
        TransferId id;
    };
    struct Save {
        std::shared_ptr<std::promise<void>> written;
    };
    using Command = std::variant<Start, Cancel, Save>;

    bool post(Command command) {
        auto posted = m_inbox.with([&](std::vector<Command>& inbox) { inbox.push_back(std::move(command)); });
        if (posted) curl_multi_wakeup(m_multi.get());
        return posted.has_value();
    }

    // Swaps the whole inbox for an empty one, so commands are handled after the guarded section
    // has ended. Callbacks run while handling them can then post new commands.
    std::vector<Command> take_commands() {
        auto taken = m_inbox.with([](std::vector<Command>& inbox) { return std::exchange(inbox, {}); });
        return taken ? std::move(*taken) : std::vector<Command>{};
    }

    // Each round takes new commands, lets curl move data, reports finished transfers and then
    // sleeps for up to a second. Curl remembers a wakeup sent while nobody polls, so a command
    // posted between take_commands and the poll ends that poll at once.
    void run() {
        while (true) {
            for (auto& command : take_commands()) handle(std::move(command));
            // Tested after the commands, so a Start queued before the stop is begun and then ended
            // as cancelled below, which gives its caller an answer.
            if (m_stopping) break;
            int running = 0;
            curl_multi_perform(m_multi.get(), &running);
            finish_completed();
            curl_multi_poll(m_multi.get(), nullptr, 0, 1000, nullptr);
        }
        // Whatever still runs or waits ends now, each caller told once.
        while (!m_transfers.empty()) end_transfer(m_transfers.begin()->first, fail("cancelled"));
        // Callbacks called just above may have posted new starts. These are answered without ever
        // reaching curl.
        for (auto& command : take_commands()) {
            if (auto* start = std::get_if<Start>(&command); start && start->callbacks.on_done)
                start->callbacks.on_done(fail("cancelled"));
            if (auto* save = std::get_if<Save>(&command)) save->written->set_value();
        }
        write_cookie_jar();
    }

    void handle(Command command) {
        if (auto* start = std::get_if<Start>(&command)) {
            begin_transfer(std::move(*start));
        } else if (auto* cancel = std::get_if<Cancel>(&command)) {
            end_transfer(cancel->id, fail("cancelled"));
        } else if (auto* save = std::get_if<Save>(&command)) {
            write_cookie_jar();
            save->written->set_value();
        }
    }

    // Moves the request into a heap-allocated Transfer before configuring it, because curl keeps
    // pointers into that object. If any step fails, on_done gets the reason and the Transfer is
    // freed without entering the map.
    void begin_transfer(Start start) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = start.id;
        transfer->request = std::move(start.request);
        transfer->callbacks = std::move(start.callbacks);
        transfer->easy.reset(curl_easy_init());
        auto ready = transfer->easy ? configure(*transfer) : fail("could not start a transfer");
        if (ready) {
            CURLMcode added = curl_multi_add_handle(m_multi.get(), transfer->easy.get());
            if (added != CURLM_OK)
                ready = fail(std::string("could not start a transfer: ") + curl_multi_strerror(added));
        }
        if (!ready) {
            if (transfer->callbacks.on_done) transfer->callbacks.on_done(ready.failure());
            return;
        }
        m_transfers.emplace(transfer->id, std::move(transfer));
    }

    Expected<Done> configure(Transfer& transfer) {
        const HttpRequest& request = transfer.request;
        CURL* easy = transfer.easy.get();
        Options options(easy);
        options.set(CURLOPT_URL, request.url.c_str());
        options.set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
        options.set(CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for its timeouts, since signal handlers belong to the
        // whole process and not to this thread.
        options.set(CURLOPT_NOSIGNAL, 1L);
        // Without this, a proxy's answer to CONNECT would pass through receive_header, and its
        // blank line would deliver the proxy's status as the final head.
        options.set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        options.set(CURLOPT_ERRORBUFFER, transfer.error);
        options.set(CURLOPT_HEADERFUNCTION, receive_header);
        options.set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
        options.set(CURLOPT_WRITEFUNCTION, receive_body);
        options.set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
        if (request.timeout.count() > 0)
            options.set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        // Two options are needed: the first refuses an idle connection left by another transfer,
        // the second closes this one instead of leaving it for reuse.
        if (request.fresh_connection) {
            options.set(CURLOPT_FRESH_CONNECT, 1L);
            options.set(CURLOPT_FORBID_REUSE, 1L);
        }
        if (m_bundle_only) options.set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        if (!m_trust_anchors.empty()) {
            options.set(CURLOPT_SSL_CTX_FUNCTION, add_trust_anchors);
            options.set(CURLOPT_SSL_CTX_DATA, static_cast<void*>(&m_trust_anchors));
        }
        // Only these transfers join the share, so one without use_cookies neither sends nor
        // changes the stored cookies.
        if (request.use_cookies) {
            options.set(CURLOPT_SHARE, m_share.get());
            options.set(CURLOPT_COOKIEFILE, "");
        }

        const std::string& method = request.method;
        bool sends_body = false;
        // HEAD needs NOBODY rather than just a different method name; otherwise curl would wait
        // for the body that Content-Length announces.
        if (method == "HEAD") {
            options.set(CURLOPT_NOBODY, 1L);
        } else if (method == "GET" && request.body.empty()) {
            options.set(CURLOPT_HTTPGET, 1L);
        } else {
            if (method == "POST") {
                options.set(CURLOPT_POST, 1L);
            } else {
                // Changes only the method name on the request line. A DELETE without a body runs
                // as a renamed GET, and a PUT or a GET with a body as a renamed POST, because
                // setting POSTFIELDS below turns the request into one.
                options.set(CURLOPT_CUSTOMREQUEST, method.c_str());
            }
            // Browsers send an empty body with its zero length on these; curl would send none.
            sends_body = !request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
            if (sends_body) {
                // The explicit size lets the body contain zero bytes, where curl would otherwise
                // stop counting. POSTFIELDS is not copied and points into the Transfer's own
                // request.
                options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
                options.set(CURLOPT_POSTFIELDS, request.body.data());
            }
        }

        curl_slist* list = nullptr;
        auto append = [&](const std::string& line) {
            // A failed append returns null and leaves the old list intact, so `list` keeps its
            // head and can still be freed.
            curl_slist* longer = curl_slist_append(list, line.c_str());
            if (longer) list = longer;
            return longer != nullptr;
        };
        bool appended = true;
        // In curl's notation "X-A;" sends the header with an empty value, whereas "X-A:" would
        // remove it. Once an append has failed, the remaining ones are skipped.
        for (const auto& [name, value] : request.headers)
            appended = appended && append(value.empty() ? name + ";" : name + ": " + value);
        // An empty value removes a header curl would add: its form content type, and the
        // Expect that makes it wait a second before large bodies.
        if (sends_body && !find_header(request.headers, "content-type"))
            appended = appended && append("Content-Type:");
        if (!find_header(request.headers, "expect")) appended = appended && append("Expect:");
        // Ownership passes to the transfer before the check, so a partly built list is freed as
        // well.
        transfer.header_list.reset(list);
        if (!appended) return fail("could not set up the request: out of memory");
        options.set(CURLOPT_HTTPHEADER, transfer.header_list.get());
        return options.outcome();
    }

    void finish_completed() {
        int left = 0;
        // The message belongs to curl and becomes invalid when its handle is removed, so result
        // and transfer are read from it before end_transfer is called.
        while (CURLMsg* message = curl_multi_info_read(m_multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURLcode code = message->data.result;
            char* pointer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &pointer);
            auto& transfer = *reinterpret_cast<Transfer*>(pointer);
            Expected<Done> outcome = Done{};
            if (code != CURLE_OK) {
                // The most specific reason wins: our own abort reason, then curl's detailed
                // message, then the general text for the code. When on_data returns false, the
                // caller reads "aborted".
                outcome = fail(transfer.abort_reason ? *transfer.abort_reason
                               : transfer.error[0]   ? std::string(transfer.error)
                                                     : std::string(curl_easy_strerror(code)));
            } else if (!transfer.head_delivered && transfer.callbacks.on_head) {
                // This call does not come through curl's callbacks, so their catch blocks do not
                // cover it. An exception from on_head would otherwise leave the thread's function
                // and terminate the program.
                try {
                    deliver_head(transfer);
                } catch (...) {
                    outcome = fail("internal error while reading the response head");
                }
            }
            end_transfer(transfer.id, std::move(outcome));
        }
    }

    // Taking the transfer out of the map first makes its end happen once: a later cancel with the
    // same id finds nothing. The handle must leave the multi handle before it is freed, which
    // happens when the local pointer goes out of scope after on_done.
    void end_transfer(TransferId id, Expected<Done> outcome) {
        auto found = m_transfers.find(id);
        if (found == m_transfers.end()) return;
        auto transfer = std::move(found->second);
        m_transfers.erase(found);
        curl_multi_remove_handle(m_multi.get(), transfer->easy.get());
        // The jar is written before on_done, so new cookies have been offered to the disk by the
        // time the caller learns of the end. Failed and cancelled transfers count too, as their
        // head may already have set cookies.
        if (transfer->set_cookie_seen && transfer->request.use_cookies) write_cookie_jar();
        if (transfer->callbacks.on_done) transfer->callbacks.on_done(std::move(outcome));
    }

    void write_cookie_jar() {
        if (m_cookie_jar.empty()) return;
        curl_slist* cookies = nullptr;
        // Lists the shared store through the idle handle, one line per cookie in the jar's own
        // format. An empty store gives a null list, and the file then holds only its header line.
        if (curl_easy_getinfo(m_cookie_handle.get(), CURLINFO_COOKIELIST, &cookies) != CURLE_OK) return;
        List owned(cookies);
        std::string text = "# Netscape HTTP Cookie File\n";
        for (auto* cookie = cookies; cookie; cookie = cookie->next) {
            text += cookie->data;
            text += '\n';
        }
        auto written = replace_file_owner_only(m_cookie_jar, text);
        // A failed write is only logged, so the transfer's outcome does not depend on the jar.
        if (!written) std::fprintf(stderr, "kelto: %s\n", written.error().c_str());
    }

    Multi m_multi;
    // Declared before the cookie handle and so destroyed after it, because curl refuses to free a
    // share that a handle still uses.
    Share m_share;
    /// Never runs a transfer: it reaches the shared cookie store to load and list it.
    Easy m_cookie_handle;
    // Curl holds the address of this member for each running transfer, so it must neither move nor
    // change while the engine runs.
    TrustAnchors m_trust_anchors;
    /// Trust the system's bundle file alone, without the directory of the same certificates:
    /// curl then keeps the parsed store instead of reading ~140 certificates per connection.
    bool m_bundle_only;
    std::filesystem::path m_cookie_jar;
    Guarded<std::vector<Command>> m_inbox;
    std::atomic<TransferId> m_next_id{1};
    std::atomic<bool> m_stopping{false};
    std::unordered_map<TransferId, std::unique_ptr<Transfer>> m_transfers;  // the engine's thread only
    std::thread m_thread;
};

}  // namespace

// Everything that can fail for a bad setting is checked before the thread starts, so an error
// returns with no thread to stop. The anchors are parsed before the jar's folder is created, so
// invalid ones leave the disk untouched.
Expected<std::unique_ptr<HttpEngine>> HttpEngine::create(HttpEngineOptions options) {
    if (auto started = start_libcurl(); !started) return started.failure();
    Multi multi(curl_multi_init());
    Share share(curl_share_init());
    Easy cookie_handle(curl_easy_init());
    if (!multi || !share || !cookie_handle) return fail("could not start libcurl: out of memory");
    // One thread uses the share, so it needs no lock callbacks.
    if (curl_share_setopt(share.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE) != CURLSHE_OK ||
        curl_easy_setopt(cookie_handle.get(), CURLOPT_SHARE, share.get()) != CURLE_OK)
        return fail("could not start the cookie store");

    TrustAnchors anchors;
    if (!options.extra_trust_anchors_pem.empty()) {
        auto parsed = parse_trust_anchors(options.extra_trust_anchors_pem);
        if (!parsed) return parsed.failure();
        anchors = std::move(*parsed);
    }
    // Asks curl for its default bundle path. The string belongs to curl; it is null when there is
    // no default, and then, as with a missing file, the certificate directory stays in use.
    char* system_bundle = nullptr;
    curl_easy_getinfo(cookie_handle.get(), CURLINFO_CAINFO, &system_bundle);
    std::error_code missing;
    bool bundle_only = system_bundle && std::filesystem::is_regular_file(system_bundle, missing);

    if (!options.cookie_jar.empty()) {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::create_directories(options.cookie_jar.parent_path(), error);
        if (error)
            return fail("could not create " + options.cookie_jar.parent_path().string() + ": " +
                        error.message());
        // A jar left readable by others is made owner-only before anything is read from it.
        if (fs::is_regular_file(fs::symlink_status(options.cookie_jar, error)))
            fs::permissions(options.cookie_jar, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::replace, error);
        curl_easy_setopt(cookie_handle.get(), CURLOPT_COOKIEFILE, options.cookie_jar.c_str());
        // Curl normally reads a cookie file when a transfer starts, and this handle never starts
        // one. RELOAD reads it now, into the share that the real transfers use.
        curl_easy_setopt(cookie_handle.get(), CURLOPT_COOKIELIST, "RELOAD");
    }

    auto engine =
        std::make_unique<CurlHttpEngine>(std::move(multi), std::move(share), std::move(cookie_handle),
                                         std::move(anchors), bundle_only, options.cookie_jar);
    engine->begin();
    return std::unique_ptr<HttpEngine>(std::move(engine));
}

bool same_header_name(std::string_view a, std::string_view b) {
    // Passing both ends of both ranges makes names of different length unequal instead of reading
    // past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The pointer leads into `headers` and is valid only until that vector changes. A header present
// with an empty value gives a pointer to an empty string, not null. Repeated headers such as
// Set-Cookie need a loop of their own, as only the first is found.
const std::string* find_header(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (same_header_name(key, name)) return &value;
    return nullptr;
}

Expected<ParsedUrl> parse_url(std::string_view text) {
    std::string owned(text);
    Url url(curl_url());
    if (!url) return fail("out of memory");
    // c_str would end at an embedded zero byte, and curl would then parse a shorter URL than the
    // one the caller passed.
    if (owned.find('\0') != std::string::npos) return fail("invalid URL: " + owned);
    if (CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), 0); code != CURLUE_OK)
        return fail("invalid URL: " + owned + " (" + curl_url_strerror(code) + ")");
    // Removed before the text is read back, so `text` comes out without the fragment.
    curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0);
    ParsedUrl parsed;
    parsed.text = url_part(url.get(), CURLUPART_URL, 0).value_or("");
    parsed.scheme = lower(url_part(url.get(), CURLUPART_SCHEME, 0).value_or(""));
    parsed.host = lower(url_part(url.get(), CURLUPART_HOST, 0).value_or(""));
    parsed.path = url_part(url.get(), CURLUPART_PATH, 0).value_or("/");
    // The flag fills in the scheme's port when the URL names none, so an https URL gives "443".
    // `text` is read without it and gains no port.
    auto port = url_part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).value_or("0");
    unsigned number = 0;
    // The whole text has to be a number of at most 65535. Without the limit, the cast below would
    // turn 70000 into 4464.
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (error != std::errc() || end != port.data() + port.size() || number > 65535)
        return fail("invalid URL: " + owned + " (bad port)");
    parsed.port = static_cast<std::uint16_t>(number);
    parsed.has_userinfo = url_part(url.get(), CURLUPART_USER, 0).has_value() ||
                          url_part(url.get(), CURLUPART_PASSWORD, 0).has_value();
    // A URL without a host, such as a file URL, is refused here even if curl can parse it.
    if (parsed.text.empty() || parsed.host.empty()) return fail("invalid URL: " + owned);
    return parsed;
}

// Works from the status alone, because the phrase a server sends is dropped with the status line
// in take_header_line. A code not in the table, such as 299, gives the placeholder.
std::string reason_phrase(long status) {
    static const std::unordered_map<long, const char*> phrases = {
        {100, "Continue"},
        {101, "Switching Protocols"},
        {102, "Processing"},
        {103, "Early Hints"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {207, "Multi-Status"},
        {208, "Already Reported"},
        {226, "IM Used"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {305, "Use Proxy"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Payload Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {418, "I'm a teapot"},
        {421, "Misdirected Request"},
        {422, "Unprocessable Entity"},
        {423, "Locked"},
        {424, "Failed Dependency"},
        {425, "Too Early"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {506, "Variant Also Negotiates"},
        {507, "Insufficient Storage"},
        {508, "Loop Detected"},
        {510, "Not Extended"},
        {511, "Network Authentication Required"},
    };
    auto found = phrases.find(status);
    return found == phrases.end() ? "<unknown status code>" : found->second;
}

}  // namespace kelto_lib::platform
