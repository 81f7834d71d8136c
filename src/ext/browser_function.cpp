// HTMLWIN(subcommand, window, ...). Each sub-command asks the window for its control's
// IWebBrowser2 anew and gives the call's COM result code (0 for success); a window without a
// browser control gives the code of the failed look-up and calls nothing.
#include "ext/browser_function.h"

#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "ext/browser_host.h"
#include "gui/function_results.h"
#include "gui/sub_command_groups.h"

namespace tandel {
namespace {

constexpr int32_t kEmptyUrl = -1;
constexpr size_t kLongestUrl = 32767;

struct ReachedBrowser {
    ComPointer<IWebBrowser2> browser;
    HRESULT found = S_OK;  // the look-up's failure code, when there is no browser
};

bool ReadWindow(const TParStack& context, char last, HWND& window) {
    int32_t value = 0;
    if (!ReadIntegers(context, {&value}, last)) return false;
    window = HandleOf<HWND>(value);
    return true;
}

// False (after 247) when ATL is missing: then there is no result.
bool Reach(HWND window, ReachedBrowser& reached) {
    if (!EnsureAtlLoaded()) return false;
    reached.found = QueryBrowser(window, reached.browser);
    return true;
}

// The window as the last argument, and its browser.
bool ReadAndReach(const TParStack& context, ReachedBrowser& reached) {
    HWND window = nullptr;
    return ReadWindow(context, ')', window) && Reach(window, reached);
}

// window: the result code of the method, which takes no arguments.
template <auto Method>
void RunBrowserMethod(const TParStack& context) {
    ReachedBrowser reached;
    if (!ReadAndReach(context, reached)) return;
    GiveIntegerResult(int32_t(FAILED(reached.found) ? reached.found : (reached.browser.Get()->*Method)()));
}

// The ANSI text in UTF-16, cut to the longest text the control takes.
class UrlBstr {
public:
    explicit UrlBstr(const std::string& ansi) {
        std::vector<wchar_t> units(ansi.size());
        const int count = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), units.data(), int(units.size()));
        text_ = SysAllocStringLen(units.data(), UINT(std::min(size_t(count), kLongestUrl)));
    }
    ~UrlBstr() { SysFreeString(text_); }
    UrlBstr(const UrlBstr&) = delete;
    UrlBstr& operator=(const UrlBstr&) = delete;
    BSTR Get() const { return text_; }

private:
    BSTR text_ = nullptr;
};

// window, URL: without flags, target frame, post data or headers; an empty URL calls nothing
// and gives -1.
void BrowserNavigate(const TParStack& context) {
    HWND window = nullptr;
    std::string url;
    if (!ReadWindow(context, ',', window) || !ReadText(context, url)) return;
    if (url.empty()) return GiveIntegerResult(kEmptyUrl);
    ReachedBrowser reached;
    if (!Reach(window, reached)) return;
    if (FAILED(reached.found)) return GiveIntegerResult(int32_t(reached.found));
    const UrlBstr wideUrl(url);
    VARIANT none;
    VariantInit(&none);
    GiveIntegerResult(int32_t(reached.browser->Navigate(wideUrl.Get(), &none, &none, &none, &none)));
}

// window: -1 while the control loads, 0 when idle; the failure code when it cannot tell.
void BrowserBusy(const TParStack& context) {
    ReachedBrowser reached;
    if (!ReadAndReach(context, reached)) return;
    VARIANT_BOOL busy = VARIANT_FALSE;
    const HRESULT asked = FAILED(reached.found) ? reached.found : reached.browser->get_Busy(&busy);
    GiveIntegerResult(int32_t(FAILED(asked) ? asked : busy));
}

// window: the IWebBrowser2 pointer itself, whose reference the program then owns and releases.
void BrowserInterface(const TParStack& context) {
    ReachedBrowser reached;
    if (!ReadAndReach(context, reached)) return;
    GiveIntegerResult(FAILED(reached.found) ? int32_t(reached.found) : IntegerOf(reached.browser.Detach()));
}

constexpr SubCommand kCommands[] = {
    {"NAVIGATE", BrowserNavigate},
    {"GOBACK", RunBrowserMethod<&IWebBrowser2::GoBack>},
    {"GOFORWARD", RunBrowserMethod<&IWebBrowser2::GoForward>},
    {"GOHOME", RunBrowserMethod<&IWebBrowser2::GoHome>},
    {"GOSEARCH", RunBrowserMethod<&IWebBrowser2::GoSearch>},
    {"REFRESH", RunBrowserMethod<&IWebBrowser2::Refresh>},
    {"STOP", RunBrowserMethod<&IWebBrowser2::Stop>},
    {"GETBUSY", BrowserBusy},
    {"QUERYINTERFACE", BrowserInterface},
};

// Function 135.
void FuncHtmlWindow(const TParStack& context, bool& handled) {
    handled = true;
    RunSubCommand("HTMLWIN.", kCommands, context);
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::HtmlWindow, FuncHtmlWindow},
};

}  // namespace

std::span<const FunctionBinding> BrowserFunctionBindings() { return kFunctions; }

}  // namespace tandel
