#!/usr/bin/env python3
"""Says whether the X server shows a pointer: the image of its current cursor
has any pixel that is not fully transparent. One line; exits 1 if it shows."""
import ctypes
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


x11 = ctypes.CDLL("libX11.so.6")
xfixes = ctypes.CDLL("libXfixes.so.3")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
image = xfixes.XFixesGetCursorImage(display) if display else None
if not image:
    print("FAILED: no pointer hidden over the saver: cannot read the X server's cursor")
    sys.exit(1)
cursor = image.contents
# Each pixel is ARGB in the low 32 bits of a long.
shown = sum(1 for i in range(cursor.width * cursor.height) if cursor.pixels[i] >> 24 & 0xff)
detail = f"{shown} visible pixels in the {cursor.width}x{cursor.height} cursor at {cursor.x},{cursor.y}"
print(f"{'ok' if shown == 0 else 'FAILED'}: no pointer shows over the saver: {detail}")
sys.exit(0 if shown == 0 else 1)
