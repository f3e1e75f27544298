/* Checks Kelvora.scr as Windows runs it, from inside Windows (or Wine):
 *   probe name <scr>      string resource 1 and the version resource
 *   probe saver <scr> [argument]
 *                         /s (or the argument) covers the screen, draws moving logos,
 *                         a key ends it with 0
 *   probe pointer <scr> <file>
 *                         rests the pointer over the saver until <file> appears
 *   probe rest <scr>      the saver stops drawing while its hidden window hears that the session
 *                         is locked or disconnected or the display is off, draws again once it is
 *                         back (unlocked, dimmed), and a key still ends it at rest
 *   probe moves <scr>     11 small mouse moves leave the saver running, the 12th ends it with 0
 *   probe click <scr>     a click ends the saver with 0
 *   probe manual <scr>    with ManualClose set: keys, clicks and moves leave it running,
 *                         a close request (as Alt+F4 sends) ends it with 0
 *   probe monitors <scr>  every monitor gets a full-screen window of its own, and each draws
 *   probe span <scr>      with Span set, on two monitors side by side: each one's lit pixels
 *                         lean towards the seam between them
 *   probe each <scr>      without it: each one's lit pixels gather at its own centre
 *   probe preview <scr> [<file>]
 *                         /p <hwnd> makes a WS_CHILD window filling a host, ends with 0 when the host goes;
 *                         with a file, the host stays until it appears (the preview's pixels are read
 *                         from X meanwhile)
 *   probe settings <scr> <argument> [title]
 *                         the dialog titled "Settings" (or the title given, as the user's
 *                         language has it) appears; closed, the program ends with 0
 *   probe dialog <scr> <file>
 *                         the dialog stays open, its live preview drawing, until <file> appears
 * One line per check; exit code 0 when all passed. A check that Wine
 * cannot show says so and does not count. A check that waits for <file>
 * says "waiting: ..." first. */
#include <windows.h>
#include <wtsapi32.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static int failures;

static void report(int ok, const char *what, const char *detail)
{
    printf("%s: %s%s%s\n", ok ? "ok" : "FAILED", what, detail ? ": " : "", detail ? detail : "");
    fflush(stdout);
    if (!ok)
        ++failures;
}

