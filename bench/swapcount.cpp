// Preloaded into a program under test (LD_PRELOAD), counts its buffer swaps
// in the 8-byte file KELVORA_SWAP_COUNTER names, which another process
// reads while it runs: frames counted where they reach the screen, the same
// way for every program, with no system call per frame.

#include <EGL/egl.h>
#include <GL/glx.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> *openCounter()
{
    const char *path = std::getenv("KELVORA_SWAP_COUNTER");
    const int file = path ? open(path, O_RDWR) : -1;
    if (file < 0 || ftruncate(file, sizeof(std::uint64_t)) != 0)
        return nullptr;
    void *memory = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return memory == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t> *>(memory);
}

void countSwap()
{
    static std::atomic<std::uint64_t> *const counter = openCounter();
    if (counter)
        counter->fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" void glXSwapBuffers(Display *display, GLXDrawable drawable)
{
    using Swap = void (*)(Display *, GLXDrawable);
    static const auto realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    realSwap(display, drawable);
    countSwap();
}

// Wayland's: where it returns, the frame is committed to the compositor.
extern "C" EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    using Swap = EGLBoolean (*)(EGLDisplay, EGLSurface);
    // libEGL comes with the toolkit's plugin, loaded on its own: not next in line.
    static const auto realSwap
        = reinterpret_cast<Swap>(dlsym(dlopen("libEGL.so.1", RTLD_NOW | RTLD_NOLOAD), "eglSwapBuffers"));
    const EGLBoolean swapped = realSwap(display, surface);
    if (swapped)
        countSwap();
    return swapped;
}
