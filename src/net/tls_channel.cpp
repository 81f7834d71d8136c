// The TLS channel through SSPI. The security package only turns bytes into bytes: this file
// moves them over the socket, keeps what arrived beyond a finished handshake or record, and
// decides itself whether the server's certificate is good enough.
#include "net/tls_channel.h"

#include <winsock2.h>
#include <windows.h>

#define SECURITY_WIN32
#include <schannel.h>
#include <security.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "system/handles.h"

namespace tandel {
namespace {

// A server that keeps a handshake or a record growing past this is not a TLS server.
constexpr size_t kLongestBacklog = 1 << 20;
// Asks for stream mode, replay and sequence detection and confidentiality. The package allocates
// the output buffers, which SendToken frees, and checking the certificate is left to ServerProves.
constexpr ULONG kRequest = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY |
                           ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM | ISC_REQ_MANUAL_CRED_VALIDATION;

// The open flag keeps the destructor from freeing a credentials handle that was never acquired.
struct SecurityCredentials {
    CredHandle handle{};
    bool open = false;
    ~SecurityCredentials() {
        if (open) FreeCredentialsHandle(&handle);
    }
};

// The open flag is set only after the first InitializeSecurityContextA call did not fail, so the
// destructor deletes only a context that exists.
struct SecurityContext {
    CtxtHandle handle{};
    bool open = false;
    ~SecurityContext() {
        if (open) DeleteSecurityContext(&handle);
    }
};

// Lets UniqueHandle free the server's certificate, and the chain below, on every return path of
// ServerProves.
struct CertificateTraits {
    static PCCERT_CONTEXT Invalid() { return nullptr; }
    static void Close(PCCERT_CONTEXT certificate) { CertFreeCertificateContext(certificate); }
};
using UniqueCertificate = UniqueHandle<PCCERT_CONTEXT, CertificateTraits>;

struct ChainTraits {
    static PCCERT_CHAIN_CONTEXT Invalid() { return nullptr; }
    static void Close(PCCERT_CHAIN_CONTEXT chain) { CertFreeCertificateChain(chain); }
};
using UniqueChain = UniqueHandle<PCCERT_CHAIN_CONTEXT, ChainTraits>;

// send can accept fewer bytes than it was given, so the loop sends the rest; a return of zero or
// less ends with false.
bool SendAll(uintptr_t socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const int sent = send(SOCKET(socket), bytes.data(), int(bytes.size()), 0);
        if (sent <= 0) return false;
        bytes.remove_prefix(size_t(sent));
    }
    return true;
}

// The next bytes from the socket; empty at its end, on a failure or when `backlog` is full.
std::string ReceiveMore(uintptr_t socket, const std::string& backlog) {
    // The limit is 1,048,576 bytes, and a backlog of exactly that size may still read. An empty
    // result makes Handshake and Receive stop as if the socket had closed.
    if (backlog.size() > kLongestBacklog) return {};
    std::string block(16384, '\0');
    const int got = recv(SOCKET(socket), block.data(), int(block.size()), 0);
    // Both a closed socket (0) and an error (negative) leave the block empty.
    block.resize(got > 0 ? size_t(got) : 0);
    return block;
}

// Sends what the security package wrote for the server, and frees its buffer.
bool SendToken(uintptr_t socket, const SecBuffer& token) {
    // An empty token needs no sending, and the buffer is freed even when sending failed.
    const bool sent =
        token.cbBuffer == 0 || SendAll(socket, std::string_view(static_cast<const char*>(token.pvBuffer), token.cbBuffer));
    if (token.pvBuffer) FreeContextBuffer(token.pvBuffer);
    return sent;
}

std::wstring Widened(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    // Converts in the system ANSI code page. The count with -1 includes the terminator, hence the
    // minus one, and a failed conversion returns 0, which is clamped so the result is empty.
    wide.resize(size_t(std::max(0, MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), int(wide.size())) - 1)));
    return wide;
}

