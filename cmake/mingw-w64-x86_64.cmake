# Cross-compiles Kelvora for 64-bit Windows with Debian's MinGW-w64 (posix
# threads) against the static Qt that scripts/build-qt-windows makes. Give
# that Qt's folder as KELVORA_WINDOWS_QT (scripts/build-windows does).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(KELVORA_WINDOWS_QT "" CACHE PATH "The static Qt for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${KELVORA_WINDOWS_QT})
set(CMAKE_PREFIX_PATH ${KELVORA_WINDOWS_QT})
# Qt's moc and rcc run here, the libraries are Windows ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file that runs with nothing beside it: the C++ runtime and the
# threads library linked in, symbols stripped; no time of linking in its
# header, so a rebuild gives the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s -Wl,--no-insert-timestamp")
