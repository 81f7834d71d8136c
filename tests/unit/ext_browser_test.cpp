// HTMLWIN against a stand-in browser behind a stand-in control host: each sub-command makes
// its one call with its arguments and gives the call's code; a window without a control, or
// a control that is no browser, gives the look-up's code and calls nothing.
#include <windows.h>
#include <exdisp.h>

#include <array>
#include <string>
#include <vector>

#include "expr/result_registers.h"
#include "ext/browser_host.h"
#include "expr_fixture.h"

namespace tandel {
namespace {

// What the stand-in saw and how it answers.
struct BrowserRecord {
    // Names of the methods reached, in call order, so a test can check that exactly one call was
    // made.
    std::vector<std::string> calls;
    // The URL exactly as Navigate received it in UTF-16, measured by SysStringLen.
    std::wstring url;
    // True only when all four optional VARIANTs were present and VT_EMPTY.
    bool optionalArgumentsEmpty = false;
    VARIANT_BOOL busy = VARIANT_FALSE;
    // The flag and the code that BusyOf answers with; a test sets them before asking.
    HRESULT busyResult = S_OK;
    // Starts at 1 for the object's own reference; QueryInterfaceOf, AddRefOf and StandInGetControl
    // raise it and ReleaseOf lowers it, so a count back at 1 shows each reference taken was
    // released.
    LONG references = 1;
    // When false, QueryInterfaceOf refuses every interface, as a control that is not a browser
    // would.
    bool isBrowser = true;
};

// A COM object's layout: its first member is the interface's function table. Only the
// entries HTMLWIN may reach are filled; IWebBrowser2 puts get_Busy at 31, put_Silent at 60.
struct StandInBrowser {
    // The table must come first, because a call through the interface reads its function table
    // from the object's address.
    const void* const* table;
    BrowserRecord record;
};

// Valid because the interface pointer handed out is the address of the StandInBrowser itself.
StandInBrowser* Self(IWebBrowser2* browser) { return reinterpret_cast<StandInBrowser*>(browser); }

// Only IID_IWebBrowser2 is answered, and only while isBrowser holds; a successful answer adds a
// reference as COM requires.
HRESULT STDMETHODCALLTYPE QueryInterfaceOf(IWebBrowser2* self, REFIID iid, void** out) {
    *out = nullptr;
    if (!Self(self)->record.isBrowser || !IsEqualIID(iid, IID_IWebBrowser2)) return E_NOINTERFACE;
    *out = self;
    ++Self(self)->record.references;
    return S_OK;
}
ULONG STDMETHODCALLTYPE AddRefOf(IWebBrowser2* self) { return ULONG(++Self(self)->record.references); }
ULONG STDMETHODCALLTYPE ReleaseOf(IWebBrowser2* self) { return ULONG(--Self(self)->record.references); }

// Each method without arguments records its name and answers with a code of its own.
template <int Code>
HRESULT STDMETHODCALLTYPE Recorded(IWebBrowser2* self) {
    // Code indexes kNames and is also the returned HRESULT, so GoBack gives 0 and Stop gives 5,
    // letting each result show which method ran.
    static constexpr const char* kNames[] = {"GoBack", "GoForward", "GoHome", "GoSearch", "Refresh", "Stop"};
    Self(self)->record.calls.push_back(kNames[Code]);
    return Code;
}

// A null pointer counts as not empty, so an omitted argument clears optionalArgumentsEmpty.
bool IsEmptyVariant(const VARIANT* value) { return value && value->vt == VT_EMPTY; }

HRESULT STDMETHODCALLTYPE NavigateOf(IWebBrowser2* self, BSTR url, VARIANT* flags, VARIANT* frame, VARIANT* post,
                                     VARIANT* headers) {
    BrowserRecord& record = Self(self)->record;
    record.calls.push_back("Navigate");
    record.url.assign(url, SysStringLen(url));
    record.optionalArgumentsEmpty =
        IsEmptyVariant(flags) && IsEmptyVariant(frame) && IsEmptyVariant(post) && IsEmptyVariant(headers);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE BusyOf(IWebBrowser2* self, VARIANT_BOOL* busy) {
    // The flag is stored even when busyResult is a failure code.
    Self(self)->record.calls.push_back("get_Busy");
    *busy = Self(self)->record.busy;
    return Self(self)->record.busyResult;
}

HRESULT STDMETHODCALLTYPE PutSilentOf(IWebBrowser2* self, VARIANT_BOOL) {
    Self(self)->record.calls.push_back("put_Silent");
    return S_OK;
}

template <class Function>
const void* Entry(Function function) {
    return reinterpret_cast<const void*>(function);
}

// Sixty-one entries make index 60 exist; every entry not filled below stays null, including 13
// between Refresh and Stop.
const std::array<const void*, 61>& StandInTable() {
    // The lambda runs once on first use, and every test shares the resulting table.
    static const std::array<const void*, 61> table = [] {
        std::array<const void*, 61> entries{};
        entries[0] = Entry(QueryInterfaceOf);
        entries[1] = Entry(AddRefOf);
        entries[2] = Entry(ReleaseOf);
        entries[7] = Entry(Recorded<0>);
        entries[8] = Entry(Recorded<1>);
        entries[9] = Entry(Recorded<2>);
        entries[10] = Entry(Recorded<3>);
        entries[11] = Entry(NavigateOf);
        entries[12] = Entry(Recorded<4>);
        entries[14] = Entry(Recorded<5>);
        entries[31] = Entry(BusyOf);
        entries[60] = Entry(PutSilentOf);
        return entries;
    }();
    return table;
}

// One global object that StandInGetControl hands out and the tests inspect; SetUp rebuilds it
// before each test.
StandInBrowser gStandIn;

// Window 1 hosts the stand-in; any other window hosts nothing.
HRESULT WINAPI StandInGetControl(HWND window, IUnknown** control) {
    *control = nullptr;
    // Any window other than 1 fails with E_FAIL, which the sub-commands return as their result.
    if (window != HWND(1)) return E_FAIL;
    // Handing out the pointer adds a reference that HTMLWIN must release.
    ++gStandIn.record.references;
    *control = reinterpret_cast<IUnknown*>(&gStandIn);
    return S_OK;
}

class BrowserCommands : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        // Restores the table pointer and a default record, so references is back at 1 and
        // isBrowser true.
        gStandIn = {StandInTable().data(), {}};
        gBrowserHost.atl.Reset(LoadLibraryA("ATL.DLL"));
        // The host keeps its loaded ATL.DLL but looks controls up through StandInGetControl, so no
        // real window is needed.
        gBrowserHost.axGetControl = StandInGetControl;
    }
    // Clearing the global host keeps this setup from reaching later tests.
    void TearDown() override { gBrowserHost = {}; }

