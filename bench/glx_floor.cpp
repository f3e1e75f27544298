// The least a saver can cost: a plain GLX window as large as the screen,
// cleared and swapped every 25 ms, nothing else. No toolkit, no depth buffer.
//
// Usage: glx_floor   (under an X server; runs until killed)

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <ctime>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("glx_floor: no X display\n", stderr);
        return 1;
    }
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    const int screen = DefaultScreen(display);
    XVisualInfo *visual = glXChooseVisual(display, screen, attributes);
    if (!visual) {
        std::fputs("glx_floor: no double-buffered RGB visual\n", stderr);
        return 1;
    }
    const Window root = RootWindow(display, screen);
    XSetWindowAttributes windowAttributes{};
    windowAttributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    windowAttributes.override_redirect = True;
    const Window window = XCreateWindow(display, root, 0, 0, DisplayWidth(display, screen),
                                        DisplayHeight(display, screen), 0, visual->depth, InputOutput,
                                        visual->visual, CWColormap | CWOverrideRedirect, &windowAttributes);
    XMapWindow(display, window);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    glXMakeCurrent(display, window, context);
    glClearColor(0, 0, 0, 1);

    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        glClear(GL_COLOR_BUFFER_BIT);
        glXSwapBuffers(display, window);
        next.tv_nsec += 25000000;
        if (next.tv_nsec >= 1000000000) {
            next.tv_nsec -= 1000000000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}