static PROCESS_INFORMATION start(const wchar_t *scr, const wchar_t *arguments)
{
    wchar_t line[1024];
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {0};
    swprintf(line, 1024, L"\"%ls\" %ls", scr, arguments);
    if (!CreateProcessW(scr, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        report(0, "start", "CreateProcess failed");
    return process;
}

static int finished(PROCESS_INFORMATION process, DWORD ms, DWORD *code)
{
    if (WaitForSingleObject(process.hProcess, ms) != WAIT_OBJECT_0)
        return 0;
    GetExitCodeProcess(process.hProcess, code);
    return 1;
}

struct search { DWORD pid; const wchar_t *title; HWND found; };

static BOOL CALLBACK visibleWindowOf(HWND window, LPARAM data)
{
    struct search *search = (struct search *)data;
    DWORD pid = 0;
    wchar_t title[256] = L"";
    GetWindowThreadProcessId(window, &pid);
    GetWindowTextW(window, title, 256);
    if (pid == search->pid && IsWindowVisible(window) && (!search->title || wcscmp(title, search->title) == 0)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

static HWND waitForWindow(DWORD pid, const wchar_t *title, DWORD ms)
{
    struct search search = {pid, title, NULL};
    for (DWORD waited = 0; !search.found && waited < ms; waited += 100) {
        EnumWindows(visibleWindowOf, (LPARAM)&search);
        if (!search.found)
            Sleep(100);
    }
    return search.found;
}

/* Pixels brighter than the black background in a screen rectangle, and how
 * many of them changed since `previous` (when given). */
static int litPixels(RECT area, DWORD *pixels, const DWORD *previous, int *changed)
{
    const int w = area.right - area.left, h = area.bottom - area.top;
    HDC screen = GetDC(NULL), memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB}};
    void *bits = NULL;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    int lit = 0;
    *changed = 0;
    for (int i = 0; i < w * h; ++i) {
        const DWORD p = ((DWORD *)bits)[i] & 0xffffff;
        lit += (GetRValue(p) + GetGValue(p) + GetBValue(p)) > 72;
        if (previous && previous[i] != p)
            ++*changed;
        pixels[i] = p;
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return lit;
}

static void checkName(const wchar_t *scr)
{
    HMODULE module = LoadLibraryExW(scr, NULL, LOAD_LIBRARY_AS_DATAFILE);
    wchar_t name[64] = L"";
    char detail[128];
    LoadStringW(module, 1, name, 64);
    snprintf(detail, sizeof detail, "\"%ls\"", name);
    report(module && wcscmp(name, L"Kelvora") == 0, "string resource 1 names the saver", detail);

    DWORD ignored = 0, size = GetFileVersionInfoSizeW(scr, &ignored);
    char *data = size ? malloc(size) : NULL;
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    if (data && GetFileVersionInfoW(scr, 0, size, data) && VerQueryValueW(data, L"\\", (void **)&fixed, &length)) {
        snprintf(detail, sizeof detail, "%u.%u.%u", (unsigned)HIWORD(fixed->dwFileVersionMS),
                 (unsigned)LOWORD(fixed->dwFileVersionMS), (unsigned)HIWORD(fixed->dwFileVersionLS));
        report(1, "version resource", detail);
    } else {
        report(0, "version resource", "missing");
    }
    free(data);
}

static void expectEnd(PROCESS_INFORMATION process, const char *what)
{
    DWORD code = 99;
    char detail[64];
    const int ended = finished(process, 5000, &code);
    snprintf(detail, sizeof detail, ended ? "exit code %lu" : "still running", code);
    report(ended && code == 0, what, detail);
    if (!ended)
        TerminateProcess(process.hProcess, 1);
}

static int running(PROCESS_INFORMATION process)
{
    return WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
}

static POINT screenCentre(void)
{
    POINT centre = {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    return centre;
}

/* Starts the saver with the pointer resting in the middle of the screen, so
 * that no move of ours happens before the ones a check makes, and waits for
 * its window and first frames. */
static HWND startSaver(const wchar_t *scr, const wchar_t *arguments, PROCESS_INFORMATION *saver)
{
    const POINT centre = screenCentre();
    char detail[64];
    SetCursorPos(centre.x, centre.y);
    Sleep(300);
    *saver = start(scr, arguments);
    HWND window = waitForWindow(saver->dwProcessId, NULL, 15000);
    snprintf(detail, sizeof detail, "started with \"%ls\"", arguments);
    report(window != NULL, "the saver shows a window", detail);
    if (!window) {
        TerminateProcess(saver->hProcess, 1);
        return NULL;
    }
    Sleep(3000);
    return window;
}

static void pressKey(HWND window)
{
    SetForegroundWindow(window);
    INPUT key[2] = {{INPUT_KEYBOARD}, {INPUT_KEYBOARD}};
    key[0].ki.wVk = key[1].ki.wVk = VK_SHIFT;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
}

static void click(void)
{
    INPUT button[2] = {{INPUT_MOUSE}, {INPUT_MOUSE}};
    button[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    button[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, button, sizeof(INPUT));
}

/* The n-th small move: 3 pixels right of the last one, as the hardware
 * reports it. The pause lets each arrive as a move of its own: Windows
 * keeps only the latest of the moves still waiting in a queue. */
static void smallMove(int n)
{
    const POINT centre = screenCentre();
    INPUT move = {INPUT_MOUSE};
    move.mi.dx = MulDiv(centre.x + 3 * n, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(centre.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &move, sizeof(INPUT));
    Sleep(250);
}

static void checkSaver(const wchar_t *scr, const wchar_t *arguments)
{
    PROCESS_INFORMATION saver;
    HWND window = startSaver(scr, arguments, &saver);
    if (!window)
        return;
    RECT area, screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    char detail[128];
    GetWindowRect(window, &area);
    snprintf(detail, sizeof detail, "%ldx%ld at %ld,%ld; screen %ldx%ld", area.right - area.left,
             area.bottom - area.top, area.left, area.top, screen.right, screen.bottom);
    report(EqualRect(&area, &screen), "the saver covers the screen", detail);

    DWORD *first = calloc(screen.right * screen.bottom, 4), *second = calloc(screen.right * screen.bottom, 4);
    int changed = 0;
    const int lit = litPixels(screen, first, NULL, &changed);
    Sleep(500);
    litPixels(screen, second, first, &changed);
    snprintf(detail, sizeof detail, "%d lit pixels, %d changed in 0.5 s", lit, changed);
    /* How much is lit depends on the logo the settings pick (some are dark);
     * pixels that change show the scene runs. */
    report(changed > 100, "the saver draws moving logos", detail);
    free(first);
    free(second);

    pressKey(window);
    expectEnd(saver, "a key ends the saver");
}

/* Whether the screen's pixels change over `ms`: more than a few, as
 * moving logos change them. */
static int screenChanges(DWORD ms)
{
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    DWORD *first = calloc(screen.right * screen.bottom, 4), *second = calloc(screen.right * screen.bottom, 4);
    int changed = 0;
    litPixels(screen, first, NULL, &changed);
    Sleep(ms);
    litPixels(screen, second, first, &changed);
    free(first);
    free(second);
    return changed;
}

/* The hidden top-level window through which the saver hears of the
 * display's power and the session. */
static HWND displayNewsWindow(DWORD pid)
{
    HWND window = NULL;
    while ((window = FindWindowExW(NULL, window, L"KelvoraDisplayNews", NULL))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == pid)
            return window;
    }
    return NULL;
}

/* WM_POWERBROADCAST's setting is a pointer into the receiver's memory, where
 * Windows writes it: written there, the message is the one Windows sends. */
static int tellDisplayState(HANDLE process, HWND window, DWORD state)
{
    BYTE buffer[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)] = {0};
    POWERBROADCAST_SETTING *setting = (POWERBROADCAST_SETTING *)buffer;
    setting->PowerSetting = GUID_CONSOLE_DISPLAY_STATE;
    setting->DataLength = sizeof state;
    memcpy(setting->Data, &state, sizeof state);
    void *remote = VirtualAllocEx(process, NULL, sizeof buffer, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    DWORD_PTR answer = 0;
    const int told = remote && WriteProcessMemory(process, remote, buffer, sizeof buffer, &written)
                     && written == sizeof buffer
                     && SendMessageTimeoutW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, (LPARAM)remote,
                                            SMTO_ABORTIFHUNG, 5000, &answer);
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return told;
}

static int tellSession(HWND window, WPARAM change)
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_WTSSESSION_CHANGE, change, 1, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
}

/* Windows sends these to the saver's hidden window; the probe sends them
 * the same way, one after another, and looks at the screen after each. */
static void checkRest(const wchar_t *scr)
{
    static const struct { const char *what; int power; DWORD value; int draws; } steps[] = {
        {"the session locked (WTS_SESSION_LOCK)", 0, WTS_SESSION_LOCK, 0},
        {"the session unlocked (WTS_SESSION_UNLOCK)", 0, WTS_SESSION_UNLOCK, 1},
        {"the display off (GUID_CONSOLE_DISPLAY_STATE 0)", 1, 0, 0},
        {"the display dimmed (GUID_CONSOLE_DISPLAY_STATE 2)", 1, 2, 1},
        {"the remote session disconnected (WTS_REMOTE_DISCONNECT)", 0, WTS_REMOTE_DISCONNECT, 0},
    };
    PROCESS_INFORMATION saver;
    HWND window = startSaver(scr, L"/s", &saver);
    if (!window)
        return;
    HWND news = displayNewsWindow(saver.dwProcessId);
    report(news != NULL, "the saver listens through its hidden window KelvoraDisplayNews", NULL);
    char detail[64], what[128];
    for (size_t i = 0; news && i < sizeof steps / sizeof *steps; ++i) {
        const int told = steps[i].power ? tellDisplayState(saver.hProcess, news, steps[i].value)
                                        : tellSession(news, steps[i].value);
        int changed = 0;
        if (steps[i].draws) {
            /* Waking takes one frame; the screen is read until it moves. */
            for (int tries = 0; tries < 10 && changed <= 100; ++tries)
                changed = screenChanges(300);
        } else {
            Sleep(300); /* a frame under way may still be shown */
            changed = screenChanges(1000);
        }
        snprintf(detail, sizeof detail, "%d pixels changed", changed);
        snprintf(what, sizeof what, "%s: the saver %s", steps[i].what, steps[i].draws ? "draws again" : "rests");
        report(told && (steps[i].draws ? changed > 100 : changed == 0), what, told ? detail : "not delivered");
    }
    pressKey(window);
    expectEnd(saver, "a key ends the saver at rest");
}

static void pumpFor(DWORD ms)
{
    for (DWORD waited = 0; waited < ms; waited += 10) {
        MSG message;
        while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(10);
    }
}

/* Says what it waits for, and keeps our windows answering until the file
 * `seen` appears: the X server is read meanwhile, outside Windows. */
static void waitUntilSeen(const wchar_t *seen, const char *what)
{
    printf("waiting: %s\n", what);
    fflush(stdout);
    for (int waited = 0; GetFileAttributesW(seen) == INVALID_FILE_ATTRIBUTES && waited < 30000; waited += 100)
        pumpFor(100);
}

/* Wine cannot read another process's cursor, so the X server is asked what
 * it shows (tools/wine-checks/pointer.py): the probe rests the pointer over
 * the saver, says so, and waits until the file `seen` appears. */
static void checkPointer(const wchar_t *scr, const wchar_t *seen)
{
    PROCESS_INFORMATION saver;
    HWND window = startSaver(scr, L"/s", &saver);
    if (!window)
        return;
    SetForegroundWindow(window);
    smallMove(1);
    waitUntilSeen(seen, "the pointer rests over the saver");
    pressKey(window);
    expectEnd(saver, "a key ends the saver");
}

static void checkMoves(const wchar_t *scr)
{
    PROCESS_INFORMATION saver;
    if (!startSaver(scr, L"/s", &saver))
        return;
    for (int n = 1; n <= 11; ++n)
        smallMove(n);
    Sleep(1000);
    report(running(saver), "11 small mouse moves leave the saver running", NULL);
    smallMove(12);
    expectEnd(saver, "the 12th move ends the saver");
}

static void checkClick(const wchar_t *scr)
{
    PROCESS_INFORMATION saver;
    if (!startSaver(scr, L"/s", &saver))
        return;
    click();
    expectEnd(saver, "a click ends the saver");
}

static void checkManualClose(const wchar_t *scr)
{
    PROCESS_INFORMATION saver;
    HWND window = startSaver(scr, L"/s", &saver);
    if (!window)
        return;
    pressKey(window);
    click();
    for (int n = 1; n <= 20; ++n)
        smallMove(n);
    Sleep(1000);
    report(running(saver), "with ManualClose, a key, a click and 20 moves leave the saver running", NULL);
    PostMessageW(window, WM_CLOSE, 0, 0);
    expectEnd(saver, "with ManualClose, a close request (WM_CLOSE, as Alt+F4) ends the saver");
}

struct windows { DWORD pid; RECT areas[16]; int count; };

static BOOL CALLBACK addMonitor(HMONITOR monitor, HDC dc, LPRECT area, LPARAM data)
{
    struct windows *monitors = (struct windows *)data;
    (void)monitor;
    (void)dc;
    if (monitors->count < 16)
        monitors->areas[monitors->count++] = *area;
    return TRUE;
}

static BOOL CALLBACK addWindow(HWND window, LPARAM data)
{
    struct windows *windows = (struct windows *)data;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == windows->pid && IsWindowVisible(window) && windows->count < 16)
        GetWindowRect(window, &windows->areas[windows->count++]);
    return TRUE;
}

/* The mean lit column's distance from the area's centre, over its width:
 * -0.5 at the left edge, 0.5 at the right. */
static double litLean(RECT area)
{
    const int w = area.right - area.left, h = area.bottom - area.top;
    DWORD *pixels = calloc((size_t)w * h, 4);
    int changed = 0;
    litPixels(area, pixels, NULL, &changed);
    double sum = 0;
    int lit = 0;
    for (int i = 0; i < w * h; ++i)
        if ((GetRValue(pixels[i]) + GetGValue(pixels[i]) + GetBValue(pixels[i])) > 72) {
            sum += i % w;
            ++lit;
        }
    free(pixels);
    return lit == 0 ? 0.0 : (sum / lit + 0.5) / w - 0.5;
}

static int leftToRight(const void *a, const void *b)
{
    return (int)(((const RECT *)a)->left - ((const RECT *)b)->left);
}

/* Far-away logos gather around the middle of the view: the desktop's with
 * one flight across all monitors, each monitor's own without. */
static void checkLean(const wchar_t *scr, int span)
{
    struct windows monitors = {0};
    char detail[160];
    EnumDisplayMonitors(NULL, NULL, addMonitor, (LPARAM)&monitors);
    if (monitors.count != 2) {
        snprintf(detail, sizeof detail, "%d monitors", monitors.count);
        report(0, "two monitors to lean on", detail);
        return;
    }
    qsort(monitors.areas, 2, sizeof monitors.areas[0], leftToRight);
    PROCESS_INFORMATION saver;
    HWND window = startSaver(scr, L"/s", &saver);
    if (!window)
        return;
    Sleep(1500); /* the first pool spreads out */
    double lean[2] = {0, 0};
    const int frames = 8;
    for (int frame = 0; frame < frames; ++frame) {
        for (int m = 0; m < 2; ++m)
            lean[m] += litLean(monitors.areas[m]) / frames;
        Sleep(250);
    }
    snprintf(detail, sizeof detail, "lean %.3f on the left monitor, %.3f on the right", lean[0], lean[1]);
    if (span)
        report(lean[0] > 0.1 && lean[1] < -0.1, "one flight across both: the logos lean towards the seam", detail);
    else
        report(fabs(lean[0]) < 0.08 && fabs(lean[1]) < 0.08, "a flight on each: the logos gather at each centre",
               detail);
    pressKey(window);
    expectEnd(saver, "a key ends the saver on every monitor");
}

static void checkSpan(const wchar_t *scr) { checkLean(scr, 1); }
static void checkEach(const wchar_t *scr) { checkLean(scr, 0); }

static void checkMonitors(const wchar_t *scr)
{
    struct windows monitors = {0}, windows = {0};
    char detail[160];
    EnumDisplayMonitors(NULL, NULL, addMonitor, (LPARAM)&monitors);
    snprintf(detail, sizeof detail, "%d monitors", monitors.count);
    report(monitors.count >= 2, "Windows sees two monitors", detail);
    PROCESS_INFORMATION saver;
    HWND window = startSaver(scr, L"/s", &saver);
    if (!window)
        return;
    windows.pid = saver.dwProcessId;
    EnumWindows(addWindow, (LPARAM)&windows);
    for (int m = 0; m < monitors.count; ++m) {
        const RECT area = monitors.areas[m];
        int own = 0;
        for (int w = 0; w < windows.count; ++w)
            own += EqualRect(&windows.areas[w], &area);
        snprintf(detail, sizeof detail, "monitor %d, %ldx%ld at %ld,%ld; %d windows in all", m + 1,
                 area.right - area.left, area.bottom - area.top, area.left, area.top, windows.count);
        report(own == 1, "the monitor has a full-screen window of its own", detail);
        const int pixels = (area.right - area.left) * (area.bottom - area.top);
        DWORD *first = calloc(pixels, 4), *second = calloc(pixels, 4);
        int changed = 0;
        const int lit = litPixels(area, first, NULL, &changed);
        Sleep(500);
        litPixels(area, second, first, &changed);
        snprintf(detail, sizeof detail, "monitor %d: %d lit pixels, %d changed in 0.5 s", m + 1, lit, changed);
        report(changed > 100, "the monitor's window draws moving logos", detail);
        free(first);
        free(second);
    }
    pressKey(window);
    expectEnd(saver, "a key ends the saver on every monitor");
}

static LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(window, message, w, l);
}

static void checkPreview(const wchar_t *scr, const wchar_t *seen)
{
    /* The size of the Screen Saver settings page's little monitor. */
    WNDCLASSW type = {0, hostProcedure, 0, 0, GetModuleHandleW(NULL), NULL, NULL,
                      (HBRUSH)GetStockObject(BLACK_BRUSH), NULL, L"KelvoraHost"};
    RegisterClassW(&type);
    RECT size = {0, 0, 152, 112};
    AdjustWindowRect(&size, WS_OVERLAPPEDWINDOW, FALSE);
    HWND host = CreateWindowW(L"KelvoraHost", L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                              size.right - size.left, size.bottom - size.top, NULL, NULL, NULL, NULL);
    wchar_t arguments[64];
    char detail[160];
    swprintf(arguments, 64, L"/p %llu", (unsigned long long)(ULONG_PTR)host);
    PROCESS_INFORMATION preview = start(scr, arguments);
    HWND child = NULL;
    for (int waited = 0; !child && waited < 15000; waited += 100) {
        pumpFor(100);
        child = GetWindow(host, GW_CHILD);
    }
    report(child != NULL, "/p puts a window inside the host", NULL);
    if (child) {
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        snprintf(detail, sizeof detail, "style 0x%08lx", (unsigned long)style);
        report((style & WS_CHILD) && !(style & WS_POPUP) && GetParent(child) == host,
               "the preview is a WS_CHILD child of the host", detail);
        RECT inner, client;
        GetClientRect(host, &client);
        GetWindowRect(child, &inner);
        MapWindowPoints(NULL, host, (POINT *)&inner, 2);
        snprintf(detail, sizeof detail, "%ldx%ld at %ld,%ld in a %ldx%ld client area", inner.right - inner.left,
                 inner.bottom - inner.top, inner.left, inner.top, client.right, client.bottom);
        report(EqualRect(&inner, &client), "the preview fills the host's client area", detail);
        pumpFor(4000);
        RECT onScreen = client;
        MapWindowPoints(host, NULL, (POINT *)&onScreen, 2);
        DWORD pixels[152 * 112];
        int changed = 0;
        const int lit = litPixels(onScreen, pixels, NULL, &changed);
        /* Wine on a virtual X server shows nothing of a child window's GL
         * drawing on the screen, so a blank area here proves nothing. */
        if (lit > 10)
            printf("ok: the preview draws: %d lit pixels\n", lit);
        else
            printf("not shown: the preview's drawing does not reach the screen under Wine (%d lit pixels)\n", lit);
        if (seen)
            waitUntilSeen(seen, "the preview draws in its host");
    }
    DestroyWindow(host);
    expectEnd(preview, "the preview ends when its host goes");
}

/* Where no OpenGL context can be made, the saver still hides the desktop. */
static void checkBlackSaver(const wchar_t *scr)
{
    PROCESS_INFORMATION saver;
    HWND window = startSaver(scr, L"/s", &saver);
    if (!window)
        return;
    RECT area, screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    GetWindowRect(window, &area);
    report(EqualRect(&area, &screen), "without OpenGL the saver still covers the screen", NULL);
    Sleep(1000);
    DWORD *pixels = calloc(screen.right * screen.bottom, 4);
    int changed = 0;
    const int lit = litPixels(screen, pixels, NULL, &changed);
    char detail[64];
    snprintf(detail, sizeof detail, "%d lit pixels", lit);
    report(lit == 0, "without OpenGL the saver's screen is black", detail);
    free(pixels);
    pressKey(window);
    expectEnd(saver, "a key ends the black saver");
}

/* The own picture the checks store is magenta, a colour no built-in logo has. */
static int magentaPixels(const DWORD *pixels, int count)
{
    int magenta = 0;
    for (int i = 0; i < count; ++i)
        magenta += GetRValue(pixels[i]) > 120 && GetBValue(pixels[i]) > 120 && GetGValue(pixels[i]) < 60;
    return magenta;
}

static void checkOwnPicture(const wchar_t *scr)
{
    PROCESS_INFORMATION saver;
    HWND window = startSaver(scr, L"/s", &saver);
    if (!window)
        return;
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int count = screen.right * screen.bottom;
    DWORD *pixels = calloc(count, 4);
    int changed = 0, magenta = 0;
    /* A new pool starts far away: give some logos time to come near. */
    for (int tries = 0; tries < 20 && magenta <= 200; ++tries) {
        Sleep(500);
        litPixels(screen, pixels, NULL, &changed);
        magenta = magentaPixels(pixels, count);
    }
    char detail[64];
    snprintf(detail, sizeof detail, "%d magenta pixels", magenta);
    report(magenta > 200, "the saver shows the user's own picture", detail);
    free(pixels);
    pressKey(window);
    expectEnd(saver, "a key ends the saver");
}

static void checkSettings(const wchar_t *scr, const wchar_t *argument, const wchar_t *title)
{
    PROCESS_INFORMATION settings = start(scr, argument);
    HWND dialog = waitForWindow(settings.dwProcessId, title, 20000);
    char detail[128], what[128];
    snprintf(detail, sizeof detail, "started with \"%ls\"", argument);
    /* UTF-8 on stdout: the title may be in any language. */
    char shown[64];
    WideCharToMultiByte(CP_UTF8, 0, title, -1, shown, sizeof shown, NULL, NULL);
    snprintf(what, sizeof what, "the settings dialog \"%s\" appears", shown);
    report(dialog != NULL, what, detail);
    if (dialog)
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    expectEnd(settings, "closing the dialog ends the program");
}

/* The dialog's live preview is a child window drawn with OpenGL, as /p's. */
static void checkDialogPreview(const wchar_t *scr, const wchar_t *seen)
{
    PROCESS_INFORMATION settings = start(scr, L"");
    HWND dialog = waitForWindow(settings.dwProcessId, L"Settings", 20000);
    report(dialog != NULL, "the settings dialog \"Settings\" appears", NULL);
    if (dialog) {
        Sleep(4000);
        waitUntilSeen(seen, "the dialog's live preview draws");
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    }
    expectEnd(settings, "closing the dialog ends the program");
}

int wmain(int argc, wchar_t **argv)
{
    static const struct { const wchar_t *name; void (*check)(const wchar_t *scr); } checks[] = {
        {L"name", checkName},   {L"moves", checkMoves},
        {L"click", checkClick}, {L"manual", checkManualClose}, {L"monitors", checkMonitors},
        {L"ownpicture", checkOwnPicture}, {L"black", checkBlackSaver}, {L"span", checkSpan},
        {L"each", checkEach}, {L"rest", checkRest},
    };
    if (argc < 3) {
        fprintf(stderr, "usage: probe name|saver|rest|preview|settings|dialog|pointer|moves|click|manual|monitors|span|"
                        "each|ownpicture|black <Kelvora.scr> [argument]\n");
        return 2;
    }
    if (wcscmp(argv[1], L"saver") == 0) {
        checkSaver(argv[2], argc > 3 ? argv[3] : L"/s");
        return failures ? 1 : 0;
    }
    if (wcscmp(argv[1], L"pointer") == 0 && argc > 3) {
        checkPointer(argv[2], argv[3]);
        return failures ? 1 : 0;
    }
    if (wcscmp(argv[1], L"preview") == 0) {
        checkPreview(argv[2], argc > 3 ? argv[3] : NULL);
        return failures ? 1 : 0;
    }
    if (wcscmp(argv[1], L"dialog") == 0 && argc > 3) {
        checkDialogPreview(argv[2], argv[3]);
        return failures ? 1 : 0;
    }
    if (wcscmp(argv[1], L"settings") == 0) {
        checkSettings(argv[2], argc > 3 ? argv[3] : L"", argc > 4 ? argv[4] : L"Settings");
        return failures ? 1 : 0;
    }
    for (size_t i = 0; i < sizeof checks / sizeof *checks; ++i)
        if (wcscmp(argv[1], checks[i].name) == 0) {
            checks[i].check(argv[2]);
            return failures ? 1 : 0;
        }
    return 2;
}