// The certificate must chain up to a trusted root for server use and name the host.
bool ServerProves(CtxtHandle& context, const std::string& hostName) {
    // Because manual validation was requested, the package has not judged the certificate the
    // server presented.
    PCCERT_CONTEXT remote = nullptr;
    if (QueryContextAttributesA(&context, SECPKG_ATTR_REMOTE_CERT_CONTEXT, &remote) != SEC_E_OK || !remote)
        return false;
    const UniqueCertificate certificate(remote);
    LPSTR serverUse[] = {const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH)};
    CERT_CHAIN_PARA request{};
    request.cbSize = sizeof request;
    request.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    request.RequestedUsage.Usage.cUsageIdentifier = 1;
    request.RequestedUsage.Usage.rgpszUsageIdentifier = serverUse;
    PCCERT_CHAIN_CONTEXT built = nullptr;
    // The certificate's own store supplies the intermediates the server sent. This call succeeds
    // for untrusted chains too, and the policy check below decides trust.
    if (!CertGetCertificateChain(nullptr, remote, nullptr, remote->hCertStore, &request, 0, nullptr, &built)) return false;
    const UniqueChain chain(built);
    // serverName has to outlive the policy call, since pwszServerName only points into its buffer.
    std::wstring serverName = Widened(hostName);
    SSL_EXTRA_CERT_CHAIN_POLICY_PARA server{};
    server.cbSize = sizeof server;
    server.dwAuthType = AUTHTYPE_SERVER;
    server.pwszServerName = serverName.data();
    CERT_CHAIN_POLICY_PARA policy{};
    policy.cbSize = sizeof policy;
    policy.pvExtraPolicyPara = &server;
    CERT_CHAIN_POLICY_STATUS verdict{};
    verdict.cbSize = sizeof verdict;
    // The call can succeed while reporting a failure in verdict, so both results are tested.
    return CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, built, &policy, &verdict) && verdict.dwError == 0;
}

}  // namespace

struct TlsChannel::State {
    SecurityCredentials credentials;
    SecurityContext context;
    // The header, trailer and largest payload of a record are known only after the handshake, and
    // Send depends on them.
    SecPkgContext_StreamSizes sizes{};
    std::string received;  // from the server, not yet taken by the security package
    std::string plain;     // decrypted, not yet handed out

    bool AcquireCredentials() {
        SCHANNEL_CRED settings{};
        settings.dwVersion = SCHANNEL_CRED_VERSION;
        // Only TLS 1.2 is enabled on the client side, with no default client certificate offered.
        settings.grbitEnabledProtocols = SP_PROT_TLS1_2_CLIENT;
        settings.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS;
        TimeStamp expiry{};
        credentials.open = AcquireCredentialsHandleA(nullptr, const_cast<char*>(UNISP_NAME_A), SECPKG_CRED_OUTBOUND,
                                                     nullptr, &settings, nullptr, nullptr, &credentials.handle,
                                                     &expiry) == SEC_E_OK;
        return credentials.open;
    }