    // HTMLWIN (token 135) with the arguments as compiled text; the integer it gives.
    int32_t HtmlWin(const std::string& arguments) {
        Evaluate("@\x87" + arguments + ")");
        return gResult.resultInt;
    }
    const BrowserRecord& Record() const { return gStandIn.record; }
};

TEST_F(BrowserCommands, MakeOneCallEachAndGiveItsCode) {
    const struct {
        const char* name;
        int32_t code;
    } kCases[] = {{"GOBACK", 0}, {"GoForward", 1}, {"gohome", 2}, {"GOSEARCH", 3}, {"REFRESH", 4}, {"STOP", 5}};
    for (const auto& each : kCases) {
        gStandIn.record.calls.clear();
        std::string arguments = "\"";
        arguments += each.name;
        arguments += "\",1";
        EXPECT_EQ(HtmlWin(arguments), each.code) << each.name;
        EXPECT_EQ(Record().calls.size(), 1u) << each.name;
    }
    EXPECT_EQ(Record().references, 1) << "every reference taken was released";
    EXPECT_EQ(gErrors.pendingNumber, 0);
}

TEST_F(BrowserCommands, NavigateInUtf16WithoutOptionalArgumentsAndRefuseAnEmptyUrl) {
    // The literal is split so that 'e' is not read as part of the \x80 escape; the expected URL
    // shows both high bytes converted to their UTF-16 characters.
    EXPECT_EQ(HtmlWin("\"NAVIGATE\",1,\"http://h/stra\xDF" "e\x80\""), 0);
    EXPECT_EQ(Record().url, L"http://h/stra\u00DFe\u20AC");
    EXPECT_TRUE(Record().optionalArgumentsEmpty);
    gStandIn.record.calls.clear();
    // An empty URL gives -1 before Navigate is called.
    EXPECT_EQ(HtmlWin("\"NAVIGATE\",1,\"\""), -1);
    EXPECT_TRUE(Record().calls.empty());
}

TEST_F(BrowserCommands, CutAnOverlongUrlToTheLongestTextTheControlTakes) {
    HtmlWin("\"NAVIGATE\",1,\"" + std::string(40000, 'a') + "\"");
    // 40000 characters arrive as 32767.
    EXPECT_EQ(Record().url.size(), 32767u);
}

TEST_F(BrowserCommands, GiveTheBusyFlagOrTheFailureOfAsking) {
    gStandIn.record.busy = VARIANT_TRUE;
    // VARIANT_TRUE is -1, so the flag comes back unchanged as the integer.
    EXPECT_EQ(HtmlWin("\"GETBUSY\",1"), -1);
    gStandIn.record.busy = VARIANT_FALSE;
    EXPECT_EQ(HtmlWin("\"GETBUSY\",1"), 0);
    gStandIn.record.busyResult = E_NOTIMPL;
    // A failed get_Busy gives its HRESULT instead of the flag.
    EXPECT_EQ(HtmlWin("\"GETBUSY\",1"), int32_t(E_NOTIMPL));
}

TEST_F(BrowserCommands, HandTheInterfaceWithItsReferenceToTheProgram) {
    EXPECT_EQ(HtmlWin("\"QUERYINTERFACE\",1"), int32_t(reinterpret_cast<intptr_t>(&gStandIn)));
    // The reference taken by QueryInterface stays with the program, so the count stands at 2.
    EXPECT_EQ(Record().references, 2);
}

TEST_F(BrowserCommands, GiveTheLookUpsCodeForAWindowWithoutBrowser) {
    EXPECT_EQ(HtmlWin("\"STOP\",2"), int32_t(E_FAIL));
    EXPECT_EQ(HtmlWin("\"NAVIGATE\",2,\"http://h/\""), int32_t(E_FAIL));
    EXPECT_EQ(HtmlWin("\"QUERYINTERFACE\",2"), int32_t(E_FAIL));
    // Window 1 now has a control, but it refuses IWebBrowser2, so the look-up code is
    // E_NOINTERFACE and no method runs.
    gStandIn.record.isBrowser = false;
    EXPECT_EQ(HtmlWin("\"GETBUSY\",1"), int32_t(E_NOINTERFACE));
    EXPECT_TRUE(Record().calls.empty());
    // Back at 1: the control from the look-up was released even though it was not a browser.
    EXPECT_EQ(Record().references, 1);
}

TEST_F(BrowserCommands, RaiseUnknownSubCommandsWithTheirName) {
    HtmlWin("\"forward\",1");
    // An unknown name raises 263 with the name upper-cased as its argument.
    EXPECT_EQ(gErrors.pendingNumber, 263);
    EXPECT_EQ(gErrors.pendingText, "FORWARD");
}

}  // namespace
}  // namespace tandel
