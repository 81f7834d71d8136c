// The test driver's script lines: each kind read into its step, malformed lines refused.
#include "script.h"

#include <gtest/gtest.h>

namespace tandel::testdriver {
namespace {

// Parses one line into a fresh script and expects it to make exactly one step. On failure it
// returns an empty Step instead of calling front() on an empty list.
Step OnlyStepOf(std::string_view line) {
    Script script;
    std::string error;
    EXPECT_TRUE(script.AddLine(line, error)) << line << ": " << error;
    EXPECT_EQ(script.Steps().size(), 1u) << line;
    return script.Steps().empty() ? Step{} : script.Steps().front();
}

TEST(DriverScript, TypedTextResolvesTranscriptEscapes) {
    // \t, \\, \r and \x with two hex digits are resolved. Non-ASCII text passes unchanged.
    EXPECT_EQ(std::get<TypeStep>(OnlyStepOf("type a\\tb\\\\c\\x7F\\r")).text, "a\tb\\c\x7F\r");
    EXPECT_EQ(std::get<TypeStep>(OnlyStepOf("type Grüße")).text, "Grüße");
}

TEST(DriverScript, KeyChordsHoldModifiersInOrder) {
    // Modifier names are matched without regard to case and kept in the order written, and the
    // last part is the key. A single letter becomes its upper-case virtual key. "#187" gives the
    // code directly. Alone, "Alt" is the key VK_MENU, not a modifier.
    const auto chord = std::get<KeyStep>(OnlyStepOf("key ctrl+Shift+F12"));
    EXPECT_EQ(chord.modifiers, (std::vector<WORD>{VK_CONTROL, VK_SHIFT}));
    EXPECT_EQ(chord.key, VK_F12);
    const struct {
        const char* line;
        WORD key;
    } singleKeys[] = {{"key Return", VK_RETURN}, {"key s", 'S'}, {"key 7", '7'}, {"key #187", 187},
                      {"key PageDown", VK_NEXT}, {"key Alt", VK_MENU}};
    for (const auto& single : singleKeys) {
        const auto step = std::get<KeyStep>(OnlyStepOf(single.line));
        EXPECT_TRUE(step.modifiers.empty()) << single.line;
        EXPECT_EQ(step.key, single.key) << single.line;
    }
}

TEST(DriverScript, ClicksTakeButtonAndClientPoint) {
    // Without a button word the click is left. Coordinates may be negative or hexadecimal, 0x20 =
    // 32.
    const auto left = std::get<ClickStep>(OnlyStepOf("click 10 -3"));
    EXPECT_FALSE(left.rightButton);
    EXPECT_EQ(left.x, 10);
    EXPECT_EQ(left.y, -3);
    const auto right = std::get<ClickStep>(OnlyStepOf("click right 0x20 7"));
    EXPECT_TRUE(right.rightButton);
    EXPECT_EQ(right.x, 32);
}

TEST(DriverScript, MenuCloseAndMessagesBecomeWindowMessages) {
    const struct {
        const char* line;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool send;
    } cases[] = {
        {"menu 32767", WM_COMMAND, 32767, 0, false},
        {"close", WM_CLOSE, 0, 0, false},
        {"post 0x8001 4294967295 -1", 0x8001, 0xFFFFFFFF, -1, false},
        {"send 49152 2", 49152, 2, 0, true},
    };
    for (const auto& expected : cases) {
        const auto step = std::get<MessageStep>(OnlyStepOf(expected.line));
        EXPECT_EQ(step.message, expected.message) << expected.line;
        EXPECT_EQ(step.wParam, expected.wParam) << expected.line;
        EXPECT_EQ(step.lParam, expected.lParam) << expected.line;
        EXPECT_EQ(step.send, expected.send) << expected.line;
    }
}

TEST(DriverScript, WaitsSleepsAndPictures) {
    // "wait" takes the rest of the line as its text. "pixels" and "channel" may follow a picture
    // name, and both default to 0.
    EXPECT_EQ(std::get<WaitStep>(OnlyStepOf("wait ready for input")).part, "ready for input");
    EXPECT_EQ(std::get<SleepStep>(OnlyStepOf("sleep 250")).milliseconds, 250u);
    const auto exact = std::get<PictureStep>(OnlyStepOf("picture main_1"));
    EXPECT_EQ(exact.name, "main_1");
    EXPECT_EQ(exact.channelTolerance, 0);
    EXPECT_EQ(exact.pixelTolerance, 0);
    const auto loose = std::get<PictureStep>(OnlyStepOf("picture text pixels 40 channel 16"));
    EXPECT_EQ(loose.channelTolerance, 16);
    EXPECT_EQ(loose.pixelTolerance, 40);
}

TEST(DriverScript, AnswerRulesAndCommentsMakeNoSteps) {
    Script script;
    std::string error;
    // Comments, blank lines and "... -> ..." answer rules add no steps. The box rule with "Fehler"
    // is matched by the box titled "Fehler 7" and answers IDNO.
    for (const char* line : {"# a comment", "", "box Fehler -> No", "open -> file a.txt", "save -> cancel"})
        EXPECT_TRUE(script.AddLine(line, error)) << line << ": " << error;
    EXPECT_TRUE(script.Steps().empty());
    EXPECT_EQ(script.Answers().Take("box", "Fehler 7")->buttonId, IDNO);
}

TEST(DriverScript, DialogRulesKeepTheirVerbAndArgument) {
    Script script;
    std::string error;
    // The text after "text" is trimmed, so "  42 " gives "42". A rule with no title matches any
    // title. The edit argument keeps its escapes unresolved, unlike "type". A pick argument may
    // hold blanks.
    for (const char* line : {"input Frage -> text  42 ", "input -> text", "edit -> text a\\r\\nb", "list Wahl -> pick Beta Zwei",
                             "list -> double 3", "color -> rgb 1 2 3", "folder -> cancel"})
        EXPECT_TRUE(script.AddLine(line, error)) << line << ": " << error;
    EXPECT_TRUE(script.Steps().empty());
    AnswerScript& answers = script.Answers();
    const auto typed = answers.Take("input", "Frage 1");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->verb, "text");
    EXPECT_EQ(typed->argument, "42");
    const auto empty = answers.Take("input", "any");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->verb, "text");
    EXPECT_EQ(empty->argument, "");
    EXPECT_EQ(answers.Take("edit", "Edit")->argument, "a\\r\\nb");
    EXPECT_EQ(answers.Take("list", "Wahl")->argument, "Beta Zwei");
    EXPECT_EQ(answers.Take("list", "Andere")->verb, "double");
    EXPECT_EQ(answers.Take("color", "Color")->argument, "1 2 3");
    EXPECT_EQ(answers.Take("folder", "")->buttonId, IDCANCEL);
}

