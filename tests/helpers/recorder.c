/* The recorder: a program that cases start, to see what reached it. When it ends it writes its
 * log at once (a finished file appears by renaming) to the file TNDLREC_LOG names, by default
 * recorder.log in its working directory:
 *   command <its command line>, show <show mode or none>, env <NAME>=<value> for each REC_*
 *   variable;
 * with "clipboard" as first argument: unicode <the clipboard's Unicode text as UTF-8>,
 *   bitmap <1 when the clipboard holds a bitmap, else 0>;
 * with "keys" as first argument it shows the window "Recorder" and writes one line of the
 *   keys it gets: +<virtual key>:<scan code> for a press, -<virtual key> for a release,
 *   '<character> for a character; F24 ends the line, F23 the recording (keys come in order,
 *   where a posted WM_CLOSE would overtake them); after a minute it ends by itself. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static char keyLine[4096];
static char logText[100000];

static void LogLine(const char *text) {
    size_t used = strlen(logText);
    snprintf(logText + used, sizeof logText - used, "%s\n", text);
}

/* A case waiting for the log finds it whole. */
static void WriteLog(void) {
    char name[MAX_PATH] = "recorder.log", partName[MAX_PATH + 8];
    FILE *part;
    GetEnvironmentVariableA("TNDLREC_LOG", name, sizeof name);
    snprintf(partName, sizeof partName, "%s.part", name);
    part = fopen(partName, "wb");
    if (!part) return;
    fputs(logText, part);
    fclose(part);
    MoveFileExA(partName, name, MOVEFILE_REPLACE_EXISTING);
}

static void LogStart(void) {
    char line[40100];
    STARTUPINFOA startup;
    LPCH block, entry;
    snprintf(line, sizeof line, "command %s", GetCommandLineA());
    LogLine(line);
    GetStartupInfoA(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        snprintf(line, sizeof line, "show %u", (unsigned)startup.wShowWindow);
    } else {
        snprintf(line, sizeof line, "show none");
    }
    LogLine(line);
    block = GetEnvironmentStringsA();
    for (entry = block; *entry; entry += strlen(entry) + 1) {
        if (_strnicmp(entry, "REC_", 4) != 0) continue;
        snprintf(line, sizeof line, "env %s", entry);
        LogLine(line);
    }
    FreeEnvironmentStringsA(block);
}

static void LogClipboard(void) {
    char line[4096] = "unicode ";
    HANDLE data;
    if (!OpenClipboard(NULL)) {
        LogLine("clipboard not opened");
        return;
    }
    data = GetClipboardData(CF_UNICODETEXT);
    if (data) {
        const WCHAR *text = GlobalLock(data);
        if (text) {
            WideCharToMultiByte(CP_UTF8, 0, text, -1, line + 8, (int)sizeof line - 8, NULL, NULL);
            GlobalUnlock(data);
        }
    }
    LogLine(line);
    LogLine(IsClipboardFormatAvailable(CF_BITMAP) ? "bitmap 1" : "bitmap 0");
    CloseClipboard();
}

static void AddKeyToken(const char *token) {
    size_t used = strlen(keyLine);
    snprintf(keyLine + used, sizeof keyLine - used, "%s%s", used ? " " : "", token);
}

static LRESULT CALLBACK RecorderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    char token[32];
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (wParam == VK_F23) {
            DestroyWindow(window);
            return 0;
        }
        if (wParam == VK_F24) {
            LogLine(keyLine);
            keyLine[0] = 0;
            return 0;
        }
        snprintf(token, sizeof token, "+%u:%u", (unsigned)wParam, (unsigned)((lParam >> 16) & 0xFF));
        AddKeyToken(token);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wParam == VK_F24) return 0;
        snprintf(token, sizeof token, "-%u", (unsigned)wParam);
        AddKeyToken(token);
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (wParam >= 0x20 && wParam < 0x7F) {
            snprintf(token, sizeof token, "'%c", (char)wParam);
        } else {
            snprintf(token, sizeof token, "'\\x%02X", (unsigned)wParam);
        }
        AddKeyToken(token);
        return 0;
    case WM_TIMER:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static void RecordKeys(HINSTANCE instance) {
    WNDCLASSA windowClass = {0};
    HWND window;
    MSG message;
    windowClass.lpfnWndProc = RecorderProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "TandelRecorder";
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    RegisterClassA(&windowClass);
    window = CreateWindowA("TandelRecorder", "Recorder", WS_OVERLAPPEDWINDOW, 50, 50, 200, 100, NULL, NULL,
                           instance, NULL);
    SetTimer(window, 1, 60000, NULL);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    LogLine("window");
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (keyLine[0]) LogLine(keyLine);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showMode) {
    (void)previous;
    (void)showMode;
    LogStart();
    if (strncmp(commandLine, "clipboard", 9) == 0) LogClipboard();
    if (strncmp(commandLine, "keys", 4) == 0) RecordKeys(instance);
    WriteLog();
    return 0;
}