    // One call of the handshake (or of the closing exchange): feeds what was received, sends
    // what the package answers, keeps the bytes it did not use.
    SECURITY_STATUS Step(uintptr_t socket, const std::string& hostName) {
        // In the second buffer the package reports, as SECBUFFER_EXTRA, how many trailing bytes it
        // did not consume.
        SecBuffer input[2] = {{ULONG(received.size()), SECBUFFER_TOKEN, received.data()}, {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc inputs{SECBUFFER_VERSION, 2, input};
        SecBuffer output{0, SECBUFFER_TOKEN, nullptr};
        SecBufferDesc outputs{SECBUFFER_VERSION, 1, &output};
        ULONG granted = 0;
        const bool first = !context.open;
        // No context handle is passed on the first call, which creates one. With nothing received
        // yet no input is given either, so the package produces the opening message.
        const SECURITY_STATUS status = InitializeSecurityContextA(
            &credentials.handle, first ? nullptr : &context.handle, const_cast<char*>(hostName.c_str()), kRequest, 0, 0,
            received.empty() ? nullptr : &inputs, 0, &context.handle, &outputs, &granted, nullptr);
        if (first) context.open = !FAILED(status);
        // An incomplete message consumed nothing and produced nothing to send, so received stays
        // whole and the caller reads more.
        if (status == SEC_E_INCOMPLETE_MESSAGE) return status;
        if (!SendToken(socket, output)) return SEC_E_INTERNAL_ERROR;
        const size_t unused = input[1].BufferType == SECBUFFER_EXTRA ? input[1].cbBuffer : 0;
        // Everything except the extra tail has been consumed; with 1000 bytes received and 200
        // extra, the last 200 remain, and without an extra buffer everything goes.
        received.erase(0, received.size() - std::min(unused, received.size()));
        return status;
    }

    bool Handshake(uintptr_t socket, const std::string& hostName) {
        SECURITY_STATUS status = Step(socket, hostName);
        while (status == SEC_I_CONTINUE_NEEDED || status == SEC_E_INCOMPLETE_MESSAGE) {
            // After CONTINUE_NEEDED, bytes that are left over may already hold the server's next
            // message, so Step runs again without reading. INCOMPLETE always reads first.
            if (received.empty() || status == SEC_E_INCOMPLETE_MESSAGE) {
                const std::string more = ReceiveMore(socket, received);
                if (more.empty()) return false;
                received += more;
            }
            status = Step(socket, hostName);
        }
        // Send needs the stream sizes, so the handshake counts as done only once they are known.
        return status == SEC_E_OK &&
               QueryContextAttributesA(&context.handle, SECPKG_ATTR_STREAM_SIZES, &sizes) == SEC_E_OK;
    }
};

TlsChannel::TlsChannel(std::unique_ptr<State> state) : state_(std::move(state)) {}

TlsChannel::~TlsChannel() = default;

std::unique_ptr<TlsChannel> TlsChannel::Open(uintptr_t socket, const std::string& hostName) {
    auto state = std::make_unique<State>();
    // Credentials come before the handshake, and the certificate exists only after the handshake.
    // On any failure State's destructors release whatever was acquired.
    if (!state->AcquireCredentials() || !state->Handshake(socket, hostName) ||
        !ServerProves(state->context.handle, hostName))
        return nullptr;
    return std::unique_ptr<TlsChannel>(new TlsChannel(std::move(state)));
}

bool TlsChannel::Send(uintptr_t socket, std::string_view plain) {
    const SecPkgContext_StreamSizes& sizes = state_->sizes;
    while (!plain.empty()) {
        // Plain text is cut into pieces of at most cbMaximumMessage bytes, and each piece is
        // encrypted in place between space reserved for the header and the trailer.
        const size_t part = std::min<size_t>(plain.size(), sizes.cbMaximumMessage);
        std::string record(sizes.cbHeader + part + sizes.cbTrailer, '\0');
        std::memcpy(record.data() + sizes.cbHeader, plain.data(), part);
        SecBuffer buffers[4] = {{sizes.cbHeader, SECBUFFER_STREAM_HEADER, record.data()},
                                {ULONG(part), SECBUFFER_DATA, record.data() + sizes.cbHeader},
                                {sizes.cbTrailer, SECBUFFER_STREAM_TRAILER, record.data() + sizes.cbHeader + part},
                                {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc description{SECBUFFER_VERSION, 4, buffers};
        if (EncryptMessage(&state_->context.handle, 0, &description, 0) != SEC_E_OK) return false;
        // The trailer EncryptMessage writes can be shorter than the space reserved, so the record
        // is cut to the sizes it reports.
        record.resize(buffers[0].cbBuffer + buffers[1].cbBuffer + buffers[2].cbBuffer);
        if (!SendAll(socket, record)) return false;
        plain.remove_prefix(part);
    }
    return true;
}

bool TlsChannel::DecryptReceived(bool& needMore) {
    std::string& received = state_->received;
    // DecryptMessage works in place on received, and the three empty buffers come back describing
    // the header, the data and any extra bytes.
    SecBuffer buffers[4] = {{ULONG(received.size()), SECBUFFER_DATA, received.data()},
                            {0, SECBUFFER_EMPTY, nullptr},
                            {0, SECBUFFER_EMPTY, nullptr},
                            {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc description{SECBUFFER_VERSION, 4, buffers};
    const SECURITY_STATUS status = DecryptMessage(&state_->context.handle, &description, 0, nullptr);
    needMore = status == SEC_E_INCOMPLETE_MESSAGE;
    // An incomplete record is not a failure: received is kept as it is and Receive reads more
    // bytes.
    if (needMore) return true;
    if (status != SEC_E_OK) return false;  // also the server's close alert
    size_t unused = 0;
    for (const SecBuffer& buffer : buffers) {
        if (buffer.BufferType == SECBUFFER_DATA)
            state_->plain.append(static_cast<const char*>(buffer.pvBuffer), buffer.cbBuffer);
        if (buffer.BufferType == SECBUFFER_EXTRA) unused = buffer.cbBuffer;
    }
    // The next record's bytes are the tail of what was given.
    received.erase(0, received.size() - std::min(unused, received.size()));
    // Leftover bytes may already hold a whole record, so Receive decrypts again without reading
    // the socket.
    needMore = received.empty();
    return true;
}

std::string TlsChannel::Receive(uintptr_t socket, size_t count) {
    // Bytes left over from the handshake or an earlier call are decrypted before the socket is
    // read.
    bool needMore = state_->received.empty();
    // A record can decrypt to no plain text, so the loop runs until some exists; bytes beyond
    // count stay in plain for the next call.
    while (state_->plain.empty()) {
        if (needMore) {
            const std::string more = ReceiveMore(socket, state_->received);
            if (more.empty()) return {};
            state_->received += more;
        }
        if (!DecryptReceived(needMore)) return {};
    }
    std::string taken = state_->plain.substr(0, count);
    state_->plain.erase(0, taken.size());
    return taken;
}

void TlsChannel::SendCloseAlert(uintptr_t socket) {
    DWORD shutdown = SCHANNEL_SHUTDOWN;
    SecBuffer token{sizeof shutdown, SECBUFFER_TOKEN, &shutdown};
    SecBufferDesc tokens{SECBUFFER_VERSION, 1, &token};
    if (ApplyControlToken(&state_->context.handle, &tokens) != SEC_E_OK) return;
    // received is cleared so that Step passes no old bytes as input; its one call then produces
    // the closing record and sends it, and its result is ignored.
    state_->received.clear();
    state_->Step(socket, std::string());
}

}  // namespace tandel
