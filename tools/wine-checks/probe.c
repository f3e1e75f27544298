/* Checks Kelvora.scr as Windows runs it, from inside Windows (or Wine):
 *   probe name <scr>      string resource 1 and the version resource
 *   probe saver <scr>     /s covers the screen, draws moving logos, a key ends it with 0
 *   probe preview <scr>   /p <hwnd> makes a WS_CHILD window filling a host, ends with 0 when the host goes
 *   probe settings <scr> <argument>
 *                         the dialog titled "Settings" appears; closed, the program ends with 0
 * One line per check; exit code 0 when all passed. A check that Wine
 * cannot show says so and does not count. */
#include <windows.h>
#include <stdio.h>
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

static void checkSaver(const wchar_t *scr)
{
    PROCESS_INFORMATION saver = start(scr, L"/s");
    HWND window = waitForWindow(saver.dwProcessId, NULL, 15000);
    report(window != NULL, "/s shows a window", NULL);
    if (!window)
        return;
    Sleep(3000);
    RECT area, screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    char detail[128];
    GetWindowRect(window, &area);
    snprintf(detail, sizeof detail, "%ldx%ld at %ld,%ld; screen %ldx%ld", area.right - area.left,
             area.bottom - area.top, area.left, area.top, screen.right, screen.bottom);
    report(EqualRect(&area, &screen), "/s covers the screen", detail);

    DWORD *first = calloc(screen.right * screen.bottom, 4), *second = calloc(screen.right * screen.bottom, 4);
    int changed = 0;
    const int lit = litPixels(screen, first, NULL, &changed);
    Sleep(500);
    litPixels(screen, second, first, &changed);
    snprintf(detail, sizeof detail, "%d lit pixels, %d changed in 0.5 s", lit, changed);
    report(lit > 100 && changed > 100, "/s draws moving logos", detail);
    free(first);
    free(second);

    SetForegroundWindow(window);
    INPUT key[2] = {{INPUT_KEYBOARD}, {INPUT_KEYBOARD}};
    key[0].ki.wVk = key[1].ki.wVk = VK_SHIFT;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
    DWORD code = 99;
    const int ended = finished(saver, 5000, &code);
    snprintf(detail, sizeof detail, ended ? "exit code %lu" : "still running", code);
    report(ended && code == 0, "a key ends /s", detail);
    if (!ended)
        TerminateProcess(saver.hProcess, 1);
}

static LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(window, message, w, l);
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

static void checkPreview(const wchar_t *scr)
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
    }
    DestroyWindow(host);
    DWORD code = 99;
    const int ended = finished(preview, 5000, &code);
    snprintf(detail, sizeof detail, ended ? "exit code %lu" : "still running", code);
    report(ended && code == 0, "the preview ends when its host goes", detail);
    if (!ended)
        TerminateProcess(preview.hProcess, 1);
}

static void checkSettings(const wchar_t *scr, const wchar_t *argument)
{
    PROCESS_INFORMATION settings = start(scr, argument);
    HWND dialog = waitForWindow(settings.dwProcessId, L"Settings", 20000);
    char detail[128];
    snprintf(detail, sizeof detail, "started with \"%ls\"", argument);
    report(dialog != NULL, "the settings dialog \"Settings\" appears", detail);
    if (dialog)
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    DWORD code = 99;
    const int ended = finished(settings, 10000, &code);
    snprintf(detail, sizeof detail, ended ? "exit code %lu" : "still running", code);
    report(ended && code == 0, "closing the dialog ends the program", detail);
    if (!ended)
        TerminateProcess(settings.hProcess, 1);
}

int wmain(int argc, wchar_t **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: probe name|saver|preview|settings <Kelvora.scr> [argument]\n");
        return 2;
    }
    if (wcscmp(argv[1], L"name") == 0)
        checkName(argv[2]);
    else if (wcscmp(argv[1], L"saver") == 0)
        checkSaver(argv[2]);
    else if (wcscmp(argv[1], L"preview") == 0)
        checkPreview(argv[2]);
    else if (wcscmp(argv[1], L"settings") == 0)
        checkSettings(argv[2], argc > 3 ? argv[3] : L"");
    else
        return 2;
    return failures ? 1 : 0;
}
