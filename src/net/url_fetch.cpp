// Fetching one URL through WinINet. An HTTP request is built by hand rather than with
// InternetOpenUrl, since only a request handle honours a receive timeout.
#include "net/url_fetch.h"

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <optional>

#include "system/handles.h"

namespace tandel {
namespace {

// Agent text that InternetOpenA gives the session, sent with every request made on it.
constexpr char kAgent[] =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.7) Gecko/20070914 Firefox/2.0.0.7 Unit";
// Size of the single buffer ReadAll reuses, so each sink call gets at most 32768 bytes.
constexpr DWORD kBlockSize = 32768;
// Used as both the receive and the send timeout of a request, in milliseconds, so a silent server
// is given up on after 20 seconds.
constexpr DWORD kReceiveTimeoutMs = 20000;
// Send treats any status from this value up as failure: 404 fails, while 200 or 304 pass.
constexpr DWORD kFirstFailingStatus = 400;
// Both openers use these flags: always reload from the server and never write the answer to the
// cache.
constexpr DWORD kFreshFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;

// Traits for UniqueHandle: null is the empty state, and each held session, connection or request
// handle is closed with InternetCloseHandle.
struct InternetHandleTraits {
    static HINTERNET Invalid() { return nullptr; }
    static void Close(HINTERNET handle) { InternetCloseHandle(handle); }
};
using UniqueInternet = UniqueHandle<HINTERNET, InternetHandleTraits>;

// An HTTP answer's number header (status, length), or nothing when it has none.
std::optional<DWORD> NumberHeader(HINTERNET request, DWORD header) {
    DWORD value = 0;
    DWORD size = sizeof value;
    // HTTP_QUERY_FLAG_NUMBER makes the header arrive as a DWORD in value. A failed query, such as
    // for an answer without Content-Length, gives nullopt.
    if (!HttpQueryInfoA(request, header | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr)) return std::nullopt;
    return value;
}

// pathAndQuery joins the cracked URL path with its extra info, which holds the query text.
struct UrlParts {
    INTERNET_SCHEME scheme = INTERNET_SCHEME_UNKNOWN;
    std::string host;
    INTERNET_PORT port = 0;
    std::string pathAndQuery;
};

// The non-null buffers with their lengths make InternetCrackUrlA copy each part out rather than
// point into url. A URL it cannot crack gives nullopt.
std::optional<UrlParts> SplitUrl(const std::string& url) {
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    char path[INTERNET_MAX_PATH_LENGTH + 1] = {};
    char extra[INTERNET_MAX_PATH_LENGTH + 1] = {};
    URL_COMPONENTSA components{};
    components.dwStructSize = sizeof components;
    components.lpszHostName = host;
    components.dwHostNameLength = sizeof host;
    components.lpszUrlPath = path;
    components.dwUrlPathLength = sizeof path;
    components.lpszExtraInfo = extra;
    components.dwExtraInfoLength = sizeof extra;
    if (!InternetCrackUrlA(url.c_str(), DWORD(url.size()), 0, &components)) return std::nullopt;
    return UrlParts{components.nScheme, host, components.nPort, std::string(path) + extra};
}

// Owns a connection and one GET request on it. request_ is declared after connection_, so it is
// destroyed first.
class HttpRequest {
public:
    // Never fails loudly: a failed connect leaves both handles empty and a failed open leaves
    // request_ empty, and Send then reports false.
    HttpRequest(HINTERNET session, const UrlParts& url) {
        connection_.Reset(InternetConnectA(session, url.host.c_str(), url.port, nullptr, nullptr,
                                           INTERNET_SERVICE_HTTP, 0, 0));
        if (!connection_) return;
        // HTTPS is chosen only through this request flag, since the port already came from the
        // URL.
        const DWORD secure = url.scheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0;
        const char* path = url.pathAndQuery.empty() ? "/" : url.pathAndQuery.c_str();
        request_.Reset(HttpOpenRequestA(connection_.Get(), "GET", path, nullptr, nullptr, nullptr,
                                        kFreshFlags | secure, 0));
    }

    // Sends the request and waits for the answer's head, at most the receive timeout.
    bool Send() {
        if (!request_) return false;
        DWORD timeout = kReceiveTimeoutMs;
        // The timeouts go on the request handle before sending, because that is the only handle
        // here whose receive timeout is honoured.
        InternetSetOptionA(request_.Get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
        InternetSetOptionA(request_.Get(), INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
        if (!HttpSendRequestA(request_.Get(), nullptr, 0, nullptr, 0)) return false;
        const std::optional<DWORD> status = NumberHeader(request_.Get(), HTTP_QUERY_STATUS_CODE);
        // Both a missing status and a status of 400 or more count as failure.
        return status && *status < kFirstFailingStatus;
    }

    // Null when the constructor could not open the request; after a successful Send it is the
    // handle to read from and query.
    HINTERNET Get() const { return request_.Get(); }

private:
    UniqueInternet connection_;
    UniqueInternet request_;
};

// Reads until a read gives 0 bytes; false when a read or the sink fails.
bool ReadAll(HINTERNET source, const BlockSink& sink, uint64_t& received) {
    // Every read reuses this buffer. Each view handed to the sink points into it, so a view lasts
    // only until the next read.
    std::string block(kBlockSize, '\0');
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(source, block.data(), kBlockSize, &got)) return false;
        // A successful read of zero bytes is the only way the loop ends with true.
        if (got == 0) return true;
        // The count grows before the sink sees the block, so a block the sink rejects is still
        // counted.
        received += got;
        if (!sink(std::string_view(block.data(), got))) return false;
    }
}

bool IsHttp(const UrlParts& url) {
    return url.scheme == INTERNET_SCHEME_HTTP || url.scheme == INTERNET_SCHEME_HTTPS;
}

// Order matters: the length header is compared only after every block has been read and passed on.
bool FetchHttp(HINTERNET session, const UrlParts& url, const BlockSink& sink) {
    HttpRequest request(session, url);
    if (!request.Send()) return false;
    uint64_t received = 0;
    if (!ReadAll(request.Get(), sink, received)) return false;
    // A connection cut before the announced end still ends with an ordinary empty read.
    const std::optional<DWORD> announced = NumberHeader(request.Get(), HTTP_QUERY_CONTENT_LENGTH);
    // Example: Content-Length 1000 with 600 bytes received gives false. Without that header, any
    // length is accepted.
    return !announced || *announced == received;
}

// Other schemes (ftp, file) go through the generic opener.
bool FetchOther(HINTERNET session, const std::string& url, const BlockSink& sink) {
    // Opens with the original URL text rather than its cracked parts.
    UniqueInternet source(InternetOpenUrlA(session, url.c_str(), nullptr, 0, kFreshFlags, 0));
    uint64_t received = 0;
    return source && ReadAll(source.Get(), sink, received);
}

}  // namespace

// Each call opens its own session, using the system's configured proxy. Everything is closed on
// return, and a URL that cannot be cracked returns false before any request is sent.
bool FetchUrl(const std::string& url, const BlockSink& sink) {
    UniqueInternet session(InternetOpenA(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return false;
    const std::optional<UrlParts> parts = SplitUrl(url);
    if (!parts) return false;
    if (IsHttp(*parts)) return FetchHttp(session.Get(), *parts, sink);
    return FetchOther(session.Get(), url, sink);
}

}  // namespace tandel
