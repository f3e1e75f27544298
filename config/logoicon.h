#pragma once

#include <QIcon>

// A catalogue row's list icon: the row's picture scaled to fit a square of
// `side` pixels. The picture is decoded when the icon is first drawn, not
// when it is made; until then its size comes from the picture's header.
QIcon logoIcon(int row, int side);
