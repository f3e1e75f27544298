#!/usr/bin/env python3
"""Reads the pixels of a preview that Wine draws with OpenGL: Wine gives a
child window's GL an X window of its own, a child of a hidden 1x1 window at
(-1, -1), and never copies it into the parent's, so the screen shows none of
it. That window holds the frame. Reads it twice, half a second apart, and
says whether it shows moving logos: lit pixels, and pixels that changed.
  glpixels.py WHAT [WIDTHxHEIGHT]
WHAT names the preview in the line it prints; with a size, only windows of
that size count. One line; exits 1 unless exactly one such window shows
moving logos."""
import ctypes
import sys
import time


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)]
x11.XGetGeometry.argtypes += [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
ZPixmap = 2
# A window gone between listing and reading must not end the check.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ErrorHandler(lambda display, error: 0)
x11.XSetErrorHandler.argtypes = [ErrorHandler]
x11.XSetErrorHandler(ignore_errors)


def children(display, window):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    found, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(found), ctypes.byref(count)):
        return []
    listed = [found[i] for i in range(count.value)]
    if found:
        x11.XFree(found)
    return listed


def geometry(display, window):
    root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    if not x11.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                            ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth)):
        return None
    return x.value, y.value, width.value, height.value


def pixels(display, window, width, height):
    """The window's pixels as 0xRRGGBB, or None where it cannot be read."""
    image = x11.XGetImage(display, window, 0, 0, width, height, 0xFFFFFFFF, ZPixmap)
    if not image:
        return None
    header = image.contents
    read = None
    if header.bits_per_pixel == 32:
        row = header.bytes_per_line
        data = ctypes.string_at(header.data, row * height)
        read = [int.from_bytes(data[y * row + 4 * x:y * row + 4 * x + 4], "little") & 0xFFFFFF
                for y in range(height) for x in range(width)]
    x11.XFree(header.data)
    x11.XFree(image)
    return read


def lit(pixel):
    return (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF) > 72


def main():
    what = sys.argv[1]
    wanted = tuple(int(side) for side in sys.argv[2].split("x")) if len(sys.argv) > 2 else None
    display = x11.XOpenDisplay(None)
    if not display:
        print(f"FAILED: {what}: cannot open the X display")
        return 1
    root = x11.XDefaultRootWindow(display)
    # Every Wine process has a hidden parent of its own; only one holding
    # the preview's GL has children.
    drawables = []
    for hidden in children(display, root):
        if geometry(display, hidden) == (-1, -1, 1, 1):
            for window in children(display, hidden):
                area = geometry(display, window)
                if area and (wanted is None or area[2:] == wanted):
                    drawables.append((window, area[2], area[3]))
    if len(drawables) != 1:
        print(f"FAILED: {what}: {len(drawables)} windows of Wine's hidden GL drawables, not one"
              + (f" of {wanted[0]}x{wanted[1]}" if wanted else ""))
        return 1
    window, width, height = drawables[0]
    first = pixels(display, window, width, height)
    time.sleep(0.5)
    second = pixels(display, window, width, height)
    if first is None or second is None:
        print(f"FAILED: {what}: cannot read Wine's hidden GL window 0x{window:x}, {width}x{height}")
        return 1
    shown = sum(1 for pixel in second if lit(pixel))
    changed = sum(1 for before, after in zip(first, second) if before != after)
    ok = shown > 10 and changed > 10
    print(f"{'ok' if ok else 'FAILED'}: {what} draws moving logos in Wine's hidden GL window {width}x{height}: "
          f"{shown} lit pixels, {changed} changed in 0.5 s")
    return 0 if ok else 1


sys.exit(main())