TEST(DriverScript, PopupPicksByPlaceOrDismisses) {
    // "popup" picks an item by its place, while "dismiss" gives 0.
    EXPECT_EQ(std::get<PopupStep>(OnlyStepOf("popup 3")).item, 3);
    EXPECT_EQ(std::get<PopupStep>(OnlyStepOf("popup dismiss")).item, 0);
}

TEST(DriverScript, SelectorsNameClassIdAndQuotedTitle) {
    // The id may be hexadecimal, 0x3E9 = 1001. The class is matched without regard to case, but
    // the title only as a whole. An empty selector matches any window. A control step does not
    // need the main window, and its target is reachable through TargetOf.
    const auto control = std::get<ControlStep>(OnlyStepOf("control class=Edit id=0x3E9 title=\"Zwei Worte\""));
    EXPECT_EQ(control.target.className, "Edit");
    EXPECT_EQ(control.target.id, 1001);
    EXPECT_EQ(control.target.title, "Zwei Worte");
    EXPECT_TRUE(Matches(control.target, WindowFacts{"EDIT", 1001, "Zwei Worte"}));
    EXPECT_FALSE(Matches(control.target, WindowFacts{"Edit", 1002, "Zwei Worte"}));
    EXPECT_FALSE(Matches(control.target, WindowFacts{"Edit", 1001, "Zwei"}));
    EXPECT_TRUE(Matches(WindowSelector{"", std::nullopt, std::nullopt}, WindowFacts{"Static", 0, ""}));
    EXPECT_FALSE(NeedsMainWindow(Step{control}));
    EXPECT_NE(TargetOf(Step{control}), nullptr);
}

TEST(DriverScript, ControlStepsTakeTheirTargetAndWhatFollowsIt) {
    // A quoted text= value has its escapes resolved, and an empty value is allowed. "select" and
    // "doubleclick" take either index= or text= and differ only in the doubleClick flag.
    const auto setText = std::get<SetTextStep>(OnlyStepOf("settext class=Edit text=\"Neue Zeile\\t!\""));
    EXPECT_EQ(setText.text, "Neue Zeile\t!");
    EXPECT_EQ(std::get<SetTextStep>(OnlyStepOf("settext id=5 text=")).text, "");
    const auto byIndex = std::get<SelectStep>(OnlyStepOf("select class=ListBox index=2"));
    EXPECT_EQ(byIndex.index, 2);
    EXPECT_FALSE(byIndex.doubleClick);
    const auto byText = std::get<SelectStep>(OnlyStepOf("doubleclick class=ComboBox text=Max"));
    EXPECT_FALSE(byText.index);
    EXPECT_EQ(byText.text, "Max");
    EXPECT_TRUE(byText.doubleClick);
    EXPECT_EQ(std::get<ToggleStep>(OnlyStepOf("toggle id=1002")).target.id, 1002);
    // A click on a selector with no point aims at the window's centre. With a point it aims at
    // that point. With index= or text= it aims at an item of the list or tree.
    const auto centre = std::get<ClickStep>(OnlyStepOf("click right title=OK"));
    EXPECT_TRUE(centre.rightButton && centre.atCentre);
    const auto point = std::get<ClickStep>(OnlyStepOf("click class=ToolbarWindow32 34 11"));
    EXPECT_FALSE(point.atCentre);
    EXPECT_EQ(point.x, 34);
    EXPECT_FALSE(point.item);
    const auto row = std::get<ClickStep>(OnlyStepOf("click right class=SysListView32 index=3"));
    ASSERT_TRUE(row.item);
    EXPECT_TRUE(row.rightButton && !row.atCentre);
    EXPECT_EQ(row.item->index, 3);
    const auto treeItem = std::get<ClickStep>(OnlyStepOf("click class=SysTreeView32 text=\"Neuer Ordner\""));
    ASSERT_TRUE(treeItem.item);
    EXPECT_FALSE(treeItem.item->index);
    EXPECT_EQ(treeItem.item->text, "Neuer Ordner");
    // A picture with a selector targets that window. Without one it needs the main window.
    const auto picture = std::get<PictureStep>(OnlyStepOf("picture dlg class=#32770 channel 9"));
    ASSERT_TRUE(picture.target);
    EXPECT_EQ(picture.target->className, "#32770");
    EXPECT_EQ(picture.channelTolerance, 9);
    EXPECT_TRUE(NeedsMainWindow(OnlyStepOf("picture main")));
}

TEST(DriverScript, TrayStepsPostTheIconsCallbackToTheMainWindow) {
    const struct {
        const char* line;
        WPARAM id;
        LPARAM mouseMessage;
    } cases[] = {{"tray 7 leftdown", 7, WM_LBUTTONDOWN}, {"tray 0x10 rightup", 16, WM_RBUTTONUP},
                 {"tray 1 leftdouble", 1, WM_LBUTTONDBLCLK}, {"tray 2 move", 2, WM_MOUSEMOVE}};
    for (const auto& c : cases) {
        const auto step = std::get<MessageStep>(OnlyStepOf(c.line));
        EXPECT_EQ(step.message, 0xFFFFu) << c.line;
        EXPECT_EQ(step.wParam, c.id) << c.line;
        EXPECT_EQ(step.lParam, c.mouseMessage) << c.line;
        EXPECT_FALSE(step.send) << c.line;
        EXPECT_TRUE(NeedsMainWindow(Step{step})) << c.line;
    }
}

// Each line here must be refused and must leave a non-empty error text. The cases cover wrong
// argument counts, values out of range such as "sleep 0" or "popup 100", modifiers after the key,
// unknown words and bad selectors.
TEST(DriverScript, MalformedLinesAreRefusedWithTheirSyntax) {
    for (const char* line :
         {"type", "type bad\\q", "type \\x4", "key S+Ctrl", "key Bogus", "key #255", "key Ctrl+", "click 10",
          "click middle 1 2", "menu 65536", "post", "post 1 2 3 4", "send x", "close now", "wait", "sleep 0",
          "sleep 600001", "picture a/b", "picture x channel 256", "picture x pixels", "picture x size 3",
          "box -> Maybe", "frobnicate 1", "input -> maybe", "list -> pick", "list -> ok now", "color -> rgb",
          "folder -> text x", "popup", "popup 0", "popup 100", "popup all", "control", "control Edit", "control id=x", "control class=",
          "control title=\"open", "settext class=Edit", "settext class=Edit text=\\q", "toggle class=Button extra",
          "select class=ListBox", "select class=ListBox index=-1", "doubleclick class=ListBox item=1",
          "click class=Button 10", "picture p class=Edit channel", "click class=SysListView32 index=x",
          "click class=SysTabControl32 item=2", "tray", "tray 7", "tray 7 middle", "tray x leftdown",
          "tray 7 leftdown 3"}) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.AddLine(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

}  // namespace
}  // namespace tandel::testdriver
